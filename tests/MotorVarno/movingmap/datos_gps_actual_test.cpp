// The fix record: its empty state, the poll's list that is never empty, the export to a track
// point and the satellite-view sentence.
#include "MotorVarno/movingmap/datos_gps_actual.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MotorVarno/tracks/punt_vol.h"

// Checks the fix record by itself, with no fleet or mobile: its defaults, the list that carries
// fixes, and two conversions, to a packed track point and to a satellite sentence. Minus one marks
// a missing satellite count, speed or heading, and the export has to respect that mark.
TEST(TDatosGPSActual, AFreshFixHasNothingAndTheListNeverEmpties) {
  TDatosGPSActual f;
  EXPECT_FALSE(f.tiene_posicion);
  EXPECT_FALSE(f.posicion.Rellenado());
  EXPECT_EQ(f.estado, 2);
  EXPECT_EQ(f.satelites, -1);
  for (float x : {f.velocidad, f.rumbo, f.rumbo_variacion, f.rumbo_verdadero}) EXPECT_EQ(x, -1);
  EXPECT_TRUE(f.Es_Posicion);
  EXPECT_FALSE(f.Reproducido);

  for (int n : {1, 5}) {
    TVecDatosGPSActual v;
    v.Ultimo().identidad = "first";
    for (int i = 1; i < n; i++) v.Anyade().identidad = "more";
    ASSERT_EQ(v.Numero(), n);
    // Emptying cuts the list back to one element without clearing it, so Ultimo stays valid and a
    // reader may find old contents there.
    v.Vacia();
    ASSERT_EQ(v.Numero(), 1);
    EXPECT_STREQ(v.Ultimo().identidad.c_str(), "first") << "the first fix, with what it held, stays";
  }
}

TEST(TDatosGPSActual, ExportToATrackPoint) {
  struct Caso {
    int satelites;
    float rumbo;
    bool baro;
    int byte_satelites, byte_rumbo;
    float altura_baro;
  };
  // The heading is stored in steps of two degrees: pi is 180 degrees, byte 90; 0.5 rad is 28.6
  // degrees, byte 14. Minus one satellites becomes 255. Without the barometric flag the altitude
  // exported is -1000, although the record holds 812.
  const Caso casos[] = {
      {-1, -1, false, 255, 77, -1000},   // no satellites, no course: the heading byte stays
      {9, (float)M_PI, true, 9, 90, 812},
      {7, 0.5f, false, 7, 14, -1000},
  };
  for (const Caso& c : casos) {
    TDatosGPSActual f;
    f.posicion.lon = TPuntoCoord::Codifica(2.5);
    f.posicion.lat = TPuntoCoord::Codifica(41.25);
    f.posicion.altura = 321;
    f.tiempo = TTempsUTC(2024, 3, 5, 10, 0, 1.5);
    f.satelites = c.satelites;
    f.rumbo = c.rumbo;
    f.velocidad = 4.5f;
    f.hay_altura_baro = c.baro;
    f.altura_baro = 812;
    TPuntVol p;
    p.flags_punt.flags = 0x0041;
    p.flags_punt.rumbo = 77;
    f.Exporta_a_PuntVol(p);
    EXPECT_EQ(p.coord, f.posicion);
    EXPECT_DOUBLE_EQ(p.tiempo.segs, 1709632801.5);
    // The satellite count takes the high byte of the flags, leaving the low byte set beforehand
    // (0x41).
    EXPECT_EQ(p.flags_punt.flags >> 8, c.byte_satelites);
    EXPECT_EQ(p.flags_punt.flags & 0xFF, 0x41) << "the low byte stays";
    EXPECT_EQ(p.flags_punt.rumbo, c.byte_rumbo);
    EXPECT_FLOAT_EQ(p.velocidad, 4.5f);
    EXPECT_FLOAT_EQ(p.altura_gps, 321);
    EXPECT_FLOAT_EQ(p.altura_baro, c.altura_baro);
  }
}

TEST(TDatosGPSActual, SatelliteViewSentence) {
  TDatosGPSActual f;
  f.texto_dop = "$GPGSA,A,3";
  f.ResetSats();
  EXPECT_STREQ(f.texto_dop.c_str(), "");
  f.AnyadeSat(7, 30, 60, 0.8f, true);
  f.AnyadeSat(12, 5.5f, 301.5f, 0.2f, false);
  EXPECT_STREQ(f.vista_satelites.c_str(), "$QRBSIRFGSV,0,12,7,30.0,60.0,0.8,1,12,5.5,301.5,0.2,0,");
  EXPECT_EQ(f.lista_satelites.size(), 2u);
}
