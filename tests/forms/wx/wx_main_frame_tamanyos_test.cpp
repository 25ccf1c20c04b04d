// The main window's own panels under xvfb-run, each opened alone the way the program opens
// it: it lands in its dock area and the sash gives that area the panel's width or height.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <functional>
#include <string>

#include "../../ModulosComunes/config/EntornoConfig.h"
#include "EntornoWx.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/modo_desarrollador.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/tcFrame_Calibrar_Inferior.h"
#include "forms/comun/tcFrame_Graficas_2011.h"
#include "forms/comun/tcFrame_Image_Library.h"
#include "forms/comun/tcFrame_Simulador.h"
#include "forms/comun/tcFrame_Transparencia.h"
#include "forms/comun/tcFrame_Visor_Campos.h"
#include "forms/comun/tcFrame_Warnings.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_main_frame.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

// Handling one event may queue others, so the loop is turned several times rather than once. The
// true argument makes a nested call return quietly.
void Gira_Tamanyos(int n = 10) {
  for (int i = 0; i < n; i++) wxTheApp->Yield(true);
}

// Answers 6, the Yes button, to any message box, so that none waits for a user.
int Responde_Si_Tamanyos(void*, const char*, const char*, int) { return 6; }

TEST(TamanyosPaneles, EachPanelDocksInItsAreaWithItsRecommendedSash) {
  VARNO_REQUIRE_WX();
  varno_test::EntornoConfig entorno;
  varno_test::Carga_PlugIns_Imagen();
  Enlaza_Iconos_Skin_Cache();
  // The data folder, the settings, the box answer and developer mode are all set before the window
  // is built, so its constructor already finds them.
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  Config.vistas.View_Tree = false;
  Application_MessageBox_Guion(&Responde_Si_Tamanyos, nullptr);
  Set_Modo_Desarrollador(true);
  MyFrame* marco = new MyFrame();
  marco->SetSize(1100, 800);
  marco->Show();
  Gira_Tamanyos();
  TGestorFormsPpal* g = marco->Gestor();
  ASSERT_NE(g, nullptr);
  TVolGPS* track = volgps_prueba::Crea(nullptr);
  // Eleven points from 2.0 E, 41.0 N to 2.2 E, 41.1 N, which give the charts panel a track to open
  // with.
  for (int i = 0; i <= 10; i++) {
    TPuntVol q;
    q.coord = vista_prueba::Grados(2.0 + 0.02 * i, 41.0 + 0.01 * i, 100);
    volgps_prueba::Anyade_Punto_cp(*track, q);
  }
  ASSERT_TRUE(marco->Datos().Anyade_Objeto(volgps_prueba::Elem(*track)));
  TProyeccion utm = vista_prueba::Utm31();
  TRectCoord r;
  r.Incrementa(vista_prueba::Utm(420000, 4570000), 0, true);
  r.Incrementa(vista_prueba::Utm(440000, 4590000), 0, true);
  Comun_Visor(&marco->Visor())->Recarga_Chart_Vacia(r, &utm);
  // Taken only after the blank chart has been made; the calibration case needs a map to work on.
  TMapa* mapa = &marco->Datos().charts.Mapa(0);

  // Compares the exact dynamic type, so a panel of a derived class would not match. Empty slots
  // are passed over, and null means that no such panel is open.
  auto Busca_Tipo = [g](const std::type_info& t) -> TFrameFlotante* {
    for (int i = 0; i < g->Numero(); i++)
      if (TFrameFlotante* f = g->Frame(i))
        if (typeid(*f) == t) return f;
    return nullptr;
  };
  // Opening and closing are separate steps because some panels toggle with one command while
  // others need another call to close. The type is held by reference because type_info can't be
  // copied; the object it names lasts as long as the program.
  struct Caso {
    const char* nombre;
    std::function<void()> abre, cierra;
    const std::type_info& tipo;
    EPosFrames area;
    int tam;  // the area's width (left, right) or height (bottom)
  };
  // The lambdas capture the test's locals by reference and look the panel up only when they run,
  // so a closing step finds the panel opened just before it.
  const Caso casos[] = {
      {"image library", [&] { marco->EvMuestraImgLib(); }, [&] { marco->EvMuestraImgLib(); },
       typeid(TCFrame_Image_Library), posFrameIzquierda, 150},
      {"transparency", [&] { marco->EvMuestraFrameTransparencias(); },
       [&] { marco->EvMuestraFrameTransparencias(); }, typeid(TCFrame_Transparencia), posFrameIzquierda, 150},
      {"field viewer", [&] { marco->MuestraVisorCampos(); },
       [&] { marco->Cierra_Frame_new(Busca_Tipo(typeid(TCFrame_Visor_Campos)), true, true); },
       typeid(TCFrame_Visor_Campos), posFrameIzquierda, 167},
      {"simulator", [&] { marco->Muestra_Simulador_OnRoad(nullptr, false); },
       [&] { marco->Muestra_Simulador_OnRoad(nullptr, false); }, typeid(TCFrame_Simulador), posFrameDerecha, 150},
      {"charts", [&] { marco->EvMuestraGraficas(volgps_prueba::Elem(track)); }, [&] { marco->EvMuestraGraficas(nullptr); },
       typeid(TCFrame_Graficas_2011), posFrameAbajo, 150},
      {"warnings", [&] {
         // This panel is opened by a warning event handed straight to the window, not by a
         // command.
         wxCommandEvent e(WM_QRB_WARNING);
         e.SetInt(7);
         e.SetString("a warning");
         marco->GetEventHandler()->ProcessEvent(e);
       },
       [&] { marco->Cierra_Frame_new(Busca_Tipo(typeid(TCFrame_Warnings)), true, true); },
       typeid(TCFrame_Warnings), posFrameAbajo, 150},
      {"calibration", [&] { marco->Set_Modo_Calibracion(true, mapa, false); },
       [&] { marco->Set_Modo_Calibracion(false, nullptr, true); }, typeid(TCFrame_Calibrar_Inferior), posFrameAbajo,
       185},
  };
  // Each panel is closed before the next one opens, so no two cases share an area and the sash
  // reflects one panel's size alone.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    c.abre();
    Gira_Tamanyos();
    TFrameFlotante* f = Busca_Tipo(c.tipo);
    ASSERT_NE(f, nullptr);
    // Busca gives a position in the area, so zero is already a hit.
    EXPECT_GE(g->Area(c.area).Busca(f), 0);
    if (c.area == posFrameIzquierda) {
      wxSplitterVarno* s = g->Splitter_Izquierdo();
      ASSERT_TRUE(s->IsSplit());
      // The left area starts at the splitter's edge, so the sash position is its width.
      EXPECT_EQ(s->GetSashPosition(), c.tam);
    } else if (c.area == posFrameDerecha) {
      wxSplitterVarno* s = g->Splitter_Interior();
      ASSERT_TRUE(s->IsSplit());
      // Here the sash is counted from the far side, so the area is what remains: 900 wide with the
      // sash at 750 leaves 150. The bottom area is measured the same way, by height.
      EXPECT_EQ(s->GetClientSize().x - s->GetSashPosition(), c.tam);
    } else {
      wxSplitterVarno* s = g->Splitter_Exterior();
      ASSERT_TRUE(s->IsSplit());
      EXPECT_EQ(s->GetClientSize().y - s->GetSashPosition(), c.tam);
    }
    c.cierra();
    Gira_Tamanyos();
    // The panel has to be gone from the manager, not just hidden, before the next case starts.
    EXPECT_EQ(Busca_Tipo(c.tipo), nullptr);
  }
  // Destroy puts off deleting a top-level window until the loop runs, so the loop is turned while
  // boxes are still answered and before the settings go back.
  marco->Destroy();
  Gira_Tamanyos(3);
  Set_Modo_Desarrollador(false);
  Application_MessageBox_Guion(nullptr, nullptr);
  Config.vistas.View_Tree.ResetValor();
}

}  // namespace
