// The progress window and the message box of slow processes, as real windows on the test's
// display (the suite runs under xvfb-run).
#include "forms/comun/Unit_Form_Esperar_Proceso.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <atomic>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "../wx/EntornoWx.h"
#include "pda/Linux/lsan_toolkit.h"

namespace {

using varno_test::Sonda;

// Runs slow jobs and message boxes with their real windows and checks what the caller gets back.
// The calls under test block while their window is open, so a Sonda is set up first; its function
// returns false until the window is ready, then presses a button or ends the dialog, which lets
// the call return. Other tests replace the user with a scripted callback or call from a worker
// thread. Callbacks, the timeout and the port settings are global, so what a test changes has to
// be put back.
wxDialog* Ventana() {
  return dynamic_cast<wxDialog*>(wxWindow::FindWindowByName("Form_Esperar_Proceso"));
}

// Cooperative job: it asks Incre on every turn, about each 5 ms, and ends when that returns false,
// which is how a cancel reaches it.
bool HastaCancelar(void*, DString&, TMonitorProc* m) {
  m->Start(100000);
  while (m->Incre()) Sleep(5);
  return false;
}

// Set by the test thread and read by the job's thread, hence atomic. It is the only way to end
// Sordo.
std::atomic<bool> suelta{false};
// Never calls Incre, so a cancel goes unnoticed and the job shows no progress after Start.
bool Sordo(void*, DString&, TMonitorProc* m) {
  m->Start(10);
  while (!suelta.load()) Sleep(5);
  return true;
}

class ProgresoWx : public ::testing::Test {
 protected:
  void SetUp() override { TForm_Esperar_Proceso::InitCallbacks(nullptr); }
  void TearDown() override {
    // Released before EndProcesosLentos, so that a Sordo left behind by a failed test can end. The
    // callbacks go after that, and the static timeout returns to 20 seconds for the tests that
    // follow.
    suelta = true;
    EndProcesosLentos();
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    TForm_Esperar_Proceso::Segundos_Sin_Respuesta = 20.0;
  }
};

TEST_F(ProgresoWx, TheWindowShowsTheJobAndItsCancelStopsIt) {
  VARNO_REQUIRE_WX();
  std::string titulo, descripcion;
  Sonda sonda([&] {
    wxDialog* d = Ventana();
    wxButton* b = d ? dynamic_cast<wxButton*>(d->FindWindowByName("BotCancelar", d)) : nullptr;
    // The probe can run before the dialog is complete; false means try again later.
    if (!b || !b->IsShown() || !d->IsShown()) return false;
    titulo = d->GetTitle().ToStdString();
    if (auto* l = dynamic_cast<wxStaticText*>(d->FindWindowByName("LabelDescripcion", d)))
      descripcion = l->GetLabel().ToStdString();
    // ProcessEvent runs the button's handler at once, within the probe, with no need of a real
    // pointer.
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
  // Tells a job that obeyed the cancel from one that was given up.
  EXPECT_STRNE(err.c_str(), "The thread does not respond");
  EXPECT_EQ(Ventana(), nullptr);
  EXPECT_FALSE(Procesos_Lentos_On());
}

TEST_F(ProgresoWx, ACancelledJobThatStopsProgressingIsGivenUp) {
  VARNO_REQUIRE_WX();
  // Shortens the wait after the cancel from 20 seconds to 0.3.
  TForm_Esperar_Proceso::Segundos_Sin_Respuesta = 0.3;
  // An earlier TearDown leaves this true, and Sordo would then return at once instead of hanging.
  suelta = false;
  Sonda sonda([&] {
    wxDialog* d = Ventana();
    wxButton* b = d ? dynamic_cast<wxButton*>(d->FindWindowByName("BotCancelar", d)) : nullptr;
    if (!b || !b->IsShown()) return false;
    // The close box acts as the cancel button and leaves the window open.
    d->Close();
    return true;
  });
  DString err;
  EXPECT_FALSE(Ejecuta_Proceso_Lento(Sordo, nullptr, err, "Deaf job", "Varnoxis", true));
  EXPECT_STREQ(err.c_str(), "The thread does not respond");
  // The call has returned but the job's thread is still in its loop, so the process counts as
  // running until it is released and collected below.
  EXPECT_TRUE(Procesos_Lentos_On());
  suelta = true;
  EndProcesosLentos();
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
  // The low digit of flags picks the buttons and the next one the icon. 0x23 is 3, Yes/No/Cancel,
  // plus 0x20, the question icon; pressing Yes answers 6. The value 5 falls back to a lone OK.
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
        // Other top-level windows may be open, and EndModal is valid only on a dialog already in
        // its modal loop.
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
    // Built in the order the probe looks the buttons up (OK, Cancel, Yes, No), because the vectors
    // are compared element by element.
    std::vector<int> esperados;
    if (c.botones & wxOK) esperados.push_back(wxID_OK);
    if (c.botones & wxCANCEL) esperados.push_back(wxID_CANCEL);
    if (c.botones & wxYES) esperados.push_back(wxID_YES);
    if (c.botones & wxNO) esperados.push_back(wxID_NO);
    EXPECT_EQ(vistos, esperados);
  }
}

// r and caja start at values the calls must overwrite, true and -1. From a worker the runner
// returns false and the unscripted box answers 0.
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

// c is the pointer registered with the callback, here the Guion. Each call is kept as text, title
// and flags joined by bars, as in "Save the changes?|Varnoxis|35".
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
  // The answer is still 7, the last one set by the loop.
  EXPECT_EQ(fuera, 7);
  Application_MessageBox_Guion(nullptr, nullptr);
  // Without a host the engine's box answers Cancel, so no question goes ahead unasked.
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  EXPECT_EQ(MessageBox_Procesos_Lentos("x", "y", 0), 2);
  // Four boxes from the loop and one from the worker; the one asked after the script was removed
  // is not recorded.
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
// Counts only the calls made off the main thread, and answers 1, as OK does.
int CajaAnotada(void*, const char*, const char*, int) {
  if (!wxThread::IsMain()) cajas_fuera++;
  return 1;
}
}  // namespace

TEST_F(ProgresoWx, AnOrderNotHandledShowsItsBoxOnTheMainThread) {
  VARNO_REQUIRE_WX();
  // A static initialiser runs once per process, so repeating the test does not register the
  // protocol again.
  static bool registrado = [] {
    LProtocolos.Init();
    LProtocolos.Anyade(new ProtocoloSinPuerto);
    return true;
  }();
  (void)registrado;
  // Port 0 belongs to the global configuration; this copy is put back at the end.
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
  // The order blocks until its box is answered, so the probe reads the message before ending the
  // dialog.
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
