// The border joints of a network being compiled: those on a vertex of the border lines.
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/red_creator.h"

void TRedCreator::Calcula_Extremos_Frontera(TListaExtremos& extremos, TListaCarreteras&, TMonitorProc* monitor) {
  if (!frontera || extremos.empty()) return;
  std::vector<TExtremoDivisible> j(extremos.size());
  for (size_t i = 0; i < extremos.size(); i++) {
    j[i].lon = extremos[i]->pos[0];
    j[i].lat = extremos[i]->pos[1];
    j[i].frontera = extremos[i]->frontera;
  }
  TFuncDivisibleParams p;
  p.entidades = 50;  // border lines are long: few to a box
  p.extremos = &j;
  TMonitorProc propio;
  frontera->Divide_y_Venceras(&TCjtoPolilineasCoords::Calcula_Extremos_Frontera, p, monitor ? *monitor : propio,
                              "Calculando fronteras ");
  for (size_t i = 0; i < extremos.size(); i++)
    if (j[i].frontera) extremos[i]->frontera = 1;
}
