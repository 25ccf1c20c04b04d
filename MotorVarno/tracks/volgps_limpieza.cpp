// Cleaning of recorded tracks: aberrant points, bad dates and altitudes, standing still at
// take-off and landing, repeated points and points without a valid position. The live cache
// the second pass of the aberrant-point removal runs through is in volgps_aberracion.cpp.
#include <algorithm>
#include <cmath>
#include <vector>

#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/tracks/punt_vol_AVG.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

// A track spanning more than five years holds dates that cannot be its own.
const double kLapsoFechasMalas = 153792000;  // s
const double kSegs1985 = 473389261;           // 1985-01-01 01:01:01 UTC
const double kVelocidadSalidaAberrante = 55.5556;  // m/s, leaving the first point
const double kVelocidadAberrante_Limpieza = 400;            // m/s, reaching and leaving a point
const double kSaltoAberrante_Limpieza = 500000;             // m
const float kAlturaMaxima = 10000;                 // m
const float kAlturaFalta = -9999;

const double kLadoCaja = 150;        // m
const double kAlturasCaja = 30;      // m
const float kVelocidadParado = 1.38889f;  // m/s (5 km/h)
const float kVarioParado = 2;             // m/s

const double kMetrosPorGrado = 6371000.0 * 3.14159265358979323846 / 180;

}  // namespace

// ---------------------------------------------------------------- aberrant points

void TVolGPS::Busca_Puntos_Aberrantes(VectorO<int>& lista) {
  lista.Vacia();
  const int n = puntos.Numero();
  if (n == 0) return;
  Recalculate(true, false);
  // Indices go in ascending and once each: appending keeps the list sorted without the
  // sorted insertion's scan.
  auto anyade = [&lista](int i) { lista.Vector<int>::Anyade(i, -1); };

  double primero = 0, ultimo = 0;
  bool con_tiempo = false;
  for (int i = 0; i < n; i++) {
    if (!puntos.Existe(i) || !puntos[i].Tiene_Tiempo()) continue;
    double t = Segs_Punt(i);
    if (!con_tiempo || t < primero) primero = t;
    if (!con_tiempo || t > ultimo) ultimo = t;
    con_tiempo = true;
  }
  const bool fechas_malas = con_tiempo && ultimo - primero > kLapsoFechasMalas;

  // The step from point a to point b: distance along the track and its speed.
  auto paso = [this](int a, int b, double dt_minimo, double& d, double& v) {
    d = v = 0;
    if (!puntos.Existe(a) || !puntos.Existe(b)) return;
    const TPuntVol &pa = puntos[a], &pb = puntos[b];
    d = (pa.distancia < 0 || pb.distancia < 0)
            ? Distancia(pa.coord, pb.coord, DIST_CIRCULO_MAXIMO)
            : std::fabs((double)pb.distancia - pa.distancia);
    v = d / std::max(dt_minimo, pb.tiempo.segs - pa.tiempo.segs);
  };

  for (int i = 0; i < n; i++) {
    if (!puntos.Existe(i)) continue;
    const TPuntVol& p = puntos[i];
    if (fechas_malas && p.Tiene_Tiempo() && p.tiempo.segs < kSegs1985) {
      anyade(i);
      continue;
    }
    double d_in = 0, v_in = 0, d_out = 0, v_out = 0;
    if (i > 0) paso(i - 1, i, 1, d_in, v_in);
    if (i + 1 < n) paso(i, i + 1, 0.1, d_out, v_out);
    bool aberrante = (i == 0 && (v_out > kVelocidadSalidaAberrante || d_out > kSaltoAberrante_Limpieza)) ||
                     (v_in > kVelocidadAberrante_Limpieza && v_out > kVelocidadAberrante_Limpieza) ||
                     (d_in > kSaltoAberrante_Limpieza && d_out > kSaltoAberrante_Limpieza) ||
                     !p.coord.Verifica_NoAberrante();
    if (aberrante) anyade(i);
  }
}

void TVolGPS::Elimina_Puntos_Aberrantes() {
  VectorO<int> lista(0, 100);
  Busca_Puntos_Aberrantes(lista);
  for (int k = lista.Numero() - 1; k >= 0; k--)
    if (puntos.Existe(lista[k])) puntos.EliminaEx(lista[k], true, true);
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    TPuntVol& p = puntos[i];
    if (p.altura_gps > kAlturaMaxima) p.altura_gps = kAlturaFalta;
    if (p.altura_baro > kAlturaMaxima) p.altura_baro = kAlturaFalta;
    if (p.coord.altura > kAlturaMaxima) p.coord.altura = kAlturaFalta;
  }
  if (lista.Numero() > 0) CancelaFirmaIGC_Borrando();
  TeModifique(nullptr);

  if (!Config.tiempo_real.Proteccion_Aberrantes.Get()) return;
  // The live filter reads the newest point of its track: the points go through it one by
  // one on a working track, as they came from the receiver.
  const int n = puntos.Numero();
  TVolGPS trabajo(nullptr);
  TPuntVolAVG media;
  std::vector<char> borrar((size_t)n, 0);
  bool alguno = false;
  for (int i = 0; i < n; i++) {
    if (!puntos.Existe(i)) continue;
    trabajo.Anyade_Punto_cp(puntos[i], -1, false);
    float v = Velocidad_Punto(i);
    trabajo.aberracion.velocidad_actual = v;
    TTipoAberracion tipo = ABERRACION_NINGUNA;
    trabajo.Cache_Aberracion_Calcula_Velocidad(v, trabajo.NumeroPuntos() - 1, tipo,
                                                MOVINGMAP_NINGUNO);
    int satelites = puntos[i].flags_punt.Satelites();
    if (tipo != ABERRACION_NINGUNA || (satelites >= 0 && satelites <= 4))
      media.Increase(std::min(media.Level() + 3, 5));
    if (!media.isAveraging()) continue;
    media << puntos[i];
    if (media.isFull()) {
      TPuntVol& p = puntos[i];
      p.coord = media.coord;
      p.tiempo = media.tiempo;
      p.altura_gps = media.altura_gps;
      p.altura_baro = media.altura_baro;
      media.Init();
    } else {
      borrar[(size_t)i] = 1;
      alguno = true;
    }
  }
  for (int i = n - 1; i >= 0; i--)
    if (borrar[(size_t)i] && puntos.Existe(i)) puntos.EliminaEx(i, true, true);
  Init_Cache_Aberracion();
  if (alguno) CancelaFirmaIGC_Borrando();
  TElementoGPS::TeModifique(nullptr);
  recalcular = true;
  Recalculate(true, true);
}

// ---------------------------------------------------------------- standing still

bool TVolGPS::Punto_En_Movimiento(int i) const {
  return Velocidad_Punto_Inst(i, 1) > kVelocidadParado || std::fabs(Vario(i)) > kVarioParado;
}

int TVolGPS::Sale_De_Caja(int desde, int hasta, int paso) const {
  double lat_min = 0, lat_max = 0, lon_min = 0, lon_max = 0;
  float alt_min = 0, alt_max = 0;
  bool con_punto = false, con_altura = false;
  for (int j = desde; j != hasta; j += paso) {
    if (!puntos.Existe(j)) continue;
    const TPuntVol& p = puntos[j];
    double lat = p.coord.Lat(), lon = p.coord.Lon();
    if (!con_punto) {
      lat_min = lat_max = lat;
      lon_min = lon_max = lon;
      con_punto = true;
    } else {
      lat_min = std::min(lat_min, lat);
      lat_max = std::max(lat_max, lat);
      lon_min = std::min(lon_min, lon);
      lon_max = std::max(lon_max, lon);
    }
    float a = p.Altura();
    if (a > -999) {
      if (!con_altura) {
        alt_min = alt_max = a;
        con_altura = true;
      } else {
        alt_min = std::min(alt_min, a);
        alt_max = std::max(alt_max, a);
      }
    }
    double alto = (lat_max - lat_min) * kMetrosPorGrado;
    double ancho = (lon_max - lon_min) * kMetrosPorGrado *
                   std::cos((lat_max + lat_min) / 2 * 3.14159265358979323846 / 180);
    if (std::max(alto, ancho) > kLadoCaja || alt_max - alt_min > kAlturasCaja) return j;
  }
  return hasta;
}

bool TVolGPS::Elimina_Parado_Despegue_Aterrizaje(bool test_only) {
  Recalculate(true, false);
  int n = puntos.Numero();
  if (n < 4 || !(Vuelo_con_Alturas() || Vuelo_con_Track2D())) return false;

  // Take-off: the first three points never count (a receiver's first fixes wander).
  int i = Sale_De_Caja(3, n, 1);
  // A track that never leaves its box has no take-off to keep: cutting its still start
  // would delete all of it, so it stays whole.
  if (i >= n) return false;
  while (i > 0 && Punto_En_Movimiento(i)) i--;
  if (i > 0) {
    if (test_only) return true;
    Elimina_Inicio(i);  // the last still point stays as the first
    n = puntos.Numero();
  }

  // Landing: the box grows back from the last point down to point 1.
  int f = Sale_De_Caja(n - 1, 0, -1);
  if (f <= 0) return false;  // the whole rest lies in the box: nothing to cut
  while (f < n && Punto_En_Movimiento(f)) f++;
  if (test_only) return f < n - 2;
  if (f < n) Elimina_Final(f);
  return false;
}

// ---------------------------------------------------------------- repeated and erroneous points

void TVolGPS::Eliminar_Repetidos() {
  for (int i = puntos.Numero() - 2; i >= 0; i--) {
    if (!puntos.Existe(i) || !puntos.Existe(i + 1)) continue;
    if (puntos[i].coord == puntos[i + 1].coord) puntos.EliminaEx(i, true, true);
  }
  recalcular = true;
  Recalculate(true, false);
}

void TVolGPS::Interpola_Puntos_Erroneos() {
  const int n = puntos.Numero();
  // The points whose flag is set give their value to the rest: copied outward at both ends,
  // interpolated by index in between.
  auto rellena = [&](uint16_t flag, auto copia, auto interpola) {
    int anterior = -1;
    for (int i = 0; i < n; i++) {
      if (!puntos.Existe(i) || (puntos[i].flags_punt.flags & flag) == 0) continue;
      if (anterior < 0) {
        for (int j = 0; j < i; j++)
          if (puntos.Existe(j)) copia(puntos[j], puntos[i]);
      } else {
        for (int j = anterior + 1; j < i; j++)
          if (puntos.Existe(j))
            interpola(puntos[j], puntos[anterior], puntos[i], double(j - anterior) / (i - anterior));
      }
      anterior = i;
    }
    if (anterior >= 0)
      for (int j = anterior + 1; j < n; j++)
        if (puntos.Existe(j)) copia(puntos[j], puntos[anterior]);
  };
  rellena(
      TFlagsPunt::VALIDO,
      [](TPuntVol& p, const TPuntVol& v) {
        p.coord.lat = v.coord.lat;
        p.coord.lon = v.coord.lon;
      },
      [](TPuntVol& p, const TPuntVol& a, const TPuntVol& b, double f) {
        p.coord.lat = TPuntoCoord::Codifica(a.coord.Lat() + (b.coord.Lat() - a.coord.Lat()) * f);
        p.coord.lon = TPuntoCoord::Codifica(a.coord.Lon() + (b.coord.Lon() - a.coord.Lon()) * f);
      });
  rellena(
      TFlagsPunt::ALTURA_VALIDA, [](TPuntVol& p, const TPuntVol& v) { p.SetAlturaGPS(v.Altura()); },
      [](TPuntVol& p, const TPuntVol& a, const TPuntVol& b, double f) {
        p.SetAlturaGPS((float)(a.Altura() + (b.Altura() - a.Altura()) * f));
      });
}

bool TVolGPS::Calculate_Intermediate_Points_Acc() {
  const int n = puntos.Numero();
  auto valido = [this](int i) {
    return puntos.Existe(i) && (puntos[i].flags_punt.flags & TFlagsPunt::VALIDO) != 0;
  };
  int a = -1;
  for (int i = 0; i < n; i++) {
    if (!valido(i)) continue;
    if (a >= 0 && i > a + 1) {
      // A local plane (metres east, north) around point a.
      const TPuntVol &pa = puntos[a], &pb = puntos[i];
      const double lat0 = pa.coord.Lat(), lon0 = pa.coord.Lon();
      const double cos0 = std::cos(lat0 * 3.14159265358979323846 / 180);
      auto plano = [&](const TPuntVol& p, double& x, double& y) {
        x = (p.coord.Lon() - lon0) * kMetrosPorGrado * cos0;
        y = (p.coord.Lat() - lat0) * kMetrosPorGrado;
      };
      double vx = 0, vy = 0;
      int previo = a - 1;
      while (previo >= 0 && !valido(previo)) previo--;
      if (previo >= 0) {
        double dt = pa.tiempo.segs - puntos[previo].tiempo.segs;
        if (dt > 0.01) {
          double x, y;
          plano(puntos[previo], x, y);
          vx = -x / dt;
          vy = -y / dt;
        }
      }
      // Integrate forward from a, then spread the miss at b over the run by time.
      std::vector<double> xs, ys;
      double x = 0, y = 0;
      for (int j = a + 1; j <= i; j++) {
        double dt = puntos[j].tiempo.segs - puntos[j - 1].tiempo.segs;
        const vector3D& acc = puntos[j - 1].aceleracion;
        // (-1, -1, -1) marks a point whose acceleration was never computed.
        if (!(acc.x == -1 && acc.y == -1 && acc.z == -1)) {
          vx += acc.x * dt;
          vy += acc.y * dt;
        }
        x += vx * dt;
        y += vy * dt;
        xs.push_back(x);
        ys.push_back(y);
      }
      double bx, by;
      plano(pb, bx, by);
      const double total = pb.tiempo.segs - pa.tiempo.segs;
      const bool corrige = total > 0.01;
      for (int j = a + 1; j < i; j++) {
        double px = xs[(size_t)(j - a - 1)], py = ys[(size_t)(j - a - 1)];
        if (corrige) {
          double f = (puntos[j].tiempo.segs - pa.tiempo.segs) / total;
          px += (bx - xs.back()) * f;
          py += (by - ys.back()) * f;
        }
        TPuntVol& p = puntos[j];
        p.coord.lat = TPuntoCoord::Codifica(lat0 + py / kMetrosPorGrado);
        p.coord.lon = TPuntoCoord::Codifica(lon0 + (cos0 > 1e-9 ? px / (kMetrosPorGrado * cos0) : 0));
        p.flags_punt.flags |= TFlagsPunt::VALIDO;
      }
    }
    a = i;
  }
  TeModifique(nullptr);
  return true;
}

bool TVolGPS::Elimina_Puntos_Intervalo_Temps() {
  for (int i = 0; i < puntos.Numero(); i++) {
    if (i % 10 == 0 || !puntos.Existe(i)) continue;
    puntos[i].flags_punt.flags &= (uint16_t)~TFlagsPunt::VALIDO;
    puntos[i].flags_punt.caracter_igc = 'V';
  }
  return true;
}

// ---------------------------------------------------------------- two recordings of one journey

bool Autoajusta_Temps_Tracks(const TVolGPS& a, TVolGPS& b, bool aplica) {
  if (a.NumeroPuntos() == 0 || b.NumeroPuntos() == 0) return false;
  TVolGPS ca(nullptr), cb(nullptr);
  ca.Asigna_Vuelo(a, 0, a.NumeroPuntos() - 1);
  cb.Asigna_Vuelo(b, 0, b.NumeroPuntos() - 1);
  ca.Elimina_Parado_Despegue_Aterrizaje(false);
  cb.Elimina_Parado_Despegue_Aterrizaje(false);
  if (ca.NumeroPuntos() == 0 || cb.NumeroPuntos() == 0) return false;
  auto duracion = [](const TVolGPS& v) { return v[v.NumeroPuntos() - 1].tiempo.segs - v[0].tiempo.segs; };
  double da = duracion(ca), db = duracion(cb);
  if (da < 300 || db < 300 || std::fabs(da - db) > 60) return false;
  if (!aplica) return true;
  const double d = ca[0].tiempo.segs - cb[0].tiempo.segs;
  for (int i = 0; i < b.NumeroPuntos(); i++)
    if (b.puntos.Existe(i)) b.puntos[i].tiempo.segs += d;
  b.desplazado_fechado = false;
  b.CancelaFirmaIGC_ModifPuntos();
  b.TeModifique(nullptr);
  return true;
}
