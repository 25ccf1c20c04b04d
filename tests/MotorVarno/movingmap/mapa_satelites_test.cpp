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

TEST(TMapaSatelites, TheBarsPaneShowsTwelveSlotsColouredByUse) {
  TMapaSatelites m;
  m.Lee_Satelites(DString("$GPGSV,1,1,3,05,90,000,50,12,00,090,25,07,40,200,00\r\n"
                          "$GPGSA,A,3,05,,,,,,,,,,,,1.8,1.0,1.5\r\n"),
                  true, true, 0);
  ASSERT_EQ(m.satelites.size(), 3u);
  // Wider than high: values (0,0)-(80,30), bars (0,30)-(80,100), sky (80,0)-(200,100).
  varno_test::LienzoIDC l(200, 100);
  m.Pinta(l.dc, TRectIG(0, 0, 200, 100), true);
  // Columns of 13 pixels, rows of 35; a slot is 23 high, drawn 2 inside: y 32 to 51.
  auto Alto = [&](int x, uint32_t color) {
    int n = 0;
    for (int y = 30; y < 65; y++) n += l(x, y) == color;
    return n;
  };
  // The canvas holds 0xRRGGBB: dark blue 0xA00000 and the slot colour 0xF39EC7 as BBGGRR words.
  const uint32_t verde = 0x00C800, azul = 0x0000A0, fondo_barra = 0xC79EF3;
  EXPECT_GE(Alto(6, verde), 17) << "satellite 5, full signal, in the fix";
  EXPECT_EQ(Alto(6 + 13, verde) + Alto(6 + 13, azul), 0) << "satellite 7 has no signal";
  EXPECT_GT(Alto(6 + 13, fondo_barra), 15);
  EXPECT_EQ(Alto(6 + 26, verde), 0);
  EXPECT_NEAR(Alto(6 + 26, azul), 10, 2) << "satellite 12, half the signal, not in the fix";
  EXPECT_EQ(Alto(6 + 39, verde) + Alto(6 + 39, azul), 0) << "an empty slot";
  EXPECT_GT(Alto(6 + 65, fondo_barra), 15) << "the sixth column";
  EXPECT_EQ(l(3, 5), 0xFFFFFFu) << "the values pane is white";

  // Not wider than high: the sky above, the values and the bars below.
  varno_test::LienzoIDC v(100, 200);
  m.Pinta(v.dc, TRectIG(0, 0, 100, 200), true);
  int verdes = 0;
  for (int y = 130; y < 200; y++) verdes += v(5, y) == verde;
  EXPECT_GT(verdes, 10) << "the first bar below the values";
}

}  // namespace
