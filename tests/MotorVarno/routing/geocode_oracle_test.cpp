// An address list read by an independent reader: Python splits each line of the ".gwpt" file
// at "|" and finds the fields written, texts with "|" and ";" included once percent-decoded.
#include "MotorVarno/routing/geocode.h"

#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "tests/support/TestSupport.h"

// The names hold the field separator, a semicolon and a percent sign, so a name written raw would
// change the field count or decode differently.
TEST(TListaGeoCodes, PythonSplitsTheFileIntoTheFieldsWritten) {
  varno_test::TempDir dir;
  TListaGeoCodes l;
  const char* nombres[] = {"Bar|Cafe", "Casa; Pedro", "100% Plaza"};
  for (int i = 0; i < 3; i++) {
    auto* g = new TGeoCode;
    g->posicion = TPuntoGrados(2 + i, 41 - i);
    g->nombre = nombres[i];
    // The literal is split because a hex escape takes every hex digit that follows, and the "c"
    // and "e" of "ceres" are hex digits.
    g->ciudad = "C\xC3\xA1" "ceres";
    g->streetnum = i + 1;
    l.paradas.Anyade(*g);
  }
  const std::string f = dir.file("fav.gwpt");
  DString error;
  ASSERT_TRUE(l.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr));
  const std::string script = dir.file("lee.py");
  // Sixteen parts with the last one empty mean fifteen fields, each closed by "|". Only the name
  // is percent-decoded; the city is printed as it stands, so it must be stored as plain UTF-8.
  varno_test::WriteFile(script,
                        "import sys, urllib.parse\n"
                        "b = open(sys.argv[1], 'rb').read()\n"
                        "assert b.startswith(b'\\xef\\xbb\\xbf'), 'BOM'\n"
                        "lineas = b[3:].decode('utf-8').split('\\r\\n')\n"
                        "assert lineas[-1] == '', 'CR LF after the last line'\n"
                        "for l in lineas[:-1]:\n"
                        "    f = l.split('|')\n"
                        "    assert len(f) == 16 and f[15] == '', len(f)\n"
                        "    print(urllib.parse.unquote(f[12]) + '/' + f[3] + '/' + f[11] + '/' + f[0])\n");
  const auto r = varno_test::Run(std::string(varno_test::Python()) + " " + script + " " + f);
  // A failed assert in the script ends Python with a nonzero status, and its output is shown here.
  ASSERT_EQ(r.status, 0) << r.output;
  TGeoCode g;
  std::string esperado;
  for (int i = 0; i < 3; i++) {
    DString pos;
    // The expected position text comes from the point's own writer, so the comparison checks that
    // it arrives whole in the first field.
    l.paradas[i].posicion.Graba_Str(pos, " ", 1);
    esperado += std::string(nombres[i]) + "/C\xC3\xA1" "ceres/" + std::to_string(i + 1) + "/" + pos.c_str() + "\n";
  }
  EXPECT_EQ(r.output, esperado);
}
