// OziExplorer MAP calibrations: our files read back, the picture scale factor, unusable point
// lines, the useful area and the projections that cannot be written.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "support/TestSupport.h"

namespace {

const char* const kCabecera =
    "OziExplorer Map Data File Version 2.2\r\npic.png\r\npic.png\r\n1 ,Map Code,\r\n"
    "WGS 84,WGS 84,   0.0000,   0.0000,WGS 84\r\n";
const char* const kProyeccion =
    "Reserved 2\r\nMagnetic Variation,,,E\r\n"
    "Map Projection,(UTM) Universal Transverse Mercator,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n";
// Rows and columns run along the degree axes: 160 columns span 12 minutes of longitude and 20 rows
// span one minute of latitude. The same three points therefore suit a latitude/longitude map as
// well as a UTM one.
const char* const kPuntos =
    "Point01,xy,20,40,   in, deg,40,30.000,N,003,42.000,W, grid,30,,,N\r\n"
    "Point02,xy,180,60,   in, deg,40,29.000,N,003,30.000,W, grid,30,,,N\r\n"
    "Point03,xy,100,140,   in, deg,40,25.000,N,003,36.000,W, grid,30,,,N\r\n";

class ChartOzi : public ::testing::Test {
 protected:
  void SetUp() override { Registro_Iniciado(); }
  // Folds success and failure into one string, so a single comparison checks both the outcome and
  // the exact message. Each call overwrites t.map; the maps already read keep their own values.
  std::string Lee(TMapa& m, const std::string& texto) {
    std::string f = dir.file("t.map");
    varno_test::WriteFile(f, texto);
    DString e;
    if (!m.Lee_Chart_OZI(TStringNomFitx(f.c_str()), e)) return std::string("ERROR ") + e.c_str();
    return "ok";
  }
  varno_test::TempDir dir;
};

// Reads the same file with and without "MSF,2". Picture size, calibration points and border
// corners must all be divided by two, or they would no longer agree with each other.
TEST_F(ChartOzi, ScaleFactorHalvesEveryPicturePosition) {
  std::string extra =
      "Projection Setup,,,,,,,,,,\r\nMMPNUM,4\r\nMMPXY,1,0,0\r\nMMPXY,2,200,0\r\nMMPXY,3,200,160\r\n"
      "MMPXY,4,0,160\r\nMMPLL,1,-3.75,40.55\r\nMMPLL,2,-3.45,40.55\r\nMMPLL,3,-3.45,40.35\r\n"
      "MMPLL,4,-3.75,40.35\r\nIWH,Map Image Width/Height,200,160\r\n";
  TMapa uno(nullptr), dos(nullptr);
  ASSERT_EQ(Lee(uno, std::string(kCabecera) + "Reserved 1\r\n" + kProyeccion + kPuntos + extra), "ok");
  ASSERT_EQ(Lee(dos, std::string(kCabecera) + "MSF,2\r\n" + kProyeccion + kPuntos + extra), "ok");
  EXPECT_EQ(uno.BitmapWidth, 200);
  EXPECT_EQ(dos.BitmapWidth, 100);
  EXPECT_EQ(dos.BitmapHeight, 80);
  ASSERT_EQ(uno.Puntos.Numero(), 3);
  ASSERT_EQ(dos.Puntos.Numero(), 3);
  for (int i = 0; i < 3; i++) {
    EXPECT_FLOAT_EQ(dos.Puntos[i].x, uno.Puntos[i].x / 2);
    EXPECT_FLOAT_EQ(dos.Puntos[i].y, uno.Puntos[i].y / 2);
  }
  // Index 2 is the third MMPXY corner: 200,160 in the file becomes 100,80.
  ASSERT_EQ(dos.ZonaUtil_BMP.Numero(), 4);
  EXPECT_DOUBLE_EQ(dos.ZonaUtil_BMP[2].x, 100);
  EXPECT_DOUBLE_EQ(dos.ZonaUtil_BMP[2].y, 80);
  ASSERT_EQ(dos.ZonaUtil.Numero_Vertices(), 4) << "more than three MMPLL lines make the area";
  EXPECT_NEAR(dos.ZonaUtil.Punto(1).Lon(), -3.45, 1e-6) << "coordinates are not scaled";
  EXPECT_EQ(dos.ZonaUtil.tipo_linea, 6);
}

// Point01 is blank, which is how unused slots look in written files, so it is not an error.
// Point02 has 18 fields and Point03 has zone 0: these are the two that the message counts.
TEST_F(ChartOzi, UnusablePointLines) {
  // No picture positions; a UTM grid point with more than 17 fields; a zone of 0.
  std::string malos =
      "Point01,xy,     ,     ,in, deg,    ,        ,,    ,        ,, grid,   ,           ,           ,\r\n"
      "Point02,xy,10,10,in, deg,,,,,,, grid,30,440000,4470000,N,extra\r\n"
      "Point03,xy,10,10,in, deg,,,,,,, grid,0,440000,4470000,N\r\n"
      "Point04,xy,90,90,in, deg,,,,,,, grid,30,450000,4460000,N\r\n";
  TMapa m(nullptr);
  EXPECT_EQ(Lee(m, std::string(kCabecera) + "Reserved 1\r\n" + kProyeccion + malos + "Projection Setup,,,,,,,,,,\r\n"),
            "ERROR Error: Could not read 2 calibration points.");
  TMapa n(nullptr);
  EXPECT_EQ(Lee(n, "Some Map File\r\n"), "ERROR This .MAP seems not to be an OziExplorer map file");
  TMapa d(nullptr);
  std::string otro = kCabecera;
  // Swaps only the first datum name of the line; the later "WGS 84" entries stay, and must not
  // rescue the file.
  otro.replace(otro.find("WGS 84,WGS"), 6, "Nowhere");
  EXPECT_EQ(Lee(d, otro + "Reserved 1\r\n" + kProyeccion + kPuntos).rfind("ERROR", 0), 0u);
}

TEST_F(ChartOzi, PicturePositionsNoPictureHoldsRefuseTheFile) {
  const std::string base = std::string(kCabecera) + "Reserved 1\r\n" + kProyeccion;
  const std::string setup = "Projection Setup,,,,,,,,,,\r\n";
  const std::string fuera = "ERROR Error: a picture size or border point of the map file lies outside any picture.";
  // A bad size or border point refuses the whole file, while a bad calibration point is merely
  // dropped. The value 16777216 is still accepted, both as a size and as a border coordinate.
  struct Case {
    std::string puntos, extra, esperado;
  } cases[] = {
      {kPuntos, "IWH,Map Image Width/Height,3.3e36,48\r\n", fuera},
      {kPuntos, "IWH,Map Image Width/Height,200,-5\r\n", fuera},
      {kPuntos, "MMPXY,1,-1,0\r\n", fuera},
      {kPuntos, "MMPXY,1,0,3.3e36\r\n", fuera},
      {kPuntos, "MMPXY,1,0,16777216\r\nIWH,Map Image Width/Height,16777216,16777216\r\n", "ok"},
      // A calibration point beyond any picture is no point: two are left.
      {std::string(kPuntos) + "Point04,xy,3.3e36,40,   in, deg,40,30.000,N,003,42.000,W, grid,30,,,N\r\n", "", "ok"},
  };
  for (const Case& c : cases) {
    TMapa m(nullptr);
    EXPECT_EQ(Lee(m, base + c.puntos + setup + c.extra), c.esperado) << c.extra << c.puntos;
  }
}

TEST_F(ChartOzi, WrittenFilesReadBack) {
  for (EProyeccion proy : {PROY_UTM, PROY_LATLON}) {
    SCOPED_TRACE(proy);
    TMapa a(nullptr);
    ASSERT_EQ(Lee(a, std::string(kCabecera) + "Reserved 1\r\n" + kProyeccion + kPuntos +
                         "Projection Setup,,,,,,,,,,\r\nIWH,Map Image Width/Height,200,160\r\n"),
              "ok");
    // The projection changes after the points were read, so their projected positions and then the
    // matrix have to be recomputed before the border can be turned into coordinates.
    a.Proyeccion.Set_Proyeccion(proy);
    DString e;
    ASSERT_TRUE(a.Calcula_Proyecciones_Calibracion(e)) << e.c_str();
    ASSERT_TRUE(a.Crea_Matriz());
    for (auto v : {vector2D(0, 0), vector2D(200, 0), vector2D(200, 160), vector2D(0, 160)})
      a.ZonaUtil_BMP.Anyade(*new vector2D(v));
    a.ZonaUtil_a_Coords();
    std::string f = dir.file("w.map");
    ASSERT_TRUE(a.Gravate_MAP_ozi(TStringNomFitx(f.c_str()), e)) << e.c_str();
    std::string texto = varno_test::ReadFile(f);
    EXPECT_EQ(texto.rfind("OziExplorer Map Data File Version 2.2\r\npic.png\r\npic.png\r\n", 0), 0u) << texto;
    // The writer fills thirty point slots; those beyond the three real points are left blank, and
    // the reader must skip them.
    EXPECT_NE(texto.find("Point30,xy,     ,"), std::string::npos);
    EXPECT_EQ(texto.find("Point31"), std::string::npos);
    EXPECT_NE(texto.find("\r\nIWH,Map Image Width/Height,200,160\r\n"), std::string::npos);

    TMapa b(nullptr);
    ASSERT_TRUE(b.Lee_Chart_OZI(TStringNomFitx(f.c_str()), e)) << e.c_str();
    EXPECT_EQ(b.Proyeccion.Get_Proyeccion(), proy);
    EXPECT_EQ(b.BitmapWidth, 200);
    ASSERT_EQ(b.Puntos.Numero(), 3);
    for (int i = 0; i < 3; i++) {
      EXPECT_FLOAT_EQ(b.Puntos[i].x, a.Puntos[i].x);
      TPuntoGrados ga, gb;
      a.Puntos[i].coordenadas.A_Grados(ga, 0);
      b.Puntos[i].coordenadas.A_Grados(gb, 0);
      // The file keeps minutes to three decimals. Rounding costs at most 0.0005 minute, about
      // 8.3e-6 degree, which stays under this tolerance.
      EXPECT_NEAR(ga.x, gb.x, 1e-5);
      EXPECT_NEAR(ga.y, gb.y, 1e-5);
    }
    EXPECT_EQ(b.ZonaUtil_BMP.Numero(), 4);
    EXPECT_EQ(b.ZonaUtil.Numero_Vertices(), 4);
  }
}

// Three points always determine an affine transform exactly, so only a fourth can reveal a misfit.
// The others put pixel 20,140 at 40°25' N, 3°42' W, but the extra line claims 40°00' N, 2°00' W.
// The file still loads, with its projection switched to UTM.
TEST_F(ChartOzi, LatLonThatDoesNotFitIsReadAgainAsUTM) {
  std::string ll = kProyeccion;
  ll.replace(ll.find("(UTM) Universal Transverse Mercator"), 35, "Latitude/Longitude");
  // The fourth point lies far from where the other three put it.
  std::string cuarto = "Point04,xy,20,140,   in, deg,40,00.000,N,002,00.000,W, grid,,,,N\r\n";
  for (bool malo : {false, true}) {
    TMapa m(nullptr);
    ASSERT_EQ(Lee(m, std::string(kCabecera) + "Reserved 1\r\n" + ll + kPuntos + (malo ? cuarto : "") +
                         "Projection Setup,,,,,,,,,,\r\nIWH,Map Image Width/Height,200,160\r\n"),
              "ok");
    EXPECT_EQ(m.Proyeccion.Get_Proyeccion(), malo ? PROY_UTM : PROY_LATLON) << m.Error_Calibracion;
    EXPECT_EQ(m.Modo_Transf, malo ? 0 : 1);
  }
}

TEST_F(ChartOzi, ForeignPictureNamesAreLookedForBesideTheMap) {
  // One byte is enough: the calibration loads without a decodable picture, but the file has to
  // exist for the name to be resolved to it.
  varno_test::WriteFile(dir.file("pic.png"), "x");
  for (const char* nombre : {"C:\\maps\\pic.png", "/elsewhere/pic.png", "pic.png"}) {
    std::string t = kCabecera;
    // The picture name occurs twice in the header. Including the start of the "Map Code" line in
    // the search picks the second, the one that holds the path.
    t.replace(t.find("pic.png\r\n1 ,"), 7, nombre);
    TMapa m(nullptr);
    ASSERT_EQ(Lee(m, t + "Reserved 1\r\n" + kProyeccion + kPuntos + "Projection Setup,,,,,,,,,,\r\n"), "ok") << nombre;
    EXPECT_EQ(std::string(m.Bitmap.c_str()), dir.file("pic.png")) << nombre;
  }
}

TEST_F(ChartOzi, OnlyUTMAndLatLonAreWritten) {
  TMapa a(nullptr);
  a.Proyeccion.Set_Proyeccion(PROY_MERCATOR);
  std::string f = dir.file("m.map");
  DString e;
  EXPECT_FALSE(a.Gravate_MAP_ozi(TStringNomFitx(f.c_str()), e));
  EXPECT_GT(e.strlen(), 0);
  // Exit status 1 from "test -e" means the path does not exist, so the refusal must come before
  // the output file is created.
  EXPECT_EQ(varno_test::Run("test -e '" + f + "'").status, 1) << "the file is not touched";
}

}  // namespace
