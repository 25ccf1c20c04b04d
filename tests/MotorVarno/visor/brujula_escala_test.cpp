// The compass rose above the scale bar, with the program's own pictures: when it shows, which
// way it points, and a picture that cannot be read.
#include "MotorVarno/visor/brujula_escala.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/Apuntador_Mapa.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/PlugInsImagen.h"

namespace {

using visor_prueba::Visor;

// The program folder of the run, put back afterwards.
struct Carpeta_Programa {
  std::string antes = TStringNomFitx::Ret_Path_Exe().c_str();
  explicit Carpeta_Programa(const std::string& carpeta) {
    TStringNomFitx::Set_this_Path_Exe((carpeta + "/varnoxis").c_str());
  }
  ~Carpeta_Programa() { TStringNomFitx::Set_this_Path_Exe(antes.empty() ? "" : (antes + "/x").c_str()); }
};

struct Ajustes {
  int brujula = Config.mapa.PintarBrujula.Get();
  int regla = Config.vistas.Map_Scale_Roler.GetValor();
  ~Ajustes() {
    Config.mapa.PintarBrujula = brujula;
    Config.vistas.Map_Scale_Roler = regla;
  }
};

// A UTM view at 1 pixel per 10 m, turned by rumbo.
void Prepara(Visor& v, float rumbo) {
  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4620000), 0.1f);
  v.vista.SetRumboVista(rumbo);
  v.vista.Calcula_Matrices();
  v.Borra_Marco(0x00FF00);
}

// The red of the rose's north half inside the compass square (frame pixels are 0x00RRGGBB):
// count and mean position.
int Rojos_Escala(const Visor& v, const TRectIG& r, double& x, double& y) {
  int n = 0;
  x = y = 0;
  for (int j = r.top; j < r.bottom; j++)
    for (int i = r.left; i < r.right; i++) {
      const uint32_t c = v.Pixel(i, j);
      if (((c >> 16) & 0xFF) > 180 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80) n++, x += i, y += j;
    }
  if (n) x /= n, y /= n;
  return n;
}

const TRectIG kCuadro(20, 600 - 144, 120, 600 - 44);  // above the bar at the lower left

}  // namespace

TEST(TBrujulaEscala, CompassShowsWhileTheMapIsTurned) {
  varno_test::Carga_PlugIns_Imagen();
  Carpeta_Programa programa(varno_test::DataDir());
  Ajustes ajustes;
  Config.vistas.Map_Scale_Roler = 1;
  struct Caso {
    int modo;
    float rumbo;
    bool se_ve;
  };
  const Caso casos[] = {{1, 0.0f, false}, {1, 0.05f, false}, {1, 0.15f, true}, {1, -0.6f, true},
                        {2, 0.0f, true},  {2, 0.05f, true},  {0, 0.6f, false}};
  TBrujulaEscala escala;
  for (const Caso& c : casos) {
    Config.mapa.PintarBrujula = c.modo;
    Visor v;
    Prepara(v, c.rumbo);
    escala.Pinta(v.vista, true);
    double x, y;
    const int n = Rojos_Escala(v, kCuadro, x, y);
    EXPECT_EQ(n > 20, c.se_ve) << c.modo << " " << c.rumbo << ": " << n;
    if (!n) continue;
    // The red half points at north on the screen.
    const TPointIG centro(70, 600 - 94);
    TPuntoCoord g, norte;
    ASSERT_TRUE(v.vista.cvar_inv(centro, g));
    norte = g;
    norte.lat += (int32_t)(0.01 * TPuntoCoord::unidades_por_grado);
    vector2D p, q;
    ASSERT_TRUE(v.vista.cvar(g, p));
    ASSERT_TRUE(v.vista.cvar(norte, q));
    const double esperado = std::atan2(q.y - p.y, q.x - p.x);
    const double visto = std::atan2(y - centro.y, x - centro.x);
    EXPECT_NEAR(std::remainder(visto - esperado, 2 * M_PI), 0, 0.1) << c.modo << " " << c.rumbo;
  }
  // The scale bar off for the profile: neither bar nor compass.
  Config.vistas.Map_Scale_Roler = 0;
  Config.mapa.PintarBrujula = 2;
  Visor v;
  Prepara(v, 0.5f);
  escala.Pinta(v.vista, true);
  double x, y;
  EXPECT_EQ(Rojos_Escala(v, kCuadro, x, y), 0);
  EXPECT_EQ(v.Pixel(22, 600 - 23), 0x00FF00u);
}

TEST(TBrujulaEscala, UnreadablePictureIsNotTriedAgain) {
  varno_test::Carga_PlugIns_Imagen();
  Ajustes ajustes;
  Config.vistas.Map_Scale_Roler = 1;
  Config.mapa.PintarBrujula = 2;
  TBrujulaEscala escala;
  {
    // The run's program folders are set when its first document is made: the test's go after.
    Visor v;
    varno_test::TempDir vacia;
    Carpeta_Programa programa(vacia.path());
    Prepara(v, 0.5f);
    escala.Pinta(v.vista, true);
    EXPECT_TRUE(escala.brujula.error_lectura);
    // The bar is still drawn.
    EXPECT_EQ(v.Pixel(22, 600 - 23), 0u);
  }
  Visor v;
  Carpeta_Programa programa(varno_test::DataDir());
  Prepara(v, 0.5f);
  escala.Pinta(v.vista, true);
  double x, y;
  EXPECT_EQ(Rojos_Escala(v, kCuadro, x, y), 0);
  // A new gadget reads the picture that is there now.
  TBrujulaEscala otra;
  otra.Pinta(v.vista, true);
  EXPECT_GT(Rojos_Escala(v, kCuadro, x, y), 20);
}

// A whole 2D frame of the viewer: the bar at the lower left among the fixed elements, the map
// pointer and the keyboard cursor on top; the miniature's overview pass has no bar.
TEST(TBrujulaEscala, DrawnByTheTwoDFrame) {
  varno_test::Carga_PlugIns_Imagen();
  Carpeta_Programa programa(varno_test::DataDir());
  Ajustes ajustes;
  Config.vistas.Map_Scale_Roler = 1;
  Config.mapa.PintarBrujula = 2;
  Visor v;
  // A live mobile gives the view something to show without a map.
  ASSERT_TRUE(v.datos.flota.Activate(7, nullptr, nullptr));
  Prepara(v, 0.0f);
  visor_prueba::Apuntador_Mapa(v.visor).Posicionate(vista_prueba::Utm(430500, 4620000));
  ASSERT_TRUE(v.escritorio.cursor_flechas->Start(v.vista));
  v.escritorio.Pinta(false);
  double x, y;
  EXPECT_GT(Rojos_Escala(v, kCuadro, x, y), 20);
  EXPECT_EQ(v.Pixel(22, 600 - 23), 0u);           // the bar's first quarter
  EXPECT_EQ(v.Pixel(450, 295), 0u);               // the pointer's cross, 50 pixels east
  EXPECT_EQ(v.Pixel(450, 305), 0u);
  EXPECT_EQ(v.Pixel(450, 300), 0x808080u);        // under the cursor, drawn after it
  EXPECT_EQ(v.Pixel(600, 300), 0x808080u);        // the cursor's cross-hair
  EXPECT_EQ(v.Pixel(400, 300), 0u);               // and its square

  // The overview of the miniature window paints without the bar.
  Visor w;
  ASSERT_TRUE(w.datos.flota.Activate(7, nullptr, nullptr));
  Prepara(w, 0.0f);
  TMonitorProc monitor;
  w.escritorio.pasada_miniatura = true;
  visor_prueba::Pinta_Elementos_Fijos(w.visor, monitor, w.vista, false, true);
  EXPECT_NE(w.Pixel(22, 600 - 23), 0u);
  EXPECT_EQ(Rojos_Escala(w, kCuadro, x, y), 0);
}

// On a display of density 2 every size and offset doubles: the bar starts 40 pixels in and
// 48 up, is about 200 pixels long, and keeps a compass square of 200.
TEST(TBrujulaEscala, SizesFollowTheDensity) {
  Ajustes ajustes;
  Visor v;
  Prepara(v, 0.0f);
  v.vista.factorDensidad = 2;
  TBrujulaEscala e;
  TRectIG cuadro;
  e.Pinta_Escala(v.vista, cuadro, true);
  EXPECT_EQ(cuadro.left, 40);
  EXPECT_EQ(cuadro.right, 240);
  EXPECT_EQ(cuadro.bottom, 600 - 48 - 40);
  EXPECT_EQ(cuadro.top, 600 - 48 - 240);
  EXPECT_EQ(v.Pixel(42, 600 - 47), 0u);
  EXPECT_EQ(v.Pixel(42, 600 - 41), 0u);  // both rows of the first quarter, 8 pixels high
  // The start tick reaches 10 pixels above the bar.
  EXPECT_EQ(v.Pixel(40, 600 - 57), 0u);
  EXPECT_NE(v.Pixel(40, 600 - 60), 0u);
  // 200 pixels of 10 m cover about 2 km: at most 2.1 km, so in metres.
  DString texto;
  double metros;
  TPointIG a(40, 552), b(240, 552);
  ASSERT_TRUE(e.Calcula_Distancia_Escala(texto, metros, a, b, v.vista));
  EXPECT_NEAR(b.x - a.x, 200, 1);
  EXPECT_STREQ(texto.c_str(), "2000 m");
  EXPECT_EQ(metros, 2000);
  // The bar's right-hand tick on the row above the bar.
  EXPECT_EQ(v.Pixel(b.x, 600 - 54), 0u);
}

namespace {
// The texts the view writes, kept in order.
std::vector<std::string>* textos_escritos = nullptr;
bool Anota_Texto(void*, IDC&, TColorIG, TColorIG*, DString& t, TRectIG&, int, int, int, int) {
  if (textos_escritos) textos_escritos->push_back(t.c_str());
  return true;
}
TSizeIG Mide_Texto(void*, const char* t, int n, int, int) { return TSizeIG(8 * (n < 0 ? (int)std::strlen(t) : n), 12); }
}  // namespace

// On Mercator at 60 degrees north a projection metre is half a ground metre: the bar and the
// "m/pix" read-out under it both tell ground metres at the view's centre, and they agree.
TEST(TBrujulaEscala, TheBarAndItsMetresPerPixelTellTheSameGroundAtTheViewsCentre) {
  Ajustes ajustes;
  Config.vistas.Map_Scale_Roler = 1;
  Config.mapa.PintarBrujula = 0;
  Visor v;
  TProyeccion merc;
  ASSERT_TRUE(merc.Set_Proyeccion(PROY_MERCATOR));
  v.vista.Set_Proyeccion(merc);
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(10, 60), 0.1f);
  v.vista.Calcula_Matrices();
  v.Borra_Marco(0x00FF00);
  const double mpp = TBrujulaEscala::Metros_Pixel_Centro(v.vista, 100);
  EXPECT_NEAR(mpp * v.vista.Escala(), 0.5, 0.01);

  std::vector<std::string> textos;
  textos_escritos = &textos;
  IDC::SetFontFunctionCallbacks(Anota_Texto, Mide_Texto, nullptr, nullptr);
  TBrujulaEscala e;
  TRectIG cuadro;
  e.Pinta_Escala(v.vista, cuadro, true);
  IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr);
  textos_escritos = nullptr;
  ASSERT_EQ(textos.size(), 2u);
  DString esperado;
  esperado.Print_Float_Cifras(mpp, 3);
  EXPECT_EQ(textos[1], std::string(esperado.c_str()) + " m/pix");
  // The bar's length times the metres per pixel is the length it reads.
  const double leidos = std::atof(textos[0].c_str()) * (textos[0].find("km") != std::string::npos ? 1000 : 1);
  const TPointIG a(20, 600 - 24);
  int w = 0;
  for (int x = a.x + 1; x < 400; x++)
    if (v.Pixel(x, a.y - 4) == 0u) w = x - a.x;  // the end tick
  EXPECT_NEAR(w * mpp, leidos, mpp) << textos[0];
}
