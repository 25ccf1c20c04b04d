// Glyph fonts: building through the font callbacks, the "glf" layout written and read back,
// refusals of short or inconsistent files, and the measures of texts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/gl_Font.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "support/TestSupport.h"

namespace {

// A font renderer of blocks: every character 7 x 12 pixels, drawn as a white box.
struct Bloques {
  Bloques() { IDC::SetFontFunctionCallbacks(Pinta, Mide, nullptr, this); }
  ~Bloques() { IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr); }
  static TSizeIG Mide(void*, const char* t, int n, int, int) {
    if (n < 0) n = (int)std::strlen(t);
    return TSizeIG(n ? 7 : 0, 12);
  }
  static bool Pinta(void*, IDC& dc, TColorIG color, TColorIG*, DString&, TRectIG& r, int, int, int, int) {
    if (!dc.Rasterizer()) return false;
    for (int y = r.top + 1; y < r.bottom - 1; y++)
      for (int x = r.left + 1; x < r.right - 1; x++) dc.Rasterizer()->SetPixel(TPointIG(x, y), PixelDeColor(color));
    return true;
  }
};

std::vector<char> Lee(const std::string& n) {
  std::ifstream f(n, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Escribe(const std::string& n, const std::vector<char>& d) {
  std::ofstream f(n, std::ios::binary);
  f.write(d.data(), (std::streamsize)d.size());
}

}  // namespace

TEST(GLFont8, LaAlturaCreceHastaQueCabenTodos) {
  Bloques b;
  GLFont8 f;
  // 69 glyphs of 7 x 12 in rows of 64 pixels need 108 rows: the bitmap grows from 16 to 128.
  ASSERT_TRUE(f.CreatedFont("bloques", 12, 64, 16, 32, 100, 0, true, false, 65001));
  EXPECT_EQ(f.H_(), 128);
  for (int c = 32; c <= 100; c++) {
    ASSERT_NE(f.Glyph(c), nullptr);
    EXPECT_LE(f.Glyph(c)->t1, 1.0f) << c;
  }
  EXPECT_EQ(f.Glyph(31), nullptr);
  EXPECT_EQ(f.Glyph(101), nullptr);
  int w, h;
  f.GetCharSize('A', w, h);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 12);
  // An empty text has no width and the height of the first glyph.
  f.GetStringSize("", w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 12);
  f.GetStringSize("AB", w, h);
  EXPECT_EQ(w, 15);  // (7 + 0.9) twice, truncated
}

TEST(GLFont8, FicheroGlfIdaYVueltaYRechazos) {
  Bloques b;
  varno_test::TempDir dir;
  GLFont8 f;
  ASSERT_TRUE(f.CreatedFont("bloques", 12, 256, 256, 32, 253, 0, true, false, 65001));
  const std::string nombre = dir.file("bloques.glf");
  DString e;
  ASSERT_TRUE(f.GuardaFichero(nombre.c_str(), e)) << e.c_str();
  EXPECT_EQ(std::filesystem::file_size(nombre), 24u + 24u * (253 - 32 + 1) + 256u * 256u * 2);

  GLFont8 g;
  ASSERT_TRUE(g.ReadFontFichero(nombre.c_str(), e, false)) << e.c_str();
  EXPECT_EQ(g.W_(), 256);
  EXPECT_EQ(g.H_(), 256);
  int p, u;
  g.GetCharInterval(p, u);
  EXPECT_EQ(p, 32);
  EXPECT_EQ(u, 253);
  for (int c = 32; c <= 253; c++) EXPECT_EQ(std::memcmp(f.Glyph(c), g.Glyph(c), sizeof(TGlyphGL)), 0) << c;
  // Drawn through a device context the glyphs are light red on transparency.
  EXPECT_EQ(g.Bitmap().Width(), 256);

  const std::vector<char> d = Lee(nombre);
  const struct {
    const char* caso;
    size_t largo;
    int campo;      // header int to change, -1 none
    int32_t valor;
  } malos[] = {
      {"cut in the bitmap", d.size() - 1, -1, 0},
      {"cut in the records", 24 + 100, -1, 0},
      {"header only", 20, -1, 0},
      {"first after last", d.size(), 3, 300},
      {"huge width", d.size(), 1, 1 << 20},
      {"negative height", d.size(), 2, -4},
  };
  for (auto& m : malos) {
    std::vector<char> x(d.begin(), d.begin() + (long)m.largo);
    if (m.campo >= 0) std::memcpy(x.data() + m.campo * 4, &m.valor, 4);
    const std::string n = dir.file("malo.glf");
    Escribe(n, x);
    GLFont8 r;
    EXPECT_FALSE(r.ReadFontFichero(n.c_str(), e, false)) << m.caso;
    EXPECT_FALSE(r.Cargada()) << m.caso;
  }
  GLFont8 r;
  EXPECT_FALSE(r.ReadFontFichero(dir.file("no_such.glf").c_str(), e, false));
}

TEST(GLFont8, ExtensionesConBytesAltos) {
  Bloques b;
  GLFont8 f;
  ASSERT_TRUE(f.CreatedFont("bloques", 12, 256, 256, 32, 253, 0, true, false, 65001));
  // Bytes 128 to 255 are characters of the font too.
  const char alto[] = {(char)0xE9, (char)0xF1, 0};
  EXPECT_EQ(f.GetTextExtents(alto).cx, 14);
  EXPECT_EQ(f.GetTextExtents(alto).cy, 12);
  EXPECT_EQ(f.GetTextExtents("").cx, 0);
  EXPECT_EQ(f.GetTextExtents(nullptr).cy, 0);
  // 254 and 255 lie outside the font's range.
  const char fuera[] = {(char)0xFE, (char)0xFF, 0};
  EXPECT_EQ(f.GetTextExtents(fuera).cx, 0);
}

TEST(GLFont16, PaginasBajoDemanda) {
  Bloques b;
  GLFont16 f;
  ASSERT_TRUE(f.CreatedFont("bloques", 12, 0, true, false));
  EXPECT_EQ(f.GetTextExtentsW(L"AB").cx, 14);
  // Characters 0 to 31, 254 and 255 of page 0 and p x 256 of page p have no glyph.
  const wchar_t sin[] = {(wchar_t)5, (wchar_t)254, (wchar_t)0x100, 0};
  EXPECT_EQ(f.GetTextExtentsW(sin).cx, 0);
  const wchar_t griego[] = {(wchar_t)0x3B1, 0};
  EXPECT_EQ(f.GetTextExtentsW(griego).cx, 7);
  EXPECT_NE(f.GetFont8(3), nullptr);
  EXPECT_EQ(f.GetTextExtentsW(nullptr).cx, 0);
}

TEST(GLFont8, ElGlfDeLaConstruccion) {
  // The build draws "verdana" from DejaVu Sans into the data folder.
  const std::string n = varno_test::DataDir() + "/symbols/verdana.glf";
  if (!std::filesystem::exists(n)) GTEST_SKIP() << "no built glyph font";
  GLFont8 f;
  DString e;
  ASSERT_TRUE(f.ReadFontFichero(n.c_str(), e, false)) << e.c_str();
  int p, u;
  f.GetCharInterval(p, u);
  EXPECT_EQ(std::filesystem::file_size(n), 24u + 24u * (u - p + 1) + (uintmax_t)f.W_() * f.H_() * 2);
  int w, h;
  f.GetStringSize("Varnoxis", w, h);
  EXPECT_GT(w, 30);
  EXPECT_GT(h, 8);
  for (int c = p; c <= u; c++) EXPECT_LE(f.Glyph(c)->t1, 1.0f);
}
