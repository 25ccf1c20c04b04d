// The waypoint projection dialog, open beside the map: the new waypoint lies at the typed
// bearing and distance on WGS84, as GeodSolve's direct problem puts it, and goes into the file
// the command gives; bad input keeps the dialog open, cancel adds nothing, a file closed
// meanwhile gets nothing, and the map shows the arrow while the dialog is shown.
#include "forms/wx/Unit_Form_Proyectar_Waypoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/geodesica.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

struct Carpeta {
  std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  Carpeta() { TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str()); }
  ~Carpeta() {
    TForm::Vacia_Resultados_Modales();
    TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
  }
};

TBaliza* Waypoint(TBalizas& f, double lat, double lon, const char* nombre) {
  TBaliza* w = new TBaliza(&f);
  w->posicion.lat = TPuntoCoord::Codifica(lat);
  w->posicion.lon = TPuntoCoord::Codifica(lon);
  w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
  f.Anyade(*w);
  return w;
}

// Starts the dialog, types into it and presses OK; the waypoint added, null when none. Null
// nombre leaves the name the dialog offers.
TBaliza* Proyecta(TForm_Proyectar_Waypoint& f, TBaliza& w, TBalizas& destino, TVisor_Varnoxis* visor,
                  const char* rumbo, const char* distancia, const char* nombre = nullptr) {
  f.Inicia(w, destino, visor);
  EXPECT_TRUE(f.IsShown());
  f.EditRumbo->Text = rumbo;
  f.EditDistancia->Text = distancia;
  if (nombre) f.EditNombre->Text = nombre;
  f.BotOkClick(nullptr);
  return f.anyadida;
}

}  // namespace

TEST(FormProyectarWaypoint, TheNewWaypointLiesWhereGeodSolvePutsIt) {
  VARNO_REQUIRE_WX();
  if (!varno_test::HaveTool("GeodSolve")) GTEST_SKIP() << "GeodSolve missing";
  Carpeta carpeta;
  TForm_Proyectar_Waypoint& f = Form_Proyectar_Waypoint();
  ASSERT_NE(f.EditRumbo, nullptr);
  struct Caso {
    double lat, lon;
    const char *rumbo, *distancia;
  };
  const Caso casos[] = {
      {41.38, 2.17, "0", "1"},        {41.38, 2.17, "45", "10000"},    {-33.9, 151.2, "200,5", "250000"},
      {78.2, 15.6, "300", "1500000"}, {0.5, 179.9, "90", "50000"},     {-60, -70, "135", "5000000"},
  };
  for (const Caso& c : casos) {
    TBalizas origen(nullptr), destino(nullptr);
    TBaliza* w = Waypoint(origen, c.lat, c.lon, "Base");
    ASSERT_TRUE(Proyecta(f, *w, destino, nullptr, c.rumbo, c.distancia)) << f.error.c_str();
    EXPECT_FALSE(f.IsShown());
    ASSERT_EQ(destino.Numero(), 1);
    std::string rumbo = c.rumbo;
    for (char& ch : rumbo)
      if (ch == ',') ch = '.';
    // The tool reads the start as stored (to the coordinate grid) to compare like with like.
    char linea[200];
    std::snprintf(linea, sizeof linea, "%.12f %.12f %s %s\n", w->posicion.Lat(), w->posicion.Lon(), rumbo.c_str(),
                  c.distancia);
    auto r = varno_test::RunNumbers("GeodSolve", linea);
    ASSERT_EQ(r.size(), 1u);
    ASSERT_GE(r[0].size(), 2u);
    const TPuntoCoord& p = destino[0].posicion;
    // Within one step of the stored grid (360 / 2^31 degree, under 2 cm).
    EXPECT_NEAR(p.Lat(), r[0][0], 2e-7) << c.rumbo << " " << c.distancia;
    EXPECT_NEAR(std::remainder(p.Lon() - r[0][1], 360.0), 0, 2e-7) << c.rumbo << " " << c.distancia;
    EXPECT_STREQ(destino[0].Nombre(), "Base 2") << "the name the dialog offers";
  }
}

TEST(FormProyectarWaypoint, TheDirectGeodesicMatchesGeodSolveToTheMillimetre) {
  if (!varno_test::HaveTool("GeodSolve")) GTEST_SKIP() << "GeodSolve missing";
  const TGeodesica g(6378137, 1 / 298.257223563);
  struct Caso {
    double lat, lon, azi, s;
  };
  const Caso casos[] = {{41.38, 2.17, 0, 1}, {-33.9, 151.2, 200.5, 250000}, {78.2, 15.6, 300, 1500000},
                        {0, 0, 90, 9000000}, {-60, -70, 135, 5000000}};
  for (const Caso& c : casos) {
    char linea[200];
    std::snprintf(linea, sizeof linea, "%.12f %.12f %.12f %.6f\n", c.lat, c.lon, c.azi, c.s);
    auto r = varno_test::RunNumbers("GeodSolve", linea);
    ASSERT_EQ(r.size(), 1u);
    double lat = 0, lon = 0;
    g.Directa(c.lat, c.lon, c.azi, c.s, lat, lon);
    EXPECT_NEAR(lat, r[0][0], 1e-8) << c.azi << " " << c.s;  // about a millimetre
    EXPECT_NEAR(std::remainder(lon - r[0][1], 360.0), 0, 1e-8) << c.azi << " " << c.s;
  }
}

// The distance is typed in the user's short-distance unit: 1500 m as metres, as feet and with
// a decimal comma, near a central meridian and at 60 degrees north, within 1 m of GeodSolve.
TEST(FormProyectarWaypoint, TheDistanceIsInTheShortUnitAndLandsWhereGeodSolvePutsIt) {
  VARNO_REQUIRE_WX();
  if (!varno_test::HaveTool("GeodSolve")) GTEST_SKIP() << "GeodSolve missing";
  Carpeta carpeta;
  const TEnumUnidades antes = Unidades.Unidad_Por_Defecto(MAG_DISTANCIA_CORTA);
  TForm_Proyectar_Waypoint& f = Form_Proyectar_Waypoint();
  ASSERT_NE(f.LabelUnitDist, nullptr);
  struct Caso {
    double lat, lon;
    const char* rumbo;
    TEnumUnidades unidad;
    const char* distancia;
    double metros;
  };
  const Caso casos[] = {
      {41.0, 3.0001, "0", UNI_M, "1500", 1500},      {41.0, 3.0001, "90", UNI_M, "1500", 1500},
      {41.0, 3.0001, "225", UNI_PIE, "4921,2598", 1500}, {60.0, 9.0, "0", UNI_M, "1500,0", 1500},
      {60.0, 9.0, "90", UNI_PIE, "4921.2598", 1500}, {60.0, 9.0, "225", UNI_M, "1500", 1500},
      {60.0, 9.0, "90", UNI_M, "1,5", 1.5},
  };
  for (const Caso& c : casos) {
    ASSERT_TRUE(Unidades.Cambia_Default_Unit(MAG_DISTANCIA_CORTA, c.unidad));
    TBalizas origen(nullptr), destino(nullptr);
    TBaliza* w = Waypoint(origen, c.lat, c.lon, "Base");
    ASSERT_TRUE(Proyecta(f, *w, destino, nullptr, c.rumbo, c.distancia)) << f.error.c_str();
    EXPECT_EQ(f.LabelUnitDist->GetLabel().ToStdString(), Unidades.Nombre_Unidad_Mag(MAG_DISTANCIA_CORTA).c_str());
    ASSERT_EQ(destino.Numero(), 1);
    char linea[200];
    std::snprintf(linea, sizeof linea, "%.12f %.12f %s %.6f\n", w->posicion.Lat(), w->posicion.Lon(), c.rumbo,
                  c.metros);
    auto r = varno_test::RunNumbers("GeodSolve", linea);
    ASSERT_EQ(r.size(), 1u);
    ASSERT_GE(r[0].size(), 2u);
    const TPuntoCoord& p = destino[0].posicion;
    const double dn = (p.Lat() - r[0][0]) * 111320.0;
    const double de = std::remainder(p.Lon() - r[0][1], 360.0) * 111320.0 * std::cos(c.lat * M_PI / 180);
    EXPECT_LT(std::hypot(dn, de), 1.0) << c.rumbo << " " << c.distancia;
  }
  Unidades.Cambia_Default_Unit(MAG_DISTANCIA_CORTA, antes);
}

TEST(FormProyectarWaypoint, ABadNumberKeepsItOpenCancelAddsNothingAndEmptyBoxesProjectNothing) {
  VARNO_REQUIRE_WX();
  Carpeta carpeta;
  TForm_Proyectar_Waypoint& f = Form_Proyectar_Waypoint();
  const char* malos[][2] = {{"ten", "100"}, {"10", "-5"}, {"10", "1e300"}, {"10", "1.5.2"}};
  for (const auto& c : malos) {
    TBalizas origen(nullptr), destino(nullptr);
    TBaliza* w = Waypoint(origen, 41, 2, "Base");
    EXPECT_FALSE(Proyecta(f, *w, destino, nullptr, c[0], c[1], "Otro")) << c[0] << " " << c[1];
    EXPECT_TRUE(f.IsShown()) << "open for the user to correct";
    EXPECT_EQ(destino.Numero(), 0);
    f.BotCancelClick(nullptr);
    EXPECT_FALSE(f.IsShown());
    EXPECT_EQ(destino.Numero(), 0);
  }
  // As the dialog starts: both boxes empty, a projection of nothing at the source.
  TBalizas origen(nullptr), destino(nullptr);
  TBaliza* w = Waypoint(origen, 41, 2, "Base");
  f.Inicia(*w, destino, nullptr);
  EXPECT_EQ(DString(f.EditRumbo->Text), DString(""));
  EXPECT_EQ(DString(f.EditDistancia->Text), DString(""));
  f.BotOkClick(nullptr);
  ASSERT_EQ(destino.Numero(), 1);
  EXPECT_EQ(destino[0].posicion.lat, w->posicion.lat);
  EXPECT_EQ(destino[0].posicion.lon, w->posicion.lon);
}

TEST(FormProyectarWaypoint, TheViewerCommandOpensItBesideTheMapAndProjectsIntoTheActiveFileWithUndo) {
  VARNO_REQUIRE_WX();
  Carpeta carpeta;
  // The document's own waypoint file takes the new one, not the file of the settings.
  const bool activo = Config.balizas.Use_Active_WPT_File.Get();
  Config.balizas.Use_Active_WPT_File = false;
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TDatos_Varnoxis datos(&visor);
  visor.SetDatos(&datos);
  TEnlacesVisor::fn_Proyectar_Waypoint = [](TVisor_Varnoxis& v, TBaliza& w, TBalizas& d) {
    Form_Proyectar_Waypoint().Inicia(w, d, &v);
    return true;
  };
  TBalizas* f = new TBalizas(nullptr);
  TBaliza* w = Waypoint(*f, 41, 2, "Base");
  ASSERT_TRUE(datos.Anyade_Objeto(*f));
  TForm_Proyectar_Waypoint& p = Form_Proyectar_Waypoint();
  EXPECT_TRUE(visor_prueba::Click_Command_Popup_Waypoint_Proyectar_Nuevo(*propio, w));
  // Modeless: the command returns with the dialog shown and the map still taking input.
  EXPECT_TRUE(p.IsShown());
  EXPECT_FALSE(p.IsModal());
  EXPECT_EQ(f->Numero(), 1);
  p.EditRumbo->Text = "90";
  p.EditDistancia->Text = "1000";
  p.EditNombre->Text = "Este";
  p.BotOkClick(nullptr);
  EXPECT_FALSE(p.IsShown());
  ASSERT_EQ(f->Numero(), 2);
  EXPECT_STREQ((*f)[1].Nombre(), "Este");
  EXPECT_GT((*f)[1].posicion.Lon(), 2.0115);
  EXPECT_EQ(datos.Undo().Numero(), 1);
  // Not on a waypoint: nothing is started.
  EXPECT_FALSE(visor_prueba::Click_Command_Popup_Waypoint_Proyectar_Nuevo(*propio, f));

  // The file closed while the dialog stands open: OK only hides it.
  TBalizas* g = new TBalizas(nullptr);
  TBaliza* x = Waypoint(*g, 42, 3, "Otro");
  ASSERT_TRUE(datos.Anyade_Objeto(*g));
  p.Inicia(*x, *g, propio.get());
  p.EditRumbo->Text = "0";
  p.EditDistancia->Text = "500";
  ASSERT_TRUE(visor.Elimina_Objeto(*g, false));
  ASSERT_FALSE(visor.Verifica_Objeto(g));
  const int deshacer = datos.Undo().Numero();
  p.BotOkClick(nullptr);
  EXPECT_FALSE(p.IsShown());
  EXPECT_EQ(p.anyadida, nullptr);
  EXPECT_EQ(datos.Undo().Numero(), deshacer);
  TEnlacesVisor::fn_Proyectar_Waypoint = nullptr;
  visor.SetDatos(nullptr);
  Config.balizas.Use_Active_WPT_File = activo;
}

// The map's overlays draw the black arrow from the waypoint to the typed point while the
// dialog is shown, and none once it is cancelled.
TEST(FormProyectarWaypoint, TheMapShowsTheBlackArrowWhileTheDialogIsShown) {
  VARNO_REQUIRE_WX();
  Carpeta carpeta;
  const TEnumUnidades antes = Unidades.Unidad_Por_Defecto(MAG_DISTANCIA_CORTA);
  ASSERT_TRUE(Unidades.Cambia_Default_Unit(MAG_DISTANCIA_CORTA, UNI_M));
  visor_prueba::Visor v;
  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4620000), 0.5f);  // two metres a pixel
  v.vista.Calcula_Matrices();
  TBalizas* f = new TBalizas(nullptr);
  TBaliza* w = new TBaliza(f);
  w->posicion = vista_prueba::Utm(430000, 4620000);
  f->Anyade(*w);
  ASSERT_TRUE(v.datos.Anyade_Objeto(*f));
  TPointIG centro;
  ASSERT_TRUE(v.vista.cvar(w->posicion, centro));
  TEnlacesVisor::fn_Pinta_Proyeccion = Pinta_Proyeccion_Visor;
  TForm_Proyectar_Waypoint& p = Form_Proyectar_Waypoint();
  p.Inicia(*w, *f, &v.visor);
  p.EditRumbo->Text = "90";
  p.EditDistancia->Text = "200";  // 100 pixels to the east
  p.EditDistanciaChange(nullptr);
  auto Negros_En_La_Flecha = [&]() {
    int n = 0;
    for (int dx = 20; dx <= 60; dx += 10)
      for (int dy = -1; dy <= 1; dy++) n += v.Pixel(centro.x + dx, centro.y + dy) == 0;
    return n;
  };
  v.Borra_Marco(0xFFFFFF);
  visor_prueba::Pinta_Objs_Encima(v.visor);
  EXPECT_GE(Negros_En_La_Flecha(), 5) << "one black pixel across the line at each probe";
  EXPECT_NE(v.Pixel(centro.x - 40, centro.y), 0u) << "nothing west of the waypoint";
  p.BotCancelClick(nullptr);
  v.Borra_Marco(0xFFFFFF);
  visor_prueba::Pinta_Objs_Encima(v.visor);
  EXPECT_EQ(Negros_En_La_Flecha(), 0);
  TEnlacesVisor::fn_Pinta_Proyeccion = nullptr;
  Unidades.Cambia_Default_Unit(MAG_DISTANCIA_CORTA, antes);
}
