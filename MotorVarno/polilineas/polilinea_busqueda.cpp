/*
 * Measures a polyline, finds places along it and edits its point list. Lengths come from
 * great-circle segment distances, summed into a table of cumulative metres that is built on demand
 * and shared by the length and search methods. The table is rebuilt when its size differs from the
 * number of points, so an edit that keeps the count must clear it. The search filters candidates
 * in a flat frame around the sought point, then decides on great-circle distance.
 */
#include "MotorVarno/polilineas/polilineas_coords.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/vista/alt_server.h"

namespace {

const double kPi = 3.141592653589793;
const double rad = kPi / 180;
const double metros_por_unidad =
    radio_tierra_distancias * rad * TPuntoCoord::grados_por_unidad;

double Tramo(const TPuntoCoord& a, const TPuntoCoord& b) { return TPolilineaCoords::Largo_Tramo(a, b); }

// A segment's length depends on its ends' coordinates alone.
struct TTramoMedido {
  int32_t lon_a = 0, lat_a = TPuntoCoord::lat_no_fijada, lon_b = 0, lat_b = TPuntoCoord::lat_no_fijada;
  double largo = -1;
};

// Difference of two headings folded into 0 .. pi.
double Dif_Rumbo(double a, double b) {
  // Takes the shorter way round: 350 and 20 degrees differ by 330, which folds to 30.
  double d = std::fmod(std::fabs(a - b), 2 * kPi);
  return d > kPi ? 2 * kPi - d : d;
}

// The point at fraction t from a to b, in double precision (the altitude too).
TPuntoCoord Interpola(const TPuntoCoord& a, const TPuntoCoord& b, double t) {
  TPuntoCoord m = a;
  if (t <= 0) return m;
  // Widened to double before subtracting, since the difference of two 32-bit longitudes can
  // overflow.
  m.lon = (int32_t)std::llround((double)a.lon + t * ((double)b.lon - a.lon));
  m.lat = (int32_t)std::llround((double)a.lat + t * ((double)b.lat - a.lat));
  m.altura = (float)(a.altura + t * (b.altura - a.altura));
  return m;
}

}  // namespace

// Keeps recent results in 256 slots per thread, so no locking is needed. The top 8 hash bits pick
// the slot and all four coordinates are compared, so a collision costs a new calculation and
// overwrites the slot, but never returns another segment's length. A negative length marks an
// unused slot.
double TPolilineaCoords::Largo_Tramo(const TPuntoCoord& a, const TPuntoCoord& b) {
  thread_local TTramoMedido medidos[256];
  const uint32_t h = ((uint32_t)a.lon * 2654435761u) ^ ((uint32_t)a.lat * 2246822519u) ^
                     ((uint32_t)b.lon * 3266489917u) ^ ((uint32_t)b.lat * 668265263u);
  TTramoMedido& m = medidos[h >> 24];
  if (m.largo >= 0 && m.lon_a == a.lon && m.lat_a == a.lat && m.lon_b == b.lon && m.lat_b == b.lat) return m.largo;
  const double d = Distancia(a, b, DIST_CIRCULO_MAXIMO);
  m.lon_a = a.lon;
  m.lat_a = a.lat;
  m.lon_b = b.lon;
  m.lat_b = b.lat;
  m.largo = d;
  return d;
}

double TPolilineaCoords::Calcula_Longitud() {
  longitud = 0;
  for (int i = 1; i < puntos.Numero(); i++) longitud += Tramo(puntos[i - 1], puntos[i]);
  return longitud;
}

// Entry i is the distance from the first point to point i: segments of 100 and 50 m give 0, 100,
// 150. The last entry is also the total.
void TPolilineaCoords::Calcula_Longitud_Tramos(unsigned short) {
  int n = puntos.Numero();
  acumuladas.assign((size_t)n, 0.0);
  for (int i = 1; i < n; i++) acumuladas[i] = acumuladas[i - 1] + Tramo(puntos[i - 1], puntos[i]);
  longitud = n ? acumuladas[n - 1] : 0;
}

const std::vector<double>& TPolilineaCoords::Acumuladas() {
  if ((int)acumuladas.size() != puntos.Numero()) Calcula_Longitud_Tramos(0);
  return acumuladas;
}

// Signed: negative when b comes before a. An index out of range gives 0, as do equal indices.
double TPolilineaCoords::Longitud_Tramo(int a, int b) {
  int n = puntos.Numero();
  if (a < 0 || b < 0 || a >= n || b >= n) return 0;
  const std::vector<double>& l = Acumuladas();
  return l[b] - l[a];
}

void TPolilineaCoords::Anyade_Puntos_Final(const TPolilineaCoords& o) {
  for (int i = 0; i < o.puntos.Numero(); i++) puntos.Anyade(o.puntos[i]);
  acumuladas.clear();
}

// Builds the joined list apart and then assigns it, leaving o unchanged. Prepending a line to
// itself does nothing.
void TPolilineaCoords::Anyade_Puntos_Inicio(const TPolilineaCoords& o) {
  if (&o == this || o.puntos.Numero() == 0) return;
  decltype(puntos) juntos(o.puntos.Numero() + puntos.Numero(), 100);
  for (int i = 0; i < o.puntos.Numero(); i++) juntos.Anyade(o.puntos[i]);
  for (int i = 0; i < puntos.Numero(); i++) juntos.Anyade(puntos[i]);
  puntos = juntos;
  acumuladas.clear();
}

// Walks to the given share of the length, clamped to 0..1; false only for a line without points.
// With segments of 100 and 50 m, 0.8 aims at 120 m, which is 0.4 of the second segment.
bool TPolilineaCoords::Get_Coords_Prop_Geocoding(float proporcion, bool, TPuntoCoord& salida) {
  const int n = puntos.Numero();
  if (n == 0) return false;
  if (n == 1) {
    salida = puntos[0];
    return true;
  }
  const double t = std::max(0.0, std::min(1.0, (double)proporcion));
  std::vector<double> l((size_t)n, 0.0);
  for (int i = 1; i < n; i++) l[(size_t)i] = l[(size_t)i - 1] + Tramo(puntos[i - 1], puntos[i]);
  const double objetivo = t * l[(size_t)n - 1];
  for (int i = 1; i < n; i++) {
    const double tramo = l[(size_t)i] - l[(size_t)i - 1];
    // The last segment is accepted regardless, so rounding cannot leave the target beyond the end.
    if (objetivo <= l[(size_t)i] || i == n - 1) {
      salida = Interpola(puntos[i - 1], puntos[i], tramo > 0 ? (objetivo - l[(size_t)i - 1]) / tramo : 0);
      return true;
    }
  }
  salida = puntos[n - 1];
  return true;
}

void TPolilineaCoords::Invertir() {
  int n = puntos.Numero();
  puntos.Invierte();
  // The count has not changed, so without this the old distances would pass as current.
  acumuladas.clear();
}

// Finds the nearest place on the line within the search distance. On failure it returns false with
// vertice and segmento at -1; the other results are written only when the flags ask for them.
bool TPolilineaCoords::Localiza_Punto_Polilinea(const TPuntoCoord& p, TDatosBuscarPunto& b) {
  int n = puntos.Numero();
  b.vertice = b.segmento = -1;
  if (n == 0 || !p.Rellenado()) return false;
  const double maxd = b.CalcDistMax();
  const bool pista = b.rumbo_pista >= 0;
  const bool segmentos = (b.flags & (BUSCA_SEGMENTOS | BUSCA_SEGMENTOS_SIN_VERTICE)) != 0;
  // Without a segment flag the search falls back to vertices.
  const bool vertices = (b.flags & BUSCA_VERTICES) != 0 || !segmentos;
  const std::vector<double>& acum = Acumuladas();

  // Local flat frame in metres around p; the integer window discards far vertices cheaply.
  const double coslat = std::max(0.01, std::cos(p.Lat() * rad));
  const double mx = metros_por_unidad * coslat, my = metros_por_unidad;
  // Slack for the flat frame's error: a limit of 100 m filters at 102 m, and the great-circle
  // distance then applies the exact limit.
  const double margen = maxd * 1.01 + 1;
  const double ventana_y = margen / my, ventana_x = margen / mx;

  struct Candidato {
    double d = std::numeric_limits<double>::max();
    int seg = -1;
    double t = 0;
  } mejor, mejor_pista;

  // Keeps two winners, the nearest overall and the nearest that agrees with the track heading.
  // Ties keep the earlier one.
  auto considera = [&](int seg, double t, double d_aprox) {
    if (d_aprox > margen) return;
    const TPuntoCoord& a = puntos[seg];
    const TPuntoCoord& c = puntos[std::min(seg + 1, n - 1)];
    TPuntoCoord m = Interpola(a, c, t);
    double d = Distancia(p, m, DIST_CIRCULO_MAXIMO);
    if (d > maxd) return;
    if (d < mejor.d) mejor = {d, seg, t};
    if (pista) {
      bool acuerda = true;
      // Heading is tested only within 30 m and on segments with length; it may differ by up to 90
      // degrees. Other candidates count as agreeing.
      if (d < 30 && seg + 1 < n && puntos[seg] != puntos[seg + 1]) {
        double r = Demora_Coords(puntos[seg], puntos[seg + 1], false);
        acuerda = r < 0 || Dif_Rumbo(r, b.rumbo_pista) <= kPi / 2;
      }
      if (acuerda && d < mejor_pista.d) mejor_pista = {d, seg, t};
    }
  };

  for (int i = 0; i < n; i++) {
    const TPuntoCoord& a = puntos[i];
    if (segmentos && i + 1 < n) {
      const TPuntoCoord& c = puntos[i + 1];
      // Skipped only when both ends lie beyond the same side of the window; ends on different
      // sides may still cross it.
      if ((a.lat - p.lat > ventana_y && c.lat - p.lat > ventana_y) ||
          (p.lat - a.lat > ventana_y && p.lat - c.lat > ventana_y) ||
          ((double)a.lon - p.lon > ventana_x && (double)c.lon - p.lon > ventana_x) ||
          ((double)p.lon - a.lon > ventana_x && (double)p.lon - c.lon > ventana_x))
        continue;
      double ax = ((double)a.lon - p.lon) * mx, ay = ((double)a.lat - p.lat) * my;
      double cx = ((double)c.lon - p.lon) * mx, cy = ((double)c.lat - p.lat) * my;
      double dx = cx - ax, dy = cy - ay, l2 = dx * dx + dy * dy;
      // Projects p, the origin of the frame, onto the segment and clamps to its ends. From (-30,
      // 40) to (70, 40), t is 3000 / 10000 = 0.3 and the distance 40 m.
      double t = l2 > 0 ? std::clamp(-(ax * dx + ay * dy) / l2, 0.0, 1.0) : 0.0;
      double qx = ax + t * dx, qy = ay + t * dy;
      considera(i, t, std::sqrt(qx * qx + qy * qy));
    } else if (vertices) {
      if (std::fabs((double)a.lat - p.lat) > ventana_y || std::fabs((double)a.lon - p.lon) > ventana_x)
        continue;
      double ax = ((double)a.lon - p.lon) * mx, ay = ((double)a.lat - p.lat) * my;
      considera(i, 0, std::sqrt(ax * ax + ay * ay));
    }
  }
  if (mejor.seg < 0) return false;
  Candidato usado = mejor;
  // If no candidate agrees with the heading, the nearest one is still used and pista_aceptada is
  // set to 0.
  if (pista) {
    if (mejor_pista.seg >= 0)
      usado = mejor_pista;
    else
      b.pista_aceptada = 0;
  }

  int s = usado.seg;
  double t = usado.t;
  // A vertex is reported only when the place falls on a segment's end; segmento is -1 if the last
  // point itself was matched.
  if (t <= 0 || s + 1 >= n) {
    b.vertice = s;
  } else if (t >= 1) {
    b.vertice = s + 1;
  }
  b.segmento = s + 1 < n ? s : -1;
  TPuntoCoord m = s + 1 < n ? Interpola(puntos[s], puntos[s + 1], t) : puntos[s];
  if (b.flags & (BUSCA_COORD | BUSCA_DIST_SOBRE)) b.punto = m;
  if (b.flags & BUSCA_DIST_SOBRE)
    b.dist_sobre = acum[s] + (s + 1 < n ? t * (acum[s + 1] - acum[s]) : 0);
  if (b.flags & (BUSCA_COORD | BUSCA_DIST_SOBRE | BUSCA_SEGMENTOS_SIN_VERTICE)) {
    b.rumbo = -1;
    if (b.look_ahead > 1) {
      // The point that far ahead along the line.
      double objetivo = acum[s] + (s + 1 < n ? t * (acum[s + 1] - acum[s]) : 0) + b.look_ahead;
      // First vertex beyond the target. With distances 0, 100, 150 and a target of 120, k is 2 and
      // f is 0.4; past the end, the last point serves.
      int k = (int)(std::upper_bound(acum.begin(), acum.end(), objetivo) - acum.begin());
      TPuntoCoord delante = puntos[n - 1];
      if (k < n && k > 0) {
        double l = acum[k] - acum[k - 1];
        double f = l > 0 ? (objetivo - acum[k - 1]) / l : 0;
        delante = Interpola(puntos[k - 1], puntos[k], f);
      }
      if (delante != m) b.rumbo = (float)Demora_Coords(m, delante, false);
    }
    // No bearing from looking ahead: takes the matched segment's, or the previous one's at the
    // last point. A single-point line keeps -1.
    if (b.rumbo < 0) {
      int a = s + 1 < n ? s : s - 1;
      if (a >= 0 && a + 1 < n) b.rumbo = (float)Demora_Coords(puntos[a], puntos[a + 1], false);
    }
    if (b.rumbo >= 2 * kPi) b.rumbo -= (float)(2 * kPi);  // north is 0
  }
  return true;
}

void TPolilineaCoords::ApoyaSuelo(TAltServer& alturas, int* n) {
  int pendientes = 0;
  for (int i = 0; i < puntos.Numero(); i++) alturas.FillAltsCoord(puntos[i], pendientes);
  if (n) *n = pendientes;
}

void TPolilineaCoords::Cambia_Datums_Todo(int desde, int hasta) {
  for (int i = 0; i < puntos.Numero(); i++) puntos[i].Convierte_Datum(desde, hasta);
  // Coordinates changed but not their number, so the table must be dropped here.
  acumuladas.clear();
}

// Grows r without resetting it; false means there were no points and r is untouched.
bool TPolilineaCoords::Incre_Extremos(TRectCoord& r) {
  for (int i = 0; i < puntos.Numero(); i++) r.Incrementa(puntos[i], 0, false);
  return puntos.Numero() > 0;
}

// Counts the points in use but the allocated capacity of the distance table; the routing record is
// not included.
int TPolilineaCoords::MemoriaUsada() {
  return (int)sizeof(*this) + puntos.Numero() * (int)sizeof(TPuntoCoord) +
         (int)(acumuladas.capacity() * sizeof(double));
}
