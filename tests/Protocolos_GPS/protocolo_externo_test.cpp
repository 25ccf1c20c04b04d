// A device protocol a plug-in provides, driven over a pseudo-terminal: the test plays the
// device on the master side, the host's port opens the slave, and the test plug-in talks to
// the device only through the connection record's callbacks.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/sistema/rscom_base.h"
#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/config/config_puertos.h"
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/mapas/plugins_prueba.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/protocolo_externo.h"
#include "Protocolos_GPS/puerto_com.h"
#include "log_principal_prueba.h"

namespace {

std::string Con_Checksum_Externo(const std::string& cuerpo) {
  int x = TComandaNMEA_Base::Calcula_Checksum(cuerpo.c_str(), (int)cuerpo.size());
  char cola[8];
  std::snprintf(cola, sizeof cola, "*%02X", x);
  return "$" + cuerpo + cola;
}

// The device: answers "VER" and "TRK" lines on the master side of a pseudo-terminal.
class Dispositivo {
 public:
  Dispositivo() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) esclavo = ptsname(master);
  }
  ~Dispositivo() {
    fin = true;
    if (hilo.joinable()) hilo.join();
    if (master >= 0) close(master);
  }
  void Arranca() {
    hilo = std::thread([this] { Bucle(); });
  }
  void Escribe(const std::string& s) { ASSERT_EQ(write(master, s.data(), s.size()), (ssize_t)s.size()); }
  // The lines received so far, once more than antes of them have come, the last being "END".
  std::vector<std::string> Recibidas(size_t antes = 0) {
    varno_test::Espera_Hasta([&] {
      std::lock_guard<std::mutex> l(cerrojo);
      return lineas.size() > antes && lineas.back() == "END";
    });
    std::lock_guard<std::mutex> l(cerrojo);
    return lineas;
  }

  int master = -1;
  std::string esclavo;
  std::atomic<bool> fin{false};

 private:
  void Bucle() {
    std::string linea;
    while (!fin) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      char c;
      if (read(master, &c, 1) != 1) continue;
      if (c != '\n') {
        if (c != '\r') linea += c;
        continue;
      }
      if (linea == "VER") Escribe("DEVICE 2.1\n");
      if (linea == "TRK") Escribe("2.5 41.5 100 1000000000\n2.6 41.6 110 1000000060\nEND\n");
      if (linea == "LST") Escribe("7 3600 1000000000\n9 0 5 2024/05/06;12:30:00\n3 90 0 not-a-date\nEND\n");
      if (linea == "WPT") Escribe("2.5 41.5 100 ALPHA\n2.6 41.6 200 BETA\nEND\n");
      if (linea == "RTE") Escribe("R1 2.5 41.5 0 A\nR1 2.6 41.6 0 B\nR2 2.7 41.7 0 C\nR1 2.8 41.8 0 D\nEND\n");
      {
        std::lock_guard<std::mutex> l(cerrojo);
        lineas.push_back(linea);
      }
      linea.clear();
    }
  }
  std::thread hilo;
  std::mutex cerrojo;
  std::vector<std::string> lineas;
};

class ProtocoloExterno : public PlugInsPrueba {
 protected:
  void SetUp() override {
    PlugInsPrueba::SetUp();
    Carga_Tabla_Datums();
  }
};

}  // namespace

TEST_F(ProtocoloExterno, PlugInProtocolsJoinTheList) {
  ASSERT_EQ(Carga({"Test", "C"}), "");
  TListaProtocolos lista;
  lista.Anyade("NMEA");
  lista.Aynade_Protocolos_PlugIns();
  lista.Aynade_Protocolos_PlugIns();  // twice: nothing new
  EXPECT_EQ(lista.Numero(), 3);
  EXPECT_EQ(lista.BuscaNom("PROTO1"), 2);
  ASSERT_NE(lista.Protocolo_Externo("CPROTO"), nullptr);
  EXPECT_STREQ(lista.Protocolo_Externo("PROTO1")->Descripcion(), "GPS protocol");
  EXPECT_EQ(lista.Protocolo_Externo("NMEA"), nullptr);
}

TEST_F(ProtocoloExterno, TalksToTheDeviceThroughTheHostPort) {
  ASSERT_EQ(Carga({"Test", "C"}), "");
  Dispositivo d;
  ASSERT_FALSE(d.esclavo.empty());
  TRscombase puerto;
  puerto.SetDispositivo(d.esclavo.c_str());
  ASSERT_TRUE(puerto.Init(0, 9600, false));
  d.Arranca();

  // The C plug-in checks the connection record field by field.
  DString error;
  TProtocolo_Externo c("C protocol", "CPROTO");
  EXPECT_TRUE(c.Conecta(puerto, error)) << error.c_str();
  c.Desconecta();

  for (char fin : {'\n', '\0'}) {
    SCOPED_TRACE(fin ? "end-of-message byte" : "single reads");
    TProtocolo_Externo p("GPS protocol", "PROTO1", fin);
    ASSERT_TRUE(p.Conecta(puerto, error)) << error.c_str();
    DString version;
    ASSERT_TRUE(p.Version(version, error)) << error.c_str();
    EXPECT_STREQ(version.c_str(), "DEVICE 2.1");

    // The plug-in first has no sentence; the host asks again and reads the one that comes.
    d.Escribe(Con_Checksum_Externo("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") + "\n");
    TDatosGPSActual fix;
    TConfigPuerto config{nullptr};
    ASSERT_TRUE(p.Lee_Tiempo_Real(fix, config, error)) << error.c_str();
    EXPECT_TRUE(fix.tiene_posicion);
    EXPECT_NEAR(fix.posicion.Lat(), 48.1173, 1e-6);
    d.Escribe("garbage\n");
    EXPECT_FALSE(p.Lee_Tiempo_Real(fix, config, error));
    EXPECT_STREQ(error.c_str(), "Error en Prot.Trata_Sentencia_NMEA");

    auto vuelo_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& vuelo = *vuelo_propio;
    ASSERT_TRUE(p.Descarga_Track(0, vuelo, error, nullptr)) << error.c_str();
    ASSERT_EQ(volgps_prueba::puntos(vuelo).Numero(), 2);
    EXPECT_NEAR(volgps_prueba::puntos(vuelo)[1].coord.Lat(), 41.6, 1e-6);
    p.Desconecta();
  }

  // A track goes up under its name, one record per point.
  {
    TProtocolo_Externo p("GPS protocol", "PROTO1", '\n');
    ASSERT_TRUE(p.Conecta(puerto, error)) << error.c_str();
    auto vuelo_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& vuelo = *vuelo_propio;
    ASSERT_TRUE(p.Descarga_Track(0, vuelo, error, nullptr)) << error.c_str();
    volgps_prueba::nombre(vuelo) = "/d/flight one.igc";
    ASSERT_TRUE(p.Envia_Track(vuelo, error)) << error.c_str();
    std::vector<std::string> r = d.Recibidas();
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(r.end() - 4, r.end()),
              (std::vector<std::string>{"UP flight one", "P 2.500000 41.500000 100", "P 2.600000 41.600000 110",
                                        "END"}));
  }

  // A protocol no plug-in declares cannot connect.
  TProtocolo_Externo nadie("None", "NOPROTO");
  EXPECT_FALSE(nadie.Conecta(puerto, error));
  puerto.Cierra();
}

// The device's track list, its waypoints and routes, down and up again.
TEST_F(ProtocoloExterno, TrackListWaypointsAndRoutesOfTheDevice) {
  ASSERT_EQ(Carga({"Test"}), "");
  Dispositivo d;
  ASSERT_FALSE(d.esclavo.empty());
  TRscombase puerto;
  puerto.SetDispositivo(d.esclavo.c_str());
  ASSERT_TRUE(puerto.Init(0, 9600, false));
  d.Arranca();
  DString error;
  TProtocolo_Externo p("GPS protocol", "PROTO1", '\n');
  ASSERT_TRUE(p.Conecta(puerto, error)) << error.c_str();

  // One entry per record: the start (or the date text), the duration after it, the number kept.
  std::vector<TTrackDispositivo> lista;
  ASSERT_TRUE(p.Lista_Tracks(lista, error, nullptr)) << error.c_str();
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_STREQ(lista[0].texto.c_str(), "2001-09-09 01:46:40     01:00:00");
  EXPECT_EQ(lista[0].numero, 7);
  EXPECT_STREQ(lista[1].texto.c_str(), "2024-05-06 12:30:00");
  EXPECT_EQ(lista[1].numero, 9);
  EXPECT_DOUBLE_EQ(lista[1].inicio, 1714998600);
  EXPECT_STREQ(lista[2].texto.c_str(), "not-a-date     00:01:30");
  EXPECT_EQ(lista[2].inicio, 0);

  TBalizas wpts(nullptr);
  ASSERT_TRUE(p.Descarga_Waypoints(wpts, error, nullptr)) << error.c_str();
  ASSERT_EQ(wpts.Numero(), 2);
  EXPECT_STREQ(wpts[1].Nombre(), "BETA");
  EXPECT_NEAR(wpts[1].posicion.Lat(), 41.6, 1e-6);

  // A new route whenever the name changes, even back to an earlier one.
  VectorP<TRuta> rutas;
  ASSERT_TRUE(p.Descarga_Rutas(rutas, nullptr, error, nullptr)) << error.c_str();
  ASSERT_EQ(rutas.Numero(), 3);
  const char* nombres[] = {"R1", "R2", "R1"};
  const int puntos[] = {2, 1, 1};
  for (int i = 0; i < 3; i++) {
    EXPECT_STREQ(rutas[i].nombre.c_str(), nombres[i]);
    EXPECT_EQ(rutas[i].Numero(), puntos[i]);
  }
  EXPECT_STREQ(rutas[2][0].Nombre(), "D");

  // Up again under their names, one record per waypoint.
  wpts.nombre = "/d/my points.wpt";
  ASSERT_TRUE(p.Envia_Waypoints(wpts, error)) << error.c_str();
  std::vector<std::string> r = d.Recibidas();
  ASSERT_GE(r.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(r.end() - 4, r.end()),
            (std::vector<std::string>{"UPW my points", "P 2.500000 41.500000 100 ALPHA",
                                      "P 2.600000 41.600000 200 BETA", "END"}));
  ASSERT_TRUE(p.Envia_Ruta(rutas[0], error)) << error.c_str();
  r = d.Recibidas(r.size());
  ASSERT_GE(r.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(r.end() - 4, r.end()),
            (std::vector<std::string>{"UPR R1", "P 2.500000 41.500000 0 A", "P 2.600000 41.600000 0 B", "END"}));
  p.Desconecta();
  puerto.Cierra();
}

// ---- the plug-in protocol through a port: the "Replay|replay" plug-in replays a recording
// and never touches the port.

TEST_F(ProtocoloExterno, CapabilitiesComeFromThePlugInsRecord) {
  ASSERT_EQ(Carga({"Replay"}), "");
  TProtocolo_Externo p("Replay|replay");
  EXPECT_STREQ(p.Nombre(), "Replay");
  EXPECT_STREQ(p.Id(), "replay");
  EXPECT_STREQ(p.Codigo(), "XXX");
  // The plug-in alternates yes and no, so a flag read from the wrong byte shows.
  const struct {
    const char* que;
    bool valor;
  } casos[] = {
      {"serial port", p.UsarPuertoSerie()},           {"version", p.Admites_Preguntar_Version()},
      {"get track", p.Admites_Bajar_Track()},         {"get routes", p.Admites_Bajar_Rutas()},
      {"get waypoints", p.Admites_Bajar_Balizas()},   {"send track", p.Admites_Enviar_Track()},
      {"send routes", p.Admites_Enviar_Rutas()},      {"send waypoints", p.Admites_Enviar_Balizas()},
      {"erase track", p.Admites_Borrar_Track()},      {"erase routes", p.Admites_Borrar_Rutas()},
      {"erase waypoints", p.Admites_Borrar_Waypoints()}, {"real time", p.Admites_MovingMap()},
      {"user name", p.Admites_Nombre_Usuario()},      {"power off", p.Admites_Apagar()},
      {"set clock", p.Admites_PonerEnHora()},         {"USB", p.Acepta_USB()},
  };
  const bool esperado[] = {false, true, true, false, true, false, true, false,
                           true,  false, true, true, false, false, false, false};
  for (size_t i = 0; i < sizeof casos / sizeof casos[0]; i++) EXPECT_EQ(casos[i].valor, esperado[i]) << casos[i].que;
  EXPECT_TRUE(p.Es_Protocolo_Servidor());
  EXPECT_EQ(p.Baudios(nullptr, ORDEN_TIEMPO_REAL), -1);
  EXPECT_EQ(p.Total_Paquetes(nullptr), 32000);

  Vector<int> velocidades;
  int defecto = 0;
  DString nota;
  p.Obten_Velocidades(velocidades, defecto, nota);
  ASSERT_EQ(velocidades.Numero(), 2);
  EXPECT_EQ(velocidades[0], 4800);
  EXPECT_EQ(velocidades[1], 9600);
  EXPECT_EQ(defecto, 9600);
  EXPECT_STREQ(nota.c_str(), "Replayed fixes");

  // A manager text without "|" names no plug-in: it cannot connect.
  TProtocolo_Externo suelto("replay");
  EXPECT_STREQ(suelto.Nombre(), "Extern Source");
  TPuertoCom puerto;
  TEventoGPSMonitor monitor;
  TDatosVersionGPS version;
  TErrorPr error;
  EXPECT_FALSE(suelto.ConectaP(monitor, puerto, version, ORDEN_TIEMPO_REAL, false, error));
  EXPECT_FALSE(suelto.Admites_MovingMap());
}

TEST_F(ProtocoloExterno, WithoutTheCapabilityEntryNothingIsOffered) {
  ASSERT_EQ(Carga({"ReplayNoCaps"}), "");
  TProtocolo_Externo p("Replay|replay");
  EXPECT_FALSE(p.UsarPuertoSerie());
  EXPECT_FALSE(p.Admites_MovingMap());
  EXPECT_FALSE(p.Admites_Preguntar_Version());
  Vector<int> velocidades;
  velocidades.Anyade(4800, -1);
  int defecto = 1;
  DString nota("kept");
  p.Obten_Velocidades(velocidades, defecto, nota);
  EXPECT_EQ(velocidades.Numero(), 1);
  EXPECT_EQ(defecto, 1);
  EXPECT_STREQ(nota.c_str(), "kept");
  // Still listed, and it connects without identifying the device.
  TListaProtocolos lista;
  lista.Aynade_Protocolos_PlugIns();
  EXPECT_NE(lista.Protocolo_Externo("replay"), nullptr);
  TPuertoCom puerto;
  TEventoGPSMonitor monitor;
  TDatosVersionGPS version;
  TErrorPr error;
  ASSERT_TRUE(p.ConectaP(monitor, puerto, version, ORDEN_TIEMPO_REAL, false, error)) << error.mensaje.c_str();
  EXPECT_STREQ(version.version.c_str(), "Replay");
  p.Desconecta(puerto);
}

TEST_F(ProtocoloExterno, ACapabilityRecordOfAnotherSizeIsRefused) {
  LogPrincipalPrueba log;
  ASSERT_EQ(Carga({"ReplayOtherSize"}), "");
  TListaProtocolos lista;
  lista.Aynade_Protocolos_PlugIns();
  EXPECT_EQ(lista.Protocolo_Externo("replay"), nullptr);
  EXPECT_EQ(lista.BuscaNom("replay"), -1);
  EXPECT_NE(log.Texto().find("capability record of 29 bytes"), std::string::npos) << log.Texto();

  // Asked directly, it offers nothing of the record and does not connect.
  TProtocolo_Externo p("Replay|replay");
  DString motivo;
  EXPECT_FALSE(p.Capacidades_Validas(motivo));
  EXPECT_FALSE(p.Admites_MovingMap());
  EXPECT_FALSE(p.Admites_Preguntar_Version());
  TPuertoCom puerto;
  TEventoGPSMonitor monitor;
  TDatosVersionGPS version;
  TErrorPr error;
  EXPECT_FALSE(p.ConectaP(monitor, puerto, version, ORDEN_TIEMPO_REAL, false, error));
  EXPECT_STREQ(error.mensaje.c_str(), motivo.c_str());
  EXPECT_EQ(puerto.instancia_plugin, nullptr);
}

TEST_F(ProtocoloExterno, ConnectsAndPollsFixesThroughThePort) {
  ASSERT_EQ(Carga({"Replay"}), "");
  TListaProtocolos lista;
  lista.Aynade_Protocolos_PlugIns();
  ASSERT_NE(lista.Protocolo_Externo("replay"), nullptr);
  TProtocolo_Externo p("Replay|replay");
  TPuertoCom puerto;
  TEventoGPSMonitor monitor;
  TDatosVersionGPS version;
  TErrorPr error;
  ASSERT_TRUE(p.ConectaP(monitor, puerto, version, ORDEN_TIEMPO_REAL, false, error)) << error.mensaje.c_str();
  EXPECT_NE(puerto.instancia_plugin, nullptr);
  EXPECT_STREQ(version.version.c_str(), "Replay 1.0");
  EXPECT_STREQ(version.numero_serie.c_str(), "42");
  EXPECT_STREQ(version.propietario.c_str(), "Tester");

  // "Not yet", then an RMC sentence: one fix. Then an empty sentence and the plug-in's failure.
  TVecDatosGPSActual fixes;
  ASSERT_TRUE(p.Pregunta_Datos_Actual(fixes, puerto, false, error, monitor)) << error.mensaje.c_str();
  ASSERT_EQ(fixes.Numero(), 1);
  EXPECT_TRUE(fixes[0].tiene_posicion);
  EXPECT_NEAR(fixes[0].posicion.Lat(), 48.1173, 1e-6);
  EXPECT_NEAR(fixes[0].posicion.Lon(), 11.516667, 1e-6);
  EXPECT_NEAR(fixes[0].velocidad, 22.4 * 1852 / 3600, 1e-3);
  for (const char* esperado : {"nmea-string = NULL. (VarnoPlugIn_GPS_GetRealTimeData only works with nmea string...)",
                               "replay: end of recording"}) {
    TErrorPr e;
    EXPECT_FALSE(p.Pregunta_Datos_Actual(fixes, puerto, false, e, monitor));
    EXPECT_STREQ(e.mensaje.c_str(), esperado);
    EXPECT_FALSE(e.recuperable);
  }

  // A track into the first track of the list, from points or from IGC text lines (which
  // give no points of their own); the caller hears of every record.
  const struct {
    int item;
    double lon;
  } descargas[] = {{0, 11.501}, {1, 2 + 12.355 / 60}};
  for (const auto& d : descargas) {
    SCOPED_TRACE(d.item);
    TMonitorProc progreso;
    TEventoGPSMonitor evento(nullptr, &progreso);
    auto tracks_propio = volgps_prueba::Nueva_Lista();
    VectorP<TVolGPS>& tracks = *tracks_propio;
    p.Bajar_Track(evento, tracks, puerto, false, d.item);
    ASSERT_EQ(tracks.Numero(), 1);
    ASSERT_EQ(volgps_prueba::puntos(tracks[0]).Numero(), 2);
    EXPECT_NEAR(volgps_prueba::puntos(tracks[0])[1].coord.Lon(), d.lon, 1e-6);
    EXPECT_GE(progreso.pos.load(), 1);
  }

  // Refusals of the plug-in are thrown as final errors in its own words.
  const struct {
    void (TProtocolo_Externo::*orden)(TPuertoCom&);
    const char* mensaje;
  } negativas[] = {
      {&TProtocolo_Externo::Borra_Track, "replay: the recording cannot be erased"},
      {&TProtocolo_Externo::Borra_Waypoints, "replay: no waypoints to erase"},
      {&TProtocolo_Externo::Borra_Rutas, "replay: no routes to erase"},
      {&TProtocolo_Externo::Apaga_GPS, "NOP"},
  };
  for (const auto& n : negativas) {
    try {
      (p.*n.orden)(puerto);
      ADD_FAILURE() << n.mensaje;
    } catch (const TErrorPr& e) {
      EXPECT_STREQ(e.mensaje.c_str(), n.mensaje);
      EXPECT_FALSE(e.recuperable);
    }
  }
  // A transfer the plug-in refuses, and one whose entry it lacks: both are errors.
  TBalizas wpts(nullptr);
  const struct {
    std::function<void()> orden;
    const char* mensaje;
  } transferencias[] = {
      {[&] { p.Bajar_Balizas(monitor, wpts, puerto); }, "replay: only tracks are recorded"},
      {[&] { p.Enviar_Balizas(monitor, wpts, puerto); }, "The plug-in failed without giving a reason"},
  };
  for (const auto& t : transferencias) {
    try {
      t.orden();
      ADD_FAILURE() << t.mensaje;
    } catch (const TErrorPr& e) {
      EXPECT_STREQ(e.mensaje.c_str(), t.mensaje);
    }
  }

  p.Desconecta(puerto);
  EXPECT_EQ(puerto.instancia_plugin, nullptr);
  EXPECT_FALSE(p.Pregunta_Datos_Actual(fixes, puerto, false, error, monitor));
  EXPECT_THROW(p.Borra_Track(puerto), TErrorPr);
}

TEST_F(ProtocoloExterno, ThePlugInsRefusalsReachTheError) {
  ASSERT_EQ(Carga({"Replay"}), "");
  TProtocolo_Externo p("Replay|replay");
  TEventoGPSMonitor monitor;
  TDatosVersionGPS version;
  {
    TPuertoCom puerto;
    puerto.puerto = 99;
    TErrorPr error;
    EXPECT_FALSE(p.ConectaP(monitor, puerto, version, ORDEN_TIEMPO_REAL, false, error));
    EXPECT_STREQ(error.mensaje.c_str(), "replay: no recording on this port");
    EXPECT_FALSE(error.recuperable);
    EXPECT_EQ(puerto.instancia_plugin, nullptr);
  }
  // A cancelled poll ends at once with no fix.
  TPuertoCom puerto;
  TErrorPr error;
  ASSERT_TRUE(p.ConectaP(monitor, puerto, version, ORDEN_TIEMPO_REAL, false, error));
  monitor.cancelado = true;
  TVecDatosGPSActual fixes;
  EXPECT_FALSE(p.Pregunta_Datos_Actual(fixes, puerto, false, error, monitor));
  EXPECT_FALSE(fixes.Numero() > 0 && fixes[0].tiene_posicion);
  p.Desconecta(puerto);
}

// A port deleted while the plug-in connection is still open closes that connection.
TEST_F(ProtocoloExterno, APortDeletedWhileConnectedClosesThePlugInsConnection) {
  ASSERT_EQ(Carga({"Replay"}), "");
  void* so = dlopen((Carpeta() + "/VarnoPlugIn_Replay.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(so, nullptr);
  auto abiertas = reinterpret_cast<int (*)()>(dlsym(so, "Replay_Conexiones_Abiertas"));
  ASSERT_NE(abiertas, nullptr);
  const int antes = abiertas();
  TProtocolo_Externo p("Replay|replay");
  {
    TPuertoCom puerto;
    TEventoGPSMonitor monitor;
    TDatosVersionGPS version;
    TErrorPr error;
    ASSERT_TRUE(p.ConectaP(monitor, puerto, version, ORDEN_TIEMPO_REAL, false, error)) << error.mensaje.c_str();
    EXPECT_EQ(abiertas(), antes + 1);
  }
  EXPECT_EQ(abiertas(), antes);
  dlclose(so);
}

namespace {
TListaProtocolos* lista_tras_carga = nullptr;
std::atomic<int> cargas_con_protocolos{0};
// As the program's: the protocols join the list at the end of the deferred load.
void Tras_Carga_Protocolos(const DString&) {
  cargas_con_protocolos++;
  lista_tras_carga->Aynade_Protocolos_PlugIns(ListaMapasPlugIn);
}
}  // namespace

// The window's start leaves the plug-ins beyond the picture ones for the first look-up that
// needs them, and their protocols join the protocol list as that load ends. Threads asking
// the protocol list, the plug-in list and a protocol's capabilities at the same moment never
// wait for each other in a circle; one loads, once, and every one of them, and any question
// after its answer, sees the plug-ins and their protocols joined.
TEST_F(ProtocoloExterno, ADeferredLoadAskedFromSeveralThreadsAtOnceJoinsItsProtocolsOnce) {
  varno_test::EntornoConfig entorno;
  Copia("Test");
  Copia("C");
  DString error;
  ListaMapasPlugIn.Init1(error);
  ASSERT_FALSE(ListaMapasPlugIn.Difiere_Resto());  // no record yet: the whole load writes it
  ListaMapasPlugIn.Init2(error, nullptr);
  ListaMapasPlugIn.Guarda_Registro_Resto();

  using Pregunta = bool (*)(TListaProtocolos&);
  const Pregunta preguntas[] = {
      [](TListaProtocolos& l) { return l.BuscaNom("CPROTO") >= 0; },
      [](TListaProtocolos& l) { return l.Protocolo_Externo("PROTO1") != nullptr; },
      [](TListaProtocolos& l) { return l.Numero() == 3; },
      [](TListaProtocolos&) {
        TProtocolo_Externo p("GPS protocol|PROTO1");
        DString e;
        return p.Capacidades_Validas(e);
      },
      [](TListaProtocolos&) { return ListaMapasPlugIn.Busca_PlugInMapa(TStringNomFitx("/d/a.cmp")) >= 0; },
      [](TListaProtocolos&) { return ListaMapasPlugIn.GetPlugInComm("CPROTO") != nullptr; },
  };
  const int n = (int)(sizeof preguntas / sizeof preguntas[0]);
  for (int vuelta = 0; vuelta < 20; vuelta++) {
    SCOPED_TRACE(vuelta);
    ListaMapasPlugIn.Init1(error);
    TListaProtocolos lista;
    lista.Anyade("NMEA");
    lista_tras_carga = &lista;
    cargas_con_protocolos = 0;
    ASSERT_TRUE(ListaMapasPlugIn.Difiere_Resto(Tras_Carga_Protocolos));
    std::atomic<int> listos{0}, acabados{0};
    std::vector<int> bien(n, 0);
    std::vector<std::thread> hilos;
    // One more keeps asking while the others run: once the load no longer shows pending, the
    // protocols are there.
    std::atomic<bool> visto_a_medias{false};
    hilos.emplace_back([&] {
      while (acabados.load() < n)
        if (!ListaMapasPlugIn.Resto_Diferido() && lista.BuscaNom("CPROTO") < 0) visto_a_medias = true;
    });
    for (int i = 0; i < n; i++)
      hilos.emplace_back([&, i] {
        listos++;
        while (listos.load() < n) std::this_thread::yield();  // all ask at once
        bien[i] = preguntas[(i + vuelta) % n](lista) && lista.BuscaNom("PROTO1") >= 0 && lista.BuscaNom("CPROTO") >= 0;
        acabados++;
      });
    if (!varno_test::Espera_Hasta([&] { return acabados.load() == n; }, 30, 5)) {
      ADD_FAILURE() << "the threads still wait for each other after 30 s";
      std::_Exit(1);  // they cannot be joined
    }
    for (std::thread& h : hilos) h.join();
    for (int i = 0; i < n; i++) EXPECT_EQ(bien[i], 1) << "question " << (i + vuelta) % n;
    EXPECT_FALSE(visto_a_medias.load());
    EXPECT_EQ(cargas_con_protocolos.load(), 1);
    EXPECT_EQ(lista.Numero(), 3);
  }
  lista_tras_carga = nullptr;
}
