// The desktop viewer of the test fixtures (visor_aparte.h, visor_prueba.h), made and driven where
// its class is known.
#include "MotorVarno/visor/visor_prueba.h"

#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace visor_prueba {

TVisor_Varnoxis* Crea_Visor(IDC_Varnoxis* vista) { return vista ? new TVisor_Varnoxis(*vista) : new TVisor_Varnoxis; }
TVisor_Varnoxis* Crea_Visor_Ventana() { return new TVisor_Varnoxiswx; }
void Borra_Visor::operator()(TVisor_Varnoxis* v) const { delete v; }
TVisor_Varnoxis_Comun& Comun(TVisor_Varnoxis& v) { return v; }
TInterfaceGraficoGPSwin& Vista_Ventana(TVisor_Varnoxiswx& v) { return v.vista_win; }
void Pon_Datos(TVisor_Varnoxis& v, TDatos_Varnoxis* d) { v.SetDatos(d); }
TElementoGPS* Abre_Archivo(TVisor_Varnoxis& v, const char* fichero, const TPointIG* punto, const char* opciones,
                           bool zoom, int filtro) {
  return v.Abre_Archivo(fichero, punto, opciones, zoom, filtro);
}
void Mueve_Puntero(TVisor_Varnoxis& v, const TPointIG& p, int botones) {
  int cursor = 0x7FFFFFF;
  v.MouseMove(p, botones, false, cursor);
}
void Pulsa(TVisor_Varnoxis& v, const TPointIG& p) { v.LButtonDown(p); }
void Suelta(TVisor_Varnoxis& v, const TPointIG& p) { v.LButtonUp(p); }
bool Reloj(TVisor_Varnoxis& v, int ms) { return v.EvTimer(ms); }
bool Reloj(TVisor_Varnoxis& v, int ms, bool& actividad) { return v.EvTimer(ms, actividad); }
int Avisos_Modificados(TVisor_Varnoxis& v) { return v.avisos_modificados; }
void Pon_StartTimerPlay(TVisor_Varnoxis& v, bool (*f)(void*, bool)) { v.fn_StartTimerPlay = f; }

}  // namespace visor_prueba
