// The trees' expander arrows drawn by the program, read off the screen of a real tree under
// xvfb-run: right when collapsed and down when expanded, in the default theme's grey (70% of
// the text's black over white), black under the pointer; a click on one still toggles its node.
#include "forms/wx/flechas_arbol.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "support/TestSupport.h"

namespace {

using varno_test::Gira;

// The screen's pixels of the arrow's 17-pixel box around a button's centre, 0xRRGGBB, read
// through a display connection of its own (below) once two reads a little apart agree.
std::vector<uint32_t> Caja_Pantalla(wxWindow& w, const wxPoint& centro);

// "right", "down" or what is wrong: every pixel the arrow wholly covers is its colour, and the
// pixels only the other arrow would cover are not.
std::string Flecha(const std::vector<uint32_t>& caja, uint32_t color) {
  const std::vector<uint8_t> derecha = Cobertura_Flecha_Arbol(false, 17, 1.0);
  const std::vector<uint8_t> abajo = Cobertura_Flecha_Arbol(true, 17, 1.0);
  for (const bool abierta : {false, true}) {
    const std::vector<uint8_t>& esta = abierta ? abajo : derecha;
    const std::vector<uint8_t>& otra = abierta ? derecha : abajo;
    bool es = true;
    for (size_t i = 0; i < caja.size() && es; i++) {
      if (esta[i] == 255 && caja[i] != color) es = false;
      if (otra[i] == 255 && esta[i] == 0 && caja[i] == color) es = false;
    }
    if (es) return abierta ? "down" : "right";
  }
  char t[16];
  std::snprintf(t, sizeof t, "%06X", caja[8 * 17 + 8]);
  return std::string("no arrow of that colour; the centre is ") + t;
}

// Moves the real pointer and clicks: alone on the display.
TEST(FlechasArbol, UI_TheArrowsShowTheNodesStateLightUnderThePointerAndTheirClickToggles) {
  VARNO_REQUIRE_WX();
  Instala_Flechas_Arbol();
  auto* marco = new wxFrame(nullptr, wxID_ANY, "flechas", wxPoint(40, 40), wxSize(300, 240));
  auto* t = new wxGenericTreeCtrl(marco, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT);
  t->SetBackgroundColour(*wxWHITE);
  t->SetForegroundColour(*wxBLACK);
  const wxTreeItemId raiz = t->AddRoot("raiz");
  const wxTreeItemId abierto = t->AppendItem(raiz, "abierto");
  t->AppendItem(abierto, "hijo");
  const wxTreeItemId cerrado = t->AppendItem(raiz, "cerrado");
  t->AppendItem(cerrado, "hijo");
  t->Expand(abierto);
  marco->Show();
  marco->Raise();
  // The button's centre: the level's column, left of the item's text (no images here) by the
  // tree's spacing; the items take their places at the tree's first paint.
  auto boton = [&](wxTreeItemId n) {
    wxRect r;
    EXPECT_TRUE(t->GetBoundingRect(n, r, true));
    return wxPoint(r.x - (int)t->GetSpacing(), r.y + r.height / 2);
  };
  ASSERT_TRUE(varno_test::Espera_Hasta(
      [&] {
        Gira(2);
        return t->IsShownOnScreen() && boton(cerrado).x > 0;
      },
      10));
  wxUIActionSimulator sim;
  sim.MouseMove(marco->ClientToScreen(wxPoint(290, 230)));
  Gira();
  const uint32_t gris = 0x4D4D4D, negro = 0;
  auto flecha = [&](wxTreeItemId n, uint32_t color) { return Flecha(Caja_Pantalla(*t, boton(n)), color); };
  // The pointer's events come in their own time: each step waits for what it shows.
  auto espera = [&](wxTreeItemId n, uint32_t color, const std::string& forma) {
    varno_test::Espera_Hasta([&] { return flecha(n, color) == forma; }, 5);
    return flecha(n, color);
  };
  EXPECT_EQ(flecha(abierto, gris), "down");
  EXPECT_EQ(flecha(cerrado, gris), "right");

  sim.MouseMove(t->ClientToScreen(boton(cerrado)));
  EXPECT_EQ(espera(cerrado, negro, "right"), "right");
  EXPECT_EQ(flecha(abierto, gris), "down");

  // Two clicks on the button, further apart than a double click (which toggles nothing).
  for (const bool abre : {true, false}) {
    wxMilliSleep(600);
    sim.MouseClick();
    varno_test::Espera_Hasta(
        [&] {
          Gira(2);
          return t->IsExpanded(cerrado) == abre;
        },
        5);
    EXPECT_EQ(t->IsExpanded(cerrado), abre);
    EXPECT_EQ(espera(cerrado, negro, abre ? "down" : "right"), abre ? "down" : "right");
  }
  marco->Destroy();
  Gira();
}

}  // namespace

// Xlib after every program header, its Screen renamed: the program's globals have that name.
#define Screen XlibScreen
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef Screen

namespace {

std::vector<uint32_t> Caja_Pantalla(wxWindow& w, const wxPoint& centro) {
  static Display* d = XOpenDisplay(nullptr);
  const int lado = 17;
  const wxPoint o = w.ClientToScreen(centro - wxPoint(lado / 2, lado / 2));
  std::vector<uint32_t> antes, ahora;
  for (int intento = 0; intento < 40 && d; intento++) {
    Gira(3);
    wxMilliSleep(20);
    XImage* im = XGetImage(d, DefaultRootWindow(d), o.x, o.y, lado, lado, AllPlanes, ZPixmap);
    if (!im) continue;
    ahora.assign(lado * lado, 0);
    for (int y = 0; y < lado; y++)
      for (int x = 0; x < lado; x++) ahora[y * lado + x] = (uint32_t)XGetPixel(im, x, y) & 0xFFFFFFu;
    XDestroyImage(im);
    if (intento > 2 && ahora == antes) break;
    antes = ahora;
  }
  return ahora;
}

}  // namespace
