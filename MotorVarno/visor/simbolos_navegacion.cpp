/*
 * Turns a manoeuvre code into names of files to show or play: a picture inside the day or night
 * archive, or one or more voice files inside the language's pack. Roundabout entries get their
 * names by arithmetic and the other codes by a table lookup, with the roundabout test made first
 * in each path. A phrase is built by appending files to the caller's list in the order they are
 * spoken. The settings are read again at each call, so a change of language, voice or night vision
 * shows in the next name built. Enlaza_Simbolos_Navegacion hands these functions to the route
 * list, route building and the voice guidance as hooks.
 */
#include "MotorVarno/visor/simbolos_navegacion.h"

#include <cstdio>

#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/routing/red_mapa_rutas.h"
#include "MotorVarno/movingmap/MovingMap.h"

namespace {

// One manoeuvre code with its picture name and voice name. Either may be null on its own, so a
// found row does not yet mean that there is something to show or say.
struct TFilaSimbolo {
  int code;
  const char* simbolo;  // null: none
  const char* voz;      // null: none
};

// Codes 505 to 512 and 551 to 558 have no row: Salida_Rotonda deals with them before the table is
// searched. The search is linear, so the order of the rows carries no meaning, but a repeated code
// would be hidden by its first row.
const TFilaSimbolo kTabla[] = {
    {100, "strait", "straight"},
    {200, "right_light", "bearright"},
    {201, "right", "turnright"},
    {202, "right_strong", "turnright"},
    {203, "right_lane", "lnright"},
    {301, "left_light", "bearleft"},
    {302, "left", "turnleft"},
    {303, "left_strong", "turnleft"},
    {304, "left_lane", "lnright"},
    {401, "start", nullptr},
    {402, "end", "arrive"},
    {559, "Roundpoint_straight", nullptr},
    {560, "Roundpoint_right", nullptr},
    {561, "Roundpoint_left", nullptr},
    {562, "Roundpoint_Uturn", nullptr},
    {563, "Roundpoint_straight_L", nullptr},
    {564, "Roundpoint_right_L", nullptr},
    {565, "Roundpoint_left_L", nullptr},
    {566, "Roundpoint_Uturn_L", nullptr},
    {600, nullptr, "then"},
    {700, "enter_hw_right", "mwenter"},
    {701, "right_hw_exit", "mwexitright"},
    {702, "left_hw_exit", "mwexitleft"},
    {704, "follow_hw_right", "bearright"},
    {705, "follow_hw_left", "bearleft"},
    {801, "now_onroad", "onroad"},
    {802, "now_offroad", "offroad"},
    {1000, "continue_derecha", nullptr},
    {1001, "continue_izquierda", nullptr},
    {1100, "permanezca_carril_izquierdo", nullptr},
    {1101, "permanezca_carril_derecho", nullptr},
    {1200, "tome_primera_derecha", nullptr},
    {1201, "tome_segunda_derecha", nullptr},
    {1202, "tome_tercera_derecha", nullptr},
    {1303, "tome_primera_izquierda", nullptr},
    {1304, "tome_segunda_izquierda", nullptr},
    {1305, "tome_tercera_izquierda", nullptr},
    {1400, "tome_salida_izquierda", nullptr},
    {1401, "tome_salida_derecha", nullptr},
    {1500, "tome_coja_ferry", nullptr},
    {1700, "waypoint_default", "arrivalwpt"},
    {2001, "Roundpoint2_L", nullptr},
};

// Refresca_Nombre swaps these two names inside finished paths. Neither name contains the other, so
// refreshing a path twice changes nothing the second time.
const char* const kArchivoDia = "navigation.zip";
const char* const kArchivoNoche = "navigation_night.zip";

// The exit of a roundabout entry (1 to 8), 0 for any other code.
int Salida_Rotonda(int code) {
  // Both ranges give the same exits: 507 and 553 each yield 3.
  if (code >= 505 && code <= 512) return code - 504;
  if (code >= 551 && code <= 558) return code - 550;
  return 0;
}

// The pointer is into the constant table, so it stays valid and must not be freed; null means an
// unknown code.
const TFilaSimbolo* Fila_Navegacion(int code) {
  for (const TFilaSimbolo& f : kTabla)
    if (f.code == code) return &f;
  return nullptr;
}

// Appends without checking that the voice file exists in the pack.
void Anyade_Voz(const char* nombre, Vector<TStringNomFitx>& files) {
  TStringNomFitx f;
  Set_Voice_Sound_Path(nombre, f);
  files.Anyade(f);
}

// The route list's hook: true when the name changed.
bool Refresca_Nombre(DString& simbolo) {
  if (Config.windows.Vision_Nocturna.Get() != 0) return simbolo.Sustituye(kArchivoDia, kArchivoNoche) > 0;
  return simbolo.Sustituye(kArchivoNoche, kArchivoDia) > 0;
}

}  // namespace

// The result is the archive's path with the picture name after it, as if the archive were a
// folder. The name carries no extension. Code 201 by day gives the member "right" of
// "navigation.zip".
bool GetNavigateSymbol(TEnumSymbolsNav code, TStringNomFitx& file) {
  const char* simbolo = nullptr;
  // Declared outside the branch because simbolo may point into it until the path is built.
  char rotonda[24];
  if (int s = Salida_Rotonda(code)) {
    std::snprintf(rotonda, sizeof rotonda, "Roundpoint_%d", s);
    simbolo = rotonda;
  } else if (const TFilaSimbolo* f = Fila_Navegacion(code)) {
    simbolo = f->simbolo;
  }
  // Covers both an unknown code and a row without a picture, such as 600; file has not been
  // touched yet.
  if (!simbolo) return false;
  TStringNomFitx archivo;
  archivo.Set_Path_y_Fitx(Config.directorios.IconosBalizas_Tot_2.Get().c_str(),
                          Config.windows.Vision_Nocturna.Get() != 0 ? kArchivoNoche : kArchivoDia);
  file.Set_Path_y_Fitx(archivo.c_str(), simbolo);
  return true;
}

// The flag only affects the first range: 505 with flag set gives false, while 551 gives true
// either way.
bool EsSimboloEntraRotonda(TEnumSymbolsNav code, bool flag) {
  if (code >= 551 && code <= 558) return true;
  return code >= 505 && code <= 512 && !flag;
}

DString Nombre_Pack_Voces() {
  // Without a loaded language the prefix falls back to "en", so voice 2 gives "en2.tar".
  DString n(PtrIdiomaDef ? PtrIdiomaDef->NomCurtIdioma2(-1) : "en");
  n << (int)Config.general.voice.Get() << ".tar";
  return n;
}

// Builds the path in three steps: the store folder under the program's own folder, the pack, then
// the member. A null name is taken as empty text.
void Set_Voice_Sound_Path(const char* name, TStringNomFitx& file) {
  TStringNomFitx carpeta;
  carpeta.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols/sounds/store");
  TStringNomFitx pack;
  pack.Set_Path_y_Fitx(carpeta.c_str(), Nombre_Pack_Voces().c_str());
  DString miembro(name ? name : "");
  miembro << ".mp3";
  file.Set_Path_y_Fitx(pack.c_str(), miembro.c_str());
}

bool GetNavigateSound(TEnumSymbolsNav code, TStringNomFitx& file) {
  // A roundabout entry alone says just its exit, 507 giving "rbexit3"; the whole phrase comes from
  // GetNavigateSounds.
  if (int s = Salida_Rotonda(code)) {
    char voz[16];
    std::snprintf(voz, sizeof voz, "rbexit%d", s);
    Set_Voice_Sound_Path(voz, file);
    return true;
  }
  const TFilaSimbolo* f = Fila_Navegacion(code);
  if (!f || !f->voz) return false;
  Set_Voice_Sound_Path(f->voz, file);
  return true;
}

bool GetNavigateSounds(TEnumSymbolsNav code, Vector<TStringNomFitx>& files, TEnumSymbolsNav direction) {
  int s = Salida_Rotonda(code);
  // A plain code adds at most one file and ignores direction. The list is left as it was when
  // there is no voice.
  if (!s) {
    TStringNomFitx f;
    if (!GetNavigateSound(code, f)) return false;
    files.Anyade(f);
    return true;
  }
  Anyade_Voz("rbcross", files);
  // The _L directions share the voices of the plain ones. Any other direction adds nothing, so the
  // phrase is then just "rbcross" and the exit: 551 with 560 gives "rbcross", "turnright",
  // "rbexit1".
  switch ((int)direction) {
    case 559: case 563: Anyade_Voz("straight", files); break;
    case 560: case 564: Anyade_Voz("turnright", files); break;
    case 561: case 565: Anyade_Voz("turnleft", files); break;
    case 562: case 566: Anyade_Voz("takethe", files); break;
    default: break;
  }
  char voz[16];
  std::snprintf(voz, sizeof voz, "rbexit%d", s);
  Anyade_Voz(voz, files);
  return true;
}

bool GetDistanceSounds(float x, Vector<TStringNomFitx>& files) {
  Anyade_Voz("after", files);
  if (x < 1000) {
    // Rounds down to whole hundreds, with one unit of slack so that 99 already says "100": 250
    // gives 2 and "200". From 900 up to 1000 the result is held at "800".
    int k = (int)((x + 1) / 100);
    if (k > 8) k = 8;
    if (k >= 1) {
      char voz[8];
      std::snprintf(voz, sizeof voz, "%d00", k);
      Anyade_Voz(voz, files);
    } else {
      // Under 99 there are two steps: 70 says "80", while 65 or less, negative values included,
      // says "50".
      Anyade_Voz(x > 65 ? "80" : "50", files);
    }
    Anyade_Voz("meters", files);
  } else {
    // These names carry their own unit, so "meters" is not added.
    Anyade_Voz(x > 1500 ? "3Km" : "1Km", files);
  }
  return true;
}

void RefreshNavigateSymbol(TStringNomFitx& file) { Refresca_Nombre(file); }

void Enlaza_Simbolos_Navegacion() {
  Enlaces_Rutas().refresca_simbolo_navegacion = Refresca_Nombre;
  // Route building gives the waypoints of road routes their pictures and voices.
  TSimbolosNavRouting s;
  s.simbolo = [](int code, TStringNomFitx& f) { return GetNavigateSymbol((TEnumSymbolsNav)code, f); };
  s.voz = [](int code, TStringNomFitx& f) { return GetNavigateSound((TEnumSymbolsNav)code, f); };
  Enlaza_Simbolos_Nav_Routing(s);
  TEnlacesVocesNavegacion& v = Enlaces_Voces_Navegacion();
  // The hooks take plain int codes, so that their users need not know the enum; the casts restore
  // it. The lambdas capture nothing and need no object kept alive.
  v.maniobra = [](int codigo, Vector<TStringNomFitx>& ficheros, int direccion) {
    return GetNavigateSounds((TEnumSymbolsNav)codigo, ficheros, (TEnumSymbolsNav)direccion);
  };
  v.voz = [](int codigo, TStringNomFitx& fichero) { return GetNavigateSound((TEnumSymbolsNav)codigo, fichero); };
  v.distancia = [](float metros, Vector<TStringNomFitx>& ficheros) { return GetDistanceSounds(metros, ficheros); };
}
