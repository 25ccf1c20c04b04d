// The graphs panel on a real main window under xvfb-run: the altitude curve of one track and
// its labelled axes in the paint box's pixels and the box following the panel's size, every track drawn once there are several, the fields setting, the
// panel closing with the last track, and a track not in the document.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>

#include "../../ModulosComunes/config/EntornoConfig.h"
#include "EntornoWx.h"
#include "ventana_principal_prueba.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/graficas/graficas_gps2.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/comun/tcFrame_Graficas_2011.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_Graficas.h"
#include "forms/wx/wx_main_frame.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

class Graficas : public varno_test::VentanaPrincipal {
 protected:
  // Eleven points a minute apart, climbing 100 m a minute to the middle point and back down.
  TVolGPS& Track() {
    TVolGPS* t = new TVolGPS(nullptr);
    for (int i = 0; i <= 10; i++) {
      TPuntVol q;
      q.coord = vista_prueba::Grados(2.0 + 0.02 * i, 41.0 + 0.01 * i, 0);
      q.tiempo.segs = 1700000000 + 60 * i;
      q.SetAlturaGPS(static_cast<float>(100 + 100 * (i <= 5 ? i : 10 - i)));
      t->Anyade_Punto_cp(q);
    }
    EXPECT_TRUE(marco->Datos().Anyade_Objeto(*t));
    return *t;
  }
  TCFrame_Graficas_2011* Panel() { return g ? g->Busca<TCFrame_Graficas_2011>() : nullptr; }

  varno_test::EntornoConfig entorno;
};

TEST_F(Graficas, OneTrackDrawsItsAltitudeCurveInThePaintBox) {
  ASSERT_NE(g, nullptr);
  TVolGPS& t = Track();
  marco->EvMuestraGraficas(&t);
  Gira();
  TCFrame_Graficas_2011* panel = Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->Grafica(), nullptr);
  EXPECT_EQ(panel->Grafica()->Numero_Curvas(), 1);
  auto* caja = dynamic_cast<TPaintBoxGraf*>(panel->PaintBox());
  ASSERT_NE(caja, nullptr);
  // The paint box fills the panel's window.
  EXPECT_EQ(caja->GetSize(), panel->Ventana()->GetClientSize());
  // The display server may take a few turns to expose the new window.
  for (int i = 0; i < 50 && caja->Contexto().Bitmap().Width() == 0; i++) {
    caja->Refresh();
    caja->Update();
    Gira();
    wxMilliSleep(10);
  }
  const TDibIG& bmp = caja->Contexto().Bitmap();
  const int w = bmp.Width(), h = bmp.AbsHeight();
  ASSERT_GT(w, 40);
  ASSERT_GT(h, 40);
  const TColorIG curva(0x0000CC);
  auto Pixel = [&](int x, int y) { return bmp.GetPixel(x, bmp.Height() < 0 ? y : h - 1 - y).color & 0xFFFFFF; };
  // The first row of the curve's colour in a column: the top of the curve there.
  auto Cima = [&](int x) {
    for (int y = 0; y < h; y++)
      if (Pixel(x, y) == (curva.color & 0xFFFFFF)) return y;
    return -1;
  };
  // The plot sits inside the labelled axes: from the value axis to the end of the time span,
  // from the axis top down to its baseline.
  TGraficasGPS2& gr = *panel->Grafica();
  const TVisualizacionY& serie = gr.ejes_y[gr.ejes_y.Numero() - 1];
  TRectIG a(gr.cvarxmetr(0), static_cast<int>(gr.cvary(serie.maximo)),
            gr.cvarxmetr(gr.mapeo_x.total), static_cast<int>(gr.cvary(serie.minimo)));
  ASSERT_GT(a.left, 8) << "room for the value labels";
  ASSERT_LT(a.bottom, h - 12) << "room for the time labels";
  ASSERT_GT(a.right - a.left, w / 2);
  EXPECT_EQ(Pixel(a.left, (a.top + a.bottom) / 2), 0u) << "value axis";
  EXPECT_EQ(Pixel((a.left + a.right) / 2 + 1, a.bottom), 0u) << "time axis";
  int tinta = 0;  // label pixels left of the value axis
  for (int y = a.top; y < a.bottom; y++)
    for (int x = 0; x < a.left - 3; x++) tinta += Pixel(x, y) != 0xFFFFFFu;
  EXPECT_GT(tinta, 10);
  const int izquierda = Cima(a.left + 12), medio = Cima((a.left + a.right) / 2), derecha = Cima(a.right - 12);
  ASSERT_GE(izquierda, 0);
  ASSERT_GE(medio, 0);
  ASSERT_GE(derecha, 0);
  // Lowest at both ends, highest in the middle, where the value axis puts 600 m.
  EXPECT_NEAR(medio, gr.cvary(600), 2);
  EXPECT_GT(izquierda, a.bottom - 8);
  EXPECT_GT(derecha, a.bottom - 8);
  // A wider window widens the paint box with it.
  marco->SetSize(1200, 700);
  Gira();
  EXPECT_GT(caja->GetSize().x, w);
  EXPECT_EQ(caja->GetSize(), panel->Ventana()->GetClientSize());
}

TEST_F(Graficas, SeveralTracksDrawEveryTrackWithTheFieldsOfTheSetting) {
  ASSERT_NE(g, nullptr);
  struct Caso {
    const char* campos;
    int curvas;  // of three tracks
  } const casos[] = {{nullptr, 3}, {"6,10,", 6}, {"", 0}};
  TVolGPS& primero = Track();
  Track();
  Track();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campos ? c.campos : "(default)");
    if (c.campos) Ajuste_Set_Str("Campos", "Graficas", c.campos);
    marco->EvMuestraGraficas(&primero);
    ASSERT_NE(Panel(), nullptr);
    ASSERT_NE(Panel()->Grafica(), nullptr);
    EXPECT_EQ(Panel()->Grafica()->Numero_Curvas(), c.curvas);
    EXPECT_EQ(marco->Datos().tracks_graficas.Numero(), 3);
  }
}

TEST_F(Graficas, TheLastTrackLeavingTheDocumentClosesThePanel) {
  ASSERT_NE(g, nullptr);
  TVolGPS& t = Track();
  Track();
  marco->EvMuestraGraficas(&t);
  ASSERT_NE(Panel(), nullptr);
  VectorP<TVolGPS>& lista = marco->Datos().vuelos.vuelos;
  lista.Elimina(0);
  marco->Datos_Modificados(nullptr);
  Gira();
  ASSERT_NE(Panel(), nullptr);  // one track left: rebuilt over it
  ASSERT_NE(Panel()->Grafica(), nullptr);
  EXPECT_EQ(Panel()->Grafica()->Numero_Curvas(), 1);
  lista.Elimina(0);
  marco->Datos_Modificados(nullptr);
  Gira();
  EXPECT_EQ(Panel(), nullptr);
}

TEST_F(Graficas, ATrackNotInTheDocumentWarnsAndLeavesNoGraph) {
  ASSERT_NE(g, nullptr);
  TVolGPS& t = Track();
  marco->EvMuestraGraficas(&t);
  TCFrame_Graficas_2011* panel = Panel();
  ASSERT_NE(panel, nullptr);
  TVolGPS ajeno(nullptr);
  const int antes = Numero_Avisos_Varnoxis();
  panel->Activate(&ajeno, Visor_Varnoxis(&marco->Visor()));
  EXPECT_EQ(Numero_Avisos_Varnoxis(), antes + 1);
  EXPECT_EQ(Ultimo_Aviso_Codigo(), 19002);
  EXPECT_NE(std::string(Ultimo_Aviso_Texto().c_str()).find("trace: 2"), std::string::npos);
  EXPECT_EQ(panel->Grafica(), nullptr);
}

}  // namespace
