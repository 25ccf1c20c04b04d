// A device protocol a plug-in provides, driven over a pseudo-terminal: the test plays the
// device on the master side, the host's port opens the slave, and the test plug-in talks to
// the device only through the connection record's callbacks.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/sistema/rscom_base.h"
#include "MotorVarno/config/config_puertos.h"
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/mapas/plugins_prueba.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/protocolo_externo.h"

namespace {

std::string Con_Checksum(const std::string& cuerpo) {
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
  // The lines received so far, waiting up to a second for more than antes of them, the last
  // being "END".
  std::vector<std::string> Recibidas(size_t antes = 0) {
    for (int i = 0; i < 100; i++) {
      {
        std::lock_guard<std::mutex> l(cerrojo);
        if (lineas.size() > antes && lineas.back() == "END") return lineas;
      }
      usleep(10000);
    }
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
    d.Escribe(Con_Checksum("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") + "\n");
    TDatosGPSActual fix;
    TConfigPuerto config{nullptr};
    ASSERT_TRUE(p.Lee_Tiempo_Real(fix, config, error)) << error.c_str();
    EXPECT_TRUE(fix.tiene_posicion);
    EXPECT_NEAR(fix.posicion.Lat(), 48.1173, 1e-6);
    d.Escribe("garbage\n");
    EXPECT_FALSE(p.Lee_Tiempo_Real(fix, config, error));
    EXPECT_STREQ(error.c_str(), "Error en Prot.Trata_Sentencia_NMEA");

    TVolGPS vuelo(nullptr);
    ASSERT_TRUE(p.Descarga_Track(0, vuelo, error, nullptr)) << error.c_str();
    ASSERT_EQ(vuelo.puntos.Numero(), 2);
    EXPECT_NEAR(vuelo.puntos[1].coord.Lat(), 41.6, 1e-6);
    p.Desconecta();
  }

  // A track goes up under its name, one record per point.
  {
    TProtocolo_Externo p("GPS protocol", "PROTO1", '\n');
    ASSERT_TRUE(p.Conecta(puerto, error)) << error.c_str();
    TVolGPS vuelo(nullptr);
    ASSERT_TRUE(p.Descarga_Track(0, vuelo, error, nullptr)) << error.c_str();
    vuelo.nombre = "/d/flight one.igc";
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
  EXPECT_STREQ(lista[0].texto.c_str(), "2001-09-09 01:46:40 01:00:00");
  EXPECT_EQ(lista[0].numero, 7);
  EXPECT_STREQ(lista[1].texto.c_str(), "2024-05-06 12:30:00");
  EXPECT_EQ(lista[1].numero, 9);
  EXPECT_DOUBLE_EQ(lista[1].inicio, 1714998600);
  EXPECT_STREQ(lista[2].texto.c_str(), "not-a-date 00:01:30");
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
