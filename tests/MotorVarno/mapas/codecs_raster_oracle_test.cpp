// PNG, JPEG and TIFF through the image files, against ImageMagick and Pillow, from files,
// zip members and a real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_internet.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "support/TestSupport.h"
#include "support/PlugInsImagen.h"

namespace {

using varno_test::Rgb;

// The rgb: output is bare interleaved samples, three bytes a pixel with no header and no alpha, so
// it can be compared byte for byte with what Rgb() returns.
std::string Convert(const std::string& f) { return varno_test::Run("convert '" + f + "' -depth 8 rgb:-").output; }

// The path travels as argv[1], so it needs shell quotes but no Python escaping, while modo is
// pasted into the script text. "RGB" yields three bytes a pixel and "RGBA" four.
std::string Pillow(const std::string& f, const char* modo = "RGB") {
  return varno_test::Run(std::string(varno_test::Python()) +
                         " -c \"import sys; from PIL import Image; "
                         "sys.stdout.buffer.write(Image.open(sys.argv[1]).convert('" +
                         modo + "').tobytes())\" '" + f + "'")
      .output;
}

using varno_test::Psnr;

// One temporary directory per test serves as workspace, temporary folder and download folder at
// once, so a test can list everything the image code leaves behind.
class Codecs : public ::testing::Test {
 protected:
  void SetUp() override {
    varno_test::Carga_PlugIns_Imagen();
    Enlaza_Temporales_Imagenes();
    temporal_antes = Config.directorios.Temporal.Get();
    Config.directorios.Temporal = dir.path().c_str();
    Config.directorios.dir_downloads = dir.path().c_str();
    Config.internet.Save_Downloads_Permanent = false;
    // ImageMagick's built-in rose, 70 x 46 pixels, is the reference picture. rosa keeps its pixels
    // as decoded by our own reader, so the tests that compare against rosa lean on PNG reading
    // being right; FilesOfOtherProgramsRead checks that independently against convert.
    ASSERT_EQ(varno_test::Run("convert rose: " + dir.file("rose.png")).status, 0);
    TDibIGformat r;
    DString e;
    ASSERT_TRUE(r.Lee(dir.file("rose.png").c_str(), e, nullptr, nullptr)) << e.c_str();
    rosa = Rgb(r);
  }
  void TearDown() override {
    // The temporary files go first, while the setting still names this test's folder; dir itself
    // is destroyed after TearDown.
    GestorArchivosTemporales.Borra_Todos();
    Config.directorios.Temporal = temporal_antes.c_str();
  }
  varno_test::TempDir dir;
  DString temporal_antes;
  std::string rosa;
};

}  // namespace

TEST_F(Codecs, FilesOfOtherProgramsRead) {
  VARNO_REQUIRE_TOOL("convert");
  const char* ordenes[] = {"rose: a.png", "rose: -alpha set -channel A -evaluate set 50% b.png",
                           "rose: -colors 20 -type Palette c.png", "rose: -colorspace Gray d.png", "rose: a.jpg",
                           "rose: a.tif", "rose: -alpha set -channel A -evaluate set 50% -compress LZW b.tif", "rose: -colorspace Gray c.tif"};
  for (const char* o : ordenes) {
    std::string cmd = std::string("cd '") + dir.path() + "' && convert " + o;
    ASSERT_EQ(varno_test::Run(cmd).status, 0) << o;
    // The output name is the last word of the command: "rose: -colors 20 -type Palette c.png"
    // gives "c.png". A new entry must therefore end in its file name, without spaces.
    std::string f = dir.file(std::string(o).substr(std::string(o).rfind(' ') + 1));
    TDibIGformat d;
    DString e;
    ASSERT_TRUE(d.Lee(f.c_str(), e, nullptr, nullptr)) << o << " " << e.c_str();
    EXPECT_EQ(d.Width(), 70) << o;
    // Both sides decode the same file, so even the lossy JPEG has to match exactly; the original
    // rose plays no part here.
    EXPECT_TRUE(Rgb(d) == Convert(f)) << o;
    // The two commands with "-alpha" must load as 32 bits. Byte 3 is the alpha of the first pixel,
    // and 50% of 255 is 127.5, hence 128 with a tolerance of 1.
    if (std::string(o).find("alpha") != std::string::npos) {
      ASSERT_EQ(d.Bits_Per_Pixel(), 32) << o;
      EXPECT_NEAR(d.GetBits()[3], 128, 1) << o;
    }
  }
}

TEST_F(Codecs, OurFilesReadElsewhere) {
  VARNO_REQUIRE_TOOL("convert");
  TDibIGformat d;
  DString e;
  ASSERT_TRUE(d.Lee(dir.file("rose.png").c_str(), e, nullptr, nullptr));
  for (const char* n : {"o.png", "o.tif", "o.jpg"}) {
    ASSERT_TRUE(d.Guarda(dir.file(n).c_str(), e, nullptr)) << n << " " << e.c_str();
    // JPEG loses detail, so it is judged by its signal-to-noise ratio; with a peak of 255, 40 dB
    // is a mean squared error of about 6.5. PNG and TIFF must return identical bytes.
    if (std::string(n) == "o.jpg") {
      EXPECT_GE(Psnr(Pillow(dir.file(n)), rosa), 40.0);
    } else {
      EXPECT_TRUE(Pillow(dir.file(n)) == rosa) << n;
      EXPECT_TRUE(Convert(dir.file(n)) == rosa) << n;
    }
  }
  // A 32-bit image keeps its alpha in PNG and TIFF; a palette image keeps its colours.
  TDibIG a;
  // A height of -1 is a single row stored top-down. Two pixels of four bytes make the 8 bytes
  // copied next.
  ASSERT_TRUE(a.Crea(2, -1, 32, 0, nullptr, false));
  std::memcpy(a.GetBits(), "\x10\x20\x30\x40\x50\x60\x70\xFF", 8);
  TDibIGformat af;
  ASSERT_TRUE(af.Asigna(a, false));
  for (const char* n : {"a.png", "a.tif"}) {
    ASSERT_TRUE(af.Guarda(dir.file(n).c_str(), e, nullptr)) << e.c_str();
    // Pixels lie in memory as blue, green, red, alpha, so 10 20 30 40 comes back from Pillow as 30
    // 20 10 40. The explicit length of 8 keeps the comparison independent of zero bytes.
    EXPECT_EQ(Pillow(dir.file(n), "RGBA"), std::string("\x30\x20\x10\x40\x70\x60\x50\xFF", 8)) << n;
  }
  // Palette entries are written 0xRRGGBB. The indices 1, 0, 1 set below must therefore read back
  // as A0B0C0, 102030, A0B0C0, which is nine bytes.
  const uint32_t tabla[2] = {0x102030, 0xA0B0C0};
  TDibIGformat p;
  ASSERT_TRUE(p.Crea(3, -1, 8, 2, tabla, false));
  p.SetPixel(0, 0, 1);
  p.SetPixel(1, 0, 0);
  p.SetPixel(2, 0, 1);
  for (const char* n : {"p.png", "p.tif"}) {
    ASSERT_TRUE(p.Guarda(dir.file(n).c_str(), e, nullptr)) << e.c_str();
    EXPECT_EQ(Pillow(dir.file(n)), std::string("\xA0\xB0\xC0\x10\x20\x30\xA0\xB0\xC0", 9)) << n;
  }
}

TEST_F(Codecs, TypeOptionZipMembersAndHeaders) {
  VARNO_REQUIRE_TOOL("zip");
  ASSERT_EQ(varno_test::Run("cd '" + dir.path() + "' && cp rose.png photo.dat && zip -q maps.zip rose.png").status, 0);
  TDibIGformat d;
  DString e;
  // photo.dat holds the same bytes as rose.png, but its extension names no image format, so the
  // read fails until /ftype=png states the type.
  EXPECT_FALSE(d.Lee(dir.file("photo.dat").c_str(), e, nullptr, nullptr));
  ASSERT_TRUE(d.Lee(dir.file("photo.dat").c_str(), e, nullptr, "/ftype=png")) << e.c_str();
  EXPECT_TRUE(Rgb(d) == rosa);
  // A zip member can be addressed with "!/" after the archive or with a plain "/", as if the
  // archive were a folder; both forms must give the same pixels.
  ASSERT_TRUE(d.Lee((dir.file("maps.zip") + "!/rose.png").c_str(), e, nullptr, nullptr)) << e.c_str();
  EXPECT_TRUE(Rgb(d) == rosa);
  ASSERT_TRUE(d.Lee(dir.file("maps.zip/rose.png").c_str(), e, nullptr, nullptr)) << e.c_str();
  EXPECT_TRUE(Rgb(d) == rosa);
  int w, h, b;
  ASSERT_TRUE(TDibIGformat::Lee_Cabecera_File(dir.file("rose.png").c_str(), w, h, b));
  EXPECT_EQ(w, 70);
  // The header call keeps the sign of the height: -46 means 46 rows stored from the top down.
  EXPECT_EQ(h, -46);
  EXPECT_EQ(b, 24);
  // Damaged data is refused with the codec's words.
  varno_test::WriteFile(dir.file("bad.png"), std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, 'x'));
  EXPECT_FALSE(d.Lee(dir.file("bad.png").c_str(), e, nullptr, nullptr));
  // rfind with position 0 can match at the very start alone, which makes this a "starts with"
  // test; the codec's own text follows the prefix.
  EXPECT_EQ(std::string(e.c_str()).rfind("Error reading PNG: ", 0), 0u) << e.c_str();
}

TEST_F(Codecs, TiffWrittenInStripes) {
  TDibIGformat g;
  DString e;
  int bits = 24, a = 0, b = 0, c = 0;
  bool celdas = true;
  ASSERT_TRUE(g.CreateBig(dir.file("big.tif").c_str(), 70, -46, bits, 0, nullptr, 0, nullptr, celdas, a, b, c, e,
                          nullptr))
      << e.c_str();
  TDibIGformat r;
  ASSERT_TRUE(r.Lee(dir.file("rose.png").c_str(), e, nullptr, nullptr));
  // The stripes start at rows 0, 20 and 40 and hold 20, 20 and 6 rows, so the last one is shorter
  // than the others.
  for (int y0 = 0; y0 < 46; y0 += 20) {
    int h = std::min(20, 46 - y0);
    TDibIG franja;
    ASSERT_TRUE(r.Copia_Trozo(franja, TRectIG(0, y0, 70, y0 + h)));
    ASSERT_TRUE(g.SaveNextLines(franja, e, nullptr)) << e.c_str();
    struct stat st;
    EXPECT_NE(::stat(dir.file("big.tif").c_str(), &st), 0);  // not there until whole
  }
  // All 46 rows have been handed over by now, yet the file appears under its name through this
  // call.
  ASSERT_TRUE(g.CloseSaving(false, e, nullptr)) << e.c_str();
  EXPECT_TRUE(Pillow(dir.file("big.tif")) == rosa);
}

TEST_F(Codecs, HttpImagesCachedUnderTheirAddress) {
  // Two different pictures share the name rose.png in different folders; the negated one exposes a
  // cache keyed by file name instead of by address.
  ASSERT_EQ(varno_test::Run("mkdir -p '" + dir.file("www/b") + "' && cp '" + dir.file("rose.png") + "' '" +
                            dir.file("www/rose.png") + "' && convert rose: -negate '" + dir.file("www/b/rose.png") + "'")
                .status,
            0);
  // Port 0 lets the system choose a free port. -u turns off Python's buffering so the line naming
  // that port reaches the log at once, and "echo $!" prints the process id needed to stop the
  // server.
  std::string pid = varno_test::Run("cd '" + dir.file("www") + "' && " + varno_test::Python() +
                                    " -u -m http.server 0 --bind 127.0.0.1 > '" + dir.file("log") +
                                    "' 2>&1 & echo $!")
                        .output;
  int puerto = 0;
  // Up to 20 s: a loaded machine may take long to start the server.
  for (int i = 0; i < 800 && !puerto; i++) {
    std::string log = varno_test::ReadFile(dir.file("log"));
    size_t p = log.find(" port ");
    // The marker " port " is six characters long, so p + 6 is the first digit, and atoi stops at
    // the blank after the number.
    if (p != std::string::npos) puerto = std::atoi(log.c_str() + p + 6);
    if (!puerto) usleep(25000);
  }
  ASSERT_GT(puerto, 0);
  std::string base = "http://127.0.0.1:" + std::to_string(puerto);
  TDibIGformat d;
  DString e;
  ASSERT_TRUE(d.Lee((base + "/rose.png").c_str(), e, nullptr, nullptr)) << e.c_str();
  EXPECT_TRUE(Rgb(d) == rosa);
  // The temporary copy sits in the private folder.
  struct stat st;
  ASSERT_EQ(::stat(GestorArchivosTemporales.Carpeta().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // Downloads past the size limit stop and are refused.
  int64_t tope = TDibIGformat::max_descarga;
  // The limit is a static member shared by every image, so it is put back after the check. 1000
  // bytes is less than the picture needs.
  TDibIGformat::max_descarga = 1000;
  EXPECT_FALSE(d.Lee((base + "/b/rose.png").c_str(), e, nullptr, nullptr));
  EXPECT_EQ(std::string(e.c_str()).rfind("Error: the image is too large to download: ", 0), 0u) << e.c_str();
  TDibIGformat::max_descarga = tope;

  // Kept downloads: one file per address, used again only for that address.
  Config.internet.Save_Downloads_Permanent = true;
  ASSERT_TRUE(d.Lee((base + "/rose.png").c_str(), e, nullptr, nullptr)) << e.c_str();
  ASSERT_TRUE(d.Lee((base + "/b/rose.png").c_str(), e, nullptr, nullptr)) << e.c_str();
  EXPECT_FALSE(Rgb(d) == rosa);  // the same file name at another address is another image
  // Kept copies are named with 40 hexadecimal digits plus the extension, so rose.png in the same
  // folder is not counted. Two addresses give two files, although /rose.png had been read before.
  EXPECT_EQ(varno_test::Run("ls '" + dir.path() + "' | grep -c '^[0-9a-f]\\{40\\}\\.png$'").output, "2\n");
  ::kill(std::atoi(pid.c_str()), SIGTERM);
  // With the server gone the kept copy still serves its address; another address fails.
  usleep(100000);
  ASSERT_TRUE(d.Lee((base + "/rose.png").c_str(), e, nullptr, nullptr)) << e.c_str();
  EXPECT_FALSE(d.Lee((base + "/other.png").c_str(), e, nullptr, nullptr));
  Config.internet.Save_Downloads_Permanent = false;
}
