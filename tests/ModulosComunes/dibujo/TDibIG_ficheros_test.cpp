/*
 * Exercises the readers and writers of TDibIG and TDibIGformat on BMP, CBMP and Sun raster data.
 * Valid pictures make a round trip or are decoded from bytes built by hand, and damaged ones must
 * be refused, for BMP and raster with an exact message. Builders assemble the headers field by
 * field, little-endian for BMP and big-endian for raster, so a case can falsify a single field.
 * BMP and raster input goes through files in a temporary directory, CBMP through memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "support/TestSupport.h"

namespace {

// Appends the low n bytes of v, least significant first; a negative value has to be cast to 32
// bits by the caller.
void Le(std::string& s, uint64_t v, int n) {
  for (int i = 0; i < n; i++) s += (char)(v >> (8 * i));
}

// A BMP: file header, a 40-byte header with the given fields, extra bytes, pixel data.
std::string Bmp(int w, int h, int bits, uint32_t comp, uint32_t usados, const std::string& extra,
                const std::string& datos, int planos = 1, uint32_t hs = 40) {
  std::string s = "BM";
  Le(s, 14 + hs + extra.size() + datos.size(), 4);
  Le(s, 0, 4);
  // Offset of the pixel data, behind both headers and the extra bytes, which hold the colour table
  // or the bit masks.
  Le(s, 14 + hs + extra.size(), 4);
  Le(s, hs, 4);
  Le(s, (uint32_t)w, 4);
  Le(s, (uint32_t)h, 4);
  Le(s, planos, 2);
  Le(s, bits, 2);
  Le(s, comp, 4);
  Le(s, datos.size(), 4);
  Le(s, 0, 8);
  Le(s, usados, 4);
  Le(s, 0, 4);
  // The fields above always fill 40 bytes. A smaller hs, such as 12, cuts the header off at that
  // size so that the extra bytes still begin where the offset says.
  s.resize(14 + hs, 0);
  return s + extra + datos;
}

bool LeeBmp(const std::string& bytes, TDibIG& d, DString& error) {
  // The directory has to outlive the read, so the bitmap is loaded before this function returns.
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("x.bmp"), bytes);
  return d.ReadFile_BMP(dir.file("x.bmp").c_str(), error, nullptr);
}

}  // namespace

TEST(TDibIGFicheros, BmpWrittenAndReadBack) {
  varno_test::TempDir dir;
  TDibIG d;
  ASSERT_TRUE(d.Crea(3, 2, 24, 0, nullptr, false));
  // Three 24-bit pixels take 9 bytes padded to 12, so 24 bytes cover both rows with their padding.
  for (int i = 0; i < 24; i++) d.GetBits()[i] = (uint8_t)i;
  ASSERT_TRUE(d.SaveFile_BMP(dir.file("a.bmp").c_str(), nullptr));
  std::string f = varno_test::ReadFile(dir.file("a.bmp"));
  // 14 + 40 bytes of headers and 24 of pixels; the data therefore starts at 54.
  ASSERT_EQ(f.size(), 78u);
  EXPECT_EQ((uint8_t)f[2], 78);
  EXPECT_EQ((uint8_t)f[10], 54);
  EXPECT_EQ((uint8_t)f[22], 2);  // the bitmap's own height
  TDibIG r;
  DString e;
  ASSERT_TRUE(r.ReadFile_BMP(dir.file("a.bmp").c_str(), e, nullptr)) << e.c_str();
  // A negative height means the top row is stored first. The file's bottom-up rows are turned over
  // on reading, so row 0 here is row 1 of the bitmap that was saved.
  EXPECT_EQ(r.Height(), -2);
  // Bottom-up rows come back top-down: the picture is the same.
  EXPECT_EQ(r.GetPixel(1, 0), d.GetPixel(1, 1));
  EXPECT_EQ(r.GetPixel(2, 1), d.GetPixel(2, 0));

  // Palette bitmaps carry their table.
  const uint32_t tabla[2] = {0x112233, 0x445566};
  TDibIG p;
  // Nine 1-bit pixels need a second byte, and pixel 8 is the first one in it.
  ASSERT_TRUE(p.Crea(9, -1, 1, 2, tabla, false));
  p.SetAllBytes8(0);
  p.SetPixel(8, 0, 1);
  ASSERT_TRUE(p.SaveFile_BMP(dir.file("p.bmp").c_str(), nullptr));
  TDibIG q;
  ASSERT_TRUE(q.ReadFile_BMP(dir.file("p.bmp").c_str(), e, nullptr));
  ASSERT_EQ(q.GetNumColorsPallete(), 2);
  EXPECT_EQ(q.GetPallete()[1], 0x445566u);
  EXPECT_EQ(q.GetPixelIndex(8, 0), 1);
}

TEST(TDibIGFicheros, BmpRefusals) {
  // One whole row of a 1-pixel, 24-bit image: 3 bytes padded to 4. With it the cases fail for
  // their falsified field and not for lack of data.
  const std::string fila24(4, '\0');
  struct Caso {
    std::string bytes;
    const char* error;
  } casos[] = {
      {"XX" + std::string(60, '\0'), "Error reading the BMP file. 1"},
      {Bmp(1, 1, 24, 0, 0, "", fila24, 1, 12), "Error reading the BMP file. 3"},
      {Bmp(1, 1, 24, 0, 0, "", fila24, 2), "Error reading the BMP file.Invalid number of planes in DIB"},
      {Bmp(1, 1, 24, 4, 0, "", fila24), "Error reading the BMP file. Unsupported compression"},
      {Bmp(1, 1, 8, 0, 257, "", fila24), "Error reading the BMP file. Too many colours in the colour table"},
      {Bmp(1, 1, 24, 0, 0, "", ""), "Error reading the BMP file.Could not read DIB bits"},
      // Sides claimed far beyond the file: refused before anything is allocated.
      {Bmp(200000, 200000, 32, 0, 0, "", fila24), "Error reading the BMP file. Invalid size of the image"},
      {Bmp(100000, 100, 32, 0, 0, "", fila24), "Error reading the BMP file.Could not read DIB bits"},
      {Bmp(1, -1, 8, 1, 2, std::string(8, '\0'), "\x01\x00\x00\x01", 1), "Error reading the BMP file. Invalid compression for the image"},
      // Run lengths that claim an image far larger than their bytes could fill.
      {Bmp(60000, 30000, 8, 1, 2, std::string(8, '\0'), std::string("\x00\x01", 2)),
       "Error reading the BMP file. Invalid size of the image"},
  };
  for (const Caso& c : casos) {
    TDibIG d;
    DString e;
    EXPECT_FALSE(LeeBmp(c.bytes, d, e));
    // The exact text shows which check refused the file. At 32 bits, 200000 x 200000 would need
    // 160 GB and fails on its size, while 100000 x 100 needs 40 MB, passes that check and fails
    // for want of pixel data.
    EXPECT_STREQ(e.c_str(), c.error);
  }
}

TEST(TDibIGFicheros, BmpCompressionsAndBitFields) {
  // RLE8: a run of 3 of index 1, a literal of 3 (0, 1, 0) padded, end of line; a run of 1 of
  // index 2; end of bitmap.
  std::string tabla = std::string("\x00\x00\xFF\x00", 4) + std::string("\xFF\x00\x00\x00", 4);
  // The pairs are 03 01, then 00 03 with the literals 00 01 00 and a pad byte to keep the length
  // even, 00 00, 01 02 and 00 01. The first decoded row is the bottom one, and pixels the second
  // row never reaches stay 0.
  std::string rle("\x03\x01\x00\x03\x00\x01\x00\x00\x00\x00\x01\x02\x00\x01", 14);
  TDibIG d;
  DString e;
  ASSERT_TRUE(LeeBmp(Bmp(6, 2, 8, 1, 2, tabla, rle), d, e)) << e.c_str();
  ASSERT_EQ(d.Bits_Per_Pixel(), 8);
  const int esperados[2][6] = {{2, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 1, 0}};  // top row first
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 6; x++) EXPECT_EQ(d.GetPixelIndex(x, y), esperados[y][x]) << x << "," << y;

  // 5-6-5 bit fields keep their 16-bit pixels, recorded as 5-6-5.
  std::string mascaras;
  // Compression 3 puts three 4-byte masks, red, green and blue, right behind the 40-byte header.
  for (uint32_t m : {0xF800u, 0x07E0u, 0x001Fu}) Le(mascaras, m, 4);
  TDibIG c;
  ASSERT_TRUE(LeeBmp(Bmp(2, 1, 16, 3, 0, mascaras, std::string("\x00\xF8\x1F\x00", 4)), c, e)) << e.c_str();
  EXPECT_EQ(c.GetPixelFormat(), 565);
  EXPECT_EQ(c.GetPixel(0, 0).Rojo(), 0xF8);
  EXPECT_EQ(c.GetPixel(1, 0).Azul(), 0xF8);

  // Other masks decode to true colour, each field scaled to 8 bits.
  std::string m4;
  // Compression 6 adds a fourth mask for alpha, in the same order after blue.
  for (uint32_t m : {0x0F00u, 0x00F0u, 0x000Fu, 0xF000u}) Le(m4, m, 4);
  TDibIG g;
  // The pixel is 0x8F1F: alpha 8, red 15, green 1, blue 15. A 4-bit field scales by 255 / 15 = 17,
  // so 1 gives 0x11 and 8 gives 0x88. The two zero bytes pad the row to four.
  ASSERT_TRUE(LeeBmp(Bmp(1, 1, 16, 6, 0, m4, std::string("\x1F\x8F\x00\x00", 4)), g, e)) << e.c_str();
  ASSERT_EQ(g.Bits_Per_Pixel(), 32);
  const uint8_t* p = g.GetBits();
  EXPECT_EQ(p[2], 0xFF);  // red 15 of 15
  EXPECT_EQ(p[1], 0x11);  // green 1 of 15
  EXPECT_EQ(p[0], 0xFF);  // blue 15 of 15
  EXPECT_EQ(p[3], 0x88);  // alpha 8 of 15

  // A 32-bit file whose alpha bytes are all 0 is opaque.
  TDibIG o;
  // Taken literally, alpha 0 throughout would make the whole picture invisible.
  ASSERT_TRUE(LeeBmp(Bmp(1, 1, 32, 0, 0, "", std::string("\x01\x02\x03\x00", 4)), o, e));
  EXPECT_EQ(o.GetBits()[3], 255);
}

TEST(TDibIGFicheros, Cbmp) {
  struct Caso {
    int bits;
    bool plano, comentario;
    // Version expected in the header: 1 for 16 bits without a plane, 2 for 16 bits with one, 3 for
    // 24 and 32 bits.
    int version;
  } casos[] = {{16, false, false, 1}, {16, true, true, 2}, {24, false, false, 3}, {32, false, true, 3}};
  for (const Caso& c : casos) {
    TDibIG d;
    ASSERT_TRUE(d.Crea(5, -3, c.bits, c.bits == 16 ? 565 : 0, nullptr, false));
    for (int64_t i = 0; i < d.BitsSize(); i++) d.GetBits()[i] = (uint8_t)(i * 7);
    if (c.plano) {
      d.CreaAlphaBuffer();
      // The plane has one byte per 16-bit unit, padding included: 5 pixels fill 6 units a row, so
      // 36 bytes of pixels go with 18 of plane.
      for (int64_t i = 0; i < d.BitsSize() / 2; i++) d.alphas[i] = (uint8_t)i;
    }
    DString texto("note"), e;
    TFicheroQRBdatos f(mfEscritura | mfBinario, 100);
    ASSERT_TRUE(d.Guarda_CBMP(f, e, c.comentario ? &texto : nullptr));
    int n = 0;
    unsigned char* bytes = f.Cierra_Retornando_Ptr(n);
    // The version follows 20 bytes of leading text.
    EXPECT_EQ(bytes[20], c.version);
    TFicheroQRBdatos l(mfLectura | mfBinario, bytes, n);
    TDibIG r;
    DString leido;
    ASSERT_TRUE(r.Lee_CBMP(l, e, &leido));
    EXPECT_EQ(r.Height(), -3);
    // The negative height survives the trip, so rows keep their order and the memory can be
    // compared whole, padding too.
    EXPECT_EQ(std::memcmp(r.GetBits(), d.GetBits(), (size_t)d.BitsSize()), 0);
    EXPECT_EQ(r.alphas != nullptr, c.plano);
    // Versions 1 and 2 come back marked as premultiplied, even version 1, which has no plane.
    EXPECT_EQ(r.premultiplicado, c.version < 3);
    if (c.comentario) EXPECT_STREQ(leido.c_str(), "note");
    // The buffer handed over on closing belongs to the test and is freed only after the last read
    // from it.
    delete[] bytes;
  }
}

TEST(TDibIGFicheros, CbmpRefusalsLeaveTheBitmap) {
  TDibIG d;
  ASSERT_TRUE(d.Crea(4, -4, 24, 0, nullptr, false));
  d.SetAllBytes8(9);
  DString e;
  TFicheroQRBdatos f(mfEscritura | mfBinario, 100);
  ASSERT_TRUE(d.Guarda_CBMP(f, e, nullptr));
  int n = 0;
  unsigned char* bytes = f.Cierra_Retornando_Ptr(n);
  std::string bueno((char*)bytes, n);
  delete[] bytes;
  // Overwrites v.size() bytes at pos in a copy, so the length stays the same and only the chosen
  // field is wrong.
  auto con = [&](int pos, const std::string& v) {
    std::string s = bueno;
    s.replace(pos, v.size(), v);
    return s;
  };
  const int raw = 20 + 2 + 4 * 4 + 2 + 2 + 4 + 1;  // offset of the raw size
  // The good file holds a 4 x 4 bitmap of 12-byte rows, 48 bytes raw. The altered raw size says
  // 256 and the altered packed size 65535, each in little-endian order; the packed size sits 4
  // bytes behind the raw one.
  const std::string casos[] = {
      con(0, "X"),                                 // text
      con(20, std::string("\x04\x00", 2)),         // version 4
      con(raw, std::string("\x00\x01\x00\x00", 4)),      // raw size differs from the bitmap's
      con(raw + 4, std::string("\xFF\xFF\x00\x00", 4)),  // packed size beyond the file
      con(22, std::string("\x00\x00\x10\x00", 4)),       // width 1 << 20
      bueno.substr(0, bueno.size() - 3),                 // cut short
  };
  for (const std::string& s : casos) {
    TDibIG r;
    // A bitmap of other sides than the file's, so a reader that resized it before finishing its
    // checks would show up as 4 x 4 or wider.
    ASSERT_TRUE(r.Crea(2, 2, 24, 0, nullptr, false));
    TFicheroQRBdatos l(mfLectura | mfBinario, s.data(), (int)s.size());
    EXPECT_FALSE(r.Lee_CBMP(l, e, nullptr));
    EXPECT_EQ(r.Width(), 2);
    EXPECT_EQ(r.Height(), 2);
  }
}

TEST(TDibIGFicheros, SunRasterFiles) {
  auto ras = [](uint32_t w, uint32_t h, uint32_t bits, uint32_t largo, uint32_t tipo, const std::string& datos,
                uint32_t mapa = 0) {
    std::string s;
    // Eight big-endian words make a 32-byte header. The colour map's type is set to 1 only when a
    // map length is given.
    for (uint32_t v : {0x59a66a95u, w, h, bits, largo, tipo, mapa ? 1u : 0u, mapa})
      for (int i = 3; i >= 0; i--) s += (char)(v >> (8 * i));
    return s + datos;
  };
  struct Caso {
    std::string bytes;
    const char* error;
  } casos[] = {
      {ras(1, 1, 24, 4, 2, "abcd"), "Error reading RAS: Wrong Type"},
      {ras(1, 0, 24, 4, 1, "abcd"), "Error reading RAS: Wrong size or depth"},
      {ras(2, 2, 24, 8, 1, "abcd"), "Error reading RAS: File too short"},
      // Rows of the file shorter than the pixels of a row: the bitmap would outgrow the file.
      {ras(4, 2, 24, 8, 1, "abcdefgh"), "Error reading RAS: File too short"},
      {ras(1, 1, 8, 4, 1, std::string(800, 'x'), 771), "Error reading RAS: Wrong colour map"},
      {std::string(32, 'x'), "Error reading RAS: Wrong Magic number"},
  };
  varno_test::TempDir dir;
  for (const Caso& c : casos) {
    varno_test::WriteFile(dir.file("x.ras"), c.bytes);
    TDibIGformat d;
    DString e;
    // The short-row case claims 8 bytes for 2 rows, 4 each, though 4 pixels of 24 bits need 12.
    // The map case claims 771 bytes, 3 * 257, one entry more than 8 bits can index.
    EXPECT_FALSE(d.Lee_RAS(dir.file("x.ras").c_str(), e, nullptr));
    EXPECT_STREQ(e.c_str(), c.error);
  }
  // A file row longer than the bitmap's: only the bitmap's row is taken from it.
  std::string filas = std::string("\x01\x02\x03", 3) + std::string(13, '\x7F') + std::string("\x04\x05\x06", 3) +
                      std::string(13, '\x7F');
  // 32 bytes for 2 rows make 16 per file row, while the bitmap's own row is 3 bytes padded to 4.
  varno_test::WriteFile(dir.file("y.ras"), ras(1, 2, 24, 32, 1, filas));
  TDibIGformat d;
  DString e;
  ASSERT_TRUE(d.Lee_RAS(dir.file("y.ras").c_str(), e, nullptr)) << e.c_str();
  EXPECT_EQ(d.Height(), -2);
  // Comes from byte 16 of the data. Stepping by the bitmap's 4 bytes instead would land on the
  // 0x7F filler.
  EXPECT_EQ(d.GetPixel(0, 1), TColorIG(0x040506));
}
