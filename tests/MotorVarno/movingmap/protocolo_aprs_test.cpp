// APRS packet lines decoded into fixes: the payload kinds, the position field's rules and
// Mic-E.
#include <gtest/gtest.h>

#include <cmath>

#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/movingmap/protocolo_aprs.h"

namespace {

// Copies of what the checks need, since the decoder and the fix end with Decodifica. The
// coordinates stay 0 when the line does not decode.
struct Resultado {
  bool ok;
  bool valida;
  double lat, lon;
  DString nombre, estado, error;
};

Resultado Decodifica(const char* texto) {
  // A new decoder for each line, so that texto_estado cannot be left over from an earlier one.
  TProtocolo_APRS aprs;
  TDatosGPSActual fix;
  DString linea(texto);
  Resultado r{};
  r.ok = aprs.Lee_Posicion_ID(linea, fix, false, r.error);
  r.valida = fix.tiene_posicion;
  if (r.ok) {
    // The fix keeps its own form of position; after the conversion to degrees y is the latitude
    // and x the longitude.
    TPuntoGrados g;
    fix.posicion.A_Grados(g, -1);
    r.lat = g.y;
    r.lon = g.x;
  }
  r.nombre = fix.identidad;
  r.estado = aprs.texto_estado;
  return r;
}

}  // namespace

TEST(ProtocoloAPRS, PayloadKindsAndPositionRules) {
  Carga_Tabla_Datums();
  // Plain positions are degrees and minutes: 4903.50N is 49 + 3.5 / 60 = 49.058333. In Mic-E,
  // S32U6T reads as 33 25.64, or 33.427333, and U in fourth place means north. The payload
  // characters less 28 give the longitude: ( is 12 degrees, _ is 67, less 60 makes 7 minutes, f is
  // 74 hundredths, so 12.129; T in sixth place makes it west.
  struct Caso {
    const char* linea;
    bool ok, valida;
    double lat, lon;
  } casos[] = {
      {"EA1ABC>APRS,WIDE2-1:!4903.50N/07201.75W-Test", true, true, 49.058333, -72.029167},
      {"EA1ABC>APRS:=4025.50S\\00341.25E>", true, true, -40.425, 3.6875},
      // A seven-character time stamp before the position.
      {"EA1ABC>APRS:@092345z4903.50N/07201.75W_comment", true, true, 49.058333, -72.029167},
      // Objects, alive and killed.
      {"EA1ABC>APRS:;LEADER   *092345z4903.50N/07201.75W>", true, true, 49.058333, -72.029167},
      {"EA1ABC>APRS:;LEADER   _092345z4903.50N/07201.75W>", true, true, 49.058333, -72.029167},
      // Decodes, but a fix at 0, 0 has no position.
      {"EA1ABC>APRS:!0000.00N/00000.00E-", true, false, 0, 0},
      // Mic-E: hemispheres and the 100-degree offset from destination characters 4 to 6.
      {"EA1ABC>S32U6T:`(_fn\"Oj/", true, true, 33.427333, -12.129},
      {"EA1ABC>S32568:`(_fn\"Oj/", true, true, -33.428, 12.129},
      {"EA1ABC>S3256Y:`(_fn\"Oj/", true, true, -33.428167, -12.129},
      {"EA1ABC>S32U68:`(_fn\"Oj/", true, true, 33.428, 12.129},
      {"EA1ABC>S32UPY:`(_fn\"Oj/", true, true, 33.418167, -112.129},
      {"EA1ABC>S32UPY:`t_fn\"Oj/", true, true, 33.418167, -108.129},
      // Not decoding, and without an error text.
      {"EA1ABC APRS:!4903.50N/07201.75W-", false, false, 0, 0},
      {"EA1ABC>APRS !4903.50N/07201.75W-", false, false, 0, 0},
      {"EA1ABC>APRS:!4903.50NX07201.75W-", false, false, 0, 0},
      {"EA1ABC>APRS:!4903.50N/07201.75e-", false, false, 0, 0},
      {"EA1ABC>APRS:!49x3.50N/07201.75W-", false, false, 0, 0},
      {"EA1ABC>APRS:!4903.50N/0720", false, false, 0, 0},
      {"EA1ABC>APRS:;LEADER   #092345z4903.50N/07201.75W>", false, false, 0, 0},
      {"EA1ABC>APRS:>status text only", false, false, 0, 0},
      {"EA1ABC>S32:`(_f", false, false, 0, 0},
      {"EA1ABC>APRS:", false, false, 0, 0},
  };
  // With P in fifth place 100 degrees are added, so ( gives 112. The character t gives 88 + 100 =
  // 188, and values from 180 to 189 lose 80, hence 108.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    Resultado r = Decodifica(c.linea);
    EXPECT_EQ(r.ok, c.ok);
    // The error text stays empty for refused lines too, so a caller learns of the failure from the
    // result alone.
    EXPECT_EQ(r.error.strlen(), 0);
    if (!c.ok) continue;
    EXPECT_EQ(r.valida, c.valida);
    // The name is the sender's, from before the > sign, even for the objects called LEADER.
    EXPECT_STREQ(r.nombre.c_str(), "EA1ABC");
    // A decoded fix at 0, 0 is marked as having no position, so its coordinates are not compared.
    if (c.valida) {
      EXPECT_NEAR(r.lat, c.lat, 1e-5);
      EXPECT_NEAR(r.lon, c.lon, 1e-5);
    }
  }
}

TEST(ProtocoloAPRS, StatusTextComesFromPayloadIndex19) {
  Carga_Tabla_Datums();
  // For a time-stamped packet it starts inside the position field.
  EXPECT_STREQ(Decodifica("A>B:@092345z4903.50N/07201.75W_comment").estado.c_str(), "201.75W_comment");
  // The type character, 8 of latitude, the symbol table character and 9 of longitude fill indexes
  // 0 to 18, so the text begins with the symbol code, here the dash.
  EXPECT_STREQ(Decodifica("A>B:!4903.50N/07201.75W-Test").estado.c_str(), "-Test");
  // The payload is exactly 19 characters long, which leaves nothing from index 19 on.
  EXPECT_STREQ(Decodifica("A>B:!4903.50N/07201.75W").estado.c_str(), "");
}

TEST(ProtocoloAPRS, HelpersOfTheCompressedAndMicEForms) {
  EXPECT_EQ(Lee_Numero_Comprimido("!!!!"), 0);
  // Base 91 with ! as zero: the digits are 1, 0, 0, 2 and the first weighs 91 * 91 * 91 = 753571.
  // Fewer than four characters give 0.
  EXPECT_EQ(Lee_Numero_Comprimido("\"!!#"), 753571 + 2);
  EXPECT_EQ(Lee_Numero_Comprimido("abc"), 0);
  EXPECT_EQ(Lee_Num_Latitud('7'), 7);
  // A to J and P to Y both stand for 0 to 9, so C is 2 and U is 5; Z carries no digit and counts
  // as 0.
  EXPECT_EQ(Lee_Num_Latitud('C'), 2);
  EXPECT_EQ(Lee_Num_Latitud('U'), 5);
  EXPECT_EQ(Lee_Num_Latitud('Z'), 0);
}

TEST(ProtocoloAPRS, UtcTimeStampsGiveTheFixItsTime) {
  Carga_Tabla_Datums();
  struct Caso {
    const char* linea;
    int dia, hora, minuto, segundo;  // dia 0: not checked; hora -1: the receive time
  } casos[] = {
      {"A>B:@092345z4903.50N/07201.75W_x", 9, 23, 45, 0},
      {"A>B:@000000h4903.50N/07201.75W_x", 0, 0, 0, 0},
      {"A>B:;LEADER   *011200z4903.50N/07201.75W>", 1, 12, 0, 0},
      {"A>B:@092345/4903.50N/07201.75W_x", 0, -1, 0, 0},
      {"A>B:@9x2345z4903.50N/07201.75W_x", 0, -1, 0, 0},
      {"A>B:!4903.50N/07201.75W-", 0, -1, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    TProtocolo_APRS aprs;
    TDatosGPSActual fix;
    DString linea(c.linea), error;
    TTempsUTC antes;
    // Read before decoding, so it serves as the reference for the receive time and for the bounds
    // below.
    antes.Set_Ahora();
    ASSERT_TRUE(aprs.Lee_Posicion_ID(linea, fix, false, error));
    // A stamp ending in / is not UTC, and one with a letter among its digits cannot be read; like
    // a packet without a stamp, they leave the fix with the receive time.
    if (c.hora < 0) {
      EXPECT_NEAR(fix.tiempo.Segs1970(), antes.Segs1970(), 5);
      continue;
    }
    // The z form holds day, hour and minute, so 092345z is day 9 at 23:45. The h form holds hour,
    // minute and second; its day depends on when the test runs and is left unchecked.
    if (c.dia) EXPECT_EQ(fix.tiempo.dia, c.dia);
    EXPECT_EQ(fix.tiempo.hora, c.hora);
    EXPECT_EQ(fix.tiempo.minuto, c.minuto);
    EXPECT_NEAR(fix.tiempo.segundos, c.segundo, 0.01);
    // Never more than an hour ahead, never a month behind.
    EXPECT_LT(fix.tiempo.Segs1970(), antes.Segs1970() + 3601);
    // The stamp names no month, so the decoder has to take it from the clock. These bounds catch a
    // day placed in the wrong month, for instance a stamp of the 30th decoded on the 1st.
    EXPECT_GT(fix.tiempo.Segs1970(), antes.Segs1970() - 32 * 86400.0);
  }
}
