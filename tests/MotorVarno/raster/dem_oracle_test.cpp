// Elevation grids against GDAL: grids written by gdal_translate as "hdr"/BIL with their
// ".prj" (geographic and UTM) give at every cell centre what gdallocationinfo reads there,
// and an exported sub-grid is read by gdalinfo and gdallocationinfo with the same values. An
// ArcView ASCII grid imported and saved as "hdr"/BIL holds the bytes and georeferencing that
// gdal_translate -of EHdr -ot Int16 makes of the same grid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/raster/dem.h"
#include "MotorVarno/raster/relieves.h"
#include "support/TestSupport.h"

namespace {

// xll and yll are the lower-left corner of the whole grid, not of a cell centre, and celda is the
// side of a square cell, in the units of srs (degrees or metres).
struct Rejilla {
  const char* nombre;
  const char* srs;
  double xll, yll, celda;
};

// GoogleTest finds this overload by argument lookup; without it a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const Rejilla& r, std::ostream* os) { *os << r.nombre; }

// Unequal counts, so that swapping rows and columns cannot go unnoticed.
const int kColumnas = 7, kFilas = 5;

// Row 0 is the northern one. The modulus keeps heights within -200..410, so they never meet the
// -9999 of a hole, and cell (3, 2) stands out: 433 - 200 + 4000 = 4233.
int Valor(int c, int f) { return (f * 137 + c * 53) % 611 - 200 + (c == 3 && f == 2 ? 4000 : 0); }

// std::to_string writes six decimals, enough for a cell of 0.01 degrees; a cell size with finer
// digits would be rounded in the header.
std::string Asc(const Rejilla& r) {
  std::string s = "ncols " + std::to_string(kColumnas) + "\nnrows " + std::to_string(kFilas) +
                  "\nxllcorner " + std::to_string(r.xll) + "\nyllcorner " + std::to_string(r.yll) +
                  "\ncellsize " + std::to_string(r.celda) + "\nNODATA_value -9999\n";
  for (int f = 0; f < kFilas; f++) {
    for (int c = 0; c < kColumnas; c++) s += std::to_string(Valor(c, f)) + " ";
    s += "\n";
  }
  return s;
}

// gdallocationinfo's values at plane points of the grid's own system, one call for all.
std::vector<double> Gdal_Valores(const std::string& fichero, const std::vector<std::pair<double, double>>& xy) {
  std::string entrada;
  char linea[128];
  for (const auto& p : xy) {
    std::snprintf(linea, sizeof linea, "%.10f %.10f\n", p.first, p.second);
    entrada += linea;
  }
  std::vector<double> v;
  // Lines without a number are dropped, which would shift the later values against their points,
  // so callers check the count before they compare by index.
  for (const auto& fila : varno_test::RunNumbers("gdallocationinfo -valonly -geoloc '" + fichero + "'", entrada))
    if (!fila.empty()) v.push_back(fila[0]);
  return v;
}

class DemOracle : public ::testing::TestWithParam<Rejilla> {
 protected:
  void SetUp() override {
    Registro_Iniciado();
    VARNO_REQUIRE_TOOL("gdal_translate");
    VARNO_REQUIRE_TOOL("gdallocationinfo");
    VARNO_REQUIRE_TOOL("gdalinfo");
  }
  varno_test::TempDir dir;
};

TEST_P(DemOracle, HeightsAtCellCentresAndSubGridMatchGdal) {
  const Rejilla& g = GetParam();
  varno_test::WriteFile(dir.file("g.asc"), Asc(g));
  std::string bil = dir.file("g.bil");
  // The ASCII grid names no coordinate system; -a_srs attaches one without moving the cells.
  varno_test::RunResult t = varno_test::Run(std::string("gdal_translate -q -of EHdr -ot Int16 -a_srs ") + g.srs +
                                            " '" + dir.file("g.asc") + "' '" + bil + "'");
  ASSERT_EQ(t.status, 0);
  TRelieves lista(nullptr);
  TRelieve* r = new TRelieve(&lista);
  DString e;
  ASSERT_TRUE(r->Lee(TStringNomFitx(bil.c_str()), e, nullptr)) << e.c_str();
  lista.Anyade(*r);
  ASSERT_NE(r->Dem(), nullptr);
  const Tdem& d = *r->Dem();
  // Centres go row by row from the north, while y grows from the southern edge: in the UTM grid
  // cell (0, 0) has its centre at 440050, 4540450.
  std::vector<std::pair<double, double>> centros;
  for (int f = 0; f < kFilas; f++)
    for (int c = 0; c < kColumnas; c++)
      centros.push_back({g.xll + (c + 0.5) * g.celda, g.yll + (kFilas - f - 0.5) * g.celda});
  std::vector<double> gdal = Gdal_Valores(bil, centros);
  ASSERT_EQ(gdal.size(), centros.size());
  for (size_t i = 0; i < centros.size(); i++) {
    // Undoes the row-by-row order: i = 17 gives column 3, row 2, the cell with the peak.
    int c = (int)i % kColumnas, f = (int)i / kColumnas;
    // GDAL is first held to the formula, so a badly made input file stops the test here instead of
    // looking like a wrong height from the relief.
    ASSERT_EQ(gdal[i], Valor(c, f));
    TPuntoCoord p;
    ASSERT_TRUE(d.Plano_a_Coords(centros[i].first, centros[i].second, p));
    // The comparison is exact: at a cell's centre neither value of the flag may let neighbouring
    // heights weigh in. No cell holds -32000, so getting it back could not pass for a height.
    EXPECT_EQ(lista.Altura__Punto(p, true, -32000), (float)gdal[i]) << g.nombre << " " << c << "," << f;
    EXPECT_EQ(lista.Altura__Punto(p, false, -32000), (float)gdal[i]) << g.nombre << " " << c << "," << f;
  }

  // Columns 2..4 and rows 1..3 by a zone inside their outer cells.
  TPuntoCoord a, b;
  // Row fractions count down from the top, so the southern corner uses 3.7 and the northern one
  // 1.3. In the UTM grid the zone runs from 440230, 4540130 to 440470, 4540370, and the cells it
  // only partly covers must still come out whole, giving 3 x 3.
  ASSERT_TRUE(d.Plano_a_Coords(g.xll + 2.3 * g.celda, g.yll + (kFilas - 3.7) * g.celda, a));
  ASSERT_TRUE(d.Plano_a_Coords(g.xll + 4.7 * g.celda, g.yll + (kFilas - 1.3) * g.celda, b));
  TRectCoord zona(a, b);
  std::string sub = dir.file("sub.bil");
  ASSERT_TRUE(r->Exporta_subDEM(zona, TStringNomFitx(sub.c_str()), -1, nullptr, e)) << e.c_str();
  varno_test::RunResult info = varno_test::Run("gdalinfo '" + sub + "'");
  ASSERT_EQ(info.status, 0);
  EXPECT_NE(info.output.find("Driver: EHdr"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Size is 3, 3"), std::string::npos) << info.output;
  std::vector<std::pair<double, double>> sub_centros;
  std::vector<int> esperados;
  for (int f = 1; f <= 3; f++)
    for (int c = 2; c <= 4; c++) {
      // The points keep the origin and cell numbers of the full grid, so a sub-grid with the right
      // heights but placed a cell off would fail.
      sub_centros.push_back({g.xll + (c + 0.5) * g.celda, g.yll + (kFilas - f - 0.5) * g.celda});
      esperados.push_back(Valor(c, f));
    }
  std::vector<double> leidos = Gdal_Valores(sub, sub_centros);
  ASSERT_EQ(leidos.size(), esperados.size());
  for (size_t i = 0; i < leidos.size(); i++) EXPECT_EQ(leidos[i], esperados[i]) << g.nombre << " " << i;
}

// One grid in degrees and one in metres, so the second has to go through a real projection. The
// names become part of the test names, where GoogleTest wants them unique and without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Grids, DemOracle,
                         ::testing::Values(Rejilla{"geographic", "EPSG:4326", 2.0, 41.0, 0.01},
                                           Rejilla{"utm31n", "EPSG:32631", 440000, 4540000, 100}),
                         [](const ::testing::TestParamInfo<Rejilla>& i) { return std::string(i.param.nombre); });

// The lines of gdalinfo that place a grid: its size, origin and pixel size.
std::vector<std::string> Georreferencia(const std::string& fichero) {
  varno_test::RunResult r = varno_test::Run("gdalinfo '" + fichero + "'");
  std::vector<std::string> v;
  size_t p = 0;
  // When the last line has no line break, f becomes the length of the output and p ends beyond it,
  // which closes the loop.
  while (p < r.output.size()) {
    size_t f = r.output.find('\n', p);
    if (f == std::string::npos) f = r.output.size();
    std::string l = r.output.substr(p, f - p);
    // The no-data line is kept too, so the value that marks holes has to agree along with the
    // placing.
    for (const char* k : {"Size is", "Origin =", "Pixel Size =", "NoData Value="})
      if (l.find(k) != std::string::npos) v.push_back(l);
    p = f + 1;
  }
  return v;
}

// When por_gdal is true, cabecera is not used.
struct RejillaAsc {
  const char* nombre;
  bool por_gdal;          // written by gdal_translate -of AAIGrid from a Float32 GTiff
  const char* cabecera;   // of the hand-written grid
};

void PrintTo(const RejillaAsc& r, std::ostream* os) { *os << r.nombre; }

class DemAscOracle : public ::testing::TestWithParam<RejillaAsc> {
 protected:
  void SetUp() override {
    Registro_Iniciado();
    VARNO_REQUIRE_TOOL("gdal_translate");
    VARNO_REQUIRE_TOOL("gdalinfo");
  }
  varno_test::TempDir dir;
};

TEST_P(DemAscOracle, ImportedGridMatchesGdalEHdrInt16) {
  const RejillaAsc& g = GetParam();
  // Fractions on both sides of .5, a hole, and values beyond 16 bits.
  std::string valores;
  for (int f = 0; f < kFilas; f++) {
    for (int c = 0; c < kColumnas; c++) {
      char b[32];
      // The added fraction runs -0.5, -0.25, 0, 0.25 over the columns and repeats from column 4.
      // Halves thus occur with both signs, as 73.5 at (0, 2) and -63.5 at (0, 1), where ways of
      // rounding differ. Two decimals write quarters exactly.
      const double v = Valor(c, f) + (c % 4) * 0.25 - 0.5;
      if (c == 1 && f == 3) std::snprintf(b, sizeof b, "-9999 ");
      else if (c == 6 && f == 0) std::snprintf(b, sizeof b, "40000.5 ");
      else if (c == 5 && f == 4) std::snprintf(b, sizeof b, "-40000 ");
      else std::snprintf(b, sizeof b, "%.2f ", v);
      valores += b;
    }
    valores += "\n";
  }
  const std::string asc = dir.file("grid.asc");
  if (g.por_gdal) {
    // Float32 keeps the fractions on the way through the GTiff. The system attached there reaches
    // the import through the .prj that the AAIGrid driver writes beside its grid.
    varno_test::WriteFile(dir.file("src.asc"), "ncols 7\nnrows 5\nxllcorner 440000\nyllcorner 4540000\ncellsize 100\n"
                                               "NODATA_value -9999\n" + valores);
    ASSERT_EQ(varno_test::Run("gdal_translate -q -ot Float32 -a_srs EPSG:32631 '" + dir.file("src.asc") + "' '" +
                              dir.file("src.tif") + "'").status, 0);
    ASSERT_EQ(varno_test::Run("gdal_translate -q -of AAIGrid '" + dir.file("src.tif") + "' '" + asc + "'").status, 0);
  } else {
    varno_test::WriteFile(asc, std::string(g.cabecera) + valores);
    // The hand-written grid needs its own .prj, with the same base name, for the import to find
    // its system.
    ASSERT_EQ(varno_test::Run("gdalsrsinfo -o wkt_esri EPSG:32631 > '" + dir.file("grid.prj") + "'").status, 0);
  }
  const std::string ref = dir.file("ref.bil");
  ASSERT_EQ(varno_test::Run("gdal_translate -q -of EHdr -ot Int16 '" + asc + "' '" + ref + "' 2>/dev/null").status, 0);

  Tdem d;
  DString e;
  // Starts as true so that the check after the import passes only if Importa_DEM itself clears it.
  bool falta = true;
  ASSERT_TRUE(d.Importa_DEM(TStringNomFitx(asc.c_str()), nullptr, falta, -2, e, nullptr)) << e.c_str();
  EXPECT_FALSE(falta) << "the .prj beside the grid";
  const std::string mio = dir.file("mio.hdr");
  ASSERT_TRUE(d.GravateComo(TStringNomFitx(mio.c_str()), e, nullptr, nullptr)) << e.c_str();
  // Equal bytes cover the order of rows, the byte order, the rounding, the hole and the two values
  // out of range at once.
  EXPECT_EQ(varno_test::ReadFile(dir.file("mio.bil")), varno_test::ReadFile(ref)) << "the heights, byte for byte";
  const std::vector<std::string> a = Georreferencia(dir.file("mio.bil")), b = Georreferencia(ref);
  // Two empty lists would compare equal; asking for at least three lines rules that out.
  EXPECT_GE(a.size(), 3u);
  EXPECT_EQ(a, b);
  // Georreferencia keeps no line about the projection, so the system is checked apart.
  varno_test::RunResult info = varno_test::Run("gdalinfo '" + dir.file("mio.bil") + "'");
  EXPECT_NE(info.output.find("UTM zone 31N"), std::string::npos) << info.output;
}

// The hand-written headers vary what the import must understand. "centres" uses capitals and gives
// the centre of the lower-left cell: 440050 less half a cell of 100 is the same 440000 corner.
// "dx_dy" has cells 100 wide and 50 high, so its top edge is at 4540000 + 5 * 50 = 4540250, and
// using one size for both axes would show in the origin and pixel size.
INSTANTIATE_TEST_SUITE_P(
    Grids, DemAscOracle,
    ::testing::Values(RejillaAsc{"gdal_float", true, ""},
                      RejillaAsc{"centres", false,
                                 "NCOLS 7\nNROWS 5\nXLLCENTER 440050\nYLLCENTER 4540050\nCELLSIZE 100\n"
                                 "NODATA_VALUE -9999\n"},
                      RejillaAsc{"dx_dy", false,
                                 "ncols 7\nnrows 5\nxllcorner 440000\nyllcorner 4540000\ndx 100\ndy 50\n"
                                 "NODATA_value -9999\n"}),
    [](const ::testing::TestParamInfo<RejillaAsc>& i) { return std::string(i.param.nombre); });

}  // namespace
