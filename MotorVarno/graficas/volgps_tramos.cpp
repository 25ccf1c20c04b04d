// Segments, thermals and the flight values computed from a track's points on demand.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/geometria/matrizNM.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/graficas/calc_viento.h"
#include "MotorVarno/graficas/polar.h"
#include "MotorVarno/graficas/termica.h"
#include "MotorVarno/graficas/tramo_track.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/tracks/volgps_tramos.h"

namespace {
// Hook behind Crea_Transicion. While it is null, Crea_Transicion returns null and Calcula_Termicas
// adds no glides to the list.
TFuncCreaTransicion crea_transicion = nullptr;
}  // namespace

void Enlaza_Crea_Transicion(TFuncCreaTransicion funcion) { crea_transicion = funcion; }

TTramoTrack* Crea_Transicion(TVolGPS& vol, int ini, int fin) {
  return crea_transicion ? crea_transicion(vol, ini, fin) : nullptr;
}

TListaTtramosVol* Crea_Lista_Tramos(TVolGPS&) { return new TListaTtramosVol(); }

void Borra_Lista_Tramos(TListaTtramosVol* lista) { delete lista; }

// The default polar is shared by every track and lives until the program ends.
void Borra_Polar(TPolar* polar) {
  // The shared polar is recognised by its address, so a track that fell back to it in Abre_Polar
  // can be released through the same call as one that read its own.
  if (polar && polar != GetDefaultPolar(false)) delete polar;
}

// Opens the polar on first use and keeps it in the track. A named file that cannot be read is not
// an error for the caller: the half-read object is deleted and the shared default takes its place,
// so later calls do not try the file again.
TPolar* TVolGPS::Abre_Polar() {
  if (polar) return polar;
  if (nombre_polar.strlen() > 0) {
    auto* p = new TPolar();
    DString error;
    if (p->Lee(TStringNomFitx(nombre_polar.c_str()), error, nullptr))
      polar = p;
    else
      delete p;
  }
  if (!polar) polar = GetDefaultPolar(true);
  return polar;
}

// ---- what the track needs of its segment list

int TVolGPS::Numero_Tramos() const { return tramos ? tramos->Numero() : 0; }

// Empty slots in the list are skipped, so the returned count can be lower than Numero_Tramos().
int TVolGPS::Anyade_Tramos_Hijos(VectorP<TElementoGPS>& lista) const {
  int n = 0;
  for (int i = 0; i < Numero_Tramos(); i++)
    if (tramos->Existe(i)) {
      lista.Anyade((*tramos)[i]);
      n++;
    }
  return n;
}

// Compares addresses, not contents: an equal copy of a segment does not count as contained.
bool TVolGPS::Tramos_Contiene(const TElementoGPS& e) const {
  for (int i = 0; i < Numero_Tramos(); i++)
    if (tramos->Existe(i) && &(*tramos)[i] == &e) return true;
  return false;
}

bool TVolGPS::Tramos_FF_Next(TTempsUTC& t) const { return tramos && tramos->FF_Next(t); }

bool TVolGPS::Tramos_Rew_Previus(TTempsUTC& t) const { return tramos && tramos->Rew_Previus(t); }

void TVolGPS::Vacia_Tramos() {
  if (tramos) tramos->Vacia();
}

// ---- segment bounds

int TVolGPS::Punto_Inicio_Tramo(int p) const {
  int n = NumeroPuntos();
  if (n == 0) return 0;
  // Walks back to the nearest point that carries segment data. A p past the end starts from the
  // last point, and point 0 counts as a start even without data.
  for (int i = std::min(p, n - 1); i > 0; i--)
    if (puntos[i].tramo) return i;
  return 0;
}

int TVolGPS::Punto_Final_Tramo(int p) const {
  int n = NumeroPuntos();
  if (p >= n - 1) return n;
  for (int k = p + 1; k < n; k++) {
    if (k == n - 1) return k;
    // With segment data at points 0 and 5 of a 10-point track, asking for point 2 stops at k = 5
    // and answers 4.
    if (puntos[k].tramo) return k - 1;
    if (!(puntos[k].flags_punt.flags & TFlagsPunt::UNIDO)) return k;
  }
  return n - 1;
}

bool TVolGPS::BuscaTramoPunto(int p, int& primero, int& ultimo) const {
  primero = 0;
  ultimo = p;
  return true;
}

// Gives a pointer into the track's own list, or null when there is no list or no segment is found
// for the point.
TTramoTrack* TVolGPS::Busca_Tramo_Punt(int p) {
  if (!tramos) return nullptr;
  int i = tramos->TramoPuntoTrack(p);
  return i < 0 ? nullptr : &(*tramos)[i];
}

DString TVolGPS::Comentario_Tramo_2(int, int p) const {
  // The text hangs on the point that opens a segment; any other point gives an empty string. The
  // comment of an attached container wins over the segment's name.
  if (p < 0 || p >= NumeroPuntos() || !puntos[p].tramo) return DString();
  const TDatosTramoTrack& d = *puntos[p].tramo;
  return d.contenedor ? d.contenedor->Comentario() : d.nombre;
}

bool TVolGPS::Calcula_Balizas_Termicas(TBalizasBase& balizas) const {
  if (!tramos) return false;
  tramos->Calcula_Balizas_Termicas(balizas);
  return true;
}

bool TVolGPS::Calcula_Balizas_Termicas(TBalizas& balizas) const {
  return Calcula_Balizas_Termicas(static_cast<TBalizasBase&>(balizas));
}

// ---- stages and thermals

TTramoTrackLand* BuscaCreaTramo(VectorP<TTramoTrack>& reusar, TVolGPS* vol, int ini, int fin,
                                int num) {
  // Looks for an old stage with the same first point, so that a stage whose end or number changed
  // is still the same object.
  for (int i = reusar.Numero() - 1; i >= 0; i--) {
    if (!reusar.Existe(i) || reusar[i].PuntoIni != ini) continue;
    auto* etapa = dynamic_cast<TTramoTrackLand*>(&reusar[i]);
    if (!etapa) break;
    // Taken out without deleting, because the caller puts this same object back into the track's
    // list.
    reusar.EliminaP_sinDelete(etapa);
    etapa->Init(ini, fin, num);
    return etapa;
  }
  return new TTramoTrackLand(*vol, ini, fin, num);
}

// In air use the list holds thermals and glides. Otherwise it holds stages, cut before each point
// that carries segment data. With data at points 0 and 5 of 10 points, the stages are 0-4 as
// number 1 and 5-9 as number 2.
void TVolGPS::Calcula_Tramos() {
  if (Modo_Uso_Aire()) {
    Calcula_Termicas(-1, -1);
    return;
  }
  int n = NumeroPuntos();
  if (n == 0 || !tramos) return;
  // The stages that start where they started before keep their identity.
  VectorP<TTramoTrack> reusar(0, 20, true);
  for (int i = 0; i < tramos->Numero(); i++)
    if (tramos->Existe(i)) reusar.Anyade((*tramos)[i]);
  // Emptied without destroying the segments, since reusar now holds them for BuscaCreaTramo to
  // hand back.
  tramos->Vacia(false);
  bool alguno = false;
  for (int i = 0; i < n && !alguno; i++) alguno = puntos[i].tramo != nullptr;
  // A track without any segment data ends up with an empty list, not with one stage covering it
  // all.
  if (!alguno) return;
  int inicio = 0, num = 1;
  for (int k = 0; k + 1 < n; k++) {
    if (!puntos[k + 1].tramo) continue;
    // A piece of a single point makes no stage and uses up no number.
    if (inicio < k) tramos->Anyade(*BuscaCreaTramo(reusar, this, inicio, k, num++));
    inicio = k + 1;
  }
  if (inicio < n - 1) tramos->Anyade(*BuscaCreaTramo(reusar, this, inicio, n - 1, num));
}

namespace {

// A climb being collected: the indices of the flight's points that belong to it.
struct TTermicaEnCurso {
  // Also held by the track's list from the moment the climb is detected, before it is filled in.
  TTermica* termica = nullptr;
  std::vector<int> puntos;
};

}  // namespace

// One pass over the points does two jobs: heading decides the straight glides, altitude decides
// the climbs. The list is emptied first, so each run replaces earlier results. A negative primero
// starts at the first point and a negative ultimo runs to the last.
void TVolGPS::Calcula_Termicas(int primero, int ultimo) {
  int n = NumeroPuntos();
  if (!Modo_Uso_Aire() || n == 0 || !tramos) return;
  tramos->Vacia();
  const double G = Ajuste_Float("Tracks", "Minimum_Altitude_Thermal", 100);
  // L is the lowest altitude since the last climb, found at point mas_bajo; T is the top of the
  // current climb.
  double L = puntos[0].Altura(), T = L;
  // M is the heading the next point is compared with: the running mean while the course holds, or
  // the latest heading after a turn. suma collects the headings since point s.
  double M = 0, suma = 0;
  // s is where the present course began, -1 before the first turn. tras_cima counts the points
  // since the top of the climb.
  int s = -1, mas_bajo = 0, tras_cima = 0;
  bool recta = false, en_termica = false;
  TTermicaEnCurso curso;
  if (ultimo < 0 || ultimo >= n) ultimo = n - 1;

  // A thermal of fewer than 4 points is dropped; the others are filled from a copy of
  // their points.
  auto termina = [&]() {
    if (!curso.termica) return;
    if (curso.puntos.size() < 4) {
      // The thermal was added to the list when detected, so dropping it means taking it out again.
      tramos->EliminaP(curso.termica);
    } else {
      TVolGPS sub(nullptr);
      // Each point is copied, so the temporary track and this one do not share points.
      for (int i : curso.puntos) sub.Anyade_Punto(*new TPuntVol(puntos[i]), -1, false);
      // The temporary track has to be recalculated before the thermal reads it. The index of the
      // first point goes along because the temporary track numbers its points from 0.
      sub.Recalculate(false);
      curso.termica->Calculate(sub, curso.puntos.front());
    }
    curso = TTermicaEnCurso();
  };

  for (int i = std::max(primero, 0); i <= ultimo; i++) {
    double h = Calcula_Rumbo_Punto(i);
    // A change of more than 1 radian from the mean heading, about 57 degrees, ends the course and
    // starts a new one at this point.
    if (std::fabs(Diferencia_Rumbos(h, M)) > 1) {
      if (recta) {
        TTramoTrack* planeo = Crea_Transicion(*this, s, i);
        if (planeo) tramos->Anyade(*planeo);
      }
      recta = false;
      s = i;
      suma = h;
    } else {
      suma += h;
      M = suma / (i - s + 1);
      // A course becomes a glide once it has lasted more than 5 points and more than 60 seconds.
      if (!recta && s != -1 && i > s + 5 && puntos[i].tiempo.segs - puntos[s].tiempo.segs > 60) {
        recta = true;
        continue;
      }
      // While a glide lasts its points skip the altitude test below, so no climb can begin or grow
      // inside it.
      if (recta) continue;
      h = M;
    }
    double a = puntos[i].Altura();
    if (en_termica) {
      tras_cima = a > T ? 0 : tras_cima + 1;
      T = std::max(T, a);
      // A drop of more than 100 below the top closes the climb; smaller losses stay part of it.
      if (T - a > 100) {
        // The thermal ends at the point before its top.
        int quitar = std::min<int>(tras_cima, (int)curso.puntos.size());
        // With the top at point 50 and the drop noticed at 60, tras_cima is 10. Points 50 to 59
        // are removed and the climb ends at 49. The limit on quitar keeps the new size from going
        // below zero.
        curso.puntos.resize(curso.puntos.size() - quitar);
        // The collected points stay in curso until the next climb starts or the loop ends, when
        // termina handles them.
        en_termica = false;
      } else {
        curso.puntos.push_back(i);
      }
      L = a;
      mas_bajo = i;
    } else {
      if (a <= L) {
        L = a;
        mas_bajo = i;
      }
      if (a - L > G) {
        // The previous climb must be closed first, because termina resets curso and would discard
        // the points gathered next.
        termina();
        // The climb is noticed late, so it is filled back to its lowest point. With G at 100, a
        // low of 500 at point 30 and 601 at point 42, it starts with points 30 to 42.
        for (int k = mas_bajo; k <= i; k++) curso.puntos.push_back(k);
        curso.termica = new TTermica(this);
        tramos->Anyade(*curso.termica);
        T = a;
        tras_cima = 0;
        en_termica = true;
      }
    }
    M = h;
  }
  termina();
}

// ---- vertical speed, glide and slope

float TVolGPS::Calcula_Vario(int p, int w) const {
  int n = NumeroPuntos();
  // Near the end of the track the later point falls back to p itself. The earlier point has no
  // such fallback, so the first w points give 0.
  int e = p + w < n && p + w >= 0 ? p + w : p;
  int b = p - w;
  if (b < 0 || b >= n || e < 0 || e >= n) return 0;
  double ae = puntos[e].Altura(), ab = puntos[b].Altura();
  // Altitudes under -1000 mean that the point has none.
  if (ae < -1000 || ab < -1000) return 0;
  double dt = puntos[e].tiempo.segs - puntos[b].tiempo.segs;
  if (std::fabs(dt) < 0.001) return 0;
  return (ae - ab) / dt;
}

float TVolGPS::Vario(int p) const {
  if (p < 0 || p >= NumeroPuntos()) return 0;
  // A stored value above -100 is used as it is; anything lower counts as not recorded and is
  // computed from the neighbouring points.
  if (puntos[p].vario > -100) return puntos[p].vario;
  return Calcula_Vario(p, 1);
}

float TVolGPS::Calcula_Fineza_Punto(int p) const {
  double z = Vario(p);
  // Level flight has no finite glide ratio, so 0 stands for it. Descent gives a positive ratio:
  // speed 10 with vario -1 gives 10.
  if (std::fabs(z) < 0.01) return 0;
  return -Velocidad_Punto(p) / z;
}

float TVolGPS::Calcula_Fineza_Punto_Media(int p, int w) const {
  double v = Velocidad_Punto_Inst(p, w), z = Calcula_Vario(p, w);
  if (std::fabs(z) < 0.01 || v < 0.5) return 0;
  return -v / z;
}

// Measures the slope between a point at least D behind and one at least D ahead, or the track's
// ends if they come sooner. With D at 100 and points every 20, a rise of 10 over the 200 between
// them gives 0.05. The result is held between -2 and 2.
float TVolGPS::Calcula_Pendiente_Punto(int p) const {
  int n = NumeroPuntos();
  if (p < 1 || p >= n) return 0;
  const double D = Ajuste_Float("Tracks", "Slope_Distance_To_Use", 100);
  // A negative distance marks a point without one, so the point before it becomes the centre.
  int c = puntos[p].distancia < 0 ? p - 1 : p;
  double dc = puntos[c].distancia;
  int j = c;
  while (j > 0) {
    j--;
    if (dc - puntos[j].distancia >= D) break;
  }
  int k = c;
  while (k < n - 1) {
    k++;
    if (puntos[k].distancia < 0) continue;
    if (puntos[k].distancia - dc >= D) break;
  }
  double atras = dc - puntos[j].distancia, adelante = puntos[k].distancia - dc;
  if (atras + adelante < 0.001) return 0;
  double pendiente = (puntos[k].Altura() - puntos[j].Altura()) / (atras + adelante);
  return std::max(-2.0, std::min(2.0, pendiente));
}

// ---- power

float TVolGPS::Calcula_Potencia_Tramo(int a, int b) {
  int n = NumeroPuntos();
  if (a < 0 || a >= n || b < 0 || b >= n) return 0;
  double dt = puntos[b].tiempo.segs - puntos[a].tiempo.segs;
  if (std::fabs(dt) < 0.5) return 0;
  // Power spent against gravity alone: 80 kg raised 100 m in 400 s gives 196.2 W. A descent gives
  // a negative value.
  return masa * (puntos[b].Altura() - puntos[a].Altura()) * 9.81 / dt;
}

float TVolGPS::Potencia_Punto(int p) const {
  // Almost no cadence means no pedalling, so the power is 0 whatever the slope.
  if (p >= 0 && p < NumeroPuntos() && std::fabs(puntos[p].cadencia) < 0.1) return 0;
  double z = Calcula_Vario(p, 4), v = Velocidad_Punto(p);
  // Climbing power plus air drag, which grows with the cube of speed. Going downhill can make the
  // sum negative, hence the floor at 0.
  return std::max(0.0, z * masa * 9.8 + v * v * v * factor_arrastre);
}

// ---- wind, airspeed and speed to fly

bool TVolGPS::Calcula_Vientos() {
  TCalcVientoDir estimador;
  // Stays at -1 until the estimator has a result, so points before that are stored with a negative
  // wind speed, which Punto_Con_Viento looks for.
  float viento = -1, dir = 0;
  int n = NumeroPuntos();
  bool con_aire = false;
  for (int i = 0; i < n; i++) {
    TPuntVol& p = puntos[i];
    TTemps64_UTC t = p.tiempo;
    estimador.Recalcula((float)Velocidad_Punto(i), (float)Rumbo_Punto(i), viento, dir, t);
    p.viento_vel = viento;
    // Kept in whole degrees; users of the field convert it back to radians.
    p.viento_dir = (int32_t)(dir * 180 / M_PI);
    con_aire = con_aire || p.velocidad_aire > 0.1;
  }
  // Airspeed already present on any point is kept for the whole track, because the second pass
  // would overwrite it.
  if (con_aire) return true;
  for (int i = 0; i < n; i++) {
    TPuntVol& p = puntos[i];
    double v = Velocidad_Punto(i), r = Rumbo_Punto(i);
    // Without an estimate the point keeps its ground speed.
    double w = std::max(0.0f, (float)p.viento_vel), d = p.viento_dir * M_PI / 180;
    // The wind vector is added, so its direction is the one it blows from: ground speed 10 heading
    // into a wind of 3 gives an airspeed of 13.
    vector2D aire(v * std::cos(r) + w * std::cos(d), v * std::sin(r) + w * std::sin(d));
    p.velocidad_aire = (float)aire.norma();
  }
  return true;
}

// The point where walking back from p (at most 40 points) finds a wind estimate.
static int Punto_Con_Viento(const TVolGPS& vol, int p) {
  int i = p;
  while (i > 0 && p - i < 40 && vol[i].viento_vel < 0) i--;
  // May still be a point without an estimate. Speed and direction both go through here, so they
  // come from the same point.
  return i;
}

float TVolGPS::Vel_Viento_Punto(int p) const {
  if (p < 0 || p >= NumeroPuntos()) return -1;
  return puntos[Punto_Con_Viento(*this, p)].viento_vel;
}

float TVolGPS::Dir_Viento_Punto(int p) const {
  if (p < 0 || p >= NumeroPuntos()) return -1;
  return puntos[Punto_Con_Viento(*this, p)].viento_dir;
}

float TVolGPS::Calcula_VelocidadMcCready(int p) {
  TPolar* polar = Abre_Polar();
  if (!polar) return 0;
  return polar->Vel_McCready(Vario(p), Rumbo_Punto(p), Vel_Viento_Punto(p),
                             Dir_Viento_Punto(p) * M_PI / 180, 1500.0, 15.0);
}

// ---- turning

float TVolGPS::Calcula_Angulo_Giro(int p) const {
  int n = NumeroPuntos();
  if (p <= 0 || p >= n - 2) return 0;
  vector2D ent, sal;
  int j = p - 1;
  DistanciaXY(puntos[j].coord, puntos[p].coord, ent);
  // Repeated positions give no incoming direction, so the search goes further back until the track
  // has moved.
  while (ent.norma() < 0.0001 && j > 1) {
    j--;
    DistanciaXY(puntos[j].coord, puntos[p].coord, ent);
  }
  DistanciaXY(puntos[p].coord, puntos[p + 1].coord, sal);
  double le = ent.norma(), ls = sal.norma();
  if (le < 0.0001 || ls < 0.0001) return 0;
  vector2D u = ent / le, v = sal / ls;
  // Cross product of the two unit vectors: the sine of the turn, positive to the left.
  double c = u.x * v.y - u.y * v.x;
  if (std::fabs(c) >= 1) return 0;
  double a = std::asin(c);
  // The arcsine stops at 90 degrees. A negative dot product means a sharper turn, so a sine of 0.5
  // becomes 150 degrees instead of 30, and -0.5 becomes -150.
  if (u * v < 0) a = a > 0 ? M_PI - a : -(a + M_PI);
  return a;
}

bool TVolGPS::Calcula_Vueltas(int desde, int hasta, int& izquierda, int& derecha,
                              bool& fiable) const {
  fiable = true;
  int cuartos_i = 0, cuartos_d = 0;
  double suma = 0;
  for (int p = desde + 1; p <= hasta; p++) {
    // The sum is signed, so a weave to both sides cancels out. What exceeds a quarter turn is
    // carried over to the next point.
    suma += Calcula_Angulo_Giro(p);
    if (suma > M_PI / 2) {
      cuartos_i++;
      suma -= M_PI / 2;
    }
    if (suma < -M_PI / 2) {
      cuartos_d++;
      suma += M_PI / 2;
    }
    if (p - 1 >= 0 && p < NumeroPuntos() &&
        puntos[p].tiempo.segs - puntos[p - 1].tiempo.segs > 6)
      fiable = false;
  }
  // Rounds quarters to the nearest full turn: 5 quarters give 1 turn and 6 give 2.
  izquierda = (cuartos_i + 2) / 4;
  derecha = (cuartos_d + 2) / 4;
  return true;
}

// ---- accumulated climb

float TVolGPS::Calcula_Ascension_Acumulada(int desde, int hasta, bool subida) const {
  int n = NumeroPuntos();
  if (n < 2) return 0;
  const double H = Ajuste_Float("Tracks", "Minumum_Altitude_Acumulation", 5);
  int ultimo = hasta >= 0 && hasta < n ? hasta : n - 1;
  // The reference altitude must come from a point that has one.
  int r = std::max(desde, 0);
  while (r <= ultimo && puntos[r].Altura() < -1000) r++;
  if (r > ultimo) return 0;
  double total = 0, subiendo = 0, caida = 0;
  double alt_ref = puntos[r].Altura();
  while (r < ultimo) {
    int k = r + 1;
    // Points are taken in steps that end at the first one more than 10 s or 50 m away, which keeps
    // altitude noise between close points out of the sum.
    while (k < ultimo && puntos[k].tiempo.segs - puntos[r].tiempo.segs <= 10 &&
           puntos[k].distancia - puntos[r].distancia <= 50)
      k++;
    double alt = puntos[k].Altura() >= -1000 ? puntos[k].Altura() : alt_ref;
    double h = alt - alt_ref;
    // Turning the sign round lets the same code add up descent.
    if (!subida) h = -h;
    // Small drops are subtracted from the climb without ending it; caida adds them up until the
    // next rise.
    if (h > -H) {
      subiendo += h;
      if (h < 0)
        caida += -h;
      else
        caida = 0;
    }
    // The climb closes on one big drop, on a run of small ones or at the last point, and counts if
    // it exceeds H. With H at 5, steps of +4, +4, -2, +3 and then -6 add 9 to the total.
    if (h < -H || caida > H || k == ultimo) {
      if (subiendo > H) total += subiendo;
      subiendo = 0;
    }
    r = k;
    alt_ref = alt;
  }
  return total;
}

// ---- velocity and accelerations

bool TVolGPS::Obten_Velocidad_vec3D(vector3D& v, int p) const {
  v = vector3D(0, 0, 0);
  int n = NumeroPuntos();
  if (p < 0 || p >= n || n < 2) return false;
  // Uses the points on both sides, or the point itself at either end of the track.
  int a = p > 0 ? p - 1 : p, b = p < n - 1 ? p + 1 : p;
  double dt = puntos[b].tiempo.segs - puntos[a].tiempo.segs;
  if (std::fabs(dt) < 0.001) return false;
  vector2D cuerda = Pos_Proy(b) - Pos_Proy(a);
  vector2D vel = cuerda / dt;
  if (a == p - 1 && b == p + 1) {
    // The chord cuts the corner, so the speed is scaled by path over chord: two legs of 10 at a
    // right angle have a chord of 14.1 and a factor of 1.41. Very short chords are left alone, as
    // the factor would grow without limit.
    double lc = cuerda.norma();
    if (lc > 1)
      vel = vel * (((Pos_Proy(p) - Pos_Proy(a)).norma() +
                    (Pos_Proy(b) - Pos_Proy(p)).norma()) /
                   lc);
  }
  v = vector3D(vel.x, vel.y, 0);
  return true;
}

bool TVolGPS::AceleracionesRadios_Punto(int p, float& radio, float& lateral, float& longitudinal,
                                        bool ancha, vector3D& acc) {
  radio = lateral = longitudinal = 0;
  acc = vector3D(0, 0, 0);
  int n = NumeroPuntos();
  if (p <= 1 || p >= n) return false;
  int k = ancha ? 4 : 3;
  int a = std::max(p - k, 1), b = std::min(p + k, n - 1);
  // With sparse points, more than 1.5 s apart on average, the narrow window shrinks to one point
  // each side so that it does not span too much time.
  if (!ancha && b > a && (puntos[b].tiempo.segs - puntos[a].tiempo.segs) / (b - a) > 1.5) {
    a = std::max(p - 1, 1);
    b = std::min(p + 1, n - 1);
  }
  vector3D suma(0, 0, 0);
  int pares = 0;
  for (int i = a; i < b; i++) {
    double dt = puntos[i + 1].tiempo.segs - puntos[i].tiempo.segs;
    if (dt <= 0.001) continue;
    vector3D v0, v1;
    Obten_Velocidad_vec3D(v0, i);
    Obten_Velocidad_vec3D(v1, i + 1);
    suma = suma + (v1 - v0) * (1 / dt);
    pares++;
  }
  if (pares == 0) return false;
  acc = suma * (1.0 / pares);
  // Turns a heading, clockwise from north, into an angle counterclockwise from the x axis.
  double o = M_PI / 2 - Calcula_Rumbo_Punto(p);
  // Projected on the left-hand normal and negated, so positive is to the right: heading north, it
  // equals acc.x.
  lateral = (float)-(acc.x * std::cos(o + M_PI / 2) + acc.y * std::sin(o + M_PI / 2));
  longitudinal = (float)(acc.x * std::cos(o) + acc.y * std::sin(o));
  double v = Velocidad_Punto_Inst(p, 1);
  // The radius carries the sign of the lateral acceleration, and 0 stands for a straight line.
  // Speed 10 with lateral 2 gives 50.
  radio = std::fabs(lateral) < 0.0001 ? 0 : (float)(v * v / lateral);
  return true;
}

// ---- area, kilometre posts and times along the track

double TVolGPS::Area_Track() const {
  int n = NumeroPuntos();
  if (n < 3) return 0;
  // Spherical transverse Mercator on the first point's meridian.
  const double R = 6371000;
  double lon0 = puntos[0].coord.Lon() * M_PI / 180;
  std::vector<vector2D> xy(n);
  for (int i = 0; i < n; i++) {
    double lat = puntos[i].coord.Lat() * M_PI / 180, lon = puntos[i].coord.Lon() * M_PI / 180;
    double b = std::cos(lat) * std::sin(lon - lon0);
    xy[i].x = R / 2 * std::log((1 + b) / (1 - b));
    xy[i].y = R * std::atan2(std::tan(lat), std::cos(lon - lon0));
  }
  double area = 0;
  for (int j = 0; j < n; j++) {
    // The first point is paired with the last to close the outline. The sum is signed: positive
    // when the track runs clockwise.
    const vector2D& a = xy[j == 0 ? n - 1 : j - 1];
    area += (xy[j].x - a.x) * (xy[j].y + a.y) / 2;
  }
  return area;
}

double TVolGPS::Duracion_Entre_Posiciones(float d1, float d2) const {
  auto tiempo = [this](double d) {
    int e = Posicion_Distancia(d);
    if (e < 0 || e >= NumeroPuntos()) return 0.0;
    double t = puntos[e].tiempo.segs, v = Velocidad_Punto(e);
    // Goes back from the point found to the exact distance at that point's speed: passing 1010 at
    // second 100 at speed 5 puts distance 1000 at second 98.
    if (v > 0) t -= (puntos[e].distancia - d) / v;
    return t;
  };
  // Negative when d1 is reached before d2.
  return tiempo(d1) - tiempo(d2);
}

// ---- least squares

bool Resuelve_Equacion_Sobredimensionada(const TMatrizNM& A, const double* b, double* x) {
  // Solves the normal equations, At·A·x = At·b, which needs more rows than columns. x is left
  // untouched on failure.
  if (A.filas <= A.columnas) return false;
  TMatrizNM At(A.columnas, A.filas);
  A.Transpuesta(At);
  vectorN vb(A.filas);
  for (int i = 0; i < A.filas; i++) vb[i] = b[i];
  vectorN sol(A.columnas);
  if (!Resuelve_Sistema_Equaciones(At * A, At * vb, sol)) return false;
  for (int i = 0; i < A.columnas; i++) x[i] = sol[i];
  return true;
}

// Finds n speeds from n - 1 averages and n - 1 increments. Each pair of neighbours gives two
// equations: x[i+1] - x[i] = pasos[i], and their mean = medias[i]. Two speeds give a square 2 by 2
// system, which the solver rejects, so a result needs n of at least 3.
bool Calculate_Real_Speed(int n, const double* medias, const double* pasos, double* x) {
  if (n <= 1) return false;
  int filas = 2 * n - 2;
  TMatrizNM A(filas, n);
  A.SetTodos(0);
  std::vector<double> b(filas);
  for (int i = 0; i < n - 1; i++) {
    A[2 * i][i] = 1;
    A[2 * i][i + 1] = -1;
    b[2 * i] = -pasos[i];
    A[2 * i + 1][i] = 0.5;
    A[2 * i + 1][i + 1] = 0.5;
    b[2 * i + 1] = medias[i];
  }
  return Resuelve_Equacion_Sobredimensionada(A, b.data(), x);
}

float TVolGPS::Max_Vario() const {
  double m = std::fabs(vario_max_guardado);
  // The stored value counts when its size is from 1 up to 10000; otherwise the computed one is
  // used. Min_Vario follows the same rule.
  return m >= 1 && m < 10000 ? vario_max_guardado : (float)vario_max;
}

float TVolGPS::Min_Vario() const {
  double m = std::fabs(vario_min_guardado);
  return m >= 1 && m < 10000 ? vario_min_guardado : (float)vario_min;
}

bool TVolGPS::CalculaPendientes_Ruta(int wpt, double dist_siguiente, double dist_final,
                                     double dist_hecha, double altura, float& pend_final,
                                     float& pend_siguiente, float& pend_delante) const {
  int n = Numero();
  // The track is itself the list of waypoints, so these indices refer to waypoints and not to
  // track points.
  if (!Existe(wpt + 1) || n < 1 || !Existe(n - 1)) return false;
  const double A = Ajuste_Float("Tracks", "DistanceForSlopeNextDist", 1000);
  const TBalizasBase& wpts = *this;
  pend_siguiente =
      dist_siguiente == 0 ? -10 : (float)((wpts[wpt + 1].posicion.altura - altura) / dist_siguiente);
  // A slope of -10 marks a distance of zero, where no slope exists.
  pend_final = dist_final == 0 ? -10 : (float)((wpts[n - 1].posicion.altura - altura) / dist_final);
  int k = Posicion_Distancia(dist_hecha + A);
  // When no track point lies that far ahead, the present altitude is used and the slope ahead is
  // 0.
  double alt_delante = k >= 0 && k < NumeroPuntos() ? puntos[k].Altura() : altura;
  pend_delante = (float)((alt_delante - altura) / A);
  return true;
}

// ---- kilometre posts

void TVolGPS::Crea_Pk_Punt(int i, double pk) {
  if (i < 0 || i >= NumeroPuntos()) return;
  DString texto;
  // Calcula_Pk_Punt reads this text back, so the "PK " prefix and the number after it must match
  // in both places.
  texto.Dsprintf("PK %g", pk);
  puntos[i].Asocia_Icono_Descr("internal", "pktrk", texto.c_str());
}

double TVolGPS::Calcula_Pk_Punt(int i) {
  if (i < 0 || i >= NumeroPuntos()) return 0;
  for (int j = i; j >= 0; j--) {
    if (!puntos[j].contenedor) continue;
    DString c = puntos[j].contenedor->Comentario();
    if (strncmp(c.c_str(), "PK ", 3) != 0) continue;
    // Adds the distance since the nearest earlier post to its number: a post "PK 12" at 3000 m
    // gives 14.5 at 5500 m. Without a post, the count starts at the first point.
    return (puntos[i].distancia - puntos[j].distancia) / 1000.0 + Datof(c.c_str() + 3, false);
  }
  return (puntos[i].distancia - puntos[0].distancia) / 1000.0;
}

bool TVolGPS::Calcula_Aceleraciones_Puntos() {
  float radio, lateral, longitudinal;
  for (int i = 0; i < NumeroPuntos(); i++) {
    vector3D a = puntos[i].aceleracion;
    // On failure the vector comes back as zero, so points where nothing can be computed lose any
    // earlier value.
    AceleracionesRadios_Punto(i, radio, lateral, longitudinal, true, a);
    puntos[i].aceleracion = a;
  }
  texto_firma = "";
  TeModifique();
  return true;
}

// ---- editing the drawn segments

void TVolGPS::Crea_Nuevo_Tramo(int p) {
  int n = NumeroPuntos();
  if (p < 0 || p >= n || !(puntos[p].flags_punt.flags & TFlagsPunt::UNIDO)) return;
  // The point is duplicated so that the old segment ends and the new one begins at the same place.
  auto* nuevo = new TPuntVol(puntos[p]);
  nuevo->flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  TDatosTramoTrack& datos = nuevo->Tramo();
  Anyade_Punto(*nuevo, p + 1, false);
  // A colour unlike its neighbours'.
  Vector<uint32_t> usados;
  int ini = Punto_Inicio_Tramo(p);
  if (puntos[ini].tramo) usados.Anyade(puntos[ini].tramo->color.color);
  int fin = Punto_Final_Tramo(p + 1);
  if (fin + 1 < NumeroPuntos() && puntos[fin + 1].tramo) usados.Anyade(puntos[fin + 1].tramo->color.color);
  if (usados.Numero() == 0) usados.Anyade(color_vol.color);
  TColorIG c;
  // Gives up after 100 tries and accepts the last colour, even if a neighbour has it.
  for (int k = 0; k < 100; k++) {
    c = TColoresIG::Siguiente_Color_Predeterminado_NoW();
    bool repetido = false;
    for (int u = 0; u < usados.Numero(); u++) repetido = repetido || usados[u] == c.color;
    if (!repetido) break;
  }
  datos.color = c;
  SetHdrTramo0();
  TeModifique();
}

void TVolGPS::Elimina_Tramo(int p) {
  int n = NumeroPuntos();
  if (p < 0 || p >= n) return;
  // The segment runs up to the next point with segment data. Unlike in Punto_Final_Tramo, an
  // unjoined point inside it does not end it.
  int ini = Punto_Inicio_Tramo(p), fin = ini;
  while (fin + 1 < n && !puntos[fin + 1].tramo) fin++;
  // Deleted from the back so that the indices still to be removed stay valid.
  for (int i = fin; i >= ini; i--) puntos.EliminaEx(i, true, true);
  recalcular = true;
  Recalculate(true);
  LeeHdrTramo0();
  TeModifique();
}

bool TVolGPS::Cancela_Tramos(bool solo_cercanos) {
  bool cambio = false;
  // Starts at 1 because the first point has no earlier one to join.
  for (int i = 1; i < NumeroPuntos(); i++) {
    TPuntVol& q = puntos[i];
    if (!q.tramo) continue;
    // With solo_cercanos, cuts where the track jumps 25 or more are kept.
    if (solo_cercanos && Distancia(puntos[i - 1].coord, q.coord, DIST_CIRCULO_MAXIMO) >= 25) continue;
    delete q.tramo;
    q.tramo = nullptr;
    q.flags_punt.flags |= TFlagsPunt::UNIDO;
    cambio = true;
  }
  if (!cambio) return false;
  LeeHdrTramo0();
  TeModifique();
  return true;
}

void TVolGPS::Tramos_Cancelar_Microcortes() {
  bool cambio = false;
  for (int i = 1; i < NumeroPuntos(); i++) {
    TPuntVol& q = puntos[i];
    // Points with segment data are real starts and stay cut; the breaks without data are joined.
    if (q.tramo || (q.flags_punt.flags & TFlagsPunt::UNIDO)) continue;
    q.flags_punt.flags |= TFlagsPunt::UNIDO;
    cambio = true;
  }
  if (!cambio) return;
  LeeHdrTramo0();
  TeModifique();
}
