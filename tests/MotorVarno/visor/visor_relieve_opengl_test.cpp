// A relief in the map view: its picture drawn as a map in 2D where the grid lies, and in the
// 3D view on OpenGL (Mesa under Xvfb) a terrain surface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "MotorVarno/raster/dem_prueba.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "support/ContextoGL.h"

namespace {

const int kLadoRel = 200;
const double kPasoRel = 0.0005, kLonRel = 2.0, kLatRel = 41.05;

// Waves of 200 to 1000 m over kLadoRel x kLadoRel cells, with a hole of 20 x 20 cells at 150-169.
TRelieve* Carga_Relieve_Visor(visor_prueba::Visor& v, const varno_test::TempDir& dir) {
  std::vector<int16_t> h((size_t)kLadoRel * kLadoRel);
  for (int f = 0; f < kLadoRel; f++)
    for (int c = 0; c < kLadoRel; c++) {
      const bool hueco = c >= 150 && c < 170 && f >= 150 && f < 170;
      h[(size_t)f * kLadoRel + c] =
          hueco ? (int16_t)-9999 : (int16_t)(600 + 300 * std::sin(c * 0.05) * std::cos(f * 0.04) + f);
    }
  Escribe_Rejilla(dir.file("rel"), kLadoRel, kLadoRel, h, kLonRel, kLatRel, kPasoRel);
  TRelieve* r = Anyade_Relieve(v.datos.relieves, dir.file("rel") + ".hdr");
  if (!r) return nullptr;
  r->flags |= FLAG_ELEM_VISIBLE;
  v.datos.charts.Actu_Relieves();
  // The grid's middle at the view's centre, the whole grid in view.
  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  v.vista.SetCenterPixel(TPointIG((int)v.vista.clientWidth / 2, (int)v.vista.clientHeight / 2));
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(kLonRel + kPasoRel * kLadoRel / 2, kLatRel - kPasoRel * kLadoRel / 2),
                                    0.04f * v.vista.clientWidth / 800);
  v.vista.Calcula_Matrices();
  return r;
}

int Canal_Rel(uint32_t c, int k) { return (int)(c >> (8 * k)) & 0xFF; }

}  // namespace

TEST(TVisor_Varnoxis_Relieve, TheReliefDrawsItsPictureAsAMapWhereTheGridLies) {
  visor_prueba::Visor v;
  varno_test::TempDir dir;
  TRelieve* r = Carga_Relieve_Visor(v, dir);
  ASSERT_TRUE(r && r->Dem() && r->Dib);
  v.Borra_Marco(0x123456);
  v.vista.RepintarBase = true;
  v.escritorio.Pinta(false);

  // Over the grid each pixel has the colour of the picture's cell under it.
  int dentro = 0, iguales = 0, hueco = 0, fuera = 0, fondo = 0;
  for (int y = 5; y < 600; y += 7)
    for (int x = 5; x < 800; x += 7) {
      TPuntoCoord p;
      double c, f;
      if (!v.vista.cvar_inv(TPointIG(x, y), p) || !r->Dem()->Posicion_Celda(p, c, f)) continue;
      const uint32_t px = v.Pixel(x, y);
      if (c < -2 || f < -2 || c > kLadoRel + 2 || f > kLadoRel + 2) {
        fuera++;
        fondo += px == (v.Pixel(0, 0));
        continue;
      }
      if (c < 2 || f < 2 || c > kLadoRel - 2 || f > kLadoRel - 2) continue;  // the edge's rounding
      const TColorIG e = r->Dib->GetPixel((int)c, (int)f);
      const bool es_hueco = (e.color & 0xFFFFFF) == Tdem::ColorHueco;
      const int er = e.Rojo(), eg = e.Verde(), eb = e.Azul();
      // The frame holds 0x00RRGGBB.
      const bool igual = std::abs(Canal_Rel(px, 2) - er) <= 24 && std::abs(Canal_Rel(px, 1) - eg) <= 24 &&
                         std::abs(Canal_Rel(px, 0) - eb) <= 24;
      dentro++;
      iguales += igual;
      hueco += es_hueco && igual;
    }
  ASSERT_GT(dentro, 1000);
  EXPECT_GT(iguales, dentro * 9 / 10);
  EXPECT_GT(hueco, 5);  // the hole shows in its plain colour
  // Off the grid the background stays.
  ASSERT_GT(fuera, 100);
  EXPECT_EQ(fondo, fuera);
  EXPECT_NE(v.Pixel(0, 0), 0x123456u);
}

TEST(TVisor_Varnoxis_Relieve, TheThreeDViewDrawsTheReliefAsATerrainSurface) {
  varno_test::ContextoGL gl(400, 300);
  VARNO_REQUIRE_GL(gl);
  visor_prueba::Visor v(400, 300);
  varno_test::TempDir dir;
  TRelieve* r = Carga_Relieve_Visor(v, dir);
  ASSERT_TRUE(r && r->Dib);
  v.vista.modo3D = 2;
  v.vista.anguloX = 0.5f;
  v.escritorio.destino_gl = gl.Ventana();
  auto cuadro = [&](bool visible) {
    r->flags = (uint8_t)(visible ? r->flags | FLAG_ELEM_VISIBLE : r->flags & ~FLAG_ELEM_VISIBLE);
    v.vista.RepintarBase = true;
    v.escritorio.Pinta(false);
    return gl.Lee();
  };
  const std::vector<uint32_t> sin = cuadro(false);
  ASSERT_EQ(v.vista.modo3D, 2);
  const std::vector<uint32_t> con = cuadro(true);
  size_t distintos = 0;
  for (size_t i = 0; i < con.size(); i++) distintos += con[i] != sin[i];
  EXPECT_GT(distintos, con.size() / 10);
  EXPECT_GT(r->Superficie().ultimos_bloques, 0);
  // The next frame draws the same surface from the buffers made for the first.
  const std::vector<uint32_t> otra = cuadro(true);
  EXPECT_EQ(otra, con);
  v.vista.Cerrar();
}

TEST(TSuperficieRelieve, TheLevelKeepsMeshCellsAFewPixelsWideWithinTheQuadLimit) {
  struct Caso {
    double mpp, lado;
    int columnas, filas, paso;
  } casos[] = {
      {1, 30, 1201, 1201, 8},     // 1201 x 1201: 256 x 256 quads at most
      {100, 30, 1201, 1201, 16},  // 3 pixels a mesh cell: 480 m
      {1, 30, 100, 100, 1},       // a small grid whole
      {50, 30, 100, 100, 8},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TSuperficieRelieve::Paso_Para(c.mpp, c.lado, c.columnas, c.filas), c.paso)
        << c.mpp << " " << c.columnas;
}
