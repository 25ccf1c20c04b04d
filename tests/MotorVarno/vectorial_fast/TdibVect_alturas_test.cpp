// Terrain heights of a compiled-map cell in the 3D view, asked of the real viewer over a small
// geographic grid seen from UTM 31: the relief's heights at the points, contour lines at the
// height in their name, bridges raised once every height is known, a retry a second later
// while the grid is still loading, and nothing without elevation models. A plain service
// then shows what a map's perspective view hands down and the frame's time budget at work.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "TdibVect_support.h"
#include "mpvf_pintar_support.h"
#include "tests/MotorVarno/raster/dem_prueba.h"

using mpvf_pintar::Pol;

namespace {

const int kLado = 20;
const double kCelda = 0.005;  // degrees; the grid spans 2.0-2.1 E, 41.0-41.1 N

class TdibVectAlturas : public ::testing::Test {
 protected:
  void SetUp() override {
    v.vista.Set_Proyeccion(utm);
    v.vista.altServer = &v.comun;
    capas.capas.Anyade_Capa(1061, "contours");
  }

  Tdem& Relieve() {
    std::vector<int16_t> h;
    for (int r = 0; r < kLado; r++)
      for (int c = 0; c < kLado; c++) h.push_back((int16_t)(100 + 10 * c + r));
    Escribe_Rejilla(dir.file("a"), kLado, kLado, h, 2.0 + kCelda / 2, 41.1 - kCelda / 2, kCelda);
    return *Anyade_Relieve(v.datos.relieves, dir.file("a.hdr"))->Dem();
  }

  vector2D Utm(double lon, double lat) {
    vector2D q;
    EXPECT_TRUE(utm.Coords_a_Proyeccion(vista_prueba::Grados(lon, lat), q, -1));
    return q;
  }

  // A cell over 2.03-2.07 E, 41.03-41.07 N through the codec, so that it holds packed points:
  // a road, a contour at 400 m, a bridge (levels 1 to 1) and a point.
  void Celda() {
    const vector2D a = Utm(2.03, 41.03), b = Utm(2.07, 41.07);
    auto p = [&](double fx, double fy) {
      return std::make_pair((float)(a.x + fx * (b.x - a.x)), (float)(a.y + fy * (b.y - a.y)));
    };
    std::vector<celdas_test::Poli> polis = {
        Pol(1, TPolilineaFast::LINEA, {p(0.1, 0.1), p(0.5, 0.4), p(0.9, 0.2)}, "road"),
        Pol(1061, TPolilineaFast::LINEA, {p(0.1, 0.9), p(0.9, 0.8)}, "400"),
        Pol(1, TPolilineaFast::LINEA, {p(0.3, 0.6), p(0.7, 0.6)}, "bridge"),
        Pol(3, TPolilineaFast::PUNTO, {p(0.5, 0.5)}, "peak"),
    };
    polis[2].h1 = polis[2].h2 = 1;
    TDibVect origen;
    celdas_test::Llena(origen, polis);
    origen.rect = TRectIGd(a.x, b.x, b.y, a.y);
    DString e;
    const std::string bytes = celdas_test::Escribe(origen, capas.capas, 0, 15, e);
    ASSERT_FALSE(bytes.empty()) << e.c_str();
    ASSERT_TRUE(celdas_test::Lee(c, capas.capas, bytes, 0, 15));
    ASSERT_EQ(c.num_punts, 8);
  }

  // The relief's height under point i of the cell.
  float Terreno(Tdem& dem, int i) {
    int x, y;
    c.GetPunts12(i, x, y);
    TPuntoCoord g;
    EXPECT_TRUE(utm.Proyeccion_a_Coords(c.matriz_mapa * vector2D(x, y), g, -1));
    float h = 0;
    EXPECT_TRUE(dem.Altura(g, h)) << i;
    return h;
  }

  // One pass of the cell as the map drawing hands it down.
  void Pinta(int modo, int pasada) {
    v.vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(2.05, 41.05), 0.05f);
    v.vista.modo3D = modo;
    v.vista.anguloX = modo ? 0.5f : 0;
    ASSERT_TRUE(v.vista.Calcula_Matrices());
    TDatosPaintTDibVect d;
    d.rect_cliente = v.vista.GetClientRect();
    d.rect_vista = c.rect;
    d.pasada = pasada;
    d.mpix = 20;
    d.nivel = 0;
    d.proyeccion = utm.GetHandle();
    c.Pinta(v.vista, d);
  }

  varno_test::TempDir dir;
  TProyeccion utm = vista_prueba::Utm31();
  visor_prueba::Visor v;
  celdas_test::Capas capas;
  TDibVect c;
};

TEST_F(TdibVectAlturas, TheThreeDViewGivesTheCellTheReliefsHeightsAndContoursTheirName) {
  Tdem& dem = Relieve();
  Celda();
  // Neither the plain view nor the second pass asks for heights.
  Pinta(0, 0);
  Pinta(2, 1);
  EXPECT_EQ(c.alturas, nullptr);

  Pinta(2, 0);
  ASSERT_NE(c.alturas, nullptr);
  EXPECT_EQ(c.alturas_retry, 0u);
  for (int i : {0, 1, 2, 7}) EXPECT_NEAR(c.alturas[i], Terreno(dem, i), 1.0) << i;
  EXPECT_EQ(c.alturas[3], 400);
  EXPECT_EQ(c.alturas[4], 400);
  // The bridge runs 5 m above the ground at both ends.
  for (int i : {5, 6}) EXPECT_NEAR(c.alturas[i], Terreno(dem, i) + 5, 1.0) << i;
}

TEST_F(TdibVectAlturas, MissingHeightsAreAskedForAgainOneSecondLaterAndNotBefore) {
  Tdem& dem = Relieve();
  Celda();
  dem.alturas_pendientes = true;
  vista_prueba::reloj_ms = 20000;
  c.CalculaAlts(v.vista, 0, utm.GetHandle());
  ASSERT_NE(c.alturas, nullptr);
  EXPECT_EQ(c.alturas_retry, 21000u);
  EXPECT_EQ(c.alturas[0], 0);
  EXPECT_EQ(c.alturas[3], 400);
  EXPECT_EQ(c.alturas[5], 0);  // bridges wait for the ground

  dem.alturas_pendientes = false;
  vista_prueba::reloj_ms = 20999;
  c.CalculaAlts(v.vista, 0, utm.GetHandle());
  EXPECT_EQ(c.alturas[0], 0);
  EXPECT_EQ(c.alturas_retry, 21000u);

  vista_prueba::reloj_ms = 21000;
  c.CalculaAlts(v.vista, 0, utm.GetHandle());
  EXPECT_EQ(c.alturas_retry, 0u);
  EXPECT_NEAR(c.alturas[0], Terreno(dem, 0), 1.0);
  EXPECT_NEAR(c.alturas[5], Terreno(dem, 5) + 5, 1.0);

  // Complete heights are kept, whatever the grid says later.
  const int16_t antes = c.alturas[0];
  dem.alturas_pendientes = true;
  vista_prueba::reloj_ms = 50000;
  c.CalculaAlts(v.vista, 0, utm.GetHandle());
  EXPECT_EQ(c.alturas[0], antes);
  EXPECT_EQ(c.alturas_retry, 0u);
}

TEST_F(TdibVectAlturas, WithoutElevationModelsOrATerrainServiceTheCellHasNoHeights) {
  Celda();
  c.CalculaAlts(v.vista, 0, utm.GetHandle());
  EXPECT_EQ(c.alturas, nullptr);
  Relieve();
  v.vista.altServer = nullptr;
  c.CalculaAlts(v.vista, 0, utm.GetHandle());
  EXPECT_EQ(c.alturas, nullptr);
}

}  // namespace

namespace {

// Answers every packed point with 123 m and notes what the map drawing handed down.
struct ServidorPlano : TAltServer {
  int llamadas = 0, proyeccion = -1, shift = -1, lo = -1, hi = -1;
  int espera_ms = 0;
  bool FillAltsHayDems() override { return true; }
  bool FillAltsPunts12(int n, const unsigned char*, short* alturas, TMatriz3&, unsigned short p, int l, int h, int s,
                       unsigned&) override {
    llamadas++;
    if (espera_ms) std::this_thread::sleep_for(std::chrono::milliseconds(espera_ms));
    proyeccion = p, shift = s, lo = l, hi = h;
    for (int i = 0; i < n; i++)
      if (alturas[i] == 0) alturas[i] = 123;
    return true;
  }
  bool FillAltsProys(vector3D*, int, int&) override { return false; }
  bool GetCoordsPantallaSuperf(const TPointIG&, TPuntoCoord&) override { return false; }
};

}  // namespace

TEST(TdibVectAlturasMapa, ThePerspectiveViewOfAMapAsksHeightsWithItsProjectionAndLevel) {
  mpvf_pintar::MapaAbierto a;
  const float x = 440000, y = 4575000;
  mpvf_pintar::NivelMapa n0(2, 2, 0.001), n1(2, 2, 1000);
  for (auto* n : {&n0, &n1})
    n->polis.push_back(Pol(1, TPolilineaFast::LINEA, {{x + 10, y + 10}, {x + 100, y + 80}, {x + 180, y + 10}}));
  mpvf_test::Mapa d;
  d.xy[0] = x - 1000, d.xy[1] = y - 1000, d.xy[2] = x + 1000, d.xy[3] = y + 1000;
  ASSERT_TRUE(a.Abre(d, {n0, n1})) << a.error.c_str();

  ServidorPlano s;
  vista_prueba::Vista v;
  v.clientWidth = 400;
  v.clientHeight = 300;
  v.Set_Proyeccion(vista_prueba::Utm31());
  v.altServer = &s;
  v.modo3D = 2;
  v.anguloX = 0.4f;
  v.PosicionaP(vector3D(x, y + 50, 0), nullptr, 1.0f, nullptr);
  ASSERT_TRUE(v.Calcula_Matrices());
  v.CalculaZonaRect0();
  a.m->Pinta(v, 0);
  EXPECT_GT(s.llamadas, 0);
  EXPECT_EQ(s.proyeccion, a.m->proyeccion.GetHandle());
  EXPECT_EQ(s.shift, 1);
  EXPECT_EQ(s.lo, 2);
  EXPECT_EQ(s.hi, 4093);
}

// A slow fill spends the frame's budget: the next cell gets no heights in that frame and takes
// them in the next one.
TEST(TdibVectAlturasMapa, ACellRefusedByTheFramesBudgetTakesItsHeightsInALaterFrame) {
  celdas_test::Capas capas;
  TDibVect celdas[2];
  for (TDibVect& c : celdas) {
    TDibVect origen;
    celdas_test::Llena(origen, {Pol(1, TPolilineaFast::LINEA, {{100, 100}, {900, 800}})});
    DString e;
    const std::string b = celdas_test::Escribe(origen, capas.capas, 0, 15, e);
    ASSERT_TRUE(celdas_test::Lee(c, capas.capas, b, 0, 15)) << e.c_str();
  }
  ServidorPlano s;
  s.espera_ms = 11;
  vista_prueba::Vista v;
  v.altServer = &s;
  s.NuevoPresupuesto();
  celdas[0].CalculaAlts(v, 0, 1);
  celdas[1].CalculaAlts(v, 0, 1);
  ASSERT_NE(celdas[0].alturas, nullptr);
  EXPECT_EQ(celdas[0].alturas[1], 123);
  EXPECT_EQ(celdas[1].alturas, nullptr);
  EXPECT_EQ(s.llamadas, 1);

  s.espera_ms = 0;
  s.NuevoPresupuesto();
  celdas[1].CalculaAlts(v, 0, 1);
  ASSERT_NE(celdas[1].alturas, nullptr);
  EXPECT_EQ(celdas[1].alturas[0], 123);
}
