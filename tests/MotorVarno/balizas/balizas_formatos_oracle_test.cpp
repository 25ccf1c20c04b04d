// Waypoint files against independent tools: LOC and MapSource text written by gpsbabel and
// read here, BWPT written here and decoded by a Python struct/zlib reader of the layout.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "MotorVarno/documento/gpx.h"
#include "balizas_prueba.h"
#include "support/TestSupport.h"

namespace {

// The points cover both signs of each coordinate, and one lies a millionth of a degree from zero,
// where a lost sign or digit would show. The escaped ampersand checks that the text is decoded
// once and not twice.
const char kGpx[] =
    "<?xml version=\"1.0\"?>\n"
    "<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
    "<wpt lat=\"41.123456\" lon=\"-2.654321\"><ele>812</ele><name>GC1ABC</name>"
    "<desc>Cache &amp; one</desc><link href=\"https://e.org/c1\"/><sym>Geocache</sym></wpt>\n"
    "<wpt lat=\"-33.500001\" lon=\"151.250002\"><name>GC2XYZ</name></wpt>\n"
    "<wpt lat=\"0.000001\" lon=\"-0.000001\"><name>ZERO</name><desc>Near null</desc></wpt>\n"
    "</gpx>\n";

struct Esperada {
  const char* nombre;
  double lat, lon;
};
const Esperada kEsperadas[] = {
    {"GC1ABC", 41.123456, -2.654321}, {"GC2XYZ", -33.500001, 151.250002}, {"ZERO", 0.000001, -0.000001}};

// Redirects the tool's error output into the captured text, so a failed conversion explains
// itself. The result is returned as well, because the caller must stop before reading a file that
// was not written.
bool Babel(const varno_test::TempDir& dir, const char* formato, const std::string& salida) {
  varno_test::WriteFile(dir.file("in.gpx"), kGpx);
  auto r = varno_test::Run("gpsbabel -w -i gpx -f '" + dir.file("in.gpx") + "' -o " + formato +
                           " -F '" + salida + "' 2>&1");
  EXPECT_EQ(r.status, 0) << r.output;
  return r.status == 0;
}

// Reads fichero into f and checks it holds the expected waypoints in order.
void Lee_Esperadas(const std::string& fichero, TBalizas& f) {
  DString error;
  ASSERT_TRUE(f.LeeEx(TStringNomFitx(fichero.c_str()), error, nullptr, false, nullptr))
      << error.c_str();
  ASSERT_EQ(f.Numero(), 3);
  for (int i = 0; i < 3; i++) {
    EXPECT_STREQ(f[i].Nombre(), kEsperadas[i].nombre);
    // The tolerance is one unit in the sixth decimal, the last one given in the source.
    EXPECT_NEAR(f[i].posicion.Lat(), kEsperadas[i].lat, 1e-6) << i;
    EXPECT_NEAR(f[i].posicion.Lon(), kEsperadas[i].lon, 1e-6) << i;
  }
}

}  // namespace

TEST(BalizasFormatosOracle, LocFromGpsbabel) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  ASSERT_TRUE(Babel(dir, "geo", dir.file("c.loc")));
  TBalizas f(nullptr);
  // A fatal assertion inside the helper only leaves the helper. This wrapper makes the test stop
  // too, before it indexes waypoints that may not be there.
  ASSERT_NO_FATAL_FAILURE(Lee_Esperadas(dir.file("c.loc"), f));
  for (int i = 0; i < 3; i++)
    EXPECT_STREQ(f[i].GetSubString(TBaliza::TXT_SIMBOLO), "traditional cache");
  // gpsbabel puts the description into the name text, the id being the short name.
  EXPECT_STREQ(f[0].GetSubString(TBaliza::TXT_DESCRIPCION), "Cache & one");
  EXPECT_STREQ(f[0].GetSubString(TBaliza::TXT_LINK), "https://e.org/c1");
  EXPECT_TRUE(f.flags & FLAG_ELEM_GUARDAR_COMO);
}

TEST(BalizasFormatosOracle, MapSourceTextFromGpsbabel) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  Carga_Tabla_Datums();
  Enlaza_Lectores_GPX_TXT();
  varno_test::TempDir dir;
  // Six decimals are requested because fewer would round the positions beyond the 1e-6 tolerance.
  ASSERT_TRUE(Babel(dir, "garmin_txt,grid=ddd,prec=6", dir.file("m.txt")));
  TBalizas f(nullptr);
  ASSERT_NO_FATAL_FAILURE(Lee_Esperadas(dir.file("m.txt"), f));
  // The file read was .txt, but the list now carries a WPT name.
  EXPECT_TRUE(f.nombre.es_extension("WPT"));
}

TEST(BalizasFormatosOracle, BwptDecodesWithAnIndependentReader) {
  Enlaza_Ficheros_Bloques();
  varno_test::TempDir dir;
  std::string nombre = dir.file("w.bwpt");
  TBalizas f(nullptr);
  // This reference is used again after thousands of additions, so the list must not move its
  // elements as it grows.
  TBaliza& a = Pon(f, 41.123456, -2.654321, 812.25f, "Peña");
  // The half second, like the quarter metre in the altitude, is exact in binary, so it can be
  // compared as text and shows that fractions are stored.
  a.tiempo.segs = 1588748889.5;
  a.SetSubString(TBaliza::TXT_DESCRIPCION, "Cumbre");
  a.SetSubString(TBaliza::TXT_SIMBOLO, "Summit");
  a.SetSubString(TBaliza::TXT_LINK, "https://e.org/a");
  const int n = 4000;  // more than one block of 65,535 bytes
  // Starts at 1 because the first waypoint is already in, which makes n in total. The last one is
  // named P3999.
  for (int i = 1; i < n; i++) Pon(f, -33.5 + i * 1e-5, 151.25, -12, ("P" + std::to_string(i)).c_str());
  DString error;
  ASSERT_TRUE(f.GravateComo(TStringNomFitx(nombre.c_str()), error, nullptr, nullptr)) << error.c_str();

  std::string script = varno_test::SourceDir() + "/tests/MotorVarno/balizas/lee_bwpt.py";
  // The script sits in double quotes on the shell line, so its Python strings use single ones. It
  // prints the header facts, then the texts of the first waypoint, then the positions of the first
  // and last. The 0 expected for resto means that nothing is left over.
  std::string consulta =
      "import json,subprocess,sys;"
      "r=json.loads(subprocess.check_output([sys.executable,'" + script + "','" + nombre + "']));"
      "b=r['balizas'];"
      "print(r['magia'].rstrip(chr(0)),r['version'],r['numero'],len(b),r['bloques']>1,r['resto']);"
      "print(b[0]['nombre'],b[0]['descripcion'],b[0]['simbolo'],b[0]['link'],b[0]['altura'],b[0]['tiempo']);"
      "print(b[0]['lon'],b[0]['lat'],b[-1]['nombre'],b[-1]['lon'],b[-1]['lat'],b[-1]['altura'])";
  auto r = varno_test::Run(std::string(varno_test::Python()) + " -c \"" + consulta + "\" 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  const TBaliza& u = f[n - 1];
  // Positions are compared as the encoded integers, so there is no tolerance: one unit of
  // difference fails. The altitude appears as -12.0 because Python prints it as a float.
  std::string esperado = "Varnoxis.BWPT 10 " + std::to_string(n) + " " + std::to_string(n) +
                         " True 0\nPeña Cumbre Summit https://e.org/a 812.25 1588748889.5\n" +
                         std::to_string(a.posicion.lon) + " " + std::to_string(a.posicion.lat) +
                         " P" + std::to_string(n - 1) + " " + std::to_string(u.posicion.lon) +
                         " " + std::to_string(u.posicion.lat) + " -12.0\n";
  EXPECT_EQ(r.output, esperado);
}
