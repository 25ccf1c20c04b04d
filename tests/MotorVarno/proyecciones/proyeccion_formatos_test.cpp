// Projection descriptions of other formats: calibration texts with their units and offsets,
// ArcInfo and WKT ".prj" files both ways, OziExplorer lines, ECW names, elevation-model
// headers and zone-map kinds.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "Proyecciones/proy_transversal_mercator.h"
#include "support/TestSupport.h"

namespace {

// "UTM 31 N", "TM lon0 lat0 fe fn k0", or the kind number.
std::string Describe(const TProyeccion& p) {
  // Tested first because an empty value has no object behind proy for the casts to look at.
  if (p.Es_NULL()) return "empty";
  if (auto* u = dynamic_cast<const TProyeccionUTM*>(p.proy))
    return "UTM " + std::to_string(u->zona.numero) + (u->norte ? " N" : " S");
  if (auto* t = dynamic_cast<const TProyeccionTransversalMercator*>(p.proy)) {
    char b[160];
    // %g keeps six significant digits, so a false easting of 3500000 comes out as 3.5e+06, the
    // form the expected texts use. The false easting is printed before the false northing, the
    // reverse of the IMP text.
    std::snprintf(b, sizeof b, "TM %g %g %g %g %g", t->datos_tm.lon0, t->datos_tm.lat0, t->datos_tm.falso_este,
                  t->datos_tm.falso_norte, t->datos_tm.k0);
    return b;
  }
  return "kind " + std::to_string(p.Get_Proyeccion());
}

// Gives the xy unit, the z unit, the height factor, the x and y offsets and the active flag as one
// text to compare. Metres without offsets read 10 10 1 0 0 0; in the tables below 14 is feet and
// 11 kilometres.
std::string Offsets(const TProyeccion& p) {
  if (p.Es_NULL()) return "";
  const TOffsetsProyeccion& o = p.proy->offsets_proy;
  char b[160];
  std::snprintf(b, sizeof b, "%d %d %g %g %g %d", (int)o.unidad_xy, (int)o.unidad_z, (double)o.propz, o.offsets.x,
                o.offsets.y, (int)o.activos);
  return b;
}

// Reads a ".prj" text through a real file; "ERROR " and the text on failure.
std::string LeePRJ(const std::string& texto, TProyeccion& p, int& datum) {
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("a.prj"), texto);
  DString error;
  // A mark apart from -1 and the row indexes: a caller that still sees -99 knows that Lee_PRJ
  // stopped before setting the datum, while -1 means that the name was looked up and not found.
  datum = -99;
  if (!p.Lee_PRJ(TStringNomFitx(dir.file("a.prj").c_str()), error, datum))
    return std::string("ERROR ") + error.c_str();
  return Describe(p);
}

// Writes through a real file and returns its text. The name passed ends in .png and the text is
// read from m.prj, because Grava_PRJ changes the extension itself.
std::string GravaPRJ(const TProyeccion& p, int datum) {
  varno_test::TempDir dir;
  DString error;
  if (!p.Grava_PRJ(TStringNomFitx(dir.file("m.png").c_str()), error, datum))
    return std::string("ERROR ") + error.c_str();
  return varno_test::ReadFile(dir.file("m.prj"));
}

TProyeccion UTM(int zona, bool norte) {
  TProyeccion p;
  // Builds the name that Set_Proyeccion parses, such as NUTM31 or SUTM19. The result is not
  // checked, so a zone it refuses, such as 61, gives back an empty value.
  p.Set_Proyeccion(DString(norte ? "NUTM" : "SUTM") << zona);
  return p;
}

}  // namespace

// The text lists lon0, lat0, false northing, false easting and scale, in that order. A transverse
// Mercator that matches a UTM zone turns into it: zone z has its meridian at 6z - 183, so -3 is
// zone 30, and a false northing of 10000000 makes it south. No zone has -4, so that row keeps its
// kind. The row cut short after the 1 fails but still leaves UTM 31 N, not a value built from the
// 1.
TEST(ProyeccionFormatos, ImpTexts) {
  Registro_Iniciado();
  struct Case {
    const char* texto;
    bool ok;
    std::string proy, error;
  } cases[] = {
      {"0,UTM,31,N,", true, "UTM 31 N", ""},
      {"0,UTM,19,S", true, "UTM 19 S", ""},
      {"1", true, "kind 1", ""},
      {"1,Lat/Long,", true, "kind 1", ""},
      {"UTM,33,N", true, "UTM 33 N", ""},
      {"3,Transversal Mercator,-3,0,0,500000,0.9996,", true, "UTM 30 N", ""},
      {"3,Transversal Mercator,-3,0,10000000,500000,0.9996,", true, "UTM 30 S", ""},
      {"3,Transversal Mercator,-4,0,0,500000,0.9996,", true, "TM -4 0 500000 0 0.9996", ""},
      {"3,Transversal Mercator,1,", false, "UTM 31 N", "Error reading IMP file: Transversal Mercator"},
      {"5,Nowhere,1,2,", false, "empty", "Error reading IMP file, projection not accepted: Nowhere"},
      {"", false, "empty", "Projection not found"},
      {"9999", false, "empty", "Projection not found"},  // a kind number nothing registers
      {",,,", false, "empty", "Projection not found"},
      {"|m,m,1,0,0", false, "empty", "Error reading IMP file, projection not accepted: |m"},
  };
  for (const Case& c : cases) {
    TProyeccion p;
    // Starts as Mercator, so a row expecting empty proves that the failed read dropped the earlier
    // projection.
    p.Set_Proyeccion(2);
    DString t(c.texto), error;
    EXPECT_EQ(p.Lee_IMP(t, error), c.ok) << c.texto;
    EXPECT_EQ(Describe(p), c.proy) << c.texto;
    EXPECT_EQ(std::string(error.c_str()), c.error) << c.texto;
  }
}

// After the bar come the xy unit, the z unit, the height factor and the x and y offsets. The
// offsets are taken as they stand and not rescaled: 1000.5 with ft stays 1000.5. An overflowing
// number such as 1e999 reads as 0, while the 8 after it is kept.
TEST(ProyeccionFormatos, ImpOffsetsComeBackWithTheirUnits) {
  Registro_Iniciado();
  struct Case {
    const char* texto;
    std::string proy, offsets;
  } cases[] = {
      // Four words are not enough; five give the offsets.
      {"0,UTM,31,N,|ft,ft,3.5,100", "UTM 31 N", "10 10 1 0 0 0"},
      {"0,UTM,31,N,|m,m,1,100,-200", "UTM 31 N", "10 10 1 100 -200 1"},
      {"0,UTM,31,N,|ft,km,3.28084,1000.5,2000", "UTM 31 N", "14 11 3.28084 1000.5 2000 1"},
      // Unknown unit names, and units that are not lengths, leave the units alone.
      {"0,UTM,31,N,|furlong,?,1,7,8", "UTM 31 N", "10 10 1 7 8 1"},
      {"0,UTM,31,N,|km/h,Kg,2,1e999,8", "UTM 31 N", "10 10 2 0 8 1"},
      // A transverse Mercator that is a UTM zone keeps its units and offsets.
      {"3,Transversal Mercator,3,0,0,500000,0.9996,|ft,m,1,100,200", "UTM 31 N", "14 10 1 100 200 1"},
  };
  for (const Case& c : cases) {
    TProyeccion p;
    DString t(c.texto), error;
    EXPECT_TRUE(p.Lee_IMP(t, error)) << c.texto << " " << error.c_str();
    EXPECT_EQ(Describe(p), c.proy) << c.texto;
    EXPECT_EQ(Offsets(p), c.offsets) << c.texto;
  }
}

TEST(ProyeccionFormatos, ImpRoundTrips) {
  Registro_Iniciado();
  TProyeccion tm;
  // Neither -71.25 nor the 10 below is the central meridian of a UTM zone, so reading these back
  // must not turn them into UTM. The nearest ones to 10 are 9 and 15.
  tm.Set_Proyeccion_TM_en(-71.25);
  TProyeccion tm_pies;
  tm_pies.Set_Proyeccion_TM_en(10);
  tm_pies.Set_unidad_xy(UNI_PIE);
  tm_pies.Set_unidad_z(UNI_PIE);
  tm_pies.Set_propz(3.2808399);
  tm_pies.Set_offsets(vector3D(1000, -2500.125, 0));
  TProyeccion utm_pies = UTM(19, false);
  utm_pies.Set_unidad_xy(UNI_PIE);
  utm_pies.Set_offsets(vector3D(0, 3000000, 0));
  TProyeccion lambert;
  lambert.Set_Proyeccion(4);  // Lambert with two parallels
  TProyeccion grados;
  grados.Set_Proyeccion(PROY_LATLON);
  const TProyeccion* casos[] = {&tm, &tm_pies, &utm_pies, &lambert, &grados};
  for (const TProyeccion* p : casos) {
    DString texto;
    p->Guarda_IMP(texto);
    TProyeccion q;
    DString error;
    ASSERT_TRUE(q.Lee_IMP(texto, error)) << texto.c_str() << " " << error.c_str();
    EXPECT_TRUE(q == *p) << texto.c_str();
    EXPECT_EQ(Offsets(q), Offsets(*p)) << texto.c_str();
    DString otra;
    // Writing the copy again must give the same characters, so repeated saving does not drift
    // through rounding.
    q.Guarda_IMP(otra);
    EXPECT_STREQ(otra.c_str(), texto.c_str());
  }
  DString texto;
  // In metres and without offsets, the part from the bar onwards is left out.
  UTM(31, true).Guarda_IMP(texto);
  EXPECT_STREQ(texto.c_str(), "0,UTM,31,N,");
  texto = "";
  tm_pies.Guarda_IMP(texto);
  // Numbers are written with eight decimals. propz went in as 3.2808399 and comes out as
  // 3.28083992, which shows the precision it is stored with.
  EXPECT_STREQ(texto.c_str(),
               "3,Transversal Mercator,10.00000000,0.00000000,0.00000000,500000.00000000,0.99960000,"
               "|ft,ft,3.28083992,1000.00000000,-2500.12500000");
  // The point the projection puts at x metres comes back in feet less the offset, and back.
  TProyeccion leida;
  DString error;
  ASSERT_TRUE(leida.Lee_IMP(texto, error));
  TPuntoCoord punto;
  punto = TPuntoGrados(9.5, 45, 100);
  vector3D a, b;
  ASSERT_TRUE(tm_pies.Coords_a_Proyeccion(punto, a, 0));
  ASSERT_TRUE(leida.Coords_a_Proyeccion(punto, b, 0));
  EXPECT_NEAR(a.x, b.x, 1e-6);
  EXPECT_NEAR(a.y, b.y, 1e-6);
  EXPECT_NEAR(a.z, b.z, 1e-3);
  TProyeccion metros;
  metros.Set_Proyeccion_TM_en(10);
  vector3D m;
  ASSERT_TRUE(metros.Coords_a_Proyeccion(punto, m, 0));
  // Metres are divided by 0.3048 and the offset is then taken away. The y offset is -2500.125, so
  // taking it away adds 2500.125.
  EXPECT_NEAR(b.x, m.x / 0.3048 - 1000, 1e-6);
  EXPECT_NEAR(b.y, m.y / 0.3048 + 2500.125, 1e-6);
  TProyeccion vacia;
  // The x must survive: an empty projection leaves the text as it was and does not blank it.
  texto = "x";
  vacia.Guarda_IMP(texto);
  EXPECT_STREQ(texto.c_str(), "x");
}

// The rows also cover lines in another order and both kinds of line break. -99 in the datum column
// means that the reader stopped before setting it; the row for zone 75 shows the datum already set
// when the zone is refused.
TEST(ProyeccionFormatos, ArcInfoReader) {
  Registro_Iniciado();
  const int wgs84 = Datums.Obten_Datum_Str("WGS 84");
  const int ed50 = Datums.Obten_Datum_Str("ED50");
  const int nad27 = Datums.Obten_Datum_Str("NAD 27"), nad83 = Datums.Obten_Datum_Str("NAD 83");
  // A failed lookup gives -1, the same value the Atlantis row expects, so the names are checked
  // before the table uses them.
  ASSERT_GE(wgs84, 0);
  ASSERT_GT(ed50, 0);
  ASSERT_GT(nad27, 0);
  ASSERT_GT(nad83, 0);
  // A Yshift of 10000000 is taken off and marks the south: 10000250 gives zone 23 S with a y
  // offset of 250, while 250 alone stays north. A Projection line holding commas is read as an IMP
  // text, with its own units and offsets after the bar.
  struct Case {
    std::string texto, resultado;
    int datum;
    std::string offsets;
  } cases[] = {
      {"Projection    UTM\r\nZone          30\r\nDatum         WGS 84\r\nZunits        METERS\r\n", "UTM 30 N", wgs84,
       "10 10 1 0 0 0"},
      // The last line counts without its line break.
      {"Projection    UTM\r\nZone          30\r\nDatum         WGS84", "UTM 30 N", wgs84, "10 10 1 0 0 0"},
      {"Datum European_1950\nZone 31\nProjection UTM\n", "UTM 31 N", ed50, "10 10 1 0 0 0"},
      {"Projection\tGEOGRAPHIC\nDatum\tED50\nUnits\tDD\n", "kind 1", ed50, "10 10 1 0 0 0"},
      // A southern zone is marked by its false northing as the y shift.
      {"Projection UTM\nZone 23\nDatum WGS84\nXshift 0\nYshift 10000000\n", "UTM 23 S", wgs84, "10 10 1 0 0 0"},
      {"Projection UTM\nZone 23\nDatum WGS84\nXshift 5.5\nYshift 10000250", "UTM 23 S", wgs84, "10 10 1 5.5 250 1"},
      {"Projection UTM\nZone 23\nDatum WGS84\nYshift 250\n", "UTM 23 N", wgs84, "10 10 1 0 250 1"},
      {"Projection    3,Transversal Mercator,-3,0,0,500000,0.9996,\r\nDatum  WGS84\r\nXshift 100\r\nYshift 200\r\n",
       "UTM 30 N", wgs84, "10 10 1 100 200 1"},
      {"Projection    3,Transversal Mercator,-4,0,0,500000,0.9996,|ft,m,1,7,8\r\nDatum  WGS84\r\n",
       "TM -4 0 500000 0 0.9996", wgs84, "14 10 1 7 8 1"},
      {"Projection UTM\nZone 30\n", "ERROR Data not found in PRJ file.", -99, ""},
      {"Datum WGS84\n", "ERROR Data not found in PRJ file.", wgs84, ""},
      {"", "ERROR Data not found in PRJ file.", -99, ""},
      {"Projection UTM\nDatum Atlantis 1900\n", "ERROR Unknown datum: Atlantis 1900", -1, ""},
      {"Projection Nowhere\nDatum WGS84\n", "ERROR Error reading DEM, projection not accepted: Nowhere", -99, ""},
      {"Projection 7,Nowhere,1\nDatum WGS84\n", "ERROR Error reading IMP file, projection not accepted: Nowhere", -99,
       ""},
      {"Projection UTM\nZone 75\nDatum WGS84\n", "ERROR Wrong UTM zone in PRJ file: 75", wgs84, ""},
      // The names other programs write, and the ones written here before.
      {"Projection UTM\nZone 17\nDatum NAD27\n", "UTM 17 N", nad27, ""},
      {"Projection UTM\nZone 17\nDatum NAD 27\n", "UTM 17 N", nad27, ""},
      {"Projection UTM\nZone 17\nDatum NAD83\n", "UTM 17 N", nad83, ""},
      {"Projection UTM\nZone 17\nDatum NAD 83\n", "UTM 17 N", nad83, ""},
      {"Projection UTM\nZone 17\nDatum WGS 84\n", "UTM 17 N", wgs84, ""},
      // No zone line: a UTM of no zone, which its own writer could not read back.
      {"Projection UTM\nDatum WGS84\nYshift 10000000\n", "ERROR Wrong UTM zone in PRJ file: 0", wgs84, ""},
  };
  for (const Case& c : cases) {
    TProyeccion p;
    int datum;
    EXPECT_EQ(LeePRJ(c.texto, p, datum), c.resultado) << c.texto;
    EXPECT_EQ(datum, c.datum) << c.texto;
    if (!c.offsets.empty()) EXPECT_EQ(Offsets(p), c.offsets) << c.texto;
  }
}

// Fixes the exact text first, then the datum names, then checks that what was written reads back.
// Xshift and Yshift lines appear for a southern zone or for offsets, and not for a plain northern
// zone.
TEST(ProyeccionFormatos, ArcInfoWriterAndRoundTrips) {
  Registro_Iniciado();
  const int wgs84 = Datums.Obten_Datum_Str("WGS 84");
  const int ed50 = Datums.Obten_Datum_Str("ED50");
  EXPECT_EQ(GravaPRJ(UTM(31, true), wgs84),
            "Projection    UTM\r\nZone          31\r\nDatum         WGS84\r\nZunits        METERS\r\n"
            "Units         METERS\r\n");
  // The southern hemisphere has no word of its own in this text: the Yshift of 10000000 carries
  // it, as the reader expects.
  EXPECT_EQ(GravaPRJ(UTM(30, false), wgs84),
            "Projection    UTM\r\nZone          30\r\nDatum         WGS84\r\nZunits        METERS\r\n"
            "Units         METERS\r\nXshift        0\r\nYshift        10000000\r\n");
  TProyeccion grados;
  grados.Set_Proyeccion(PROY_LATLON);
  EXPECT_EQ(GravaPRJ(grados, ed50),
            "Projection    GEOGRAPHIC\r\nDatum         ED50\r\nZunits        METERS\r\nUnits         DD\r\n");
  // The datum names other programs know; the table's own name where there is no such name.
  struct Nombre {
    const char* tabla;
    const char* escrito;
  } nombres[] = {{"WGS 84", "WGS84"}, {"NAD 27", "NAD27"},       {"NAD 83", "NAD83"},
                 {"GDA 94", "GDA94"}, {"European 1950", "ED50"}, {"OSGB 1936", "OSGB 1936"}};
  // The internal datum (-1) is named as its row is, not as a short name the table lacks.
  EXPECT_NE(GravaPRJ(grados, -1).find("\r\nDatum         WGS84\r\n"), std::string::npos);
  for (const Nombre& n : nombres) {
    int d = Datums.Obten_Datum_Str(n.tabla);
    ASSERT_GE(d, 0) << n.tabla;
    // The line breaks on both sides make the whole line match, so a longer name that merely
    // contains the expected one fails.
    EXPECT_NE(GravaPRJ(grados, d).find(std::string("\r\nDatum         ") + n.escrito + "\r\n"), std::string::npos)
        << n.tabla;
  }
  TProyeccion tm;
  tm.Set_Proyeccion_TM_en(-71.25);
  // 0.25 is written twice, in the IMP text and as Xshift. The round trip at the end must give 0.25
  // back and not 0.5.
  tm.Set_offsets(vector3D(0.25, 0, 0));
  EXPECT_EQ(GravaPRJ(tm, wgs84),
            "Projection    3,Transversal Mercator,-71.25000000,0.00000000,0.00000000,500000.00000000,0.99960000,"
            "|m,m,1.00000000,0.25000000,0.00000000\r\nDatum         WGS84\r\nZunits        METERS\r\n"
            "Units         METERS\r\nXshift        0.25\r\nYshift        0\r\n");

  // What is written reads back as the same projection and datum.
  TProyeccion sur_offsets = UTM(56, false);
  // South and offset share the Yshift line: the reader takes 10004000 apart into the false
  // northing and 4000.
  sur_offsets.Set_offsets(vector3D(-120, 4000, 0));
  TProyeccion tm_pies;
  tm_pies.Set_Proyeccion_TM_en(10);
  tm_pies.Set_unidad_xy(UNI_PIE);
  tm_pies.Set_offsets(vector3D(1000, 2000, 0));
  const TProyeccion casos[] = {UTM(31, true), UTM(30, false), sur_offsets, grados, tm, tm_pies};
  for (const TProyeccion& p : casos) {
    for (int datum : {wgs84, ed50, Datums.Obten_Datum_Str("NAD 27"), Datums.Obten_Datum_Str("OSGB 1936")}) {
      std::string texto = GravaPRJ(p, datum);
      TProyeccion q;
      int leido;
      std::string r = LeePRJ(texto, q, leido);
      EXPECT_EQ(r, Describe(p)) << texto;
      EXPECT_TRUE(q == p) << texto;
      EXPECT_EQ(Offsets(q), Offsets(p)) << texto;
      EXPECT_EQ(leido, datum) << texto;
    }
  }
}

TEST(ProyeccionFormatos, ArcInfoFileForms) {
  Registro_Iniciado();
  varno_test::TempDir dir;
  TProyeccion p = UTM(31, true);
  DString error;
  // The extension follows the case of the name's own.
  ASSERT_TRUE(p.Grava_PRJ(TStringNomFitx(dir.file("MAPA.PNG").c_str()), error, 0));
  EXPECT_FALSE(varno_test::ReadFile(dir.file("MAPA.PRJ")).empty());
  ASSERT_TRUE(p.Grava_PRJ(TStringNomFitx(dir.file("mapa.Png").c_str()), error, 0));
  EXPECT_FALSE(varno_test::ReadFile(dir.file("mapa.prj")).empty());

  // A failed save keeps the previous file.
  const std::string antes = varno_test::ReadFile(dir.file("mapa.prj"));
  TProyeccion vacia;
  EXPECT_FALSE(vacia.Grava_PRJ(TStringNomFitx(dir.file("mapa.png").c_str()), error, 0));
  EXPECT_STREQ(error.c_str(), "Projection not found");
  EXPECT_FALSE(UTM(20, true).Grava_PRJ(TStringNomFitx(dir.file("mapa.png").c_str()), error, 9999));
  EXPECT_EQ(varno_test::ReadFile(dir.file("mapa.prj")), antes);

  std::string sin_carpeta = dir.file("no/such/folder/m.png");
  EXPECT_FALSE(p.Grava_PRJ(TStringNomFitx(sin_carpeta.c_str()), error, 0));
  // The error names the .prj that could not be written, not the .png that was passed.
  EXPECT_NE(std::string(error.c_str()).find("no/such/folder/m.prj"), std::string::npos) << error.c_str();
  int datum = -5;
  EXPECT_FALSE(p.Lee_PRJ(TStringNomFitx(dir.file("none.prj").c_str()), error, datum));
  EXPECT_NE(std::string(error.c_str()).find("none.prj"), std::string::npos) << error.c_str();
}

// The PROJCS rows are put together from geog_wgs and tm_params, with a piece left out where an
// error is wanted. A datum of -99 shows that the read failed before a datum was set; Atlantis gets
// as far as the lookup and gives -1.
TEST(ProyeccionFormatos, WktReader) {
  Registro_Iniciado();
  const int wgs84 = Datums.Obten_Datum_Str("WGS 84");
  const int ed50 = Datums.Obten_Datum_Str("ED50");
  const std::string geog_wgs = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
                               "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
  // -69 is 6 * 19 - 183, and with a false northing of 10000000 and a scale of 0.9996 these
  // parameters are zone 19 south.
  const std::string tm_params =
      "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",10000000.0],"
      "PARAMETER[\"Central_Meridian\",-69.0],PARAMETER[\"Scale_Factor\",0.9996],"
      "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]";
  // Underscores are read as spaces, as the message for Hotine_Oblique shows. In the last row the
  // meridian 9 is that of UTM zone 32, but the false easting of 3500000 and the scale of 1 do not
  // fit, so it stays a transverse Mercator.
  struct Case {
    std::string texto, resultado;
    int datum;
  } cases[] = {
      {"PROJCS[\"WGS_1984_UTM_Zone_19S\"," + geog_wgs + ",PROJECTION[\"Transverse_Mercator\"]," + tm_params + "]",
       "UTM 19 S", wgs84},
      {geog_wgs, "kind 1", wgs84},
      // The name of the geographic system is unknown: the datum's name is tried.
      {"GEOGCS[\"Some local name\",DATUM[\"European_Datum_1950\",SPHEROID[\"International 1924\",6378388,297]],"
       "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433],AXIS[\"Lat\",NORTH],AXIS[\"Long\",EAST]]",
       "kind 1", ed50},
      {"PROJCS[\"x\"," + geog_wgs + "," + tm_params + "]", "ERROR PROJECTION tag not found", -99},
      {"PROJCS[\"x\"," + geog_wgs + ",PROJECTION[\"Hotine_Oblique\"]]", "ERROR WKT Projection not found Hotine Oblique",
       -99},
      {"PROJCS[\"x\"," + geog_wgs + ",PROJECTION[\"Mercator\"]]", "ERROR Cannot read this proyection params.", -99},
      {"PROJCS[\"x\"," + geog_wgs + ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"scale_factor\",1]]",
       "ERROR WKT parameters needed for projection TM", -99},
      {"PROJCS[\"x\",PROJECTION[\"Transverse_Mercator\"]," + tm_params + "]",
       "ERROR Datum info not found in WKT prj file", -99},
      {"GEOGCS[\"Atlantis\",DATUM[\"D_Atlantis\",SPHEROID[\"a\",6378000,300]]]",
       "ERROR Unknown Datum in WKT prj file:Atlantis", -1},
      {"GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\"", "ERROR EOF", -99},
      // ESRI names the Gauss-Krüger zones' transverse Mercator after them.
      {"PROJCS[\"x\"," + geog_wgs + ",PROJECTION[\"Gauss_Kruger\"]," + tm_params + "]", "UTM 19 S", wgs84},
      {"PROJCS[\"x\"," + geog_wgs +
           ",PROJECTION[\"Gauss_Kruger\"],PARAMETER[\"False_Easting\",3500000.0],PARAMETER[\"False_Northing\",0.0],"
           "PARAMETER[\"Central_Meridian\",9.0],PARAMETER[\"Scale_Factor\",1.0],PARAMETER[\"Latitude_Of_Origin\",0.0]]",
       "TM 9 0 3.5e+06 0 1", wgs84},
  };
  for (const Case& c : cases) {
    TProyeccion p;
    int datum;
    EXPECT_EQ(LeePRJ(c.texto, p, datum), c.resultado) << c.texto;
    EXPECT_EQ(datum, c.datum) << c.texto;
  }
}

// The setup line gives lat0 before lon0, then the scale, the false easting and the false northing:
// 10,-3,0.9996,400000,-100000 becomes TM -3 10 400000 -100000 0.9996. These lines carry no UTM
// zone, so UTM comes back as zone 0.
TEST(ProyeccionFormatos, OziExplorerLines) {
  Registro_Iniciado();
  struct Case {
    const char* proy;
    const char* setup;
    bool ok;
    std::string resultado, error;
  } cases[] = {
      {"Map Projection,Latitude/Longitude,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No", "Projection Setup,,,,,,,,,,", true,
       "kind 1", ""},
      {"Map Projection,Transverse Mercator,PolyCal,No", "Projection Setup,10,-3,0.9996,400000,-100000,,,,,", true,
       "TM -3 10 400000 -100000 0.9996", ""},
      {"Map Projection,(UTM) Universal Transverse Mercator,PolyCal,No", "Projection Setup,,,,,,,,,,", true,
       "UTM 0 N", ""},
      {"Map Projection,Bonne,PolyCal,No", "", false, "empty",
       "Error reading MAP file: projection not compatible with Varnoxis: Bonne"},
      {"Map Projection", "", false, "empty", "Error reading MAP file."},
      // A setup line too short for the projection is refused with a text too.
      {"Map Projection,Transverse Mercator,PolyCal,No", "Projection Setup,10,-3", false, "TM 3 0 500000 0 0.9996",
       "Error reading MAP file."},
  };
  for (const Case& c : cases) {
    TProyeccion p;
    DString a(c.proy), b(c.setup), error;
    EXPECT_EQ(p.Lee_OZI(a, b, error), c.ok) << c.proy;
    // A refusal does not mean an empty value: with the short setup line p keeps a transverse
    // Mercator of default parameters, not the 10 and -3 of the text.
    EXPECT_EQ(Describe(p), c.resultado) << c.proy;
    EXPECT_EQ(std::string(error.c_str()), c.error) << c.proy;
  }
  DString nombre, setup, error;
  EXPECT_TRUE(UTM(31, true).Guarda_Ozi(nombre, setup, error));
  EXPECT_STREQ(nombre.c_str(), "(UTM) Universal Transverse Mercator");
  EXPECT_STREQ(setup.c_str(), ",,,,,,,,,");
  TProyeccion grados, tm, vacia;
  grados.Set_Proyeccion(PROY_LATLON);
  EXPECT_TRUE(grados.Guarda_Ozi(nombre, setup, error));
  EXPECT_STREQ(nombre.c_str(), "Latitude/Longitude");
  tm.Set_Proyeccion_TM_en(5);
  // A transverse Mercator is read from these lines but not written to them, and it is refused with
  // the same text as an empty value.
  for (TProyeccion* p : {&tm, &vacia}) {
    EXPECT_FALSE(p->Guarda_Ozi(nombre, setup, error));
    EXPECT_STREQ(error.c_str(), "This Varnoxis version does not accept saving this projection for Ozi");
  }
}

TEST(ProyeccionFormatos, EcwAndElevationModelNames) {
  Registro_Iniciado();
  TProyeccion p;
  // The old text shows that success clears the error. The name is changed too: it comes back as
  // the program's own name for the projection.
  DString nombre("MERCATOR"), error("old");
  EXPECT_TRUE(p.Lee_ECW(nombre, error));
  EXPECT_EQ(p.Get_Proyeccion(), PROY_MERCATOR_ELIPTICA);
  EXPECT_STREQ(nombre.c_str(), "Elliptical Mercator");
  EXPECT_STREQ(error.c_str(), "");
  nombre = "GEODETIC";
  EXPECT_TRUE(p.Lee_ECW(nombre, error));
  EXPECT_EQ(p.Get_Proyeccion(), PROY_LATLON);
  nombre = "OBLIQUE";
  EXPECT_FALSE(p.Lee_ECW(nombre, error));
  EXPECT_STREQ(error.c_str(), "Error reading ECW, projection not accepted: OBLIQUE");
  // p still held lat/long from the call before, so the refusal has emptied it.
  EXPECT_TRUE(p.Es_NULL());

  // Lee_DEM_HDR wants the zone joined to the name, while Lee_DEM_AUX below takes it as a second
  // word.
  nombre = "SUTM 19";
  EXPECT_FALSE(p.Lee_DEM_HDR(nombre, error));
  EXPECT_STREQ(error.c_str(), "Error reading DEM, projection not accepted: SUTM 19");
  nombre = "SUTM19";
  EXPECT_TRUE(p.Lee_DEM_HDR(nombre, error));
  EXPECT_EQ(Describe(p), "UTM 19 S");

  // Words after the zone are ignored. A UTM whose zone is missing, too large or not a number
  // fails, yet leaves a UTM of zone 0 in the value; an unknown name leaves it empty.
  struct Case {
    const char* texto;
    bool ok;
    std::string resultado, error;
  } cases[] = {
      {"UTM 31", true, "UTM 31 N", ""},
      {"UTM 31 extra words", true, "UTM 31 N", ""},
      {"Mercator", true, "kind 2", ""},
      {"UTM", false, "UTM 0 N", "Error reading DEM, projection 1"},
      {"UTM 300", false, "UTM 0 N", "Error reading DEM, projection 1"},
      {"UTM x", false, "UTM 0 N", "Error reading DEM, projection 1"},
      {"Bogus 1 2", false, "empty", "Error reading DEM, projection not accepted: Bogus 1 2"},
      {"", false, "empty", "Error reading DEM, projection not accepted: "},
  };
  for (const Case& c : cases) {
    TProyeccion q;
    DString t(c.texto), e;
    EXPECT_EQ(q.Lee_DEM_AUX(t, e), c.ok) << c.texto;
    EXPECT_EQ(Describe(q), c.resultado) << c.texto;
    EXPECT_EQ(std::string(e.c_str()), c.error) << c.texto;
  }
}

TEST(ProyeccionFormatos, ZoneMapKinds) {
  Registro_Iniciado();
  varno_test::TempDir dir;
  TStringNomFitx nombre(dir.file("a.zna").c_str());
  // Every kind written comes back, also those above 9; unknown kinds and an empty value read
  // as degrees.
  const int escritos[] = {0, 1, 2, 3, 5, 12, 27, 29, 30, 77, -1};
  const int leidos[] = {0, 1, 2, 3, 5, 12, 27, 29, 30, 1, 1};
  {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(nombre, mfEscritura | mfBinario));
    for (int k : escritos) {
      TProyeccion p;
      if (k == 77) {
        // No projection has this kind, so the number goes to the file directly, in the int form
        // that Lee_ZNA reads.
        f << (int)77;
        continue;
      }
      if (k >= 0) ASSERT_TRUE(p.Set_Proyeccion(k));
      p.Guarda_ZNA(f);
    }
    ASSERT_TRUE(f.Cierra());
  }
  TFicheroQRB f;
  ASSERT_TRUE(f.Abre(nombre, mfLectura | mfBinario));
  // The values follow one another with nothing between them. If one read took a wrong number of
  // bytes, the later ones would be out of step and fail too.
  for (int k : leidos) {
    TProyeccion p;
    p.Lee_ZNA(f);
    EXPECT_EQ(p.Get_Proyeccion(), k);
  }
}
