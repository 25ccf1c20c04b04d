// Sentence checksums against an independent computation in Python.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "support/TestSupport.h"

namespace {

// Checks every line "$body*hh" of a file: hh must be the XOR of body's bytes. Prints the
// number of lines checked, or the first line that fails.
const char* const VERIFICA_PY = R"(
import sys
n = 0
for raw in open(sys.argv[1], 'rb').read().split(b'\r\n'):
    if not raw:
        continue
    body, star, hh = raw[1:].rpartition(b'*')
    c = 0
    for b in body:
        c ^= b
    if raw[:1] != b'$' or not star or hh != b'%02X' % c:
        print('bad', raw)
        sys.exit(1)
    n += 1
print(n)
)";

}  // namespace

// Builds Magellan waypoint and track-point sentences from awkward names, adds one with high bytes,
// and has a Python script recompute each checksum. The sentences are joined in one string, written
// to a temporary file and split again by the script at their line ends, so the framing is checked
// too.
TEST(ComandaNMEAOracle, EverySentenceChecksumChecksInPython) {
  varno_test::TempDir dir;
  std::string todo;
  auto anyade = [&](TComandaNMEA& c) {
    DString s;
    c.Forma_Str_Enviar(s);
    todo += s.c_str();
  };
  const char* nombres[] = {"CUMBRE", "caf\xc3\xa9 ~1", "x,y*z$", "", "LONG NAME WITH BLANKS"};
  int n = 0;
  for (const char* nom : nombres) {
    TBaliza w;
    w.SetSubString(TBaliza::TXT_NOMBRE, nom);
    w.SetSubString(TBaliza::TXT_DESCRIPCION, nom);
    // With n from 0 to 4 the longitude runs from -179.99 to 105.21, the latitude from 89.5 down to
    // -70.9 and the altitude from -300 to 2808, so both signs of each are written.
    w.posicion = TPuntoGrados(-179.99 + n * 71.3, 89.5 - n * 40.1, (float)(n * 777 - 300));
    TComandaNMEA c;
    c.Anyade_Campo("PMGNWPL");
    c.Pon_Baliza_Mag(w);
    anyade(c);
    TPuntVol p;
    p.coord = w.posicion;
    p.SetAltura(w.posicion.altura);
    p.tiempo = 1e9 + n * 12345.6;
    TComandaNMEA t;
    t.Anyade_Campo("PMGNTRK");
    t.Pon_Punt_Track_Mag(p);
    anyade(t);
    n++;
  }
  TComandaNMEA alto;
  // Bytes above 0x7F would spoil the checksum if they were taken as signed.
  alto.Anyade_Campo("P\x80\xff");
  alto.Anyade_Campo("");
  anyade(alto);
  varno_test::WriteFile(dir.file("s.txt"), todo);
  varno_test::WriteFile(dir.file("v.py"), VERIFICA_PY);
  auto r = varno_test::Run(std::string(varno_test::Python()) + " '" + dir.file("v.py") + "' '" +
                           dir.file("s.txt") + "' 2>&1");
  EXPECT_EQ(r.status, 0) << r.output;
  // Two sentences for each of the five names plus the last one make 11; a sentence lost or run
  // into another changes the count.
  EXPECT_EQ(r.output, std::to_string(2 * n + 1) + "\n");
}
