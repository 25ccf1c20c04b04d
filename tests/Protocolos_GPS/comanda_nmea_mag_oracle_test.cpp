// The Magellan sentences as written on the wire against gpsbabel's magellan format, both ways.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "support/TestSupport.h"

namespace {

// A GPX file as lines "W name lat lon ele", "R name" (one per route point) and
// "T lat lon ele seconds-since-1970".
const char* const GPX_A_LINEAS = R"(
import sys, calendar, time
import xml.etree.ElementTree as ET
ns = {'g': 'http://www.topografix.com/GPX/1/0'}
root = ET.parse(sys.argv[1]).getroot()
if root.tag.startswith('{http://www.topografix.com/GPX/1/1}'):
    ns = {'g': 'http://www.topografix.com/GPX/1/1'}
def ele(p):
    e = p.find('g:ele', ns)
    return e.text if e is not None else '-9999'
for w in root.findall('g:wpt', ns):
    print('W', w.find('g:name', ns).text, w.get('lat'), w.get('lon'), ele(w))
for r in root.findall('g:rte/g:rtept', ns):
    print('R', r.find('g:name', ns).text)
for t in root.findall('g:trk/g:trkseg/g:trkpt', ns):
    s = t.find('g:time', ns).text
    print('T', t.get('lat'), t.get('lon'), ele(t),
          calendar.timegm(time.strptime(s[:19], '%Y-%m-%dT%H:%M:%S')))
)";

struct Baliza {
  std::string nombre;
  double lat, lon, alt;
};
struct Punto {
  double lat, lon, alt, segs;
};

// Names must be single words, because both directions split text at blanks. The signs cover both
// hemispheres, and FARO has zero whole degrees on each side of the meridian: 0.000167 degrees is
// 0.010 minutes and -0.000333 is 0.020 minutes west, so its sign cannot come from the degrees
// figure.
const Baliza BALIZAS[] = {
    {"CUMBRE", 48.1173, 11.516667, 545},
    {"VALLE", -33.5, -70.25, 12},
    {"FARO", 0.000167, -0.000333, 0},
};
// Times are whole seconds, since the GPX text made and read here carries no fraction. The last
// point is older than the others, so the checks by index also need the file order kept, not a sort
// by time.
const Punto PUNTOS[] = {
    {41.5, 2.25, 100, 1640995198},   // 2021-12-31 23:59:58
    {41.6, 2.35, 120, 1640995210},   // 2022-01-01 00:00:10
    {-12.25, -77.0, 3050, 951782400},  // 2000-02-29 00:00:00
};

// Callers join the results with nothing between them, so each sentence has to bring its own line
// end.
std::string Enviar(TComandaNMEA& c) {
  DString s;
  c.Forma_Str_Enviar(s);
  return s.c_str();
}

// Splitting at white space also drops a carriage return at the line end. Blank lines are left out,
// so callers can read the first word of any row without a check.
std::vector<std::vector<std::string>> Lineas(const std::string& salida) {
  std::vector<std::vector<std::string>> r;
  std::istringstream in(salida);
  std::string l;
  while (std::getline(in, l)) {
    std::istringstream ws(l);
    std::vector<std::string> w;
    std::string x;
    while (ws >> x) w.push_back(x);
    if (!w.empty()) r.push_back(w);
  }
  return r;
}

// GoogleTest builds a new fixture for each test, so the two tests do not share a directory.
class ComandaNMEAMagOracle : public ::testing::Test {
 protected:
  std::vector<std::vector<std::string>> Gpsbabel_A_Lineas(const std::string& opciones) {
    auto g = varno_test::Run("gpsbabel " + opciones + " -o gpx -F '" + dir.file("o.gpx") + "' 2>&1");
    // ASSERT macros return void and cannot be used in a function with a result. After a failure
    // here the run goes on, and the callers' size checks stop it if rows are lacking.
    EXPECT_EQ(g.status, 0) << g.output;
    varno_test::WriteFile(dir.file("g.py"), GPX_A_LINEAS);
    auto py = varno_test::Run(std::string(varno_test::Python()) + " '" + dir.file("g.py") + "' '" +
                              dir.file("o.gpx") + "' 2>&1");
    EXPECT_EQ(py.status, 0) << py.output;
    return Lineas(py.output);
  }
  varno_test::TempDir dir;
};

}  // namespace

TEST_F(ComandaNMEAMagOracle, SentencesWrittenHereReadByGpsbabel) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  std::string texto;
  TRuta ruta(nullptr);
  ruta.nombre = "TRAVESIA";
  for (const Baliza& b : BALIZAS) {
    TBaliza w;
    w.SetSubString(TBaliza::TXT_NOMBRE, b.nombre.c_str());
    w.posicion = TPuntoGrados(b.lon, b.lat, (float)b.alt);
    TComandaNMEA c;
    // The address has to be the first field, before the data fields are appended.
    c.Anyade_Campo("PMGNWPL");
    c.Pon_Baliza_Mag(w);
    texto += Enviar(c);
    // The route gets a heap copy because w lasts only one turn of the loop.
    TBaliza* copia = new TBaliza(&ruta);
    *copia = w;
    ruta.Anyade(*copia);
  }
  TComandaNMEA r;
  r.Anyade_Campo("PMGNRTE");
  // This one call writes the whole route: three route points are expected back from it.
  r.Pon_Ruta_Mag(ruta, 1, 1);
  texto += Enviar(r);
  for (const Punto& p : PUNTOS) {
    TPuntVol v;
    v.coord = TPuntoGrados(p.lon, p.lat, (float)p.alt);
    v.SetAltura((float)p.alt);
    v.tiempo = p.segs;
    TComandaNMEA c;
    c.Anyade_Campo("PMGNTRK");
    c.Pon_Punt_Track_Mag(v);
    texto += Enviar(c);
  }
  varno_test::WriteFile(dir.file("s.mag"), texto);

  // gpsbabel reads one kind of data per run.
  std::vector<std::vector<std::string>> w, rp, t;
  // Only rows whose letter matches the option are kept, "-w" giving W. A waypoint row that turns
  // up in the "-r" run is dropped instead of being counted twice.
  for (const char* tipo : {"-w", "-r", "-t"})
    for (auto& x : Gpsbabel_A_Lineas(std::string(tipo) + " -i magellan -f '" + dir.file("s.mag") + "'"))
      if (x[0][0] == std::toupper(tipo[1])) (x[0] == "W" ? w : x[0] == "R" ? rp : t).push_back(x);
  // The sizes are asserted first because the loop indexes all three lists up to 2.
  ASSERT_EQ(w.size(), 3u) << texto;
  ASSERT_EQ(rp.size(), 3u) << texto;
  ASSERT_EQ(t.size(), 3u) << texto;
  for (size_t i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w[i][1], BALIZAS[i].nombre);
    // Three decimals of minutes: within 1e-5 degrees.
    EXPECT_NEAR(std::stod(w[i][2]), BALIZAS[i].lat, 1e-5);
    // Rounding to 0.001 minute errs by at most 0.0005 minute, which is 8.3e-6 degrees and so
    // inside the tolerance.
    EXPECT_NEAR(std::stod(w[i][3]), BALIZAS[i].lon, 1e-5);
    // A missing elevation is printed as -9999, so a lost altitude fails even for FARO, whose true
    // value is 0.
    EXPECT_NEAR(std::stod(w[i][4]), BALIZAS[i].alt, 0.5);
    EXPECT_EQ(rp[i][1], BALIZAS[i].nombre);
    EXPECT_NEAR(std::stod(t[i][1]), PUNTOS[i].lat, 1e-5);
    EXPECT_NEAR(std::stod(t[i][2]), PUNTOS[i].lon, 1e-5);
    EXPECT_NEAR(std::stod(t[i][3]), PUNTOS[i].alt, 0.5);
    EXPECT_EQ(std::stod(t[i][4]), PUNTOS[i].segs);
  }
}

TEST_F(ComandaNMEAMagOracle, GpsbabelSentencesReadHere) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  std::string gpx =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
  // std::to_string writes six decimals, just enough for 0.000167 and 11.516667 to pass unchanged.
  for (const Baliza& b : BALIZAS)
    gpx += "<wpt lat=\"" + std::to_string(b.lat) + "\" lon=\"" + std::to_string(b.lon) +
           "\"><ele>" + std::to_string(b.alt) + "</ele><name>" + b.nombre + "</name></wpt>\n";
  gpx += "<rte><name>R</name>";
  for (const Baliza& b : BALIZAS)
    gpx += "<rtept lat=\"" + std::to_string(b.lat) + "\" lon=\"" + std::to_string(b.lon) +
           "\"><name>" + b.nombre + "</name></rtept>";
  gpx += "</rte>\n<trk><trkseg>";
  for (const Punto& p : PUNTOS) {
    TTemps t;
    t.SetSegs1970(p.segs);
    char s[32];
    // 1640995198 becomes 2021-12-31T23:59:58Z, twenty characters and the terminator, well within
    // the buffer.
    std::snprintf(s, sizeof s, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.anyo, t.mes, t.dia, t.hora,
                  t.minuto, (int)t.segundos);
    gpx += "<trkpt lat=\"" + std::to_string(p.lat) + "\" lon=\"" + std::to_string(p.lon) +
           "\"><ele>" + std::to_string(p.alt) + "</ele><time>" + s + "</time></trkpt>";
  }
  gpx += "</trkseg></trk>\n</gpx>\n";
  varno_test::WriteFile(dir.file("in.gpx"), gpx);

  // These three outlive the loop over the kinds, because the route run needs the waypoints
  // collected by the run before it.
  TBalizas balizas(nullptr);
  TRuta ruta(nullptr);
  std::vector<TPuntVol> track;
  // The order matters: "-w" must come before "-r" so that balizas is filled when the route
  // sentences are read.
  for (const char* tipo : {"-w", "-r", "-t"}) {
    auto g = varno_test::Run(std::string("gpsbabel ") + tipo + " -i gpx -f '" + dir.file("in.gpx") +
                             "' -o magellan -F '" + dir.file("o.mag") + "' 2>&1");
    ASSERT_EQ(g.status, 0) << g.output;
    for (auto& l : Lineas(varno_test::ReadFile(dir.file("o.mag")))) {
      SCOPED_TRACE(l[0]);
      // Only the first word of the line is parsed, so a sentence with a blank inside would be cut
      // short.
      DString linea(l[0].c_str());
      TComandaNMEA c;
      TErrorPr e;
      ASSERT_TRUE(c.Lee(linea, e)) << e.mensaje.c_str();
      // The checksum result is a flag apart from the return value of Lee, so both are checked.
      ASSERT_TRUE(c.checksum_ok);
      // Waypoint sentences count only in the "-w" run. If another run repeated them, the list
      // would grow past the three expected below.
      if (c.direccion == "PMGNWPL" && tipo[1] == 'w') {
        TBaliza* w = new TBaliza(&balizas);
        c.Lee_Baliza_Mag(*w);
        balizas.Anyade(*w);
      } else if (c.direccion == "PMGNRTE") {
        int total = 0, numero = 0;
        c.Lee_Ruta_Mag(ruta, balizas, total, numero, true);
      } else if (c.direccion == "PMGNTRK") {
        // The point is added first and then filled in place.
        track.emplace_back();
        c.Lee_Punt_Track_Mag(track.back());
      }
    }
  }
  ASSERT_EQ(balizas.Numero(), 3);
  ASSERT_EQ(ruta.balizas.Numero(), 3);
  ASSERT_EQ(track.size(), 3u);
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::string(balizas[i].Nombre()), BALIZAS[i].nombre);
    EXPECT_NEAR(balizas[i].posicion.Lat(), BALIZAS[i].lat, 1e-5);
    EXPECT_NEAR(balizas[i].posicion.Lon(), BALIZAS[i].lon, 1e-5);
    EXPECT_NEAR(balizas[i].posicion.altura, BALIZAS[i].alt, 0.5);
    // Route points are compared by name and order only; their positions are not checked.
    EXPECT_EQ(std::string(ruta.balizas[i].Nombre()), BALIZAS[i].nombre);
    EXPECT_NEAR(track[i].coord.Lat(), PUNTOS[i].lat, 1e-5);
    EXPECT_NEAR(track[i].coord.Lon(), PUNTOS[i].lon, 1e-5);
    EXPECT_NEAR(track[i].Altura(), PUNTOS[i].alt, 0.5);
    // Exact equality is right for whole seconds, and the dates make it cover a change of year and
    // 29 February.
    EXPECT_EQ(track[i].tiempo.segs, PUNTOS[i].segs);
  }
}
