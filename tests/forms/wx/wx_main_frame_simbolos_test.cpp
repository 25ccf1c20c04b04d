// The main window's transparency and image library commands on a real window under xvfb-run:
// each opens its panel with its layout form filled (the map's slider where the map stands, the
// program's waypoint pack chosen), and the same command closes it.
#include <gtest/gtest.h>
#include <wx/app.h>

#include "EntornoWx.h"
#include "ventana_principal_prueba.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/wx/wx_Frame_Image_Library.h"
#include "forms/wx/wx_Frame_Transparencia.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_main_frame.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_ListView.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

// Adds nothing to the shared window fixture beyond a suite name of its own; the window, its panel
// manager and the event loop helper come from the base. The test opens both panels on a freshly
// made blank chart, checks each form, and then repeats the commands to close them.
class PanelesSimbolos : public varno_test::VentanaPrincipal {
 protected:
};

TEST_F(PanelesSimbolos, BothPanelsOpenWithTheirFormsFilledAndCloseAgain) {
  ASSERT_NE(g, nullptr);
  TProyeccion utm = vista_prueba::Utm31();
  TRectCoord r;
  // Two opposite corners grow the empty rectangle into a 20 km square.
  r.Incrementa(vista_prueba::Utm(420000, 4570000), 0, true);
  r.Incrementa(vista_prueba::Utm(440000, 4590000), 0, true);
  Comun_Visor(&marco->Visor())->Recarga_Chart_Vacia(r, &utm);
  TMapa& mapa = marco->Datos().charts.Mapa(0);
  // Opacity and slider run in opposite directions: 255 must show as 0 on the slider, and the
  // slider's maximum must bring the opacity down to 0.
  mapa.Opacidad = 255;

  EXPECT_TRUE(marco->EvMuestraFrameTransparencias());
  auto* transp = g->Busca<TCFrame_Transparencia>();
  ASSERT_NE(transp, nullptr);
  auto* ft = dynamic_cast<TFrame_Transparencia*>(transp->Form());
  ASSERT_NE(ft, nullptr);
  EXPECT_EQ(transp->Mapa(), &mapa);
  EXPECT_EQ(ft->TrackBarTranspMapa->GetValue(), 0);
  ft->TrackBarTranspMapa->SetValue(ft->TrackBarTranspMapa->GetMax());
  // Setting a slider's value from code sends no event in wxWidgets, so the handler is called by
  // hand.
  ft->TrackBarTranspMapaChange(nullptr);
  EXPECT_EQ(mapa.Opacidad, 0);

  EXPECT_TRUE(marco->EvMuestraImgLib());
  auto* lib = g->Busca<TCFrame_Image_Library>();
  ASSERT_NE(lib, nullptr);
  auto* fl = dynamic_cast<TFrame_Image_Library*>(lib->Form());
  ASSERT_NE(fl, nullptr);
  const int i = fl->ComboBoxSelectColection->GetSelection();
  // Checked first because the next line uses the selection as an index.
  ASSERT_NE(i, wxNOT_FOUND);
  EXPECT_EQ(fl->ComboBoxSelectColection->GetString(i).ToStdString(), "varnoxis");
  EXPECT_GT(fl->ListView16->GetItemCount(), 0);
  DString titulo;
  lib->GetTitle(titulo);
  EXPECT_EQ(std::string(titulo.c_str()).find('&'), std::string::npos);

  marco->EvMuestraImgLib();
  // The same command answered true when it opened the panel and answers false now that it closes
  // it.
  EXPECT_FALSE(marco->EvMuestraFrameTransparencias());
  Gira();
  EXPECT_EQ(g->Busca<TCFrame_Image_Library>(), nullptr);
  EXPECT_EQ(g->Busca<TCFrame_Transparencia>(), nullptr);
}

}  // namespace
