#pragma once
// A compiled map holding a grid of roads as lines and as a road network, and the NMEA
// receiver that drives a mobile over it, for the routing tests.
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/routing/red_mapa.h"
#include "mapfactory/red_creator.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/vectorial_fast/TdibVect_support.h"
#include "tests/MotorVarno/vectorial_fast/mpvf_support.h"

namespace mapa_rejilla_prueba {

// A receiver on a socat pseudo-terminal pair, driven by python3: it sends an RMC and a GGA a
// second, now's time, at the position the file "donde" holds ("lat lon"), until "fin" exists.
inline const char* const kConductorNmea =
    "import sys, os, time, datetime\n"
    "dev, donde, fin = sys.argv[1:4]\n"
    "def cs(s):\n"
    "    c = 0\n"
    "    for ch in s: c ^= ord(ch)\n"
    "    return '$%s*%02X\\r\\n' % (s, c)\n"
    "def gm(v, h):\n"
    "    a = abs(v); d = int(a); m = (a - d) * 60\n"
    "    return ('%02d%07.4f' if h in 'NS' else '%03d%07.4f') % (d, m), h\n"
    "f = open(dev, 'w')\n"
    "while not os.path.exists(fin):\n"
    "    lat, lon = map(float, open(donde).read().split())\n"
    "    t = datetime.datetime.utcnow()\n"
    "    la, hn = gm(lat, 'N' if lat >= 0 else 'S'); lo, he = gm(lon, 'E' if lon >= 0 else 'W')\n"
    "    hh = t.strftime('%H%M%S') + '.00'\n"
    "    f.write(cs('GPGGA,%s,%s,%s,%s,%s,1,08,0.9,100.0,M,0.0,M,,' % (hh, la, hn, lo, he)))\n"
    "    f.write(cs('GPRMC,%s,A,%s,%s,%s,%s,0.0,0.0,%s,,' % (hh, la, hn, lo, he, t.strftime('%d%m%y'))))\n"
    "    f.flush()\n"
    "    time.sleep(1)\n";

// A compiled map of 2 x 2 km (UTM 449-451 km E, 4599-4601 km N) holding the grid's roads as
// lines and as a road network; node n of the grid lies at (x0 + paso * (n % lado),
// y0 + paso * (n / lado)). Its one level is drawn up to 500 m a pixel, as a user's map of a
// town is seen from a view of the region round it. The network is written through temporal.
inline std::string Mapa_Rejilla_Compilada(const TRedCompilar& red, int lado, double x0, double y0, double paso,
                                          const std::string& temporal) {
  celdas_test::Capas capas;
  TDibVect d;
  std::vector<celdas_test::Poli> polis;
  auto X = [&](int n) { return (float)(x0 - 449000 + paso * (n % lado)); };
  auto Y = [&](int n) { return (float)(y0 - 4599000 + paso * (n / lado)); };
  for (const TEnlaceCompilar& e : red.enlaces)
    polis.push_back({1, TPolilineaFast::LINEA, {{X(e.a), Y(e.a)}, {X(e.b), Y(e.b)}}, "Grid St"});
  celdas_test::Llena(d, polis);
  d.rect = TRectIGd(449000, 451000, 4601000, 4599000);
  for (int i = 0; i < d.num_punts; i++) d.puntsf[i].x += 449000, d.puntsf[i].y += 4599000;
  DString error;
  mpvf_test::Mapa m;
  m.sw[0] = 2.38, m.sw[1] = 41.53, m.ne[0] = 2.42, m.ne[1] = 41.56;
  m.xy[0] = 449000, m.xy[1] = 4599000, m.xy[2] = 451000, m.xy[3] = 4601000;
  m.niveles[0].nx = m.niveles[0].ny = 1;
  m.niveles[0].escala = 500;
  m.niveles[0].celdas = {celdas_test::Escribe(d, capas.capas, 0, 15, error)};
  EXPECT_FALSE(m.niveles[0].celdas[0].empty()) << error.c_str();
  const TRedCompilar f = red;
  m.red_en = [f, temporal](int64_t inicio) {
    TRedesMapa hecha;
    hecha.redes[0] = new TRedMapa(true, &hecha.tmc);
    std::vector<int32_t> id;
    DString e;
    TFicheroQRB w;
    std::string b(inicio, '\0');
    if (!Compila_Red_Celdas(f, *hecha.redes[0], &hecha.tmc, id, e) ||
        !w.Abre(TStringNomFitx(temporal.c_str()), mfEscritura | mfBinario, &e) ||
        !w.PonTokenBin(b.data(), (int)b.size()) ||
        !Guarda_Bloque_Redes(w, hecha.redes[0], nullptr, 8, nullptr, nullptr, e) || !w.Cierra(&e)) {
      ADD_FAILURE() << e.c_str();
      return std::string();
    }
    return varno_test::ReadFile(temporal).substr((size_t)inicio);
  };
  return mpvf_test::Escribe(m);
}

}  // namespace mapa_rejilla_prueba
