// The progress window and the message box of slow processes, as real windows on the test's
// display (the suite runs under xvfb-run).
#include "forms/wx/Unit_Form_Esperar_Proceso.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/gauge.h>
#include <wx/uiaction.h>

#include <atomic>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {

using varno_test::Sonda;

TForm_Esperar_Proceso* VentanaProgreso() {
  return dynamic_cast<TForm_Esperar_Proceso*>(wxWindow::FindWindowByName("Form_Esperar_Proceso"));
}

bool HastaCancelar(void*, DString&, TMonitorProc* m) {
  m->Start(100000);
  while (m->Incre()) Sleep(5);
  return false;
}

std::atomic<bool> suelta{false};
// Cancelled, it keeps moving until it is let go.
bool SigueTrasCancelar(void*, DString&, TMonitorProc* m) {
  m->Start(1000000);
  while (!suelta.load()) {
    m->pos = m->pos.load() + 1;
    Sleep(5);
  }
  return !m->stop.load();
}
bool Sordo(void*, DString&, TMonitorProc* m) {
  m->Start(10);
  while (!suelta.load()) Sleep(5);
  return true;
}

// The window's clock, moved on by the tests (seconds since 1970).
std::atomic<double> reloj_progreso{1.7e9};
double RelojProgreso() { return reloj_progreso.load(); }

class ProgresoWx : public ::testing::Test {
 protected:
  void SetUp() override {
    exe_ = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    TForm_Esperar_Proceso::InitCallbacks(nullptr);
  }
  void TearDown() override {
    TStringNomFitx::Set_this_Path_Exe(exe_.c_str());
    suelta = true;
    EndProcesosLentos();
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    TFrame_Esperar_SubProceso::Reloj = nullptr;
  }
  std::string exe_;
};

TEST_F(ProgresoWx, TheWindowShowsTheJobAndItsCancelStopsIt) {
  VARNO_REQUIRE_WX();
  std::string titulo, descripcion;
  Sonda sonda([&] {
    TForm_Esperar_Proceso* d = VentanaProgreso();
    wxButton* b = d ? d->BotCancelar : nullptr;
    if (!b || !b->IsShown() || !d->IsShown()) return false;
    titulo = d->GetTitle().ToStdString();
    descripcion = d->LabelDescripcion->GetLabel().ToStdString();
    wxCommandEvent clic(wxEVT_BUTTON, b->GetId());
    clic.SetEventObject(b);
    b->GetEventHandler()->ProcessEvent(clic);
    return true;
  });
  DString err;
  EXPECT_FALSE(Ejecuta_Proceso_Lento(HastaCancelar, nullptr, err, "Reading the map catalogue", "Varnoxis", true));
  EXPECT_TRUE(sonda.hecho);
  EXPECT_EQ(titulo, "Varnoxis");
  EXPECT_EQ(descripcion, "Reading the map catalogue");
  EXPECT_GT(err.strlen(), 0);  // the cancel text of the dictionary
  EXPECT_STRNE(err.c_str(), "The thread does not respond");
  EXPECT_EQ(VentanaProgreso(), nullptr);
  EXPECT_FALSE(Procesos_Lentos_On());
}

TEST_F(ProgresoWx, ACancelledJobThatStopsProgressingIsGivenUp) {
  VARNO_REQUIRE_WX();
  TFrame_Esperar_SubProceso::Reloj = RelojProgreso;
  suelta = false;
  int paso = 0;
  Sonda sonda([&] {
    TForm_Esperar_Proceso* d = VentanaProgreso();
    wxButton* b = d ? d->BotCancelar : nullptr;
    if (!b || !b->IsShown()) return false;
    // The close box acts as the cancel button and leaves the window open; 21 s later with
    // no progress the job is given up.
    if (paso++ == 0) {
      d->Close();
      return false;
    }
    if (paso == 5) {
      EXPECT_TRUE(d->IsShown());
      reloj_progreso = reloj_progreso + 21;
      return true;
    }
    return false;
  });
  DString err;
  EXPECT_FALSE(Ejecuta_Proceso_Lento(Sordo, nullptr, err, "Deaf job", "Varnoxis", true));
  EXPECT_STREQ(err.c_str(), "The thread does not respond");
  EXPECT_TRUE(Procesos_Lentos_On());
  suelta = true;
  EndProcesosLentos();
  EXPECT_FALSE(Procesos_Lentos_On());
}

// The panels follow the monitor chain, shown without the runner (the window not modal, its
// ticks called by hand).
TEST_F(ProgresoWx, APanelPerMonitorOfTheChain) {
  VARNO_REQUIRE_WX();
  TFrame_Esperar_SubProceso::Reloj = RelojProgreso;
  TMonitorProc m;
  m.str_proceso = "Reading";
  bool nr = false;
  TForm_Esperar_Proceso f(nullptr);
  f.Display_Proceso(m, "Opening the map", "Varnoxis", nr, false);
  auto nombres = [&] {
    std::vector<std::string> v;
    for (int j = 0; j < f.paneles.Numero(); j++) v.push_back(f.paneles[j].GetName().ToStdString());
    return v;
  };
  ASSERT_EQ(nombres(), std::vector<std::string>{"Frame_Esperar_SubProceso_0"});
  // Not started: no cancel yet.
  f.TimerVentanaEsperarTimer(nullptr);
  EXPECT_FALSE(f.BotCancelar->IsShown());
  m.Start(4);
  m.Incre();
  {
    TMonitorProcHijo h1(&m, 2);
    h1.str_proceso = "Tiles";
    h1.Start(0);  // no steps: its text, no bar
    TMonitorProcHijo* h2 = new TMonitorProcHijo(&h1, 1);
    h2->str_proceso = "Tile 3";
    h2->Start(10);
    for (int i = 0; i < 5; i++) h2->Incre();
    f.TimerVentanaEsperarTimer(nullptr);
    EXPECT_TRUE(f.BotCancelar->IsShown());
    EXPECT_EQ(nombres(), (std::vector<std::string>{"Frame_Esperar_SubProceso_0", "Frame_Esperar_SubProceso_1",
                                                   "Frame_Esperar_SubProceso_2"}));
    EXPECT_EQ(f.paneles[1].LabelDescripcion2->GetLabel().ToStdString(), "Tiles");
    EXPECT_FALSE(f.paneles[1].ProgressBarProceso->IsShown());
    EXPECT_TRUE(f.paneles[2].ProgressBarProceso->IsShown());
    EXPECT_EQ(f.paneles[2].ProgressBarProceso->GetRange(), 10000);
    EXPECT_EQ(f.paneles[2].ProgressBarProceso->GetValue(), 5000);
    // Stacked from the top, in chain order.
    EXPECT_LT(f.paneles[0].GetPosition().y, f.paneles[1].GetPosition().y);
    EXPECT_LT(f.paneles[1].GetPosition().y, f.paneles[2].GetPosition().y);
    delete h2;
    f.TimerVentanaEsperarTimer(nullptr);
    EXPECT_EQ(nombres().size(), 2u);
  }
  f.TimerVentanaEsperarTimer(nullptr);
  EXPECT_EQ(nombres().size(), 1u);
  // The window is as tall as its strips and its panels.
  EXPECT_EQ(f.GetClientSize().y, f.PanelSuperior->GetSize().y + f.paneles[0].GetSize().y + f.PanelInferior->GetSize().y);
  m.finalizado = true;
  f.TimerVentanaEsperarTimer(nullptr);
  EXPECT_EQ(f.ModalResult, 1);
  EXPECT_FALSE(nr);
}

// The time left: nothing during the first minute or before the first step, then at most once
// every 20 seconds.
TEST_F(ProgresoWx, TimeLeftAfterAMinuteAtMostEvery20s) {
  VARNO_REQUIRE_WX();
  TFrame_Esperar_SubProceso::Reloj = RelojProgreso;
  const double t0 = 1.7e9;
  reloj_progreso = t0;
  TMonitorProc m;
  m.Start(1000);
  bool nr = false;
  TForm_Esperar_Proceso f(nullptr);
  f.Display_Proceso(m, "Converting", "Varnoxis", nr, false);
  struct Caso {
    double segundos;
    int pos;
    const char* texto;
  };
  // rate = pos / (elapsed + 1); left = (1000 - pos) / rate
  const Caso casos[] = {
      {30, 100, ""},          {59, 100, ""},          {99, 0, ""},
      {99, 100, "00:15:00"},  {110, 200, "00:15:00"}, {119, 200, "00:15:00"},
      {120, 605, "00:01:19"}, {130, 100, "00:01:19"}, {141, 1, "39:24:18"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.segundos);
    reloj_progreso = t0 + c.segundos;
    m.pos = c.pos;
    f.Actualiza_Monitores();
    EXPECT_EQ(f.paneles[0].LabelTiempoFalta->GetLabel().ToStdString(), c.texto);
  }
}

// Cancelled, a job that still moves keeps its window: only a stall of over 20 s gives it up.
TEST_F(ProgresoWx, UI_ACancelledJobThatMovesKeepsItsWindow) {
  VARNO_REQUIRE_WX();
  TFrame_Esperar_SubProceso::Reloj = RelojProgreso;
  suelta = false;
  int paso = 0;
  bool pulsado = false;
  wxUIActionSimulator sim;
  Sonda sonda([&] {
    TForm_Esperar_Proceso* d = VentanaProgreso();
    wxButton* b = d ? d->BotCancelar : nullptr;
    if (!b || !b->IsShown()) return false;
    if (!pulsado) {
      // A real click; clicked again while another program on the display took it.
      if (b->IsEnabled()) {
        d->Raise();
        sim.MouseMove(b->GetScreenRect().GetPosition() + b->GetSize() / 2);
        sim.MouseClick();
        return false;
      }
      pulsado = true;
    }
    reloj_progreso = reloj_progreso + 10;
    if (++paso < 12) return false;
    EXPECT_TRUE(d->IsShown());
    suelta = true;
    return true;
  });
  DString err;
  EXPECT_FALSE(Ejecuta_Proceso_Lento(SigueTrasCancelar, nullptr, err, "Moving job", "Varnoxis", true));
  EXPECT_TRUE(sonda.hecho);
  EXPECT_TRUE(pulsado);
  EXPECT_STRNE(err.c_str(), "The thread does not respond");
  EXPECT_FALSE(Procesos_Lentos_On());
}

// The flags in use: the buttons shown, the icon, and the answer to the button pressed (a box
// closed another way answers 0).
TEST_F(ProgresoWx, MessageBoxFlagsChooseButtonsIconAndAnswer) {
  VARNO_REQUIRE_WX();
  const long kBotones = wxOK | wxCANCEL | wxYES_NO;
  struct Caso {
    int flags;
    long botones;
    long icono;
    int boton;
    int respuesta;
  };
  const Caso casos[] = {
      {0, wxOK, 0, wxID_OK, 1},
      {3, wxYES_NO | wxCANCEL, 0, wxID_CANCEL, 2},
      {4, wxYES_NO, 0, wxID_NO, 7},
      {0x10, wxOK, wxICON_ERROR, wxID_OK, 1},
      {0x23, wxYES_NO | wxCANCEL, wxICON_QUESTION, wxID_YES, 6},
      {0x24, wxYES_NO, wxICON_QUESTION, wxID_NO, 7},
      {0x24, wxYES_NO, wxICON_QUESTION, wxID_YES, 6},
      {0x40, wxOK, wxICON_INFORMATION, wxID_OK, 1},
      {1, wxOK | wxCANCEL, 0, wxID_CANCEL, 2},
      {5, wxOK, 0, wxID_OK, 1},
      {0x24, wxYES_NO, wxICON_QUESTION, wxID_CLOSE, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.flags);
    long estilo = -1;
    std::vector<int> vistos;
    bool sin_padre = false;
    Sonda sonda([&] {
      for (wxWindow* w : wxTopLevelWindows) {
        auto* d = dynamic_cast<wxGenericMessageDialog*>(w);
        if (!d || !d->IsModal()) continue;
        estilo = d->GetMessageDialogStyle();
        sin_padre = d->GetParent() == nullptr;
        for (int id : {wxID_OK, wxID_CANCEL, wxID_YES, wxID_NO})
          if (d->FindWindow(id)) vistos.push_back(id);
        d->EndModal(c.boton);
        return true;
      }
      return false;
    });
    EXPECT_EQ(FuncMessageBoxProcesosLentosWX(nullptr, "Cannot write", "Varnoxis", c.flags, 0, nullptr), c.respuesta);
    ASSERT_TRUE(sonda.hecho);
    EXPECT_EQ(estilo & kBotones, c.botones);
    EXPECT_EQ(estilo & wxICON_MASK, c.icono);
    EXPECT_TRUE(sin_padre);
    std::vector<int> esperados;
    if (c.botones & wxOK) esperados.push_back(wxID_OK);
    if (c.botones & wxCANCEL) esperados.push_back(wxID_CANCEL);
    if (c.botones & wxYES) esperados.push_back(wxID_YES);
    if (c.botones & wxNO) esperados.push_back(wxID_NO);
    EXPECT_EQ(vistos, esperados);
  }
}

TEST_F(ProgresoWx, OffTheMainThreadTheRunnerWaitsItself) {
  bool no_responde = false;
  TMonitorProc m;
  bool r = true;
  int caja = -1;
  std::thread t([&] {
    r = FuncWinProcesosLentosWX(nullptr, m, "x", "y", no_responde, mplThread, false);
    caja = Application_MessageBox("x", "y", 0);
  });
  t.join();
  EXPECT_FALSE(r);
  EXPECT_EQ(caja, 0);
}

}  // namespace

namespace {

struct Guion {
  std::vector<std::string> vistos;
  int respuesta = 0;
};

int Responde(void* c, const char* texto, const char* titulo, int flags) {
  Guion& g = *static_cast<Guion*>(c);
  g.vistos.push_back(std::string(texto) + "|" + titulo + "|" + std::to_string(flags));
  return g.respuesta;
}

}  // namespace

// A script answers in place of the user, also for the engine's questions and off the main
// thread, and no window is shown.
TEST_F(ProgresoWx, AScriptAnswersTheBoxesWithoutAWindow) {
  Guion g;
  Application_MessageBox_Guion(Responde, &g);
  const int respuestas[] = {1, 2, 6, 7};
  for (int r : respuestas) {
    g.respuesta = r;
    EXPECT_EQ(MessageBox_Procesos_Lentos("Save the changes?", "Varnoxis", 35), r);
  }
  int fuera = -1;
  std::thread t([&] { fuera = Application_MessageBox("From a worker", "Varnoxis", 64); });
  t.join();
  EXPECT_EQ(fuera, 7);
  Application_MessageBox_Guion(nullptr, nullptr);
  // Without a host the engine's box answers Cancel, so no question goes ahead unasked.
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  EXPECT_EQ(MessageBox_Procesos_Lentos("x", "y", 0), 2);
  ASSERT_EQ(g.vistos.size(), 5u);
  EXPECT_EQ(g.vistos[0], "Save the changes?|Varnoxis|35");
  EXPECT_EQ(g.vistos[4], "From a worker|Varnoxis|64");
}

// ---- communications orders (begin)
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/protocolo.h"
#include "Protocolos_GPS/protocolos.h"

namespace {
// A device on no serial link, for orders that only need a connection.
class ProtocoloSinPuerto : public TProtocolo {
 public:
  ProtocoloSinPuerto() : TProtocolo("SinPuerto_wx", "SPW") {}
  int Baudios(TPuertoCom*, int) override { return -1; }
  bool Es_Protocolo_Servidor() override { return false; }
  bool UsarPuertoSerie() override { return false; }
};

std::atomic<int> cajas_fuera{0};
int CajaAnotada(void*, const char*, const char*, int) {
  if (!wxThread::IsMain()) cajas_fuera++;
  return 1;
}
}  // namespace

TEST_F(ProgresoWx, AnOrderNotHandledShowsItsBoxOnTheMainThread) {
  VARNO_REQUIRE_WX();
  static bool registrado = [] {
    LProtocolos.Init();
    LProtocolos.Anyade(new ProtocoloSinPuerto);
    return true;
  }();
  (void)registrado;
  TConfigPuerto antes = Config.Puertos[0];
  Config.Puertos[0].nombre_protocolo = "SinPuerto_wx";
  Config.Puertos[0].protocolo = LProtocolos.BuscaNom("SinPuerto_wx");
  Config.Puertos[0].puerto = 0;

  // Scripted: the box is asked for on the main thread.
  Application_MessageBox_Guion(CajaAnotada, nullptr);
  cajas_fuera = 0;
  EXPECT_TRUE(Protocolos.Comanda(13, nullptr));
  EXPECT_EQ(cajas_fuera.load(), 0);
  Application_MessageBox_Guion(nullptr, nullptr);

  // A real box, closed by the user, while the worker waits for it.
  std::string texto;
  Sonda sonda([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxGenericMessageDialog*>(w))
        if (d->IsModal()) {
          texto = d->GetMessage().ToStdString();
          d->EndModal(wxID_OK);
          return true;
        }
    return false;
  });
  EXPECT_TRUE(Protocolos.Comanda(13, nullptr));
  EXPECT_TRUE(sonda.hecho);
  EXPECT_EQ(texto, "mensaje no tratado");
  Config.Puertos[0] = antes;
}
// ---- (end)
