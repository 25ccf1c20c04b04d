/*
 * Builds, joins, reverses and measures the list of points that a road route search yields, and
 * answers the route's computation figures as display fields. Each point describes the stretch that
 * leaves it, so reversing or merging points has to move link data along with them. Arrows have a
 * single owner and pass from point to point on copying. The total length is cached in
 * total_length, where a negative value means unknown.
 */
#include "MotorVarno/routing/ruta_onroad.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "MotorVarno/elementos/campos_ruta.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/polilineas/polilineas_coords.h"

// ---- one point

void TPuntRutaOnRoad::Copia(const TPuntRutaOnRoad& o) {
  node = o.node;
  aux_id = o.aux_id;
  link = o.link;
  length = o.length;
  speed = o.speed;
  time = o.time;
  road_class = o.road_class;
  extra = o.extra;
  fast = o.fast;
  valid = o.valid;
  attached = o.attached;
  // Two points must not hold the same arrow, or both destructors would delete it. The field is
  // mutable so that a const source can let go.
  o.attached = nullptr;
}

TPuntRutaOnRoad& TPuntRutaOnRoad::operator=(const TPuntRutaOnRoad& o) {
  // Without this test a self-assignment would delete the point's own arrow.
  if (this == &o) return *this;
  delete attached;
  attached = nullptr;
  Copia(o);
  return *this;
}

TPuntRutaOnRoad::~TPuntRutaOnRoad() { delete attached; }

void TPuntRutaOnRoad::SetAttached(TPolilineaCoords* p) {
  // Setting the arrow already held must not delete it.
  if (p == attached) return;
  delete attached;
  attached = p;
}

// ---- the path

TPuntRutaOnRoad& TRutaOnRoad::Anyade(int node, int link, float length, float speed, int8_t road_class, int extra) {
  TPuntRutaOnRoad& p = VectorQ<TPuntRutaOnRoad>::Anyade();
  // Inline storage may hand back a slot used before.
  p = TPuntRutaOnRoad();
  p.node = node;
  p.link = link;
  p.length = length;
  // The floor keeps the division below finite: 500 m at 0.5 m/s is stored as speed 1 and 500 s.
  p.speed = std::max(1.0f, speed);
  p.time = p.length / p.speed;
  p.road_class = road_class;
  p.extra = extra;
  p.fast = p.speed > 20 ? 1 : 0;
  total_length = -1;
  return p;
}

TPuntRutaOnRoad& TRutaOnRoad::Anyade_Paso(float length, float speed, float time, TPolilineaCoords* arrow) {
  TPuntRutaOnRoad& p = Anyade(-1, -1, length, speed, 0, -1);
  // Anyade works out a time from length and speed; the caller's time then replaces it.
  p.time = time;
  p.SetAttached(arrow);
  return p;
}

void TRutaOnRoad::Invierte() {
  const int n = Numero();
  if (n >= 2) {
    VectorQ<TPuntRutaOnRoad>::Invierte();
    // After reversing A-B-C to C-B-A, the link B-C sits on B and A-B on A, each one point too
    // late. Taking from the next point in rising order puts B-C on C and A-B on B before their
    // source is overwritten. Node and arrow stay with their point.
    for (int i = 0; i + 1 < n; i++) {
      TPuntRutaOnRoad& a = (*this)[i];
      const TPuntRutaOnRoad& b = (*this)[i + 1];
      a.link = b.link;
      a.length = b.length;
      a.speed = b.speed;
      a.time = b.time;
      a.road_class = b.road_class;
      a.extra = b.extra;
      a.fast = b.fast;
    }
  }
  if (n >= 1) {
    TPuntRutaOnRoad& u = (*this)[n - 1];
    u.link = -1;
    u.length = 0;
  }
}

void TRutaOnRoad::Fusiona(int c, int d) {
  if (d != c + 1 || !Existe(c) || !Existe(d)) return;
  TPuntRutaOnRoad& a = (*this)[c];
  const TPuntRutaOnRoad& b = (*this)[d];
  a.length += b.length;
  a.time += b.time;
  // The mean over the joint stretch: 100 m in 10 s and 300 m in 10 s give 400 / 20 = 20 m/s,
  // whatever the two speeds were.
  a.speed = a.time > 0 ? a.length / a.time : 0;
  a.road_class = std::max(a.road_class, b.road_class);
  a.fast = b.fast;
  // Last use of b is above, since it refers to the point removed here.
  EliminaEx(d, true, true);
  // With 5 waypoints detailed, losing point 3 leaves 4; losing point 5 or a later one changes
  // nothing.
  if (detailed_wpts > d) detailed_wpts--;
}

void TRutaOnRoad::Devora(TRutaOnRoad& o) {
  // The sum is known only when both parts are; otherwise DistanciaTotal adds up the lengths again.
  total_length = total_length >= 0 && o.total_length >= 0 ? total_length + o.total_length : -1;
  const double guarda = total_length;
  for (int i = 0; i < o.Numero(); i++) {
    if (!o.Existe(i)) continue;
    // The base append is used because this class's own would recompute the time and drop the
    // cached length.
    TPuntRutaOnRoad& p = VectorQ<TPuntRutaOnRoad>::Anyade();
    p = o[i];
  }
  total_length = guarda;
}

double TRutaOnRoad::DuracionTotal() const {
  double s = 0;
  for (int i = 0; i < Numero(); i++)
    if (Existe(i)) s += (*this)[i].time;
  return s;
}

double TRutaOnRoad::DistanciaTotal() {
  // A length written straight into a point does not reset the cache; whoever does so must set
  // total_length to -1.
  if (total_length >= 0) return total_length;
  double s = 0;
  for (int i = 0; i < Numero(); i++)
    if (Existe(i)) s += (*this)[i].length;
  total_length = s;
  return s;
}

// Flat storage is counted by its capacity in points, the other kind by its points plus a pointer
// per slot. Arrows are left out.
int TRutaOnRoad::MemoriaUsada() const {
  int m = (int)sizeof(*this);
  if (Plano())
    m += Maximo() * (int)sizeof(TPuntRutaOnRoad);
  else
    m += Numero() * (int)sizeof(TPuntRutaOnRoad) + Maximo() * (int)sizeof(void*);
  return m;
}

namespace {

// Minutes and seconds with milliseconds.
void Minutos(float segundos, DString& t) {
  // Rounding to whole milliseconds first lets the carry through: 59.9996 s becomes 60000 and shows
  // as 01:00.000. Minutes do not turn into hours, so 3700 s shows as 61:40.000.
  const int ms = (int)std::lround(std::max(0.0f, segundos) * 1000.0);
  char b[48];
  std::snprintf(b, sizeof b, "%02d:%02d.%03d", ms / 60000, (ms / 1000) % 60, ms % 1000);
  t = b;
}

}  // namespace

bool TRutaOnRoad::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo&) {
  auto Tiempo = [&](float t) {
    v.numero = t;
    Minutos(t, v.texto);
    return true;
  };
  auto Entero = [&](int n) {
    v.numero = n;
    v.texto = "";
    v.texto << n;
    return true;
  };
  switch (campo) {
    case CAMPOVOL_duracion: {
      v.numero = DuracionTotal();
      // Fractions are cut, not rounded: 3725.9 s shows as 01:02:05.
      const int s = (int)v.numero;
      char b[48];
      std::snprintf(b, sizeof b, "%02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
      v.texto = b;
      return true;
    }
    case CAMPORUTA_timecalc_total: return Tiempo(timecalc_total);
    case CAMPORUTA_timecalc_red1: return Tiempo(timecalc_red1);
    case CAMPORUTA_timecalc_red0: return Tiempo(timecalc_red0);
    case CAMPORUTA_calc_retrys_tot: return Entero(calc_retrys_tot);
    case CAMPORUTA_calc_retrys_parc: return Entero(calc_retrys_parc);
    case CAMPORUTA_timecalc_red0_search: return Tiempo(timecalc_red0_search);
    case CAMPORUTA_timecalc_red0_ints: return Tiempo(timecalc_red0_ints);
    case CAMPORUTA_timecalc_red0_back: return Tiempo(timecalc_red0_back);
    case CAMPORUTA_timecalc_red0_wpts: return Tiempo(timecalc_red0_wpts);
    case CAMPORUTA_timecalc_red0_polys: return Tiempo(timecalc_red0_polys);
    case CAMPORUTA_reloads:
      v.numero = reloads;
      v.texto = "";
      v.texto.Dsprintf("%g", (double)reloads);
      return true;
    case CAMPORUTA_max_branch: return Entero(max_branch);
    case CAMPORUTA_visited_nodes: return Entero(visited_nodes);
    // The value is left untouched here.
    default: return false;
  }
}
