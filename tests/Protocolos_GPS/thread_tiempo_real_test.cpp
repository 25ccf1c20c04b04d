// The real-time worker of a port: two ports auto-detecting at once (an NMEA and a SiRF
// receiver) each get their own fixes, a plug-in protocol of the registry feeds a port,
// recoverable failures are tried again, final ones end the worker.
#include "Protocolos_GPS/thread_tiempo_real.h"
#include "Protocolos_GPS/protocolo_externo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/mapas/plugins_prueba.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "tests/Protocolos_GPS/emisor_nmea_prueba.h"
#include "tests/Protocolos_GPS/esperas_cortas_prueba.h"
#include "tests/Protocolos_GPS/tramas_sirf_prueba.h"

namespace {

class Receptor_Real : public TReceptorTiempoReal {
 public:
  void AnyadePunto(int puerto, const TDatosGPSActual& fix) override {
    std::lock_guard<std::mutex> g(cerrojo);
    latitudes[puerto].push_back(fix.posicion.Lat());
  }
  size_t Numero(int puerto) {
    std::lock_guard<std::mutex> g(cerrojo);
    return latitudes[puerto].size();
  }
  std::vector<double> Latitudes(int puerto) {
    std::lock_guard<std::mutex> g(cerrojo);
    return latitudes[puerto];
  }

 private:
  std::mutex cerrojo;
  std::map<int, std::vector<double>> latitudes;
};

class ThreadTiempoReal : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    LProtocolos.Init();
    for (int i = 0; i < 2; i++) antes[i] = Config.Puertos[i];
  }
  void TearDown() override {
    for (int i = 0; i < 2; i++) Config.Puertos[i] = antes[i];
  }
  void Puerto(int n, int puerto, int protocolo) {
    Config.Puertos[n].puerto = puerto;
    Config.Puertos[n].protocolo = protocolo;
    Config.Puertos[n].nombre_protocolo = "";
    Config.Puertos[n].velocidad = -1;
  }

  EsperasCortas esperas{300};
  TConfigPuerto antes[2] = {TConfigPuerto(nullptr), TConfigPuerto(nullptr)};
};

TEST_F(ThreadTiempoReal, TwoPortsAutoDetectingAtOnceEachGetTheirFixes) {
  PtyPrueba a, b;
  PuertosPrueba puertos(a.ruta + ";" + b.ruta);
  EmisorNMEA ea(a);
  EmisorSirf eb(b);
  Config.Last_Autodetect_Protocol = 0;  // Garmin first: each port goes on to its own receiver
  Puerto(0, 0, RANURA_AUTODETECT);
  Puerto(1, 1, RANURA_AUTODETECT);
  Receptor_Real receptor;
  {
    TThreadTiempoReal t0(0, &receptor), t1(1, &receptor);
    ASSERT_TRUE(t0.Inicia(nullptr));
    ASSERT_TRUE(t1.Inicia(nullptr));
    EXPECT_TRUE(varno_test::Espera_Hasta([&] { return receptor.Numero(0) >= 3 && receptor.Numero(1) >= 3; }))
        << t0.Texto_Error().c_str() << " / " << t1.Texto_Error().c_str();
    EXPECT_TRUE(t0.Conectado());
    EXPECT_TRUE(t1.Conectado());
    t0.Parate(false);
    EXPECT_TRUE(t0.Terminado());
    EXPECT_FALSE(t1.Terminado());
  }
  for (double lat : receptor.Latitudes(0)) EXPECT_NEAR(lat, 48.1173, 1e-6);
  for (double lat : receptor.Latitudes(1)) EXPECT_NEAR(lat, 41.5, 1e-5);
}

TEST_F(ThreadTiempoReal, RecoverableFailuresAreTriedAgainAndFinalOnesEndTheWorker) {
  PuertosPrueba puertos;  // no serial port
  struct {
    int puerto, protocolo;
    bool termina, conectado;
    std::string error;
  } casos[] = {
      {4, RANURA_NMEA, false, false, "COM5"},
      {-101, RANURA_NMEA, true, false, Texto_Idioma("Comunicaciones", 63).c_str()},
      {-102, RANURA_NMEA, true, false, "This protocol does not admit USB connections"},
      {-103, RANURA_SERVIDOR, false, true, "No tracking server"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.puerto);
    Puerto(0, c.puerto, c.protocolo);
    Receptor_Real receptor;
    TThreadTiempoReal t(0, &receptor);
    t.pausa_reintento_ms = 20;
    ASSERT_TRUE(t.Inicia(nullptr));
    if (c.termina) {
      EXPECT_TRUE(varno_test::Espera_Hasta([&] { return t.Terminado(); }));
      EXPECT_EQ(t.Intentos_Conexion(), 1);
    } else {
      EXPECT_TRUE(varno_test::Espera_Hasta([&] { return t.Intentos_Conexion() >= 3 || t.Texto_Error().strlen() > 0; }));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      EXPECT_FALSE(t.Terminado());
      EXPECT_EQ(t.Conectado(), c.conectado);
      if (!c.conectado) EXPECT_GE(t.Intentos_Conexion(), 3);
    }
    EXPECT_NE(std::string(t.Texto_Error().c_str()).find(c.error), std::string::npos) << t.Texto_Error().c_str();
    t.Parate(false);
    EXPECT_TRUE(t.Terminado());
    EXPECT_EQ(receptor.Numero(0), 0u);
  }
}

// The "Replay|replay" test plug-in, loaded from the program's plug-in folder.
class ThreadTiempoRealPlugIn : public PlugInsPrueba {
 protected:
  void SetUp() override {
    PlugInsPrueba::SetUp();
    Carga_Tabla_Datums();
    antes = Config.Puertos[0];
  }
  void TearDown() override {
    Config.Puertos[0] = antes;
    PlugInsPrueba::TearDown();
  }

  TConfigPuerto antes{nullptr};
};

TEST_F(ThreadTiempoRealPlugIn, APlugInProtocolFollowsTheBuiltInOnesAndFeedsItsPort) {
  ASSERT_EQ(Carga({"Replay"}), "");
  LProtocolos.Init();
  const int antes_n = LProtocolos.Numero();
  LProtocolos.Aynade_Protocolos_PlugIns();  // an earlier test may have started the list already
  // Right after the seven built-in protocols, or after the plug-in protocols that earlier tests
  // of this run added.
  const int replay = LProtocolos.BuscaNom("replay");
  if (antes_n == 7) EXPECT_EQ(replay, 7);
  ASSERT_GE(replay, 7);
  for (int i = 7; i <= replay; i++) EXPECT_NE(dynamic_cast<TProtocolo_Externo*>(LProtocolos.Protocolo(i)), nullptr) << i;
  Config.Puertos[0].puerto = 0;
  Config.Puertos[0].protocolo = RANURA_NMEA;  // the name wins
  Config.Puertos[0].nombre_protocolo = "replay";
  Config.Puertos[0].velocidad = -1;
  ASSERT_EQ(LProtocolos.Actual_Num_Puerto(0), LProtocolos.Protocolo(replay));

  // The recording answers "not yet", then one position, then an empty sentence that ends
  // the worker.
  Receptor_Real receptor;
  TThreadTiempoReal t(0, &receptor);
  t.pausa_reintento_ms = 20;
  ASSERT_TRUE(t.Inicia(nullptr));
  EXPECT_TRUE(varno_test::Espera_Hasta([&] { return t.Terminado(); })) << t.Texto_Error().c_str();
  EXPECT_EQ(t.Intentos_Conexion(), 1);
  ASSERT_EQ(receptor.Numero(0), 1u);
  EXPECT_NEAR(receptor.Latitudes(0)[0], 48.1173, 1e-6);
  EXPECT_NE(std::string(t.Texto_Error().c_str()).find("nmea-string = NULL"), std::string::npos)
      << t.Texto_Error().c_str();
}

}  // namespace
