// Questions asked of a compiled network, and the network drawn for checking. A square of four
// nodes near 3 E 41 N: 0-1 segment 11 (toll, road category 5), 1-2 segment 12 (one-way from 1,
// category 2), 2-3 segment 13 (category 4, level-up), 3-0 segment 14 (junction code 1); at 1
// the turn from 0 onto 2 is forbidden. Segments run straight between their nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vista/lienzo_mapa_prueba.h"
#include "mapfactory/red_creator.h"

namespace {

struct RedRecta : TRedMapa {
  explicit RedRecta(bool primera = true) : TRedMapa(primera, nullptr) {}
  bool GetPolilineaMapa(int& tramo, float, const TPuntoCoord& a, const TPuntoCoord& b, TPolilineaCoords& l,
                        int) override {
    l.nombre = "Road ";
    l.nombre << tramo;
    l.Anyade_Punto(b);
    return true;
  }
  bool LocalizaPuntoPolilinea(int&, const TPuntoCoord& a, const TPuntoCoord& b, const TPuntoCoord& p, double& mejor,
                              float& pos, TPuntoCoord& cercano) override {
    TPolilineaCoords l(nullptr);
    l.Anyade_Punto(a);
    l.Anyade_Punto(b);
    return DistanciaPolyGr(l, 0, 1, p, mejor, cercano, pos);
  }
};

const double kLado = 0.01;

TRedCompilar Cuadrado(bool una_via = true) {
  TRedCompilar f;
  f.nodos = {{3.0, 41.0}, {3.0 + kLado, 41.0}, {3.0 + kLado, 41.0 + kLado}, {3.0, 41.0 + kLado}};
  auto E = [&](int a, int b, int tramo) -> TEnlaceCompilar& {
    TEnlaceCompilar e;
    e.a = a, e.b = b, e.tramo = tramo, e.velocidad = 10;
    e.metros = kLado / 9e-6;
    f.enlaces.push_back(e);
    return f.enlaces.back();
  };
  TEnlaceCompilar& a = E(0, 1, 11);
  a.peaje = true, a.categoria = 5;
  TEnlaceCompilar& b = E(1, 2, 12);
  b.ba = !una_via, b.categoria = 2, b.velocidad = 6;
  TEnlaceCompilar& c = E(2, 3, 13);
  c.categoria = 4, c.levelup = true, c.cat_red = 3;
  E(3, 0, 14).pj = 1;
  f.giros.push_back({1, 0, 2});
  return f;
}

struct Red {
  RedRecta red;
  std::vector<int32_t> id;
  explicit Red(bool una_via = true) {
    DString e;
    EXPECT_TRUE(Compila_Red_Celdas(Cuadrado(una_via), red, nullptr, id, e)) << e.c_str();
  }
  TPuntoCoord P(double lon, double lat) const {
    TPuntoCoord p;
    p.lon = TPuntoCoord::Codifica(lon);
    p.lat = TPuntoCoord::Codifica(lat);
    return p;
  }
};

TEST(RedMapaConsultas, SnapsToNodesRoadsAndHints) {
  Red r;
  struct Caso {
    double lon, lat;
    bool solo_nodos;
    int nodo;         // expected node (list index), -1 a road
    int tramo;        // the road's segment
  } const casos[] = {
      {3.0, 41.0, false, 0, -1},                           // exactly on a node: the node
      {3.004, 41.0 + 0.0004, false, -1, 11},  // nearer a road's middle: the road
      {3.004, 41.0 + 0.0004, true, 0, -1},    // only nodes: the nearest of them
      {3.0 + kLado + 0.0003, 41.0 + kLado * 0.6, false, -1, 12},
  };
  // The search square (half a cell) must keep a corner in the network's one cell.
  for (const Caso& c : casos) {
    float lim = 2.5e-5f;
    int nodo = -1;
    TCarretPunt t;
    ASSERT_TRUE(r.red.Localiza_Nodo_o_Carretera(r.P(c.lon, c.lat), lim, c.solo_nodos, nodo, t)) << c.lon;
    if (c.nodo >= 0) {
      EXPECT_EQ(nodo, r.id[(size_t)c.nodo]) << c.lon;
      EXPECT_EQ(t.nodo1, -1);
    } else {
      EXPECT_EQ(nodo, -1) << c.lon;
      EXPECT_EQ(t.id_carretera, c.tramo);
      EXPECT_GE(t.nodo1, 0);
      EXPECT_GE(t.nodo2, 0);
      EXPECT_NEAR(std::sqrt(lim), c.tramo == 11 ? 0.0004 : 0.0003, 2e-7);
    }
  }
  // A hint within a thousandth of the limit is answered at once, the limit its distance.
  float lim = 1.0f;
  int nodo = r.id[2];
  TCarretPunt t;
  t.nodo1 = 77;
  ASSERT_TRUE(r.red.Localiza_Nodo_o_Carretera(r.P(3.0 + kLado + 0.0001, 41.0 + kLado), lim, false, nodo, t));
  EXPECT_EQ(nodo, r.id[2]);
  EXPECT_EQ(t.nodo1, -1);
  EXPECT_NEAR(lim, 1e-8, 2e-10);  // the node where its 14-bit cell puts it
  // Far from every cell: false, node and road untouched.
  lim = 0.0001f;
  nodo = 3;
  t.nodo1 = 77;
  EXPECT_FALSE(r.red.Localiza_Nodo_o_Carretera(r.P(10, 10), lim, false, nodo, t));
  EXPECT_EQ(nodo, 3);
  EXPECT_EQ(t.nodo1, 77);
  RedRecta sola;
  EXPECT_FALSE(sola.Localiza_Nodo_o_Carretera(r.P(3, 41), lim, false, nodo, t));
}

TEST(RedMapaConsultas, LinksSpeedsCategoriesAndPieces) {
  Red r;
  const int a = r.id[1], b = r.id[2];
  EXPECT_EQ(r.red.Busca_Tramo_entre_Nodos(b, a, 0), 12) << "a one-way link found from its closed end";
  EXPECT_EQ(r.red.Busca_Tramo_entre_Nodos(r.id[0], r.id[2], 0), -1);
  float v;
  char cat;
  ASSERT_TRUE(r.red.BuscaVelocidadTramo(-1, 0, v, cat));
  EXPECT_FLOAT_EQ(v, 16.666668f);
  ASSERT_TRUE(r.red.BuscaVelocidadTramo(a, 12, v, cat));
  EXPECT_FLOAT_EQ(v, 6 * 25.0f / 18);
  EXPECT_FALSE(r.red.BuscaVelocidadTramo(a, 99, v, cat));
  int categoria;
  ASSERT_TRUE(r.red.GetNetCategory(13, r.P(3.005, 41.005), categoria));
  EXPECT_EQ(categoria, 3);

  // The piece of a line: nothing when to < from; a vertex closer than 1e-4 degrees at once.
  TPolilineaCoords l(nullptr);
  for (double x : {0.0, 0.001, 0.002}) l.Anyade_Punto(r.P(3 + x, 41));
  double mejor = 1;
  TPuntoCoord cercano;
  float pos;
  EXPECT_FALSE(r.red.DistanciaPolyGr(l, 2, 1, r.P(3.001, 41), mejor, cercano, pos));
  ASSERT_TRUE(r.red.DistanciaPolyGr(l, 0, 2, r.P(3.00105, 41.00005), mejor, cercano, pos));
  EXPECT_EQ(pos, 1.0f);
  mejor = 1;
  ASSERT_TRUE(r.red.DistanciaPolyGr(l, 0, 2, r.P(3.0015, 41.0003), mejor, cercano, pos));
  EXPECT_EQ(pos, 2.5f) << "a segment's second vertex + 0.5";
  EXPECT_NEAR(std::sqrt(mejor), 0.0003, 2e-7);
  // Its ends: both vertices, or one vertex and the other located on the line.
  int ia, ib;
  bool inv;
  ASSERT_TRUE(r.red.GetExtremosCarretera(l, r.P(3.002, 41), r.P(3.0, 41), ia, ib, inv));
  EXPECT_EQ(ia, 0);
  EXPECT_EQ(ib, 2);
  EXPECT_TRUE(inv);
  ASSERT_TRUE(r.red.GetExtremosCarretera(l, r.P(3.0, 41), r.P(3.0015, 41), ia, ib, inv));
  EXPECT_EQ(ia, 0);
  EXPECT_EQ(ib, 1);
  EXPECT_FALSE(r.red.GetExtremosCarretera(l, r.P(3.0005, 41), r.P(3.0015, 41), ia, ib, inv));
}

TEST(RedMapaConsultas, TheTwoWaysFromARoadPointAndTheSettledMarks) {
  Red r;
  TCarretPunt c;
  c.id_carretera = 11;
  c.posicion = 1.5f;
  c.punto = r.P(3.004, 41);
  c.nodo1 = r.id[0];
  c.nodo2 = r.id[1];
  TAlternativasRuta a;
  r.red.GetAlternativasUnion(c, a);
  ASSERT_EQ(a.Numero(), 2);
  EXPECT_EQ(a.num_salidas, 2);
  EXPECT_EQ(a.posicion, c.punto);
  EXPECT_EQ(a.Alternativa(0).nodo_fin, r.id[0]);
  EXPECT_EQ(a.Alternativa(1).nodo_fin, r.id[1]);
  EXPECT_EQ(a.Alternativa(0).geometria.Numero_Puntos(), 2) << "the road point, then the way to the node";
  EXPECT_STREQ(a.Alternativa(1).etiqueta.c_str(), "2: (0.50 km) Road 11");

  // The ways out of a node: one per neighbour, its geometry up to it.
  r.red.GetAlternativasNodo(r.id[1], a);
  ASSERT_EQ(a.Numero(), 2);
  EXPECT_EQ(a.nodo, r.id[1]);
  EXPECT_EQ(a.num_salidas, 2);
  std::vector<int> fines = {a.Alternativa(0).nodo_fin, a.Alternativa(1).nodo_fin};
  std::sort(fines.begin(), fines.end());
  std::vector<int> esperados = {r.id[0], r.id[2]};
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(fines, esperados);
  EXPECT_EQ(a.Alternativa(0).geometria.Numero_Puntos(), 2);

  // Marks: the destination point is never settled, the start always; a slot mark of the
  // node a search came from, and a node's own mark.
  EXPECT_FALSE(r.red.NodoUsado(-262145, -1, -1, -1, -1));
  EXPECT_TRUE(r.red.NodoUsado(-262144, -1, -1, -1, -1));
  const int n = r.id[2], m = r.id[1];
  EXPECT_FALSE(r.red.NodoUsado(n, m, 1, -1, -1));
  r.red.SetNodoUsado(n, m, 1);
  EXPECT_TRUE(r.red.NodoUsado(n, m, 1, -1, -1));
  EXPECT_FALSE(r.red.NodoUsado(n, m, 2, -1, -1));
  EXPECT_FALSE(r.red.NodoUsado(n, -1, -1, -1, -1));
  r.red.SetNodoUsado(n, -1, -1);
  EXPECT_TRUE(r.red.NodoUsado(n, -1, -1, -1, -1));
  EXPECT_GT(r.red.GetSizeUsados(), 0);
  r.red.Reset_Usados();
  EXPECT_FALSE(r.red.NodoUsado(n, m, 1, -1, -1));
  EXPECT_EQ(r.red.GetSizeUsados(), 0);
}

// ---- drawing

std::vector<std::string> textos;
struct Captura {
  Captura() {
    textos.clear();
    IDC::SetFontFunctionCallbacks(Pinta, Mide, nullptr, nullptr);
  }
  ~Captura() { IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr); }
  static bool Pinta(void*, IDC&, TColorIG, TColorIG*, DString& t, TRectIG&, int, int, int, int) {
    textos.push_back(t.c_str());
    return true;
  }
  static TSizeIG Mide(void*, const char* t, int n, int, int) { return TSizeIG(1, 1); }
};

bool Hay_Color(vista_prueba::LienzoMapa& l, uint32_t rgb) {
  for (int y = 0; y < l.bmp.AbsHeight(); y++)
    for (int x = 0; x < l.bmp.Width(); x++)
      if (l(x, y) == rgb) return true;
  return false;
}

bool Hay_Texto(const std::string& parte) {
  return std::any_of(textos.begin(), textos.end(), [&](const std::string& t) { return t.find(parte) != std::string::npos; });
}

TEST(RedMapaPintar, ShownNetworksDrawTheirLinksColouredAndLabelled) {
  Carga_Tabla_Datums();
  Red r;
  TPuntoUTM u;
  r.red.GetNodoCoords(r.id[0]).A_UTM(u, -1);
  {
    // The whole square: a hidden network draws nothing.
    Captura cap;
    vista_prueba::LienzoMapa l(500, 500, u.x + 420, u.y + 555, 0.3f);
    TRedesMapa pareja(&r.red, nullptr);
    pareja.Pinta(l);
    EXPECT_EQ(l.Pintados(), 0);
    r.red.Modifica_Visible(true);
    pareja.Pinta(l);
    pareja.redes[0] = nullptr;  // the network is the test's
    EXPECT_TRUE(Hay_Color(l, 0xFF00FF)) << "a toll road of category 5 is magenta";
    EXPECT_TRUE(Hay_Color(l, 0x0000FF)) << "category 2 is light blue";
    EXPECT_TRUE(Hay_Color(l, 0x000077)) << "category 4 is dark blue";
    EXPECT_TRUE(Hay_Color(l, 0xFF0000)) << "nodes and other roads light red";
    EXPECT_TRUE(Hay_Color(l, 0x007777)) << "the cell's rectangle dark cyan";
    EXPECT_TRUE(Hay_Texto("50 d1111 11 5(0)")) << "speed x 5, length, segment, category, network category";
  }
  // Only node 2 in view: of its two ways only the one it may drive is labelled.
  for (bool una_via : {true, false}) {
    Red s(una_via);
    Captura cap;
    TPuntoUTM v;
    s.red.GetNodoCoords(s.id[2]).A_UTM(v, -1);
    vista_prueba::LienzoMapa l(100, 100, v.x, v.y, 0.3f);
    s.red.Pinta(l);
    EXPECT_TRUE(Hay_Texto(" 13 4(3)"));
    EXPECT_EQ(Hay_Texto(" 12 2(0)"), !una_via) << una_via;
  }
}

TEST(RedMapaPintar, TurnRestrictionsFromFivePixelsOfFiveMetres) {
  Carga_Tabla_Datums();
  Red r;
  TPuntoUTM u;
  r.red.GetNodoCoords(r.id[1]).A_UTM(u, -1);
  for (float k : {0.4f, 0.39f}) {
    vista_prueba::LienzoMapa l(200, 200, u.x, u.y, k);
    r.red.Pinta_Maniobras_Tramo(l, r.red.GetNodoCoords(r.id[0]), r.red.GetNodoCoords(r.id[1]), 11);
    EXPECT_EQ(l.Pintados() > 0, k >= 0.4f) << k;
  }
}

TEST(RedMapaCampos, CountersLinkedMapsAndMenu) {
  Red r;
  for (int m : {3, 3, 12, 0}) {
    TNodoMapaEx& e = r.red.AnyadeNodoInternacionalVacio(r.id[0], vector2Df{3, 41});
    e.id_mapa = m;
    e.nodo_mapa = m ? 5 : 0;
  }
  TCampos campos;
  r.red.Obten_Campos_Props(campos);
  ASSERT_EQ(campos.Numero(), 11);
  auto Valor = [&](const char* nombre) {
    TValCampo v;
    TParamsRetValCampo p;
    EXPECT_TRUE(r.red.Retorna_Val_Campo_Global2(BuscaCampoRegistrado(nombre), v, p)) << nombre;
    return v;
  };
  EXPECT_EQ(Valor("RedMapa::NumCeldas").numero, 1);
  EXPECT_EQ(Valor("RedMapa::NumNodos").numero, 4);
  EXPECT_EQ(Valor("RedMapa::NodosInter").numero, 4);
  EXPECT_EQ(Valor("RedMapa::NodosInterKO").numero, 1);
  EXPECT_STREQ(Valor("RedMapa::PaisesVecinos").texto.c_str(), "3,12,");
  EXPECT_EQ(Valor("RedMapa::MaxNodosCelda").numero, 4);
  TValCampo v;
  TParamsRetValCampo p;
  ASSERT_TRUE(r.red.Retorna_Val_Campo_Global2(2706, v, p));
  EXPECT_GT(v.numero, 160);
  int mapa, nodo;
  EXPECT_TRUE(r.red.GetDataNodoEx(r.id[0], mapa, nodo));
  EXPECT_EQ(mapa, 3);

  for (bool primera : {true, false}) {
    RedRecta otra(primera);
    TVectorComandas menu;
    EXPECT_TRUE(otra.SetMenuPopup(menu, CMENU_NINGUNO, 0));
    EXPECT_GE(menu.Busca(151), 0);
    EXPECT_EQ(menu.Busca(392) >= 0, !primera);
  }
}

}  // namespace
