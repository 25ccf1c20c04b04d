// A claim file against independent readers: Python's query-string parser reads the claim
// line, gpsbabel the flight appended to it, and an exhaustive search on the same points
// finds the free distance the optimised route must reach.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/graficas/datos_olc.h"
#include "MotorVarno/tracks/firma_Varnoxis_IGC.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"

namespace {

// A zigzag flight of 150 fixes a minute apart, signed by the program.
void Vuelo_Reclamacion(TVolGPS& v) {
  for (int i = 0; i < 150; i++) {
    TPuntVol* p = new TPuntVol(volgps_prueba::Elem(&v));
    const double lat = 46.2 + 0.004 * i + 0.05 * std::sin(i * 0.21);
    const double lon = 7.1 + 0.003 * i * std::cos(i * 0.013) + 0.04 * std::sin(i * 0.37);
    p->coord.lat = TPuntoCoord::Codifica(lat);
    p->coord.lon = TPuntoCoord::Codifica(lon);
    p->SetAlturaGPSBaro(1500.0f + 3 * i, 1490.0f + 3 * i);
    p->tiempo.segs = 1656669600.0 + 60 * i;  // 2022-07-01 10:00 UTC
    volgps_prueba::Anyade_Punto(v, *p, -1, false);
  }
  volgps_prueba::piloto(v) = "A&B=C Pilot";
  volgps_prueba::tipo_planeador(v) = "Sport 2";
  volgps_prueba::id_planeador(v) = "EC-XYZ";
  volgps_prueba::despegue(v) = "Col de l'Aigle";
  volgps_prueba::clase_competicion(v) = "Paraglider Sport";
  volgps_prueba::RecalculateTodo(v);
  volgps_prueba::Firma_Vuelo_Varnoxis(v);
}

TEST(DatosOLCOracle, ClaimFileReadsInPythonAndGpsbabelAndReachesTheFreeDistanceOptimum) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Vuelo_Reclamacion(v);
  volgps_prueba::nombre(v) = dir.file("vuelo 1.igc").c_str();
  TRuta ruta(nullptr);
  TDatosOLC olc;
  olc.Init(v, ruta);
  olc.Region = "Alps/West";
  TMonitorProc monitor;
  olc.TipoReclamacion = 2;
  olc.Calcula_Ruta(OLC_LIBRE_5, 0, monitor);
  ASSERT_EQ(ruta.Numero(), 5);
  const std::string fichero = dir.file("claim.olc");
  DString error;
  ASSERT_TRUE(olc.Guarda_OLC(TStringNomFitx(fichero.c_str()), error)) << error.c_str();

  // The line: the keys in order, each value back as it was.
  const std::string texto = varno_test::ReadFile(fichero);
  const size_t fin = texto.find("\r\n");
  ASSERT_NE(fin, std::string::npos);
  varno_test::WriteFile(dir.file("linea.txt"), texto.substr(0, fin));
  varno_test::WriteFile(dir.file("qs.py"),
                        "import sys, urllib.parse\n"
                        "for k, v in urllib.parse.parse_qsl(open(sys.argv[1]).read()):\n"
                        "  print(k + '\\t' + v)\n");
  const varno_test::RunResult r =
      varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("qs.py") + " '" + dir.file("linea.txt") + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  std::string claves;
  std::istringstream filas(r.output);
  std::string fila;
  std::string valores[64];
  int n = 0;
  while (std::getline(filas, fila) && n < 64) {
    const size_t tab = fila.find('\t');
    ASSERT_NE(tab, std::string::npos) << fila;
    claves += fila.substr(0, tab) + " ";
    valores[n++] = fila.substr(tab + 1);
  }
  std::string esperadas = "OLCvnolc na geb gty igcfn sta region ft gid ind flugzeug klasse t0 s0 fstart ffinish ";
  for (int i = 0; i < 5; i++)
    for (const char* c : {"bh", "bg", "bm", "bmd", "lh", "lg", "lm", "lmd"})
      esperadas += "w" + std::to_string(i) + c + " ";
  esperadas += "s4 ligcfn ";
  EXPECT_EQ(claves, esperadas);
  ASSERT_EQ(n, 16 + 40 + 2);
  const std::string esperados[] = {"A&B=C", "Pilot", "01.01.71", "Sport 2", "vuelo 1", "Col de l'Aigle", "Alps/West",
                                   std::to_string(TDatosOLC::CODIGO_FT), "EC-XYZ", "100", "1", "4", "10:00:00"};
  for (int i = 0; i < 13; i++) EXPECT_EQ(valores[i], esperados[i]) << i;
  EXPECT_EQ(valores[n - 2], "12:29:00");
  EXPECT_EQ(valores[n - 1], dir.file("vuelo 1.IGC"));

  // The flight after the line: what gpsbabel reads of it is the flight, and its G line is
  // the program's signature of the bytes before it.
  const std::string igc = texto.substr(fin + 2);
  varno_test::WriteFile(dir.file("vuelo.igc"), igc);
  const auto puntos = varno_test::RunNumbers(
      "(gpsbabel -t -i igc -f '" + dir.file("vuelo.igc") + "' -o unicsv,utc=0 -F - | sed 1d | cut -d, -f2,3 | tr ',' ' ')",
      "");
  ASSERT_GE(puntos.size(), 150u);
  for (int i = 0; i < 150; i++) {
    EXPECT_NEAR(puntos[i][0], volgps_prueba::Punto(v, i).coord.Lat(), 1e-5) << i;
    EXPECT_NEAR(puntos[i][1], volgps_prueba::Punto(v, i).coord.Lon(), 1e-5) << i;
  }
  const size_t g = igc.rfind("\nG") + 1;
  ASSERT_NE(g, 0u);
  std::string linea_g = igc.substr(g);
  while (!linea_g.empty() && (linea_g.back() == '\n' || linea_g.back() == '\r')) linea_g.pop_back();
  EXPECT_TRUE(TFirmaVarnoIGC::Verifica_Firma_Fichero(igc.data(), (int)g, DString(linea_g.c_str())));

  // The free distance through three turn points, by dynamic programming over every choice of
  // five fixes in order on the same sphere.
  std::ostringstream coords;
  coords.precision(12);
  for (int i = 0; i < volgps_prueba::NumeroPuntos(v); i++) coords << volgps_prueba::Punto(v, i).coord.Lat() << " " << volgps_prueba::Punto(v, i).coord.Lon() << "\n";
  varno_test::WriteFile(dir.file("libre.py"),
                        "import sys, math\n"
                        "p = [tuple(math.radians(float(x)) for x in l.split()) for l in sys.stdin if l.strip()]\n"
                        "def d(a, b):\n"
                        "  s = math.sin((b[0]-a[0])/2)**2 + math.cos(a[0])*math.cos(b[0])*math.sin((b[1]-a[1])/2)**2\n"
                        "  return 2 * 6371000 * math.asin(math.sqrt(s))\n"
                        "n = len(p); best = [0.0] * n\n"
                        "for leg in range(4):\n"
                        "  best = [max(best[i] + d(p[i], p[j]) for i in range(j + 1)) for j in range(n)]\n"
                        "print(max(best))\n");
  const auto optimo =
      varno_test::RunNumbers(std::string(varno_test::Python()) + " " + dir.file("libre.py"), coords.str());
  ASSERT_EQ(optimo.size(), 1u);
  std::printf("free distance %.1f m, exhaustive optimum %.1f m\n", olc.DistLibre, optimo[0][0]);
  EXPECT_LE(olc.DistLibre, optimo[0][0] * 1.0001);
  EXPECT_GE(olc.DistLibre, optimo[0][0] * 0.995);
  EXPECT_NEAR(olc.Puntuacion, olc.DistLibre, 1e-6);  // the free claim's factor is 1
}

}  // namespace
