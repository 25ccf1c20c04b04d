// The NMEA receiver protocol over a real pseudo-terminal: the line protocol's poll, detection,
// positions and waypoints sent, and two receivers read through one protocol object at once.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <thread>

#include "ModulosComunes/sistema/rscom_base.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/protocolo_nmea.h"
#include "Protocolos_GPS/puerto_com.h"

namespace {

std::string Con_Checksum_Protocolo_nmea(const std::string& cuerpo) {
  char cola[8];
  std::snprintf(cola, sizeof cola, "*%02X\r\n",
                TComandaNMEA_Base::Calcula_Checksum(cuerpo.c_str(), (int)cuerpo.size()));
  return "$" + cuerpo + cola;
}

// A pseudo-terminal: the receiver writes to (and reads from) the master; the program opens
// the slave as its serial port.
class Pty {
 public:
  Pty() {
    char nombre[128];
    if (openpty(&maestro, &esclavo, nombre, nullptr, nullptr) == 0) ruta = nombre;
    enlace.SetDispositivo(ruta.c_str());
    enlace.Init(0, 4800, false);
  }
  ~Pty() {
    enlace.Cierra();
    close(esclavo);
    close(maestro);
  }
  void Envia(const std::string& s) { ASSERT_EQ(write(maestro, s.data(), s.size()), (ssize_t)s.size()); }
  // What the program sent, as far as it came within the wait.
  std::string Recibe(size_t al_menos) {
    std::string r;
    char b[512];
    while (r.size() < al_menos) {
      fd_set f;
      FD_ZERO(&f);
      FD_SET(maestro, &f);
      timeval t{1, 0};
      if (select(maestro + 1, &f, nullptr, nullptr, &t) <= 0) break;
      ssize_t n = read(maestro, b, sizeof b);
      if (n <= 0) break;
      r.append(b, n);
    }
    return r;
  }
  int maestro = -1, esclavo = -1;
  std::string ruta;
  TPuertoCom enlace;
};

const std::string kGGA = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
const std::string kVTG = Con_Checksum_Protocolo_nmea("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K");

class ProtocoloNMEA : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    presupuesto = Config.com.Comm_NNEA_Timeout.Get();
    Config.com.Comm_NNEA_Timeout = 300;  // a silent port gives up soon
  }
  void TearDown() override { Config.com.Comm_NNEA_Timeout = presupuesto; }
  int presupuesto = 0;
  TProtocoloNMEA p;
  TConfigPuerto puerto{nullptr};
};

}  // namespace

TEST_F(ProtocoloNMEA, PollCutsLinesOutOfTheByteStream) {
  Pty r;
  ASSERT_GE(r.enlace.handle, 0);
  // Noise before the "$", a sentence split over two writes, then the rest of the stream.
  r.Envia("garbage\r\n$GPGGA,123519,4807.038,N,01131");
  std::thread tarde([&] {
    usleep(50000);
    r.Envia(".000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n" + kVTG);
  });
  // A receiver whose date an RMC gave already: its GGAs are reports.
  TDatosGPSActual fix;
  fix.tiempo = TTempsUTC(2024, 5, 1, 12, 0, 0);
  TErrorPr e;
  EXPECT_TRUE(p.Pregunta_Datos_Actual(fix, r.enlace, puerto, e));
  tarde.join();
  EXPECT_NEAR(fix.posicion.Lat(), 48.1173, 1e-6);
  EXPECT_EQ(fix.estado, 1);
  EXPECT_STREQ(fix.codigo_protocolo.c_str(), "NMEA");

  // VTG alone gives speed but no report; the poll ends when the line stops.
  fix.velocidad = -1;
  EXPECT_FALSE(p.Pregunta_Datos_Actual(fix, r.enlace, puerto, e));
  EXPECT_NEAR(fix.velocidad, 5.5 * 1852 / 3600, 1e-4);
  EXPECT_STREQ(e.mensaje.c_str(), " Error receiving NMEA, no message received! ");

  // More than 100 bytes without a sentence: the error carries them.
  r.Envia(std::string(150, 'x'));
  EXPECT_FALSE(p.Pregunta_Datos_Actual(fix, r.enlace, puerto, e));
  EXPECT_STREQ(e.mensaje.c_str(),
               "Error: Receiving no-nmea bytes. Perhaps the GPS is using an other protocol.");
  EXPECT_FALSE(e.recuperable);
  EXPECT_EQ(std::string(e.datos.c_str()), std::string(150, 'x'));

  // Sentences without position, endlessly: the poll gives up and GLL is taken again.
  p.max_mensajes_error = 5;
  std::string cinco;
  for (int i = 0; i < 5; i++) cinco += kVTG;
  r.Envia(cinco);
  EXPECT_FALSE(p.Pregunta_Datos_Actual(fix, r.enlace, puerto, e));
  EXPECT_STREQ(e.mensaje.c_str(), "No se reciben mensajes NMEA de posicion");
  EXPECT_EQ(fix.estado, 0);
  EXPECT_TRUE(p.Estado_Puerto(&r.enlace).esperando_principal);
  // A stream of satellites alone ends the poll the same way instead of holding it.
  std::string gsv;
  for (int i = 0; i < 6; i++) gsv += Con_Checksum_Protocolo_nmea("GPGSV,1,1,01,03,03,111,00");
  r.Envia(gsv);
  EXPECT_FALSE(p.Pregunta_Datos_Actual(fix, r.enlace, puerto, e));
  EXPECT_STREQ(e.mensaje.c_str(), "No se reciben mensajes NMEA de posicion");
}

// A receiver's first GGA comes before any date: it fills the fix and the RMC of its second
// reports it with the receiver's date, never the computer's. A receiver without RMC reports
// from its second GGA on, dated by the computer.
TEST_F(ProtocoloNMEA, AGgaBeforeTheFirstRmcWaitsForItsDate) {
  auto gga = [](const char* hora) {
    return Con_Checksum_Protocolo_nmea(std::string("GPGGA,") + hora + ",4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
  };
  const std::string rmc = Con_Checksum_Protocolo_nmea("GPRMC,235958,A,4807.038,N,01131.000,E,000.5,054.7,191124,020.3,E");
  {
    Pty r;
    ASSERT_GE(r.enlace.handle, 0);
    TDatosGPSActual fix;
    TErrorPr e;
    r.Envia(gga("235958") + rmc);
    ASSERT_TRUE(p.Pregunta_Datos_Actual(fix, r.enlace, puerto, e));
    EXPECT_EQ(fix.tiempo.Segs1970(), TTempsUTC(2024, 11, 19, 23, 59, 58).Segs1970());
    EXPECT_EQ(fix.satelites, 8) << "the GGA's values are in the report";
    r.Envia(gga("000000"));
    ASSERT_TRUE(p.Pregunta_Datos_Actual(fix, r.enlace, puerto, e));
    EXPECT_EQ(fix.tiempo.Segs1970(), TTempsUTC(2024, 11, 20, 0, 0, 0).Segs1970());
    p.Desconecta(r.enlace);
  }
  {
    Pty r;
    ASSERT_GE(r.enlace.handle, 0);
    TDatosGPSActual fix;
    TErrorPr e;
    TTempsUTC hoy;
    hoy.Set_Ahora();
    r.Envia(gga("101010") + gga("101011"));
    ASSERT_TRUE(p.Pregunta_Datos_Actual(fix, r.enlace, puerto, e));
    EXPECT_EQ(fix.tiempo.hora, 10);
    EXPECT_EQ(fix.tiempo.segundos, 11);
    EXPECT_EQ(fix.tiempo.anyo, hoy.anyo);
    p.Desconecta(r.enlace);
  }
}

TEST_F(ProtocoloNMEA, TwoReceiversThroughOneProtocolKeepTheirOwnSentenceState) {
  Pty a, b;
  // Port a has a sounder and a three-sentence satellite group; port b has neither.
  std::string sa = Con_Checksum_Protocolo_nmea("SDDBT,12.5,M,,,,");
  std::string gsv[3];
  for (int i = 0; i < 3; i++)
    gsv[i] = Con_Checksum_Protocolo_nmea("GPGSV,3," + std::to_string(i + 1) + ",09,0" + std::to_string(i) + ",40,083,46");
  std::string gsvb = Con_Checksum_Protocolo_nmea("GPGSV,1,1,01,22,42,067,42");
  TVecDatosGPSActual va, vb;
  va.Ultimo().tiempo = vb.Ultimo().tiempo = TTempsUTC(2024, 5, 1, 12, 0, 0);  // dated already
  TErrorPr ea, eb;
  TEventoGPSMonitor ma, mb;
  std::thread ta([&] {
    a.Envia(sa + gsv[0] + gsv[1] + kGGA);
    EXPECT_TRUE(p.Pregunta_Datos_Actual(va, a.enlace, false, ea, ma));
    a.Envia(gsv[2] + kGGA);
    EXPECT_TRUE(p.Pregunta_Datos_Actual(va, a.enlace, false, ea, ma));
  });
  std::thread tb([&] {
    b.Envia(gsvb + kGGA);
    EXPECT_TRUE(p.Pregunta_Datos_Actual(vb, b.enlace, false, eb, mb));
    b.Envia(kGGA);
    EXPECT_TRUE(p.Pregunta_Datos_Actual(vb, b.enlace, false, eb, mb));
  });
  ta.join();
  tb.join();
  TDatosGPSActual& fa = va.Ultimo();
  TDatosGPSActual& fb = vb.Ultimo();
  EXPECT_NEAR(fa.posicion.altura, 12, 1e-6);
  EXPECT_NEAR(fb.posicion.altura, 545.4, 1e-3);
  auto sin_fin = [](const std::string& s) { return s.substr(1, s.size() - 1); };
  EXPECT_EQ(std::string(fa.vista_satelites.c_str()),
            "$" + sin_fin(gsv[0]) + "$" + sin_fin(gsv[1]) + "$" + sin_fin(gsv[2]));
  EXPECT_EQ(std::string(fb.vista_satelites.c_str()), "$" + sin_fin(gsvb));
  p.Desconecta(a.enlace);
  EXPECT_EQ(p.Estado_Puerto(&a.enlace).profundidad, -1);
  EXPECT_EQ(p.Estado_Puerto(&b.enlace).profundidad, -1);
}

TEST_F(ProtocoloNMEA, DetectsReceiversByWhatTheySend) {
  struct Case {
    const char* nombre;
    std::string flujo;
    const char* preferida;
    bool detectado;
    const char* error;
  };
  std::string vtg5, gga5;
  for (int i = 0; i < 5; i++) vtg5 += kVTG, gga5 += kGGA;
  const Case cases[] = {
      {"position", kVTG + kGGA, "", true, ""},
      {"satellites only", Con_Checksum_Protocolo_nmea("GPGSV,1,1,01,22,42,067,42"), "", true, ""},
      {"five without position", vtg5, "", false, "Error in NMEA sentence received"},
      {"GGA where RMC is wanted", gga5, "RMC", false, "Error in NMEA sentence received"},
      {"silence", "", "", false, " Error receiving NMEA, no message received! "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.nombre);
    Ajuste_Set_Str("TiempoReal", "Comanda_NMEA_MovingMap", k.preferida);
    Pty r;
    TDatosVersionGPS version;
    TEventoGPSMonitor monitor;
    TErrorPr e;
    std::thread t([&] {
      usleep(20000);  // after detection has emptied the buffers
      r.Envia(k.flujo);
    });
    EXPECT_EQ(p.Pregunta_Version(monitor, version, r.enlace, false, 14, e), k.detectado);
    t.join();
    EXPECT_STREQ(e.mensaje.c_str(), k.error);
    EXPECT_STREQ(version.version.c_str(), k.detectado ? "NMEA" : "");
  }
  Ajuste_Set_Str("TiempoReal", "Comanda_NMEA_MovingMap", "");
  // Persisting: nothing is read.
  Pty r;
  DString version;
  TErrorPr e;
  EXPECT_TRUE(p.Pregunta_Version(version, r.enlace, puerto, true, e));
  EXPECT_STREQ(version.c_str(), "NMEA");
}

TEST_F(ProtocoloNMEA, SendsPositionsAndWaypoints) {
  Pty r;
  TDatosGPSActual fix;
  fix.posicion = TPuntoGrados(11.5166667, 48.1173, 545.4f);
  fix.tiempo = TTempsUTC(2024, 3, 23, 12, 35, 19);
  fix.identidad = "KITE";
  ASSERT_TRUE(p.Envia_Punto(r.enlace, fix, false));
  std::string s = r.Recibe(100);
  ASSERT_EQ(s.substr(0, 8), "$GPGGAM,");
  size_t fin = s.find("\r\n");
  ASSERT_NE(fin, std::string::npos);
  EXPECT_NE(s.rfind(",KITE*", fin), std::string::npos) << s;
  EXPECT_EQ(s.substr(fin + 2, 7), "$GPRMC,");

  TBalizas lista(nullptr);
  for (const char* n : {"CUMBRE", "a,b*c"}) {
    TBaliza* w = new TBaliza(&lista);  // the list adopts it
    w->SetSubString(TBaliza::TXT_NOMBRE, n);
    w->posicion = TPuntoGrados(-3.5, 40.25, 0.0f);
    lista.Anyade(*w);
  }
  p.pausa_baliza_ms = 0;
  TEventoGPSMonitor monitor;
  p.Enviar_Balizas(monitor, lista, r.enlace);
  EXPECT_EQ(r.Recibe(60), Con_Checksum_Protocolo_nmea("GPWPL,4015.000,N,00330.000,W,CUMBRE") +
                              Con_Checksum_Protocolo_nmea("GPWPL,4015.000,N,00330.000,W,A B C"));
  TRuta ruta(nullptr);
  EXPECT_THROW(p.Enviar_Ruta(monitor, ruta, r.enlace), TErrorPr);

  // A track replayed: each point as GPGGA then GPRMC, with its altitude and time.
  auto tracks_propio = volgps_prueba::Nueva_Lista();
  VectorP<TVolGPS>& tracks = *tracks_propio;
  TVolGPS* v = volgps_prueba::Crea(nullptr);
  for (int i = 0; i < 2; i++) {
    auto* q = new TPuntVol;
    q->coord = TPuntoGrados(2.0, 41.5 + i * 0.25, 0.0f);
    q->SetAltura(100.0f + i);
    q->tiempo.segs = 1711197319 + i;
    volgps_prueba::Anyade_Punto(*v, *q, -1, false);
  }
  tracks.Anyade(*v);
  p.pausa_punto_ms = 0;
  p.Enviar_Tracks(monitor, tracks, r.enlace);
  EXPECT_EQ(r.Recibe(250),
            Con_Checksum_Protocolo_nmea("GPGGA,123519.000,4130.000,N,00200.000,E,1,5,0,100.0,M,0,M,0,0") +
                Con_Checksum_Protocolo_nmea("GPRMC,123519.000,A,4130.000,N,00200.000,E,,,230324,000.0,E") +
                Con_Checksum_Protocolo_nmea("GPGGA,123520.000,4145.000,N,00200.000,E,1,5,0,101.0,M,0,M,0,0") +
                Con_Checksum_Protocolo_nmea("GPRMC,123520.000,A,4145.000,N,00200.000,E,,,230324,000.0,E"));

  TProtocolo_Kenwood_Nmea k;
  EXPECT_STREQ(k.Nombre(), "Kenwood nmea");
  EXPECT_FALSE(k.Admites_Enviar_Balizas());
  EXPECT_TRUE(p.Admites_Enviar_Balizas());
}
