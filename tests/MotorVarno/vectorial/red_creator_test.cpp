// The network compiler on small vector maps: which lines become roads, their speed classes,
// the cuts at shared vertices, the joints and the crowded joints of the compiled network.
#include "MotorVarno/vectorial/red_creator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <memory>
#include <vector>

#include <unistd.h>

#include "red_creator_prueba.h"
#include "support/TestSupport.h"

using red_creator_prueba::Mapa;

namespace {

TNodoMapa2* NodoMapaCrt(TRedMapa& red, int id) {
  TNodoMapa3 v;
  red.GetNodo3(id, v, -1);
  return v.nodo;
}

TEST(RedCreator, SpeedClassesComeFromTheLayerAndTheRoutingRecord) {
  struct Caso {
    float capa;   // m/s
    int record;   // km/h, 0 none
    int clase;
  } casos[] = {{0, 0, 1}, {-5, 0, 1}, {13.8889f, 0, 10}, {50, 0, 31}, {1000, 0, 31}, {13.9f, 200, 31}, {13.9f, 50, 10}};
  for (const Caso& k : casos) {
    Mapa m(k.capa);
    TPolilineaCoords& l = m.Linea({{0, 0}, {100, 0}});
    if (k.record) l.Act_Routing().speed = (uint8_t)k.record;
    TRedCreator c;
    TListaCarreteras v;
    c.Rellena_Vector_TCarretera3(m.m, v, nullptr, -1, 0, false);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->Velocidad(), k.clase) << k.capa << " " << k.record;
  }
}

TEST(RedCreator, OnlyOpenRoutableLinesBecomeRoads) {
  Mapa m;
  m.Linea({{0, 0}, {100, 0}});
  m.Linea({{0, 0}, {100, 0}, {100, 100}, {0, 0}});  // closed
  m.Linea({{0, 0}, {0, 0.05}});                      // 0.05 m
  m.Linea({{0, 0}, {100, 0}}).tipo_linea = TIPO_LINEA_POLIGONO;
  m.Linea({{0, 0}, {100, 0}}, 7);                    // no such layer
  m.Linea({{0, 0}, {100, 0}}).Act_Routing().flags = TExtRoutingInfo::kRoutingRoundabout | TExtRoutingInfo::kRoutingRamp;
  TRedCreator c;
  TListaCarreteras v;
  c.Rellena_Vector_TCarretera3(m.m, v, nullptr, -1, 0, false);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0]->Tipo(), 1);
  EXPECT_EQ(v[1]->Tipo(), 0) << "a ramp flag after the roundabout flag";
}

// A vertex shared by two other roads' ends is recorded twice but cut once; roads that cross
// between vertices are not cut; a shared vertex is.
TEST(RedCreator, RoadsAreCutOnceAtSharedVertices) {
  struct Caso {
    const char* nombre;
    std::vector<std::vector<std::pair<double, double>>> lineas;
    int nodos, enlaces;
  } casos[] = {
      {"two ends on one vertex", {{{0, 0}, {100, 0}, {200, 0}}, {{100, 0}, {100, 100}}, {{100, 0}, {100, -100}}}, 5, 4},
      {"crossing without vertex", {{{0, 0}, {200, 0}}, {{100, -100}, {100, 100}}}, 4, 2},
      {"crossing at vertices", {{{0, 0}, {100, 0}, {200, 0}}, {{100, -100}, {100, 0}, {100, 100}}}, 5, 4},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    Mapa m;
    for (auto& l : k.lineas) m.Linea(l);
    TRedCreator c;
    TRedMapa red;
    DString error;
    ASSERT_TRUE(c.Crea_InformacionRed(m.m, red, nullptr, error, -1, 1.0, true, 1000, false)) << error.c_str();
    EXPECT_EQ(red.NumNodos(), k.nodos);
    int entradas = 0;
    for (int n = 0; n < red.NumNodos(); n++) entradas += NodoMapaCrt(red, n)->NumVecinos();
    EXPECT_EQ(entradas, 2 * k.enlaces);
  }
}

// Ends within the tolerance share a joint at their mean position; ends beyond it do not.
TEST(RedCreator, EndsWithinTheToleranceJoinAtTheirMean) {
  Mapa m;
  m.Linea({{0, 0}, {100, 0}});
  m.Linea({{100.6, 0}, {200, 0}});
  m.Linea({{100.3, 0}, {100.3, 100}});
  m.Linea({{0.4, 0}, {0.4, 100}});
  TRedCreator c;
  TRedMapa red;
  DString error;
  ASSERT_TRUE(c.Crea_InformacionRed(m.m, red, nullptr, error, -1, 2.0, false, 1000, false));
  // Three ends meet near (100, 0) and two near (0, 0): 8 ends, 5 joints.
  EXPECT_EQ(red.NumNodos(), 5);
  float lim = 1e-6f;
  int nodo = -1;
  TCarretPunt cp;
  ASSERT_TRUE(red.Localiza_Nodo_o_Carretera(red_creator_prueba::Pm(100.3, 0), lim, true, nodo, cp));
  EXPECT_NEAR(red.GetNodoCoords(nodo).Lon(), red_creator_prueba::Pm(100.3, 0).Lon(), 1e-6);
  EXPECT_EQ(NodoMapaCrt(red, nodo)->NumVecinos(), 3);
  ASSERT_TRUE(c.Crea_InformacionRed(m.m, red, nullptr, error, -1, 0.01, false, 1000, false));
  EXPECT_EQ(red.NumNodos(), 8);
}

// Eight roads meeting in one place: a joint of 7 and one of 3, in the detailed and in the
// simplified network.
TEST(RedCreator, AJointOfEightRoadsSplitsInEveryNetwork) {
  for (int nivel : {-1, 1}) {
    Mapa m;
    for (int i = 0; i < 8; i++) {
      const double a = i * M_PI / 4;
      m.Linea({{0, 0}, {6000 * std::cos(a), 6000 * std::sin(a)}}).nivel_red = 1;  // no short dead ends
    }
    TRedCreator c;
    TRedMapa red;
    DString error;
    ASSERT_TRUE(c.Crea_InformacionRed(m.m, red, nullptr, error, nivel, 1.0, false, 1000, false)) << error.c_str();
    ASSERT_EQ(red.NumNodos(), 10);
    std::vector<int> cuentas;
    for (int n = 0; n < red.NumNodos(); n++)
      if (NodoMapaCrt(red, n)->NumVecinos() > 1) cuentas.push_back(NodoMapaCrt(red, n)->NumVecinos());
    EXPECT_EQ(cuentas, (std::vector<int>{7, 3})) << nivel;
  }
}

// Joints at x metres east of (2 E, 41 N) and roads between them (kind 1 unless given).
struct Grafo {
  TListaExtremos e;
  TListaCarreteras c;
  TRedMapa red;
  TRedCreator cr;
  int Joint(double x, double y = 0) {
    std::unique_ptr<TExtremoLinea> j(new TExtremoLinea());
    const TPuntoCoord p = red_creator_prueba::Pm(x, y);
    j->pos[0] = (float)p.Lon(), j->pos[1] = (float)p.Lat();
    e.push_back(std::move(j));
    return (int)e.size() - 1;
  }
  int Road(int a, int b, float metros, int velocidad = 10, int tipo = 1) {
    std::unique_ptr<TCarretera2> r(new TCarretera2());
    r->longitud = metros;
    r->extremo1 = a, r->extremo2 = b;
    r->SetVelocidad(velocidad);
    r->SetTipo(tipo);
    r->id = (int)c.size();
    e[(size_t)a]->carreteras.push_back((int)c.size());
    e[(size_t)b]->carreteras.push_back((int)c.size());
    c.push_back(std::move(r));
    return r_ultima = (int)c.size() - 1;
  }
  int r_ultima = -1;
  void Celdas() { cr.Separa_Por_Celdas(red, e, false, nullptr, 1000); }
};

TEST(RedCreator, ShortDeadEndsGoFromTheSimplifiedNetwork) {
  struct Caso {
    float largo;
    bool frontera;
    int joints;
  } casos[] = {{4999, false, 3}, {5000, false, 4}, {4999, true, 4}};
  for (const Caso& k : casos) {
    Grafo g;
    const int hub = g.Joint(0), a = g.Joint(-6000), b = g.Joint(6000), d = g.Joint(0, k.largo);
    g.Road(hub, a, 6000);
    g.Road(hub, b, 6000);
    g.Road(hub, d, k.largo);
    g.e[(size_t)d]->frontera = k.frontera;
    g.Celdas();
    g.cr.Elimina_Nodos1_Cortos(g.red, g.e, g.c);
    EXPECT_EQ((int)g.e.size(), k.joints) << k.largo;
    EXPECT_EQ((int)g.c.size(), k.joints - 1);
    EXPECT_EQ(static_cast<TCeldaNodosCreator&>(*g.red.celdas[0]).ultimo, k.joints - 1);
    for (auto& r : g.c) EXPECT_GE(g.e[(size_t)r->extremo2]->BuscaCarret((int)(&r - &g.c[0])), 0);
  }
}

TEST(RedCreator, JointsOnAVertexOfTheBorderLinesAreBorderJoints) {
  Grafo g;
  for (double x : {0.0, 1000.0, 2000.0, 3000.0}) g.Joint(x);
  // A border line with a vertex on the second joint, passing over the third between vertices.
  TCjtoPolilineasCoords borde(nullptr);
  TPolilineaCoords* l = new TPolilineaCoords(&borde);
  for (auto [x, y] : {std::pair{1000.0, -500.0}, {1000.0, 0.0}, {1500.0, 500.0}, {2000.0, 500.0}, {2500.0, -500.0}})
    l->Anyade_Punto(red_creator_prueba::Pm(x, y));
  l->Anyade_Punto(red_creator_prueba::Pm(2000, -1000));
  borde.Anyade(l);
  g.cr.Calcula_Extremos_Frontera(g.e, g.c, nullptr);
  for (auto& j : g.e) EXPECT_EQ(j->frontera, 0) << "no border lines, no border joints";
  g.e[3]->frontera = 1;  // marked before: it stays
  g.cr.frontera = &borde;
  g.cr.Calcula_Extremos_Frontera(g.e, g.c, nullptr);
  std::vector<int> marcas;
  for (auto& j : g.e) marcas.push_back(j->frontera);
  EXPECT_EQ(marcas, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(borde.Numero(), 1);
}

TEST(RedCreator, FerryEndsReachTheNearestRoadWithin8Km) {
  for (double lejos : {7000.0, 9000.0}) {
    Grafo g;
    const int f = g.Joint(0), o = g.Joint(0, -20000), r1 = g.Joint(lejos), r2 = g.Joint(lejos + 1000);
    g.Road(f, o, 20000, 2, 4);
    g.Road(r1, r2, 1000);
    g.cr.ConectaFerrys(g.red, g.e, g.c, nullptr);
    if (lejos < 8000) {
      ASSERT_EQ(g.c.size(), 3u);
      const TCarretera2& x = *g.c[2];
      EXPECT_EQ(x.extremo1, f);
      EXPECT_EQ(x.extremo2, r1);
      EXPECT_NEAR(x.longitud, 7000, 15);  // a sphere of 6,371 km
      EXPECT_EQ(x.Velocidad(), 2);
      EXPECT_EQ(x.Tipo(), 4);
      EXPECT_TRUE(x.Simplificada());
    } else {
      EXPECT_EQ(g.c.size(), 2u);
    }
  }
}

TEST(RedCreator, SimplifiedGraphMergesNearJointsParallelRoadsAndContinuations) {
  {
    // Two joints 150 m apart: the one with faster roads stays, the roads through the other
    // move to it, lengthened.
    Grafo g;
    const int a = g.Joint(0), b = g.Joint(150), l = g.Joint(-3000), r = g.Joint(3000, 10), s = g.Joint(150, 3000);
    g.Road(a, b, 150);
    g.Road(l, a, 3000, 5);
    g.Road(b, r, 3000, 20);
    g.Road(b, s, 3000, 20);
    g.Celdas();
    g.cr.Simplifica_Grafo(g.red, g.e, g.c, nullptr, 0);
    ASSERT_EQ(g.e.size(), 4u);
    EXPECT_FLOAT_EQ(g.e[0]->pos[0], (float)red_creator_prueba::Pm(150, 0).Lon()) << "b stays, a goes";
    EXPECT_EQ(g.e[0]->NumCarreteras(), 3);
    ASSERT_EQ(g.c.size(), 3u);
    EXPECT_FLOAT_EQ(g.c[0]->longitud, 3150);
    EXPECT_EQ(g.c[0]->Velocidad(), 5);
  }
  {
    // Parallel roads of classes 10 and 20, equal lengths: the slower goes.
    Grafo g;
    const int a = g.Joint(0), b = g.Joint(1000), x = g.Joint(-1000, 10), y = g.Joint(2000, 10);
    g.Road(a, b, 1000, 10);
    g.Road(a, b, 1000, 20);
    g.Road(x, a, 1000, 10);
    g.Road(b, y, 1000, 20);
    g.Road(a, y, 3000, 30);
    g.Road(b, x, 3000, 30);
    g.Celdas();
    g.cr.Simplifica_Grafo(g.red, g.e, g.c, nullptr, 0);
    int clase10 = 0, clase20 = 0;
    for (auto& r : g.c)
      if ((r->extremo1 == 0 && r->extremo2 == 1) || (r->extremo1 == 1 && r->extremo2 == 0))
        (r->Velocidad() == 10 ? clase10 : clase20)++;
    EXPECT_EQ(clase10, 0);
    EXPECT_EQ(clase20, 1);
  }
  // A joint between roads of 600 m and 700 m on a straight line goes when their classes are
  // equal, stays when they differ.
  for (int segunda : {10, 12}) {
    Grafo g;
    const int a = g.Joint(0), v = g.Joint(600), b = g.Joint(1300);
    g.Road(a, v, 600, 10);
    g.Road(v, b, 700, segunda);
    g.Celdas();
    g.cr.Simplifica_Grafo(g.red, g.e, g.c, nullptr, 0);
    EXPECT_EQ(g.e.size(), segunda == 10 ? 2u : 3u);
    if (segunda == 10) EXPECT_FLOAT_EQ(g.c[0]->longitud, 1300);
  }
}

// A road's restrictions at an end forbid the turns into the roads they name by polyid.
TEST(RedCreator, RestrictionsOfTheRoutingRecordForbidTheirTurns) {
  Mapa m;
  TPolilineaCoords& a = m.Linea({{-100, 0}, {0, 0}});
  TPolilineaCoords& b = m.Linea({{0, 0}, {100, 0}});
  TPolilineaCoords& c = m.Linea({{0, 0}, {0, 100}});
  a.Act_Routing().polyid = 1;
  a.ruta->restrB1 = 2;  // arriving at (0, 0): not onto b
  b.Act_Routing().polyid = 2;
  c.Act_Routing().polyid = 3;
  TRedCreator cr;
  TRedMapa red;
  DString error;
  ASSERT_TRUE(cr.Crea_InformacionRed(m.m, red, nullptr, error, -1, 1.0, false, 1000, false)) << error.c_str();
  float lim = 1e-6f;
  int nodo = -1;
  TCarretPunt cp;
  ASSERT_TRUE(red.Localiza_Nodo_o_Carretera(red_creator_prueba::Pm(0, 0), lim, true, nodo, cp));
  TNodoMapa3 v;
  red.GetNodo3(nodo, v, -1);
  ASSERT_EQ(v.num_vecinos, 3);
  int slot[3] = {-1, -1, -1};
  for (int i = 0; i < 3; i++) slot[v.links[v.nodo->Enlace(i)].IdTramo()] = i;  // road ids 0, 1, 2
  EXPECT_FALSE(v.nodo->Compacto());
  EXPECT_EQ(v.nodo->GetPermisos(slot[0], slot[1]), 0);
  EXPECT_EQ(v.nodo->GetPermisos(slot[0], slot[2]), 3);
  EXPECT_EQ(v.nodo->GetPermisos(slot[1], slot[2]), 3);
}

// Thinning keeps both ends where they are and never leaves fewer than two points.
TEST(RedCreator, RepeatedPointsGoButTheEndsStay) {
  struct Caso {
    std::vector<std::pair<double, double>> pts;
    int quedan;
  } casos[] = {
      {{{0, 0}, {0.2, 0}, {50, 0}, {100, 0}}, 3},
      {{{0, 0}, {50, 0}, {99.9, 0}, {100, 0}}, 3},  // the point before the last goes
      {{{0, 0}, {0.1, 0}}, 2},
      {{{0, 0}, {0.1, 0}, {0.2, 0}}, 2},
  };
  const double tol = Tolerancia_Grados(1.0);
  for (const Caso& k : casos) {
    Mapa m;
    TPolilineaCoords& l = m.Linea(k.pts);
    TCarretera3 c;
    c.Copia_Geometria(l);
    c.Elimina_Puntos_Repetidos(tol * tol);
    ASSERT_EQ(c.Geometria()->Numero_Puntos(), k.quedan) << k.pts.size();
    EXPECT_EQ(c.Geometria()->Punto(0).Lon(), l.Punto(0).Lon());
    EXPECT_EQ(c.Geometria()->Punto(k.quedan - 1).Lon(), l.Punto(l.Numero_Puntos() - 1).Lon());
  }
}

// The TMC side file as python's struct reads it: the header counts the records written,
// records sorted by location number (a text without one first), centres truncated; every
// coded road's link names its code.
TEST(RedCreator, TmcSideFileListsTheCodedRoadsByLocation) {
  varno_test::TempDir dir;
  Mapa m;
  m.m.nombre = TStringNomFitx(dir.file("calles.mpv").c_str());
  struct Via {
    const char* tmc;
    double y;
  } vias[] = {{"C+1234+5", 0}, {"X", 300}, {"", 600}, {"C+77", 900}, {"C+1234+5", 1200}};
  for (const Via& v : vias) m.Linea({{0, v.y}, {100, v.y}}).Act_Routing().idTMC = v.tmc;
  m.Linea({{0, 1500}, {100, 1500}});  // no routing record
  TRedesMapa redes;
  redes.redes[0] = new TRedMapa(true, &redes.tmc);
  TRedCreator c;
  DString error;
  ASSERT_TRUE(c.Crea_InformacionRed(m.m, *redes.redes[0], nullptr, error, -1, 1.0, false, 1000, true)) << error.c_str();
  const std::string f = dir.file("calles.TMCTables.dat");
  const std::string py =
      "import struct,sys\n"
      "b=open(sys.argv[1],'rb').read()\n"
      "a,v,m,n,o=struct.unpack('<BBHHI',b[:10])\n"
      "print(a,v,hex(m),n,o,len(b)==10+18*n)\n"
      "for i in range(n):\n"
      "  l1,l2,l3,la,lo,z=struct.unpack('<HHHiiI',b[10+18*i:28+18*i])\n"
      "  print(l1,l2,l3,la,lo,z)\n";
  varno_test::WriteFile(dir.file("lee.py"), py);
  const varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("lee.py") + " " + f);
  ASSERT_EQ(r.status, 0) << r.output;
  auto Fila = [](int loc, double y) {
    TPolilineaCoords l(nullptr);
    l.Anyade_Punto(red_creator_prueba::Pm(0, y));
    l.Anyade_Punto(red_creator_prueba::Pm(100, y));
    l.Crea_Rects();
    const TPuntoCoord a = l.rect.extremo_sw.coord(-1), b = l.rect.extremo_ne.coord(-1);
    char t[96];
    std::snprintf(t, sizeof t, "%d %d %d %d %d 0\n", loc, loc, loc, (int)(float)((a.Lat() + b.Lat()) / 2 * 100000.0),
                  (int)(float)((a.Lon() + b.Lon()) / 2 * 100000.0));
    return std::string(t);
  };
  EXPECT_EQ(r.output, "1 1 0xe11 4 10 True\n" + Fila(65535, 300) + Fila(77, 900) + Fila(1234, 0) + Fila(1234, 1200));
  // Each road's link names its code through its cell's table and the network's code list.
  TRedMapa& red = *redes.redes[0];
  for (int n = 0; n < red.NumNodos(); n++) {
    TNodoMapa3 v;
    red.GetNodo3(n, v, -1);
    const TUnion2& u = v.links[v.nodo->Enlace(0)];
    const int via = u.IdTramo();
    const int ref = u.IdTMC() ? red.GetIdTMC(red.BuscaCeldaNodo(n), u.IdTMC()) : 0;
    DString texto;
    if (via < 5 && *vias[via].tmc) {
      ASSERT_GT(ref, 0) << via;
      ASSERT_TRUE(redes.tmc.GetString(ref, texto));
      TTMCbits bits;
      DString esperado;
      TTablaTMCGlobal::strTMCtoBitsTMC(vias[via].tmc, bits);
      TTablaTMCGlobal::bitsTMCtoStrTMC(bits, esperado);  // the table keeps codes in their coded form
      EXPECT_STREQ(texto.c_str(), esperado.c_str()) << vias[via].tmc;
    } else {
      EXPECT_EQ(ref, 0) << via;
    }
  }
}

// More records than the header's 16-bit count holds: no side file and a warning, never a
// count that wrapped round.
TEST(RedCreator, TmcSideFileOfTooManyRecordsIsNotWritten) {
  varno_test::TempDir dir;
  Mapa m;
  m.m.nombre = TStringNomFitx(dir.file("muchas.mpv").c_str());
  for (int i = 0; i < 65536; i++)
    m.Linea({{(i % 256) * 300.0, (i / 256) * 300.0}, {(i % 256) * 300.0 + 100, (i / 256) * 300.0}})
        .Act_Routing()
        .idTMC = "C+1+1";
  TRedCreator c;
  TRedMapa red;
  DString error;
  ASSERT_TRUE(c.Crea_InformacionRed(m.m, red, nullptr, error, -1, 1.0, false, 5000, true)) << error.c_str();
  EXPECT_NE(access(dir.file("muchas.TMCTables.dat").c_str(), F_OK), 0);
  EXPECT_NE(std::string(c.avisos.c_str()).find("30002"), std::string::npos);
}

}  // namespace
