/*
 * Exercises TJpegExif on photos made with convert and exiftool and on blocks assembled byte by
 * byte. The usual path is Abre, which loads the tags into the object, GuardaCoordinates, which
 * changes them in memory, and Guarda, which writes the file; a second object then opens the result
 * to see what reached the disk. The hand-built blocks drive the reader to its limits and pin the
 * start of its error texts. Tests that handle positions load the datum table first, and files are
 * made in a temporary folder.
 */
#include "MotorVarno/documento/jpg_exif.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/documento/fotos_prueba.h"

using namespace fotos_prueba;

namespace {

// Takes latitude first, as the tables below list it, and swaps the pair for TPuntoGrados, which
// wants longitude first.
TPuntoCoord Punto_Exif(double lat, double lon, float alt) {
  TPuntoCoord p;
  p = TPuntoGrados(lon, lat, alt);
  return p;
}

// Returns the raw numerator and denominator pairs of a GPS tag, so a test can check how a value is
// stored and not just what it amounts to. 33 degrees 30 minutes come out as 33, 1, 30, 1, 0, 1. A
// missing tag gives an empty vector.
std::vector<uint32_t> Rationals(const TJpegExif& x, int key) {
  std::vector<uint32_t> v;
  const int i = x.BuscaTag(EXIF_SECTOR_GPS, key);
  if (i < 0) return v;
  const TTifTag& t = x[i];
  // Each rational is two 32-bit numbers, hence twice the count. The bytes are copied because datos
  // is a byte buffer and may not be aligned for a 32-bit read.
  for (int k = 0; k < 2 * t.count; k++) {
    uint32_t u;
    std::memcpy(&u, t.datos + 4 * k, 4);
    v.push_back(u);
  }
  return v;
}

// Counts a key in every directory but the GPS one, which numbers its tags on its own, so an equal
// number there is a different tag.
int Cuenta(const TJpegExif& x, int key) {
  int n = 0;
  for (int i = 0; i < x.Numero(); i++) n += x[i].sector != EXIF_SECTOR_GPS && x[i].key == key;
  return n;
}

}  // namespace

TEST(TJpegExif, BigEndianSouthWestBelowSeaLevelReadsNegative) {
  VARNO_REQUIRE_TOOL("exiftool");
  VARNO_REQUIRE_TOOL("convert");
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  const std::string f = dir.file("mm.jpg");
  ASSERT_TRUE(Jpeg(f, 40, 30));
  // The numbers are given without sign and the references make them negative; "#=" hands exiftool
  // the raw value 1 for below sea level. The big-endian order forces the reader to turn every
  // number around.
  ASSERT_TRUE(Exiftool("-ExifByteOrder=MM -Make=Cam -GPSLatitude=33.5 -GPSLatitudeRef=S -GPSLongitude=70.25 "
                       "-GPSLongitudeRef=W -GPSAltitude=12.5 -GPSAltitudeRef#=1 -DateTimeOriginal='2021:06:07 08:09:10'",
                       f));
  TJpegExif x;
  DString error;
  ASSERT_TRUE(x.Abre(TStringNomFitx(f.c_str()), error)) << error.c_str();
  TPuntoCoord p;
  ASSERT_TRUE(x.GetCoordinates(p, error)) << error.c_str();
  EXPECT_NEAR(p.Lat(), -33.5, 1e-6);
  EXPECT_NEAR(p.Lon(), -70.25, 1e-6);
  EXPECT_NEAR(p.altura, -12.5, 1e-4);
  TTempsLocal t;
  ASSERT_TRUE(x.GetDate(t, error));
  EXPECT_EQ(t.anyo, 2021);
  EXPECT_EQ(t.mes, 6);
  EXPECT_EQ(t.dia, 7);
  EXPECT_EQ(t.hora, 8);
  EXPECT_EQ(t.minuto, 9);
  EXPECT_EQ((int)t.segundos, 10);
  // 3841 is 0x0F01, the Make tag 0x010F with its two bytes swapped. The GPS tags are looked up by
  // their plain number, such as 2 for the latitude.
  const int make = x.BuscaTag(EXIF_SECTOR_IFD0, 3841);
  ASSERT_GE(make, 0);
  EXPECT_STREQ(x[make].TagName(), "Make");
  EXPECT_STREQ(x[make].StrDescriptDatos().c_str(), "Cam");
  // The degree sign in the text is the single byte 0xB0, and the blank at the end belongs to it.
  EXPECT_STREQ(x[x.BuscaTag(EXIF_SECTOR_GPS, 2)].StrDescriptDatos().c_str(), "33\xB0 30' 0'' ");
}

TEST(TJpegExif, ThumbnailIsTheEmbeddedOneAndSurvivesARewrite) {
  VARNO_REQUIRE_TOOL("exiftool");
  VARNO_REQUIRE_TOOL("convert");
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  const std::string f = dir.file("foto.jpg"), mini = dir.file("mini.jpg");
  ASSERT_TRUE(Jpeg(f, 64, 48));
  ASSERT_TRUE(Jpeg(mini, 16, 12));
  // "<=" makes exiftool take the tag's value from the contents of the small photo.
  ASSERT_TRUE(Exiftool("-Make=Cam '-ThumbnailImage<=" + mini + "'", f));
  const std::string esperada = varno_test::Run("exiftool -b -ThumbnailImage '" + f + "'").output;
  // Without this an exiftool that printed nothing would leave an empty reference, and the
  // comparisons below would say little.
  ASSERT_GT(esperada.size(), 100u);

  TJpegExif x;
  DString error;
  ASSERT_TRUE(x.Abre(TStringNomFitx(f.c_str()), error)) << error.c_str();
  const std::string sale = dir.file("sale.jpg");
  ASSERT_TRUE(x.Obrir_thumbnail(nullptr, TStringNomFitx(sale.c_str()), error)) << error.c_str();
  EXPECT_EQ(varno_test::ReadFile(sale), esperada);

  ASSERT_TRUE(x.GuardaCoordinates(Punto_Exif(10, 20, 30)));
  ASSERT_TRUE(x.Guarda(TStringNomFitx(f.c_str()), error)) << error.c_str();
  // Twice without reading again: the tags follow the block they wrote.
  ASSERT_TRUE(x.Guarda(TStringNomFitx(f.c_str()), error)) << error.c_str();
  const std::string sale1 = dir.file("sale1.jpg");
  // Taken from the object that did the writing. Its tags must point into the block as written,
  // since the thumbnail may have moved when the GPS tags were added.
  ASSERT_TRUE(x.Obrir_thumbnail(nullptr, TStringNomFitx(sale1.c_str()), error));
  EXPECT_EQ(varno_test::ReadFile(sale1), esperada);
  // The same check from the disk, through an object that knows nothing of the earlier writes.
  TJpegExif y;
  ASSERT_TRUE(y.Abre(TStringNomFitx(f.c_str()), error)) << error.c_str();
  const std::string sale2 = dir.file("sale2.jpg");
  ASSERT_TRUE(y.Obrir_thumbnail(nullptr, TStringNomFitx(sale2.c_str()), error));
  EXPECT_EQ(varno_test::ReadFile(sale2), esperada);

  // Without thumbnail tags nothing is written.
  TJpegExif z;
  // Only the name is set and no file is opened, so the object has no tags at all.
  z.nombre = f.c_str();
  EXPECT_FALSE(z.Obrir_thumbnail(nullptr, TStringNomFitx(dir.file("nada.jpg").c_str()), error));
}

TEST(TJpegExif, RationalsAndTheGpsTagsOfAPosition) {
  TTifTag r;
  // Two rationals, 1/100 and 5/0. A zero denominator is taken as 1, so the second reads as 5
  // instead of dividing by zero, and the text form shows just the first, with five decimals.
  const uint32_t datos[] = {1, 100, 5, 0};
  r.ModificaTag(TIF_RATIONAL, 2, datos);
  double v[2];
  ASSERT_EQ(r.GetURationals(v, 2), 2);
  EXPECT_DOUBLE_EQ(v[0], 0.01);
  EXPECT_DOUBLE_EQ(v[1], 5);
  EXPECT_STREQ(r.StrDescriptDatos().c_str(), "0.01000");

  // Expected raw values for each position. Altitudes are stored in thousandths and cut, not
  // rounded: 123.4567 m becomes 123456/1000. A negative one keeps its absolute value, 12500/1000,
  // with reference 1, and an altitude of 0 is written as 0/1.
  struct Caso {
    double lat, lon;
    float alt;
    const char *ref_lat, *ref_lon;
    std::vector<uint32_t> lat_r, alt_r;
    int ref_alt;
  };
  const Caso casos[] = {
      {-33.5, 151.25, 123.4567f, "S", "E", {33, 1, 30, 1, 0, 1}, {123456, 1000}, 0},
      {41.25, -2.5, -12.5f, "N", "W", {41, 1, 15, 1, 0, 1}, {12500, 1000}, 1},
      {0, 0, 0, "N", "E", {0, 1, 0, 1, 0, 1}, {0, 1}, 0},
  };
  Carga_Tabla_Datums();
  for (const Caso& c : casos) {
    TJpegExif x;
    ASSERT_TRUE(x.GuardaCoordinates(Punto_Exif(c.lat, c.lon, c.alt)));
    EXPECT_STREQ((const char*)x[x.BuscaTag(EXIF_SECTOR_GPS, 1)].datos, c.ref_lat);
    EXPECT_STREQ((const char*)x[x.BuscaTag(EXIF_SECTOR_GPS, 3)].datos, c.ref_lon);
    EXPECT_EQ(Rationals(x, 2), c.lat_r) << c.lat;
    EXPECT_EQ(Rationals(x, 6), c.alt_r) << c.alt;
    EXPECT_EQ(x[x.BuscaTag(EXIF_SECTOR_GPS, 5)].datos[0], c.ref_alt);
    EXPECT_EQ(x[x.BuscaTag(EXIF_SECTOR_GPS, 18)].count, 6);
    // Readers reach the GPS directory through this pointer in IFD0, so it must appear along with
    // the tags.
    EXPECT_GE(x.BuscaTag(EXIF_SECTOR_IFD0, EXIF_KEY_GPS_IFD), 0);
    // Setting it again changes the tags in place.
    const int n = x.Numero();
    x.GuardaCoordinates(Punto_Exif(c.lat, c.lon, c.alt));
    EXPECT_EQ(x.Numero(), n);
  }
}

TEST(TJpegExif, DateTagsAreAddedOnceAndKept) {
  VARNO_REQUIRE_TOOL("convert");
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  const std::string f = dir.file("sin.jpg");
  ASSERT_TRUE(Jpeg(f, 32, 24));
  const TStringNomFitx n(f.c_str());
  DString error;
  std::string primera;
  // The first round starts from a photo without dates and adds them; the second finds them there
  // and must leave them alone. Each round opens the file anew, so the tags come from the disk.
  for (int vuelta = 0; vuelta < 2; vuelta++) {
    TJpegExif x;
    ASSERT_TRUE(x.Abre(n, error)) << error.c_str();
    ASSERT_TRUE(x.GuardaCoordinates(Punto_Exif(1, 2, 3)));
    ASSERT_TRUE(x.Guarda(n, error)) << error.c_str();
    TJpegExif y;
    ASSERT_TRUE(y.Abre(n, error)) << error.c_str();
    for (int key : {(int)EXIF_KEY_DATETIME, (int)EXIF_KEY_DATE_ORIGINAL, (int)EXIF_KEY_DATE_DIGITIZED, (int)EXIF_KEY_SOFTWARE, 144, 6657})
      EXPECT_EQ(Cuenta(y, key), 1) << key;
    const std::string fecha = (const char*)y[y.BuscaTag(EXIF_SECTOR_EXIF, EXIF_KEY_DATE_ORIGINAL)].datos;
    // "2024:05:06 07:08:09" has 19 characters, the fixed length of an Exif date.
    EXPECT_EQ(fecha.size(), 19u);
    // The date of the first round is the reference for the second. If a later save wrote the
    // current time, the original date of the photo would be lost.
    if (vuelta == 0) primera = fecha;
    EXPECT_EQ(fecha, primera);
    EXPECT_STREQ((const char*)y[y.BuscaTag(EXIF_SECTOR_IFD0, EXIF_KEY_SOFTWARE)].datos, "Varnoxis");
    TTempsLocal t;
    // Asks by file name, without a TJpegExif of the caller's own, and must find the date that was
    // added.
    EXPECT_TRUE(Get_JPG_Exif_Date(n, t, error));
  }
}

TEST(TJpegExif, HandBuiltBlocks) {
  using fotos_prueba::Entrada;
  // A little-endian TIFF header: "II", the number 42 as "*", and the offset 8, which puts the
  // first directory right behind it. The length is given because of the zero bytes.
  const std::string cabecera("II*\0\x08\0\0\0", 8);
  // Each entry is an ASCII tag of four bytes, small enough to sit in the entry itself: 0x00414141
  // is "AAA" and its end. One block holds exactly the accepted limit of 1000 entries and the next
  // one more.
  std::vector<Entrada> mil(1000, Entrada{0x010F, 2, 4, 0x00414141});
  std::vector<Entrada> mil_uno(1001, Entrada{0x010F, 2, 4, 0x00414141});
  // IFD0 at 8 (one entry, 18 bytes) points at IFD1 at 26, which points at a further one at 44.
  const std::string ifd0 = Directorio({{0x010F, 2, 4, 0x00414141}}, 26);
  const std::string ifd1 = Directorio({{0x0103, 3, 1, 6}}, 44);
  const std::string ifd2 = Directorio({{0x0103, 3, 1, 6}}, 0);
  // ok is what Abre must return, and tags the number left in the object, where -1 means not
  // checked. A failed open may leave some: a directory after the thumbnail's is refused with the
  // two tags before it already loaded.
  struct Caso {
    const char* nombre;
    std::string jpeg;
    bool ok;
    const char* error;  // the start of the error text
    int tags;
  };
  // A start marker and a quantisation table, then the Exif photo without its own start marker, so
  // the Exif segment comes too late to be found. Abre still succeeds, with no tags and a message,
  // so true does not mean that Exif data was read.
  const std::string sin_exif = std::string("\xFF\xD8\xFF\xDB\x00\x04\x00\x00", 8) + Jpeg_Con_Tiff(cabecera).substr(2);
  // The extreme count needs care in the size check: 0xFFFFFFFF values of four bytes wrap to
  // 0xFFFFFFFC in 32 bits, a small negative number if signed, so a careless product could slip
  // under the limit.
  const Caso casos[] = {
      {"quantisation table first", sin_exif, true, "Error APP1 header", 0},
      {"1000 entries", Jpeg_Con_Tiff(cabecera + Directorio(mil, 0)), true, "", 1000},
      {"1001 entries", Jpeg_Con_Tiff(cabecera + Directorio(mil_uno, 0)), false, "Error en Lee_Tags, nombre tags exceed", -1},
      {"directory after the thumbnail's", Jpeg_Con_Tiff(cabecera + ifd0 + ifd1 + ifd2), false, "ptrNextIFD_2!=0 ", 2},
      {"no SOI", std::string("\xFF\xD9", 2) + Jpeg_Con_Tiff(cabecera).substr(2), false, "Error in SOI", 0},
      {"bad byte order", Jpeg_Con_Tiff(std::string("IM*\0\x08\0\0\0", 8) + ifd2), false, "Error TIF headder", 0},
      {"bad magic", Jpeg_Con_Tiff(std::string("II+\0\x08\0\0\0", 8) + ifd2), false, "Error TIF headder", 0},
      {"IFD0 inside the header", Jpeg_Con_Tiff(std::string("II*\0\x04\0\0\0", 8) + ifd2), false, "Error 0th IFD Offset", 0},
      {"type 13", Jpeg_Con_Tiff(cabecera + Directorio({{0x0103, 13, 1, 6}}, 0)), false, "Tagtype rang incorrecte", 0},
      {"data beyond the block", Jpeg_Con_Tiff(cabecera + Directorio({{0x010F, 2, 100, 20}}, 0)), false, "Error in EXIF block", 0},
      {"four thousand million values", Jpeg_Con_Tiff(cabecera + Directorio({{0x0111, 4, 0xFFFFFFFFu, 8}}, 0)), false,
       "Error in EXIF block", 0},
      {"IFD0 beyond the block", Jpeg_Con_Tiff(std::string("II*\0\xFF\xFF\0\0", 8) + ifd2), false, "Error in EXIF block", 0},
      {"EXIF pointer beyond the block", Jpeg_Con_Tiff(cabecera + Directorio({{0x8769, 4, 1, 0x7FFFFFF0}}, 0)), false,
       "Error in EXIF block", 1},
      {"not Exif", std::string("\xFF\xD8\xFF\xE1\x00\x0A" "Exif\x01\x02" "ab\xFF\xDB\x00\x04\x00\x00", 18), false,
       "Error in EXIF header", 0},
      {"segment past the end", std::string("\xFF\xD8\xFF\xE0\x40\x00JFIF", 10), false, "Error in JPEG file", 0},
      {"ends before any table", std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00", 8), false, "Error in JPEG file", 0},
      {"no marker", std::string("\xFF\xD8\x12\x34\x00\x04", 6), false, "Error in JPEG file", 0},
  };
  varno_test::TempDir dir;
  for (const Caso& c : casos) {
    const std::string f = dir.file("caso.jpg");
    varno_test::WriteFile(f, c.jpeg);
    TJpegExif x;
    DString error;
    EXPECT_EQ(x.Abre(TStringNomFitx(f.c_str()), error), c.ok) << c.nombre << ": " << error.c_str();
    // rfind from position 0 is a "starts with" test. For an empty expected text it holds whatever
    // the message is.
    EXPECT_EQ(std::string(error.c_str()).rfind(c.error, 0), 0u) << c.nombre << ": " << error.c_str();
    if (c.tags >= 0) EXPECT_EQ(x.Numero(), c.tags) << c.nombre;
  }
  TJpegExif x;
  DString error;
  EXPECT_FALSE(x.Abre(TStringNomFitx(dir.file("missing.jpg").c_str()), error));
  EXPECT_STREQ(error.c_str(), "File not found!");
}

// Positions and dates of hand-built GPS blocks: the four references, rationals with a
// fraction or a zero denominator, tags left out, values out of range and a block cut short.
TEST(TJpegExif, PositionsAndDatesOfGpsBlocks) {
  Carga_Tabla_Datums();
  using R = std::vector<std::pair<uint32_t, uint32_t>>;
  // The smallest photo these tests need: start marker, an empty quantisation table segment and end
  // marker.
  const std::string jpeg("\xFF\xD8\xFF\xDB\x00\x04\x00\x00\xFF\xD9", 10);
  const std::vector<Etiqueta> fecha{Ascii(0x9003, "2024:05:06 07:08:09")};
  // Builds the GPS tags 1 to 4 in ascending order. A null reference or an empty list leaves that
  // tag out, which is how the incomplete blocks are made. Type 5 is the rational, and the count is
  // the number of pairs, not of bytes.
  auto Gps = [](const char* ns, R lat, const char* ew, R lon) {
    std::vector<Etiqueta> g;
    if (ns) g.push_back(Ascii(1, ns));
    if (!lat.empty()) g.push_back(Etiqueta{2, 5, (uint32_t)lat.size(), Racionales(lat)});
    if (ew) g.push_back(Ascii(3, ew));
    if (!lon.empty()) g.push_back(Etiqueta{4, 5, (uint32_t)lon.size(), Racionales(lon)});
    return g;
  };
  // 41 degrees 30 minutes are 41.5. The longitude has its seconds as 3600/100 = 36, so it is 2 +
  // 15/60 + 36/3600 = 2.26, and a reader that took the numerator alone would miss it.
  const R lat{{41, 1}, {30, 1}, {0, 1}}, lon{{2, 1}, {15, 1}, {3600, 100}};
  // Position and date are expected separately, since either can be there without the other. A
  // single rational is enough for an angle: {7, 0} reads as 7 degrees. The smallest value, 36/100
  // of a second, is 0.36/3600 = 0.0001 degrees.
  struct Caso {
    const char* nombre;
    std::string tiff;
    int cortar;  // bytes taken off the block's end
    bool abre, posicion;
    double lat, lon;
    const char* error;  // the start of the position's error text
    bool con_fecha;
  };
  const Caso casos[] = {
      {"north east", Tiff_Le({}, fecha, Gps("N", lat, "E", lon)), 0, true, true, 41.5, 2.26, "", true},
      {"south west", Tiff_Le({}, fecha, Gps("S", lat, "W", lon)), 0, true, true, -41.5, -2.26, "", true},
      {"south east, no date", Tiff_Le({}, {}, Gps("S", lat, "E", lon)), 0, true, true, -41.5, 2.26, "", false},
      {"zero denominator", Tiff_Le({}, {}, Gps("N", {{5, 0}, {0, 1}, {0, 1}}, "E", {{7, 0}})), 0, true, true, 5, 7, "",
       false},
      {"hundredths of a second", Tiff_Le({}, {}, Gps("N", {{0, 1}, {0, 1}, {36, 100}}, "E", lon)), 0, true, true, 0.0001,
       2.26, "", false},
      {"no longitude reference", Tiff_Le({}, fecha, Gps("N", lat, nullptr, lon)), 0, true, false, 0, 0,
       "Error in the GPS sections", true},
      {"no latitude", Tiff_Le({}, {}, Gps("N", {}, "E", lon)), 0, true, false, 0, 0, "Error in the GPS sections", false},
      {"no GPS directory", Tiff_Le({Ascii(0x010F, "Cam")}, fecha, {}), 0, true, false, 0, 0, "Error in the GPS sections",
       true},
      {"latitude 95", Tiff_Le({}, {}, Gps("N", {{95, 1}}, "E", lon)), 0, true, false, 0, 0, "Error in the GPS lat/lon",
       false},
      {"cut inside the GPS values", Tiff_Le({}, {}, Gps("N", lat, "E", lon)), 30, false, false, 0, 0, "", false},
      {"cut inside the GPS directory", Tiff_Le({}, {}, Gps("N", lat, "E", lon)), 70, false, false, 0, 0, "", false},
  };
  varno_test::TempDir dir;
  for (const Caso& c : casos) {
    const std::string f = dir.file("gps.jpg");
    // The bytes are taken off the TIFF block before it is put into the photo, so the photo around
    // it stays whole.
    varno_test::WriteFile(f, Con_Exif(jpeg, c.tiff.substr(0, c.tiff.size() - (size_t)c.cortar)));
    TJpegExif x;
    DString error;
    ASSERT_EQ(x.Abre(TStringNomFitx(f.c_str()), error), c.abre) << c.nombre << ": " << error.c_str();
    if (!c.abre) {
      EXPECT_GT(error.strlen(), 0) << c.nombre;
      // A block that was refused has no position or date to ask for; it just has to give a reason.
      continue;
    }
    TPuntoCoord p;
    // Emptied so that the text compared below comes from GetCoordinates and not from Abre.
    error = "";
    EXPECT_EQ(x.GetCoordinates(p, error), c.posicion) << c.nombre << ": " << error.c_str();
    if (c.posicion) {
      EXPECT_NEAR(p.Lat(), c.lat, 1e-6) << c.nombre;
      EXPECT_NEAR(p.Lon(), c.lon, 1e-6) << c.nombre;
    } else {
      EXPECT_EQ(std::string(error.c_str()).rfind(c.error, 0), 0u) << c.nombre << ": " << error.c_str();
    }
    TTempsLocal t;
    EXPECT_EQ(x.GetDate(t, error), c.con_fecha) << c.nombre;
    if (c.con_fecha) {
      // Packs the date into one number: 2024 * 10000 + 5 * 100 + 6 = 20240506. The time below
      // works the same way and gives 70809.
      EXPECT_EQ(t.anyo * 10000 + t.mes * 100 + t.dia, 20240506) << c.nombre;
      EXPECT_EQ(t.hora * 10000 + t.minuto * 100 + (int)t.segundos, 70809) << c.nombre;
    }
  }
}

TEST(TJpegExif, DamagedBlocksFailCleanly) {
  VARNO_REQUIRE_TOOL("exiftool");
  VARNO_REQUIRE_TOOL("convert");
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  const std::string f = dir.file("base.jpg"), mini = dir.file("mini.jpg");
  ASSERT_TRUE(Jpeg(f, 32, 24));
  ASSERT_TRUE(Jpeg(mini, 8, 6));
  ASSERT_TRUE(Exiftool("-Make=Cam -Model=M -Artist=A -InteropIndex=R98 -GPSLatitude=1.5 -GPSLatitudeRef=N "
                       "-GPSLongitude=2 -GPSLongitudeRef=E -DateTimeOriginal='2020:01:01 00:00:00' "
                       "'-ThumbnailImage<=" + mini + "'",
                       f));
  const std::string base = varno_test::ReadFile(f);
  std::vector<Segmento> segs;
  std::string resto;
  ASSERT_TRUE(Segmentos(base, segs, resto));
  // ini and fin enclose the Exif segment, marker included. ini starts at 2, behind the start
  // marker, and moves over the segments before it; if there is none, fin stays 0 and the assertion
  // below stops the test.
  size_t ini = 2, fin = 0;
  for (const Segmento& s : segs) {
    if (Es_Exif(s)) {
      fin = ini + s.bytes.size();
      break;
    }
    ini += s.bytes.size();
  }
  ASSERT_GT(fin, ini);
  // A fixed seed, so a damaged block that fails can be produced again.
  varno_test::Azar azar{12345};
  const std::string m = dir.file("m.jpg"), sale = dir.file("t.jpg");
  int leidos = 0, fallidos = 0;
  // One damaged photo. Either Abre refuses it with a text, or everything that reads tags is called
  // on it. The results of those calls are not checked, as damaged values may be legitimately
  // unreadable; what counts is that each call returns.
  auto prueba = [&](const std::string& bytes) {
    varno_test::WriteFile(m, bytes);
    TJpegExif x;
    DString error;
    const TStringNomFitx n(m.c_str());
    if (!x.Abre(n, error)) {
      EXPECT_GT(error.strlen(), 0);
      fallidos++;
      return;
    }
    leidos++;
    TPuntoCoord p;
    TTempsLocal t;
    x.GetCoordinates(p, error);
    x.GetDate(t, error);
    x.Obrir_thumbnail(nullptr, TStringNomFitx(sale.c_str()), error);
    for (int i = 0; i < x.Numero(); i++) x[i].StrDescriptDatos();
    // What reads writes back and reads again.
    x.GuardaCoordinates(Punto_Exif(3, 4, 5));
    // Guarda may refuse a damaged block, but once it reports success the file has to open again.
    if (x.Guarda(n, error)) {
      TJpegExif y;
      EXPECT_TRUE(y.Abre(n, error)) << error.c_str();
    }
  };
  // Cuts the photo every seven bytes from the start of the Exif segment to its end, so the cuts
  // fall in headers, directories and values alike.
  for (size_t corte = ini; corte < fin; corte += 7) prueba(base.substr(0, corte));
  for (int k = 0; k < 250; k++) {
    std::string b = base;
    const int cambios = 1 + (int)azar(0, 4);
    // Skips the first four bytes, the marker and the length, so the damage falls inside the block
    // and the segment itself is still found.
    for (int c = 0; c < cambios; c++) b[ini + 4 + (size_t)azar(0, (double)(fin - ini - 4))] = (char)(int)azar(0, 256);
    prueba(b);
  }
  // Both outcomes have to occur. If every photo were refused, or every one accepted, half of the
  // checks above would never have run.
  EXPECT_GT(fallidos, 0);
  EXPECT_GT(leidos, 0);
}

TEST(TJpegExif, AFailedWriteKeepsThePhoto) {
  VARNO_REQUIRE_TOOL("convert");
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  const std::string f = dir.file("foto.jpg");
  ASSERT_TRUE(Jpeg(f, 32, 24));
  const std::string antes = varno_test::ReadFile(f);
  // The temporary name beside it is taken by a folder, so the new file cannot be made.
  ASSERT_EQ(::mkdir((f + ".$exif$").c_str(), 0700), 0);
  TJpegExif x;
  DString error;
  ASSERT_TRUE(x.Abre(TStringNomFitx(f.c_str()), error));
  x.GuardaCoordinates(Punto_Exif(1, 2, 3));
  // The failure comes while the new file is being created, before anything touches the photo, and
  // the bytes compared below must be the old ones.
  EXPECT_FALSE(x.Guarda(TStringNomFitx(f.c_str()), error));
  EXPECT_STREQ(error.c_str(), "Cannot create file!");
  EXPECT_EQ(varno_test::ReadFile(f), antes);

  // Through a link the photo itself is rewritten and the link stays.
  ASSERT_EQ(::rmdir((f + ".$exif$").c_str()), 0);
  const std::string enlace = dir.file("enlace.jpg");
  ASSERT_EQ(::symlink(f.c_str(), enlace.c_str()), 0);
  // The same object is used again after its failed write: the position is still in its tags and
  // can be saved once the name is free.
  ASSERT_TRUE(x.Guarda(TStringNomFitx(enlace.c_str()), error)) << error.c_str();
  struct stat st;
  // lstat looks at the link itself where stat would follow it. Had the new file replaced the link
  // by name, it would now be a regular file and the photo behind it would be unchanged.
  ASSERT_EQ(::lstat(enlace.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_NE(varno_test::ReadFile(f), antes);
}
