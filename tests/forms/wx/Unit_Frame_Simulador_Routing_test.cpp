// The routing simulator panel on a real main window under xvfb-run, over a routable test map
// whose network joins any two of its nodes: ends taken from dropped elements through the
// layout's own bindings, the route added as "SimulatedRoute.rte" and replayed when asked, the
// ends kept in the settings, and a search that finds nothing leaving the document as it was.
#include "forms/wx/Unit_Frame_Simulador_Routing.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dnd.h>

#include <string>
#include <vector>

#include "../../ModulosComunes/config/EntornoConfig.h"
#include "EntornoWx.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/red_prueba.h"
#include "MotorVarno/visor/modo_desarrollador.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_main_frame.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/DiccionarioAparte.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

using red_prueba::P;

using varno_test::Gira;

// The element a drag carries, as the tree and lists would hand it to the viewer.
TElementoGPS* arrastrado = nullptr;
int Lee_Arrastre(TvclObject*, TElementoGPS*& e) {
  e = arrastrado;
  return 3;
}

std::vector<std::string> avisos_Routing;
int Aviso_Routing(void*, const char* texto, const char*, int) {
  avisos_Routing.push_back(texto ? texto : "");
  return 1;
}

class Simulador : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    varno_test::Carga_PlugIns_Imagen();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    Config.vistas.View_Tree = false;
    Set_Modo_Desarrollador(true);
    marco = new MyFrame();
    marco->SetSize(1000, 700);
    marco->Show();
    Gira();
    // The viewer reads drags through whatever the window bound: this test's own for now.
    lee_previo = TEnlacesVisor::lee_control_drag;
    TEnlacesVisor::Enlaza_Lee_Control_Drag(Lee_Arrastre);
    Application_MessageBox_Guion(&Aviso_Routing, nullptr);
    avisos_Routing.clear();
    // Two road nodes near Barcelona on a routable map.
    red_prueba::MapaRed* mapa =
        new red_prueba::MapaRed("/m/carreteras.mpvf", 10, new red_prueba::RedPrueba({P(2.1, 41.3), P(2.2, 41.4)}),
                                nullptr, 2, 41, 1);
    DString error;
    ASSERT_TRUE(marco->Datos().charts.Anyade_Chart(*mapa, error, nullptr, "")) << error.c_str();
    fichero = new TBalizas(nullptr);
    salida = Waypoint(2.1, 41.3, "Home");
    llegada = Waypoint(2.2, 41.4, "Office");
    lejos = Waypoint(9.0, 45.0, "Nowhere");
    ASSERT_TRUE(marco->Datos().Anyade_Objeto(*fichero));
    sin_posicion = new TRuta(nullptr);
    ASSERT_TRUE(marco->Datos().Anyade_Objeto(*sin_posicion));
    marco->Muestra_Simulador_OnRoad(nullptr, false);
    Gira();
    panel = marco->Gestor()->Busca<TCFrame_Simulador>();
    ASSERT_NE(panel, nullptr);
    frame = dynamic_cast<TFrame_Simulador_Routing*>(panel->Frame());
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override {
    Source_DnD = nullptr;
    arrastrado = nullptr;
    TEnlacesVisor::Enlaza_Lee_Control_Drag(lee_previo);
    Application_MessageBox_Guion(nullptr, nullptr);
    if (marco) marco->Destroy();
    Gira(3);
    Set_Modo_Desarrollador(false);
    Config.vistas.View_Tree.ResetValor();
    Config.rutas.Simulator_Starts.ResetValor();  // the panel keeps its ends there
    Config.rutas.Simulator_Ends.ResetValor();
  }
  TBaliza* Waypoint(double lon, double lat, const char* nombre) {
    TBaliza* w = new TBaliza(fichero);
    w->posicion = TPuntoGrados(lon, lat);
    w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
    fichero->Anyade(*w);
    return w;
  }
  // Drops e on a button through the toolkit side of its drop target.
  int Suelta(TButton* boton, TElementoGPS* e) {
    arrastrado = e;
    Source_DnD = frame->BotSimular;  // any control of the program: the drag is its own
    const int sobre = boton->OnDragOverW(5, 5, wxDragCopy);
    boton->OnDragDropW(5, 5);
    Source_DnD = nullptr;
    return sobre;
  }
  void Pulsa(TButton* boton) {
    wxCommandEvent e(wxEVT_BUTTON, boton->GetId());
    e.SetEventObject(boton);
    boton->GetEventHandler()->ProcessEvent(e);
  }
  std::vector<TRuta*> Simuladas() {
    std::vector<TRuta*> r;
    TVecRutas& rutas = marco->Datos().rutas;
    for (int i = 0; i < rutas.rutas.Numero(); i++)
      if (rutas.rutas.Existe(i) && std::string(rutas.rutas[i].nombre.c_str()) == TCFrame_Simulador::kNombreRuta) r.push_back(&rutas.rutas[i]);
    return r;
  }
  std::string Caption(TButton* b) { return b->GetLabel().utf8_string(); }

  varno_test::EntornoConfig entorno;
  varno_test::DiccionarioAparte diccionario;  // the window reads the texts into it
  red_prueba::EnlacesRutas enlaces;
  MyFrame* marco = nullptr;
  TCFrame_Simulador* panel = nullptr;
  TFrame_Simulador_Routing* frame = nullptr;
  TBalizas* fichero = nullptr;
  TBaliza *salida = nullptr, *llegada = nullptr, *lejos = nullptr;
  TRuta* sin_posicion = nullptr;
  TEnlacesVisor::TLeeControlDrag lee_previo = nullptr;
};

TEST_F(Simulador, DroppedElementsBecomeTheEndsOnlyWhenTheyHaveAPosition) {
  // First opened with empty settings.
  EXPECT_EQ(Caption(frame->BotStart), "Start: ");
  EXPECT_EQ(Caption(frame->BotEnd), "End: ");
  EXPECT_EQ(Caption(frame->BotSimular), "Simulate! ");
  EXPECT_EQ(frame->CheckBoxPlay->GetLabel().utf8_string(), "Make Play");

  EXPECT_EQ(Suelta(frame->BotStart, salida), wxDragCopy);
  EXPECT_EQ(Caption(frame->BotStart), "Start: Home");
  EXPECT_EQ(panel->Start().tipo, TCFrame_Simulador::kTipoDeElemento);
  EXPECT_EQ(panel->Start().posicion, salida->posicion);

  // A route has no position of its own: the start stays, and so does its caption.
  EXPECT_EQ(Suelta(frame->BotStart, sin_posicion), wxDragCopy);  // dragging over is always accepted
  EXPECT_EQ(Caption(frame->BotStart), "Start: Home");
  EXPECT_EQ(panel->Start().posicion, salida->posicion);
  EXPECT_STREQ(panel->Start().nombre.c_str(), "Home");
  // Nothing readable from the drag changes nothing either.
  Suelta(frame->BotEnd, nullptr);
  EXPECT_EQ(Caption(frame->BotEnd), "End: ");

  Suelta(frame->BotEnd, llegada);
  EXPECT_EQ(Caption(frame->BotEnd), "End: Office");
  // The waypoint popup's entry goes to the open panel.
  marco->Muestra_Simulador_OnRoad(lejos, true);
  EXPECT_EQ(Caption(frame->BotStart), "Start: Nowhere");
}

TEST_F(Simulador, SimulateAddsTheRouteUnderItsNameAndReplaysItWhenPlayIsTicked) {
  panel->SetStart(*salida);
  panel->SetEnd(*llegada);
  TDatos_Varnoxis& d = marco->Datos();

  // Unticked: added, not replayed.
  Pulsa(frame->BotSimular);
  ASSERT_EQ(Simuladas().size(), 1u);
  EXPECT_EQ(d.animador.animado, nullptr);
  EXPECT_FALSE(d.flota.EsActivoSim());
  EXPECT_TRUE(avisos_Routing.empty());

  // Ticked: a second route, and the mobile replays it.
  frame->CheckBoxPlay->Checked = true;
  Pulsa(frame->BotSimular);
  std::vector<TRuta*> rutas = Simuladas();
  ASSERT_EQ(rutas.size(), 2u);
  EXPECT_EQ(d.animador.animado, static_cast<TElementoGPS*>(rutas[1]));
  EXPECT_TRUE(d.flota.EsActivoSim());
  EXPECT_EQ(d.animador.reloj.Segs1970(), rutas[1]->Hora__Salida().Segs1970());

  // The ends were stored: a panel opened anew reads them back.
  marco->Muestra_Simulador_OnRoad(nullptr, false);
  Gira();
  ASSERT_EQ(marco->Gestor()->Busca<TCFrame_Simulador>(), nullptr);
  marco->Muestra_Simulador_OnRoad(nullptr, false);
  Gira();
  panel = marco->Gestor()->Busca<TCFrame_Simulador>();
  ASSERT_NE(panel, nullptr);
  frame = dynamic_cast<TFrame_Simulador_Routing*>(panel->Frame());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Caption(frame->BotStart), "Start: Home");
  EXPECT_EQ(Caption(frame->BotEnd), "End: Office");
  EXPECT_EQ(panel->End().posicion, llegada->posicion);

  // An end off every road: the user is told, and the document keeps its two routes.
  panel->SetEnd(*lejos);
  const int antes = d.rutas.rutas.Numero();
  Pulsa(frame->BotSimular);
  EXPECT_EQ(d.rutas.rutas.Numero(), antes);
  EXPECT_EQ(avisos_Routing.size(), 1u);
  EXPECT_NE(std::string(Config.rutas.Simulator_Ends.c_str()).find("Nowhere"), std::string::npos);
}

TEST_F(Simulador, NoRetrysAsksTheSearchForASingleTryOnTheFastNetworks) {
  // A map with main roads where the first try on them fails.
  red_prueba::RedPrueba* rapida = new red_prueba::RedPrueba({P(5.1, 45.1), P(5.2, 45.2)});
  rapida->destinos_fallidos = {P(5.2, 45.2)};
  red_prueba::MapaRed* mapa = new red_prueba::MapaRed(
      "/m/principales.mpvf", 10, new red_prueba::RedPrueba({P(5.1, 45.1), P(5.2, 45.2)}), rapida, 5, 45, 1);
  DString error;
  ASSERT_TRUE(marco->Datos().charts.Anyade_Chart(*mapa, error, nullptr, "")) << error.c_str();
  panel->SetStart(*Waypoint(5.1, 45.1, "A"));
  panel->SetEnd(*Waypoint(5.2, 45.2, "B"));
  for (bool sin_reintentos : {false, true}) {
    SCOPED_TRACE(sin_reintentos);
    rapida->llamadas.clear();
    frame->CheckBoxNoRetrys->Checked = sin_reintentos;
    Pulsa(frame->BotSimular);
    EXPECT_EQ(rapida->llamadas.size(), sin_reintentos ? 1u : 2u);
  }
  EXPECT_TRUE(Simuladas().empty());
}

}  // namespace
