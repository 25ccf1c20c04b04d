// The fleet's live input end to end: an NMEA receiver on a pseudo-terminal at 30 km/h, the
// viewer's command switching the main GPS on and off, a document closed with it on, and a
// source on the second port that reports other mobiles by identifier.
#include "Protocolos_GPS/thread_tiempo_real_flota.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/protocolo.h"
#include "Protocolos_GPS/thread_tiempo_real.h"
#include "tests/Protocolos_GPS/esperas_cortas_prueba.h"
#include "tests/Protocolos_GPS/protocolo_registrado_prueba.h"
#include "tests/Protocolos_GPS/puertos_prueba.h"
#include "tests/Protocolos_GPS/receptor_movil_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// Open descriptors of this process on the path (the test keeps one on the slave itself).
int Abiertos(const std::string& ruta) {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (dirent* e = readdir(d)) {
      char destino[512];
      const std::string enlace = std::string("/proc/self/fd/") + e->d_name;
      const ssize_t l = readlink(enlace.c_str(), destino, sizeof destino - 1);
      if (l > 0 && std::string(destino, (size_t)l) == ruta) n++;
    }
    closedir(d);
  }
  return n;
}

int Threads() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/task")) {
    while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
    closedir(d);
  }
  return n;
}

TDatosMovilMovingMap* Movil_Puerto(TControlFlota& flota, int puerto) {
  for (int i = 0; i < flota.Numero(); i++)
    if (flota[i].puerto == puerto) return &flota[i];
  return nullptr;
}

class FlotaTiempoReal : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    LProtocolos.Init();
    enlaces = Enlaces_Flota_TiempoReal();
    Enlaza_Flota_TiempoReal();  // as the program's start binds it
    antes = Config.Puertos[0];
    Config.Puertos[0].puerto = 0;
    Config.Puertos[0].protocolo = RANURA_NMEA;
    Config.Puertos[0].nombre_protocolo = "";
    Config.Puertos[0].velocidad = -1;
  }
  void TearDown() override {
    Config.Puertos[0] = antes;
    Enlaces_Flota_TiempoReal() = enlaces;
  }

  EsperasCortas esperas{300};
  TConfigPuerto antes{nullptr};
  TEnlacesFlotaTiempoReal enlaces;
  varno_test::TempDir grabados;
  PtyPrueba pty;
  ReceptorMovil receptor{pty};
};

TEST_F(FlotaTiempoReal, TheMainGPSCommandFeedsThePortsMobileAndStopsItsReader) {
  visor_prueba::Visor v;
  PuertosPrueba puertos(pty.ruta);  // after the viewer, which starts the settings afresh
  Config.directorios.Recorded_Tracks3 = grabados.path().c_str();  // where the port's mobile records
  TControlFlota& flota = v.datos.flota;
  ASSERT_EQ(Abiertos(pty.ruta), 1);
  v.comun.Ejecuta_Comanda(Command_MovingMap_Activa_Moving_Map, false, nullptr, 0);
  ASSERT_NE(flota.Thread_Puerto(0), nullptr);
  TDatosMovilMovingMap* m = Movil_Puerto(flota, 0);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(varno_test::Espera_Hasta([&] { return m->registrados.load() >= 4; }))
      << flota.Thread_Puerto(0)->Texto_Error().c_str();
  EXPECT_EQ(Abiertos(pty.ruta), 2) << "the reader holds the port";

  // The main thread reads the fields while fixes keep arriving.
  TValCampo val;
  TParamsRetValCampo p;
  for (int i = 0; i < 20; i++) {
    ASSERT_TRUE(flota.Retorna_Val_Campo_Global2(21, val, p));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_NEAR(val.numero * 3.6, 30.0, 0.05) << val.texto.c_str();
  ASSERT_TRUE(flota.Retorna_Val_Campo_Global2(22, val, p));
  EXPECT_NEAR(val.numero, M_PI / 2, 1e-3);
  // The receiver's clock gives whole seconds: the odometer moves with each new one.
  EXPECT_TRUE(varno_test::Espera_Hasta([&] { return flota.Retorna_Val_Campo_Global2(64, val, p) && val.numero > 0.5; }, 5000))
      << "the odometer follows the positions";

  // It records into a track of the document named for the day in the moving-map folder.
  ASSERT_NE(m->track, nullptr);
  EXPECT_NE(std::string(volgps_prueba::nombre(*m->track).c_str()).find(grabados.path()), std::string::npos) << volgps_prueba::nombre(*m->track).c_str();
  EXPECT_TRUE(varno_test::Espera_Hasta(
      [&] {
        TThreadBlockElem r(volgps_prueba::Elem(*m->track), false, "test");
        return volgps_prueba::NumeroPuntos(*m->track) >= 2;
      },
      5000));

  v.comun.Ejecuta_Comanda(Command_MovingMap_Activa_Moving_Map, false, nullptr, 0);
  EXPECT_EQ(flota.Thread_Puerto(0), nullptr);
  EXPECT_FALSE(flota.EsActivo(0));
  EXPECT_EQ(Abiertos(pty.ruta), 1) << "switched off, the port is closed";
}

TEST_F(FlotaTiempoReal, ClosingTheDocumentWithTheInputOnLeavesNoReader) {
  const int threads = Threads();
  auto v = std::make_unique<visor_prueba::Visor>();
  PuertosPrueba puertos(pty.ruta);
  Config.directorios.Recorded_Tracks3 = grabados.path().c_str();
  v->comun.Ejecuta_Comanda(Command_MovingMap_Activa_Moving_Map, false, nullptr, 0);
  TDatosMovilMovingMap* m = Movil_Puerto(v->datos.flota, 0);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(varno_test::Espera_Hasta([&] { return m->registrados.load() >= 2; }));
  EXPECT_EQ(Threads(), threads + 1);
  v.reset();
  EXPECT_EQ(Threads(), threads);
  EXPECT_EQ(Abiertos(pty.ruta), 1);
}

// A source off the serial port that reports the fixes of other mobiles, each with its
// identifier, one a poll as the test queues them.
class ProtocoloFlota : public TProtocolo {
 public:
  ProtocoloFlota() : TProtocolo("PruebaFlota", "PFL") {}
  ~ProtocoloFlota() override {
    if (lectura >= 0) close(lectura);
  }
  int Baudios(TPuertoCom*, int) override { return -1; }
  bool Es_Protocolo_Servidor() override { return false; }
  bool UsarPuertoSerie() override { return false; }
  bool Pregunta_Version(TEventoGPSMonitor&, TDatosVersionGPS& v, TPuertoCom& puerto, bool, int, TErrorPr&) override {
    v.version = "flota";
    int fds[2];
    if (pipe(fds) == 0) {
      puerto.handle = fds[1];
      lectura = fds[0];
    }
    return true;
  }
  bool Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom&, bool, TErrorPr&, TEventoGPSMonitor&) override {
    TDatosGPSActual& f = fixes.Ultimo();
    {
      std::lock_guard<std::mutex> g(cerrojo);
      if (!cola.empty()) {
        f = cola.front();
        cola.pop_front();
        return true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    f.tiene_posicion = false;
    return true;
  }
  void Envia(const char* id, double lat, double segundos) {
    TDatosGPSActual f;
    f.identidad = id;
    f.posicion = vista_prueba::Grados(2.0, lat, 0);
    f.tiene_posicion = true;
    f.estado = 1;
    f.velocidad = 3;
    f.tiempo.SetSegs1970(1709640000 + segundos);
    std::lock_guard<std::mutex> g(cerrojo);
    cola.push_back(f);
  }

 private:
  std::mutex cerrojo;
  std::deque<TDatosGPSActual> cola;
  int lectura = -1;
};

TEST_F(FlotaTiempoReal, ASecondPortReportsMobilesByIdentifierAndAClosedTrackGetsANewOne) {
  visor_prueba::Visor v;
  Config.directorios.Recorded_Tracks3 = grabados.path().c_str();
  ProtocoloRegistrado<ProtocoloFlota> protocolo;
  const TConfigPuerto segundo = Config.Puertos[1];
  Config.Puertos[1].puerto = 0;
  Config.Puertos[1].nombre_protocolo = "PruebaFlota";
  TControlFlota& flota = v.datos.flota;
  ASSERT_TRUE(flota.Activate(1, nullptr, nullptr));
  ASSERT_NE(flota.Thread_Puerto(1), nullptr);
  protocolo->Envia("K1", 41.0, 0);
  protocolo->Envia("K2", 41.1, 0);
  protocolo->Envia("K1", 41.0001, 1);
  // The mobile's state as the main thread reads it: under its read lock.
  auto leido = [](TDatosMovilMovingMap* m, const std::function<bool(TDatosMovilMovingMap&)>& f) {
    TThreadBlockElem r(*m, false, "test");
    return f(*m);
  };
  TDatosMovilMovingMap *k1 = nullptr, *k2 = nullptr;
  ASSERT_TRUE(varno_test::Espera_Hasta(
      [&] {
        k1 = flota.Busca_Movil_Id("K1");
        k2 = flota.Busca_Movil_Id("K2");
        return k1 && k2 && k1->registrados.load() >= 2 && k2->registrados.load() >= 1;
      },
      10000))
      << flota.Thread_Puerto(1)->Texto_Error().c_str();
  EXPECT_NE(k1, k2);
  EXPECT_EQ(flota.Numero(), 3) << "the port's own receiver and two named mobiles";
  EXPECT_EQ(k1->registrados.load(), 2) << "the third fix went to the first mobile";
  EXPECT_EQ(k1->puerto, 1);
  TDatosGPSActual fix;
  ASSERT_TRUE(k1->Ultimo(fix));
  EXPECT_NEAR(fix.posicion.Lat(), 41.0001, 1e-6);
  DString r;
  flota.MensajeVarnoxisAPI_F("3,7", r);
  EXPECT_STREQ(r.c_str(), "Error:No existe el movil");
  flota.Cambia_Seleccionado(k2);
  TValCampo campo;
  TParamsRetValCampo p;
  ASSERT_TRUE(flota.Retorna_Val_Campo_Global2(602, campo, p));
  EXPECT_STREQ(campo.texto.c_str(), "K2");

  // Each named mobile records into a track of its own, which joins the document on the main
  // thread.
  TVolGPS* viejo = nullptr;
  ASSERT_TRUE(leido(k1, [&](TDatosMovilMovingMap& m) { return (viejo = m.track) != nullptr; }));
  EXPECT_NE(std::string(volgps_prueba::nombre(*viejo).c_str()).find("K1"), std::string::npos) << volgps_prueba::nombre(*viejo).c_str();
  flota.Adopta_Tracks_Pendientes();
  EXPECT_NE(v.datos.Busca_TrackRuta(volgps_prueba::Elem(viejo)), nullptr);

  // Its track closed, the same mobile gets a new one on its next fix.
  flota.Cancela_Referencias_A(volgps_prueba::Elem(*viejo));
  protocolo->Envia("K1", 41.0002, 2);
  ASSERT_TRUE(varno_test::Espera_Hasta([&] { return k1->registrados.load() >= 3; }, 10000));
  EXPECT_EQ(flota.Busca_Movil_Id("K1"), k1);
  EXPECT_TRUE(leido(k1, [&](TDatosMovilMovingMap& m) { return m.track && m.track != viejo; }));
  flota.Adopta_Tracks_Pendientes();
  flota.Desactivate(1, nullptr);
  EXPECT_EQ(flota.Thread_Puerto(1), nullptr);
  Config.Puertos[1] = segundo;
}

}  // namespace
