// Road routes under the moving mobile, over a compiled map written by the test: a grid of
// 5 x 5 road nodes 200 m apart in UTM 31 whose links have seeded lengths, so the shortest
// way is no straight line. The route lengths are checked against networkx's Dijkstra on the
// same links. Also the routing option commands and a host's requests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "MotorVarno/visor/visor_miembros.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/balizas/cjto_balizas_poi.h"
#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/elementos/servicios_archivos.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/movingmap/thread_routing.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/thread_tiempo_real_flota.h"
#include "mapfactory/red_creator.h"
#include "../mapas/red_prueba.h"
#include "../vectorial_fast/TdibVect_support.h"
#include "../vectorial_fast/mapa_rejilla_prueba.h"
#include "../vectorial_fast/mpvf_support.h"
#include "tests/Protocolos_GPS/esperas_cortas_prueba.h"
#include "tests/Protocolos_GPS/puertos_prueba.h"
#include "visor_prueba.h"

namespace {

// Each message box text the program shows during a test lands here, so a test can require that
// none appeared or print the first one as the reason of a failure. It is global because the
// callback is a plain function; SetUp empties it.
std::vector<std::string> mensajes_routing;

// Stands in for the message box. A null text is kept as an empty entry, so the message still
// counts, and the fixed answer 1 lets the caller go on without a user.
int Mensaje_Routing(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  mensajes_routing.push_back(texto ? texto : "");
  return 1;
}

// The time the view's clock gives, in seconds since 1970. It stands still until a test moves it,
// so a delay can be met to a tenth of a second without waiting.
double reloj_routing = 1.8e9;
double Reloj_Routing() { return reloj_routing; }

// Settings the tests change, put back afterwards.
struct Ajustes_Routing {
  // The initialisers read the three settings when the object is built and the destructor writes
  // them back, so a failed ASSERT, which leaves the test early, still restores them. The other
  // four settings go through ResetValor instead of a saved value.
  int modo = Config.tiempo_real.XX_OffRoadOnRoadMode.Get();
  bool exterior = Config.tiempo_real.Outdoor_Routing.Get();
  int espera = Config.tiempo_real.Time_To_Recalc_OnRoad.Get();
  ~Ajustes_Routing() {
    Config.tiempo_real.XX_OffRoadOnRoadMode = modo;
    Config.tiempo_real.Outdoor_Routing = exterior;
    Config.tiempo_real.Time_To_Recalc_OnRoad = espera;
    Config.rutas.Params_Shortest_Route.ResetValor();
    Config.rutas.Algorithm_Shortest_Route.ResetValor();
    Config.tiempo_real.Vehicle_Type.ResetValor();
    Config.tiempo_real.OnRoadVirtualRouteDist_p.ResetValor();
  }
};

// Nodes per side, 25 in all. The last one, (4, 4), lies 800 m east and 800 m north of the origin,
// which puts the middle of the grid at 450000, 4600000, where SetUp centres the view.
const int kLadoRejillaRouting = 5;
const double kX0Routing = 449600, kY0Routing = 4599600, kPasoRouting = 200;

// Row by row: node (4, 3) is 3 * 5 + 4 = 19. The constructor must push its nodes in this same
// order, since the links and the networkx files name nodes by this number.
int Nodo_Rejilla(int i, int j) { return j * kLadoRejillaRouting + i; }

// The grid's links, both ways, with lengths from 200 to 599 m.
struct Rejilla_Routing {
  TRedCompilar f;
  Rejilla_Routing() {
    // The row is the outer loop so that a node's place in f.nodos equals Nodo_Rejilla(i, j).
    // Swapping the loops would join the wrong nodes without any error here.
    for (int j = 0; j < kLadoRejillaRouting; j++)
      for (int i = 0; i < kLadoRejillaRouting; i++) {
        const TPuntoCoord c = vista_prueba::Utm(kX0Routing + kPasoRouting * i, kY0Routing + kPasoRouting * j);
        f.nodos.push_back({c.Lon(), c.Lat()});
      }
    // A fixed seed gives the same lengths in every run, and the unsigned product wraps by
    // definition. The first link shows it: 7 becomes 3429651764, shifted by 8 bits is 13397077,
    // the remainder by 400 is 277, and the link measures 477 m.
    unsigned semilla = 7;
    auto Enlace = [&](int a, int b) {
      semilla = semilla * 1103515245u + 12345u;
      TEnlaceCompilar e;
      // The section number is taken before the link is pushed, so sections count from 1 while the
      // links' indices count from 0.
      e.a = a, e.b = b, e.tramo = (int)f.enlaces.size() + 1;
      e.metros = 200 + (semilla >> 8) % 400;
      e.categoria = 1;
      e.velocidad = 10;
      f.enlaces.push_back(e);
    };
    // Each call to Enlace moves the seed on, so the order of these calls decides which link gets
    // which length. Changing it, or the grid's size, changes the shortest ways, and the tests that
    // leave the route at node (2, 0) rely on a route that runs up the west side. There are 20
    // links across and 20 upwards.
    for (int j = 0; j < kLadoRejillaRouting; j++)
      for (int i = 0; i < kLadoRejillaRouting; i++) {
        if (i + 1 < kLadoRejillaRouting) Enlace(Nodo_Rejilla(i, j), Nodo_Rejilla(i + 1, j));
        if (j + 1 < kLadoRejillaRouting) Enlace(Nodo_Rejilla(i, j), Nodo_Rejilla(i, j + 1));
      }
  }
  // "a b length speed" per direction, as the oracle reads them.
  std::string Enlaces() const {
    std::string s;
    char b[64];
    // The graph on the other side is directed, so each link is written twice, once per direction
    // with the same length: 40 links give 80 lines. The lengths are whole metres, so rounding
    // loses nothing.
    for (const TEnlaceCompilar& e : f.enlaces)
      for (int k = 0; k < 2; k++) {
        std::snprintf(b, sizeof b, "%d %d %d %d\n", k ? e.b : e.a, k ? e.a : e.b, (int)std::lround(e.metros), e.velocidad);
        s += b;
      }
    return s;
  }
};

// A compiled map of 2 x 2 km holding the grid's roads as lines and as a road network.
std::string Mapa_Rejilla(const Rejilla_Routing& rejilla, const std::string& temporal) {
  return mapa_rejilla_prueba::Mapa_Rejilla_Compilada(rejilla.f, kLadoRejillaRouting, kX0Routing, kY0Routing, kPasoRouting,
                                                     temporal);
}

// Metres along the network's links of a route found on roads.
double Metros_Red(TRuta& r) {
  // A route without road data gives -1, which no sum of link lengths can equal, so a comparison
  // with networkx fails instead of passing by chance. Entries lacking a link or a node are left
  // out of the sum.
  TRutaOnRoad* on = r.GetRutaOnRoad();
  if (!on) return -1;
  double s = 0;
  for (int i = 0; i < on->Numero(); i++)
    if ((*on)[i].link >= 0 && (*on)[i].node >= 0) s += (*on)[i].length;
  return s;
}

// Looks the route up by its file name and extension, the only mark that tells it from the
// document's other routes. Existe is asked first because a place in the list may be empty. Null
// means the document holds no such route, which is what the tests expect after a cancel.
TRuta* Ruta_Navegacion(TDatos_Varnoxis& d) {
  for (int i = 0; i < d.rutas.rutas.Numero(); i++)
    if (d.rutas.rutas.Existe(i) && std::string(d.rutas.rutas[i].nombre.nom_fitx_ext().c_str()) == "NavigationRoute.rte")
      return &d.rutas.rutas[i];
  return nullptr;
}

// The order of the members matters, as they are built downwards and destroyed upwards. The
// temporary folder comes first because the cache lives in it and it must outlast the viewer; the
// application data path and the settings are read before any test changes them, and the settings
// are put back only after the viewer is gone.
struct Routing : ::testing::Test {
  varno_test::TempDir dir;
  mpvf_test::CacheUsuario cache{dir.file("cache")};
  red_prueba::EnlacesRutas enlaces;
  DString app = TStringNomFitx::Ret_Path_AppData();
  Ajustes_Routing ajustes;
  visor_prueba::Visor v;
  Rejilla_Routing rejilla;
  // Time of the last fix given to the mobile. It is apart from reloj_routing: fixes are stamped
  // from this one, while the view's clock is what the tests set the off-route time against.
  double tiempo_fix = 1.7e9;

  void SetUp() override {
    Carga_Tabla_Datums();
    Enlaza_Servicios_Archivos_Documento();
    // The application data folder moves into the temporary one, with its closing slash, so the
    // tests leave the user's own folder alone. TearDown puts back the path read when the fixture
    // was built.
    TStringNomFitx::Set_this_Path_de_AppData((dir.path() + "/").c_str());
    // The mobiles record their tracks here, not in the folder the tests run in.
    Config.directorios.Recorded_Tracks3 = dir.path().c_str();
    mensajes_routing.clear();
    SetCallbackProcesosLentos(nullptr, Mensaje_Routing, nullptr);
    v.vista.Set_Proyeccion(vista_prueba::Utm31());
    v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(450000, 4600000), 1.0f);
    v.vista.Calcula_Matrices();
    v.vista.relojes.utc = Reloj_Routing;
    // A test may have moved the global clock on, so each one starts again from the same instant.
    reloj_routing = 1.8e9;
  }
  // The message callback goes first, so closing the slow processes no longer reaches this test's
  // function, and the paths go back afterwards. The other settings wait for the destructor of the
  // ajustes member.
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    EndProcesosLentos();
    Config.directorios.Recorded_Tracks3.ResetValor();
    TStringNomFitx::Set_this_Path_de_AppData(app.c_str());
  }
  // Writes the compiled grid and opens it with "/nothread", as the callers go on to route over it
  // at once. An ASSERT in here leaves only this helper and not the test that called it.
  void Abre_Mapa() {
    varno_test::WriteFile(dir.file("r.mpvf"), Mapa_Rejilla(rejilla, dir.file("red.tmp")));
    ASSERT_TRUE(v.escritorio.Abre_Archivo(dir.file("r.mpvf").c_str(), nullptr, "/nothread", false, -1));
  }
  // The selected live mobile, its last fix at grid node (i, j).
  TDatosMovilMovingMap& Movil(int i, int j) {
    // The fleet is activated only when no mobile is selected, so a second call in the same test
    // moves the same mobile. The check is an EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    if (!v.datos.flota.MovilSeleccionado()) EXPECT_TRUE(v.datos.flota.Activate(20, nullptr, nullptr));
    TDatosMovilMovingMap& m = *v.datos.flota.MovilSeleccionado();
    Pon_En(m, i, j);
    return m;
  }
  // Gives the mobile one new fix at a grid node. Going from (0, 0) to (2, 0) is 400 m in the
  // minute added below, a believable speed of under 7 m/s. It changes the position only: the tests
  // set the off-route counter and time themselves.
  void Pon_En(TDatosMovilMovingMap& m, int i, int j) {
    TDatosGPSActual f;
    f.posicion = vista_prueba::Utm(kX0Routing + kPasoRouting * i, kY0Routing + kPasoRouting * j);
    f.tiene_posicion = true;
    // A minute per fix: a jump of 200 m an instant would be no fix at all.
    tiempo_fix += 60;
    f.tiempo.SetSegs1970(tiempo_fix);
    f.tiempo_valido = true;
    // The mobile's own intake, as a receiver's fix takes it.
    m.Anyade(true, f);
  }
  // networkx's length of the shortest way between two grid nodes.
  double Networkx(int a, int b) {
    // The links go through files because the script takes its input by name. It weighs them by
    // metres and reads the speed without using it, so its answer matches a shortest route and not
    // a fastest one. The third number of the pair file is read and left unused too.
    varno_test::WriteFile(dir.file("enlaces.txt"), rejilla.Enlaces());
    varno_test::WriteFile(dir.file("par.txt"), std::to_string(a) + " " + std::to_string(b) + " 0\n");
    const varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " -c '" +
                                                    "import networkx as nx, sys\n"
                                                    "g = nx.DiGraph()\n"
                                                    "for l in open(sys.argv[1]):\n"
                                                    "    a, b, m, v = map(int, l.split())\n"
                                                    "    g.add_edge(a, b, weight=m)\n"
                                                    "a, b, c = map(int, open(sys.argv[2]).read().split())\n"
                                                    "print(nx.dijkstra_path_length(g, a, b))' " +
                                                    dir.file("enlaces.txt") + " " + dir.file("par.txt") + " 2>&1");
    // A failed script is reported with its own error text, which 2>&1 joins to the output. The
    // function still returns a number then, 0 when the output does not begin with one, so the
    // caller's comparison fails as well.
    EXPECT_EQ(r.status, 0) << r.output;
    return std::atof(r.output.c_str());
  }
  // Tells by the exit status whether the import works, so that the tests comparing lengths are
  // skipped, not failed, on a machine without the package.
  bool Hay_Networkx() { return varno_test::Run(std::string(varno_test::Python()) + " -c 'import networkx' 2>&1").status == 0; }
  // The settings the road tests share: road mode, the shortest route (algorithm 0) and 31, which
  // is 0x1F, the five lowest option bits set. Among them are 0x01 for motorways and 0x10 for
  // unpaved roads, the bits the option test switches.
  void Por_Carretera() {
    Config.tiempo_real.XX_OffRoadOnRoadMode = 1;
    Config.tiempo_real.Outdoor_Routing = false;
    Config.rutas.Params_Shortest_Route = 31;
    Config.rutas.Algorithm_Shortest_Route = 0;
  }
};

// The route is computed within the call, so it can be looked at right after it. The expected
// length is the one between nodes 0 and 19, and no message box may have appeared.
TEST_F(Routing, GoingToCoordinatesFollowsTheNavigationRouteAsLongAsNetworkxFinds) {
  if (!Hay_Networkx()) GTEST_SKIP() << "no python3-networkx";
  Abre_Mapa();
  Por_Carretera();
  TDatosMovilMovingMap& m = Movil(0, 0);
  DString nombre("Plaza");
  v.escritorio.Moving_Map_Goto_Coords(vista_prueba::Utm(kX0Routing + kPasoRouting * 4, kY0Routing + kPasoRouting * 3),
                                      nombre);
  ASSERT_TRUE(mensajes_routing.empty()) << mensajes_routing[0];
  TRuta* r = Ruta_Navegacion(v.datos);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(m.Ruta_Navegacion, r);
  EXPECT_TRUE(m.Navegacion_Historico) << "followed as a road route";
  EXPECT_EQ(r->ancho_linea, 8);
  EXPECT_DOUBLE_EQ(Metros_Red(*r), Networkx(Nodo_Rejilla(0, 0), Nodo_Rejilla(4, 3)));
  // The overview selects the new route once the document holds it: the selection stays.
  EXPECT_EQ(v.datos.GetElemSelect(), r);
  // The number of warnings is taken first, so the check below shows that verifying the selection
  // adds none, whatever was counted before.
  const int avisos = CallbackWarningsVarnoxis.Numero();
  visor_prueba::Verifica_Objetos_SenySelec(v.visor);
  EXPECT_EQ(v.datos.GetElemSelect(), r);
  EXPECT_EQ(CallbackWarningsVarnoxis.Numero(), avisos);
  // The destination is remembered: cancelling (command 235) removes the route.
  ASSERT_NE(v.datos.flota.GetUltimaBalizaHistorics(), nullptr);
  // The route has to leave both places: the document's list and the mobile's pointer. A pointer
  // left behind would refer to a route that the document no longer holds.
  v.escritorio.Ejecuta_Comanda(Command_MovingMap_LogFunctionOnOff, false, "", 0);
  EXPECT_EQ(Ruta_Navegacion(v.datos), nullptr);
  EXPECT_EQ(m.Ruta_Navegacion, nullptr);
}

// Actu_Thread_Routing is called by hand, as nothing else drives it here, and does two jobs in
// separate calls: it asks the thread for a new route, and on a later call it takes the finished
// one. The log lines tell which of them happened.
TEST_F(Routing, OffTheRouteLongerThanTheDelayTheSameRouteIsRecomputedFromThere) {
  if (!Hay_Networkx()) GTEST_SKIP() << "no python3-networkx";
  visor_prueba::LogCapturado log(dir.file("main.log"));
  Abre_Mapa();
  Por_Carretera();
  Config.tiempo_real.Time_To_Recalc_OnRoad = 4;
  TDatosMovilMovingMap& m = Movil(0, 0);
  DString nombre;
  v.escritorio.Moving_Map_Goto_Coords(vista_prueba::Utm(kX0Routing + kPasoRouting * 4, kY0Routing + kPasoRouting * 4),
                                      nombre);
  TRuta* r = Ruta_Navegacion(v.datos);
  ASSERT_NE(r, nullptr);
  ASSERT_DOUBLE_EQ(Metros_Red(*r), Networkx(Nodo_Rejilla(0, 0), Nodo_Rejilla(4, 4)));
  // Off the route (which runs up the west side), since 4.0 s: nothing is asked.
  Pon_En(m, 2, 0);
  // A counter above 0 says the mobile is off the route, and the time says since when. Both are set
  // by hand. Exactly 4.0 s have passed with a delay of 4, so this pins the limit: the delay must
  // be exceeded, not just reached.
  m.Contador_Fuera_Ruta = 3;
  m.Hora_Fuera_Ruta.SetSegs1970(reloj_routing - 4.0);
  v.escritorio.Actu_Thread_Routing(m);
  EXPECT_EQ(log.Lineas_Con("Start ThreadRouting Recalc (event)"), 0);
  EXPECT_EQ(v.escritorio.Thread_Routing(false), nullptr);
  // At 4.1 s the thread is asked once; a later point adopts its result.
  reloj_routing += 0.1;
  v.escritorio.Actu_Thread_Routing(m);
  EXPECT_EQ(log.Lineas_Con("Start ThreadRouting Recalc (event)"), 1);
  TThreadRouting* t = v.escritorio.Thread_Routing(false);
  ASSERT_NE(t, nullptr);
  // Waits for the thread's own closing line in the log, giving up after 30000 rounds of 2 ms,
  // about a minute. The error check that follows needs the search to have ended.
  for (int k = 0; k < 30000 && log.Lineas_Con("Thread End ThreadRouting Recalc") == 0; k++) Sleep(2);
  ASSERT_EQ(log.Lineas_Con("Error Routing"), 0);
  // The mobile is back within the delay: this point only takes the result.
  m.Contador_Fuera_Ruta = 0;
  v.escritorio.Actu_Thread_Routing(m);
  EXPECT_EQ(log.Lineas_Con("Activando ruta recalculada"), 1);
  EXPECT_EQ(Ruta_Navegacion(v.datos), r) << "the same route object";
  EXPECT_EQ(m.Ruta_Navegacion, r);
  // The length now starts at node 2, where the mobile was when the thread was asked, and no longer
  // at node 0. The object is the same, so pointers to the route stay good while its content
  // changes.
  EXPECT_DOUBLE_EQ(Metros_Red(*r), Networkx(Nodo_Rejilla(2, 0), Nodo_Rejilla(4, 4)));
  EXPECT_NEAR(m.Hora_Fuera_Ruta.Segs1970(), reloj_routing, 1e-3) << "the full delay again";
}


// The same recalculation with nothing set by hand: socat joins two pseudo-terminals, a script
// feeds one end, the program reads the other as a receiver's port, and the position comes from a
// small file the test rewrites. From the activation to the clean-up, failures are noted without
// leaving the test once the fleet runs.
TEST_F(Routing, ALiveReceiverLeavingTheRouteGetsItRecomputedFromWhereItIs) {
  if (!Hay_Networkx()) GTEST_SKIP() << "no python3-networkx";
  VARNO_REQUIRE_TOOL("socat");
  visor_prueba::LogCapturado log(dir.file("main.log"));
  Abre_Mapa();
  Por_Carretera();
  Config.tiempo_real.Time_To_Recalc_OnRoad = 4;
  // The wall clock: the off-route time is stamped by the receiver's intake.
  v.vista.relojes.utc = nullptr;
  const std::string a = dir.file("gpsa"), b = dir.file("gpsb"), donde = dir.file("donde"), fin = dir.file("fin");
  // The script may read the position at any moment, so the text is written under another name and
  // renamed over the old one. A rename within a folder replaces the file in one step, and no
  // half-written position can be read. Latitude comes first here, the reverse of the grid's node
  // list.
  auto En = [&](int i, int j) {
    const TPuntoCoord c = vista_prueba::Utm(kX0Routing + kPasoRouting * i, kY0Routing + kPasoRouting * j);
    char t[64];
    std::snprintf(t, sizeof t, "%.8f %.8f\n", c.Lat(), c.Lon());
    varno_test::WriteFile(donde + ".tmp", t);
    ::rename((donde + ".tmp").c_str(), donde.c_str());
  };
  En(0, 0);
  // The process runs in the background, and $! is its own number and not the shell's, which is
  // needed to stop it at the end.
  varno_test::Run("socat pty,raw,echo=0,link='" + a + "' pty,raw,echo=0,link='" + b + "' >/dev/null 2>&1 & echo $! > '" +
                  dir.file("socat.pid") + "'");
  // Stays 0 when the number cannot be read, and the clean-up tests for that: kill with 0 would
  // signal the test's whole process group.
  int socat = 0;
  std::ifstream(dir.file("socat.pid")) >> socat;
  // Both links appear only once socat has started, so the script and the port must wait for them,
  // here for up to 500 rounds of 10 ms, about 5 s.
  for (int k = 0; k < 500 && (access(a.c_str(), 0) != 0 || access(b.c_str(), 0) != 0); k++) Sleep(10);
  varno_test::WriteFile(dir.file("conductor.py"), mapa_rejilla_prueba::kConductorNmea);
  varno_test::Run(std::string(varno_test::Python()) + " '" + dir.file("conductor.py") + "' '" + a + "' '" + donde + "' '" +
                  fin + "' >/dev/null 2>&1 &");
  LProtocolos.Init();
  PuertosPrueba puertos(b);
  EsperasCortas esperas(1500);
  // The port's settings and the fleet's links are global. Copies are kept here and put back in the
  // clean-up, or later tests would run against this receiver.
  const TConfigPuerto antes = Config.Puertos[0];
  Config.Puertos[0].puerto = 0;
  Config.Puertos[0].protocolo = RANURA_NMEA;
  Config.Puertos[0].nombre_protocolo = "";
  Config.Puertos[0].velocidad = -1;
  const TEnlacesFlotaTiempoReal enlaces = Enlaces_Flota_TiempoReal();
  Enlaza_Flota_TiempoReal();
  // The window's timer step, until the condition holds or a generous deadline passes.
  auto Pasos = [&](const std::function<bool()>& hecho) {
    for (int k = 0; k < 6000; k++) {
      v.escritorio.Verifica_Posiciones_Nuevas();
      if (hecho()) return true;
      Sleep(10);
    }
    return false;
  };
  ASSERT_TRUE(v.datos.flota.Activate(0, nullptr, nullptr));
  TDatosMovilMovingMap* m = v.datos.flota.MovilSeleccionado();
  ASSERT_NE(m, nullptr);
  TRuta* r = nullptr;
  // Both lengths begin at -1, which no route measures. If the route is missing, or another object
  // has taken its place, the value stays and the comparison at the end fails.
  double ida = -1, vuelta = -1;
  // Two recorded fixes show that the receiver's data reaches the mobile, which gives the route a
  // place to start from. The counter is read with load() because the fixes are taken in outside
  // this loop.
  if (Pasos([&] { return m->registrados.load() >= 2; })) {
    DString nombre;
    v.escritorio.Moving_Map_Goto_Coords(vista_prueba::Utm(kX0Routing + kPasoRouting * 4, kY0Routing + kPasoRouting * 4),
                                        nombre);
    r = Ruta_Navegacion(v.datos);
    if (r) ida = Metros_Red(*r);
    // Off the route, which runs up the west side: more than 4 s later it is recomputed.
    En(2, 0);
    EXPECT_TRUE(Pasos([&] { return log.Lineas_Con("Activando ruta recalculada") > 0; })) << varno_test::ReadFile(log.nombre);
    if (r && Ruta_Navegacion(v.datos) == r) vuelta = Metros_Red(*r);
  } else {
    // Records the failure without returning, so the clean-up below still closes the port and stops
    // socat.
    ADD_FAILURE() << "no fix from the receiver";
  }
  // The clean-up runs before the remaining assertions, since an ASSERT would skip it. The port is
  // closed and the mobile deactivated while the fleet's links are still in place, and only then do
  // the saved links and port settings return.
  varno_test::WriteFile(fin, "");
  v.datos.flota.Cierra_Puerto(0, false);
  v.datos.flota.Desactivate(0, nullptr);
  Enlaces_Flota_TiempoReal() = enlaces;
  Config.Puertos[0] = antes;
  if (socat > 0) kill(socat, SIGTERM);
  ASSERT_NE(r, nullptr);
  EXPECT_DOUBLE_EQ(ida, Networkx(Nodo_Rejilla(0, 0), Nodo_Rejilla(4, 4)));
  const std::string t = varno_test::ReadFile(log.nombre);
  // The places of the two log lines give the order of events: the request has to stand before the
  // adoption.
  const size_t pedida = t.find("Start ThreadRouting Recalc (event)"), adoptada = t.find("Activando ruta recalculada");
  ASSERT_NE(pedida, std::string::npos) << t;
  EXPECT_LT(pedida, adoptada);
  EXPECT_EQ(Ruta_Navegacion(v.datos), r) << "the same route object";
  EXPECT_DOUBLE_EQ(vuelta, Networkx(Nodo_Rejilla(2, 0), Nodo_Rejilla(4, 4)));
}

// Between the end of the search and the next call of Actu_Thread_Routing the result is held by the
// thread. This test cancels in just that gap, where a late adoption would bring back a route the
// user had dropped.
TEST_F(Routing, CancellingNavigationDropsARecomputedRouteThatWaits) {
  visor_prueba::LogCapturado log(dir.file("main.log"));
  Abre_Mapa();
  Por_Carretera();
  TDatosMovilMovingMap& m = Movil(0, 0);
  DString nombre;
  v.escritorio.Moving_Map_Goto_Coords(vista_prueba::Utm(kX0Routing + kPasoRouting * 4, kY0Routing + kPasoRouting * 4),
                                      nombre);
  ASSERT_NE(Ruta_Navegacion(v.datos), nullptr);
  Pon_En(m, 2, 0);
  m.Contador_Fuera_Ruta = 1;
  m.Hora_Fuera_Ruta.SetSegs1970(reloj_routing - 10);
  v.escritorio.Actu_Thread_Routing(m);
  TThreadRouting* t = v.escritorio.Thread_Routing(false);
  ASSERT_NE(t, nullptr);
  // Waits until the thread is idle, without calling Actu_Thread_Routing, as that call would adopt
  // the result and close the gap the test is after.
  for (int k = 0; k < 30000 && t->Ocupado(); k++) Sleep(2);
  // The result waits; the route it belongs to goes with the cancel (command 235).
  v.escritorio.Ejecuta_Comanda(Command_MovingMap_LogFunctionOnOff, false, "", 0);
  EXPECT_EQ(Ruta_Navegacion(v.datos), nullptr);
  // Removing the route also makes the thread let go of it, so the next call has nothing to fill in
  // and the document stays without a navigation route.
  EXPECT_EQ(t->Ruta_Activa(), nullptr);
  v.escritorio.Actu_Thread_Routing(m);
  EXPECT_EQ(log.Lineas_Con("Activando ruta recalculada"), 0);
  EXPECT_EQ(Ruta_Navegacion(v.datos), nullptr);
}

TEST_F(Routing, ARouteChecksAsAFreshSearchWithinAMetre) {
  Abre_Mapa();
  Por_Carretera();
  Movil(0, 0);
  DString nombre;
  v.escritorio.Moving_Map_Goto_Coords(vista_prueba::Utm(kX0Routing + kPasoRouting * 3, kY0Routing + kPasoRouting * 2),
                                      nombre);
  TRuta* r = Ruta_Navegacion(v.datos);
  ASSERT_NE(r, nullptr);
  // With three points or more, index 1 is an inner waypoint, so moving it below changes neither
  // the start nor the destination.
  ASSERT_GE(r->Numero(), 3);
  EXPECT_TRUE(v.escritorio.Verifica_Ruta_Routing(*r, -1));
  // A waypoint 1.5 m off is another route.
  TPuntoUTM u;
  (*r)[1].posicion.A_UTM(u, -1);
  u.x += 1.5;
  (*r)[1].posicion = u;
  EXPECT_FALSE(v.escritorio.Verifica_Ruta_Routing(*r, -1));
  // A single point has no destination to search for, so the check answers false.
  TRuta sola(nullptr);
  sola.Anyade_coord(vista_prueba::Utm(kX0Routing, kY0Routing), "");
  EXPECT_FALSE(v.escritorio.Verifica_Ruta_Routing(sola, -1));
}

// The command depends on options_changed: with the flag down it leaves the route as it is, and
// with the flag up it routes again and lowers it. The flag is cleared by hand first, so the idle
// case does not depend on what came before.
TEST_F(Routing, TheRecalculationCommandIsIdleUntilAnOptionChanges) {
  Abre_Mapa();
  Por_Carretera();
  TDatosMovilMovingMap& m = Movil(0, 0);
  DString nombre;
  v.escritorio.Moving_Map_Goto_Coords(vista_prueba::Utm(kX0Routing + kPasoRouting * 2, kY0Routing + kPasoRouting * 2),
                                      nombre);
  TRuta* r = Ruta_Navegacion(v.datos);
  ASSERT_NE(r, nullptr);
  v.escritorio.options_changed = false;
  v.escritorio.Ejecuta_Comanda(Command_Audio_RecalculaRutaRouting, false, "", 0);
  EXPECT_EQ(Ruta_Navegacion(v.datos), r);
  EXPECT_EQ(m.Ruta_Navegacion, r);
  // An option command makes it route to the recent destination again.
  v.escritorio.Ejecuta_Comanda(Command_MovingMap_Routing_Permite_Ferries, false, "1", 0);
  EXPECT_TRUE(v.escritorio.options_changed);
  v.escritorio.Ejecuta_Comanda(Command_Audio_RecalculaRutaRouting, false, "", 0);
  EXPECT_FALSE(v.escritorio.options_changed);
  ASSERT_NE(m.Ruta_Navegacion, nullptr);
  // Compared with the document's present route and not with r, because routing again to the
  // destination may have made another object.
  EXPECT_EQ(m.Ruta_Navegacion, Ruta_Navegacion(v.datos));
}

// The list of stops and the route being followed are two objects: the mobile keeps the list as its
// itinerary with an index, and each leg is a road route whose last point is the stop at that
// index. The stops lie on nodes (1, 1), (3, 3) and (4, 4).
TEST_F(Routing, AnItineraryGoesStopByStopByRoad) {
  Abre_Mapa();
  Por_Carretera();
  TDatosMovilMovingMap& m = Movil(0, 0);
  TRuta* paradas = new TRuta(&v.datos.rutas);
  paradas->nombre = (dir.path() + "/paradas.rte").c_str();
  for (int k : {1, 3, 4}) paradas->Anyade_coord(vista_prueba::Utm(kX0Routing + kPasoRouting * k, kY0Routing + kPasoRouting * k), "");
  ASSERT_TRUE(v.datos.Anyade_Objeto(*paradas));
  // Following it in the road mode: a road route to its first stop, the list as itinerary.
  v.escritorio.Ini_Navegacion_Ruta(paradas, 0, true);
  TRuta* r = Ruta_Navegacion(v.datos);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(m.Itinerario, paradas);
  EXPECT_EQ(m.Indice_Itinerario, 0);
  // Each finished leg goes on to the next stop; after the last nothing follows.
  for (int siguiente : {1, 2}) {
    SCOPED_TRACE(siguiente);
    // Set by hand in place of an arrival. The next call lowers the flag, raises the index and
    // routes to that stop, so each finished leg is counted once.
    m.Tramo_Itinerario_Acabado = true;
    v.escritorio.Actu_Thread_Routing(m);
    EXPECT_FALSE(m.Tramo_Itinerario_Acabado);
    EXPECT_EQ(m.Indice_Itinerario, siguiente);
    // Looked up again for every leg, since the pointer from the leg before need not be the present
    // route.
    r = Ruta_Navegacion(v.datos);
    ASSERT_NE(r, nullptr);
    const TPuntoCoord fin = (*r)[r->Numero() - 1].posicion;
    EXPECT_LT(Distancia(fin, (*paradas)[siguiente].posicion, DIST_CIRCULO_MAXIMO), 1);
  }
  // The index is already 2, the last of three stops, so finishing this leg ends the navigation
  // instead of going past the end of the list.
  m.Tramo_Itinerario_Acabado = true;
  v.escritorio.Actu_Thread_Routing(m);
  EXPECT_EQ(m.Ruta_Navegacion, nullptr);
  // With no distance for it (the default), the road ahead is never made.
  v.escritorio.Actu_Thread_Routing(m);
  EXPECT_EQ(m.Ruta_Navegacion, nullptr);
  // Still null after all the legs, which shows that they were routed without the thread.
  EXPECT_EQ(v.escritorio.Thread_Routing(false), nullptr);
}

TEST_F(Routing, OptionCommandsChangeTheCurrentProfilesBits) {
  struct Caso {
    int comanda;
    const char* parametro;
    int vehiculo;  // before the command
    int antes;     // bits of the profile the command ends in
    int despues;
    bool cambia;   // options_changed
  };
  // The bits are 0x01 for motorways and 0x10 for unpaved roads. The off-road walking case goes
  // from 0x01 to 0x29, which adds 0x08 and 0x20 and keeps the motorway bit; the bicycle case takes
  // the same two away again.
  const Caso casos[] = {
      {Command_MovingMap_Routing_Permite_Autopistas, "0", 2, 0x03, 0x02, true},  // cleared by "0"
      {Command_MovingMap_Routing_Permite_Autopistas, "5", 2, 0x02, 0x03, true},  // set by any other number
      {Command_MovingMap_Routing_Permite_Autopistas, "", 2, 0x02, 0x03, true},   // toggled without a parameter
      {Command_MovingMap_Routing_Permite_Autopistas, "", 2, 0x03, 0x02, true},
      {Command_MovingMap_Routing_Permite_Sin_Asfaltar, "", 2, 0x00, 0x10, true},
      {Command_MovingMap_Routing_Peaton_Campo, "", 2, 0x01, 0x29, true},   // pedestrian, off-road: footways and stairs allowed
      {Command_MovingMap_Routing_Bicicleta, "", 0, 0x29, 0x01, true},   // any other vehicle: not
      {Command_MovingMap_Brujula, "", 2, 0x07, 0x07, false},  // not a routing option
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.comanda);
    Config.tiempo_real.XX_OffRoadOnRoadMode = 0;
    // The profile in force after the command holds the bits before it.
    Config.tiempo_real.Vehicle_Type = c.comanda == Command_MovingMap_Routing_Peaton_Campo ? 0
                                      : c.comanda == Command_MovingMap_Routing_Bicicleta ? 1
                                                                                         : c.vehiculo;
    // The options are kept per vehicle, and this writes to the vehicle selected just above. For
    // off-road walking that is vehicle 0, which gets 0x01; vehicle 2 is then selected, the command
    // changes it to 0, and the 0x29 read afterwards comes from vehicle 0's options.
    Config.rutas.Params_Shortest_Route = c.antes;
    Config.tiempo_real.Vehicle_Type = c.vehiculo;
    v.escritorio.options_changed = false;
    v.escritorio.Ejecuta_Comanda((TComandasVarnoxis)c.comanda, false, c.parametro, 0);
    EXPECT_EQ(Config.rutas.Params_Shortest_Route.GetValor(), c.despues);
    EXPECT_EQ(v.escritorio.options_changed, c.cambia);
  }
  Config.rutas.Algorithm_Shortest_Route = 0;
  v.escritorio.Ejecuta_Comanda(Command_MovingMap_Routing_Alternar_Ruta_Rapida, false, "", 0);
  EXPECT_EQ(Config.rutas.Algorithm_Shortest_Route.GetValor(), 1);
  v.escritorio.Ejecuta_Comanda(Command_MovingMap_Routing_Alternar_Ruta_Rapida, false, "", 0);
  EXPECT_EQ(Config.rutas.Algorithm_Shortest_Route.GetValor(), 0);
}

// A routing option's menu text names what it sets: the real dictionary's texts beside the
// settings the command leaves.
TEST_F(Routing, EachRoutingOptionIsNamedAfterWhatItSets) {
  auto* guardado = PtrIdiomaDef;
  // Static, so the dictionary outlives the test and a pointer to it kept elsewhere stays good. The
  // old one is put back at the end.
  static TIdiomaDefGPS real((varno_test::DataDir() + "/idioma.def").c_str());
  PtrIdiomaDef = &real;
  DString error;
  Inicia_Idioma_Varnoxis(error);
  struct Caso {
    int comanda;
    const char* texto;
    int algoritmo, vehiculo, modo;  // -1: not changed
  };
  const Caso casos[] = {
      {Command_MovingMap_Routing_Ruta_Corta, "Shortest Route", 0, -1, -1},
      {Command_MovingMap_Routing_Ruta_Rapida, "Fastest Route", 1, -1, -1},
      {Command_MovingMap_Routing_Peaton, "Walking", -1, 0, -1},
      {Command_MovingMap_Routing_Bicicleta, "Bicycle", -1, 1, -1},
      {Command_MovingMap_Routing_Coche, "Car", -1, 2, -1},
      {Command_MovingMap_Routing_Peaton_Carretera, "Walking", -1, 0, 1},
      {Command_MovingMap_Routing_Bicicleta_Carretera, "Bicycle", -1, 1, 1},
      {Command_MovingMap_Routing_Coche_Carretera, "Car", -1, 2, 1},
      {Command_MovingMap_Routing_Peaton_Campo, "Walking, Off Road", -1, 0, 0},
      {Command_MovingMap_Routing_Bicicleta_Campo, "Bicycle, Off Road", -1, 1, 0},
      {Command_MovingMap_Routing_Coche_Campo, "Car, Off Road", -1, 2, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.comanda);
    EXPECT_STREQ(Titulo_Comanda(c.comanda, "").c_str(), c.texto);
    // Each setting starts at a value other than the expected one, so a command that does nothing
    // fails. Mode 1 is expected from 0 and algorithm 0 from 1, and vehicle 3 is in none of the
    // cases. A setting marked -1 is not checked afterwards.
    Config.tiempo_real.XX_OffRoadOnRoadMode = c.modo == 1 ? 0 : 1;
    Config.tiempo_real.Vehicle_Type = 3;
    Config.rutas.Algorithm_Shortest_Route = c.algoritmo == 0 ? 1 : 0;
    v.escritorio.Ejecuta_Comanda((TComandasVarnoxis)c.comanda, false, "", 0);
    if (c.modo >= 0) EXPECT_EQ(Config.tiempo_real.XX_OffRoadOnRoadMode.Get(), c.modo);
    if (c.vehiculo >= 0) EXPECT_EQ(Config.tiempo_real.Vehicle_Type.GetValor(), c.vehiculo);
    if (c.algoritmo >= 0) EXPECT_EQ(Config.rutas.Algorithm_Shortest_Route.GetValor(), c.algoritmo);
  }
  PtrIdiomaDef = guardado;
  Enlaza_Textos_Idioma(nullptr);
}

TEST_F(Routing, AHostsRequestsCentreRouteAndSetOptions) {
  struct Caso {
    int codigo;
    const char* argumento;
  };
  // Centring: a leading empty field is dropped.
  for (const char* a : {"2.5,41.2,0.5", ",2.5,41.2,0.5"}) {
    SCOPED_TRACE(a);
    // The view goes back to the same place before each text, so the second one cannot pass on what
    // the first left behind.
    v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(450000, 4600000), 1.0f);
    DString t(a);
    // The fields are longitude, latitude and scale. An emptied text tells the host that the
    // request was taken.
    EXPECT_TRUE(v.escritorio.ExecVarnoxisAPI(14, t));
    EXPECT_EQ(t.strlen(), 0);
    TPuntoCoord c;
    float escala = 0;
    ASSERT_TRUE(v.vista.Get_Centro_y_Escala(c, escala));
    EXPECT_NEAR(c.Lon(), 2.5, 1e-6);
    EXPECT_NEAR(c.Lat(), 41.2, 1e-6);
    EXPECT_NEAR(escala, 0.5, 1e-6);
  }
  // The unpaved-roads bit of the profile in force, and nothing for another section.
  Config.rutas.Params_Shortest_Route = 0x1F;
  // Only the second request may change anything: it clears 0x10, and 0x1F becomes 0x0F. The first
  // names the wrong section and the third an unknown key, yet all of them return true and use up
  // their text, so that answer does not mean something was set.
  for (const Caso& c : {Caso{26, "Rutas,UnpavedQ,1"}, Caso{26, "TiempoReal,UnpavedQ,0"}, Caso{26, "TiempoReal,Other,1"},
                        Caso{25, "anything"}, Caso{8, "3,rest"}}) {
    SCOPED_TRACE(c.argumento);
    DString t(c.argumento);
    EXPECT_TRUE(v.escritorio.ExecVarnoxisAPI(c.codigo, t));
    EXPECT_EQ(t.strlen(), 0);
  }
  EXPECT_EQ(Config.rutas.Params_Shortest_Route.GetValor(), 0x0F);
  DString t("TiempoReal,Vehicle_TypeQ,3");
  v.escritorio.ExecVarnoxisAPI(26, t);
  EXPECT_EQ(Config.tiempo_real.Vehicle_Type.GetValor(), 3);
  // Going to coordinates needs five fields: four do nothing.
  Movil(0, 0);
  // The journey number rises by one when a trip starts, so it shows whether a request began one.
  // Four fields return true as well, and only this number and the missing destination tell that
  // nothing happened.
  const int viaje = Config.tiempo_real.Journey_Identifier.Get();
  DString cuatro("2.39,41.54,0,0");
  EXPECT_TRUE(v.escritorio.ExecVarnoxisAPI(17, cuatro));
  EXPECT_EQ(Config.tiempo_real.Journey_Identifier.Get(), viaje);
  EXPECT_EQ(v.datos.flota.GetUltimaBalizaHistorics(), nullptr);
  DString cinco("2.39,41.54,0,0,Alli");
  EXPECT_TRUE(v.escritorio.ExecVarnoxisAPI(17, cinco));
  EXPECT_EQ(Config.tiempo_real.Journey_Identifier.Get(), viaje + 1);
  TBaliza* w = v.datos.flota.GetUltimaBalizaHistorics();
  ASSERT_NE(w, nullptr);
  EXPECT_NEAR(w->posicion.Lon(), 2.39, 1e-6);
  // Without a map with roads, an address cannot be sought; its text stays.
  DString direccion("city=Girona");
  // Here the request is refused: the answer is false and the text is left whole, unlike the ones
  // above that empty it.
  EXPECT_FALSE(v.escritorio.ExecVarnoxisAPI(20, direccion));
  EXPECT_STREQ(direccion.c_str(), "city=Girona");
}

TEST_F(Routing, ThePlottingSwitchAndTheHomeAtTheDestination) {
  const bool antes = TDatosMovilMovingMap::Ploteo.load();
  struct Caso {
    const char* parametro;
    bool desde, queda;
  };
  // "-1" and an empty text switch to the opposite, so both are tried from each state. "0" turns
  // plotting off and any other number, such as 2, turns it on; those start from the state that has
  // to change.
  for (const Caso& c : {Caso{"-1", false, true}, Caso{"-1", true, false}, Caso{"0", true, false}, Caso{"2", false, true},
                        Caso{"", true, false}, Caso{"", false, true}}) {
    SCOPED_TRACE(c.parametro);
    TDatosMovilMovingMap::Ploteo = c.desde;
    v.escritorio.Ejecuta_Comanda(Command_MovingMap_Activar_Ploteo, false, c.parametro, 0);
    EXPECT_EQ(TDatosMovilMovingMap::Ploteo.load(), c.queda);
  }
  TDatosMovilMovingMap::Ploteo = antes;
  // Home at the destination, then going home goes there.
  TDatosMovilMovingMap& m = Movil(0, 0);
  DString nombre("Casa");
  const TPuntoCoord destino = vista_prueba::Utm(kX0Routing + 600, kY0Routing + 200);
  v.escritorio.Moving_Map_Goto_Coords(destino, nombre);
  // No home may exist yet, so the position read further down can only come from the command.
  EXPECT_EQ(v.datos.flota.GetHomeG(), nullptr);
  v.escritorio.Ejecuta_Comanda(Command_MovingMap_Set_Home_at_Destination, false, "", 0);
  TGeoCode casa;
  ASSERT_TRUE(v.escritorio.GetHomePosition(casa));
  EXPECT_LT(Distancia(casa.posicion, destino, DIST_CIRCULO_MAXIMO), 1);
  // The navigation is dropped first. Otherwise the trip already under way, which has the same
  // destination, would pass for the trip home.
  v.escritorio.Click_Command_MovingMap_Cancel_Navigation(true);
  EXPECT_EQ(v.datos.flota.navegacion, nullptr);
  v.escritorio.Ejecuta_Comanda(Command_MovingMap_Goto_Home, false, "", 0);
  ASSERT_NE(v.datos.flota.navegacion, nullptr);
  EXPECT_LT(Distancia(m.Baliza_Destino->posicion, destino, DIST_CIRCULO_MAXIMO), 1);
}

// The mobile holds a plain pointer to its target waypoint, so before the road ahead is asked the
// target is sought in the document. One that is not found there is set to null and logged, and the
// road ahead is made all the same.
TEST_F(Routing, TheRoadAheadDropsATargetNoLongerInTheDocument) {
  varno_test::WriteFile(dir.file("sitios.gpx"),
                        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                        "<wpt lat=\"41.54\" lon=\"2.39\"><name>Fuente</name></wpt></gpx>\n");
  Abre_Mapa();
  Por_Carretera();
  // Any road ahead needs a distance here; with the default none is made, as the itinerary test
  // shows.
  Config.tiempo_real.OnRoadVirtualRouteDist_p = 1;
  TBalizas* lista = v.escritorio.Fichero_Wpt_Geocode(DString(dir.file("sitios.gpx").c_str()));
  ASSERT_NE(lista, nullptr);
  ASSERT_GE(lista->Busca("Fuente"), 0);
  TBaliza suelta;  // in no list of the document: as one deleted under the mobile
  struct Caso {
    TBaliza* objetivo;
    bool sigue;
  };
  const Caso casos[] = {{&(*lista)[lista->Busca("Fuente")], true}, {&suelta, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sigue);
    // A log for each case, so the line counted for one cannot show up in the other's count.
    visor_prueba::LogCapturado log(dir.file(c.sigue ? "sigue.log" : "suelta.log"));
    TDatosMovilMovingMap& m = Movil(1, 1);
    // Ends any route left from the case before, so the road route found after the call is the one
    // just asked for and the target set next is the only one.
    m.Ini_Navegacion(nullptr, 0);
    m.Ini_Navegacion(c.objetivo);
    v.escritorio.Actu_Thread_Routing(m);
    ASSERT_NE(m.Ruta_Navegacion, nullptr) << "the road ahead was asked";
    EXPECT_EQ(m.objetivo, c.sigue ? c.objetivo : nullptr);
    EXPECT_EQ(log.Lineas_Con("movil->BalizaGoto = WRONG!"), c.sigue ? 0 : 1);
    TThreadRouting* t = v.escritorio.Thread_Routing(false);
    // The thread may not exist, hence the test of t. When it does, the case waits for it, for
    // about a minute at most, so its search does not run on into the next one.
    for (int k = 0; t && k < 30000 && t->Ocupado(); k++) Sleep(2);
    // The road ahead is taken now, not by the next case.
    v.escritorio.Actu_Thread_Routing(m);
  }
}

TEST_F(Routing, AWaypointAddressNamesOnlyALoadedListOrALocalWaypointFile) {
  const std::string gpx = dir.file("sitios.gpx");
  varno_test::WriteFile(gpx,
                        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                        "<wpt lat=\"41.54\" lon=\"2.39\"><name>Fuente</name></wpt></gpx>\n");
  varno_test::WriteFile(dir.file("notas.txt"), "Fuente\n");
  // A folder whose name ends like a waypoint file: the extension alone must not be enough to open
  // it.
  ASSERT_EQ(::mkdir(dir.file("carpeta.gpx").c_str(), 0700), 0);
  struct Caso {
    std::string fuente;
    bool abre;
  };
  const Caso casos[] = {
      {"http://127.0.0.1:9/sitios.gpx", false},  // never downloaded
      {dir.file("notas.txt"), false},            // not a waypoint format
      {dir.file("carpeta.gpx"), false},          // not a regular file
      {dir.file("falta.gpx"), false},
      {dir.path() + "/./sitios.gpx", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fuente);
    TBalizas* b = v.escritorio.Fichero_Wpt_Geocode(DString(c.fuente.c_str()));
    EXPECT_EQ(b != nullptr, c.abre);
    if (b) EXPECT_GE(b->Busca("Fuente"), 0);
  }
  // Once loaded it is found again, not opened twice.
  const int n = v.datos.balizas.ficheros.Numero();
  EXPECT_NE(v.escritorio.Fichero_Wpt_Geocode(DString(gpx.c_str())), nullptr);
  EXPECT_EQ(v.datos.balizas.ficheros.Numero(), n);
}

}  // namespace

TEST_F(Routing, TheFleetsItineraryIsFollowedStopByStopAsItsOwnRoute) {
  Abre_Mapa();
  Por_Carretera();
  TDatosMovilMovingMap& m = Movil(0, 0);
  TListaGeoCodes* lista = v.datos.flota.GetMyDestinations(1);
  ASSERT_NE(lista, nullptr);
  // The list belongs to the fleet and not to the test, so it is emptied before use and again at
  // the end.
  lista->paradas.Vacia(true);
  const int paradas[][2] = {{2, 1}, {4, 4}, {1, 3}};
  for (const auto& p : paradas) {
    TGeoCode* g = new TGeoCode;
    g->tipo = 10;
    g->posicion = vista_prueba::Utm(kX0Routing + kPasoRouting * p[0], kY0Routing + kPasoRouting * p[1]);
    lista->paradas.Anyade(*g);
  }
  // Asked twice: the second replaces the stops the mobile is heading to without leaving it
  // pointing at the old ones.
  for (int vez = 0; vez < 2; vez++) {
    SCOPED_TRACE(vez);
    ASSERT_TRUE(v.escritorio.Moving_Map_Goto_Itinerary());
    // Fetched again on each pass, because the second request replaces the stops and a pointer from
    // the first may no longer be good. The mobile must then point at this new route, with its
    // index back at the first stop.
    TRuta* itinerario = v.datos.rutas.BuscaRutaItin();
    ASSERT_NE(itinerario, nullptr);
    EXPECT_STREQ(itinerario->nombre.nom_fitx_ext().c_str(), "ItineraryRoute.rte");
    ASSERT_EQ(itinerario->Numero(), 3);
    for (int i = 0; i < 3; i++)
      EXPECT_LT(Distancia((*itinerario)[i].posicion, lista->paradas[i].posicion, DIST_CIRCULO_MAXIMO), 1) << i;
    EXPECT_EQ(m.Itinerario, itinerario);
    EXPECT_EQ(m.Indice_Itinerario, 0);
    TRuta* r = Ruta_Navegacion(v.datos);
    ASSERT_NE(r, nullptr);
    EXPECT_LT(Distancia((*r)[r->Numero() - 1].posicion, (*itinerario)[0].posicion, DIST_CIRCULO_MAXIMO), 1);
  }
  v.escritorio.Click_Command_MovingMap_Cancel_Navigation(true);
  lista->paradas.Vacia(true);
}

// The table of points ahead on a straight route east: speed cameras within 30 m of the road
// facing its way, the nearest along it kept, and one category of points of interest.
TEST_F(Routing, PointsOfInterestAheadAreFoundNearTheRouteAndKeptUntilPassed) {
  Config.tiempo_real.XX_OffRoadOnRoadMode = 0;
  TDatosMovilMovingMap& m = Movil(0, 0);
  TRuta* ruta = new TRuta(&v.datos.rutas);
  ruta->nombre = (dir.path() + "/este.rte").c_str();
  for (int k = 0; k <= 2; k++) ruta->Anyade_coord(vista_prueba::Utm(kX0Routing + 1000 * k, kY0Routing), "");
  ASSERT_TRUE(v.datos.Anyade_Objeto(*ruta));
  v.datos.flota.Ini_Navegacion(ruta, 0, false);
  ASSERT_EQ(m.Ruta_Navegacion, ruta);
  // The place along the route in segments: the whole part is the segment and the rest the share of
  // it covered. The segments measure 1000 m, so 0.1 and the 100 m below are the same spot and must
  // be changed together.
  m.Posicion_Tramo = 0.1f;
  m.Distancia_Tramo = 100;
  const DString tipos = Config.tiempo_real.DistToNext_Poi_Types;
  Config.tiempo_real.DistToNext_Poi_Types = "Fuel";
  auto* radares = new TBalizasPOIs(nullptr, true);
  auto* gasolineras = new TBalizasPOIs(nullptr, false);
  // The layer is a local object that the list only points to. Its name matches the type chosen in
  // the settings above, which is how the list comes to count as that category.
  TCapaPolilineas capa(nullptr, 7, "Fuel");
  gasolineras->capa = &capa;
  struct Punto {
    TBalizasPOIs* lista;
    double x, y;  // metres from the route's start
    int rumbo;    // degrees, -1 none
  };
  // The road runs east, heading 90. Heading 190 is 100 degrees off and is refused; 10 and 170 are
  // both 80 degrees off and are taken. Of those two, index 4 at 1200 m comes before index 3 at
  // 1500 m, so it wins although it is later in the list.
  const Punto puntos[] = {
      {radares, 50, 5, -1},     // behind the mobile
      {radares, 600, 40, -1},   // too far from the road
      {radares, 800, 25, 190},  // facing 100 degrees off the road
      {radares, 1500, 25, 10},  // 80 degrees off: taken, but a nearer one wins
      {radares, 1200, -25, 170},
      {gasolineras, 900, 10, -1},
  };
  for (const Punto& p : puntos) {
    TBaliza* w = new TBaliza(p.lista);
    w->posicion = vista_prueba::Utm(kX0Routing + p.x, kY0Routing + p.y);
    // The heading is held in one byte in steps of two degrees, so 190 becomes 95 and 170 becomes
    // 85, and 255 stands for no heading. An odd number of degrees would lose one.
    w->presentacion.Set_Rumbo_Byte(p.rumbo < 0 ? 255 : p.rumbo / 2);
    p.lista->Anyade(*w);
  }
  v.datos.balizas_pois.ficheros.Anyade(*radares);
  v.datos.balizas_pois.ficheros.Anyade(*gasolineras);
  v.escritorio.Actu_POIS_enRuta();
  TWptOverRoute* t = ruta->GetWptsOverRoute(false);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t[0].estado, 1);
  EXPECT_EQ(t[0].baliza, &(*radares)[4]);
  EXPECT_NEAR(t[0].distancia, 1200, 6);  // along the sphere, not the UTM grid
  EXPECT_EQ(((*radares)[4].presentacion.w >> 24) & 0xF, 5u) << "a found camera gets its mark";
  ASSERT_EQ(t[1].estado, 1);
  EXPECT_EQ(t[1].baliza, &(*gasolineras)[0]);
  EXPECT_NEAR(t[1].distancia, 900, 6);
  // A found point stays until the mobile is 100 m past it; then it is searched again.
  struct Paso {
    float recorrido;
    const TBaliza* radar;
    int estado;
  };
  // At 1280 m the camera at 1200 is 80 m behind and stays. At 1320 it is 120 m behind, so the
  // search runs again and finds the one at 1500. At 1700 that one is 200 m behind and no camera is
  // left, which gives null and state 2.
  const Paso pasos[] = {{1280, &(*radares)[4], 1}, {1320, &(*radares)[3], 1}, {1700, nullptr, 2}};
  for (const Paso& p : pasos) {
    m.Distancia_Tramo = p.recorrido;
    m.Posicion_Tramo = p.recorrido / 1000;
    // The table is updated in place, so the pointer t taken before the steps keeps showing the
    // present entries.
    v.escritorio.Actu_POIS_enRuta();
    EXPECT_EQ(t[0].baliza, p.radar) << p.recorrido;
    EXPECT_EQ(t[0].estado, p.estado) << p.recorrido;
  }
  // The list lets go of the local layer before it is emptied, so its removal cannot touch an
  // object that it does not own.
  gasolineras->capa = nullptr;
  v.datos.balizas_pois.ficheros.Vacia(true);
  Config.tiempo_real.DistToNext_Poi_Types = tipos;
  v.datos.flota.Cancela_Navegacion();
}
