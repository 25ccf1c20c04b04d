#pragma once
// The toolkit started once for the whole test program, on the display it is given (the suite
// runs under xvfb-run); without a display the tests that need it are skipped. The picture
// plug-ins are loaded before any test, as the program loads them before its first window.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/debug.h>
#include <wx/timer.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "Protocolos_GPS/registra_gps.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace varno_test {

class EntornoWx : public ::testing::Environment {
 public:
  static bool Listo() { return listo; }
  void SetUp() override {
    // The picture plug-ins first, as at the program's start: images that load once (the skin's
    // property-sheet strips) are never read before PNG can be, whichever test draws first.
    Carga_PlugIns_Imagen();
    // The skin's pictures come through the bitmap cache, bound at the program's start: a tab
    // painted before a fixture binds it would leave the skin's tabs unloaded for the whole run.
    Enlaza_Iconos_Skin_Cache();
    // The main log takes its name where it is first written, for the whole run: in a folder
    // that lasts the run, not in the passing folder of whichever test happens to write first.
    static TempDir carpeta_log;
    const std::string app = TStringNomFitx::Ret_Path_AppData().c_str();
    TStringNomFitx::Set_this_Path_de_AppData(carpeta_log.path().c_str());
    RegistraGPS->Reg("window tests", true);
    TStringNomFitx::Set_this_Path_de_AppData(app.c_str());
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) return;
    static int argc = 1;
    static char nombre[] = "varnoxis-test";
    static char* argv[] = {nombre, nullptr};
    wxApp::SetInstance(new wxApp);
    listo = wxEntryStart(argc, argv);
    // A toolkit assertion fails the test that caused it; its dialog would wait for a click
    // that never comes.
    wxSetAssertHandler([](const wxString& fichero, int linea, const wxString& funcion, const wxString& condicion,
                          const wxString& mensaje) {
      ADD_FAILURE() << "toolkit assertion " << condicion.ToStdString() << " in " << funcion.ToStdString() << " ("
                    << fichero.ToStdString() << ":" << linea << "): " << mensaje.ToStdString();
    });
  }
  void TearDown() override {
    if (listo) wxEntryCleanup();
    listo = false;
  }

 private:
  static inline bool listo = false;
};

inline ::testing::Environment* const entorno_wx = ::testing::AddGlobalTestEnvironment(new EntornoWx);

// Lets the toolkit handle what is pending, n turns of its loop. The test helpers of this folder
// share this one, so that no two of their namespaces offer a different Gira.
inline void Gira(int n = 10) {
  if (!EntornoWx::Listo()) return;  // a test skipped for want of a display still tears down
  for (int i = 0; i < n; i++) wxTheApp->Yield(true);
}

// Runs a step on the toolkit's loop every 20 ms while a modal window runs, until it answers true.
class Sonda : public wxTimer {
 public:
  explicit Sonda(std::function<bool()> f) : paso(std::move(f)) { Start(20); }
  void Notify() override {
    if (!hecho && paso()) {
      hecho = true;
      Stop();
    }
  }
  bool hecho = false;

 private:
  std::function<bool()> paso;
};

}  // namespace varno_test

#define VARNO_REQUIRE_WX()                                                              \
  do {                                                                                  \
    if (!::varno_test::EntornoWx::Listo()) GTEST_SKIP() << "no display for the toolkit"; \
  } while (0)
