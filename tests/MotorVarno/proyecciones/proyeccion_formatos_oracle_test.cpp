// ".prj" files against gdalsrsinfo: the WKT it writes reads to the right projection, zone and
// datum, and the ArcInfo text written here reads there as the same system.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "Proyecciones/proy_transversal_mercator.h"
#include "support/TestSupport.h"

// gdalsrsinfo writes each EPSG code in two WKT dialects and Lee_PRJ reads both back, so one row of
// the table stands for two files that must give the same answer.
TEST(ProyeccionFormatosOracle, GdalWktReads) {
  VARNO_REQUIRE_TOOL("gdalsrsinfo");
  Registro_Iniciado();
  struct Case {
    int epsg;
    int tipo, zona;  // zona: the UTM zone, or the transverse Mercator's central meridian
    bool norte;
    const char* datum;
  } cases[] = {
      {32631, 0, 31, true, "WGS 84"},
      {4326, 1, 0, true, "WGS 84"},
      {23030, 0, 30, true, "European 1950"},
      {32730, 0, 30, false, "WGS 84"},
      {26717, 0, 17, true, "NAD 27"},
      {26917, 0, 17, true, "NAD 83"},
      {28355, 0, 55, false, "GDA 94"},
      {22234, 0, 34, false, "Cape"},
      {24047, 0, 47, true, "Indian 1975"},
      {29193, 0, 23, false, "South American 1969"},
      // ESRI names these "Gauss_Kruger"
      {28404, 3, 21, true, "Pulkovo 1942"},
      {31467, 3, 9, true, "Potsdam"},
      // ESRI names these datums as no row does: GCS_Australian_1966, GCS_New_Zealand_1949...
      {4202, 1, 0, true, "Australian Geod 66"},
      {4203, 1, 0, true, "Australian Geod 84"},
      {4272, 1, 0, true, "Geodetic Datum 1949"},
      {4283, 1, 0, true, "GDA 94"},
      {4274, 1, 0, true, "Datum 73"},
  };
  const char* formatos[] = {"wkt1", "wkt_esri"};
  varno_test::TempDir dir;
  // Every file in one call, the tools running side by side.
  std::string cmd;
  for (const Case& c : cases)
    for (const char* fmt : formatos)
      cmd += "gdalsrsinfo -o " + std::string(fmt) + " EPSG:" + std::to_string(c.epsg) + " > '" +
             dir.file(std::to_string(c.epsg) + fmt + ".prj") + "' & ";
  // A shell wait without arguments returns 0 whatever its background jobs returned, so this status
  // does not tell whether a conversion worked. The search for a bracket in each file below does.
  ASSERT_EQ(varno_test::Run(cmd + "wait").status, 0);
  for (const Case& c : cases) {
    for (const char* fmt : formatos) {
      std::string nombre = dir.file(std::to_string(c.epsg) + fmt + ".prj");
      ASSERT_NE(varno_test::ReadFile(nombre).find('['), std::string::npos) << nombre;
      TProyeccion p;
      DString error;
      int datum = -1;
      ASSERT_TRUE(p.Lee_PRJ(TStringNomFitx(nombre.c_str()), error, datum)) << nombre << ": " << error.c_str();
      EXPECT_EQ(p.Get_Proyeccion(), c.tipo) << nombre;
      // Checked first because an unknown name gives a negative index, and a datum still at -1
      // could then match it on the next line.
      ASSERT_GE(Datums.Obten_Datum_Str(c.datum), 0) << c.datum;
      EXPECT_EQ(datum, Datums.Obten_Datum_Str(c.datum)) << nombre;
      // The kind decides which class proy points to. The casts are checked, so a mismatch stops
      // the test before the fields are read.
      if (c.tipo == PROY_UTM) {
        auto* u = dynamic_cast<TProyeccionUTM*>(p.proy);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->zona.numero, c.zona) << nombre;
        EXPECT_EQ(u->norte, c.norte) << nombre;
      } else if (c.tipo == PROY_TRANSVERSAL_MERCATOR) {
        auto* t = dynamic_cast<TProyeccionTransversalMercator*>(p.proy);
        ASSERT_NE(t, nullptr);
        // 28404 must give 21 and 31467 must give 9. The scale of exactly 1 sets these apart from
        // the UTM zones, whose scale is 0.9996.
        EXPECT_EQ(t->datos_tm.lon0, c.zona) << nombre;
        EXPECT_EQ(t->datos_tm.k0, 1) << nombre;
      }
    }
  }
}

// Goes the other way: Grava_PRJ writes one file per row, gdalsrsinfo turns them into proj4 text in
// a single shell call, and the last loop looks for the expected parameters. The rows hold pointers
// to the four projections, which must outlive the table.
TEST(ProyeccionFormatosOracle, WrittenArcInfoReadsByGdal) {
  VARNO_REQUIRE_TOOL("gdalsrsinfo");
  Registro_Iniciado();
  const int wgs84 = Datums.Obten_Datum_Str("WGS 84");
  TProyeccion norte, sur, sur_offsets, grados;
  const int nad27 = Datums.Obten_Datum_Str("NAD 27"), nad83 = Datums.Obten_Datum_Str("NAD 83");
  const int ed50 = Datums.Obten_Datum_Str("ED50"), gda94 = Datums.Obten_Datum_Str("GDA 94");
  norte.Set_Proyeccion("NUTM31");
  sur.Set_Proyeccion("SUTM30");
  sur_offsets.Set_Proyeccion("SUTM56");
  // These offsets must not change the system that gdalsrsinfo reports: the expected text of this
  // row is plain zone 56 south.
  sur_offsets.Set_offsets(vector3D(100, 250, 0));
  grados.Set_Proyeccion(PROY_LATLON);
  struct Case {
    TProyeccion* p;
    int datum;
    const char* proj4;  // the parameters gdalsrsinfo must give
  } cases[] = {
      {&norte, wgs84, "+proj=utm +zone=31 +datum=WGS84 +units=m"},
      {&sur, wgs84, "+proj=utm +zone=30 +south +datum=WGS84 +units=m"},
      {&sur_offsets, wgs84, "+proj=utm +zone=56 +south +datum=WGS84 +units=m"},
      {&grados, wgs84, "+proj=longlat +datum=WGS84"},
      // The datum names read as the datum, not as WGS 84.
      {&norte, nad27, "+proj=utm +zone=31 +datum=NAD27 +units=m"},
      {&grados, nad83, "+proj=longlat +datum=NAD83"},
      {&norte, ed50, "+proj=utm +zone=31 +ellps=intl"},
      {&sur, gda94, "+proj=utm +zone=30 +south +ellps=GRS80"},
  };
  varno_test::TempDir dir;
  std::string cmd;
  // Numbers the files m0, m1 and so on. It is set back to 0 before the second loop so that both
  // walk the rows with the same names.
  int n = 0;
  for (const Case& c : cases) {
    std::string base = dir.file("m" + std::to_string(n++));
    DString error;
    // The name given is that of an image. Grava_PRJ puts the text beside it with the extension
    // changed, which is why the command reads base plus .prj.
    ASSERT_TRUE(c.p->Grava_PRJ(TStringNomFitx((base + ".png").c_str()), error, c.datum)) << error.c_str();
    cmd += "gdalsrsinfo -o proj4 '" + base + ".prj' > '" + base + ".txt' & ";
  }
  ASSERT_EQ(varno_test::Run(cmd + "wait").status, 0);
  n = 0;
  for (const Case& c : cases) {
    std::string salida = varno_test::ReadFile(dir.file("m" + std::to_string(n++) + ".txt"));
    EXPECT_NE(salida.find(c.proj4), std::string::npos) << c.proj4 << " / " << salida;
  }
}
