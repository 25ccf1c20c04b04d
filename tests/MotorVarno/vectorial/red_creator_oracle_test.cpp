// The network compiler against networkx: an N x N street grid whose streets have a vertex at
// every crossing, each street's copy of a crossing jittered below the tolerance, and a
// dangling end beyond the outer crossings. Compiled with cutting, it has N^2 + 4N joints and
// the pieces networkx finds on the same segments; route lengths of the search over the
// compiled network equal networkx's Dijkstra.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/routing/red_mapa_calculos.h"
#include "MotorVarno/routing/red_mapa_redes.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "red_creator_prueba.h"
#include "MotorVarno/routing/red_rutas_prueba.h"
#include "support/TestSupport.h"

using namespace varno_test;
using red_creator_prueba::Mapa;

namespace {

const int kN = 30;
const double kPaso = 100, kTolerancia = 5;

std::string Coords(const TPuntoCoord& p) {
  char b[64];
  std::snprintf(b, sizeof b, "%.9f %.9f", p.Lon(), p.Lat());
  return b;
}

// Streets west-east (k = 0) and south-north (k = 1); the crossing vertices of each street
// moved by up to a quarter of the tolerance on each axis.
void Rejilla(Mapa& m, std::string& lineas) {
  std::mt19937 g(116);
  std::uniform_real_distribution<double> j(-kTolerancia / 4, kTolerancia / 4);
  for (int k = 0; k < 2; k++)
    for (int s = 0; s < kN; s++) {
      std::vector<std::pair<double, double>> pts;
      for (int i = -1; i <= kN; i++) {
        const double a = i * kPaso + (i >= 0 && i < kN ? j(g) : 0), b = s * kPaso + (i >= 0 && i < kN ? j(g) : 0);
        pts.push_back(k == 0 ? std::make_pair(a, b) : std::make_pair(b, a));
      }
      TPolilineaCoords& l = m.Linea(pts);
      for (int v = 0; v < l.Numero_Puntos(); v++) lineas += (v ? " " : "") + Coords(l.Punto(v));
      lineas += "\n";
    }
}

}  // namespace

TEST(RedCreatorOracle, StreetGridHasTheJointsPiecesAndRoutesOfNetworkx) {
  if (varno_test::Run(std::string(Python()) + " -c 'import networkx' 2>&1").status != 0) GTEST_SKIP() << "no python3-networkx";
  Mapa m;
  std::string lineas;
  Rejilla(m, lineas);
  TRedesMapa redes;
  redes.redes[0] = new TRedMapa(true, &redes.tmc);
  TRedMapa& red = *redes.redes[0];
  TRedCreator c;
  DString error;
  ASSERT_TRUE(c.Crea_InformacionRed(m.m, red, nullptr, error, -1, kTolerancia, true, 200, false)) << error.c_str();
  EXPECT_EQ(red.NumNodos(), kN * kN + 4 * kN);
  EXPECT_GT(red.NumCeldas(), 4);

  // One line per piece: the link seen from its lower node.
  std::string enlaces;
  for (int n = 0; n < red.NumNodos(); n++) {
    TNodoMapa3 v;
    red.GetNodo3(n, v, -1);
    for (int i = 0; i < v.num_vecinos; i++) {
      const int o = v.vecinos_node(i);
      if (o < n) continue;
      char b[32];
      std::snprintf(b, sizeof b, " %.0f\n", (double)v.vecinos_dist(i));
      enlaces += Coords(red.GetNodoCoords(n)) + " " + Coords(red.GetNodoCoords(o)) + b;
    }
  }

  red_rutas::Perfil perfil(31, 0, 2);
  red_rutas::Mapas* mapas = new red_rutas::Mapas();
  TRedMapaRedes vista(mapas);
  std::string pares;
  {
    TBloqueoRedes bloqueo(vista);
    vista.InitPreCalc(0, &red, &red);
    TRedMapaCalculos calculos(vista);
    calculos.CalculaVMax();
    std::mt19937 g(20);
    std::uniform_int_distribution<int> u(0, red.NumNodos() - 1);
    for (int k = 0; k < 20; k++) {
      const int a = u(g), b = u(g);
      TRutaOnRoad camino;
      float coste = 0;
      TDadesTempsCamiCurt tiempos;
      int marca = 0;
      ASSERT_TRUE(calculos.Calcula_Camino_Ints(a, b, -1, camino, coste, nullptr, error, nullptr, 1.39f, false, true,
                                               tiempos, marca))
          << a << " " << b << " " << error.c_str();
      char t[32];
      std::snprintf(t, sizeof t, " %.1f\n", (double)coste);
      pares += Coords(red.GetNodoCoords(a)) + " " + Coords(red.GetNodoCoords(b)) + t;
    }
  }
  TempDir dir;
  WriteFile(dir.file("lineas.txt"), lineas);
  WriteFile(dir.file("enlaces.txt"), enlaces);
  WriteFile(dir.file("pares.txt"), pares);
  const RunResult r = varno_test::Run(std::string(Python()) + " " + SourceDir() + "/tests/MotorVarno/vectorial/red_creator_networkx.py " +
                          dir.file("lineas.txt") + " " + std::to_string(kTolerancia) + " " + dir.file("enlaces.txt") +
                          " " + dir.file("pares.txt") + " 2>&1");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "ok " + std::to_string(kN * kN + 4 * kN) + " " + std::to_string(2 * kN * (kN + 1)) + " 20\n");
}
