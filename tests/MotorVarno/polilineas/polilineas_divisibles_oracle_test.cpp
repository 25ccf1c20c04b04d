// Joining the lines that continue each other, box by box, against shapely's linemerge of the
// same segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "support/TestSupport.h"

namespace {

// A seeded street grid with streets left out, some streets cut into several pieces and a
// few pieces reversed. Prints the pieces, a line "=", then linemerge's lines; one line of
// "lon lat" pairs each.
const char* const kRed = R"(import random
from shapely.geometry import LineString, MultiLineString
from shapely.ops import linemerge
random.seed(7)
N = 14
segs = []
for i in range(N):
    for j in range(N):
        for (di, dj) in ((1, 0), (0, 1)):
            if i + di >= N or j + dj >= N or random.random() < 0.3:
                continue
            a = (2 + i * 0.001, 41 + j * 0.001)
            b = (2 + (i + di) * 0.001, 41 + (j + dj) * 0.001)
            pts = [a]
            if random.random() < 0.4:
                pts.append(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + 0.0001))
            pts.append(b)
            if random.random() < 0.5:
                pts.reverse()
            segs.append(pts)
random.shuffle(segs)
out = lambda pts: print(" ".join("%.7f %.7f" % p for p in pts))
for s in segs:
    out(s)
print("=")
m = linemerge(MultiLineString([LineString(s) for s in segs]))
for g in (m.geoms if m.geom_type == "MultiLineString" else [m]):
    out(list(g.coords))
)";

typedef std::vector<std::pair<long, long>> TLineaN;

// Points in 1e-6 degrees; each line in the direction that starts lower; a ring rotated to
// start at its lowest point.
TLineaN Normaliza(TLineaN l) {
  if (l.size() > 2 && l.front() == l.back()) {
    l.pop_back();
    std::rotate(l.begin(), std::min_element(l.begin(), l.end()), l.end());
    TLineaN r(l.rbegin(), l.rend());
    std::rotate(r.begin(), std::min_element(r.begin(), r.end()), r.end());
    if (r < l) l = r;
    l.push_back(l.front());
    return l;
  }
  TLineaN r(l.rbegin(), l.rend());
  return r < l ? r : l;
}

TLineaN Lee_Linea(const std::string& s) {
  std::istringstream in(s);
  double x, y;
  TLineaN l;
  while (in >> x >> y) l.push_back({std::lround(x * 1e6), std::lround(y * 1e6)});
  return l;
}

}  // namespace

TEST(DivisiblesPolilineasOracle, JoinedLinesAreShapelysLinemerge) {
  const varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " - <<'EOF'\n" + kRed + "EOF\n");
  if (r.status != 0 && r.output.find("shapely") != std::string::npos) GTEST_SKIP() << "python3-shapely missing";
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream in(r.output);
  std::string linea;
  std::vector<TLineaN> piezas;
  std::multiset<TLineaN> esperado;
  bool tras = false;
  while (std::getline(in, linea)) {
    if (linea == "=") {
      tras = true;
      continue;
    }
    if (linea.empty()) continue;
    if (tras) esperado.insert(Normaliza(Lee_Linea(linea)));
    else piezas.push_back(Lee_Linea(linea));
  }
  ASSERT_GT(piezas.size(), 200u);
  ASSERT_LT(esperado.size(), piezas.size());
  // Boxes of 16 entities: most joints lie between boxes at some level.
  for (int caja : {16, 3000}) {
    TCjtoPolilineasCoords c(nullptr);
    for (const TLineaN& p : piezas) {
      TPolilineaCoords* l = new TPolilineaCoords(&c);
      for (auto [x, y] : p) {
        TPuntoCoord q;
        q = TPuntoGrados(x / 1e6, y / 1e6);
        l->Anyade_Punto(q);
      }
      c.Anyade(l);
    }
    TFuncDivisibleParams params;
    params.entidades = caja;
    TMonitorProc m;
    c.Divide_y_Venceras(&TCjtoPolilineasCoords::Fusiona_Lineas_Seguidas, params, m, "test");
    std::multiset<TLineaN> hecho;
    for (int i = 0; i < c.Numero(); i++) {
      ASSERT_TRUE(c.lineas.Existe(i)) << "the slots are closed";
      TLineaN l;
      for (int k = 0; k < c.lineas[i].Numero_Puntos(); k++)
        l.push_back({std::lround(c.lineas[i].Punto(k).Lon() * 1e6), std::lround(c.lineas[i].Punto(k).Lat() * 1e6)});
      hecho.insert(Normaliza(l));
    }
    EXPECT_EQ(hecho.size(), esperado.size()) << caja;
    EXPECT_TRUE(hecho == esperado) << caja;
    EXPECT_EQ(params.cambios, (int)(piezas.size() - esperado.size())) << caja;
  }
}
