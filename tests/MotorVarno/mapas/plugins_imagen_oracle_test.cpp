// The picture plug-ins built with the program against ImageMagick and GDAL: zones of PNG,
// JPEG and TIFF pictures (strips, tiles, overviews, palettes, grey) equal the same crop by
// `convert`, pictures written through them pass `identify`, and GeoTIFFs calibrate to the
// corners `gdalinfo` gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/mapas/PlugInRasters.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/mapas/numeros_gdal.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

using varno_test::Rgb;

// Where two pictures first differ: "byte i: a b".
std::string Diferencia(const std::string& a, const std::string& b) {
  // Compares only the length both share, so it also answers "" when one is a prefix of the other;
  // sizes must be compared apart. The casts print bytes as 0 to 255, not as signed values.
  for (size_t i = 0; i < a.size() && i < b.size(); i++)
    if (a[i] != b[i]) return "byte " + std::to_string(i) + ": " + std::to_string((uint8_t)a[i]) + " " +
                             std::to_string((uint8_t)b[i]);
  return "";
}

using varno_test::Psnr;

class PlugInsImagen : public ::testing::Test {
 protected:
  void SetUp() override { varno_test::Carga_PlugIns_Imagen(); }
  // A failed ASSERT here leaves only this helper: the test is marked as failed but goes on.
  void Sh(const std::string& cmd) { ASSERT_EQ(varno_test::Run(cmd + " 2>&1").status, 0) << cmd; }
  // Raw output without a header, three bytes a pixel: a zone of 100x61 is 18300 bytes, directly
  // comparable with Rgb().
  std::string Convert(const std::string& entrada, const std::string& ops) {
    return varno_test::Run("convert '" + entrada + "' " + ops + " -depth 8 rgb:-").output;
  }
  // A zone read through the plug-in's reader.
  std::string Zona(const std::string& f, int x, int y, int w, int h, int ancho, int alto) {
    // The first rectangle is in picture pixels and the second is the destination; when their sizes
    // differ the reader has to scale. The checks are EXPECT because ASSERT can't be used in a
    // function that returns a value.
    TVisorPlugInRasters v;
    DString e;
    EXPECT_TRUE(v.Abre(TStringNomFitx(f.c_str()), e, true, nullptr)) << f << " " << e.c_str();
    TParamsSubTDib p;
    TDibIG dib;
    p.dib = &dib;
    EXPECT_TRUE(v.Lee_Zona_Ex(TRectIG(x, y, x + w, y + h), TRectIG(0, 0, ancho, alto), p)) << f << p.error.c_str();
    EXPECT_EQ(dib.Width(), ancho);
    EXPECT_EQ(dib.AbsHeight(), alto);
    return Rgb(dib);
  }
  varno_test::TempDir dir;
};

TEST_F(PlugInsImagen, ZonesEqualTheCropOfConvert) {
  const std::string base = dir.file("base.png");
  // The "!" forces the size whatever the aspect ratio. 331x217 isn't a multiple of the 64x32 tiles
  // used below, so the last column and row of tiles are partial.
  Sh("convert rose: -resize 331x217! '" + base + "'");
  struct Caso {
    const char* fichero;
    const char* hacer;  // convert options from the base picture
    double psnr;        // 0: exact
  } casos[] = {
      {"rgb.png", "", 0},
      {"pal.png", "-colors 50 PNG8:", 0},
      {"gris.png", "-colorspace Gray -type Grayscale", 0},
      {"interlaced.png", "-interlace PNG", 0},
      {"strips.tif", "-define tiff:rows-per-strip=7 -compress zip", 0},
      {"tiles.tif", "-define tiff:tile-geometry=64x32 -compress lzw", 0},
      {"pal.tif", "-colors 30 -type Palette", 0},
      {"foto.jpg", "-quality 92", 40},
      {"progresiva.jpg", "-quality 92 -interlace JPEG", 40},
  };
  for (const Caso& c : casos) {
    const std::string f = dir.file(c.fichero);
    std::string salida = f;
    std::string prefijo = c.hacer;
    // "PNG8:" is a prefix of the output name, not an option, so it moves from the options to the
    // file name. f stays the plain path, which is what gets read afterwards.
    size_t dos = prefijo.find("PNG8:");
    if (dos != std::string::npos) {
      prefijo.erase(dos);
      salida = "PNG8:" + f;
    }
    Sh("convert '" + base + "' " + prefijo + " '" + salida + "'");
    struct Z {
      // The whole picture; an inner zone that crosses tile borders both ways (x 37 to 136, y 21 to
      // 81); and one that ends exactly at the lower right corner, 300+31 by 200+17.
      int x, y, w, h;
    } zonas[] = {{0, 0, 331, 217}, {37, 21, 100, 61}, {300, 200, 31, 17}};
    for (const Z& z : zonas) {
      char crop[64];
      std::snprintf(crop, sizeof crop, "-crop %dx%d+%d+%d +repage", z.w, z.h, z.x, z.y);
      // Taken from the encoded file, not from the base picture, so JPEG losses are in both sides
      // and only the decoding is compared.
      const std::string esperado = Convert(f, crop);
      const std::string leido = Zona(f, z.x, z.y, z.w, z.h, z.w, z.h);
      // Must come before the contents, because Diferencia says nothing about a difference in
      // length.
      ASSERT_EQ(leido.size(), esperado.size()) << c.fichero;
      if (c.psnr == 0) EXPECT_TRUE(leido == esperado) << c.fichero << " " << crop << " " << Diferencia(leido, esperado);
      else EXPECT_GE(Psnr(leido, esperado), c.psnr) << c.fichero << " " << crop;
    }
  }
  // A reduced JPEG zone, decoded at 1/4 by the DCT, still looks like the picture.
  const std::string jpg = dir.file("foto.jpg");
  // 328x216 is the largest zone from the corner that divides exactly by 4, into 82x54. The two
  // sides reduce by different methods, hence a limit well under the 40 of full-size zones.
  EXPECT_GE(Psnr(Zona(jpg, 0, 0, 328, 216, 82, 54), Convert(jpg, "-crop 328x216+0+0 +repage -scale 82x54!")), 22);
}

TEST_F(PlugInsImagen, ReducedTiffZonesComeFromItsOverviews) {
  const std::string f = dir.file("ovr.tif");
  Sh("convert rose: -resize 512x256! -define tiff:tile-geometry=64x64 '" + dir.file("src.tif") + "'");
  Sh("gdal_translate -q -co TILED=YES -co BLOCKXSIZE=64 -co BLOCKYSIZE=64 '" + dir.file("src.tif") + "' '" + f + "'");
  // Adds reductions of 256x128 and 128x64 inside the same file, which convert addresses as pages
  // [1] and [2] after the picture itself, [0].
  Sh("gdaladdo -q -r average '" + f + "' 2 4");
  // A quarter-size zone is the second overview's pixels, one for one.
  EXPECT_TRUE(Zona(f, 0, 0, 512, 256, 128, 64) == Convert(f + "[2]", ""));
  // Half size: the zone at (256,128) starts at (128,64) in the first overview, so the offset must
  // be scaled as well as the size.
  EXPECT_TRUE(Zona(f, 256, 128, 256, 128, 128, 64) == Convert(f + "[1]", "-crop 128x64+128+64 +repage"));
  // Full size still comes from the picture itself.
  EXPECT_TRUE(Zona(f, 10, 20, 64, 32, 64, 32) == Convert(f + "[0]", "-crop 64x32+10+20 +repage"));
}

TEST_F(PlugInsImagen, WrittenPicturesPassIdentify) {
  TDibIGformat d;
  // An odd width makes 24-bit rows of 291 bytes, which a DIB pads to 292, so a writer that forgets
  // the padding would skew the picture.
  d.Crea(97, -45, 32, 0, nullptr, false);
  for (int y = 0; y < 45; y++)
    for (int x = 0; x < 97; x++)
      d.SetPixel(x, y, TColorIG((uint32_t)((x * 5) | (y * 9) << 8 | ((x + y) * 3 % 256) << 16)), 128 + x % 128);
  // The identify text is compared as a prefix. The 8-bit cases give only the size, leaving the
  // channel names open, and the 32-bit JPEG expects plain srgb because the format has no alpha.
  struct Caso {
    const char* fichero;
    int bits;
    const char* identify;
    double psnr;
  } casos[] = {{"a.png", 32, "97x45 srgba", 0}, {"b.png", 24, "97x45 srgb", 0}, {"c.tif", 24, "97x45 srgb", 0},
               {"d.tif", 32, "97x45 srgba", 0}, {"e.jpg", 24, "97x45 srgb", 40}, {"f.jpg", 32, "97x45 srgb", 40},
               {"g.png", 8, "97x45 ", 0},        {"h.tif", 8, "97x45 ", 0}};
  for (const Caso& c : casos) {
    TDibIGformat copia;
    // Each case starts from a fresh copy, so conversions don't pile up and d stays at 32 bits for
    // the failed writes at the end.
    ASSERT_TRUE(copia.Asigna(d, false));
    if (c.bits == 24) copia.ConvertDIB_Bits(24, -1);
    if (c.bits == 8) {
      copia.ConvertDIB_Bits(24, -1);
      std::vector<uint32_t> pal(256);
      // A grey ramp: entry 128 is 0x808080.
      for (int i = 0; i < 256; i++) pal[(size_t)i] = (uint32_t)(i * 0x010101);
      copia.ConvertDIB_a_Paleta(8, 256, pal.data(), nullptr);
    }
    const std::string f = dir.file(c.fichero);
    DString e;
    ASSERT_TRUE(copia.Guarda(f.c_str(), e, nullptr)) << c.fichero << " " << e.c_str();
    varno_test::RunResult r = varno_test::Run("identify -format '%wx%h %[channels]' '" + f + "'");
    EXPECT_EQ(r.status, 0) << c.fichero;
    EXPECT_EQ(r.output.rfind(c.identify, 0), 0u) << c.fichero << ": " << r.output;
    // What the picture holds, as another program reads it.
    TDibIGformat rgb;
    // The reference is the converted copy, not d: after the reduction to a grey palette, the file
    // can only hold what the copy holds.
    ASSERT_TRUE(rgb.Asigna(copia, false));
    if (rgb.Bits_Per_Pixel() != 24) rgb.ConvertDIB_Bits(24, -1);
    // Drops the alpha channel without blending, so the stored colours themselves are compared.
    const std::string leido = Convert(f, "-alpha off");
    if (c.psnr == 0) EXPECT_TRUE(leido == Rgb(rgb)) << c.fichero;
    else EXPECT_GE(Psnr(leido, Rgb(rgb)), c.psnr) << c.fichero;
  }
  // A failed write keeps the previous file (its temporary name is taken by a folder).
  for (const char* f : {"a.png", "c.tif", "e.jpg"}) {
    const std::string antes = varno_test::ReadFile(dir.file(f));
    // The single quotes keep the shell from expanding "$$" into its process number.
    Sh("mkdir '" + dir.file(f) + ".$$$'");
    DString e;
    EXPECT_FALSE(d.Guarda(dir.file(f).c_str(), e, nullptr)) << f;
    EXPECT_TRUE(e.strlen() > 0) << f;
    EXPECT_EQ(varno_test::ReadFile(dir.file(f)), antes) << f;
  }
}

TEST_F(PlugInsImagen, GeoTiffsCalibrateToTheirCorners) {
  Registro_Iniciado();
  Sh("convert -size 200x100 xc:gray '" + dir.file("plain.tif") + "'");
  struct Caso {
    const char* fichero;
    const char* srs;
    // Upper left x and y, then lower right x and y. In the UTM cases, 10000 by 5000 m over 200x100
    // pixels makes 50 m a pixel.
    const char* ullr;
    bool utm;
  } casos[] = {{"utm.tif", "EPSG:32631", "430000 4620000 440000 4615000", true},
               {"sur.tif", "EPSG:32723", "600000 7400000 610000 7395000", true},
               {"grados.tif", "EPSG:4326", "2.1 41.5 2.3 41.4", false}};
  for (const Caso& c : casos) {
    const std::string f = dir.file(c.fichero);
    Sh("gdal_translate -q -a_srs " + std::string(c.srs) + " -a_ullr " + c.ullr + " '" + dir.file("plain.tif") + "' '" +
       f + "'");
    DString texto, error;
    // Two steps: the plug-in turns the file's georeference into calibration text, and the map then
    // parses that text into its points.
    ASSERT_TRUE(ListaMapasPlugIn.GetCalibracionMapa(TStringNomFitx(f.c_str()), texto, error)) << error.c_str();
    TMapa m(nullptr);
    bool proyeccion = false;
    ASSERT_TRUE(m.Lee_Chart_IMP2_str(TStringNomFitx(f.c_str()), texto, error, proyeccion)) << error.c_str();
    EXPECT_EQ(m.BitmapWidth, 200);
    EXPECT_EQ(m.BitmapHeight, 100);
    // gdalinfo's corners: upper left, upper right, lower right, lower left.
    std::vector<double> g = mapa_prueba::Numeros_gdalinfo(
        f, "c=d['cornerCoordinates']\nfor k in ('upperLeft','upperRight','lowerRight','lowerLeft'): print(*c[k])\n");
    // The loop below reads up to g[7], so a short answer has to stop the test here.
    ASSERT_EQ(g.size(), 8u) << c.fichero;
    // Same order as the corners asked of gdalinfo. They are outer edges, so the lower right is
    // (200,100) and not the last pixel, (199,99).
    const double px[4][2] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    for (int i = 0; i < 4; i++) {
      const TPuntoUnion& p = m.Puntos[i];
      EXPECT_FLOAT_EQ(p.x, (float)px[i][0]);
      EXPECT_FLOAT_EQ(p.y, (float)px[i][1]);
      if (c.utm) {
        TPuntoUTM u;
        // Asked for in the map's own datum, so that no datum shift enters the comparison.
        ASSERT_TRUE(p.coordenadas.A_UTM(u, m.Datum));
        EXPECT_NEAR(u.x, g[2 * i], 0.01) << c.fichero << " corner " << i;
        EXPECT_NEAR(u.y, g[2 * i + 1], 0.01) << c.fichero << " corner " << i;
      } else {
        TPuntoGrados d;
        ASSERT_TRUE(p.coordenadas.A_Grados(d, m.Datum));
        // 1e-7 degrees is about 1 cm on the ground, in line with the 0.01 m allowed for UTM.
        EXPECT_NEAR(d.x, g[2 * i], 1e-7) << c.fichero << " corner " << i;
        EXPECT_NEAR(d.y, g[2 * i + 1], 1e-7) << c.fichero << " corner " << i;
      }
    }
  }
  // A TIFF without georeference, or on another system, has no calibration.
  DString texto, error;
  EXPECT_FALSE(ListaMapasPlugIn.GetCalibracionMapa(TStringNomFitx(dir.file("plain.tif").c_str()), texto, error));
  Sh("gdal_translate -q -a_srs EPSG:25831 -a_ullr 430000 4620000 440000 4615000 '" + dir.file("plain.tif") + "' '" +
     dir.file("etrs.tif") + "'");
  // The corners are those of utm.tif, so the reference system is the only thing that can make this
  // one fail.
  EXPECT_FALSE(ListaMapasPlugIn.GetCalibracionMapa(TStringNomFitx(dir.file("etrs.tif").c_str()), texto, error));
  EXPECT_TRUE(error.strlen() > 0);
}

}  // namespace
