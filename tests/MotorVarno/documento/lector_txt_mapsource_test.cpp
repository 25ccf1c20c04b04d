// MapSource text exports: grids, positions, waypoints, the route and track segments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/lector_txt_mapsource.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"

namespace {

// Writes the text to a temporary file and reads it back, since the reader takes a file name. The
// file lasts only for the call, so what the tests check must already be in the objects passed in.
// A null pointer stands for a kind the test does not ask for.
bool Lee_Mapsource(const std::string& texto, DString& error, TBalizas* b, TRuta* r, TVolGPS* v) {
  varno_test::TempDir dir;
  std::string f = dir.file("m.txt");
  varno_test::WriteFile(f, texto);
  TLectorTXTMapsource lector;
  return lector.Lee(TStringNomFitx(f.c_str()), error, b, r, v);
}

// The degree sign is the single byte B0, not UTF-8. A hex escape takes in as many hex digits as
// follow it, and it ends here only because m is not one; a digit or a letter from a to f right
// after it would change the byte.
const char* const kGridMinutos = "Grid\tLat/Lon hddd\xB0mm.mmm'\r\nDatum\tWGS 84\r\n\r\n";

}  // namespace

TEST(LectorTXTMapsource, PositionsInEveryGrid) {
  // A row with an error text must fail, and its lat and lon are not looked at. In the good rows
  // 25.5 minutes are 25.5 / 60 = 0.425 degree, and 25 minutes 30 seconds give the same. 41.25
  // minutes are 0.6875, and S and W turn the sign.
  struct Caso {
    const char* grid;
    const char* posicion;
    double lat, lon;
    const char* error;  // empty: reads
  } casos[] = {
      {"Lat/Lon hddd.ddddd\xB0", "N41.500000 W2.250000", 41.5, -2.25, ""},
      {"Lat/Lon hddd\xB0mm.mmm'", "N40 25.5 W3 41.25", 40.425, -3.6875, ""},
      {"Lat/Lon hddd\xB0mm'ss.s\"", "S40 25 30 E3 41 15", -40.425, 3.6875, ""},
      {"Lat/Lon hddd\xB0mm.mmm'", "N40 25.5 W3", 0, 0, "Error 5 reading Garmin TXT file"},
      {"Lat/Lon hddd\xB0mm.mmm'", "4 25.5 W3 41.25", 0, 0, "Error 4 reading Garmin TXT file"},
      {"Lat/Lon hddd\xB0mm'ss.s\"", "N40 25 30 E3 41", 0, 0, "Error 6 reading Garmin TXT file"},
      {"Lat/Lon hddd\xB0mm'ss.s\"", "N 25 30 E3 41 15", 0, 0, "Error 7 reading Garmin TXT file"},
      {"Lat/Lon hddd.ddddd\xB0", "N41.5", 0, 0, "Error 3 reading Garmin TXT file"},
      {"Lat/Lon hddd.ddddd\xB0", "N91 E3", 0, 0, "Error 3 reading Garmin TXT file"},
      {"UTM", "30 T 440000", 0, 0, "Error 3 reading Garmin TXT file"},
  };
  for (const Caso& c : casos) {
    TBalizas b(nullptr);
    DString error;
    // There is no Datum line, so the position is taken as WGS 84 and can be compared with lat and
    // lon directly.
    std::string t = std::string("Grid\t") + c.grid + "\r\nWaypoint\tP\tdesc\tUser Waypoint\t" +
                    c.posicion + "\t12 m\t\t\t\tSymbol & Name\tRed\tFlag, Blue\r\n";
    bool ok = Lee_Mapsource(t, error, &b, nullptr, nullptr);
    if (*c.error) {
      EXPECT_FALSE(ok) << c.posicion;
      EXPECT_STREQ(error.c_str(), c.error) << c.posicion;
      // A position that fails leaves no half-filled waypoint in the list.
      EXPECT_EQ(b.Numero(), 0);
      continue;
    }
    ASSERT_TRUE(ok) << c.posicion << " " << error.c_str();
    ASSERT_EQ(b.Numero(), 1);
    EXPECT_NEAR(b[0].posicion.Lat(), c.lat, 1e-6) << c.posicion;
    EXPECT_NEAR(b[0].posicion.Lon(), c.lon, 1e-6) << c.posicion;
    EXPECT_STREQ(b[0].Nombre(), "P");
    EXPECT_NEAR(b[0].posicion.altura, 12, 1e-3);
  }
  // UTM: zone number and band letter, easting, northing.
  TBalizas b(nullptr);
  DString error;
  ASSERT_TRUE(Lee_Mapsource("Grid\tUTM\r\nWaypoint\tU\t\t\t30 T 440000 4474000\t\t\t0\r\n", error, &b,
                  nullptr, nullptr));
  ASSERT_EQ(b.Numero(), 1);
  TPuntoUTM u;
  TPuntoUTM esperado;
  DString e;
  // The expected point goes through the program's own UTM conversion, so this checks how the three
  // words are split and not the projection. The file writes the zone as 30 T with a blank, while
  // Lee_X_Y takes it as 30T.
  ASSERT_TRUE(esperado.Lee_X_Y("440000", "4474000", "30T", e));
  TPuntoCoord p;
  p = esperado;
  EXPECT_NEAR(b[0].posicion.Lat(), p.Lat(), 1e-7);
  EXPECT_NEAR(b[0].posicion.Lon(), p.Lon(), 1e-7);
  EXPECT_LT(b[0].posicion.altura, -9000);  // an empty altitude is none
}

// A false result does not mean an empty list: the short line is skipped and reported, and reading
// goes on with the next one. Line A stops after an empty altitude, and B has the one field more
// that is enough.
TEST(LectorTXTMapsource, ShortWaypointLinesFailButTheRestIsRead) {
  TBalizas b(nullptr);
  DString error;
  std::string t = std::string(kGridMinutos) +
                  "Waypoint\tA\t\tUser Waypoint\tN40 1 E3 1\t\r\n"  // six fields
                  "Waypoint\tB\t\tUser Waypoint\tN40 2 E3 2\t\t0\r\n";
  EXPECT_FALSE(Lee_Mapsource(t, error, &b, nullptr, nullptr));
  EXPECT_STREQ(error.c_str(), "Error 1 reading Garmin TXT waypoint file");
  ASSERT_EQ(b.Numero(), 1);
  EXPECT_STREQ(b[0].Nombre(), "B");
}

TEST(LectorTXTMapsource, GridsOutsideTheListStopTheReading) {
  TBalizas b(nullptr);
  DString error;
  // The waypoint itself is well formed for a minutes grid, so the empty list shows that nothing is
  // read once the grid is refused.
  EXPECT_FALSE(Lee_Mapsource("Grid\tBritish Grid\r\nWaypoint\tB\t\tUser Waypoint\tN40 2 E3 2\t\t\r\n",
                   error, &b, nullptr, nullptr));
  EXPECT_STREQ(error.c_str(), "Varnoxis will only import UTM or Lat/Lon Garmin TXT files");
  EXPECT_EQ(b.Numero(), 0);
}

// Route lines carry only names. The position of a route point comes from a Waypoint line read
// earlier, so the order of the lines in the file matters.
TEST(LectorTXTMapsource, RouteFromTheWaypointsBeforeIt) {
  std::string t = std::string(kGridMinutos) +
                  "Waypoint\tA\t\tUser Waypoint\tN40 1 E3 1\t\t0\r\n"
                  "Waypoint\tB\t\tUser Waypoint\tN40 2 E3 2\t\t0\r\n"
                  "Route\tMy route\t1 km\r\n"
                  "Route Waypoint\tB\t0 m\r\n"
                  "Route Waypoint\tC\r\n"  // not read before: nothing
                  "Route Waypoint\tA\t1 km\r\n";
  TRuta r(nullptr);
  DString error;
  // No waypoint list is passed, and the route still finds its points: the reader remembers the
  // waypoints whether or not the caller wants them.
  ASSERT_TRUE(Lee_Mapsource(t, error, nullptr, &r, nullptr)) << error.c_str();
  // B and A in the order of the route, not of the waypoint lines. The unknown C is left out
  // without failing the reading.
  ASSERT_EQ(r.Numero(), 2);
  EXPECT_STREQ(r[0].Nombre(), "B");
  EXPECT_STREQ(r[1].Nombre(), "A");
  EXPECT_NEAR(r[1].posicion.Lat(), 40 + 1 / 60.0, 1e-6);
  // The points in the route are its own children, with the route as their parent.
  EXPECT_EQ(r[0].Padre(), &r);

  TRuta dos(nullptr);
  // Only one route fits in a TRuta. If the second were read on, its A would make a third point, so
  // a count of 2 shows where the reading stopped.
  EXPECT_FALSE(Lee_Mapsource(t + "Route\tSecond\r\nRoute Waypoint\tA\r\n", error, nullptr, &dos, nullptr));
  EXPECT_GT(error.strlen(), 0);
  EXPECT_EQ(dos.Numero(), 2);  // the reading stopped at the second route
}

// A track line does not create a point; its name goes to the first point that follows it. An
// unreadable trackpoint is dropped without failing the reading, unlike an unreadable waypoint, and
// empty time and altitude fields are accepted.
TEST(LectorTXTMapsource, TracksGetANamedSegmentPerTrackLine) {
  std::string t = std::string(kGridMinutos) +
                  "Track\tFirst\r\n"
                  "Trackpoint\tN40 1 E3 1\t05/03/2009 07:04:09 \t5 m\r\n"
                  "Trackpoint\tN40 2 E3 2\t\t\r\n"
                  "Trackpoint\tbad\t\t\r\n"
                  "Track\tSecond\r\n"
                  "Trackpoint\tN40 3 E3 3\t\t\r\n";
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  DString error;
  ASSERT_TRUE(Lee_Mapsource(t, error, nullptr, nullptr, &v)) << error.c_str();
  // Four trackpoint lines, of which the one marked bad is left out.
  ASSERT_EQ(volgps_prueba::NumeroPuntos(v), 3);
  ASSERT_NE(volgps_prueba::Punto(v, 0).tramo, nullptr);
  EXPECT_STREQ(volgps_prueba::Punto(v, 0).tramo->nombre.c_str(), "First");
  // Only the first point of a segment carries the tramo with the name; the following ones have
  // null, so code that wants the name has to go back to the start of the segment.
  EXPECT_EQ(volgps_prueba::Punto(v, 1).tramo, nullptr);
  ASSERT_NE(volgps_prueba::Punto(v, 2).tramo, nullptr);
  EXPECT_STREQ(volgps_prueba::Punto(v, 2).tramo->nombre.c_str(), "Second");
  EXPECT_EQ(volgps_prueba::Punto(v, 2).flags_punt.flags & TFlagsPunt::UNIDO, 0);
  // The time has a trailing blank in the file, which must not spoil it. Read month first it would
  // be 3 May.
  EXPECT_DOUBLE_EQ(volgps_prueba::Punto(v, 0).tiempo.segs, 1236236649);  // day first: 5 March 2009
  EXPECT_NEAR(volgps_prueba::Punto(v, 0).coord.altura, 5, 1e-3);
}

TEST(LectorTXTMapsource, AnUnreadableFileFails) {
  TBalizas b(nullptr);
  DString error;
  TLectorTXTMapsource lector;
  EXPECT_FALSE(lector.Lee(TStringNomFitx("/no/such/file.txt"), error, &b, nullptr, nullptr));
  // The caller gets a message along with the false result, so there is something to show.
  EXPECT_GT(error.strlen(), 0);
}

TEST(LectorTXTMapsource, TheWaypointHeaderPlacesThePresentationFields) {
  // Newer exports have a temperature column before the display mode, and say so.
  const std::string linea =
      "Waypoint\tA\t\tUser Waypoint\tN40 1 E3 1\t\t\t\t\tSymbol\tRed\tFlag, Blue\r\n";
  const std::string cabecera =
      "Header\tName\tDescription\tType\tPosition\tAltitude\tDepth\tProximity\tTemperature\t"
      "Display Mode\tColor\tSymbol\tFacility\r\n";
  struct Caso {
    std::string texto;
    int modo;
    bool rojo;
  } casos[] = {{std::string(kGridMinutos) + cabecera + linea, 4, true},
               // Without the header the fields stand where older exports had them.
               {std::string(kGridMinutos) + linea, 7, false}};
  for (const Caso& c : casos) {
    TBalizas b(nullptr);
    DString error;
    ASSERT_TRUE(Lee_Mapsource(c.texto, error, &b, nullptr, nullptr)) << error.c_str();
    ASSERT_EQ(b.Numero(), 1);
    // The low byte of presentacion.w holds the display mode, so the rest is masked off.
    EXPECT_EQ((int)(b[0].presentacion.w & 0xFF), c.modo);
    // Compares two truth values: the second case has to come out not red, which shows that the
    // header and not the line itself moved the fields.
    EXPECT_EQ(b[0].color_texto == Color_a_RGB555(TColoresIG::LtRed.color), c.rojo);
    EXPECT_EQ(b[0].color_fondo, Color_a_RGB555(TColoresIG::Black.color));
  }
}

TEST(LectorTXTMapsource, PositionsComeFromTheFilesDatum) {
  Carga_Tabla_Datums();
  const int ed50 = Datums.Obten_Datum_Str("European 1950");
  // With index 0 the conversions below would go from datum 0 to datum 0 and no shift would be
  // tested.
  ASSERT_GT(ed50, 0);
  const std::string wpt = "Waypoint\tP\t\tUser Waypoint\t%s\t\t\t\t\tSymbol & Name\t\t\r\n";
  // Each call fills in its own copy of the template, so wpt keeps its %s for the next one.
  auto linea = [&](const char* pos) {
    std::string l = wpt;
    return l.replace(l.find("%s"), 2, pos);
  };
  TPuntoGrados grados(-3.6875, 40.425, 0), utm;
  DString e;
  // Converts grados in place: from here on it holds the expected position after the datum shift,
  // no longer 40.425 and -3.6875.
  ASSERT_TRUE(Transforma_Grados_Datum(grados, ed50, 0, e));
  TPuntoUTM u;
  ASSERT_TRUE(u.Lee_X_Y("440000", "4474000", "30T", e));
  ASSERT_TRUE(UTM_a_Grados(u, utm, ed50, 0, e));  // the grid lies on ED50's own ellipsoid
  struct Caso {
    std::string texto;
    double lat, lon;
  } casos[] = {
      {"Grid\tLat/Lon hddd\xB0mm.mmm'\r\nDatum\tEuropean 1950 \r\n" + linea("N40 25.5 W3 41.25"),
       grados.y, grados.x},
      {"Grid\tUTM\r\nDatum\tED50\r\n" + linea("30 T 440000 4474000"), utm.y, utm.x},
      // No datum line, or one the table does not know: MapSource's default, WGS 84.
      {"Grid\tLat/Lon hddd\xB0mm.mmm'\r\n" + linea("N40 25.5 W3 41.25"), 40.425, -3.6875},
      {"Grid\tLat/Lon hddd\xB0mm.mmm'\r\nDatum\tMars 2030\r\n" + linea("N40 25.5 W3 41.25"), 40.425,
       -3.6875},
      // Garmin's name of the mean solution.
      {"Grid\tLat/Lon hddd\xB0mm.mmm'\r\nDatum\tEuropean 1950 mean\r\n" + linea("N40 25.5 W3 41.25"),
       grados.y, grados.x},
  };
  // The rows cover a full name with a trailing blank, the short name ED50, and Garmin's spelling
  // of the mean solution, which lands on the same position as the plain name.
  for (const Caso& c : casos) {
    TBalizas b(nullptr);
    DString error;
    ASSERT_TRUE(Lee_Mapsource(c.texto, error, &b, nullptr, nullptr)) << error.c_str();
    const bool desconocido = c.texto.find("Mars") != std::string::npos;
    // An unknown datum is a warning: Lee returns true and still leaves a text in error. Callers
    // cannot take a non-empty error as a failure.
    EXPECT_STREQ(error.c_str(), desconocido ? "@Unknown datum: Mars 2030" : "");
    ASSERT_EQ(b.Numero(), 1);
    // The tolerance is above one storage unit and below two, so a rounding step passes and a datum
    // shift does not.
    EXPECT_NEAR(b[0].posicion.Lat(), c.lat, 3e-7) << c.texto;  // a storage unit: 1.7e-7
    EXPECT_NEAR(b[0].posicion.Lon(), c.lon, 3e-7) << c.texto;
  }
  // Without this the cases could pass with no shift applied. 5e-4 degree is over a thousand times
  // the tolerance above.
  EXPECT_GT(std::fabs(grados.y - 40.425), 5e-4);  // the shift is real: about 100 m
}

TEST(LectorTXTMapsource, WordsThatAreNotNumbersGiveNoPosition) {
  // The system's number parser reads "abc" as 0: none of these may land on the equator.
  struct Caso {
    const char* grid;
    const char* posicion;
  } casos[] = {
      {"Lat/Lon hddd.ddddd\xB0", "Nabc W3.5"},
      {"Lat/Lon hddd.ddddd\xB0", "40.5 -3.5"},   // no hemisphere letters
      {"Lat/Lon hddd.ddddd\xB0", "W40.5 N3.5"},  // the letters of the other axis
      {"Lat/Lon hddd.ddddd\xB0", "N40.5 W"},
      {"Lat/Lon hddd\xB0mm.mmm'", "N40 75.0 W3 1"},  // minutes past 60
      {"Lat/Lon hddd\xB0mm.mmm'", "N40 x W3 1"},
      {"Lat/Lon hddd\xB0mm'ss.s\"", "N40 1 60.5 W3 1 1"},
      {"UTM", "30 T abc 4474000"},
      {"UTM", "xx T 440000 4474000"},
      {"UTM", "30 T 440000 -"},
  };
  for (const Caso& c : casos) {
    TBalizas b(nullptr);
    auto v_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& v = *v_propio;
    DString error;
    // The same bad position goes into a waypoint and into a trackpoint, so both paths are checked
    // in one reading. The false result is owed to the waypoint, since a bad trackpoint alone does
    // not fail.
    std::string t = std::string("Grid\t") + c.grid + "\r\nWaypoint\tP\t\tUser Waypoint\t" +
                    c.posicion + "\t\t\t0\r\nTrackpoint\t" + c.posicion + "\t\t\r\n";
    EXPECT_FALSE(Lee_Mapsource(t, error, &b, nullptr, &v)) << c.posicion;
    EXPECT_STREQ(error.c_str(), "Error 3 reading Garmin TXT file") << c.posicion;
    EXPECT_EQ(b.Numero(), 0) << c.posicion;
    EXPECT_EQ(volgps_prueba::NumeroPuntos(v), 0) << c.posicion;
  }
}

TEST(LectorTXTMapsource, TrackPointTimes) {
  // Day first is the rule, and month first is taken when the second number cannot be a month, as
  // in 03/25. AM or PM does not decide it: 1-12-2020 with AM is still 1 December. On the
  // twelve-hour clock 12 AM is hour 0, 12 PM stays 12 and 1 PM is 13, while 13 PM is refused. A
  // two-digit year 09 is 2009.
  struct Caso {
    const char* texto;
    bool lee;
    int anyo, mes, dia, hora, minuto;
    double segundos;
  } casos[] = {
      {"05/03/2009 07:04:09 ", true, 2009, 3, 5, 7, 4, 9},
      {"5.3.09 7:04:09.5", true, 2009, 3, 5, 7, 4, 9.5},
      {"03/25/2009 01:02:03 PM", true, 2009, 3, 25, 13, 2, 3},  // month first, twelve-hour clock
      {"1-12-2020 12:00:00 AM", true, 2020, 12, 1, 0, 0, 0},
      {"1-12-2020 12:30:00 PM", true, 2020, 12, 1, 12, 30, 0},
      {"05/03/2009", false, 0, 0, 0, 0, 0, 0},
      {"05/03/2009 25:00:00", false, 0, 0, 0, 0, 0, 0},
      {"40/40/2009 10:00:00", false, 0, 0, 0, 0, 0, 0},
      {"1-12-2020 13:00:00 PM", false, 0, 0, 0, 0, 0, 0},
      {"", false, 0, 0, 0, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    TTemps t;
    EXPECT_EQ(TLectorTXTMapsource::Lee_Fecha_Garmin_TXT(DString(c.texto), t), c.lee) << c.texto;
    // After a refusal the contents of t are not part of what is checked.
    if (!c.lee) continue;
    EXPECT_DOUBLE_EQ(t.Segs1970(),
                     TTemps(c.anyo, c.mes, c.dia, c.hora, c.minuto, c.segundos).Segs1970())
        << c.texto;
  }
}
