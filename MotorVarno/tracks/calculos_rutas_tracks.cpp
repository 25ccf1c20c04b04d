/*
 * Turns a recorded track into a route, either by following its points or by searching for the
 * turnpoints that give the longest course. The conversion walks the track in order and closes a
 * leg at each point that has a name, taking numbered names from a thinned copy matched by time.
 * The search first gathers the existing points into a plain array, hands it to the route optimiser
 * or, for quadrilaterals, to the nested loops here, and maps the winning positions back to track
 * indices. The progress monitor is passed down through the search and can stop it.
 */
#include "MotorVarno/tracks/calculos_rutas_tracks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/Reductor_Puntos_Tracks.h"
#include "MotorVarno/tracks/optimiza_ruta_olc.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"

namespace {
const double kRad = 3.141592653589793 / 180;

// The total and position of the monitor; its cancel flag stays as the user left it.
void Total_Monitor(TMonitorProc& m, int total) {
  m.npasos = total;
  m.pos = 0;
}

void Texto_Monitor(TMonitorProc& m, const char* texto) {
  m.str_paso = texto;
}

double Dist(const TPuntoCoord& a, const TPuntoCoord& b) { return Distancia(a, b, DIST_CIRCULO_MAXIMO); }

// The existing points of a track, in order, with the index each had.
void Puntos_De(const TVolGPS& vol, std::vector<TPuntoCoord>& pts) {
  // Empty slots are skipped, so a position in pts can differ from the track index: slots 0, 2 and
  // 3 become positions 0, 1 and 2. Callers that need the track index must keep their own map.
  pts.clear();
  pts.reserve((size_t)vol.NumeroPuntos());
  for (int i = 0; i < vol.NumeroPuntos(); i++)
    if (vol.PuntoExiste(i)) pts.push_back(vol[i].coord);
}
}  // namespace

// ---------------------------------------------------------------- prepared points

TCoordSinCos& TCoordSinCos::operator=(const TPuntoCoord& p) {
  // The sine and cosine of the latitude are kept so that Angulo needs just one cosine and one arc
  // cosine per pair of points.
  p.A_Grados(grados, -1);
  lon = grados.x * kRad;
  lat = grados.y * kRad;
  cos_lat = std::cos(lat);
  sin_lat = std::sin(lat);
  return *this;
}

double TCoordSinCos::Angulo(const TCoordSinCos& o) const {
  // Spherical law of cosines, giving the central angle in radians. Two points on the equator 90
  // degrees apart give c = 0 and an angle of pi/2. For coincident points rounding can push c just
  // above 1, where acos has no value, hence the answer 0.
  const double c = cos_lat * o.cos_lat * std::cos(lon - o.lon) + sin_lat * o.sin_lat;
  return c >= 1 ? 0 : std::acos(c);
}

TVolCoordsSinCos::TVolCoordsSinCos(const TVolGPS& v) : Vector<TCoordSinCos>(1000, 1000), vol(v) {
  Num_Maximo(v.NumeroPuntos() + 1);
  for (int i = 0; i < v.NumeroPuntos(); i++) {
    if (!v.PuntoExiste(i)) continue;
    TCoordSinCos c;
    c = v[i].coord;
    Anyade(c);
  }
}

// ---------------------------------------------------------------- names

DString Nombre_Ruta_Optimizada(ETrackRutaOLC tipo) {
  // The case number is not the number of points: 2 and 3 stand for five and six points, while 4, 5
  // and 6 stand for two, three and four.
  switch ((int)tipo) {
    case 0: return Texto_Lengua("OLC", 11, "Triangle");
    case 1: return Texto_Lengua("OLC", 12, "FAI triangle");
    case 2: return Texto_Lengua("OLC", 13, "Free distance, 5 points");
    case 3: return Texto_Lengua("OLC", 43, "Free distance, 6 points");
    case 4: return Texto_Lengua("OLC", 38, "Free distance, 2 points");
    case 5: return Texto_Lengua("OLC", 39, "Free distance, 3 points");
    case 6: return Texto_Lengua("OLC", 40, "Free distance, 4 points");
    case 7: return Texto_Lengua("OLC", 41, "Out and return");
    case 8: return Texto_Lengua("OLC", 42, "Quadrilateral");
    default: return DString("_!!!!!!");
  }
}

// ---------------------------------------------------------------- track to route

void Convierte_Track_a_Ruta(const TVolGPS& vol, TRuta& ruta, EAlgoritmoTrackRuta estilo,
                            double puntos, TMonitorProc&) {
  // Significant points are found by time: an undated track gets synthetic times first.
  const TVolGPS* origen = &vol;
  TVolGPS* fechado = nullptr;
  {
    int primero = -1, ultimo = -1;
    for (int i = 0; i < vol.NumeroPuntos(); i++)
      if (vol.PuntoExiste(i)) {
        if (primero < 0) primero = i;
        ultimo = i;
      }
    // The test on primero comes first because a track without points has no times to read. Times
    // of 10 and 11.5 seconds differ by 1.5, so that track counts as short.
    const bool corto =
        primero < 0 || vol[ultimo].tiempo.segs - vol[primero].tiempo.segs < 2;
    // The source track is const, so the synthetic times go to a copy, and from here on everything
    // reads through origen.
    if (vol.Track_sin_Fecha() || corto) {
      fechado = new TVolGPS(nullptr);
      fechado->Asigna_Vuelo(vol, 0, vol.NumeroPuntos() - 1);
      TTempsUTC ahora;
      ahora.Set_Ahora();
      fechado->Asigna_Fecha_Velocidad(ahora, 100);
      origen = fechado;
    }
  }
  TVolGPS* reducido = nullptr;
  int R = 0;
  const int pedidos = (int)puntos;
  // The wanted count is truncated, so anything below 1 makes no thinned copy. R then stays 0 and
  // no waypoint gets a number.
  if (pedidos >= 1) {
    reducido = new TVolGPS(nullptr);
    reducido->Asigna_Vuelo(*origen, 0, origen->NumeroPuntos() - 1);
    // The reducer reads points by index without checking for empty slots, so the gaps have to be
    // closed before it starts.
    reducido->puntos.Compacta();
    TVolPolilinea vista(*reducido);
    TReductorPuntosTrack reductor(vista, 3000);
    reductor.Reduce(pedidos);
    R = reducido->NumeroPuntos();
  }

  ruta.balizas.Vacia();
  // Point 0 of the thinned copy corresponds to the start, which gets its own waypoint, so matching
  // begins at 1.
  int k = 1;
  TPolilineaCoords* tramo = nullptr;
  int ultimo = -1;
  for (int i = 0; i < origen->NumeroPuntos(); i++)
    if (origen->PuntoExiste(i)) ultimo = i;
  bool primero = true;
  for (int i = 0; i <= ultimo; i++) {
    if (!origen->PuntoExiste(i)) continue;
    const TPuntVol& p = (*origen)[i];
    TPuntoCoord pos = p.coord;
    pos.altura = p.Altura();
    if (primero) {
      ruta.Anyade_coord(pos, "Start");
      tramo = new TPolilineaCoords(&ruta);
      primero = false;
    }
    // The current leg collects every position, not just the significant ones, so that it keeps the
    // real shape of the track.
    tramo->Anyade_Punto(pos);
    TContenedor* adjuntos = p.contenedor;
    DString nombre;
    if (adjuntos) nombre = adjuntos->Comentario();
    // Thinned points are recognised by time, which is why the times have to be usable. With
    // thinned times 0, 40 and 90, the track point at 40 takes k = 1 and the next match waits for
    // 90. The 0.001 absorbs rounding. An attachment's comment wins over the number, but k still
    // advances, so that number is skipped.
    if (R > 0 && k < R && (*reducido)[k].tiempo.segs <= p.tiempo.segs + 0.001) {
      if (!nombre.strlen()) nombre.Dsprintf("%d", k);
      k++;
    }
    // The last point is named whatever it carries, which ensures that the final leg is closed.
    if (i == ultimo) nombre = "End";
    if (nombre.strlen()) {
      // The polyline goes in before the new waypoint is added, so the index is that of the
      // waypoint the leg leaves from. The route keeps the polyline, and a new one starts at the
      // same position so that consecutive legs join.
      ruta.Inserta_Polilinea(tramo, ruta.Numero() - 1, false);
      ruta.Anyade_coord(pos, nombre.c_str());
      if (adjuntos) {
        TBaliza& w = ruta[ruta.Numero() - 1];
        *w.CreateContenedor() = *adjuntos;
        if (TFitxCont* logo = adjuntos->F_Busca_Tipo(TipoCont_Logo))
          w.SetSubString(TBaliza::TXT_SIMBOLO, logo->nombre.c_str());
      }
      tramo = new TPolilineaCoords(&ruta);
      tramo->Anyade_Punto(pos);
    }
  }
  delete tramo;  // only the final position: no leg follows "End"
  // Straight routes are built the same way and lose their polylines at the end, so both styles
  // have the same waypoints.
  if (estilo == TRACK_RUTA_RECTA)
    for (int i = 0; i < ruta.Numero(); i++) ruta[i].Elimina_Polilinea();
  // Both are private copies, or null when they were not needed. origen may point to fechado, so
  // neither can go before the loop has finished.
  delete reducido;
  delete fechado;
}

// ---------------------------------------------------------------- turnpoint search

namespace {

// Side lengths (and bearings) between the positions of two windows of the loop search,
// worked out once each.
class TLados {
 public:
  // A distance of -1 marks a pair not yet measured. The bearing table has a size only when
  // bearings are asked for.
  TLados(const TPuntoCoord* p, int lo_a, int ka, int lo_b, int kb, int paso, bool rumbos)
      : pts(p), lo_a(lo_a), lo_b(lo_b), ka(ka), kb(kb), paso(paso), con_rumbo(rumbos),
        d((size_t)ka * (size_t)kb, -1.0), r(rumbos ? (size_t)ka * (size_t)kb : 0, 0.0) {}

  double Distancia(int a, int b) {
    const size_t k = Clave(a, b);
    if (k == kFuera) return Calcula(a, b, nullptr);
    // On a table with bearings the bearing is stored along with the distance, so a later call to
    // Rumbo for the same pair measures nothing.
    if (d[k] < 0) d[k] = Calcula(a, b, con_rumbo ? &r[k] : nullptr);
    return d[k];
  }
  // Call this only on a table built with bearings, because otherwise r has no room for the result.
  double Rumbo(int a, int b) {
    const size_t k = Clave(a, b);
    double rumbo = 0;
    if (k == kFuera) {
      Calcula(a, b, &rumbo);
      return rumbo;
    }
    if (d[k] < 0) d[k] = Calcula(a, b, &r[k]);
    return r[k];
  }

 private:
  static constexpr size_t kFuera = (size_t)-1;
  // Maps a pair of positions to its cell. With lo_a = 10, lo_b = 40, paso = 5 and kb = 8, the pair
  // 20, 55 is row 2, column 3, cell 19. A position outside its window or off the step grid has no
  // cell and is measured each time.
  size_t Clave(int a, int b) const {
    const int ia = a - lo_a, ib = b - lo_b;
    if (ia < 0 || ib < 0 || ia % paso || ib % paso || ia / paso >= ka || ib / paso >= kb) return kFuera;
    return (size_t)(ia / paso) * (size_t)kb + (size_t)(ib / paso);
  }
  double Calcula(int a, int b, double* rumbo) const {
    if (!rumbo) return Dist(pts[a], pts[b]);
    TPuntoGrados ga, gb;
    pts[a].A_Grados(ga, -1);
    pts[b].A_Grados(gb, -1);
    double dist = 0;
    Demora_Dist_Grados(ga, gb, dist, *rumbo);
    // A negative distance must not reach the table, where it would mean not yet measured.
    return dist < 0 ? 0 : dist;
  }

  const TPuntoCoord* pts;
  int lo_a, lo_b, ka, kb, paso;
  bool con_rumbo;
  std::vector<double> d, r;
};

// Nested loops over the windows lo[i]..hi[i] (each starting past the previous point) in steps
// of paso. True when some candidate beat the initial best of 0.
bool Optimiza_Triangulo_NBucl(const TPuntoCoord* pts, int n, int m, bool fai, const int* lo,
                              const int* hi, int paso, int* p, TMonitorProc& monitor) {
  int mejor[4] = {-1, -1, -1, -1};
  double maximo = 0;
  bool hallado = false;
  int k[4];
  // Candidates per window, both ends included: 10 to 50 in steps of 5 gives 9. An empty window
  // gives 0.
  for (int i = 0; i < m; i++) k[i] = hi[i] >= lo[i] ? (hi[i] - lo[i]) / paso + 1 : 0;
  Total_Monitor(monitor, hi[0] - lo[0]);
  const bool cuadri = m == 4;
  std::vector<TLados> lados;
  lados.reserve(4);
  if (m == 2) {
    lados.emplace_back(pts, lo[0], k[0], lo[1], k[1], paso, false);
  } else if (m == 3) {
    lados.emplace_back(pts, lo[0], k[0], lo[1], k[1], paso, false);
    lados.emplace_back(pts, lo[1], k[1], lo[2], k[2], paso, false);
    lados.emplace_back(pts, lo[0], k[0], lo[2], k[2], paso, false);
  } else {
    // Here the order of each pair matters, since a bearing depends on its direction. The closing
    // side therefore runs from the fourth point to the first, whereas the triangle can store its
    // closing side as first to third.
    lados.emplace_back(pts, lo[0], k[0], lo[1], k[1], paso, true);
    lados.emplace_back(pts, lo[1], k[1], lo[2], k[2], paso, true);
    lados.emplace_back(pts, lo[2], k[2], lo[3], k[3], paso, true);
    lados.emplace_back(pts, lo[3], k[3], lo[0], k[0], paso, true);
  }
  auto limite = [&](int i) { return std::min(hi[i], n - 1); };
  for (int a = lo[0]; a <= limite(0); a += paso) {
    // Stopping leaves p as the caller had it, because it is written only after the loops.
    if (!monitor.Incre(paso)) return false;
    // Each point starts at least one step past the previous one, which keeps the turnpoints
    // distinct and in flight order.
    for (int b = std::max(lo[1], a + paso); b <= limite(1); b += paso) {
      const double dab = lados[0].Distancia(a, b);
      if (m == 2) {
        if (dab > maximo) {
          maximo = dab;
          mejor[0] = a, mejor[1] = b;
          hallado = true;
        }
        continue;
      }
      for (int c = std::max(lo[2], b + paso); c <= limite(2); c += paso) {
        const double dbc = lados[1].Distancia(b, c);
        if (!cuadri) {
          const double dca = lados[2].Distancia(a, c);
          double per = dab + dbc + dca;
          if (fai) {
            // Each side needs at least 28% of the perimeter. Sides of 30, 30 and 40 pass, while
            // 25, 35 and 40 fail; a perimeter set to 0 can never beat the best so far.
            const double minimo = 0.28 * per;
            if (dab < minimo || dbc < minimo || dca < minimo) per = 0;
          }
          if (per > maximo) {
            maximo = per;
            mejor[0] = a, mejor[1] = b, mejor[2] = c;
            hallado = true;
          }
          continue;
        }
        for (int e = std::max(lo[3], c + paso); e <= limite(3); e += paso) {
          const double dce = lados[2].Distancia(c, e), dea = lados[3].Distancia(e, a);
          const double per = dab + dbc + dce + dea;
          // The cheap length test comes first, so the shape and bearing tests run only for
          // candidates that would win. Ties keep the earlier one.
          if (per <= maximo) continue;
          const double minimo = 0.15 * per;
          if (dab < minimo || dbc < minimo || dce < minimo || dea < minimo) continue;
          const double r1 = lados[0].Rumbo(a, b), r2 = lados[1].Rumbo(b, c),
                       r3 = lados[2].Rumbo(c, e), r4 = lados[3].Rumbo(e, a);
          // The turns at the second, third, fourth and first points, in that order. A turn of
          // exactly 0 counts with the negative ones.
          const double g[4] = {Diferencia_Rumbos(r2, r1), Diferencia_Rumbos(r3, r2),
                               Diferencia_Rumbos(r4, r3), Diferencia_Rumbos(r1, r4)};
          // One sense of turning only: a crossing course turns both ways.
          const bool dcha = g[0] > 0;
          bool igual = true;
          for (double x : g) igual = igual && ((x > 0) == dcha);
          if (!igual) continue;
          maximo = per;
          mejor[0] = a, mejor[1] = b, mejor[2] = c, mejor[3] = e;
          hallado = true;
        }
      }
    }
  }
  for (int i = 0; i < m; i++) p[i] = mejor[i];
  return hallado;
}

}  // namespace

// Searches in two passes: a coarse one over the whole array, then one in single steps around its
// winner. Trying each combination of a long track directly would cost n to the power m. The coarse
// step can miss the true optimum when that lies far from the coarse winner.
bool Optimiza_Triangulo(const TPuntoCoord* pts, int n, int m, bool fai, int* p,
                        TMonitorProc& monitor) {
  if (n < 2 || m < 2 || m > 4) return false;
  Texto_Monitor(monitor, "First step...");
  // Aims at about 100 positions per point, or 50 when there are four nested loops. With n = 5000
  // the step is 50 for a triangle and 100 for a quadrilateral.
  int paso = m < 4 ? n / 100 : n / 50;
  if (paso < 1) paso = 1;
  int lo[4] = {0, 0, 0, 0}, hi[4] = {n - 1, n - 1, n - 1, n - 1};
  if (!Optimiza_Triangulo_NBucl(pts, n, m, fai, lo, hi, paso, p, monitor)) return false;
  // With a step of 1 the first pass has already tried every ordered combination.
  if (paso == 1) return true;
  Texto_Monitor(monitor, "Second step...");
  const int h = m < 4 ? 50 : 20;
  // A window reaches at most a fifth of the way to the neighbouring point, so windows do not
  // overlap, and never more than h positions. For points 100, 400 and 900 of 1000, the windows are
  // 80 to 150, 350 to 450 and 850 to 920.
  auto w = [h](int x) { return std::min(h, (int)(x * 0.2)); };
  lo[0] = p[0] - w(p[0]);
  hi[0] = p[0] + w(p[1] - p[0]);
  for (int i = 1; i < m; i++) {
    lo[i] = p[i] - w(p[i] - p[i - 1]);
    hi[i] = p[i] + w((i + 1 < m ? p[i + 1] : n) - p[i]);
  }
  return Optimiza_Triangulo_NBucl(pts, n, m, fai, lo, hi, 1, p, monitor);
}

// The route is emptied only once the search has succeeded, so a failed or stopped call leaves it
// alone. The caller recognises failure by a negative M.
TIntentoTriangulo Calcula_Ruta_Triangulo(const TPuntoCoord* pts, int n, ETrackRutaOLC tipo,
                                         TRuta& ruta, TMonitorProc& monitor) {
  TIntentoTriangulo r;
  const int m = tipo == OLC_IDA_VUELTA ? 2 : tipo == OLC_CUADRILATERO ? 4 : 3;
  int p[4] = {-1, -1, -1, -1};
  if (!Optimiza_Triangulo(pts, n, m, tipo == OLC_TRIANGULO_FAI, p, monitor) || monitor.HayStop())
    return r;
  const int ultimo = p[m - 1];
  Texto_Monitor(monitor, "Calculating GAP distance");
  Total_Monitor(monitor, p[0]);
  // The gap starts as the distance between the first and last turnpoints, and the loops then look
  // for a closer pair with one fix before the course and one after it.
  double M = Dist(pts[p[0]], pts[ultimo]);
  double G = M;
  // The first turn point may be the start and the last the finish: a first turn point on the
  // first fix leaves no fix before it, and the gap must not fall back to the whole flight.
  int salida = p[0], llegada = ultimo, corte_a = 0, corte_b = n - 1;
  // Long stretches are sampled to bound the number of pairs: 2000 fixes before the first turnpoint
  // are visited in steps of 4.
  const int paso_a = p[0] < 500 ? 1 : p[0] / 500;
  const int paso_f = n - ultimo < 500 ? 1 : (n - ultimo) / 500;
  for (int a = 0; a <= p[0]; a += paso_a) {
    monitor.SetNpasos(a);
    if (monitor.HayStop()) return r;
    for (int f = ultimo; f < n; f += paso_f) {
      const double d = Dist(pts[a], pts[f]);
      // A triangle's finish lies past its third turnpoint.
      if ((m != 3 || f > p[2]) && d < M) {
        M = d;
        salida = a;
        llegada = f;
      }
      // Once G has dropped to 500 or less it stays fixed, while M goes on looking for its minimum.
      if (d < G && G > 500) {
        G = d;
        corte_a = a;
        corte_b = f;
      }
    }
  }
  if (!(G < M / 2 && M > 1000)) corte_a = corte_b = -1;

  ruta.balizas.Vacia();
  static const char* const kNombres[] = {"Point 1", "Point 2", "Point 3", "Point 4"};
  auto anyade = [&](int i, const char* nombre) {
    ruta.Anyade_coord(pts[i], nombre);
    r.indices[r.numero++] = i;
  };
  // Waypoints and indices are filled together in flight order. The indices are positions in pts,
  // which the caller still has to translate. A quadrilateral gives six entries.
  anyade(salida, "Start");
  for (int i = 0; i < m; i++) anyade(p[i], kNombres[i]);
  anyade(std::min(llegada, n - 1), "Finish");
  r.M = M;
  r.corte[0] = corte_a;
  r.corte[1] = corte_b;
  return r;
}

namespace {

// Route length plus the leg that closes it, less the gap. A route without waypoints scores minus
// infinity and so loses to any real one.
double Puntua(const TRuta& ruta, double M) {
  const int n = ruta.Numero();
  if (n < 1) return -std::numeric_limits<double>::infinity();
  return (double)(float)ruta.Distancia_Total() + Dist(ruta[0].posicion, ruta[n - 1].posicion) - M;
}

void Copia_Balizas(const TRuta& desde, TRuta& hacia) {
  hacia.balizas.Vacia();
  // Only positions and names are copied; leg polylines and attachments stay behind.
  for (int i = 0; i < desde.Numero(); i++) hacia.Anyade_coord(desde[i].posicion, desde[i].Nombre());
}

TReglasCierre Reglas_Cierre_Por_Defecto() {
  TReglasCierre r;
  // The setting is a percentage and the rule a fraction, so 20 becomes 0.2.
  r.relativo = Config.tracks.Guilty_Triangle_Percent.Get() / 100.0;
  return r;
}

}  // namespace

void Calcula_Ruta_Track(const TVolGPS& vol, TRuta& ruta, ETrackRutaOLC tipo, TMonitorProc& monitor,
                        int* indices, const TReglasCierre* reglas) {
  std::vector<TPuntoCoord> pts;
  Puntos_De(vol, pts);
  const int n = (int)pts.size();
  // With fewer than 10 points neither the route nor indices is touched.
  if (n < 10) return;
  // Waypoints carry the points' effective altitudes; indices name the flight's own points.
  std::vector<int> del_vol;
  del_vol.reserve((size_t)n);
  for (int i = 0, k = 0; i < vol.NumeroPuntos(); i++)
    if (vol.PuntoExiste(i)) {
      // This walk skips the same slots as Puntos_De, so pts[k] and del_vol[k] speak of the same
      // point.
      pts[(size_t)k++].altura = vol[i].Altura();
      del_vol.push_back(i);
    }

  if (tipo != OLC_CUADRILATERO) {
    const TReglasCierre r = reglas ? *reglas : Reglas_Cierre_Por_Defecto();
    Texto_Monitor(monitor, Nombre_Ruta_Optimizada(tipo).c_str());
    std::vector<int> idx;
    // A kind of no route of its own is the free distance of five points.
    const bool conocido = tipo == OLC_TRIANGULO || tipo == OLC_TRIANGULO_FAI || tipo == OLC_IDA_VUELTA ||
                          (tipo >= OLC_LIBRE_5 && tipo <= OLC_LIBRE_4);
    // The result is checked before the route is emptied, so a search that fails keeps the previous
    // waypoints.
    if (Optimiza_Ruta_OLC(pts.data(), n, conocido ? tipo : OLC_LIBRE_5, r, monitor, idx) < 0 || idx.empty()) return;
    static const char* const kNombres[] = {"Point 1", "Point 2", "Point 3", "Point 4"};
    ruta.balizas.Vacia();
    const int w = (int)idx.size();
    // At most six waypoints are written, so indices needs room for six. Five positions are named
    // Start, Point 1 to Point 3 and Finish.
    for (int i = 0; i < w && i < 6; i++) {
      const char* nombre = i == 0 ? "Start" : i == w - 1 ? "Finish" : kNombres[std::min(i - 1, 3)];
      ruta.Anyade_coord(pts[(size_t)idx[(size_t)i]], nombre);
      if (indices) indices[i] = del_vol[(size_t)idx[(size_t)i]];
    }
    return;
  }

  TIntentoTriangulo primero = Calcula_Ruta_Triangulo(pts.data(), n, tipo, ruta, monitor);
  if (primero.M < 0) return;
  if (indices)
    for (int i = 0; i < primero.numero; i++) indices[i] = del_vol[(size_t)primero.indices[i]];
  if (primero.corte[0] < 0 || primero.corte[1] < 0 || monitor.HayStop()) return;

  // Again on the points of the cut alone (its end excluded).
  const int desde = primero.corte[0], hasta = primero.corte[1];
  if (hasta - desde < 2) return;
  TRuta segunda(nullptr);
  TIntentoTriangulo otro =
      Calcula_Ruta_Triangulo(pts.data() + desde, hasta - desde, tipo, segunda, monitor);
  if (otro.M < 0) return;
  if (Puntua(segunda, otro.M) > Puntua(ruta, primero.M)) {
    Copia_Balizas(segunda, ruta);
    // The cut copy starts at the cut: its indices are shifted back onto the whole track.
    if (indices)
      for (int i = 0; i < otro.numero; i++) indices[i] = del_vol[(size_t)(otro.indices[i] + desde)];
  }
}

void Enlaza_Track_a_Ruta() {
  // Elements that are not tracks are refused with false. The count of 0 asks for no numbered
  // points, so the waypoints are the start, the points whose attachments have a comment, and the
  // end, joined by legs that follow the track.
  Enlaces_Rutas().track_a_ruta = [](TElementoGPS& track, TRuta& ruta) {
    TVolGPS* v = dynamic_cast<TVolGPS*>(&track);
    if (!v) return false;
    TMonitorProc monitor;
    Convierte_Track_a_Ruta(*v, ruta, TRACK_RUTA_CON_TRAMOS, 0, monitor);
    return true;
  };
}
