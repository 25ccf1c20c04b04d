// Drawing compiled maps level by level: the level for the view's scale, the developer texts,
// the cell limit of the flat view, cache-only drawing while panning, and per-cell
// reprojection only when the view's projection differs from the map's.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "mpvf_pintar_support.h"

using mpvf_pintar::MapaAbierto;
using mpvf_pintar::NivelMapa;
using mpvf_pintar::Pol;
using mpvf_pintar::Vista;

namespace {

struct Desarrollador {
  Desarrollador() { Enlaza_Modo_Desarrollador([] { return true; }); }
  ~Desarrollador() { Enlaza_Modo_Desarrollador(nullptr); }
};

// The map's extent: x 400000..480000, y 4500000..4650000 (UTM 31).
const double kCx = 440000, kCy = 4575000;

std::string Nivel_Dibujado(const DString& t) {
  const std::string s = t.c_str();
  const size_t p = s.find("MPVF level =");
  return p == std::string::npos ? "" : s.substr(p + 12, s.find('\r', p) - p - 12);
}

}  // namespace

// The first level whose scale lies strictly above the view's metres per pixel, a level of
// scale 0 whenever reached, the last one when no other suits, nothing beyond the last.
TEST(MapaVectorialFastPintar, LevelForTheViewsScale) {
  Desarrollador dev;
  MapaAbierto a;
  ASSERT_TRUE(a.Abre(mpvf_test::Mapa(), {{2, 2, 64}, {1, 1, 512}, {1, 1, 0}})) << a.error.c_str();
  struct Caso {
    float mpix;
    int primero;
    const char* nivel;
  } casos[] = {{32, 0, "0"}, {64, 0, "1"}, {128, 0, "1"}, {512, 0, "2"}, {4096, 0, "2"}, {32, 1, "1"}, {32, 3, ""}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.mpix);
    a.m->primer_nivel = k.primero;
    Vista v(200, 200, 1 / k.mpix, kCx, kCy);
    v.textoError = "";
    EXPECT_EQ(a.m->Pinta(v, 0), *k.nivel != 0);
    EXPECT_EQ(Nivel_Dibujado(v.textoError), k.nivel) << v.textoError.c_str();
  }
}

// 101 cells of level 0 in a flat view: the coarser level takes over; the developer text tells
// the level, the cells and the reads.
TEST(MapaVectorialFastPintar, TooManyCellsGiveWayToTheNextLevel) {
  Desarrollador dev;
  MapaAbierto a;
  ASSERT_TRUE(a.Abre(mpvf_test::Mapa(), {{101, 1, 1000}, {1, 1, 10000}})) << a.error.c_str();
  Vista v(800, 400, 0.01f, kCx, kCy);  // 100 m a pixel: the whole width of the map
  EXPECT_TRUE(a.m->Pinta(v, 0));
  const std::string t = v.textoError.c_str();
  EXPECT_EQ(t.find("MPVF level =1\r\nMPVF ncells=1\r\n"), 0u) << t;
  EXPECT_NE(t.find("ncells_ok=1\r\n"), std::string::npos) << t;
  EXPECT_NE(t.find("pasos=0,1\r\n"), std::string::npos) << t;
  EXPECT_GT(v.Pintados(), 0);

  // Fewer cells are drawn: a view 90 columns of level 0 wide (792 m each).
  Vista w(90, 90, 101 / 80000.0f, kCx, kCy);
  EXPECT_TRUE(a.m->Pinta(w, 0));
  EXPECT_EQ(Nivel_Dibujado(w.textoError), "0") << w.textoError.c_str();
}

// While the view pans nothing is read from disk: a level without cached cells gives way to
// a coarser one whose cells are cached, or nothing is drawn.
TEST(MapaVectorialFastPintar, PanningDrawsOnlyCachedCells) {
  Desarrollador dev;
  MapaAbierto a;
  ASSERT_TRUE(a.Abre(mpvf_test::Mapa(), {{4, 4, 100}, {1, 1, 10000}})) << a.error.c_str();
  TCacheCeldas_MPVF& cache = *TMapaVectorialFast::GetCache();
  {
    Vista v(200, 200, 0.005f, kCx, kCy);  // 200 m a pixel: level 1, read now
    EXPECT_TRUE(a.m->Pinta(v, 0));
    EXPECT_EQ(Nivel_Dibujado(v.textoError), "1");
  }
  const int cargas = cache.Cargas();
  Vista p(200, 200, 0.02f, kCx, kCy);  // 50 m a pixel: level 0, never read
  p.panning = true;
  EXPECT_TRUE(a.m->Pinta(p, 0));
  EXPECT_EQ(Nivel_Dibujado(p.textoError), "1") << p.textoError.c_str();
  EXPECT_EQ(cache.Cargas(), cargas);
  EXPECT_GT(p.Pintados(), 0);

  p.panning = false;
  EXPECT_TRUE(a.m->Pinta(p, 0));
  EXPECT_EQ(Nivel_Dibujado(p.textoError), "0");
  EXPECT_GT(cache.Cargas(), cargas);

  // A map whose no level is cached draws nothing while panning.
  MapaAbierto b;
  ASSERT_TRUE(b.Abre(mpvf_test::Mapa(), {{1, 1, 10000}})) << b.error.c_str();
  const int antes = cache.Cargas();
  Vista q(200, 200, 0.02f, kCx, kCy);
  q.panning = true;
  EXPECT_FALSE(b.m->Pinta(q, 0));
  EXPECT_EQ(q.Pintados(), 0);
  EXPECT_EQ(cache.Cargas(), antes);
  EXPECT_NE(std::string(q.textoError.c_str()).find("ncells_ok==0 "), std::string::npos);
}

// A map in the view's own projection pushes only each cell's own transform; in another
// projection each cell also pushes its reprojection, and the line still lands where the
// view's projection puts it.
TEST(MapaVectorialFastPintar, ReprojectionOnlyWhenTheProjectionsDiffer) {
  MapaAbierto a;
  NivelMapa n{2, 2, 1000};
  n.polis.push_back(Pol(1, TPolilineaFast::LINEA, {{450100, 4580100}, {451900, 4580100}}));
  ASSERT_TRUE(a.Abre(mpvf_test::Mapa(), {n})) << a.error.c_str();
  for (const char* proy : {"NUTM31", "NUTM30"}) {
    SCOPED_TRACE(proy);
    // The view centred on the line's middle in its own projection.
    TProyeccion utm31, vista;
    ASSERT_TRUE(utm31.Set_Proyeccion("NUTM31"));
    ASSERT_TRUE(vista.Set_Proyeccion(proy));
    TPuntoCoord c;
    ASSERT_TRUE(utm31.Proyeccion_a_Coords(vector2D(451000, 4580100), c, -1));
    vector2D centro;
    ASSERT_TRUE(vista.Coords_a_Proyeccion(c, centro, -1));
    Vista v(400, 400, 0.1f, centro.x, centro.y, proy);
    EXPECT_TRUE(a.m->Pinta(v, 0));
    const bool misma = proy[5] == '1';
    // One visible cell, two passes.
    EXPECT_EQ(v.empilados, misma ? 2 : 4);
    int linea = 0;
    for (int y = 190; y <= 210; y++) linea += v.Pixel(200, y) != 0xffffff;
    EXPECT_GE(linea, 1);
  }
}

// The software perspective view draws the cells the ground shows, below the horizon only.
TEST(MapaVectorialFastPintar, SoftwarePerspectiveDrawsBelowTheHorizon) {
  Desarrollador dev;
  MapaAbierto a;
  NivelMapa n(8, 8, 1000);
  for (int i = 0; i < 40; i++) {
    const float y = (float)(kCy - 2000 + 400 * i);
    n.polis.push_back(Pol(1, TPolilineaFast::LINEA, {{(float)kCx - 3000, y}, {(float)kCx + 3000, y}}));
  }
  mpvf_test::Mapa d;
  d.capas[0].color1 = 0x0000ff;
  d.capas[0].ancho_m = 30;
  ASSERT_TRUE(a.Abre(d, {n})) << a.error.c_str();
  vista_prueba::Vista v;
  v.clientWidth = 400;
  v.clientHeight = 300;
  v.Set_Proyeccion(vista_prueba::Utm31());
  v.modo3D = 1;
  v.anguloX = 1.35f;
  v.PosicionaP(vector3D(kCx, kCy, 0), nullptr, 0.05f, nullptr);
  ASSERT_TRUE(v.Calcula_Matrices());
  TDibIGrasterizable bmp;
  bmp.Crea(400, -300);
  bmp.SetAllPixels(TColorIG(0xFFFFFF));
  v.BeginPaint(bmp);
  EXPECT_TRUE(a.m->Pinta(v, 0));
  EXPECT_EQ(Nivel_Dibujado(v.textoError), "0") << v.textoError.c_str();
  int arriba = 0, abajo = 0;
  for (int y = 0; y < 300; y++)
    for (int x = 0; x < 400; x++) {
      const bool pintado = (bmp.rasterizer->bits[(size_t)y * 400 + x] & 0xffffff) != 0xffffff;
      (y < v.filaHorizonte ? arriba : abajo) += pintado;
    }
  EXPECT_GT(v.filaHorizonte, 0);
  EXPECT_EQ(arriba, 0);
  EXPECT_GT(abajo, 1000);
  v.EndPaint();
}
