#pragma once
// The network compiler of a Navteq delivery: the routable streets of the street shapefile
// become roads by the vendor's class and speed rules, the condition and z-level tables trim
// and level them, and forbidden manoeuvres (also those implied by divided carriageways),
// signposts and TMC codes are attached to the compiled network's nodes and roads; the street
// table's names, house numbers, areas and postcodes feed the address index.
#include <cstdint>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/polilineas/shapes_dbf.h"
#include "MotorVarno/vectorial/red_creator.h"

class TPolilineaCoords;

// Field numbers of the street-table columns the rules read.
struct TCamposStreetNQ {
  TEnumCampo divider = -1, interinter = -1, contracc = -1, ramp = -1, paved = -1, ar_pedest = -1, ar_auto = -1,
             ar_traff = -1, ferry_type = -1, poiaccess = -1, urban = -1, multidigit = -1, func_class = -1,
             fourwhldr = -1;
  // The attribute mapping's own columns.
  TEnumCampo link_id = -1, fr_spd_lim = -1, to_spd_lim = -1, dir_travel = -1, tollway = -1, roundabout = -1,
             st_name = -1;
  void Busca();
};

// The context of the per-street hook.
struct TParamsStreetNQ {
  TListaCarreteras* carreteras = nullptr;
  TRectCoord rect;
  bool restringe = false;
  TTablaTeleAtlasVarno* tabla = nullptr;
  TShapesDBFParser* dbf = nullptr;
  int64_t ultimo_link = -1;
  bool campos_buscados = false;
  TCamposStreetNQ campos;
  const std::vector<int>* capas_red1 = nullptr;
  const std::vector<int>* clases_red1 = nullptr;
  bool millas = false;
  double tol2 = 0;
};

class TRedCreator_Navteq : public TRedCreator {
 public:
  TRedCreator_Navteq();

  static constexpr const char* kVelocidadCero = "Zero Speed. Not rutable. All streets must be rutable.";

  // Reads the street shapefile (fichero_calles, or "Streets.shp" in the data folder); the
  // map argument is not used. Throws a DString when the street map or its table cannot be
  // read, or a routable street has no speed.
  void Rellena_Vector_TCarretera3(TMapaVectorial& mapa, TListaCarreteras& carreteras, TMonitorProc* monitor,
                                  int nivel, double tol2, bool copia) override;
  void Trata_Maniobras_Prohibidas(TRedMapa& red, TListaCarreteras& carreteras, TMonitorProc* monitor) override;
  bool Edita_Registros() const override { return true; }
  void Trata_Signpost_Info(TRedMapa& red, TListaCarreteras& carreteras, TMonitorProc* monitor) override;
  bool Lee_Extras_TMC(TRedMapa& red, TMapaVectorial& mapa, TMonitorProc* monitor,
                      TListaCarreteras& carreteras) override;
  void Calcula_Extremos_Frontera(TListaExtremos& extremos, TListaCarreteras& carreteras,
                                 TMonitorProc* monitor) override;

  // ---- address input
  // Every street record of a collected road goes to the address index under its own name
  // and, when the "AltStreets" table beside the street map names its link, once more under
  // that name; then the areas below level 8 go (all of them with borra or borra_barrios).
  // Throws "Error mapa_AltStreets" when that table exists but cannot be read, and the
  // reader's text when a street record lacks a column.
  void Lee_Info_Geocodes(TMapaVectorial& mapa, TListaCarreteras& carreteras, TEntradaIndiceDirecciones& indice,
                         bool borra, TMonitorProc* monitor) override;
  // The pass over the street table; alternativas (may be null) is the "AltStreets" table and
  // tabla_alt maps its LINK_IDs to its records.
  void Lee_Info_Geocodes_2(TMapaVectorial& mapa, TListaCarreteras& carreteras, TEntradaIndiceDirecciones& indice,
                           bool borra, TMonitorProc* monitor, TShapesDBFParser* alternativas,
                           const TTablaTeleAtlasVarno& tabla_alt);
  // The builder takes the data folder, the map rectangle and the restrict flag and builds its
  // tree; throws "Error generating Administrative Tree" when it cannot.
  void Lee_Arbol_Administrativo(TMapaVectorial& mapa, TEntradaIndiceDirecciones& indice, TMonitorProc* monitor);
  // The street shapefile read: fichero_calles, else "Streets.shp" in the data folder.
  TStringNomFitx Fichero_Calles() const;
  bool borra_barrios = false;  // every area below a level-8 one goes, not only its namesakes

  // One street polyline with its table record bound; always 0 (the polyline is not kept).
  static int FuncAnyadir_Street_NQ(TParamsStreetNQ& p, TPolilineaCoords& e);
  // The attribute mapping: layer from FUNC_CLASS, one-way code from DIR_TRAVEL, routing record
  // with LINK_ID as polyid, the speed of the limit pair, ramp, roundabout and toll flags.
  static void Lee_Atributos_Street(TPolilineaCoords& e, TDatosShapeDBF& d, const TCamposStreetNQ& f, bool millas);
  // The speed of a pair of limits (km/h, or mph converted): one zero takes the other, else the
  // smaller; above 160 none (0).
  static int Velocidad_Limites(int desde, int hacia, bool millas);
  // The street's layer by the vendor rules; false: not routable.
  static bool Calcula_Capa_Navteq(TPolilineaCoords& e, TDatosShapeDBF& d, const TCamposStreetNQ& f);
  static void Ajusta_Velocidad_Routing(TPolilineaCoords& e, TDatosShapeDBF& d, const TCamposStreetNQ& f);
  // A road's stored heading leaving one of its joints, brought into [0, 2π) whatever its sign.
  static double Direccion_Salida(const TCarretera2& c, int nodo);
  // The node two roads (by id) share, or -1.
  virtual int Get_Vectors_Intersec(const TListaCarreteras& carreteras, int a, int b) const;
  // The text of one sign: registros records of t from primero on, in table order.
  virtual void Get_Signpost_Info(TShapesDBFParser& t, int primero, int registros, DString& texto) const;
  // The TMC index of each collected road from (LINK_ID, code) rows; the flattened code list.
  void Anyade_Info_TMC(std::vector<std::pair<int64_t, DString>> filas, TListaCarreteras& carreteras,
                       std::vector<DString>& lista) const;

  static bool Divisor(const TCarretera2& c) { return (c.categoria & 0x10) != 0; }
  static void SetDivisor(TCarretera2& c, bool b) {
    c.categoria = (uint8_t)(b ? c.categoria | 0x10 : c.categoria & ~0x10);
  }
  static int64_t LinkId(const TCarretera2& c) { return c.IdVendor(); }
  static void SetLinkId(TCarreteraVendor3& c, int64_t v) { c.id_vendor = v; }

  TTablaTeleAtlasVarno tabla_links;  // LINK_ID -> road id
  TStringNomFitx fichero_calles;
  std::vector<int> capas_red1, clases_red1;
  bool izquierda = false;  // left-hand traffic
  bool millas = false;     // speed limits in miles per hour
  int codepage_fuente = 0, codepage_salida = 0;

 protected:
  // A turn forbidden by the manoeuvre or divider pass.
  virtual void Prohibe(TRedMapa& red, int desde, int nodo, int hacia) { Anyade_Maniobra_Prohibida(red, desde, nodo, hacia); }
  TStringNomFitx Tabla(const char* nombre) const;
  void Aviso(int codigo, const char* texto);
  void Reconstruye_Tabla(const TListaCarreteras& carreteras);
  void Lee_Condiciones(TListaCarreteras& carreteras, int& eliminadas);
  void Lee_ZLevels(TListaCarreteras& carreteras, TMonitorProc* monitor);
  void Trata_Divisores(TRedMapa& red, TListaCarreteras& carreteras);
};
