// The engine's file-name service over the real toolkit file dialog, on the test's display:
// a timer plays the user (types a name, picks a filter entry, confirms); a second one gives
// up after a while so that a dialog that never shows cannot hang the suite.
#include "forms/wx/dialogo_archivo_wx.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "EntornoWx.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "support/TestSupport.h"

namespace {

// The file chooser stores its state through GSettings; without a session bus it only warns.
const int sin_dconf = setenv("GSETTINGS_BACKEND", "memory", 0);

// Runs paso every 50 ms while a modal dialog runs, until it answers true; after limite_ms
// any file dialog still open is cancelled.
class Usuario : public wxTimer {
 public:
  Usuario(std::function<bool(wxFileDialog&)> f, int limite_ms) : paso(std::move(f)), limite(limite_ms) {
    Start(50);
  }
  void Notify() override {
    transcurrido += 50;
    wxFileDialog* d = Dialogo_Archivo_Activo();
    if (transcurrido >= limite) {
      Stop();
      caducado = true;
      if (d) d->EndModal(wxID_CANCEL);
      return;
    }
    if (d && d->IsShown() && paso(*d)) Stop();
  }
  bool caducado = false;

 private:
  std::function<bool(wxFileDialog&)> paso;
  int limite;
  int transcurrido = 0;
};

// Presses the dialog's accept button the way the toolkit reports it.
void Acepta(wxFileDialog& d) {
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  ok.SetEventObject(&d);
  d.GetEventHandler()->ProcessEvent(ok);
}

int Fila_GPX_Tracks() {
  DString f, e, c, r1, r2;
  TVecDatosSubtipo v;
  int i;
  Obten_Strings_Tipo(TA_TRACKS, f, e, c, r1, r2, true, TStringNomFitx(""), v, i);
  return v.Busca(ST_GPX_TRACK);
}

class DialogoArchivoWx : public ::testing::Test {
 protected:
  void SetUp() override { Enlaza_Dialogo_Archivo_wx(); }
  void TearDown() override {
    Enlaza_Dialogo_Archivo(nullptr);
    Fin_Nom_Archivos();
  }
};

}  // namespace

TEST_F(DialogoArchivoWx, BareNameSavedWithTheGpxEntryGetsItsExtension) {
  VARNO_REQUIRE_WX();
  varno_test::TempDir dir;
  const int fila = Fila_GPX_Tracks();
  ASSERT_GT(fila, 0);
  int paso = 0;
  std::string titulo;
  Usuario u(
      [&](wxFileDialog& d) {
        if (paso++ == 0) {
          titulo = d.GetMessage().utf8_str().data();
          d.SetFilename("trip");
          d.SetFilterIndex(fila);
          return false;
        }
        Acepta(d);
        return true;
      },
      20000);
  TStringNomFitx nombre;
  Set_Dir_Usuario(TA_TRACKS, dir.path().c_str());
  bool ok = Get_Nombre_Archivo(TA_TRACKS, nombre, GNA_GUARDAR, "Save &track");
  ASSERT_FALSE(u.caducado) << "the dialog did not answer";
  ASSERT_TRUE(ok);
  EXPECT_EQ(titulo, "Save track");
  EXPECT_STREQ(nombre.c_str(), dir.file("trip.gpx").c_str());
}

TEST_F(DialogoArchivoWx, CancelAnswersFalse) {
  VARNO_REQUIRE_WX();
  Usuario u(
      [](wxFileDialog& d) {
        d.EndModal(wxID_CANCEL);
        return true;
      },
      20000);
  TStringNomFitx nombre("/nowhere/x.trk");
  EXPECT_FALSE(Get_Nombre_Archivo(TA_TRACKS, nombre, GNA_ABRIR, "Open"));
  EXPECT_FALSE(u.caducado);
  EXPECT_STREQ(nombre.c_str(), "/nowhere/x.trk");
}
