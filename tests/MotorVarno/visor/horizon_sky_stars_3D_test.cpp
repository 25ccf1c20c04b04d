// The sky of the perspective views: night vision on a real OpenGL frame, the background kinds
// and their horizon colours, the sky picture read once and turned with the view.
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/horizon_sky_stars_3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "MotorVarno/config/ajustes_colores.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "support/ContextoGL.h"

namespace {

struct AjusteInt {
  TintConfig& ajuste;
  int antes;
  AjusteInt(TintConfig& a, int v) : ajuste(a), antes(a.Get()) { ajuste = v; }
  ~AjusteInt() { ajuste = antes; }
};

// OpenGL colours come back within a few steps of each channel (a gradient moves a little
// from one row to the next).
::testing::AssertionResult Casi(uint32_t leido, uint32_t esperado) {
  for (int d = 0; d < 24; d += 8)
    if (std::abs((int)(leido >> d & 0xFF) - (int)(esperado >> d & 0xFF)) > 4)
      return ::testing::AssertionFailure() << std::hex << leido << " is not " << esperado;
  return ::testing::AssertionSuccess();
}

}  // namespace

struct Fondo {
  const char* nombre;
  int noche, tipo;
  uint32_t horizonte_superior, horizonte_inferior;  // 0x00BBGGRR
  uint32_t cielo_arriba, cielo_abajo, fondo;  // read back as 0x00RRGGBB
};

void PrintTo(const Fondo& f, std::ostream* os) { *os << f.nombre; }

class FondoGL : public ::testing::TestWithParam<Fondo> {};

TEST_P(FondoGL, TheSkyAndTheBackgroundOfAnOpenGLFrameFollowTheBackgroundKind) {
  const Fondo& f = GetParam();
  AjusteInt noche(Config.windows.Vision_Nocturna, f.noche);
  AjusteInt tipo(Config.vista3d.Tipo_Fondo_3D, f.tipo);
  vista_prueba::Vista vista;
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor(&vista);
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TDatos_Varnoxis datos(&visor);
  visor.SetDatos(&datos);
  vista.Set_Proyeccion(vista_prueba::Utm31());
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  for (auto p : {std::make_pair(2.0, 41.0), std::make_pair(2.1, 41.1)}) {
    TPuntVol q;
    q.coord = vista_prueba::Grados(p.first, p.second, 100);
    volgps_prueba::Anyade_Punto_cp(*t, q);
  }
  ASSERT_TRUE(datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
  visor.Modificado_Objetos(true, volgps_prueba::Elem(t));
  EXPECT_EQ(visor.cielo.ColorHorizSuperior().color, f.horizonte_superior);
  EXPECT_EQ(visor.cielo.ColorHorizInferior().color, f.horizonte_inferior);

  varno_test::ContextoGL gl(800, 600);
  if (!gl.Ok()) {
    visor.SetDatos(nullptr);
    GTEST_SKIP() << "no OpenGL context";
  }
  vista.modo3D = 2;
  vista.anguloX = 1.2f;
  visor.destino_gl = gl.Ventana();
  visor.Pinta(false);
  ASSERT_EQ(tr2d, 36);
  std::vector<uint32_t> marco = gl.Lee();
  vista.Cerrar();
  visor.SetDatos(nullptr);
  auto pixel = [&](int x, int y) { return marco[(size_t)y * 800 + x]; };
  const int horizonte = vista.filaHorizonteGL + 5;
  ASSERT_GT(horizonte, 10);
  ASSERT_LT(horizonte, 590);
  EXPECT_EQ(vista.colorNiebla.color, f.horizonte_inferior);
  const int s = std::max(vista.filaCielo1, 0);
  // The sky band from the stratosphere's row down to the horizon.
  for (int x : {3, 400, 796}) {
    EXPECT_TRUE(Casi(pixel(x, s + 1), f.cielo_arriba)) << x;
    EXPECT_TRUE(Casi(pixel(x, horizonte - 2), f.cielo_abajo)) << x;
  }
  // Black above the ionosphere's row.
  if (vista.filaCielo2 > 2)
    for (int x : {3, 400, 796}) EXPECT_TRUE(Casi(pixel(x, vista.filaCielo2 / 2), 0)) << x;
  // The frame was cleared to the background colour; the ground plate in the map background
  // colour covers it below the horizon, clear of fog near the eye.
  EXPECT_EQ(visor.Color_Fondo().color, f.fondo);
  for (int x : {3, 400, 796}) EXPECT_TRUE(Casi(pixel(x, 598), Config.colores.Color_Fondo_Mapa.GetColor().color)) << x;
}

const Fondo kFondos[] = {
    {"night", 1, 0, 0x320000, 0x320000, 0x000032, 0x000032, 0},
    {"plain_day", 0, 0, 0xFFCC99, 0xFFCC99, 0x99CCFF, 0x99CCFF, 0xFFFFFF},
    {"gradient", 0, 1, 0x963232, 0xFFCC99, 0x323296, 0x99CCFF, 0xFFFFFF},
};
INSTANTIATE_TEST_SUITE_P(Fondos, FondoGL, ::testing::ValuesIn(kFondos),
                         [](const auto& i) { return std::string(i.param.nombre); });

namespace {

// A 24-bit BMP of w x h pixels, rows from the top, colours 0x00BBGGRR.
void Escribe_BMP(const std::string& nombre, int w, int h, uint32_t (*color)(int x, int y, int w, int h)) {
  const int fila = (w * 3 + 3) / 4 * 4;
  std::string d(54 + (size_t)fila * h, '\0');
  auto u32 = [&](size_t p, uint32_t v) {
    for (int i = 0; i < 4; i++) d[p + i] = (char)(v >> 8 * i);
  };
  d[0] = 'B', d[1] = 'M';
  u32(2, (uint32_t)d.size());
  u32(10, 54);
  u32(14, 40);
  u32(18, (uint32_t)w);
  u32(22, (uint32_t)h);
  d[26] = 1, d[28] = 24;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      uint32_t c = color(x, y, w, h);
      size_t p = 54 + (size_t)(h - 1 - y) * fila + 3 * (size_t)x;
      d[p] = (char)(c >> 16), d[p + 1] = (char)(c >> 8), d[p + 2] = (char)c;
    }
  varno_test::WriteFile(nombre, d);
}

// Red on its top row, blue on its bottom row, green between.
uint32_t Bandas(int, int y, int, int h) { return y == 0 ? 0x0000FF : y == h - 1 ? 0xFF0000 : 0x00FF00; }
// Red on the left half, green on the right half.
uint32_t Mitades(int x, int, int w, int) { return x < w / 2 ? 0x0000FF : 0x00FF00; }

struct AjusteTexto {
  TstringConfig& ajuste;
  DString antes;
  AjusteTexto(TstringConfig& a, const std::string& v) : ajuste(a), antes(a.Get()) { ajuste = v.c_str(); }
  ~AjusteTexto() { ajuste = antes; }
};

}  // namespace

TEST(THorizonSkyStars3D, TheSkyPictureRepeatsEveryQuarterTurn) {
  struct Caso {
    float rumbo;
    int desplazamiento;
  };
  const Caso casos[] = {{0, 0}, {(float)M_PI / 4, 200}, {(float)M_PI / 2, 0}, {-(float)M_PI / 4, 200},
                        {(float)M_PI / 8, 100}, {-(float)M_PI / 8, 300}};
  for (const Caso& c : casos) EXPECT_EQ(THorizonSkyStars3D::Desplazamiento_Cielo(400, c.rumbo), c.desplazamiento) << c.rumbo;
}

TEST(THorizonSkyStars3D, AMissingPictureIsNotLookedForAgainUntilReloaded) {
  varno_test::TempDir dir;
  const std::string f = dir.file("cielo.bmp");
  AjusteInt tipo(Config.vista3d.Tipo_Fondo_3D, THorizonSkyStars3D::FONDO_DIBUJO);
  AjusteTexto nombre(Config.vista3d.Dibujo_Fondo_3D, f);
  THorizonSkyStars3D cielo;
  const uint32_t abajo = Config.vista3d.Color_Degradado_Abajo4.GetColor().color;
  EXPECT_EQ(cielo.ColorHorizSuperior().color, abajo);
  EXPECT_EQ(cielo.ColorHorizInferior().color, abajo);
  EXPECT_FALSE(cielo.cielo_leido);
  Escribe_BMP(f, 8, 5, Bandas);
  EXPECT_FALSE(cielo.Carga_DibCielo());
  EXPECT_EQ(cielo.ColorHorizSuperior().color, abajo);
  cielo.Recarga_Dib();
  EXPECT_EQ(cielo.dib_cielo, nullptr);
  EXPECT_EQ(cielo.ColorHorizSuperior().color, 0x0000FFu);
  EXPECT_EQ(cielo.ColorHorizInferior().color, 0xFF0000u);
  EXPECT_TRUE(cielo.cielo_leido);

  // Naming another picture through the viewer reads it on its next use.
  visor_prueba::Visor v;
  EXPECT_EQ(v.comun.cielo.ColorHorizSuperior().color, 0x0000FFu);
  const std::string otro = dir.file("otro.bmp");
  Escribe_BMP(otro, 8, 5, [](int, int, int, int) { return 0x00FF00u; });
  ASSERT_TRUE(v.comun.Config_SetValorStr("3D", "Dibujo_Fondo_3D", otro.c_str()));
  EXPECT_EQ(v.comun.cielo.ColorHorizSuperior().color, 0x00FF00u);
  EXPECT_EQ(v.comun.cielo.ColorHorizInferior().color, 0x00FF00u);
}

TEST(THorizonSkyStars3D, TheShippedPictureIsFoundInTheSkyFolder) {
  const DString antes = TStringNomFitx::Ret_Path_Exe();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  AjusteTexto nombre(Config.vista3d.Dibujo_Fondo_3D, "cielo.bmp");
  THorizonSkyStars3D cielo;
  bool leido = cielo.Carga_DibCielo();
  TStringNomFitx::Set_this_Path_Exe(antes.strlen() ? (std::string(antes.c_str()) + "/x").c_str() : "");
  ASSERT_TRUE(leido);
  EXPECT_EQ(cielo.dib_cielo->Width(), 1024);
  // Deep blue on top, pale at the horizon.
  EXPECT_EQ(cielo.color_fila_superior.color, 0x96461Eu);
  EXPECT_EQ(cielo.color_fila_inferior.color, 0xFAE1C8u);
}

TEST(THorizonSkyStars3D, TheSoftwarePerspectiveShowsThePictureShiftedWithTheHeading) {
  varno_test::TempDir dir;
  const std::string f = dir.file("mitades.bmp");
  Escribe_BMP(f, 64, 16, Mitades);
  AjusteInt tipo(Config.vista3d.Tipo_Fondo_3D, THorizonSkyStars3D::FONDO_DIBUJO);
  AjusteTexto nombre(Config.vista3d.Dibujo_Fondo_3D, f);
  visor_prueba::Visor v;
  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4580000), 0.1f);
  v.vista.modo3D = 1;
  v.vista.anguloX = 1.2f;
  for (float rumbo : {0.0f, (float)M_PI / 4}) {
    v.vista.SetRumboVista(rumbo);
    ASSERT_TRUE(v.vista.Calcula_Matrices());
    const int y = v.vista.filaHorizonte;
    ASSERT_GT(y, 20);
    v.Borra_Marco(0);
    v.comun.cielo.Pinta(v.vista);
    const int fila = y - 3;
    // Heading 0: the left half of the picture on the left of the view; a quarter of a
    // quarter turn later the right half has come round to it.
    EXPECT_EQ(v.Pixel(10, fila), rumbo == 0 ? 0xFF0000u : 0x00FF00u) << rumbo;
    EXPECT_EQ(v.Pixel(410, fila), rumbo == 0 ? 0x00FF00u : 0xFF0000u) << rumbo;
  }
}
