// The SiRF binary receiver: frame checks on memory, message decoding, and a connection and
// real-time poll over a pseudo-terminal.
#include "Protocolos_GPS/protocolo_sirf.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"
#include "tests/Protocolos_GPS/tramas_sirf_prueba.h"

namespace {

// Checks the SiRF receiver from the inside outwards. Lee_Paquete_Sirf reads frames from a byte
// source in memory, which returns 0 once it is used up, as a silent line would; the week
// arithmetic and Trata_Paquete_Sirf are then called without any frame. The last two tests run
// TProtocolo_Sirf on a pseudo-terminal, where bytes written to the master end arrive at the port.
// Mensaje2 and Mensaje4 build payloads, and Trama puts the frame around them.
class Memoria_Protocolo_sirf : public TFuenteBytesSirf {
 public:
  explicit Memoria_Protocolo_sirf(std::string b) : bytes(std::move(b)) {}
  int Lee(char* out, int n, int) override {
    // A request for more than is left gets the remainder, so a frame cut at any place shows up as
    // a short read without a wait.
    int r = std::min<int>(n, (int)(bytes.size() - pos));
    std::memcpy(out, bytes.data() + pos, (size_t)r);
    pos += (size_t)r;
    return r;
  }
  std::string bytes;
  size_t pos = 0;
};

// Passed as the present time, so the choice of week does not depend on the day the tests run.
const double kDic2026 = 1797638400;  // 2026-12-19

}  // namespace

TEST(ProtocoloSirf, FrameReaderChecksEveryPart) {
  const std::string ok = Trama(Mensaje2(1, 2, 3, 0, 0, 0, 0));
  struct Caso {
    const char* que;
    // The search for a start byte ends within 500 bytes, so the good frame behind 500 x's is not
    // reached. The short payload keeps 20 bytes: four of start and length, and 16 of the 41 that
    // were announced.
    std::string bytes;
    const char* error;  // null: read
    // Expected for silence before the first byte. Once a frame has begun, a cut or a wrong byte is
    // final.
    bool recuperable;
  } casos[] = {
      {"valid", ok, nullptr, false},
      {"noise and a false start first", std::string("xy\xA0z", 4) + ok, nullptr, false},
      {"silence", "", "Timeout error in start byte", true},
      {"no start byte in 500", std::string(500, 'x') + ok, "Error, received data is not SIRF protocol!", false},
      {"second start byte missing", "\xA0", "Timeout error in start byte 2", false},
      {"length cut", std::string("\xA0\xA2\x00", 3), "Error tout in 2 len bytes", false},
      {"length 501", Trama(std::string(501, '\x02')), "Error in packet size.", false},
      {"payload short", ok.substr(0, 20), "Error in lendata.", false},
      {"tail short", ok.substr(0, ok.size() - 2), "Error last bytes 1", false},
      {"end B0 B4", Trama(Mensaje2(1, 2, 3, 0, 0, 0, 0), -1, 0xB4), "Error last bytes 2", false},
      {"wrong sum", Trama(Mensaje2(1, 2, 3, 0, 0, 0, 0), -1, 0xB3, 1), "Error in checksum.", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Memoria_Protocolo_sirf m(c.bytes);
    TPaqueteSirf p;
    TErrorPr e;
    bool leido = Lee_Paquete_Sirf(m, p, e);
    if (!c.error) {
      ASSERT_TRUE(leido) << e.mensaje.c_str();
      EXPECT_EQ(p.longitud, 41);
      // Built with an explicit length because the payload contains zero bytes, which would end a
      // plain C string early.
      EXPECT_EQ(std::string(p.datos.c_str(), p.longitud), Mensaje2(1, 2, 3, 0, 0, 0, 0));
    } else {
      EXPECT_FALSE(leido);
      EXPECT_STREQ(e.mensaje.c_str(), c.error);
      EXPECT_EQ(e.recuperable, c.recuperable);
    }
  }
}

TEST(ProtocoloSirf, WeekGoesToTheLatestPastEraAndTimeIsUtc) {
  const double semana = 604800, epoca = 315964800;
  struct Caso {
    int semana;
    // Hundredths of a second: 360000 is 3600 s into the week.
    int32_t tow;
    double esperado;
  } casos[] = {
      {500, 360000, 1524 * semana + 3600 + epoca - 18},       // 2549 would be in the future
      {400, 0, 2448 * semana + epoca - 18},                   // this era
      {1524, 100, 1524 * semana + 1 + epoca - 18},            // a full week is taken whole
      {3000, 0, 3000 * semana + epoca - 18},
  };
  // The given date lies in week 2449. Week 400 can therefore gain two eras, 400 + 2048 = 2448,
  // while 500 gains just one and becomes 1524. Numbers of 1024 and above stay as they are, even
  // 3000, which is still to come.
  for (const Caso& c : casos) EXPECT_DOUBLE_EQ(Tiempo_Sirf_UTC(c.semana, c.tow, kDic2026), c.esperado) << c.semana;
}

TEST(ProtocoloSirf, MessagesFillTheFix) {
  Carga_Tabla_Datums();
  TDatosGPSActual fix;
  TPaqueteSirf p;
  // 41.5 N 2.25 E at 100 m on WGS84.
  auto Pon = [&](const std::string& payload) {
    p.datos = "";
    // The count goes along because payloads contain zeros, and longitud must describe the same
    // bytes.
    p.datos.Anyade(payload.data(), (int)payload.size());
    p.longitud = (uint16_t)payload.size();
  };
  Pon(Mensaje2(4780365, 187821, 4204239, 0, 9, 400, 6000));
  ASSERT_EQ(Trata_Paquete_Sirf(p, fix, kDic2026), SIRF_POSICION);
  EXPECT_FALSE(fix.tiene_posicion);  // mode 0: a position but no fix
  EXPECT_NEAR(fix.posicion.Lat(), 41.5, 1e-5);
  EXPECT_NEAR(fix.posicion.Lon(), 2.25, 1e-5);
  // The payload's 9 is in fifths: 9 / 5 = 1.8.
  EXPECT_FLOAT_EQ(fix.hdop, 1.8f);
  // Week 400 counts as 2448, and 6000 hundredths are the 60 seconds.
  EXPECT_DOUBLE_EQ(fix.tiempo.Segs1970(), 2448 * 604800.0 + 60 + 315964800 - 18);

  Pon(Mensaje4(9));
  // Old text is put in first, so that the empty string below proves that the satellite message
  // clears it.
  fix.texto_dop = "$GPGSA";
  ASSERT_EQ(Trata_Paquete_Sirf(p, fix, kDic2026), SIRF_SATELITES);
  EXPECT_STREQ(fix.texto_dop.c_str(), "");
  std::string v = fix.vista_satelites.c_str();
  EXPECT_EQ(v.rfind("$QRBSIRFGSV,9,12,1,0.0,0.0,0.8,1,2,5.0,30.0,0.2,1,3,10.0,60.0,0.2,1,", 0), 0u) << v;
  // Satellites go up in steps of 5 degrees of elevation and 30 of azimuth, so the twelfth stands
  // at 11 x 5 = 55 and 11 x 30 = 330.
  EXPECT_EQ(v.substr(v.size() - 20), "12,55.0,330.0,0.2,1,") << v;

  struct Otro {
    std::string payload;
    // A navigation payload of 40 bytes, one short of 41, has a result of its own; the other two
    // are passed over as SIRF_OTRO.
    EMensajeSirf esperado;
  } otros[] = {{std::string(40, '\x02'), SIRF_POSICION_CORTA},
               {std::string(184, '\x04'), SIRF_OTRO},
               {std::string(60, '\x29'), SIRF_OTRO}};
  for (const Otro& o : otros) {
    Pon(o.payload);
    EXPECT_EQ(Trata_Paquete_Sirf(p, fix, kDic2026), o.esperado) << o.payload.size();
  }
}

TEST(ProtocoloSirf, ConnectsAndPollsOverAPort) {
  Carga_Tabla_Datums();
  int maestro = -1, esclavo = -1;
  char nombre[128];
  termios t;
  cfmakeraw(&t);
  ASSERT_EQ(openpty(&maestro, &esclavo, nombre, &t, nullptr), 0);
  TPuertoCom puerto;
  puerto.SetDispositivo(nombre);
  ASSERT_TRUE(puerto.Init(0, 4800, false));
  // A failed ASSERT inside a lambda leaves just the lambda, and the test goes on.
  auto Envia = [&](const std::string& s) { ASSERT_EQ(write(maestro, s.data(), s.size()), (ssize_t)s.size()); };

  TProtocolo_Sirf sirf;
  TEventoGPSMonitor monitor;
  TDatosVersionGPS version;
  TErrorPr e;
  // One tracker frame, without any position, is enough to identify the receiver.
  Envia(Trama(Mensaje4(5)));
  ASSERT_TRUE(sirf.ConectaP(monitor, puerto, version, 14, false, e)) << e.mensaje.c_str();
  EXPECT_STREQ(version.version.c_str(), "Sirf");

  // Thirty tracker messages then a navigation one: one report with both.
  std::string flujo;
  for (int i = 0; i < 30; i++) flujo += Trama(Mensaje4(7));
  flujo += Trama(Mensaje2(4780365, 187821, 4204239, 3, 5, 400, 0));
  Envia(flujo);
  TVecDatosGPSActual fixes;
  ASSERT_TRUE(sirf.Pregunta_Datos_Actual(fixes, puerto, false, e, monitor)) << e.mensaje.c_str();
  EXPECT_EQ(fixes.Numero(), 1);
  // The navigation message has mode 3 here, so it counts as a fix, unlike the mode 0 message of
  // the decoding test.
  EXPECT_TRUE(fixes[0].tiene_posicion);
  EXPECT_NEAR(fixes[0].posicion.Lat(), 41.5, 1e-5);
  EXPECT_EQ(std::string(fixes[0].vista_satelites.c_str()).rfind("$QRBSIRFGSV,7,12,", 0), 0u);

  // Fifty frames without a position.
  flujo = "";
  for (int i = 0; i < 50; i++) flujo += Trama(Mensaje4(7));
  Envia(flujo);
  EXPECT_FALSE(sirf.Pregunta_Datos_Actual(fixes, puerto, false, e, monitor));
  // This is the frame limit's error and not a timeout, so the limit is at most fifty frames; the
  // poll before it needed thirty-one to succeed.
  EXPECT_STREQ(e.mensaje.c_str(), "Sirf error: No position messages received!");
  // A link that fails ends even a persistent connection, with the link's reason.
  puerto.Cierra();
  EXPECT_FALSE(sirf.ConectaP(monitor, puerto, version, 14, true, e));
  EXPECT_TRUE(e.Hay_Error());
  EXPECT_FALSE(e.recuperable);
  close(esclavo);
  close(maestro);
}

TEST(ProtocoloSirf, ASilentPortGivesUpAfterTheSettingsWait) {
  int maestro = -1, esclavo = -1;
  char nombre[128];
  termios t;
  cfmakeraw(&t);
  ASSERT_EQ(openpty(&maestro, &esclavo, nombre, &t, nullptr), 0);
  TPuertoCom puerto;
  puerto.SetDispositivo(nombre);
  ASSERT_TRUE(puerto.Init(0, 4800, false));
  // The setting belongs to the whole program. It is put back before the results are checked, and
  // nothing in between can leave the test early.
  const int antes = Config.com.Comm_Timeout_Sirf.Get();
  Config.com.Comm_Timeout_Sirf = 150;
  TProtocolo_Sirf sirf;
  TEventoGPSMonitor monitor;
  TDatosVersionGPS version;
  TErrorPr e;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(sirf.ConectaP(monitor, puerto, version, 14, false, e));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  Config.com.Comm_Timeout_Sirf = antes;
  EXPECT_STREQ(e.mensaje.c_str(), "Timeout error in start byte");
  EXPECT_TRUE(e.recuperable);
  // Ten milliseconds of slack below the 150 that were set.
  EXPECT_GE(ms, 140);
  EXPECT_LT(ms, 1500);  // the built-in wait alone is 2000
  close(esclavo);
  close(maestro);
}
