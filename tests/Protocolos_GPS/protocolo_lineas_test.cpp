// The port side of the line protocols over a pseudo-terminal: the test plays the receiver on
// the master side, the protocol reads the slave through a real serial link.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/sistema/rscom_base.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/protocolo_nmea.h"
#include "Protocolos_GPS/puerto_com.h"
#include "Protocolos_GPS/protocolo_terminal.h"
#include "Protocolos_GPS/registra_gps.h"
#include "support/TestSupport.h"

namespace {

const char* const NO_NMEA =
    "Error: Receiving no-nmea bytes. Perhaps the GPS is using an other protocol.";
const std::string GGA = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
const std::string RMC = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";

class ProtocoloLineas : public ::testing::Test {
 protected:
  void SetUp() override {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    link.SetDispositivo(ptsname(master));
    ASSERT_TRUE(link.Init(0, 4800, false));
    presupuesto = Config.com.Comm_NNEA_Timeout.Get();
    Config.com.Comm_NNEA_Timeout = 200;  // a silent port gives up soon
  }
  void TearDown() override {
    for (auto& h : hilos) h.join();
    Config.com.Comm_NNEA_Timeout = presupuesto;
    link.Cierra();
    if (master >= 0) close(master);
  }
  // Writes each piece after waiting its delay, from a thread of its own.
  void Envia(std::vector<std::pair<int, std::string>> trozos) {
    hilos.emplace_back([this, trozos] {
      for (auto& t : trozos) {
        std::this_thread::sleep_for(std::chrono::milliseconds(t.first));
        ASSERT_EQ(write(master, t.second.data(), t.second.size()), (ssize_t)t.second.size());
      }
    });
  }
  std::string Buffer() const { return std::string(link.buffer_rx.c_str()); }

  int master = -1;
  int presupuesto = 2000;
  TRscombase link;
  TProtocoloNMEA nmea;  // the line base itself is abstract
  std::vector<std::thread> hilos;
};

TEST_F(ProtocoloLineas, ConnectionWaitsForTheStartCharacter) {
  const std::string basura(120, 'x');
  struct Case {
    const char* nombre;
    int orden;
    std::string bytes;
    bool resultado;
    const char* error;
    std::string buffer;
  };
  const Case cases[] = {
      {"sending needs no receiver", 1, "", true, "", ""},
      {"no operation needs no receiver", 15, "", true, "", ""},
      {"text before the sentence is dropped", 14, "ab\r\n" + GGA, true, "", GGA},
      {"100 bytes without a start character", 14, std::string(100, 'x'), false, NO_NMEA, ""},
      {"another protocol", 2, basura, false, NO_NMEA, ""},
      {"a few stray bytes, then silence", 14, "xyz", true, "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.nombre);
    if (!k.bytes.empty()) Envia({{60, k.bytes}});
    TErrorPr e;
    TProtocolo_Terminal::TEsperaConexion espera;
    EXPECT_EQ(nmea.Espera_Bytes_Conexion(link, k.orden, false, e, espera), k.resultado);
    EXPECT_STREQ(e.mensaje.c_str(), k.error);
    if (e.Hay_Error()) {
      EXPECT_FALSE(e.recuperable);
      EXPECT_STREQ(e.datos.c_str(), k.bytes.c_str());
    }
    EXPECT_EQ(Buffer(), k.buffer);
    for (auto& h : hilos) h.join();
    hilos.clear();
  }
}

// The identification over a whole port: bytes of another protocol refuse it with the wait's
// error, a sentence accepts it.
TEST_F(ProtocoloLineas, IdentifyingOverThePortIsTheWait) {
  link.Cierra();
  TPuertoCom puerto;
  puerto.SetDispositivo(ptsname(master));
  ASSERT_TRUE(puerto.Init(0, 4800, false));
  TEventoGPSMonitor monitor;
  TDatosVersionGPS version;
  for (const auto& k : {std::make_pair(std::string(100, 'x'), false), std::make_pair(GGA, true)}) {
    Envia({{60, k.first}});
    TErrorPr e;
    EXPECT_EQ(nmea.ConectaP(monitor, puerto, version, 14, false, e), k.second) << k.first;
    EXPECT_STREQ(e.mensaje.c_str(), k.second ? "" : NO_NMEA);
    for (auto& h : hilos) h.join();
    hilos.clear();
  }
  puerto.Cierra();
}

TEST_F(ProtocoloLineas, SilentReceiverReportsNoDataUntilCancelled) {
  int estado = 2;
  // The user cancels at the second notice, on the waiting thread itself: the flag without a
  // monitor is no cross-thread signal.
  struct {
    int avisos = 0;
    bool cancelado = false;
  } usuario;
  TProtocolo_Terminal::TEsperaConexion espera;
  espera.estado_gps = &estado;
  espera.cancelado = &usuario.cancelado;
  espera.sin_datos = [](void* d) {
    auto* u = static_cast<decltype(usuario)*>(d);
    u->cancelado = ++u->avisos == 2;
  };
  espera.datos = &usuario;
  TErrorPr e;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(nmea.Espera_Bytes_Conexion(link, 14, true, e, espera));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_STREQ(e.mensaje.c_str(), Texto_Idioma("Comunicaciones", 8).c_str());
  EXPECT_FALSE(e.recuperable);
  EXPECT_EQ(estado, 0);
  EXPECT_EQ(usuario.avisos, 2);
  EXPECT_GE(ms, 5 * 300 - 50);  // notices begin at the fourth empty read of 300 ms
}

TEST_F(ProtocoloLineas, RealTimeLinesComeOneByOneAndTheRestStays) {
  // A line split across reads, two lines in one read, a line that starts again at a later "$".
  Envia({{0, "junk" + GGA.substr(0, 20)}, {150, GGA.substr(20) + RMC + "$GPG"}});
  DString linea;
  TErrorPr e;
  int espera = -1;
  ASSERT_EQ(nmea.Obten_rx_NMEA_MovingMap(link, linea, true, espera, e), 1) << e.mensaje.c_str();
  EXPECT_EQ(std::string(linea.c_str()), GGA);
  EXPECT_GE(espera, 100);
  ASSERT_EQ(nmea.Obten_rx_NMEA_MovingMap(link, linea, true, espera, e), 1);
  EXPECT_EQ(std::string(linea.c_str()), RMC);
  EXPECT_EQ(espera, 0);  // already in the buffer
  EXPECT_EQ(Buffer(), "$GPG");
  Envia({{0, "$GPGSA,A,3,\r\n" + GGA}});
  ASSERT_EQ(nmea.Obten_rx_NMEA_MovingMap(link, linea, true, espera, e), 1);
  EXPECT_STREQ(linea.c_str(), "$GPGSA,A,3,\r\n");
  ASSERT_EQ(nmea.Obten_rx_NMEA_MovingMap(link, linea, true, espera, e), 1);
  EXPECT_EQ(std::string(linea.c_str()), GGA);
  EXPECT_EQ(Buffer(), "");

  // Another link gets one short read and no error.
  TErrorPr e2;
  EXPECT_EQ(nmea.Obten_rx_NMEA_MovingMap(link, linea, false, espera, e2), -1);
  EXPECT_FALSE(e2.Hay_Error());
}

TEST_F(ProtocoloLineas, RealTimeFailuresAndAFullBuffer) {
  // A main log of this test's own, in its folder.
  varno_test::TempDir carpeta;
  TStringNomFitx::Set_this_Path_de_AppData(carpeta.path().c_str());
  TRegistraGPS* anterior = RegistraGPS;
  TRegistraGPS propio;
  RegistraGPS = &propio;
  DString linea;
  int espera = 0;
  {
    SCOPED_TRACE("silence");
    TErrorPr e;
    EXPECT_EQ(nmea.Obten_rx_NMEA_MovingMap(link, linea, true, espera, e), -1);
    EXPECT_STREQ(e.mensaje.c_str(), " Error receiving NMEA, no message received! ");
    EXPECT_TRUE(e.recuperable);
    EXPECT_GE(espera, 180);
  }
  {
    SCOPED_TRACE("the buffer filled to its size with no line in it");
    std::string bytes(TProtocolo_Terminal::MaxBufferRx, 'z');
    for (size_t i = 0; i < bytes.size(); i += 37) bytes[i] = '$';  // starts, never an end
    Config.com.Comm_NNEA_Timeout = 600;  // room for the reads that fill it
    Envia({{0, bytes}});
    TErrorPr e;
    EXPECT_EQ(nmea.Obten_rx_NMEA_MovingMap(link, linea, true, espera, e), -1);
    EXPECT_STREQ(e.mensaje.c_str(), NO_NMEA);
    EXPECT_FALSE(e.recuperable);
    // The buffer keeps its size and its bytes; the end marker is only in the log.
    EXPECT_TRUE(Buffer() == bytes);
    EXPECT_EQ(link.bytes_buffer, TProtocolo_Terminal::MaxBufferRx);
    EXPECT_TRUE(std::string(e.datos.c_str()) == bytes);
    const std::string log = varno_test::ReadFile(carpeta.file("varnoxis.log"));
    EXPECT_NE(log.find(bytes + "@"), std::string::npos) << log.size();
    // More bytes push the oldest out rather than growing the buffer.
    Config.com.Comm_NNEA_Timeout = 200;
    Envia({{0, "tail"}});
    EXPECT_EQ(nmea.Obten_rx_NMEA_MovingMap(link, linea, true, espera, e), -1);
    EXPECT_EQ(link.bytes_buffer, TProtocolo_Terminal::MaxBufferRx);
    EXPECT_TRUE(Buffer() == bytes.substr(4) + "tail");
  }
  RegistraGPS = anterior;
  TRegistra::SetComun(anterior);
  TStringNomFitx::Set_this_Path_de_AppData("");
}

TEST_F(ProtocoloLineas, TransferLines) {
  nmea.timeout_rx = 100;
  Envia({{0, "$PMGNWPL,A*00\r\n$PMG"}, {200, "NCMD,END*3D\r\n"}});
  DString linea;
  TErrorPr e;
  int fin = -1;
  ASSERT_TRUE(nmea.Obten__rx(link, linea, fin, e, true, 3, 0));
  EXPECT_STREQ(linea.c_str(), "$PMGNWPL,A*00\r");
  EXPECT_EQ(fin, 14);
  EXPECT_EQ(Buffer(), "$PMG");
  // The rest of the line comes in a later read.
  ASSERT_TRUE(nmea.Obten_rx_NMEA(link, linea, e, true, true, 6));
  EXPECT_STREQ(linea.c_str(), "$PMGNCMD,END*3D\r");
  EXPECT_EQ(Buffer(), "");

  EXPECT_FALSE(nmea.Obten__rx(link, linea, fin, e, true, 2, 0));
  EXPECT_STREQ(e.mensaje.c_str(), Texto_Idioma("Comunicaciones", 1).c_str());
  EXPECT_STREQ(e.datos.c_str(), " Se han dejado de recibir paquetes");
  EXPECT_TRUE(e.recuperable);
  TErrorPr sin;
  EXPECT_TRUE(nmea.Obten__rx(link, linea, fin, sin, false, 1, 0));
  EXPECT_STREQ(linea.c_str(), "");
  EXPECT_EQ(fin, -1);
  EXPECT_FALSE(sin.Hay_Error());
}

}  // namespace
