#include "MotorVarno/movingmap/datos_gps_actual.h"

#include <cmath>

#include "MotorVarno/tracks/punt_vol.h"

TDatosGPSActual* GetDatosGPSActual() { return new TDatosGPSActual; }

void TDatosGPSActual::ResetSats() {
  lista_satelites.clear();
  texto_dop = "";
  vista_satelites = "$QRBSIRFGSV,";
  vista_satelites << "0,12,";
}

void TDatosGPSActual::AnyadeSat(int numero, float elevacion, float azimut, float senyal, bool usado) {
  lista_satelites.push_back({numero, elevacion, azimut, senyal, usado});
  if (!vista_satelites.strlen()) ResetSats();
  vista_satelites << numero << "," << elevacion << "," << azimut << "," << senyal << "," << (usado ? 1 : 0) << ",";
}

void TDatosGPSActual::Exporta_a_PuntVol(TPuntVol& p) const {
  p.coord = posicion;
  p.tiempo = TTemps64_UTC(tiempo.Es_NULL() ? 0 : tiempo.Segs1970());
  p.flags_punt.flags = (uint16_t)((p.flags_punt.flags & 0xFF) | ((unsigned)(satelites & 0xFF) << 8));
  p.velocidad = velocidad;
  p.altura_gps = posicion.altura;
  p.altura_baro = hay_altura_baro ? altura_baro : -1000;
  if (hay_velocidad_vertical) p.vario = velocidad_vertical;
  // The instruments' second value is a speed of their own sensor.
  if (hay_sensor_b) p.velocidad_sensor = sensor_b;
  if (hay_temperatura_aire) p.temperatura = temperatura_aire;
  if (rumbo >= 0) p.flags_punt.rumbo = (uint8_t)((int)(rumbo * 180.0 / M_PI / 2) & 0xFF);
}
