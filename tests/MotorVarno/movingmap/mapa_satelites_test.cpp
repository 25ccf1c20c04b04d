// The satellite view: GSV groups and the SiRF satellite sentence read into satellites (bad
// words skipped, the list bounded), and the sky plot placing them by azimuth and elevation.
#include "MotorVarno/movingmap/mapa_satelites.h"

#include <gtest/gtest.h>

#include <string>

#include "support/LienzoRaster.h"

namespace {

TEST(TMapaSatelites, ReadsGsvGroupsAndTheSirfSentence) {
  struct Caso {
    const char* texto;
    bool gsv;
    const char* esperado;  // "id/elevation/azimuth/used " per satellite
  } const casos[] = {
      {"$GPGSV,2,1,5,03,45,090,40,04,15,270,00,06,90,000,35,13,06,292,20*74$GPGSV,2,2,5,21,10,180,*70", true,
       "3/45/90/1 4/15/270/0 6/90/0/1 13/6/292/1 21/10/180/0 "},
      {"$GPGSV,1,1,1,03,45,090,40", false, ""},
      {"$QRBSIRFGSV,2,12,7,30.0,60.0,0.8,1,0,0,0,0.2,1,9,5.5,301.5,0.2,1,", true, "7/30/60/1 9/5/301/0 "},
      {"$GPGSV,1,1,2,xx,45,090,40,05,1e999,10,20", true, "5/0/10/1 "},
      {"$QRBSIRFGSV,1,12,7,30", true, ""},
      {"", true, ""},
  };
  for (const Caso& c : casos) {
    TMapaSatelites m;
    m.Lee_Satelites(DString(c.texto), true, c.gsv, 0);
    std::string visto;
    for (const auto& s : m.satelites)
      visto += std::to_string(s.numero) + "/" + std::to_string((int)s.elevacion) + "/" + std::to_string((int)s.azimut) +
               "/" + (s.usado ? "1 " : "0 ");
    EXPECT_EQ(visto, c.esperado) << c.texto;
  }
  // Many sentences cannot grow the list without bound.
  std::string largo;
  for (int i = 1; i <= 200; i++) largo += "$GPGSV,1,1,1," + std::to_string(i) + ",10,10,30";
  TMapaSatelites m;
  m.Lee_Satelites(DString(largo.c_str()), true, true, 0);
  EXPECT_EQ((int)m.satelites.size(), TMapaSatelites::kMaxSatelites);
}

TEST(TMapaSatelites, GsaGivesTheFixAndTheSatellitesUsed) {
  TMapaSatelites m;
  // Satellite 12 twice: the first report stays; a signal of 60 dB is capped at the top.
  m.Lee_Satelites(DString("$GPGSV,2,1,3,12,33,045,60,05,71,300,44,03,10,10,20\r\n$GPGSV,2,2,3,12,34,046,10\r\n"
                          "$GPGSA,A,3,05,12,,,,,,,,,,,1.8,1.0,1.5*33\r\n"),
                  true, true, 0);
  ASSERT_EQ(m.satelites.size(), 3u);
  EXPECT_EQ(m.satelites[0].numero, 3);
  EXPECT_FALSE(m.satelites[0].usado);  // a signal, but not in the fix
  EXPECT_EQ(m.satelites[2].numero, 12);
  EXPECT_EQ((int)m.satelites[2].elevacion, 33);
  EXPECT_FLOAT_EQ(m.satelites[2].senyal, 1.0f);
  EXPECT_TRUE(m.satelites[1].usado && m.satelites[2].usado);
  EXPECT_TRUE(m.hay_gsa && m.fix && m.tres_d);
  EXPECT_DOUBLE_EQ(m.pdop, 1.8);
  EXPECT_DOUBLE_EQ(m.vdop, 1.5);
}

TEST(TMapaSatelites, TheSkyPlotPlacesSatellitesByAzimuthAndElevation) {
  TMapaSatelites m;
  m.Lee_Satelites(DString("$GPGSV,1,1,2,06,90,000,35,03,00,090,40"), true, true, 0);
  varno_test::LienzoIDC l(200, 100);
  m.Pinta(l.dc, TRectIG(0, 0, 200, 100), true);
  // The plot is the left square: centre (50, 50), horizon radius 46.
  const uint32_t verde = 0x00A000;
  EXPECT_EQ(l(50, 50), verde) << "the zenith";
  EXPECT_EQ(l(95, 50), verde) << "east on the horizon";
  EXPECT_NE(l(5, 50), verde) << "nothing west";
  // Two signal bars on the right in satellite order, the stronger (3) taller.
  int alto1 = 0, alto2 = 0;
  for (int y = 0; y < 100; y++) {
    alto1 += l(110, y) == verde;
    alto2 += l(160, y) == verde;
  }
  EXPECT_GT(alto2, 40);
  EXPECT_GT(alto1, alto2);
}

}  // namespace
