// Rasters read and written through plug-ins: the zone answers (drawn, empty, a picture file, an
// HTML page, a turned file, a failure), the options a plug-in hands back, "/ftype=", saving
// through the writable entries, the location question, the download service lent to
// plug-ins, and zones of rasters of three plug-ins read from eight threads.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "MotorVarno/mapas/PlugInRasters.h"
#include "MotorVarno/mapas/mapas_dll_priv.h"
#include "MotorVarno/mapas/plugins_prueba.h"

namespace {

// Packs the channels with red in the low byte, so Rgb(1, 2, 3) is 0x030201. Nothing is clipped: a
// channel over 255 would spill into the next one, so the callers keep values under 256 or reduce
// them with % 256 first.
TColorIG Rgb(int r, int g, int b) { return TColorIG((uint32_t)r | (uint32_t)g << 8 | (uint32_t)b << 16); }

// Gives each test the raster test plug-in next to the real picture plug-ins, so a zone answered as
// a picture file can be decoded on the same path the program uses.
class PlugInRasters : public PlugInsPrueba {
 protected:
  // The picture plug-ins are copied into the plug-in folder before Carga runs, so they are already
  // there when it loads. A failed assertion here makes gtest skip the test body instead of running
  // it without plug-ins.
  void SetUp() override {
    PlugInsPrueba::SetUp();
    Enlaza_PlugIns_Imagenes();
    // The picture plug-ins the program is built with, for pictures the tests write.
    for (const char* p : {"JPG", "PNG", "TIF"})
      Sh("cp '" + varno_test::BinaryDir() + "/plugins/VarnoPlugIn_" + p + ".so' '" + Carpeta() + "/'");
    ASSERT_EQ(Carga({"TestRaster"}), "");
  }
  // The temporary stream is destroyed at the end of its statement, so the text is flushed and
  // closed before the path goes to a reader. An existing file of that name is overwritten, which
  // the loops rely on when they reuse one.
  std::string Fichero(const std::string& nombre, const std::string& texto) {
    std::string f = dir_.file(nombre);
    std::ofstream(f) << texto;
    return f;
  }
  // A 4 x 4 PNG whose pixel (x, y) is red 40x, green 40y, blue 7.
  std::string Png(const std::string& nombre) {
    TDibIGformat d;
    d.Crea(4, -4, 24, 0, nullptr, false);
    for (int y = 0; y < 4; y++)
      for (int x = 0; x < 4; x++) d.SetPixel(x, y, Rgb(40 * x, 40 * y, 7), -1);
    DString e;
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and so
    // compile only in void functions.
    EXPECT_TRUE(d.Guarda(dir_.file(nombre).c_str(), e, nullptr)) << e.c_str();
    return dir_.file(nombre);
  }
  // Asks for a zone scaled to w x h, with the target starting at (0, 0). Only the address of dib
  // is put in p, so the bitmap must live as long as p is used. The caller keeps p to look at the
  // error text and the other results.
  static bool Zona(TVisorPlugInRasters& v, TRectIG zona, int w, int h, TParamsSubTDib& p, TDibIG& dib) {
    p.dib = &dib;
    return v.Lee_Zona_Ex(zona, TRectIG(0, 0, w, h), p);
  }
};

TEST_F(PlugInRasters, ZonesAsThePlugInAnswersThem) {
  TVisorPlugInRasters v;
  DString e;
  // The test raster is a text file: width and height on the first line, then how zones are to be
  // answered.
  ASSERT_TRUE(v.Abre(TStringNomFitx(Fichero("a.trs", "300 600\nzone draw\n").c_str()), e, true, nullptr)) << e.c_str();
  EXPECT_EQ(v.ancho, 300);
  EXPECT_EQ(v.alto, 600);
  EXPECT_EQ(v.Bits_Per_Pixel(), 24);
  EXPECT_FALSE(v.RecomendableLeerloTodo());
  // Drawn through the host's bitmap, reduced to half: nearest source pixels.
  TParamsSubTDib p;
  TDibIG dib;
  // A zone of 100 x 60 source pixels goes into 50 x 30, so each target pixel stands for a 2 x 2
  // block.
  ASSERT_TRUE(Zona(v, TRectIG(10, 250, 110, 310), 50, 30, p, dib)) << p.error.c_str();
  ASSERT_EQ(dib.Width(), 50);
  ASSERT_EQ(dib.AbsHeight(), 30);
  // Target (0, 0) takes source (10 + 1, 250 + 1) = (11, 251). The test raster shows x in blue and
  // y in green, both modulo 256, which gives green 251 and blue 11.
  EXPECT_EQ((uint32_t)dib.GetPixel(0, 0), (uint32_t)Rgb(0, 251, 11));
  // Target (49, 29) takes source (10 + 98 + 1, 250 + 58 + 1) = (109, 309). Green wraps to 309 -
  // 256 = 53, and red becomes 16 because y has passed 255.
  EXPECT_EQ((uint32_t)dib.GetPixel(49, 29), (uint32_t)Rgb(16, 309 % 256, 109));
  EXPECT_DOUBLE_EQ(p.ValorFuente, 7.5);
  EXPECT_EQ(p.ModoResultado, 1);
  EXPECT_TRUE(p.error.strlen() == 0);
  // One pixel of a picture read in zones.
  EXPECT_EQ((uint32_t)v.GetPixel(260, 300, 0), (uint32_t)Rgb(17, 44, 4));

  // Nothing there: a 16 x 16 light grey tile, and still a success.
  TVisorPlugInRasters vacio;
  ASSERT_TRUE(vacio.Abre(TStringNomFitx(Fichero("b.trs", "64 64\nzone empty\n").c_str()), e, true, nullptr));
  TParamsSubTDib p2;
  ASSERT_TRUE(Zona(vacio, TRectIG(0, 0, 64, 64), 64, 64, p2, dib));
  // The same bitmap was 50 x 30 after the earlier zone and 64 x 64 was asked for, so the empty
  // answer must replace the bitmap with its own small one. Callers cannot count on getting the
  // size they requested.
  EXPECT_EQ(dib.Width(), 16);
  EXPECT_EQ(dib.Height(), -16);
  EXPECT_EQ(dib.Bits_Per_Pixel(), 16);
  EXPECT_EQ(dib.GetPixelFormat(), 565);
  // At 16 bits a channel has only five or six bits, so the grey may not come back exactly. The
  // differences of the three channels are added up and may reach 12 in total.
  TColorIG gris = dib.GetPixel(15, 15), claro = TColoresIG::LtGray;
  EXPECT_LE(std::abs(gris.Rojo() - claro.Rojo()) + std::abs(gris.Verde() - claro.Verde()) +
                std::abs(gris.Azul() - claro.Azul()),
            12);

  // A failure: the plug-in's text.
  TVisorPlugInRasters falla;
  ASSERT_TRUE(falla.Abre(TStringNomFitx(Fichero("c.trs", "64 64\nzone fail disk gone\n").c_str()), e, true, nullptr));
  // Each read gets new parameters, so an error text found afterwards can only come from that read.
  TParamsSubTDib p3;
  EXPECT_FALSE(Zona(falla, TRectIG(0, 0, 8, 8), 8, 8, p3, dib));
  EXPECT_STREQ(p3.error.c_str(), "disk gone");
  // Opening failures keep the plug-in's words.
  TVisorPlugInRasters no;
  // Here "fail" stands on its own line without "zone", so the opening itself is refused. In the
  // case before, the raster opened and only its zone failed.
  EXPECT_FALSE(no.Abre(TStringNomFitx(Fichero("d.trs", "64 64\nfail locked file\n").c_str()), e, true, nullptr));
  EXPECT_STREQ(e.c_str(), "locked file");
}

TEST_F(PlugInRasters, ZonesAnsweredAsFiles) {
  // The 16 pixels all differ, so a picture that is turned, mirrored or shifted cannot match by
  // chance.
  const std::string png = Png("pic.png");
  // The expected pixels come from reading the PNG back, so the comparison is between two decoded
  // pictures.
  TDibIGformat fuente;
  DString e;
  ASSERT_TRUE(fuente.Lee(png.c_str(), e, nullptr, nullptr)) << e.c_str();
  struct Caso {
    const char* nombre;
    // Whether the zone must come out turned by half a turn.
    bool girado;
  } casos[] = {{"rotatedS.png", true}, {"rotatedO.png", false}, {"plain.png", false}};
  for (const Caso& c : casos) {
    // The three files hold the same bytes, so only the name can cause a turn: "rotatedS" must turn
    // the picture, while "rotatedO" and a plain name must leave it alone.
    Sh("cp '" + png + "' '" + dir_.file(c.nombre) + "'");
    TVisorPlugInRasters v;
    ASSERT_TRUE(v.Abre(TStringNomFitx(Fichero("f.trs", "4 4\nzone file " + dir_.file(c.nombre) + "\n").c_str()), e,
                       true, nullptr));
    TParamsSubTDib p;
    TDibIG dib;
    ASSERT_TRUE(Zona(v, TRectIG(0, 0, 4, 4), 4, 4, p, dib)) << c.nombre << p.error.c_str();
    ASSERT_EQ(dib.Width(), 4);
    // A half turn swaps both axes: target (0, 0) must show source (3, 3), which is red 120 and
    // green 120. Without a turn it shows source (0, 0), where both are 0.
    for (int y = 0; y < 4; y++)
      for (int x = 0; x < 4; x++)
        EXPECT_EQ((uint32_t)dib.GetPixel(x, y), (uint32_t)(c.girado ? fuente.GetPixel(3 - x, 3 - y) : fuente.GetPixel(x, y)))
            << c.nombre;
    // Not kept: the plug-in's file is gone.
    EXPECT_NE(access(dir_.file(std::string("z_") + c.nombre).c_str(), F_OK), 0);
  }
  // Kept under the caller's name with the file's extension.
  TVisorPlugInRasters v;
  ASSERT_TRUE(v.Abre(TStringNomFitx(Fichero("g.trs", "4 4\nzone file " + png + "\n").c_str()), e, true, nullptr));
  TParamsSubTDib p;
  TDibIG dib;
  // The ".xyz" is there to be replaced: the file must end up as "kept.png", with the folder and
  // base name of the caller. p holds only the address of this name, so it must outlive the read.
  TStringNomFitx guardar(dir_.file("kept.xyz").c_str());
  p.nomFitxDestino = &guardar;
  ASSERT_TRUE(Zona(v, TRectIG(0, 0, 4, 4), 4, 4, p, dib));
  // The flag, the new file and the missing "z_" file together show that the file was moved and not
  // copied.
  EXPECT_TRUE(p.FitxMovido);
  EXPECT_EQ(access(dir_.file("kept.png").c_str(), F_OK), 0);
  EXPECT_NE(access(dir_.file("z_pic.png").c_str(), F_OK), 0);

  // An HTML page where a picture was expected: its bytes 14 to 53 in the error.
  const std::string pagina = "<html><head><title>404 Not Found: the tile server has no such tile</title></head></html>";
  // The name ends in ".png" while the content is a web page, so the content has to give it away.
  const std::string html = Fichero("page.png", pagina);
  TVisorPlugInRasters h;
  ASSERT_TRUE(h.Abre(TStringNomFitx(Fichero("h.trs", "4 4\nzone file " + html + "\n").c_str()), e, true, nullptr));
  TParamsSubTDib ph;
  EXPECT_FALSE(Zona(h, TRectIG(0, 0, 4, 4), 4, 4, ph, dib));
  // The cut begins inside the title tag, so the expected text reads "html error: itle>404 Not
  // Found: the tile server has " and stops after 40 characters of the page.
  EXPECT_EQ(std::string(ph.error.c_str()), "html error: " + pagina.substr(14, 40));
}

TEST_F(PlugInRasters, OptionsThePlugInHandsBack) {
  DString e;
  TVisorPlugInRasters v;
  // Numbers may be decimal or hexadecimal, and palette entries may carry "0x" or not, in either
  // letter case. The last line, "Cache_it=0", differs from "cache_it" by its capital and must not
  // switch the cells off again.
  ASSERT_TRUE(v.Abre(TStringNomFitx(Fichero("o.trs",
                                            "10 10\noption cache_it=1\noption cache_dx=256\noption cache_dy=0x100\n"
                                            "option palette=0xff0000,00ff00,0000FF\noption numcolors=3\n"
                                            "option layer_scales=1000.5,2000\noption num_levels=4\n"
                                            "option cache_canRecell=1\noption Cache_it=0\n")
                                        .c_str()),
                     e, true, nullptr));
  TParamsCacheRaster c;
  ASSERT_TRUE(v.Usar_Cache_Params(c));
  EXPECT_EQ(c.ancho_celda, 256);
  // Written as 0x100 in the file, which is the same 256 as the decimal width.
  EXPECT_EQ(c.alto_celda, 256);
  ASSERT_EQ(v.GetNumColorsPallete(), 3);
  EXPECT_EQ(v.GetPallete()[0], 0xff0000u);
  EXPECT_EQ(v.GetPallete()[2], 0x0000ffu);
  std::vector<double> escalas;
  EXPECT_TRUE(v.Get_Escala_Capas(escalas));
  EXPECT_EQ(escalas, (std::vector<double>{1000.5, 2000}));
  EXPECT_EQ(v.RetornaNumeroNiveles(), 4);
  EXPECT_TRUE(v.RecellImage(0, 0));
  // Without "cache_it" no cells, whatever else is set.
  TVisorPlugInRasters sin;
  ASSERT_TRUE(sin.Abre(TStringNomFitx(Fichero("s.trs", "10 10\noption cache_dx=256\n").c_str()), e, true, nullptr));
  // c still holds the 256 x 256 cells of the first raster, so only the return value tells that
  // there are none here.
  EXPECT_FALSE(sin.Usar_Cache_Params(c));
  EXPECT_EQ(sin.GetPallete(), nullptr);
}

TEST_F(PlugInRasters, TypeOptionLocationAndSaving) {
  DString e;
  const std::string dat = Fichero("raster.dat", "20 10\n");
  TVisorPlugInRasters v;
  // v is opened again below, so a refused opening must leave the object ready for another try.
  EXPECT_FALSE(v.Abre(TStringNomFitx(dat.c_str()), e, true, nullptr));
  EXPECT_STREQ(e.c_str(), "There is No plugIn for this extension");
  // The plug-in of the type serves the file under its own name.
  ASSERT_TRUE(v.Abre(TStringNomFitx(dat.c_str()), e, true, "/ftype=trs;x\r/other=1")) << e.c_str();
  EXPECT_EQ(v.ancho, 20);
  DString direccion;
  EXPECT_TRUE(v.Coords_a_Geocode(2.5, 41.5, direccion));
  EXPECT_STREQ(direccion.c_str(), "near 2.5 41.5");
  // The descriptor is packed: its fields are copied, never bound by reference.
  const TGeocodePlugIn* geocode = v.Descriptor().geocode;
  // The location question was answered just above while this pointer is null, so a null here does
  // not mean that the raster cannot answer.
  EXPECT_EQ(geocode, nullptr);
  // After Deletea the raster belongs to no plug-in: its index is -1 and the location question
  // fails.
  v.Deletea();
  const int32_t indice = v.Descriptor().indice_plugin;
  EXPECT_EQ(indice, -1);
  EXPECT_FALSE(v.Coords_a_Geocode(2.5, 41.5, direccion));

  // Saving converts to the depth and row order the plug-in asks for.
  TDibIGformat d;
  // The source has 32 bits per pixel and a negative height, while the plug-in is to receive 24
  // bits with the rows the other way up.
  d.Crea(3, -2, 32, 0, nullptr, false);
  // Clears the whole bitmap, since only the first pixel of each row is set below.
  d.SetAllBytes8(0);
  d.SetPixel(0, 0, Rgb(1, 2, 3), 255);
  d.SetPixel(0, 1, Rgb(4, 5, 6), 255);
  ASSERT_TRUE(ListaMapasPlugIn.Guarda_Raster(d, TStringNomFitx(dir_.file("out.trs").c_str()), e, nullptr))
      << e.c_str();
  // The header says 3 x 2 at 24 bits. Row 1 (040506) comes before row 0 (010203), so the rows were
  // reversed.
  EXPECT_EQ(varno_test::ReadFile(dir_.file("out.trs")), "3 2 24\n040506\n010203\n");
  // Two refusals that must stay distinct: a plug-in that takes the extension but does not write,
  // and an extension nobody takes.
  struct Caso {
    const char* fichero;
    const char* error;
  } casos[] = {{"out.tro", "This PlugIn cannot save images."}, {"out.qqq", "There is No plugIn for this extension."}};
  for (const Caso& c : casos) {
    EXPECT_FALSE(ListaMapasPlugIn.Guarda_Raster(d, TStringNomFitx(dir_.file(c.fichero).c_str()), e, nullptr));
    EXPECT_STREQ(e.c_str(), c.error);
  }
}

// Damaged pictures and headers claiming huge sides are refused in words before anything
// large is allocated.
TEST_F(PlugInRasters, DamagedPicturesAreRefusedInWords) {
  // The lengths are passed explicitly because the literals contain zero bytes, and a string built
  // from the bare literal would end at the first one. The 29 bytes are the 8 of the signature, 4
  // of length, 4 of name and 13 of header data.
  const std::string png_enorme = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\x00\x0f\x42\x40\x00\x0f\x42\x40\x08\x02\0\0\0", 29) +
                                 std::string("\x12\x34\x56\x78", 4);
  const std::string tif_enorme = std::string("II*\0\x08\0\0\0\x02\0"
                                             "\x00\x01\x04\0\x01\0\0\0\x00\x00\x00\x40"
                                             "\x01\x01\x04\0\x01\0\0\0\x00\x00\x00\x40\0\0\0\0",
                                             38);
  // A 60000 x 60000 grey header over a few bytes of scan (162 in all), and a real picture cut
  // in half: both stop at once instead of decoding every missing row.
  auto segmento = [](int marca, const std::string& cuerpo) {
    // Builds one JPEG segment: 0xff, the marker, then a length of two bytes, high byte first,
    // which counts itself but not the marker. A body of 65 bytes is announced as 67. The body must
    // stay under 65534 bytes to fit.
    return std::string{'\xff', (char)marca, (char)((cuerpo.size() + 2) >> 8), (char)(cuerpo.size() + 2)} + cuerpo;
  };
  // Shared by both 0xc4 segments, which differ in the byte put in front of it: 0x00 and 0x10.
  const std::string tabla(std::string("\x01", 1) + std::string(16, '\0'));
  std::string jpg_enorme = std::string("\xff\xd8", 2) + segmento(0xdb, std::string(1, '\0') + std::string(64, '\x01')) +
                           segmento(0xc0, std::string("\x08\xea\x60\xea\x60\x01\x01\x11\x00", 9)) +
                           segmento(0xc4, std::string(1, '\x00') + tabla) + segmento(0xc4, "\x10" + tabla) +
                           segmento(0xda, std::string("\x01\x01\x00\x00\x3f\x00", 6));
  // The segments add up to 2 + 69 + 13 + 22 + 22 + 10 = 138 bytes, so 24 zeros follow as the scan.
  // If the segments grew past 162 bytes, this would cut them instead.
  jpg_enorme.resize(162, '\0');
  // A picture full of detail gives a JPEG whose scan data far outweighs its headers, so cutting
  // the file at half leaves the headers whole and ends inside the scan.
  TDibIGformat ruido;
  ruido.Crea(256, -256, 24, 0, nullptr, false);
  for (int y = 0; y < 256; y++)
    for (int x = 0; x < 256; x++) ruido.SetPixel(x, y, Rgb(x * 37 % 256, y * 91 % 256, x * y % 256), -1);
  DString er;
  ASSERT_TRUE(ruido.Guarda(dir_.file("entera.jpg").c_str(), er, nullptr)) << er.c_str();
  const std::string entera = varno_test::ReadFile(dir_.file("entera.jpg"));
  // bytes is a std::string so that embedded zeros survive. error is the start of the expected
  // text: the first two cases give a full sentence, the others only the prefix, as the rest is up
  // to the decoder.
  struct Caso {
    const char* fichero;
    std::string bytes;
    const char* error;
  } casos[] = {
      {"f.jpg", jpg_enorme, "Error reading JPEG: the picture is too large for its file"},
      {"g.jpg", entera.substr(0, entera.size() / 2), "Error reading JPEG: Premature end of JPEG file"},
      {"a.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(60, 'x'), "Error reading PNG: "},
      {"b.png", png_enorme, "Error reading PNG: "},
      {"c.jpg", std::string("\xff\xd8\xff\xe0", 4) + std::string(60, '\x07'), "Error reading JPEG: "},
      {"d.tif", std::string("II*\0\x08\0\0\0", 8) + std::string(40, '\xff'), "Error reading TIFF: "},
      {"e.tif", tif_enorme, "Error reading TIFF: "},
  };
  for (const Caso& c : casos) {
    varno_test::WriteFile(dir_.file(c.fichero), c.bytes);
    TDibIGformat d;
    DString e;
    EXPECT_FALSE(d.Lee(dir_.file(c.fichero).c_str(), e, nullptr, nullptr)) << c.fichero;
    // With a start of 0, rfind can match only at the very beginning, so this asks whether the text
    // starts with c.error. Any other text gives npos, which is not 0.
    EXPECT_EQ(std::string(e.c_str()).rfind(c.error, 0), 0u) << c.fichero << ": " << e.c_str();
  }
}

TEST_F(PlugInRasters, DownloadsForPlugInsStayInsideTheBuffer) {
  // Twenty characters, more than the small buffer below can take.
  std::ofstream(dir_.file("www.txt")) << "0123456789abcdefghij";
  // Port 0 lets the system pick a free port, which the server prints in its log; -u turns off
  // buffering so that the line arrives at once. The output is redirected so that the shell returns
  // only the process id echoed from $!.
  std::string pid = varno_test::Run("cd '" + dir_.path() + "' && " + varno_test::Python() +
                                    " -u -m http.server 0 --bind 127.0.0.1 > '" + dir_.file("log") +
                                    "' 2>&1 & echo $!")
                        .output;
  int puerto = 0;
  // Waits up to 800 x 25 ms = 20 seconds for the server to announce its port.
  for (int i = 0; i < 800 && !puerto; i++) {
    std::string log = varno_test::ReadFile(dir_.file("log"));
    size_t p = log.find(" port ");
    // " port " has six characters, so p + 6 is the first digit, and atoi stops at the first
    // character that is not one. If no digits are there yet it gives 0 and the log is read again.
    if (p != std::string::npos) puerto = std::atoi(log.c_str() + p + 6);
    if (!puerto) usleep(25000);
  }
  ASSERT_GT(puerto, 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(puerto) + "/www.txt";
  TInternetPlugInPriv servicio;
  ASSERT_EQ(servicio.Descarga, Func_DownloadHTTP);
  // Capacity 8: seven characters and the zero; the byte after the buffer untouched.
  char buffer[9];
  std::memset(buffer, '#', sizeof buffer);
  TInternetPlugInData r;
  r.url = url.c_str();
  r.buffer = buffer;
  r.capacidad = 8;
  // A text longer than the buffer is cut and still counts as a success, so the caller gets no sign
  // of the cut from the result.
  ASSERT_TRUE(servicio.Descarga(servicio.datos_host, &r)) << r.error;
  EXPECT_STREQ(buffer, "0123456");
  EXPECT_EQ(buffer[8], '#');
  // To a file.
  TInternetPlugInData f;
  const std::string local = dir_.file("copy.txt");
  // With this flag the data goes to the named file and no capacity is given, so all 20 characters
  // must arrive.
  f.a_fichero = 1;
  f.url = url.c_str();
  f.fichero = local.c_str();
  ASSERT_TRUE(servicio.Descarga(servicio.datos_host, &f)) << f.error;
  EXPECT_EQ(varno_test::ReadFile(local), "0123456789abcdefghij");
  // A failure leaves its text, cut to the field.
  TInternetPlugInData m;
  // The server is up but has no such file, so the failure is an HTTP answer and not a lost
  // connection.
  const std::string falta = "http://127.0.0.1:" + std::to_string(puerto) + "/missing.txt";
  m.url = falta.c_str();
  m.buffer = buffer;
  m.capacidad = 8;
  EXPECT_FALSE(servicio.Descarga(servicio.datos_host, &m));
  EXPECT_GT(std::strlen(m.error), 0u);
  EXPECT_LE(std::strlen(m.error), 90u);
  ::kill(std::atoi(pid.c_str()), SIGTERM);
}

// The service lent to plug-ins sends the browser agent tile servers expect; other downloads
// keep the program's own name.
TEST_F(PlugInRasters, PlugInDownloadsSendTheBrowserAgent) {
  // Each request appends its User-Agent to "agents". The port is written to a temporary name and
  // then renamed, so the test never reads half a number, and by then the server object already has
  // its socket listening.
  varno_test::WriteFile(dir_.file("agente.py"),
                        "import http.server, sys\n"
                        "class H(http.server.BaseHTTPRequestHandler):\n"
                        "    def do_GET(self):\n"
                        "        with open(sys.argv[1] + '/agents', 'a') as f:\n"
                        "            f.write(self.headers.get('User-Agent', '') + '\\n')\n"
                        "        self.send_response(200)\n"
                        "        self.send_header('Content-Length', '2')\n"
                        "        self.end_headers()\n"
                        "        self.wfile.write(b'ok')\n"
                        "    def log_message(self, *a):\n"
                        "        pass\n"
                        "s = http.server.HTTPServer(('127.0.0.1', 0), H)\n"
                        "open(sys.argv[1] + '/port.tmp', 'w').write(str(s.server_port))\n"
                        "import os; os.rename(sys.argv[1] + '/port.tmp', sys.argv[1] + '/port')\n"
                        "s.serve_forever()\n");
  const std::string pid = varno_test::Run(std::string(varno_test::Python()) + " '" + dir_.file("agente.py") + "' '" +
                                          dir_.path() + "' >/dev/null 2>&1 & echo $!")
                              .output;
  int puerto = 0;
  // Reads the file again until it holds a number; atoi gives 0 for anything that does not start
  // with one.
  varno_test::Espera_Hasta([&] { return (puerto = std::atoi(varno_test::ReadFile(dir_.file("port")).c_str())) != 0; },
                           120, 25);
  ASSERT_GT(puerto, 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(puerto) + "/tile";
  TInternetPlugInPriv servicio;
  char buffer[8];
  TInternetPlugInData r;
  r.url = url.c_str();
  r.buffer = buffer;
  r.capacidad = sizeof buffer;
  // EXPECT lets the test go on to the kill below after a failed download, where an ASSERT would
  // return and leave the server running.
  EXPECT_TRUE(servicio.Descarga(servicio.datos_host, &r)) << r.error;
  TInternetPlugInData f;
  const std::string local = dir_.file("tile.bin");
  f.a_fichero = 1;
  f.url = url.c_str();
  f.fichero = local.c_str();
  EXPECT_TRUE(servicio.Descarga(servicio.datos_host, &f)) << f.error;
  // The program's own downloader, called directly and not through the service for plug-ins.
  TInternetQRB propio;
  DString texto, e;
  EXPECT_TRUE(propio.DescargaHTTP_QRB_Str(url.c_str(), texto, e, nullptr)) << e.c_str();
  ::kill(std::atoi(pid.c_str()), SIGTERM);
  const std::string navegador = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 1.1.4322)";
  // The downloads run one after another, so the lines stand in request order: to the buffer, to
  // the file, and the program's own.
  EXPECT_EQ(varno_test::ReadFile(dir_.file("agents")), navegador + "\n" + navegador + "\nVarnoxis\n");
}

// Zones of rasters of three plug-ins (a PNG, a TIFF in strips and a test raster) from eight
// threads at once, each checked against the picture.
TEST_F(PlugInRasters, EightThreadsOnRastersOfThreePlugIns) {
  TDibIGformat grande;
  grande.Crea(640, -480, 24, 0, nullptr, false);
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) grande.SetPixel(x, y, Rgb((x * 7) % 256, (y * 3) % 256, (x ^ y) % 256), -1);
  DString e;
  ASSERT_TRUE(grande.Guarda(dir_.file("big.png").c_str(), e, nullptr)) << e.c_str();
  ASSERT_TRUE(grande.Guarda(dir_.file("big.tif").c_str(), e, nullptr)) << e.c_str();
  // All eight threads read through these same three objects, so Lee_Zona_Ex has to cope with
  // overlapping calls on one raster.
  TVisorPlugInRasters png, tif, trs;
  ASSERT_TRUE(png.Abre(TStringNomFitx(dir_.file("big.png").c_str()), e, true, nullptr)) << e.c_str();
  ASSERT_TRUE(tif.Abre(TStringNomFitx(dir_.file("big.tif").c_str()), e, true, nullptr)) << e.c_str();
  ASSERT_TRUE(trs.Abre(TStringNomFitx(Fichero("t.trs", "2000 1500\nzone draw\n").c_str()), e, true, nullptr));
  // The threads only add to this counter; the verdict is given once, after all of them have ended.
  std::atomic<int> malos{0};
  std::vector<std::thread> hilos;
  for (int t = 0; t < 8; t++)
    hilos.emplace_back([&, t] {
      for (int k = 0; k < 12; k++) {
        // Spreads the zones so that threads overlap without reading in step: thread 1 begins at
        // (53, 29). With x under 500 and y under 400 a zone ends at (619, 459) at most, inside the
        // 640 x 480 picture.
        const int x = (t * 53 + k * 31) % 500, y = (t * 29 + k * 17) % 400;
        TRectIG zona(x, y, x + 120, y + 60);
        for (TVisorPlugInRasters* v : {&png, &tif}) {
          // The parameters and the bitmap belong to one call, so only the rasters are shared
          // between threads.
          TParamsSubTDib p;
          TDibIG dib;
          p.dib = &dib;
          // A failed read counts once and skips the pixels. Otherwise every seventh row and fifth
          // column is checked, 9 x 24 = 216 pixels, at the same offsets as in the source because
          // nothing is scaled.
          if (!v->Lee_Zona_Ex(zona, TRectIG(0, 0, 120, 60), p)) malos++;
          else
            for (int j = 0; j < 60; j += 7)
              for (int i = 0; i < 120; i += 5)
                if (dib.GetPixel(i, j) != grande.GetPixel(x + i, y + j)) malos++;
        }
        TParamsSubTDib q;
        TDibIG d2;
        q.dib = &d2;
        // Twice the size in, so target (0, 0) takes source (2x + 1, 2y + 1): with x = 53 the blue
        // must be 107. The zone ends at (1238, 918) at most, inside 2000 x 1500.
        if (!trs.Lee_Zona_Ex(TRectIG(x * 2, y * 2, x * 2 + 240, y * 2 + 120), TRectIG(0, 0, 120, 60), q)) malos++;
        else if (d2.GetPixel(0, 0).Azul() != (x * 2 + 1) % 256 || d2.GetPixel(0, 0).Verde() != (y * 2 + 1) % 256)
          malos++;
      }
    });
  // The threads hold references to the rasters, the picture and the counter, so they must all have
  // ended before these are read or destroyed.
  for (auto& h : hilos) h.join();
  EXPECT_EQ(malos.load(), 0);
}

}  // namespace
