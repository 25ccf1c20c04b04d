// The border joints of a network being compiled: those on a vertex of the border lines.
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/red_creator.h"

void TRedCreator::Calcula_Extremos_Frontera(TListaExtremos& extremos, TListaCarreteras&, TMonitorProc* monitor) {
  if (!frontera || extremos.empty()) return;
  if (monitor) monitor->str_paso = "Calculando fronteras ";
  // The joints are read in place: a copy of them, or a grid over them, would cost more than
  // the joints themselves.
  frontera->Marca_Extremos_Frontera(
      extremos.size(),
      [&](size_t i, double& lon, double& lat) {
        lon = extremos[i]->pos[0], lat = extremos[i]->pos[1];
        return extremos[i]->frontera != 0;
      },
      [&](size_t i) { extremos[i]->frontera = 1; });
}
