// Street names along the lines of a cell, drawn through a font that records each glyph: what
// character, where its top-left corner lands on the screen and along which direction.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/gl_Font.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"

namespace {

struct Glifo {
  wchar_t c;
  TPointIG p;    // the glyph's (0, 0) on the screen
  TPointIG dir;  // where the glyph's (100, 0) lands, relative to p
};

struct Registro {
  std::string cara;
  int tamanyo = 0, creadas = 0;
  std::vector<Glifo> glifos;
  std::wstring Texto() const {
    std::wstring t;
    for (const Glifo& g : glifos) t += g.c;
    return t;
  }
};
Registro reg;

// Every glyph 8 pixels wide and 10 high.
class FuenteGrabadora : public GLFont16 {
 public:
  bool CreatedFont(const char* cara, int tamanyo, int, bool, bool) override {
    reg.cara = cara;
    reg.tamanyo = tamanyo;
    reg.creadas++;
    return true;
  }
  TSizeIG GetTextExtentsW(const wchar_t* t) override { return TSizeIG(8 * (int)std::wcslen(t), 10); }
  int DrawChar_IDC(wchar_t c, const TMatriz3int& a_glifo, const TMatriz3int& a_pantalla, IDC&) override {
    const TPointIG p = a_pantalla.cvar(TPointIG(0, 0));
    const TPointIG q = a_pantalla.cvar(TPointIG(100, 0));
    // The two transforms undo each other.
    EXPECT_NEAR(a_glifo.cvar(q).x, 100, 2);
    reg.glifos.push_back({c, p, TPointIG(q.x - p.x, q.y - p.y)});
    return 8;
  }
};

GLFont16* Grabadora() { return new FuenteGrabadora; }

class StreetNames : public ::testing::Test {
 protected:
  void SetUp() override {
    Enlaza_Fuente_StreetNames(Grabadora);
    reg = Registro();
    pila.Vacia();
  }
  void TearDown() override { Enlaza_Fuente_StreetNames(nullptr); }

  // A horizontal run of n points from x0, step dx, at row y.
  static std::vector<TPointIG> Tramo(int x0, int y, int n, int dx) {
    std::vector<TPointIG> p;
    for (int i = 0; i < n; i++) p.emplace_back(x0 + i * dx, y);
    return p;
  }
  void Push(const std::vector<TPointIG>& p, const char* nombre, int sentido = 0, int ancho = 9) {
    pila.Push_Pants_StreetName(dc, p.data(), (int)p.size(), nombre, ancho, clip, sentido, 0, 0);
  }
  bool Fin() { return pila.Pinta_StreetName(dc, clip, 0); }

  IDCdir dc;
  TStackLabelStreets pila;
  TRectIG clip{0, 0, 800, 600};
  // Names are matched by pointer, as they come from a cell's string table.
  const char* mayor = "Mayor";
  const char* sol = "Sol";
};

TEST_F(StreetNames, TresPiezasUnidasSonUnaCadenaConUnNombre) {
  Push(Tramo(10, 100, 3, 40), mayor);
  Push(Tramo(90, 100, 3, 40), mayor);
  Push(Tramo(170, 100, 3, 40), mayor);
  EXPECT_EQ(pila.num, 7);  // the shared points are kept once
  EXPECT_TRUE(Fin());
  EXPECT_EQ(reg.Texto(), L"Mayor");
  EXPECT_EQ(reg.cara, "arial");
  EXPECT_EQ(reg.tamanyo, 16);
  // Along the horizontal line the glyphs follow one another, their middle on the line; the
  // chain (250 px) is trimmed to under twice the text, so the name starts past the first point.
  ASSERT_EQ(reg.glifos.size(), 5u);
  for (size_t i = 0; i < reg.glifos.size(); i++) {
    EXPECT_EQ(reg.glifos[i].p.y, 95);
    EXPECT_EQ(reg.glifos[i].dir.x, 100);
    EXPECT_EQ(reg.glifos[i].dir.y, 0);
    if (i) EXPECT_EQ(reg.glifos[i].p.x - reg.glifos[i - 1].p.x, 8);
  }
  EXPECT_GT(reg.glifos[0].p.x, 10);
}

TEST_F(StreetNames, LimitesDePuntos) {
  // 41 points are too many to write along; 40 are not.
  Push(Tramo(0, 50, 41, 10), mayor);
  EXPECT_FALSE(Fin());
  EXPECT_TRUE(reg.glifos.empty());
  pila.Vacia();
  Push(Tramo(0, 50, 40, 10), mayor);
  EXPECT_TRUE(Fin());
  EXPECT_EQ(reg.Texto(), L"Mayor");
  // 30 more points onto a chain of 80 would pass the 100 of the buffer: ignored.
  pila.Vacia();
  Push(Tramo(0, 50, 80, 5), mayor);
  auto mas = Tramo(395, 50, 30, 5);
  Push(mas, mayor);
  EXPECT_EQ(pila.num, 80);
}

TEST_F(StreetNames, DeDerechaAIzquierdaSeLeeDeIzquierdaADerecha) {
  // One-way along its points, drawn from x 400 to 100: the mark turns round.
  Push(Tramo(400, 200, 4, -100), sol, 1);
  EXPECT_TRUE(Fin());
  EXPECT_EQ(reg.Texto(), L"Sol  <");
  ASSERT_FALSE(reg.glifos.empty());
  EXPECT_EQ(reg.glifos[0].dir.x, 100);
  for (size_t i = 1; i < reg.glifos.size(); i++) EXPECT_GT(reg.glifos[i].p.x, reg.glifos[i - 1].p.x);
}

TEST_F(StreetNames, OtraPiezaDeLaMismaCalleSoloLlevaSuFlecha) {
  Push(Tramo(10, 100, 3, 100), mayor, 1);
  // Not joined to the first: the first is drawn with its name ...
  Push(Tramo(10, 300, 3, 100), mayor, 1);
  EXPECT_EQ(reg.Texto(), L"Mayor  >");
  // ... and this one with its mark only.
  reg.glifos.clear();
  EXPECT_TRUE(Fin());
  EXPECT_EQ(reg.Texto(), L">");
  // Without a one-way direction such a piece draws nothing.
  pila.Vacia();
  reg.glifos.clear();
  Push(Tramo(10, 100, 3, 100), mayor);
  Push(Tramo(10, 300, 3, 100), mayor);
  EXPECT_EQ(pila.num, 0);
  EXPECT_EQ(reg.Texto(), L"Mayor");
  // A line with neither name nor direction is not taken.
  Push(Tramo(10, 400, 3, 100), nullptr);
  EXPECT_EQ(pila.num, 0);
}

TEST_F(StreetNames, UnNombreQueNoCabeLoIntentaLaPiezaSiguiente) {
  // "Mayor" needs 40 + 9 pixels; a 30-pixel piece cannot carry it.
  Push(Tramo(10, 100, 2, 30), mayor);
  Push(Tramo(100, 300, 3, 100), mayor);
  EXPECT_TRUE(reg.glifos.empty());
  EXPECT_TRUE(Fin());
  EXPECT_EQ(reg.Texto(), L"Mayor");
}

TEST_F(StreetNames, SegmentoInclinadoYCortos) {
  // A 45-degree segment: glyphs advance along it; a segment of 5 pixels draws nothing.
  std::vector<TPointIG> p = {{100, 100}, {103, 104}, {303, 304}};
  Push(p, sol);
  EXPECT_TRUE(Fin());
  ASSERT_EQ(reg.Texto(), L"Sol");
  for (const Glifo& g : reg.glifos) {
    EXPECT_NEAR(g.dir.x, 70, 1);
    EXPECT_NEAR(g.dir.y, 70, 1);
    // Half the glyph height off the line, across it.
    EXPECT_NEAR(g.p.y - g.p.x, -6, 2);
  }
}

TEST(StreetNamesFuente, SinFuenteNoSePintaNada) {
  // A font that cannot be made draws nothing and the chain counts as drawn.
  struct Fallida : GLFont16 {
    bool CreatedFont(const char*, int, int, bool, bool) override { return false; }
  };
  Enlaza_Fuente_StreetNames([]() -> GLFont16* { return new Fallida; });
  IDCdir dc;
  TStackLabelStreets pila;
  pila.Vacia();
  const std::vector<TPointIG> p = {{0, 0}, {300, 0}};
  pila.Push_Pants_StreetName(dc, p.data(), 2, "x", 9, TRectIG(0, 0, 800, 600), 0, 0, 0);
  EXPECT_TRUE(pila.Pinta_StreetName(dc, TRectIG(0, 0, 800, 600), 0));
  Enlaza_Fuente_StreetNames(nullptr);
}

}  // namespace

namespace {

struct Texto {
  std::string t;
  TRectIG r;
  int tamanyo;
};
std::vector<Texto> textos;

bool GrabaTexto(void*, IDC&, TColorIG, TColorIG*, DString& t, TRectIG& r, int, int tamanyo, int, int) {
  textos.push_back({t.c_str(), r, tamanyo});
  return true;
}
// Every character 7 x 12.
TSizeIG MideTexto(void*, const char* t, int n, int, int) { return TSizeIG(7 * (n < 0 ? (int)std::strlen(t) : n), 12); }

}  // namespace

TEST(FlechasYLabels, PolilineaDeDosPuntos) {
  if (IDC::HayFontCallbacks()) GTEST_SKIP() << "a font renderer is bound";
  IDC::SetFontFunctionCallbacks(GrabaTexto, MideTexto, nullptr, nullptr);
  textos.clear();
  TDibIGrasterizable lienzo;
  ASSERT_TRUE(lienzo.Crea(300, 200));
  IDCdir dc;
  dc.BeginPaint(lienzo);
  dc.SetPen(TColoresIG::White, 1, 0);
  dc.SetBrush(TColoresIG::White);
  dc.Rectangle(TRectIG(0, 0, 300, 200));
  TPointIG p[2] = {{20, 100}, {220, 100}};
  TColorIG color = TColoresIG::Black;
  Pinta_Flechas_y_Labels(dc, p, 2, 6, 200, color, 1, "Ab", 0);
  // The arrow head sits in the middle of the first half of the line ...
  EXPECT_EQ(lienzo.GetPixel(68, 100).color & 0xffffff, 0u);
  EXPECT_EQ(lienzo.GetPixel(150, 100).color & 0xffffff, 0xffffffu);
  // ... and the name is centred on the middle of the line's second half.
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_EQ(textos[0].t, "Ab");
  EXPECT_EQ((textos[0].r.left + textos[0].r.right) / 2, 170);
  // A name longer than the line is left out; so is one on a line of short segments.
  textos.clear();
  Pinta_Flechas_y_Labels(dc, p, 2, 6, 200, color, 0, "A name far too long for it", 0);
  Pinta_Flechas_y_Labels(dc, p, 2, 6, 60, color, 0, "Ab", 0);
  EXPECT_TRUE(textos.empty());
  dc.EndPaint();
  IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr);
}
