// Swept surfaces: a cross-section moved along a path, or a profile turned about an axis,
// turned into a grid of points covered by quadrilaterals once, when the element is read.
#include <algorithm>
#include <cmath>

#include "ModulosComunes/geometria/segmentos.h"
#include "MotorVarno/visor/objetos_3D.h"
#include "MotorVarno/visor/objetos_3D_texto.h"

// ---- Polylines ----

TElementoPolilinea::TElementoPolilinea(TObjeto3D* o, int n) : TElementoObj3D(o, n), num_puntos(num_puntos_alloc) {}
TElementoPolilinea::~TElementoPolilinea() { delete[] distancias; }

// Replaces the points by copies of the n given ones and drops the segment lengths, which described
// the old points. Calcula_Distancias has to run again before distancias is read.
void TElementoPolilinea::Set_Puntos(const vector3D* p, int n) {
  if (p == puntos) return;
  Reserva_Puntos(n);
  for (int i = 0; i < num_puntos_alloc; i++) puntos[i] = p[i];
  num_puntos = num_puntos_alloc;
  delete[] distancias;
  distancias = nullptr;
  longitud_total = 0;
}

// Copies the points alone. Colour, texture and line number stay those of the target, which is
// enough for the sweeps to stamp out their sections.
TElementoPolilinea& TElementoPolilinea::operator=(const TElementoPolilinea& o) {
  if (this != &o) Set_Puntos(o.puntos, o.num_puntos);
  return *this;
}

// Needs at least two points separated by ':'. With fewer the polyline is emptied, and the sweeps
// detect this by testing num_puntos after the call.
void TElementoPolilinea::Lee(DString& texto, DString& error) {
  Vector<DString> p;
  const int n = Parte_Texto(texto, ':', -1, p);
  if (n < 2) {
    Set_Puntos(nullptr, 0);
    error << "Error reading POLYLINE " << "\r\n";
    return;
  }
  Reserva_Puntos(n);
  num_puntos = num_puntos_alloc;
  for (int i = 0; i < n; i++) Lee_Punto(puntos[i], p[i]);
}

// Reads points and numbers in turn and appends one number per point to valores, so the caller has
// to pass it empty. An unpaired last field is ignored: five fields give 5 / 2 = 2 pairs.
bool TElementoPolilinea::LeeEscalar(const DString& texto, Vector<double>& valores, DString& error) {
  Vector<DString> p;
  const int n = Parte_Texto(texto, ':', -1, p);
  if (n < 4) {
    error << "Error reading POLYLINE Number \r\n";
    return false;
  }
  const int m = n / 2;
  Reserva_Puntos(m);
  num_puntos = num_puntos_alloc;
  for (int i = 0; i < m; i++) {
    Lee_Punto(puntos[i], p[2 * i]);
    valores.Anyade(Numero_Texto(p[2 * i + 1]));
  }
  return true;
}

// Entry i is the length from point i to the next, and the last entry is 0 so that there is one per
// point. Points at 0, 3 and 7 on a line give 3, 4, 0 and a total of 7.
void TElementoPolilinea::Calcula_Distancias() {
  delete[] distancias;
  distancias = nullptr;
  longitud_total = 0;
  if (num_puntos <= 0) return;
  distancias = new double[num_puntos];
  for (int i = 0; i < num_puntos; i++) {
    distancias[i] = i + 1 < num_puntos ? distancia(puntos[i], puntos[i + 1]) : 0;
    longitud_total += distancias[i];
  }
}

// Sums the cross products of neighbouring points. For a closed outline the sum is perpendicular to
// it and twice its area long: a unit square that returns to its first corner gives (0,0,2) or
// (0,0,-2), depending on the direction of travel.
void TElementoPolilinea::Calcula_Normal(vector3D& normal) const {
  normal = vector3D(0, 0, 0);
  for (int i = 0; i + 1 < num_puntos; i++) normal = normal + Producto_Vectorial(puntos[i], puntos[i + 1]);
}

// Scales about the polyline's own zero before moving it: (1,0,0) with factor 2, origen (10,0,0)
// and desp (0,0,5) ends at (12,0,5).
void TElementoPolilinea::Deforma(const vector3D& origen, const vector3D& desp, double factor) {
  for (int i = 0; i < num_puntos; i++) puntos[i] = origen + puntos[i] * factor + desp;
}

// Puts k evenly spaced points between primero - 1 and primero, with matching values, so valores
// keeps one entry per point. Arguments out of range, or a valores of another length, leave both
// untouched. Between values 1 and 0, k = 3 adds 0.75, 0.5 and 0.25.
void TElementoPolilinea::Inserta_Interpolando(int primero, int k, Vector<double>& valores) {
  const int n = num_puntos;
  if (k < 1 || primero < 1 || primero > n - 1 || valores.Numero() != n) return;
  vector3D* nuevos = new vector3D[n + k];
  int j = 0;
  for (int i = 0; i < primero; i++) nuevos[j++] = puntos[i];
  const vector3D a = puntos[primero - 1], b = puntos[primero];
  // Both ends are copied first, because the insertions below shift the entries of valores.
  const double va = valores[primero - 1], vb = valores[primero];
  for (int q = 1; q <= k; q++) {
    const double t = (double)q / (k + 1);
    nuevos[j++] = a + (b - a) * t;
    valores.Anyade(va + (vb - va) * t, primero - 1 + q);
  }
  for (int i = primero; i < n; i++) nuevos[j++] = puntos[i];
  delete[] puntos;
  puntos = nuevos;
  num_puntos = num_puntos_alloc = n + k;
  // The segment lengths no longer match the points.
  delete[] distancias;
  distancias = nullptr;
  longitud_total = 0;
}

// ---- Grids of quadrilaterals ----

TElementoQuads::~TElementoQuads() {
  delete[] normales;
  delete[] coords_textura;
}

// Adds points where neighbouring values, scales or radii, differ strongly. A quadrilateral much
// narrower at one end would show its texture distorted.
void TElementoQuads::Anyade_Puntos_AntiTrapecios(TElementoPolilinea& pol, Vector<double>& valores) {
  if (pol.num_puntos < 2) return;
  pol.Calcula_Distancias();
  // A fifth of the mean segment length, used as the smallest spacing to aim for.
  const double c = 0.2 * pol.longitud_total / (pol.num_puntos - 1);
  // Written as a negation so that a NaN length also leaves here. It keeps the division by c below
  // away from zero.
  if (!(c >= 0.00001)) return;
  for (int d = 1; d < pol.num_puntos && d < valores.Numero();) {
    const double a = valores[d - 1], b = valores[d];
    const double alto = std::max(a, b);
    const double ratio = alto > 0.001 ? std::min(a, b) / alto : 1;
    if (ratio >= 0.7) {
      d++;
      continue;
    }
    const int h = ratio < 0.2 ? 5 : ratio < 0.3 ? 4 : ratio < 0.4 ? 3 : ratio < 0.6 ? 2 : 1;
    const double tramo = distancia(pol.puntos[d - 1], pol.puntos[d]);
    // Two points 10 apart with scales 1 and 0.25 give c = 2, ratio 0.25 and h = 4, so k = min(10 /
    // 2 - 1, 4) = 4. A segment shorter than c gives k below 1, and nothing is inserted.
    const int k = (int)std::min(tramo / c - 1, (double)h);
    pol.Inserta_Interpolando(d, k, valores);
    // Skips the points just inserted, so their short segments are not divided again.
    if (k > 0) d += k;
    d++;
  }
}

// Point i of section m is stored at m * N + i, with N taken from the first section. A shorter
// section is filled up with the zero point so that the grid stays rectangular.
void TElementoQuads::Crea_Quads(VectorP<TElementoPolilinea>& secciones, TElementoPolilinea& forma,
                                TElementoPolilinea& camino) {
  const int M = secciones.Numero();
  if (M < 1 || !secciones.Existe(0)) return;
  const int N = secciones[0].num_puntos;
  if (N < 1) return;
  quads.Vacia();
  delete[] normales;
  normales = nullptr;
  delete[] coords_textura;
  coords_textura = nullptr;
  num_grid = M * N;
  Reserva_Puntos(num_grid);
  normales = new vector3D[num_grid];
  for (int m = 0; m < M; m++)
    for (int i = 0; i < N; i++) {
      const TElementoPolilinea& s = secciones[m];
      puntos[m * N + i] = i < s.num_puntos ? s.puntos[i] : vector3D(0, 0, 0);
      normales[m * N + i] = vector3D(0, 0, 0);
    }
  // The first coordinate is the share of the path's length, the second that of the profile's. Path
  // segments of 1 and 3 give 0, 0.25 and 1.
  if (textura) {
    forma.Calcula_Distancias();
    camino.Calcula_Distancias();
    coords_textura = new vector2D[num_grid];
    // Running lengths, so that long sections cost no quadratic time.
    double lp = 0;
    for (int m = 0; m < M; m++) {
      if (m > 0 && m - 1 < camino.num_puntos) lp += camino.distancias[m - 1];
      double ls = 0;
      for (int i = 0; i < N; i++) {
        if (i > 0 && i - 1 < forma.num_puntos) ls += forma.distancias[i - 1];
        coords_textura[m * N + i] =
            vector2D(camino.longitud_total > 0 ? lp / camino.longitud_total : 0,
                     forma.longitud_total > 0 ? ls / forma.longitud_total : 0);
      }
    }
  }
  quads.Num_Maximo((M - 1) * (N - 1));
  for (int m = 0; m + 1 < M; m++)
    for (int i = 0; i + 1 < N; i++) {
      const int A = m * N + i;
      TQuadExtr* q = new TQuadExtr;
      // The corners go round the quadrilateral: with N = 3 and A = 3 they are 3, 4, 7 and 6.
      q->i[0] = A;
      q->i[1] = A + 1;
      q->i[2] = A + N + 1;
      q->i[3] = A + N;
      quads.Anyade(*q);
      vector3D f = Producto_Vectorial(puntos[A + 1] - puntos[A], puntos[A + N + 1] - puntos[A + 1]);
      if (invertir_normales) f = -f;
      if (f.norma() > 0.001) f.Normalizate();
      // A corner shared by several faces sums their directions, and the final normalising turns
      // the sum into an average. This makes the shading run smoothly over the edges.
      for (int c = 0; c < 4; c++) normales[q->i[c]] = normales[q->i[c]] + f;
    }
  for (int i = 0; i < num_grid; i++) normales[i].Normalizate();
}

// Files are outside input: the grid a line asks for must stay within the object's budget.
static bool Reserva_Barrido(TObjeto3D* o, int64_t puntos, DString& error) {
  // The sum is made in 64 bits so that a huge request cannot wrap round and pass the test. A
  // refused request uses up none of the budget.
  const int64_t ya = o ? o->puntos_barridos : 0;
  if (puntos < 0 || ya + puntos > TObjeto3D::MaxPuntosBarridos) {
    error << "Too many points in a swept surface \r\n";
    return false;
  }
  if (o) o->puntos_barridos = (int)(ya + puntos);
  return true;
}

// ---- Extrusion ----

TElementoXtrusion::TElementoXtrusion(TObjeto3D* o) : TElementoQuads(o), perfil(o), camino(o) {}

void TElementoXtrusion::Lee(DString& texto, DString& error) {
  Vector<DString> c;
  const int n = Parte_Texto(texto, '|', 4, c);
  Lee_Punto(origen, c[0]);
  if (n < 3) {
    error << "XTRUSION: Needs three fields separated by | \r\n";
    return;
  }
  perfil.Lee(c[1], error);
  if (perfil.num_puntos < 2) return;
  escalas.Vacia();
  if (!camino.LeeEscalar(c[2], escalas, error)) return;
  if (textura) Anyade_Puntos_AntiTrapecios(camino, escalas);
  if (n > 3) {
    invertir_normales = c[3].atoi() <= 0;
  } else {
    vector3D s;
    perfil.Calcula_Normal(s);
    // Without a fourth field the side follows from the dot product of the first path step and the
    // profile's normal. LeeEscalar has guaranteed two path points by now.
    invertir_normales = (camino.puntos[1] - camino.puntos[0]) * s <= 0;
  }
  // Comes after the extra sections have been added, so that they count too.
  if (!Reserva_Barrido(objeto, (int64_t)camino.num_puntos * perfil.num_puntos, error)) return;
  VectorP<TElementoPolilinea> copias(camino.num_puntos, 10);
  for (int i = 0; i < camino.num_puntos; i++) {
    TElementoPolilinea* p = new TElementoPolilinea(objeto);
    *p = perfil;
    p->Deforma(origen, camino.puntos[i], i < escalas.Numero() ? escalas[i] : 1.0);
    copias.Anyade(*p);
  }
  Crea_Quads(copias, perfil, camino);
}

// ---- Revolution ----

TElementoRevolution::TElementoRevolution(TObjeto3D* o) : TElementoQuads(o), perfil(o) {}

void TElementoRevolution::Lee(DString& texto, DString& error) {
  Vector<DString> c;
  const int n = Parte_Texto(texto, '|', 3, c);
  Lee_Punto(eje_a, c[0]);
  if (n < 2) {
    error << "REVOLUTION: Needs three fields separated by | \r\n";
    return;
  }
  Lee_Punto(eje_b, c[1]);
  if (n < 3) {
    error << "REVOLUTION: Needs three fields separated by | \r\n";
    return;
  }
  perfil.Lee(c[2], error);
  if (perfil.num_puntos < 2) return;
  if (textura) {
    segmento3D eje;
    eje.SetExtremos(eje_a, eje_b);
    Vector<double> valores(perfil.num_puntos, 20);
    // The distance to the axis is the radius that the point will sweep, so it plays the part that
    // the scale has in an extrusion.
    for (int i = 0; i < perfil.num_puntos; i++) valores.Anyade(Distancia_Punto_LineaI(perfil.puntos[i], eje));
    Anyade_Puntos_AntiTrapecios(perfil, valores);
  }
  invertir_normales = false;
  // Sixteen steps of 22.5 degrees need 17 sections. The last one lies on the first but has its own
  // points, so the texture can run on to 1 there instead of falling back to 0.
  const int K = 16;
  if (!Reserva_Barrido(objeto, (int64_t)(K + 1) * perfil.num_puntos, error)) return;
  // A null axis turns nothing: every section stays where the profile is.
  const bool gira = distancia(eje_a, eje_b) > 1e-12;
  VectorP<TElementoPolilinea> copias(K + 1, 10);
  TElementoPolilinea camino(objeto, K + 1);
  for (int k = 0; k <= K; k++) {
    TElementoPolilinea* p = new TElementoPolilinea(objeto);
    *p = perfil;
    if (gira) {
      const TMatriz4Giro r(eje_a, eje_b, k * 2 * M_PI / K);
      for (int i = 0; i < p->num_puntos; i++) p->puntos[i] = r * p->puntos[i];
    }
    copias.Anyade(*p);
    // This path is not a place in space: its even steps give the turns equal shares of the
    // texture, so section 4 gets 4 / 16 = 0.25.
    camino.puntos[k] = vector3D(k, 0, 0);
  }
  Crea_Quads(copias, perfil, camino);
}
