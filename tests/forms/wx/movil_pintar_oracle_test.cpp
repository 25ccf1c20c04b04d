// A live mobile on the map beside ImageMagick: its icon with the label in "Arial" (the mobile
// selected), three range rings 100 m apart with a fixed ring of 200 m, the bow line of 20
// minutes at 10 m/s (12 km), the turn circle and the speed and acceleration vectors equal the
// reviewed picture. The drawing runs in a child of this program with fontconfig pinned to
// Liberation Sans for every family, as fontconfig reads its setup once per process;
// VARNO_ACTUALIZA_REFERENCIAS=1 writes the reference anew.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "forms/wx/wx_Font_Render.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

std::string Referencia_Movil() { return FixturesDir() + "/movingmap/movil_anillos_proa.png"; }

std::vector<TvarConfig*> Ajustes_Movil() {
  return {&Config.tiempo_real.Nom_Bitmap_MovingMap2,     &Config.tiempo_real.Usar_Linea_Proa2,        &Config.tiempo_real.Usar_Paralelas_Proa2,
          &Config.tiempo_real.Usar_Anillo_Fijo2,         &Config.tiempo_real.Usar_Anillo_Variable2,   &Config.tiempo_real.Numero_Anillos_Variable2,
          &Config.tiempo_real.Radio_Anillo_Variable2,    &Config.tiempo_real.Radio_Anillo_Fijo2,      &Config.tiempo_real.Tiempo_Linea_Proa,
          &Config.tiempo_real.Mostrar_Radio_Giro2,       &Config.tiempo_real.Mostrar_Vectores_Vel_Accel, &Config.tiempo_real.Add_Time_ActiveName,
          &Config.gprs.GPRS_Sending_Nick};
}

void Pinta_Movil(const std::string& fichero) {
  for (TvarConfig* a : Ajustes_Movil()) a->ResetValor();
  Config.tiempo_real.Nom_Bitmap_MovingMap2 = "A1_red.png";
  Config.tiempo_real.Usar_Anillo_Variable2 = 1;
  Config.tiempo_real.Numero_Anillos_Variable2 = 3;
  Config.tiempo_real.Radio_Anillo_Variable2 = 100.0f;
  Config.tiempo_real.Usar_Anillo_Fijo2 = 1;
  Config.tiempo_real.Radio_Anillo_Fijo2 = 200.0f;
  Config.tiempo_real.Usar_Linea_Proa2 = 3;
  Config.tiempo_real.Tiempo_Linea_Proa = 20;
  Config.tiempo_real.Mostrar_Radio_Giro2 = 1;
  Config.tiempo_real.Mostrar_Vectores_Vel_Accel = true;
  Config.tiempo_real.Add_Time_ActiveName = 0;

  visor_prueba::Visor v;
  const TPuntoCoord centro = vista_prueba::Utm(430000, 4620000);
  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  v.vista.Posiciona_Centro_y_Escala(centro, 0.5f);  // two metres a pixel
  v.vista.Calcula_Matrices();
  v.Borra_Marco(0xFFFFFF);
  TDatosMovilMovingMap m(nullptr, nullptr);
  m.flags |= FLAG_ELEM_VISIBLE;
  m.Activate(-1, nullptr);
  TDatosGPSActual f;
  f.posicion = centro;
  f.tiene_posicion = true;
  f.estado = 1;
  f.velocidad = 10;
  f.rumbo = 0.6f;
  f.tiempo.SetSegs1970(1709640000);
  ASSERT_TRUE(m.Anyade(true, f));
  // A turn of 150 m radius, pulled towards its centre, speeding up.
  m.Radio_Giro[0] = -150;
  m.Aceleracion_Longitudinal = 0.5f;
  m.Aceleracion_Lateral = -0.6f;
  ASSERT_TRUE(m.Pinta(v.vista, true, true));
  int amarillos = 0;
  for (int y = 315; y < 340; y++)
    for (int x = 370; x < 430; x++) amarillos += v.Pixel(x, y) == 0xFFFF00u;
  EXPECT_GT(amarillos, 200) << "the selected mobile's label on yellow";
  EXPECT_NEAR(Distancia(centro, m.Posicion_Profundidad, DIST_CIRCULO_MAXIMO), 12000, 120) << "the bow line's end";

  wxImage im(800, 600);
  for (int y = 0; y < 600; y++)
    for (int x = 0; x < 800; x++) {
      const uint32_t p = v.Pixel(x, y);
      im.SetRGB(x, y, p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
    }
  ASSERT_TRUE(im.SaveFile(fichero, wxBITMAP_TYPE_PNG));
  for (TvarConfig* a : Ajustes_Movil()) a->ResetValor();
}

}  // namespace

TEST(MovilPintarOracle, DibujoDelHijo) {
  const char* carpeta = std::getenv("VARNO_MOVIL_SALIDA");
  if (!carpeta) GTEST_SKIP() << "run by TheMobileMatchesItsReference";
  VARNO_REQUIRE_WX();
  wxInitAllImageHandlers();
  // The program's own icons.
  TStringNomFitx::Set_this_Path_Exe((DataDir() + "/varnoxis").c_str());
  TFontRender fuente("Arial");
  fuente.Instala();
  Pinta_Movil(std::string(carpeta) + "/movil.png");
  IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr);
}

TEST(MovilPintarOracle, TheMobileMatchesItsReference) {
  VARNO_REQUIRE_WX();
  if (!HaveTool("compare")) GTEST_SKIP() << "no ImageMagick";
  TempDir d;
  const std::string hijo = "FONTCONFIG_FILE=" + FixturesDir() + "/fuentes/fonts.conf XDG_CACHE_HOME=" + d.path() +
                           " LIBGL_ALWAYS_SOFTWARE=1 VARNO_MOVIL_SALIDA=" + d.path() + " /proc/" +
                           std::to_string(getpid()) + "/exe --gtest_filter=MovilPintarOracle.DibujoDelHijo";
  const RunResult r = varno_test::Run(hijo + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string salida = d.file("movil.png");
  if (std::getenv("VARNO_ACTUALIZA_REFERENCIAS")) {
    ASSERT_EQ(varno_test::Run("mkdir -p " + FixturesDir() + "/movingmap").status, 0);
    ASSERT_EQ(varno_test::Run("cp " + salida + " " + Referencia_Movil()).status, 0);
  }
  // A few anti-aliased edge pixels of the text may round otherwise on another machine.
  const RunResult c = varno_test::Run("compare -metric AE -fuzz 2% " + salida + " " + Referencia_Movil() + " null: 2>&1");
  EXPECT_FALSE(c.output.empty());
  EXPECT_LE(std::atoi(c.output.c_str()), 40) << c.output << " pixels differing from " << Referencia_Movil();
}
