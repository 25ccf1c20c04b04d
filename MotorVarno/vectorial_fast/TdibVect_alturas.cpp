// Terrain heights of a cell's points in the OpenGL 3D view. Contour lines carry their height
// in their name and keep it; every other point takes the terrain under it. While the
// elevation models are still loading, the cell asks again a second later.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "MotorVarno/vectorial_fast/TdibVect.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "MotorVarno/vista/alt_server.h"

namespace {

// The contour layers of the map factory: their name is the height in metres.
bool Es_Capa_Curva_Nivel(int id) { return id == 63 || id == 1061 || id == 1062; }

int16_t Altura_Nombre(const char* nombre) {
  if (!nombre) return 0;
  const long v = std::strtol(nombre, nullptr, 10);
  return (int16_t)std::min(32767L, std::max(-32768L, v));
}

}  // namespace

void TDibVect::CalculaAlts(IDCcoord& dc, int shift, int proyeccion) {
  if (!punts12 || num_punts <= 0) return;
  if (alturas && alturas_retry == 0) return;
  const uint32_t ahora = (uint32_t)(int64_t)dc.relojes.ticks();
  // Tick counts wrap: compare their difference.
  if (alturas_retry != 0 && (int32_t)(ahora - alturas_retry) < 0) return;
  delete[] alturas;
  alturas = nullptr;
  TAltServer* servidor = dc.altServer;
  if (!servidor || !servidor->FillAltsHayDems() || !servidor->RestartTimer()) return;

  alturas = new int16_t[num_punts]();
  for (int k = 0; k < polilineas.Numero(); k++) {
    const TPolilineaFast& p = polilineas[k];
    if (!Es_Capa_Curva_Nivel(p.GetIdCapa())) continue;
    const int n = p.GetNumPunts();
    if (p.punto_inicial < 0 || n <= 0 || p.punto_inicial + n > num_punts) continue;
    std::fill(alturas + p.punto_inicial, alturas + p.punto_inicial + n, Altura_Nombre(NombrePolilinea(k)));
  }
  unsigned reintento = 0;
  servidor->FillAltsPunts12(num_punts, punts12, alturas, matriz_mapa, (unsigned short)proyeccion, min_codif,
                            max_codif, shift, reintento);
  alturas_retry = reintento;
  if (alturas_retry == 0) ModificaAltsPuentes();
  servidor->StopTimer();
}
