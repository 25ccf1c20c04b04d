// The sentence object: line grammar, checksum, framing, coordinate fields and the Magellan
// waypoint and track-point sentences.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "Protocolos_GPS/comanda_nmea.h"

namespace {

// Takes TComandaNMEA from raw lines up to whole Magellan sentences. Lee finds the $, splits the
// words and compares the checksum, and the Lee_..._Mag calls then interpret the words it stored.
// For writing, fields are added in order and Forma_Str_Enviar puts the $, the commas, the checksum
// and the line end around them. Several tests send written text back through Lee, so both
// directions must agree on the format.
std::string Enviar(TComandaNMEA& c) {
  DString s;
  c.Forma_Str_Enviar(s);
  return s.c_str();
}

// Hands the result and the error back to the test, since some lines are meant to be refused.
bool Lee(TComandaNMEA& c, const char* linea, TErrorPr& e) {
  DString l(linea);
  return c.Lee(l, e);
}

}  // namespace

TEST(ComandaNMEA, ParsesWordsAndChecksum) {
  struct Case {
    const char* linea;
    bool ok;
    bool checksum_ok;
    const char* error;
  };
  // A checksum that is absent or does not match still lets Lee return true; checksum_ok alone
  // tells, so a caller that cares must look at it. Lee returns false for a line without $, a
  // checksum of fewer than two digits or an empty body. Text before the $ is skipped.
  const Case cases[] = {
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n", true, true, ""},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*00", true, false, ""},
      {"noise$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", true, true, ""},
      {"$GPGGA,123519", true, false, ""},  // no checksum to check
      {"$GPGGA,123519*4", false, false, "Error in NMEA message in checksum section"},
      {"$*47", false, false, "Error in NMEA message in checksum section"},
      {"$GPGGA,123519*", false, false, "Error in NMEA message in checksum section"},
      {"GPGGA,123519", false, false, "Wrong NMEA message. ($ symbol not found)"},
      {"", false, false, "Wrong NMEA message. ($ symbol not found)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.linea);
    TComandaNMEA c;
    TErrorPr e;
    EXPECT_EQ(Lee(c, k.linea, e), k.ok);
    EXPECT_EQ(c.checksum_ok, k.checksum_ok);
    EXPECT_STREQ(e.mensaje.c_str(), k.error);
    if (!k.ok) {
      EXPECT_TRUE(e.recuperable);
    }
  }
}

TEST(ComandaNMEA, WordsKeepEmptyFieldsAndLeaveTheLineEndOut) {
  TComandaNMEA c;
  TErrorPr e;
  ASSERT_TRUE(Lee(c, "$PMGNWPL,4130.000,N,00215.000,E,0000000,M,AAA,,a*15\r\n", e));
  EXPECT_STREQ(c.direccion.c_str(), "PMGNWPL");
  // The type is the address without its first two characters; the single letter of $D below is
  // kept whole.
  EXPECT_STREQ(c.tipo.c_str(), "GNWPL");
  ASSERT_EQ(c.Numero_Palabras(), 10);
  EXPECT_STREQ(c.Palabra(7), "AAA");
  EXPECT_STREQ(c.Palabra(8), "");
  EXPECT_STREQ(c.Palabra(9), "a");
  // Words count from 0, the address, so the tenth is number 9; asking past the end gives an empty
  // string.
  EXPECT_STREQ(c.Palabra(10), "");
  EXPECT_TRUE(c.checksum_ok);

  // A second line on the same object forgets the first one's words.
  ASSERT_TRUE(Lee(c, "$D\n", e));
  EXPECT_STREQ(c.tipo.c_str(), "D");
  EXPECT_EQ(c.Numero_Palabras(), 1);
}

TEST(ComandaNMEA, FramesFieldsWithTheirChecksum) {
  TComandaNMEA c;
  for (const char* f : {"GPWPL", "4807.038", "N", "01131.000", "E", "WPT001"}) c.Anyade_Campo(f);
  const std::string s = Enviar(c);
  const std::string cuerpo = "GPWPL,4807.038,N,01131.000,E,WPT001";
  char cola[8];
  // -1 takes the whole string. The sum covers what lies between the $ and the asterisk, and is
  // written as two upper-case hexadecimal digits.
  std::snprintf(cola, sizeof cola, "*%02X\r\n", TComandaNMEA::Calcula_Checksum(cuerpo.c_str(), -1));
  EXPECT_EQ(s, "$" + cuerpo + cola);

  // Empty fields keep their commas, and what is framed reads back with a valid checksum.
  TComandaNMEA v;
  for (const char* f : {"PMGNCMD", "", "END", ""}) v.Anyade_Campo(f);
  EXPECT_EQ(Enviar(v).substr(0, 14), "$PMGNCMD,,END,");
  TComandaNMEA r;
  TErrorPr e;
  ASSERT_TRUE(Lee(r, Enviar(v).c_str(), e));
  EXPECT_TRUE(r.checksum_ok);

  TComandaNMEA fin;
  for (const char* f : {"PMGNCMD", "END"}) fin.Anyade_Campo(f);
  // The 3D is written out here instead of being computed by Calcula_Checksum, so an error shared
  // by writer and checker would show.
  EXPECT_EQ(Enviar(fin), "$PMGNCMD,END*3D\r\n");
}

TEST(ComandaNMEA, ChecksumIsAnUnsignedByte) {
  // The checksum is the XOR of the bytes: both G and both L cancel out and leave P, 0x50. The
  // second argument is a length, and 0 covers no bytes.
  EXPECT_EQ(TComandaNMEA::Calcula_Checksum("GPGLL", -1), 0x50);
  EXPECT_EQ(TComandaNMEA::Calcula_Checksum("GPGLL", 0), 0);
  EXPECT_EQ(TComandaNMEA::Calcula_Checksum("\xE9\x01", -1), 0xE8);
  TComandaNMEA c;
  c.Anyade_Campo("P\xE9\xFF");
  // A sign-extended byte would print more than two hexadecimal digits and make the sentence
  // longer.
  EXPECT_EQ(Enviar(c).size(), std::strlen("$P\xE9\xFF*hh\r\n"));
}

TEST(ComandaNMEA, CoordinatesInAndOut) {
  double g = 0;
  EXPECT_TRUE(TComandaNMEA::Lee_Coordenada("4807.038", "N", g, true));
  EXPECT_NEAR(g, 48.1173, 1e-9);
  EXPECT_TRUE(TComandaNMEA::Lee_Coordenada("01131.000", "W", g, false));
  EXPECT_NEAR(g, -11.516666666, 1e-8);
  // In turn: no decimal point, empty, a letter among the digits, 91 degrees of latitude, and a
  // number far out of range.
  const char* malas[] = {"4807", "", "48a7.0", "9100.000", "99999999999999999999999.5"};
  for (const char* m : malas) EXPECT_FALSE(TComandaNMEA::Lee_Coordenada(m, "N", g, true)) << m;

  struct Case {
    double grados;
    bool latitud;
    int decimales;
    const char* valor;
    const char* hemisferio;
  };
  // Latitudes take two degree digits and longitudes three. The sign goes into the hemisphere
  // letter, -1 decimals gives the usual three, and 0 drops the point as well: 0.5 degrees is 0030.
  const Case cases[] = {
      {48.1173, true, 3, "4807.038", "N"},
      {-48.1173, true, -1, "4807.038", "S"},
      {10.9999999, false, 3, "01100.000", "E"},  // minutes that round to 60 carry a degree
      {-2.25, false, 3, "00215.000", "W"},
      {0.5, true, 0, "0030", "N"},
  };
  for (const Case& k : cases) {
    DString v, h;
    TComandaNMEA::Pon_Coordenada(k.grados, v, h, k.latitud, k.decimales);
    EXPECT_STREQ(v.c_str(), k.valor) << k.grados;
    EXPECT_STREQ(h.c_str(), k.hemisferio) << k.grados;
  }
}

TEST(ComandaNMEA, MagellanWaypointReadAndWritten) {
  TComandaNMEA c;
  TErrorPr e;
  // The checksum *00 is wrong, yet the waypoint is read: Lee_Baliza_Mag does not refuse it for
  // that.
  ASSERT_TRUE(Lee(c, "$PMGNWPL,4807.038,N,01131.000,W,1000,F,CUMBRE,Top of hill,a*00", e));
  TBaliza w;
  c.Lee_Baliza_Mag(w);
  EXPECT_STREQ(w.Nombre(), "CUMBRE");
  EXPECT_STREQ(w.GetSubString(TBaliza::TXT_DESCRIPCION), "Top of hill");
  // 1000 feet x 0.3048 = 304.8 metres.
  EXPECT_NEAR(w.posicion.altura, 304.8, 1e-3);
  EXPECT_NEAR(w.posicion.Lat(), 48.1173, 1e-6);
  EXPECT_NEAR(w.posicion.Lon(), -11.5166667, 1e-6);

  TComandaNMEA s;
  s.Anyade_Campo("PMGNWPL");
  s.Pon_Baliza_Mag(w);
  ASSERT_TRUE(Lee(c, Enviar(s).c_str(), e));
  EXPECT_TRUE(c.checksum_ok);
  EXPECT_STREQ(c.Palabra(1), "4807.038");
  EXPECT_STREQ(c.Palabra(3), "01131.000");
  EXPECT_STREQ(c.Palabra(4), "W");
  // Written in metres whatever unit was read, with the fraction cut: 304.8 gives 304.
  EXPECT_STREQ(c.Palabra(5), "304");
  EXPECT_STREQ(c.Palabra(6), "M");

  // No altitude writes 0; a comma or an asterisk in a text would break the sentence.
  w.posicion.altura = -9999;
  w.SetSubString(TBaliza::TXT_NOMBRE, "a,b*c");
  w.SetSubString(TBaliza::TXT_DESCRIPCION, "x,$y\r\n");
  TComandaNMEA s2;
  s2.Anyade_Campo("PMGNWPL");
  s2.Pon_Baliza_Mag(w);
  ASSERT_TRUE(Lee(c, Enviar(s2).c_str(), e));
  EXPECT_TRUE(c.checksum_ok);
  // Still ten words, so the separators inside the texts did not split a field.
  ASSERT_EQ(c.Numero_Palabras(), 10);
  EXPECT_STREQ(c.Palabra(5), "0");
  EXPECT_STREQ(c.Palabra(7), "A B C");
  // The comma and the $ each become a blank, hence two between x and y; the line end leaves
  // nothing behind.
  EXPECT_STREQ(c.Palabra(8), "x  y");

  // A height no place has (read from some other file) is written as none, not cast as it is.
  w.posicion.altura = 3.3e36;
  TComandaNMEA s3;
  s3.Anyade_Campo("PMGNWPL");
  s3.Pon_Baliza_Mag(w);
  ASSERT_TRUE(Lee(c, Enviar(s3).c_str(), e));
  EXPECT_STREQ(c.Palabra(5), "0");
  TPuntVol p;
  p.SetAltura(4e30f);
  TComandaNMEA t;
  t.Anyade_Campo("PMGNTRK");
  t.Pon_Punt_Track_Mag(p);
  ASSERT_TRUE(Lee(c, Enviar(t).c_str(), e));
  // The track-point writer puts -9999 for no altitude, where the waypoint writer puts 0.
  EXPECT_STREQ(c.Palabra(5), "-9999");
}

TEST(ComandaNMEA, MagellanReaderErrorsCarryTheSentence) {
  struct Case {
    const char* linea;
    const char* error;
  };
  // For each reader, one sentence with too few words and one with a coordinate that cannot be
  // converted.
  const Case cases[] = {
      {"$PMGNWPL,4807.038,N,01131.000,W,1000,F", "NMEA-Mag: Error en el mensaje WPL"},
      {"$PMGNWPL,4807,N,01131.000,W,1000,F,A,,a", "NMEA-Mag: Position syntax Error"},
      {"$PMGNTRK,4807.038,N,01131.000", "NMEA-Mag: Error en el mensaje NMEA PMGNTRK"},
      {"$PMGNTRK,4807.038,N,x.1,W,0,M", "NMEA-Mag: Position syntax Error"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.linea);
    TComandaNMEA c;
    TErrorPr e;
    ASSERT_TRUE(Lee(c, k.linea, e));
    try {
      // The first eight characters, $ included, choose the reader to run.
      if (std::strncmp(k.linea, "$PMGNWPL", 8) == 0) {
        TBaliza w;
        c.Lee_Baliza_Mag(w);
      } else {
        TPuntVol p;
        c.Lee_Punt_Track_Mag(p);
      }
      ADD_FAILURE() << "no error";
    } catch (const TErrorPr& x) {
      EXPECT_STREQ(x.mensaje.c_str(), k.error);
      // The error carries the sentence as received, without the $.
      EXPECT_STREQ(x.datos.c_str(), k.linea + 1);
      EXPECT_TRUE(x.recuperable);
    }
  }
}

TEST(ComandaNMEA, MagellanTrackPoints) {
  TComandaNMEA c;
  TErrorPr e;
  TPuntVol p;
  // Altitude 0 stays unknown; no time and no date give the receiver's epoch.
  ASSERT_TRUE(Lee(c, "$PMGNTRK,4130.000,N,00215.000,E,0,M", e));
  c.Lee_Punt_Track_Mag(p);
  EXPECT_EQ(p.Altura(), -9999);
  EXPECT_EQ(p.tiempo.segs, TTemps(1962, 3, 23, 23, 11, 23).Segs1970());

  // Word 7 is the time with decimals, 101112.50 for 10:11:12.5, and word 10 the date, 050309 for 5
  // March 2009.
  ASSERT_TRUE(Lee(c, "$PMGNTRK,4130.000,N,00215.000,E,1000,F,101112.50,A,,050309*00", e));
  c.Lee_Punt_Track_Mag(p);
  EXPECT_NEAR(p.Altura(), 304.8, 1e-3);
  EXPECT_DOUBLE_EQ(p.tiempo.segs, TTemps(2009, 3, 5, 10, 11, 12.5).Segs1970());

  // Written and read back: the date and the whole-second time survive.
  p.tiempo = TTemps(2021, 12, 31, 23, 59, 58.75).Segs1970();
  p.SetAltura(1234.6f);
  TComandaNMEA s;
  s.Anyade_Campo("PMGNTRK");
  s.Pon_Punt_Track_Mag(p);
  const std::string t = Enviar(s);
  // Altitude and seconds are cut, not rounded: 1234.6 gives 1234 and 58.75 gives 58.00.
  EXPECT_NE(t.find(",1234,M,235958.00,A,,311221*"), std::string::npos) << t;
  TPuntVol q;
  ASSERT_TRUE(Lee(c, t.c_str(), e));
  EXPECT_TRUE(c.checksum_ok);
  c.Lee_Punt_Track_Mag(q);
  EXPECT_DOUBLE_EQ(q.tiempo.segs, TTemps(2021, 12, 31, 23, 59, 58).Segs1970());
  // p still holds the position of the sentence read before, which is what was written.
  EXPECT_NEAR(q.coord.Lat(), 41.5, 1e-6);
  EXPECT_NEAR(q.coord.Lon(), 2.25, 1e-6);
}
