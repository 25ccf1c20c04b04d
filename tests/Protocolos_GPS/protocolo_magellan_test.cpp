// The Magellan protocol against a receiver emulator (tests/Protocolos_GPS/emuladores/
// receptor_magellan.py) on a pseudo-terminal: identification, the three downloads, uploads
// and erasing; the receiver's refusals and silences.
#include "Protocolos_GPS/protocolo_magellan.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/codec_nmea_gps.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// The emulator in one mode, and our port opened on its device.
class Receptor {
 public:
  // modo goes to the emulator as its last argument and picks how it behaves; the tests here use
  // "normal", "tail", "unable" and "noise".
  explicit Receptor(const std::string& modo = "normal") {
    Carga_Tabla_Datums();
    Run("python3 '" + varno_test::SourceDir() + "/tests/Protocolos_GPS/emuladores/receptor_magellan.py' '" + dir.file("path") +
        "' '" + dir.file("log") + "' " + modo + " >/dev/null 2>&1 & echo $! > '" + dir.file("pid") + "'");
    std::ifstream(dir.file("pid")) >> pid;
    // The emulator starts on its own time, and its device can't be opened until it has written the
    // path.
    varno_test::Espera_Hasta([&] { return access(dir.file("path").c_str(), 0) == 0; });
    std::string ruta;
    std::ifstream(dir.file("path")) >> ruta;
    puerto.SetDispositivo(ruta.c_str());
    // Without a path Init isn't tried and abierto stays false, which REQUIERE_EMULADOR turns into
    // a failure of the test.
    abierto = !ruta.empty() && puerto.Init(0, 4800, false);
  }
  ~Receptor() {
    puerto.Cierra();
    // Zero means that no pid was read; passing it to kill would signal the test's own process
    // group.
    if (pid > 0) kill(pid, SIGTERM);
  }
  // The sentences the receiver got, once it has had time to take them.
  std::string Recibido() {
    // A fixed wait, because the number of sentences to come isn't known here. The log is then read
    // from its start, so a later call also returns what earlier operations sent.
    usleep(200000);
    std::ifstream f(dir.file("log"));
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  TempDir dir;
  int pid = 0;
  TPuertoCom puerto;
  bool abierto = false;
};

// cuerpo comes without "$" and "*", since the checksum covers just the text between them:
// "PMGNCMD,END" gives "$PMGNCMD,END*3D". No line ending is added, so the result can be searched
// for inside the log.
std::string Con_Checksum_Magellan(const std::string& cuerpo) {
  char b[8];
  std::snprintf(b, sizeof b, "*%02X", TComandaNMEA_Base::Calcula_Checksum(cuerpo.c_str(), (int)cuerpo.size()));
  return "$" + cuerpo + b;
}

// The message of the TErrorPr thrown; "(none)" when nothing was thrown.
std::string Error_De_Magellan(const std::function<void()>& f) {
  try {
    f();
  } catch (const TErrorPr& e) {
    // The returned std::string is built while e still exists, so the pointer from c_str() doesn't
    // outlive its text.
    return e.mensaje.c_str();
  }
  return "(none)";
}

// A macro and not a function, because a failed ASSERT returns from the function it stands in, and
// here that must be the test itself. The tool goes first, so that a missing python3 is reported as
// such and not as a port that didn't open.
#define REQUIERE_EMULADOR(r) \
  VARNO_REQUIRE_TOOL("python3"); \
  ASSERT_TRUE((r).abierto)

}  // namespace

TEST(ProtocoloMagellan, IdentificationAnswersAndAcknowledges) {
  Receptor r;
  REQUIERE_EMULADOR(r);
  TProtocoloMagellan p;
  p.timeout_rx = 100;  // the line reader waits this long for the rest of every short line
  TEventoGPSMonitor monitor;
  TDatosVersionGPS v;
  TErrorPr e;
  ASSERT_TRUE(p.ConectaP(monitor, r.puerto, v, ORDEN_VERSION, false, e)) << e.mensaje.c_str();
  // The model and the version fields of "PMGNVER,19,315,3.12", joined by a space.
  EXPECT_STREQ(v.version.c_str(), "315 3.12");
  std::string log = r.Recibido();
  // The version sentence is acknowledged with its own checksum.
  std::string ver = Con_Checksum_Magellan("PMGNVER,19,315,3.12");
  // The last two characters of the sentence are its checksum in hexadecimal. They travel as the
  // data of a PMGNCSM sentence, which then gets a checksum of its own.
  EXPECT_NE(log.find(Con_Checksum_Magellan("PMGNCSM," + ver.substr(ver.size() - 2))), std::string::npos) << log;
  // rfind with position 0 matches at the very start of the log: STOP has to go out before any
  // other sentence. Handshaking is then turned on before the version is asked for.
  EXPECT_EQ(log.rfind(Con_Checksum_Magellan("PMGNCMD,STOP"), 0), 0u) << log;
  EXPECT_LT(log.find("PMGNCMD,HANDON"), log.find("PMGNCMD,VERSION"));
}

TEST(ProtocoloMagellan, TheLineWaitIsTheProtocolsOwnElseTheSettings) {
  // Config is shared by the whole test program, so the setting is put back at the end.
  const int antes = Config.com.Comm_Timeout_Magellan.Get();
  struct {
    // A wait given to the constructor wins over the setting (60 and 300 give 300), a zero leaves
    // it to the setting (60 and 0 give 60), and with both at zero the result is 500.
    int ajuste, propio, esperado;
  } casos[] = {{500, 0, 500}, {60, 0, 60}, {60, 300, 300}, {0, 0, 500}};
  for (const auto& c : casos) {
    Config.com.Comm_Timeout_Magellan = c.ajuste;
    // The wait is settled in the constructor, so the setting has to be in place before the
    // protocol is built.
    TProtocoloMagellan p("Magellan", '$', c.propio);
    EXPECT_EQ(p.timeout_rx, c.esperado) << c.ajuste << " " << c.propio;
  }
  Config.com.Comm_Timeout_Magellan = antes;
}

TEST(ProtocoloMagellan, IdentificationWithoutTrafficOrAnswer) {
  // The test holds both ends of the pseudo-terminal, and maestro plays a receiver that never
  // speaks.
  int maestro, esclavo;
  char ruta[128];
  termios t;
  cfmakeraw(&t);
  ASSERT_EQ(openpty(&maestro, &esclavo, ruta, &t, nullptr), 0);
  TPuertoCom puerto;
  puerto.SetDispositivo(ruta);
  ASSERT_TRUE(puerto.Init(0, 4800, false));
  TProtocoloMagellan p;
  p.timeout_rx = 20;
  TEventoGPSMonitor monitor;
  TErrorPr e;
  {
    SCOPED_TRACE("real time: no question asked");
    TDatosVersionGPS v;
    ASSERT_TRUE(p.Pregunta_Version(monitor, v, puerto, false, ORDEN_TIEMPO_REAL, e));
    EXPECT_STREQ(v.version.c_str(), "Magellan");
    // Whatever the protocol wrote to the port would be readable on maestro. A result of 0 means
    // that 100 ms went by with nothing to read.
    pollfd f{maestro, POLLIN, 0};
    EXPECT_EQ(poll(&f, 1, 100), 0);  // nothing was sent
  }
  {
    SCOPED_TRACE("no answer");
    TDatosVersionGPS v;
    // Silence isn't a failure at this level: the call succeeds and leaves the version empty, so a
    // caller who needs to know whether the receiver answered must look at the version.
    EXPECT_TRUE(p.Pregunta_Version(monitor, v, puerto, false, ORDEN_VERSION, e));
    EXPECT_STREQ(v.version.c_str(), "");
  }
  {
    SCOPED_TRACE("closed port: an error, not an exception");
    // This port has no device and was never opened. ConectaP reports that through its result and
    // fallo, so its callers need no try block for it.
    TPuertoCom cerrado;
    TDatosVersionGPS v;
    TErrorPr fallo;
    EXPECT_FALSE(p.ConectaP(monitor, cerrado, v, ORDEN_VERSION, true, fallo));
    EXPECT_TRUE(fallo.Hay_Error());
    EXPECT_FALSE(fallo.recuperable);
  }
  {
    SCOPED_TRACE("USB port");
    TPuertoCom usb;
    // Set by hand, with no Init: the kind of port is enough for the refusal. The result is false
    // while the error stays empty, so Hay_Error alone doesn't tell that the connection failed.
    usb.puerto = TRscombase::PuertoUSB;
    TDatosVersionGPS v;
    TErrorPr vacio;
    EXPECT_FALSE(p.ConectaP(monitor, usb, v, ORDEN_VERSION, false, vacio));
    EXPECT_FALSE(vacio.Hay_Error());
  }
  puerto.Cierra();
  close(esclavo);
  close(maestro);
}

TEST(ProtocoloMagellan, TrackDownloadSplitsAtLongGaps) {
  Receptor r;
  REQUIERE_EMULADOR(r);
  TProtocoloMagellan p;
  p.timeout_rx = 100;  // the line reader waits this long for the rest of every short line
  TEventoGPSMonitor monitor;
  auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
  VectorP<TVolGPS>& tracks = *tracks_propio;
  p.Bajar_Track(monitor, tracks, r.puerto, false, 0);
  // A long gap doesn't open a second track. The four points stay in one, and the point after the
  // gap merely lacks the UNIDO flag that joins it to the one before; the next point has it again.
  ASSERT_EQ(tracks.Numero(), 1);
  TVolGPS& t = tracks[0];
  ASSERT_EQ(volgps_prueba::NumeroPuntos(t), 4);
  const bool unido[] = {true, true, false, true};  // the third comes 601 s after the second
  for (int i = 0; i < 4; i++) EXPECT_EQ((volgps_prueba::Punto(t, i).flags_punt.flags & TFlagsPunt::UNIDO) != 0, unido[i]) << i;
  EXPECT_NEAR(volgps_prueba::Punto(t, 0).coord.Lat(), 41.5, 1e-6);
  EXPECT_NEAR(volgps_prueba::Punto(t, 3).coord.Lon(), 2.266666667, 1e-6);
  EXPECT_DOUBLE_EQ(volgps_prueba::Punto(t, 2).tiempo.segs - volgps_prueba::Punto(t, 1).tiempo.segs, 601);
  std::string log = r.Recibido();
  // Handshaking must be off before the tracks are requested. If HANDOFF were never sent, find
  // would give npos, the largest value, and the comparison would fail.
  EXPECT_LT(log.find("PMGNCMD,HANDOFF"), log.find(Con_Checksum_Magellan("PMGNCMD,TRACK,2")));
}

TEST(ProtocoloMagellan, WaypointAndRouteDownloads) {
  Receptor r;
  REQUIERE_EMULADOR(r);
  TProtocoloMagellan p;
  p.timeout_rx = 100;  // the line reader waits this long for the rest of every short line
  TEventoGPSMonitor monitor;
  TBalizas balizas(nullptr);
  p.Bajar_Balizas(monitor, balizas, r.puerto);
  ASSERT_EQ(balizas.Numero(), 3);
  struct W {
    const char* nombre;
    double lat, lon;
  } ws[] = {{"CUMBRE", 41.5, 2.25}, {"REFUGIO", -33.875, -70.0125}, {"ISLA", 0.001, 179.99}};
  for (int i = 0; i < 3; i++) {
    EXPECT_STREQ(balizas[i].GetSubString(TBaliza::TXT_NOMBRE), ws[i].nombre);
    EXPECT_NEAR(balizas[i].posicion.Lat(), ws[i].lat, 1e-6);
    EXPECT_NEAR(balizas[i].posicion.Lon(), ws[i].lon, 1e-6);
  }
  // Every waypoint and the end are acknowledged, handshaking holding each one back.
  std::string log = r.Recibido();
  for (const char* s : {"PMGNWPL,4130.000,N,00215.000,E,0000120,M,CUMBRE,Top of hill,a", "PMGNCMD,END"}) {
    // x is the sentence as the receiver sends it; its last two characters are what the
    // acknowledgement has to repeat.
    std::string x = Con_Checksum_Magellan(s);
    EXPECT_NE(log.find(Con_Checksum_Magellan("PMGNCSM," + x.substr(x.size() - 2))), std::string::npos) << s;
  }

  // The route comes in two messages: one route with the waypoints of both.
  VectorP<TRuta> rutas(2, 2);
  p.Bajar_Rutas(monitor, rutas, r.puerto);
  ASSERT_EQ(rutas.Numero(), 1);
  ASSERT_EQ(rutas[0].Numero(), 3);
  for (int i = 0; i < 3; i++) EXPECT_STREQ(rutas[0][i].GetSubString(TBaliza::TXT_NOMBRE), ws[i].nombre);
}

TEST(ProtocoloMagellan, RouteContinuationWithoutItsStartBecomesARoute) {
  Receptor r("tail");
  REQUIERE_EMULADOR(r);
  TProtocoloMagellan p;
  p.timeout_rx = 100;
  TEventoGPSMonitor monitor;
  VectorP<TRuta> rutas(2, 2);
  p.Bajar_Rutas(monitor, rutas, r.puerto);
  // The message in this mode continues a route whose beginning never came. Its waypoint must
  // neither be lost nor need a route that is already there, so the reader makes a new one.
  ASSERT_EQ(rutas.Numero(), 1);
  ASSERT_EQ(rutas[0].Numero(), 1);
  EXPECT_STREQ(rutas[0][0].GetSubString(TBaliza::TXT_NOMBRE), "ISLA");
}

TEST(ProtocoloMagellan, RefusalsAndStrayLinesEndTransfers) {
  struct Caso {
    const char* modo;
    const char* error;
  } casos[] = {{"unable", "PMGNCMD,UNABLE"}, {"noise", "Error reading tracks, there are no PMGNTRK messages"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    Receptor r(c.modo);
    REQUIERE_EMULADOR(r);
    TProtocoloMagellan p;
    p.timeout_rx = 100;
    TEventoGPSMonitor monitor;
    TBalizas balizas(nullptr);
    auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
    VectorP<TVolGPS>& tracks = *tracks_propio;
    std::string e = Error_De_Magellan([&] {
      // The refusal is tried with waypoints and the stray lines with tracks.
      if (std::string(c.modo) == "unable")
        p.Bajar_Balizas(monitor, balizas, r.puerto);
      else
        p.Bajar_Track(monitor, tracks, r.puerto, false, 0);
    });
    // A refusal reaches the caller as the receiver's own words, without "$" and checksum. When
    // lines come but none is a track sentence, the message is the protocol's.
    EXPECT_EQ(e, c.error);
  }
  // A receiver that stops talking ends the download with the line base's error.
  int maestro, esclavo;
  char ruta[128];
  ASSERT_EQ(openpty(&maestro, &esclavo, ruta, nullptr, nullptr), 0);
  TPuertoCom mudo;
  mudo.SetDispositivo(ruta);
  ASSERT_TRUE(mudo.Init(0, 4800, false));
  TProtocoloMagellan p;
  // Nobody answers on this link, so a short wait keeps the test quick.
  p.timeout_rx = 10;
  TEventoGPSMonitor monitor;
  TBalizas balizas(nullptr);
  // Any TErrorPr will do here; the exact text belongs to the line base.
  EXPECT_NE(Error_De_Magellan([&] { p.Bajar_Balizas(monitor, balizas, mudo); }), "(none)");
  // A cancel ends a transfer, and an identification that got no version, with a recoverable error.
  monitor.cancelado = true;
  try {
    p.Bajar_Balizas(monitor, balizas, mudo);
    ADD_FAILURE() << "a cancelled download went on";
  } catch (const TErrorPr& e) {
    EXPECT_TRUE(e.recuperable);
  }
  TDatosVersionGPS v;
  TErrorPr e;
  // The same silence without a cancel gives true and an empty version, as an earlier test shows;
  // the cancelled monitor is what turns it into a failure.
  EXPECT_FALSE(p.Pregunta_Version(monitor, v, mudo, true, ORDEN_VERSION, e));
  EXPECT_TRUE(e.recuperable);
  mudo.Cierra();
  close(esclavo);
  close(maestro);
}

TEST(ProtocoloMagellan, UploadsAndErasing) {
  Receptor r;
  REQUIERE_EMULADOR(r);
  TProtocoloMagellan p;
  p.pausa_baliza_ms = p.pausa_punto_ms = 0;
  TEventoGPSMonitor monitor;
  TRuta ruta(nullptr);
  const char* nombres[] = {"ALFA", "BETA"};
  for (int i = 0; i < 2; i++) {
    TBaliza* w = new TBaliza(&ruta);
    w->SetSubString(TBaliza::TXT_NOMBRE, nombres[i]);
    // Longitude first. ALFA is at 2.25 east, 41.5 north, sent as 4130.000,N,00215.000,E; BETA is
    // one degree further east and one further south, sent as 4030.000,N,00315.000,E.
    w->posicion = TPuntoGrados(2.25 + i, 41.5 - i, 0.0f);
    ruta.Anyade(*w);
  }
  ruta.nombre = "R1";
  p.Enviar_Ruta(monitor, ruta, r.puerto);
  auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
  VectorP<TVolGPS>& tracks = *tracks_propio;
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  tracks.Anyade(*t);
  for (int i = 0; i < 3; i++) {
    TPuntVol q;
    q.coord = TPuntoGrados(-3.5, 40.25 + i * 0.01, 600.0f);
    q.tiempo = 1797638400.0 + i * 5;
    volgps_prueba::Anyade_Punto_cp(*t, q);
  }
  p.Enviar_Tracks(monitor, tracks, r.puerto);
  p.Borra_Track(r.puerto);
  p.Borra_Waypoints(r.puerto);
  p.Borra_Rutas(r.puerto);

  std::string log = r.Recibido();
  std::vector<std::string> lineas;
  std::istringstream s(log);
  for (std::string l; std::getline(s, l);) lineas.push_back(l);
  // Counts the lines that begin with the prefix. Expecting exactly one catches a sentence sent
  // twice as well as one that is missing.
  auto Cuenta = [&](const char* prefijo) {
    int n = 0;
    for (const std::string& l : lineas) n += l.rfind(prefijo, 0) == 0;
    return n;
  };
  EXPECT_EQ(Cuenta("$PMGNWPL,4130.000,N,00215.000,E,"), 1) << log;
  EXPECT_EQ(Cuenta("$PMGNWPL,4030.000,N,00315.000,E,"), 1) << log;
  EXPECT_EQ(Cuenta("$PMGNRTE,1,1,c,"), 1) << log;
  // The first point: 40.25 degrees is 40 and 15 minutes, and -3.5 becomes 3 and 30 minutes with a
  // W in place of the sign.
  EXPECT_EQ(Cuenta("$PMGNTRK,4015.000,N,00330.000,W,"), 1) << log;
  EXPECT_EQ(Cuenta("$PMGNTRK,"), 3) << log;
  for (const char* c : {"PMGNCMD,DELETE,TRACK", "PMGNCMD,DELETE,WAYPOINT", "PMGNCMD,DELETE,ROUTE"})
    EXPECT_EQ(Cuenta(Con_Checksum_Magellan(c).c_str()), 1) << c;
  // The route sentence names the waypoints sent before it.
  for (const std::string& l : lineas)
    if (l.rfind("$PMGNRTE", 0) == 0) {
      // The commas on both sides make it match the whole field, not a longer name that contains
      // this one.
      EXPECT_NE(l.find(",ALFA,"), std::string::npos) << l;
      EXPECT_NE(l.find(",BETA,"), std::string::npos) << l;
    }
}

namespace {

// A receiver mounted as a drive: the identification file and the three data folders.
struct Unidad {
  Unidad() {
    Carga_Tabla_Datums();
    // The uploads and downloads of a drive go through files, so the NMEA codec is registered
    // before any of them.
    Registra_Codec_NMEA();
    for (const char* c : {"USBTRANS", "rutas", "tracks", "wpts"}) mkdir(dir.file(c).c_str(), 0755);
    // The root ends in a slash while the three folders below don't; DriveIdentification also
    // passes its other folder to SmellDriveGPS with the slash.
    p.raiz_unidad = (dir.path() + "/").c_str();
    p.carpeta_rutas = dir.file("rutas").c_str();
    p.carpeta_tracks = dir.file("tracks").c_str();
    p.carpeta_balizas = dir.file("wpts").c_str();
  }
  TempDir dir;
  TProtocoloMagellan p;
  TPuertoCom puerto;  // never opened: a drive needs no link
  TEventoGPSMonitor monitor;
};

}  // namespace

TEST(ProtocoloMagellan, DriveIdentification) {
  Unidad u;
  TDatosVersionGPS v;
  TErrorPr e;
  // The folder exists but the identification file doesn't yet. That error is recoverable and names
  // the file it looked for.
  EXPECT_FALSE(u.p.Pregunta_Version(u.monitor, v, u.puerto, false, ORDEN_VERSION, e));
  EXPECT_TRUE(e.recuperable);
  EXPECT_NE(std::string(e.mensaje.c_str()).find("UNIT_ID.DAT"), std::string::npos) << e.mensaje.c_str();

  // The lines mix " = ", "=" and ": " as separators, and the file ends in a blank line; the reader
  // has to take them all. The version is then the model, the software version and the USB device
  // joined by spaces.
  WriteFile(u.dir.file("USBTRANS/UNIT_ID.DAT"), "Model = eXplorist 500\r\nSW Version=2.10\r\nUSB Device: 1\r\n"
                                                "Serial Number = 0123456\r\n\r\n");
  ASSERT_TRUE(u.p.Pregunta_Version(u.monitor, v, u.puerto, false, ORDEN_VERSION, e)) << e.mensaje.c_str();
  EXPECT_STREQ(v.version.c_str(), "eXplorist 500 2.10 1");
  EXPECT_STREQ(v.numero_serie.c_str(), "0123456");
  TStringNomFitx f;
  EXPECT_EQ(u.p.SmellDriveGPS(u.p.raiz_unidad.c_str(), f), 4);
  EXPECT_EQ(u.p.SmellDriveGPS(u.dir.file("wpts/").c_str(), f), 0);

  // A line with text but no separator is refused, unlike the blank line above, and the error isn't
  // recoverable as it was for the missing file.
  WriteFile(u.dir.file("USBTRANS/UNIT_ID.DAT"), "Model = x\nno separator here\n");
  TErrorPr mal;
  EXPECT_FALSE(u.p.Pregunta_Version(u.monitor, v, u.puerto, false, ORDEN_VERSION, mal));
  EXPECT_FALSE(mal.recuperable);

  TVecDatosGPSActual fixes;
  // A drive gives no live positions, so this request throws instead of filling fixes. The text is
  // compared letter by letter and has to change together with the protocol's.
  EXPECT_EQ(Error_De_Magellan([&] { u.p.Pregunta_Datos_Actual(fixes, u.puerto, false, e, u.monitor); }),
            "You must swich your GPS to nmea mode to make this operation");
}

TEST(ProtocoloMagellan, DriveUploadsTakeFreeNamesAndReadBack) {
  Unidad u;
  struct Vacio {
    std::function<void()> f;
    const char* error;
  } vacios[] = {{[&] { TBalizas b(nullptr); u.p.Bajar_Balizas(u.monitor, b, u.puerto); }, "Threre are no waypoints in this GPS"},
                {[&] { VectorP<TRuta> r(1, 1); u.p.Bajar_Rutas(u.monitor, r, u.puerto); }, "Threre are no routes in this GPS"}};
  // Runs before the first upload, while the folders are still empty; after it these calls would
  // find files.
  for (const Vacio& v : vacios) EXPECT_EQ(Error_De_Magellan(v.f), v.error);

  TBalizas lista(nullptr);
  TBaliza* w = new TBaliza(&lista);
  w->SetSubString(TBaliza::TXT_NOMBRE, "CUMBRE");
  w->posicion = TPuntoGrados(2.25, 41.5, 120.0f);
  lista.Anyade(*w, -1, false);
  u.p.Enviar_Balizas(u.monitor, lista, u.puerto);
  u.p.Enviar_Balizas(u.monitor, lista, u.puerto);  // the first file is kept
  EXPECT_EQ(access(u.dir.file("wpts/Waypoints.upt").c_str(), 0), 0);
  EXPECT_EQ(access(u.dir.file("wpts/Waypoints_1.upt").c_str(), 0), 0);
  // The name of the file is chosen for the upload alone; the caller's list stays unnamed.
  EXPECT_STREQ(lista.nombre.c_str(), "");
  TBalizas leidas(nullptr);
  u.p.Bajar_Balizas(u.monitor, leidas, u.puerto);
  // The download reads every waypoint file in the folder: one waypoint from each of the two files.
  ASSERT_EQ(leidas.Numero(), 2);
  EXPECT_NEAR(leidas[1].posicion.Lat(), 41.5, 1e-6);

  TRuta ruta(nullptr);
  for (int i = 0; i < 2; i++) {
    TBaliza* b = new TBaliza(&ruta);
    b->SetSubString(TBaliza::TXT_NOMBRE, i ? "BETA" : "ALFA");
    b->posicion = TPuntoGrados(2.25 + i, 41.5, 0.0f);
    ruta.Anyade(*b);
  }
  ruta.nombre = "/somewhere/Cima.rte";  // the file it was read from: only its name counts
  u.p.Enviar_Ruta(u.monitor, ruta, u.puerto);
  EXPECT_EQ(access(u.dir.file("rutas/Cima.rte").c_str(), 0), 0);
  VectorP<TRuta> rutas(1, 1);
  u.p.Bajar_Rutas(u.monitor, rutas, u.puerto);
  // One file gives one route, with both waypoints in it.
  ASSERT_EQ(rutas.Numero(), 1);
  EXPECT_EQ(rutas[0].Numero(), 2);

  auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
  VectorP<TVolGPS>& tracks = *tracks_propio;
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  tracks.Anyade(*t);
  for (int i = 0; i < 3; i++) {
    TPuntVol q;
    q.coord = TPuntoGrados(-3.5, 40.25 + i * 0.01, 600.0f);
    // Steps of 3725 s make the whole track last 2 * 3725 = 7450 s, which is 2 h 4 min 10 s, so
    // hours, minutes and seconds all show in the text of the list.
    q.tiempo = 1797638400.0 + i * 3725;
    volgps_prueba::Anyade_Punto_cp(*t, q);
  }
  u.p.Enviar_Tracks(u.monitor, tracks, u.puerto);
  EXPECT_EQ(access(u.dir.file("tracks/Track.log").c_str(), 0), 0);
  TVectorTracksDisp disp;
  u.p.Obten_Lista_Tracks_Disponibles(u.puerto, disp);
  ASSERT_EQ(disp.Numero(), 1);
  std::string texto = disp[0].nombre.c_str();
  EXPECT_NE(texto.find("  "), std::string::npos) << texto;
  EXPECT_NE(texto.find("02:04:10"), std::string::npos) << texto;  // 7450 s
  auto bajados_propio = volgps_prueba::Nueva_Lista(1, 1);
  VectorP<TVolGPS>& bajados = *bajados_propio;
  u.p.Bajar_Track(u.monitor, bajados, u.puerto, false, 0);
  ASSERT_EQ(bajados.Numero(), 1);
  // The gaps here are over an hour long, and the points still come back as one track.
  EXPECT_EQ(volgps_prueba::NumeroPuntos(bajados[0]), 3);
}
