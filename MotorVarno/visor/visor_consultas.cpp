// Small questions about the view that other operations rely on, and the commands that flip
// a setting or empty a cache.
#include <cstdlib>
#include <cstring>

#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/raster/visor_varnoxis_format.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// A text of the dictionary's menu section, or the fallback while it has none.
const char* Texto_Menu(int n, const char* defecto) {
  return Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Menu : nullptr, n, defecto);
}

}  // namespace

bool TVisor_Varnoxis_Comun::Visor2DVacio() {
  if (!vista || !vista->Proyeccion()) return true;
  if (datos && datos->flota.EsActivo()) return false;
  return !datos || datos->charts.Numero() == 0;
}

bool TVisor_Varnoxis_Comun::GetCoordCentral(TPuntoCoord& p) {
  if (EstaVacio()) return false;
  TRectIG r = vista->GetClientRect();
  try {
    return vista->cvar_inv(TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2), p);
  } catch (...) {
    return false;
  }
}

void TVisor_Varnoxis_Comun::Empila_Vista_Previa() {
  if (Visor2DVacio()) return;
  TPuntoCoord c;
  float s = vista->escala;
  try {
    // The view may have moved since its last paint.
    vista->Calcula_Matrices();
    TRectIG r = vista->GetClientRect();
    if (!vista->cvar_inv(TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2), c)) return;
  } catch (...) {
    return;
  }
  bool vacia = pila_zooms.Numero() == 0;
  pila_zooms.Empila(c, s);
  // The zoom-back command just became available.
  if (vacia) Actu_Checks_Global();
}

void TVisor_Varnoxis_Comun::Click_Command_Mapas_Ver_Sobreados_Dem() {
  Config.mapa.DrawMapsShadingRelief = !Config.mapa.DrawMapsShadingRelief.Get();
  if (datos) datos->relieves.CancelaFiltros();
  Actu_Checks_Global();
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis_Comun::Click_Command_Archivo_ModifConfig(const char* param) {
  if (!param || !*param) return;
  Vector<DString> palabras(3, 3);
  DString p(param);
  int desde = 0;
  const char* s = p.c_str();
  for (int i = 0;; i++) {
    if (s[i] == '|' || s[i] == 0) {
      palabras.Anyade(p.SubString(desde, i));
      desde = i + 1;
      if (s[i] == 0) break;
    }
  }
  if (palabras.Numero() < 2) return;
  DString actual;
  if (!Config.GetValorStr(palabras[0].c_str(), palabras[1].c_str(), actual)) return;
  int nuevo;
  if (palabras.Numero() >= 3 && palabras[2].strlen() > 0)
    nuevo = std::atoi(palabras[2].c_str());
  else
    nuevo = std::atoi(actual.c_str()) == 0 ? 1 : 0;
  DString t;
  t << nuevo;
  Config.SetValorStr(palabras[0].c_str(), palabras[1].c_str(), t.c_str());
  Invalidate(&InvTodo);
  Actu_Checks_Global();
}

void TVisor_Varnoxis_Comun::Click_Command_Mapas_Vaciar_disk_cache_Raster() { TVisorVarnoxisFormat_Cache::Vacia_Disk_Cache(); }

void TVisor_Varnoxis_Comun::CursorFlechas_KeyUp(int tecla, int valor) {
  if (!vista) return;
  double f = valor > 0 ? valor / 100.0 : -1;
  switch (tecla) {
    case 37: vista->Tecla_Left(f); break;
    case 38: vista->Tecla_Up(f); break;
    case 39: vista->Tecla_Right(f); break;
    case 40: vista->Tecla_Down(f); break;
    default: break;
  }
}

bool Filtro_Catalogo_Dlg(void* indice, VectorP<TStringNomFitx>& nombres) {
  if (!indice) return true;
  Vector<DString> l(nombres.Numero() + 1, 10);
  for (int i = 0; i < nombres.Numero(); i++) l.Anyade(nombres.Existe(i) ? DString(nombres[i].c_str()) : DString(""));
  static_cast<TIndiceMapas*>(indice)->FiltraArchivosDlgAbrir(l);
  for (int i = 0; i < nombres.Numero() && i < l.Numero(); i++)
    if (nombres.Existe(i)) nombres[i] = TStringNomFitx(l[i].c_str());
  return true;
}

bool TVisor_Varnoxis_Comun::FileOpen(const char* nombre, int filtro, const char* titulo) {
  if (nombre && *nombre) return Abre_Archivo_Dlg(nombre) != nullptr;
  DString t(titulo && *titulo ? titulo : Texto_Menu(138, "Open"));
  if (!fn_FileOpen) return false;  // the desktop's modal dialog is the desktop layer's
  TOpenFileNameVarnoPriv peticion;
  TStringNomFitx vacio;
  if (!peticion.Rellena((ETipoArchivo)filtro, vacio, GNA_ABRIR_VARIOS, t.c_str(), nullptr, nullptr)) return false;
  peticion.func_filtro = Filtro_Catalogo_Dlg;
  peticion.datos_filtro = datos ? &datos->Indice() : nullptr;
  peticion.never_show_other_folders = Config.directorios.never_show_other_folders.Get();
  fn_FileOpen(ctx_FileOpen, peticion);
  estado_dlg = DLG_ABRIR_FICHERO;
  return false;
}

void TVisor_Varnoxis_Comun::Click_Command_Vuelos_Abrir() { FileOpen(nullptr, TA_TRACKS, Texto_Menu(6, "Open Track")); }
void TVisor_Varnoxis_Comun::Click_Command_Mapas_Abrir() { FileOpen(nullptr, TA_MAPAS, Texto_Menu(3, "Open Map")); }
void TVisor_Varnoxis_Comun::Click_Command_Rutas_Abrir() { FileOpen(nullptr, TA_RUTAS, Texto_Menu(18, "Open Route")); }
void TVisor_Varnoxis_Comun::Click_Command_Conjunto_Abrir() {
  FileOpen(nullptr, TA_PERFILES, Texto_Menu(25, "Open Workspace"));
}
void TVisor_Varnoxis_Comun::Click_Command_Varios_Scripts(const char* fichero) {
  // The menu's text without its access key is the chooser's title.
  DString titulo(Texto_Menu(227, "Scripts..."));
  titulo.Elimina_Caracter_Todos('&');
  FileOpen(fichero, TA_SCRIPT, titulo.c_str());
}
void TVisor_Varnoxis_Comun::Click_Command_Mapa3D_Abrir() { FileOpen(nullptr, TA_DEMS, Texto_Menu(62, "Open DEM")); }

void TVisor_Varnoxis_Comun::Click_Command_Popup_Mapas_Marco_Abrir(TElementoGPS* e) {
  if (!e || !e->nombre.strlen()) return;
  const TStringNomFitx fichero(e->nombre);
  if (Abre_Archivo_Dlg(fichero.c_str())) Nuevo_Archivo_Recent(fichero, TIPO_OBJ_MAPA, TA_MAPAS);
}
