/*
 * Paints a navigation strip into a 400 by 30 canvas and checks the texts it writes and how it
 * answers the mouse. The font callbacks put the drawn texts in one shared vector, which the
 * fixture empties before a test and the tests empty between paints. A paint also lays out the
 * rectangles that the hit tests, presses and releases work on, so each test paints before it takes
 * a point from them.
 */
#include "forms/comun/property_nav.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "support/LienzoRaster.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

struct Texto {
  std::string t;
  uint32_t color;
};
std::vector<Texto> textos;

// Calls with bit 1024 in formato are answered but not recorded, so the sizes checked below count
// the other calls alone.
bool Pinta(void*, IDC&, TColorIG c, TColorIG*, DString& t, TRectIG&, int formato, int, int, int) {
  if (!(formato & 1024)) textos.push_back({t.c_str(), c.color});
  return true;
}
TSizeIG Mide(void*, const char*, int n, int, int) { return TSizeIG(n * 7, 15); }
bool Otra(void*, int, const char*, int, bool, int) { return true; }

class PropertyNav : public ::testing::Test {
 protected:
  void SetUp() override {
    varno_test::Carga_PlugIns_Imagen();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    IDC::SetFontFunctionCallbacks(Pinta, Mide, Otra, nullptr);
    textos.clear();
  }
  // The callbacks belong to the class IDC and not to one canvas, so they would outlast the fixture
  // if left set.
  void TearDown() override { IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr); }
  static TPointIG Centro(const TRectIG& r) { return TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

  TPropertyNavQRB nav;
  varno_test::LienzoIDC lienzo{400, 30};
};

TEST_F(PropertyNav, TitleNameExtensionAndPlace) {
  struct Caso {
    const char* titulo;
    int pos, n;
    std::vector<std::string> esperado;
  } casos[] = {{"Alps.gpx", 3, 12, {"Alps", ".gpx", "  (3/12)"}},
               {"Alps", 1, 1, {"Alps"}},
               {"v1.2.trk", 2, 2, {"v1.2", ".trk", "  (2/2)"}}};
  // The last dot parts name and extension, so "v1.2.trk" gives "v1.2" and ".trk". A count of 1
  // writes no place.
  for (const Caso& c : casos) {
    textos.clear();
    nav.titulo = c.titulo;
    nav.SetNav(c.pos, c.n);
    nav.Paint(lienzo.dc);
    ASSERT_EQ(textos.size(), c.esperado.size()) << c.titulo;
    for (size_t i = 0; i < textos.size(); i++) EXPECT_EQ(textos[i].t, c.esperado[i]);
    // The place is written in a light grey, the name in the text colour.
    if (c.n > 1) EXPECT_NE(textos.back().color, textos.front().color);
  }
  // A box of an odd extent keeps an even width: 10 -> 12, 11 -> 12 (here 8 characters).
  textos.clear();
  nav.titulo = "Alps.gpx";
  nav.SetNav(1, 1);
  nav.Paint(lienzo.dc);
  EXPECT_EQ(nav.rectTexto.Width(), (56 + 2) / 2 * 2);
  nav.Clear();
  textos.clear();
  nav.Paint(lienzo.dc);
  EXPECT_TRUE(textos.empty());
}

TEST_F(PropertyNav, ArrowsStepOnlyWhenPressedAndReleasedOnTheSameEnabledOne) {
  nav.titulo = "Track";
  nav.SetNav(1, 5);
  nav.Paint(lienzo.dc);
  ASSERT_GT(nav.rectAnterior.Width(), 0);
  const TPointIG prev = Centro(nav.rectAnterior), next = Centro(nav.rectSiguiente);
  // Starts at a value that is no step, so the 0 below must come from MouseUp.
  int paso = 9;
  // The first sibling's previous arrow is disabled.
  EXPECT_EQ(nav.BuscaZonaXY(prev), TPropertyNavQRB::kNinguna);
  nav.MouseDown(prev);
  nav.MouseUp(prev, paso);
  EXPECT_EQ(paso, 0);
  nav.MouseDown(next);
  EXPECT_FALSE(nav.MouseMove(prev));  // nothing follows the pointer while pressed
  nav.MouseUp(next, paso);
  EXPECT_EQ(paso, 1);

  nav.SetNav(3, 5);
  nav.Paint(lienzo.dc);
  nav.MouseDown(prev);
  nav.MouseUp(next, paso);
  EXPECT_EQ(paso, 0);
  nav.MouseDown(prev);
  nav.MouseUp(prev, paso);
  EXPECT_EQ(paso, -1);
  EXPECT_TRUE(nav.MouseMove(next));
  EXPECT_EQ(nav.zona_caliente, TPropertyNavQRB::kSiguiente);
  // The zone under the pointer is the same as before, so nothing has to be repainted.
  EXPECT_FALSE(nav.MouseMove(next));
  // With no count the whole strip is one zone.
  nav.Clear();
  EXPECT_EQ(nav.BuscaZonaXY(prev), TPropertyNavQRB::kOtra);
}

}  // namespace
