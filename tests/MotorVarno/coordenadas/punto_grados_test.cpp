// Degree points: the written notations, their readers and the free-text, APRS and IGC forms.
#include "MotorVarno/coordenadas/punto_grados.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {

std::string G() { return TPuntoGrados::CharGrados(); }

// Gives A_Str_Coord a fresh text on each call, because modes 0 to 2 append to what the text holds.
// The value goes in as a magnitude, with its hemisphere in the letter.
std::string Escribe_Grados(bool esLat, double valor, char letra, int modo) {
  DString t;
  TPuntoGrados::A_Str_Coord(esLat, t, valor, letra, modo);
  return t.c_str();
}

}  // namespace

// Mode 3 writes grads, ten ninths of the degrees, and moves longitudes to another origin by taking
// off 2.5969213. So 2.17 E becomes 2.4111111 - 2.5969213 = -0.1858102, a negative number that
// keeps its E. Mode 4 drops letter and sign mark and shows S as a minus. In mode 1 the fraction of
// 41.9999999 is 59.999994 minutes, which rounds to 60.000 and must become 42 degrees 00.000, not
// 41 degrees 60.000.
TEST(PuntoGrados, NotationsWrittenInEveryMode) {
  Ajustes_Vacia_Memoria();
  ASSERT_EQ(G(), "\xC2\xBA");  // the program's code page is UTF-8
  struct Caso {
    bool esLat;
    double valor;
    char letra;
    int modo;
    std::string esperado;
  } casos[] = {
      {true, 41.1234567, 'N', 0, "41.123457" + G() + "N"},
      {true, 41.1234567, 'N', 1, "41" + G() + "07.407'N"},
      {false, 2.17, 'E', 1, "002" + G() + "10.200'E"},
      {true, 41.1234567, 'N', 2, "41" + G() + "07'24.4\"N"},
      {true, 41.1234567, 'N', 3, "45.6927297gr N"},
      {false, 2.17, 'E', 3, "-0.1858102gr E"},
      {false, 1, 'E', 3, "-1.4858102gr E"},
      {true, 41.1234567, 'S', 4, "-41.1234567"},
      {false, 2.17, 'E', 4, "2.1700000"},
      // Rounding carries through minutes into degrees.
      {true, 41.9999999, 'N', 1, "42" + G() + "00.000'N"},
      {true, 10.9999999, 'N', 2, "11" + G() + "00'00.0\"N"},
      {false, 0.5, 'W', 2, "000" + G() + "30'00.0\"W"},
  };
  for (const Caso& c : casos) EXPECT_EQ(Escribe_Grados(c.esLat, c.valor, c.letra, c.modo), c.esperado) << c.esperado;
}

TEST(PuntoGrados, PairTextFollowsSettingAndAppendsOrReplaces) {
  Ajustes_Vacia_Memoria();
  TPuntoGrados p(-2.17, -41.1234567);
  DString t("x ");
  // Latitude comes first although the constructor takes longitude first, and the second argument
  // asks for a tab between them. The signs turn into S and W, and 0.17 degrees gives 10.200
  // minutes.
  p.A_Str(t, true, 1);  // modes 0-2 append
  EXPECT_STREQ(t.c_str(), ("x 41" + G() + "07.407'S\t002" + G() + "10.200'W").c_str());
  Ajuste_Set_Int("Coordenadas", "Modo_Grados_Min_Seg", 4);
  DString y("old");
  p.A_Str_Y(y);  // mode 4 (from the setting) replaces
  EXPECT_STREQ(y.c_str(), "-41.1234567");
  // Settings outlive the test that makes them, so they are emptied here or the next test would
  // start in mode 4.
  Ajustes_Vacia_Memoria();
}

// The form has fixed columns with no separators: two digits of degrees for latitude and three for
// longitude, two of minutes, three of thousandths of a minute, then the letter. 41.1234567 is 41
// degrees 7.407402 minutes, hence 4107407N. Rounding has to happen before the split into fields:
// 38.99999999 is 59.9999994 minutes, and rounding the minutes alone would write 60 in their
// column.
TEST(PuntoGrados, IgcFormWrittenAndRead) {
  struct Caso {
    double lon, lat;
    const char* igc;
  } casos[] = {{2.17, 41.1234567, "4107407N00210200E"},
               {-70.6667, -33.9, "3354000S07040002W"},
               // A hair below a whole minute rounds up and carries into the degrees.
               {2.9999999999, 38.99999999, "3900000N00300000E"},
               {-179.99999999, -0.9999999999, "0100000S18000000W"},
               {10.5 - 1e-7, 45.25 - 1e-9, "4515000N01030000E"}};
  for (const Caso& c : casos) {
    DString t;
    TPuntoGrados(c.lon, c.lat).A_Str_IGC(t);
    EXPECT_STREQ(t.c_str(), c.igc);
    TPuntoGrados r;
    DString e;
    EXPECT_TRUE(r.Lee_IGC(c.igc, e));
    // One step of the written form is a thousandth of a minute, about 0.000017 degrees, so the
    // tolerance leaves room for the rounding.
    EXPECT_NEAR(r.x, c.lon, 1e-4);
    EXPECT_NEAR(r.y, c.lat, 1e-4);
  }
  TPuntoGrados r;
  DString e;
  // True here does not mean that a place was read.
  EXPECT_TRUE(r.Lee_IGC("41", e));  // short text: no fields, no read past the end
}

// The notation comes from the setting, not from an argument, so the same three texts can mean
// different things. Mode 1 gives -(41 + 30.6/60) = -41.51 and mode 2 gives 2 + 10/60 + 30/3600 =
// 2.175. Mode 3 undoes the longitude shift of the writer: (-1.4858102 + 2.5969213) * 0.9 =
// 0.99999999. Minutes or seconds outside their range refuse the whole reading.
TEST(PuntoGrados, ReadingInConfiguredMode) {
  Ajustes_Vacia_Memoria();
  struct Caso {
    int modo;
    bool esLat;
    const char *deg, *min, *sec;
    int signo;
    bool ok;
    double valor;
  } casos[] = {
      {0, true, "41.5", "", "", 1, true, 41.5},
      {1, true, "41", "30.6", "", -1, true, -41.51},
      {1, true, "41", "61", "", 1, false, 0},
      {1, true, "41", "-1", "", 1, false, 0},
      {2, false, "2", "10", "30", 1, true, 2.175},
      {2, false, "2", "10", "60.5", 1, false, 0},
      {3, false, "-1.4858102", "", "", 1, true, 0.99999999},
      {3, true, "100", "", "", 1, true, 90},
      {4, true, "-41.25", "", "", 1, true, -41.25},
  };
  for (const Caso& c : casos) {
    Ajuste_Set_Int("Coordenadas", "Modo_Grados_Min_Seg", c.modo);
    // 123 is a value no row produces, so a failed reading that wrote its output would show.
    double v = 123;
    DString error;
    EXPECT_EQ(TPuntoGrados::Lee_GGMMSS(c.esLat, v, c.deg, c.min, c.sec, c.signo, error, false), c.ok) << c.modo;
    EXPECT_NEAR(v, c.ok ? c.valor : 123, 1e-7) << c.modo << " " << c.deg;  // unchanged on failure
  }
  // Comma decimals only when asked.
  Ajuste_Set_Int("Coordenadas", "Modo_Grados_Min_Seg", 0);
  double v = 0;
  DString error;
  TPuntoGrados::Lee_GGMMSS(true, v, "41,5", "", "", 1, error, true);
  EXPECT_DOUBLE_EQ(v, 41.5);
  Ajustes_Vacia_Memoria();
}

// The letter may stand before or after the number and in lower case. It settles both the axis and
// the sign, which is why a bare 41.5 is refused: nothing says whether it is a latitude.
TEST(PuntoGrados, CoordinateWithHemisphereLetter) {
  struct Caso {
    const char* texto;
    bool ok, esLat;
    double valor;
  } casos[] = {
      {"2 10' 30\" W", true, false, -2.175},
      {"  n 41\xC2\xBA 24' ", true, true, 41.4},
      {"41.5S", true, true, -41.5},
      {"41\xBA" "30'E", true, false, 41.5},
      {"41.5", false, false, 0},
  };
  for (const Caso& c : casos) {
    // Starts at the opposite of the expected axis, so the check passes only if the reader sets it.
    bool esLat = !c.esLat;
    double v = 0;
    DString error;
    EXPECT_EQ(TPuntoGrados::Lee_Coord(c.texto, esLat, v, error), c.ok) << c.texto;
    if (c.ok) {
      EXPECT_EQ(esLat, c.esLat) << c.texto;
      EXPECT_NEAR(v, c.valor, 1e-12) << c.texto;
    } else {
      EXPECT_STREQ(error.c_str(), "Error in format lat/lon NO quadrant leter found: (N,S,E,W)");
    }
  }
  TPuntoGrados p;
  DString error;
  ASSERT_TRUE(p.Lee_X_Y("2.5W", "41.25N", error));
  EXPECT_DOUBLE_EQ(p.x, -2.5);
  EXPECT_DOUBLE_EQ(p.y, 41.25);
  // The texts are read in turn, longitude first, and a failure in the second does not undo the
  // first. A caller that needs the old point after a failure must keep a copy.
  EXPECT_FALSE(p.Lee_X_Y("3E", "7", error));
  EXPECT_DOUBLE_EQ(p.x, 3);  // the first text was taken
}

// Free text needs degree signs and letters for both coordinates, in either letter position. Two
// grave accents stand for seconds, so 70 degrees 40`` is 70 + 40/3600, with no minutes at all.
TEST(PuntoGrados, FreeTextAndAprsForms) {
  struct Caso {
    const char* texto;
    bool ok;
    double lon, lat;
  } libres[] = {
      {"41\xC2\xBA" "24' N 2\xC2\xBA" "10' E", true, 2.0 + 10.0 / 60, 41.4},
      {"N 41\xC2\xBA" "24' E 2\xC2\xBA" "10'", true, 2.0 + 10.0 / 60, 41.4},
      {"S 33\xB0" "54` W 70\xB0" "40``", true, -70.0 - 40.0 / 3600, -33.9},
      {"41.4 2.1", false, 0, 0},
      {"41\xC2\xBA N", false, 0, 0},
  };
  for (const Caso& c : libres) {
    TPuntoGrados p(0, 0);
    DString error;
    EXPECT_EQ(p.LeeEx(c.texto, error), c.ok) << c.texto;
    if (c.ok) {
      EXPECT_NEAR(p.x, c.lon, 1e-12) << c.texto;
      EXPECT_NEAR(p.y, c.lat, 1e-12) << c.texto;
    }
  }
  // Here the dots separate degrees, minutes and seconds and are not decimal points: 002.10.30E is
  // 2 + 10/60 + 30/3600 = 2.175. The pair may come in either order, but needs all three parts in
  // each and one letter of each axis.
  Caso aprs[] = {
      {"002.10.30E,41.24.00N", true, 2.175, 41.4},
      {"41.24.00N,002.10.30E", true, 2.175, 41.4},
      {"070.40.00W,33.54.00S", true, -70.0 - 40.0 / 60, -33.9},
      {"002.10E,41.24.00N", false, 0, 0},
      {"002.10.30E", false, 0, 0},
      {"002.10.30N,41.24.00N", false, 0, 0},
  };
  for (const Caso& c : aprs) {
    TPuntoGrados p(0, 0);
    EXPECT_EQ(p.Lee_X_Y_APRS(c.texto), c.ok) << c.texto;
    if (c.ok) {
      EXPECT_NEAR(p.x, c.lon, 1e-12);
      EXPECT_NEAR(p.y, c.lat, 1e-12);
    }
  }
}

// Exactly (0, 0) counts as no position, while a latitude of 0.00001 beside it is enough to pass.
// NaN passes as well, so finiteness is a separate question.
TEST(PuntoGrados, PlausibilityAndAccessors) {
  EXPECT_FALSE(TPuntoGrados(0, 0).Verifica_NoAberrante());
  EXPECT_TRUE(TPuntoGrados(0, 0.00001).Verifica_NoAberrante());
  EXPECT_FALSE(TPuntoGrados(200.5, 10).Verifica_NoAberrante());
  EXPECT_FALSE(TPuntoGrados(10, -92.5).Verifica_NoAberrante());
  EXPECT_TRUE(TPuntoGrados(NAN, 10).Verifica_NoAberrante());
  TPuntoGrados p(-2.5, -41.25);
  EXPECT_EQ(p.NorteSur(), 'S');
  EXPECT_EQ(p.EsteOeste(), 'W');
  // Degrees and minutes are magnitudes; the sign lives in the letters, so -41.25 splits into S, 41
  // and 15.
  EXPECT_EQ(p.GradosY(), 41);
  EXPECT_DOUBLE_EQ(p.MinutosY_fl(), 15);
  EXPECT_DOUBLE_EQ(p.MinutosX_fl(), 30);
  TPuntoGrados n;
  EXPECT_EQ(n.x, -1);
  EXPECT_EQ(n.altura, 0);
}
