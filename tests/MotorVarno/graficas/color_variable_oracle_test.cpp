// Table files decoded by python's struct, and the hypsometric colours of a ramp elevation
// model against gdaldem color-relief with the same stops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/graficas/color_variable.h"
#include "support/TestSupport.h"

namespace {
std::string PyColorVar(const varno_test::TempDir& dir, const std::string& script,
                       const std::string& args) {
  varno_test::WriteFile(dir.file("s.py"), script);
  varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " " +
                                            dir.file("s.py") + " " + args);
  EXPECT_EQ(r.status, 0) << r.output;
  return r.output;
}
}  // namespace

TEST(TColorVariableParamsOracle, TableFilesDecodeWithPythonStruct) {
  varno_test::TempDir dir;
  const char* script = R"(import struct, sys
b = open(sys.argv[1], 'rb').read()
v, lo, hi, n = struct.unpack_from('<iddi', b, 0)
assert len(b) == 24 + 21 * n, len(b)
print(v, repr(lo), repr(hi), n)
for i in range(n):
    c, f, vf, va = struct.unpack_from('<IBdd', b, 24 + 21 * i)
    print('%06x %d %r %r' % (c, f, vf, va))
)";
  struct Case {
    const char* nombre;
    void (*prepara)(TColorVariableParams&);
    const char* esperado;
  } cases[] = {
      {"vario",
       [](TColorVariableParams& t) {
         t.SetDegreadadoVario();
         t.SetExtremos(-3, 5);
       },
       "1 -3.0 5.0 4\nff0000 0 -1.0 -3.0\nffff00 1 0.0 0.0\n00ffff 1 0.0 0.0\n0000ff 0 2.0 5.0\n"},
      {"normal",
       [](TColorVariableParams& t) { t.SetExtremos(10, -10); },
       "1 -10.0 10.0 6\nff0000 0 1.0 -10.0\nffff00 0 2.0 -6.0\n00ff00 0 3.0 -2.0\n"
       "00ffff 0 4.0 2.0\n0096ff 0 5.0 6.0\n0000ff 0 6.0 10.0\n"},
      {"mar",
       [](TColorVariableParams& t) {
         t.SetDegradadoMarMontanya(true);
         t.SetExtremos(0, 4000);
       },
       "1 0.0 4000.0 9\n000000 1 -10000.0 -10000.0\n770000 1 -5000.0 -5000.0\n"
       "ff0000 1 -10.0 -10.0\nff0000 1 1.0 1.0\n00ff00 1 1.001 1.001\n00ffff 1 1000.0 1000.0\n"
       "004080 1 2000.0 2000.0\nffffff 1 3000.0 3000.0\nffff00 1 4000.0 4000.0\n"},
  };
  for (const Case& c : cases) {
    TColorVariableParams t;
    c.prepara(t);
    std::string f = dir.file(std::string(c.nombre) + ".hipcolrs");
    DString error;
    ASSERT_TRUE(t.GuardaBin(TStringNomFitx(f.c_str()), error)) << error.c_str();
    EXPECT_EQ(PyColorVar(dir, script, f), c.esperado) << c.nombre;
  }

  // A version-2 file written by python: the error names the file, the old stops stay.
  std::string v2 = dir.file("v2.hipcolrs");
  PyColorVar(dir,
             "import struct, sys\nopen(sys.argv[1], 'wb').write(struct.pack('<iddi', 2, 0, 1, 1)"
             " + struct.pack('<IBdd', 255, 1, 0, 0))\n",
             v2);
  TColorVariableParams t;
  t.SetDegreadadoVario();
  DString error;
  EXPECT_FALSE(t.LeeBin(TStringNomFitx(v2.c_str()), error));
  EXPECT_EQ(std::string(error.c_str()), "Version error in " + v2);
  EXPECT_EQ(t.Numero(), 4);
}

// The exact and the fast lookups over an Int16 ramp from -11000 to 9000 against gdaldem: both
// within 2 per channel, the fast one except where the stops 1 and 1.001 share one integer.
TEST(TColorVariableParamsOracle, RampAgainstGdaldemColorRelief) {
  VARNO_REQUIRE_TOOL("gdaldem");
  varno_test::TempDir dir;
  TColorVariableHipsometrico h;
  h.SetDefault();
  std::string stops;
  for (int i = 0; i < h.Numero(); i++) {
    TColorIG c = h[i].color;
    stops += std::to_string(h[i].Valor()) + " " + std::to_string(c.Rojo()) + " " +
             std::to_string(c.Verde()) + " " + std::to_string(c.Azul()) + "\n";
  }
  varno_test::WriteFile(dir.file("stops.txt"), stops);
  const char* script = R"(import sys, subprocess, numpy
from osgeo import gdal
d = sys.argv[1]
ramp = numpy.arange(-11000, 9001, 1, dtype=numpy.int16).reshape(1, -1)
ds = gdal.GetDriverByName('GTiff').Create(d + '/dem.tif', ramp.shape[1], 1, 1, gdal.GDT_Int16)
ds.SetGeoTransform((0, 1, 0, 0, 0, -1))
ds.GetRasterBand(1).WriteArray(ramp)
ds = None
subprocess.check_call(['gdaldem', 'color-relief', '-q', d + '/dem.tif', d + '/stops.txt', d + '/rgb.tif'])
rgb = gdal.Open(d + '/rgb.tif').ReadAsArray()
for i in range(ramp.shape[1]):
    print(ramp[0, i], rgb[0, 0, i], rgb[1, 0, i], rgb[2, 0, i])
)";
  std::string salida = PyColorVar(dir, script, dir.path());
  TCriticalSectionQRBEntra l(h.Bloqueo());
  h.InitFast();
  int filas = 0;
  const char* p = salida.c_str();
  char* fin = nullptr;
  for (;;) {
    long x = std::strtol(p, &fin, 10);
    if (fin == p) break;
    int rgb[3];
    for (int& c : rgb) c = (int)std::strtol(fin, &fin, 10);
    p = fin;
    filas++;
    TColorIG exacto = h.ColorParam((double)x, 0), rapido = h.ColorParamFi((int)x, 0);
    for (TColorIG c : {exacto, rapido}) {
      if (c == rapido && x == 1) continue;
      ASSERT_LE(std::abs(c.Rojo() - rgb[0]), 2) << x;
      ASSERT_LE(std::abs(c.Verde() - rgb[1]), 2) << x;
      ASSERT_LE(std::abs(c.Azul() - rgb[2]), 2) << x;
    }
  }
  EXPECT_EQ(filas, 20001);
}
