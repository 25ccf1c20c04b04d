// The fixed-record flight instruments against an emulated instrument on a pseudo-terminal.
#include "Protocolos_GPS/protocolo_top.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"
#include "support/TestSupport.h"
#include "tests/Protocolos_GPS/puertos_prueba.h"

using namespace varno_test;

namespace {

// The instrument emulator, started in a mode; it acts once the port is open.
class Instrumento {
 public:
  // Start-up is a handshake through files in the temporary directory. The shell leaves the pid,
  // the emulator writes the path of its terminal, the port is opened on that path, and the empty
  // file "go" then lets the emulator act. Opening the port before "go" keeps the first packets
  // from being sent while nobody reads. If the path does not appear or the port does not open,
  // abierto stays false, and the tests assert it.
  explicit Instrumento(const std::string& modo) {
    Run("python3 '" + varno_test::SourceDir() + "/tests/Protocolos_GPS/emuladores/instrumento_top.py' '" + dir.path() + "' " +
        modo + " >/dev/null 2>&1 & echo $! > '" + dir.file("pid") + "'");
    std::ifstream(dir.file("pid")) >> pid;
    varno_test::Espera_Hasta([&] { return access(dir.file("path").c_str(), 0) == 0; });
    std::ifstream(dir.file("path")) >> ruta;
    puerto.SetDispositivo(ruta.c_str());
    abierto = !ruta.empty() && puerto.Init(0, 9600, false);
    puerto.SetTimeOutCaracteres(5);  // the emulator writes each packet at once
    WriteFile(dir.file("go"), "");
  }
  ~Instrumento() {
    puerto.Cierra();
    // A pid that could not be read is 0, and kill with 0 would reach the test's own process group.
    if (pid > 0) kill(pid, SIGTERM);
  }
  // The bytes that the emulator has received from our side, such as acknowledgements and uploads.
  // They are read in binary because packets contain zeros.
  std::string Log() {
    std::ifstream f(dir.file("log"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  TempDir dir;
  int pid = 0;
  std::string ruta;
  TPuertoCom puerto;
  bool abierto = false;
};

// Keeps each posted message as its number and two values, in order of arrival. The message is then
// handed to Libera_Mensaje, so a stored value that was a pointer may be compared or counted but
// must not be followed.
class Sink : public TEventoGPS {
 public:
  void Post_Message(unsigned m, uintptr_t a, uintptr_t b) override {
    std::lock_guard<std::mutex> g(c);
    mensajes.push_back({m, (long)(intptr_t)a, (long)(intptr_t)b});
    TEventoGPS::Libera_Mensaje(m, a, b);
  }
  // The call is virtual, so a message posted this way also passes through the override in
  // Cancela_Top.
  void Post_MessageNew(unsigned m, uintptr_t a, uintptr_t b) override { Post_Message(m, a, b); }
  // Gives the value pairs of one message number in the order they came. The tests call it after
  // the operation has returned; it does not take the lock.
  std::vector<std::vector<long>> De(unsigned m) {
    std::vector<std::vector<long>> r;
    for (auto& x : mensajes)
      if (x[0] == (long)m) r.push_back({x[1], x[2]});
    return r;
  }
  std::mutex c;
  std::vector<std::vector<long>> mensajes;
};

// A sink whose user cancels the monitor's operation as soon as a warning shows.
struct Cancela_Top : Sink {
  // Must be set before an operation starts, because the first error message writes through it. It
  // cannot be a constructor argument, as the monitor is itself built from the sink.
  TEventoGPSMonitor* m = nullptr;
  void Post_Message(unsigned msg, uintptr_t a, uintptr_t b) override {
    // The flag is raised before the message is recorded, so the operation finds itself cancelled
    // when the post returns.
    if (msg == TEventoGPS::MSG_ERROR) m->cancelado = true;
    Sink::Post_Message(msg, a, b);
  }
};

// The instrument's number of WGS 84, from the shipped table.
int Datum_Top() {
  Carga_Tabla_Datums();
  // The emulator gets this number on its command line, so its records name the datum by the value
  // in the shipped table and the tests need not repeat it.
  return Datums[Datums.Obten_Datum_Str("WGS 84")].num_top;
}

// 2026-12-19 hh:mm:ss local time, in UTC seconds.
double Local(int h, int m, int s) {
  TDifTemps dif;
  bool verano;
  Get_HoraLocal_Data(dif, verano);
  // The expected times follow the zone of the machine. One hour ahead of UTC, the difference is
  // -3600 and 10:00 local becomes 09:00 UTC.
  return TTemps(2026, 12, 19, h, m, s).Segs1970() + dif.segs;
}

// Runs f and gives back the TErrorPr it threw. When f ends normally the result is a fresh
// TErrorPr, for which Hay_Error is false. Other exceptions pass through and fail the test.
TErrorPr Error_De_Top(const std::function<void()>& f) {
  try {
    f();
  } catch (const TErrorPr& e) {
    return e;
  }
  return TErrorPr();
}

template <class P>
void Descarga(P& p, Instrumento& e, VectorP<TVolGPS>& tracks, TEventoGPSMonitor& monitor) {
  p.timeout_rx = 300;
  p.Bajar_Track(monitor, tracks, e.puerto, false, 0);
}

}  // namespace

TEST(ProtocoloTOP, WaypointPacketByteByByte) {
  // The 31 bytes are the mark at 0 to 3, the altitude at 5 and 6, the name filled with blanks at 7
  // to 17, latitude at 22 to 24, longitude at 25 to 27, the checksum at 28 and the line end. The
  // altitude of -20 goes out as 0.
  const std::string p = TProtocoloTOP::Paquete_Baliza("ABC", 46.5, -8.25, -20);
  ASSERT_EQ(p.size(), 31u);
  EXPECT_EQ(p.substr(0, 4), "@@WP");
  EXPECT_EQ((unsigned char)p[4], 193);
  EXPECT_EQ(p[5], 0);
  EXPECT_EQ(p[6], 0);
  EXPECT_EQ(p.substr(7, 11), "ABC        ");
  EXPECT_EQ(p.substr(18, 4), std::string("\x44\x45\x04\x00", 4));
  // 46.5° = 279000 hundredths of a minute = 0x0441D8; -8.25° = -49500 = 0xFF3EA4.
  EXPECT_EQ(p.substr(22, 6), std::string("\xD8\x41\x04\xA4\x3E\xFF", 6));
  // The checksum is the exclusive or of bytes 2 to 27: it leaves out the two leading @ and ends
  // with the longitude. A field added to the packet has to lie in this range to be covered.
  char x = 0;
  for (int i = 2; i < 28; i++) x ^= p[i];
  EXPECT_EQ(p[28], x);
  EXPECT_EQ(p.substr(29), "\r\n");
  // A high altitude goes most significant byte first; characters of 128 and above are dropped.
  const std::string q = TProtocoloTOP::Paquete_Baliza("N\xC3\xA9VE-TWELVE-X", 0, 0, 2500);
  // 2500 is 0x09C4. The coordinates go the other way round, least significant byte first.
  EXPECT_EQ((unsigned char)q[5], 0x09);
  EXPECT_EQ((unsigned char)q[6], 0xC4);
  // Both bytes of the accented letter go first, and what remains is then cut to 11 characters,
  // which loses the final X.
  EXPECT_EQ(q.substr(7, 11), "NVE-TWELVE-");
  EXPECT_EQ(TProtocoloTOP::Cabecera_Ruta(200), std::string("@@RT\xC8", 5) + (char)('R' ^ 'T' ^ 0xC8) + "\r\n");
}

TEST(ProtocoloTOP, HexAndSearchHelpers) {
  struct {
    const char* hex;
    int valor;
  } casos[] = {{"7F", 127}, {"80", -128}, {"FF", -1}, {"00FF", 255}, {"FFFF9C", -100},
               {"0441D8", 279000}, {"7FFFFFFF", 0x7FFFFFFF}, {"FFFFFFFF", -1}, {"", 0}};
  // The number of digits sets the width, and the top bit of that width is the sign. So "80" is
  // -128 while "00FF" is 255, and the six digits FFFF9C give 0xFFFF9C - 0x1000000 = -100. An empty
  // text gives 0.
  for (auto& c : casos) EXPECT_EQ(TProtocoloTOP::Lee_2sCPL(c.hex), c.valor) << c.hex;
  const char b[] = "xx@@WPyy";
  // The result is an index into the buffer, here 2, or -1 when the needle is not found.
  EXPECT_EQ(TProtocoloTOP::memnstr(b, 8, "@@WP", -1), 2);
  EXPECT_EQ(TProtocoloTOP::memnstr(b, 8, "@@RT", 4), -1);
  // The last start tried leaves one byte after the needle.
  EXPECT_EQ(TProtocoloTOP::memnstr(b, 6, "@@WP", 4), -1);
  EXPECT_EQ(TProtocoloTOP::Calcula_Checksum("OK", 2), 'O' ^ 'K');
}

TEST(ProtocoloTOP, WhatEachInstrumentOffers) {
  TProtocoloTOP top;
  TProtocoloTOP_Rapido rapido;
  TProtocoloAircotec_XC_MXP xc;
  struct {
    TProtocoloTOP* p;
    std::vector<int> velocidades;
    int defecto;
    int texto_track;  // second text of the track prompt; -1 the prompt is left as it was
  } casos[] = {{&top, {9600, 57600}, 9600, 35}, {&rapido, {19200, 57600, 115200}, 19200, 40}, {&xc, {19200, 57600}, 19200, -1}};
  for (auto& c : casos) {
    SCOPED_TRACE(c.p->Nom3().c_str());
    Vector<int> v(4, 4);
    int defecto = 0;
    DString nota = "kept";
    c.p->Obten_Velocidades(v, defecto, nota);
    ASSERT_EQ(v.Numero(), (int)c.velocidades.size());
    for (int i = 0; i < v.Numero(); i++) EXPECT_EQ(v[i], c.velocidades[i]);
    EXPECT_EQ(defecto, c.defecto);
    EXPECT_STREQ(nota.c_str(), "kept");
    EXPECT_EQ(c.p->Baudios(nullptr, ORDEN_BAJAR_TRACKS), -1);
    // Waypoint orders run at 9600 even on the instruments whose offered speeds start at 19200;
    // track orders give -1 in place of a speed.
    EXPECT_EQ(c.p->Baudios(nullptr, ORDEN_BAJAR_BALIZAS), 9600);
    DString t = "before";
    EXPECT_TRUE(c.p->Mensaje_Comanda(nullptr, ORDEN_BAJAR_TRACKS2, t));
    if (c.texto_track < 0) {
      EXPECT_STREQ(t.c_str(), "before");
    } else {
      DString esperado = Texto_Idioma("Comunicaciones", 34);
      esperado << Texto_Idioma("Comunicaciones", c.texto_track);
      EXPECT_STREQ(t.c_str(), esperado.c_str());
    }
    EXPECT_TRUE(c.p->Mensaje_Comanda(nullptr, ORDEN_ENVIAR_BALIZAS, t));
    EXPECT_STREQ(t.c_str(), Texto_Idioma("Comunicaciones", 38).c_str());
    // The false result marks an order without a prompt. The text is not checked here, as it still
    // holds the waypoint prompt from the call before.
    EXPECT_FALSE(c.p->Mensaje_Comanda(nullptr, ORDEN_TIEMPO_REAL, t));
    EXPECT_TRUE(c.p->Admites_Bajar_Rutas());
    EXPECT_FALSE(c.p->Admites_Enviar_Track());
    auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
    VectorP<TVolGPS>& tracks = *tracks_propio;
    TEventoGPSMonitor m;
    TPuertoCom puerto;
    // The port is not open, so the refusal cannot depend on the link. Track upload is refused with
    // a translated text, while switching the instrument off ends in the plain NOP.
    TErrorPr e = Error_De_Top([&] { c.p->Enviar_Tracks(m, tracks, puerto); });
    EXPECT_FALSE(e.recuperable);
    EXPECT_STREQ(e.mensaje.c_str(), Texto_Idioma("Comunicaciones", 30).c_str());
    e = Error_De_Top([&] { c.p->Apaga_GPS(puerto); });
    EXPECT_STREQ(e.mensaje.c_str(), "NOP");
  }
}

TEST(ProtocoloTOP, TenMinuteFlight) {
  const int datum = Datum_Top();
  ASSERT_GE(datum, 0);
  Instrumento e("flight 10 " + std::to_string(datum));
  ASSERT_TRUE(e.abierto);
  TProtocoloTOP p;
  Cancela_Top sink;  // the user cancels when the warning shows
  TEventoGPSMonitor monitor(&sink, nullptr);
  sink.m = &monitor;
  auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
  VectorP<TVolGPS>& tracks = *tracks_propio;
  Descarga(p, e, tracks, monitor);
  ASSERT_EQ(tracks.Numero(), 1);
  TVolGPS& t = tracks[0];
  // One point per second for ten minutes.
  ASSERT_EQ(volgps_prueba::NumeroPuntos(t), 600);
  ASSERT_FALSE(sink.De(TEventoGPS::MSG_START).empty());
  EXPECT_EQ(sink.De(TEventoGPS::MSG_START)[0][0], 660);
  // Every 20th point reports; the first value turns 3 once the track passes 180 points.
  auto progreso = sink.De(TEventoGPS::MSG_PROGRESO);
  // 600 / 20 = 30 reports. Report i comes at point 20 x (i + 1), so index 8 stands for 180 points
  // and index 9 for 200.
  ASSERT_EQ(progreso.size(), 30u);
  EXPECT_EQ(progreso[8], (std::vector<long>{0, 180}));
  EXPECT_EQ(progreso[9], (std::vector<long>{3, 200}));
  EXPECT_DOUBLE_EQ(volgps_prueba::Punto(t, 0).tiempo.segs, Local(10, 0, 0));
  EXPECT_DOUBLE_EQ(volgps_prueba::Punto(t, 599).tiempo.segs, Local(10, 9, 59));
  EXPECT_NEAR(volgps_prueba::Punto(t, 0).coord.Lat(), 46.5, 2e-7);
  EXPECT_NEAR(volgps_prueba::Punto(t, 0).coord.Lon(), 8.25, 2e-7);
  // Each point lies a hundredth of a minute further north, 1/6000 of a degree, so the last one has
  // moved 599/6000. The tolerance is far below that step, so a point out of place would be
  // noticed.
  EXPECT_NEAR(volgps_prueba::Punto(t, 599).coord.Lat(), 46.5 + 599 / 6000.0, 2e-7);
  EXPECT_FLOAT_EQ(volgps_prueba::Punto(t, 10).altura_gps, 1510);
  EXPECT_FLOAT_EQ(volgps_prueba::Punto(t, 10).vario, 1.0f);
  // The track holds metres per second and, further down, kelvin. The expected values are therefore
  // written as km/h divided by 3.6 and degrees Celsius plus 273.15.
  EXPECT_NEAR(volgps_prueba::Punto(t, 10).velocidad_aire, 40 / 3.6, 1e-4);
  EXPECT_NEAR(volgps_prueba::Punto(t, 10).velocidad, 30 / 3.6, 1e-4);
  EXPECT_EQ(volgps_prueba::Punto(t, 10).flags_punt.rumbo, 250);
  EXPECT_NEAR(volgps_prueba::Punto(t, 10).temperatura, 25.0 + 273.15, 1e-3);
  // The minute records set the wind on the point before them.
  EXPECT_NEAR(volgps_prueba::Punto(t, 59).viento_vel, 20 / 3.6, 1e-4);
  EXPECT_EQ(volgps_prueba::Punto(t, 59).viento_dir, 90);
  EXPECT_STREQ(volgps_prueba::despegue(t).c_str(), "ALTOTING");
  EXPECT_EQ(volgps_prueba::num_vuelo_libro(t), 10);
  EXPECT_EQ(volgps_prueba::altura_max_guardada(t), 2200);
  EXPECT_FLOAT_EQ(volgps_prueba::vario_max_guardado(t), 3.0f);
  EXPECT_FLOAT_EQ(volgps_prueba::vario_min_guardado(t), 2.0f);
  EXPECT_STREQ(volgps_prueba::serie_gps(t).c_str(), "1234");
  EXPECT_STREQ(volgps_prueba::id_logger(t).c_str(), "TOP");
  EXPECT_NE(std::string(volgps_prueba::modelo_gps(t).c_str()).find("Ver:21"), std::string::npos);
  EXPECT_TRUE(volgps_prueba::hora_local_propia(t));
}

TEST(ProtocoloTOP, TimeAndWindPullsBackAtMostSixPoints) {
  const int datum = Datum_Top();
  ASSERT_GE(datum, 0);
  struct {
    int segundo;                 // of the time-and-wind record after 10 points (last at :09)
    std::vector<int> esperados;  // seconds of the ten points afterwards
  } casos[] = {{6, {0, 1, 2, 3, 4, 5, 6, 6, 6, 6}}, {0, {0, 1, 2, 3, 0, 0, 0, 0, 0, 0}}};
  // The ten points are at :00 to :09. A record at :06 moves the three later points, 7 to 9, back
  // to :06. A record at :00 would concern nine points, but the correction stops after the last
  // six, so points 1 to 3 keep their times and 4 to 9 become :00.
  for (auto& c : casos) {
    SCOPED_TRACE(c.segundo);
    Instrumento e("pullback " + std::to_string(datum) + " " + std::to_string(c.segundo));
    ASSERT_TRUE(e.abierto);
    TProtocoloTOP p;
    TEventoGPSMonitor monitor;
    auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
    VectorP<TVolGPS>& tracks = *tracks_propio;
    Descarga(p, e, tracks, monitor);
    TVolGPS& t = tracks[0];
    ASSERT_EQ(volgps_prueba::NumeroPuntos(t), 10);
    for (int i = 0; i < 10; i++) EXPECT_DOUBLE_EQ(volgps_prueba::Punto(t, i).tiempo.segs, Local(10, 0, c.esperados[i])) << i;
    EXPECT_NEAR(volgps_prueba::Punto(t, 9).viento_vel, 20 / 3.6, 1e-4);
    EXPECT_EQ(volgps_prueba::Punto(t, 9).viento_dir, 90);
    // The wind belongs to the last point before the record; the one before it keeps 0.
    EXPECT_EQ(volgps_prueba::Punto(t, 8).viento_dir, 0);
  }
}

TEST(ProtocoloTOP, LateHeaderEndsTheDownload) {
  const int datum = Datum_Top();
  Instrumento e("late " + std::to_string(datum));
  ASSERT_TRUE(e.abierto);
  TProtocoloTOP p;
  TEventoGPSMonitor monitor;
  auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
  VectorP<TVolGPS>& tracks = *tracks_propio;
  TErrorPr err = Error_De_Top([&] { Descarga(p, e, tracks, monitor); });
  // A header in the wrong place counts as a broken transfer, so the caller may try again, unlike
  // after a refused operation or a cancel.
  EXPECT_TRUE(err.recuperable);
  EXPECT_STREQ(err.mensaje.c_str(), Texto_Idioma("Comunicaciones", 1).c_str());
  // rfind with position 0 matches at the beginning alone, so the data that follows the text is
  // left out of the comparison.
  EXPECT_EQ(std::string(err.datos.c_str()).rfind(" Header recibido no en primer lugar HDR00", 0), 0u) << err.datos.c_str();
}

TEST(ProtocoloTOP, CompactDownloadMayLoseItsLastTenPoints) {
  const int datum = Datum_Top();
  struct {
    // The emulator announces 100 points and sends this many. 95 leaves five missing and is
    // accepted with the 95 that came; 50 is too far short and raises the error.
    int enviados;
    bool falla;
  } casos[] = {{100, false}, {95, false}, {50, true}};
  for (auto& c : casos) {
    SCOPED_TRACE(c.enviados);
    Instrumento e("compact 100 " + std::to_string(c.enviados) + " " + std::to_string(datum));
    ASSERT_TRUE(e.abierto);
    TProtocoloTOP_Rapido p;
    p.timeout_rx = 20;
    TEventoGPSMonitor monitor;
    auto tracks_propio = volgps_prueba::Nueva_Lista(1, 1);
    VectorP<TVolGPS>& tracks = *tracks_propio;
    // Called directly, because Descarga would set timeout_rx back to 300.
    TErrorPr err = Error_De_Top([&] { p.Bajar_Track(monitor, tracks, e.puerto, false, 0); });
    if (c.falla) {
      EXPECT_STREQ(err.datos.c_str(), " Se han dejado de recibir paquetes");
      continue;
    }
    EXPECT_FALSE(err.Hay_Error()) << err.mensaje.c_str() << err.datos.c_str();
    TVolGPS& t = tracks[0];
    ASSERT_EQ(volgps_prueba::NumeroPuntos(t), c.enviados);
    // Short records are ten seconds apart from the header's local start.
    EXPECT_DOUBLE_EQ(volgps_prueba::Punto(t, 0).tiempo.segs, Local(10, 0, 0));
    // The tenth point is nine steps of ten seconds after the start: 90 s, or 10:01:30.
    EXPECT_DOUBLE_EQ(volgps_prueba::Punto(t, 9).tiempo.segs, Local(10, 1, 30));
    EXPECT_NEAR(volgps_prueba::Punto(t, 9).coord.Lat(), 46.5 + 9 / 6000.0, 2e-7);
    EXPECT_FLOAT_EQ(volgps_prueba::Punto(t, 9).altura_gps, 1500);
  }
}

TEST(ProtocoloTOP, RouteHeaderCountIsUnsigned) {
  Instrumento e("route 200");
  ASSERT_TRUE(e.abierto);
  TProtocoloTOP p;
  p.timeout_rx = 100;
  Cancela_Top sink;  // the user cancels when the warning shows
  TEventoGPSMonitor monitor(&sink, nullptr);
  sink.m = &monitor;
  VectorP<TRuta> rutas(1, 1);
  p.Bajar_Rutas(monitor, rutas, e.puerto);
  ASSERT_EQ(rutas.Numero(), 1);
  // 200 needs all eight bits of the count byte; read as a signed char it would be -56.
  ASSERT_EQ(rutas[0].Numero(), 200);
  EXPECT_STREQ(rutas[0][0].Nombre(), "R000");
  EXPECT_STREQ(rutas[0][199].Nombre(), "R199");
  // The tolerance is one hundredth of a minute, the unit in which waypoint packets carry their
  // coordinates.
  EXPECT_NEAR(rutas[0][199].posicion.Lat(), 45.199, 1 / 6000.0);
  EXPECT_FLOAT_EQ(rutas[0][199].posicion.altura, 299);
  // One message with this number for each waypoint of the route.
  EXPECT_EQ(sink.De(5674).size(), 200u);
}

TEST(ProtocoloTOP, RouteHeaderErrorsNameTheRoutePacket) {
  Instrumento e("route bad");
  ASSERT_TRUE(e.abierto);
  TProtocoloTOP p;
  p.timeout_rx = 100;
  TEventoGPSMonitor monitor;
  VectorP<TRuta> rutas(1, 1);
  // A wrong route header leaves Bajar_Rutas by an exception, so the caller cannot take it for an
  // instrument without routes.
  TErrorPr err = Error_De_Top([&] { p.Bajar_Rutas(monitor, rutas, e.puerto); });
  EXPECT_EQ(std::string(err.datos.c_str()).rfind("Wrong route message, not starting with @@RT @@WQ", 0), 0u)
      << err.datos.c_str();
}

TEST(ProtocoloTOP, WaypointsDownloadUntilThePacketsStop) {
  Instrumento e("waypoints");
  ASSERT_TRUE(e.abierto);
  TProtocoloTOP p;
  p.timeout_rx = 100;
  TEventoGPSMonitor monitor;
  TBalizas balizas(nullptr);
  // Silence is the normal end of the list: once nothing comes within timeout_rx, the call returns
  // with what it has instead of throwing.
  p.Bajar_Balizas(monitor, balizas, e.puerto);
  ASSERT_EQ(balizas.Numero(), 3);
  struct {
    const char* nombre;
    double lat, lon;
    float altura;
  } esperadas[] = {{"ALFA", 46.25, 8.5, 1200}, {"XRAY", -33.5, -70.25, 800}, {"GAMMA", 0.5, 179.5, 0}};
  for (int i = 0; i < 3; i++) {
    EXPECT_STREQ(balizas[i].Nombre(), esperadas[i].nombre);
    EXPECT_NEAR(balizas[i].posicion.Lat(), esperadas[i].lat, 1e-6);
    EXPECT_NEAR(balizas[i].posicion.Lon(), esperadas[i].lon, 1e-6);
    EXPECT_FLOAT_EQ(balizas[i].posicion.altura, esperadas[i].altura);
  }
  // Each packet was acknowledged.
  const std::string ok = std::string("@@OK") + (char)('O' ^ 'K') + "\r\n";
  const std::string log = e.Log();
  // Counts whole acknowledgements in what the emulator received. Their checksum covers the letters
  // O and K but not the leading @@.
  size_t n = 0;
  for (size_t i = log.find(ok); i != std::string::npos; i = log.find(ok, i + 1)) n++;
  EXPECT_EQ(n, 3u);
}

TEST(ProtocoloTOP, WaypointNameWithALaterXIsRefused) {
  Instrumento e("waypoints AXB");
  ASSERT_TRUE(e.abierto);
  TProtocoloTOP p;
  p.timeout_rx = 100;
  TBaliza w;
  bool cancelado = false, espera = false;
  // XRAY, with its X in front, passes in the download test. With the X inside the name, the packet
  // ends in the latitude check, and the caller gets an exception in place of a waypoint.
  TErrorPr err = Error_De_Top([&] { p.Bajar_Baliza(w, e.puerto, cancelado, espera); });
  EXPECT_EQ(std::string(err.datos.c_str()).rfind("Wrong coordinates received. y>90 ! ", 0), 0u) << err.datos.c_str();
}

TEST(ProtocoloTOP, RouteUploadSendsHeaderThenWaypoints) {
  Carga_Tabla_Datums();
  Instrumento e("receive");
  ASSERT_TRUE(e.abierto);
  TProtocoloTOP p;
  TEventoGPSMonitor monitor;
  TRuta ruta(nullptr);
  struct {
    const char* nombre;
    double lat, lon;
    float alt;
  } ws[] = {{"ABC", 46.5, -8.25, -20}, {"DEF", 45.0, 7.0, 850}, {"GHI", -12.5, 130.75, 15}};
  std::string esperado = TProtocoloTOP::Cabecera_Ruta(3);
  for (auto& w : ws) {
    TBaliza* b = new TBaliza(&ruta);
    b->SetSubString(TBaliza::TXT_NOMBRE, w.nombre);
    b->posicion = TPuntoGrados(w.lon, w.lat, w.alt);
    ruta.Anyade(*b);
    // The expected packet is built from the stored position read back in degrees. Storing rounds
    // the value, so the packet made from the table's own number could differ in its last unit.
    TPuntoGrados g;
    ASSERT_TRUE(b->posicion.A_Grados(g, -1));
    esperado += TProtocoloTOP::Paquete_Baliza(w.nombre, g.y, g.x, w.alt);
  }
  p.Enviar_Ruta(monitor, ruta, e.puerto);
  std::string log;
  // The emulator writes its log in its own process, so the test waits until enough bytes are
  // there. The comparison after it then shows any difference in content or order.
  varno_test::Espera_Hasta([&] { return (log = e.Log()).size() >= esperado.size(); });
  EXPECT_EQ(log, esperado);
}

TEST(ProtocoloTOP, RecordReaders) {
  Carga_Tabla_Datums();
  TProtocoloTOP p;
  // Header years: 90 and below are this century.
  struct {
    const char* anyo;
    int esperado;
  } anyos[] = {{"90", 2090}, {"91", 1991}, {"00", 2000}, {"99", 1999}};
  for (auto& c : anyos) {
    // Serial number and flight number are hexadecimal, so 0010 and FF are read as 16 and 255,
    // while date and times are decimal. The fields have fixed places, and the rest is filled up to
    // 79 characters.
    std::string h = std::string("HDR00") + "0010" + "V2" + "00" + "FF" + c.anyo + "0704" + "1230" + "1245" + "00" +
                    "X.0SITE-NAME-";
    h.resize(79, '-');
    TProtocoloTOP::TCabeceraTOP cab;
    p.Lee_Header(DString(h.c_str()), cab);
    TTemps t;
    t.SetSegs1970(cab.inicio);
    EXPECT_EQ(t.anyo, c.esperado) << c.anyo;
    EXPECT_EQ(cab.fin - cab.inicio, 15 * 60);
    EXPECT_EQ(cab.num_vuelo, 255);
    EXPECT_EQ(cab.serie, 16);
    // ".0" cuts the site name only after its first character.
    EXPECT_STREQ(cab.sitio.c_str(), "X");
  }
  std::string medianoche = "HDR0000100100FF261219" "2350" "0010" "00";
  medianoche.resize(79, '-');
  TProtocoloTOP::TCabeceraTOP cab;
  p.Lee_Header(DString(medianoche.c_str()), cab);
  // 00:10 is earlier in the day than 23:50, so the end is taken as the next day. Without that day
  // the flight would last -1420 minutes instead of 20.
  EXPECT_EQ(cab.fin - cab.inicio, 20 * 60);
  // Flight data: the flag bit 2 gives the vario's sign; ground speeds above 127 count whole km/h
  // from 64 up.
  struct {
    const char* vario_ias_gs;
    char flags;
    float vario, gs_kmh;
  } puntos[] = {{"190A7F", '2', 2.5f, 63.5f}, {"190A80", '0', -2.5f, 65}, {"FF00FF", 'F', 25.5f, 192}};
  for (auto& c : puntos) {
    std::string r = std::string("FFFF9C") + "000064" + "FFF6" + c.vario_ias_gs + "--" + "F10" + "--" + c.flags + "-";
    // The fields are found by their places alone, so a piece of the wrong length would shift those
    // behind it.
    ASSERT_EQ(r.size(), 31u);
    TPuntVol q;
    p.Lee_Flight_Data(DString(r.c_str()), q, -1);
    // Coordinates are signed hundredths of a minute: FFFF9C is -100, and 6000 of them make a
    // degree.
    EXPECT_NEAR(q.coord.Lat(), -100 / 6000.0, 2e-7);
    EXPECT_NEAR(q.coord.Lon(), 100 / 6000.0, 2e-7);
    EXPECT_FLOAT_EQ(q.altura_gps, -10);
    // Tenths of a metre per second without a sign: 0x19 is 25, so 2.5. Flags '2' and 'F' have the
    // bit and mean climbing; '0' lacks it and makes the same digits -2.5.
    EXPECT_FLOAT_EQ(q.vario, c.vario) << c.vario_ias_gs;
    // Up to 127 the byte counts halves, so 7F is 63.5 km/h. Above that each step is a whole one:
    // 80 gives 64 + 1 = 65 and FF gives 64 + 128 = 192.
    EXPECT_NEAR(q.velocidad * 3.6, c.gs_kmh, 1e-3) << c.vario_ias_gs;
    EXPECT_EQ(q.flags_punt.rumbo, 0x10);
    EXPECT_NEAR(q.temperatura, 0xF10 / 10.0 + 273.15, 1e-3);
  }
}

TEST(ProtocoloTOP, CompactRecordReaders) {
  Carga_Tabla_Datums();
  struct {
    bool version4;
    const char* cabecera;
    bool utc;
    const char* version;
    int puntos;
  } cabeceras[] = {{false, "@tn1230077--2612191000000001F4---", false, "123", 500},
                   // The fields keep their places: a four-character version runs into the serial.
                   {true, "@xc1230077--2612191000000001F4--------", true, "1230", 500}};
  for (auto& c : cabeceras) {
    TProtocoloTOP_Rapido p("compact", 0, 1000, "TOR", c.version4);
    TProtocoloTOP_Rapido::TCabeceraRapida h;
    p.Lee_Header(DString(c.cabecera), h);
    EXPECT_EQ(h.utc, c.utc);
    EXPECT_STREQ(h.version.c_str(), c.version);
    EXPECT_EQ(h.serie, 0x77);
    // The digits 0001F4 are hexadecimal for 500.
    EXPECT_EQ(h.puntos, c.puntos);
    // The start is the same for both headers, since it is the clock reading as written; utc tells
    // the caller which clock that was, and whether a local difference still has to be applied.
    EXPECT_DOUBLE_EQ(h.inicio, TTemps(2026, 12, 19, 10, 0, 0).Segs1970());
  }
  TProtocoloTOP_Rapido p;
  TProtocoloTOP_Rapido::TCabeceraRapida h;
  struct {
    const char* cabecera;
    const char* mensaje;  // empty: the length text
  } malas[] = {{"@tn123", ""}, {"@zz1230077--2612191000000001F4---", "Error en el inicio del header"}};
  for (auto& m : malas) {
    TErrorPr e = Error_De_Top([&] { p.Lee_Header(DString(m.cabecera), h); });
    EXPECT_TRUE(e.Hay_Error());
    // The wording is compared just for the wrong start. For the short header it is enough that
    // there is an error and that datos returns the header received.
    if (*m.mensaje) EXPECT_STREQ(e.mensaje.c_str(), m.mensaje);
    EXPECT_STREQ(e.datos.c_str(), m.cabecera);
  }
  // Long point records: seconds from the start and 1/400 minute (46.5° = 1116000 = 0x110760).
  TPuntVol q;
  int segundos = -1;
  p.Lee_Punto_Track(DString("L---003C--110760031B30004B---"), q, -1, segundos);
  // 003C is 60 seconds after the start in the header, so the time of a point needs that header as
  // well.
  EXPECT_EQ(segundos, 60);
  EXPECT_NEAR(q.coord.Lat(), 46.5, 2e-7);
  // 60 x 400 = 24000 units make a degree, four times finer than the hundredths of a minute in the
  // other records.
  EXPECT_NEAR(q.coord.Lon(), 0x031B30 / 24000.0, 2e-7);
  EXPECT_FLOAT_EQ(q.altura_gps, 0x4B);
  // The record stops after its latitude and is refused for its length.
  TErrorPr e = Error_De_Top([&] { p.Lee_Punto_Track(DString("P---0441D8"), q, -1, segundos); });
  EXPECT_STREQ(e.mensaje.c_str(), "Error en la longitud del paquete");
}

TEST(ProtocoloTOP, SilentInstrumentWarnsOnceThenTheUserCancels) {
  Carga_Tabla_Datums();
  PtyPrueba pty;  // an instrument that never answers
  TPuertoCom puerto;
  puerto.SetDispositivo(pty.ruta.c_str());
  ASSERT_TRUE(puerto.Init(0, 9600, false));
  TProtocoloTOP p;
  // The wait for each acknowledgement is cut short, as this test has to sit through five of them.
  p.timeout_ack_ms = 10;
  Cancela_Top sink;  // the user cancels when the warning shows
  TEventoGPSMonitor monitor(&sink, nullptr);
  sink.m = &monitor;
  TBaliza w;
  w.SetSubString(TBaliza::TXT_NOMBRE, "ABC");
  w.posicion = TPuntoGrados(8.25, 46.5, 100);
  // Nothing answers, so the call ends through the cancel that the sink sets when the warning
  // arrives.
  TErrorPr e = Error_De_Top([&] { p.Enviar_Baliza(monitor, w, puerto); });
  EXPECT_FALSE(e.recuperable);
  // The warning came with the fifth packet left unanswered.
  EXPECT_EQ(pty.Lee(100).size(), 5 * 31u);
  EXPECT_STREQ(e.mensaje.c_str(), Texto_Idioma("Comunicaciones", 8).c_str());
  // One warning for the five unanswered packets together, not one for each.
  EXPECT_EQ(sink.De(TEventoGPS::MSG_ERROR).size(), 1u);
  puerto.Cierra();
}

TEST(ProtocoloTOP, CancelledWaypointDownloadWithNothingReceivedFails) {
  TProtocoloTOP p;
  TEventoGPSMonitor monitor;
  monitor.cancelado = true;
  TBalizas balizas(nullptr);
  TPuertoCom puerto;
  // The operation is cancelled before it begins and the port is not open. With no waypoint
  // received, the call throws the cancel text rather than return an empty list, which would look
  // like an instrument without waypoints.
  TErrorPr e = Error_De_Top([&] { p.Bajar_Balizas(monitor, balizas, puerto); });
  EXPECT_FALSE(e.recuperable);
  EXPECT_STREQ(e.mensaje.c_str(), Texto_Idioma("Comunicaciones", 8).c_str());
}
