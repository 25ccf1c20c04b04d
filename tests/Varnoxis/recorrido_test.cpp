// The program driven as a user drives it, on a virtual display of its own: the walker of
// recorrido_programa.cpp presses commands in the menus, the button bars and the data tree's
// context menus on a document with a track, a waypoint file, a route, a calibrated map and, for
// the whole walks, an IGC flight, a road map and a folder of photos; it answers the modal
// windows and reports what it met.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "MotorVarno/tracks/igc_prueba.h"
#include "tests/MotorVarno/documento/fotos_prueba.h"
#include "tests/MotorVarno/vectorial_fast/mapa_rejilla_prueba.h"
#include "tests/MotorVarno/vista/vista_prueba.h"
#include "tests/mapfactory/mapImport_prueba.h"
#include "MotorVarno/script/varnoscript_grammar.h"
#include "support/TestSupport.h"

// Xlib last: its macros (None, Bool, Status) clash with the test headers.
#include <X11/Xlib.h>

#include "Varnoxis/recorrido_prueba.h"

using namespace varno_test;

namespace {

// A walk of every command of the menu bar, the button bars or the data tree's popups, each
// pressed as a user presses it: it ends by itself, no command crashed, hung, left a modal window
// open, brought up a popup or answered that it had no action; every item was reached; every
// enabled one showed its work, one of those its catalogue row declares; every greyed one shows
// why in its help or its tip.
void Recorre(const Sesion& s, size_t minimo) {
  Termino(s);
  EXPECT_GE(s.Lineas("PASO ").size(), minimo) << s.salida;
  EXPECT_TRUE(s.Lineas("POPUP").empty()) << s.salida;
  for (const char* falta : {"NO_ABRE ", "NO_LLEGA ", "SILENCIOSO ", "EFECTO_DISTINTO ", "SIN_ACCION ", "NO_PINTADO ", "SIN_VISTA "})
    for (const std::string& l : s.Lineas(falta)) ADD_FAILURE() << l;
  const std::vector<std::string> efectos = s.Lineas("EFECTO ");
  EXPECT_EQ(efectos.size(), s.Lineas("PASO ").size()) << s.salida;
  // A command a user can press says what it does beside its number.
  for (const std::string& l : efectos)
    EXPECT_EQ(l.find("declarado= "), std::string::npos) << "no effect declared: " << l;
  // Greyed, it says what it waits for, not what it would do.
  for (const std::string& l : s.Lineas("DESACTIVADO ")) EXPECT_NE(l.find("| motivo=1 |"), std::string::npos) << l;
}

// The walk of the menus goes on to the button bars on the same document: both are walked.
void Recorre_Menus(const Sesion& s, size_t minimo) {
  Recorre(s, minimo);
  for (const char* origen : {"PASO menu ", "PASO barra "})
    EXPECT_FALSE(s.Lineas(origen).empty()) << origen << s.salida;
}

// A 3 x 3 grid of roads 200 m apart, compiled with its road network.
std::string Mapa_Con_Red(const std::string& temporal) {
  TRedCompilar red;
  const double x0 = 449600, y0 = 4599600, paso = 200;
  for (int j = 0; j < 3; j++)
    for (int i = 0; i < 3; i++) {
      const TPuntoCoord p = vista_prueba::Utm(x0 + paso * i, y0 + paso * j);
      red.nodos.push_back({p.Lon(), p.Lat()});
    }
  for (int n = 0; n < 9; n++)
    for (int m : {n % 3 < 2 ? n + 1 : -1, n + 3 < 9 ? n + 3 : -1}) {
      if (m < 0) continue;
      TEnlaceCompilar e;
      e.a = n, e.b = m, e.tramo = (int)red.enlaces.size() + 1, e.metros = paso, e.categoria = 1;
      red.enlaces.push_back(e);
    }
  return mapa_rejilla_prueba::Mapa_Rejilla_Compilada(red, 3, x0, y0, paso, temporal);
}

// The document of the walks of the menus: the fixture's track, waypoints, route and calibrated
// map, an IGC flight over the loop, a compiled map with a road network 60 km north and a folder
// of photos (two tagged with where and when they were taken, one with its time only, all taken
// during the loop's ten minutes), in the edition asked for. The whole document fits a view where the loop, its map
// and the lines of a 25 km grid all show.
std::string Carpeta_Fotos(TempDir& casa) {
  const std::string fotos = casa.file("photos");
  EXPECT_EQ(varno_test::Run("mkdir -p '" + fotos + "' && echo ok").output, "ok\n");
  // Placed between the loop and the road map: their pictures, drawn at their own size, would
  // cover the loop and its map in the whole document's view.
  EXPECT_TRUE(fotos_prueba::Foto_Geo(fotos + "/a.jpg", "#ff00ff", 41.30, 2.15, "2023:05:01 10:02:00"));
  EXPECT_TRUE(fotos_prueba::Foto_Geo(fotos + "/b.jpg", "#00ffff", 41.25, 2.25, "2023:05:01 10:04:00"));
  EXPECT_TRUE(fotos_prueba::Jpeg(fotos + "/c.jpg", 160, 120) &&
              fotos_prueba::Exiftool("'-DateTimeOriginal=2023:05:01 10:06:00'", fotos + "/c.jpg"));
  return "photos";
}
std::vector<std::string> Documento_Completo(TempDir& casa, const std::string& edicion) {
  WriteFile(casa.file("flight.igc"), igc_prueba::Vuelo_Termicas(41, 2));
  WriteFile(casa.file("roads.mpvf"), Mapa_Con_Red(casa.file("roads.tmp")));
  Carpeta_Fotos(casa);
  return {edicion, "track.gpx", "wpts.gpx", "route.gpx", "map.png", "flight.igc", "roads.mpvf", "photos"};
}

}  // namespace

TEST_F(Recorrido, ANewWaypointAfterDrawingATrackShowsItsFieldsAndEscapeCancelsIt) {
  // Escape is pressed on each modal window, through the display server.
  Sesion s = Ejecuta("r:escape;c:720;c:408;cierra", {"track.gpx", "wpts.gpx"});
  Termino(s);
  EXPECT_TRUE(s.Tiene("MODAL New Waypoint")) << s.salida;
  EXPECT_FALSE(s.Tiene("ESCAPE_SIN_EFECTO")) << s.salida;
}

// Once the window is up, every hook a lower layer owns has been bound by the start-up.
TEST_F(Recorrido, NoHookIsLeftUnboundAfterStartUp) {
  Sesion s = Ejecuta("enlaces;cierra", {});
  Termino(s);
  EXPECT_TRUE(s.Lineas("SIN_ENLACE ").empty()) << s.salida;
  const std::vector<std::string> cuenta = s.Lineas("ENLACES ");
  ASSERT_EQ(cuenta.size(), 1u) << s.salida;
  int propietarios = 0, sin = -1;
  std::istringstream(cuenta[0].substr(8)) >> propietarios >> sin;
  EXPECT_GE(propietarios, 2) << cuenta[0];
  EXPECT_EQ(sin, 0) << cuenta[0];
}

// The loop may end with the main window still up (the session's end, an error out of a
// handler): the window is taken down before the program's globals, and the program ends
// cleanly, its log closed.
TEST_F(Recorrido, ALoopEndedWithTheWindowUpEndsTheProgramCleanly) {
  Sesion s = Ejecuta("d:300;sale", {"track.gpx", "map.png"});
  Termino(s);
  EXPECT_FALSE(s.Tiene("Segmentation")) << s.salida;
}

TEST_F(Recorrido, AConfirmedCloseEndsTheProgram) {
  Sesion s = Ejecuta("r:yes;cierra", {"track.gpx"}, "Mostrar_Aviso_Cerrar=1\r\n");
  Termino(s);
  EXPECT_TRUE(s.Tiene("Do you want to close")) << s.salida;
}

TEST_F(Recorrido, ATrackOfAFileOfSeveralElementsSavesTheWholeFile) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  // Two tracks and a waypoint in one file; the first track is reversed from the tree.
  std::string g = ReadFile(casa.file("track.gpx"));
  const size_t a = g.find("<trk>"), b = g.find("</trk>") + 6;
  std::string otro = g.substr(a, b - a);
  for (size_t p = otro.find("lat=\"41."); p != std::string::npos; p = otro.find("lat=\"41.", p + 1)) otro[p + 8] = '2';
  otro.replace(otro.find("Loop"), 4, "Other");
  g.insert(b, otro);
  g.insert(a, "<wpt lat=\"41.1\" lon=\"2.1\"><name>A</name></wpt>");
  WriteFile(casa.file("several.gpx"), g);
  Sesion s = Ejecuta("t:track:2215;r:ok;c:502;cierra", {"several.gpx"});
  Termino(s);
  EXPECT_FALSE(s.Tiene("Unknown file format")) << s.salida;
  const std::string csv = varno_test::Run("gpsbabel -w -i gpx -f '" + casa.file("several.gpx") + "' -o unicsv -F -").output;
  // Both tracks and the waypoint are in the file, the first track now ends at its start.
  EXPECT_NE(csv.find("\"A\""), std::string::npos) << csv;
  const std::string lineas = varno_test::Run("gpsbabel -t -i gpx -f '" + casa.file("several.gpx") + "' -o unicsv -F - | wc -l").output;
  EXPECT_EQ(std::atoi(lineas.c_str()), 1 + 2 * 61) << csv;
}

TEST_F(Recorrido, TheCommandLineShowsTheMapUnderTheTrackAndNamesTheFilesItCannotRead) {
  WriteFile(casa.file("broken.gpx"), "not a track");
  Sesion s = Ejecuta("vista;c:321;vista;cierra", {"map.png", "track.gpx", "broken.gpx", "missing.gpx"});
  Termino(s);
  // Told once, each file by name.
  const std::vector<std::string> m = s.Lineas("MODAL");
  ASSERT_EQ(m.size(), 1u) << s.salida;
  EXPECT_NE(m[0].find("broken.gpx"), std::string::npos) << m[0];
  EXPECT_NE(m[0].find("missing.gpx"), std::string::npos) << m[0];
  // The view fits the map and the track at the start, and the map after Zoom to Map. The map
  // covers 1.95 to 2.05 E, 40.98 to 41.04 N; the track 1.96 to 2.04 E, 40.97 to 41.03 N.
  const std::vector<std::string> v = s.Lineas("VISTA");
  ASSERT_EQ(v.size(), 2u) << s.salida;
  const double cubre[2][4] = {{1.95, 41.04, 2.05, 40.97}, {1.95, 41.04, 2.05, 40.98}};
  for (int i = 0; i < 2; i++) {
    double o = 0, n = 0, e = 0, sur = 0;
    ASSERT_EQ(std::sscanf(v[i].c_str(), "VISTA %lf %lf %lf %lf", &o, &n, &e, &sur), 4) << v[i];
    SCOPED_TRACE(v[i]);
    const double margen = 1e-4;
    EXPECT_LE(o, cubre[i][0] + margen);
    EXPECT_GE(n, cubre[i][1] - margen);
    EXPECT_GE(e, cubre[i][2] - margen);
    EXPECT_LE(sur, cubre[i][3] + margen);
    EXPECT_LT(e - o, 0.3);
    EXPECT_LT(n - sur, 0.3);
  }
}

TEST_F(Recorrido, AMapWhosePlugInLoadsAfterTheWindowShowsOpensFromTheCommandLine) {
  // TIFF is read by a plug-in the program loads only once its window is up.
  ASSERT_EQ(varno_test::Run("convert '" + casa.file("map.png") + "' '" + casa.file("map.tif") + "' && echo ok").output,
            "ok\n");
  WriteFile(casa.file("map.tfw"), "0.00025\n0\n0\n-0.0002\n1.950125\n41.0399\n");
  Sesion s = Ejecuta("vista;cierra", {"map.tif"});
  Termino(s);
  EXPECT_TRUE(s.Lineas("MODAL").empty()) << s.salida;
  const std::vector<std::string> v = s.Lineas("VISTA");
  ASSERT_EQ(v.size(), 1u) << s.salida;
  double o = 0, n = 0, e = 0, sur = 0;
  ASSERT_EQ(std::sscanf(v[0].c_str(), "VISTA %lf %lf %lf %lf", &o, &n, &e, &sur), 4) << v[0];
  // The view fits the map: 1.95 to 2.05 E, 40.98 to 41.04 N.
  EXPECT_LE(o, 1.95 + 1e-4) << v[0];
  EXPECT_GE(e, 2.05 - 1e-4) << v[0];
  EXPECT_LE(sur, 40.98 + 1e-4) << v[0];
  EXPECT_GE(n, 41.04 - 1e-4) << v[0];
  EXPECT_LT(e - o, 0.3) << v[0];
  EXPECT_LT(n - sur, 0.3) << v[0];
}

// A plug-in of the folder that does not load is told in a stop box titled "Varnoxis", in the
// loader's words: at the start when the folder loads whole there (the first start, or a library
// the settings folder's record does not vouch for), else when a file first needs the plug-ins
// the start left for later, and only then.
TEST_F(Recorrido, APlugInThatDoesNotLoadIsToldAtTheStartOrWhenAFileFirstNeedsIt) {
  const std::string prog = casa.file("prog");
  const std::string plugins = prog + "/plugins";
  const std::string roto = plugins + "/VarnoPlugIn_Roto.so";
  ASSERT_EQ(varno_test::Run("mkdir -p '" + prog + "/bin' '" + plugins + "' && cp '" + BinaryDir() +
                            "/plugins/VarnoPlugIn_JPG.so' '" + BinaryDir() + "/plugins/VarnoPlugIn_PNG.so' '" + plugins +
                            "/' && echo 'not a library' > '" + roto + "' && chmod -R go-w '" + prog + "' && echo ok")
                .output,
            "ok\n");
  entorno = "VARNO_RECORRIDO_EXE='" + prog + "/bin/varnoxis' ";
  WriteFile(casa.file("a.rto"), "x\n");
  const auto avisos = [](const Sesion& s) {
    int n = 0;
    for (const std::string& l : s.Lineas("MODAL Varnoxis"))
      n += l.find("Error reading plugin: VarnoPlugIn_Roto.so ") != std::string::npos;
    return n;
  };

  // The first start loads the folder whole and tells it before anything is opened.
  Sesion s = Ejecuta("d:300;cierra", {});
  Termino(s);
  EXPECT_EQ(avisos(s), 1) << s.salida;

  // A record that vouches for the library (its size and time, a track type it declares): the
  // start leaves it for later and says nothing, until a file of that type needs it.
  struct stat st {};
  ASSERT_EQ(stat(roto.c_str(), &st), 0);
  const std::string registro = casa.path() + "/.local/share/Varnoxis/plugins.cache";
  WriteFile(registro, ReadFile(registro) + "VarnoPlugIn_Roto.so\t" + std::to_string((long long)st.st_size) + "\t" +
                          std::to_string((long long)st.st_mtim.tv_sec) + "\t" +
                          std::to_string((long long)st.st_mtim.tv_nsec) + "\t8|Broken track|rto\n");
  s = Ejecuta("d:300;cierra", {});
  Termino(s);
  EXPECT_EQ(avisos(s), 0) << s.salida;
  s = Ejecuta("d:300;cierra", {"a.rto"});
  Termino(s);
  EXPECT_EQ(avisos(s), 1) << s.salida;
}

TEST_F(Recorrido, PlaybackMovesAMobileAlongTheTrackFasterWhenWindingAndStops) {
  Sesion s = Ejecuta("c:706;play;d:1500;play;c:715;d:1500;play;c:708;play;t:track:758;d:500;play;cierra", {"track.gpx"});
  Termino(s);
  const std::vector<std::string> p = s.Lineas("PLAY");
  ASSERT_EQ(p.size(), 5u) << s.salida;
  struct Estado {
    int estado = 0, movil = 0;
    double reloj = 0, lon = 0, lat = 0;
  } e[5];
  for (int i = 0; i < 5; i++)
    ASSERT_EQ(std::sscanf(p[i].c_str(), "PLAY estado=%d reloj=%lf movil=%d %lf %lf", &e[i].estado, &e[i].reloj,
                          &e[i].movil, &e[i].lon, &e[i].lat),
              5)
        << p[i];
  // The loop departs at 10:00:00 of 2023-05-01 and lasts ten minutes.
  const double salida = 1682935200;
  EXPECT_EQ(e[0].estado, 1);
  EXPECT_GE(e[0].reloj, salida);
  EXPECT_GT(e[1].reloj, e[0].reloj);
  EXPECT_EQ(e[2].estado, 5);
  EXPECT_GT(e[2].reloj - e[1].reloj, 2 * (e[1].reloj - e[0].reloj)) << "fast forward";
  for (int i : {0, 1, 2, 4}) {
    ASSERT_EQ(e[i].movil, 1) << p[i];
    // On the loop: an ellipse of 0.04 by 0.03 degrees around 2 E 41 N.
    const double r = std::hypot((e[i].lon - 2.0) / 0.04, (e[i].lat - 41.0) / 0.03);
    EXPECT_NEAR(r, 1.0, 0.02) << p[i];
  }
  EXPECT_EQ(e[3].estado, 3) << "stopped";
  EXPECT_EQ(e[3].movil, 0);
  // From the tree the track plays again from its start.
  EXPECT_EQ(e[4].estado, 1);
  EXPECT_LT(e[4].reloj, salida + 60);
}

TEST_F(Recorrido, AGpsProbeWithoutReceiverCanBeCancelledAndTurningOffStopsTheLiveInput) {
  // The walker closes the probe's window as its close box does: that is its cancel.
  Sesion s = Ejecuta("c:1024;c:201;d:800;cuenta;c:1011;cuenta;cierra", {"track.gpx"});
  Termino(s);
  const std::vector<std::string> m = s.Lineas("MODAL");
  ASSERT_GE(m.size(), 2u) << s.salida;
  EXPECT_NE(m[0].find("Communicating with the GPS"), std::string::npos) << m[0];
  // Then the user is told that no receiver was reached.
  EXPECT_EQ(m[1].find("Communicating"), std::string::npos) << m[1];
  // Turning off stops the live input without probing again.
  EXPECT_EQ(m.size(), 2u) << s.salida;
  const std::vector<std::string> d = s.Lineas("DOCUMENTO");
  ASSERT_EQ(d.size(), 3u) << s.salida;
  EXPECT_NE(d[1].find("live=1"), std::string::npos) << d[1];
  EXPECT_NE(d[2].find("live=0"), std::string::npos) << d[2];
}

TEST_F(Recorrido, TheThreeDButtonTiltsAGpxTrackWithoutTerrainAndBack) {
  Sesion s = Ejecuta("c:112;d:2500;vista;c:112;d:2500;vista;cierra", {"track.gpx"});
  Termino(s);
  const std::vector<std::string> v = s.Lineas("VISTA");
  ASSERT_EQ(v.size(), 2u) << s.salida;
  int modo[2] = {-1, -1};
  double inclinacion[2] = {-1, -1};
  for (int i = 0; i < 2; i++) {
    const size_t p = v[i].find("3d=");
    ASSERT_NE(p, std::string::npos) << v[i];
    ASSERT_EQ(std::sscanf(v[i].c_str() + p, "3d=%d tilt=%lf", &modo[i], &inclinacion[i]), 2) << v[i];
  }
  EXPECT_EQ(modo[0], 1) << v[0];
  EXPECT_GT(inclinacion[0], 0.5) << v[0];
  EXPECT_EQ(modo[1], 0) << v[1];
  EXPECT_NEAR(inclinacion[1], 0, 1e-6) << v[1];
}

TEST_F(Recorrido, TheTrackListHeadsEachColumnWithItsFieldAndLeavesMissingValuesEmpty) {
  // Without times or altitudes; and a logger of five fixes a second walking 1.5 m/s east.
  std::string g = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                  "<trk><name>Bare</name><trkseg>";
  for (int i = 0; i < 20; i++) g += "<trkpt lat=\"" + std::to_string(41.0 + 0.001 * i) + "\" lon=\"2.1\"/>";
  WriteFile(casa.file("bare.gpx"), g + "</trkseg></trk></gpx>\n");
  g = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
      "<trk><name>Walk</name><trkseg>";
  for (int i = 0; i < 300; i++) {
    char p[200];
    const double t = i * 0.2;
    std::snprintf(p, sizeof p, "<trkpt lat=\"41\" lon=\"%.8f\"><ele>50</ele><time>2023-05-01T11:%02d:%06.3fZ</time></trkpt>",
                  2.2 + 1.5 * t / (111319.49 * std::cos(41 * M_PI / 180)), (int)(t / 60), std::fmod(t, 60));
    g += p;
  }
  WriteFile(casa.file("walk.gpx"), g + "</trkseg></trk></gpx>\n");
  Sesion s = Ejecuta("campos;cierra", {"track.gpx", "bare.gpx", "walk.gpx"});
  Termino(s);
  // CAMPO file field heading | text | number
  std::map<std::string, std::pair<std::string, double>> valor;
  std::map<int, std::string> titulo;
  for (const std::string& l : s.Lineas("CAMPO ")) {
    char f[64] = "";
    int campo = 0, n = 0;
    ASSERT_EQ(std::sscanf(l.c_str(), "CAMPO %63s %d %n", f, &campo, &n), 2) << l;
    const std::string resto = l.substr(n);
    const size_t a = resto.find(" | "), b = resto.rfind(" | ");
    ASSERT_TRUE(a != std::string::npos && b > a) << l;
    titulo[campo] = resto.substr(0, a);
    valor[std::string(f) + " " + std::to_string(campo)] = {resto.substr(a + 3, b - a - 3), std::atof(resto.c_str() + b + 3)};
  }
  const std::pair<int, const char*> cabeceras[] = {{133, "File"}, {101, "Pilot"}, {108, "Duration"},
                                                   {111, "Landing time"}, {107, "Straight distance"},
                                                   {112, "Distance along the track"}, {153, "3D distance"},
                                                   {117, "Recording interval"}};
  for (auto& c : cabeceras) EXPECT_EQ(titulo[c.first], c.second) << c.first;
  // The closed loop: back where it started, 21 km around.
  EXPECT_NEAR(valor["track.gpx 107"].second, 0, 1);
  EXPECT_NEAR(valor["track.gpx 112"].second, 21000, 200);
  // Nothing to show is nothing shown.
  for (int campo : {108, 110, 111, 119, 121}) EXPECT_EQ(valor["bare.gpx " + std::to_string(campo)].first, "") << campo;
  // The fractions of a second count: 90 m walked at 1.5 m/s.
  EXPECT_NEAR(valor["walk.gpx 112"].second, 89.7, 1);
  EXPECT_NEAR(valor["walk.gpx 126"].second, 1.5, 0.15);
}

TEST_F(Recorrido, ThePropertiesPanelPaintsTheRowsOfTheElementChosenInTheTree) {
  // Return on a track node, the context menu's Properties on the route, then a click on the
  // waypoint file: the panel follows each time.
  Sesion s = Ejecuta("s:track;tecla:13;d:800;props;t:ruta:851;d:500;props;s:balizas;d:500;props;cierra",
                     {"track.gpx", "wpts.gpx", "route.gpx"});
  Termino(s);
  const std::vector<std::string> p = s.Lineas("PROPS");
  ASSERT_EQ(p.size(), 3u) << s.salida;
  const int tipos[] = {0, 1, 3};  // track, route, waypoint file
  for (int i = 0; i < 3; i++) {
    int tipo = -1, filas = 0, pintado = 0;
    ASSERT_EQ(std::sscanf(p[i].c_str(), "PROPS kind=%d rows=%d painted=%d", &tipo, &filas, &pintado), 3) << p[i];
    EXPECT_EQ(tipo, tipos[i]) << p[i];
    EXPECT_GE(filas, 5) << p[i];
    EXPECT_EQ(pintado, 1) << p[i];
  }
  EXPECT_TRUE(s.Lineas("POPUP").empty()) << s.salida;
}

// The menu's script command runs the file it is given in the window's runner; a file that is
// not there is said so in a message.
TEST_F(Recorrido, TheScriptsCommandRunsTheFileItIsGiven) {
  WriteFile(casa.file("ajuste.qvs"), "Varnoxis.Config.Tracks.Default_IGC_Name = 'desde_script';\n");
  Sesion s = Ejecuta("r:ok;c:1101," + casa.file("ajuste.qvs") + ";c:1101," + casa.file("falta.qvs") + ";cierra", {});
  Termino(s);
  EXPECT_TRUE(s.Lineas("SIN_ACCION ").empty()) << s.salida;
  EXPECT_EQ(s.Lineas("MODAL ").size(), 1u) << s.salida;
  EXPECT_NE(ReadFile(casa.path() + "/.local/share/Varnoxis/gps.ini").find("Default_IGC_Name=desde_script"),
            std::string::npos);
}

// A script that cannot run says why and where: the syntax error with the file, the line and
// the text there; a nesting of 200,000 levels with its own text, at once.
TEST_F(Recorrido, AFailedScriptNamesItsFileLineAndTextAndDeepNestingIsRefused) {
  WriteFile(casa.file("mal.qvs"), "a = 1;\nb = (a + 2;\n");
  std::string hondo;
  for (int i = 0; i < 200000; i++) hondo += "(";
  WriteFile(casa.file("hondo.qvs"), "x = " + hondo + "1;\n");
  // One run each: the walker tells boxes apart by their address, which the second may reuse.
  const std::string esperado[] = {"Syntax Error " + casa.file("mal.qvs") + ", line 2: b = (a + 2;",
                                  std::string(kErrAnidamientoScript) + " " + casa.file("hondo.qvs") + ", line 1: (((("};
  int i = 0;
  for (const char* f : {"mal.qvs", "hondo.qvs"}) {
    Sesion s = Ejecuta("r:ok;c:1101," + casa.file(f) + ";cierra", {});
    Termino(s);
    const std::vector<std::string> m = s.Lineas("MODAL ");
    ASSERT_EQ(m.size(), 1u) << s.salida;
    EXPECT_NE(m[0].find(esperado[i++]), std::string::npos) << m[0];
  }
}

// A GPX logbook on the command line fills the logbook, not the tracks; the logbook's commands
// read more flights and write them all back as a GPX logbook.
TEST_F(Recorrido, AGpxLogbookFromTheCommandLineFillsTheLogbookAndIsSavedBack) {
  VARNO_REQUIRE_TOOL("xmllint");
  const std::string uno = casa.file("uno.gpx"), dos = casa.file("dos.gpx");
  Sesion s = Ejecuta("c:1204," + uno + ";c:1203," + casa.file("logbook.gpx") + ";c:1204," + dos + ";cierra",
                     {"logbook.gpx"});
  Termino(s);
  EXPECT_TRUE(s.Lineas("MODAL").empty()) << s.salida;
  EXPECT_TRUE(s.Lineas("SIN_ACCION ").empty()) << s.salida;
  auto Vuelos = [](const std::string& g) {
    int n = 0;
    for (size_t p = g.find("<trk>"); p != std::string::npos; p = g.find("<trk>", p + 1)) n++;
    return n;
  };
  const std::string a = ReadFile(uno), b = ReadFile(dos);
  EXPECT_EQ(Vuelos(a), 2) << a;
  EXPECT_EQ(Vuelos(b), 4) << b;
  EXPECT_NE(a.find("place=\"Hill\""), std::string::npos) << a;
  EXPECT_NE(a.find("2023-05-01T10:00:00Z"), std::string::npos) << a;
  const std::string xsd = varno_test::FixturesDir() + "/schemas/gpx-1.1.xsd";
  for (const std::string& f : {uno, dos}) {
    auto val = varno_test::Run("xmllint --noout --nonet --schema '" + xsd + "' '" + f + "' 2>&1");
    EXPECT_EQ(val.status, 0) << val.output;
  }
}

TEST_F(Recorrido, FlightAnalysisShowsTheThermalsAndTheLogbookTheFlightEntered) {
  WriteFile(casa.file("flight.igc"), igc_prueba::Vuelo_Termicas());
  // The analysis twice, the second time closed by Escape (another window in between, as the
  // walker tells windows apart by their address).
  Sesion s = Ejecuta("c:704;c:724;c:705;r:escape;c:724;r:cancel;c:704;t:14:1252;c:705;c:1205;c:1206;cierra", {"--air", "flight.igc"});
  Termino(s);
  EXPECT_TRUE(s.Lineas("SIN_ACCION ").empty()) << s.salida;
  EXPECT_FALSE(s.Tiene("ESCAPE_SIN_EFECTO")) << s.salida;
  const std::vector<std::string> m = s.Lineas("MODAL ");
  ASSERT_GE(m.size(), 9u) << s.salida;
  // An empty logbook says how to fill it.
  EXPECT_NE(m[0].find("Add to Logbook"), std::string::npos) << m[0];
  // The analysis: titled, its figures named, two thermals, a wind of about 4 m/s (14 km/h).
  for (int i : {1, 3}) {
    EXPECT_EQ(m[i].rfind("MODAL Flight Analysis", 0), 0u) << m[i];
    EXPECT_EQ(m[i].find("_???_"), std::string::npos) << m[i];
    EXPECT_EQ(m[i].find("Error ("), std::string::npos) << m[i];
  }
  auto valor = [&](const std::string& linea, const std::string& nombre) {
    const size_t p = linea.find("| " + nombre + " | ");
    if (p == std::string::npos) return std::string();
    const size_t a = p + nombre.size() + 5, b = linea.find(" |", a);
    return linea.substr(a, b == std::string::npos ? std::string::npos : b - a);
  };
  EXPECT_EQ(valor(m[1], "Number of thermals"), "2") << m[1];
  const double v = std::atof(valor(m[1], "Wind speed (thermal drift)").c_str());
  EXPECT_GT(v, 10) << m[1];
  EXPECT_LT(v, 19) << m[1];
  const double subida = std::atof(valor(m[1], "Average climb").c_str());
  EXPECT_GT(subida, 1.4) << m[1];  // circles of 2 m/s, their entries and exits included
  EXPECT_LE(subida, 2.0) << m[1];
  EXPECT_EQ(m[3], m[1]);
  // Entered, then listed: the flight's date, start and duration in the logbook.
  EXPECT_NE(m[2].find("flight.igc"), std::string::npos) << m[2];
  EXPECT_EQ(m[4].rfind("MODAL Flight Logbook", 0), 0u) << m[4];
  EXPECT_NE(m[4].find("15-06-2023 |  | 11:00:00 | 00:21:59"), std::string::npos) << m[4];
  // The logbook's context menu shows its statistics as a chart.
  EXPECT_EQ(m[5].rfind("MODAL Logbook statistics | Number of flights", 0), 0u) << m[5];
  // Entered once only.
  EXPECT_NE(m[6].find("The logbook already holds this flight: flight.igc"), std::string::npos) << m[6];
  // Without a receiver or a handheld, the synchronisations say what is missing (the GPS's
  // progress window may show between).
  EXPECT_NE(m[m.size() - 2].find("No flight came from the GPS receiver: check"), std::string::npos) << s.salida;
  EXPECT_NE(m.back().find("No handheld with a track folder is connected: connect"), std::string::npos) << s.salida;
}

// The output of one step of a script: from its PASO line to the next one. desde moves past
// it, so that a step given twice is found in order.
std::string Tramo(const Sesion& s, const std::string& paso, size_t& desde) {
  const std::string marca = " " + paso + "\n";
  size_t i = desde;
  for (;;) {
    i = s.salida.find("PASO ", i);
    if (i == std::string::npos) return "(no step " + paso + ")";
    const size_t fin = s.salida.find('\n', i);
    if (fin != std::string::npos && s.salida.compare(fin + 1 - marca.size(), marca.size(), marca) == 0) break;
    i = fin;
  }
  const size_t fin = s.salida.find('\n', i);
  const size_t siguiente = s.salida.find("\nPASO ", fin);
  desde = siguiente == std::string::npos ? s.salida.size() : siguiente + 1;
  return s.salida.substr(fin + 1, desde - fin - 1);
}

// Commands that had nothing to show without a receiver, a 3D view, an elevation model or a
// modified file: each one now says why it is greyed, says what it found, or does its work.
TEST_F(Recorrido, CommandsThatCannotWorkSayWhyAndTheOthersShowTheirWork) {
  struct Caso {
    const char* paso;
    const char* espera;  // in what the step printed
    const char* texto;   // and this too (the reason, the message)
  };
  const Caso casos[] = {
      // in the 2D view the 3D camera's moves wait for the 3D view; run anyway, they say so
      {"e:1357", "enabled=0", "Only in the 3D view"},
      {"e:1358", "enabled=0", "Only in the 3D view"},
      {"e:1323", "enabled=0", "Only in the 3D view"},
      {"c:1357", "MODAL", "Only in the 3D view"},
      // no mobile on the map: the live commands and the trip counters
      {"e:204", "enabled=0", "No mobile is on the map"},
      {"e:238", "enabled=0", "No mobile is on the map"},
      {"e:245", "enabled=0", "No mobile is on the map"},
      {"e:246", "enabled=0", "No mobile is on the map"},
      {"e:227", "enabled=0", "No mobile is on the map"},
      {"e:228", "enabled=0", "No mobile is on the map"},
      {"e:2513", "enabled=0", "No mobile is on the map"},
      {"e:230", "enabled=0", "No mobile is on the map"},
      {"e:2456", "enabled=0", "No mobile is on the map"},
      {"e:2537", "enabled=0", "No mobile is on the map"},
      {"e:233", "enabled=0", "No GPS is active"},
      {"e:255", "enabled=0", "Not available"},
      {"e:716", "enabled=0", "No track is playing"},
      {"e:717", "enabled=0", "No track is playing"},
      // the files were just opened: nothing to save
      {"e:502", "enabled=0", "nothing to save: no file was modified"},
      {"c:502", "MODAL", "There is nothing to save"},
      {"e:406", "enabled=0", "no waypoint file was modified"},
      // no elevation model, no handheld
      {"e:308", "enabled=0", "No elevation model is open"},
      {"e:607", "enabled=0", "Not available"},
      {"e:410", "enabled=0", "No handheld computer is connected"},
      {"c:412", "MODAL", "No elevation model covers the waypoints"},
      // the catalogue holds no other map
      {"c:330", "MODAL", "No catalogued map more detailed"},
      {"c:331", "MODAL", "No catalogued map less detailed"},
      // the view's own questions, in titled windows
      {"c:116", "MODAL", "Turn the view to"},
      {"c:140", "MODAL Go to coordinates", ""},
      {"c:131", "MODAL Data fields", ""},
      {"c:111", "MODAL ", "Zoom in percent"},
      {"e:261", "enabled=0", "Not available"},
      // a run-time setting shows its check mark
      {"e:712", "checked=0", ""},
      {"c:712", "", ""},
      {"e:712", "checked=1", ""},
      // the recent files: cleared, and the command then greyed
      {"sub:718", "enabled=1", "track.gpx"},
      {"e:3060", "enabled=1", ""},
      {"c:3060", "", ""},
      {"recientes", "RECIENTES 0", ""},
      {"sub:718", "enabled=0", ""},
      {"e:3060", "enabled=0", "The lists of recent files are empty"},
      {"e:557", "enabled=0", "No web site has been opened yet"},
      {"e:719", "enabled=0", "Not available"},
      // what editing acts on, the live mobile, a second port, the 3D view, a model, an undo
      {"e:1609", "enabled=0", "No point is selected"},
      {"e:1610", "enabled=0", "No line is selected"},
      {"e:1606", "enabled=0", "No line is being edited"},
      {"e:1901", "enabled=0", "There is nothing to undo"},
      {"e:202", "enabled=0", "No GPS is active: activate the GPS first"},
      {"e:205", "enabled=0", "The GPS gives no position yet"},
      {"e:242", "enabled=0", "No second GPS port is set up"},
      {"e:1336", "enabled=0", "Only in the 3D view"},
      {"e:605", "enabled=0", "No elevation model is open"},
      {"e:765", "enabled=0", "No handheld computer is connected"},
      {"e:1207", "enabled=0", "Not available"},
      // the front picture map seen through, and back
      {"e:335", "checked=0", ""},
      {"c:335", "", ""},
      {"e:335", "checked=1", ""},
      {"c:335", "", ""},
      {"e:335", "checked=0", ""},
      // a track playing: its mobile takes the trip counters, the points step
      {"c:706", "", ""},
      {"e:716", "enabled=1", ""},
      {"e:238", "enabled=1", ""},
      {"c:238", "", ""},
      {"c:227", "MODAL Waypoints", ""},
      {"c:228", "MODAL Select Route", ""},
      // paused, the points step the clock on and back
      {"c:707", "", ""},
      {"play", "PLAY estado=2", ""},
      {"c:717", "", ""},
      {"play", "PLAY estado=2", ""},
      {"c:716", "", ""},
      {"play", "PLAY estado=2", ""},
      {"c:708", "", ""},
      // the 3D view on: its camera moves are offered
      {"c:112", "", ""},
      {"e:1357", "enabled=1", ""},
      {"c:112", "", ""},
  };
  std::string guion = "d:500;vista;c:101;d:800;vista;c:127;d:800;vista;c:101;d:800;c:106;d:800;vista";
  for (const Caso& c : casos) guion += std::string(";") + c.paso + (std::string(c.paso) == "c:112" ? ";d:2500" : std::string(c.paso) == "c:706" ? ";d:500" : "");
  // A track opened before is in the list of recent tracks.
  Sesion s = Ejecuta(guion + ";cierra", {"track.gpx", "wpts.gpx", "route.gpx", "map.png"},
                     "[Files]\r\nRecent_Tracks=" + casa.file("track.gpx") + "\r\n", 200);
  Termino(s);
  EXPECT_TRUE(s.Lineas("SIN_ACCION ").empty()) << s.salida;
  // The previous zoom goes back to the view before the zoom in; after another zoom in, Centre
  // shows everything again.
  const std::vector<std::string> vistas = s.Lineas("VISTA ");
  ASSERT_GE(vistas.size(), 4u) << s.salida;
  EXPECT_NE(vistas[0], vistas[1]) << s.salida;
  EXPECT_EQ(vistas[0], vistas[2]) << s.salida;
  EXPECT_EQ(vistas[0], vistas[3]) << s.salida;
  size_t desde = 0;
  bool todos = true;
  for (const Caso& c : casos) {
    const std::string t = Tramo(s, c.paso, desde);
    const bool ok = t.find(c.espera) != std::string::npos && t.find(c.texto) != std::string::npos;
    EXPECT_TRUE(ok) << c.paso << " printed: " << t;
    todos = todos && ok;
  }
  EXPECT_TRUE(todos) << s.salida;
  // Next Point moved the paused clock on, Previous Point back.
  const std::vector<std::string> play = s.Lineas("PLAY ");
  ASSERT_EQ(play.size(), 3u) << s.salida;
  auto reloj = [](const std::string& l) { return std::atof(l.c_str() + l.find("reloj=") + 6); };
  EXPECT_GT(reloj(play[1]), reloj(play[0])) << s.salida;
  EXPECT_LT(reloj(play[2]), reloj(play[1])) << s.salida;
}

// Every item of the menu bar pressed as a user presses it, in each edition.
TEST_F(Recorrido, EveryCommandOfTheMenusOfTheLandEdition) {
  Recorre_Menus(Ejecuta("menus", Documento_Completo(casa, "--land"), "", 900), 120);
}

TEST_F(Recorrido, EveryCommandOfTheMenusOfTheAirEdition) {
  Recorre_Menus(Ejecuta("menus", Documento_Completo(casa, "--air"), "", 900), 120);
}

TEST_F(Recorrido, EveryCommandOfTheMenusOfTheSeaEdition) {
  Recorre_Menus(Ejecuta("menus", Documento_Completo(casa, "--sea"), "", 900), 120);
}

// The walk tells a command whose handler is gone: its item pressed with the command swallowed is
// silent, and pressed with it, it shows its work; so for the menu bar, a button of the map's bar
// and the data tree's popup.
TEST_F(Recorrido, TheWalkOfTheMenusReportsACommandWhoseHandlerIsUnbound) {
  // Each press waits for its work to show; the instrumented builds take several times longer.
  // The pause lets the first presses' animated work end before the unbound presses are judged.
  const Sesion s =
      Ejecuta("m:101;b:119;a:track:157;quita:101;quita:119;quita:157;d:3000;m:101;b:119;a:track:157;m:102;cierra",
              {"track.gpx", "map.png"}, "", 280);
  Termino(s);
  for (const char* c : {"101", "119", "157"}) {
    SCOPED_TRACE(c);
    const std::vector<std::string> e = s.Lineas("EFECTO " + std::string(c) + " ");
    ASSERT_EQ(e.size(), 2u) << s.salida;
    EXPECT_NE(e[0].find("visto=v"), std::string::npos) << s.salida;
    EXPECT_NE(e[1].find("visto= "), std::string::npos) << s.salida;
  }
  const std::vector<std::string> silenciosos = s.Lineas("SILENCIOSO ");
  ASSERT_EQ(silenciosos.size(), 3u) << s.salida;
  EXPECT_EQ(silenciosos[0].rfind("SILENCIOSO 101 ", 0), 0u) << s.salida;
  EXPECT_EQ(silenciosos[1].rfind("SILENCIOSO 119 ", 0), 0u) << s.salida;
  EXPECT_EQ(silenciosos[2].rfind("SILENCIOSO 157 ", 0), 0u) << s.salida;
  // The button and the popup item were pressed as a user presses them, not run for them.
  EXPECT_EQ(s.Lineas("PASO barra 119 ").size(), 2u) << s.salida;
  EXPECT_EQ(s.Lineas("PASO arbol 157 ").size(), 2u) << s.salida;
  // The other commands keep their handlers.
  EXPECT_EQ(s.Lineas("EFECTO 102 ").size(), 1u) << s.salida;
}

TEST_F(Recorrido, EveryCommandOfTheButtonBars) {
  // A waypoint 35 km north of the loop: the whole document's view holds lines of the 25 km UTM
  // grid the grid's button turns on.
  WriteFile(casa.file("north.gpx"), "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
                                    "xmlns=\"http://www.topografix.com/GPX/1/1\"><wpt lat=\"41.32\" lon=\"2.25\">"
                                    "<name>N</name></wpt></gpx>\n");
  Recorre(Ejecuta("barras", {"track.gpx", "wpts.gpx", "route.gpx", "map.png", "north.gpx"}, "", 280), 25);
}

TEST_F(Recorrido, EveryCommandOfTheDataTreesContextMenus) {
  const Sesion s = Ejecuta("arbol", {"track.gpx", "wpts.gpx", "route.gpx", "map.png", "logbook.gpx"}, "", 280);
  // The items are answered for the user here, not pressed in the toolkit's popup and judged:
  // it ends by itself, no command crashed, hung, left a modal window open, brought up a popup
  // or answered that it had no action.
  Termino(s);
  EXPECT_GE(s.Lineas("PASO ").size(), 100u) << s.salida;
  EXPECT_TRUE(s.Lineas("POPUP").empty()) << s.salida;
  for (const std::string& l : s.Lineas("SIN_ACCION ")) ADD_FAILURE() << l;
  // The logbook, its periods and its flights were walked too.
  for (const char* nodo : {"kind 14 ", "kind 40 ", "kind 41 "}) {
    bool visto = false;
    for (const std::string& l : s.Lineas("PASO ")) visto = visto || l.find(nodo) != std::string::npos;
    EXPECT_TRUE(visto) << nodo << "\n" << s.salida;
  }
  // "Delete from disk" closed by the window's close box is no yes: every file is still there.
  for (const char* f : {"track.gpx", "wpts.gpx", "route.gpx", "map.png", "map.pgw", "logbook.gpx"})
    EXPECT_EQ(varno_test::Run("test -s '" + casa.file(f) + "' && echo si").output, "si\n") << f;
}

namespace {

// Every item of the data tree's popups, one node of each kind (the logbook's, its periods' and
// flights' among them), pressed as a user presses it and judged as the menus are, in each
// edition: a walk of its own, beside the menus' one.
std::vector<std::string> Documento_Popups(TempDir& casa, const std::string& edicion) {
  std::vector<std::string> doc = Documento_Completo(casa, edicion);
  doc.push_back("logbook.gpx");
  return doc;
}
void Recorre_Popups(const Sesion& s, TempDir& casa) {
  Recorre(s, 140);
  EXPECT_TRUE(s.Lineas("PASO menu ").empty() && s.Lineas("PASO barra ").empty()) << s.salida;
  for (const char* nodo : {"kind 0 ", "kind 1 ", "kind 3 ", "kind 8 ", "kind 14 ", "kind 34 ", "kind 40 ", "kind 41 "}) {
    bool visto = false;
    for (const std::string& l : s.Lineas("PASO arbol ")) visto = visto || l.find(nodo) != std::string::npos;
    EXPECT_TRUE(visto) << nodo << "\n" << s.salida;
  }
  // Whatever a command did, the files of the command line are still there.
  for (const char* f : {"track.gpx", "wpts.gpx", "route.gpx", "map.png", "map.pgw", "logbook.gpx", "flight.igc", "roads.mpvf"})
    EXPECT_EQ(varno_test::Run("test -s '" + casa.file(f) + "' && echo si").output, "si\n") << f;
}

}  // namespace

TEST_F(Recorrido, EveryItemOfTheDataTreesPopupsOfTheLandEdition) {
  Recorre_Popups(Ejecuta("popups", Documento_Popups(casa, "--land"), "", 900), casa);
}

TEST_F(Recorrido, EveryItemOfTheDataTreesPopupsOfTheAirEdition) {
  Recorre_Popups(Ejecuta("popups", Documento_Popups(casa, "--air"), "", 900), casa);
}

TEST_F(Recorrido, EveryItemOfTheDataTreesPopupsOfTheSeaEdition) {
  Recorre_Popups(Ejecuta("popups", Documento_Popups(casa, "--sea"), "", 900), casa);
}

TEST_F(Recorrido, TheTrackLiesOnTheLoopPaintedOnItsCalibratedMap) {
  VARNO_REQUIRE_TOOL("import");
  // The loop painted in magenta (a colour the program's own pictures do not use) where its
  // points are: the picture's pixel (i, j) covers longitudes 1.95 + 0.00025 i and latitudes
  // 41.04 - 0.0002 j.
  ASSERT_EQ(varno_test::Run("convert -size 400x400 xc:white -stroke magenta -strokewidth 5 -fill none "
                            "-draw 'ellipse 200,200 160,150 0,360' '" + casa.file("ring.png") + "' && echo ok")
                .output,
            "ok\n");
  WriteFile(casa.file("ring.pgw"), "0.00025\n0\n0\n-0.0002\n1.950125\n41.0399\n");
  Sesion s = Ejecuta("d:1500;foto:" + casa.file("pantalla.png") + ";cierra", {"ring.png", "track.gpx"});
  Termino(s);
  ASSERT_EQ(varno_test::Run("convert '" + casa.file("pantalla.png") + "' '" + casa.file("pantalla.ppm") + "' && echo ok").output,
            "ok\n");
  const std::string ppm = ReadFile(casa.file("pantalla.ppm"));
  int w = 0, h = 0, max = 0, n = 0;
  ASSERT_EQ(std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &w, &h, &max, &n), 3);
  const unsigned char* px = reinterpret_cast<const unsigned char*>(ppm.data()) + n + 1;
  auto Magenta = [&](int x, int y) {
    const unsigned char* p = px + ((size_t)y * w + x) * 3;
    return p[0] > 200 && p[1] < 70 && p[2] > 200;
  };
  auto Oscuro = [&](int x, int y) {
    const unsigned char* p = px + ((size_t)y * w + x) * 3;
    return p[0] < 70 && p[1] < 70 && p[2] < 70;
  };
  // Track pixels with the painted loop beside them, among those that have magenta around at
  // all: the map view is where the magenta is.
  int sobre = 0, fuera = 0;
  for (int y = 4; y < h - 4; y++)
    for (int x = 4; x < w - 4; x++) {
      if (!Oscuro(x, y)) continue;
      bool cerca = false, zona = false;
      for (int dy = -4; dy <= 4 && !cerca; dy++)
        for (int dx = -4; dx <= 4 && !cerca; dx++) cerca = Magenta(x + dx, y + dy);
      for (int dy = -40; dy <= 40 && !zona; dy += 8)
        for (int dx = -40; dx <= 40 && !zona; dx += 8)
          zona = x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h && Magenta(x + dx, y + dy);
      if (cerca) sobre++;
      else if (zona) fuera++;
    }
  EXPECT_GT(sobre, 300) << "the track drawn on the loop";
  EXPECT_LT(fuera, sobre / 20) << "track pixels off the painted loop";
}

namespace {

// A run folder for a Navteq delivery: the street grid of red_creator_navteq_rejilla.py in the
// city "Vila", with the delivery's other tables small but present.
struct FabricaNavteq {
  mapimport_prueba::Ejecucion e{"", "",
                                "factorX=3000\nfactorY=555\nSubcarpetas=1\nnetworkMap=Streets\nfuncClassRed1=1,2,3\n"
                                "mapList=Streets,RailRds,Cdms,Rdms,Signs,Traffic,zlevels,MtdArea,AdminBndy1,AdminBndy2,"
                                "AdminBndy3,AdminBndy4,AdminBndy5,NamedPlc,AltStreets,CartoCountry,Pois\nmapListPOIs=Pois\n"
                                "mapListPoligons=RailRds\n"};
  std::string creador = e.Creador("x.nq_creator", "lat1=40.99\nlon1=1.99\nlat2=41.02\nlon2=2.02\n");
  bool Prepara() {
    for (const std::string& c : {e.config + "clay", e.config + "poi_icons", e.run + "src/a1"}) ::mkdir(c.c_str(), 0700);
    WriteFile(e.config + "clay/layers.clay",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layers><layer name=\"streets\" id=\"0\" routing=\"1\" speed=\"50\"/>"
              "<layer name=\"main\" id=\"1\" routing=\"1\" speed=\"50\"/><layer name=\"second\" id=\"2\" routing=\"1\" speed=\"50\"/>"
              "<layer name=\"local\" id=\"3\" routing=\"1\" speed=\"50\"/><layer name=\"minor\" id=\"4\" routing=\"1\" "
              "speed=\"50\"/><layer name=\"poi\" id=\"4353\"/><layer name=\"poi2\" id=\"4354\"/><layer name=\"city\" "
              "id=\"8195\"/><layer name=\"rail\" id=\"7937\"/></layers>\n");
    WriteFile(e.config + "poi_icons/poi_icons.cbmp", "icons");
    WriteFile(e.config + "Formats/prod/default.prj", "GEOGCS[\"WGS 84\"]");
    WriteFile(e.config + "Formats/prod/poi.prt", "fields");
    const std::string py = varno_test::Python(), d = e.run + "src/a1";
    if (varno_test::Run(py + " '" + SourceDir() + "/tests/mapfactory/red_creator_navteq_rejilla.py' '" + e.dir.path() + "'")
            .status != 0)
      return false;
    return varno_test::Run(py + " '" + SourceDir() + "/tests/mapfactory/red_creator_navteq_entrega.py' '" + d + "' '" +
                           e.dir.file("spec.json") + "' 2>&1")
               .status == 0;
  }
};

// A run folder for a TeleAtlas delivery: the generator's grid of two areas (with its joined segment,
// structures and lanes) and the address tables of the first.
struct FabricaTeleatlas {
  mapimport_prueba::Ejecucion e{"version_mpvf=26", "",
                                "factorX=3000\nfactorY=555\nSubcarpetas=1\nNombresParciales=*_\n"
                                "mapList=jc,r-nw,mn,mp,sg,si,sp,ln,lp,sr,se,as,pi,piea,sm,a0,a1,a7,a8,ta,gc\n"
                                "networkMap=r-nw\ncapasRed1=1,2\nmapListConfigFiles=TablaSimplif.tabla_sim\n"};
  std::string creador = e.Creador("x.ta_creator", "lat1=40.95\nlon1=1.8\nlat2=41.05\nlon2=2.05\n");
  bool Prepara() {
    const std::string py = varno_test::Python();
    if (varno_test::Run(py + " '" + SourceDir() + "/tests/mapfactory/mapImportTeleatlas_entrega.py' '" + e.run + "' --contenido 2>&1")
            .status != 0)
      return false;
    if (std::rename((e.run + "TablaSimplif.tabla_sim").c_str(), (e.config + "Formats/prod/TablaSimplif.tabla_sim").c_str()))
      return false;
    const std::string caja = "\"box\":[-20000,-5000,30000]", orden = "[\"ESP\",\"09\",\"\",\"\",\"\",\"\",\"\",\"08\"";
    const std::string tablas = e.run + "tablas/";
    ::mkdir(tablas.c_str(), 0700);
    WriteFile(tablas + "desc.json",
              "{\"a0\":[{\"id\":1,\"name\":\"Espanya\",\"orders\":[\"ESP\"]," + caja + "}],"
              "\"a1\":[{\"id\":10,\"name\":\"Catalunya\",\"orders\":[\"ESP\",\"09\"]," + caja + "}],"
              "\"a7\":[{\"id\":707000,\"name\":\"Provincia\",\"orders\":" + orden + "]," + caja + "}],"
              "\"a8\":[{\"id\":800,\"name\":\"Vila\",\"orders\":" + orden + ",\"08019\"]," + caja + "}],"
              "\"ta\":[[2000000,4110,800,1119,0]],\"gc\":[{\"id\":2000000,\"name\":\"MAJOR\",\"l_f_add\":1,\"l_t_add\":9,"
              "\"r_f_add\":2,\"r_t_add\":10,\"l_pc\":\"08012\",\"r_pc\":\"08012\"}]}");
    if (varno_test::Run(py + " '" + SourceDir() + "/tests/mapfactory/indice_geocodes_teleatlas_entrega.py' '" + tablas +
                        "' '" + tablas + "desc.json' 2>&1 && cd '" + tablas + "' && rm desc.json && for f in *; do mv \"$f\" '" +
                        e.run + "src/esp/esp_'\"$f\"; done")
            .status != 0)
      return false;
    for (const std::string& c : {e.config + "clay", e.config + "poi_icons"}) ::mkdir(c.c_str(), 0700);
    WriteFile(e.config + "clay/layers.clay",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layers><fields name=\"NAME\" layer=\"FRC\"/>"
              "<layer name=\"motorway\" id=\"1\" routing=\"1\" speed=\"120\"/><layer name=\"main\" id=\"2\" routing=\"1\" "
              "speed=\"90\"/><layer name=\"secondary\" id=\"3\" routing=\"1\" speed=\"60\"/><layer name=\"street\" id=\"4\" "
              "routing=\"1\" speed=\"50\"/></layers>\n");
    WriteFile(e.config + "poi_icons/poi_icons.cbmp", "icons");
    return true;
  }
};

}  // namespace

// A Navteq and a TeleAtlas creator file on the command line: each runs the map factory and its
// check, and leaves a compiled map whose checksum is right; the run ends by naming the map and
// offering to open it. The only other box is the check's report: these small deliveries hold
// pieces of network that no road joins, so some random pairs fail.
TEST_F(Recorrido, NavteqAndTeleatlasCreatorFilesCompileFromTheCommandLine) {
  if (varno_test::Run(varno_test::Python() + std::string(" -c 'import shapefile' 2>&1")).status != 0)
    GTEST_SKIP() << "no pyshp";
  FabricaNavteq nq;
  ASSERT_TRUE(nq.Prepara()) << "python";
  FabricaTeleatlas ta;
  ASSERT_TRUE(ta.Prepara()) << "python";
  for (const auto& [nombre, e, creador] : {std::tuple{"navteq", &nq.e, nq.creador}, std::tuple{"teleatlas", &ta.e, ta.creador}}) {
    Sesion s = Ejecuta("cierra", {creador}, "", 240);
    Termino(s);
    const std::string vmap = mapimport_prueba::Mapa_Salida(*e);
    ASSERT_FALSE(vmap.empty()) << nombre << "\n" << s.salida;
    // The run ends by naming the map it made and offering to open it.
    int hecho = 0;
    for (const std::string& m : s.Lineas("MODAL")) {
      if (m.find("The map factory made the map " + vmap + ". Open it now?") != std::string::npos) {
        hecho++;
        continue;
      }
      EXPECT_NE(m.find("The routing check of"), std::string::npos) << nombre << "\n" << s.salida;
    }
    EXPECT_EQ(hecho, 1) << nombre << "\n" << s.salida;
    EXPECT_TRUE(mapimport_prueba::Suma_Correcta(varno_test::Python(), vmap)) << nombre;
  }
}

namespace {

// The texts a page of the manual gives as commands, "Menu > Item" as the menus show them.
std::vector<std::string> Comandas_Manual(const std::string& pagina) {
  std::vector<std::string> r;
  const std::string html = ReadFile(pagina);
  const std::regex marca("<b class=\"cmd\">([^<]*)</b>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), marca); it != std::sregex_iterator(); ++it) {
    std::string t = (*it)[1];
    for (size_t p; (p = t.find("&gt;")) != std::string::npos;) t.replace(p, 4, ">");
    for (size_t p; (p = t.find("&amp;")) != std::string::npos;) t.replace(p, 5, "&");
    r.push_back(t);
  }
  return r;
}

// An entry of a recent-file list ("File > 1 /home/x/track.gpx"): a file, not a command.
bool Es_Fichero_Reciente(const std::string& camino) {
  const size_t ultimo = camino.rfind(" > ");
  const std::string item = camino.substr(ultimo == std::string::npos ? 0 : ultimo + 3);
  return !item.empty() && std::isdigit((unsigned char)item[0]) && item.find(' ') != std::string::npos &&
         item.find('/') != std::string::npos;
}

// "MENU path | help | status bar" split in its three parts.
std::tuple<std::string, std::string, std::string> Partes_Menu(const std::string& l) {
  const size_t a = l.find(" | "), b = a == std::string::npos ? a : l.find(" | ", a + 3);
  if (b == std::string::npos) return {l.substr(5), "", ""};
  return {l.substr(5, a - 5), l.substr(a + 3, b - a - 3), l.substr(b + 3)};
}

}  // namespace

// Help opens the manual's first page and User Manual its contents in the web page panel, in
// the language of the program, in each edition; every menu item has its one-line help, which
// the status bar shows while the pointer is over it; and every command the manual names is an
// item of the menus of that language in one of the editions.
TEST_F(Recorrido, TheHelpCommandsOpenTheManualAndEveryMenuItemDescribesItself) {
  const char* const ediciones[] = {"--land", "--air", "--sea"};
  const char* const idiomas[] = {"en", "es"};
  std::map<std::string, std::set<std::string>> caminos;  // by language
  std::map<std::string, std::string> ayuda_abrir;        // File > Open...'s help, by language
  for (int i = 0; i < 2; i++) {
    for (const char* ed : ediciones) {
      SCOPED_TRACE(std::string(ed) + " " + idiomas[i]);
      Sesion s = Ejecuta("ayudas;c:1501;web;c:1505;web;cierra", {ed, "track.gpx"},
                         "[General]\r\nnum_idioma=" + std::to_string(i) + "\r\n");
      Termino(s);
      const std::vector<std::string> web = s.Lineas("WEB ");
      ASSERT_EQ(web.size(), 2u) << s.salida;
      const std::string carpeta = std::string("/manual/") + idiomas[i] + "/";
      EXPECT_NE(web[0].find(carpeta + "index.html"), std::string::npos) << web[0];
      EXPECT_NE(web[1].find(carpeta + "contents.html"), std::string::npos) << web[1];
      const std::vector<std::string> menus = s.Lineas("MENU ");
      EXPECT_GT(menus.size(), 100u) << s.salida;
      for (const std::string& l : menus) {
        auto [camino, ayuda, estado] = Partes_Menu(l);
        caminos[idiomas[i]].insert(camino);
        if (camino == "File > Open...") ayuda_abrir[idiomas[i]] = ayuda;
        if (Es_Fichero_Reciente(camino)) continue;
        EXPECT_FALSE(ayuda.empty()) << l;
        EXPECT_EQ(estado, ayuda) << l;
      }
    }
  }
  EXPECT_FALSE(ayuda_abrir["en"].empty());
  EXPECT_NE(ayuda_abrir["en"], ayuda_abrir["es"]);
  for (const char* idioma : idiomas) {
    const std::string carpeta = SourceDir() + "/data/manual/" + idioma;
    const std::string lista = varno_test::Run("ls '" + carpeta + "'").output;
    std::istringstream in(lista);
    int nombradas = 0;
    for (std::string f; std::getline(in, f);) {
      if (f.size() < 5 || f.compare(f.size() - 5, 5, ".html") != 0) continue;
      for (const std::string& c : Comandas_Manual(carpeta + "/" + f)) {
        nombradas++;
        EXPECT_TRUE(caminos[idioma].count(c)) << idioma << "/" << f << ": " << c;
      }
    }
    EXPECT_GT(nombradas, 50) << idioma;
  }
}

namespace {

// An NMEA sentence with its checksum.
std::string Frase_Nmea(const std::string& cuerpo) {
  unsigned x = 0;
  for (char c : cuerpo) x ^= (unsigned char)c;
  char t[8];
  std::snprintf(t, sizeof t, "*%02X\r\n", x);
  return "$" + cuerpo + t;
}

// The rows of the README's format table: extensions (without the dot), kinds, and whether
// the row says the format is read.
struct TFilaFormato {
  std::string nombre;
  std::vector<std::string> extensiones;
  std::string clases;
  bool leido = false;
};
std::vector<TFilaFormato> Formatos_Readme() {
  std::vector<TFilaFormato> r;
  std::istringstream in(ReadFile(SourceDir() + "/README.md"));
  bool dentro = false;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("### Formats", 0) == 0) dentro = true;
    else if (dentro && l.rfind("#", 0) == 0) break;
    if (!dentro || l.rfind("| ", 0) != 0) continue;
    std::vector<std::string> celdas;
    std::istringstream c(l.substr(1));
    for (std::string x; std::getline(c, x, '|');) {
      const size_t a = x.find_first_not_of(' '), b = x.find_last_not_of(' ');
      celdas.push_back(a == std::string::npos ? "" : x.substr(a, b - a + 1));
    }
    if (celdas.size() < 5 || celdas[0] == "Format") continue;
    TFilaFormato f;
    f.nombre = celdas[0];
    std::istringstream e(celdas[1]);
    for (std::string x; e >> x;)
      if (x.size() > 3 && x.front() == '`' && x[1] == '.' && x.back() == '`') f.extensiones.push_back(x.substr(2, x.size() - 3));
    f.clases = celdas[2];
    f.leido = celdas[3] == "yes";
    r.push_back(f);
  }
  return r;
}

// "DOCUMENTO tracks=1 waypoints=2 ..." as kind -> count.
std::map<std::string, int> Cuentas(const std::string& linea) {
  std::map<std::string, int> r;
  std::istringstream in(linea);
  for (std::string x; in >> x;) {
    const size_t igual = x.find('=');
    if (igual != std::string::npos) r[x.substr(0, igual)] = std::atoi(x.c_str() + igual + 1);
  }
  return r;
}

}  // namespace

// Every format the README's table says is read opens a sample of each of its extensions from
// the command line: nothing is said against it and an element of its kind is loaded.
TEST_F(Recorrido, EveryFormatTheReadmeMarksAsReadOpensASampleFile) {
  const std::string corpus = SourceDir() + "/fuzz/corpus/";
  // Samples written by other programs where there is one; the rest made here.
  std::string nmea;
  for (int i = 0; i < 5; i++) {
    char t[200];
    std::snprintf(t, sizeof t, "GPRMC,10%02d00.000,A,4100.%03d,N,00200.%03d,E,5.0,90.0,010523,,", i, 100 * i, 150 * i);
    nmea += Frase_Nmea(t);
    std::snprintf(t, sizeof t, "GPGGA,10%02d00.000,4100.%03d,N,00200.%03d,E,1,08,1.0,%d.0,M,50.0,M,,", i, 100 * i, 150 * i,
                  100 + i);
    nmea += Frase_Nmea(t);
  }
  WriteFile(casa.file("sample.nmea"), nmea);
  ASSERT_EQ(varno_test::Run("cd '" + casa.path() + "' && cp '" + corpus + "kml/gpsbabel.kml' doc.kml && zip -q sample.kmz doc.kml && "
                            "convert map.png sample.jp2 && cp map.pgw sample.j2w && cp '" + corpus +
                            "plugin_jpg/convert.jpg' sample.jpg && cp map.pgw sample.jgw && echo ok")
                .output,
            "ok\n");
  // A 3 x 2 grid of 16-bit heights with its header.
  WriteFile(casa.file("sample.hdr"), "BYTEORDER I\nLAYOUT BIL\nNROWS 2\nNCOLS 3\nNBANDS 1\nNBITS 16\nULXMAP 2.0\n"
                                     "ULYMAP 41.0\nXDIM 0.01\nYDIM 0.01\n");
  WriteFile(casa.file("sample.bil"), std::string("\x64\x00\x65\x00\x66\x00\x67\x00\x68\x00\x69\x00", 12));
  struct TMuestra {
    std::string fichero, clase;  // the count of the walker's document line it adds to
  };
  const std::map<std::string, TMuestra> muestras = {
      {"gpx", {corpus + "gpx/gpsbabel_1_1.gpx", "tracks"}},
      {"kml", {corpus + "kml/gpsbabel.kml", "tracks"}},
      {"kmz", {casa.file("sample.kmz"), "tracks"}},
      {"tcx", {corpus + "tcx/gpsbabel.tcx", "tracks"}},
      {"igc", {corpus + "volgps_IGC/gpsbabel.igc", "tracks"}},
      {"nmea", {casa.file("sample.nmea"), "tracks"}},
      {"log", {corpus + "volgps_nmea/gpsbabel_magellan.log", "tracks"}},
      {"plt", {corpus + "volgps_formatos/gpsbabel.plt", "tracks"}},
      {"wpt", {corpus + "balizas_wpt/gpsbabel.wpt", "waypoints"}},
      {"rte", {corpus + "ruta_rte/gpsbabel.rte", "routes"}},
      {"loc", {corpus + "balizas_formatos/gpsbabel.loc", "waypoints"}},
      {"trk", {SourceDir() + "/tests/fixtures/tracks/completo.trk", "tracks"}},
      {"tif", {corpus + "plugin_tif/gdal_utm31.tif", "maps"}},
      {"png", {casa.file("map.png"), "maps"}},
      {"jpg", {casa.file("sample.jpg"), "maps"}},
      {"jp2", {casa.file("sample.jp2"), "maps"}},
      {"dgn", {corpus + "plugin_dgn/shapes_3d.dgn", "maps"}},
      {"hdr", {casa.file("sample.hdr"), "reliefs"}},
  };
  const std::vector<TFilaFormato> filas = Formatos_Readme();
  ASSERT_GE(filas.size(), 10u) << "no format table under \"### Formats\" in README.md";
  // What an empty start holds: the counts a sample must add to.
  Sesion vacia = Ejecuta("cuenta;cierra", {});
  ASSERT_FALSE(vacia.Lineas("DOCUMENTO ").empty()) << vacia.salida;
  const std::map<std::string, int> base = Cuentas(vacia.Lineas("DOCUMENTO ").back());
  int abiertas = 0;
  for (const TFilaFormato& f : filas) {
    if (!f.leido) continue;
    for (const std::string& ext : f.extensiones) {
      SCOPED_TRACE(f.nombre + " ." + ext);
      auto m = muestras.find(ext);
      ASSERT_NE(m, muestras.end()) << "the README says ." << ext << " is read: give the test a sample of it";
      EXPECT_NE(f.clases.find(m->second.clase == "reliefs" ? "elevation" : m->second.clase), std::string::npos) << f.clases;
      Sesion s = Ejecuta("r:ok;cuenta;cierra", {m->second.fichero});
      Termino(s);
      EXPECT_TRUE(s.Lineas("MODAL").empty()) << s.salida;
      const std::vector<std::string> d = s.Lineas("DOCUMENTO ");
      ASSERT_FALSE(d.empty()) << s.salida;
      std::map<std::string, int> c = Cuentas(d.back());
      EXPECT_GT(c[m->second.clase], base.count(m->second.clase) ? base.at(m->second.clase) : 0) << d.back();
      abiertas++;
    }
  }
  EXPECT_GE(abiertas, 15);
}

// Developer mode follows its setting: off, the SRTM downloads are not in the Maps menu; on,
// they are, and every item the mode adds has its help too.
TEST_F(Recorrido, DeveloperModeFromItsSettingOffersTheSrtmDownloads) {
  size_t items[2] = {0, 0};
  for (int modo = 0; modo < 2; modo++) {
    SCOPED_TRACE(modo);
    Sesion s = Ejecuta("ayudas;cierra", {}, "[General]\r\nModo_Proto=" + std::to_string(modo) + "\r\n");
    Termino(s);
    EXPECT_EQ(s.Lineas("MENU Maps > DEM SRTM ").size(), modo ? 2u : 0u) << s.salida;
    const std::vector<std::string> menus = s.Lineas("MENU ");
    items[modo] = menus.size();
    for (const std::string& l : menus) {
      if (Es_Fichero_Reciente(std::get<0>(Partes_Menu(l)))) continue;
      EXPECT_FALSE(std::get<1>(Partes_Menu(l)).empty()) << l;
    }
  }
  EXPECT_GT(items[1], items[0] + 50) << "developer mode adds the items of its commands";
  // The README's count is the main menu's arrangement's: its items offered in developer mode
  // in every edition ("proto"), and those of some editions only ("proto=air,sea").
  int todas = 0, algunas = 0;
  std::istringstream menu(ReadFile(SourceDir() + "/data/src/comandas/main.txt"));
  for (std::string l; std::getline(menu, l);) {
    l = l.substr(0, l.find('#'));
    std::istringstream palabras(l);
    std::string primera, p;
    if (!(palabras >> primera) || !std::isdigit((unsigned char)primera[0])) continue;
    while (palabras >> p) {
      if (p == "proto") todas++;
      else if (p.rfind("proto=", 0) == 0) algunas++;
    }
  }
  const std::string readme = ReadFile(SourceDir() + "/README.md");
  EXPECT_NE(readme.find("keeps " + std::to_string(todas) + " commands of the main menu (" + std::to_string(todas + algunas) +
                        " in the air and sea editions"),
            std::string::npos)
      << todas << " + " << algunas;
}

// The data tree's context menus show a one-line help for each of their commands too, in the
// main window's status bar while the pointer is over them; one node of each element kind.
TEST_F(Recorrido, EveryItemOfTheDataTreesContextMenusHasItsHelp) {
  Sesion s = Ejecuta("ayudas_arbol;cierra", {"track.gpx", "wpts.gpx", "route.gpx", "map.png"});
  Termino(s);
  const std::vector<std::string> items = s.Lineas("POPUP_MENU ");
  EXPECT_GT(items.size(), 60u) << s.salida;
  for (const std::string& l : items) {
    // "POPUP_MENU kind > path | help | status bar | item or submenu".
    std::vector<std::string> partes;
    for (size_t i = 0, f; i <= l.size(); i = f + 3) {
      f = l.find(" | ", i);
      if (f == std::string::npos) f = l.size();
      partes.push_back(l.substr(i, f - i));
    }
    ASSERT_EQ(partes.size(), 4u) << l;
    if (partes[3] == "submenu") continue;  // a submenu's title is no command
    EXPECT_FALSE(partes[1].empty()) << l;
    EXPECT_EQ(partes[2], partes[1]) << l;
  }
}

// A creator file opened with File, Open runs the map factory as from the command line: the
// run ends by naming the map it made, and a Yes opens that map, fitted to the view.
TEST_F(Recorrido, ACreatorFileOpenedFromTheFileMenuNamesTheMapItMadeAndOpensIt) {
  if (varno_test::Run(varno_test::Python() + std::string(" -c 'import shapefile' 2>&1")).status != 0)
    GTEST_SKIP() << "no pyshp";
  FabricaNavteq nq;
  ASSERT_TRUE(nq.Prepara()) << "python";
  Sesion s = Ejecuta("r:yes;c:554," + nq.creador + ";d:500;cuenta;vista;r:no;cierra", {}, "", 240);
  Termino(s);
  const std::string vmap = mapimport_prueba::Mapa_Salida(nq.e);
  ASSERT_FALSE(vmap.empty()) << s.salida;
  int hecho = 0;
  for (const std::string& m : s.Lineas("MODAL"))
    hecho += m.find("The map factory made the map " + vmap + ". Open it now?") != std::string::npos;
  EXPECT_EQ(hecho, 1) << s.salida;
  const std::vector<std::string> d = s.Lineas("DOCUMENTO tracks=0 waypoints=1 routes=0 maps=1");
  EXPECT_EQ(d.size(), 1u) << s.salida;
  // The delivery's box, 40.99 N 1.99 E to 41.02 N 2.02 E, lies in the view.
  const std::vector<std::string> v = s.Lineas("VISTA");
  ASSERT_EQ(v.size(), 1u) << s.salida;
  double o = 0, n = 0, e = 0, sur = 0;
  ASSERT_EQ(std::sscanf(v[0].c_str(), "VISTA %lf %lf %lf %lf", &o, &n, &e, &sur), 4) << v[0];
  EXPECT_TRUE(o < 2.0 && e > 2.01 && sur < 41.0 && n > 41.01 && e - o < 1) << v[0];
}
