// The own multi-level raster files: pictures come back pixel for pixel at full size and as
// halved levels, from memory pictures and from readers, through the plain reader and the
// cell cache (also from several threads); the extra text is rewritten safely; damaged files
// and failed saves give texts and leave earlier files alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/raster/visor_varnoxis_format.h"
#include "support/TestSupport.h"

namespace {

// Pixels of 8-pixel blocks, so that halving up to level 3 averages equal colours.
uint8_t Valor(int x, int y, int c) { return (uint8_t)((x / 8) * 37 + (y / 8) * 11 + c * 71); }

void Pinta(TDibIG& d, int w, int h, int bits) {
  static uint32_t paleta[256];
  for (int i = 0; i < 256; i++) paleta[i] = (uint32_t)(i * 0x010203u) & 0xFFFFFF;
  ASSERT_TRUE(d.Crea(w, -h, bits, bits == 8 ? 256 : 0, bits == 8 ? paleta : nullptr, false));
  int bpp = bits / 8;
  for (int y = 0; y < h; y++) {
    uint8_t* f = d.GetBits() + (int64_t)y * d.LineSizeBytes();
    for (int x = 0; x < w; x++)
      for (int c = 0; c < bpp; c++) f[x * bpp + c] = Valor(x, y, c);
  }
}

// The zone read into a new bitmap.
bool Zona(TVisorGrandesBitmaps& v, TRectIG z, TRectIG d, TDibIG& out) {
  TParamsSubTDib p;
  p.dib = &out;
  return v.Lee_Zona_Ex(z, d, p);
}

// Whether the rows of a read zone at full size equal the picture's.
::testing::AssertionResult Iguales(const TDibIG& a, const TDibIG& b, int x0, int y0, int w, int h) {
  int bpp = a.Bits_Per_Pixel() / 8;
  if (b.Bits_Per_Pixel() != a.Bits_Per_Pixel()) return ::testing::AssertionFailure() << "depth";
  for (int y = 0; y < h; y++)
    if (std::memcmp(a.GetBits() + (int64_t)(y0 + y) * a.LineSizeBytes() + x0 * bpp,
                    b.GetBits() + (int64_t)y * b.LineSizeBytes(), (size_t)w * bpp) != 0)
      return ::testing::AssertionFailure() << "row " << y;
  return ::testing::AssertionSuccess();
}

TEST(VisorVarnoxisFormat, PicturesComeBackWholeAndAsHalvedLevels) {
  varno_test::TempDir dir;
  struct Caso {
    int w, h, bits, niveles;
  };
  const Caso casos[] = {{700, 530, 24, 3}, {256, 256, 32, 1}, {257, 3, 8, 2}, {1, 1, 24, 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.bits));
    TDibIGformat fuente;
    Pinta(fuente, c.w, c.h, c.bits);
    std::string f = dir.file("a.rmap");
    DString e;
    ASSERT_TRUE(TVisorVarnoxisFormat::Crea(fuente, TStringNomFitx(f.c_str()), e, nullptr, nullptr, nullptr, -1))
        << e.c_str();
    TVisorVarnoxisFormat v;
    ASSERT_TRUE(v.Abre(TStringNomFitx(f.c_str()), e, true, nullptr)) << e.c_str();
    EXPECT_EQ(v.ancho, c.w);
    EXPECT_EQ(v.alto, c.h);
    EXPECT_EQ(v.Bits_Per_Pixel(), c.bits);
    EXPECT_EQ(v.Niveles(), c.niveles);
    TDibIG todo;
    ASSERT_TRUE(Zona(v, TRectIG(0, 0, c.w, c.h), TRectIG(0, 0, c.w, c.h), todo));
    EXPECT_TRUE(Iguales(fuente, todo, 0, 0, c.w, c.h));
    if (c.bits == 8) {
      EXPECT_EQ(std::memcmp(v.GetPallete(), fuente.GetPallete(), 256 * 4), 0);
    }
    // A zone across tile borders at full size.
    if (c.w > 300) {
      TDibIG trozo;
      ASSERT_TRUE(Zona(v, TRectIG(250, 200, 520, 300), TRectIG(0, 0, 270, 100), trozo));
      EXPECT_TRUE(Iguales(fuente, trozo, 250, 200, 270, 100));
      // A quarter-size read comes from level 2: each pixel is its 4 x 4 block's colour.
      TDibIG cuarto;
      ASSERT_TRUE(Zona(v, TRectIG(0, 0, 696, 528), TRectIG(0, 0, 174, 132), cuarto));
      int bpp = c.bits / 8;
      for (int y : {0, 5, 131}) {
        for (int x : {0, 77, 173}) {
          for (int k = 0; k < bpp; k++) {
            EXPECT_EQ(cuarto.GetBits()[y * cuarto.LineSizeBytes() + x * bpp + k], Valor(4 * x, 4 * y, k));
          }
        }
      }
    }
  }
}

TEST(VisorVarnoxisFormat, ReadersAndTheCellCacheAnswerTheSameFromManyThreads) {
  varno_test::TempDir dir;
  TDibIGformat fuente;
  Pinta(fuente, 1100, 900, 24);
  std::string a = dir.file("a.rmap"), b = dir.file("b.rmap");
  DString e;
  ASSERT_TRUE(TVisorVarnoxisFormat::Crea(fuente, TStringNomFitx(a.c_str()), e, nullptr, nullptr, nullptr, -1));
  // A file written from a reader holds the same picture.
  TVisorVarnoxisFormat lector;
  ASSERT_TRUE(lector.Abre(TStringNomFitx(a.c_str()), e, true, nullptr));
  ASSERT_TRUE(TVisorVarnoxisFormat::Crea(lector, TStringNomFitx(b.c_str()), e, nullptr, " /zlevel=1", nullptr, -1))
      << e.c_str();
  EXPECT_EQ(varno_test::ReadFile(a).size() > 0, true);

  // The picture opened as a map picture is, through the start-up's hooks, cached cells.
  Enlaza_Formato_Varnoxis();
  TDibIGformat abierta;
  ASSERT_TRUE(abierta.Lee(b.c_str(), e, nullptr, nullptr)) << e.c_str();
  auto* cache = dynamic_cast<TVisorVarnoxisFormat_Cache*>(abierta.pVisorGrandesBitmaps);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(Visor_Varnoxis_De(cache), cache->Varnoxis());

  std::vector<std::thread> hilos;
  std::vector<int> fallos(4, 0);
  for (int t = 0; t < 4; t++)
    hilos.emplace_back([&, t] {
      std::mt19937 g(t);
      for (int i = 0; i < 40; i++) {
        int x = (int)(g() % 1000), y = (int)(g() % 800), w = 1 + (int)(g() % 100), h = 1 + (int)(g() % 100);
        TDibIG z;
        TVisorGrandesBitmaps& v = (i % 2) ? static_cast<TVisorGrandesBitmaps&>(lector) : *cache;
        if (!Zona(v, TRectIG(x, y, x + w, y + h), TRectIG(0, 0, w, h), z) || !Iguales(fuente, z, x, y, w, h))
          fallos[t]++;
      }
    });
  for (auto& h : hilos) h.join();
  for (int f : fallos) EXPECT_EQ(f, 0);
  EXPECT_GT(TVisorVarnoxisFormat_Cache::Memoria_Usada_Cache(), 0);
}

// Stripes of any height through the image files' writer make the same picture; a stopped
// writing leaves no file.
TEST(VisorVarnoxisFormat, PicturesWrittenInStripes) {
  Enlaza_Formato_Varnoxis();
  varno_test::TempDir dir;
  TDibIGformat fuente;
  Pinta(fuente, 530, 610, 24);
  for (bool parar : {false, true}) {
    std::string f = dir.file(parar ? "b.rmap" : "a.rmap");
    TDibIGformat w;
    DString e;
    int bits = 24, alto_celda = 0, ancho_celda = 0, otro = 0;
    bool celdas = true;
    ASSERT_TRUE(w.CreateBig(f.c_str(), 530, 610, bits, 0, nullptr, 0, "cal", celdas, alto_celda, ancho_celda, otro,
                            e, nullptr))
        << e.c_str();
    for (int y = 0; y < 610; y += 100) {
      TDibIG franja;
      ASSERT_TRUE(fuente.Copia_Trozo(franja, TRectIG(0, y, 530, std::min(610, y + 100))));
      ASSERT_TRUE(w.SaveNextLines(franja, e, nullptr)) << e.c_str();
    }
    EXPECT_EQ(w.CloseSaving(parar, e, nullptr), !parar) << e.c_str();
    TVisorVarnoxisFormat v;
    ASSERT_EQ(v.Abre(TStringNomFitx(f.c_str()), e, true, nullptr), !parar);
    if (parar) continue;
    TDibIG todo;
    ASSERT_TRUE(Zona(v, TRectIG(0, 0, 530, 610), TRectIG(0, 0, 530, 610), todo));
    EXPECT_TRUE(Iguales(fuente, todo, 0, 0, 530, 610));
    DString t;
    ASSERT_TRUE(v.Lee_Extra_Texto(t, e));
    EXPECT_STREQ(t.c_str(), "cal");
  }
}

TEST(VisorVarnoxisFormat, ExtraTextIsRewrittenWithoutLosingTheLiveCopy) {
  varno_test::TempDir dir;
  TDibIGformat fuente;
  Pinta(fuente, 300, 200, 24);
  std::string f = dir.file("a.rmap");
  DString e, t;
  ASSERT_TRUE(TVisorVarnoxisFormat::Crea(fuente, TStringNomFitx(f.c_str()), e, nullptr, nullptr, nullptr, -1));
  TVisorVarnoxisFormat v;
  EXPECT_FALSE(v.Guarda_Extra_Texto("x", -1, e));
  EXPECT_STREQ(e.c_str(), "Internal errir, no pos_extra_data defined");
  ASSERT_TRUE(v.Abre(TStringNomFitx(f.c_str()), e, true, nullptr));
  EXPECT_FALSE(v.Lee_Extra_Texto(t, e));
  EXPECT_STREQ(e.c_str(), "This image has no exta data section");
  std::string tiles = varno_test::ReadFile(f).substr(64);
  size_t mayor = 0;
  for (int n : {1000, 10, 3000, 3000, 50, 2999, 0, 7}) {
    std::string texto(n, (char)('a' + n % 26));
    ASSERT_TRUE(v.Guarda_Extra_Texto(texto.c_str(), n, e)) << e.c_str();
    if (n == 0) {
      EXPECT_FALSE(v.Lee_Extra_Texto(t, e));
      continue;
    }
    ASSERT_TRUE(v.Lee_Extra_Texto(t, e)) << e.c_str();
    EXPECT_EQ(std::string(t.c_str()), texto);
    std::string ahora = varno_test::ReadFile(f);
    mayor = std::max(mayor, ahora.size());
    EXPECT_EQ(ahora.substr(64, tiles.size()), tiles);  // tiles and index untouched
  }
  EXPECT_LE(mayor, 64 + tiles.size() + 2 * 3000);

  // A damaged text is caught by its check.
  std::string b = varno_test::ReadFile(f);
  b[b.size() - 1] ^= 1;
  varno_test::WriteFile(f, b);
  EXPECT_FALSE(v.Lee_Extra_Texto(t, e));
  EXPECT_STREQ(e.c_str(), "Error in the extra data section");

  // A read-only file refuses and stays as it was.
  ASSERT_EQ(chmod(f.c_str(), 0444), 0);
  EXPECT_FALSE(v.Guarda_Extra_Texto("nuevo", -1, e));
  EXPECT_STREQ(e.c_str(), "Cannot save map, it is read-only");
  EXPECT_EQ(varno_test::ReadFile(f), b);
  chmod(f.c_str(), 0644);
}

// Cancels at the second step it is told of.
struct MonitorQueCancela : TMonitorProc {
  int pasos = 0;
  bool Incre(int n) override {
    if (++pasos == 2) Cancelar();
    return TMonitorProc::Incre(n);
  }
};

TEST(VisorVarnoxisFormat, FailedOrCancelledSavesKeepThePreviousFile) {
  varno_test::TempDir dir;
  TDibIGformat fuente;
  Pinta(fuente, 600, 600, 24);
  std::string f = dir.file("a.rmap"), g = dir.file("b.rmap");
  DString e, t;
  ASSERT_TRUE(TVisorVarnoxisFormat::Crea(fuente, TStringNomFitx(f.c_str()), e, nullptr, nullptr, "cal", -1));
  varno_test::WriteFile(g, "previous");
  MonitorQueCancela m;
  EXPECT_FALSE(TVisorVarnoxisFormat::Crea(fuente, TStringNomFitx(g.c_str()), e, &m, nullptr, nullptr, -1));
  EXPECT_STREQ(e.c_str(), "Saving cancelled");
  EXPECT_EQ(varno_test::ReadFile(g), "previous");
  struct stat st;
  EXPECT_NE(stat((g + ".$$$").c_str(), &st), 0);
  // Nor is a read-only file replaced.
  ASSERT_EQ(chmod(g.c_str(), 0444), 0);
  EXPECT_FALSE(TVisorVarnoxisFormat::Crea(fuente, TStringNomFitx(g.c_str()), e, nullptr, nullptr, nullptr, -1));
  EXPECT_STREQ(e.c_str(), "Cannot save map, it is read-only");
  EXPECT_EQ(varno_test::ReadFile(g), "previous");
  chmod(g.c_str(), 0644);

  // The copy to a new name carries a new text or the original's; not onto itself.
  TVisorVarnoxisFormat v;
  ASSERT_TRUE(v.Abre(TStringNomFitx(f.c_str()), e, true, nullptr));
  EXPECT_FALSE(v.Copia(TStringNomFitx(f.c_str()), e, nullptr));
  for (const char* texto : {(const char*)nullptr, "otra"}) {
    ASSERT_TRUE(v.Copia(TStringNomFitx(g.c_str()), e, nullptr, texto)) << e.c_str();
    TVisorVarnoxisFormat c;
    ASSERT_TRUE(c.Abre(TStringNomFitx(g.c_str()), e, true, nullptr)) << e.c_str();
    ASSERT_TRUE(c.Lee_Extra_Texto(t, e));
    EXPECT_STREQ(t.c_str(), texto ? texto : "cal");
    TDibIG z;
    ASSERT_TRUE(Zona(c, TRectIG(0, 0, 600, 600), TRectIG(0, 0, 600, 600), z));
    EXPECT_TRUE(Iguales(fuente, z, 0, 0, 600, 600));
  }
  // A picture without pixels is refused with a text.
  TDibIGformat vacia;
  EXPECT_FALSE(TVisorVarnoxisFormat::Crea(vacia, TStringNomFitx(g.c_str()), e, nullptr, nullptr, nullptr, -1));
  EXPECT_GT(e.strlen(), 0);
}

void Pon32(std::string& b, size_t pos, uint32_t v) {
  for (int i = 0; i < 4; i++) b[pos + i] = (char)(v >> (8 * i));
}

TEST(VisorVarnoxisFormat, DamagedFilesAreRefusedWithATextBeforeAllocating) {
  varno_test::TempDir dir;
  TDibIGformat fuente;
  Pinta(fuente, 300, 300, 24);
  std::string f = dir.file("a.rmap");
  DString e;
  ASSERT_TRUE(TVisorVarnoxisFormat::Crea(fuente, TStringNomFitx(f.c_str()), e, nullptr, nullptr, "cal", -1));
  const std::string bueno = varno_test::ReadFile(f);
  const size_t indice = 64;
  struct Caso {
    const char* que;
    std::string bytes;
  };
  std::vector<Caso> casos;
  casos.push_back({"empty", ""});
  casos.push_back({"header cut", bueno.substr(0, 40)});
  casos.push_back({"index cut", bueno.substr(0, indice + 20)});
  casos.push_back({"tiles cut", bueno.substr(0, bueno.size() / 2)});
  std::string b = bueno;
  b[0] = 'X';
  casos.push_back({"magic", b});
  b = bueno;
  Pon32(b, 16, 1u << 24);  // a huge picture would need an index far beyond the file
  Pon32(b, 20, 1u << 24);
  b[28] = (char)17;
  casos.push_back({"huge size", b});
  b = bueno;
  Pon32(b, 16, 0x80000000u);
  casos.push_back({"negative width", b});
  b = bueno;
  b[24] = 16;
  casos.push_back({"depth", b});
  b = bueno;
  Pon32(b, indice + 4, 0x7FFFFFFF);  // first tile's offset far beyond the file
  casos.push_back({"tile offset", b});
  b = bueno;
  Pon32(b, indice + 8, 0xFFFFFFF0u);
  casos.push_back({"tile size", b});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    varno_test::WriteFile(f, c.bytes);
    TVisorVarnoxisFormat v;
    e = "";
    EXPECT_FALSE(v.Abre(TStringNomFitx(f.c_str()), e, true, nullptr));
    EXPECT_NE(std::string(e.c_str()).find("a.rmap"), std::string::npos) << e.c_str();
  }
  // Damaged tile bytes open, and the zone read reports them.
  b = bueno;
  uint64_t pos = 0;
  for (int i = 0; i < 8; i++) pos |= (uint64_t)(uint8_t)bueno[indice + i] << (8 * i);
  for (int i = 0; i < 16; i++) b[pos + i] = (char)0x55;
  varno_test::WriteFile(f, b);
  TVisorVarnoxisFormat v;
  ASSERT_TRUE(v.Abre(TStringNomFitx(f.c_str()), e, true, nullptr)) << e.c_str();
  TDibIG z;
  TParamsSubTDib p;
  p.dib = &z;
  EXPECT_FALSE(v.Lee_Zona_Ex(TRectIG(0, 0, 10, 10), TRectIG(0, 0, 10, 10), p));
  EXPECT_NE(std::string(p.error.c_str()).find("damaged tile"), std::string::npos) << p.error.c_str();
}

}  // namespace
