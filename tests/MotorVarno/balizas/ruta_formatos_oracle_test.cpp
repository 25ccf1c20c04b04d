// Route files made and read by gpsbabel: OziExplorer route files with several routes, and an
// IGC task declaration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <fstream>
#include <string>
#include <vector>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "support/TestSupport.h"

namespace {

using varno_test::Run;
using varno_test::WriteFile;

// One route point as gpsbabel reads it, the reference that the points of a TRuta are compared
// with.
struct PuntoCsv {
  double lat, lon;
  std::string nombre;
};

// Latitude, longitude and name of each row of `gpsbabel ... -o unicsv -F -`.
std::vector<PuntoCsv> Unicsv_Ruta_formatos(const std::string& orden) {
  varno_test::RunResult r = Run(orden);
  // Doesn't stop the test; a failed command shows again in the callers, which assert the number of
  // points.
  EXPECT_EQ(r.status, 0) << orden;
  std::vector<PuntoCsv> v;
  std::istringstream in(r.output);
  std::string linea;
  std::getline(in, linea);
  // The fields are taken by position below, so the order of the columns is checked first.
  EXPECT_EQ(linea.rfind("No,Latitude,Longitude,Name", 0), 0u) << linea;
  while (std::getline(in, linea)) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    std::vector<std::string> c;
    // Cuts at every comma, quoted or not, so the point names in the inputs must not contain one.
    std::stringstream s(linea);
    std::string campo;
    while (std::getline(s, campo, ',')) c.push_back(campo);
    if (c.size() < 4) continue;
    std::string n = c[3];
    // Takes off the outer quotes: "TP1" with them has 5 characters, and substr(1, 3) leaves TP1.
    if (n.size() >= 2 && n.front() == '"') n = n.substr(1, n.size() - 2);
    v.push_back({std::atof(c[1].c_str()), std::atof(c[2].c_str()), n});
  }
  return v;
}

// Its three points are in every input and count in the expected totals; they cover west and south
// as well as north and east.
const char* const kGpx_Formatos =
    "<?xml version=\"1.0\"?>\n"
    "<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
    "<rte><name>Pyrenees</name>\n"
    "<rtept lat=\"41.5\" lon=\"-2.1666667\"><name>START</name></rtept>\n"
    "<rtept lat=\"42.123456\" lon=\"1.654321\"><name>TP1</name></rtept>\n"
    "<rtept lat=\"-41.9\" lon=\"2.25\"><name>FINISH</name></rtept>\n"
    "</rte>\n%s"
    "</gpx>\n";

std::string Gpx(const std::string& resto) {
  std::string t = kGpx_Formatos;
  // Replaces the two characters "%s" directly and not through printf, so a percent sign in resto
  // needs no care.
  return t.replace(t.find("%s"), 2, resto);
}

class RutaGpsbabel : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    // A skip in SetUp also keeps the test body from running.
    if (!varno_test::HaveTool("gpsbabel")) GTEST_SKIP() << "gpsbabel not installed";
  }
  varno_test::TempDir dir;
};

TEST_F(RutaGpsbabel, OziExplorerFileWithTwoRoutes) {
  WriteFile(dir.file("in.gpx"),
            Gpx("<rte><name>Second</name>\n"
                "<rtept lat=\"40.1\" lon=\"-3.2\"><name>A1</name></rtept>\n"
                "<rtept lat=\"40.2\" lon=\"-3.3\"><name>A2</name></rtept>\n"
                "</rte>\n"));
  std::string ozi = dir.file("two.rte");
  ASSERT_EQ(varno_test::Run("gpsbabel -r -i gpx -f '" + dir.file("in.gpx") + "' -o ozi -F '" + ozi + "'").status, 0);
  // The reference is gpsbabel's reading of the OZI file, not the GPX input, so rounding done when
  // that file was written affects both sides alike.
  std::vector<PuntoCsv> ref = Unicsv_Ruta_formatos("gpsbabel -r -i ozi -f '" + ozi + "' -o unicsv -F -");
  // Three points of the first route and two of the second, in that order.
  ASSERT_EQ(ref.size(), 5u);

  TRuta r(nullptr);
  DString error;
  ASSERT_TRUE(r.LeeEx(TStringNomFitx(ozi.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  EXPECT_TRUE(r.leida_ozi);
  // LeeEx keeps the first route in r itself and the others in otras_rutas, which must exist before
  // it is used below.
  ASSERT_NE(r.otras_rutas, nullptr);
  ASSERT_EQ(r.otras_rutas->Numero(), 1);
  TRuta& segunda = (*r.otras_rutas)[0];
  ASSERT_EQ(r.Numero(), 3);
  ASSERT_EQ(segunda.Numero(), 2);
  for (size_t i = 0; i < ref.size(); i++) {
    // The reference is one flat list: index 3 is point 0 of the second route.
    const TBaliza& w = i < 3 ? r[(int)i] : segunda[(int)i - 3];
    EXPECT_NEAR(w.posicion.Lat(), ref[i].lat, 1e-6) << i;
    EXPECT_NEAR(w.posicion.Lon(), ref[i].lon, 1e-6) << i;
    EXPECT_EQ(std::string(w.GetSubString(TBaliza::TXT_NOMBRE)), ref[i].nombre);
  }

  // A route read from an OZI file can't be saved as .rte; the same route is saved as .gpx further
  // down.
  EXPECT_FALSE(r.GravateComo(TStringNomFitx(dir.file("again.rte").c_str()), error, nullptr, nullptr));
  EXPECT_STREQ(error.c_str(),
               "Varnoxis cannot save routes in the OZI original format. To save in Varnoxis format, "
               "select 'Save Route As'");
  EXPECT_FALSE(std::ifstream(dir.file("again.rte")).good());
  std::string gpx = dir.file("again.gpx");
  ASSERT_TRUE(r.GravateComo(TStringNomFitx(gpx.c_str()), error, nullptr, nullptr)) << error.c_str();
  std::vector<PuntoCsv> salida = Unicsv_Ruta_formatos("gpsbabel -r -i gpx -f '" + gpx + "' -o unicsv -F -");
  // Only the three points of r are saved, not those in otras_rutas.
  ASSERT_EQ(salida.size(), 3u);
  EXPECT_NEAR(salida[1].lat, ref[1].lat, 1e-6);
}

TEST_F(RutaGpsbabel, IgcTaskOfGpsbabel) {
  // gpsbabel writes the route of its input as the task (C records) even for tracks, with
  // take-off and landing records repeating the first and last points.
  WriteFile(dir.file("in.gpx"),
            Gpx("<trk><trkseg>"
                "<trkpt lat=\"41.5\" lon=\"-2.1\"><ele>100</ele><time>2024-05-01T10:00:00Z</time></trkpt>"
                "<trkpt lat=\"41.51\" lon=\"-2.11\"><ele>110</ele><time>2024-05-01T10:00:10Z</time></trkpt>"
                "</trkseg></trk>\n"));
  std::string igc = dir.file("task.igc");
  ASSERT_EQ(varno_test::Run("gpsbabel -t -i gpx -f '" + dir.file("in.gpx") + "' -o igc -F '" + igc + "'").status, 0);
  std::vector<PuntoCsv> ref = Unicsv_Ruta_formatos("gpsbabel -r -i igc -f '" + igc + "' -o unicsv -F -");
  // Three route points plus the take-off and landing records.
  ASSERT_EQ(ref.size(), 5u);

  TRuta r(nullptr);
  std::istringstream in(varno_test::ReadFile(igc));
  std::string linea;
  bool primera = true;
  while (std::getline(in, linea)) {
    if (linea.empty() || linea[0] != 'C') continue;
    // Only the first C record is the header, with the task number; the ones after it are points. A
    // call with true also empties the route, so the flag must drop after the first.
    r.Lee_Ruta_IGC_C(linea.c_str(), primera);
    primera = false;
  }
  EXPECT_STREQ(r.num_tarea.c_str(), "0001");
  // The header adds no point, so the counts agree.
  ASSERT_EQ(r.Numero(), (int)ref.size());
  for (size_t i = 0; i < ref.size(); i++) {
    EXPECT_NEAR(r[(int)i].posicion.Lat(), ref[i].lat, 1e-6) << i;
    EXPECT_NEAR(r[(int)i].posicion.Lon(), ref[i].lon, 1e-6) << i;
  }
}

}  // namespace
