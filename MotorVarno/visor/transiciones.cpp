#include "MotorVarno/visor/transiciones.h"

#include "MotorVarno/tracks/volgps_tramos.h"
#include "MotorVarno/tracks/volgps.h"

TTransicion::TTransicion(TVolGPS& vol, int ini, int fin) : TTramoTrack(&vol, TRAMO_ETAPA) {
  PuntoIni = ini;
  PuntoFin = fin;
}

void Enlaza_Transiciones_Visor() {
  Enlaza_Crea_Transicion(
      [](TVolGPS& vol, int ini, int fin) -> TTramoTrack* { return new TTransicion(vol, ini, fin); });
}
