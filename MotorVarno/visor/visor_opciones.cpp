// File, options and configuration commands of the desktop viewer: opening a file or a page,
// files near a position, favourites, the options window and the small configuration dialogs,
// the reset to defaults, the 3D ground shadow, the manual and the about box; and what a
// setting changed by name brings up to date, with the narrower road that scripts and pages take.
#include <cctype>
#include <cstring>
#include <string>

#include "ModulosComunes/config/configuracion.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/comandas/ayuda_comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// A null on either side gives false, so two nulls do not count as equal and callers can compare an
// unset key without testing it first. The comparison is case-sensitive.
bool Igual(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// Turns a null parameter into empty text, so the methods below need only one test for "nothing
// given". The pointer returned is the caller's own, not a copy.
const char* Param(const char* p) { return p ? p : ""; }

// The title of the commands' message boxes.
DString Titulo_Opciones() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

// Sections whose settings only change how things look; their texts may still name files, so
// text settings are held to the exceptions below.
const char* const kSeccionesVista[] = {"Vistas", "3D", "3Dlights", "DEM", "Colores", "Campos", "Graficas", "Units"};

// The map section mixes display switches with memory, download and file settings: only these.
const char* const kClavesMapa[] = {
    "Pinta_Rejilla_UTM",     "Pinta_Rejilla_Grados",      "Escala_Rejilla_UTM",        "Escala_Rejilla_Grados",
    "Pinta_Labels_Rejilla_Grad", "Pinta_Labels_Rejilla_Proy", "Pintar_RecuadrosMapas", "Pintar_mapas_halftone",
    "DrawMapsShadingRelief", "PintarBrujula",             "Brightness_Night_Map",      "ShowPOIs_on_Map",
    "AntiAliasing",          "DrawStreetArrows",          "DrawStreetNames"};

// N is deduced from the array, so a name added to one of the lists above needs no count kept
// beside it. It takes real arrays only, not pointers.
template <size_t N>
bool En(const char* const (&lista)[N], const char* s) {
  for (const char* x : lista)
    if (Igual(x, s)) return true;
  return false;
}

// A list of field numbers: digits, commas, blanks and minus signs only.
bool Es_Lista_Numeros(const char* v) {
  // Empty text passes, since the loop never runs. Only the characters are checked, not their
  // order: "3,-1, 12" passes and "3;4" fails at the semicolon. The cast matters because isdigit is
  // undefined for negative char values.
  for (; *v; v++)
    if (!std::isdigit((unsigned char)*v) && *v != ',' && *v != ' ' && *v != '-') return false;
  return true;
}

// A bare file name of the program's own folders: no folder part, no parent step.
bool Es_Nombre_Simple(const char* v) {
  // The test on the first character comes first, so an empty name is refused. "alps.txt" passes;
  // "maps/alps.txt", "C:alps.txt" and "a..b" do not, the last because two dots together are
  // refused wherever they stand.
  return *v && !std::strchr(v, '/') && !std::strchr(v, '\\') && !std::strchr(v, ':') && !std::strstr(v, "..");
}

}  // namespace

// One table for all viewers, empty until Enlaza_Dialogos_Opciones fills it. Each command below
// therefore tests its entry before calling it, and does without the window when there is none.
TEnlacesVisor::TDialogosOpciones TEnlacesVisor::dialogos_opciones{};

// The whole table is replaced, not merged: an entry left empty in d also clears the one set by an
// earlier call.
void TEnlacesVisor::Enlaza_Dialogos_Opciones(const TDialogosOpciones& d) { dialogos_opciones = d; }

namespace {

// The handlers in this group return true whatever the outcome, even when the user cancels a
// dialog; the result of the action itself is dropped.
bool Cmd_Archivo_Abrir(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Archivo_Abrir(x.param, nullptr);
  return true;
}

bool Cmd_Archivo_Abrir_Web(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Archivo_Abrir_Web(x.param);
  return true;
}

bool Cmd_Vistas_Click_Comand_Popup_Vistas_Buscar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Comand_Popup_Vistas_Buscar(c, x.param);
  return true;
}

bool Cmd_Popup_Archivo_QuitarFavorito(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Popup_Archivo_QuitarFavorito(x.param);
  return true;
}

bool Cmd_Archivo_Opciones(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Archivo_Opciones(x.param);
  return true;
}

bool Cmd_Archivo_Opciones_3D(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The text is fixed here, so a parameter that came with the command is ignored.
  v.Click_Command_Archivo_Opciones("3dlandscapes");
  return true;
}

bool Cmd_Archivo_Opciones_GPS(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Archivo_Opciones("GPS");
  return true;
}

bool Cmd_Options_Edit_Commands(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Options_Edit_Commands(x.param);
  return true;
}

bool Cmd_Options_Edit_Campos(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Options_Edit_Campos(x.param);
  return true;
}

bool Cmd_Options_List_of_Datums(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Options_List_of_Datums();
  return true;
}

bool Cmd_Archivo_ResetDefault_Config(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Archivo_ResetDefault_Config();
  return true;
}

bool Cmd_Vistas3D_VerSombras_Vuelo(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Vistas3D_VerSombras_Vuelo();
  return true;
}

bool Cmd_Ayuda_About(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Ayuda_About();
  return true;
}

bool Cmd_Ayuda_Indice_Manual(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The manual opens in the web page panel: Help at its first page, User Manual at its contents.
  v.Start_Web_Navigator(Pagina_Manual("index.html").c_str(), false, nullptr);
  return true;
}

bool Cmd_Ayuda_Manual_Usuario(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Start_Web_Navigator(Pagina_Manual("contents.html").c_str(), false, nullptr);
  return true;
}

}  // namespace

TTablaComandas Comandas_Opciones() {
  // Static, so the rows outlive the call, whatever the returned table keeps of them.
  static const TRegistroComanda filas[] = {
      {Command_Vistas_Click_Comand_Popup_Vistas_Buscar, Cmd_Vistas_Click_Comand_Popup_Vistas_Buscar},
      {Command_Archivo_Opciones, Cmd_Archivo_Opciones},
      {Command_Archivo_Abrir, Cmd_Archivo_Abrir},
      {Command_Archivo_Abrir_Web, Cmd_Archivo_Abrir_Web},
      {Command_Archivo_ResetDefault_Config, Cmd_Archivo_ResetDefault_Config},
      {Command_Archivo_Opciones_3D, Cmd_Archivo_Opciones_3D},
      {Command_Archivo_Opciones_GPS, Cmd_Archivo_Opciones_GPS},
      {Command_Vistas3D_VerSombras_Vuelo, Cmd_Vistas3D_VerSombras_Vuelo},
      {Command_Ayuda_Indice_Manual, Cmd_Ayuda_Indice_Manual},
      {Command_Ayuda_About, Cmd_Ayuda_About},
      {Command_Ayuda_Manual_Usuario, Cmd_Ayuda_Manual_Usuario},
      {Command_Popup_Archivo_QuitarFavorito, Cmd_Popup_Archivo_QuitarFavorito},
      {Command_Options_Edit_Commands, Cmd_Options_Edit_Commands},
      {Command_Options_Edit_Campos, Cmd_Options_Edit_Campos},
      {Command_Options_List_of_Datums, Cmd_Options_List_of_Datums},
  };
  return Tabla_Comandas(filas, "Opciones");
}

// A name in param goes straight to opening; without one the file dialog asks. Null comes back when
// the dialog is cancelled, otherwise whatever Abre_Archivo returns.
TElementoGPS* TVisor_Varnoxis::Click_Command_Archivo_Abrir(const char* param, TMonitorProc*) {
  TStringNomFitx nombre(Param(param));
  if (!nombre.strlen()) {
    DString titulo = Texto_Idioma("Menu", 138, "Open");
    // The name is tested again after the dialog, because an accepted dialog that leaves it empty
    // must not reach Abre_Archivo.
    if (!Get_Nombre_Archivo((ETipoArchivo)43, nombre, GNA_ABRIR, titulo.c_str()) || !nombre.strlen()) return nullptr;
  }
  // An empty view has nothing to keep: it is fitted to what the user opens.
  return Abre_Archivo(nombre.c_str(), nullptr, nullptr, Visor2DVacio(), -1);
}

void TVisor_Varnoxis::Click_Command_Archivo_Abrir_Web(const char* param) {
  if (param && *param) Start_Web_Navigator(param, false, nullptr);
}

void TVisor_Varnoxis::Click_Comand_Popup_Vistas_Buscar(TComandasVarnoxis, const char* param) {
  TPuntoCoord posicion;
  const bool hay_posicion = GetCoordsPantallaSuperf(punto_click, posicion);
  if (!hay_posicion && !(param && *param)) return;
  if (!buscar_proximidad) return;
  float radio = 0;
  if (vista) {
    const TRectIG r = vista->GetClientRect();
    const float pix_metro = vista->Escala();
    // Half the window's width in pixels, divided by pixels per metre, gives the reach in metres:
    // 1000 pixels at 0.05 pixels per metre give 10000. Without a view, or with a scale that is not
    // positive, the radius stays 0.
    if (pix_metro > 0) radio = (float)((r.right - r.left) * 0.5 / pix_metro);
  }
  Vector<TStringNomFitx> ficheros;
  bool descargar = false;
  TRectCoord rect;
  // The search answers through its arguments. On true, the files found are opened first and the
  // zoom comes last, so the rectangle has the final word on the view; on false, descargar decides
  // whether the download command is run.
  if (buscar_proximidad(*this, posicion, ficheros, descargar, radio, param, rect)) {
    if (ficheros.Numero() > 0) Abre_Archivos(ficheros, nullptr, false, -1, nullptr);
    if (rect.lleno) ZoomRect(rect, 100, true);
  } else if (descargar) {
    // The map download is its own command: whoever handles 341 takes it.
    Ejecuta_Comanda(Command_Mapas_Descargar_Mapas, false, nullptr, -1);
  }
}

void TVisor_Varnoxis::Click_Command_Popup_Archivo_QuitarFavorito(const char* param) {
  if (!param || !*param) return;
  Config.files.Favorites_Files.Saca_Archivo(param);
  Actu_Favoritos(false);
}

void TVisor_Varnoxis::Click_Command_Archivo_Opciones(const char* param) {
  if (dialogos_opciones.opciones) dialogos_opciones.opciones(*this, Param(param));
}

void TVisor_Varnoxis::Click_Command_Options_Edit_Commands(const char* param) {
  const int tipo = DString(Param(param)).atoi();
  // Both tests come before the editor opens: the number must name an existing command vector and
  // an editor must be installed.
  if (!GetVectorComandas_porTipo(tipo) || !dialogos_opciones.editor_comandas) return;
  // The buttons are rebuilt only when the editor returns true.
  if (dialogos_opciones.editor_comandas(*this, tipo)) Actu_Botones_Configurables();
}

void TVisor_Varnoxis::Click_Command_Options_Edit_Campos(const char* param) {
  const char* clave = Param(param);
  // Only these three field lists can be edited from here; any other key, an empty one included,
  // returns without opening a window.
  if (!Igual(clave, "BarraStatus") && !Igual(clave, "Campos_Hint_Track") && !Igual(clave, "Campos_Hint_Mapa_p"))
    return;
  if (dialogos_opciones.campos) dialogos_opciones.campos(*this, clave);
}

void TVisor_Varnoxis::Click_Command_Options_List_of_Datums() {
  if (dialogos_opciones.datums) dialogos_opciones.datums(*this);
}

void TVisor_Varnoxis::Click_Command_Archivo_ResetDefault_Config() {
  if (!datos) return;
  DString pregunta = Texto_Idioma("DirizAVE", 243, "Every setting will return to its default. Continue?");
  // Any answer other than 6 leaves the settings and the command vectors untouched.
  if (datos->MessageBoxGPS(pregunta.c_str(), Titulo_Opciones().c_str(), 4, 0, nullptr) != 6) return;
  Config.SetByDefault("");
  // Runs after the reset because the night vision setting lives in Config and may just have
  // changed; Color_Fondo, for one, reads it from there.
  Click_Command_Vistas_Refresh_Vision_Nocturna();
  // The handheld vectors stay as they are.
  TVectorComandas* vectores[] = {&CjtoComandas_Botones,  &CjtoComandas_Botones2D, &CjtoComandas_Botones3D,
                                 &CjtoComandas_Teclas,   &CjtoComandas_MovingMap, &CjtoComandas_MenuPpal,
                                 &CjtoComandas_PanelIzq, &CjtoComandas_EditPolilineas};
  // One vector that fails to load does not stop the others. The error text is declared inside the
  // loop, so a message never carries over to the next vector.
  for (TVectorComandas* v : vectores) {
    DString error;
    if (!v->LoadDefault(error) && error.strlen()) {
      DString linea("Reset to defaults: ");
      linea << v->NomFitx.c_str() << ": " << error.c_str();
      RegistraComun(linea.c_str(), true);
    }
  }
  // Comes after the loop, so that the buttons are brought up to date from the vectors just loaded.
  Actu_Botones_Configurables();
}

void TVisor_Varnoxis::Click_Command_Vistas3D_VerSombras_Vuelo() {
  const int modo = Config.vista3d.Modo_Pintar_Track_Suelo_3D.Get();
  // 1 - modo swaps 0 and 1. Without the test a mode of 2 would become -1; other modes are kept and
  // the view is merely repainted.
  if (modo == 0 || modo == 1) Config.vista3d.Modo_Pintar_Track_Suelo_3D = 1 - modo;
  InvalidateAll();
}

void TVisor_Varnoxis::Click_Command_Ayuda_About() {
  Anula_ZoomPan();
  if (dialogos_opciones.about) dialogos_opciones.about(*this);
}

bool TVisor_Varnoxis::Obliga_Tener_Objeto_Cargado() {
  TRectCoord rect;
  // Having a screen rectangle is what counts as something loaded. Callers can stop on false
  // without a message of their own, as the user has been told here whenever there is a document.
  if (Obten_Rect_Pantalla(rect, 1)) return true;
  if (datos)
    datos->MessageBoxGPS(Texto_Idioma("DirizAVE", 68, "Nothing is loaded yet.").c_str(), Titulo_Opciones().c_str(), 0, 0,
                         nullptr);
  return false;
}

// ------------------------------------------------------------------------------ settings by name

void TVisor_Varnoxis::Actu_Ajuste_Cambiado(const char* clave) {
  if (!clave || Igual(clave, "View_Scrolls")) return;
  if (Igual(clave, "Sombreado_Todo_DEM") || Igual(clave, "Pintar_Curvas_Nivel_DEM") ||
      Igual(clave, "Salto_Color_Todo_DEM")) {
    if (datos) {
      datos->relieves.CancelaFiltros();
      // Mode 2 is the OpenGL view; only there do the charts have their filters cancelled along
      // with the reliefs.
      if (vista && vista->modo3D == 2) datos->charts.CancelaFiltros();
    }
    InvalidateAll();
  }
  if (Igual(clave, "Hypsometric_Colors")) {
    // The colours are read again before the filters are cancelled and the view repainted; the
    // other way round, the repaint could still use the old ones.
    colores_hipsometricos.Lee();
    if (datos) datos->relieves.CancelaFiltros();
    InvalidateAll();
  }
}

// Refusal is the default. The setting must pass by section, then exist in Config, and then its
// type decides: settings that are not text pass with any value, text ones only through the two
// exceptions at the end.
bool TVisor_Varnoxis::Ajuste_Permitido_Guion(const char* seccion, const char* clave, const char* valor) {
  if (!seccion || !clave) return false;
  // Mapa is not among the view sections, so a key of it outside kClavesMapa, such as
  // Pintar_en_BitmapBase, is refused on the next line.
  const bool mapa = Igual(seccion, "Mapa") && En(kClavesMapa, clave);
  if (!mapa && !En(kSeccionesVista, seccion)) return false;
  // Only declared settings: a script may not leave keys of its own in the file.
  TvarConfig* ajuste = Config.Busca(seccion, clave);
  if (!ajuste) return false;
  const char* v = valor ? valor : "";
  // The two text types are told apart from the rest by dynamic_cast, which gives null for any
  // other type. A new text type has to be added here, or its values would pass unchecked.
  const bool texto = dynamic_cast<TstringConfig*>(ajuste) || dynamic_cast<TstringConfigRtng*>(ajuste);
  if (!texto) return true;
  // A null value was taken as empty text above, so it can empty a field list, while
  // Hypsometric_Colors refuses an empty name.
  if (Igual(seccion, "Campos")) return Es_Lista_Numeros(v);
  if (Igual(clave, "Hypsometric_Colors")) return Es_Nombre_Simple(v);
  return false;
}

bool TVisor_Varnoxis::Config_SetValorStr_Guion(const char* seccion, const char* clave, const char* valor,
                                               DString& error) {
  // The check comes before anything is written, so a refused setting keeps its value. Param covers
  // a null section or key, which the check refuses but the message still has to print.
  if (!Ajuste_Permitido_Guion(seccion, clave, valor)) {
    DString nombre(Param(seccion));
    nombre << "/" << Param(clave);
    std::string t = Texto_Idioma("DirizAVE", 361, "The setting %s cannot be changed from a script or a page.").c_str();
    const size_t p = t.find("%s");
    // Plain replacement instead of a printf format: a translation that lacks %s is shown as it is,
    // and a percent sign in the name stays ordinary text.
    if (p != std::string::npos) t.replace(p, 2, nombre.c_str());
    error = t.c_str();
    RegistraComun(error.c_str(), true);
    return false;
  }
  // From here the result is that of Config_SetValorStr, and error is left as the caller passed it:
  // a false from this line brings no message.
  return Config_SetValorStr(seccion, clave, valor);
}
