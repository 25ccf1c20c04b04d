#include "ModulosComunes/dibujo/TDibIGformat.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "ModulosComunes/config/configuracion.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "support/TestSupport.h"

namespace {

// A bitmap of a few colours to write and read.
void Muestra(TDibIG& d, int w, int h, int bits) {
  ASSERT_TRUE(d.Crea(w, -h, bits, 0, nullptr, false));
  for (int64_t i = 0; i < d.BitsSize(); i++) d.GetBits()[i] = (uint8_t)(i * 13 + 5);
}

// A stand-in plug-in for the extension "xyz": records how it was called and what it saw of
// the file it was handed.
struct PlugInPrueba : TVisorGrandesBitmaps {
  static inline std::string nombre;
  static inline int modo_carpeta = -1, modo_fichero = -1;
  static inline bool pide_cache = false;
  static inline bool recomienda_todo = true;
  TDibIG img;
  void Deletea() override {}
  bool Abre(const TStringNomFitx& n, DString& error, bool, const char*) override {
    nombre = n.c_str();
    struct stat st;
    const uint8_t* datos;
    int64_t largo;
    if (!TDibIGformat::Bloque_Memoria(n.c_str(), datos, largo) && ::stat(n.c_str(), &st) != 0) {
      error = "missing";
      return false;
    }
    modo_carpeta = ::stat(n.npath().c_str(), &st) == 0 ? (int)(st.st_mode & 0777) : -1;
    modo_fichero = ::stat(n.c_str(), &st) == 0 ? (int)(st.st_mode & 0777) : -1;
    Muestra(img, 600, 400, 24);
    ancho = 600;
    alto = -400;
    return true;
  }
  bool Lee_Zona_Ex(const TRectIG& z, const TRectIG& d, TParamsSubTDib& p) override {
    return img.Genera_SubTdib_dir(z, d, *p.dib, false, nullptr);
  }
  bool RecomendableLeerloTodo() override { return recomienda_todo; }
  int Bits_Per_Pixel() override { return 24; }
};

class TDibIGformatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previos = EnlacesImagen;
    EnlacesImagen.ajustes = &ajustes;
    EnlacesImagen.es_fichero_raster = [](const TStringNomFitx& n, bool) { return n.es_extension("xyz"); };
    EnlacesImagen.nuevo_visor_plugin = []() -> TVisorGrandesBitmaps* { return new PlugInPrueba; };
    EnlacesImagen.usar_cache_params = [](TVisorGrandesBitmaps*, TParamsCacheRaster&) { return PlugInPrueba::pide_cache; };
    PlugInPrueba::pide_cache = false;
    PlugInPrueba::recomienda_todo = true;
  }
  void TearDown() override { EnlacesImagen = previos; }

  varno_test::TempDir dir;
  TConfiguracion ajustes{"prueba", 1};
  TstringConfig temporal{"Directorios", "Temporal", &ajustes, dir.path().c_str()};
  TEnlacesImagen previos;
};

}  // namespace

TEST_F(TDibIGformatTest, DispatchByExtensionAndType) {
  TDibIG d;
  Muestra(d, 3, 2, 24);
  ASSERT_TRUE(d.SaveFile_BMP(dir.file("photo.JPG").c_str(), nullptr));
  TDibIGformat f;
  DString e;
  EXPECT_FALSE(f.Lee(dir.file("photo.JPG").c_str(), e, nullptr, nullptr));
  EXPECT_EQ(std::string(e.c_str()), "Unknown bitmap file extension: " + dir.file("photo.JPG"));
  ASSERT_TRUE(f.Lee(dir.file("photo.JPG").c_str(), e, nullptr, "/ftype=bmp;rest")) << e.c_str();
  EXPECT_EQ(f.GetPixel(1, 1), d.GetPixel(1, 1));
  EXPECT_STREQ(f.NomFitx.c_str(), dir.file("photo.JPG").c_str());

  // Only the lower-case schemes are downloaded: a name in capitals is a local name.
  EXPECT_FALSE(f.Lee("HTTP://127.0.0.1:9/a.bmp", e, nullptr, nullptr));
  EXPECT_STREQ(e.c_str(), "Error: File not found: HTTP://127.0.0.1:9/a.bmp");
  // https addresses go to the download (which here has no temporary folder to go to).
  EXPECT_FALSE(f.Lee("https://127.0.0.1:9/a.bmp", e, nullptr, nullptr));
  EXPECT_STREQ(e.c_str(), "Error: no temporary folder for the download of https://127.0.0.1:9/a.bmp");

  int w, h, b;
  ASSERT_TRUE(TDibIGformat::Lee_Cabecera_File(dir.file("a.bmp").c_str(), w, h, b) == false);
  ASSERT_TRUE(d.SaveFile_BMP(dir.file("a.bmp").c_str(), nullptr));
  ASSERT_TRUE(TDibIGformat::Lee_Cabecera_File(dir.file("a.bmp").c_str(), w, h, b));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, -2);
  EXPECT_EQ(b, 24);
}

TEST_F(TDibIGformatTest, WritingConvertsACopy) {
  TDibIGformat d;
  Muestra(d, 4, 3, 32);
  DString e("untouched");
  ASSERT_TRUE(d.Guarda(dir.file("a.bmp").c_str(), e, nullptr));
  EXPECT_EQ(d.Bits_Per_Pixel(), 32);  // the caller's bitmap keeps its depth
  TDibIG r;
  ASSERT_TRUE(r.ReadFile_BMP(dir.file("a.bmp").c_str(), e, nullptr));
  EXPECT_EQ(r.Bits_Per_Pixel(), 24);
  EXPECT_EQ(r.GetPixel(3, 2), d.GetPixel(3, 2));

  d.premultiplicado = true;
  EXPECT_FALSE(d.Guarda(dir.file("b.bmp").c_str(), e, nullptr));
  EXPECT_STREQ(e.c_str(), "Cannot save PreMultiplied Images");
  EXPECT_TRUE(d.Guarda(dir.file("b.cbmp").c_str(), e, nullptr));
  d.premultiplicado = false;
  e = "untouched";
  EXPECT_FALSE(d.Guarda(dir.file("c.ecw").c_str(), e, nullptr));
  EXPECT_STREQ(e.c_str(), "untouched");
  EXPECT_FALSE(d.Guarda(dir.file("c.qqq").c_str(), e, nullptr));
  EXPECT_STREQ(e.c_str(), "Error saving image: Extension not recognized: c.qqq");

  // GIF refuses what the format cannot hold or a place it cannot write, saying which.
  TDibIGformat ancho;
  ASSERT_TRUE(ancho.Crea(65536, 1, 8, 256, nullptr, false));
  EXPECT_FALSE(ancho.Guarda(dir.file("ancho.gif").c_str(), e, nullptr));
  EXPECT_NE(std::string(e.c_str()).find("65535"), std::string::npos) << e.c_str();
  EXPECT_FALSE(d.Guarda(dir.file("no/such/a.gif").c_str(), e, nullptr));
  EXPECT_NE(std::string(e.c_str()).find("no/such/a.gif"), std::string::npos) << e.c_str();
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(dir.file("ancho.gif").c_str()));

  // The own raster format, with its reader unbound, says clearly that it is missing.
  varno_test::WriteFile(dir.file("m.rmap"), "x");
  TDibIGformat l;
  EXPECT_FALSE(l.Lee(dir.file("m.rmap").c_str(), e, nullptr, nullptr));
  EXPECT_NE(std::string(e.c_str()).find("cannot be"), std::string::npos) << e.c_str();
}

// DEM9 tiles and tiled folders have no layout to read: every file of theirs, whatever it
// holds, is refused with a text naming it, and no picture is left behind.
TEST_F(TDibIGformatTest, Dem9TilesAndTiledFoldersAreRefusedWithTheirName) {
  const std::string grande(1 << 20, '\x7f');
  struct Caso {
    const char* fichero;
    const char* contenido;  // null: no file
    size_t largo;
    const char* texto;
    const char* opciones;
  } casos[] = {
      {"no.dem9", nullptr, 0, "Error: File not found: no.dem9", nullptr},
      {"vacio.dem9", "", 0, "Error: DEM9 elevation tiles are not supported: vacio.dem9", nullptr},
      {"basura.DEM9", "\0\x80\0\x80\xff\xff", 6, "Error: DEM9 elevation tiles are not supported: basura.DEM9", nullptr},
      {"grande.dem9", grande.data(), grande.size(), "Error: DEM9 elevation tiles are not supported: grande.dem9", nullptr},
      {"no.rmapt", nullptr, 0, "Error: File not found: no.rmapt", nullptr},
      {"t.rmapt", "<VarnoxisRasterTiled/>", 22,
       "Error: tiled raster folders (RMAPT, RTILE) are not supported: t.rmapt", nullptr},
      {"t.RTILE", "x", 1, "Error: tiled raster folders (RMAPT, RTILE) are not supported: t.RTILE", "/nocache"},
      {"t.rtile", "x", 1, "Error: tiled raster folders (RMAPT, RTILE) are not supported: t.rtile", "/OnlyHeader"},
      // The extension given by the options decides, as for every format.
      {"t.bmp", "x", 1, "Error: DEM9 elevation tiles are not supported: t.bmp", "/ftype=dem9"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    if (c.contenido) varno_test::WriteFile(dir.file(c.fichero), std::string(c.contenido, c.largo));
    TDibIGformat d;
    Muestra(d, 2, 2, 24);  // a previous picture goes
    DString e;
    EXPECT_FALSE(d.Lee(dir.file(c.fichero).c_str(), e, nullptr, c.opciones));
    EXPECT_STREQ(e.c_str(), c.texto);
    EXPECT_EQ(d.Width(), 0);
    EXPECT_FALSE(d.EsDinamico());
  }

  // A map's picture description: an "rtile" element is a tiled folder; anything else is not
  // a description of a picture at all.
  TItemXML rtile, otro;
  rtile.nombre = "rtile";
  rtile.NewItem("VarnoxisRasterTiled");
  otro.nombre = "picture";
  otro.NewItem("VarnoxisRasterTiled");
  TDibIGformat d;
  DString e;
  EXPECT_FALSE(d.Lee_XML(rtile, "/maps/m.imp", e, nullptr));
  EXPECT_STREQ(e.c_str(), "Error: tiled raster folders (RMAPT, RTILE) are not supported: m.imp");
  EXPECT_FALSE(d.Lee_XML(otro, "/maps/m.imp", e, nullptr));
  EXPECT_STREQ(e.c_str(), "Error: the picture description of the map is not an \"rtile\" element with one child: m.imp");

  // Writing: a tile of the DEM9 size is refused before any file is made, and an earlier file
  // of that name stays; another size is refused without a text.
  varno_test::WriteFile(dir.file("previo.dem9"), "previous");
  TDibIGformat alturas;
  ASSERT_TRUE(alturas.Crea(128, -128, 16, 565, nullptr, false));
  EXPECT_FALSE(alturas.Guarda(dir.file("previo.dem9").c_str(), e, nullptr));
  EXPECT_STREQ(e.c_str(), "Error: DEM9 elevation tiles are not supported: previo.dem9");
  EXPECT_EQ(varno_test::ReadFile(dir.file("previo.dem9")), "previous");
  EXPECT_FALSE(alturas.Guarda(dir.file("nuevo.dem9").c_str(), e, nullptr));
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(dir.file("nuevo.dem9").c_str()));
  TDibIGformat otra;
  ASSERT_TRUE(otra.Crea(128, -127, 16, 565, nullptr, false));
  DString intacto("untouched");
  EXPECT_FALSE(otra.Guarda(dir.file("b.dem9").c_str(), intacto, nullptr));
  EXPECT_STREQ(intacto.c_str(), "untouched");
}

TEST_F(TDibIGformatTest, ZipRetryExtractsIntoAPrivateFolder) {
  VARNO_REQUIRE_TOOL("zip");
  TDibIG d;
  Muestra(d, 3, 2, 24);
  ASSERT_TRUE(d.SaveFile_BMP(dir.file("tile.bmp").c_str(), nullptr));
  varno_test::WriteFile(dir.file("pic.xyz"), "not an image at all");
  varno_test::WriteFile(dir.file("odd.x$z"), "x");
  ASSERT_EQ(varno_test::Run("cd '" + dir.path() + "' && zip -q area.zip tile.bmp pic.xyz 'odd.x$z' && zip -q c.zip tile.bmp").status, 0);
  TDibIGformat f;
  DString e;
  ASSERT_TRUE(f.Lee(dir.file("area.zip/tile.bmp").c_str(), e, nullptr, nullptr)) << e.c_str();
  EXPECT_EQ(f.GetPixel(2, 1), d.GetPixel(2, 1));
  ASSERT_TRUE(f.Lee((dir.file("area") + "/tile.bmp").c_str(), e, nullptr, nullptr)) << e.c_str();

  // Retried through the archive, the member goes to a folder only the user may enter, as a
  // file nobody else made.
  ASSERT_TRUE(f.Lee((dir.file("area") + "/pic.xyz").c_str(), e, nullptr, nullptr)) << e.c_str();
  EXPECT_EQ(PlugInPrueba::modo_carpeta, 0700);
  EXPECT_EQ(PlugInPrueba::modo_fichero, 0600);
  EXPECT_EQ(TStringNomFitx(PlugInPrueba::nombre.c_str()).nom_fitx_ext(), "temp.xyz");
  EXPECT_EQ(TStringNomFitx(PlugInPrueba::nombre.c_str()).npath().strstr(dir.path().c_str()), 0);

  // Named as a member, the plug-in gets the member's bytes under an issued memory name.
  ASSERT_TRUE(f.Lee((dir.file("area.zip") + "!/pic.xyz").c_str(), e, nullptr, nullptr)) << e.c_str();
  EXPECT_EQ(PlugInPrueba::nombre.rfind("rmap:", 0), 0u);

  // An extension that is no plain word names no format; a CBMP is never retried.
  EXPECT_FALSE(f.Lee(dir.file("area.zip/odd.x$z").c_str(), e, nullptr, nullptr));
  EXPECT_NE(std::string(e.c_str()).find("/temp"), std::string::npos) << e.c_str();
  EXPECT_FALSE(f.Lee(dir.file("c.zip/tile.cbmp").c_str(), e, nullptr, nullptr));
  // Nothing is left behind.
  EXPECT_EQ(varno_test::Run("ls -A '" + dir.path() + "' | grep -c varno-zip").output, "0\n");
}

TEST_F(TDibIGformatTest, PlugInsReadWholeOrInZonesAndFromIssuedMemoryNames) {
  varno_test::WriteFile(dir.file("a.xyz"), "x");
  TDibIGformat f;
  DString e;
  ASSERT_TRUE(f.Lee(dir.file("a.xyz").c_str(), e, nullptr, "/nobits"));
  EXPECT_FALSE(f.Es_Ok(15));
  EXPECT_FALSE(f.EsDinamico());

  PlugInPrueba::pide_cache = true;
  ASSERT_TRUE(f.Lee(dir.file("a.xyz").c_str(), e, nullptr, "/notiles"));
  EXPECT_FALSE(f.EsDinamico());
  EXPECT_EQ(f.Width(), 600);

  ASSERT_TRUE(f.Lee(dir.file("a.xyz").c_str(), e, nullptr, "/forcetiles"));
  ASSERT_TRUE(f.EsDinamico());
  EXPECT_EQ(f.Height(), -400);
  TDibIG zona;
  TParamsSubTDib p;
  p.dib = &zona;
  TRectIG D(0, 0, 1000, 1000), Z(10, 20, 310, 220);
  ASSERT_TRUE(f.Genera_SubTdib2(D, Z, p));
  EXPECT_EQ(Z, TRectIG(0, 0, 300, 200));
  TRectIG vacia(5, 5, 5, 50);
  EXPECT_FALSE(f.Genera_SubTdib2(D, vacia, p));
  EXPECT_FALSE(f.FragmentaEnCeldas());
  int a = 0, b = 0, c = 0;
  bool celdas;
  EXPECT_FALSE(f.CreateBig(dir.file("o.bmp").c_str(), 2, 2, b, 0, nullptr, 0, nullptr, celdas, a, b, c, e, nullptr));
  EXPECT_STREQ(e.c_str(), "Error, bitmap should be void!");

  // Memory names resolve only as issued, with their own length, while registered.
  const uint8_t bloque[4] = {1, 2, 3, 4};
  DString n = TDibIGformat::Registra_Bloque_Memoria(bloque, 4, "png");
  const uint8_t* datos = nullptr;
  int64_t largo = 0;
  ASSERT_TRUE(TDibIGformat::Bloque_Memoria(n.c_str(), datos, largo));
  EXPECT_EQ(datos, bloque);
  EXPECT_EQ(largo, 4);
  char falso[64];
  std::snprintf(falso, sizeof falso, "rmap:%llu,4.png", (unsigned long long)(uintptr_t)bloque);
  EXPECT_FALSE(TDibIGformat::Bloque_Memoria(falso, datos, largo));
  DString otro(n);
  otro.Sustituye(',', ';');
  EXPECT_FALSE(TDibIGformat::Bloque_Memoria(otro.c_str(), datos, largo));
  TDibIGformat::Olvida_Bloque_Memoria(n.c_str());
  EXPECT_FALSE(TDibIGformat::Bloque_Memoria(n.c_str(), datos, largo));
}

TEST_F(TDibIGformatTest, CellsOfAWholeBitmap) {
  TDibIGformat f;
  Muestra(f, 700, 500, 24);
  TColorIG c = f.GetPixel(650, 450);
  ASSERT_TRUE(f.FragmentaEnCeldas());
  EXPECT_TRUE(f.EsDinamico());
  EXPECT_EQ(f.Width(), 700);
  EXPECT_EQ(f.GetPixel(650, 450), c);
  TDibIG celda;
  TParamsSubTDib p;
  p.dib = &celda;
  TRectIG D(0, 0, 256, 256), Z(512, 256, 768, 512);
  ASSERT_TRUE(f.Genera_SubTdib2(D, Z, p));
  EXPECT_EQ(celda.GetPixel(650 - 512, 450 - 256), c);
}

TEST_F(TDibIGformatTest, StripesAssembledInMemory) {
  TDibIGformat f;
  DString e;
  int bits = 24, a = 0, b = 0, c = 0;
  bool celdas = true;
  EXPECT_FALSE(f.CreateBig(dir.file("o.qqq").c_str(), 4, -3, bits, 0, nullptr, 0, nullptr, celdas, a, b, c, e, nullptr));
  EXPECT_STREQ(e.c_str(), "Unknown extension");
  ASSERT_TRUE(f.CreateBig(dir.file("o.bmp").c_str(), 4, -3, bits, 0, nullptr, 0, nullptr, celdas, a, b, c, e, nullptr));
  EXPECT_FALSE(celdas);
  EXPECT_EQ(a, -1);
  TDibIG franja, corta;
  Muestra(franja, 4, 3, 32);  // converted to the image's depth
  Muestra(corta, 4, 2, 24);
  EXPECT_FALSE(f.SaveNextLines(corta, e, nullptr));
  EXPECT_STREQ(e.c_str(), "Error in stripe size");
  ASSERT_TRUE(f.SaveNextLines(franja, e, nullptr));
  ASSERT_TRUE(f.CloseSaving(false, e, nullptr)) << e.c_str();
  TDibIG r;
  ASSERT_TRUE(r.ReadFile_BMP(dir.file("o.bmp").c_str(), e, nullptr));
  EXPECT_EQ(r.GetPixel(3, 2), franja.GetPixel(3, 2));

  TDibIGformat g;
  ASSERT_TRUE(g.CreateBig(dir.file("p.bmp").c_str(), 4, -3, bits, 0, nullptr, 0, nullptr, celdas, a, b, c, e, nullptr));
  EXPECT_FALSE(g.CloseSaving(true, e, nullptr));
  EXPECT_STREQ(e.c_str(), "STOP");
  struct stat st;
  EXPECT_NE(::stat(dir.file("p.bmp").c_str(), &st), 0);
}
