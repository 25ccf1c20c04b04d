// Colouring of tracks by a data field ("Campos"/"Colorear"): one value range over every
// loaded track, so that one colour means one value whichever track it is drawn on.
#include <algorithm>

#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"

void TVisor_Varnoxis_Comun::Obten_Extremos_Colores_Vuelos(TColorVariableParams& params) {
  // With no document or no track loaded the function returns before touching params, so the caller
  // keeps whatever range and gradient it had.
  if (!datos || datos->vuelos.Numero() == 0) return;
  const TEnumCampo campo = Config.campos.Campos_Colorear.Get();
  bool hay = false;
  double minimo = 0, maximo = 0;
  for (int i = 0; i < datos->vuelos.Numero(); i++) {
    TVolGPS* t = datos->vuelos.Vuelo(i);
    double a = 0, b = 0;
    // Tracks that give no extremes for the field are passed over, so they cannot drag the common
    // range towards zero.
    if (!t || !t->Retorna_Extremos_Campo(campo, a, b, true, -1, -1)) continue;
    // The first usable track sets both ends instead of being compared with the starting zeros:
    // tracks spanning 300 to 800 and 500 to 1200 give 300 to 1200, where comparing with 0 would
    // give 0 to 1200.
    minimo = hay ? std::min(minimo, a) : a;
    maximo = hay ? std::max(maximo, b) : b;
    hay = true;
  }
  // The correction comes before the conversion, so it works on the values as the tracks give them,
  // while params receives user units.
  alarma_color_variable.Corrige_Extremos(minimo, maximo);
  const TEnumTipoMagnitudes m = TElementoGPS::Magnitud_Campo(campo);
  minimo = Unidades.Convierte_a_Usuario(minimo, m);
  maximo = Unidades.Convierte_a_Usuario(maximo, m);
  switch (campo) {
    case CAMPOGPS_vario: case CAMPOGPS_fineza: case CAMPOGPS_pendiente:
      params.SetDegreadadoVario(); break;
    case CAMPOGPS_delta_speed_to_fly: params.SetDegradadoDifSpeedToFly(); break;
    default: params.SetDegradadoNormal(); break;
  }
  params.SetExtremos(minimo, maximo);
}

void TVisor_Varnoxis_Comun::Actu_Color_Variable_Tracks() {
  if (Config.campos.Campos_Colorear.Get() == -1 || !datos) return;
  Obten_Extremos_Colores_Vuelos(params_color_variable);
  for (int i = 0; i < datos->vuelos.Numero(); i++) {
    TVolGPS* t = datos->vuelos.Vuelo(i);
    if (!t) continue;
    // The tracks share the viewer's one params object by pointer, so its range has to be complete
    // before this loop.
    t->color_variable = &params_color_variable;
    t->PreCalculaColorVariable(0);
  }
}
