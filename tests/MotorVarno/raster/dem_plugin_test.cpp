// Elevation grids that a format plug-in reads: its header text read as an hdr header, its
// projection text as a projection file, its block as the heights, whose length must cover the
// header's grid; reliefs open such files too.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/mapas/plugins_prueba.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/raster/dem.h"
#include "MotorVarno/raster/relieves.h"

namespace {

// 3 x 2 cells of 100 m in UTM zone 31 north; the upper-left cell's centre at (430050, 4579950).
const char* const kCabecera =
    "BYTEORDER I\nLAYOUT BIL\nNROWS 2\nNCOLS 3\nNBITS 16\nULXMAP 430050\nULYMAP 4579950\n"
    "XDIM 100\nYDIM 100\nNODATA -9999\n";
const char* const kProyeccion =
    "Projection    UTM\nZone          31\nDatum         WGS84\nZunits        METERS\nUnits         METERS\n";
// The same projection as WKT.
const char* const kProyeccionWKT =
    "PROJCS[\"WGS_1984_UTM_Zone_31N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\","
    "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
    "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
    "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
    "PARAMETER[\"Central_Meridian\",3.0],PARAMETER[\"Scale_Factor\",0.9996],"
    "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";

class DemPlugIn : public PlugInsPrueba {
 protected:
  void SetUp() override {
    PlugInsPrueba::SetUp();
    Registro_Iniciado();
    ASSERT_EQ(Carga({"TestDEMf"}), "");
  }
  // Reads the 3 x 2 grid of heights 10 20 30 / 40 hole 60 and checks it as a grid and a relief.
  void Lee_Rejilla(const std::string& f);
  std::string Fichero(const std::string& nombre, const std::string& cabecera, const std::string& proyeccion,
                      const std::string& alturas) {
    const std::string f = dir_.file(nombre);
    varno_test::WriteFile(f, cabecera + "%%\n" + proyeccion + "%%\n" + alturas);
    return f;
  }
};

TEST_F(DemPlugIn, HeaderProjectionAndHeightsComeFromThePlugIn) {
  for (const char* proyeccion : {kProyeccion, kProyeccionWKT}) {
    SCOPED_TRACE(proyeccion);
    Lee_Rejilla(Fichero("grid.tdm", kCabecera, proyeccion, "10 20 30\n40 -9999 60\n"));
  }
}

void DemPlugIn::Lee_Rejilla(const std::string& f) {
  ASSERT_TRUE(Tdem::Es_Fichero_PlugIn(TStringNomFitx(f.c_str())));
  Tdem d;
  DString e;
  ASSERT_TRUE(d.Lee(TStringNomFitx(f.c_str()), e, nullptr)) << e.c_str();
  EXPECT_EQ(d.columnas, 3);
  EXPECT_EQ(d.filas, 2);
  EXPECT_DOUBLE_EQ(d.x0, 430000);
  EXPECT_DOUBLE_EQ(d.y0, 4580000);
  ASSERT_TRUE(d.Con_Alturas());
  // Every cell centre, placed through the projection the plug-in named, gives its height.
  const int esperado[2][3] = {{10, 20, 30}, {40, -9999, 60}};
  for (int fila = 0; fila < 2; fila++)
    for (int col = 0; col < 3; col++) {
      TPuntoCoord p;
      ASSERT_TRUE(d.Plano_a_Coords(430050 + 100 * col, 4579950 - 100 * fila, p));
      float h = 0;
      if (esperado[fila][col] == -9999) {
        EXPECT_FALSE(d.Altura(p, h));
      } else {
        ASSERT_TRUE(d.Altura(p, h)) << col << "," << fila;
        EXPECT_EQ(h, esperado[fila][col]);
      }
    }
  // The upper-left corner, 70 km west of the zone's meridian (3 degrees east).
  TPuntoCoord esquina;
  ASSERT_TRUE(d.Plano_a_Coords(430000, 4580000, esquina));
  EXPECT_NEAR(esquina.Lon(), 2.16, 0.02);
  EXPECT_NEAR(esquina.Lat(), 41.37, 0.02);
  EXPECT_TRUE(d.extension.lleno);

  // Without heights: the header and projection alone.
  Tdem s;
  ASSERT_TRUE(s.LeeSinAlturas(TStringNomFitx(f.c_str()), e)) << e.c_str();
  EXPECT_EQ(s.columnas, 3);
  EXPECT_FALSE(s.Con_Alturas());

  // A relief opens the same file through its grid.
  TRelieve r(nullptr);
  ASSERT_TRUE(r.Lee(TStringNomFitx(f.c_str()), e, nullptr)) << e.c_str();
  ASSERT_NE(r.Dem(), nullptr);
  EXPECT_EQ(r.Dem()->Tamanyo_Memoria(), 3 * 2 * 2);
}

TEST_F(DemPlugIn, BlocksAndHeadersThatDoNotHoldTheGridAreRefusedInWords) {
  struct Caso {
    const char* cabecera;
    const char* proyeccion;
    const char* alturas;
    const char* error;
  } casos[] = {
      // One height short of the grid, a block from outside the host's allocator, no heights.
      {kCabecera, kProyeccion, "10 20 30 40 50", "The heights of the DEM plug-in do not fill its grid: "},
      {kCabecera, kProyeccion, "malloc 10 20 30 40 50 60", "The heights of the DEM plug-in do not fill its grid: "},
      {kCabecera, kProyeccion, "", "no block for the heights"},
      // A huge grid is refused before anything is allocated.
      {"NROWS 900000\nNCOLS 900000\n", kProyeccion, "1", "Wrong DEM header: "},
      {"NROWS 2\nNCOLS 3\nNBITS 8\n", kProyeccion, "1 2 3 4 5 6", "Only 16-bit BIL DEM files are supported: "},
      // Metres without a projection.
      {kCabecera, "", "10 20 30 40 50 60", "The projection of the DEM could not be read: "},
  };
  for (const Caso& c : casos) {
    const std::string f = Fichero("bad.tdm", c.cabecera, c.proyeccion, c.alturas);
    Tdem d;
    DString e;
    EXPECT_FALSE(d.Lee(TStringNomFitx(f.c_str()), e, nullptr)) << c.alturas;
    EXPECT_EQ(std::string(e.c_str()).rfind(c.error, 0), 0u) << c.alturas << ": " << e.c_str();
    EXPECT_FALSE(d.Con_Alturas());
  }
}

}  // namespace
