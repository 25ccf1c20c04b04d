// The real-time worker of a port: two ports auto-detecting at once (an NMEA and a SiRF
// receiver) each get their own fixes, a plug-in protocol of the registry feeds a port, a
// failed connection ends the worker, recoverable poll failures are tried again (200 times
// with 2 s pauses off the serial port) and end it with one serious error, the port closed; a
// stop during the hand-over, voice notices, and a stop that waits for a protocol.
#include "Protocolos_GPS/thread_tiempo_real.h"
#include "Protocolos_GPS/protocolo_externo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/mapas/plugins_prueba.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/protocolo.h"
#include "Protocolos_GPS/thread_tiempo_real_flota.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "tests/Protocolos_GPS/log_principal_prueba.h"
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
  Config.com.Last_Autodetect_Protocol = 0;  // Garmin first: each port goes on to its own receiver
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
      {4, RANURA_NMEA, true, false, "COM5"},  // a failed connection ends the worker
      {-101, RANURA_NMEA, true, false, Texto_Idioma("Comunicaciones", 63).c_str()},
      {-102, RANURA_NMEA, true, false, "This protocol does not admit USB connections"},
      // A tracking server that does not answer fails the connection.
      {-103, RANURA_SERVIDOR, true, false, Texto_Idioma("Mapas", 37).c_str()},
  };
  const DString host = Config.gprs.Host_Servidor_KMQ.Get();
  Config.gprs.Host_Servidor_KMQ = ("http://127.0.0.1:" + std::to_string(varno_test::PuertoLocalLibre())).c_str();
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
  Config.gprs.Host_Servidor_KMQ = host;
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

// A protocol off the serial port: identifies at once (holding a pipe as its link), then
// answers each poll as the test says.
class ProtocoloPrueba : public TProtocolo {
 public:
  ProtocoloPrueba() : TProtocolo("PruebaTiempoReal", "PTR") {}
  int Baudios(TPuertoCom*, int) override { return -1; }
  bool Es_Protocolo_Servidor() override { return false; }
  bool UsarPuertoSerie() override { return false; }
  bool Pregunta_Version(TEventoGPSMonitor&, TDatosVersionGPS& v, TPuertoCom& puerto, bool, int, TErrorPr&) override {
    v.version = "prueba";
    int fds[2];
    if (pipe(fds) == 0) {
      puerto.handle = fds[1];
      lectura = fds[0];
    }
    return true;
  }
  bool Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom&, bool, TErrorPr& error,
                             TEventoGPSMonitor& m) override {
    llamadas++;
    return responde(fixes, error, m);
  }
  void Guarda_Props_Movil(TDatosMovilMovingMap& movil, TPuertoCom&) override {
    std::lock_guard<std::mutex> g(cerrojo_props);
    props.push_back({&movil, std::this_thread::get_id()});
  }
  struct Guardado {
    TDatosMovilMovingMap* movil;
    std::thread::id hilo;
  };
  std::vector<Guardado> Props() {
    std::lock_guard<std::mutex> g(cerrojo_props);
    return props;
  }
  std::function<bool(TVecDatosGPSActual&, TErrorPr&, TEventoGPSMonitor&)> responde;
  std::atomic<int> llamadas{0};
  std::mutex cerrojo_props;
  std::vector<Guardado> props;
  int lectura = -1;  // the other end of the link: end of file once it is closed
};

// Counts the serious-error messages (and frees their records, as a receiver must).
class SinkGraves : public TEventoGPS {
 public:
  void Post_Message(unsigned, uintptr_t, uintptr_t) override {}
  void Post_MessageNew(unsigned m, uintptr_t a, uintptr_t b) override {
    if (m == MSG_REPINTA && a == 1) {
      std::lock_guard<std::mutex> g(cerrojo);
      textos.push_back(Texto_Mensaje(m, a, b)->c_str());
    }
    Libera_Mensaje(m, a, b);
  }
  std::vector<std::string> Textos() {
    std::lock_guard<std::mutex> g(cerrojo);
    return textos;
  }

 private:
  std::mutex cerrojo;
  std::vector<std::string> textos;
};

class ThreadTiempoRealPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    LProtocolos.Init();
    protocolo = new ProtocoloPrueba;
    LProtocolos.Anyade(protocolo);
    antes = Config.Puertos[0];
    Config.Puertos[0].puerto = 0;
    Config.Puertos[0].nombre_protocolo = "PruebaTiempoReal";
  }
  void TearDown() override {
    Config.Puertos[0] = antes;
    LProtocolos.Retira(protocolo);
  }
  int Cuenta(const std::string& texto) const {
    const std::string t = log.Texto();
    int n = 0;
    for (size_t p = t.find(texto); p != std::string::npos; p = t.find(texto, p + 1)) n++;
    return n;
  }

  LogPrincipalPrueba log;
  ProtocoloPrueba* protocolo = nullptr;
  TConfigPuerto antes{nullptr};
};

TEST_F(ThreadTiempoRealPrueba, RecoverableFailuresOffTheSerialPortEndAfter200TriesWithOneError) {
  protocolo->responde = [](TVecDatosGPSActual&, TErrorPr& e, TEventoGPSMonitor&) {
    e = TErrorPr(true, "no fix yet", "");
    return false;
  };
  Receptor_Real receptor;
  SinkGraves sink;
  std::mutex cerrojo;
  std::vector<int> pausas;
  {
    TThreadTiempoReal t(0, &receptor);
    t.Dormir = [&](int ms) {
      std::lock_guard<std::mutex> g(cerrojo);
      pausas.push_back(ms);
    };
    ASSERT_TRUE(t.Inicia(&sink));
    ASSERT_TRUE(varno_test::Espera_Hasta([&] { return t.Terminado(); }, 30000));
    EXPECT_STREQ(t.Texto_Error().c_str(), "no fix yet");
    EXPECT_EQ(t.Estado_Puerto().estado, 0);
  }
  EXPECT_EQ(protocolo->llamadas.load(), 200);
  EXPECT_EQ(pausas, std::vector<int>(200, 2000));
  EXPECT_EQ(sink.Textos(), std::vector<std::string>{"no fix yet"});
  EXPECT_EQ(Cuenta("  no fix yet"), 1) << "one serious-error line in the main log";
  char c;
  EXPECT_EQ(read(protocolo->lectura, &c, 1), 0) << "the link was closed";
  close(protocolo->lectura);
}

TEST_F(ThreadTiempoRealPrueba, AStopDuringTheHandOverLeavesTheRestAndNamedSourcesSayNothing) {
  struct Caso {
    const char* nombre;
    bool aviso;
  };
  for (const Caso& c : {Caso{"", true}, Caso{"remote-7", false}}) {
    SCOPED_TRACE(c.nombre);
    protocolo->responde = [&](TVecDatosGPSActual& fixes, TErrorPr&, TEventoGPSMonitor&) {
      for (int i = 0; i < 3; i++) {
        TDatosGPSActual& f = i == 0 ? fixes.Ultimo() : fixes.Anyade();
        f.tiene_posicion = true;
        f.posicion.lat = TPuntoCoord::Codifica(41 + i);
        f.identidad = c.nombre;
      }
      return true;
    };
    // The first fix of each poll waits until a stop is asked for.
    class Lento : public Receptor_Real {
     public:
      bool AnyadePuntos(int puerto, TDatosGPSActual& fix) override {
        AnyadePunto(puerto, fix);
        dentro = true;
        varno_test::Espera_Hasta([&] { return t && t->Parada_Pedida(); }, 20000);
        return true;
      }
      void NuevoEstadoGPS(int, const TDatosGPSActual& e) override { estados.push_back(e.estado); }
      std::atomic<bool> dentro{false};
      TThreadTiempoReal* t = nullptr;
      std::vector<int> estados;  // thread only until it ends
    } receptor;
    const int avisos = ThreadPitidos.Numero_Avisos();
    TThreadTiempoReal t(0, &receptor);
    receptor.t = &t;
    ASSERT_TRUE(t.Inicia(nullptr));
    ASSERT_TRUE(varno_test::Espera_Hasta([&] { return receptor.dentro.load(); }, 10000));
    t.Parate(false);
    EXPECT_EQ(receptor.Numero(0), 1u) << "the other fixes of the poll are left";
    EXPECT_EQ(receptor.estados, std::vector<int>{2}) << "no state after the stopped hand-over";
    EXPECT_EQ(ThreadPitidos.Numero_Avisos(), avisos) << "no voice notice";
  }
  // Once a poll is handed over whole, an unnamed source's connection is announced.
  protocolo->responde = [](TVecDatosGPSActual& fixes, TErrorPr&, TEventoGPSMonitor&) {
    fixes.Ultimo().tiene_posicion = true;
    fixes.Ultimo().posicion.lat = TPuntoCoord::Codifica(41);
    return true;
  };
  Receptor_Real receptor;
  const int avisos = ThreadPitidos.Numero_Avisos();
  TThreadTiempoReal t(0, &receptor);
  ASSERT_TRUE(t.Inicia(nullptr));
  ASSERT_TRUE(varno_test::Espera_Hasta([&] { return receptor.Numero(0) >= 2; }, 10000));
  t.Parate(false);
  EXPECT_EQ(ThreadPitidos.Numero_Avisos(), avisos + 1) << "connected: one notice";
}

TEST_F(ThreadTiempoRealPrueba, AStopWaitsForTheProtocolAndSaysSoEveryTenSeconds) {
  std::atomic<bool> dentro{false}, soltar{false};
  protocolo->responde = [&](TVecDatosGPSActual&, TErrorPr& e, TEventoGPSMonitor&) {
    dentro = true;
    varno_test::Espera_Hasta([&] { return soltar.load(); }, 30000);  // a device that ignores the stop
    e = TErrorPr(true, "late", "");
    return false;
  };
  Receptor_Real receptor;
  TThreadTiempoReal t(0, &receptor);
  t.Dormir = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };  // 100 ms a step, faster
  ASSERT_TRUE(t.Inicia(nullptr));
  ASSERT_TRUE(varno_test::Espera_Hasta([&] { return dentro.load(); }, 10000));
  std::thread parar([&] { t.Parate(false); });
  EXPECT_TRUE(varno_test::Espera_Hasta([&] { return Cuenta("TThreadTiempoReal no responde!") >= 1; }, 20000));
  EXPECT_FALSE(t.Terminado());
  soltar = true;
  parar.join();
  EXPECT_TRUE(t.Terminado());
  const int ordenes = Cuenta("Orden MovingMap thread Parate");
  EXPECT_EQ(ordenes, 1);
  t.Parate(false);
  EXPECT_EQ(Cuenta("Orden MovingMap thread Parate"), ordenes) << "an ended thread stops at once, silently";
}

}  // namespace

// An edit of a mobile in developer mode reaches the protocol that the third port names on the
// reader of the port that runs it, never on the editing thread; outside developer mode, with
// another protocol named, or for a mobile taken back before the next try, nothing is stored.
TEST_F(ThreadTiempoRealPrueba, AnEditInDeveloperModeIsStoredByTheReaderRunningTheThirdPortsProtocol) {
  // retener holds the reader inside a poll, away from the store that starts each try.
  std::atomic<bool> retener{false}, dentro{false};
  protocolo->responde = [&](TVecDatosGPSActual&, TErrorPr&, TEventoGPSMonitor&) {
    while (retener) {
      dentro = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
  };
  Enlaza_Flota_TiempoReal();
  const int total = Config.Puertos.total_puertos.Get();
  const TConfigPuerto tercero = Config.Puertos[2];
  Config.Puertos.total_puertos = 3;
  Config.Puertos[2].nombre_protocolo = "PruebaTiempoReal";
  static std::atomic<bool> desarrollador;
  desarrollador = false;
  Enlaza_Modo_Desarrollador([] { return desarrollador.load(); });
  auto sondeos = [&](int n) {
    const int hasta = protocolo->llamadas.load() + n;
    return varno_test::Espera_Hasta([&] { return protocolo->llamadas.load() >= hasta; });
  };
  {
    TControlFlota flota(nullptr, nullptr);
    ASSERT_TRUE(flota.Activate(0, nullptr, nullptr));
    TDatosMovilMovingMap* m = flota.MovilSeleccionado();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(sondeos(1));
    TValCampo v;
    v.texto = "EC-ABC";
    DString error;
    ASSERT_TRUE(m->Modifica_Campo_Global2(905, v, error));
    ASSERT_TRUE(sondeos(3));
    EXPECT_TRUE(protocolo->Props().empty()) << "not in developer mode";

    desarrollador = true;
    ASSERT_TRUE(m->Modifica_Campo_Global2(905, v, error));
    ASSERT_TRUE(varno_test::Espera_Hasta([&] { return protocolo->Props().size() == 1; }));
    EXPECT_EQ(protocolo->Props()[0].movil, m);
    EXPECT_NE(protocolo->Props()[0].hilo, std::this_thread::get_id());

    Config.Puertos[2].nombre_protocolo = "OtherServer";
    ASSERT_TRUE(m->Modifica_Campo_Global2(905, v, error));
    ASSERT_TRUE(sondeos(3));
    EXPECT_EQ(protocolo->Props().size(), 1u) << "no reader runs the protocol named";

    // A mobile that goes before the next try leaves nothing to store.
    Config.Puertos[2].nombre_protocolo = "PruebaTiempoReal";
    retener = true;
    ASSERT_TRUE(varno_test::Espera_Hasta([&] { return dentro.load(); }));
    ASSERT_TRUE(m->Modifica_Campo_Global2(905, v, error));
    flota.Olvida_Props_Movil(m);
    retener = false;
    ASSERT_TRUE(sondeos(3));
    EXPECT_EQ(protocolo->Props().size(), 1u) << "taken back before the reader stored it";
  }
  Enlaza_Modo_Desarrollador(nullptr);
  Config.Puertos[2] = tercero;
  Config.Puertos.total_puertos = total;
}
