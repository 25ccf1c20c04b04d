// The photo window on the test's display: a picture shown whole or scaled down, titled, closed
// by Escape as a key of the display server; files that are no picture, or whose header claims
// a size no picture has, refused with their reason before any window or memory is taken.
#include "forms/wx/dialogo_ver_foto.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/statbmp.h>
#include <wx/uiaction.h>

#include <string>

#include "EntornoWx.h"
#include "support/TestSupport.h"

namespace {

using varno_test::Sonda;

wxDialog* Ventana_Foto() {
  for (wxWindow* w : wxTopLevelWindows) {
    auto* d = dynamic_cast<wxDialog*>(w);
    if (d && d->IsModal() && d->GetName() == "Ver_Foto") return d;
  }
  return nullptr;
}

}  // namespace

TEST(VerFoto, UI_APictureShowsWholeOrScaledDownUnderItsTitleAndEscapeClosesIt) {
  VARNO_REQUIRE_WX();
  VARNO_REQUIRE_TOOL("convert");
  varno_test::TempDir dir;
  const wxRect zona = wxDisplay(0u).GetClientArea();
  struct Caso {
    const char* fichero;
    int w, h;
  } casos[] = {{"small.jpg", 320, 200}, {"wide.png", zona.width * 2, 100}, {"tall.jpg", 300, zona.height * 3}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    const std::string f = dir.file(c.fichero);
    ASSERT_EQ(varno_test::Run("convert -size " + std::to_string(c.w) + "x" + std::to_string(c.h) + " xc:orange '" + f + "'")
                  .status,
              0);
    std::string titulo;
    wxSize dibujo;
    int escapes = 0;
    Sonda sonda([&] {
      wxDialog* d = Ventana_Foto();
      if (!d || !d->IsShownOnScreen()) return false;
      if (escapes++ == 0) {
        titulo = d->GetTitle().utf8_str().data();
        for (wxWindow* h : d->GetChildren())
          if (auto* b = dynamic_cast<wxStaticBitmap*>(h)) dibujo = b->GetBitmap().GetSize();
      }
      // Escape as a user presses it, to the window that has the focus; a loaded display
      // server may take a few seconds to give it.
      // Without a window manager the keys go to the window under the pointer: it is put there.
      d->Raise();
      d->SetFocus();
      wxUIActionSimulator u;
      u.MouseMove(d->ClientToScreen(wxPoint(d->GetClientSize().x / 2, d->GetClientSize().y / 2)));
      u.Char(WXK_ESCAPE);
      // Never left open: five seconds, then the test ends it.
      if (escapes > 250) d->EndModal(wxID_CANCEL);
      return false;
    });
    DString error;
    EXPECT_TRUE(Ver_Foto(f.c_str(), c.fichero, error)) << error.c_str();
    EXPECT_LE(escapes, 250) << "Escape did not close it";
    EXPECT_EQ(titulo, c.fichero);
    // Never enlarged; scaled to three quarters of the screen at most, keeping its shape.
    if (c.w <= zona.width * 0.75 && c.h <= zona.height * 0.75) {
      EXPECT_EQ(dibujo, wxSize(c.w, c.h));
    } else {
      EXPECT_LE(dibujo.x, zona.width * 0.75 + 1);
      EXPECT_LE(dibujo.y, zona.height * 0.75 + 1);
      EXPECT_NEAR((double)dibujo.x / dibujo.y, (double)c.w / c.h, 0.05 * c.w / c.h + 0.5);
    }
  }
}

TEST(VerFoto, WhatIsNoPictureOrClaimsAnImpossibleSizeIsRefusedWithItsReason) {
  VARNO_REQUIRE_WX();
  varno_test::TempDir dir;
  // A JPEG frame header of 60000 x 60000 pixels, a PNG header of 0 x 10, text, and no file.
  const std::string jpeg("\xFF\xD8\xFF\xC0\x00\x11\x08\xEA\x60\xEA\x60\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xD9", 23);
  const std::string png("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x00\x00\x00\x00\x0a\x08\x02\x00\x00\x00", 29);
  varno_test::WriteFile(dir.file("huge.jpg"), jpeg);
  varno_test::WriteFile(dir.file("empty.png"), png);
  varno_test::WriteFile(dir.file("text.jpg"), "not a picture");
  struct Caso {
    const char* fichero;
    const char* motivo;
  } casos[] = {{"huge.jpg", "declares a size no picture has"},
               {"empty.png", "declares a size no picture has"},
               {"text.jpg", "not a picture that can be read"},
               {"missing.jpg", "not a picture that can be read"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    bool ventana = false;
    Sonda sonda([&] {
      if (wxDialog* d = Ventana_Foto()) {
        ventana = true;
        d->EndModal(wxID_CANCEL);
        return true;
      }
      return false;
    });
    DString error;
    EXPECT_FALSE(Ver_Foto(dir.file(c.fichero).c_str(), c.fichero, error));
    EXPECT_FALSE(ventana);
    EXPECT_NE(std::string(error.c_str()).find(c.motivo), std::string::npos) << error.c_str();
    EXPECT_NE(std::string(error.c_str()).find(dir.file(c.fichero)), std::string::npos) << error.c_str();
  }
}
