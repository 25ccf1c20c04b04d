// Waypoints written as GPX items are valid GPX 1.1 for xmllint and read equal in gpsbabel;
// the binary records of every version decode with an independent struct reader.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"
#include "support/TestSupport.h"

namespace {

// The caller owns the waypoint. The point takes longitude before latitude, the reverse of this
// function's parameters, and the altitude is set after it because the point brings a 0 of its own.
TBaliza* Nueva(const char* nombre, double lat, double lon, float alt, double segs,
               const char* desc, const char* simb) {
  TBaliza* b = new TBaliza();
  b->SetAllSubStrings(nombre, desc, simb, "", "");
  b->posicion = TPuntoGrados(lon, lat, 0);
  b->posicion.altura = alt;
  b->tiempo = segs;
  return b;
}

// Quotes switch the comma rule off and on and are not copied, so "stone, roof" stays one field.
// The last field is added after the loop, even when empty, which keeps the columns aligned.
// Doubled quotes would vanish, so the test texts contain none.
std::vector<std::string> Campos_Formatos(const std::string& linea) {
  std::vector<std::string> r;
  std::string c;
  bool comillas = false;
  for (char ch : linea) {
    if (ch == '"') {
      comillas = !comillas;
    } else if (ch == ',' && !comillas) {
      r.push_back(c);
      c.clear();
    } else if (ch != '\r') {
      c += ch;
    }
  }
  r.push_back(c);
  return r;
}

// The record layout, written from the format's description, not from our reader.
const char* const kLectorPython = R"PY(
import struct, sys
def record(v, d):
    p = 0
    def take(fmt):
        nonlocal p
        r = struct.unpack_from('<' + fmt, d, p); p += struct.calcsize('<' + fmt); return r
    def text(enc):
        nonlocal p
        (n,) = take('H'); s = d[p:p + n]; assert d[p + n] == 0; p += n + 1; return s.decode(enc)
    lon, lat = take('ii')
    enc = 'utf-8' if v > 4 else 'cp1252'
    out = [str(lon), str(lat), text(enc), text(enc)]
    out += [str(x) for x in take('BB')]
    if v >= 2: out.append(str(take('B')[0]))
    if v >= 3:
        out.append(str(take('h')[0])); out.append(text('utf-8')); out.append(str(take('B')[0]))
    if v >= 4: out.append('%04X' % take('H')[0])
    if v >= 7: out.append(text('utf-8'))
    assert p == len(d), (p, len(d))
    return '|'.join(out)
args = sys.argv[1:]
for i in range(0, len(args), 2):
    print(record(int(args[i]), open(args[i + 1], 'rb').read()))
)PY";

}  // namespace

TEST(BalizaFormatosOracle, GpxWaypointsValidateAndReadEqualInGpsbabel) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  VARNO_REQUIRE_TOOL("xmllint");
  varno_test::TempDir dir;
  // Altitude -9999 and time 0 mean that there is no value, while the altitude 0 of the third
  // waypoint is a real one and must come out as 0.0. The "&" and "<" in the texts need escaping in
  // XML.
  std::vector<TBaliza*> b = {
      Nueva("Summit", 42.123456, 1.654321, 2913.5f, 1588748889, "high & dry", "Summit"),
      Nueva("Spring", -33.5, 151.25, -9999, 0, "", "Drinking Water"),
      Nueva("Hut <old>", 0.000001, -0.5, 0, 1609556645, "stone, roof", "Lodge"),
  };
  b[1]->SetSubString(TBaliza::TXT_LINK, "https://example.org/spring?a=1&b=2");
  TItemXML gpx("gpx");
  Anyade_Items_GPX_Varno(gpx);
  DString error;
  for (TBaliza* w : b) ASSERT_TRUE(w->Guarda_GPX(gpx, "wpt", error));
  std::string f = dir.file("w.gpx");
  TGestorXML x;
  ASSERT_TRUE(x.Guarda(TStringNomFitx(f.c_str()), gpx, error)) << error.c_str();

  std::string xsd = varno_test::FixturesDir() + "/schemas/gpx-1.1.xsd";
  // The schema is a local file and --nonet forbids fetching anything, so the result does not
  // depend on a connection.
  auto val = varno_test::Run("xmllint --noout --nonet --schema '" + xsd + "' '" + f + "' 2>&1");
  EXPECT_EQ(val.status, 0) << val.output;
  std::string texto = varno_test::ReadFile(f);
  // The marker for an unknown altitude must not reach the file in any element; the schema would
  // accept it as a valid number.
  EXPECT_EQ(texto.find("-9999"), std::string::npos) << texto;

  auto r = varno_test::Run("gpsbabel -w -i gpx -f '" + f + "' -o unicsv -F - 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream in(r.output);
  std::string linea;
  ASSERT_TRUE(std::getline(in, linea));
  std::vector<std::string> cab = Campos_Formatos(linea);
  std::vector<std::map<std::string, std::string>> filas;
  while (std::getline(in, linea)) {
    if (linea.empty() || linea == "\r") continue;
    std::vector<std::string> c = Campos_Formatos(linea);
    std::map<std::string, std::string> m;
    // Cells are stored under their header name, so the order of gpsbabel's columns does not
    // matter. The loop stops at the shorter of header and row.
    for (size_t i = 0; i < cab.size() && i < c.size(); i++) m[cab[i]] = c[i];
    filas.push_back(m);
  }
  ASSERT_EQ(filas.size(), b.size()) << r.output;
  const std::vector<std::map<std::string, std::string>> esperado = {
      {{"Latitude", "42.123456"}, {"Longitude", "1.654321"}, {"Name", "Summit"},
       {"Altitude", "2913.5"}, {"Description", "high & dry"}, {"Symbol", "Summit"},
       {"Date", "2020/05/06"}, {"Time", "07:08:09"}},
      {{"Latitude", "-33.500000"}, {"Longitude", "151.250000"}, {"Name", "Spring"},
       {"Altitude", ""}, {"Symbol", "Drinking Water"}, {"Date", ""},
       {"URL", "https://example.org/spring?a=1&b=2"}},
      {{"Latitude", "0.000001"}, {"Longitude", "-0.500000"}, {"Name", "Hut <old>"},
       {"Altitude", "0.0"}, {"Description", "stone, roof"}, {"Symbol", "Lodge"},
       {"Date", "2021/01/02"}, {"Time", "03:04:05"}},
  };
  // A column that is not in the output is created empty by the map lookup, so an expected ""
  // accepts both an empty cell and an absent column.
  for (size_t i = 0; i < esperado.size(); i++)
    for (const auto& kv : esperado[i]) EXPECT_EQ(filas[i][kv.first], kv.second) << i << " " << kv.first << "\n" << r.output;
  for (TBaliza* w : b) delete w;
}

TEST(BalizaFormatosOracle, BinaryRecordsDecodeWithAStructReader) {
  VARNO_REQUIRE_TOOL("python3");
  varno_test::TempDir dir;
  std::string lector = dir.file("lector.py");
  varno_test::WriteFile(lector, kLectorPython);
  // The accented letters take one byte in cp1252, used up to version 4, and two in UTF-8, so a
  // wrong encoding or length shows. The altitude 1234.9 is cut, not rounded, to 1234 in the 16-bit
  // field.
  TBaliza* b = Nueva("Peña", 40.5, -3.25, 1234.9f, 0, "río, norte", "Summit");
  b->SetSubString(TBaliza::TXT_LINK, "http://x/y");
  b->presentacion.Set_Rumbo_Byte(45);
  b->presentacion.w |= 5u << 24;
  b->presentacion.Set_Bit(TModoPresentacion::RADAR_ORIENTADO, true);
  b->radio.Set(25);
  std::string orden = "python3 '" + lector + "'", esperado;
  for (int v = 1; v <= 7; v++) {
    TFicheroQRBdatos f(mfEscritura | mfBinario, 100);
    TFicheroStreamElementoGPS s(f);
    s.tipo_stream = STREAM_ELEM_BLOQUES;
    s.version = v;
    ASSERT_TRUE(b->GravaStream(s));
    std::string bin = dir.file("r" + std::to_string(v) + ".bin");
    // The stream's pointer stands at the current position, after the record, so the position is
    // subtracted to reach its start. The length is given explicitly because the record contains
    // zero bytes.
    varno_test::WriteFile(bin, std::string((const char*)(f.cPtr() - f.PosActual()), (size_t)f.Len()));
    orden += " " + std::to_string(v) + " '" + bin + "'";
    std::string e = std::to_string(b->posicion.lon) + "|" + std::to_string(b->posicion.lat) +
                    "|Peña|río, norte|45|5";
    // Fields are only added as versions grow, so each expected line extends the previous one.
    // Versions 5 and 6 add none, though from 5 on the first two texts are in UTF-8.
    if (v >= 2) e += "|1";
    if (v >= 3) e += "|1234|Summit|0";
    if (v >= 4) e += "|10FA";
    if (v >= 7) e += "|http://x/y";
    esperado += e + "\n";
  }
  // One run decodes all seven records in order. The reader asserts that it has used every byte, so
  // a surplus byte fails the status check even if all the values agree.
  auto r = varno_test::Run(orden + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, esperado);
  delete b;
}
