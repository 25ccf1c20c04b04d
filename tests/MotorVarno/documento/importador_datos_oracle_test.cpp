// Text tables through an import schema against gpsbabel's reading of the same positions:
// degrees and UTM grids, on WGS 84 and on another datum.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/documento/importador_datos.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/documento/unicsv.h"

// Writes the same four positions twice, as a table for ImportTxtWpt with a schema and as a CSV for
// gpsbabel, and compares the two readings in WGS 84 degrees.
TEST(ImportTxtWptOracle, ProjectionsAndDatumsAsGpsbabelReadsThem) {
  if (!varno_test::HaveTool("gpsbabel")) GTEST_SKIP() << "gpsbabel missing";
  Registro_Iniciado();
  // The schema takes a datum by index, with 0 for WGS 84 in these cases, so a result above 0 shows
  // that another datum was found.
  const int ed50 = Datums.Obten_Datum_Str("European 1950 (Mean)");
  ASSERT_GT(ed50, 0);
  varno_test::TempDir dir;
  struct Caso {
    bool utm;
    const char* zona;  // UTM zone and band
    // The same datum for each side: an index for the schema and gpsbabel's own spelling of its
    // name.
    int datum;
    const char* datum_gpsbabel;
    // x (longitude or easting), y (latitude or northing); degrees in the forms of text tables
    // here, as plain numbers for gpsbabel.
    const char* filas[4][2];
  } casos[] = {
      {false, "", 0, "WGS 84", {{"-3.25", "40.5"}, {"10,2", "60.1"}, {"151.25", "-33.5"}, {"3 15 W", "N40 30"}}},
      {false, "", 0, "WGS 84", {{"-3.25", "40.5"}, {"10.2", "60.1"}, {"151.25", "-33.5"}, {"-3.25", "40.5"}}},
      {false, "", ed50, "European 1950 mean",
       {{"-3.25", "40.5"}, {"10.2", "60.1"}, {"-8.5", "37.25"}, {"0.5", "51.5"}}},
      {true, "30T", 0, "WGS 84",
       {{"440000", "4474000"}, {"500000", "4000000"}, {"350000", "4800000"}, {"700000", "4300000"}}},
      {true, "30T", ed50, "European 1950 mean",
       {{"440000", "4474000"}, {"500000", "4000000"}, {"350000", "4800000"}, {"700000", "4300000"}}},
      {true, "56H", 0, "WGS 84",
       {{"337308", "6291851"}, {"500000", "6000000"}, {"300000", "6200000"}, {"650000", "6300000"}}},
  };
  int k = 0;
  // By reference, because the first case is recognised below by its address.
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.utm ? c.zona : "degrees") + " " + c.datum_gpsbabel);
    TSchemaImportDataGPS s(nullptr);
    // A comma would not do as separator, since "10,2" uses it as the decimal mark.
    s.separador1 = ";";
    // Fields go in the order of the table's columns: name, x, y.
    for (int f : {701, TSchemaImportDataGPS::CAMPO_COORD_X, TSchemaImportDataGPS::CAMPO_COORD_Y})
      s.campos.Anyade(f);
    if (c.utm) {
      ASSERT_TRUE(s.proyeccion.Set_Proyeccion(PROY_UTM));
      TZona z;
      z = c.zona;
      // Eastings and northings repeat in every zone, so the schema must be told which one they
      // belong to.
      s.proyeccion.Set_Zona_UTM(z);
    }
    s.datum = c.datum;
    // The first case spells the second's positions as text tables do.
    const Caso& llano = &c == &casos[0] ? casos[1] : c;
    // "3 15 W" is 3 + 15/60 = 3.25 degrees west, given to gpsbabel as -3.25. The CSV needs the
    // plain form also because "10,2" would split into two cells.
    std::string tabla, csv = c.utm ? "Name,utm_z,utm_c,utm_e,utm_n\n" : "Name,Longitude,Latitude\n";
    const std::string zona(c.zona);
    for (int i = 0; i < 4; i++) {
      const std::string nombre = "P" + std::to_string(i);
      tabla += nombre + ";" + c.filas[i][0] + ";" + c.filas[i][1] + "\n";
      csv += nombre + ",";
      // "30T" becomes the cells "30" and "T".
      if (c.utm) csv += zona.substr(0, 2) + "," + zona.substr(2) + ",";
      csv += std::string(llano.filas[i][0]) + "," + llano.filas[i][1] + "\n";
    }
    const std::string ft = dir.file("t" + std::to_string(k) + ".txt");
    // The counter moves on only here, so both files of a case share a number and no case
    // overwrites another.
    const std::string fc = dir.file("t" + std::to_string(k++) + ".csv");
    varno_test::WriteFile(ft, tabla);
    varno_test::WriteFile(fc, csv);
    const auto esperado =
        varno_test::Unicsv(std::string("-i unicsv,datum=\"") + c.datum_gpsbabel + "\" -f '" + fc + "'");
    ASSERT_EQ(esperado.size(), 4u);

    DString error;
    // The result is the caller's to delete, hence the unique_ptr.
    std::unique_ptr<TBalizas> b(ImportTxtWpt::Run(TStringNomFitx(ft.c_str()), &s, error));
    ASSERT_TRUE(b);
    EXPECT_EQ(error.strlen(), 0) << error.c_str();
    ASSERT_EQ(b->Numero(), 4);
    for (int i = 0; i < 4; i++) {
      SCOPED_TRACE(i);
      EXPECT_EQ(esperado[i].at("Name"), (*b)[i].Nombre());
      TPuntoGrados g;
      (*b)[i].posicion.A_Grados(g, 0);
      // The position was converted with datum 0, WGS 84, to match gpsbabel's output; y is the
      // latitude and x the longitude.
      EXPECT_NEAR(g.y, varno_test::NumUnicsv(esperado[i], "Latitude"), 1e-6);
      EXPECT_NEAR(g.x, varno_test::NumUnicsv(esperado[i], "Longitude"), 1e-6);
    }
  }
}
