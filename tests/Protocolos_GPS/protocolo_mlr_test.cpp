// The MLR logger protocols: their commands and fixed answers, and the exchanges with a
// logger emulator (tests/Protocolos_GPS/emuladores/registrador_mlr.py) on a pseudo-terminal:
// identification, the track log as sentences, the binary track download while another
// thread reads the track, and the uploads.
#include "Protocolos_GPS/protocolo_mlr.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// The text of number n in the loaded language table, or "" when no table is loaded, so callers
// never follow a null pointer.
std::string Comm_Mlr(int n) { return PtrIdiomaDef ? PtrIdiomaDef->Comm[n].c_str() : ""; }

// The emulator in one mode, and our port opened on its device at 4800 bit/s.
class Registrador_Mlr {
 public:
  // Starts the emulator in the background with four arguments: the file where it writes its device
  // name, its log, the mode, and the file of points. The shell stores the pid, which the
  // destructor needs. Opening the port has to wait for the device name, so the steps cannot be
  // reordered.
  explicit Registrador_Mlr(const std::string& modo) {
    Carga_Tabla_Datums();
    Run("python3 '" + varno_test::SourceDir() + "/tests/Protocolos_GPS/emuladores/registrador_mlr.py' '" + dir.file("path") +
        "' '" + dir.file("log") + "' " + modo + " '" + dir.file("puntos") + "' >/dev/null 2>&1 & echo $! > '" +
        dir.file("pid") + "'");
    std::ifstream(dir.file("pid")) >> pid;
    varno_test::Espera_Hasta([&] { return access(dir.file("path").c_str(), 0) == 0; });
    std::string ruta;
    std::ifstream(dir.file("path")) >> ruta;
    puerto.SetDispositivo(ruta.c_str());
    // An empty device name or a failed Init leaves abierto false. A constructor cannot use
    // ASSERT_TRUE, so REQUIERE_EMULADOR checks the flag in the test.
    abierto = !ruta.empty() && puerto.Init(0, 4800, false);
    // The port is open at 4800, but this is the speed the binary downloads below are expected to
    // switch to.
    puerto.velocidad_configurada = 38400;
  }
  // The port closes before the emulator is stopped. The pid test matters because kill with 0 would
  // signal the whole process group of the tests. The members, and the directory with them, are
  // destroyed after this body.
  ~Registrador_Mlr() {
    puerto.Cierra();
    if (pid > 0) kill(pid, SIGTERM);
  }
  // The lines the logger got, each after the speed it came at.
  std::vector<std::string> Recibido() {
    // The emulator is a separate process; the pause gives it time to log the last command before
    // the file is read.
    usleep(200000);
    std::vector<std::string> r;
    std::ifstream f(dir.file("log"));
    for (std::string l; std::getline(f, l);) r.push_back(l);
    return r;
  }

  TempDir dir;
  int pid = 0;
  TPuertoCom puerto;
  bool abierto = false;
};

// A macro and not a function: ASSERT_TRUE returns from the function it stands in, so here it ends
// the test itself before a port that did not open is used.
#define REQUIERE_EMULADOR(r) \
  VARNO_REQUIRE_TOOL("python3"); \
  ASSERT_TRUE((r).abierto)

// The message of the TErrorPr thrown; "" when nothing was thrown.
std::string Error_De_Mlr(const std::function<void()>& f) {
  // Only TErrorPr is turned into text; another exception type goes on to the test framework. The
  // text is copied into the returned string before the exception object is gone.
  try {
    f();
  } catch (const TErrorPr& e) {
    return e.mensaje.c_str();
  }
  return "";
}

// Counts lines and not occurrences: a line holding the piece twice adds one, since the comparison
// gives 0 or 1.
int Cuenta_Mlr(const std::vector<std::string>& lineas, const std::string& trozo) {
  int n = 0;
  for (const std::string& l : lineas) n += l.find(trozo) != std::string::npos;
  return n;
}

}  // namespace

TEST(ProtocoloMlr, CommandsCarryTheSumOfTheirBytes) {
  // The sum takes in the dollar sign and the last comma, and is written as at least four hex
  // digits. For "$PMLR,06,00," the bytes add up to 0x02A9; with 58 in place of 06 the digits weigh
  // 7 more, hence 02B0. The byte E9 alone is -23, which needs eight digits. Its literal is split
  // in two because the hex escape would otherwise swallow the F digits after it.
  struct Caso {
    const char* prefijo;
    const char* completo;
  } casos[] = {
      {"$PMLR,58,00,", "$PMLR,58,00,02B0\r\n"},       {"$PMLR,06,00,", "$PMLR,06,00,02A9\r\n"},
      {"$PMLR,26,01,01,", "$PMLR,26,01,01,0339\r\n"}, {"$PMLR,24,02,0300,", "$PMLR,24,02,0300,039A\r\n"},
      {"$PMLR,24,02,0301,", "$PMLR,24,02,0301,039B\r\n"},
      // A byte above 127 counts negative.
      {"\xE9", "\xE9" "FFFFFFE9\r\n"},
  };
  for (const Caso& c : casos) {
    DString s(c.prefijo);
    TProtocolo_MLR_Nmea::Anyade_CS_mlr4(s);
    EXPECT_STREQ(s.c_str(), c.completo);
  }
  // The speed is chosen by the last field, and a speed without a code, 9600 here, gives an empty
  // command. The lines for 38400 and 4800 end in the same 0399 because 0101 and 0110 hold the same
  // digits: the sum does not see their order.
  struct Velocidad {
    int bits;
    const char* comanda;
  } velocidades[] = {{115200, "$PMLR,24,02,0103,039B\r\n"}, {57600, "$PMLR,24,02,0102,039A\r\n"},
                     {38400, "$PMLR,24,02,0101,0399\r\n"},  {19200, "$PMLR,24,02,0100,0398\r\n"},
                     {4800, "$PMLR,24,02,0110,0399\r\n"},   {9600, ""}};
  for (const Velocidad& v : velocidades) EXPECT_STREQ(TProtocoloMLR::Comanda_Track_Binario(v.bits).c_str(), v.comanda);
}

TEST(ProtocoloMlr, FixedAnswers) {
  TProtocolo_MLR_Nmea nmea;
  TProtocoloMLR mlr;
  EXPECT_STREQ(nmea.nombre.c_str(), "MLR nmea mode");
  EXPECT_STREQ(mlr.nombre.c_str(), "MLR");
  EXPECT_STREQ(mlr.codigo.c_str(), "MLR");
  // Never opened: the answers in this test must come without talking to a device.
  TPuertoCom puerto;
  EXPECT_EQ(mlr.Total_Paquetes(&puerto, 3), 8000);
  EXPECT_EQ(mlr.Total_Paquetes(nullptr, 0), 8000);
  // Without a port the logger cannot be asked, so the flag only raises the fixed answer from 8000
  // to 32000. PointCountsAskedOfTheLogger covers the flag together with an open port.
  mlr.pide_total = true;
  EXPECT_EQ(mlr.Total_Paquetes(nullptr, 0), 32000);
  Vector<int> v;
  int defecto = 0;
  DString nota;
  mlr.Obten_Velocidades(v, defecto, nota);
  EXPECT_EQ(v.Numero(), 2);
  EXPECT_EQ(defecto, 38400);
  // The sentence protocol offers 4800 as its default and also clears pide_total as a side effect
  // of being asked for its speeds.
  nmea.pide_total = true;
  nmea.Obten_Velocidades(v, defecto, nota);
  EXPECT_EQ(defecto, 4800);
  EXPECT_FALSE(nmea.pide_total);
  // 19200 and 38400 are kept; the other two requests, one above and one below them, both become
  // 38400.
  struct {
    int pedida, queda;
  } vs[] = {{57600, 38400}, {4800, 38400}, {19200, 19200}, {38400, 38400}};
  for (auto c : vs) {
    int x = c.pedida;
    mlr.Verifica_Velocidad_Tracks(x);
    EXPECT_EQ(x, c.queda) << c.pedida;
  }
  // With no port the waypoint download is allowed. With one, the version text stored in the port
  // decides: the SP24XC is accepted and the SP12 refused.
  EXPECT_TRUE(mlr.Admites_Bajar_Balizas(nullptr));
  puerto.version_dispositivo = "MLR SP24XC 2.70";
  EXPECT_TRUE(mlr.Admites_Bajar_Balizas(&puerto));
  puerto.version_dispositivo = "MLR SP12";
  EXPECT_FALSE(mlr.Admites_Bajar_Balizas(&puerto));
  EXPECT_EQ(Error_De_Mlr([&] { mlr.Apaga_GPS(puerto); }), "NOP");
  EXPECT_EQ(mlr.Baudios(&puerto, ORDEN_BAJAR_TRACKS), 4800);
  // texto is the number of the expected text in the language table, and previo tells whether the
  // order also has a message beforehand.
  struct {
    int orden, texto;
    bool previo;
  } ms[] = {{ORDEN_ENVIAR_TRACKS, 44, true}, {ORDEN_ENVIAR_MAPA_VECTORIAL, 44, true}, {ORDEN_BAJAR_RUTAS, 36, false},
            {ORDEN_BAJAR_TRACKS, 47, false}};
  for (auto c : ms) {
    // The "x" shows whether the call wrote to the text: Mensaje_Comanda_Previo must leave it as it
    // was when it returns false. When it returns true the text is number 44.
    DString t("x");
    EXPECT_TRUE(mlr.Mensaje_Comanda(nullptr, c.orden, t));
    EXPECT_EQ(std::string(t.c_str()), Comm_Mlr(c.texto));
    t = "x";
    EXPECT_EQ(mlr.Mensaje_Comanda_Previo(nullptr, c.orden, t), c.previo);
    EXPECT_EQ(std::string(t.c_str()), c.previo ? Comm_Mlr(44) : "x");
  }
}

TEST(ProtocoloMlr, Identification) {
  struct Caso {
    const char* modo;
    bool ok;
    const char* error, *version, *serie, *propietario;
  } casos[] = {
      {"id8", true, "", "SP24XC 2.70 VL1 B7", "12345", "PILOTO"},
      {"id4", true, "", "SP24XC 2.70", "antes", "antes"},
      {"id3", false, "Error MLR-18 > 3", "", "antes", "antes"},
      {"other", false, "Error MLR-16", "", "antes", "antes"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    Registrador_Mlr r(c.modo);
    REQUIERE_EMULADOR(r);
    TProtocoloMLR p;
    p.timeout_rx = 100;  // the line reader waits this long for the rest of every short line
    TEventoGPSMonitor monitor;
    TDatosVersionGPS v;
    // Marker values: a short or failed answer must leave both fields as they were, while the
    // version is filled in as soon as the answer is accepted.
    v.numero_serie = v.propietario = "antes";
    TErrorPr e;
    EXPECT_EQ(p.Pregunta_Version(monitor, v, r.puerto, false, ORDEN_VERSION, e), c.ok);
    EXPECT_STREQ(e.mensaje.c_str(), c.error);
    EXPECT_STREQ(v.version.c_str(), c.version);
    EXPECT_STREQ(v.numero_serie.c_str(), c.serie);
    EXPECT_STREQ(v.propietario.c_str(), c.propietario);
    std::vector<std::string> log = r.Recibido();
    // An assertion that stops the test, because the next lines index the first two entries. The
    // order counts: 06 is sent before 26, both at 4800.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "4800 $PMLR,06,00,02A9");
    EXPECT_EQ(log[1], "4800 $PMLR,26,01,01,0339");
  }
}

TEST(ProtocoloMlr, TrackLogAsSentences) {
  struct Caso {
    const char* modo;
    const char* error;
    int puntos;
  } casos[] = {
      {"log", "", 10},
      {"gap", "Error en el número de punto del track", 5},
      {"foreign", "No TR points received.", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    Registrador_Mlr r(c.modo);
    REQUIERE_EMULADOR(r);
    TProtocolo_MLR_Nmea p;
    p.timeout_rx = 100;
    TEventoGPSMonitor monitor;
    auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
    VectorP<TVolGPS>& tracks = *tracks_propio;
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    tracks.Anyade(*t);
    // A point from before the download. The expected counts of 10, 5 and 0 leave no room for it,
    // so the download must drop it even when it ends in an error. The "gap" case also shows that
    // points received before the error are kept.
    TPuntVol viejo;
    volgps_prueba::Anyade_Punto_cp(*t, viejo);
    EXPECT_EQ(Error_De_Mlr([&] { p.Bajar_Track(monitor, tracks, r.puerto, false, 0); }), c.error);
    ASSERT_EQ(volgps_prueba::NumeroPuntos(*t), c.puntos);
    // Each point lies a thousandth of a minute, 1/60000 of a degree or about 1.7e-5, north of the
    // one before. The tolerance is far smaller than that step, so a lost or swapped point would
    // show.
    for (int i = 0; i < c.puntos; i++) EXPECT_NEAR(volgps_prueba::Punto((*t), i).coord.Lat(), 41.5 + i / 60000.0, 2e-7);
  }
}

TEST(ProtocoloMlr, BinaryTrackDownloadWhileTheTrackIsDrawn) {
  Registrador_Mlr r("binary");
  REQUIERE_EMULADOR(r);
  TProtocoloMLR p;
  TEventoGPSMonitor monitor;
  auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
  VectorP<TVolGPS>& tracks = *tracks_propio;
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  tracks.Anyade(*t);
  // The map's painting: reads every point under the read lock while the download appends.
  std::atomic<bool> fin{false};
  std::atomic<int> vistas{0};
  // The inner braces release the lock before the sleep; holding it through the pause would keep
  // the download from appending. The sum is above zero only once points have arrived, so vistas
  // counts the readings that saw part of the track.
  std::thread pintor([&] {
    while (!fin) {
      {
        TThreadBlockElem lectura(volgps_prueba::Elem(*t), false, "test");
        double suma = 0;
        for (int i = 0; i < volgps_prueba::NumeroPuntos(*t); i++) suma +=volgps_prueba::Punto((*t), i).coord.Lat();
        if (suma > 0) vistas++;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  // The error is kept and checked after the join. Leaving the test with the thread still joinable
  // would end the whole program.
  std::string error = Error_De_Mlr([&] { p.Bajar_Track(monitor, tracks, r.puerto, false, 0); });
  fin = true;
  pintor.join();
  ASSERT_EQ(error, "");
  EXPECT_GT(vistas.load(), 0);

  std::ifstream f(r.dir.file("puntos"));
  int n = 0;
  // The emulator's own list of the points it sent is compared in order. Angles are in units of
  // 360/2^32 degrees, heights in tenths, and times are shifted by a fixed number of seconds. A
  // nonzero low half-byte of the flags means the point is not joined to the one before; the first
  // point is left out of that check, having none before it.
  for (long numero, tiempo, lat, lon, dm, banderas; f >> numero >> tiempo >> lat >> lon >> dm >> banderas; n++) {
    ASSERT_LT(n, volgps_prueba::NumeroPuntos(*t));
    const TPuntVol& q =volgps_prueba::Punto((*t), n);
    EXPECT_NEAR(q.coord.Lat(), lat * 360.0 / 4294967296.0, 1e-7) << n;
    EXPECT_NEAR(q.coord.Lon(), lon * 360.0 / 4294967296.0, 1e-7) << n;
    EXPECT_DOUBLE_EQ(q.tiempo.segs, 315964800.0 + tiempo) << n;
    EXPECT_NEAR(q.altura_gps, dm / 10.0, 1e-3) << n;
    // A new segment starts where the logger says so.
    if (n > 0) EXPECT_EQ((q.flags_punt.flags & TFlagsPunt::UNIDO) == 0, (banderas & 0x0F) != 0) << n;
  }
  // Needed because the loop would also pass on an empty file. The next check rules out extra
  // points in the track.
  EXPECT_EQ(n, 1000);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(*t), 1000);
  // The transfer ran at 38400 bit/s and the link is back at 4800.
  std::vector<std::string> log = r.Recibido();
  EXPECT_EQ(Cuenta_Mlr(log, "4800 $PMLR,24,02,0101,0399"), 1);
  EXPECT_EQ(Cuenta_Mlr(log, "switched 38400"), 1);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "4800 $PMLR,06,00,02A9");
  EXPECT_EQ(r.puerto.Velocidad(), 4800);
}

TEST(ProtocoloMlr, UploadsAsSentences) {
  Registrador_Mlr r("quiet");
  REQUIERE_EMULADOR(r);
  TProtocolo_MLR_Nmea p;
  p.pausa_baliza_ms = 0;
  TEventoGPSMonitor monitor;
  // Routes of 0, 5 and 6 waypoints: one, one and two GPRTE messages.
  int balizas = 0;
  // A message carries up to five names, so six waypoints spill one, W5, into a second message.
  // That gives 1 + 1 + 2 = 4 GPRTE lines, and the empty route still sends one.
  for (int n : {0, 5, 6}) {
    TRuta ruta(nullptr);
    for (int i = 0; i < n; i++) {
      TBaliza* b = new TBaliza(&ruta);
      b->SetSubString(TBaliza::TXT_NOMBRE, ("W" + std::to_string(i)).c_str());
      b->posicion = TPuntoGrados(2.25, 41.5 + i * 0.01, 0.0f);
      ruta.Anyade(*b);
    }
    p.Enviar_Ruta(monitor, ruta, r.puerto);
    balizas += n;
  }
  // A track of two stretches: two lines, each begun by a first vertex.
  auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
  VectorP<TVolGPS>& tracks = *tracks_propio;
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  tracks.Anyade(*t);
  for (int i = 0; i < 5; i++) {
    TPuntVol q;
    q.coord = TPuntoGrados(-3.5, 40.25 + i * 0.01, 600.0f);
    // Point 3 is cut from point 2, giving stretches of three and two points. The cast brings the
    // complement, which is computed as an int, back to the 16 bits of the flags.
    if (i == 3) q.flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
    volgps_prueba::Anyade_Punto_cp(*t, q);
  }
  p.Enviar_Tracks(monitor, tracks, r.puerto);
  // A vector map of one line of three vertices.
  TMapaVectorial mapa(nullptr);
  TPolilineaCoords* l = new TPolilineaCoords(&mapa.cjto);
  for (int i = 0; i < 3; i++) {
    TPuntoCoord q;
    q = TPuntoGrados(1.0 + i, 42.0, 0.0f);
    l->Anyade_Punto(q);
  }
  mapa.cjto.Anyade_Linea(*l);
  p.Enviar_MapaVectorial(monitor, r.puerto, mapa);
  std::vector<std::string> log = r.Recibido();
  EXPECT_EQ(Cuenta_Mlr(log, "$GPRTE,"), 4);
  EXPECT_EQ(Cuenta_Mlr(log, "$GPRTE,2,2,C,01,W5*"), 1);
  // 11 waypoints, 5 track points and 3 map vertices make 19. Of the last 8, three begin a line
  // (two stretches and the map line) and are marked FC; the other five are marked FA.
  EXPECT_EQ(Cuenta_Mlr(log, "$GPWPL,"), balizas + 5 + 3);
  EXPECT_EQ(Cuenta_Mlr(log, ",EEEEEEFC*"), 3);
  EXPECT_EQ(Cuenta_Mlr(log, ",EEEEEEFA*"), 5);
  // The last map vertex, 42 N 3 E, in degrees and minutes run together: two digits of degrees for
  // the latitude, three for the longitude.
  EXPECT_EQ(Cuenta_Mlr(log, "$GPWPL,4200.000,N,00300.000,E,EEEEEEFA*"), 1);
}

TEST(ProtocoloMlr, BinaryWaypointsAndPacketErrors) {
  {
    Registrador_Mlr r("wpt");
    REQUIERE_EMULADOR(r);
    TProtocoloMLR p;
    TEventoGPSMonitor monitor;
    TBalizas balizas(nullptr);
    ASSERT_EQ(Error_De_Mlr([&] { p.Bajar_Balizas(monitor, balizas, r.puerto); }), "");
    ASSERT_EQ(balizas.Numero(), 3);
    const char* nombres[] = {"CUMBRE", "AB C", "X"};
    for (int i = 0; i < 3; i++) {
      EXPECT_STREQ(balizas[i].Nombre(), nombres[i]);
      // 0x1C000000 is 28/256 of a turn, or 39.375 degrees, and each waypoint is 2000 units further
      // north, about 1.7e-4 degrees.
      EXPECT_NEAR(balizas[i].posicion.Lat(), (0x1C000000 + i * 2000) * 360.0 / 4294967296.0, 1e-7);
      EXPECT_NEAR(balizas[i].posicion.altura, 120.0 + i / 10.0, 1e-3);
    }
    std::vector<std::string> log = r.Recibido();
    EXPECT_EQ(Cuenta_Mlr(log, "4800 $PMLR,24,02,0301,039B"), 1);
    EXPECT_EQ(Cuenta_Mlr(log, "switched 38400"), 1);
    EXPECT_EQ(r.puerto.Velocidad(), 4800);
  }
  {
    // No retry after a packet error: the download ends with it, the link left at the
    // transfer speed until the next command restores it.
    Registrador_Mlr r("badpacket");
    REQUIERE_EMULADOR(r);
    TProtocoloMLR p;
    TEventoGPSMonitor monitor;
    auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
    // Starts empty, unlike in the tests above: the download must add the track itself. The points
    // received before the bad packet stay in it.
    VectorP<TVolGPS>& tracks = *tracks_propio;
    EXPECT_EQ(Error_De_Mlr([&] { p.Bajar_Track(monitor, tracks, r.puerto, false, 0); }), "Error MLR-4");
    ASSERT_EQ(tracks.Numero(), 1);
    EXPECT_EQ(volgps_prueba::NumeroPuntos(tracks[0]), 127);
    EXPECT_EQ(r.puerto.Velocidad(), 38400);
  }
}

TEST(ProtocoloMlr, RoutesAsSentences) {
  struct Caso {
    const char* modo;
    const char* error;
    int rutas;
  } casos[] = {{"routes", "", 1}, {"trroutes", "Data not received. Put GPS in mode modo 'WPT+RUTAS'", 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    Registrador_Mlr r(c.modo);
    REQUIERE_EMULADOR(r);
    TProtocoloMLR p;
    p.timeout_rx = 100;
    TEventoGPSMonitor monitor;
    VectorP<TRuta> rutas(1, 1);
    p.Restaura_NMEA(r.puerto);  // the logger starts sending
    EXPECT_EQ(Error_De_Mlr([&] { p.Bajar_Rutas(monitor, rutas, r.puerto); }), c.error);
    ASSERT_EQ(rutas.Numero(), c.rutas);
    // The error case has no route to index. The names checked are the first and the last, so the
    // second message must have been appended after the first.
    if (c.rutas) {
      // The two messages make one route; the stray continuation joined nothing.
      ASSERT_EQ(rutas[0].Numero(), 3);
      EXPECT_STREQ(rutas[0][0].Nombre(), "CUMBRE");
      EXPECT_STREQ(rutas[0][2].Nombre(), "ISLA");
    }
  }
}

TEST(ProtocoloMlr, PointCountsAskedOfTheLogger) {
  struct Caso {
    const char* modo;
    int track;
    const char* error;
    int puntos;
    const char* comanda;
  } casos[] = {
      {"count", 0, "", 1234, "4800 $PMLR,58,00,02B0"},
      {"count", 3, "", 77, "4800 $PMLR,58,02,0003,"},
      {"badcount", 0, "Error MLR-76", 0, "4800 $PMLR,58,00,02B0"},
  };
  for (const Caso& c : casos) {
    // The mode "count" appears twice, so the track number is needed to tell the cases apart in a
    // failure.
    SCOPED_TRACE(c.modo + std::to_string(c.track));
    Registrador_Mlr r(c.modo);
    REQUIERE_EMULADOR(r);
    TProtocoloMLR p;
    p.timeout_rx = 100;
    p.pide_total = true;
    // Stays 0 when the call throws, because the assignment is not reached; this is the count
    // expected for "badcount". Track 0 asks with 58,00 and track 3 with 58,02 and its number in
    // four digits, and the command must go out exactly once.
    int n = 0;
    EXPECT_EQ(Error_De_Mlr([&] { n = p.Total_Paquetes(&r.puerto, c.track); }), c.error);
    EXPECT_EQ(n, c.puntos);
    EXPECT_EQ(Cuenta_Mlr(r.Recibido(), c.comanda), 1);
  }
}
