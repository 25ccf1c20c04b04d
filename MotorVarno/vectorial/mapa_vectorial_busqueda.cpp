#include <algorithm>
#include <cmath>
#include <limits>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"

namespace {

const double kRad = 3.141592653589793 / 180;
// Metres per internal unit of latitude.
const double kMetrosUnidad = radio_tierra_distancias * kRad * TPuntoCoord::grados_por_unidad;

// Whether some vertex box of the entity comes within the window around p; cheap, so that
// only entities near the point are searched (the search keeps per-entity lengths).
bool Cerca(const TPolilineaCoords& l, const TPuntoCoord& p, double vy, double vx) {
  const int n = l.Numero_Vertices();
  if (n == 0) return false;
  double lat0 = l.Punto(0).lat, lat1 = lat0, lon0 = l.Punto(0).lon, lon1 = lon0;
  for (int i = 1; i < n; i++) {
    const TPuntoCoord& q = l.Punto(i);
    lat0 = std::min(lat0, (double)q.lat);
    lat1 = std::max(lat1, (double)q.lat);
    lon0 = std::min(lon0, (double)q.lon);
    lon1 = std::max(lon1, (double)q.lon);
  }
  return p.lat >= lat0 - vy && p.lat <= lat1 + vy && p.lon >= lon0 - vx && p.lon <= lon1 + vx;
}

}  // namespace

bool TMapaVectorial::Localiza_Polilinea(const TPuntoCoord& punto, TDatosBuscarPunto& datos, double distancia,
                                        double escala) {
  datos.id_polilinea[0] = datos.id_polilinea[1] = -1;
  if (!punto.Rellenado()) return false;
  // No distance of the caller's: ten pixels at the scale.
  if (distancia < 0) distancia = escala > 0 ? 10 * escala : 100;
  const double margen = distancia * 1.01 + 1;
  const double vy = margen / kMetrosUnidad;
  const double vx = vy / std::max(0.01, std::cos(punto.Lat() * kRad));

  double mejor_d = std::numeric_limits<double>::max();
  int mejor = -1;
  TDatosBuscarPunto mejor_b;
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    if (!cjto.lineas.Existe(i)) continue;
    TPolilineaCoords& l = cjto.lineas[i];
    // What is not drawn is not picked.
    if (l.capa && !l.capa->visible) continue;
    if (!datos.Capa_En_Mascara(l.capa_id) || !Cerca(l, punto, vy, vx)) continue;
    TDatosBuscarPunto b = datos;
    b.dist_max = (float)distancia;
    if ((b.flags & (BUSCA_VERTICES | BUSCA_SEGMENTOS | BUSCA_SEGMENTOS_SIN_VERTICE)) == 0)
      b.flags |= BUSCA_VERTICES | BUSCA_SEGMENTOS;
    if (l.tipo_linea == TIPO_LINEA_PUNTO) b.flags |= BUSCA_VERTICES;  // a point has no segment
    b.flags |= BUSCA_COORD;
    if (!l.Localiza_Punto_Polilinea(punto, b)) continue;
    // The nearest entity wins; on a tie the earlier one.
    const double d = Distancia(punto, b.punto, DIST_CIRCULO_MAXIMO);
    if (d < mejor_d) {
      mejor_d = d;
      mejor = i;
      mejor_b = b;
    }
  }
  if (mejor < 0) return false;
  // Flags, distance and the caller's position request stay as the caller gave them.
  const int32_t flags = datos.flags;
  const float dist_max = datos.dist_max;
  const bool con_punto = (flags & (BUSCA_COORD | BUSCA_DIST_SOBRE)) != 0;
  const TPuntoCoord punto_previo = datos.punto;
  datos = mejor_b;
  datos.flags = flags;
  datos.dist_max = dist_max;
  if (!con_punto) datos.punto = punto_previo;
  datos.id_polilinea[0] = mejor;
  datos.id_polilinea[1] = 0;
  return true;
}
