// The paths a user takes through the program, judged by what shows: the window's title, the
// screen while a track plays, the mobile of a live receiver, the dialogs' titles and keys.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/routing/red_mapa.h"
#include "mapfactory/red_creator.h"
#include "pda/Linux/Linux_Serie.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/vectorial_fast/TdibVect_support.h"
#include "tests/MotorVarno/vectorial_fast/mapa_rejilla_prueba.h"
#include "tests/MotorVarno/vectorial_fast/mpvf_support.h"
#include "tests/MotorVarno/vista/vista_prueba.h"

// Xlib last: its macros (None, Bool, Status) clash with the test headers.
#include "Varnoxis/recorrido_prueba.h"

using namespace varno_test;

// Each edition names itself in the title bar, the About box and the message boxes.
TEST_F(Recorrido, EachEditionNamesItselfInTheTitleTheAboutBoxAndTheMessageBoxes) {
  WriteFile(casa.file("broken.gpx"), "not a track");
  const struct {
    const char* opcion;
    const char* nombre;
  } ediciones[] = {{"--land", "Varnoxis LAND"}, {"--air", "Varnoxis AIR"}, {"--sea", "Varnoxis SEA"}};
  for (const auto& e : ediciones) {
    SCOPED_TRACE(e.opcion);
    // The start-up message about the file it could not read, then the About box.
    Sesion s = Ejecuta("r:ok;titulo;c:1504;cierra", {e.opcion, "broken.gpx"});
    Termino(s);
    const std::vector<std::string> t = s.Lineas("TITULO ");
    ASSERT_EQ(t.size(), 1u) << s.salida;
    EXPECT_EQ(t[0].rfind(std::string("TITULO ") + e.nombre, 0), 0u) << t[0];
    const std::vector<std::string> m = s.Lineas("MODAL ");
    ASSERT_EQ(m.size(), 2u) << s.salida;
    for (const std::string& l : m) {
      EXPECT_NE(l.find(e.nombre), std::string::npos) << l;
      for (const char* otro : {"LAND", "AIR", "SEA"})
        if (std::string(e.nombre).find(otro) == std::string::npos) EXPECT_EQ(l.find(std::string("Varnoxis ") + otro), std::string::npos) << l;
    }
  }
}

namespace {

// The play mobile's arrow: its green.
bool Verde_Movil(const unsigned char* p, int, int) { return p[1] > 140 && p[0] < 90 && p[2] < 110; }
// The live mobile's arrow and its recording track: their red.
bool Rojo_Movil(const unsigned char* p, int, int) { return p[0] > 180 && p[1] < 80 && p[2] < 80; }

// A receiver on a pseudo-terminal: RMC and GGA four times a second, heading north-east from
// 41 N 2 E at about 18 m/s, until it is destroyed.
struct ReceptorNmea {
  int maestro = -1, esclavo = -1;
  std::string ruta;
  std::atomic<bool> fin{false};
  std::thread hilo;
  ReceptorNmea() {
    termios t;
    cfmakeraw(&t);
    char nombre[256] = {0};
    if (openpty(&maestro, &esclavo, nombre, &t, nullptr) != 0) return;
    ruta = nombre;
    hilo = std::thread([this] {
      for (int i = 0; !fin; i++) {
        const double lat = 41.0 + 0.00004 * i, lon = 2.0 + 0.00004 * i;
        const std::time_t ahora = std::time(nullptr);
        std::tm u{};
        gmtime_r(&ahora, &u);
        char hora[16], fecha[16], la[16], lo[16];
        std::snprintf(hora, sizeof hora, "%02d%02d%02d.%02d", u.tm_hour, u.tm_min, u.tm_sec, (i % 4) * 25);
        std::snprintf(fecha, sizeof fecha, "%02d%02d%02d", u.tm_mday, u.tm_mon + 1, u.tm_year % 100);
        std::snprintf(la, sizeof la, "%02d%07.4f", (int)lat, (lat - (int)lat) * 60);
        std::snprintf(lo, sizeof lo, "%03d%07.4f", (int)lon, (lon - (int)lon) * 60);
        const std::string rmc = std::string("GPRMC,") + hora + ",A," + la + ",N," + lo + ",E,35.0,45.0," + fecha + ",,",
                          gga = std::string("GPGGA,") + hora + "," + la + ",N," + lo + ",E,1,08,1.0,100.0,M,50.0,M,,";
        std::string bytes;
        for (const std::string& f : {rmc, gga}) {
          unsigned char c = 0;
          for (char ch : f) c ^= (unsigned char)ch;
          char suma[8];
          std::snprintf(suma, sizeof suma, "*%02X\r\n", c);
          bytes += "$" + f + suma;
        }
        (void)!write(maestro, bytes.data(), bytes.size());
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
      }
    });
  }
  ~ReceptorNmea() {
    fin = true;
    if (hilo.joinable()) hilo.join();
    if (maestro >= 0) close(maestro);
    if (esclavo >= 0) close(esclavo);
  }
};

}  // namespace

// Play from the menu and from the track's context menu, with and without a map under the
// track: the mobile is drawn and the map moves as it travels along the track.
TEST_F(Recorrido, PlaybackDrawsTheMobileAndTheScreenMovesWithIt) {
  VARNO_REQUIRE_TOOL("import");
  const struct {
    const char* play;
    std::vector<std::string> ficheros;
  } casos[] = {{"c:706", {"track.gpx"}}, {"t:track:758", {"track.gpx"}}, {"c:706", {"map.png", "track.gpx"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.play) + " " + c.ficheros[0]);
    const std::string a = casa.file("a.png"), b = casa.file("b.png");
    Sesion s = Ejecuta("s:track;" + std::string(c.play) + ";d:1000;caja;foto:" + a + ";d:5000;foto:" + b + ";cierra",
                       c.ficheros);
    Termino(s);
    Caja caja;
    ASSERT_TRUE(caja.Lee(s)) << s.salida;
    const Foto fa(a), fb(b);
    ASSERT_FALSE(fa.Vacia() || fb.Vacia());
    EXPECT_GT(fa.Cuenta(caja.x, caja.y, caja.w, caja.h, Verde_Movil), 40) << "the mobile drawn";
    EXPECT_GT(fb.Cuenta(caja.x, caja.y, caja.w, caja.h, Verde_Movil), 40) << "the mobile drawn";
    const int cambian = fa.Cuenta(caja.x, caja.y, caja.w, caja.h, [&](const unsigned char* p, int x, int y) {
      const unsigned char* q = fb.En(x, y);
      return p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
    });
    EXPECT_GT(cambian, caja.w * caja.h / 200) << "the view moved with the mobile";
  }
}

// Live NMEA from a pseudo-terminal with no map open: the mobile and its recording track are
// drawn on the empty map, and Centre on GPS keeps the mobile in the middle of the view.
TEST_F(Recorrido, ALiveReceiverDrawsItsMobileAndTrackOnAnEmptyMap) {
  VARNO_REQUIRE_TOOL("import");
  ReceptorNmea gps;
  ASSERT_FALSE(gps.ruta.empty()) << "no pseudo-terminal";
  // The settings' extra device comes after this computer's own serial ports; protocol 3 NMEA.
  std::vector<TLinuxPuertoSerie> propios;
  Linux_Serie_Enumera(propios);
  const std::string ini = "[Com]\r\nLinux_Serial_Ports=" + gps.ruta + "\r\nconfig0=1," + std::to_string(propios.size()) +
                          ",3,-1,-1,-1,0,0.0\r\n[TiempoReal]\r\nAskMovingMapTrackName=0\r\n";
  const std::string a = casa.file("a.png"), b = casa.file("b.png");
  // At the end the question whether to stop the live input is answered yes.
  Sesion s = Ejecuta("c:201;d:6000;caja;cuenta;foto:" + a + ";c:218;d:5000;foto:" + b + ";r:yes;cierra", {}, ini);
  Termino(s);
  const std::vector<std::string> d = s.Lineas("DOCUMENTO");
  ASSERT_EQ(d.size(), 2u) << s.salida;
  EXPECT_NE(d[1].find("tracks=1"), std::string::npos) << d[1];
  EXPECT_NE(d[1].find("live=1"), std::string::npos) << d[1];
  Caja caja;
  ASSERT_TRUE(caja.Lee(s)) << s.salida;
  const Foto fa(a), fb(b);
  ASSERT_FALSE(fa.Vacia() || fb.Vacia());
  EXPECT_GT(fa.Cuenta(caja.x, caja.y, caja.w, caja.h, Rojo_Movil), 150) << "the mobile drawn";
  long sx = 0, sy = 0;
  int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
  const int n = fb.Cuenta(caja.x, caja.y, caja.w, caja.h, [&](const unsigned char* p, int x, int y) {
    if (!Rojo_Movil(p, x, y)) return false;
    sx += x;
    sy += y;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    return true;
  });
  ASSERT_GT(n, 150) << "the mobile drawn";
  // The arrow is some 25 pixels across; the track it left behind reaches beyond it.
  EXPECT_GT(x1 - x0, 45) << "the recording track";
  EXPECT_GT(y1 - y0, 45) << "the recording track";
  // Centred: the red lies in the middle third of the view.
  EXPECT_NEAR((double)sx / n, caja.x + caja.w / 2.0, caja.w / 6.0);
  EXPECT_NEAR((double)sy / n, caja.y + caja.h / 2.0, caja.h / 6.0);
}

// Escape closes the Options, the GPS Options, the field chooser and the save question, each
// with a title of its own; the question's Escape is its Cancel: the window stays open.
TEST_F(Recorrido, EscapeClosesTheOptionsTheFieldChooserAndTheSaveQuestionAndEachHasATitle) {
  Sesion s = Ejecuta("r:escape;c:501;c:1013;c:3021,BarraStatus;t:track:2215;cierra;d:300;titulo;r:no;cierra", {"track.gpx"});
  Termino(s);
  EXPECT_FALSE(s.Tiene("ESCAPE_SIN_EFECTO")) << s.salida;
  const std::vector<std::string> m = s.Lineas("MODAL");
  // The save question twice: at the close cancelled by Escape and at the close answered no.
  ASSERT_EQ(m.size(), 5u) << s.salida;
  const char* titulos[] = {"MODAL Options", "MODAL GPS port", "MODAL Data fields", "MODAL Save", "MODAL Save"};
  for (int i = 0; i < 5; i++) EXPECT_EQ(m[i].rfind(titulos[i], 0), 0u) << m[i];
  EXPECT_EQ(s.Lineas("TITULO ").size(), 1u) << "the close was cancelled\n" << s.salida;
}

// With the distance in miles the scale bar leaves the metres: its text is another one than
// the metric bar's at the same view.
TEST_F(Recorrido, TheScaleBarFollowsTheDistanceUnit) {
  VARNO_REQUIRE_TOOL("import");
  std::vector<Foto> fotos;
  Caja caja;
  for (const char* unidades : {"", "[Units]\r\nUnidad_Distancia=2\r\n"}) {
    const std::string f = casa.file("escala" + std::to_string(fotos.size()) + ".png");
    Sesion s = Ejecuta("caja;foto:" + f + ";cierra", {"track.gpx"}, unidades);
    Termino(s);
    ASSERT_TRUE(caja.Lee(s)) << s.salida;
    fotos.emplace_back(f);
    ASSERT_FALSE(fotos.back().Vacia());
  }
  // The bar and its text at the lower left of the map: metric, then miles (down to feet).
  const int x = caja.x, y = caja.y + caja.h - 80, w = 160, h = 80;
  auto Diferentes = [&](const Foto& a, const Foto& b) {
    return a.Cuenta(x, y, w, h, [&](const unsigned char* p, int i, int j) {
      const unsigned char* q = b.En(i, j);
      return p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
    });
  };
  EXPECT_GT(Diferentes(fotos[0], fotos[1]), 20) << "miles";
}

// GPS Options show the port's values and offer their lists; a typed pseudo-terminal path is
// kept as the port, the protocol and speed come from their lists, and the live input reads
// the receiver on the port chosen.
TEST_F(Recorrido, GpsOptionsOfferThePortsAndKeepATypedDeviceThatTheLiveInputReads) {
  ReceptorNmea gps;
  ASSERT_FALSE(gps.ruta.empty()) << "no pseudo-terminal";
  Sesion s = Ejecuta("o:Port number=" + gps.ruta + ";o:Protocol=NMEA;o:Speed=4800;c:1013;c:1013;c:201;d:3000;play;r:yes;cierra",
                     {}, "[TiempoReal]\r\nAskMovingMapTrackName=0\r\n");
  Termino(s);
  const std::vector<std::string> o = s.Lineas("OPCION");
  ASSERT_GE(o.size(), 8u) << s.salida;
  // The second showing: the values chosen, each row with its value.
  const std::vector<std::string> esperado = {"OPCION Port number | " + gps.ruta, "OPCION Protocol | NMEA",
                                             "OPCION Speed | 4800", "OPCION Datum of the positions | WGS 84"};
  for (size_t i = 0; i < esperado.size(); i++) EXPECT_EQ(o[o.size() / 2 + i], esperado[i]) << s.salida;
  bool ofrecido = false;
  for (const std::string& l : s.Lineas("LISTA Port number"))
    ofrecido = ofrecido || l.find(" | " + gps.ruta) != std::string::npos;
  EXPECT_TRUE(ofrecido) << s.salida;
  for (const std::string& l : s.Lineas("LISTA Protocol")) EXPECT_NE(l.find(" | NMEA"), std::string::npos) << l;
  for (const std::string& l : s.Lineas("LISTA Speed")) EXPECT_NE(l.find(" | 4800 | 9600"), std::string::npos) << l;
  EXPECT_TRUE(s.Lineas("OPCION_RECHAZADA").empty()) << s.salida;
  // Saved where the ports read them.
  const std::string ini = ReadFile(casa.path() + "/.local/share/Varnoxis/gps.ini");
  EXPECT_NE(ini.find("Linux_Serial_Ports=" + gps.ruta), std::string::npos) << ini;
  EXPECT_NE(ini.find(",4800,"), std::string::npos) << ini;
  EXPECT_NE(ini.find(",NMEA,"), std::string::npos) << ini;
  // The receiver's first fixes, near 41 N 2 E.
  const std::vector<std::string> p = s.Lineas("PLAY");
  ASSERT_EQ(p.size(), 1u) << s.salida;
  double lon = 0, lat = 0;
  int movil = 0, estado = 0;
  double reloj = 0;
  ASSERT_EQ(std::sscanf(p[0].c_str(), "PLAY estado=%d reloj=%lf movil=%d %lf %lf", &estado, &reloj, &movil, &lon, &lat), 5);
  EXPECT_EQ(movil, 1) << p[0];
  EXPECT_NEAR(lat, 41.0, 0.01) << p[0];
  EXPECT_NEAR(lon, 2.0, 0.01) << p[0];
}

namespace {

// A grid of 5 x 5 road nodes 200 m apart (UTM 31 N, 449.6 to 450.4 km E, 4599.6 to 4600.4 km N)
// with its links, compiled into a map of roads with their network.
const int kLadoCaminos = 5;
const double kX0Caminos = 449600, kY0Caminos = 4599600, kPasoCaminos = 200;

TPuntoCoord Nodo_Caminos(int i, int j) {
  return vista_prueba::Utm(kX0Caminos + kPasoCaminos * i, kY0Caminos + kPasoCaminos * j);
}

std::string Mapa_Caminos(const std::string& temporal) {
  TRedCompilar f;
  for (int j = 0; j < kLadoCaminos; j++)
    for (int i = 0; i < kLadoCaminos; i++) f.nodos.push_back({Nodo_Caminos(i, j).Lon(), Nodo_Caminos(i, j).Lat()});
  for (int j = 0; j < kLadoCaminos; j++)
    for (int i = 0; i < kLadoCaminos; i++) {
      const int n = j * kLadoCaminos + i;
      for (int m : {i + 1 < kLadoCaminos ? n + 1 : -1, j + 1 < kLadoCaminos ? n + kLadoCaminos : -1}) {
        if (m < 0) continue;
        TEnlaceCompilar e;
        e.a = n, e.b = m, e.tramo = (int)f.enlaces.size() + 1;
        e.metros = kPasoCaminos;
        e.categoria = 1;
        e.velocidad = 10;
        f.enlaces.push_back(e);
      }
    }
  return mapa_rejilla_prueba::Mapa_Rejilla_Compilada(f, kLadoCaminos, kX0Caminos, kY0Caminos, kPasoCaminos, temporal);
}

// How far a point lies from the nearest link of the grid, in metres (a local plane).
double Metros_A_Camino(const TPuntoCoord& q) {
  const double kx = 111320 * std::cos(q.Lat() * M_PI / 180), ky = 110540;
  double mejor = 1e30;
  for (int j = 0; j < kLadoCaminos; j++)
    for (int i = 0; i < kLadoCaminos; i++)
      for (const int d : {0, 1}) {
        const int i2 = i + (d == 0), j2 = j + (d == 1);
        if (i2 >= kLadoCaminos || j2 >= kLadoCaminos) continue;
        const TPuntoCoord a = Nodo_Caminos(i, j), b = Nodo_Caminos(i2, j2);
        const double ax = (a.Lon() - q.Lon()) * kx, ay = (a.Lat() - q.Lat()) * ky;
        const double bx = (b.Lon() - q.Lon()) * kx, by = (b.Lat() - q.Lat()) * ky;
        const double vx = bx - ax, vy = by - ay;
        const double t = std::clamp(-(ax * vx + ay * vy) / (vx * vx + vy * vy), 0.0, 1.0);
        mejor = std::min(mejor, std::hypot(ax + t * vx, ay + t * vy));
      }
  return mejor;
}

// How far a point lies from a line through the points, in metres (a local plane).
double Metros_A_Linea(const TPuntoCoord& q, const std::vector<TPuntoCoord>& linea) {
  const double kx = 111320 * std::cos(q.Lat() * M_PI / 180), ky = 110540;
  double mejor = 1e30;
  for (size_t k = 0; k + 1 < linea.size(); k++) {
    const TPuntoCoord &a = linea[k], &b = linea[k + 1];
    const double ax = (a.Lon() - q.Lon()) * kx, ay = (a.Lat() - q.Lat()) * ky;
    const double vx = (b.Lon() - a.Lon()) * kx, vy = (b.Lat() - a.Lat()) * ky;
    const double l2 = vx * vx + vy * vy;
    const double t = l2 > 0 ? std::clamp(-(ax * vx + ay * vy) / l2, 0.0, 1.0) : 0.0;
    mejor = std::min(mejor, std::hypot(ax + t * vx, ay + t * vy));
  }
  return mejor;
}

// A place of the grid in grid steps, fractions between its nodes.
TPuntoCoord Lugar_Caminos(double i, double j) {
  return vista_prueba::Utm(kX0Caminos + kPasoCaminos * i, kY0Caminos + kPasoCaminos * j);
}

}  // namespace

// Draw New Track on a compiled map of roads: whatever closed the hint, each click adds a point
// and the view stays where it was. With "Use Vector Network" on (before the first click or
// after it) each leg after the first point follows the grid's roads: the track has more
// points than clicks and every point lies on a road; off, the legs are straight. On the
// screen, the line drawn covers the roads it took and leaves the grid's cells, which the
// straight legs cross, as they were.
TEST_F(Recorrido, DrawingANewTrackOnACompiledMapAddsAPointPerClickAndFollowsTheRoadsWhenAsked) {
  Carga_Tabla_Datums();
  WriteFile(casa.file("r.mpvf"), Mapa_Caminos(casa.file("red.tmp")));
  auto Clic = [](int i, int j, int ms) {
    char t[96];
    std::snprintf(t, sizeof t, "clic_en:%.8f,%.8f;d:%d;", Nodo_Caminos(i, j).Lon(), Nodo_Caminos(i, j).Lat(), ms);
    return std::string(t);
  };
  // Three clicks on grid nodes whose legs turn: (0,0), (3,2), (1,4).
  const std::string clics[3] = {Clic(0, 0, 300), Clic(3, 2, 500), Clic(1, 4, 500)};
  const struct {
    const char* hint;   // how the hint is closed
    const char* antes;  // before the first click: the network switched on, or nothing
    const char* luego;  // after the first click
    bool red;
  } casos[] = {{"r:ok", "", "", false},
               {"r:intro", "", "", false},
               {"r:ok", "c:1647;", "", true},
               {"r:intro", "", "c:1647;", true}};
  // Where the screen is looked at: the middle of every link of the grid, and the centres of
  // the cells the straight legs cross, 100 m from any road.
  std::vector<TPuntoCoord> enlaces, celdas;
  for (int j = 0; j < kLadoCaminos; j++)
    for (int i = 0; i < kLadoCaminos; i++) {
      if (i + 1 < kLadoCaminos) enlaces.push_back(Lugar_Caminos(i + 0.5, j));
      if (j + 1 < kLadoCaminos) enlaces.push_back(Lugar_Caminos(i, j + 0.5));
    }
  for (const auto& [i, j] : {std::pair{0.75, 0.5}, {2.25, 1.5}, {2.5, 2.5}, {1.5, 3.5}})
    celdas.push_back(Lugar_Caminos(i, j));
  std::string donde;
  for (const std::vector<TPuntoCoord>* v : {&enlaces, &celdas})
    for (const TPuntoCoord& q : *v) {
      char t[80];
      std::snprintf(t, sizeof t, "donde:%.8f,%.8f;", q.Lon(), q.Lat());
      donde += t;
    }
  const bool pantalla = varno_test::HaveTool("import");
  const std::string antes = casa.file("antes.png"), despues = casa.file("despues.png");
  const std::string foto_antes = pantalla ? "foto:" + antes + ";" : "", foto_despues = pantalla ? "foto:" + despues + ";" : "";
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.hint) + " " + c.antes + c.luego);
    Sesion s = Ejecuta(std::string(c.hint) + ";c:720;d:300;" + c.antes + "d:300;vista;" + foto_antes + clics[0] + c.luego +
                           clics[1] + clics[2] + "d:500;" + foto_despues + "vista;" + donde + "campos;puntos;r:no;cierra",
                       {"r.mpvf"});
    Termino(s);
    EXPECT_FALSE(s.Tiene("INTRO_SIN_EFECTO")) << s.salida;
    // No message but the hint and the closing question: every leg found its road.
    for (const std::string& m : s.Lineas("MODAL"))
      EXPECT_TRUE(m.find("Click on the map") != std::string::npos || m.rfind("MODAL Save", 0) == 0) << m;
    const std::vector<std::string> vistas = s.Lineas("VISTA");
    ASSERT_EQ(vistas.size(), 2u) << s.salida;
    EXPECT_EQ(vistas[0], vistas[1]) << "the view stayed";
    std::vector<TPuntoCoord> puntos;
    for (const std::string& f : s.Lineas("PUNTO NewTrackEditing1.trk ")) {
      int i = 0;
      double lon = 0, lat = 0;
      ASSERT_EQ(std::sscanf(f.c_str() + 27, "%d %lf %lf", &i, &lon, &lat), 3) << f;
      puntos.push_back(vista_prueba::Grados(lon, lat));
    }
    // The screen before the first click and after the last, at the places above.
    const std::vector<std::string> lugares = s.Lineas("DONDE ");
    ASSERT_EQ(lugares.size(), enlaces.size() + celdas.size()) << s.salida;
    std::vector<std::pair<int, int>> px;
    for (const std::string& l : lugares) {
      const size_t b = l.find(' ', 6);
      int x = -1, y = -1;
      ASSERT_EQ(std::sscanf(l.c_str() + b, "%d %d", &x, &y), 2) << l;
      px.push_back({x, y});
    }
    const Foto fa(antes), fd(despues);
    const bool fotos = pantalla && !fa.Vacia() && !fd.Vacia();
    // Whether a pixel within r of (x, y) changed.
    auto Cambia = [&](std::pair<int, int> p, int r) {
      return fa.Cuenta(p.first - r, p.second - r, 2 * r + 1, 2 * r + 1, [&](const unsigned char* a, int x, int y) {
        const unsigned char* d = fd.En(x, y);
        return std::abs(a[0] - d[0]) + std::abs(a[1] - d[1]) + std::abs(a[2] - d[2]) > 60;
      }) > 0;
    };
    if (!c.red) {
      EXPECT_EQ(puntos.size(), 3u) << s.salida;
      // The straight legs cross the cells.
      for (size_t k = 0; fotos && k < celdas.size(); k++) EXPECT_TRUE(Cambia(px[enlaces.size() + k], 2)) << "cell " << k;
      continue;
    }
    if (fotos) {
      // The line drawn covers every link the track took and no cell.
      int tomados = 0;
      for (size_t k = 0; k < enlaces.size(); k++) {
        if (Metros_A_Linea(enlaces[k], puntos) > 3) continue;
        tomados++;
        EXPECT_TRUE(Cambia(px[k], 1)) << "link " << k << " drawn";
      }
      EXPECT_GE(tomados, 7) << "from (0,0) to (3,2) and on to (1,4): seven links at least";
      for (size_t k = 0; k < celdas.size(); k++) EXPECT_FALSE(Cambia(px[enlaces.size() + k], 3)) << "cell " << k;
    }
    EXPECT_GT(puntos.size(), 3u) << s.salida;
    ASSERT_FALSE(puntos.empty()) << s.salida;
    // On a road: within 3 m of one of the grid's links.
    for (const TPuntoCoord& q : puntos) EXPECT_LT(Metros_A_Camino(q), 3.0) << q.Lon() << " " << q.Lat();
    // The first and last points are the first and last clicks' nodes.
    EXPECT_LT(Distancia(puntos.front(), Nodo_Caminos(0, 0), DIST_CIRCULO_MAXIMO), 15.0);
    EXPECT_LT(Distancia(puntos.back(), Nodo_Caminos(1, 4), DIST_CIRCULO_MAXIMO), 15.0);
  }
}

// The start-up message naming the files that could not be read belongs to the main window
// and stays in front of it.
TEST_F(Recorrido, TheStartUpListOfUnreadableFilesIsModalToTheMainWindowAndInFront) {
  std::vector<std::string> ficheros;
  for (int i = 0; i < 13; i++) {
    ficheros.push_back("roto" + std::to_string(i) + ".gpx");
    WriteFile(casa.file(ficheros.back()), "not a track");
  }
  Sesion s = Ejecuta("r:ok;cierra", ficheros);
  Termino(s);
  const std::vector<std::string> m = s.Lineas("MODAL"), p = s.Lineas("PADRE");
  ASSERT_EQ(m.size(), 1u) << s.salida;
  EXPECT_NE(m[0].find("roto12.gpx"), std::string::npos) << m[0];
  ASSERT_EQ(p.size(), 1u) << s.salida;
  EXPECT_EQ(p[0].rfind("PADRE Varnoxis LAND", 0), 0u) << p[0];
  EXPECT_NE(p[0].find("encima=1"), std::string::npos) << p[0];
}

// The 3D view's sky: the gradient of the sky colours (dark blue above, light blue by the
// horizon), never the magenta of a missing fill.
TEST_F(Recorrido, TheSkyOfTheThreeDViewIsTheGradientOfTheSkyColours) {
  VARNO_REQUIRE_TOOL("import");
  const std::string f = casa.file("cielo.png");
  Sesion s = Ejecuta("c:112;d:2500;caja;foto:" + f + ";cierra", {"track.gpx"});
  Termino(s);
  Caja caja;
  ASSERT_TRUE(caja.Lee(s)) << s.salida;
  const Foto foto(f);
  ASSERT_FALSE(foto.Vacia());
  EXPECT_EQ(foto.Cuenta(caja.x, caja.y, caja.w, caja.h / 2,
                        [](const unsigned char* p, int, int) { return p[0] > 200 && p[1] < 60 && p[2] > 200; }),
            0)
      << "magenta";
  // "3D"/"Color_Degradado_Arriba4" 0x963232 and "Color_Degradado_Abajo4" 0xFFCC99 (blue, green, red).
  const unsigned char* arriba = foto.En(caja.x + caja.w / 2, caja.y + 2);
  EXPECT_NEAR(arriba[0], 0x32, 12);
  EXPECT_NEAR(arriba[1], 0x32, 12);
  EXPECT_NEAR(arriba[2], 0x96, 12);
  // Lighter down to the horizon.
  int claros = 0;
  for (int y = caja.y + 2; y < caja.y + caja.h / 2; y++) {
    const unsigned char* p = foto.En(caja.x + caja.w / 2, y);
    claros += p[0] > 0x80 && p[1] > 0xA0 && p[2] > 0xE0 ? 1 : 0;
  }
  EXPECT_GT(claros, 3) << "the light blue by the horizon";
}

// A file read in part says what was read and what was dropped, with the line: an IGC file cut
// inside a fix record, and a GPX file whose every other point lies at latitude 147.
TEST_F(Recorrido, APartlyReadFileSaysWhatWasReadAndWhatWasDroppedWithTheLine) {
  std::string igc = "AXXX001\r\nHFDTE010523\r\n";
  for (int i = 0; i < 40; i++) {
    char b[64];
    std::snprintf(b, sizeof b, "B10%02d%02d4100%03dN00200%03dEA0010000100\r\n", i / 60, i % 60, i, i);
    igc += b;
  }
  // The 21st fix (line 23) cut short.
  const size_t corte = igc.find("B100020");
  ASSERT_NE(corte, std::string::npos);
  igc.replace(corte, 35, "B1000204100020N0020");
  WriteFile(casa.file("cortado.igc"), igc);
  std::string gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                    "<trk><name>M</name><trkseg>\n";
  for (int i = 0; i < 20; i++)
    gpx += "<trkpt lat=\"" + std::string(i % 2 ? "147" : std::to_string(41 + 0.001 * i)) + "\" lon=\"2.0" +
           std::to_string(i) + "\"><time>2023-05-01T10:00:" + (i < 10 ? "0" : "") + std::to_string(i) + "Z</time></trkpt>\n";
  WriteFile(casa.file("polo.gpx"), gpx + "</trkseg></trk></gpx>\n");
  Sesion s = Ejecuta("r:ok;campos;cierra", {"cortado.igc", "polo.gpx"});
  Termino(s);
  const std::vector<std::string> m = s.Lineas("MODAL");
  ASSERT_EQ(m.size(), 1u) << s.salida;
  EXPECT_NE(m[0].find("cortado.igc: line 23: 1 IGC fix record could not be read and was dropped; 39 fixes read"),
            std::string::npos)
      << m[0];
  EXPECT_NE(m[0].find("polo.gpx: line 5: 10 track points without a position on the globe were dropped; 10 points read"),
            std::string::npos)
      << m[0];
  EXPECT_EQ(m[0].find("Error reading IGC points"), std::string::npos) << m[0];
  // And what was read is loaded.
  EXPECT_TRUE(s.Tiene("CAMPO cortado.igc 116 Number of points | 39 |")) << s.salida;
  EXPECT_TRUE(s.Tiene("CAMPO polo.gpx 116 Number of points | 10 |")) << s.salida;
}

// A KML file written by gpsbabel from a timed GPX track opens with the track's dates: the line
// takes the times of its folder of timed points.
TEST_F(Recorrido, AKmlTrackWrittenByGpsbabelKeepsItsDates) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  ASSERT_EQ(varno_test::Run("gpsbabel -t -i gpx -f '" + casa.file("track.gpx") + "' -o kml -F '" + casa.file("loop.kml") +
                            "' && echo ok")
                .output,
            "ok\n");
  Sesion s = Ejecuta("campos;cierra", {"loop.kml"});
  Termino(s);
  EXPECT_TRUE(s.Lineas("MODAL").empty()) << s.salida;
  // The loop departs at 10:00:00 of 2023-05-01 and lasts ten minutes.
  EXPECT_TRUE(s.Tiene("CAMPO loop.kml 109 Date/time | 01-05-2023 | 1682935200")) << s.salida;
  EXPECT_TRUE(s.Tiene("CAMPO loop.kml 108 Duration | 00:10:00 | 600")) << s.salida;
  EXPECT_TRUE(s.Tiene("CAMPO loop.kml 116 Number of points | 61 |")) << s.salida;
}

// A compiled map opened with File, Open on an empty window is fitted to the view, as from the
// command line: it covers 2.38 to 2.42 E and 41.53 to 41.56 N.
TEST_F(Recorrido, ACompiledMapOpenedFromTheFileMenuIsFittedToTheView) {
  Carga_Tabla_Datums();
  WriteFile(casa.file("r.mpvf"), Mapa_Caminos(casa.file("red.tmp")));
  Sesion s = Ejecuta("c:554," + casa.file("r.mpvf") + ";d:500;vista;cierra", {});
  Termino(s);
  const std::vector<std::string> v = s.Lineas("VISTA");
  ASSERT_EQ(v.size(), 1u) << s.salida;
  double o = 0, n = 0, e = 0, sur = 0;
  ASSERT_EQ(std::sscanf(v[0].c_str(), "VISTA %lf %lf %lf %lf", &o, &n, &e, &sur), 4) << v[0];
  EXPECT_LE(o, 2.3801) << v[0];
  EXPECT_GE(e, 2.4199) << v[0];
  EXPECT_LE(sur, 41.5301) << v[0];
  EXPECT_GE(n, 41.5599) << v[0];
  EXPECT_LT(e - o, 0.2) << v[0];
}

// A map whose picture is a tiled folder, one whose calibration describes its picture as a
// tiled folder, a DEM9 elevation tile and a tiled-folder file, each opened with File, Open:
// every one is refused with a message that names it and says why, and nothing is loaded.
TEST_F(Recorrido, TiledFoldersAndDem9TilesFromTheFileMenuAreRefusedWithTheirReason) {
  const std::string cabecera =
      "Varnoxis MAP File\r\n<Header>\r\nProjection=1,Lat/Long,\r\nCoordinates=1\r\n</Header>\r\n";
  const std::string calibracion = "<Calibration>\r\nP0=0,0,A,2.0,41.0\r\nP1=512,512,A,2.1,40.9\r\n</Calibration>\r\n";
  WriteFile(casa.file("tiles.rmapt"), "<?xml version=\"1.0\"?><VarnoxisRasterTiled/>\n");
  WriteFile(casa.file("mosaico.imp"),
            cabecera + "<Map>\r\nBitmap=tiles.rmapt\r\nBitmapWidth=512\r\nBitmapHeight=512\r\n</Map>\r\n" + calibracion);
  // The description stands in for the picture that the map names.
  WriteFile(casa.file("cuadro.imp"), cabecera + "<Map>\r\nBitmap=cuadro.png\r\nBitmapWidth=512\r\nBitmapHeight=512\r\n</Map>\r\n" +
                                         "<BitmapData>\r\n<rtile><VarnoxisRasterTiled/></rtile>\r\n</BitmapData>\r\n" +
                                         calibracion);
  WriteFile(casa.file("relieve.dem9"), std::string(300, '\x11'));
  struct Caso {
    const char* fichero;
    const char* texto;
  } casos[] = {
      {"mosaico.imp", "tiled raster folders (RMAPT, RTILE) are not supported: tiles.rmapt"},
      {"cuadro.imp", "tiled raster folders (RMAPT, RTILE) are not supported: cuadro.imp"},
      // Files of their own are no map, picture or elevation model the program reads.
      {"relieve.dem9", "relieve.dem9: Unknown map file format: dem9"},
      {"tiles.rmapt", "tiles.rmapt: Unknown map file format: rmapt"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    Sesion s = Ejecuta("r:ok;c:554," + casa.file(c.fichero) + ";d:500;titulo;cierra", {});
    Termino(s);
    const std::vector<std::string> m = s.Lineas("MODAL");
    ASSERT_EQ(m.size(), 1u) << s.salida;
    EXPECT_NE(m[0].find(c.texto), std::string::npos) << m[0];
    // Nothing was loaded: the title names no file.
    const std::vector<std::string> t = s.Lineas("TITULO");
    ASSERT_EQ(t.size(), 1u) << s.salida;
    EXPECT_EQ(t[0].find(c.fichero), std::string::npos) << t[0];
  }
}

// After Draw New Track a right click on the map's node in the data tree brings up the map's
// menu, not the new track's: right after the hint (the track has no node yet and the map's
// node still looks selected) and after points were added; the drawing goes on afterwards and
// the track's own node keeps the track's menu.
TEST_F(Recorrido, AfterDrawNewTrackTheMapNodesContextMenuIsTheMaps) {
  Carga_Tabla_Datums();
  WriteFile(casa.file("r.mpvf"), Mapa_Caminos(casa.file("red.tmp")));
  auto Clic = [](int i, int j) {
    char t[96];
    std::snprintf(t, sizeof t, "clic_en:%.8f,%.8f;d:300;", Nodo_Caminos(i, j).Lon(), Nodo_Caminos(i, j).Lat());
    return std::string(t);
  };
  const struct {
    const char* antes;  // before Draw New Track
    const char* nombre;
  } casos[] = {{"", "nothing chosen"}, {"s:mapa;d:100;", "the map's node selected"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sesion s = Ejecuta(std::string("r:ok;") + c.antes + "c:720;d:300;seleccion;menu:mapa;" + Clic(0, 0) + Clic(2, 2) +
                           "menu:mapa;" + Clic(4, 2) + "menu:track;puntos;r:no;cierra",
                       {"r.mpvf"});
    Termino(s);
    // Right after the hint the new track is the selection, and no other node looks selected.
    const std::vector<std::string> sel = s.Lineas("SELECCION ");
    ASSERT_EQ(sel.size(), 1u) << s.salida;
    EXPECT_EQ(sel[0].rfind("SELECCION 0 NewTrackEditing1.trk |", 0), 0u) << sel[0];
    EXPECT_EQ(sel[0].find("r.mpvf"), std::string::npos) << sel[0];
    const std::vector<std::string> menus = s.Lineas("MENU_ARBOL ");
    ASSERT_EQ(menus.size(), 3u) << s.salida;
    for (int k : {0, 1}) {
      EXPECT_EQ(menus[k].rfind("MENU_ARBOL " + std::to_string(TIPO_OBJ_MAPA) + " ", 0), 0u) << menus[k];
      // A compiled map cannot be edited: its item is there, greyed with its reason.
      EXPECT_NE(menus[k].find("/Edit/Edit Vector Map (greyed) |"), std::string::npos) << menus[k];
      for (const char* del_track : {"/Save Track As |", "/Play |", "/Delete from Disk |"})
        EXPECT_EQ(menus[k].find(del_track), std::string::npos) << menus[k];
    }
    for (const char* del_track : {"/Save Track As |", "/Play |"})
      EXPECT_NE(menus[2].find(del_track), std::string::npos) << menus[2];
    // Every click after the menus still added its point to the track drawn.
    EXPECT_EQ(s.Lineas("PUNTO NewTrackEditing1.trk ").size(), 3u) << s.salida;
  }
}
