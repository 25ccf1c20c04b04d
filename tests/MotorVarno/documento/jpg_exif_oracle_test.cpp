// A position written into photos that convert and exiftool made reads back in exiftool and
// exiv2, passes exiftool's validation, and leaves the image data and every other segment as
// they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/jpg_exif.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/documento/fotos_prueba.h"

using namespace fotos_prueba;

namespace {

// "exiftool -n -a -s -GPS:all": tag name -> value.
std::map<std::string, std::string> Gps(const std::string& f) {
  // Turns the listing into a map, one tag per line. The line is cut at its first colon, so a value
  // with colons of its own stays whole; the blanks that pad the name and those before the value
  // are removed. With -n exiftool prints plain numbers, which atof can read later.
  std::map<std::string, std::string> m;
  std::istringstream in(varno_test::Run("exiftool -n -a -s -GPS:all '" + f + "'").output);
  std::string l;
  while (std::getline(in, l)) {
    const size_t c = l.find(':');
    if (c == std::string::npos) continue;
    std::string k = l.substr(0, c), v = l.substr(c + 1);
    k.erase(k.find_last_not_of(' ') + 1);
    v.erase(0, v.find_first_not_of(' '));
    m[k] = v;
  }
  return m;
}

// An application segment no tool knows, in front of the first quantisation table: it must
// come through byte for byte like the known ones.
void Anyade_APP15(const std::string& f) {
  // Walks the segments from offset 2, just after the start marker, adding up their sizes until the
  // first quantisation table (0xDB). The new segment goes in at that offset.
  std::string j = varno_test::ReadFile(f);
  std::vector<Segmento> segs;
  std::string resto;
  ASSERT_TRUE(Segmentos(j, segs, resto));
  size_t p = 2;
  for (const Segmento& s : segs) {
    if (s.marcador == 0xDB) break;
    p += s.bytes.size();
  }
  // The length field 0x000C is 12: its own two bytes plus ten of content. With the two marker
  // bytes that makes 14, given explicitly because the zero bytes would end the literal early.
  j.insert(p, std::string("\xFF\xEF\x00\x0CVarno\x00\x01\x02\xFF\x7F", 14));
  varno_test::WriteFile(f, j);
}

}  // namespace

TEST(TJpegExifOracle, PositionsReadBackInBothToolsAndNothingElseMoves) {
  VARNO_REQUIRE_TOOL("exiftool");
  VARNO_REQUIRE_TOOL("exiv2");
  VARNO_REQUIRE_TOOL("convert");
  Carga_Tabla_Datums();
  struct Caso {
    const char* nombre;
    std::string preparacion;  // exiftool arguments for the fixture; empty: as convert made it
    double lat, lon;
    float alt;
  };
  // Between them the cases cover both signs of each value, an altitude of exactly 0, positions
  // close to the equator and to the 180 degree meridian, and photos with and without JFIF, XMP and
  // an earlier Exif block in big-endian order.
  const Caso casos[] = {
      {"plain", "-JFIF:all=", 41.123456, 2.654321, 250.25f},
      {"jfif", "", -33.5, -70.25, -12.5f},
      {"xmp", "-XMP-dc:Title=Hola -Comment=Nota", 0.000123, -179.999999, 0},
      {"big-endian", "-ExifByteOrder=MM -Make=Cam -Model=X1 -InteropIndex=R98 -DateTimeOriginal='2020:01:02 03:04:05' "
                     "-XMP-dc:Title=T",
       -89.5, 179.5, 8848.5f},
  };
  varno_test::TempDir dir;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string f = dir.file(std::string(c.nombre) + ".jpg");
    ASSERT_TRUE(Jpeg(f, 48, 32));
    if (!c.preparacion.empty()) ASSERT_TRUE(Exiftool(c.preparacion, f));
    // Has to come before the file is read into antes, or the comparison of the other segments
    // would see the added one as a difference.
    Anyade_APP15(f);
    const std::string antes = varno_test::ReadFile(f);

    TJpegExif x;
    DString error;
    const TStringNomFitx n(f.c_str());
    ASSERT_TRUE(x.Abre(n, error)) << error.c_str();
    TPuntoCoord p;
    // Longitude goes first here, the reverse of the order in the table.
    p = TPuntoGrados(c.lon, c.lat, c.alt);
    ASSERT_TRUE(x.GuardaCoordinates(p));
    ASSERT_TRUE(x.Guarda(n, error)) << error.c_str();
    const std::string despues = varno_test::ReadFile(f);

    std::map<std::string, std::string> g = Gps(f);
    // Looked up with count first, because operator[] would create a missing tag as an empty text,
    // which atof reads as 0.
    ASSERT_TRUE(g.count("GPSLatitude") && g.count("GPSLongitude") && g.count("GPSAltitude"));
    // The numbers in the GPS block have no sign; the reference tag carries it. -33.5 is stored as
    // 33.5 with "S", and a negative altitude as its absolute value with reference 1.
    const double lat = std::atof(g["GPSLatitude"].c_str()) * (g["GPSLatitudeRef"] == "S" ? -1 : 1);
    const double lon = std::atof(g["GPSLongitude"].c_str()) * (g["GPSLongitudeRef"] == "W" ? -1 : 1);
    const double alt = std::atof(g["GPSAltitude"].c_str()) * (g["GPSAltitudeRef"] == "1" ? -1 : 1);
    EXPECT_NEAR(lat, c.lat, 1e-6);
    EXPECT_NEAR(lon, c.lon, 1e-6);
    EXPECT_NEAR(alt, c.alt, 0.001);
    EXPECT_EQ(g["GPSAltitudeRef"], c.alt < 0 ? "1" : "0");
    EXPECT_EQ(g["GPSMapDatum"], "WGS-84");

    // Nothing but minor warnings.
    const std::string v = varno_test::Run("exiftool -validate -warning -a '" + f + "' 2>&1").output;
    std::istringstream in(v);
    std::string l;
    // The summary line may say OK or count minor warnings only, and each warning listed must
    // itself be marked as minor.
    while (std::getline(in, l)) {
      if (l.rfind("Validate", 0) == 0)
        EXPECT_TRUE(l.find(": OK") != std::string::npos || l.find("minor)") != std::string::npos) << v;
      else if (l.rfind("Warning", 0) == 0 || l.rfind("Error", 0) == 0)
        EXPECT_NE(l.find("[minor]"), std::string::npos) << l;
    }

    const varno_test::RunResult e = varno_test::Run("exiv2 -pa '" + f + "' 2>&1");
    // The blank after the name keeps GPSLatitudeRef from matching in place of GPSLatitude.
    EXPECT_NE(e.output.find("Exif.GPSInfo.GPSLatitude "), std::string::npos) << e.output;
    EXPECT_NE(e.output.find(c.lat < 0 ? "South" : "North"), std::string::npos) << e.output;
    EXPECT_NE(e.output.find("Exif.Image.Software"), std::string::npos) << e.output;

    // Both sides are taken from the whole file before and after the write, so a single byte
    // changed in the image data or in another segment shows up.
    EXPECT_EQ(Desde_SOS(despues), Desde_SOS(antes));
    EXPECT_EQ(Otros_Segmentos(despues), Otros_Segmentos(antes));
    // The old block's other tags stay, and the pointer to a directory not written goes.
    if (std::string(c.nombre) == "big-endian") {
      const std::string t = varno_test::Run("exiftool -s -Make -Model -DateTimeOriginal -InteropIndex '" + f + "'").output;
      EXPECT_NE(t.find("Cam"), std::string::npos) << t;
      EXPECT_NE(t.find("X1"), std::string::npos) << t;
      EXPECT_NE(t.find("2020:01:02 03:04:05"), std::string::npos) << t;
      EXPECT_EQ(t.find("InteropIndex"), std::string::npos) << t;
    }
  }
}
