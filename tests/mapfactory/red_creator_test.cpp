// The network compiler on a small grid of lines: three west-east and three south-north lines
// 100 m apart, which meet at the corners and cross inside (with a vertex at each crossing).
#include "mapfactory/red_creator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/routing/red_mapa_memoria.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_params.h"
#include "support/TestSupport.h"

namespace {

const double kLat0 = 41.0, kLon0 = 2.0;
const double kGradoLat = 1.0 / 111319.49;
const double kGradoLon = kGradoLat / std::cos(kLat0 * M_PI / 180);

TPuntoCoord En(double x, double y) {
  TPuntoCoord p;
  p = TPuntoGrados(kLon0 + x * kGradoLon, kLat0 + y * kGradoLat);
  return p;
}

void Linea(TMapaVectorial& m, std::vector<std::pair<double, double>> pts, int tipo = TIPO_LINEA_LINEA) {
  TPolilineaCoords* l = new TPolilineaCoords(&m.cjto);
  l->tipo_linea = (uint8_t)tipo;
  for (auto& p : pts) l->Anyade_Punto(En(p.first, p.second));
  m.cjto.Anyade(l);
}

// # grid: west-east lines at y = 0, 100, 200 and south-north lines at x = 0, 100, 200, each
// 200 m long, on a routable layer; desvio moves the east end of the northern west-east line
// that far north, off the corner it shares with the eastern line. Without vertices the lines
// have no vertex where they cross.
void Rejilla(TMapaVectorial& m, double desvio = 0, bool vertices = true) {
  TCapaPolilineas* capa = m.cjto.capas.Busca(0);
  (capa ? *capa : m.cjto.capas.Anyade_Capa(0, "0")).apta_routing = true;
  for (int k = 0; k < 3; k++) {
    if (vertices)
      Linea(m, {{0, k * 100.0}, {100, k * 100.0}, {200, k * 100.0 + (k == 2 ? desvio : 0)}});
    else
      Linea(m, {{0, k * 100.0}, {200, k * 100.0 + (k == 2 ? desvio : 0)}});
  }
  for (int k = 0; k < 3; k++) {
    if (vertices)
      Linea(m, {{k * 100.0, 0}, {k * 100.0, 100}, {k * 100.0, 200}});
    else
      Linea(m, {{k * 100.0, 0}, {k * 100.0, 200}});
  }
}

struct Resultado {
  bool ok;
  int nodos, aristas;
};

Resultado Compila(TMapaVectorial& m, double tolerancia, bool intersecciones, TRedMapaMemoria* salida = nullptr) {
  TRedCreator c;
  TRedMapaMemoria red;
  DString error, avisos;
  bool ok = c.Crea_InformacionRed(m, red, nullptr, nullptr, error, -1, tolerancia, avisos, intersecciones, true,
                                  1000, true);
  if (salida) *salida = red;
  return {ok, red.NumNodos(), (int)red.aristas.size()};
}

TEST(RedCreator, EndsMergeWithinTheToleranceAndCrossingsAreCutWhenAsked) {
  struct Caso {
    double desvio, tolerancia;
    bool intersecciones;
    int nodos, aristas;
    bool vertices;
  } casos[] = {
      // Ends only: 4 corners and 4 mid-side ends, one edge per line.
      {0, 0.5, false, 8, 6, true},
      // An end 0.6 m off still meets its partner within 1 m, not within 0.3 m (a degree
      // of latitude as a float steps by about 0.4 m here).
      {0.6, 1.0, false, 8, 6, true},
      {0.6, 0.3, false, 9, 6, true},
      // Crossings at shared vertices: every grid point is a node and each line gives two pieces.
      {0, 0.5, true, 9, 12, true},
      // Lines that cross without a vertex there are not cut.
      {0, 0.5, true, 8, 6, false},
  };
  for (const Caso& k : casos) {
    TMapaVectorial m(nullptr);
    Rejilla(m, k.desvio, k.vertices);
    Resultado r = Compila(m, k.tolerancia, k.intersecciones);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.nodos, k.nodos) << k.desvio << " " << k.tolerancia << " " << k.intersecciones;
    EXPECT_EQ(r.aristas, k.aristas) << k.desvio << " " << k.tolerancia << " " << k.intersecciones;
  }
}

TEST(RedCreator, EdgesJoinTheNodesOfTheirLineWithItsLengthAndCodes) {
  TMapaVectorial m(nullptr);
  Rejilla(m);
  TRedMapaMemoria red;
  ASSERT_TRUE(Compila(m, 0.5, true, &red).ok);
  std::set<std::pair<int, int>> vistos;
  for (const TAristaRed& e : red.aristas) {
    EXPECT_NEAR(e.longitud, 100, 0.5);
    EXPECT_GT(e.tmc, 0);
    EXPECT_NE(e.nodo_a, e.nodo_b);
    EXPECT_TRUE(vistos.insert({std::min(e.nodo_a, e.nodo_b), std::max(e.nodo_a, e.nodo_b)}).second)
        << "no two edges join the same nodes";
  }
  // The middle node meets four edges.
  float radio = 1;
  int nodo = -1;
  TPosCarretera pos;
  ASSERT_TRUE(red.Localiza_Nodo_o_Carretera(En(100, 100), radio, false, nodo, pos));
  EXPECT_EQ(red.Aristas_Nodo(nodo).size(), 4u);
}

TEST(RedCreator, PolygonsAndPointsAreNoRoadsAndCellsHoldAtMostTheLimit) {
  TMapaVectorial m(nullptr);
  Linea(m, {{0, 0}, {50, 0}, {50, 50}}, TIPO_LINEA_POLIGONO);
  Linea(m, {{10, 10}}, TIPO_LINEA_PUNTO);
  TRedCreator c;
  TRedMapaMemoria red;
  DString error, avisos;
  EXPECT_FALSE(c.Crea_InformacionRed(m, red, nullptr, nullptr, error, -1, 0.5, avisos, false, true, 1000, false));
  EXPECT_GT(error.strlen(), 0u);

  Rejilla(m);
  Linea(m, {{500, 500}});  // one point: left out with a note
  avisos = "";
  ASSERT_TRUE(c.Crea_InformacionRed(m, red, nullptr, nullptr, error, -1, 0.5, avisos, true, true, 4, false));
  EXPECT_EQ(red.num_celdas, 3);
  EXPECT_GT(avisos.strlen(), 0u);
  for (const TAristaRed& e : red.aristas) EXPECT_EQ(e.tmc, -1);
  std::vector<int> por_celda(red.num_celdas, 0);
  for (int k : red.celda_nodo) por_celda[k]++;
  for (int n : por_celda) EXPECT_LE(n, 4);
}

// The editable map's network compacted with the map: written into the compiled file in the
// form asked for and read back lazily, its nodes where the editable network had them, its
// roads' geometry from the map's own lines.
TEST(RedCreator, TheEditableMapsNetworkGoesIntoTheCompiledMap) {
  Carga_Tabla_Datums();
  Enlaza_Fabrica_RedCreator(TRedCreator::Nuevo);
  TProyeccion utm;
  ASSERT_TRUE(utm.Set_Proyeccion("NUTM31"));
  for (int version : {59, 57}) {
    SCOPED_TRACE(version);
    varno_test::TempDir dir;
    TMapa mapa(nullptr);
    mapa.nombre = TStringNomFitx(dir.file("v.mpv").c_str());
    mapa.ProjectionToView = new TProyeccion(utm);
    TMapaVectorial* v = mapa.GetMapaVectorialEd();
    ASSERT_NE(v, nullptr);
    v->cjto.capas.Anyade_Capa(1, "roads").apta_routing = true;
    Rejilla(*v);
    for (int i = 0; i < v->cjto.lineas.Numero(); i++) v->cjto.lineas[i].capa_id = 1;
    v->cjto.Crea_Rects(nullptr);
    TRedMapaMemoria* memoria = new TRedMapaMemoria();
    ASSERT_TRUE(Compila(*v, 0.5, true, memoria).ok);
    TRedesMapa& redes = v->Act_RedesMapa();
    delete redes.redes[0];
    redes.redes[0] = memoria;
    const std::vector<TPuntoCoord> nodos = memoria->nodos;
    ASSERT_EQ(nodos.size(), 9u);

    TParamsCreateVect params;
    params.Anyade(0, 1000000, 1, 1, 12);
    params.version_red = version;
    params.codec_red = version >= 58 ? 8 : 1;
    DString e;
    TRectCoord zona(En(-50, -50), En(250, 250));
    const std::string fichero = dir.file("m.mpvf");
    ASSERT_TRUE(mapa.Crea_Vectorial_Fast(TStringNomFitx(fichero.c_str()), params, e, nullptr, &zona)) << e.c_str();

    TMapaVectorialFast m(nullptr);
    ASSERT_TRUE(m.Lee_Cabecera(TStringNomFitx(fichero.c_str()), e, nullptr, nullptr, false)) << e.c_str();
    ASSERT_TRUE(m.HayInfoRed());
    TRedMapa& red = *m.GetRedesMapa()->GetRedFastTrack();
    EXPECT_EQ(red.version, version);
    EXPECT_EQ(red.codec, params.codec_red);
    EXPECT_EQ(red.NumNodos(), 9);
    EXPECT_FALSE(red.Contenido(0)) << "read lazily";
    // Each node of the editable network is a node of the compiled one, within a few cm.
    for (const TPuntoCoord& n : nodos) {
      float lim = 1e-8f;
      int nodo = -1;
      TCarretPunt c;
      ASSERT_TRUE(red.Localiza_Nodo_o_Carretera(n, lim, true, nodo, c));
      EXPECT_LT(Distancia(red.GetNodoCoords(nodo), n, DIST_CIRCULO_MAXIMO), 0.05);
    }
    // A point 5 m north of a road's middle snaps onto the road's line, 5 m away (the search
    // square, 40 m, keeps its corners in the network's one cell).
    float lim = 1.3e-7f;
    int nodo = -1;
    TCarretPunt c;
    ASSERT_TRUE(red.Localiza_Nodo_o_Carretera(En(50, 105), lim, false, nodo, c));
    EXPECT_EQ(nodo, -1);
    ASSERT_GE(c.nodo1, 0);
    EXPECT_NEAR(Distancia(c.punto, En(50, 100), DIST_CIRCULO_MAXIMO), 0, 0.5);
    TPolilineaCoords pieza(nullptr);
    int tramo = c.id_carretera;
    ASSERT_TRUE(red.GetPolilineaMapa(tramo, 0, red.GetNodoCoords(c.nodo1), red.GetNodoCoords(c.nodo2), pieza, 0));
    EXPECT_NEAR(pieza.Calcula_Longitud(), 100, 1);
  }
  Enlaza_Fabrica_RedCreator(nullptr);
}

}  // namespace

