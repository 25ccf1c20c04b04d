// The question before a Garmin track upload, asked from a worker thread as the
// communications thread does: the dialog shows on the main thread while the worker waits.
#include "forms/wx/wx_pregunta_track_garmin.h"

#include <gtest/gtest.h>
#include <wx/textdlg.h>
#include <wx/thread.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "MotorVarno/programa/hilo_principal.h"

#include "EntornoWx.h"

namespace {

wxTextEntryDialog* Dialogo_Garmin() {
  for (wxWindow* w : wxTopLevelWindows) {
    auto* d = dynamic_cast<wxTextEntryDialog*>(w);
    if (d && d->IsModal()) return d;
  }
  return nullptr;
}

}  // namespace

TEST(PreguntaTrackGarmin, UI_AskedOnTheMainThreadWhileTheWorkerWaits) {
  VARNO_REQUIRE_WX();
  struct Caso {
    int boton;
    bool resultado;
    const char* nombre;
  } casos[] = {{wxID_OK, true, "SUBIDO"}, {wxID_CANCEL, false, "MIO"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.boton);
    std::string inicial;
    bool en_principal = false;
    varno_test::Sonda sonda([&] {
      wxTextEntryDialog* d = Dialogo_Garmin();
      if (!d) return false;
      en_principal = wxThread::IsMain();
      inicial = d->GetValue().utf8_str().data();
      d->SetValue("SUBIDO");
      d->EndModal(c.boton);
      return true;
    });
    std::atomic<bool> hecho{false};
    bool resultado = false;
    DString nombre("MIO");
    std::thread trabajador([&] {
      resultado = Pregunta_Nombre_Track_Garmin_wx(nombre);
      hecho = true;
    });
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!hecho && std::chrono::steady_clock::now() < limite) {
      EXPECT_FALSE(hecho && !sonda.hecho);  // no answer before the dialog was closed
      // as the slow-process runner does while it waits for its worker
      Atiende_Hilo_Principal();
      wxTheApp->Yield(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(hecho);
    trabajador.join();
    EXPECT_TRUE(sonda.hecho);
    EXPECT_TRUE(en_principal);
    EXPECT_EQ(inicial, "MIO");
    EXPECT_EQ(resultado, c.resultado);
    EXPECT_STREQ(nombre.c_str(), c.nombre);
  }
}
