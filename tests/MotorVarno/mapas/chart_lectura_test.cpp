// The map reading dispatch: the reader by extension and the finishing of every map, the
// calibration search beside a bare picture (companions in any letter case), and the guard
// against maps that include themselves.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "support/TestSupport.h"

namespace {

using mapa_prueba::Escribe_IMP;

// The lon and lat fields hold encoded values, not plain degrees, so both go through Codifica
// first.
TPuntoCoord Grados(double lon, double lat) {
  TPuntoCoord c;
  c.lon = TPuntoCoord::Codifica(lon);
  c.lat = TPuntoCoord::Codifica(lat);
  return c;
}

class ChartLectura : public ::testing::Test {
 protected:
  void SetUp() override { Registro_Iniciado(); }
  // Opens in append mode, so the tests first write a complete map with Escribe_IMP and then add
  // lines such as "File=" after its end.
  void Anyade(const std::string& fichero, const std::string& texto) {
    std::ofstream(dir.file(fichero), std::ios::app) << texto;
  }
  varno_test::TempDir dir;
};

TEST_F(ChartLectura, IMPMapIsFinishedWithMatrixUsefulAreaAndKind) {
  ASSERT_EQ(Escribe_IMP(dir.file("a.imp"), "a.jpg", 2.0, 41.0), "");
  TMapa m(nullptr);
  DString e;
  ASSERT_TRUE(m.LeeEx(TStringNomFitx(dir.file("a.imp").c_str()), e, nullptr, false, nullptr)) << e.c_str();
  EXPECT_EQ(std::string(m.nombre.c_str()), dir.file("a.imp"));
  EXPECT_EQ(m.GetTipoMapa(), 0x00A);
  EXPECT_EQ(m.Mapa_Mundial, 0);
  EXPECT_EQ(m.ZonaUtil_BMP.Numero(), 4) << "the picture rectangle is the useful area";
  EXPECT_GT(m.ZonaUtil.Numero_Vertices(), 0);
  vector2D b;
  // The reading must leave the matrix ready, since the position is asked for directly. The second
  // point, 2.5 degrees east, falls outside the useful area that came from the picture rectangle.
  ASSERT_TRUE(m.Coord_a_bitmap(Grados(2.05, 41.05), b));
  EXPECT_NEAR(b.x, 200, 1e-3);
  EXPECT_NEAR(b.y, 150, 1e-3);
  EXPECT_TRUE(m.Punto_Interior(Grados(2.05, 41.05), 0));
  EXPECT_FALSE(m.Punto_Interior(Grados(2.5, 41.05), 0));
}

TEST_F(ChartLectura, CalibrationOnlyDoesNotLookForThePicture) {
  // The last argument leaves the picture out, so the two readings below differ only in the
  // calibration-only flag: true passes, while false goes on to look for gone.jpg and fails.
  ASSERT_EQ(Escribe_IMP(dir.file("a.imp"), "gone.jpg", 2.0, 41.0, false), "");
  TStringNomFitx f(dir.file("a.imp").c_str());
  TMapa solo(nullptr);
  DString e;
  EXPECT_TRUE(solo.LeeEx(f, e, nullptr, true, nullptr)) << e.c_str();
  TMapa entero(nullptr);
  EXPECT_FALSE(entero.LeeEx(f, e, nullptr, false, nullptr));
  EXPECT_NE(std::string(e.c_str()).find("Raster image file not found: "), std::string::npos) << e.c_str();
}

TEST_F(ChartLectura, ExtensionsWithoutAReader) {
  struct Caso {
    const char* fichero;
    bool texto_vacio;
  };
  // None of these files is created: the extension alone decides. The first row must fail with an
  // empty text, the others with one that holds the full path.
  const Caso casos[] = {{"sheet.top50", true}, {"photo.xyz", false}, {"raster.rmap", false}};
  for (const Caso& c : casos) {
    TMapa m(nullptr);
    // The text starts filled, so an empty one afterwards proves that the reading cleared it.
    DString e("previous");
    EXPECT_FALSE(m.LeeEx(TStringNomFitx(dir.file(c.fichero).c_str()), e, nullptr, false, nullptr));
    if (c.texto_vacio)
      EXPECT_EQ(e.strlen(), 0) << c.fichero;
    else
      EXPECT_NE(std::string(e.c_str()).find(dir.file(c.fichero)), std::string::npos) << e.c_str();
  }
}

TEST_F(ChartLectura, PointsThatCannotBeFittedAreRefused) {
  ASSERT_EQ(Escribe_IMP(dir.file("a.imp"), "a.jpg", 2.0, 41.0), "");
  // Every point at one place: the calibration reads, the fit cannot be made.
  std::string t = varno_test::ReadFile(dir.file("a.imp"));
  TMapa referencia(nullptr);
  DString e;
  ASSERT_TRUE(referencia.LeeEx(TStringNomFitx(dir.file("a.imp").c_str()), e, nullptr, true, nullptr));
  // Only the picture positions are made equal; the coordinates stay apart. One pixel would have to
  // lie at several places at once, which no transformation can do. Writing such a map still works,
  // and reading it fails even with the calibration-only flag.
  for (int i = 0; i < referencia.Puntos.Numero(); i++) {
    referencia.Puntos[i].x = 5;
    referencia.Puntos[i].y = 5;
  }
  ASSERT_TRUE(referencia.GravateComo_IMP2(TStringNomFitx(dir.file("b.imp").c_str()), e)) << e.c_str();
  TMapa m(nullptr);
  EXPECT_FALSE(m.LeeEx(TStringNomFitx(dir.file("b.imp").c_str()), e, nullptr, true, nullptr));
  EXPECT_EQ(std::string(e.c_str()), "Error creating transformation matrix for this map");
}

TEST_F(ChartLectura, WorldFileCompanionsInAnyLetterCase) {
  const std::string mundo = "0.5\n0\n0\n-0.5\n500000.25\n4000000.25\n";
  struct Caso {
    const char* imagen;
    const char* companero;
    const char* bitmap;  // the picture the map ends with
  };
  // Each row gives the name asked for, the world file written and the picture expected. The
  // picture is written under its expected name, so in the last row the search must get from
  // world.tfw to world.TIF.
  const Caso casos[] = {
      {"scan.tif", "scan.TFW", "scan.tif"},
      {"Photo.JPG", "Photo.jgw", "Photo.JPG"},
      {"plan.bmp", "plan.bpw", "plan.bmp"},
      {"world.tfw", "world.tfw", "world.TIF"},  // the world file given for the picture
  };
  for (const Caso& c : casos) {
    // A folder for each row, so that the companion of one row cannot serve another.
    varno_test::TempDir d;
    varno_test::WriteFile(d.file(c.companero), mundo);
    varno_test::WriteFile(d.file(c.bitmap), "picture");
    TMapa m(nullptr);
    DString e;
    // Starts as true, so the check below proves that the search sets it to false when the
    // calibration came from another kind of file.
    bool sdw = true;
    ASSERT_TRUE(m.Busca_Calibraciones(TStringNomFitx(d.file(c.imagen).c_str()), e, sdw)) << c.imagen << e.c_str();
    EXPECT_FALSE(sdw);
    EXPECT_EQ(std::string(m.Bitmap.c_str()), d.file(c.bitmap));
    EXPECT_EQ(m.Puntos_En_Proyeccion, 1);
  }
}

TEST_F(ChartLectura, MrSIDWorldFileComesFirst) {
  varno_test::WriteFile(dir.file("a.sid"), "picture");
  varno_test::WriteFile(dir.file("a.sdw"), "2\n0\n0\n-2\n1000\n2000\n");
  varno_test::WriteFile(dir.file("a.tfw"), "9\n0\n0\n-9\n1\n1\n");
  TMapa m(nullptr);
  // The picture file holds only the word "picture", so its size cannot be read from it and is
  // given here.
  m.BitmapWidth = m.BitmapHeight = 100;
  DString e;
  bool sdw = true;
  ASSERT_TRUE(m.Busca_Calibraciones(TStringNomFitx(dir.file("a.sid").c_str()), e, sdw)) << e.c_str();
  EXPECT_TRUE(sdw) << "kept when the sdw file gave the calibration";
  EXPECT_EQ(std::string(m.Bitmap.c_str()), dir.file("a.sid"));
  ASSERT_GE(m.Puntos.Numero(), 2);
  // The two world files start at 1000 and at 1, far more than the tolerance of 2 apart, so the
  // value tells which one was used. The tolerance is one pixel of the sdw file.
  EXPECT_NEAR(m.Puntos[0].proyectado.x, 1000, 2) << "the sdw numbers, not the tfw ones";

  TMapa sin(nullptr);
  // sdw is still true from the search above, so this also shows that a failed search resets it.
  EXPECT_FALSE(sin.Busca_Calibraciones(TStringNomFitx(dir.file("none.png").c_str()), e, sdw));
  EXPECT_FALSE(sdw);
  EXPECT_GT(e.strlen(), 0);
}

TEST_F(ChartLectura, AMapThatIncludesItselfFails) {
  // "File=" reads another map in place: a loop of one file and a loop through two.
  ASSERT_EQ(Escribe_IMP(dir.file("self.imp"), "a.jpg", 2.0, 41.0), "");
  Anyade("self.imp", "File=self.imp\n");
  ASSERT_EQ(Escribe_IMP(dir.file("a.imp"), "a.jpg", 2.0, 41.0), "");
  ASSERT_EQ(Escribe_IMP(dir.file("b.imp"), "a.jpg", 2.0, 41.0), "");
  Anyade("a.imp", "File=b.imp\n");
  // This file names the other by its full path, while a.imp uses a bare name, so the loop has to
  // be found however the file is written.
  Anyade("b.imp", "File=" + dir.file("a.imp") + "\n");
  for (const char* f : {"self.imp", "a.imp"}) {
    TMapa m(nullptr);
    DString e;
    EXPECT_FALSE(m.LeeEx(TStringNomFitx(dir.file(f).c_str()), e, nullptr, true, nullptr)) << f;
    EXPECT_EQ(std::string(e.c_str()).rfind("Error reading submap: ", 0), 0u) << e.c_str();
    // The depth must be back at 0 after a failure too, or the levels left behind would count
    // against later readings.
    EXPECT_EQ(TLecturaSubmapa::Profundidad(), 0) << "the guard is left on failure";
  }
  // A file that names another one once is no loop.
  ASSERT_EQ(Escribe_IMP(dir.file("c.imp"), "a.jpg", 2.0, 41.0), "");
  ASSERT_EQ(Escribe_IMP(dir.file("d.imp"), "a.jpg", 2.0, 41.0), "");
  Anyade("c.imp", "File=d.imp\n");
  TMapa m(nullptr);
  DString e;
  EXPECT_TRUE(m.LeeEx(TStringNomFitx(dir.file("c.imp").c_str()), e, nullptr, true, nullptr)) << e.c_str();
}

TEST(ChartLecturaGuarda, NestingIsLimited) {
  DString e;
  // A level counts for as long as its guard lives, so the guards are kept here to hold the depth
  // at the limit. They carry no file, which shows that the limit applies without a name.
  std::vector<std::unique_ptr<TLecturaSubmapa>> niveles;
  for (int i = 0; i < TLecturaSubmapa::Profundidad_Maxima; i++) {
    niveles.push_back(std::make_unique<TLecturaSubmapa>(nullptr, e));
    ASSERT_TRUE(niveles.back()->Ok()) << i;
  }
  TLecturaSubmapa uno_mas(nullptr, e);
  EXPECT_FALSE(uno_mas.Ok());
  EXPECT_EQ(std::string(e.c_str()).rfind("Error reading submap: ", 0), 0u);
  niveles.clear();
  // uno_mas is still alive here, so a depth of 0 shows that a refused guard does not count as a
  // level.
  EXPECT_EQ(TLecturaSubmapa::Profundidad(), 0);
  TStringNomFitx f("/maps/x.imp");
  TLecturaSubmapa a(&f, e);
  // Refused only because a is still alive with the same file: the depth is far below the limit.
  TLecturaSubmapa b(&f, e);
  EXPECT_TRUE(a.Ok());
  EXPECT_FALSE(b.Ok()) << "the same file twice";
}

}  // namespace
