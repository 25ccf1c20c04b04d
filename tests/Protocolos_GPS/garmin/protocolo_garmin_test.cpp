// The Garmin protocol against the device emulator of tests/Protocolos_GPS/emuladores on a
// pseudo-terminal: identification, serial number, PVT streaming and polling.
#include "Protocolos_GPS/garmin/protocolo_garmin.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <cstring>
#include <thread>
#include <vector>

#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"
#include "tests/Protocolos_GPS/garmin/garmin_emulador_prueba.h"
#include "tests/Protocolos_GPS/log_principal_prueba.h"
#include "tests/Protocolos_GPS/puertos_prueba.h"

using namespace varno_test;

namespace {

// The emulator's fix and stored time.
constexpr double kLat = 41.38712, kLon = 2.16997, kAlt = 130.5;
constexpr double kT_Garmin = 1711197319;

// The emulator with a port open on its link.
class Emulador : public EmuladorGarmin {
 public:
  // Only opens the port. The handshake is left to each test, which wants to see its result and its
  // error.
  explicit Emulador(const std::string& opciones) : EmuladorGarmin(opciones) {
    puerto.SetDispositivo(enlace.c_str());
    puerto.Init(0, 9600, false);
  }
  // The port is closed before the base class takes the emulator down.
  ~Emulador() { puerto.Cierra(); }
  TPuertoCom puerto;
};

// The tolerance is in the encoded units of TPuntoCoord, not in degrees.
void Espera_Posicion(const TDatosGPSActual& f, double lat, double lon) {
  EXPECT_NEAR(f.posicion.lat, TPuntoCoord::Codifica(lat), 1.5);
  EXPECT_NEAR(f.posicion.lon, TPuntoCoord::Codifica(lon), 1.5);
}

TEST(ProtocoloGarmin, IdentifiesAnA800DeviceAndFollowsItsPvtStream) {
  Emulador gps("--satelites");
  ASSERT_GE(gps.puerto.handle, 0);
  TProtocoloGarmin p;
  TEventoGPSMonitor monitor;
  TDatosVersionGPS v;
  TErrorPr error;
  ASSERT_TRUE(p.ConectaP(monitor, gps.puerto, v, ORDEN_TIEMPO_REAL, false, error)) << error.mensaje.c_str();
  EXPECT_STREQ(v.version.c_str(), "eTrex Emulado Software Version 3.20");
  EXPECT_EQ(v.id_producto, 111);
  EXPECT_EQ(p.producto, 111);
  EXPECT_STREQ(v.numero_serie.c_str(), "3456789012");
  EXPECT_STREQ(v.lineas_producto.c_str(),
               "VERSION TEST\r\n\r\nP000 L001 A010 A100 D108 A201 D202 D108 D210 A301 D310 D301 A500 D501 A600 "
               "D600 A700 D700 A800 D800 ");
  EXPECT_EQ(p.capacidades.a_pvt, 800);

  // Each PVT record is followed by a satellite list; both fill the same fix.
  TVecDatosGPSActual fixes;
  // The reference is taken once and read after all the calls below, so it relies on their filling
  // this same element in place.
  TDatosGPSActual& f = fixes.Ultimo();
  // Several calls, so that both a PVT record and a satellite list have come in before the fix is
  // checked.
  for (int i = 0; i < 4; i++) ASSERT_TRUE(p.Pregunta_Datos_Actual(fixes, gps.puerto, false, error, monitor));
  EXPECT_STREQ(f.codigo_protocolo.c_str(), "PVT");
  EXPECT_TRUE(f.tiene_posicion);
  Espera_Posicion(f, kLat, kLon);
  EXPECT_NEAR(f.posicion.altura, kAlt, 1e-3);
  EXPECT_TRUE(f.altura_conocida);
  EXPECT_FLOAT_EQ(f.error_posicion, 3.5f);
  EXPECT_NEAR(f.tiempo.Segs1970(), kT_Garmin, 1e-3);
  EXPECT_NEAR(f.velocidad, 5.0, 1e-5);              // east 3, north 4 m/s
  // East is the first argument and north the second, which makes the angle start at north:
  // atan2(3, 4) is about 0.6435 radians, or 36.9 degrees.
  EXPECT_NEAR(f.rumbo, std::atan2(3.0, 4.0), 1e-5);  // clockwise from north
  ASSERT_EQ(f.lista_satelites.size(), 12u);
  // The list has twelve entries whatever is in view, so this count of 3 is not its length.
  EXPECT_EQ(f.satelites, 3);
  const TDatosGPSActual::TSatelite& s = f.lista_satelites[0];
  EXPECT_EQ(s.numero, 5);
  EXPECT_FLOAT_EQ(s.senyal, 500);
  EXPECT_FLOAT_EQ(s.elevacion, 45);
  EXPECT_FLOAT_EQ(s.azimut, 300);
  EXPECT_TRUE(s.usado);
  EXPECT_FALSE(f.lista_satelites[1].usado);
  EXPECT_FLOAT_EQ(f.lista_satelites[1].senyal, 0);  // 0xFF00: no signal
  EXPECT_EQ(f.lista_satelites[11].numero, 0);       // an empty entry
  EXPECT_EQ(gps.Recibidos("10 3100"), 1);  // streaming is asked for once
}

TEST(ProtocoloGarmin, AForeignPacketBeforeTheProductDataIsAbortedAndTheRequestRepeated) {
  Emulador gps("--intruso");
  TProtocoloGarmin p;
  TEventoGPSMonitor monitor;
  TDatosVersionGPS v;
  TErrorPr error;
  ASSERT_TRUE(p.ConectaP(monitor, gps.puerto, v, ORDEN_TIEMPO_REAL, false, error)) << error.mensaje.c_str();
  EXPECT_EQ(v.id_producto, 111);
  EXPECT_EQ(p.capacidades.d_pvt, 800);
  // One abort answers the foreign packet. The two 254 that follow are the first product request
  // and its repeat.
  EXPECT_EQ(gps.Recibidos("10 0000"), 1);
  EXPECT_EQ(gps.Recibidos("254 "), 2);
  EXPECT_STREQ(v.numero_serie.c_str(), "3456789012");
}

TEST(ProtocoloGarmin, WithoutCapabilityArrayOnlyAnUnknownSerialNumberConnects) {
  // What decides is the serial number. Silence to the request lets the connection through as "NA",
  // product 96 is not asked at all, and a device that does give its number is refused for lack of
  // capabilities.
  struct Caso {
    const char* opciones;
    bool conecta;
    int pide_serie;  // packets 28 the device received
  } casos[] = {
      {"--sin-caps --sin-serie", true, 1},
      {"--sin-caps --producto 96", true, 0},
      {"--sin-caps", false, 1},
  };
  Config.com.Comm_Timeout_Garmin = 200;  // the emulator answers at once; silence is what is waited for
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.opciones);
    LogPrincipalPrueba log;
    Emulador gps(c.opciones);
    TProtocoloGarmin p;
    TEventoGPSMonitor monitor;
    TDatosVersionGPS v;
    TErrorPr error;
    EXPECT_EQ(p.ConectaP(monitor, gps.puerto, v, ORDEN_TIEMPO_REAL, false, error), c.conecta);
    EXPECT_EQ(gps.Recibidos("28 0000"), c.pide_serie);
    // Logged in all three cases, also in those that go on to connect.
    EXPECT_NE(log.Texto().find("No caps found for Garmin 255,"), std::string::npos);
    if (!c.conecta) {
      EXPECT_STREQ(error.mensaje.c_str(), "No caps found for Garmin 255,");
      EXPECT_STREQ(v.version.c_str(), "");
      continue;
    }
    EXPECT_STREQ(v.numero_serie.c_str(), "NA");
    // -1 means that no PVT protocol was declared, which is why the fix below comes from polling.
    EXPECT_EQ(p.capacidades.a_pvt, -1);
    // Real time by asking the position and the time.
    TVecDatosGPSActual fixes;
    TDatosGPSActual& f = fixes.Ultimo();
    ASSERT_TRUE(p.Pregunta_Datos_Actual(fixes, gps.puerto, false, error, monitor));
    EXPECT_TRUE(f.tiene_posicion);
    Espera_Posicion(f, kLat, kLon);
    EXPECT_NEAR(f.tiempo.Segs1970(), kT_Garmin, 1e-3);
    // Polling yields only position and time; -1 marks the satellites and the speed as unknown.
    EXPECT_EQ(f.satelites, -1);
    EXPECT_EQ(f.velocidad, -1);
  }
  // The setting is shared by the whole process; the other test here that shortens it also leaves
  // 500 behind.
  Config.com.Comm_Timeout_Garmin = 500;
}

TEST(ProtocoloGarmin, AnEchoingOrSilentLineFailsTheHandshake) {
  PtyPrueba linea;
  TPuertoCom puerto;
  puerto.SetDispositivo(linea.ruta.c_str());
  puerto.Init(0, 9600, false);
  TProtocoloGarmin p;
  TEventoGPSMonitor monitor;
  TDatosVersionGPS v;
  TErrorPr error;
  // Nobody serves the other end of the line yet, so this request meets plain silence.
  EXPECT_FALSE(p.Pregunta_Version(monitor, v, puerto, false, 0, error));
  EXPECT_TRUE(error.no_responde);

  std::atomic<bool> fin{false};
  // Sends back whatever the host writes, so the host receives its own request as the answer.
  std::thread eco([&] {
    while (!fin) linea.Escribe(linea.Lee(100));
  });
  // With true the handshake keeps waiting through silence and bad answers, but an echo ends it as
  // not recoverable. The data quoted in the error is our own product request, pid 254 with no
  // data.
  EXPECT_FALSE(p.ConectaP(monitor, puerto, v, ORDEN_TIEMPO_REAL, true, error));
  EXPECT_FALSE(error.recuperable);
  EXPECT_STREQ(error.datos.c_str(), "Pid=254 datos.len=0");
  // The thread uses linea and fin by reference and must be joined before they go away. The checks
  // above are EXPECTs, so none of them can return early and skip this.
  fin = true;
  eco.join();
  puerto.Cierra();
}

// The device side of a pseudo-terminal that answers each write of the host with the next
// of its replies, until they run out or it is stopped.
class Guion {
 public:
  Guion(std::vector<std::string> respuestas, bool repite = false) {
    puerto.SetDispositivo(pty.ruta.c_str());
    puerto.Init(0, 9600, false);
    // The replies are captured by value because the parameter is gone once the constructor
    // returns, while the thread goes on.
    hilo = std::thread([this, respuestas, repite] {
      // This also keeps an empty list with repite away from the modulo by its size further down.
      if (respuestas.empty()) return;  // a silent device
      for (size_t i = 0; !fin && (repite || i < respuestas.size());) {
        // An empty read means the host wrote nothing in that time; going round again lets the loop
        // notice fin.
        if (pty.Lee(50).empty()) continue;
        // Counted before the reply goes out, so a host that has the answer is already in the
        // count.
        peticiones++;
        pty.Escribe(respuestas[i % respuestas.size()]);
        i++;
      }
    });
  }
  ~Guion() {
    // The thread must have stopped before the port is closed and the members it uses are
    // destroyed.
    fin = true;
    hilo.join();
    puerto.Cierra();
  }
  PtyPrueba pty;
  TPuertoCom puerto;
  std::atomic<bool> fin{false};
  std::atomic<int> peticiones{0};
  std::thread hilo;
};

// The length is passed explicitly, so zero bytes inside datos are kept.
std::string Trama_Garmin(uint16_t pid, const std::string& datos) {
  return Expande_10(TPaqueteDatosGarmin(pid, (int)datos.size(), datos.data()).Genera_Str());
}

// Copies the raw bytes of v to the given offset, growing the string as needed and filling any gap
// with zeros. Two doubles at offsets 0 and 8 make the 16 bytes of a position.
template <class T>
void Pon(std::string& d, size_t offset, T v) {
  if (d.size() < offset + sizeof v) d.resize(offset + sizeof v);
  std::memcpy(&d[offset], &v, sizeof v);
}

// Falls back to a fixed mark when no language is loaded or the text is empty.
std::string Texto_Comm_Garmin(int n) {
  const char* t = PtrIdiomaDef ? PtrIdiomaDef->Comm[n].c_str() : nullptr;
  return t && *t ? t : "_???_";
}

// Cancels the handshake once the given message arrives, on the handshake's own thread.
class Cancela : public TEventoGPS {
 public:
  Cancela(unsigned mensaje, TEventoGPSMonitor& monitor) : mensaje(mensaje), monitor(monitor) {}
  void Post_Message(unsigned n, uintptr_t a, uintptr_t b) override {
    if (n == mensaje) monitor.cancelado = true;
    // The text is copied into errores before the message is released below.
    if (n == TEventoGPS::MSG_ERROR) errores.push_back(Texto_Mensaje(n, a, b)->c_str());
    Libera_Mensaje(n, a, b);
  }
  void Post_MessageNew(unsigned n, uintptr_t a, uintptr_t b) override { Post_Message(n, a, b); }
  unsigned mensaje;
  TEventoGPSMonitor& monitor;
  std::vector<std::string> errores;
};

TEST(ProtocoloGarmin, WaitingHandshakeGoesOnUntilCancelled) {
  std::string basura = Trama_Garmin(6, "\xfe");
  // The frame ends with the checksum and two closing bytes, so the checksum is third from the end.
  // Here 6 + 1 + 254 is 261, whose low byte 0x05 negated gives 0xFB; the XOR turns it into 0xAE.
  basura[basura.size() - 3] ^= 0x55;  // a wrong checksum
  struct Caso {
    std::vector<std::string> respuestas;
    // The silent device is cancelled at the first repaint message, the one with bad checksums when
    // an error is shown.
    unsigned cancela_en;
  } casos[] = {{{}, TEventoGPS::MSG_REPINTA}, {{basura}, TEventoGPS::MSG_ERROR}};
  for (const Caso& c : casos) {
    Guion gps(c.respuestas, true);
    TProtocoloGarmin p;
    TEventoGPSMonitor monitor;
    Cancela sink(c.cancela_en, monitor);
    monitor.sink = &sink;
    // Starts at 1, so the 0 expected after silence proves that the handshake wrote it through
    // estado_gps.
    int estado = 1;
    gps.puerto.estado_gps = &estado;
    TDatosVersionGPS v;
    TErrorPr error;
    Config.com.Comm_Timeout_Garmin = 100;
    EXPECT_FALSE(p.ConectaP(monitor, gps.puerto, v, ORDEN_TIEMPO_REAL, true, error));
    Config.com.Comm_Timeout_Garmin = 500;
    // Silence and bad answers end alike once cancelled: text 8, and not recoverable.
    EXPECT_EQ(std::string(error.mensaje.c_str()), Texto_Comm_Garmin(8));
    EXPECT_FALSE(error.recuperable);
    if (c.cancela_en == TEventoGPS::MSG_ERROR) {
      // Shown only once more than three bad answers were counted.
      EXPECT_EQ(gps.peticiones.load(), 4);
      ASSERT_EQ(sink.errores.size(), 1u);
      EXPECT_EQ(sink.errores[0], Texto_Comm_Garmin(20));
    } else {
      EXPECT_EQ(estado, 0);
    }
  }
}

TEST(ProtocoloGarmin, PositionNearLatitudeZeroIsRefused) {
  std::string pos;
  // A millionth of a degree, given in radians as the packet carries it: not exactly zero, yet
  // close enough to be refused.
  Pon(pos, 0, 1e-6 * M_PI / 180);
  Pon(pos, 8, 0.5);
  // The acknowledgement of packet 10 and the position go out together as the answer to a single
  // write. The length 2 is needed because the literal contains a zero byte, where the string would
  // otherwise end.
  Guion gps({Trama_Garmin(6, std::string("\x0a\x00", 2)) + Trama_Garmin(17, pos)});
  TProtocoloGarmin p;
  TPuntoCoord punto;
  try {
    p.Pregunta_Pos_Actual(punto, gps.puerto);
    ADD_FAILURE();
  } catch (const TErrorPr& e) {
    EXPECT_STREQ(e.mensaje.c_str(), "Latitud 0!");
    EXPECT_STREQ(e.datos.c_str(), "Pid=17 datos.len=16");
  }
}

}  // namespace
