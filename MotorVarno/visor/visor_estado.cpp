// The status-bar panes that follow the pointer and the live data, the play state the play,
// pause and stop buttons show, and the calibration points drawn while a map is calibrated.
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

const int kCampoColor = 169;
const TEnumEstadoWinMapa kEstadoCalibracion = 1;

// The values of a comma list of fields as the fleet answers them (it knows the pointer's
// place and the live fixes), separated by sep; mode 1 puts each field's abbreviation first.
DString Texto_Campos(TElementoGPS& origen, const char* lista, int modo, const char* sep) {
  TCampos campos;
  campos << (lista ? lista : "");
  DString texto;
  for (int i = 0; i < campos.Numero(); i++) {
    if (!campos.Existe(i)) continue;
    const TEnumCampo c = campos[i].campo;
    TValCampo v;
    if (!origen.Retorna_Val_Campo_Global1(c, v, false, true) || v.texto.strlen() == 0) continue;
    if (texto.strlen()) texto << sep;
    if (modo == 1) {
      DString a;
      Abreviacion_Campo(c, a);
      if (a.strlen()) texto << a << ": ";
    }
    texto << v.texto;
  }
  return texto;
}

}  // namespace

void TVisor_Varnoxis::Actu_Barra_Status_1() {
  DString texto;
  TCampos campos;
  campos << Config.campos.BarraStatus.Get().c_str();
  Obten_String_Campos(texto, campos, 0, " ");
  TColorIG color(0u);
  TValCampo v;
  if (objeto_senyalado && objeto_senyalado->Retorna_Val_Campo_Global1(kCampoColor, v, true, false))
    color = TColorIG((uint32_t)(int64_t)v.AsDouble());
  color_barra_status = color;
  SetStatusBar1(color, texto.c_str());
}

void TVisor_Varnoxis::Actu_Barra_Status_MovingMap() {
  DString texto;
  if (datos) texto = Texto_Campos(datos->flota, Config.tiempo_real.Campos_Status_MovingMap2.Get().c_str(), 1, " ");
  SetStatusBarMovingMap(texto.c_str());
}

void TVisor_Varnoxis::Actu_Barras_Status() {
  Actu_Barra_Status_1();
  Actu_Barra_Status_MovingMap();
}

int TVisor_Varnoxis_Comun::Estado_Play() {
  if (!datos || !datos->flota.EsActivoSim()) return 3;
  const TAnimador09& a = datos->animador;
  if (!HayTimerPlayOn()) return a.pausado ? 2 : 3;
  if (vel_giro > 0.0001f || vel_giro < -0.0001f) return 0;
  if (a.avance_rapido) return 5;
  if (a.pausado) return 2;
  if (a.rebobinando) return 4;
  return 1;
}

void TVisor_Varnoxis::Pinta_Cruz_Ajustes() {
  if (estado != kEstadoCalibracion || !datos || !vista) return;
  TMapa* mapa = datos->charts.Primario();
  if (!mapa) return;
  for (int i = 0; i < mapa->Puntos.Numero(); i++)
    if (mapa->Puntos.Existe(i)) mapa->Pinta_Punto_Chart_Ex(*vista, i, false);
}
