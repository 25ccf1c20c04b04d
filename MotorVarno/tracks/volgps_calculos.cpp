// Track derived values: times, speeds, distances, headings, positions, the state at an
// instant (Datos_Por_Tiempo) and Recalculate.
#include <algorithm>
#include <cmath>

#include "ModulosComunes/config/textos_lengua.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/elementos/campos_movil.h"

namespace {
const double kPi = 3.141592653589793;
const double kGradosRad = kPi / 180;

// Fields of the extra point values Recalculate looks at.
const TEnumCampo kCampoCadencia = 94;
const TEnumCampo kCampoPulso = 56;
const TEnumCampo kCampoRumbo = 16;
const TEnumCampo kCampoVelViento = 8;
const TEnumCampo kCampoDirViento = 9;

// The slopes of Calcula_Pendiente_Punto for points taken in increasing order, over the same
// window (the nearest points at least d behind and ahead). When every point has its distance
// and distances never fall, both ends of the window only move forwards, so a whole pass costs
// one walk instead of a walk of the window at every point (hundreds of fixes for a slow flight).
class TPendientesPaso {
 public:
  // The points are held by reference and the check is made once, here, so the distances must be
  // final before construction and stay unchanged while En is in use.
  TPendientesPaso(const VectorQ<TPuntVol>& puntos, double d) : p(puntos), n(puntos.Numero()), d(d) {
    for (int i = 0; i < n && vale; i++)
      vale = puntos.Existe(i) && p[i].distancia >= 0 && (i == 0 || p[i].distancia >= p[i - 1].distancia);
  }
  bool Vale() const { return vale; }
  // Callers must pass c in increasing order, since j and k do not move back. With a point every 30
  // m and d = 100, point 10 (300 m) uses points 6 (180 m) and 14 (420 m); a climb of 12 m between
  // them is a slope of 12 / 240 = 0.05.
  float En(int c) {
    if (c < 1 || c >= n) return 0;
    const double dc = p[c].distancia;
    while (j + 1 < c && dc - p[j + 1].distancia >= d) j++;
    const int a = std::max(j, 0);
    int b = c;
    // The last point has nothing ahead, so b stays on it and the slope comes from the stretch
    // behind alone.
    if (c < n - 1) {
      k = std::max(k, c + 1);
      while (k < n - 1 && p[k].distancia - dc < d) k++;
      b = k;
    }
    double atras = dc - p[a].distancia, adelante = p[b].distancia - dc;
    // Points piled up on one spot have no length to divide by and count as flat.
    if (atras + adelante < 0.001) return 0;
    double pendiente = (p[b].Altura() - p[a].Altura()) / (atras + adelante);
    return (float)std::max(-2.0, std::min(2.0, pendiente));
  }

 private:
  const VectorQ<TPuntVol>& p;
  int n;
  double d;
  bool vale = true;
  int j = -1;  // the last point at least d behind the current one (-1: none)
  // The first point at least d ahead of the current one, or the last point of the track when none
  // is that far.
  int k = 0;
};

// Steps this long or longer are left out of the 2D sums.
const double kSaltoMaximo = 1000000;

// One NaN added to a running sum would turn the whole total into NaN, so an unusable distance
// becomes a step of 0.
double Distancia_Segura(const TPuntoCoord& a, const TPuntoCoord& b) {
  double d = Distancia(a, b, DIST_CIRCULO_MAXIMO);
  return std::isfinite(d) && d >= 0 ? d : 0;
}
}  // namespace

// ---------------------------------------------------------------- times

TDifTemps TVolGPS::Hora_Local_Vol() const {
  // An offset given through Set_Hora_Local wins over the general local time settings from then on.
  if (hora_local_propia) return dif_hora_local;
  TDifTemps dif;
  bool verano;
  Get_HoraLocal_Data(dif, verano);
  return dif;
}

void TVolGPS::Set_Hora_Local(const TDifTemps& dif) {
  dif_hora_local = dif;
  hora_local_propia = true;
  TeModifique(nullptr);
}

TTempsUTC TVolGPS::Temps_Punt_UTC(int i) const {
  int n = puntos.Numero();
  if (n == 0) return TTempsUTC();
  // An index outside the track is pulled to the nearest end: -5 gives the time of the first point,
  // and anything past the end the time of the last.
  i = std::max(0, std::min(i, n - 1));
  if (!puntos.Existe(i)) return TTempsUTC();
  return TTempsUTC(puntos[i].tiempo);
}

TTempsLocal TVolGPS::Temps_Punt_Local(int i) const {
  return TTempsLocal(Temps_Punt_UTC(i), Hora_Local_Vol());
}

TTempsUTC TVolGPS::Hora__Salida() const {
  // A valid live start takes precedence over the first point's time. Duracion applies the same
  // rule, so departure and duration agree.
  if (inicio_vivo.Es_Valido() && !inicio_vivo.Es_NULL()) return inicio_vivo;
  if (puntos.Numero() == 0 || !puntos.Existe(0)) return TTempsUTC();
  return TTempsUTC(puntos[0].tiempo);
}

TTempsUTC TVolGPS::Hora__Llegada() const {
  int n = puntos.Numero();
  if (n == 0 || !puntos.Existe(n - 1)) return TTempsUTC();
  return TTempsUTC(puntos[n - 1].tiempo);
}

TTempsLocal TVolGPS::Hora__Salida_Local() const {
  return TTempsLocal(Hora__Salida(), Hora_Local_Vol());
}

TTempsLocal TVolGPS::Hora__Llegada_Local() const {
  return TTempsLocal(Hora__Llegada(), Hora_Local_Vol());
}

// The result is signed: a last point earlier than the start gives a negative duration, which
// Velocidad_Media and Recalculate both allow for.
double TVolGPS::Duracion() const {
  int n = puntos.Numero();
  if (n == 0 || !puntos.Existe(n - 1)) return 0;
  double salida;
  if (inicio_vivo.Es_Valido() && !inicio_vivo.Es_NULL())
    salida = inicio_vivo.Segs1970();
  else if (puntos.Existe(0))
    salida = Segs_Punt(0);
  else
    return 0;
  return Segs_Punt(n - 1) - salida;
}

// The times are changed in place, so each further call takes off another 13 seconds.
void TVolGPS::Pasa_GPS_a_UTC() {
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i)) puntos[i].tiempo.segs -= 13;
}

// ---------------------------------------------------------------- speeds

float TVolGPS::Distancia_Puntos(int a, int b) const {
  // Neither index is checked here, so callers confirm that both points exist. The result is the
  // direct distance, not the length of the path through the points between them.
  return (float)Distancia_Segura(puntos[a].coord, puntos[b].coord);
}

float TVolGPS::Velocidad_Punto_Inst(int i, int ventana) const {
  int n = puntos.Numero();
  if (n == 0) return 0;
  // Both ends are held inside the track, so at point 0 with a window of 1 the speed is that of the
  // step from 0 to 1, and in the middle it spans two steps.
  int a = std::max(0, std::min(i - ventana, n - 1));
  int b = std::max(0, std::min(i + ventana, n - 1));
  if (a == b || !puntos.Existe(a) || !puntos.Existe(b)) return 0;
  // A logger that writes several fixes in one second repeats the time: the window widens
  // until it lasts, rather than take the moving point for a stopped one.
  auto duracion = [&]() { return puntos[b].tiempo.segs - puntos[a].tiempo.segs; };
  // Each round adds at most one point on each side. The limit of 32 rounds also ends the loop when
  // missing neighbours keep the window from growing.
  for (int k = 0; k < 32 && std::fabs(duracion()) < 0.001 && (a > 0 || b < n - 1); k++) {
    if (a > 0 && puntos.Existe(a - 1)) a--;
    if (b < n - 1 && puntos.Existe(b + 1)) b++;
  }
  const TPuntVol &pa = puntos[a], &pb = puntos[b];
  double d = (double)pb.distancia - pa.distancia;
  // Stored distances follow the path of the track, so they are preferred. The direct distance
  // serves when neither end has one yet or when they fall between a and b.
  if ((pa.distancia < -0.9f && pb.distancia < -0.9f) || d < 0) d = Distancia_Puntos(a, b);
  double dt = pb.tiempo.segs - pa.tiempo.segs;
  // This also catches times that run backwards, so the speed is not negative.
  if (dt < 0.001) return 0;
  double v = d / dt;
  return v > 1000 ? 0 : (float)v;
}

float TVolGPS::Velocidad_Punto(int i) const {
  if (!puntos.Existe(i)) return 0;
  // A positive stored speed is taken as it is. Otherwise the speed depends on the distances of the
  // neighbouring points, which is why Recalculate puts off its moving test by one point.
  if (puntos[i].velocidad > 0) return puntos[i].velocidad;
  return Velocidad_Punto_Inst(i, 1);
}

float TVolGPS::Velocidad_Media(bool con_paradas) const {
  double t = Duracion();
  // For 9000 m in 1200 s with 300 s stopped, the mean is 7.5 m/s with the stops and 10 m/s without
  // them.
  if (!con_paradas) t -= tiempo_parado.segs;
  if (t <= 1) return 0;
  return (float)(distancia_total / t);
}

float TVolGPS::Velocidad_Varno_Media(int i) const {
  int n = puntos.Numero();
  if (n <= 3) return 0;
  int k = std::min(i, n - 1);
  if (k < 1 || !puntos.Existe(k) || !puntos.Existe(k - 1)) return 0;
  double dt = Segs_Punt(k) - Segs_Punt(k - 1);
  if (std::fabs(dt) < 0.001) return 0;
  // Only the step that ends at k is measured, through the growth of dist_navegacion; an index past
  // the end uses the last step.
  double v = (puntos[k].dist_navegacion - puntos[k - 1].dist_navegacion) / dt;
  return v > 1000 ? 0 : (float)v;
}

// ---------------------------------------------------------------- distances and values

double TVolGPS::Distancia_Total_Hasta(int i) const {
  if (i < 0 || !puntos.Existe(i)) return 0;
  return puntos[i].distancia;
}

// The sign follows the order along the track: negative when b comes before a. The indices are
// those of the last Recalculate, so after points are inserted or removed the answer holds again
// only once it has run.
double TVolGPS::Distancia_entre_wpt(int a, int b) const {
  if (!Existe(a) || !Existe(b)) return -1;
  // A track waypoint keeps the index of its point in the auxiliary value of its position.
  int ia = (int)balizas[a].posicion.dato_aux, ib = (int)balizas[b].posicion.dato_aux;
  return Distancia_Total_Hasta(ib) - Distancia_Total_Hasta(ia);
}

void TVolGPS::Calcula_Alturas_Max_Min(float& maxima, float& minima) const {
  // A saved altitude of zero or below counts as not set, and the calculated one is used.
  maxima = altura_max_guardada > 0 ? (float)altura_max_guardada : altura_max;
  minima = altura_min_guardada > 0 ? (float)altura_min_guardada : altura_min;
}

bool TVolGPS::Hay_Interrupciones() const {
  int n = puntos.Numero();
  for (int i = 1; i < n - 2; i++) {
    if (!puntos.Existe(i) || !puntos.Existe(i - 1)) continue;
    // A point flagged UNIDO belongs with the one before it, so a long wait there is a pause and
    // not a break. Recalculate flags every point when it finds no joined one, and such a track
    // reports no interruptions.
    if (puntos[i].flags_punt.flags & TFlagsPunt::UNIDO) continue;
    if (std::fabs(Segs_Punt(i) - Segs_Punt(i - 1)) > 600) return true;
  }
  return false;
}

// ---------------------------------------------------------------- headings

float TVolGPS::Calcula_Rumbo_Punto(int i) const {
  int n = puntos.Numero();
  if (i < 0 || i >= n) return 0;
  int a = i, b = i + 1;
  // The last point has no next one and takes the heading of the step that reaches it. In a track
  // of one point this makes a negative, and the answer is 0.
  if (i == n - 1) {
    a = i - 1;
    b = i;
  }
  if (a < 0 || !puntos.Existe(a) || !puntos.Existe(b)) return 0;
  return (float)Demora_Coords(puntos[a].coord, puntos[b].coord, true);
}

// This is the heading of the step that arrives at i: Rumbo(5) looks from point 4 to point 5, while
// Rumbo_Punto(5) looks forwards. Rumbo(0) falls outside the track and gives 0.
float TVolGPS::Rumbo(int i) { return Calcula_Rumbo_Punto(i - 1); }

float TVolGPS::Rumbo_Punto(int i) const {
  if (!puntos.Existe(i)) return 0;
  int r = puntos[i].flags_punt.rumbo;
  // The stored heading is in steps of two degrees and 255 means there is none. A stored 45 is 90
  // degrees, returned as about 1.571 radians.
  if (r == 255) return Calcula_Rumbo_Punto(i);
  return (float)(r * 2 * kGradosRad);
}

// ---------------------------------------------------------------- positions

int TVolGPS::Posicion_Tiempo(const TTempsUTC& t, bool extiende) const {
  int n = puntos.Numero();
  if (n == 0) return -1;
  double s = t.Segs1970();
  // Without extiende, a time outside the track gives -1. With it, an earlier time ends up at the
  // first point and a later one at the last.
  if (!extiende) {
    if (puntos.Existe(0) && s < Segs_Punt(0)) return -1;
    if (puntos.Existe(n - 1) && s > Segs_Punt(n - 1)) return -1;
  }
  // The answer is the first point at or after the time: with points at 0, 10 and 20 s, 12 s gives
  // index 2. The millisecond of tolerance keeps rounding from pushing an exact time on to the next
  // point.
  for (int i = 0; i < n; i++)
    if (puntos.Existe(i) && Segs_Punt(i) >= s - 0.001) return i;
  return n - 1;
}

int TVolGPS::NPunt_Vol(const TTempsUTC& t) const {
  // Unlike Posicion_Tiempo, this looks for a strictly later point: with points at 0, 10 and 20 s,
  // 10 s gives index 2, not 1. Past the end it gives the last point, and -1 on an empty track.
  double s = t.Segs1970();
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i) && Segs_Punt(i) > s) return i;
  return puntos.Numero() - 1;
}

// Relies on the distances Recalculate sets. A distance beyond the end gives the last point, so on
// a track with points the result is not negative.
int TVolGPS::Posicion_Distancia(double d) const {
  int n = puntos.Numero();
  for (int i = 0; i < n; i++)
    if (puntos.Existe(i) && puntos[i].distancia >= d) return i;
  return n - 1;
}

bool TVolGPS::Intervalo_a_Punts(const TIntervalSubtrack& iv, int& desde, int& hasta) const {
  desde = hasta = -1;
  int n = puntos.Numero();
  if (n == 0 || iv.Es_NULL()) return false;
  if (iv.por_distancia) {
    desde = Posicion_Distancia(iv.distancia_inicio);
    hasta = Posicion_Distancia(iv.distancia_fin);
  } else {
    TTempsUTC a(TTemps64_UTC(iv.inicio)), b(TTemps64_UTC(iv.fin));
    desde = Posicion_Tiempo(a, false);
    hasta = Posicion_Tiempo(b, false);
  }
  // By time, either end can come back as -1. For a track from 100 to 200 s, the interval 50 to 150
  // has only its start outside, so it begins at point 0; 150 to 250 is cut at the last point
  // below.
  if (desde < 0 && hasta >= 0) {
    desde = 0;
    return true;
  }
  if (desde >= 0 && hasta >= 0) return true;
  if (desde >= 0 && hasta < 0) {
    hasta = n - 1;
    return true;
  }
  // Both outside: an interval around the whole track takes it all, yet answers false.
  if (puntos.Existe(0) && Segs_Punt(0) > iv.inicio && iv.fin > Segs_Punt(0)) {
    desde = 0;
    hasta = n - 1;
  }
  return false;
}

void TVolGPS::FF_Next(TTempsUTC& t) {
  // The segment search writes its result into its argument, so it works on a copy and t stays as
  // it was if nothing is found.
  TTempsUTC limite(t);
  bool hay_limite = Tramos_FF_Next(limite);
  int i = Posicion_Tiempo(t, false);
  if (i < 0) return;
  bool hay_candidato = false;
  double candidato = 0;
  // Starting after i keeps a second call from stopping again at the point where the first one
  // landed.
  for (int j = i + 1; j < puntos.Numero(); j++)
    if (puntos.Existe(j) && puntos[j].contenedor) {
      candidato = Segs_Punt(j);
      hay_candidato = true;
      break;
    }
  // With both a segment limit and a point with attachments ahead, the earlier one is the nearer
  // stop.
  if (hay_limite && hay_candidato)
    t = limite.Segs1970() <= candidato ? limite : TTempsUTC(TTemps64_UTC(candidato));
  else if (hay_limite)
    t = limite;
  else if (hay_candidato)
    t = TTempsUTC(TTemps64_UTC(candidato));
}

void TVolGPS::Rew_Previus(TTempsUTC& t) {
  TTempsUTC limite(t);
  bool hay_limite = Tramos_Rew_Previus(limite);
  int i = Posicion_Tiempo(t, false);
  if (i < 0) return;
  bool hay_candidato = false;
  double candidato = 0;
  for (int j = i - 1; j >= 0; j--)
    if (puntos.Existe(j) && puntos[j].contenedor) {
      // The jump lands ten seconds before the point, so that playback runs into it. From t = 105
      // with attachments at 100, the candidate is 90; a further call from there searches points
      // before 100.
      candidato = Segs_Punt(j) - 10;
      hay_candidato = true;
      break;
    }
  // Going backwards, the later of the two is the nearer stop.
  if (hay_limite && hay_candidato)
    t = limite.Segs1970() >= candidato ? limite : TTempsUTC(TTemps64_UTC(candidato));
  else if (hay_limite)
    t = limite;
  else if (hay_candidato)
    t = TTempsUTC(TTemps64_UTC(candidato));
}

// ---------------------------------------------------------------- state at an instant

bool TVolGPS::Datos_Por_Tiempo(const TTempsUTC& t, TDatosPuntoTrack& d) {
  TThreadBlockElem bloqueo(*this, false, "TVolGPS::Datos_Por_Tiempo ");
  // These five get a neutral value before any return. Most other results are written only when
  // d.quiere asks for them and otherwise keep what the caller had there.
  d.rumbo = 0;
  d.alabeo = 0;
  d.pulso = 0;
  d.valor_campo = 0;
  d.adjuntos = nullptr;
  int n = puntos.Numero();
  if (n == 0) return false;
  double T = t.Segs1970();
  int q = Posicion_Tiempo(t, true);
  d.tras_final = false;
  if (q < 0 || !puntos.Existe(q)) return false;
  const TPuntVol& pq = puntos[q];
  // A GPS altitude of -8000 or less marks a point that has none, and the general altitude takes
  // its place.
  auto altura_gps = [](const TPuntVol& p) { return p.altura_gps > -8000 ? p.altura_gps : p.Altura(); };
  auto altura_baro = [](const TPuntVol& p) {
    return p.altura_gps > -8000 ? p.altura_baro : p.Altura();
  };
  uint32_t w = d.quiere;
  // With no earlier point there is nothing to mix, so the point's own values go out whatever
  // d.quiere asks for. This is also the answer for times before the start of the track.
  if (q == 0 || !puntos.Existe(q - 1)) {
    d.interpolado = false;
    d.posicion = pq.coord;
    d.posicion.altura = pq.Altura();
    d.distancia = pq.distancia;
    d.altura_gps = altura_gps(pq);
    d.altura_baro = altura_baro(pq);
    d.altura_terreno = pq.altura_terreno;
    d.vario = Vario(q);
    d.rumbo = d.velocidad_aire = d.velocidad = d.alabeo = 0;
    d.satelites = (uint8_t)pq.flags_punt.Satelites();
    return true;
  }
  int r = q - 1;
  const TPuntVol& pr = puntos[r];
  d.interpolado = true;
  double t0 = pr.tiempo.segs, t1 = pq.tiempo.segs;
  // More than a second past the end, the state freezes at the last point. Within that second it
  // runs on in a straight line: with points at 100 and 110 s, 110.5 s gives f = 1.05.
  if (T > t1 + 1) {
    d.tras_final = true;
    T = t1;
  }
  // Two points with the same time give f = 0, so the values of the earlier one are used instead of
  // dividing by zero.
  double f = t1 > t0 ? (T - t0) / (t1 - t0) : 0;
  auto mezcla = [f](double a, double b) { return a + (b - a) * f; };
  d.satelites = (uint8_t)pq.flags_punt.Satelites();
  if (w & TDatosPuntoTrack::ALABEO) {
    float rad, lat_q = 0, lat_r = 0, lon;
    vector3D v;
    AceleracionesRadios_Punto(q, rad, lat_q, lon, false, v);
    AceleracionesRadios_Punto(r, rad, lat_r, lon, false, v);
    // The bank is the angle whose tangent is the lateral acceleration over gravity: 9.8 m/s²
    // sideways is 45 degrees, 5.66 about 30. The two angles are mixed, not the accelerations.
    d.alabeo = (float)mezcla(std::atan(lat_r / 9.8), std::atan(lat_q / 9.8));
  }
  if (w & TDatosPuntoTrack::POSICION) {
    // Copying the whole coordinate first fills its remaining fields from the later point;
    // longitude, latitude and altitude are then replaced by mixed values.
    d.posicion = pq.coord;
    double lon = mezcla(pr.coord.Lon(), pq.coord.Lon());
    double lat = mezcla(pr.coord.Lat(), pq.coord.Lat());
    d.posicion.lon = TPuntoCoord::Codifica(lon);
    d.posicion.lat = TPuntoCoord::Codifica(lat);
    d.posicion.altura = (float)mezcla(pr.Altura(), pq.Altura());
    d.distancia = (float)mezcla(pr.distancia, pq.distancia);
  }
  if (w & TDatosPuntoTrack::ALTURA_TERRENO)
    d.altura_terreno = (float)mezcla(pr.altura_terreno, pq.altura_terreno);
  if (w & TDatosPuntoTrack::PULSO) d.pulso = (float)mezcla(pr.pulso, pq.pulso);
  if (w & TDatosPuntoTrack::VELOCIDAD)
    d.velocidad = (float)mezcla(Velocidad_Punto(r), Velocidad_Punto(q));
  if (w & TDatosPuntoTrack::VEL_AIRE)
    d.velocidad_aire = (float)mezcla(pr.velocidad_aire, pq.velocidad_aire);
  if (w & TDatosPuntoTrack::VARIO) d.vario = (float)mezcla(Vario(r), Vario(q));
  if (w & TDatosPuntoTrack::CAMPO) {
    TValCampo vq, vr;
    TParamsRetValCampo p;
    // The caller must have set d.campo. Only the numeric part of the two values is mixed.
    Retorna_Val_Campo_Punto(d.campo, q, vq, p);
    Retorna_Val_Campo_Punto(d.campo, r, vr, p);
    d.valor_campo = mezcla(vr.numero, vq.numero);
  }
  if (w & TDatosPuntoTrack::ALTURA_GPS) d.altura_gps = (float)mezcla(altura_gps(pr), altura_gps(pq));
  if (w & TDatosPuntoTrack::ALTURA_BARO)
    d.altura_baro = (float)mezcla(altura_baro(pr), altura_baro(pq));
  if (w & TDatosPuntoTrack::ADJUNTOS) {
    // Attachments of the earlier point come first, and those of the segment it lies in only if it
    // has none. The pointer is borrowed from the track. tiempo_en_tramo is set only in the second
    // case, and from t itself, so it keeps counting after the end.
    d.adjuntos = pr.contenedor;
    if (!d.adjuntos) {
      int s = Punto_Inicio_Tramo(r);
      if (puntos.Existe(s)) {
        d.adjuntos = puntos[s].tramo ? puntos[s].tramo->contenedor : nullptr;
        d.tiempo_en_tramo = t.Segs1970() - Segs_Punt(s);
      }
    }
  }
  vector2D dd;
  DistanciaXY(pr.coord, pq.coord, dd);
  // Two points this close give no usable direction, so the heading keeps the 0 set at the start
  // and the call still succeeds.
  if ((std::fabs(dd.x) <= 0.1 && std::fabs(dd.y) <= 0.1) ||
      !(w & (TDatosPuntoTrack::RUMBO | TDatosPuntoTrack::RUMBO_SUAVE)))
    return true;
  double rumbo = std::atan2(dd.y, dd.x);
  if (w & TDatosPuntoTrack::RUMBO_SUAVE) {
    // Each step's heading is taken to hold at the middle of its time, and the heading turns
    // gradually between middles. With steps 0-10 s at 0 degrees and 10-20 s at 90, time 12 lies
    // between the middles 5 and 15, so g = 0.7 and the heading is 63 degrees.
    double m = (t0 + t1) / 2;
    int a, b;
    if (m > T) {
      a = q - 2;
      b = r;
    } else {
      a = q;
      b = q + 1;
    }
    // A missing neighbour gets time 0, but d2 then stays at zero and the plain heading of the step
    // is kept.
    double ta = puntos.Existe(a) ? Segs_Punt(a) : 0, tb = puntos.Existe(b) ? Segs_Punt(b) : 0;
    double m2 = (ta + tb) / 2;
    vector2D d2(0, 0);
    if (puntos.Existe(a) && puntos.Existe(b)) DistanciaXY(puntos[a].coord, puntos[b].coord, d2);
    if (std::fabs(d2.x) > 0.1 || std::fabs(d2.y) > 0.1) {
      double o = std::atan2(d2.y, d2.x);
      double dir1 = rumbo, dir2 = o, m_1 = m, m_2 = m2;
      // The pair is put in time order, so that g grows from the earlier step to the later one.
      if (m2 < m) {
        dir1 = o;
        dir2 = rumbo;
        m_1 = m2;
        m_2 = m;
      }
      double g = m_2 > m_1 ? (T - m_1) / (m_2 - m_1) : 0;
      rumbo = dir1 + Diferencia_Rumbos(dir2, dir1) * g;
      if (rumbo < 0) rumbo += 2 * kPi;
    }
  }
  // Up to here the angle is the mathematical one, measured from the x axis; it becomes a compass
  // heading only on request.
  if (w & TDatosPuntoTrack::RUMBO_BRUJULA) rumbo = Normaliza_AnguloRad(AnguloMat_a_Rumbo(rumbo));
  d.rumbo = (float)rumbo;
  return true;
}

// ---------------------------------------------------------------- Recalculate

void TVolGPS::Reset_Calculos() {
  // Recalculate adds to these totals and widens these extremes, so without a reset each pass would
  // pile its results on those of the one before.
  proyeccion = 0;
  sin_fecha = sin_tiempos = false;
  con_descripciones = false;
  con_alturas_baro = con_alturas_gps = con_track_2d = con_alturas_terreno = false;
  con_alturas = false;
  velocidad_maxima = 0;
  // Both extremes start beyond any expected altitude, so the first real one replaces them. A saved
  // maximum is the starting value instead, and the points can then only raise it.
  altura_max = -1000;
  altura_min = 10000;
  if (altura_max_guardada > 0) altura_max = (float)altura_max_guardada;
  pendiente_max = pendiente_min = 0;
  vario_max = vario_min = 0;
  tiempo_parado = 0;
  // The energy starts from energia_vueltas and not from zero; the second loop of Recalculate adds
  // the points' share.
  energia = energia_vueltas;
  energia_ascenso = 0;
  tiempo_ascenso = 0;
  reserva_calculo1 = reserva_calculo2 = 0;
  cadencia_media = cadencia_max = pulso_medio = pulso_max = 0;
}

// Runs before Recalculate looks up its fields, so whatever is registered here is already in the
// list. A column counts only if its highest value passes its threshold: a pulse that peaks at 30
// is not registered.
void TVolGPS::VerificaCamposExtra() {
  if (puntos.Numero() == 0) return;
  float pulso = 0, temperatura = 0, cadencia = 0;
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    pulso = std::max(pulso, (float)puntos[i].pulso);
    temperatura = std::max(temperatura, (float)puntos[i].temperatura);
    cadencia = std::max(cadencia, (float)puntos[i].cadencia);
  }
  if (pulso > 30) campos_punt->Anyade(CAMPOGPS_pulso, 3);
  if (temperatura > 100) campos_punt->Anyade(CAMPOGPS_temperatura, 3);
  if (cadencia > 3) campos_punt->Anyade(CAMPOGPS_rpm, 3);
}

void TVolGPS::Recalculate(bool con_tramos, bool) {
  // This first look, without the lock, makes the usual call with nothing to do cheap. The flag is
  // looked at again under the lock because another thread may have finished the work meanwhile.
  if (!recalcular) return;
  Olvida_Tramos_Pintar(cache_pintar);
  // The points are rewritten here (distances, varios, headings, flags): a writer's lock, so
  // that a live append or a reader never sees them half done.
  TThreadBlockElem bloqueo(*this, true, "TVolGPS::Recalculate ");
  // A change made by the pass itself (segments, thermals) does not start another one.
  if (!recalcular || en_recalculo) return;
  // Cleared before the work and not after it, so a request raised during the pass survives for a
  // later call.
  recalcular = false;
  en_recalculo = true;
  TPasadaPuntos pasada;
  // Tells the warning in the handler how far the pass got: 1000 plus the index in the first loop,
  // so 1042 is point 42, and fixed numbers for the later stages.
  int etapa = 1;
  try {
    Reset_Calculos();
    VerificaCamposExtra();
    bool con_cadencia = campos_punt->Busca(kCampoCadencia) >= 0;
    bool con_pulso = campos_punt->Busca(kCampoPulso) >= 0;
    bool con_rumbo = campos_punt->Busca(kCampoRumbo) >= 0;
    // Waypoints that belong to someone else are taken out without being deleted, from the last to
    // the first so that the remaining indices stay valid. The first loop then builds the list
    // again.
    if (no_propietario && !balizas.Plano())
      for (int i = balizas.Numero() - 1; i >= 0; i--) balizas.Elimina_sinDelete(i);
    balizas.Vacia(!no_propietario);

    int n = puntos.Numero();
    // A track with no joined point would have no steps at all and a length of zero, so it is
    // treated as one continuous piece.
    bool alguno_unido = false;
    for (int i = 0; i < n - 1 && !alguno_unido; i++)
      if (puntos.Existe(i) && (puntos[i].flags_punt.flags & TFlagsPunt::UNIDO)) alguno_unido = true;
    if (!alguno_unido)
      for (int i = 0; i < n; i++)
        if (puntos.Existe(i)) puntos[i].flags_punt.flags |= TFlagsPunt::UNIDO;
    int con_tramo = 0;
    for (int i = 0; i < n; i++)
      if (puntos.Existe(i) && puntos[i].tramo) con_tramo++;
    // Styling goes when more than about 91% of the points carry it: of 100 points, 91 gives 100.1
    // and triggers it, while 90 gives 99 and does not.
    if (con_tramo * 1.1 > n) {
      for (int i = 0; i < n; i++) {
        if (!puntos.Existe(i) || !puntos[i].tramo) continue;
        // The point owns its segment, and the pointer has to be cleared because later stages of
        // this same pass test it.
        delete puntos[i].tramo;
        puntos[i].tramo = nullptr;
      }
      DString texto;
      texto.Dsprintf("Track %s: the segment styling of %d points was removed", nombre.c_str(),
                     con_tramo);
      Warning_Varnoxis(AVISO_TRAMOS_BORRADOS, texto.c_str(), 1);
    }

    const double V = Config.tiempo_real.MinSpeed_Moving.GetValor();
    const bool aire = Modo_Uso_Aire();
    double suma_3d = 0, suma_3d_mov = 0, suma_2d = 0, suma_2d_mov = 0, suma_t = 0;
    int pasos = 0, sin_fechar = 0;
    double cad_suma = 0, cad_t = 0, pulso_suma = 0, pulso_t = 0;
    double rumbo_max = 0, rumbo_min = 0;
    TRectCoord rect;
    con_descripciones = false;
    // A point's altitude, taken once: the step to the next point uses it again.
    float h_anterior = 0;
    // The speed at a point looks at the next point's distance, which this pass sets one point
    // later: a step counts as moving only once that distance is in, so the totals never come
    // from the distances a previous pass left (and another pass gives the same ones).
    int paso_pendiente = -1;
    // In these names pendiente means waiting, not slope: they hold the lengths of the step that
    // suma_movil has still to judge.
    double pendiente_d3 = 0, pendiente_l = 0;
    bool pendiente_cerca = false;
    auto suma_movil = [&]() {
      if (paso_pendiente < 0) return;
      if (Velocidad_Punto(paso_pendiente) >= V) {
        suma_3d_mov += pendiente_d3;
        if (pendiente_cerca) suma_2d_mov += pendiente_l;
      }
      paso_pendiente = -1;
    };
    for (int j = 0; j < n; j++) {
      etapa = 1000 + j;
      if (!puntos.Existe(j)) continue;
      TPuntVol& p = puntos[j];
      p.VerificaValores();
      const float h = p.Altura();
      double paso = 0;
      bool con_paso = false, paso_cerca = false;
      double paso_d3 = 0, paso_l = 0;
      // A point that starts a segment is not joined to the one before: no step across.
      if (j > 0 && puntos.Existe(j - 1) && (p.flags_punt.flags & TFlagsPunt::UNIDO)) {
        const TPuntVol& a = puntos[j - 1];
        double dt = p.tiempo.segs - a.tiempo.segs;
        double d = Distancia_Segura(a.coord, p.coord);
        double l = d < kSaltoMaximo ? d : 0;
        float h1 = h_anterior, h2 = h;
        // An altitude below -1000 means there is none; the step then counts as level, not as a
        // fall of thousands of metres.
        double dh = h1 >= -1000 && h2 >= -1000 ? h2 - h1 : 0;
        // A step of 40 m on the flat with 30 m of climb measures 50 m in 3D.
        double d3 = std::sqrt(dh * dh + d * d);
        suma_3d += d3;
        if (d < kSaltoMaximo) suma_2d += l;
        con_paso = true;
        paso_d3 = d3;
        paso_l = l;
        paso_cerca = d < kSaltoMaximo;
        // In air mode distances grow by the flat length, otherwise by the 3D one. The same choice
        // is made below when they come from the running sums.
        paso = aire ? l : d3;
        double va = Vario(j);
        vario_max = std::max(vario_max, va);
        vario_min = std::min(vario_min, va);
        suma_t += dt;
        pasos++;
        if (con_cadencia) {
          cadencia_max = std::max(cadencia_max, (float)p.cadencia);
          // The mean is weighted by time and leaves out stretches without pedalling: 90 for 10 s
          // and 60 for 20 s give 2100 / 30 = 70.
          if (p.cadencia > 1) {
            cad_suma += p.cadencia * dt;
            cad_t += dt;
          }
        }
        if (con_pulso) {
          pulso_max = std::max(pulso_max, (float)p.pulso);
          if (p.pulso >= 2) {
            pulso_suma += p.pulso * dt;
            pulso_t += dt;
          }
        }
      }
      // Kept distances are left alone and only the negative ones are filled in, from the previous
      // point plus this step. Across a break the step is 0, so the distance does not grow there.
      if (mantiene_distancias) {
        if (p.distancia < 0)
          p.distancia = j == 0 || !puntos.Existe(j - 1) ? 0 : (float)(puntos[j - 1].distancia + paso);
      } else {
        p.distancia = (float)(aire ? suma_2d : suma_3d);
      }
      // The order matters: this point's distance has just been set, which the waiting step needed,
      // and the new step below would overwrite the one still waiting.
      suma_movil();
      if (con_paso) {
        paso_pendiente = j;
        pendiente_d3 = paso_d3;
        pendiente_l = paso_l;
        pendiente_cerca = paso_cerca;
      }
      if (p.altura_gps > 0) con_alturas_gps = true;
      if (aire && p.altura_baro > 0) con_alturas_baro = true;
      if (p.coord.altura > 0) con_alturas = true;
      if (p.altura_terreno >= 1) con_alturas_terreno = true;
      if (con_rumbo) {
        double r = Rumbo_Punto(j);
        rumbo_max = std::max(rumbo_max, r);
        rumbo_min = std::min(rumbo_min, r);
      }
      rect.Incrementa(p.coord, 0, false);
      h_anterior = h;
      // Missing altitudes are large negative numbers and would otherwise become the minimum.
      if (h >= -990) {
        altura_max = std::max(altura_max, h);
        altura_min = std::min(altura_min, h);
      }
      if (p.tiempo.segs < SEGS_1990) sin_fechar++;
      if (p.tramo && p.tramo->nombre.strlen() > 0) con_descripciones = true;
      Anyade_Baliza_Punto(j, j == 0, j == n - 1);
    }
    // The last step has no following point to trigger it and is settled here.
    suma_movil();
    ext_pendientes = false;

    etapa = 10001;
    bool atras = false;
    // The ring of recent speeds starts empty: a pass sees every point, and one left full by an
    // earlier pass would make its highest speed depend on how often the track was passed over.
    aberracion.Inicia();
    // Built only now because it checks and uses the distances that the first loop has just
    // written.
    TPendientesPaso pendientes(puntos, Ajuste_Float("Tracks", "Slope_Distance_To_Use", 100));
    for (int j = 1; j < n; j++) {
      // The first pass checked every point's values already.
      if (!puntos.Existe(j)) continue;
      if (!puntos.Existe(j - 1) || !(puntos[j - 1].flags_punt.flags & TFlagsPunt::UNIDO)) continue;
      double dt = Segs_Punt(j) - Segs_Punt(j - 1);
      if (dt < 0) atras = true;
      float v = Velocidad_Punto(j);
      const float medida = v;
      TTipoAberracion tipo = ABERRACION_NINGUNA;
      Cache_Aberracion_Calcula_Velocidad(v, j, tipo, movil ? tipo_movil : MOVINGMAP_NINGUNO);
      // The cache hands back 0 while it fills; that is not a stop of the track.
      if (!aberracion.lista && tipo == ABERRACION_NINGUNA) v = medida;
      // The top speed comes from the ring and not from v, so samples rejected as aberrant cannot
      // raise it.
      if (aberracion.velocidad_maxima > 0) velocidad_maxima = aberracion.velocidad_maxima;
      if (V > v) tiempo_parado += dt;
      // Negative power counts as zero, so descents and braking do not take energy back. A power of
      // 200 held for 5 s adds 1000.
      double e = std::max(0.0, (double)Potencia_Punto(j) * dt);
      energia += e;
      if (Vario(j) > 0.01) {
        tiempo_ascenso += dt;
        energia_ascenso += e;
      }
      // The single walk needs complete, rising distances; when they are not, each point looks for
      // its own window.
      double pend = pendientes.Vale() ? pendientes.En(j) : Calcula_Pendiente_Punto(j);
      pendiente_max = std::max(pendiente_max, pend);
      pendiente_min = std::min(pendiente_min, pend);
    }

    etapa = 10002;
    // Once time has run backwards somewhere, the sum of stopped time mixes positive and negative
    // steps and is dropped.
    if (atras) tiempo_parado = 0;
    // A heading column with nothing but zeros holds no information. Storing 255 in each point
    // makes Rumbo_Punto work the heading out from the positions.
    if (con_rumbo && std::fabs(rumbo_max) < 0.0001 && std::fabs(rumbo_min) < 0.0001) {
      campos_punt->Elimina(campos_punt->Busca(kCampoRumbo));
      for (int i = 0; i < n; i++)
        if (puntos.Existe(i)) puntos[i].flags_punt.rumbo = 255;
    }
    con_track_2d = rect.Tamanyo() > 1;
    if (altura_max < -999) altura_max = 0;
    // One stray date does not matter: the track counts as undated only when more than half of its
    // points are earlier than 1990.
    if (sin_fechar > n / 2) {
      sin_fecha = true;
    } else {
      double dur = Duracion();
      if (dur > -1 && dur < 0.1 && n >= 3) sin_tiempos = true;
    }
    // Without usable times there is no speed to tell moving from standing, so every step counts.
    // Otherwise only the steps at or above the minimum speed do, and the total can be shorter than
    // the distance stored in the last point.
    if (sin_fecha || sin_tiempos) {
      distancia_total = (float)suma_2d;
      distancia_total_3d = (float)suma_3d;
    } else {
      distancia_total = (float)suma_2d_mov;
      distancia_total_3d = (float)suma_3d_mov;
    }
    // Altitudes of unknown origin, present only in the coordinates, are counted as GPS ones.
    if (con_alturas && !con_alturas_gps && !con_alturas_baro) con_alturas_gps = true;
    // A track without steps gets -1, which cannot be taken for a real mean interval.
    intervalo_grabacion = pasos > 0 ? (float)(suma_t / pasos) : -1;
    espaciado_medio = pasos > 0 ? distancia_total / pasos : 0;
    cadencia_media = cad_t > 1 ? (float)(cad_suma / cad_t) : 0;
    reserva_calculo1 = 0;
    pulso_medio = pulso_t > 1 ? (float)(pulso_suma / pulso_t) : 0;

    etapa = 10003;
    // Climb rates that are zero all along are taken as not recorded: the stored ones are replaced
    // by the -1000 mark and the extremes are taken again from what Vario then returns.
    if (std::fabs(vario_max) + std::fabs(vario_min) < 0.01) {
      for (int i = 0; i < n; i++)
        if (puntos.Existe(i)) puntos[i].vario = -1000;
      vario_max = vario_min = 0;
      for (int i = 0; i < n; i++) {
        if (!puntos.Existe(i)) continue;
        double va = Vario(i);
        vario_max = std::max(vario_max, va);
        vario_min = std::min(vario_min, va);
      }
    }
    Calcula_Rect_Extremos();

    etapa = 10004;
    // Winds are worked out only for an unsigned air track that brings no wind fields of its own,
    // so recorded values are not replaced.
    if (aire && !Vuelo_Firmado() && con_tramos &&
        !(campos_punt->Busca(kCampoVelViento) >= 0 || campos_punt->Busca(kCampoDirViento) >= 0))
      Calcula_Vientos();
    if (con_tramos) Calcula_Tramos();
    if (con_cadencia)
      RegistraCampo("TrkPnt:velcad", Texto_Lengua("Vuelos", 291, "Cadence speed").c_str(),
                    (TEnumTipoMagnitudes)21, -1);
  } catch (...) {
    DString texto;
    texto.Dsprintf("Exception in TVolGPS::Recalculate() tr=%d", etapa);
    Warning_Varnoxis(AVISO_RECALCULATE, texto.c_str(), 1);
  }
  // Placed after the handler so that a failed pass clears the mark too; left set, it would turn
  // away every later call.
  en_recalculo = false;
}

void TVolGPS::Anyade_Baliza_Punto(int j, bool primero, bool ultimo) {
  const TPuntVol& p = puntos[j];
  TFitxCont* icono = p.contenedor ? p.contenedor->F_Busca_Tipo(TipoCont_Logo) : nullptr;
  // Points in the middle become waypoints only if they carry a logo; the two ends always do.
  if (!icono && !primero && !ultimo) return;
  TBaliza* w = new TBaliza(this);
  w->posicion = p.coord;
  // The point's index rides in the auxiliary value of the position (Distancia_entre_wpt).
  w->posicion.dato_aux = (float)j;
  w->tiempo = p.tiempo;
  // A logo takes precedence over the Start and End names, also at the ends of the track.
  if (icono) {
    w->SetSubString(0, icono->comentario.c_str());
    w->SetSubString(2, icono->nombre.c_str());
    w->flags |= FLAG_ELEM_SOLO_LECTURA;
    // The waypoint gets a container of its own, filled by assignment from the point's, and only
    // when there is something to play besides the logo.
    if (p.contenedor->Hay_Tipo_Diferente_Para_Play(TipoCont_Logo)) {
      TContenedor* c = w->CreateContenedor();
      if (c) *c = *p.contenedor;
    }
  } else {
    // In a track of a single point, which is both first and last, the name is Start.
    DString nom = primero ? Texto_Lengua("OLC", 21, "Start") : Texto_Lengua("MovingMap", 191, "End");
    w->SetSubString(0, nom.c_str());
    w->SetSubString(2, "waypoint");
  }
  Anyade(*w, -1, false);
}
