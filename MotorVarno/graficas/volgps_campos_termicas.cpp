// The thermal figures the track's data fields show, taken from its segment list.
#include "MotorVarno/graficas/tramo_track.h"
#include "MotorVarno/tracks/volgps.h"

void TVolGPS::Datos_Termicas(int& numero, double& total, double& derecha, double& izquierda,
                             double& radio) const {
  numero = 0;
  total = derecha = izquierda = radio = 0;
  if (!tramos) return;
  numero = tramos->NumeroTermicas();
  total = tramos->TiempoTotal_Termica();
  derecha = tramos->TiempoTotal_Termica_Derecha();
  izquierda = tramos->TiempoTotal_Termica_Izquierda();
  radio = tramos->RadioMedio_Termicas();
}
