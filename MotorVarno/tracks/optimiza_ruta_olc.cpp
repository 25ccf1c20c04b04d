#include "MotorVarno/tracks/optimiza_ruta_olc.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <queue>
#include <unordered_map>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_grados.h"

namespace optimiza_olc {

constexpr double kGrado = 3.141592653589793 / 180;
// Nodes of this many fixes or fewer are not split: their combinations are tried one by one.
constexpr int kHojaFijos = 4;
// Past this many boxes waiting, each box taken is searched to its end before the next.
constexpr size_t kColaMaxima = 1 << 16;
// Boxes searched and routes measured (a second or two) before the tolerance doubles: three
// doublings keep 2e-4 within 0.1%. The tolerance stops doubling at the maximum.
constexpr long kPresupuesto = 1 << 23;
constexpr double kToleranciaMaxima = 0.02;
// Routes measured in float sums must pass the rules the claim checks again: a hair of margin.
constexpr double kMargen = 1e-6;

struct TCaja {
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  void Anyade(const double* p) {
    for (int k = 0; k < 3; k++) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
  }
  void Anyade(const TCaja& c) {
    for (int k = 0; k < 3; k++) lo[k] = std::min(lo[k], c.lo[k]), hi[k] = std::max(hi[k], c.hi[k]);
  }
  double Diagonal2() const {
    double s = 0;
    for (int k = 0; k < 3; k++) s += (hi[k] - lo[k]) * (hi[k] - lo[k]);
    return s;
  }
};

double Cuerda_Max2(const TCaja& a, const TCaja& b) {
  double s = 0;
  for (int k = 0; k < 3; k++) {
    const double d = std::max(a.hi[k] - b.lo[k], b.hi[k] - a.lo[k]);
    s += d * d;
  }
  return s;
}

double Cuerda_Min2(const TCaja& a, const TCaja& b) {
  double s = 0;
  for (int k = 0; k < 3; k++) {
    const double d = std::max(0.0, std::max(a.lo[k] - b.hi[k], b.lo[k] - a.hi[k]));
    s += d * d;
  }
  return s;
}

// Metres of great circle for a chord of the unit sphere, given squared.
double Arco(double cuerda2) {
  const double c = std::sqrt(std::max(0.0, cuerda2)) * 0.5;
  return 2 * radio_tierra_distancias * std::asin(std::min(1.0, c));
}

// An upper bound in metres for a chord bound: rounding must never cut a bound below the truth.
double Arco_Sup(double cuerda2) { return Arco(cuerda2) * (1 + 1e-12) + 1e-6; }

// The closest pair between the fixes up to one index and those from another.
struct TCierre {
  double d2 = -1;  // squared chord; below 0 not computed
  double techo2 = 0;  // d2 is exact when below it
  int s = -1, e = -1;
};

class TBuscador {
 public:
  TBuscador(const TPuntoCoord* pts, int num, const TReglasCierre& r) : n(num), reglas(r) {
    v.resize((size_t)n);
    for (int i = 0; i < n; i++) {
      TPuntoGrados g;
      pts[i].A_Grados(g, -1);
      const double la = g.y * kGrado, lo = g.x * kGrado;
      v[(size_t)i] = {std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
    }
    P = 1;
    while (P < n) P *= 2;
    caja.assign((size_t)2 * P, TCaja());
    ini.assign((size_t)2 * P, 0);
    fin.assign((size_t)2 * P, -1);
    for (int i = 0; i < P; i++) {
      ini[(size_t)(P + i)] = i;
      fin[(size_t)(P + i)] = i < n ? i : -1;
      if (i < n) caja[(size_t)(P + i)].Anyade(v[(size_t)i].data());
    }
    for (int t = P - 1; t >= 1; t--) {
      ini[(size_t)t] = ini[(size_t)2 * t];
      fin[(size_t)t] = std::max(fin[(size_t)2 * t], fin[(size_t)2 * t + 1]);
      caja[(size_t)t] = caja[(size_t)2 * t];
      caja[(size_t)t].Anyade(caja[(size_t)2 * t + 1]);
    }
    pre.resize((size_t)n);
    suf.resize((size_t)n);
    for (int i = 0; i < n; i++) {
      if (i) pre[(size_t)i] = pre[(size_t)i - 1];
      pre[(size_t)i].Anyade(v[(size_t)i].data());
    }
    for (int i = n - 1; i >= 0; i--) {
      if (i + 1 < n) suf[(size_t)i] = suf[(size_t)i + 1];
      suf[(size_t)i].Anyade(v[(size_t)i].data());
    }
  }

  double Cuerda2(int a, int b) const {
    const auto &p = v[(size_t)a], &q = v[(size_t)b];
    const double x = p[0] - q[0], y = p[1] - q[1], z = p[2] - q[2];
    return x * x + y * y + z * z;
  }
  double Arco_Fijos(int a, int b) const { return Arco(Cuerda2(a, b)); }

  // The closest pair s <= i, e >= k, exact when closer than techo2 (else d2 >= techo2).
  const TCierre& Cierre(int i, int k, double techo2) {
    TCierre& c = cierres[((uint64_t)(uint32_t)i << 32) | (uint32_t)k];
    if (c.d2 >= 0 && (c.d2 < c.techo2 || techo2 <= c.techo2)) return c;
    c_i = i, c_k = k;
    mejor2 = techo2, mejor_s = mejor_e = -1;
    Cierre_Rec(1, 1);
    c.techo2 = techo2;
    c.d2 = mejor2;
    c.s = mejor_s, c.e = mejor_e;
    return c;
  }

  // The fix s < i farthest from i (antes) or e > i farthest from i, with its squared chord: a
  // free route's start and finish are fixes of their own.
  double Lejano(int i, bool antes, int& donde) {
    auto& memo = antes ? lejos_antes : lejos_despues;
    if (memo.empty()) memo.assign((size_t)n, std::make_pair(-1.0, -1));
    auto& m = memo[(size_t)i];
    if (m.first < 0) {
      l_i = antes ? i - 1 : i + 1, l_antes = antes, mejor2 = -1, mejor_s = -1;
      TCaja punto;
      punto.Anyade(v[(size_t)i].data());
      Lejano_Rec(1, punto);
      m = {std::max(0.0, mejor2), mejor_s};
    }
    donde = m.second;
    return m.first;
  }

  // The largest squared chord between a fix s <= i (antes) or s >= i and any point of the box
  // of node t: how far a start or finish can lie from the turn points of t (i the last fix a
  // start may take, or the first a finish may).
  double Lejano_Nodo(int t, int i, bool antes) {
    const uint64_t clave = (((uint64_t)(uint32_t)t << 32) | (uint32_t)i) * 2 + (antes ? 1 : 0);
    auto it = lejos_nodo.find(clave);
    if (it != lejos_nodo.end()) return it->second;
    l_i = i, l_antes = antes, mejor2 = -1, mejor_s = i;
    Lejano_Rec(1, caja[(size_t)t]);
    return lejos_nodo[clave] = std::max(0.0, mejor2);
  }

  int n, P;
  const TReglasCierre& reglas;
  std::vector<std::array<double, 3>> v;
  std::vector<TCaja> caja, pre, suf;
  std::vector<int> ini, fin;

 private:
  bool Pequenyo(int t) const { return t >= P || fin[(size_t)t] - ini[(size_t)t] < 8; }

  void Cierre_Rec(int a, int b) {
    if (Cuerda_Min2(caja[(size_t)a], caja[(size_t)b]) >= mejor2) return;
    const bool pa = Pequenyo(a), pb = Pequenyo(b);
    if (pa && pb) {
      const int s1 = std::min(fin[(size_t)a], c_i), e0 = std::max(ini[(size_t)b], c_k);
      for (int s = ini[(size_t)a]; s <= s1; s++)
        for (int e = e0; e <= fin[(size_t)b]; e++) {
          const double d = Cuerda2(s, e);
          if (d < mejor2) mejor2 = d, mejor_s = s, mejor_e = e;
        }
      return;
    }
    const bool parte_a = !pa && (pb || fin[(size_t)a] - ini[(size_t)a] >= fin[(size_t)b] - ini[(size_t)b]);
    int h[2];
    int nh = 0;
    for (int c = 0; c < 2; c++) {
      const int t = parte_a ? 2 * a + c : 2 * b + c;
      if (fin[(size_t)t] < ini[(size_t)t]) continue;
      if (parte_a ? ini[(size_t)t] > c_i : fin[(size_t)t] < c_k) continue;
      h[nh++] = t;
    }
    const int otro = parte_a ? b : a;
    if (nh == 2 && Cuerda_Min2(caja[(size_t)h[1]], caja[(size_t)otro]) <
                       Cuerda_Min2(caja[(size_t)h[0]], caja[(size_t)otro]))
      std::swap(h[0], h[1]);
    for (int c = 0; c < nh; c++) parte_a ? Cierre_Rec(h[c], b) : Cierre_Rec(a, h[c]);
  }

  void Lejano_Rec(int t, const TCaja& punto) {
    if (fin[(size_t)t] < ini[(size_t)t]) return;
    if (l_antes ? ini[(size_t)t] > l_i : fin[(size_t)t] < l_i) return;
    if (Cuerda_Max2(caja[(size_t)t], punto) <= mejor2) return;
    if (Pequenyo(t)) {
      const int a = l_antes ? ini[(size_t)t] : std::max(ini[(size_t)t], l_i);
      const int b = l_antes ? std::min(fin[(size_t)t], l_i) : fin[(size_t)t];
      for (int s = a; s <= b; s++) {
        TCaja fijo;
        fijo.Anyade(v[(size_t)s].data());
        const double d = Cuerda_Max2(fijo, punto);
        if (d > mejor2) mejor2 = d, mejor_s = s;
      }
      return;
    }
    int h0 = 2 * t, h1 = 2 * t + 1;
    if (Cuerda_Max2(caja[(size_t)h1], punto) > Cuerda_Max2(caja[(size_t)h0], punto)) std::swap(h0, h1);
    Lejano_Rec(h0, punto);
    Lejano_Rec(h1, punto);
  }

  std::unordered_map<uint64_t, TCierre> cierres;
  std::unordered_map<uint64_t, double> lejos_nodo;
  std::vector<std::pair<double, int>> lejos_antes, lejos_despues;
  int c_i = 0, c_k = 0, l_i = 0;
  bool l_antes = true;
  double mejor2 = 0;
  int mejor_s = -1, mejor_e = -1;
};

// One box of the search: a tree node per turn point and the bound of its scored distance.
struct TNodoBB {
  double cota;
  std::array<int, 4> t;
  bool operator<(const TNodoBB& o) const { return cota < o.cota; }
};

class TBranchBound {
 public:
  TBranchBound(TBuscador& b, int k, bool cerrado, bool fai, bool extremos, double tol)
      : B(b), K(k), closed(cerrado), es_fai(fai), ext(extremos), factor(1 + tol) {}

  // The best value found (metres) and its turn points; false when stopped.
  bool Busca(TMonitorProc& monitor) {
    if (monitor.HayStop()) return false;
    TNodoBB raiz{0, {1, 1, 1, 1}};
    raiz.cota = Cota(raiz.t);
    if (raiz.cota > 0) cola.push(raiz);
    long vueltas = 0;
    std::vector<TNodoBB> pila;
    while (!cola.empty()) {
      TNodoBB nodo = cola.top();
      cola.pop();
      if (nodo.cota <= mejor * factor) break;
      // Once the queue is long, a box is searched depth first to its end, which keeps the
      // queue in the cache; until a route is found, the search dives down the better child.
      const bool profundo = cola.size() > kColaMaxima;
      pila.assign(1, nodo);
      while (!pila.empty()) {
        nodo = pila.back();
        pila.pop_back();
        if (nodo.cota <= mejor * factor) continue;
        if ((++vueltas & 1023) == 0 && monitor.HayStop()) return false;
        // Along straight stretches countless routes tie within the tolerance and no bound
        // parts them: past each budget of boxes the tolerance doubles, so that the search
        // ends, its route still one that exists.
        if (++trabajo >= kPresupuesto) {
          trabajo = 0;
          if (factor < 1 + kToleranciaMaxima) factor = 1 + 2 * (factor - 1);
        }
        const int m = Divisible(nodo.t);
        if (m < 0) {
          Evalua(nodo.t);
          continue;
        }
        TNodoBB h[2];
        int nh = 0;
        for (int c = 0; c < 2; c++) {
          TNodoBB x{0, nodo.t};
          x.t[(size_t)m] = 2 * nodo.t[(size_t)m] + c;
          if (B.fin[(size_t)x.t[(size_t)m]] < B.ini[(size_t)x.t[(size_t)m]]) continue;
          x.cota = Cota(x.t);
          if (x.cota > mejor * factor) h[nh++] = x;
        }
        if (nh == 2 && h[1].cota > h[0].cota) std::swap(h[0], h[1]);
        // The better child on top of the stack, or both into the queue.
        if (profundo) {
          for (int c = nh - 1; c >= 0; c--) pila.push_back(h[c]);
        } else if (mejor <= 0 && nh > 0) {
          if (nh == 2) cola.push(h[1]);
          pila.push_back(h[0]);
        } else {
          for (int c = 0; c < nh; c++) cola.push(h[c]);
        }
      }
    }
    return true;
  }

  double mejor = 0;
  std::array<int, 4> fijos{{-1, -1, -1, -1}};

 private:
  // The ranges of the turn points in the box, each past the one before; false when empty.
  bool Rangos(const std::array<int, 4>& t, int* lo, int* hi) const {
    for (int m = 0; m < K; m++) lo[m] = B.ini[(size_t)t[(size_t)m]], hi[m] = B.fin[(size_t)t[(size_t)m]];
    // A free route's start lies before its first turn point, its finish after the last.
    if (ext && !closed) lo[0] = std::max(lo[0], 1), hi[K - 1] = std::min(hi[K - 1], B.n - 2);
    for (int m = 1; m < K; m++) lo[m] = std::max(lo[m], lo[m - 1] + 1);
    for (int m = K - 2; m >= 0; m--) hi[m] = std::min(hi[m], hi[m + 1] - 1);
    for (int m = 0; m < K; m++)
      if (lo[m] > hi[m]) return false;
    return true;
  }

  const TCaja& C(const std::array<int, 4>& t, int m) const { return B.caja[(size_t)t[(size_t)m]]; }

  double Cota(const std::array<int, 4>& t) {
    int lo[4], hi[4];
    if (!Rangos(t, lo, hi)) return -1;
    if (!closed) {
      double s = 0;
      for (int m = 0; m + 1 < K; m++) s += Arco_Sup(Cuerda_Max2(C(t, m), C(t, m + 1)));
      if (ext) {
        // The prefix and suffix boxes first: when they cannot lift the bound over the best
        // route, the fixes need not be searched.
        const double rapida = s + Arco_Sup(Cuerda_Max2(B.pre[(size_t)hi[0] - 1], C(t, 0))) +
                              Arco_Sup(Cuerda_Max2(C(t, K - 1), B.suf[(size_t)lo[K - 1] + 1]));
        if (rapida <= mejor * factor) return rapida;
        s += Arco_Sup(B.Lejano_Nodo(t[0], hi[0] - 1, true)) +
             Arco_Sup(B.Lejano_Nodo(t[(size_t)K - 1], lo[K - 1] + 1, false));
      }
      return s;
    }
    double T;
    if (K == 2) {
      T = 2 * Arco_Sup(Cuerda_Max2(C(t, 0), C(t, 1)));
    } else {
      const double l[3] = {Arco_Sup(Cuerda_Max2(C(t, 0), C(t, 1))), Arco_Sup(Cuerda_Max2(C(t, 1), C(t, 2))),
                           Arco_Sup(Cuerda_Max2(C(t, 2), C(t, 0)))};
      T = l[0] + l[1] + l[2];
      if (es_fai) {
        // Every leg at least 0.28 of the perimeter S: S is at most the shortest longest leg
        // over 0.28, and the legs' least lengths must fit, each raised to 0.28 S, within S.
        // That sum less S only falls as S grows, so the largest S that passes is the bound.
        T = std::min(T, std::min(l[0], std::min(l[1], l[2])) / 0.28);
        const double m[3] = {Arco(Cuerda_Min2(C(t, 0), C(t, 1))), Arco(Cuerda_Min2(C(t, 1), C(t, 2))),
                             Arco(Cuerda_Min2(C(t, 2), C(t, 0)))};
        double g = 0;
        for (double x : m) g += std::max(x * (1 - 1e-12), 0.28 * T);
        if (g > T) return -1;
      }
    }
    // The closest closing any route of the box can have: from the last fix the first turn
    // point may take to the first the last may take.
    const double limite = B.reglas.Limite(T);
    if (limite < 0) return -1;
    double techo = limite;
    if (B.reglas.resta_hueco) techo = std::min(techo, T - mejor * factor);
    if (techo <= 0) return -1;
    const double techo2 = Cuerda_De(techo);
    const TCierre& c = B.Cierre(hi[0], lo[K - 1], techo2);
    if (c.d2 >= techo2) return -1;
    return B.reglas.resta_hueco ? T - Arco(c.d2) * (1 - 1e-12) : T;
  }

  // The squared chord of an arc in metres, a hair over it.
  static double Cuerda_De(double metros) {
    const double x = std::min(metros / radio_tierra_distancias, 3.141592653589793) * 0.5;
    const double c = 2 * std::sin(x) * (1 + 1e-12) + 1e-15;
    return c * c;
  }

  // The turn point whose node is split next (the one of the largest box), -1 when none is.
  int Divisible(const std::array<int, 4>& t) const {
    int m = -1;
    double d = -1;
    for (int i = 0; i < K; i++) {
      const int x = t[(size_t)i];
      if (x >= B.P || B.fin[(size_t)x] - B.ini[(size_t)x] + 1 <= kHojaFijos) continue;
      const double di = B.caja[(size_t)x].Diagonal2();
      if (di > d) d = di, m = i;
    }
    return m;
  }

  void Evalua(const std::array<int, 4>& t) {
    int lo[4], hi[4];
    if (!Rangos(t, lo, hi)) return;
    int f[4];
    Combina(0, lo, hi, f);
  }

  void Combina(int m, const int* lo, const int* hi, int* f) {
    if (m == K) {
      Valora(f);
      return;
    }
    for (int x = std::max(lo[m], m ? f[m - 1] + 1 : lo[m]); x <= hi[m]; x++) {
      f[m] = x;
      Combina(m + 1, lo, hi, f);
    }
  }

  void Valora(const int* f) {
    trabajo++;
    double valor;
    if (!closed) {
      valor = 0;
      for (int m = 0; m + 1 < K; m++) valor += B.Arco_Fijos(f[m], f[m + 1]);
      if (ext) {
        int d;
        valor += Arco(B.Lejano(f[0], true, d)) + Arco(B.Lejano(f[K - 1], false, d));
      }
    } else {
      double T;
      if (K == 2) {
        T = 2 * B.Arco_Fijos(f[0], f[1]);
      } else {
        const double l[3] = {B.Arco_Fijos(f[0], f[1]), B.Arco_Fijos(f[1], f[2]), B.Arco_Fijos(f[2], f[0])};
        T = l[0] + l[1] + l[2];
        if (es_fai && std::min(l[0], std::min(l[1], l[2])) < (0.28 + kMargen) * T) return;
      }
      if (T <= mejor) return;
      double techo = B.reglas.Limite(T) * (1 - kMargen);
      if (B.reglas.resta_hueco) techo = std::min(techo, T - mejor);
      if (techo < 0) return;
      // A gap of exactly the limit closes, so the query takes a hair more.
      const double techo2 = Cuerda_De(techo) * (1 + 1e-9);
      const TCierre& c = B.Cierre(f[0], f[K - 1], techo2);
      if (c.d2 >= techo2 || c.s < 0) return;
      const double hueco = Arco(c.d2);
      if (hueco > techo) return;
      valor = B.reglas.resta_hueco ? T - hueco : T;
    }
    if (valor > mejor) {
      mejor = valor;
      for (int m = 0; m < K; m++) fijos[(size_t)m] = f[m];
    }
  }

  TBuscador& B;
  const int K;
  const bool closed, es_fai, ext;
  double factor;
  long trabajo = 0;
  std::priority_queue<TNodoBB> cola;
};

}  // namespace optimiza_olc

double Optimiza_Ruta_OLC(const TPuntoCoord* puntos, int n, ETrackRutaOLC tipo, const TReglasCierre& reglas,
                         TMonitorProc& monitor, std::vector<int>& indices, double tolerancia) {
  using namespace optimiza_olc;
  indices.clear();
  int K;
  bool cerrado = false, extremos = true;
  switch (tipo) {
    case OLC_TRIANGULO:
    case OLC_TRIANGULO_FAI: K = 3, cerrado = true; break;
    case OLC_IDA_VUELTA: K = 2, cerrado = true; break;
    case OLC_LIBRE_5: K = 3; break;
    case OLC_LIBRE_6: K = 4; break;
    case OLC_LIBRE_2: K = 2, extremos = false; break;
    case OLC_LIBRE_3: K = 1; break;
    case OLC_LIBRE_4: K = 2; break;
    default: return -1;
  }
  if (n < K || n < 2) return -1;
  TBuscador buscador(puntos, n, reglas);
  TBranchBound bb(buscador, K, cerrado, tipo == OLC_TRIANGULO_FAI, extremos, tolerancia);
  if (!bb.Busca(monitor) || bb.fijos[0] < 0) return -1;
  if (cerrado) {
    const TCierre& c = buscador.Cierre(bb.fijos[0], bb.fijos[(size_t)K - 1], 1e300);
    indices.push_back(c.s);
    for (int m = 0; m < K; m++) indices.push_back(bb.fijos[(size_t)m]);
    indices.push_back(c.e);
  } else {
    int d = -1;
    if (extremos) buscador.Lejano(bb.fijos[0], true, d), indices.push_back(d);
    for (int m = 0; m < K; m++) indices.push_back(bb.fijos[(size_t)m]);
    if (extremos) buscador.Lejano(bb.fijos[(size_t)K - 1], false, d), indices.push_back(d);
  }
  return bb.mejor;
}
