#pragma once
// The rows of the settings of "gps.ini": each section's settings are a struct of their own
// (ajustes_<section>.h), reached as Config.<section>, so that a setting added to one section
// rebuilds only the code that reads that section. Rows register with the store in declaration
// order, the sections in the order of TConfig's constructor.
//
// Rows: VARNO_<kind>(member, section, key, ..., default). Kinds: INT, BOOL, STR, CRYPT
// (password), FLOAT, COLOR, TEMPS (date-time), DIFTEMPS (duration), FONT, LIST (count of
// values), DIRS (folder list of "Directorios"), RECENT (ten-entry list of "Files", menu
// letter), RECENTFILES, PINT/PFLOAT/PSTR (eight profile values, by-road-mode-only flag),
// PMODE (the vehicle selector); the _RT forms live in memory only, never in the file.
#include "ModulosComunes/config/configuracion.h"
#include "ModulosComunes/dibujo/configuracion_dibujo.h"

// A recent list answering by section and key, as its ten entries joined by ",".
class TvarConfigReciente : public TvarConfig {
 public:
  // Either list or files (whose general list is meant); files may not be built yet.
  TvarConfigReciente(TConfigRecent* list, TConfigRecentFiles* files, const char* key,
                     TConfiguracion* store, const char* def)
      : TvarConfig(true, "Files", key, store), lista(list), ficheros(files), defecto(def) {}

  void SetValorStr(const char* text, bool write) override;
  void GetValorStr(DString& out) override;
  void ResetValor() override;

 private:
  TConfigRecent& Lista() { return lista ? *lista : ficheros->recent; }
  TConfigRecent* lista;
  TConfigRecentFiles* ficheros;
  const char* defecto;
};

// What every section's struct holds before its rows: the store they register with.
struct TAjustesSeccion {
  explicit TAjustesSeccion(TConfiguracion* a) : almacen(a) {}
  TAjustesSeccion(const TAjustesSeccion&) = delete;
  TAjustesSeccion& operator=(const TAjustesSeccion&) = delete;
  TConfiguracion* const almacen;
};

// A section with profile settings: they answer for the vehicle selector and road mode of
// [TiempoReal].
struct TAjustesSeccionPerfil : TAjustesSeccion {
  TAjustesSeccionPerfil(TConfiguracion* a, TintConfigRtngMode& vehiculo, TintConfig& modo)
      : TAjustesSeccion(a), vehiculo_(vehiculo), modo_carretera_(modo) {}
  TintConfigRtngMode& vehiculo_;
  TintConfig& modo_carretera_;
};

#define VARNO_INT(m, s, k, d) TintConfig m{true, s, k, almacen, d};
#define VARNO_INT_RT(m, s, k, d) TintConfig m{false, s, k, almacen, d};
#define VARNO_BOOL(m, s, k, d) TboolConfig m{true, s, k, almacen, d};
#define VARNO_BOOL_RT(m, s, k, d) TboolConfig m{false, s, k, almacen, d};
#define VARNO_STR(m, s, k, d) TstringConfig m{true, s, k, almacen, d};
#define VARNO_CRYPT(m, s, k, d) TCryptStringConfig m{true, s, k, almacen, d};
#define VARNO_FLOAT(m, s, k, d) TfloatConfig m{true, s, k, almacen, d};
#define VARNO_COLOR(m, s, k, d) TcolorConfig m{true, s, k, almacen, d};
#define VARNO_TEMPS(m, s, k, d) TTempsConfig m{true, s, k, almacen, d};
#define VARNO_DIFTEMPS(m, s, k, d) TDifTempsConfig m{true, s, k, almacen, d};
#define VARNO_FONT(m, s, k, d) TFontConfig m{true, s, k, almacen, d};
#define VARNO_LIST(m, s, k, n, d) TVecStringConfig m{true, s, k, almacen, d, n};
#define VARNO_DIRS(m, k, d) TConfigDirs m{almacen, k, d};
#define VARNO_RECENT(m, k, d, l) \
  TConfigRecent m{true, k, almacen, d, l}; \
  TvarConfigReciente m##_ajuste{&m, nullptr, k, almacen, d};
// The list's own setting registers first: "Recent" comes before "Last_Track" and "Last_Maps".
#define VARNO_RECENTFILES(m, k) \
  TvarConfigReciente m##_ajuste{nullptr, &m, k, almacen, ""}; \
  TConfigRecentFiles m{true, k, almacen};
// The profile rows answer for the vehicle selector and road mode their struct refers to.
#define VARNO_PINT(m, s, k, d, solo) TintConfigRtng m{vehiculo_, modo_carretera_, s, k, almacen, d, solo};
#define VARNO_PFLOAT(m, s, k, d, solo) TfloatConfigRtng m{vehiculo_, modo_carretera_, s, k, almacen, d, solo};
#define VARNO_PSTR(m, s, k, d, solo) TstringConfigRtng m{vehiculo_, modo_carretera_, s, k, almacen, d, solo};
#define VARNO_PMODE(m, s, k, d) TintConfigRtngMode m{modo_carretera_, s, k, almacen, d};
