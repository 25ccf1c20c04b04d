// The main window's drawn bar strip built from the shipped command files: a click on a painted
// button runs its command once, an arrow press only opens the submenu, a
// disabled button runs nothing, and the scale box of command 111 shows the map's scale through
// the viewer's hook until a rebuild without 111 deletes it; a file element dropped on the strip
// becomes a favourite.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_aparte.h"
#include "MotorVarno/visor/visor_enlaces.h"
#include "MotorVarno/vista/idc_gps.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/frame_combo_escala.h"
#include "forms/wx/frame_edit_search_button.h"
#include "forms/wx/wx_main_frame.h"
#include "forms/wx/wx_toolbar_varno.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using namespace varno_test;

namespace {

std::vector<int> corridas;

// Notes each command the strip runs, in place of the window's command entry.
int Anota_Barras(void*, TComandasVarnoxis c, const char*, TMonitorProc*, TVisor_Varnoxiswx*) {
  corridas.push_back(c);
  return 0;
}

void Gira_Barras(int n = 10) {
  for (int i = 0; i < n; i++) wxTheApp->Yield(true);
}

int Responde_Si_Barras(void*, const char*, const char*, int) { return 6; }

void Raton_Barras(TFrame_ToolBarVarno* b, wxEventType tipo, wxPoint p) {
  wxMouseEvent e(tipo);
  e.m_x = p.x;
  e.m_y = p.y;
  e.SetEventObject(b->PaintBox);
  b->PaintBox->GetEventHandler()->ProcessEvent(e);
}

void Clic_Barras(TFrame_ToolBarVarno* b, wxPoint p) {
  Raton_Barras(b, wxEVT_LEFT_DOWN, p);
  Raton_Barras(b, wxEVT_LEFT_UP, p);
}

wxPoint Centro(const wxRect& r) { return wxPoint(r.x + 4, r.y + r.height / 2); }

}  // namespace

TEST(MyFrame, TheDrawnStripRunsItsButtonsAndKeepsTheScaleBoxOfItsBar) {
  VARNO_REQUIRE_WX();
  EntornoConfig entorno;
  Carga_PlugIns_Imagen();  // the skin's arrow is read through the picture plug-ins
  TStringNomFitx::Set_this_Path_Exe((DataDir() + "/varnoxis").c_str());
  Application_MessageBox_Guion(Responde_Si_Barras, nullptr);
  Config.vistas.View_Tree = false;
  MyFrame* marco = new MyFrame();
  marco->Show();
  Gira_Barras();
  TFrame_ToolBarVarno* barras = marco->Barras();
  ASSERT_NE(barras, nullptr);
  barras->PaintBox->Update();
  Gira_Barras();
  barras->fn_Comanda = Anota_Barras;
  std::vector<int> popups;
  barras->fn_Popup = [&](const TVectorComandas& m, const wxPoint&) { popups.push_back(m.Numero()); };

  // Bars 0 and 1 are 28 pixels high, the strip as high as the visible ones.
  EXPECT_EQ(barras->Pila().Get(0).height, 28);
  EXPECT_EQ(barras->GetSize().y, barras->Pila().Height());

  // Without maps the zoom buttons are disabled: the drop-down of the zoom choices (106) is
  // made live by hand for the arrow press, and the viewer's state disables it again.
  TToolBarQRB& bar = barras->Pila().Get(0);
  TToolButtonQRB *boton = nullptr, *flecha = nullptr;
  for (const auto& t : bar.tools) {
    if (!boton && t->tipo == TToolButtonQRB::Boton && t->enabled && !t->desplegable) boton = t.get();
    if (std::atoi(t->comanda.c_str()) == 106) flecha = t.get();
  }
  ASSERT_NE(boton, nullptr);
  ASSERT_NE(flecha, nullptr);
  ASSERT_FALSE(bar.tools.empty());
  EXPECT_NE(dynamic_cast<TFrame_EditSearchButton*>(bar.tools.back()->marco), nullptr);  // 195 ends the bar
  ASSERT_TRUE(flecha->desplegable);
  EXPECT_TRUE(barras->Pila().Flecha().IsOk());  // the skin's arrow drawn on it
  ASSERT_FALSE(flecha->rect.IsEmpty());

  Clic_Barras(barras, Centro(boton->rect));
  EXPECT_EQ(corridas, std::vector<int>{std::atoi(boton->comanda.c_str())});

  corridas.clear();
  flecha->enabled = true;
  Clic_Barras(barras, wxPoint(flecha->rect.GetRight() - 2, flecha->rect.y + 10));
  EXPECT_TRUE(corridas.empty());
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_GT(popups[0], 0);
  Clic_Barras(barras, Centro(flecha->rect));
  EXPECT_EQ(corridas, std::vector<int>{106});

  corridas.clear();
  barras->Actu_Botones();
  EXPECT_FALSE(flecha->enabled);
  Clic_Barras(barras, Centro(flecha->rect));
  EXPECT_TRUE(corridas.empty());

  // The shipped main bar holds the scale box; the map's scale reaches it through the viewer.
  TFrame_Combo_Escala* combo = barras->ComboEscala();
  ASSERT_NE(combo, nullptr);
  TVisor_Varnoxiswx& vw = marco->Visor();
  ASSERT_NE(visor_prueba::Vista_Ventana(vw).frame_2D, nullptr);
  visor_prueba::Vista_Ventana(vw).frame_2D->SetComboEscala(0);
  EXPECT_EQ(combo->LabelComboEscala->GetLabel(), "");
  visor_prueba::Vista_Ventana(vw).ActuEscala(3);
  EXPECT_FALSE(combo->LabelComboEscala->GetLabel().empty());

  // Rebuilt without 111 the box is gone, and the viewer's hook no longer reaches it.
  TVectorComandas sin;
  sin.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  barras->Crea_Botones(0, TipoComandas_ToolBar, &sin, &vw, 24, false);
  EXPECT_EQ(barras->ComboEscala(), nullptr);
  auto* mapa = dynamic_cast<TFrame_2D*>(visor_prueba::Vista_Ventana(vw).frame_2D);
  ASSERT_NE(mapa, nullptr);
  EXPECT_EQ(mapa->frame_escala.get(), nullptr);
  visor_prueba::Vista_Ventana(vw).ActuEscala(4);
  visor_prueba::Vista_Ventana(vw).frame_2D->SetComboEscala(5);
  // The window's own rebuild brings it back, linked again.
  marco->Actu_Botones_Configurables();
  ASSERT_NE(barras->ComboEscala(), nullptr);
  barras->ComboEscala()->LabelComboEscala->SetLabel("");
  visor_prueba::Vista_Ventana(vw).ActuEscala(3);
  EXPECT_FALSE(barras->ComboEscala()->LabelComboEscala->GetLabel().empty());

  marco->Destroy();
  Gira_Barras(20);
  Application_MessageBox_Guion(nullptr, nullptr);
  Config.SetValorDefault("Windows", "Ver_Hints_Mapa");
  Config.SetValorDefault("Mapa", "Pinta_Rejilla_UTM");
  Config.SetValorDefault("Mapa", "Pintar_mapas_halftone");
  Config.vistas.View_Tree.ResetValor();
}

namespace {
TElementoGPS* arrastrado_Barras = nullptr;
int Lee_Arrastre_Barras(TvclObject*, TElementoGPS*& e) {
  e = arrastrado_Barras;
  return 3;
}
}  // namespace

TEST(MyFrame, AFileElementDroppedOnTheStripBecomesTheFirstFavourite) {
  VARNO_REQUIRE_WX();
  EntornoConfig entorno;
  TempDir dir;
  TStringNomFitx::Set_this_Path_Exe((DataDir() + "/varnoxis").c_str());
  Application_MessageBox_Guion(Responde_Si_Barras, nullptr);
  Config.vistas.View_Tree = false;
  MyFrame* marco = new MyFrame();
  marco->Show();
  Gira_Barras();
  TFrame_ToolBarVarno* barras = marco->Barras();
  auto* fichero = new TBalizas(nullptr);
  ASSERT_TRUE(marco->Datos().Anyade_Objeto(*fichero));
  TEnlacesVisor::Enlaza_Lee_Control_Drag(Lee_Arrastre_Barras);
  int cualquiera = 0;
  TvclObject* origen = reinterpret_cast<TvclObject*>(&cualquiera);

  const std::string bueno = dir.path() + "/favorito.gpx";
  const struct {
    std::string nombre;
    bool acepta;
  } casos[] = {{bueno, true}, {"favorito.gpx", false}, {dir.path() + "/favorito.nada", false}};
  arrastrado_Barras = fichero;
  for (const auto& c : casos) {
    fichero->nombre = c.nombre.c_str();
    EXPECT_EQ(barras->PaintBoxDragOver(origen), c.acepta) << c.nombre;
  }
  EXPECT_FALSE(barras->PaintBoxDragOver(nullptr));
  arrastrado_Barras = nullptr;
  EXPECT_FALSE(barras->PaintBoxDragOver(origen));

  arrastrado_Barras = fichero;
  fichero->nombre = bueno.c_str();
  barras->PaintBoxDragDrop(origen);
  EXPECT_STREQ(Config.files.Favorites_Files[0].c_str(), bueno.c_str());

  TEnlacesVisor::Enlaza_Lee_Control_Drag(nullptr);
  arrastrado_Barras = nullptr;
  marco->Destroy();
  Gira_Barras(20);
  Config.files.Favorites_Files.Clear();
  Application_MessageBox_Guion(nullptr, nullptr);
  Config.vistas.View_Tree.ResetValor();
}
