// APRS packet lines decoded into fixes: the payload kinds, the position field's rules and
// Mic-E.
#include <gtest/gtest.h>

#include <cmath>

#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/movingmap/protocolo_aprs.h"

namespace {

struct Resultado {
  bool ok;
  bool valida;
  double lat, lon;
  DString nombre, estado, error;
};

Resultado Decodifica(const char* texto) {
  TProtocolo_APRS aprs;
  TDatosGPSActual fix;
  DString linea(texto);
  Resultado r{};
  r.ok = aprs.Lee_Posicion_ID(linea, fix, false, r.error);
  r.valida = fix.tiene_posicion;
  if (r.ok) {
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
      // Mic-E: always south-west, whatever the destination's hemisphere letters.
      {"EA1ABC>S32U6T:`(_fn\"Oj/", true, true, -33.427333, -12.129},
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
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    Resultado r = Decodifica(c.linea);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.error.strlen(), 0);
    if (!c.ok) continue;
    EXPECT_EQ(r.valida, c.valida);
    EXPECT_STREQ(r.nombre.c_str(), "EA1ABC");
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
  EXPECT_STREQ(Decodifica("A>B:!4903.50N/07201.75W-Test").estado.c_str(), "-Test");
  EXPECT_STREQ(Decodifica("A>B:!4903.50N/07201.75W").estado.c_str(), "");
}

TEST(ProtocoloAPRS, HelpersOfTheCompressedAndMicEForms) {
  EXPECT_EQ(Lee_Numero_Comprimido("!!!!"), 0);
  EXPECT_EQ(Lee_Numero_Comprimido("\"!!#"), 753571 + 2);
  EXPECT_EQ(Lee_Numero_Comprimido("abc"), 0);
  EXPECT_EQ(Lee_Num_Latitud('7'), 7);
  EXPECT_EQ(Lee_Num_Latitud('C'), 2);
  EXPECT_EQ(Lee_Num_Latitud('U'), 5);
  EXPECT_EQ(Lee_Num_Latitud('Z'), 0);
}
