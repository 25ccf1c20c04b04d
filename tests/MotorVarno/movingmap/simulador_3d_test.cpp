// The 3D flight simulator: steps that move nothing, the arrow keys, sinking onto flat terrain
// and keeping above it, the start over terrain, a joystick that never answers, and the 2D
// icon read once.
#include "MotorVarno/movingmap/simulador_3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/movingmap/config_joystick.h"
#include "MotorVarno/visor/objetos_3D.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

// Flat terrain whose height every position knows.
struct Suelo_Plano : vista_prueba::Terreno {
  // Fills in the height and reports success wherever the point is; the second argument is left
  // untouched.
  bool FillAltsCoord(TPuntoCoord& p, int&) override {
    p.altura = (float)altura;
    return true;
  }
};

TTempsUTC Instante(double s) {
  TTempsUTC t;
  t.SetSegs1970(s);
  return t;
}

// Holds the simulator mode for one scope, also when an ASSERT leaves the test early. The
// destructor goes back to the setting's reset value, not to the one it had before.
struct Modo_Simulador {
  explicit Modo_Simulador(int modo) { Config.vista3d.ModoSimulador3D = modo; }
  ~Modo_Simulador() { Config.vista3d.ModoSimulador3D.ResetValor(); }
};

}  // namespace

TEST(TSimulador3D, StepsBackwardsOrLongerThan100sMoveNothing) {
  Carga_Tabla_Datums();
  // 100 s is still a valid step and 100.5 s is not. A refused step leaves the position exactly
  // equal, hence the comparison without a tolerance.
  struct {
    double dt;
    bool mueve;
  } casos[] = {{150, false}, {-1, false}, {100.5, false}, {1, true}, {100, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dt);
    TSimulador3D s(nullptr);
    s.Empieza(Instante(1.7e9), vista_prueba::Grados(2.5, 41.2, 300), 0);
    // Gives the aircraft a speed, so that an accepted step has a movement to show.
    s.Velocidad = 20;
    const TPuntoCoord antes = s.Posicion;
    s.Avanza(Instante(1.7e9 + c.dt), nullptr);
    EXPECT_EQ(s.Posicion != antes, c.mueve);
    EXPECT_DOUBLE_EQ(s.Hora.Segs1970(), 1.7e9 + c.dt) << "the clock follows in any case";
  }
}

TEST(TSimulador3D, ArrowKeysTurnTenDegreesEach) {
  TSimulador3D s(nullptr);
  s.Empieza(Instante(1.7e9), vista_prueba::Grados(2.5, 41.2), 1.0);
  // 37, 38 and 39 are the key codes of the left, up and right arrows. Rumbo is a mathematical
  // angle that grows anticlockwise, so the left key adds ten degrees.
  EXPECT_TRUE(s.CursorFlechas_KeyUp(0, 37));
  EXPECT_TRUE(s.CursorFlechas_KeyUp(0, 37));
  EXPECT_NEAR(s.Rumbo, 1.0 + 20 * M_PI / 180, 1e-12);
  s.CursorFlechas_KeyUp(0, 39);
  EXPECT_NEAR(s.Rumbo, 1.0 + 10 * M_PI / 180, 1e-12);
  s.CursorFlechas_KeyUp(0, 38);  // up arrow: not a turn
  EXPECT_NEAR(s.Rumbo, 1.0 + 10 * M_PI / 180, 1e-12);
  // The view gets a compass heading: east (mathematical 0) is 90 degrees.
  s.Rumbo = 0;
  TPuntoCoord p;
  float rumbo = 0, velocidad = 0, f = 0;
  // parado and modo start at values other than those expected, which shows that GetCoordsView
  // writes them.
  bool parado = true;
  int modo = 0;
  ASSERT_TRUE(s.GetCoordsView(0, p, rumbo, parado, velocidad, modo, 0, f));
  EXPECT_NEAR(rumbo, M_PI / 2, 1e-6);
  EXPECT_EQ(modo, 2);
  EXPECT_FALSE(parado);
}

TEST(TSimulador3D, WithoutLiftItSinksFasterUntilTheGroundAndStaysThere) {
  Carga_Tabla_Datums();
  Modo_Simulador modo(0);
  Suelo_Plano suelo;
  // The start at 450 m leaves 200 m to fall.
  suelo.altura = 250;
  TSimulador3D s(nullptr);
  s.Empieza(Instante(1.7e9), vista_prueba::Grados(2.5, 41.2, 450), 0);
  double anterior = s.Posicion.altura, caida_anterior = 0;
  int pasos = 0;
  // One step for each simulated second; the limit of 60 keeps a simulator that does not sink from
  // looping for ever.
  for (; pasos < 60 && s.Posicion.altura > 250; pasos++) {
    s.Avanza(Instante(1.7e9 + pasos + 1), &suelo);
    const double caida = anterior - s.Posicion.altura;
    // The first step has no earlier fall to compare with, and close to the ground the terrain cuts
    // the fall short, so both are left out of the comparison.
    if (pasos > 0 && s.Posicion.altura > 260) {
      EXPECT_GT(caida, caida_anterior) << "falling speeds up, step " << pasos;
    }
    caida_anterior = caida;
    anterior = s.Posicion.altura;
  }
  ASSERT_LT(pasos, 60) << "it reaches the ground";
  EXPECT_FLOAT_EQ(s.Posicion.altura, 250);
  // The loop's last step was at second pasos, so the times go on forwards from there, up to pasos
  // + 6.
  for (int i = 0; i < 5; i++) s.Avanza(Instante(1.7e9 + pasos + 2 + i), &suelo);
  EXPECT_FLOAT_EQ(s.Posicion.altura, 250) << "landed, it stays";
  EXPECT_EQ(s.Velocidad_Vertical, 0);

  // Keeping height, a dive ends at the minimum height above the terrain.
  Modo_Simulador mantiene(1);
  s.Velocidad_Vertical = -50;
  // The step runs from second pasos + 6 to 100. As pasos is below 60 it lasts at least 35 s, a
  // dive of 1750 m at 50 m/s, yet under the 100 s beyond which nothing would move.
  s.Avanza(Instante(1.7e9 + 100), &suelo);
  EXPECT_FLOAT_EQ(s.Posicion.altura, 250 + Config.vista3d.Minimum_Altitide_MovingMap.Get());
}

TEST(TSimulador3D, StartsAtTheViewCentreAboveTheTerrainAtFiftyKmh) {
  Carga_Tabla_Datums();
  Suelo_Plano suelo;
  suelo.altura = 700;
  struct {
    int modo;
    // The view centre is at height 0, below the terrain at 700. When height is kept the start is
    // 500 m above the ground, 1200; in mode 0 it is on the ground itself.
    float altura, esperada;
  } casos[] = {{1, 0, 1200}, {0, 0, 700}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modo);
    Modo_Simulador modo(c.modo);
    vista_prueba::Vista vista;
    vista.Set_Proyeccion(vista_prueba::Utm31());
    vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(2.5, 41.2, c.altura), 1.0f);
    vista.Calcula_Matrices();
    // Empieza_3Dp gets no terrain argument, so the view is where it finds the ground height; this
    // has to be set before the start.
    vista.altServer = &suelo;
    TSimulador3D s(nullptr);
    s.Empieza_3Dp(Instante(1.7e9), vista);
    EXPECT_TRUE(s.Activo);
    // Velocidad is in m/s: 50 km/h is about 13.89.
    EXPECT_NEAR(s.Velocidad * 3.6, 50, 1e-9);
    EXPECT_NEAR(s.Posicion.Lat(), 41.2, 1e-4);
    EXPECT_FLOAT_EQ(s.Posicion.altura, c.esperada);
    // Without a joystick nothing changes but the flag.
    Vector<int> pulsados{4, 4}, soltados{4, 4};
    s.Aceleracion = 3;
    // Both button lists have to come back empty, so that a caller finds no presses from a device
    // that is not there.
    s.Lee_Joystick(Joystick, pulsados, soltados);
    EXPECT_FALSE(s.Joystick_Presente);
    EXPECT_EQ(pulsados.Numero() + soltados.Numero(), 0);
  }
}

TEST(TSimulador3D, JoystickAxesSteerThrottleAndPitch) {
  Modo_Simulador modo(1);
  TSimulador3D s(nullptr);
  s.Velocidad = 60;
  // Half deflection banks 5 degrees. At 60 m/s the speed factor is 60 / 30 = 2, so the radius is
  // about -91.8, its sign giving the side of the turn.
  s.Trata_Eje_Joystick(1, 0.5);
  // Banked 5 degrees, the radius grows with the speed above 30 m/s.
  EXPECT_NEAR(s.Radio_Giro, -4 / std::sin(5 * M_PI / 180) * 2, 1e-9);
  EXPECT_NEAR(s.Alabeo, 5 * M_PI / 180, 1e-12);
  // A deflection this small counts as centred. Radius 0 stands for flying straight, which also
  // avoids dividing by the sine of almost nothing.
  s.Trata_Eje_Joystick(1, 0.00001);
  EXPECT_EQ(s.Radio_Giro, 0);
  s.Trata_Eje_Joystick(2, -1);
  s.Trata_Eje_Joystick(3, 0);
  // Read after both axes have been handled: 4 - 5 = -1.
  EXPECT_NEAR(s.Aceleracion, 4 - 5, 1e-12);
  s.Trata_Eje_Joystick(4, 0.25);
  EXPECT_EQ(s.Cabeceo_Controla_Subida, 1);
  EXPECT_NEAR(s.Cabeceo, 10 * M_PI / 180, 1e-12);
}

TEST(TSimulador3D, AMissingIconIsTriedOnceThenNothingIsDrawnIn2D) {
  // Loaded first, because the PNG icon further down needs the image plug-ins to be read.
  varno_test::Carga_PlugIns_Imagen();
  visor_prueba::Visor v;
  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  const TPuntoCoord centro = vista_prueba::Utm(430000, 4620000);
  v.vista.Posiciona_Centro_y_Escala(centro, 1.0f);
  v.vista.Calcula_Matrices();
  varno_test::TempDir programa;
  const std::string antes = TStringNomFitx::Ret_Path_Exe().c_str();
  // The function takes the path of the program file, so a last name is added; the symbols folder
  // is then looked for beside it.
  TStringNomFitx::Set_this_Path_Exe((programa.path() + "/varnoxis").c_str());
  ASSERT_EQ(varno_test::Run("mkdir -p '" + programa.path() + "/symbols'").status, 0);
  // Paints over a plain green frame and counts the pixels that changed in the 40 by 40 square
  // round the point 400, 300, where the view centre and so the aircraft lie.
  auto dibujados = [&](TSimulador3D& s) {
    v.Borra_Marco(0x00FF00);
    s.Pinta(v.vista);
    int n = 0;
    for (int y = 280; y < 320; y++)
      for (int x = 380; x < 420; x++) n += v.Pixel(x, y) != 0x00FF00;
    return n;
  };
  TSimulador3D s(nullptr);
  EXPECT_EQ(dibujados(s), 0) << "not started";
  s.Empieza(Instante(1.7e9), centro, 0);
  EXPECT_EQ(dibujados(s), 0) << "no icon file";
  ASSERT_EQ(varno_test::Run("convert -size 16x16 xc:red PNG32:'" + programa.path() + "/symbols/Helicoptero2D.png'").status, 0);
  EXPECT_EQ(dibujados(s), 0) << "the failure is kept: the file is not read again";
  // The failed attempt is remembered by each simulator, not globally, so a new one reads the file
  // that now exists.
  TSimulador3D otro(nullptr);
  otro.Empieza(Instante(1.7e9), centro, 0);
  TStringNomFitx f((programa.path() + "/symbols/Helicoptero2D.png").c_str());
  EXPECT_NE(CacheBMP.Carga_DIB_nomfitx(f, false), nullptr);
  // The icon covers up to 16 * 16 = 256 pixels; 100 leaves room for scaling and blended edges.
  EXPECT_GT(dibujados(otro), 100) << "the file itself reads";
  // The saved path is a folder, so a dummy file name is added for the setter to drop. An empty
  // path is put back as it was, because adding the name would turn it into the root folder.
  TStringNomFitx::Set_this_Path_Exe(antes.empty() ? "" : (antes + "/x").c_str());
}

// The aircraft's model comes from the program's symbols folder, as the icon script draws it,
// once: a start without it reads nothing and later starts do not try again.
TEST(TSimulador3D, TheAircraftModelIsReadOnceFromTheSymbolsFolder) {
  // Called before any start, so that the simulator has the model reader when Empieza_3Dp asks for
  // the aircraft.
  Enlaza_Modelo_Movil();
  // The view first: making it sets the program folders up.
  vista_prueba::Vista vista;
  vista.Set_Proyeccion(vista_prueba::Utm31());
  vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4620000), 1.0f);
  vista.Calcula_Matrices();
  varno_test::TempDir programa;
  const std::string antes = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((programa.path() + "/varnoxis").c_str());
  TSimulador3D sin_fichero(nullptr);
  sin_fichero.Empieza_3Dp(Instante(1.7e9), vista);
  // Modelo_Cargado means that reading was tried, not that it worked: it is true while Modelo3D is
  // null.
  EXPECT_TRUE(sin_fichero.Modelo_Cargado);
  EXPECT_EQ(sin_fichero.Modelo3D, nullptr);
  // The script's error output is joined to its normal output, so the assertion below can print the
  // reason for a failure.
  const varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " '" + varno_test::SourceDir() +
                                                  "/tools/gen_iconos_movil.py' '" + programa.path() + "/symbols' 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  sin_fichero.Empieza_3Dp(Instante(1.7e9 + 1), vista);
  EXPECT_EQ(sin_fichero.Modelo3D, nullptr) << "not tried again";
  // The one attempt belongs to each object, so a new simulator finds the files that the script has
  // just written.
  TSimulador3D s(nullptr);
  s.Empieza_3Dp(Instante(1.7e9), vista);
  ASSERT_NE(s.Modelo3D, nullptr);
  EXPECT_GT(s.Modelo3D->Numero(), 0) << "faces read";
  TStringNomFitx::Set_this_Path_Exe(antes.empty() ? "" : (antes + "/x").c_str());
}
