// The window's viewer: without hooks every query answers false and nothing reaches the
// window; with them each operation calls its hook with the main window's context; the view
// forwards to the panel only once one is bound.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/visor/Visor_Varnoxis_WX.h"

namespace {

struct Ventana {
  std::string llamadas;
};

struct Panel : TVentanaMapa2D {
  std::string llamadas;
  float escala = 0;
  void SetComboEscala(float e) override {
    escala = e;
    llamadas += "escala;";
  }
  void Anula_ZoomPan() override { llamadas += "anula;"; }
  void Actu_Cursor_Arrow(bool) override { llamadas += "cursor;"; }
  void Click_Command_Vistas_Ver_Lupa(const char* p) override { llamadas += std::string("lupa ") + p + ";"; }
  void Realizado_Select(const TRectIG&, const TPointIG&) override { llamadas += "select;"; }
  bool EvTimer() override { return false; }
  void Suelta_Visor() override { llamadas += "suelta;"; }
};

void Engancha(TVisor_Varnoxiswx& v, Ventana& w) {
  v.ctx_GUI = &w;
  v.fn_Invalidate = [](void* c) { static_cast<Ventana*>(c)->llamadas += "invalidate;"; };
  v.fn_Cambia_Objeto_Seleccionado = [](void* c) { static_cast<Ventana*>(c)->llamadas += "seleccion;"; };
  v.fn_HayTimerPlayOn = [](void* c) { return c != nullptr; };
  v.fn_isFrameOn = [](void* c, TComandasVarnoxis k) { return k == 7; };
  v.fn_isFramePropsVisibible = [](void*) { return true; };
  v.fn_SetTitulo = [](void* c) { static_cast<Ventana*>(c)->llamadas += "titulo;"; };
  v.fn_Datos_Modificados = [](void* c, TElementoGPS* e) {
    static_cast<Ventana*>(c)->llamadas += e ? "datos e;" : "datos;";
  };
}

TEST(VisorWx, SinGanchosNadaLlegaALaVentana) {
  TVisor_Varnoxiswx v;
  EXPECT_EQ(v.vista, &v.vista_win);
  EXPECT_EQ(v.vista_win.visor_win, &v);
  EXPECT_FALSE(v.HayTimerPlayOn());
  EXPECT_FALSE(v.isFrameOn(7));
  EXPECT_FALSE(v.isFramePropsVisibible());
  EXPECT_FALSE(v.isFormMiniaturaOn());
  // None of these may fail without a hook or a panel.
  v.Invalidate(nullptr);
  v.Evento_Objeto_Seleccionado();
  v.SetTitulo();
  v.Datos_Modificados(nullptr);
  v.Actu_Checks_Global();
  v.Set_Boton_Play();
  v.Anula_ZoomPan();
  v.Actu_Cursor_Arrow();
  v.Click_Command_Vistas_Ver_Lupa("2");
  v.vista_win.ActuEscala(3.5);
  v.vista_win.Realizado_Select(TRectIG(0, 0, 5, 5), TPointIG(1, 1));
  EXPECT_EQ(v.Get_hWnd_Ppal(), nullptr);
}

TEST(VisorWx, GanchosConElContextoDeLaVentana) {
  TVisor_Varnoxiswx v;
  Ventana w;
  Engancha(v, w);
  EXPECT_TRUE(v.HayTimerPlayOn());
  EXPECT_TRUE(v.isFrameOn(7));
  EXPECT_FALSE(v.isFrameOn(8));
  EXPECT_TRUE(v.isFramePropsVisibible());
  EXPECT_FALSE(v.isFormMiniaturaOn()) << "the main window leaves it null";

  v.Evento_Objeto_Seleccionado();
  EXPECT_EQ(w.llamadas, "invalidate;seleccion;") << "repaints before it reports the selection";
  w.llamadas.clear();

  // A step of inertial panning (third flag) never reaches the window.
  TTipoInvalidate inercia(false, false, true), todo(true, true, false);
  v.Invalidate(&inercia);
  EXPECT_EQ(w.llamadas, "");
  v.Invalidate(&todo);
  v.vista_win.Invalidate(&inercia);
  v.vista_win.InvalidateAll(nullptr);
  // The document's notices too.
  v.InvalidateAll();
  EXPECT_EQ(w.llamadas, "invalidate;invalidate;invalidate;");
  w.llamadas.clear();

  TElementoGPS e(TIPO_OBJ_VISOR, nullptr);
  v.SetTitulo();
  v.Datos_Modificados(&e);
  EXPECT_EQ(w.llamadas, "titulo;datos e;");
}

TEST(VisorWx, LaVistaAvisaAlPanelCuandoHayUno) {
  Panel p;
  TVisor_Varnoxiswx v;
  v.vista_win.ActuEscala(2.0);
  v.Anula_ZoomPan();
  v.vista_win.frame_2D = &p;
  EXPECT_EQ(p.llamadas, "") << "nothing before the panel binds";
  v.vista_win.ActuEscala(2.5);
  v.Anula_ZoomPan();
  v.Actu_Cursor_Arrow();
  v.Click_Command_Vistas_Ver_Lupa("x");
  v.vista_win.Realizado_Select(TRectIG(0, 0, 5, 5), TPointIG(1, 1));
  EXPECT_EQ(p.llamadas, "escala;anula;cursor;lupa x;select;");
  EXPECT_FLOAT_EQ(p.escala, 2.5f);
}

// The main window destroys the viewer while its panel still stands: the panel hears of it.
TEST(VisorWx, ElPanelSueltaAlVisorQueSeVa) {
  Panel p;
  {
    TVisor_Varnoxiswx v;
    v.vista_win.frame_2D = &p;
  }
  EXPECT_EQ(p.llamadas, "suelta;");
}

}  // namespace
