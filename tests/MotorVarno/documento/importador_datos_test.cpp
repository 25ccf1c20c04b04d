// Text tables of waypoints: the column split, the coordinate columns, the import through a
// schema and the schema's own file.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/importador_datos.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/campos_movil.h"

namespace {

// Name, latitude, longitude, separated by ";".
void Esquema_Nombre_Lat_Lon(TSchemaImportDataGPS& s) {
  // The order of these calls is the order of the columns: the first column is the name, the second
  // Y and the third X. Latitude is Y and longitude is X, so "Madrid;40.5;-3.25" gives Lat 40.5 and
  // Lon -3.25.
  s.separador1 = ";";
  s.campos.Anyade(CAMPOBALIZA_nombre);
  s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_Y);
  s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_X);
}

// Writes the text to a temporary file, since Run takes a file name, and takes ownership of the raw
// pointer it gives back. The name "tabla.txt" matters: the messages about skipped lines quote it
// and the tests compare them letter by letter.
std::unique_ptr<TBalizas> Importa(const std::string& texto, const TSchemaImportDataGPS& s,
                                  DString& error) {
  varno_test::TempDir dir;
  std::string f = dir.file("tabla.txt");
  varno_test::WriteFile(f, texto);
  return std::unique_ptr<TBalizas>(ImportTxtWpt::Run(TStringNomFitx(f.c_str()), &s, error));
}

// Copies the split columns into plain strings, so one comparison checks the texts, their order and
// their number. The Vector is indexed from Origen(), not from an assumed 0.
std::vector<std::string> Columnas(const char* linea, const char* s1, const char* s2) {
  Vector<DString> v;
  ImportTxtWpt::Separa_en_Palabras_Import(DString(linea), v, s1, s2);
  std::vector<std::string> r;
  for (int i = 0; i < v.Numero(); i++) r.push_back(v[v.Origen() + i].c_str());
  return r;
}

}  // namespace

TEST(ImportTxtWpt, ColumnSplit) {
  using V = std::vector<std::string>;
  // Separator 1 cuts the line into "a" and "b c", then separator 2 cuts inside a column, so "b c"
  // becomes two entries.
  EXPECT_EQ(Columnas("a,b c", ",", " "), (V{"a", "b", "c"}));
  EXPECT_EQ(Columnas("a;;b;", ";", ""), (V{"a", "", "b", ""}));  // empty columns kept
  // The empty first column comes from separator 1 and stays, while the double space inside "x  y"
  // comes from separator 2 and adds no entry.
  EXPECT_EQ(Columnas(",x  y", ",", " "), (V{"", "x", "y"}));     // empty parts of a column dropped
  EXPECT_EQ(Columnas("a\tb;c", "\t;", ""), (V{"a", "b", "c"}));   // any character of separator 1
  // An empty line still has one column, the empty text. With both separators empty, as in the next
  // check, nothing is split and the whole line is that column.
  EXPECT_EQ(Columnas("", ";", ""), (V{""}));
  EXPECT_EQ(Columnas("a;b", "", ""), (V{"a;b"}));
}

TEST(ImportTxtWpt, CoordinateColumns) {
  // valor counts only where lee is true. Parts after the degrees are sixtieths: "S 33 30 36" is
  // -(33 + 30/60 + 36/3600) = -33.51, and "40 75 N" is refused because 75 is no number of minutes.
  // A hemisphere letter may stand before or after the number, in either case, and S or W makes the
  // value negative.
  struct Caso {
    const char* texto;
    bool lee;
    double valor;
  } casos[] = {
      {"40.5", true, 40.5},        {"-3,25", true, -3.25},      {" 40,5 ", true, 40.5},
      {"40.5N", true, 40.5},       {"N40 30", true, 40.5},      {"W 3 15 0", true, -3.25},
      {"3\xB0" "15'W", true, -3.25}, {"S 33 30 36", true, -33.51}, {"40,5n", true, 40.5},
      {"e3.25", true, 3.25},
      // Nothing that could be taken for a coordinate of 0.
      {"", false, 0},              {"abc", false, 0},           {"N", false, 0},
      {"News 12", false, 0},       {"40 75 N", false, 0},       {"1.2.3", false, 0},
      {"12 km", false, 0},         {"N40 30 15 10", false, 0},
  };
  for (const Caso& c : casos) {
    // Starts from a value no case expects, so a read that returns true without setting v fails the
    // comparison.
    double v = 12345;
    EXPECT_EQ(ImportTxtWpt::Lee_Coordenada(DString(c.texto), v), c.lee) << c.texto;
    if (c.lee) {
      EXPECT_NEAR(v, c.valor, 1e-9) << c.texto;
    }
  }
}

TEST(ImportTxtWpt, NameAndCoordinatesWithTheirQuotes) {
  // The second line of the text brings quotes, blanks around the separators, a decimal comma and a
  // hemisphere letter. The comma in "40,4169" can be a decimal sign because the columns are cut at
  // ";". The fourth column, "extra", has no field in the schema and is ignored without a message.
  TSchemaImportDataGPS s(nullptr);
  Esquema_Nombre_Lat_Lon(s);
  DString error;
  auto b = Importa("Madrid;40.5;-3.25\n\"Puerta del Sol\" ; \"40,4169\";\"3.7035W\";extra\n",
                   s, error);
  ASSERT_TRUE(b);
  EXPECT_EQ(error.strlen(), 0) << error.c_str();
  ASSERT_EQ(b->Numero(), 2);
  EXPECT_STREQ((*b)[0].Nombre(), "Madrid");
  EXPECT_NEAR((*b)[0].posicion.Lat(), 40.5, 1e-6);
  EXPECT_NEAR((*b)[0].posicion.Lon(), -3.25, 1e-6);
  EXPECT_LT((*b)[0].posicion.altura, -9000);  // no altitude column: none, not sea level
  EXPECT_STREQ((*b)[1].Nombre(), "Puerta del Sol");
  EXPECT_NEAR((*b)[1].posicion.Lat(), 40.4169, 1e-6);
  EXPECT_NEAR((*b)[1].posicion.Lon(), -3.7035, 1e-6);
  // A fresh import counts as modified and hangs from no parent, so here the unique_ptr is its sole
  // owner.
  EXPECT_TRUE(b->Modificado());
  EXPECT_EQ(b->Padre(), nullptr);
}

TEST(ImportTxtWpt, LineEndsAndEmptyLinesGiveTheSameWaypoints) {
  TSchemaImportDataGPS s(nullptr);
  Esquema_Nombre_Lat_Lon(s);
  // The altitude is a fourth column and accepts a decimal comma as the coordinates do: "650,5"
  // must come out as 650.5.
  s.campos.Anyade(TSchemaImportDataGPS::CAMPO_ALTURA);
  // The same two waypoints with CR LF, LF, CR alone and blank lines mixed in. The last form also
  // has lines that hold just spaces or a tab, which must count as empty.
  const char* formas[] = {"A;1;2;650,5\r\n\r\nB;3;4;7\r\n", "A;1;2;650,5\n\nB;3;4;7\n",
                          "A;1;2;650,5\rB;3;4;7", "\n  \nA;1;2;650,5\n\t\nB;3;4;7"};
  for (const char* t : formas) {
    DString error;
    auto b = Importa(t, s, error);
    ASSERT_TRUE(b);
    // Empty lines are passed over silently. If they were treated as lines without coordinates, the
    // message about skipped lines would appear here.
    EXPECT_EQ(error.strlen(), 0) << error.c_str();
    ASSERT_EQ(b->Numero(), 2) << t;
    EXPECT_STREQ((*b)[1].Nombre(), "B");
    EXPECT_NEAR((*b)[1].posicion.Lat(), 3, 1e-6);
    EXPECT_NEAR((*b)[1].posicion.Lon(), 4, 1e-6);
    EXPECT_NEAR((*b)[0].posicion.altura, 650.5, 1e-3);
  }
}

TEST(ImportTxtWpt, LinesWithoutReadableCoordinatesGiveNoWaypoint) {
  TSchemaImportDataGPS s(nullptr);
  Esquema_Nombre_Lat_Lon(s);
  DString error;
  // Seven lines, of which A and F give waypoints. The other five are skipped, each for its own
  // reason; the header gets no special treatment and falls out because "Latitude" does not read as
  // a number. E fails on its range, since 95 is beyond 90 degrees.
  auto b = Importa("Name;Latitude;Longitude\n"  // a header
                   "A;1;2\n"
                   "B;;\n"             // empty coordinates
                   "C\n"               // fewer columns than the schema
                   "D;abc;3\n"         // one that does not read
                   "E;95;3\n"          // off the globe
                   "F;3;4\n",
                   s, error);
  ASSERT_TRUE(b);
  ASSERT_EQ(b->Numero(), 2);
  EXPECT_STREQ((*b)[0].Nombre(), "A");
  EXPECT_STREQ((*b)[1].Nombre(), "F");
  // A line that does not read must disappear, not turn into a waypoint at latitude 0, longitude 0.
  for (int i = 0; i < b->Numero(); i++)
    EXPECT_FALSE((*b)[i].posicion.Lat() == 0 && (*b)[i].posicion.Lon() == 0);
  // The text carries the count and the first skipped line, numbered from 1 with the header
  // included. The leading "@" is part of the text.
  EXPECT_STREQ(error.c_str(),
               "@5 lines of tabla.txt have no readable coordinates and were skipped (the first is "
               "line 1).");

  // With one skipped line the wording changes to the singular and names that line. The same error
  // variable still holds the previous message, so the exact comparison also shows that Run
  // replaces the text instead of adding to it.
  auto uno = Importa("A;1;2\nB;x;y\n", s, error);
  ASSERT_TRUE(uno);
  EXPECT_EQ(uno->Numero(), 1);
  EXPECT_STREQ(error.c_str(), "@Line 2 of tabla.txt has no readable coordinates and was skipped.");
}

TEST(ImportTxtWpt, ProjectedCoordinatesAndOtherDatums) {
  // The datum table has to be loaded before a datum is looked up by its name on the next line.
  Carga_Tabla_Datums();
  const int ed50 = Datums.Obten_Datum_Str("ED50");
  // Index 0 is WGS 84. If the lookup gave 0, import and expected value would both go without a
  // shift and the comparisons below would prove nothing.
  ASSERT_GT(ed50, 0);
  TSchemaImportDataGPS s(nullptr);
  s.separador1 = ",";
  s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_X);
  s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_Y);
  // A field of -1 skips its column but keeps the place. Without it the description would be taken
  // from the third column, "skipped", and not from the fourth.
  s.campos.Anyade(-1);
  s.campos.Anyade(CAMPOBALIZA_descripcion);
  ASSERT_TRUE(s.proyeccion.Set_Proyeccion(PROY_UTM));
  // The zone belongs to the schema because the text has no column for it, and the same easting and
  // northing exist in every UTM zone.
  TZona z;
  z = "30T";
  s.proyeccion.Set_Zona_UTM(z);
  s.datum = ed50;
  DString error;
  auto b = Importa("440000,4474000,skipped,near Madrid\n", s, error);
  ASSERT_TRUE(b);
  ASSERT_EQ(b->Numero(), 1) << error.c_str();
  TPuntoUTM u;
  DString e;
  // The expected position is worked out apart from the importer, from the same numbers, zone and
  // datum, so both ways have to meet within 1e-6 degrees.
  ASSERT_TRUE(u.Lee_X_Y("440000", "4474000", "30T", e));
  TPuntoGrados g;
  ASSERT_TRUE(UTM_a_Grados(u, g, ed50, 0, e));  // the grid on ED50, shifted to WGS 84
  EXPECT_NEAR((*b)[0].posicion.Lat(), g.y, 1e-6);
  EXPECT_NEAR((*b)[0].posicion.Lon(), g.x, 1e-6);
  EXPECT_STREQ((*b)[0].GetSubString(TBaliza::TXT_DESCRIPCION), "near Madrid");

  // Degrees on ED50: about a hundred metres from the same numbers on WGS 84.
  TSchemaImportDataGPS grados(nullptr);
  Esquema_Nombre_Lat_Lon(grados);
  grados.datum = ed50;
  auto d = Importa("P;40.5;-3.25\n", grados, error);
  ASSERT_TRUE(d);
  ASSERT_EQ(d->Numero(), 1);
  // TPuntoGrados takes longitude first, then latitude. The transformation changes h in place from
  // ED50 to datum 0.
  TPuntoGrados h(-3.25, 40.5, 0);
  ASSERT_TRUE(Transforma_Grados_Datum(h, ed50, 0, e));
  EXPECT_NEAR((*d)[0].posicion.Lat(), h.y, 1e-6);
  EXPECT_NEAR((*d)[0].posicion.Lon(), h.x, 1e-6);
  // 5e-4 degrees of latitude are about 55 metres. The check proves that a shift took place at all;
  // the comparisons above would also pass if neither side had moved.
  EXPECT_GT(std::fabs((*d)[0].posicion.Lat() - 40.5), 5e-4);
}

TEST(ImportTxtWpt, AnUnreadableFileGivesNoWaypointFile) {
  TSchemaImportDataGPS s(nullptr);
  Esquema_Nombre_Lat_Lon(s);
  DString error;
  // A file that cannot be read gives null, not an empty list, so callers have to test the pointer
  // before they use it. The message quotes the whole path, while the ones about skipped lines give
  // the bare file name.
  EXPECT_EQ(ImportTxtWpt::Run(TStringNomFitx("/no/such/table.txt"), &s, error), nullptr);
  EXPECT_STREQ(error.c_str(), "Error reading /no/such/table.txt file.");
}

TEST(SchemaImportDataGPS, FileRoundTrip) {
  Registro_Iniciado();
  varno_test::TempDir dir;
  const std::string f = dir.file("tabla.schema_txt");
  TSchemaImportDataGPS s(nullptr);
  EXPECT_EQ(s.Tipo(), 47);
  // A tab and a semicolon together: each character of separator 1 cuts on its own. The tab is also
  // the difficult one to store in XML, as the check of the written text shows.
  s.separador1 = "\t;";
  s.separador2 = " ";
  // The -1 sits between real fields on purpose: it must survive the file in its place, or the
  // later columns would shift by one.
  for (int c : {701, -1, 2502, 2503, 707, 728}) s.campos.Anyade(c);
  ASSERT_TRUE(s.proyeccion.Set_Proyeccion(PROY_UTM));
  TZona z;
  z = "31N";
  s.proyeccion.Set_Zona_UTM(z);
  s.datum = Datums.Obten_Datum_Str("ED50");
  DString error;
  ASSERT_TRUE(s.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << error.c_str();
  const std::string xml = varno_test::ReadFile(f);
  // The tab is written as "&#9;" because an XML reader turns a literal tab inside an attribute
  // into a space. The second ";" is the separator itself, after the one that ends the reference.
  EXPECT_NE(xml.find("<VarnoxisSchemaTextFile version=\"1\" separator1=\"&#9;;\" separator2=\" \""),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<id>2502</id>"), std::string::npos) << xml;
  // The file stores the datum's full name and not its index, although the lookup above used the
  // short form "ED50".
  EXPECT_NE(xml.find("<datum>European 1950</datum>"), std::string::npos) << xml;

  // Reads into a fresh object, so each value checked below must have come from the file or from
  // the read itself.
  TSchemaImportDataGPS r(nullptr);
  ASSERT_TRUE(r.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  EXPECT_STREQ(r.separador1.c_str(), "\t;");
  EXPECT_STREQ(r.separador2.c_str(), " ");
  ASSERT_EQ(r.campos.Numero(), 6);
  const int esperados[] = {701, -1, 2502, 2503, 707, 728};
  for (int i = 0; i < 6; i++) EXPECT_EQ(r.campos[r.campos.Origen() + i].campo, esperados[i]);
  EXPECT_EQ(r.proyeccion.Get_Proyeccion(), PROY_UTM);
  EXPECT_EQ(r.proyeccion.Get_Zona_UTM().numero, 31);
  EXPECT_EQ(r.datum, s.datum);
  // Reading also records the path in the object.
  EXPECT_STREQ(r.nombre.c_str(), f.c_str());

  // The default schema: latitude/longitude in degrees, not metres, on WGS 84.
  TSchemaImportDataGPS d(nullptr);
  EXPECT_EQ(d.proyeccion.Get_Proyeccion(), PROY_LATLON);
  EXPECT_FALSE(d.proyeccion.GetUsaMetros());
  ASSERT_TRUE(d.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << error.c_str();
  TSchemaImportDataGPS e(nullptr);
  // Set to something other than the expected 0, so the check on the datum shows that reading
  // replaces an earlier value. d has just overwritten the file that s wrote.
  e.datum = 5;
  ASSERT_TRUE(e.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  EXPECT_EQ(e.proyeccion.Get_Proyeccion(), PROY_LATLON);
  EXPECT_FALSE(e.proyeccion.GetUsaMetros());
  EXPECT_EQ(e.datum, 0);
  // An empty list and an empty separator come back empty; reading puts no default in their place.
  EXPECT_EQ(e.campos.Numero(), 0);
  EXPECT_EQ(e.separador1.strlen(), 0);
}

TEST(SchemaImportDataGPS, BadFilesAreRefusedWithTheirReason) {
  Registro_Iniciado();
  varno_test::TempDir dir;
  // Two files that load and three that do not. In the first, the unknown element "other" adds no
  // column while the unreadable "abc" does, which makes three fields: 701, -1 and 2503. The last
  // two, cut short and empty, need some reason but no particular one.
  struct Caso {
    const char* texto;
    bool lee;
    const char* error;  // its start; "" no text
  } casos[] = {
      {"<VarnoxisSchemaTextFile version=\"1\" separator1=\";\" separator2=\"\"><fields><id>701</id>"
       "<id>abc</id><other>5</other><id>2503</id></fields><projection>1,Lat/Long,</projection>"
       "<datum>WGS 84</datum></VarnoxisSchemaTextFile>",
       true, ""},
      {"<VarnoxisSchemaTextFile separator1=\";\"><fields/><projection>1,Lat/Long,</projection>"
       "<datum>No Such Datum</datum></VarnoxisSchemaTextFile>",
       true, "@Unknown datum: No Such Datum"},
      {"<gpx><wpt/></gpx>", false, "is not a Varnoxis schema"},
      {"<VarnoxisSchemaTextFile><fields>", false, ""},
      {"", false, ""},
  };
  int n = 0;
  for (const Caso& c : casos) {
    // n grows here, so in the checks at the end of the loop the first case is n == 1 and the
    // second n == 2.
    std::string f = dir.file("s" + std::to_string(n++) + ".schema_txt");
    varno_test::WriteFile(f, c.texto);
    TSchemaImportDataGPS s(nullptr);
    DString error;
    EXPECT_EQ(s.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr), c.lee)
        << c.texto << " " << error.c_str();
    // An empty expected text skips this check. A successful read may still carry a message, as the
    // unknown datum does.
    if (*c.error) {
      EXPECT_NE(std::string(error.c_str()).find(c.error), std::string::npos) << error.c_str();
    }
    if (!c.lee) {
      EXPECT_GT(error.strlen(), 0) << c.texto;
    }
    if (n == 1) {
      ASSERT_EQ(s.campos.Numero(), 3);
      EXPECT_EQ(s.campos[s.campos.Origen() + 1].campo, -1);  // a number that does not read keeps its column
      EXPECT_EQ(s.datum, 0);
    }
    if (n == 2) {
      // An unknown datum name does not stop the read: it leaves -1, which stays distinct from 0,
      // WGS 84.
      EXPECT_EQ(s.datum, -1);
    }
  }
}

// ------------------------------------------------------------------ tracks

namespace {

// Positions are kept in units of 360 / 2^31 degrees; decoding lands within one and a half.
const double kUnidad = 1.5 * 360.0 / 2147483648.0;

// A track point as the tests see it: degrees, and whether the point is joined to the one before
// it. A false unido marks the start of a new leg.
struct PuntoLeido {
  double lat, lon;
  bool unido;
};

// Imports a track with latitude, longitude and altitude columns cut at ",". corta goes into
// linea_sin_posicion_corta, which decides whether a line without a position breaks the track. If
// no track comes back the vector is empty, so callers must check its size before indexing.
std::vector<PuntoLeido> Importa_Track(const std::string& texto, bool corta, DString& error) {
  Registro_Iniciado();
  TSchemaImportDataGPS s(nullptr);
  s.separador1 = ",";
  s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_Y);
  s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_X);
  s.campos.Anyade(CAMPOGPS_altura_gps);
  s.linea_sin_posicion_corta = corta;
  varno_test::TempDir dir;
  std::string f = dir.file("track.csv");
  varno_test::WriteFile(f, texto);
  volgps_prueba::Track t(ImportTxtTrack::Run(TStringNomFitx(f.c_str()), &s, error));
  std::vector<PuntoLeido> r;
  // Run gives null when the file cannot be read, and NumeroPuntos below needs a real track.
  if (!t) return r;
  for (int i = 0; i < volgps_prueba::NumeroPuntos(*t); i++) {
    TPuntoGrados g;
volgps_prueba::Punto((*t), i).coord.A_Grados(g, -1);
    r.push_back({g.y, g.x, (volgps_prueba::Punto((*t), i).flags_punt.flags & TFlagsPunt::UNIDO) != 0});
  }
  return r;
}

}  // namespace

TEST(ImportTxtTrack, ZeroCoordinatesStayAndMissingOnesBreakTheLeg) {
  Carga_Tabla_Datums();
  DString error;
  // A header, the equator, the prime meridian, an empty latitude, a text, then two points.
  auto p = Importa_Track("lat,lon,alt\n0,10,5\n41.5,0,6\n,2,7\nabc,2,8\n41.6,2.1,9\n41.7,2.2,9\n", true, error);
  // Six data lines give four points. "0,10" and "41.5,0" stay because a written zero is a
  // position, while ",2,7" and "abc,2,8" have no latitude and go, as does the header.
  ASSERT_EQ(p.size(), 4u) << error.c_str();
  EXPECT_NEAR(p[0].lat, 0, kUnidad);
  EXPECT_NEAR(p[1].lon, 0, kUnidad);
  EXPECT_NEAR(p[2].lat, 41.6, kUnidad);
  EXPECT_TRUE(p[1].unido);
  EXPECT_FALSE(p[2].unido);  // after the lines without a position
  // The break falls on one point alone: the next one is joined again.
  EXPECT_TRUE(p[3].unido);
  // Without the flag the same lines leave the track in one leg.
  auto q = Importa_Track("0,10,5\n,2,7\n41.6,2.1,9\n", false, error);
  // The middle line is still dropped without the flag; what changes is that the point after it
  // stays joined.
  ASSERT_EQ(q.size(), 2u);
  EXPECT_TRUE(q[1].unido);
}

TEST(ImportTxtTrack, LineEndsAndHemisphereCoordinates) {
  Carga_Tabla_Datums();
  DString error;
  // Only the last point is compared, so the first two cases also show that the line after a CR is
  // read as a line of its own. 41 degrees 23 minutes 45 seconds are 41 + 23/60 + 45/3600 =
  // 41.3958333. "41,5,2,5" is four columns: latitude 41, longitude 5, altitude 2 and one ignored.
  struct Caso {
    const char* texto;
    double lat, lon;
    size_t n;
  } casos[] = {
      {"41.5,2.5,1\r41.6,2.6,1\r", 41.6, 2.6, 2},            // CR only
      {"41.5,2.5,1\r\n41.6,2.6,1\r\n", 41.6, 2.6, 2},        // CR LF
      {"41\xC2\xB0" "23'45\"N,2.5W,1\n", 41.3958333333, -2.5, 1},  // degrees, minutes, seconds
      {"N41.5,E2.5,1\n", 41.5, 2.5, 1},
      {"41,5,2,5\n", 41, 5, 1},  // a comma is no decimal separator in tracks
  };
  for (const Caso& c : casos) {
    auto p = Importa_Track(c.texto, true, error);
    ASSERT_EQ(p.size(), c.n) << c.texto;
    EXPECT_NEAR(p.back().lat, c.lat, kUnidad) << c.texto;
    EXPECT_NEAR(p.back().lon, c.lon, kUnidad) << c.texto;
  }
}

TEST(ImportTxtTrack, AnUnreadableFileGivesNoTrack) {
  TSchemaImportDataGPS s(nullptr);
  DString error;
  // As with waypoints, an unreadable file gives null and a message that names it.
  EXPECT_EQ(ImportTxtTrack::Run(TStringNomFitx("/nonexistent/track.csv"), &s, error), nullptr);
  EXPECT_NE(std::string(error.c_str()).find("track.csv"), std::string::npos);
}
