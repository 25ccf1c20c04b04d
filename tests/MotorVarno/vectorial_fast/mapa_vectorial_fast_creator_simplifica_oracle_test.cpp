// The simplification of one layer's polygons in the cells of a band, against shapely: each
// piece stays within one coordinate step of its outline (both ways), keeps about the
// vertices and the area shapely's Douglas-Peucker keeps, and keeps its vertices on the cell's
// edge; other layers and lines are left as they were, and the cell still goes through its
// codec.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/vectorial_fast/TdibVect_support.h"
#include "tests/MotorVarno/vectorial_fast/mapa_vectorial_fast_creator_support.h"

using creador_test::Linea;
using creador_test::Nivel;

namespace {

using Puntos = std::vector<std::pair<float, float>>;

Puntos Puntos_Poli(const TDibVect& d, int k) {
  Puntos v;
  const TPolilineaFast& p = d.Poli(k);
  for (int i = 0; i < p.GetNumPunts(); i++) v.push_back({d.puntsf[p.punto_inicial + i].x, d.puntsf[p.punto_inicial + i].y});
  return v;
}

std::string Texto(const Puntos& v) {
  std::string s;
  char b[64];
  for (const auto& p : v) {
    std::snprintf(b, sizeof b, " %.9g %.9g", p.first, p.second);
    s += b;
  }
  return s;
}

// A wavy ring of radius about r around c with noise well below a coordinate step, n vertices.
std::vector<std::pair<double, double>> Anillo_Ondulado(int n, double ruido, double cx, double cy, double radio) {
  std::mt19937 g(7455);
  std::uniform_real_distribution<double> u(-ruido, ruido);
  std::vector<std::pair<double, double>> v;
  for (int i = 0; i < n; i++) {
    const double t = 2 * M_PI * i / n;
    const double r = radio * (1 + 0.1 * std::sin(7 * t)) + u(g);
    v.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  v.push_back(v[0]);
  return v;
}

const char* kComprueba =
    "import sys\n"
    "from shapely.geometry import LinearRing, Point, Polygon\n"
    "paso = float(sys.argv[2]); lineas = open(sys.argv[1]).read().split('\\n')\n"
    "ok = True\n"
    "for o, s in zip(lineas[0::2], lineas[1::2]):\n"
    "  a = [float(x) for x in o.split()[1:]]; b = [float(x) for x in s.split()[1:]]\n"
    "  po = Polygon(list(zip(a[0::2], a[1::2]))); ps = Polygon(list(zip(b[0::2], b[1::2])))\n"
    "  ref = po.simplify(paso, preserve_topology=False)\n"
    "  ro, rs = LinearRing(po.exterior.coords), LinearRing(ps.exterior.coords)\n"
    "  # both ways: every source vertex to the new outline, points along the new edges to the old\n"
    "  h = max(rs.distance(Point(q)) for q in ro.coords)\n"
    "  h = max(h, max(ro.distance(rs.interpolate(f * rs.length)) for f in [i / 2000 for i in range(2001)]))\n"
    "  nr, ns = len(ref.exterior.coords), len(ps.exterior.coords)\n"
    "  print('piece', len(po.exterior.coords), ns, nr, h, po.area, ps.area, ref.area)\n"
    "  ok &= h <= paso * 1.001 and abs(ns - nr) <= max(4, nr // 10)\n"
    "  ok &= abs(ps.area - po.area) <= 1e-3 * po.area and abs(ps.area - ref.area) <= 1e-3 * po.area\n"
    "print('ok' if ok else 'fail')\n";

}  // namespace

TEST(CreadorCeldas, PolygonsOfALayerAreSimplifiedWithinOneCoordinateStep) {
  if (varno_test::Run(std::string(varno_test::Python()) + " -c 'import shapely'").status != 0)
    GTEST_SKIP() << "no python3-shapely";
  TablaCapas14.CleanStatic();
  Nivel nv(2, 1, 10, 5);  // two cells of 5 x 5 units
  const double paso = 5.0 / (4093 - 2);  // one step of the cells' 12-bit coordinates
  // Across both cells, and wholly inside the first (no vertex on an edge).
  const auto anillo = Anillo_Ondulado(1400, 0.3 * paso, 5, 2.5, 2);
  const auto isla = Anillo_Ondulado(600, 0.3 * paso, 1.5, 1.5, 0.8);
  struct Entrada {
    const std::vector<std::pair<double, double>>& pts;
    int tipo, capa;
  } entradas[] = {{anillo, 3, 7455}, {isla, 3, 7455}, {anillo, 3, 9}, {anillo, 4, 7455}};
  for (const Entrada& e : entradas) {
    auto l = Linea(e.pts, e.tipo, e.capa);
    ASSERT_TRUE(nv.n->Anyade(*l, nullptr, 0, 1, -1, -1, nullptr, e.capa));
  }
  std::vector<std::vector<Puntos>> antes(2);
  for (int x = 0; x < 2; x++)
    for (int k = 0; k < nv.Dib(x, 0).NumPolilineas(); k++) antes[(size_t)x].push_back(Puntos_Poli(nv.Dib(x, 0), k));

  ASSERT_TRUE(nv.n->Simplifica_Poligonos_Capa(nullptr, 0, -1, 7455));

  std::string piezas;
  int simplificadas = 0;
  for (int x = 0; x < 2; x++) {
    const TDibVect& d = nv.Dib(x, 0);
    ASSERT_EQ(d.NumPolilineas(), (int)antes[(size_t)x].size());
    int siguiente = 0;
    for (int k = 0; k < d.NumPolilineas(); k++) {
      const TPolilineaFast& p = d.Poli(k);
      EXPECT_EQ(p.punto_inicial, siguiente) << "the points are packed in polyline order";
      siguiente += p.GetNumPunts();
      const Puntos ahora = Puntos_Poli(d, k), &previo = antes[(size_t)x][(size_t)k];
      if (!p.EsPoligono() || p.GetIdCapa() != 7455) {
        EXPECT_EQ(ahora, previo) << "other layers and lines stay as they were";
        continue;
      }
      simplificadas++;
      EXPECT_LT(ahora.size() * 2, previo.size()) << "the noise goes";
      // Where the piece meets the other cell it keeps every vertex.
      for (const auto& q : previo)
        if (std::fabs(q.first - 5) < paso / 4) EXPECT_NE(std::find(ahora.begin(), ahora.end(), q), ahora.end());
      piezas += "O" + Texto(previo) + "\nS" + Texto(ahora) + "\n";
    }
    EXPECT_EQ(d.num_punts, siguiente);
  }
  EXPECT_EQ(simplificadas, 3);

  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("piezas.txt"), piezas);
  varno_test::WriteFile(dir.file("comprueba.py"), kComprueba);
  char tol[32];
  std::snprintf(tol, sizeof tol, "%.9g", paso);
  const varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("comprueba.py") +
                                                  " " + dir.file("piezas.txt") + " " + tol + " 2>&1");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("\nok\n"), std::string::npos) << r.output;

  // The repacked cell is written and read back with its polylines' point counts.
  TDibVect& d = nv.Dib(0, 0);
  std::vector<int> cuentas;
  for (int k = 0; k < d.NumPolilineas(); k++) cuentas.push_back(d.Poli(k).GetNumPunts());
  TCapasPolilineas capas;
  for (int id : {9, 7455}) capas.Anyade_Capa(id, "x");
  DString error;
  const std::string bytes = celdas_test::Escribe(d, capas, 0, 15, error);
  ASSERT_FALSE(bytes.empty()) << error.c_str();
  TDibVect leida;
  leida.rect = d.rect;
  ASSERT_TRUE(celdas_test::Lee(leida, capas, bytes, 0, 15));
  ASSERT_EQ(leida.NumPolilineas(), (int)cuentas.size());
  for (int k = 0; k < leida.NumPolilineas(); k++) EXPECT_EQ(leida.Poli(k).GetNumPunts(), cuentas[(size_t)k]) << k;
}
