// The route search driver over the network view: pseudo-nodes of ends on roads, the off-road
// fallback, a piece of one road, the limits, cancelling and retries; the corridor's raster;
// the on-road path record.
#include "MotorVarno/routing/red_mapa_calculos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/routing/red_mapa_arbol.h"
#include "red_rejilla.h"
#include "red_rutas_prueba.h"

using namespace red_rutas;

namespace {

// A 100 m road from (0, 0) to (100, 0), each end also joined to roads further on.
struct Carretera : Red {
  int a, b;
  explicit Carretera(bool doble = true) {
    a = Nodo(0, 0);
    b = Nodo(100, 0);
    const int c = Nodo(-600, 0), e = Nodo(700, 0), n = Nodo(0, 500), s = Nodo(0, -500);
    Via v;
    v.vuelta = doble;
    Enlace(a, b, v);
    Enlace(c, a);
    Enlace(b, e);
    Enlace(a, n);
    Enlace(a, s);
    Compila();
  }
};

TCarretPunt Snap(Red& r, const TPuntoCoord& p) {
  float lim = 2e-7f;
  int nodo = -1;
  TCarretPunt c;
  EXPECT_TRUE(r.red->Localiza_Nodo_o_Carretera(p, lim, false, nodo, c));
  EXPECT_EQ(nodo, -1);
  return c;
}

}  // namespace

TEST(TPseudoRed, AStartOnARoadGetsLinksToBothEnds) {
  for (bool doble : {true, false}) {
    SCOPED_TRACE(doble ? "two-way" : "one-way from the first end");
    Carretera r(doble);
    TBloqueoRedes b(r.vista);
    r.vista.InitPreCalc(0, r.red, r.red);
    const TCarretPunt c = Snap(r, M(30, 4));
    ASSERT_TRUE(c.nodo1 == r.N(r.a) || c.nodo2 == r.N(r.a));
    int inicio = -1, fin = r.N(3);
    SCOPED_TRACE(c.nodo1);
    r.vista.Crea_PseudoRed(inicio, c, -1, fin, TCarretPunt());
    EXPECT_EQ(inicio, kIdPseudoInicio);
    TNodoMapa3 v;
    r.vista.GetNodo3(kIdPseudoInicio, v);
    ASSERT_EQ(v.num_vecinos, 2);
    for (int i = 0; i < 2; i++) {
      const int vecino = r.vista.vecinos_nodeEx(v, i);
      const bool hacia_a = vecino == r.N(r.a);
      EXPECT_NEAR(v.vecinos_dist(i), hacia_a ? 30 : 70, 1.5) << i;
      // Against a one-way road the link is not passable.
      EXPECT_EQ(v.vecinos_speed(i) != 0, doble || !hacia_a) << i;
    }
    // From the first end the start stands where the other end was, 30 m away.
    TNodoMapa3 va;
    r.vista.GetNodo3(r.N(r.a), va);
    bool visto = false;
    for (int i = 0; i < va.num_vecinos; i++) {
      const int m = r.vista.vecinos_nodeEx(va, i);
      EXPECT_NE(m, r.N(r.b));
      if (m == kIdPseudoInicio) {
        visto = true;
        EXPECT_NEAR(va.vecinos_dist(i), 30, 1.5);
      }
    }
    EXPECT_TRUE(visto);
    r.vista.Reset_PseudoRed();
    r.vista.GetNodo3(kIdPseudoInicio, v);
    EXPECT_EQ(v.nodo, nullptr);
  }
}

TEST(TRedMapaCalculos, EndsOnOneRoadOrOffItNeedNoSearch) {
  Perfil perfil;
  Carretera r;
  struct Caso {
    const char* que;
    TPuntoCoord a, b;
    std::vector<std::string> nombres;
    double limite;
  };
  const Caso casos[] = {
      {"both on the segment: a piece of the road", M(20, 3), M(80, 3), {"Start", "End"}, 2e-7},
      // 30 m apart and 200 m from any road: a straight route of two waypoints.
      {"closer to each other than to the road", M(50, 200), M(80, 200), {"", ""}, 1.5e-5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    TRuta ruta(nullptr);
    TDadesCamiCurt d;
    ASSERT_TRUE(Busca(r, c.a, c.b, d, ruta, c.limite)) << d.error.c_str();
    ASSERT_EQ(ruta.Numero(), 2);
    EXPECT_EQ(ruta.GetRutaOnRoad(), nullptr);
    EXPECT_EQ(d.tiempos.cuentas[2], 0) << "no search step";
    if (!c.nombres[0].empty()) {
      EXPECT_STREQ(ruta[0].Nombre(), "Start");
      EXPECT_STREQ(ruta[1].Nombre(), "End");
    } else {
      EXPECT_EQ(ruta[0].posicion, c.a);
      EXPECT_EQ(ruta[1].posicion, c.b);
      EXPECT_EQ(d.flag_onroad, 0);
    }
  }
}

// A tree of six branches per node, five levels deep, and six leaves under the first 1700
// nodes of the last level: more than 10,000 candidates wait at once.
TEST(TRedMapaCalculos, TooManyOpenCandidatesEndTheSearch) {
  Perfil perfil;
  Red r;
  r.fuente.max_nodos_celda = 2000;
  std::vector<int> nivel = {r.Nodo(0, 0)};
  int k = 0;
  auto Hijo = [&](int padre) {
    const int n = r.Nodo((k % 300) * 20.0, (k / 300) * 20.0 + 20);
    k++;
    r.Enlace(padre, n, Via(), 100);
    return n;
  };
  for (int prof = 0; prof < 5; prof++) {
    std::vector<int> siguiente;
    for (int p : nivel)
      for (int j = 0; j < 6; j++) siguiente.push_back(Hijo(p));
    nivel.swap(siguiente);
  }
  for (int i = 0; i < 1700; i++)
    for (int j = 0; j < 6; j++) Hijo(nivel[(size_t)i]);
  const int lejos = r.Nodo(-5000, 0), lejos2 = r.Nodo(-5100, 0);
  r.Enlace(lejos, lejos2);
  r.Compila();
  TRuta ruta(nullptr);
  TDadesCamiCurt d;
  d.reintento = 0;
  EXPECT_FALSE(Busca(r, r.Punto(0), r.Punto(lejos), d, ruta));
  EXPECT_STREQ(d.error.c_str(), "Undef exception TRedMapa::Calcula_Camino");
}

TEST(TRedMapaCalculos, CancelAndRetriesDecideTheAttempts) {
  Perfil perfil;
  Red r;
  // A grid of 40 x 40 nodes 100 m apart, and two nodes no road reaches.
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) r.Nodo(x * 100.0, y * 100.0);
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) {
      if (x + 1 < 40) r.Enlace(y * 40 + x, y * 40 + x + 1);
      if (y + 1 < 40) r.Enlace(y * 40 + x, (y + 1) * 40 + x);
    }
  const int isla = r.Nodo(4500, 2000), isla2 = r.Nodo(4600, 2000);
  r.Enlace(isla, isla2);
  r.Compila();
  struct Caso {
    const char* que;
    bool cancelar;
    int reintento;
    int destino;
    int fallidos;
    bool texto;
  };
  const Caso casos[] = {
      {"cancelled in the first attempt", true, -1, 40 * 40 - 1, 0, false},
      {"no road: three attempts", false, -1, isla, 2, true},
      {"no road, no retries: one attempt", false, 0, isla, 1, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    TMonitorProc monitor;
    if (c.cancelar) monitor.Cancelar();
    TRuta ruta(nullptr);
    TDadesCamiCurt d;
    d.monitor = &monitor;
    d.reintento = c.reintento;
    EXPECT_FALSE(Busca(r, r.Punto(0), r.Punto(c.destino), d, ruta));
    EXPECT_EQ(d.tiempos.retrysT, c.fallidos);
    EXPECT_EQ(d.error.strlen() > 0, c.texto) << d.error.c_str();
  }
  // The start node as destination: found without a step, one point.
  TRuta ruta(nullptr);
  TDadesCamiCurt d;
  ASSERT_TRUE(Busca(r, r.Punto(5), r.Punto(5), d, ruta));
  ASSERT_NE(ruta.GetRutaOnRoad(), nullptr);
  EXPECT_EQ(ruta.GetRutaOnRoad()->Numero(), 1);
}

TEST(TArbolCandidatos, EqualCostsLeaveInTheOrderTheyCameIn) {
  TArbolCandidatos a;
  const float costes[] = {5, 3, 5, 1, 3, 5};
  for (int i = 0; i < 6; i++) a.Anyade(costes[i])->nodo = i;
  std::vector<int> orden;
  while (TElemArbolCanditatos* c = a.Saca_Menor()) {
    orden.push_back(c->nodo);
    a.Deletea(c);
  }
  EXPECT_EQ(orden, (std::vector<int>{3, 1, 4, 0, 2, 5}));
  EXPECT_EQ(a.Numero(), 0);
}

// ---- the corridor

TEST(TRedMapaBitsGuia, BoxesAreWrittenWithTheirCategoryAndNothingPastThePoles) {
  TRedMapaBitsGuia g;
  auto U = [](double grados) { return TPuntoCoord::Codifica(grados); };
  g.AnyadeCaja(TRectIG(U(2.0), U(41.0), U(2.5), U(41.2)), 3, 0, false, true);
  int cat = -1, dist = -1;
  EXPECT_TRUE(g.Dentro(TPointIG(U(2.2), U(41.1)), cat, dist));
  EXPECT_EQ(cat, 3);
  EXPECT_FALSE(g.Dentro(TPointIG(U(2.2), U(41.5)), cat, dist));
  // Next to the poles, longitudes beyond 90 degrees would fall past the table: such places
  // count as outside and are never written.
  for (double lat : {89.9, -89.9, 90.0})
    for (double lon : {100.0, 170.0, -100.0, -170.0}) {
      SCOPED_TRACE(::testing::Message() << lat << " " << lon);
      g.AnyadeCaja(TRectIG(U(lon), U(lat - 0.05), U(lon + 9), U(std::min(90.0, lat + 0.05))), 2, 1, false, true);
      g.AnyadeTubo(TRectIG(U(lon), U(lat - 0.05), U(lon + 9), U(std::min(90.0, lat + 0.05))), TPointIG(U(lon), U(lat)),
                   TPointIG(U(lon + 9), U(lat)), U(0.01), 2, 1);
      const TPointIG p(U(lon + 1), U(lat));
      if (TRedMapaBitsGuia::Indice(p) < 0) EXPECT_FALSE(g.Dentro(p, cat, dist));
    }
  EXPECT_EQ(TRedMapaBitsGuia::Indice(TPointIG(U(170), U(89.9))), -1);
  EXPECT_EQ(TRedMapaBitsGuia::Indice(TPointIG(U(-170), U(-89.9))), -1);
}

TEST(TPolilineaCoordsCajas, ALegsBoxIsWidenedByItsLength) {
  TPolilineaCoords l(nullptr);
  l.Anyade_Punto(M(0, 0));
  TPuntoCoord b = M(0, 0);
  b.lat = TPuntoCoord::Codifica(b.Lat() + 0.5);
  l.Anyade_Punto(b);
  TPolilineaCoordsCajas cajas(l, nullptr, 0.0001f);
  ASSERT_EQ(cajas.NumCajas(), 1);
  const TRectIG& r = cajas.Caja(0).rect;
  const double w = 0.85 * 0.5 + 0.0001;
  EXPECT_NEAR(TPuntoCoord::Decodifica(r.bottom) - b.Lat(), w, 1e-6);
  EXPECT_NEAR(l.Punto(0).Lat() - TPuntoCoord::Decodifica(r.top), w, 1e-6);
  EXPECT_NEAR(l.Punto(0).Lon() - TPuntoCoord::Decodifica(r.left), 0.85 * 0.5 / std::cos(41 * M_PI / 180) + 0.0001, 1e-5);
  TRedMapaBitsGuia g;
  cajas.CreaCajas(&g);
  int cat = -1, dist = 0;
  EXPECT_TRUE(g.Dentro(TPointIG(l.Punto(0).lon, b.lat), cat, dist));
  EXPECT_EQ(cat, 4) << "the first boxes allow every category";
}

// ---- the path record

TEST(TRutaOnRoad, PointsCarryTheLinkThatLeavesThemAndAddUp) {
  TRutaOnRoad r;
  r.Anyade(30, 3, 250, 10, 1, -1);
  r.Anyade(20, 2, 100, 0.5f, 2, -1);
  r.Anyade(10, -1, -1, 16.666668f, 0, -1);
  EXPECT_FLOAT_EQ(r[1].speed, 1);
  EXPECT_FLOAT_EQ(r[1].time, 100);
  r.Invierte();
  EXPECT_EQ(r[0].node, 10);
  EXPECT_EQ(r[0].link, 2);
  EXPECT_FLOAT_EQ(r[0].length, 100);
  EXPECT_EQ(r[2].link, -1);
  EXPECT_FLOAT_EQ(r[2].length, 0);
  EXPECT_DOUBLE_EQ(r.DistanciaTotal(), 350);
  r[0].length = 0;  // cached: not computed again
  EXPECT_DOUBLE_EQ(r.DistanciaTotal(), 350);
  r.Anyade(5, 1, 10, 1, 0, -1);
  r.Fusiona(1, 3);
  EXPECT_EQ(r.Numero(), 4);
  r.Fusiona(1, 2);
  ASSERT_EQ(r.Numero(), 3);
  EXPECT_FLOAT_EQ(r[1].length, 250);
  EXPECT_EQ(r[1].road_class, 1);

  TValCampo v;
  TParamsRetValCampo p;
  r.timecalc_total = 75.25f;
  ASSERT_TRUE(r.Retorna_Val_Campo_Global2(1209, v, p));
  EXPECT_STREQ(v.texto.c_str(), "01:15.250");
  r.visited_nodes = 12;
  ASSERT_TRUE(r.Retorna_Val_Campo_Global2(1221, v, p));
  EXPECT_STREQ(v.texto.c_str(), "12");
  EXPECT_FALSE(r.Retorna_Val_Campo_Global2(1222, v, p));
  EXPECT_FALSE(r.Retorna_Val_Campo_Global2(107, v, p));
}

// A crossing reached again expands only what its first expansion refused and goes back only
// where a turn may open: on a grid with one-ways, turn bans and roads too long to hold, with
// and without a start heading, every path is the one the full expansion finds, link by link,
// and fewer crossings are settled.
TEST(TArbolCamino2, ACrossingReachedAgainLeavesEveryPathAsItWas) {
  Perfil perfil;
  Red r;
  r.fuente = Rejilla(40, 40, 0.01, 11, 300);
  r.Compila();
  TBloqueoRedes bloqueo(r.vista);
  r.vista.InitPreCalc(0, r.red, r.red);
  TRedMapaCalculos calculos(r.vista);
  calculos.CalculaVMax();
  auto Busca_Par = [&](int a, int b, float rumbo, bool ligero, float& coste, std::vector<int>& ruta, int& pasos) {
    r.vista.Reset_Usados();
    TArbolCamino2 arbol(r.vista, calculos.VMaxClase());
    arbol.SetOrigen(a, b, rumbo, nullptr, nullptr, 1.39f, 0);
    if (!ligero) arbol.ligero = false;
    int nodo = a;
    while (nodo != b && nodo != -1) nodo = arbol.Obten_Siguiente_Nodo();
    pasos = arbol.pasos;
    ruta.clear();
    coste = -1;
    if (nodo != b) return;
    TRutaOnRoad camino;
    arbol.Retorna_Camino_A(b, coste, camino, calculos.VMax());
    for (int i = 0; i < camino.Numero(); i++) {
      ruta.push_back(camino[i].node);
      ruta.push_back(camino[i].link);
    }
  };
  int ligeros = 0, completos = 0, halladas = 0, ligeras_activas = 0;
  for (int k = 0; k < 150; k++) {
    const int a = (k * 7919) % 1600, b = (k * 104729 + 811) % 1600;
    const float rumbo = k % 3 == 0 ? (float)(k % 6) : -1.0f;
    float c1, c2;
    std::vector<int> r1, r2;
    int p1, p2;
    Busca_Par(a, b, rumbo, true, c1, r1, p1);
    Busca_Par(a, b, rumbo, false, c2, r2, p2);
    EXPECT_EQ(c1, c2) << a << " -> " << b;
    EXPECT_EQ(r1, r2) << a << " -> " << b;
    if (c1 >= 0) halladas++;
    ligeros += p1;
    completos += p2;
    if (p1 < p2) ligeras_activas++;
  }
  EXPECT_GT(halladas, 100);
  EXPECT_GT(ligeras_activas, 50);
  // About a sixth fewer on this grid (its bans and long roads leave many turns to open).
  EXPECT_LT(ligeros, completos * 9 / 10);
}

// A banned turn that only a loop gets round: from s, at x the left turn north to t is banned,
// so the way goes on east round a block (the block's south side one-way westward) and comes
// back into x from the south, where t is straight on. The search settles x twice, once for
// each way in; without the ban it turns at once. Searched alone (the light search and the
// full one: the same path node by node) and as a whole request, whose route is as long.
TEST(TArbolCamino2, ABannedTurnSendsThePathRoundABlockAndThroughTheSameCrossingAgain) {
  Perfil perfil;
  struct Caso {
    const char* que;
    bool prohibido;
    std::vector<const char*> nodos;
    float metros;
  };
  const Caso casos[] = {
      {"no ban: left at once", false, {"s", "x", "t"}, 400},
      {"left banned: round the block", true, {"s", "x", "e", "f", "g", "x", "t"}, 1200},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Red r;
    std::map<std::string, int> n;
    n["s"] = r.Nodo(0, 0);
    n["x"] = r.Nodo(200, 0);
    n["t"] = r.Nodo(200, 200);
    n["e"] = r.Nodo(400, 0);
    n["f"] = r.Nodo(400, -200);
    n["g"] = r.Nodo(200, -200);
    n["w"] = r.Nodo(-200, 0);
    n["u"] = r.Nodo(200, 400);
    r.Enlace(n["w"], n["s"]);
    r.Enlace(n["t"], n["u"]);
    r.Enlace(n["s"], n["x"]);
    r.Enlace(n["x"], n["t"]);
    r.Enlace(n["x"], n["e"]);
    r.Enlace(n["e"], n["f"]);
    Via oeste;
    oeste.vuelta = false;
    r.Enlace(n["f"], n["g"], oeste);
    r.Enlace(n["g"], n["x"]);
    if (c.prohibido) r.fuente.giros.push_back({n["x"], n["s"], n["t"]});
    r.Compila();
    std::vector<int> esperados;
    for (const char* k : c.nodos) esperados.push_back(r.N(n[k]));

    TBloqueoRedes bloqueo(r.vista);
    r.vista.InitPreCalc(0, r.red, r.red);
    TRedMapaCalculos calculos(r.vista);
    calculos.CalculaVMax();
    for (bool ligero : {true, false}) {
      SCOPED_TRACE(ligero ? "light search" : "full search");
      r.vista.Reset_Usados();
      TArbolCamino2 arbol(r.vista, calculos.VMaxClase());
      const int a = r.N(n["s"]), b = r.N(n["t"]);
      arbol.SetOrigen(a, b, -1, nullptr, nullptr, 1.39f, 0);
      if (!ligero) arbol.ligero = false;
      int nodo = a;
      while (nodo != b && nodo != -1) nodo = arbol.Obten_Siguiente_Nodo();
      ASSERT_EQ(nodo, b);
      TRutaOnRoad camino;
      float coste = 0;
      arbol.Retorna_Camino_A(b, coste, camino, calculos.VMax());
      std::vector<int> nodos;
      for (int i = 0; i < camino.Numero(); i++) nodos.push_back(camino[i].node);
      EXPECT_EQ(nodos, esperados);
      EXPECT_NEAR(coste, c.metros, 10);
    }

    // The whole request: from w to u past t, and from or to the middle of the road before or
    // behind the banned turn (x then stands in the request as a copy): the route keeps the loop.
    struct Peticion {
      const char* que;
      TPuntoCoord de, a;
      float mas;
    };
    const Peticion peticiones[] = {
        {"w to u", r.Punto(n["w"]), r.Punto(n["u"]), 400},
        {"w to the road behind the turn", r.Punto(n["w"]), M(200, 100), 100},
        {"the road before the turn to u", M(100, 0), r.Punto(n["u"]), 100},
    };
    for (const Peticion& f : peticiones) {
      SCOPED_TRACE(f.que);
      TRuta ruta(nullptr);
      TDadesCamiCurt d;
      ASSERT_TRUE(Busca(r, f.de, f.a, d, ruta)) << d.error.c_str();
      TRutaOnRoad* camino = ruta.GetRutaOnRoad();
      ASSERT_NE(camino, nullptr);
      double metros = 0;
      for (int i = 0; i < camino->Numero(); i++) metros += std::max(0.0f, (*camino)[i].length);
      EXPECT_NEAR(metros, c.metros + f.mas, 10);
    }
  }
}
