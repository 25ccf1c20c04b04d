// The geometry built when 3D objects are read, against numpy: extruded and revolved grids
// with their quadrilaterals, smoothed normals and texture coordinates, and the corners and
// normals of the fixed solids.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/visor/objetos_3D.h"
#include "support/TestSupport.h"

namespace {

// Reads a JSON case on standard input and prints the expected surface: "M N Q", then one
// row per grid point (point, normal, texture coordinate), then one row per quadrilateral.
const char* const Oraculo = R"PY(
import json, sys
import numpy as np
c = json.load(sys.stdin)

def rot(axis_a, axis_b, ang, p):
    a = np.array(axis_a, float); k = np.array(axis_b, float) - a
    k /= np.linalg.norm(k); v = np.array(p, float) - a
    return a + v*np.cos(ang) + np.cross(k, v)*np.sin(ang) + k*np.dot(k, v)*(1-np.cos(ang))

if c['kind'] == 'xtrusion':
    sec = np.array(c['section'], float); path = np.array(c['path'], float)
    sc = np.array(c['scales'], float); o = np.array(c['origin'], float)
    sections = [o + s*sec + p for p, s in zip(path, sc)]
    shape = sec
    flip = c['invert']
else:
    prof = np.array(c['profile'], float)
    sections = [np.array([rot(c['a'], c['b'], k*2*np.pi/16, p) for p in prof]) for k in range(17)]
    path = np.array([[k, 0, 0] for k in range(17)], float)
    shape = prof
    flip = False
G = np.concatenate(sections); M = len(sections); N = len(sections[0])
def cum(p):
    d = np.linalg.norm(np.diff(p, axis=0), axis=1)
    return np.concatenate([[0], np.cumsum(d)]) / d.sum()
tp, ts = cum(path), cum(shape)
nor = np.zeros_like(G); quads = []
for m in range(M-1):
    for i in range(N-1):
        A = m*N + i; q = [A, A+1, A+N+1, A+N]; quads.append(q)
        f = np.cross(G[A+1]-G[A], G[A+N+1]-G[A+1])
        if flip: f = -f
        if np.linalg.norm(f) > 0.001: f /= np.linalg.norm(f)
        for j in q: nor[j] += f
nor /= np.linalg.norm(nor, axis=1)[:, None]
print(M, N, len(quads))
for k in range(M*N):
    print(*G[k], *nor[k], tp[k // N], ts[k % N])
for q in quads: print(*q)
)PY";

// Each inner vector is one printed line, so element 0 is the "M N Q" header. The directory object
// lives until the return, which keeps the script on disk while Python runs.
std::vector<std::vector<double>> Esperado(const std::string& json) {
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("o.py"), Oraculo);
  return varno_test::RunNumbers(std::string(varno_test::Python()) + " " + dir.file("o.py"), json);
}

// Row 1 + k holds grid point k and row 1 + M * N + q holds quadrilateral q. The ASSERT macros
// leave only this helper, so the calling test goes on with its next case after a mismatch.
void Compara(const TElementoQuads& e, const std::vector<std::vector<double>>& r, bool textura) {
  ASSERT_GE(r.size(), 1u);
  const int M = (int)r[0][0], N = (int)r[0][1], Q = (int)r[0][2];
  ASSERT_EQ(e.num_grid, M * N);
  ASSERT_EQ(e.quads.Numero(), Q);
  // The three size checks come before any indexing: with a wrong count the loops below would read
  // past the end of the rows or of the element's arrays.
  ASSERT_EQ((int)r.size(), 1 + M * N + Q);
  for (int k = 0; k < M * N; k++) {
    const auto& f = r[1 + k];
    EXPECT_NEAR(e.puntos[k].x, f[0], 1e-9) << k;
    EXPECT_NEAR(e.puntos[k].y, f[1], 1e-9) << k;
    EXPECT_NEAR(e.puntos[k].z, f[2], 1e-9) << k;
    EXPECT_NEAR(e.normales[k].x, f[3], 1e-9) << k;
    EXPECT_NEAR(e.normales[k].y, f[4], 1e-9) << k;
    EXPECT_NEAR(e.normales[k].z, f[5], 1e-9) << k;
    EXPECT_NEAR(e.normales[k].norma(), 1, 1e-12) << k;
    // Untextured elements are compared without touching coords_textura, though the script prints
    // the two values for them as well.
    if (textura) {
      EXPECT_NEAR(e.coords_textura[k].x, f[6], 1e-9) << k;
      EXPECT_NEAR(e.coords_textura[k].y, f[7], 1e-9) << k;
    }
  }
  for (int q = 0; q < Q; q++)
    for (int j = 0; j < 4; j++) EXPECT_EQ(e.quads[q].i[j], (int)r[1 + M * N + q][j]) << q;
}

// Writes the points as a JSON array of triples. Seventeen significant digits bring a double back
// unchanged from text, which the 1e-9 comparisons rely on.
std::string Puntos(const TElementoPolilinea& p) {
  std::ostringstream s;
  s.precision(17);
  s << "[";
  for (int i = 0; i < p.num_puntos; i++)
    s << (i ? "," : "") << "[" << p.puntos[i].x << "," << p.puntos[i].y << "," << p.puntos[i].z << "]";
  return s.str() + "]";
}

}  // namespace

TEST(TObjeto3DOracle, ExtrusionGridMatchesNumpy) {
  struct Case {
    const char* valor;
    bool textura;
    int secciones;
    std::vector<double> escalas;
  };
  // The fields are origin, section points, then path points each followed by its scale. A grid
  // point is origin + scale x section point + path point: in the last case the third section takes
  // (2,1,0) to (1,2,3) + 2 x (2,1,0) + (1,1,4) = (6,5,7). The textured 1 to 0.1 case is split into
  // five steps of 0.18, giving 6 sections of 5 points and 20 quadrilaterals, while 1 to 0.75 is
  // left whole.
  const Case cases[] = {
      {"[0,0,0]|[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]:[0,0,0]|[0,0,0]:1:[0,0,2]:1", false, 2, {1, 1}},
      // Scales 1 and 0.1 on a textured surface: four sections in between against stretching.
      {"[0,0,0]|[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]:[0,0,0]|[0,0,0]:1:[0,0,2]:0.1", true, 6,
       {1, 0.82, 0.64, 0.46, 0.28, 0.1}},
      {"[0,0,0]|[0,0,0]:[1,0,0]:[1,1,0]|[0,0,0]:1:[0,0,2]:0.75", true, 2, {1, 0.75}},
      {"[1,2,3]|[0,0,0]:[2,0,0]:[2,1,0]|[0,0,0]:1:[0,1,2]:0.5:[1,1,4]:2|0", false, 3, {1, 0.5, 2}},
  };
  for (const Case& c : cases) {
    TObjeto3D o;
    TTextura3Di t;  // no image: only its presence matters while reading
    TElementoXtrusion e(&o);
    // The texture has to be set before Lee, because the extra sections are put in while reading.
    // It is declared before the element and so outlives it.
    if (c.textura) e.textura = &t;
    DString valor(c.valor), error;
    e.Lee(valor, error);
    ASSERT_EQ(error.strlen(), 0) << error.c_str();
    ASSERT_EQ(e.escalas.Numero(), c.secciones) << c.valor;
    for (int i = 0; i < c.secciones; i++) EXPECT_NEAR(e.escalas[i], c.escalas[i], 1e-12) << c.valor;
    std::ostringstream j;
    j.precision(17);
    std::ostringstream es;
    for (int i = 0; i < e.escalas.Numero(); i++) es << (i ? "," : "") << e.escalas[i];
    // The script is fed the fields the element holds after reading, with the inserted sections and
    // scales among them, so both sides build their grid from the same input and must agree point
    // by point.
    j << "{\"kind\":\"xtrusion\",\"origin\":[" << e.origen.x << "," << e.origen.y << "," << e.origen.z
      << "],\"section\":" << Puntos(e.perfil) << ",\"path\":" << Puntos(e.camino) << ",\"scales\":[" << es.str()
      << "],\"invert\":" << (e.invertir_normales ? "true" : "false") << "}";
    // Compara reports only indices, so the trace adds the case's text to its failures.
    SCOPED_TRACE(c.valor);
    Compara(e, Esperado(j.str()), c.textura);
  }
  // The first case: the second section lies at height 2.
  TObjeto3D o;
  TElementoXtrusion e(&o);
  DString valor(cases[0].valor), error;
  e.Lee(valor, error);
  // The section has five points, so indices 5 to 9 are the second section: z = 0 + 1 x 0 + 2.
  for (int i = 5; i < 10; i++) EXPECT_EQ(e.puntos[i].z, 2);
}

// The profile is turned in sixteenths of a turn and the last section repeats the first, which
// makes 17 x 3 = 51 points and 16 x 2 = 32 quadrilaterals. The repeated section has indices of its
// own, so normals are not smoothed across the seam.
TEST(TObjeto3DOracle, RevolutionGridMatchesNumpy) {
  const char* const cases[] = {"[0,0,0]|[0,0,1]|[1,0,0]:[2,0,1]:[1,0,2]", "[1,1,0]|[1,2,3]|[2,0,0]:[3,1,1]:[2,2,2]"};
  for (const char* c : cases) {
    TObjeto3D o;
    TElementoRevolution e(&o);
    DString valor(c), error;
    e.Lee(valor, error);
    ASSERT_EQ(error.strlen(), 0) << error.c_str();
    EXPECT_EQ(e.num_grid, 51);
    EXPECT_EQ(e.quads.Numero(), 32);
    std::ostringstream j;
    j.precision(17);
    j << "{\"kind\":\"revolution\",\"a\":[" << e.eje_a.x << "," << e.eje_a.y << "," << e.eje_a.z << "],\"b\":["
      << e.eje_b.x << "," << e.eje_b.y << "," << e.eje_b.z << "],\"profile\":" << Puntos(e.perfil) << "}";
    SCOPED_TRACE(c);
    Compara(e, Esperado(j.str()), false);
  }
}

TEST(TObjeto3DOracle, SampleFileQuadNormalAndCubeCorners) {
  const std::string texto =
      "; red marker\nversion=1.0\nscale=2\ncenter=[0,0,5]\ncolor=(200,0,0)\n"
      "quad=[-1,-1,0]:[1,-1,0]:[1,1,0]:[-1,1,0]\npushturn=[0,0,1]|45\ncube=[0,0,5]:2:0\nPOP\n"
      "triangle=[0,0,0]:[0,3,1]:[2,1,5]\nprism=[1,2,3]:[2,4,6]:0\n";
  TFicheroQRBdatos f(mfLectura | mfTexto, texto.data(), (int)texto.size());
  TObjeto3D o;
  DString error;
  ASSERT_TRUE(o.Lee_3DI(f, nullptr, error, nullptr)) << error.c_str();
  // Quad, pushturn, cube, POP, triangle and prism each become one element, in file order; the
  // version, scale, center and color lines add none. That fixes the indices used below.
  ASSERT_EQ(o.Numero(), 6);
  // A cast to a reference throws when the element has another type, so a wrong order ends the test
  // here.
  auto& quad = dynamic_cast<TElementoQuad3D&>(o[0]);
  auto& cubo = dynamic_cast<TElementoCubo3D&>(o[2]);
  auto& tri = dynamic_cast<TElementoTriang3D&>(o[4]);
  auto& prisma = dynamic_cast<TElementoPrisma3D&>(o[5]);
  // Red sits in the low byte, so (200,0,0) reads as plain 200.
  EXPECT_EQ((uint32_t)quad.color, 200u);
  const char* const py = R"PY(
import numpy as np, itertools
def normal(p):
    p = np.array(p, float); n = np.cross(p[1]-p[0], p[2]-p[1]); return n/np.linalg.norm(n)
print(*normal([[-1,-1,0],[1,-1,0],[1,1,0]]))
print(*normal([[0,0,0],[0,3,1],[2,1,5]]))
for c, t in (([0,0,5],[2,2,2]), ([1,2,3],[2,4,6])):
    c = np.array(c, float); h = np.array(t, float)/2
    # Bottom face anticlockwise, then the top face above it.
    for s in ((-1,-1,-1),(1,-1,-1),(1,1,-1),(-1,1,-1),(-1,-1,1),(1,-1,1),(1,1,1),(-1,1,1)):
        print(*(c + np.array(s)*h))
)PY";
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("o.py"), py);
  auto r = varno_test::RunNumbers(std::string(varno_test::Python()) + " " + dir.file("o.py"), "");
  // Two normals, eight cube corners and eight prism corners: rows 0 and 1, 2 to 9, and 10 to 17.
  ASSERT_EQ(r.size(), 18u);
  auto cerca = [](const vector3D& v, const std::vector<double>& e) {
    EXPECT_NEAR(v.x, e[0], 1e-12);
    EXPECT_NEAR(v.y, e[1], 1e-12);
    EXPECT_NEAR(v.z, e[2], 1e-12);
  };
  cerca(quad.normal, r[0]);
  cerca(tri.normal, r[1]);
  // The outline is closed by repeating the first corner after the last one, at index 4 for the
  // quad and 3 for the triangle.
  cerca(quad.puntos[4], {-1, -1, 0});
  cerca(tri.puntos[3], {0, 0, 0});
  // Corners are stored as the file gives them, without its scale, center or turn: the cube of side
  // 2 at (0,0,5) starts at (-1,-1,4), and the prism at (1,2,3) - (2,4,6) / 2 = (0,0,0).
  for (int i = 0; i < 8; i++) {
    cerca(cubo.puntos[i], r[2 + i]);
    cerca(prisma.puntos[i], r[10 + i]);
  }
  // Face order is bottom, top, then -x, +x, -y and +y.
  const double caras[6][3] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
  for (int i = 0; i < 6; i++) cerca(cubo.normales_caras[i], {caras[i][0], caras[i][1], caras[i][2]});
}
