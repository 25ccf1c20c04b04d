// Route and waypoint commands on a blank UTM map at one pixel per metre: a route drawn by
// clicks, chosen waypoints put into a route, the editor's pick radius, new waypoints and the
// road speed and heading that 420 stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/modo_desarrollador.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using visor_prueba::VisorPuntero;

namespace {

std::vector<std::string> avisos_check;
// Stands in for the message box with a "show again" box: it keeps the text so that a test can
// count the notices, clears the box through the reference and answers 1.
int Aviso_Check(const char* texto, const char*, int, bool& check) {
  avisos_check.push_back(texto);
  check = false;  // the user unticks "show again"
  return 1;
}

std::string Nombres(const TBalizasBase& l) {
  std::string s;
  for (int i = 0; i < l.Numero(); i++) s += std::string(l[i].Nombre()) + " ";
  return s;
}

// Base of the tests here that need a viewer with its document. The three settings are copied by
// the member initialisers, before SetUp changes them, and TearDown writes them back, because
// Config and the hooks outlive a single test.
struct Comandos : ::testing::Test {
  VisorPuntero v;
  bool aviso = Config.windows.Mostrar_Aviso_Rutas_Cntr.Get();
  bool recentra = Config.tracks.Recenter_Screen_Adding_WPT.Get();
  bool activo = Config.balizas.Use_Active_WPT_File.Get();
  void SetUp() override {
    // The tests turn pixels into metres with a fixed mapping, so the view must not move when a
    // waypoint is added.
    Config.tracks.Recenter_Screen_Adding_WPT = false;
    Config.balizas.Use_Active_WPT_File = false;
    avisos_check.clear();
    Enlaza_MessageBox_Check(Aviso_Check);
  }
  void TearDown() override {
    Enlaza_MessageBox_Check(nullptr);
    TEnlacesVisor::fn_Seleccion_Balizas = nullptr;
    v.escritorio.fn_Muestra_Propiedades = nullptr;
    Config.windows.Mostrar_Aviso_Rutas_Cntr = aviso;
    Config.tracks.Recenter_Screen_Adding_WPT = recentra;
    Config.balizas.Use_Active_WPT_File = activo;
  }
  // Builds a route whose waypoints lie 50 m apart going east and hands it to the document. x grows
  // before it is used, so {"X", "Y"} puts X at 50 m and Y at 100 m.
  TRuta& Ruta_Con(std::initializer_list<const char*> nombres) {
    TRuta* r = new TRuta(nullptr);
    double x = 0;
    for (const char* n : nombres) {
      TBaliza* w = new TBaliza(r);
      w->posicion = VisorPuntero::En(x += 50, 0);
      w->SetSubString(TBaliza::TXT_NOMBRE, n);
      r->Anyade(*w);
    }
    // EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(v.datos.Anyade_Objeto(*r));
    return *r;
  }
  void Click(const TPointIG& p) {
    visor_prueba::LButtonDown(v.visor, p);
    visor_prueba::LButtonUp(v.visor, p);
  }
};

TEST_F(Comandos, ANewRouteOpensTheEditorAndClicksOnTheMapAddItsWaypoints) {
  Config.windows.Mostrar_Aviso_Rutas_Cntr = true;
  ASSERT_TRUE(v.escritorio.Ejecuta_Comanda(Command_Rutas_Crea_Nueva_Ruta, false, nullptr, 0));
  ASSERT_EQ(v.datos.rutas.Numero(), 1);
  TRuta* r = v.datos.Busca_Ruta(v.datos.GetElemSelect());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(v.escritorio.estado, 23);
  EXPECT_EQ(v.escritorio.GetObjetoEditando(), r);
  EXPECT_EQ(v.escritorio.indice_seleccionado, -1) << "an empty route has no last waypoint";
  // The advice was shown once and its unticked box is kept.
  ASSERT_EQ(avisos_check.size(), 1u);
  EXPECT_FALSE(Config.windows.Mostrar_Aviso_Rutas_Cntr.Get());

  // Offsets from the centre in metres, which at this scale are also pixels: -150 must come back as
  // kX - 150, and 40 as kY + 40. The tolerance of 0.6 leaves room for rounding to a whole pixel.
  const int dx[] = {-150, 20, 180};
  for (int x : dx) Click(VisorPuntero::Pixel(x, 40));
  ASSERT_EQ(r->Numero(), 3);
  for (int i = 0; i < 3; i++) {
    TPuntoUTM u;
    ASSERT_TRUE(r->balizas[i].posicion.A_UTM(u));
    EXPECT_NEAR(u.x, VisorPuntero::kX + dx[i], 0.6) << i;
    EXPECT_NEAR(u.y, VisorPuntero::kY + 40, 0.6) << i;
  }
  // A second route shows no advice once it was turned off.
  v.escritorio.Ejecuta_Comanda(Command_Rutas_Crea_Nueva_Ruta_en_Mapa, false, nullptr, 0);
  EXPECT_EQ(v.datos.rutas.Numero(), 2);
  EXPECT_EQ(avisos_check.size(), 1u);
}

TEST_F(Comandos, ChosenUserWaypointsGoIntoTheRouteBeforeTheSelectedOneInTheChosenOrder) {
  Config.windows.Mostrar_Aviso_Rutas_Cntr = false;
  for (const char* n : {"A", "B", "C"}) v.Baliza(0, 0).SetSubString(TBaliza::TXT_NOMBRE, n);
  TRuta& r = Ruta_Con({"X", "Y"});
  static std::vector<int> eleccion;
  static bool acepta;
  TEnlacesVisor::fn_Seleccion_Balizas = [](TVisor_Varnoxis&, TBalizasBase& origen, VectorP<TBaliza>& elegidas) {
    for (int i : eleccion) elegidas.Anyade(origen[i]);
    return acepta;
  };
  struct Caso {
    bool acepta;
    int sobre;  // the route's waypoint given to the command; -1 the route itself
    std::string queda;
    int deshacer;
  };
  // The cases run on the same route and build on each other: the second inserts before Y, at index
  // 1, and the third appends to the X C A Y it left. The undo counts add up the same way, one
  // entry for each accepted choice.
  const Caso casos[] = {
      {false, 1, "X Y ", 0},          // cancel: unchanged, no undo entry
      {true, 1, "X C A Y ", 1},       // before the selected waypoint
      {true, -1, "X C A Y C A ", 2},  // at the end
  };
  eleccion = {2, 0};
  for (const Caso& c : casos) {
    acepta = c.acepta;
    // The cast gives both branches one pointer type. The address is taken anew in each pass, since
    // an insertion shifts what lies at an index.
    TElementoGPS* e = c.sobre < 0 ? static_cast<TElementoGPS*>(&r) : &r.balizas[c.sobre];
    v.escritorio.Ejecuta_Comanda_Obj(Command_Rutas_New_Waypoints_List, e, false, nullptr, 0);
    EXPECT_EQ(Nombres(r), c.queda);
    EXPECT_EQ(v.datos.Undo().Numero(), c.deshacer);
    if (c.acepta) {
      TBaliza* sel = dynamic_cast<TBaliza*>(v.datos.GetElemSelect());
      ASSERT_NE(sel, nullptr);
      EXPECT_STREQ(sel->Nombre(), "C") << "the first copy is selected";
      EXPECT_EQ(sel->Padre(), &r);
    }
  }
  // The user's own waypoints stay where they were.
  EXPECT_EQ(Nombres(*v.wpts), "A B C ");
}

TEST_F(Comandos, TheEditorPicksAWaypointOnlyNearerThanFivePixels) {
  TRuta& r = Ruta_Con({"X", "Y"});  // Y at 100 m east: pixel (500, 300)
  visor_prueba::Pon_Frame_EditorRuta(v.visor, r);
  EXPECT_EQ(v.escritorio.indice_seleccionado, 1);
  // Selecting X first makes both outcomes visible: a miss leaves 0 and a hit on Y gives 1.
  v.escritorio.indice_seleccionado = 0;
  // Offsets 3 and 4 give a distance of exactly 5, which the strict limit refuses; 3 and 3 give the
  // square root of 18, about 4.24.
  EXPECT_FALSE(visor_prueba::Selecciona_Punt_RutaEdit(v.visor, TPointIG(503, 304)));  // exactly 5
  EXPECT_EQ(v.escritorio.indice_seleccionado, 0);
  EXPECT_TRUE(visor_prueba::Selecciona_Punt_RutaEdit(v.visor, TPointIG(503, 303)));  // 4.24
  EXPECT_EQ(v.escritorio.indice_seleccionado, 1);
}

TEST_F(Comandos, ANewWaypointStaysOnlyWhenItsPropertiesAreAccepted) {
  v.Baliza(0, 0);
  static bool acepta;
  v.escritorio.fn_Muestra_Propiedades = [](void*, TElementoGPS*, bool modal, TEnumCampo campo, bool, const char*) {
    EXPECT_TRUE(modal);
    EXPECT_EQ(campo, 701);
    return acepta;
  };
  // Refusal comes first and must leave neither a waypoint nor an undo entry; the accepted pass
  // then starts from one waypoint again and ends with two.
  for (bool a : {false, true}) {
    acepta = a;
    v.escritorio.Ejecuta_Comanda(Command_Waypoints_Create_New, false, nullptr, 0);
    EXPECT_EQ(v.wpts->Numero(), a ? 2 : 1) << a;
    EXPECT_EQ(v.datos.Undo().Numero(), a ? 1 : 0) << a;
  }
  // At the centre of the view, with the symbol of the settings.
  TPuntoUTM u;
  ASSERT_TRUE(v.wpts->balizas[1].posicion.A_UTM(u));
  EXPECT_NEAR(u.x, VisorPuntero::kX, 1);
  EXPECT_STREQ(v.wpts->balizas[1].GetSubString(TBaliza::TXT_SIMBOLO), Config.balizas.Simbolo.Get().c_str());
}

TEST_F(Comandos, AWaypointAtTheClickWithoutElevationHasUnknownAltitude) {
  v.Baliza(-500, -500);
  v.escritorio.punto_click = VisorPuntero::Pixel(30, 30);
  v.escritorio.Ejecuta_Comanda(Command_Waypoints_Crea_Baliza_en_Click, false, nullptr, 0);
  ASSERT_EQ(v.wpts->Numero(), 2);
  const TBaliza& w = v.wpts->balizas[1];
  EXPECT_FLOAT_EQ(w.posicion.altura, -9999);
  EXPECT_EQ(v.datos.GetElemSelect(), &w);
  EXPECT_EQ(v.datos.Undo().Numero(), 1);
}

TEST_F(Comandos, ARouteStartedHereCopiesTheSelectedWaypointOrTakesTheClickedPlace) {
  Config.windows.Mostrar_Aviso_Rutas_Cntr = false;
  TBaliza& w = v.Baliza(-300, 100);
  w.SetSubString(TBaliza::TXT_NOMBRE, "Cima");
  v.escritorio.punto_click = VisorPuntero::Pixel(60, -80);
  struct Caso {
    TElementoGPS* seleccion;
    double este, norte;
    const char* nombre;  // null: any default name
  };
  // With w selected the route starts at (-300, 100), although the click is at (60, -80); with
  // nothing selected the click decides.
  const Caso casos[] = {{&w, -300, 100, "Cima"}, {nullptr, 60, -80, nullptr}};
  for (const Caso& c : casos) {
    // Needed in each pass, because the command leaves the new route selected.
    v.datos.SetElemSelect(c.seleccion);
    v.escritorio.Ejecuta_Comanda(Command_Popup_Rutas_Empezar_Nueva_Aqui, false, nullptr, 0);
    TRuta* r = v.datos.Busca_Ruta(v.datos.GetElemSelect());
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->Numero(), 1);
    EXPECT_EQ(v.escritorio.estado, 23);
    EXPECT_EQ(v.escritorio.indice_seleccionado, 0) << "new waypoints follow the first";
    TPuntoUTM u;
    ASSERT_TRUE(r->balizas[0].posicion.A_UTM(u));
    EXPECT_NEAR(u.x, VisorPuntero::kX + c.este, 0.6);
    EXPECT_NEAR(u.y, VisorPuntero::kY + c.norte, 0.6);
    if (c.nombre)
      EXPECT_STREQ(r->balizas[0].Nombre(), c.nombre);
    else
      EXPECT_STRNE(r->balizas[0].Nombre(), "");
    EXPECT_NE(&r->balizas[0], &w) << "a copy, the original stays in its file";
  }
  EXPECT_EQ(v.wpts->Numero(), 1);
}

TEST_F(Comandos, TheMapHintIsThePointedElementsInTheNormalStateOnly) {
  TBaliza& w = v.Baliza(0, 0);
  w.SetSubString(TBaliza::TXT_NOMBRE, "Cima");
  v.escritorio.punto_raton = VisorPuntero::Pixel(0, 0);
  v.escritorio.SetObjetoSenyalado(&w, -1);
  // The fixture does not look after this setting, so the test saves it here and restores it
  // itself.
  const bool hints = Config.windows.Ver_Hints_Mapa.Get();
  struct Caso {
    int estado;
    bool ajuste, hay;
  };
  const Caso casos[] = {{0, true, true}, {13, true, true}, {0, false, false}, {5, true, false}};
  for (const Caso& c : casos) {
    v.escritorio.estado = c.estado;
    Config.windows.Ver_Hints_Mapa = c.ajuste;
    // Text left from before: when there is no hint the call must return false and also empty it.
    DString t = "old";
    EXPECT_EQ(visor_prueba::Hint_Mapa_2D(v.visor, t, false), c.hay) << c.estado << " " << c.ajuste;
    DString propio;
    w.Hint_Elemento(propio, -1, nullptr, -1);
    EXPECT_STREQ(t.c_str(), c.hay ? propio.c_str() : "") << c.estado << " " << c.ajuste;
  }
  Config.windows.Ver_Hints_Mapa = hints;
  v.escritorio.estado = 0;
}

TEST_F(Comandos, TheAlternativesWindowOpensOnlyInDeveloperMode) {
  static int llamadas;
  // A static keeps its value when the tests are repeated in one process, so it is zeroed here.
  llamadas = 0;
  TEnlacesVisor::Enlaza_Ventana_Alternativas([](TVisor_Varnoxis&, TAlternativasRuta*, bool) { llamadas++; });
  for (bool desarrollador : {false, true}) {
    Set_Modo_Desarrollador(desarrollador);
    visor_prueba::ActuFormAlternativas(v.visor, true);
    EXPECT_EQ(llamadas, desarrollador ? 1 : 0) << desarrollador;
  }
  Set_Modo_Desarrollador(false);
  TEnlacesVisor::Enlaza_Ventana_Alternativas(nullptr);
  // With the link removed, choosing an alternative must still record its index.
  v.escritorio.EvSelectAlternativa(2);
  EXPECT_EQ(v.escritorio.alternativa_elegida, 2);
}

TEST(ComandosCarretera, TheSpeedLimitNibbleTopsAtFifteenAndLeavesTheOtherBits) {
  // Every bit but the nibble, the heading byte and the failed-icon mark (a new limit redraws
  // the radar icon, as the speed-limit field does).
  const uint32_t otros = 0xF0FFFFFFu & ~0xFF00u & ~TModoPresentacion::ICONO_FALLIDO;
  struct Caso {
    double kmh;
    bool hallada, conocido;
    float rumbo;
    int nibble, rumbo_byte;
  };
  // The nibble holds tens of km/h rounded down and the byte half the heading: 50 gives 5, 9 gives
  // 0, 91 degrees gives 45 and 359 gives 179. From 150 up the nibble is 15. A road not found or a
  // heading not known leaves the byte at 255, while the limit is still stored. A limit of -1 keeps
  // the old 7.
  const Caso casos[] = {
      {50, true, true, 91, 5, 45},  {9, true, true, 0, 0, 0},       {150, true, false, 91, 15, 255},
      {160, false, true, 91, 15, 255}, {250, true, true, 359, 15, 179}, {-1, true, true, 10, 7, 5},
  };
  for (const Caso& c : casos) {
    TBaliza w(nullptr);
    // Starts with nibble 7 and heading byte 255, so a value left alone is told from a written one.
    // Bits 24 to 27 hold the nibble and bits 8 to 15 the heading.
    w.presentacion.w = otros | (7u << 24) | (255u << 8);
    TGeoCode g;
    // The limit travels in metres per second, hence the division; the negative mark is passed
    // unscaled.
    g.velocidad_max = c.kmh < 0 ? -1 : c.kmh / 3.6;
    g.rumbo = c.rumbo;
    g.rumbo_conocido = c.conocido;
    visor_prueba::Aplica_Carretera_Baliza(w, g, c.hallada);
    EXPECT_EQ((int)((w.presentacion.w >> 24) & 0xF), c.nibble) << c.kmh;
    EXPECT_EQ(w.presentacion.Rumbo_Byte(), c.rumbo_byte) << c.kmh;
    EXPECT_EQ(w.presentacion.w & otros, otros) << c.kmh;
  }
}

}  // namespace
