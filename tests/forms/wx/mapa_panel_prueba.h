#pragma once
// A map panel in a frame of its own over a blank 20 km square UTM map (zone 31) at one pixel
// per metre, centred on (430000, 4580000), with the program folder on the test data. Tests
// grow it with what they paint or load.
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <memory>
#include <string>

#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/vista/idc_gps.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/comun/tcFrame_2D.h"
#include "forms/wx/form_lupa.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "support/TestSupport.h"

namespace varno_test {

inline void Espera(int vueltas = 20) {
  for (int i = 0; i < vueltas; i++) {
    wxTheApp->Yield(true);
    wxMilliSleep(2);
  }
}

struct MapaPanel {
  struct RutaExe {
    std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
    RutaExe() { TStringNomFitx::Set_this_Path_Exe((DataDir() + "/varnoxis").c_str()); }
    ~RutaExe() { TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str()); }
  } ruta_exe;
  // The main window's viewer, made where its class is known; the tests reach it through its
  // narrow face.
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor_Ventana();
  TVisor_Varnoxiswx& ventana = visor_prueba::Ventana(*propio);
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TInterfaceGraficoGPSwin& vista_win = visor_prueba::Vista_Ventana(ventana);
  TDatos_Varnoxis datos{&visor};
  std::unique_ptr<TCFrame_2D> vista_n;  // gives the panel its view number only
  wxFrame* marco = nullptr;
  TFrame_2D* panel = nullptr;

  // n = 0: a panel of no numbered view, its frame where the toolkit puts it; n > 0: the
  // panel of view n, its frame at the screen's corner.
  explicit MapaPanel(int n = 0) {
    Registro_Iniciado();
    if (n > 0) {
      vista_n.reset(new TCFrame_2D);
      vista_n->Set_nFrame(n);
      marco = new wxFrame(nullptr, wxID_ANY, "mapa", wxPoint(0, 0), wxSize(300, 240));
      panel = new TFrame_2D(marco, vista_n.get());
      panel->SetSize(260, 200);
    } else {
      marco = new wxFrame(nullptr, wxID_ANY, "mapa", wxDefaultPosition, wxSize(300, 240));
      panel = new TFrame_2D(marco, wxSize(260, 200));
    }
    Init_Frame_2D(panel, ventana, &datos);
    marco->Show();
    Espera(40);
    const wxSize s = panel->Caja()->GetClientSize();
    IDC_Varnoxis& v = vista_win;
    v.clientWidth = (float)s.x;
    v.clientHeight = (float)s.y;
    TProyeccion utm = vista_prueba::Utm31();
    TRectCoord extension;
    extension.Incrementa(vista_prueba::Utm(420000, 4570000), 0, true);
    extension.Incrementa(vista_prueba::Utm(440000, 4590000), 0, true);
    visor.Recarga_Chart_Vacia(extension, &utm);
    v.SetCenterPixel(TPointIG(s.x / 2, s.y / 2));
    Centra(430000, 4580000);
  }
  ~MapaPanel() {
    if (Form_Lupa) Form_Lupa->Hide();
    panel->Init(nullptr);
    marco->Destroy();
    Espera(5);
    visor.SetDatos(nullptr);
  }
  MapaPanel(const MapaPanel&) = delete;
  MapaPanel& operator=(const MapaPanel&) = delete;

  void Centra(double x, double y) {
    vista_win.Posiciona_Centro_y_Escala(vista_prueba::Utm(x, y), 1.0f);
    vista_win.Calcula_Matrices();
  }
  // One paint of the map box.
  void Pinta() {
    wxBitmap bmp(panel->Caja()->Width(), panel->Caja()->Height(), 24);
    wxMemoryDC mdc(bmp);
    panel->Caja()->PintaEn(mdc);
  }
};

}  // namespace varno_test
