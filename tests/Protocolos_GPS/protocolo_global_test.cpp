// Auto-Detect over real pseudo-terminals: the trial order, the speed each candidate gets on
// the line, a round without persist, a receiver found, and ports that keep their own
// candidates.
#include "Protocolos_GPS/protocolo_global.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/puerto_com.h"
#include "tests/Protocolos_GPS/emisor_nmea_prueba.h"
#include "tests/Protocolos_GPS/esperas_cortas_prueba.h"

namespace {

class AutoDetect : public ::testing::Test {
 protected:
  void SetUp() override { Carga_Tabla_Datums(); }
  // Opens COM n+1 of the list at 4800 bauds.
  void Abre(TPuertoCom& p, int n) {
    TErrorPr e;
    TConfigPuerto a(nullptr);
    ASSERT_TRUE(p.ConectaM(4800, n, -1, e, a)) << e.mensaje.c_str();
  }
  static std::string Probando(const std::string& que) {
    DString t;
    t.Dsprintf_Verificado("s", "%s", Texto_Idioma("Comunicaciones", 12).c_str(), que.c_str());
    return t.c_str();
  }

  EsperasCortas esperas;  // a silent line answers soon
};

TEST_F(AutoDetect, PersistingOnASilentLineTriesTheLastCandidateTwiceThenTheOthersAtTheirSpeeds) {
  PtyPrueba gps;
  PuertosPrueba puertos(gps.ruta);
  TPuertoCom p;
  Abre(p, 0);
  Config.com.Last_Autodetect_Protocol = 1;

  TProtocoloGlobal auto_detect;
  SinkPrueba sink;
  TEventoGPSMonitor monitor(&sink, nullptr);
  sink.esclavo = gps.esclavo;
  sink.cancelado = &monitor.cancelado;
  sink.cancela_tras = 5;
  TDatosVersionGPS version;
  TErrorPr error;
  EXPECT_FALSE(auto_detect.ConectaP(monitor, p, version, ORDEN_TIEMPO_REAL, true, error));
  EXPECT_STREQ(error.mensaje.c_str(), Texto_Idioma("Comunicaciones", 8).c_str());

  const std::vector<std::string> m = sink.Mensajes();
  ASSERT_GE(m.size(), 4u);
  const std::vector<std::string> esperado = {Probando("NMEA"), Probando("NMEA"), Probando("Sirf"),
                                             Probando("Garmin")};
  EXPECT_EQ(std::vector<std::string>(m.begin(), m.begin() + 4), esperado);
  // The line itself is switched to each candidate's speed.
  const std::vector<speed_t> v(sink.velocidades.begin(), sink.velocidades.begin() + 4);
  EXPECT_EQ(v, (std::vector<speed_t>{B4800, B4800, B4800, B9600}));
}

TEST_F(AutoDetect, WithoutPersistOneRoundTriesEveryCandidateOnceAndFindsNothing) {
  struct Caso {
    int orden, ultimo;
    std::vector<std::string> pruebas;
  } casos[] = {
      {ORDEN_BAJAR_TRACKS, 0, {"Garmin", "Garmin", "Magellan"}},
      {ORDEN_TIEMPO_REAL, 2, {"Sirf", "Sirf", "Garmin", "NMEA"}},
  };
  PtyPrueba gps;
  PuertosPrueba puertos("/nowhere/ttyX;" + gps.ruta);  // the pty is COM2
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.orden);
    TPuertoCom p;
    Abre(p, 1);
    Config.com.Last_Autodetect_Protocol = c.ultimo;
    TProtocoloGlobal auto_detect;
    SinkPrueba sink;
    TEventoGPSMonitor monitor(&sink, nullptr);
    TDatosVersionGPS version;
    TErrorPr error;
    EXPECT_TRUE(auto_detect.ConectaP(monitor, p, version, c.orden, false, error));
    EXPECT_STREQ(version.version.c_str(), "");
    std::vector<std::string> esperado;
    for (const std::string& n : c.pruebas) esperado.push_back(Probando("COM2 " + n));
    EXPECT_EQ(sink.Mensajes(), esperado);
    EXPECT_EQ(p.indice_autodetect, c.ultimo);
    EXPECT_EQ(Config.com.Last_Autodetect_Protocol.Get(), c.ultimo);
  }
}

TEST_F(AutoDetect, AReceiverFoundIsRememberedAndServesThePort) {
  struct Caso {
    int ultimo;
    std::vector<std::string> pruebas;
  } casos[] = {
      {1, {"NMEA"}},  // found at once where it answered last
      {2, {"Sirf", "Sirf", "Garmin", "NMEA"}},
  };
  PtyPrueba gps;
  PuertosPrueba puertos(gps.ruta);
  EmisorNMEA emisor(gps);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ultimo);
    TPuertoCom p;
    Abre(p, 0);
    Config.com.Last_Autodetect_Protocol = c.ultimo;
    TProtocoloGlobal auto_detect;
    EXPECT_STREQ(auto_detect.Nom3().c_str(), "Auto");
    SinkPrueba sink;
    TEventoGPSMonitor monitor(&sink, nullptr);
    TDatosVersionGPS version;
    TErrorPr error;
    ASSERT_TRUE(auto_detect.ConectaP(monitor, p, version, ORDEN_TIEMPO_REAL, true, error)) << error.mensaje.c_str();
    std::vector<std::string> esperado;
    for (const std::string& n : c.pruebas) esperado.push_back(Probando(n));
    EXPECT_EQ(sink.Mensajes(), esperado);
    EXPECT_STREQ(version.version.c_str(), "NMEA");
    EXPECT_EQ(Config.com.Last_Autodetect_Protocol.Get(), 1);
    EXPECT_STREQ(auto_detect.Nom3().c_str(), "NMEA");
    EXPECT_STREQ(auto_detect.GetNomProtocolo(p).c_str(), "NMEA");
    EXPECT_EQ(auto_detect.Baudios(&p, 0), -1);  // NMEA's own answer

    TVecDatosGPSActual fixes;
    ASSERT_TRUE(auto_detect.Pregunta_Datos_Actual(fixes, p, false, error, monitor)) << error.mensaje.c_str();
    EXPECT_TRUE(fixes.Ultimo().tiene_posicion);
    EXPECT_NEAR(fixes.Ultimo().posicion.Lat(), 48.1173, 1e-6);
  }
}

TEST_F(AutoDetect, EachPortKeepsItsCandidatesWhenAnotherPortDetects) {
  PtyPrueba a, b;
  PuertosPrueba puertos(a.ruta + ";" + b.ruta);
  EmisorNMEA ea(a), eb(b);
  TPuertoCom pa, pb;
  Abre(pa, 0);
  Abre(pb, 1);
  Config.com.Last_Autodetect_Protocol = 1;
  TProtocoloGlobal auto_detect;
  TEventoGPSMonitor monitor;
  for (TPuertoCom* p : {&pa, &pb}) {
    TDatosVersionGPS version;
    TErrorPr error;
    ASSERT_TRUE(auto_detect.ConectaP(monitor, *p, version, ORDEN_TIEMPO_REAL, true, error));
  }
  for (TPuertoCom* p : {&pa, &pb}) {
    TVecDatosGPSActual fixes;
    TErrorPr error;
    ASSERT_TRUE(auto_detect.Pregunta_Datos_Actual(fixes, *p, false, error, monitor)) << error.mensaje.c_str();
    EXPECT_TRUE(fixes.Ultimo().tiene_posicion);
  }
  // A port disconnected forgets its candidates; the other still reads.
  auto_detect.Desconecta(pa);
  TVecDatosGPSActual fixes;
  TErrorPr error;
  EXPECT_THROW(auto_detect.Pregunta_Datos_Actual(fixes, pa, false, error, monitor), TErrorPr);
  EXPECT_TRUE(auto_detect.Pregunta_Datos_Actual(fixes, pb, false, error, monitor));
}

TEST_F(AutoDetect, WithoutAPortTheQueriesHaveTheirDefaults) {
  TProtocoloGlobal auto_detect;
  EXPECT_EQ(auto_detect.Baudios(nullptr, 14), -1);
  EXPECT_TRUE(auto_detect.Admites_Bajar_Balizas());
  EXPECT_TRUE(auto_detect.Admites_Apagar());
  EXPECT_FALSE(auto_detect.Acepta_USB());
  EXPECT_TRUE(auto_detect.Es_Protocolo_Servidor());
  bool rx = true, tx = false;
  auto_detect.Obten_Depende_Datums(rx, tx);
  EXPECT_FALSE(rx);
  EXPECT_TRUE(tx);
}

}  // namespace
