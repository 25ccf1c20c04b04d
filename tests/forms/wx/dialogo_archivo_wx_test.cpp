// The engine's file-name service over the real toolkit file dialog, on the test's display:
// a timer plays the user (types a name, picks a filter entry, confirms); a second one gives
// up after a while so that a dialog that never shows cannot hang the suite.
#include "forms/wx/dialogo_archivo_wx.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <dlfcn.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/file_thumb_paint.h"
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

// A preview painter that fills the rectangle red and calls its drawing final from the
// (finales_tras + 1)-th paint of a file on.
struct PintorContador : TFileThumbPaint {
  int llamadas = 0, de_este = 0, fines = 0, finales_tras = 2;
  std::string ultimo;
  TRectIG rect;
  bool Paint(TRectIG& r, IDC& dc, const TStringNomFitx& f, int opcion, const TRectCoord& area) override {
    llamadas++;
    if (ultimo != f.c_str()) de_este = 0;
    de_este++;
    ultimo = f.c_str();
    rect = r;
    EXPECT_EQ(opcion, 0);
    EXPECT_FALSE(area.lleno);
    dc.SetBrush(TColoresIG::LtRed);
    dc.Rectangle(r);
    return de_este > finales_tras;
  }
  void Fin() override { fines++; }
};

// Runs the toolkit's loop until the condition holds or the time is up.
bool Bucle(int ms, const std::function<bool()>& hasta) {
  for (int t = 0; t < ms; t += 10) {
    wxTheApp->Yield(true);
    if (hasta && hasta()) return true;
    wxMilliSleep(10);
  }
  return false;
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

// The preview panel asks for the file under the cursor and repaints while the painter says
// its drawing is not final, then stops until another file comes under the cursor.
TEST_F(DialogoArchivoWx, PreviewPanelRepaintsUntilTheDrawingIsFinal) {
  VARNO_REQUIRE_WX();
  PintorContador pintor;
  wxString fichero = "/datos/vuelo.trk";
  wxFrame* marco = new wxFrame(nullptr, wxID_ANY, "preview", wxDefaultPosition, wxSize(400, 300));
  wxPanel* fondo = new wxPanel(marco);
  TPanelVistaPrevia* panel = new TPanelVistaPrevia(fondo, &pintor, [&] { return fichero; });
  marco->Show();
  ASSERT_TRUE(Bucle(10000, [&] { return panel->Completo(); })) << pintor.llamadas << " paints";
  EXPECT_EQ(pintor.ultimo, "/datos/vuelo.trk");
  EXPECT_EQ(pintor.rect, TRectIG(0, 0, TPanelVistaPrevia::kAncho, TPanelVistaPrevia::kAlto));
  EXPECT_GE(pintor.llamadas, 3);
  // The toolkit may still paint (an expose); the panel asks for no repaint of its own.
  const int pedidos = panel->Refrescos();
  Bucle(300, nullptr);
  EXPECT_EQ(panel->Refrescos(), pedidos) << "a final drawing is not asked again";

  fichero = "/datos/otro.gpx";
  ASSERT_TRUE(Bucle(10000, [&] { return pintor.ultimo == "/datos/otro.gpx" && panel->Completo(); }));
  EXPECT_GT(panel->Refrescos(), pedidos);

  // What the painter draws is what the panel shows.
  wxBitmap imagen(TPanelVistaPrevia::kAncho, TPanelVistaPrevia::kAlto);
  {
    wxMemoryDC dc(imagen);
    panel->Pinta(dc);
  }
  wxImage im = imagen.ConvertToImage();
  EXPECT_EQ(im.GetRed(100, 75), 255);
  EXPECT_EQ(im.GetGreen(100, 75), 0);
  EXPECT_EQ(im.GetBlue(100, 75), 0);
  marco->Destroy();
  Bucle(50, nullptr);
}

// A request that lends a painter gets the preview panel in the real dialog, and the painter
// hears when the dialog is done with it.
TEST_F(DialogoArchivoWx, TheDialogShowsThePreviewOfItsPainter) {
  VARNO_REQUIRE_WX();
  PintorContador pintor;
  Usuario u(
      [&](wxFileDialog& d) {
        if (pintor.llamadas == 0) return false;
        EXPECT_NE(d.GetExtraControl(), nullptr);
        d.EndModal(wxID_CANCEL);
        return true;
      },
      20000);
  TStringNomFitx nombre;
  EXPECT_FALSE(Get_Nombre_Archivo(TA_TRACKS, nombre, GNA_ABRIR, "Open", nullptr, nullptr, nullptr, nullptr,
                                  &pintor));
  EXPECT_FALSE(u.caducado) << "the preview was never painted";
  EXPECT_GT(pintor.llamadas, 0);
  EXPECT_EQ(pintor.fines, 1);
}

namespace {
// The few toolkit calls the check needs, found at run time: the test builds without the
// toolkit's headers, and these have kept their form through the toolkit's whole series.
struct InfoFiltro {
  int contiene;
  const char* fichero;
  const char* uri;
  const char* nombre;
  const char* mime;
};
struct ListaG {
  void* dato;
  ListaG* siguiente;
};
}  // namespace

// The chooser's own matcher, on the filters the dialog really got: an extension is found in
// either case, and another one is not.
TEST_F(DialogoArchivoWx, FiltersFindExtensionsInEitherCase) {
  VARNO_REQUIRE_WX();
  using Lista_t = ListaG* (*)(void*);
  using Filtra_t = int (*)(void*, const InfoFiltro*);
  using Libera_t = void (*)(ListaG*);
  auto lista = reinterpret_cast<Lista_t>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_list_filters"));
  auto filtra = reinterpret_cast<Filtra_t>(dlsym(RTLD_DEFAULT, "gtk_file_filter_filter"));
  auto libera = reinterpret_cast<Libera_t>(dlsym(RTLD_DEFAULT, "g_slist_free"));
  if (!lista || !filtra || !libera) GTEST_SKIP() << "the toolkit's file chooser is not GTK";
  std::vector<int> vistos;
  Usuario u(
      [&](wxFileDialog& d) {
        ListaG* filtros = lista(d.GetHandle());
        // The first entry takes every track kind.
        if (filtros)
          for (const char* n : {"a.gpx", "b.GPX", "c.Gpx", "d.xyz"}) {
            const InfoFiltro info{1 << 2, nullptr, nullptr, n, nullptr};
            vistos.push_back(filtra(filtros->dato, &info) ? 1 : 0);
          }
        libera(filtros);
        d.EndModal(wxID_CANCEL);
        return true;
      },
      20000);
  TStringNomFitx nombre;
  Get_Nombre_Archivo(TA_TRACKS, nombre, GNA_ABRIR, "Open");
  ASSERT_FALSE(u.caducado);
  EXPECT_EQ(vistos, (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(Filtro_Ambas_Cajas("GPX (*.gpx)|*.gpx;*.GPX|All|*").ToStdString(),
            "GPX (*.gpx)|*.gpx;*.GPX;*.[gG][pP][xX]|All|*");
}
