// The program routing a live receiver on roads, end to end: the real program on a screen of its
// own opens a compiled map of a 5 x 5 road grid with a wall, a receiver on a socat
// pseudo-terminal pair feeds it NMEA from python3, and a script on the command line starts the
// moving map and goes to the home address beyond the wall. The road route it makes is as long
// as a Dijkstra on the exported grid (python3: networkx when installed, else its own); leaving
// it for more than the 4 s delay has the routing thread recompute the same route from there,
// which a second script, run from the window's File menu, saves again.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/red_mapa.h"
#include "mapfactory/red_creator.h"
#include "pda/Linux/Linux_Serie.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/vectorial_fast/TdibVect_support.h"
#include "tests/MotorVarno/vectorial_fast/mapa_rejilla_prueba.h"
#include "tests/MotorVarno/vectorial_fast/mpvf_support.h"
#include "tests/MotorVarno/vista/vista_prueba.h"

// Xlib last: its macros (None, Bool, Status) clash with the test headers.
#include "Varnoxis/ventana_prueba.h"

using namespace varno_test;

namespace {

const int kLadoMovil = 5;
const double kX0Movil = 449600, kY0Movil = 4599600, kPasoMovil = 200;

TPuntoCoord Nodo_Movil(int i, int j) { return vista_prueba::Utm(kX0Movil + kPasoMovil * i, kY0Movil + kPasoMovil * j); }

// The grid's links, 200 m each; a wall between rows 1 and 2 is open only at the east side, so
// the shortest way from the south-west corner to the north-west one goes round it.
struct Rejilla_Movil {
  TRedCompilar f;
  Rejilla_Movil() {
    for (int j = 0; j < kLadoMovil; j++)
      for (int i = 0; i < kLadoMovil; i++) f.nodos.push_back({Nodo_Movil(i, j).Lon(), Nodo_Movil(i, j).Lat()});
    auto Enlace = [&](int a, int b) {
      TEnlaceCompilar e;
      e.a = a, e.b = b, e.tramo = (int)f.enlaces.size() + 1;
      e.metros = kPasoMovil;
      e.categoria = 1;
      e.velocidad = 10;
      f.enlaces.push_back(e);
    };
    for (int j = 0; j < kLadoMovil; j++)
      for (int i = 0; i < kLadoMovil; i++) {
        const int n = j * kLadoMovil + i;
        if (i + 1 < kLadoMovil) Enlace(n, n + 1);
        // Up from row 1 only at the east side.
        if (j + 1 < kLadoMovil && (j != 1 || i == kLadoMovil - 1)) Enlace(n, n + kLadoMovil);
      }
  }
  // "a b lat_a lon_a lat_b lon_b" per link, for the oracle.
  std::string Exporta() const {
    std::string s;
    char b[200];
    for (const TEnlaceCompilar& e : f.enlaces) {
      std::snprintf(b, sizeof b, "%d %d %.9f %.9f %.9f %.9f\n", e.a, e.b, f.nodos[e.a].lat, f.nodos[e.a].lon,
                    f.nodos[e.b].lat, f.nodos[e.b].lon);
      s += b;
    }
    return s;
  }
};

// A compiled map of 2 x 2 km holding the grid's roads as lines and as a road network.
std::string Mapa_Movil(const Rejilla_Movil& rejilla, const std::string& temporal) {
  return mapa_rejilla_prueba::Mapa_Rejilla_Compilada(rejilla.f, kLadoMovil, kX0Movil, kY0Movil, kPasoMovil, temporal);
}


// The oracle: links and two node numbers in, the shortest length out, by networkx when it is
// there and by a plain Dijkstra otherwise; link lengths are haversine metres of the nodes.
// With a route file it prints the haversine length of the route's path, its first point and
// the number of points instead.
const char* const kOraculoMovil =
    "import sys, math, heapq, re\n"
    "R = 6371008.8\n"
    "def hav(a, b):\n"
    "    la1, lo1, la2, lo2 = map(math.radians, (a[0], a[1], b[0], b[1]))\n"
    "    h = math.sin((la2-la1)/2)**2 + math.cos(la1)*math.cos(la2)*math.sin((lo2-lo1)/2)**2\n"
    "    return 2*R*math.asin(math.sqrt(h))\n"
    "if sys.argv[1] == 'rte':\n"
    "    p = []\n"
    "    for l in open(sys.argv[2], encoding='utf-8', errors='replace'):\n"
    "        m = re.match(r'p\\s+A\\s+([0-9.]+)\\D*?([NS])\\s+([0-9.]+)\\D*?([EW])', l)\n"
    "        if m: p.append((float(m.group(1)) * (1 if m.group(2) == 'N' else -1), float(m.group(3)) * (1 if m.group(4) == 'E' else -1)))\n"
    "    print('%.3f %.9f %.9f %d' % (sum(hav(p[i], p[i+1]) for i in range(len(p)-1)), p[0][0], p[0][1], len(p)))\n"
    "    sys.exit(0)\n"
    "g = {}\n"
    "for l in open(sys.argv[1]):\n"
    "    w = l.split()\n"
    "    a, b = int(w[0]), int(w[1]); pa = (float(w[2]), float(w[3])); pb = (float(w[4]), float(w[5]))\n"
    "    m = hav(pa, pb)\n"
    "    g.setdefault(a, {})[b] = m; g.setdefault(b, {})[a] = m\n"
    "s, t = int(sys.argv[2]), int(sys.argv[3])\n"
    "try:\n"
    "    import networkx as nx\n"
    "    G = nx.Graph()\n"
    "    for a in g:\n"
    "        for b in g[a]: G.add_edge(a, b, weight=g[a][b])\n"
    "    print('%.3f' % nx.dijkstra_path_length(G, s, t))\n"
    "except ImportError:\n"
    "    d = {s: 0.0}; q = [(0.0, s)]; hecho = set()\n"
    "    while q:\n"
    "        c, n = heapq.heappop(q)\n"
    "        if n in hecho: continue\n"
    "        hecho.add(n)\n"
    "        for v, m in g[n].items():\n"
    "            if c + m < d.get(v, 1e300): d[v] = c + m; heapq.heappush(q, (c + m, v))\n"
    "    print('%.3f' % d[t])\n";

}  // namespace

TEST(RoutingMovil, ALiveReceiverGoesHomeByRoadAndOffTheRouteTheProgramRecomputesIt) {
  if (varno_test::Run("command -v Xvfb >/dev/null && echo si").output != "si\n") GTEST_SKIP() << "no Xvfb";
  VARNO_REQUIRE_TOOL("socat");
  Carga_Tabla_Datums();
  TempDir casa;
  Rejilla_Movil rejilla;
  WriteFile(casa.file("r.mpvf"), Mapa_Movil(rejilla, casa.file("red.tmp")));
  WriteFile(casa.file("enlaces.txt"), rejilla.Exporta());
  WriteFile(casa.file("oraculo.py"), kOraculoMovil);

  // The receiver, first on the south-west corner.
  const std::string a = casa.file("gpsa"), b = casa.file("gpsb"), donde = casa.file("donde"), fin = casa.file("fin");
  auto En = [&](int i, int j) {
    char t[64];
    std::snprintf(t, sizeof t, "%.8f %.8f\n", Nodo_Movil(i, j).Lat(), Nodo_Movil(i, j).Lon());
    WriteFile(donde + ".tmp", t);
    ::rename((donde + ".tmp").c_str(), donde.c_str());
  };
  En(0, 0);
  varno_test::Run("socat pty,raw,echo=0,link='" + a + "' pty,raw,echo=0,link='" + b + "' >/dev/null 2>&1 & echo $! > '" +
      casa.file("socat.pid") + "'");
  int socat = 0;
  std::ifstream(casa.file("socat.pid")) >> socat;
  struct Para {
    int pid;
    std::string fin;
    ~Para() {
      WriteFile(fin, "");
      if (pid > 0) kill(pid, SIGTERM);
    }
  } para{socat, fin};
  ASSERT_TRUE(Espera_Hasta([&] { return access(a.c_str(), 0) == 0 && access(b.c_str(), 0) == 0; }, 60, 10));
  WriteFile(casa.file("receptor.py"), mapa_rejilla_prueba::kConductorNmea);
  varno_test::Run(std::string(Python()) + " '" + casa.file("receptor.py") + "' '" + a + "' '" + donde + "' '" + fin +
      "' >/dev/null 2>&1 &");

  // The port: the settings' extra device comes after this computer's own serial ports.
  std::vector<TLinuxPuertoSerie> propios;
  Linux_Serie_Enumera(propios);
  const std::string datos = casa.path() + "/.local/share/Varnoxis";
  varno_test::Run("mkdir -p '" + datos + "'");
  WriteFile(datos + "/gps.ini", "[Windows]\r\nMostrar_Aviso_Cerrar=0\r\n[Com]\r\nLinux_Serial_Ports=" + b +
                                    "\r\nconfig0=1," + std::to_string(propios.size()) +
                                    ",3,-1,-1,-1,0,0.0\r\n[TiempoReal]\r\nXX_OffRoadOnRoadMode=1\r\nOutdoor_Routing=0\r\n"
                                    "Time_To_Recalc_OnRoad=4\r\nAskMovingMapTrackName=0\r\n[Rutas]\r\n"
                                    "Params_Shortest_Route=31,31,31,31,31,31,31,31\r\n"
                                    "Algorithm_Shortest_Route=00,00,00,00,00,00,00,00\r\n");
  // Home on the north-west corner.
  {
    TListaGeoCodes destinos;
    auto* casa_g = new TGeoCode;
    casa_g->posicion = Nodo_Movil(0, kLadoMovil - 1);
    destinos.Anyade_Home(*casa_g);
    DString e;
    ASSERT_TRUE(destinos.GravateComo(TStringNomFitx((datos + "/MyDestinations.gwpt").c_str()), e, nullptr, nullptr))
        << e.c_str();
  }
  // The script starts the moving map, waits for the receiver's position, goes home and saves
  // every route it then has, and last their number.
  // Saves every route the document has as <prefijo>k.rte, and last their number.
  auto Guarda_Rutas = [&](const std::string& prefijo) {
    return "v = Varnoxis; l = v.Elem(0); rutas = l.Elem(3);\n"
           "n = rutas.Count();\n"
           "for (k = 0; k < n; k++) { r = rutas.Elem(k); f = '" +
           casa.file(prefijo) + "'; f << k << '.rte'; r.SaveAs(f); };\n"
           "t = ''; t << n; t.SaveAs('" + casa.file(prefijo + ".txt") + "');\n";
  };
  // The script starts the moving map, waits for the receiver's position and goes home.
  WriteFile(casa.file("ir.qvs"), "Varnoxis.Exec(201);\n"
                                 "c = Varnoxis.MovingMapCoord();\n"
                                 "i = 0;\n"
                                 "while (c.lat < 41 && i < 40) { c = Varnoxis.MovingMapCoord(); i++; };\n"
                                 "Varnoxis.Exec(271);\n" +
                                     Guarda_Rutas("ida"));
  WriteFile(casa.file("vuelta.qvs"), Guarda_Rutas("vuelta"));
  // The user's main menu: the shipped one with the second script (command 1101) first in the
  // File menu, where the keyboard reaches it (F10, Down, Return).
  const std::string programa = casa.file("programa");
  ASSERT_EQ(varno_test::Run("cp -r '" + DataDir() + "' '" + programa + "' && echo ok").output, "ok\n");
  std::string menu = ReadFile(programa + "/buttons_Land/mainL_D.cxml");
  const size_t primero = menu.find("<Submenu>");
  ASSERT_NE(primero, std::string::npos) << menu;
  menu.insert(primero + 9, "\n      <Item command=\"1101\" param=\"" + casa.file("vuelta.qvs") + "\"/>");
  WriteFile(programa + "/buttons_Land/mainL.cxml", menu);

  PantallaPropia servidor(casa.file("pantalla"));
  ASSERT_FALSE(servidor.nombre.empty()) << "Xvfb did not start";
  // Started through a launcher that notes the program's own process id, to end it by it.
  WriteFile(casa.file("lanza.sh"), "echo $$ >'" + casa.file("prog.pid") + "'\nexec env " + EntornoPrograma(casa.path()) +
                                       "DISPLAY=" + servidor.nombre + " GSETTINGS_BACKEND=memory VARNOXIS_DATA_DIR='" + programa + "' " + VARNO_PROGRAM + " '" +
                                       casa.file("r.mpvf") + "' '" + casa.file("ir.qvs") + "'\n");
  varno_test::Run("(sh '" + casa.file("lanza.sh") + "' >'" + casa.file("out") + "' 2>&1; echo $? >'" + casa.file("rc") +
                  "') >/dev/null 2>&1 &");
  struct Termina {
    std::string pid;
    ~Termina() {
      int n = 0;
      std::ifstream(pid) >> n;
      if (n > 0) kill(n, SIGTERM);
    }
  } termina{casa.file("prog.pid")};
  const std::string log = datos + "/varnoxis.log";
  auto Cuenta = [&](const std::string& t) {
    const std::string l = ReadFile(log);
    int n = 0;
    for (size_t p = l.find(t); p != std::string::npos; p = l.find(t, p + 1)) n++;
    return n;
  };
  ASSERT_TRUE(Espera_Hasta([&] { return ReadFile(casa.file("ida.txt")) != ""; }, 240, 50))
      << ReadFile(log) << ReadFile(casa.file("out"));
  // Going home added the navigation route, on roads from the receiver's position.
  ASSERT_EQ(ReadFile(casa.file("ida.txt")), "1");
  const std::string ruta = ReadFile(casa.file("ida0.rte"));
  EXPECT_NE(ruta.find("W  Start_ "), std::string::npos) << ruta;
  EXPECT_NE(ruta.find("W  Destination "), std::string::npos) << ruta;
  const auto Oraculo = [&](const std::string& args) {
    const RunResult r = varno_test::Run(std::string(Python()) + " '" + casa.file("oraculo.py") + "' " + args + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.output;
    return r.output;
  };
  double metros = 0, lat = 0, lon = 0;
  int puntos = 0;
  std::istringstream(Oraculo("rte '" + casa.file("ida0.rte") + "'")) >> metros >> lat >> lon >> puntos;
  const double dijkstra =
      std::atof(Oraculo("'" + casa.file("enlaces.txt") + "' 0 " + std::to_string((kLadoMovil - 1) * kLadoMovil)).c_str());
  ASSERT_GT(dijkstra, 2000) << "round the wall";
  EXPECT_NEAR(metros, dijkstra, 2.0) << ruta;
  EXPECT_NEAR(lat, Nodo_Movil(0, 0).Lat(), 1e-5);
  EXPECT_NEAR(lon, Nodo_Movil(0, 0).Lon(), 1e-5);
  EXPECT_EQ(Cuenta("Start ThreadRouting Recalc (event)"), 0);
  EXPECT_EQ(Cuenta("bad pointer"), 0) << ReadFile(log);

  // Off the route, which runs east along the south side: more than 4 s later the routing
  // thread recomputes it and the next point takes the result.
  En(0, 1);
  ASSERT_TRUE(Espera_Hasta([&] { return Cuenta("Activando ruta recalculada") > 0; }, 240, 50)) << ReadFile(log);
  const std::string l = ReadFile(log);
  const size_t pedida = l.find("Start ThreadRouting Recalc (event)"), acabada = l.find("Thread End ThreadRouting Recalc"),
               adoptada = l.find("Activando ruta recalculada");
  ASSERT_NE(pedida, std::string::npos) << l;
  EXPECT_LT(pedida, acabada);
  EXPECT_LT(acabada, adoptada);
  EXPECT_EQ(l.find("Error Routing"), std::string::npos) << l;

  // The menu item runs the second script: the navigation route is still the one route, now
  // from where the receiver left it.
  const std::string x = "DISPLAY=" + servidor.nombre + " xdotool ";
  ASSERT_TRUE(Espera_Hasta([&] {
    varno_test::Run(x + "search --onlyvisible --name '^Varnoxis' windowfocus --sync key F10 sleep 0.5 key Down Return >/dev/null 2>&1");
    return Espera_Hasta([&] { return ReadFile(casa.file("vuelta.txt")) != ""; }, 3, 50);
  }, 120, 50)) << ReadFile(log);
  ASSERT_EQ(ReadFile(casa.file("vuelta.txt")), "1");
  std::istringstream(Oraculo("rte '" + casa.file("vuelta0.rte") + "'")) >> metros >> lat >> lon >> puntos;
  EXPECT_NEAR(metros,
              std::atof(Oraculo("'" + casa.file("enlaces.txt") + "' " + std::to_string(kLadoMovil) + " " +
                                std::to_string((kLadoMovil - 1) * kLadoMovil)).c_str()),
              2.0)
      << ReadFile(casa.file("vuelta0.rte"));
  EXPECT_NEAR(lat, Nodo_Movil(0, 1).Lat(), 1e-5);
  EXPECT_NEAR(lon, Nodo_Movil(0, 1).Lon(), 1e-5);
}
