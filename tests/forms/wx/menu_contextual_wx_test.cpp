// The map panel's context menu in a real window under xvfb-run: a right click (not a drag)
// builds the viewer's menu for the element under the pointer or the empty map, shows it as a
// wxMenu with the commands' texts, and runs the chosen command with that element.
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "forms/wx/menu_contextual_wx.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <memory>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/comandas/submenus_comandas.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/graficas/gadget_escala_color.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_menu_varno.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "support/TestSupport.h"
#include "MotorVarno/elementos/diccionario_prueba.h"

namespace {

// The English texts of the shipped dictionary.
using Idioma = DiccionarioPrueba;

// Notes each command the menu hands to the dispatch, then runs it.
struct VisorMenu : TVisor_Varnoxiswx {
  std::vector<std::pair<int, TElementoGPS*>> ejecutadas;
  bool Ejecuta_Comanda_Obj(TComandasVarnoxis c, TElementoGPS* e, bool forzar, const char* param, int valor) override {
    ejecutadas.push_back({c, e});
    return TVisor_Varnoxiswx::Ejecuta_Comanda_Obj(c, e, forzar, param, valor);
  }
};

// A 200 x 150 map panel over a blank UTM map at one pixel per metre, (430000, 4580000) at
// the middle pixel (100, 75), with one waypoint 20 m east of it.
struct Mapa_Wx {
  Idioma idioma;
  VisorMenu visor;
  TDatos_Varnoxis datos{&visor};
  wxFrame* marco = nullptr;
  TFrame_2D* panel = nullptr;
  TBaliza* wpt = nullptr;
  Mapa_Wx() {
    Registro_Iniciado();
    marco = new wxFrame(nullptr, wxID_ANY, "mapa", wxDefaultPosition, wxSize(260, 200));
    panel = new TFrame_2D(marco, wxSize(200, 150));
    Init_Frame_2D(panel, visor, &datos);
    marco->Show();
    for (int i = 0; i < 20; i++) wxTheApp->Yield(true);
    IDC_Varnoxis& v = visor.vista_win;
    v.clientWidth = 200;
    v.clientHeight = 150;
    TProyeccion utm = vista_prueba::Utm31();
    TRectCoord r;
    r.Incrementa(vista_prueba::Utm(420000, 4570000), 0, true);
    r.Incrementa(vista_prueba::Utm(440000, 4590000), 0, true);
    visor.Recarga_Chart_Vacia(r, &utm);
    v.SetCenterPixel(TPointIG(100, 75));
    v.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4580000), 1.0f);
    v.Calcula_Matrices();
    auto* wpts = new TBalizas(nullptr);
    EXPECT_TRUE(datos.Anyade_Objeto(*wpts));
    wpt = new TBaliza(wpts);
    wpt->posicion = vista_prueba::Utm(430020, 4580000);
    wpts->balizas.Anyade(*wpt);
  }
  ~Mapa_Wx() {
    panel->Init(nullptr);
    marco->Destroy();
    for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
    visor.SetDatos(nullptr);
  }
  // A right press at a and release at b on the map box.
  void Derecho(const TPointIG& a, const TPointIG& b) {
    for (auto [tipo, p] : {std::pair{wxEVT_RIGHT_DOWN, a}, std::pair{wxEVT_RIGHT_UP, b}}) {
      wxMouseEvent e(tipo);
      e.SetEventObject(panel->Caja());
      e.m_x = p.x;
      e.m_y = p.y;
      panel->Caja()->GetEventHandler()->ProcessEvent(e);
    }
  }
};

// The id of the first item of the menu (or its submenus) with this label.
int Id_De(wxMenu& m, const wxString& texto) {
  for (wxMenuItem* i : m.GetMenuItems()) {
    if (i->GetSubMenu()) {
      if (int id = Id_De(*i->GetSubMenu(), texto); id != wxID_NONE) return id;
    } else if (!i->IsSeparator() && i->GetItemLabel() == texto) {
      return i->GetId();
    }
  }
  return wxID_NONE;
}

wxString Texto_Wx(int comanda) {
  DString t;
  NomComanda(comanda, t, nullptr);
  return wxString::FromUTF8(t.c_str());
}

class MenuContextual : public ::testing::Test {
 protected:
  void SetUp() override { VARNO_REQUIRE_WX(); }
};

}  // namespace

TEST_F(MenuContextual, ARightClickOnTheEmptyMapShowsItsCommandsAndRunsTheChosenOne) {
  Mapa_Wx m;
  const bool recuadros = Config.mapa.Pintar_RecuadrosMapas.Get();
  int mostrados = 0;
  m.panel->MuestraMenu = [&](wxMenu& menu, const wxPoint& donde) {
    mostrados++;
    EXPECT_EQ(donde, wxPoint(61, 41));
    // The "new" submenu first, then the view commands with separators between groups, and
    // last the paste entry of the view itself.
    const wxMenuItemList& items = menu.GetMenuItems();
    EXPECT_NE(items[0]->GetSubMenu(), nullptr);
    if (items[0]->GetSubMenu()) EXPECT_EQ(items[0]->GetSubMenu()->GetMenuItemCount(), 3u);
    int separadores = 0;
    for (wxMenuItem* i : items) separadores += i->IsSeparator();
    EXPECT_EQ(separadores, 3);
    EXPECT_FALSE(items.back()->IsSeparator());
    EXPECT_EQ(items.back()->GetItemLabelText(), wxMenuItem::GetLabelText(Texto_Wx(Command_Edit_Paste)));
    // Every command shows its dictionary text.
    EXPECT_EQ(Texto_Wx(Command_Mapas_Recuadros_Mapas), "Map frames") << Texto_Wx(Command_Mapas_Recuadros_Mapas);
    return Id_De(menu, Texto_Wx(Command_Mapas_Recuadros_Mapas));
  };
  m.Derecho(TPointIG(60, 40), TPointIG(61, 41));
  EXPECT_EQ(mostrados, 1);
  EXPECT_EQ(m.visor.punto_popup, TPointIG(61, 41));
  ASSERT_EQ(m.visor.ejecutadas.size(), 1u);
  EXPECT_EQ(m.visor.ejecutadas[0], (std::pair<int, TElementoGPS*>{329, nullptr}));
  EXPECT_NE(Config.mapa.Pintar_RecuadrosMapas.Get(), recuadros);
  Config.mapa.Pintar_RecuadrosMapas = recuadros;

  // The menu key opens it at the keyboard cursor.
  m.visor.Ejecuta_Comanda(Command_Vistas_Cursor_Teclas, false, nullptr, -1);
  ASSERT_TRUE(m.visor.cursor_flechas->cursor_activo);
  m.panel->MuestraMenu = [&](wxMenu&, const wxPoint& donde) {
    mostrados++;
    EXPECT_EQ(donde, wxPoint(100, 75));
    return (int)wxID_NONE;
  };
  wxContextMenuEvent tecla(wxEVT_CONTEXT_MENU, m.panel->Caja()->GetId(), wxDefaultPosition);
  m.panel->Caja()->GetEventHandler()->ProcessEvent(tecla);
  EXPECT_EQ(mostrados, 2);
  m.visor.Ejecuta_Comanda(Command_Vistas_Cursor_Teclas, false, nullptr, -1);

  // A right drag of over 2 pixels in 3D (turning the view) opens nothing; in 2D it does, and so
  // does one of 2 pixels in 3D; a menu closed without a choice runs nothing.
  m.panel->MuestraMenu = [&](wxMenu&, const wxPoint&) {
    mostrados++;
    return (int)wxID_NONE;
  };
  m.visor.vista_win.modo3D = 1;
  m.Derecho(TPointIG(60, 40), TPointIG(63, 40));
  m.Derecho(TPointIG(60, 40), TPointIG(60, 37));
  EXPECT_EQ(mostrados, 2);
  m.Derecho(TPointIG(60, 40), TPointIG(62, 42));
  EXPECT_EQ(mostrados, 3);
  m.visor.vista_win.modo3D = 0;
  m.Derecho(TPointIG(60, 40), TPointIG(63, 40));
  EXPECT_EQ(mostrados, 4);
  m.panel->MuestraMenu = [&](wxMenu&, const wxPoint&) { return (int)wxID_NONE; };
  m.Derecho(TPointIG(60, 40), TPointIG(60, 40));
  EXPECT_EQ(m.visor.ejecutadas.size(), 1u);
}

TEST_F(MenuContextual, ARightClickOnAWaypointSelectsItAndRunsItsCommandOnIt) {
  Mapa_Wx m;
  const TPointIG sobre(120, 75);
  const wxString propiedades = Texto_Wx(Command_Popup_Vistas_Ver_Propiedades_Waypoint);
  m.panel->MuestraMenu = [&](wxMenu& menu, const wxPoint&) {
    // The waypoint's own commands follow the view commands; no waypoint is offered on it.
    EXPECT_EQ(Id_De(menu, Texto_Wx(Command_Waypoints_Crea_Baliza_en_Click)), wxID_NONE);
    EXPECT_NE(Id_De(menu, Texto_Wx(Command_Popup_Waypoints_Eliminar)), wxID_NONE);
    return Id_De(menu, propiedades);
  };
  m.Derecho(sobre, sobre);
  EXPECT_EQ(m.visor.GetObjetoSeleccionado(), m.wpt);
  ASSERT_EQ(m.visor.ejecutadas.size(), 1u);
  EXPECT_EQ(m.visor.ejecutadas[0], (std::pair<int, TElementoGPS*>{451, m.wpt}));

  // A double click runs the menu's default command on the element.
  wxMouseEvent doble(wxEVT_LEFT_DCLICK);
  doble.m_x = sobre.x;
  doble.m_y = sobre.y;
  m.panel->Caja()->GetEventHandler()->ProcessEvent(doble);
  ASSERT_EQ(m.visor.ejecutadas.size(), 2u);
  EXPECT_EQ(m.visor.ejecutadas[1], (std::pair<int, TElementoGPS*>{451, m.wpt}));

  // Built without the window: the default is the waypoint's properties.
  TMenuContextualWx menu;
  ASSERT_TRUE(menu.Prepara(m.visor, sobre));
  EXPECT_EQ(menu.elemento, m.wpt);
  ASSERT_GE(menu.menu.Defecto(), 0);
  EXPECT_EQ(menu.menu[menu.menu.Defecto()].comanda, 451);
  std::unique_ptr<wxMenu> w(menu.Crea_wxMenu());
  const int id = Id_De(*w, Texto_Wx(Command_Popup_Waypoints_Eliminar));
  ASSERT_NE(id, wxID_NONE);
  EXPECT_FALSE(menu.Ejecuta(TMenuContextualWx::kIdPrimero - 1));
  EXPECT_FALSE(menu.Ejecuta(TMenuContextualWx::kIdPrimero + 10000));
  // The element left the document while the menu was open: nothing runs on it.
  m.visor.ejecutadas.clear();
  ASSERT_TRUE(m.visor.Elimina_Objeto(*m.wpt->Padre(), false));
  EXPECT_FALSE(menu.Ejecuta(id));
  EXPECT_TRUE(m.visor.ejecutadas.empty());
}

TEST_F(MenuContextual, ARightClickOnTheShownLegendOffersTheVariableColourMenu) {
  Mapa_Wx m;
  const int antes = Config.campos.Campos_Colorear.Get();
  Config.campos.Campos_Colorear = 6;
  m.visor.gadget_escala = new TGadgetEscalaColorVariable;
  m.visor.gadget_escala->rect_titulo = TRectIG(110, 10, 190, 35);
  m.visor.gadget_escala->rect_leyenda = TRectIG(130, 25, 170, 140);
  // The entry that turns the colouring off, as the menu shows it.
  TVectorComandas colores;
  CreaMenuColorVariable(colores);
  wxString ninguno;
  for (int i = 0; i < colores.Numero(); i++)
    if (colores.Existe(i) && colores[i].comanda == Command_Vuelos_ColorVariable &&
        std::string(colores[i].parametro.c_str()) == "-1")
      ninguno = Etiqueta_Menu(colores[i]);
  ASSERT_FALSE(ninguno.empty());
  const wxString rango = Texto_Wx(Command_Vuelos_Show_DialogFixVColor);
  int legendas = 0, mapas = 0;
  m.panel->MuestraMenu = [&](wxMenu& menu, const wxPoint&) {
    if (Id_De(menu, rango) == wxID_NONE) {
      // The map's own menu, the waypoint under the legend's pixel included.
      mapas++;
      EXPECT_EQ(Id_De(menu, ninguno), wxID_NONE);
      return (int)wxID_NONE;
    }
    legendas++;
    EXPECT_EQ(Id_De(menu, Texto_Wx(Command_Popup_Vistas_Ver_Propiedades_Waypoint)), wxID_NONE);
    return Id_De(menu, ninguno);
  };
  // Hidden, the legend takes no click; shown, its title and bar do, the pixel past it does not.
  m.visor.gadget_escala->visible = false;
  m.Derecho(TPointIG(120, 20), TPointIG(120, 20));
  EXPECT_EQ(mapas, 1);
  EXPECT_EQ(Config.campos.Campos_Colorear.Get(), 6);
  m.visor.gadget_escala->visible = true;
  m.Derecho(TPointIG(170, 75), TPointIG(170, 75));
  EXPECT_EQ(mapas, 2);
  m.Derecho(TPointIG(120, 75), TPointIG(120, 75));
  EXPECT_EQ(mapas, 3);
  EXPECT_EQ(m.visor.GetObjetoSeleccionado(), m.wpt);
  m.Derecho(TPointIG(110, 10), TPointIG(110, 10));
  EXPECT_EQ(legendas, 1);
  EXPECT_EQ(Config.campos.Campos_Colorear.Get(), -1);
  Config.campos.Campos_Colorear = 6;
  m.Derecho(TPointIG(140, 139), TPointIG(140, 139));
  EXPECT_EQ(legendas, 2);
  EXPECT_EQ(Config.campos.Campos_Colorear.Get(), -1);
  Config.campos.Campos_Colorear = antes;
}
