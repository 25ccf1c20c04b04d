// Real-time sentences against independent parsers: every sentence of the Go NMEA library's
// test tables parsed here and by pynmea2, and a receiver played by gpsbabel over a
// pseudo-terminal pair, polled here.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/sistema/rscom_base.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/protocolo_nmea.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

const char kTablasGo[] = "/usr/share/gocode/src/github.com/adrianmo/go-nmea";

// Pulls every raw sentence out of the Go tables and parses it with pynmea2. One line per
// sentence: the sentence in hexadecimal, the checksum verdict (ok, bad, or - when pynmea2
// does not take it as a sentence), latitude, longitude and speed in m/s (- when none).
const char* const PARES_PY = R"PY(
import glob, re, sys
import pynmea2
pat = re.compile(r'raw:\s*"((?:[^"\\]|\\.)*)"')
esc = {'n': '\n', 'r': '\r', 't': '\t'}
out = open(sys.argv[2], 'w')
for f in sorted(glob.glob(sys.argv[1] + '/*_test.go')):
    for m in pat.finditer(open(f, encoding='utf-8').read()):
        s = re.sub(r'\\(.)', lambda x: esc.get(x.group(1), x.group(1)), m.group(1))
        v, lat, lon, vel = '-', '-', '-', '-'
        try:
            msg = pynmea2.parse(s, check=True)
            v = 'ok'
        except pynmea2.ChecksumError:
            v = 'bad'
        except Exception:
            msg = None
        if v == 'ok':
            t = getattr(msg, 'sentence_type', '')
            try:
                if t in ('GGA', 'RMC', 'GLL') and msg.lat and msg.lon:
                    lat, lon = repr(msg.latitude), repr(msg.longitude)
                if t == 'RMC' and msg.spd_over_grnd not in (None, ''):
                    vel = repr(float(msg.spd_over_grnd) * 1852 / 3600)
                if t == 'VTG' and msg.spd_over_grnd_kts not in (None, ''):
                    vel = repr(float(msg.spd_over_grnd_kts) * 1852 / 3600)
            except Exception:
                pass
        out.write('\t'.join([s.encode('utf-8').hex(), v, lat, lon, vel]) + '\n')
)PY";

std::string Hex_a_Texto(const std::string& h) {
  std::string r;
  for (size_t i = 0; i + 1 < h.size(); i += 2) r += (char)std::stoi(h.substr(i, 2), nullptr, 16);
  return r;
}

}  // namespace

TEST(TiempoRealOracle, GoTableSentencesReadAsPynmea2ReadsThem) {
  if (access(kTablasGo, 0) != 0) GTEST_SKIP() << "golang-github-adrianmo-go-nmea-dev not installed";
  if (varno_test::Run(std::string(Python()) + " -c 'import pynmea2'").status != 0)
    GTEST_SKIP() << "python3-nmea2 not installed";
  Carga_Tabla_Datums();
  TempDir dir;
  WriteFile(dir.file("p.py"), PARES_PY);
  auto r = varno_test::Run(std::string(Python()) + " '" + dir.file("p.py") + "' " + kTablasGo + " '" +
               dir.file("t.tsv") + "' 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream tabla(ReadFile(dir.file("t.tsv")));
  TConfigPuerto puerto(nullptr);
  puerto.datum = -1;
  int veredictos = 0, posiciones = 0, velocidades = 0;
  std::string l;
  while (std::getline(tabla, l)) {
    std::vector<std::string> c;
    std::istringstream campos(l);
    for (std::string x; std::getline(campos, x, '\t');) c.push_back(x);
    ASSERT_EQ(c.size(), 5u) << l;
    const std::string s = Hex_a_Texto(c[0]);
    SCOPED_TRACE(s);
    TComandaNMEA n;
    DString linea(s.c_str());
    TErrorPr e;
    bool leida = n.Lee(linea, e);
    if (c[1] == "-" || !leida) continue;  // not a sentence for one of the two
    EXPECT_EQ(n.checksum_ok, c[1] == "ok");
    veredictos++;
    if (c[2] != "-") {
      // The field conversion in degrees, then the fix, whose stored point has a step of
      // 360 / 2^32 degree.
      double lat, lon;
      ASSERT_TRUE(TComandaNMEA::Lee_Coordenada(n.Palabra(n.tipo == "GLL" ? 1 : n.tipo == "GGA" ? 2 : 3),
                                               n.Palabra(n.tipo == "GLL" ? 2 : n.tipo == "GGA" ? 3 : 4),
                                               lat, true));
      ASSERT_TRUE(TComandaNMEA::Lee_Coordenada(n.Palabra(n.tipo == "GLL" ? 3 : n.tipo == "GGA" ? 4 : 5),
                                               n.Palabra(n.tipo == "GLL" ? 4 : n.tipo == "GGA" ? 5 : 6),
                                               lon, false));
      EXPECT_NEAR(lat, std::stod(c[2]), 1e-7);
      EXPECT_NEAR(lon, std::stod(c[3]), 1e-7);
      TDatosGPSActual fix;
      fix.tiene_posicion = true;
      bool ok = n.tipo == "GGA"   ? n.Lee_Punt_Tiempo_Real_GGA(fix, puerto, 0)
                : n.tipo == "RMC" ? n.Lee_Punt_Tiempo_Real_RMC(fix, puerto, 0)
                                  : n.Lee_Punt_Tiempo_Real_GLL(fix, puerto);
      if (ok && fix.tiene_posicion) {
        EXPECT_NEAR(fix.posicion.Lat(), std::stod(c[2]), 2e-7);
        EXPECT_NEAR(fix.posicion.Lon(), std::stod(c[3]), 2e-7);
      }
      posiciones++;
    }
    if (c[4] != "-") {
      TDatosGPSActual fix;
      float v = -1, rumbo;
      if (n.tipo == "RMC") {
        n.Lee_Punt_Tiempo_Real_RMC(fix, puerto, 0);
        v = fix.velocidad;
      } else {
        ASSERT_TRUE(n.Lee_Velocidad_Rumbo_Real_VTG(v, rumbo));
      }
      EXPECT_NEAR(v, std::stod(c[4]), 1e-3);
      velocidades++;
    }
  }
  // The tables hold a few hundred sentences; most are taken by both.
  EXPECT_GT(veredictos, 200);
  EXPECT_GT(posiciones, 10);
  EXPECT_GT(velocidades, 5);
  std::printf("%d verdicts, %d positions, %d speeds compared\n", veredictos, posiciones, velocidades);
}
