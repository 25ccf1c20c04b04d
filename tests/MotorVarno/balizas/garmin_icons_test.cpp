/*
 * Checks the symbol table's row count, its lookups by text and by number, and its first filling.
 * Every test but the last works on the global GarminIcons, so what one test has filled stays
 * filled for the next one in the same process; the last makes its own table to get a true first
 * use. The lookup tests collect their answers in an array of cases and compare them in one loop at
 * the end. They don't call Init, so a lookup must be able to fill the table itself.
 */
#include "MotorVarno/balizas/garmin_icons.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {
// Building a std::string from a null pointer is undefined, so null becomes the text "(null)",
// which a case can then expect, as for TCX 16 and -1.
std::string S_Icons(const char* t) { return t ? t : "(null)"; }
}  // namespace

TEST(TGarminIcons, HoldsEveryRowOnceFilled) {
  GarminIcons.Init();
  // The second call must change nothing: a fill that appended its rows again would give 584
  // instead of 292.
  GarminIcons.Init();
  // Stops the test on a wrong count, because row 291 is read further down and would not exist in a
  // shorter table.
  ASSERT_EQ(GarminIcons.Numero(), 292);
  const TGarminIcon& primera = GarminIcons[0];
  EXPECT_STREQ(primera.StrIcon, "Marina");
  EXPECT_STREQ(primera.StrIconMapsource, "Marina");  // no own MapSource name: the symbol name
  EXPECT_EQ(primera.OZI_ID, 35);
  EXPECT_EQ(primera.Garmin12ID, 6);
  EXPECT_EQ(primera.MLR_ID, -1);
  EXPECT_STREQ(primera.Mag_ID, "w");
  const TGarminIcon& ultima = GarminIcons[291];
  EXPECT_STREQ(ultima.StrIcon, "am");
  EXPECT_EQ(ultima.GarminID, -1);
}

// Text lookups: each row is one lookup with what it must answer.
TEST(TGarminIcons, TextLookups) {
  struct Caso {
    const char* que;
    // A copy of the answer, taken as the array is built, so a later lookup can't alter an earlier
    // result even if both answered from one buffer.
    std::string obtenido;
    const char* esperado;
  };
  // What a miss gives depends on the lookup: number 123 yields a name made from the number,
  // "Flying Saucer" and MLR 'Z' come back as they were given, G12 16 and OZI 500 give empty text,
  // and TCX gives null. Letter case counts for the Mag code ("AI" finds nothing) but not for
  // symbol names ("WAYPOINT" gives "ai").
  const Caso casos[] = {
      {"StrIcon 123", GarminIcons.Busca_StrIcon(123), "_garminID123"},
      {"StrIcon -5", GarminIcons.Busca_StrIcon(-5), "_garminID-5"},
      {"StrIcon 34", GarminIcons.Busca_StrIcon(34), "Navaid-White-Green"},
      {"StrIcon 181", GarminIcons.Busca_StrIcon(181), "Residence 2"},
      {"StrIcon 191", GarminIcons.Busca_StrIcon(191), "Marina"},
      {"StrIcon 8196", GarminIcons.Busca_StrIcon(8196), "TrackBack Point"},
      {"StrIcon 8192", GarminIcons.Busca_StrIcon(8192), "__8192"},
      {"StrIcon 8330", GarminIcons.Busca_StrIcon(8330), "Number 9-Red"},
      {"StrIcon 8350", GarminIcons.Busca_StrIcon(8350), "Number 9-Blue"},
      {"StrIcon 16402", GarminIcons.Busca_StrIcon(16402), "Seaplane Base"},
      {"Mag ai", GarminIcons.Busca_StrIconMag("ai"), "Waypoint"},
      {"Mag AI", GarminIcons.Busca_StrIconMag("AI"), ""},
      {"Mag null", GarminIcons.Busca_StrIconMag(nullptr), ""},
      {"Mag_ID WAYPOINT", GarminIcons.Busca_Mag_ID("WAYPOINT"), "ai"},
      {"Mag_ID Bell", GarminIcons.Busca_Mag_ID("Bell"), "ai"},
      {"Mag_ID Restaurant", GarminIcons.Busca_Mag_ID("restaurant"), "ac"},
      {"Mag_ID tree", GarminIcons.Busca_Mag_ID("Tree"), "aa"},
      {"MS Diamond, Green", GarminIcons.Busca_StrIconMapsource("Diamond, Green"), "Green Diamond"},
      {"MS sQuArE, rEd", GarminIcons.Busca_StrIconMapsource("sQuArE, rEd"), "Red Square"},
      {"MS Square, Green", GarminIcons.Busca_StrIconMapsource("Square, Green"), "Green Square"},
      {"MS Cemetery", GarminIcons.Busca_StrIconMapsource("CEMETERY"), "Cementery"},
      {"MS unknown", GarminIcons.Busca_StrIconMapsource("Flying Saucer"), "Flying Saucer"},
      {"G12 9", GarminIcons.Busca_StrIconG12(9), "Skull and Crossbones"},
      {"G12 15", GarminIcons.Busca_StrIconG12(15), "TrackBack Point"},
      {"G12 16", GarminIcons.Busca_StrIconG12(16), ""},
      {"OZI 17", GarminIcons.Busca_StrIconOZI(17), "Controlled Area"},
      {"OZI 34", GarminIcons.Busca_StrIconOZI(34), "Man Overboard"},
      {"OZI 100", GarminIcons.Busca_StrIconOZI(100), "Navaid-Red-Green"},
      {"OZI 500", GarminIcons.Busca_StrIconOZI(500), ""},
      {"MLR G", GarminIcons.Busca_StrIconMLR('G'), "V"},
      {"MLR 5", GarminIcons.Busca_StrIconMLR('5'), "Waypoint"},
      {"MLR Z", GarminIcons.Busca_StrIconMLR('Z'), "Z"},
      {"TCX 15", S_Icons(TGarminIcons::Busca_GarminCourseTCX_Str(15)), "Sprint"},
      {"TCX 0", S_Icons(TGarminIcons::Busca_GarminCourseTCX_Str(0)), "Generic"},
      {"TCX 16", S_Icons(TGarminIcons::Busca_GarminCourseTCX_Str(16)), "(null)"},
      {"TCX -1", S_Icons(TGarminIcons::Busca_GarminCourseTCX_Str(-1)), "(null)"},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.obtenido, c.esperado) << c.que;
}

TEST(TGarminIcons, NumberLookups) {
  struct Caso {
    const char* que;
    int obtenido;
    int esperado;
  };
  // A miss gives a usable number, not an error: 18, the number of Waypoint, for GarminID, and 0
  // for Garmin12ID and TCX. That number alone doesn't tell a hit from a miss, as "Bell" and "zzz"
  // both give 0. TCX names are case sensitive, so "sprint" misses.
  const Caso casos[] = {
      {"GarminID Waypoint", GarminIcons.Busca_GarminID("Waypoint"), 18},
      {"GarminID wAYPOINT", GarminIcons.Busca_GarminID("wAYPOINT"), 18},
      {"GarminID Marina", GarminIcons.Busca_GarminID("Marina"), 0},  // 191 comes back as 0
      {"GarminID ramp", GarminIcons.Busca_GarminID("ramp"), 18},    // a row without a number
      {"GarminID unknown", GarminIcons.Busca_GarminID("No Such Symbol"), 18},
      {"GarminID null", GarminIcons.Busca_GarminID(nullptr), 18},
      {"GarminID Hot Spot", GarminIcons.Busca_GarminID("Fishing Hot Spot Facility"), 181},
      {"GarminID Red Square", GarminIcons.Busca_GarminID("red square"), 16},
      {"GarminID Contact-Sumo", GarminIcons.Busca_GarminID("Contact-Sumo"), 8269},
      {"Garmin12ID Bell", GarminIcons.Busca_Garmin12ID("Bell"), 0},
      {"Garmin12ID Danger Area", GarminIcons.Busca_Garmin12ID("DANGER AREA"), 9},
      {"Garmin12ID Flag", GarminIcons.Busca_Garmin12ID("Flag"), 10},
      {"Garmin12ID unknown", GarminIcons.Busca_Garmin12ID("zzz"), 0},
      {"MLR_ID Marina", GarminIcons.Busca_MLR_ID("Marina"), '5'},
      {"MLR_ID v", GarminIcons.Busca_MLR_ID("v"), 'G'},
      {"MLR_ID m", GarminIcons.Busca_MLR_ID("m"), 'B'},
      {"TCX Sprint", TGarminIcons::Busca_GarminCourseTCX_ID("Sprint"), 15},
      {"TCX sprint", TGarminIcons::Busca_GarminCourseTCX_ID("sprint"), 0},
      {"TCX First Aid", TGarminIcons::Busca_GarminCourseTCX_ID("First Aid"), 9},
      {"TCX null", TGarminIcons::Busca_GarminCourseTCX_ID(nullptr), 0},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.obtenido, c.esperado) << c.que;
}

// Every row a symbol number reaches round-trips through the name, but for the later rows of a
// repeated number or name.
TEST(TGarminIcons, SymbolNumbersRoundTripThroughTheirFirstRow) {
  // Numero() bounds the loop, so the table is filled first; over an empty table the loop would
  // check nothing and still pass.
  GarminIcons.Init();
  for (int i = 0; i < GarminIcons.Numero(); i++) {
    const TGarminIcon& f = GarminIcons[i];
    if (f.GarminID < 0) continue;
    // The name is looked up from the number instead of taken from the row, so a later row that
    // repeats a number is compared through the name of the first.
    const char* nombre = GarminIcons.Busca_StrIcon(f.GarminID);
    int vuelta = GarminIcons.Busca_GarminID(nombre);
    if (std::string(nombre) == "Marina") continue;  // 0 and 191 share the name
    EXPECT_EQ(vuelta, f.GarminID) << nombre;
  }
}

// A fresh table filled from several threads at once fills once and whole.
TEST(TGarminIcons, FirstUseFromSeveralThreadsFillsOnce) {
  TGarminIcons tabla;
  std::vector<std::thread> hilos;
  // Sized before the threads start, and each thread writes only its own element, so the results
  // need no lock.
  std::vector<int> vistos(8);
  for (int i = 0; i < 8; i++)
    hilos.emplace_back([&tabla, &vistos, i] {
      tabla.Busca_GarminID("Waypoint");
      // Read right after the thread's own lookup: a thread that got through while another was
      // still filling would record fewer than 292 rows.
      vistos[i] = tabla.Numero();
    });
  // The threads use tabla and vistos by reference, so all must have ended before the counts are
  // read and the two are destroyed.
  for (auto& h : hilos) h.join();
  for (int n : vistos) EXPECT_EQ(n, 292);
}
