// Waypoint, route and track uploads to the Garmin device emulator, read back with our own
// downloads, and the device commands that set its clock and switch it off.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/garmin/protocolo_garmin.h"
#include "Protocolos_GPS/puerto_com.h"
#include "tests/Protocolos_GPS/garmin/garmin_emulador_prueba.h"
#include "tests/Protocolos_GPS/log_principal_prueba.h"

namespace {

constexpr double kT = 1711197319;

// An emulator with our protocol already connected to it. The constructor leaves the result of the
// handshake in conectado, since ASSERT macros cannot be used in a constructor; the tests assert it
// before going on.
class Dispositivo_Envios : public EmuladorGarmin {
 public:
  explicit Dispositivo_Envios(const std::string& opciones = "") : EmuladorGarmin(opciones), opciones(opciones) {
    GarminIcons.Init();
    puerto.SetDispositivo(enlace.c_str());
    puerto.Init(0, 9600, false);
    TDatosVersionGPS v;
    TErrorPr error;
    conectado = protocolo.ConectaP(monitor, puerto, v, ORDEN_TIEMPO_REAL, false, error);
    // Taken after the handshake, so that Pids skips the packets of the connection and a test sees
    // just those of its own orders.
    inicio_log = varno_test::ReadFile(log).size();
  }
  // Closes our end first; the emulator of the base class is torn down after this body.
  ~Dispositivo_Envios() { puerto.Cierra(); }
  // The ids of the packets the device received since the connection, acknowledgements left out.
  std::vector<int> Pids() const {
    std::istringstream t(varno_test::ReadFile(log).substr(inicio_log));
    std::vector<int> r;
    std::string rx, datos;
    int pid;
    // An entry is read as three fields separated by blanks: a word, the decimal packet id and the
    // data. Reading stops at the first entry that does not fit, such as one cut short at the end.
    while (t >> rx >> pid >> datos)
      if (pid != 6) r.push_back(pid);
    return r;
  }
  // Kept so that a test can tell whether the running device already has the options its next case
  // needs.
  std::string opciones;
  TPuertoCom puerto;
  TProtocoloGarmin protocolo;
  TEventoGPSMonitor monitor;
  bool conectado = false;
  size_t inicio_log = 0;
};

// Answers the question before a track upload; restores the previous answer on leaving.
class Respuesta {
 public:
  explicit Respuesta(bool (*fn)(DString&)) : antes(fn_Pregunta_Nombre_Track_Garmin) {
    fn_Pregunta_Nombre_Track_Garmin = fn;
    // The callbacks are plain function pointers with no object behind them, so the count is static
    // and has to be reset here for each new guard. propuesto is not reset and keeps the last name
    // proposed.
    preguntado = 0;
  }
  ~Respuesta() { fn_Pregunta_Nombre_Track_Garmin = antes; }
  static bool Nombra(DString& nombre) {
    preguntado++;
    // The proposal is saved before the next line replaces it. SUBIDO is then the name the track
    // must bear when it is downloaded.
    propuesto = nombre.c_str();
    nombre = "SUBIDO";
    return true;
  }
  static bool Cancela(DString&) {
    preguntado++;
    return false;
  }
  static int preguntado;
  static std::string propuesto;

 private:
  bool (*antes)(DString&);
};
int Respuesta::preguntado = 0;
std::string Respuesta::propuesto;

// Latitude comes before longitude here, the reverse of TPuntoGrados.
TBaliza* Baliza_Envios(const char* nombre, double lat, double lon, float altura) {
  TBaliza* w = new TBaliza;
  w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
  w->posicion = TPuntoGrados(lon, lat);
  w->posicion.altura = altura;
  return w;
}

// Two segments of three points, 10 s apart, at -20 m.
TVolGPS* Track(const char* fichero) {
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  volgps_prueba::nombre(*t) = fichero;
  for (int i = 0; i < 6; i++) {
    TPuntVol* p = new TPuntVol;
    p->coord = TPuntoGrados(2.1 + i * 0.001, 41.3 + i * 0.001);
    p->SetAlturaGPS(-20);
    p->tiempo = kT + 10 * i;
    // Only points 0 and 3 lack UNIDO, as i % 3 is 0 for them; they open the segments 0-2 and 3-5.
    p->flags_punt.flags = TFlagsPunt::VALIDO | (i % 3 ? TFlagsPunt::UNIDO : 0);
    volgps_prueba::Anyade_Punt(*t, *p, false, false);
  }
  return t;
}

bool Unido(const TPuntVol& p) { return (p.flags_punt.flags & TFlagsPunt::UNIDO) != 0; }

std::string Texto_Comm(int n) { return TProtocoloGarmin::Texto_Comm(n); }

// One device takes waypoints, a route and a track over a single connection, and only then are the
// three downloaded, so an upload that disturbed an earlier one would show up.
TEST(ProtocoloGarminEnvios, UploadsComeBackFromTheDevice) {
  Respuesta r(Respuesta::Nombra);
  Dispositivo_Envios gps;
  ASSERT_TRUE(gps.conectado);

  TBalizas balizas(nullptr);
  balizas.Anyade(*Baliza_Envios("ALFA", 41.5, 2.25, 100));
  balizas.Anyade(*Baliza_Envios("BAJO", 31.5, 35.5, -20));
  gps.protocolo.Enviar_Balizas(gps.monitor, balizas, gps.puerto);

  TRuta ruta(nullptr);
  ruta.nombre = "/rutas/IDA.rte";
  for (int i = 0; i < 3; i++) {
    const std::string n = "R" + std::to_string(i);
    ruta.Anyade(*Baliza_Envios(n.c_str(), 41 + i * 0.01, 2, 10));
  }
  // The number of packets logged so far marks where the route begins; the slice compared below
  // leaves out the waypoint upload before it.
  const size_t antes_ruta = gps.Pids().size();
  gps.protocolo.Enviar_Ruta(gps.monitor, ruta, gps.puerto);
  const std::vector<int> pids = gps.Pids();
  // An A201 device: each route waypoint followed by its link.
  EXPECT_EQ(std::vector<int>(pids.begin() + antes_ruta, pids.end()),
            (std::vector<int>{27, 29, 30, 98, 30, 98, 30, 98, 12}));
  EXPECT_EQ(gps.Recibidos("27 0400"), 1);

  auto tracks_propio = volgps_prueba::Nueva_Lista();
  VectorP<TVolGPS>& tracks = *tracks_propio;
  tracks.Anyade(*Track("/tracks/MIO.trk"));
  gps.protocolo.Enviar_Tracks(gps.monitor, tracks, gps.puerto);
  EXPECT_EQ(Respuesta::preguntado, 1);
  // The proposal is the file name without directory and extension.
  EXPECT_EQ(Respuesta::propuesto, "MIO");
  EXPECT_STREQ(volgps_prueba::nombre(tracks[0]).c_str(), "/tracks/MIO.trk");  // its own name restored
  EXPECT_EQ(gps.Recibidos("12 0600"), 3);  // after waypoints, route and track alike

  TBalizas bajadas(nullptr);
  gps.protocolo.Bajar_Balizas(gps.monitor, bajadas, gps.puerto);
  ASSERT_EQ(bajadas.Numero(), 2);
  EXPECT_STREQ(bajadas[1].GetSubString(TBaliza::TXT_NOMBRE), "BAJO");
  EXPECT_NEAR(bajadas[1].posicion.altura, -20, 1e-3);
  // Both sides are in the encoded units of TPuntoCoord, so the tolerance of 1.5 is in those units
  // too, not in degrees.
  EXPECT_NEAR(bajadas[1].posicion.lat, TPuntoCoord::Codifica(31.5), 1.5);

  VectorP<TRuta> rutas;
  gps.protocolo.Bajar_Rutas(gps.monitor, rutas, gps.puerto);
  ASSERT_EQ(rutas.Numero(), 1);
  ASSERT_EQ(rutas[0].Numero(), 3);
  EXPECT_STREQ(rutas[0][2].GetSubString(TBaliza::TXT_NOMBRE), "R2");

  auto vuelta_propio = volgps_prueba::Nueva_Lista();
  VectorP<TVolGPS>& vuelta = *vuelta_propio;
  // The download is handed a list that already holds one empty track and must fill that one;
  // adding another would break the count checked below.
  vuelta.Anyade(*volgps_prueba::Crea(nullptr));
  gps.protocolo.Bajar_Track(gps.monitor, vuelta, gps.puerto, true, 0);
  ASSERT_EQ(vuelta.Numero(), 1);
  const TVolGPS& t = vuelta[0];
  EXPECT_STREQ(volgps_prueba::nombre_gps(t).c_str(), "SUBIDO");
  ASSERT_EQ(volgps_prueba::puntos(t).Numero(), 6);
  for (int i = 0; i < 6; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(volgps_prueba::puntos(t)[i].tiempo.segs, (int64_t)kT + 10 * i);
    EXPECT_NEAR(volgps_prueba::puntos(t)[i].altura_gps, -20, 1e-3);
    // Segment breaks must survive the round trip: false for points 0 and 3, true for the other
    // four.
    EXPECT_EQ(Unido(volgps_prueba::puntos(t)[i]), i % 3 != 0);
  }
}

// Nothing reaches the device unless someone agreed to the upload; a device that does not
// name its tracks is not asked about it.
TEST(ProtocoloGarminEnvios, TrackUploadOnlyWithConsent) {
  struct Caso {
    const char* nombre;
    const char* opciones;
    bool (*fn)(DString&);
    // Packet ids expected after the connection; empty means that the upload must not start. The
    // last case expects 27, one 34 for each of the six points of Track, and 12, even though its
    // callback would refuse.
    std::vector<int> pids;
  } casos[] = {
      {"nobody to ask", "", nullptr, {}},
      {"cancelled", "", Respuesta::Cancela, {}},
      {"no track header", "--caps 'P000 L001 A010 A100 D108 A201 D202 D108 D210 A300 D301 A600 D600'",
       Respuesta::Cancela, {27, 34, 34, 34, 34, 34, 34, 12}},
  };
  // Kept between cases. The first two have the same options and share one device, which works
  // because neither may leave a packet in the log; the third starts its own.
  std::unique_ptr<Dispositivo_Envios> gps;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Respuesta r(c.fn);
    // opciones is a std::string, so this compares the text and not the pointers. The new device is
    // built and connected before reset destroys the old one.
    if (!gps || gps->opciones != c.opciones) gps.reset(new Dispositivo_Envios(c.opciones));
    ASSERT_TRUE(gps->conectado);
    auto tracks_propio = volgps_prueba::Nueva_Lista();
    VectorP<TVolGPS>& tracks = *tracks_propio;
    tracks.Anyade(*Track("/tracks/MIO.trk"));
    gps->protocolo.Enviar_Tracks(gps->monitor, tracks, gps->puerto);
    // There is no event to wait for when nothing should arrive, so a stray packet gets 100 ms to
    // reach the log.
    if (c.pids.empty()) usleep(100000);
    EXPECT_EQ(gps->Pids(), c.pids);
    // Only the cancelled case asks: the first has no callback, and the third expects packets and
    // so no question.
    EXPECT_EQ(Respuesta::preguntado, c.pids.empty() && c.fn ? 1 : 0);
  }
}

// A point the device never takes, or a refused end of transfer, does not stop the upload,
// but the order fails saying what was lost.
TEST(ProtocoloGarminEnvios, LostPointsAndRefusedEndFailTheOrder) {
  struct Caso {
    const char* opciones;
    // In the first case the point at kT + 10 is lost, so the second one held is the one at kT +
    // 20. In the other the device keeps its own track, whose second point is at kT + 5.
    double segundo;  // the time of the second point the device then holds
    const char* detalle;
    const char* log;
    int reintentos;  // main-log lines of a point sent again
  } casos[] = {
      {"--sin-ack-punto 2", kT + 20, "Track 1: points not sent 2", "Track point sent again, try 9", 10},
      {"--sin-ack-completo", kT + 5, "Track 1: the end of the transfer was not acknowledged",
       "The end of the track transfer was not acknowledged", 0},
  };
  // The setting is global, so the usual value is saved here and put back at the end for the tests
  // that follow.
  const int timeout = Config.com.Comm_Timeout_Garmin;
  Config.com.Comm_Timeout_Garmin = 60;  // ten unanswered tries in well under a second
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.opciones);
    LogPrincipalPrueba log;
    Respuesta r(Respuesta::Nombra);
    Dispositivo_Envios gps(c.opciones);
    ASSERT_TRUE(gps.conectado);
    auto tracks_propio = volgps_prueba::Nueva_Lista();
    VectorP<TVolGPS>& tracks = *tracks_propio;
    tracks.Anyade(*Track("/tracks/MIO.trk"));
    std::string mensaje;
    try {
      gps.protocolo.Enviar_Tracks(gps.monitor, tracks, gps.puerto);
    } catch (const TErrorPr& e) {
      // Both texts go into one string for the searches below. If nothing is thrown it stays empty
      // and those searches fail.
      mensaje = std::string(e.mensaje.c_str()) + "|" + e.datos.c_str();
    }
    EXPECT_NE(mensaje.find(Texto_Comm(1)), std::string::npos) << mensaje;
    EXPECT_NE(mensaje.find(c.detalle), std::string::npos) << mensaje;
    const std::string texto = log.Texto();
    EXPECT_NE(texto.find(c.log), std::string::npos);
    int reintentos = 0;
    for (size_t p = texto.find("Track point sent again, try "); p != std::string::npos;
         p = texto.find("Track point sent again, try ", p + 1))
      reintentos++;
    EXPECT_EQ(reintentos, c.reintentos);
    EXPECT_EQ(gps.Recibidos("12 0600"), 1);  // the track was still finished

    // The download gets the usual wait back, as it has to succeed; the short one returns at the
    // end of the loop for the next case.
    Config.com.Comm_Timeout_Garmin = timeout;
    auto vuelta_propio = volgps_prueba::Nueva_Lista();
    VectorP<TVolGPS>& vuelta = *vuelta_propio;
    vuelta.Anyade(*volgps_prueba::Crea(nullptr));
    gps.protocolo.Bajar_Track(gps.monitor, vuelta, gps.puerto, true, 0);
    // An ASSERT, because point 1 is read on the next line.
    ASSERT_EQ(volgps_prueba::puntos(vuelta[0]).Numero(), 5);  // one point lost, or the device's own five kept
    EXPECT_EQ(volgps_prueba::puntos(vuelta[0])[1].tiempo.segs, (int64_t)c.segundo);
    Config.com.Comm_Timeout_Garmin = 60;
  }
  Config.com.Comm_Timeout_Garmin = timeout;
}

TEST(ProtocoloGarminEnvios, ClockAndSwitchOff) {
  TTempsUTC fecha(2024, 3, 23, 12, 35, 19);
  {
    // The block ends this device, port included, before the one that ignores the date is started.
    Dispositivo_Envios gps;
    ASSERT_TRUE(gps.conectado);
    gps.protocolo.Enviar_Fecha(gps.puerto, fecha);
    // The data is 2024-03-23 12:35:19 in hexadecimal, with the low byte first in the two-byte
    // fields: month 03, day 17 (23), year e807 (0x07e8, 2024), hour 0c00 (12), minute 23 (35) and
    // second 13 (19).
    EXPECT_EQ(gps.Recibidos("14 0317e8070c002313"), 1);
    gps.protocolo.Apaga_GPS(gps.puerto);
    EXPECT_EQ(gps.Recibidos_Al_Menos("10 0800", 1), 1);
  }
  Dispositivo_Envios gps("--sin-ack-fecha");
  ASSERT_TRUE(gps.conectado);
  const int timeout = Config.com.Comm_Timeout_Garmin;
  // Shortened only after the connection, so the handshake still runs with the usual wait.
  Config.com.Comm_Timeout_Garmin = 60;
  try {
    gps.protocolo.Enviar_Fecha(gps.puerto, fecha);
    // Records the failure without leaving the test, so the timeout is restored below in either
    // case.
    ADD_FAILURE() << "an unacknowledged date went through";
  } catch (const TErrorPr& e) {
    const std::string detalle = e.datos.c_str();
    EXPECT_NE(detalle.find("2024-03-23 12:35:19"), std::string::npos) << detalle;
    // The error must describe the date that was lost, not speak of a waypoint.
    EXPECT_EQ(detalle.find("baliza"), std::string::npos) << detalle;
  }
  Config.com.Comm_Timeout_Garmin = timeout;
}

// The command states follow what the device declared.
TEST(ProtocoloGarminEnvios, TrackUploadAndClockFollowTheCapabilities) {
  struct Caso {
    const char* caps;
    // The second and third rows each change one entry of the first: A302 in place of A301 takes
    // away only the track upload, and D601 in place of D600 only the clock.
    bool envia_track, pone_hora;
  } casos[] = {{"A301 D301 A600 D600", true, true}, {"A302 D301 A600 D600", false, true}, {"A301 D301 A600 D601", true, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caps);
    TProtocoloGarmin p;
    std::istringstream caps(c.caps);
    // No device is needed, as the capabilities are filled in directly. "A301" is split into the
    // letter A and the number 301.
    for (std::string e; caps >> e;) p.capacidades.SetProt(e[0], std::stoi(e.substr(1)));
    EXPECT_EQ(p.Admites_Enviar_Track(), c.envia_track);
    EXPECT_EQ(p.Admites_PonerEnHora(), c.pone_hora);
  }
}

}  // namespace
