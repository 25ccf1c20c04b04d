// Small questions about the view that other operations rely on, and the commands that flip
// a setting or empty a cache.
#include <cstdlib>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/raster/visor_varnoxis_format.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/vista/idc_gps.h"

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
  Config.DrawMapsShadingRelief = !Config.DrawMapsShadingRelief.Get();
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

bool TVisor_Varnoxis_Comun::FileOpen(const char* titulo, int tipo, const char* param) {
  DString peticion(titulo ? titulo : "");
  peticion << "|" << tipo << "|" << (param ? param : "");
  if (fn_FileOpen) {
    fn_FileOpen(ctx_FileOpen, peticion.c_str());
    return true;
  }
  // The desktop asks through its own file dialog, which is not part of the engine.
  estado_dlg = DLG_NINGUNO;
  return false;
}
