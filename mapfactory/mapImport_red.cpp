// Preparation of the network layers of a source before its networks are compiled.
#include <algorithm>
#include <utility>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/MapImport.h"

int TMapImport::Elimina_IDs_repetidas(TMapaVectorial& map, TMonitorProc* proc) {
  TCjtoPolilineasCoords& cjto = map.cjto;
  std::vector<std::pair<int32_t, int>> ids;
  for (int i = 0; i < cjto.lineas.Numero(); i++)
    if (cjto.lineas.Existe(i) && cjto.lineas[i].ruta && cjto.lineas[i].ruta->id > 0)
      ids.push_back({cjto.lineas[i].ruta->id, i});
  // Stable: of equal ids the first in the map stays.
  std::stable_sort(ids.begin(), ids.end(),
                   [](const std::pair<int32_t, int>& a, const std::pair<int32_t, int>& b) { return a.first < b.first; });
  int quitadas = 0;
  for (size_t k = 1; k < ids.size(); k++) {
    if (proc && proc->HayStop()) break;
    if (ids[k].first != ids[k - 1].first) continue;
    cjto.lineas.Elimina_sinDesp(ids[k].second);
    quitadas++;
  }
  // Compaction waits until the loop ends, because ids holds line indices taken before any removal.
  if (quitadas > 0) cjto.lineas.Compacta(true);
  return quitadas;
}

// Drops the whole ruta, id included, so Elimina_IDs_repetidas() finds nothing to compare
// afterwards.
void TMapImport::Borra_Velocidad_Routing(TMapaVectorial& map) {
  TCjtoPolilineasCoords& cjto = map.cjto;
  for (int i = 0; i < cjto.lineas.Numero(); i++)
    if (cjto.lineas.Existe(i)) cjto.lineas[i].ruta.reset();
}
