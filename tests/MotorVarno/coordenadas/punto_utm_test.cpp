// UTM zones, bands, the UTM point and the transverse Mercator series.
#include "MotorVarno/coordenadas/punto_utm.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MotorVarno/coordenadas/punto_grados.h"
#include "tabla_datums_prueba.h"

// A latitude on a band edge belongs to the band south of it: 8 is still N, 0 is M and 72 is W.
// Zone edges go away from zero: 6 opens zone 32 but -6 falls in 29, and both 180 and -180 give
// zone 1. In band V zone 32 starts at 3 degrees instead of 6. In band X zones 32, 34 and 36 give
// way to their neighbours, with changes at 9, 21, 33 and 42 degrees.
TEST(PuntoUTM, ZoneNumbersAndBandLetters) {
  Carga_Tabla_Datums();
  struct Caso {
    double lon, lat;
    int zona;
    char letra;
  } casos[] = {
      {0, 41, 31, 'T'},    {5.999, 41, 31, 'T'}, {6, 41, 32, 'T'},   {-0.001, 41, 30, 'T'},
      {-6, 41, 29, 'T'},   {180, 10, 1, 'P'},    {-180, 10, 1, 'P'}, {2, 0, 31, 'M'},
      {2, 8, 31, 'N'},     {2, 84, 31, 'X'},     {2, 84.5, 31, 'Z'}, {2, -8, 31, 'L'},
      {2, -79.9, 31, 'C'}, {2, -80.5, 31, 'A'},  {2, 72, 31, 'W'},   {2, 0.01, 31, 'N'},
      // South-west Norway and Svalbard.
      {3, 56.1, 32, 'V'},   {2.9, 60, 31, 'V'},   {11.9, 63.9, 32, 'V'}, {5, 64.1, 31, 'W'},
      {8.9, 78, 31, 'X'},  {9, 78, 33, 'X'},     {20.9, 78, 33, 'X'}, {21, 78, 35, 'X'},
      {33, 78, 37, 'X'},   {41.9, 78, 37, 'X'},  {42, 78, 38, 'X'},   {10, 71.9, 32, 'W'},
  };
  for (const Caso& c : casos) {
    TPuntoUTM u;
    DString e;
    Grados_a_UTM(TPuntoGrados(c.lon, c.lat), u, 0, 0, e);
    EXPECT_EQ(u.zona.numero, c.zona) << c.lon << " " << c.lat;
    EXPECT_EQ(u.zona.letra, c.letra) << c.lon << " " << c.lat;
  }
  TZona z;
  z.letra = 'Q';
  // Bands leave out their southern edge, so C starts just above -80 and A ends just below it. The
  // letter then keeps its old value.
  z.Set_Letra_Grados(-80);
  EXPECT_EQ(z.letra, 'Q');  // no band holds exactly -80
  // Finds the band from a northing. Southern ones count up to 10000000 at the equator, so 6303223
  // lies 3696777 m south of it, in H. The change from N to P falls between 884308 and 884309, the
  // northing of 8 degrees, and 9115692 is its mirror in the south. A '?' that survives means no
  // band was found and the letter was left alone.
  struct Norte {
    double y;
    bool norte;
    char letra;
  } nortes[] = {
      {4583490, true, 'T'}, {884308, true, 'N'}, {884309, true, 'P'}, {9400000, true, 'Z'}, {0, true, '?'},
      {6303223, false, 'H'}, {10000000, false, 'M'}, {9115692, false, 'L'}, {-5, false, 'T'},
      {1118151, false, '?'}, {1000000, false, 'A'}, {10000001, false, '?'},
  };
  for (const Norte& n : nortes) {
    TZona t;
    t.letra = '?';
    t.Set_Letra_UTMs(n.y, n.norte);
    EXPECT_EQ(t.letra, n.letra) << n.y;
  }
}

// Texts shorter than two characters, and a null pointer, leave the zone as it was, which the
// preset 7X reveals. Two digits alone get the letter T, so they read as northern.
TEST(PuntoUTM, ZoneTextsAndComparisons) {
  struct Caso {
    const char* texto;
    int numero;
    char letra;
  } casos[] = {{"5", 7, 'X'}, {nullptr, 7, 'X'}, {"31", 31, 'T'}, {"31s", 31, 'S'}, {"05H", 5, 'H'}};
  for (const Caso& c : casos) {
    TZona z;
    z.numero = 7;
    z.letra = 'X';
    z = c.texto;
    EXPECT_EQ(z.numero, c.numero);
    EXPECT_EQ(z.letra, c.letra);
  }
  TZona z;
  EXPECT_STREQ(z.Str().c_str(), "");
  z = "31T";
  EXPECT_STREQ(z.Str().c_str(), "31T");
  // Zone edges follow from the number: (31 - 1) * 6 - 180 = 0 for the west side, and six more for
  // the east.
  EXPECT_EQ(z.MeridianoW(), 0);
  EXPECT_EQ(z.MerifianoE(), 6);
  EXPECT_FALSE(z.Es_Sur());
  EXPECT_TRUE(z.Es_Este());
  TZona g;
  g = "31G";
  EXPECT_TRUE(z == g);  // letters are not compared

  TPuntoUTM a, b;
  a.zona = "30T";
  a.x = 700000;
  b.zona = "31T";
  b.x = 300000;
  // The zone number decides before the easting: 700000 in zone 30 lies west of 300000 in zone 31.
  // Eastings are compared once the zones agree, as they do further down.
  EXPECT_EQ(Compara_UTMX(a, b), -1);
  EXPECT_EQ(maximo_UTMX(a, b).x, 300000);
  EXPECT_EQ(maximo_UTMX(a, b).zona.numero, 31);
  EXPECT_EQ(minimo_UTMX(b, a).zona.numero, 30);
  b.zona = "30T";
  EXPECT_EQ(Compara_UTMX(a, b), 1);
  EXPECT_EQ(minimo_UTMX(a, b).x, 300000);
}

// The southern row carries the 10000000 that is added south of the equator. The way back is held
// to 1e-8 degrees, about a millimetre on the ground, and the altitude goes through untouched.
TEST(PuntoUTM, SeriesAgainstPublishedValuesAndBack) {
  Carga_Tabla_Datums();
  struct Caso {
    double lon, lat;
    const char* zona;
    double x, y;  // same ellipsoid, exact transverse Mercator
  } casos[] = {
      {2.175, 41.4, "31T", 431037.0925, 4583490.7549},
      {-70.6, -33.4, "19H", 351205.0646, 6303223.7507},
  };
  for (const Caso& c : casos) {
    TPuntoUTM u;
    DString e;
    ASSERT_TRUE(Grados_a_UTM(TPuntoGrados(c.lon, c.lat, 5), u, 0, 0, e));
    EXPECT_STREQ(u.zona.Str().c_str(), c.zona);
    EXPECT_NEAR(u.x, c.x, 0.01);
    EXPECT_NEAR(u.y, c.y, 0.01);
    EXPECT_EQ(u.altura, 5);
    TPuntoGrados g;
    ASSERT_TRUE(UTM_a_Grados(u, g, 0, 0, e));
    EXPECT_NEAR(g.x, c.lon, 1e-8);
    EXPECT_NEAR(g.y, c.lat, 1e-8);
  }
}

TEST(PuntoUTM, LimitsBasesAndZoneChanges) {
  Carga_Tabla_Datums();
  TPuntoUTM u;
  u.zona = "31T";
  u.x = 500000;
  TPuntoGrados g;
  DString e;
  u.y = 9886786;
  EXPECT_FALSE(UTM_a_Grados(u, g, -1, -1, e));
  EXPECT_STREQ(e.c_str(), "utm.y superior a 9886785");
  // The limit itself is accepted, and it holds for negative northings as well.
  u.y = -9886785;
  EXPECT_TRUE(UTM_a_Grados(u, g, -1, -1, e));
  // Just south of the equator the northing is close to 10000000, and still a place.
  struct Caso {
    double lat;
    char letra;
  } ecuador[] = {{0, 'M'}, {-0.05, 'M'}, {-0.9, 'M'}};
  // The limit has to apply to the distance from the equator, not to the raw northing. At latitude
  // -0.9 the northing is about 9900000, above 9886785, though the place is only some 100 km south.
  // The written texts must pass the reader's own check in the same way.
  for (const Caso& c : ecuador) {
    TPuntoUTM s;
    ASSERT_TRUE(Grados_a_UTM(TPuntoGrados(3, c.lat), s, -1, -1, e));
    EXPECT_EQ(s.zona.letra, c.letra);
    EXPECT_GT(s.y, 9886785);
    ASSERT_TRUE(UTM_a_Grados(s, g, -1, -1, e)) << c.lat;
    EXPECT_NEAR(g.y, c.lat, 1e-9);
    DString xt, yt;
    s.Str_X(xt);
    Ajuste_Set_Int("Coordenadas", "Precision_Display", 2);
    s.Str_Y(yt);
    Ajustes_Vacia_Memoria();
    TPuntoUTM leido;
    EXPECT_TRUE(leido.Lee_X_Y(xt.c_str(), yt.c_str(), "31M", e)) << e.c_str();
  }
  u.zona = "31M";
  u.y = 113214;  // 9886786 south of the equator
  EXPECT_FALSE(UTM_a_Grados(u, g, -1, -1, e));
  u.zona = "31T";
  u.y = 0;
  u.x = 40000001;
  EXPECT_FALSE(UTM_a_Grados(u, g, -1, -1, e));
  EXPECT_STREQ(e.c_str(), "utm.x big out of domail value");

  TPuntoUTM s;
  s.zona = "30H";
  s.y = 6000000;
  // Moves a southern northing to the equator's origin, 6000000 - 10000000 = -4000000, and changes
  // the letter to a northern one so that the offset is not taken off twice. In the second case S
  // is a band letter north of the equator, not a mark for south, so nothing changes.
  s.SetBaseNorte();
  EXPECT_EQ(s.y, -4000000);
  EXPECT_EQ(s.zona.letra, 'T');
  s.zona = "30S";
  s.y = 6000000;
  s.SetBaseNorte();
  EXPECT_EQ(s.y, 6000000);

  // Same number: nothing happens. Neighbour zone: the same place, re-expressed.
  TPuntoUTM p;
  ASSERT_TRUE(Grados_a_UTM(TPuntoGrados(2.9, 41.4), p, -1, -1, e));
  TPuntoUTM q(p);
  TZona g31;
  g31 = "31G";
  // Zones compare by number alone, so the G asked for is ignored and the point keeps its T.
  EXPECT_TRUE(Convierte_Zona__UTM(q, g31, e));
  EXPECT_EQ(q.x, p.x);
  EXPECT_EQ(q.zona.letra, 'T');
  TZona z32;
  z32 = "32T";
  q.Set_Zona_UTM(z32);
  EXPECT_EQ(q.zona.numero, 32);
  // The place is 6.1 degrees west of zone 32's central meridian at 9 degrees, where the easting is
  // 500000.
  EXPECT_LT(q.x, 300000);
  TPuntoGrados back;
  ASSERT_TRUE(UTM_a_Grados(q, back, -1, -1, e));
  EXPECT_NEAR(back.x, 2.9, 1e-6);  // six degrees from the meridian the series loosens
  EXPECT_NEAR(back.y, 41.4, 1e-6);

  // Datum change keeps the place and picks the zone again.
  int ed50 = Datums.Obten_Datum_Str("ED50");
  TPuntoUTM d(p);
  ASSERT_TRUE(Convierte_UTM_Datums(d, 0, ed50, e));
  // Checks the signs as well as the sizes of the shift, so swapped datum indices would fail here.
  EXPECT_NEAR(d.x - p.x, 90, 15);
  EXPECT_NEAR(d.y - p.y, 205, 15);
  ASSERT_TRUE(Convierte_UTM_Datums(d, ed50, 0, e));
  EXPECT_NEAR(d.x, p.x, 0.01);
  EXPECT_NEAR(d.y, p.y, 0.01);
}

// Eastings are accepted from 50000, that value included, and 950001 is refused. A zone without a
// letter is enough, but a character that is no band letter is refused.
TEST(PuntoUTM, ValidatedReadingAndTexts) {
  Carga_Tabla_Datums();
  struct Caso {
    const char *x, *y, *zona;
    bool ok;
    const char* error;
  } casos[] = {
      {"431037.09", "4583490.75", "31T", true, ""},
      {"431037", "4583490", "31", true, ""},
      {"431037", "4583490", "31?", false, "Error in the UTM zome. It must be a value between 1 and 60"},
      {"431037", "9886786", "31T", false, "Error in the Y Coordinate(9886786.0)"},
      {"49999", "4583490", "31T", false, "Error in the X Coordinate: In UTM, the x value must be between 100 000 and 900 000"},
      {"950001", "4583490", "31T", false, "Error in the X Coordinate: In UTM, the x value must be between 100 000 and 900 000"},
      {"50000", "4583490", "31T", true, ""},
  };
  for (const Caso& c : casos) {
    TPuntoUTM u;
    DString e;
    EXPECT_EQ(u.Lee_X_Y(c.x, c.y, c.zona, e), c.ok) << c.x << " " << c.y << " " << c.zona;
    if (!c.ok) {
      EXPECT_STREQ(e.c_str(), c.error);
    }
  }
  TPuntoUTM u;
  // In this overload the character names the hemisphere: 's' means south and is stored as band G.
  // The zone parser reads the same character in "31s" as the northern band S.
  EXPECT_TRUE(u.Lee_X_Y("431037.5", "4583490.25", 31, 's'));
  EXPECT_EQ(u.zona.letra, 'G');
  DString t;
  u.Str_X(t);
  EXPECT_STREQ(t.c_str(), "431037");  // a half rounds down
  Ajuste_Set_Int("Coordenadas", "Precision_Display", 2);
  // Str_Y replaces the text, since the easting written before is gone.
  u.Str_Y(t);
  EXPECT_STREQ(t.c_str(), "4583490.25");
  Ajustes_Vacia_Memoria();
}

// A short grid step taken on the ground lands where projecting, stepping and projecting back
// does (beside the round trip of the unstepped point, which is a millimetre off at 3.5 degrees
// from the central meridian): on and far from it, south, and in the zones the grid's exceptions
// move.
TEST(PuntoUTM, ShortGridStepWithoutProjecting) {
  Carga_Tabla_Datums();
  const double sitios[][2] = {{-3.7, 40.4}, {2.99, 41.5}, {-8.9, 42.1}, {149.1, -35.3}, {-70.6, -33.4},
                              {5.5, 60.4}, {15.6, 78.2}, {-178.9, 65.0}, {27.0, 0.0}, {11.9, 83.5}};
  for (const auto& s : sitios) {
    const TPuntoGrados t(s[0], s[1]);
    TPasoUTM paso;
    ASSERT_TRUE(Paso_UTM_Local(t, paso)) << s[0] << " " << s[1];
    TPuntoUTM u;
    DString e;
    ASSERT_TRUE(Grados_a_UTM(t, u, -1, -1, e));
    // The prediction starts from this round trip, not from t, so the error of the series cancels
    // out of the comparison.
    TPuntoGrados vuelta;
    ASSERT_TRUE(UTM_a_Grados(u, vuelta, -1, -1, e));
    for (double rumbo = 0; rumbo < 6.3; rumbo += 0.7) {
      for (double d : {-8.0, 14.424, 20.0}) {
        // The reference way: step on the grid with the bearing counted clockwise from grid north,
        // so the sine goes to x, then convert back.
        TPuntoUTM w = u;
        w.x += d * std::sin(rumbo);
        w.y += d * std::cos(rumbo);
        TPuntoGrados esperado;
        ASSERT_TRUE(UTM_a_Grados(w, esperado, -1, -1, e));
        // The local way: the convergence turns the grid bearing into one from true north, and
        // dividing by the scale factor turns grid metres into ground metres. The next line divides
        // by the metres in a degree along each axis, which differ because meridians close up
        // towards the poles.
        const double r = rumbo + paso.convergencia, m = d / paso.k;
        const double lon = vuelta.x + m * std::sin(r) / paso.metros_lon, lat = vuelta.y + m * std::cos(r) / paso.metros_lat;
        // The remainder folds a difference of a whole turn to zero, so longitudes written on
        // either side of 180 compare as neighbours. Multiplying by metros_lon puts the tolerance
        // in metres: one millimetre.
        EXPECT_NEAR(std::remainder(lon - esperado.x, 360.0) * paso.metros_lon, 0, 0.001) << s[0] << " " << s[1] << " " << rumbo << " " << d;
        EXPECT_NEAR((lat - esperado.y) * paso.metros_lat, 0, 0.001) << s[0] << " " << s[1] << " " << rumbo << " " << d;
      }
    }
  }
  TPasoUTM paso;
  // 85 and -81 lie beyond the lettered bands C to X, while the site at 83.5 above is accepted.
  EXPECT_FALSE(Paso_UTM_Local(TPuntoGrados(2, 85), paso));
  EXPECT_FALSE(Paso_UTM_Local(TPuntoGrados(2, -81), paso));
}
