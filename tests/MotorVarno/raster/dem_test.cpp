// Elevation grids: the "hdr"/BIL reader in both byte orders, heights between cell centres,
// header sizes checked against the file, the catalogue's binary header record, the relief
// list's heights and ground lines, sub-grid export, and the import of "hdr" and ArcView ASCII
// grids of other programs.
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/raster/dem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/raster/relieves.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/raster/dem_prueba.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

// Longitude comes first, then latitude, in degrees; swapped arguments would still compile, since
// both are plain doubles.
TPuntoCoord Punto(double lon, double lat) { return coords_prueba::Lon_Lat(lon, lat); }

// 4 x 3 grid, cells of 0.01 degrees, upper-left centre at (2.005, 41.025).
std::vector<int16_t> Alturas() { return {100, 110, 120, 130, 200, 210, -9999, 230, 300, 310, 320, 330}; }

// Gtest builds a new fixture object for each test, so each one starts with its own directory
// object, and names such as g.hdr can recur from test to test. The projection registry is started
// before each body runs, ahead of the grids that are read and placed through it.
class Dem : public ::testing::Test {
 protected:
  void SetUp() override { Registro_Iniciado(); }
  varno_test::TempDir dir;
};

TEST_F(Dem, BothByteOrdersGiveTheCellsAtTheirCentresAndInterpolateBetween) {
  for (bool motorola : {false, true}) {
    std::string base = dir.file(motorola ? "m" : "i");
    // With the first centre at 2.005 and cells of 0.01, the outer edge lies half a cell further
    // out: longitudes 2.00 to 2.04, latitudes 41.00 to 41.03. The points probed below are chosen
    // against those edges.
    Escribe_Rejilla(base, 4, 3, Alturas(), 2.005, 41.025, 0.01, motorola);
    Tdem d;
    DString e;
    ASSERT_TRUE(d.Lee(TStringNomFitx((base + ".hdr").c_str()), e, nullptr)) << e.c_str();
    EXPECT_EQ(d.columnas, 4);
    EXPECT_EQ(d.filas, 3);
    // Two bytes for each height, so 24 bytes for the 12 cells; the hole takes room like any other
    // cell.
    EXPECT_EQ(d.Tamanyo_Memoria(), 4 * 3 * 2);
    float h = 0;
    for (int f = 0; f < 3; f++)
      for (int c = 0; c < 4; c++) {
        TPuntoCoord p = Punto(2.005 + c * 0.01, 41.025 - f * 0.01);
        // Heights run by rows from the top. Row 1, column 2 is index 1 * 4 + 2 = 6, the -9999
        // cell, where Altura must answer false instead of handing back the marker as a height.
        int16_t esperado = Alturas()[f * 4 + c];
        if (esperado == -9999) {
          EXPECT_FALSE(d.Altura(p, h));
        } else {
          ASSERT_TRUE(d.Altura(p, h)) << c << "," << f;
          // Exact equality is meant: at a centre no neighbour may weigh in, or heights would drift
          // by fractions from the stored integers.
          EXPECT_EQ(h, esperado) << c << "," << f;
        }
      }
    // Midway between two cells of the top row, and a quarter of the way.
    ASSERT_TRUE(d.Altura(Punto(2.010, 41.025), h));
    // The cells at 2.005 and 2.015 hold 100 and 110, so 2.010 gives 105. At 2.0075 the weight is
    // 0.0025 / 0.01 = 0.25, giving 102.5. Latitude 41.025 is the row's centre line, so the rows
    // below add nothing.
    EXPECT_NEAR(h, 105, 0.05);
    ASSERT_TRUE(d.Altura(Punto(2.0075, 41.025), h));
    EXPECT_NEAR(h, 102.5, 0.05);
    // Next to the hole the nearest cell answers.
    ASSERT_TRUE(d.Altura(Punto(2.0199, 41.0151), h));
    // The point falls in column 1 (0.0199 / 0.01 = 1.99) and row 1 (0.0149 / 0.01 = 1.49), whose
    // height is 210. Blending would draw in the hole to the east, so the answer must be that
    // cell's value unmixed.
    EXPECT_EQ(h, 210);
    // Outside the grid's outer edge.
    EXPECT_TRUE(d.Punto_Pertenece(Punto(2.0001, 41.0299)));
    EXPECT_FALSE(d.Punto_Pertenece(Punto(1.999, 41.02)));
    EXPECT_FALSE(d.Altura(Punto(2.05, 41.02), h));
    // Extents follow the outer edges of the cells and not their centres: 2.005 - 0.005 = 2.0 on
    // the west, 41.025 + 0.005 = 41.03 on the north.
    EXPECT_NEAR(d.extension.ExtremoSW().Lon(), 2.0, 1e-6);
    EXPECT_NEAR(d.extension.ExtremoNE().Lat(), 41.03, 1e-6);
    // Cells of about 1 km by 0.84 km at this latitude.
    EXPECT_NEAR(d.tamanyo_celda_medio, (1111.95 + 1111.95 * std::cos(41.015 * M_PI / 180)) / 2, 2);
    // The scale is the inverse of the mean cell size in metres: about 975 m here, hence roughly
    // 0.001.
    EXPECT_NEAR(d.Escala(), 1.0 / d.tamanyo_celda_medio, 1e-12);
  }
}

// Each case writes a pair of files whose header and heights disagree, or whose header cannot be
// used, and expects a refusal with a text and no heights left in the grid. The huge case claims
// 10^10 cells over a file of 24 bytes, so the claimed size has to be compared with the file and
// not believed.
TEST_F(Dem, HeaderSizesAreCheckedAgainstTheFile) {
  struct Caso {
    const char* nombre;
    int columnas, filas;
    size_t alturas;  // heights actually written
    // Extra text lands at the end of the header, after the NBITS 16 that the helper writes, so the
    // eight-bit case holds both lines and must still be refused.
    const char* extra;
  } casos[] = {
      {"short", 4, 3, 11, ""},
      {"huge", 100000, 100000, 12, ""},
      {"negative", -4, 3, 12, ""},
      {"eight_bits", 4, 3, 12, "NBITS 8\n"},
  };
  for (const Caso& c : casos) {
    std::string base = dir.file(c.nombre);
    std::vector<int16_t> h = Alturas();
    // Eleven drops the last height and leaves the file two bytes short; twelve keeps the list as
    // it was.
    h.resize(c.alturas);
    Escribe_Rejilla(base, c.columnas, c.filas, h, 2.005, 41.025, 0.01, false, c.extra);
    Tdem d;
    DString e;
    EXPECT_FALSE(d.Lee(TStringNomFitx((base + ".hdr").c_str()), e, nullptr)) << c.nombre;
    EXPECT_GT(e.strlen(), 0) << c.nombre;
    EXPECT_FALSE(d.Con_Alturas()) << c.nombre;
  }
  Tdem d;
  DString e;
  EXPECT_FALSE(d.Lee(TStringNomFitx(dir.file("missing.hdr").c_str()), e, nullptr));
  EXPECT_GT(e.strlen(), 0);
  // Without the heights only the header matters.
  Escribe_Rejilla(dir.file("solo"), 4, 3, {}, 2.005, 41.025, 0.01);
  // The .bil beside this header is empty, which a full read would have to refuse. Reading without
  // heights succeeds on the same object whose last read failed, and leaves it without heights.
  EXPECT_TRUE(d.LeeSinAlturas(TStringNomFitx(dir.file("solo.hdr").c_str()), e)) << e.c_str();
  EXPECT_FALSE(d.Con_Alturas());
}

TEST_F(Dem, BinaryHeaderRecordRoundTripsAndRefusesNewerVersions) {
  Escribe_Rejilla(dir.file("g"), 4, 3, Alturas(), 2.005, 41.025, 0.01);
  Tdem d;
  DString e;
  ASSERT_TRUE(d.LeeSinAlturas(TStringNomFitx(dir.file("g.hdr").c_str()), e)) << e.c_str();
  // Two different values, so that fields swapped between writing and reading would show.
  d.extra1 = 7;
  d.extra2 = 9;
  {
    // The inner scope and the explicit close finish the file before its bytes are read back below.
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(dir.file("cab.bin").c_str()), mfEscritura | mfBinario));
    EXPECT_TRUE(d.Guarda_Cabecera_Binario(f));
    f.Cierra();
  }
  std::string bytes = varno_test::ReadFile(dir.file("cab.bin"));
  // Version, columns and rows start at bytes 0, 4 and 8. The size is asserted first because the
  // lines below index into the string.
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(bytes[0], 3);  // version, little-endian
  EXPECT_EQ(bytes[4], 4);  // columns
  EXPECT_EQ(bytes[8], 3);  // rows
  Tdem l;
  {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(dir.file("cab.bin").c_str()), mfLectura | mfBinario));
    ASSERT_TRUE(l.Lee_Cabecera_Binario(f));
  }
  EXPECT_EQ(l.columnas, 4);
  EXPECT_EQ(l.filas, 3);
  // The record keeps outer edges: x0 is the west edge, 2.0, and y1 the south one, 41.03 - 3 * 0.01
  // = 41.0.
  EXPECT_NEAR(l.x0, 2.0, 1e-9);
  EXPECT_NEAR(l.y1, 41.0, 1e-9);
  EXPECT_EQ(l.datum, d.datum);
  EXPECT_EQ(l.extra1, 7);
  EXPECT_EQ(l.extra2, 9);
  // The reading side must be able to place points by itself, since nothing but the record was
  // given to it.
  EXPECT_TRUE(l.Punto_Pertenece(Punto(2.02, 41.02)));
  // A newer version, and sizes that fail the grid's own check.
  bytes[0] = 4;
  varno_test::WriteFile(dir.file("v4.bin"), bytes);
  // The version goes back to 3 before the column count is zeroed, so cero.bin differs from the
  // good record in its size alone.
  bytes[0] = 3;
  bytes[4] = 0;
  varno_test::WriteFile(dir.file("cero.bin"), bytes);
  for (const char* n : {"v4.bin", "cero.bin"}) {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(dir.file(n).c_str()), mfLectura | mfBinario));
    Tdem x;
    EXPECT_FALSE(x.Lee_Cabecera_Binario(f)) << n;
  }
}

// The coarse grid spans longitudes 1.9 to 2.2 and latitudes 40.85 to 41.15, so it covers the whole
// fine grid, and a point inside the fine one has two candidate heights. The order of the list
// settles which one answers.
TEST_F(Dem, ReliefListTakesTheFinestGridFirst) {
  // A coarse grid of 500 everywhere and a fine one inside it.
  Escribe_Rejilla(dir.file("grueso"), 3, 3, std::vector<int16_t>(9, 500), 1.95, 41.1, 0.1);
  Escribe_Rejilla(dir.file("fino"), 4, 3, Alturas(), 2.005, 41.025, 0.01);
  TRelieves lista(nullptr);
  EXPECT_FALSE(lista.Son_Todos_DEMS());
  for (const char* n : {"grueso.hdr", "fino.hdr"}) {
    TRelieve* r = new TRelieve(&lista);
    DString e;
    ASSERT_TRUE(r->Lee(TStringNomFitx(dir.file(n).c_str()), e, nullptr)) << e.c_str();
    // The relief is handed over by reference although it came from new, and the test does not
    // delete it afterwards.
    lista.Anyade(*r);
  }
  ASSERT_EQ(lista.Numero(), 2);
  // The fine grid was added last and yet sits at index 0: the list is ordered by cell size and not
  // by arrival, and the indices checked below depend on it.
  EXPECT_NE(std::string(lista[0].nombre.c_str()).find("fino"), std::string::npos);
  EXPECT_TRUE(lista.Son_Todos_DEMS());
  // Column 1 of the fine grid's top row holds 110; the coarse grid would have said 500.
  EXPECT_EQ(lista.Altura__Punto(Punto(2.015, 41.025), true, -1), 110);
  EXPECT_EQ(lista.Localiza_Relieve_Punto(Punto(2.015, 41.025), true), 0);
  // Outside the fine grid the coarse one answers; outside both, the fallback.
  EXPECT_EQ(lista.Altura__Punto(Punto(2.1, 41.1), true, -1), 500);
  EXPECT_EQ(lista.Localiza_Relieve_Punto(Punto(2.1, 41.1), false), 1);
  // The third argument comes back untouched where no grid covers the point, so a caller should
  // pass a value that cannot be a real height.
  EXPECT_EQ(lista.Altura__Punto(Punto(5, 5), true, -1234), -1234);
  EXPECT_EQ(lista.Localiza_Relieve_Punto(Punto(5, 5), false), -1);
  TRectCoord r;
  EXPECT_TRUE(lista.Incre_Extremos(r));
  // The joint extent reaches the coarse grid's west edge, 1.95 - 0.05 = 1.9, and memory adds both
  // grids: 9 + 12 heights of two bytes, 42 in all.
  EXPECT_NEAR(r.ExtremoSW().Lon(), 1.9, 1e-6);
  EXPECT_EQ(lista.Memoria_Total_Usada(), (9 + 12) * 2);

  // The ground along the fine grid's top row, every cell size, ends included.
  TPolilineaCoords linea(nullptr);
  TPuntoCoord a = Punto(2.005, 41.025), b = Punto(2.035, 41.025);
  // The line crosses three cell widths, 2.005 to 2.035, so with both ends it needs at least four
  // points. The return value is the number of points in the polyline.
  int n = lista.Apoya_Linea(a, b, linea, 0, false);
  ASSERT_EQ(n, linea.Numero_Puntos());
  ASSERT_GE(n, 4);
  EXPECT_EQ(linea.Punto(0).altura, 100);
  EXPECT_EQ(linea.Punto(n - 1).altura, 130);
  EXPECT_EQ(linea.Punto(n - 1), b);
  // The row rises 100, 110, 120, 130, and interpolation between rising values cannot fall; a drop
  // would mean that a point took its height from another row or from the coarse grid.
  for (int i = 1; i < n; i++) EXPECT_GE(linea.Punto(i).altura, linea.Punto(i - 1).altura);
  // Air mode keeps the ends' own heights.
  a.altura = 1500;
  b.altura = 1600;
  TPolilineaCoords aire(nullptr);
  n = lista.Apoya_Linea(a, b, aire, 0, true);
  // The ground at these ends is 100 and 130, so 1500 and 1600 can have come from nowhere but a and
  // b.
  EXPECT_EQ(aire.Punto(0).altura, 1500);
  EXPECT_EQ(aire.Punto(n - 1).altura, 1600);
}

TEST_F(Dem, SubGridExportKeepsTheCellsUnderTheZone) {
  Escribe_Rejilla(dir.file("g"), 4, 3, Alturas(), 2.005, 41.025, 0.01);
  TRelieve r(nullptr);
  DString e;
  // Counted from the grid's upper-left corner, the zone runs from column 1.2 to 2.8 and from row
  // 0.2 to 1.8. It touches columns 1 and 2 and rows 0 and 1, and cells that it covers in part are
  // exported whole.
  TRectCoord zona(Punto(2.012, 41.012), Punto(2.028, 41.028));
  TStringNomFitx sub(dir.file("sub.bil").c_str());
  EXPECT_FALSE(r.Exporta_subDEM(zona, sub, -1, nullptr, e));  // no grid yet
  ASSERT_TRUE(r.Lee(TStringNomFitx(dir.file("g.hdr").c_str()), e, nullptr)) << e.c_str();
  ASSERT_TRUE(r.Exporta_subDEM(zona, sub, -1, nullptr, e)) << e.c_str();
  Tdem d;
  ASSERT_TRUE(d.Lee(TStringNomFitx(dir.file("sub.hdr").c_str()), e, nullptr)) << e.c_str();
  EXPECT_EQ(d.columnas, 2);
  EXPECT_EQ(d.filas, 2);
  // The hole travels as -9999, so the exported grid still reads it as missing.
  EXPECT_EQ(d.alturas, (std::vector<int16_t>{110, 120, 210, -9999}));
  // A zone that misses the grid is refused instead of yielding an empty file pair.
  EXPECT_FALSE(r.Exporta_subDEM(TRectCoord(Punto(9, 9), Punto(9.1, 9.1)), sub, -1, nullptr, e));
}

TEST_F(Dem, OwnGridFileRoundTripsAndRefusesWhatItsHeaderDoesNotHold) {
  Escribe_Rejilla(dir.file("g"), 4, 3, Alturas(), 2.005, 41.025, 0.01);
  Tdem d;
  DString e;
  ASSERT_TRUE(d.Lee(TStringNomFitx(dir.file("g.hdr").c_str()), e, nullptr)) << e.c_str();
  // GravateComo picks the format from the extension; the same call writes an hdr pair when the
  // name ends in .hdr.
  const TStringNomFitx cdem(dir.file("g.cdem").c_str());
  ASSERT_TRUE(d.GravateComo(cdem, e, nullptr, nullptr)) << e.c_str();
  Tdem r;
  ASSERT_TRUE(r.Lee(cdem, e, nullptr)) << e.c_str();
  EXPECT_EQ(r.alturas, d.alturas);
  EXPECT_EQ(r.datum, d.datum);
  EXPECT_DOUBLE_EQ(r.x0, d.x0);
  EXPECT_DOUBLE_EQ(r.y1, d.y1);
  EXPECT_TRUE(r.extension == d.extension);

  // The catalogue reads its header through this reader, as it reads an hdr grid itself.
  Enlaza_Cabeceras_DEM();
  // Two catalogue entries for the same grid, one for each format. Comparing them with each other
  // shows that both routes place the sheet alike.
  TDemIndex propio(nullptr), hdr(nullptr);
  ASSERT_TRUE(propio.LeeSinAlturas(cdem, e)) << e.c_str();
  ASSERT_TRUE(hdr.LeeSinAlturas(TStringNomFitx(dir.file("g.hdr").c_str()), e)) << e.c_str();
  EXPECT_EQ(propio.Columnas, 4);
  EXPECT_EQ(propio.Filas, 3);
  EXPECT_DOUBLE_EQ(propio.X1, hdr.X1);
  EXPECT_DOUBLE_EQ(propio.Y2, hdr.Y2);
  EXPECT_TRUE(propio.Extremos == hdr.Extremos);
  EXPECT_TRUE(TIndiceMapas::EsFitxRelieve(cdem));

  // Names of other formats are refused, writing nothing.
  EXPECT_FALSE(d.GravateComo(TStringNomFitx(dir.file("g.3dr").c_str()), e, nullptr, nullptr));
  EXPECT_GT(e.strlen(), 0);

  const std::string bytes = varno_test::ReadFile(cdem.c_str());
  const std::string malo = dir.file("malo.cdem");
  // Cut short, one height too many, a row count beyond the heights, a foreign file.
  std::string mas_filas = bytes;
  // Byte 12 belongs to the row count, four bytes further on than in the bare header record. The
  // header now claims 100 * 4 = 400 heights over the 12 that follow.
  mas_filas[12] = 100;
  for (const std::string& b : {bytes.substr(0, bytes.size() - 1), bytes + "xx", mas_filas, std::string("BYTEORDER I")}) {
    varno_test::WriteFile(malo, b);
    Tdem x;
    // Cleared for each case, so the length check below cannot pass on the text of the one before.
    e = "";
    EXPECT_FALSE(x.Lee(TStringNomFitx(malo.c_str()), e, nullptr));
    EXPECT_GT(e.strlen(), 0);
    EXPECT_TRUE(x.alturas.empty());
  }
}

// A UTM zone 31 projection file beside base (WGS 84).
void Escribe_Prj_Utm31(const std::string& base) {
  TProyeccion p;
  p.Set_Proyeccion(PROY_UTM);
  TZona z;
  z.numero = 31;
  // Band T covers latitudes 40 to 48 north, where northings near 4580000 fall.
  z.letra = 'T';
  p.Set_Zona_UTM(z);
  DString e;
  // ASSERT returns from this helper alone; the calling test goes on, and its own checks then meet
  // a missing or partial .prj.
  ASSERT_TRUE(p.Grava_PRJ(TStringNomFitx((base + ".prj").c_str()), e, Datums.Obten_Datum_Str("WGS 84"))) << e.c_str();
}

// The three headers describe one rectangle in different ways: by corner, by cell centre, and with
// one axis of each. Keywords may come in either case, and dx with dy may stand for cellsize. Since
// y0 is the top edge, it equals 4580000 + 2 * 10 = 4580020.
TEST_F(Dem, AsciiGridCornerOrCentreRoundedHeightsAndHoles) {
  struct Caso {
    const char* cabecera;
    double x0, y0, x1, y1;
  };
  // 3 columns x 2 rows of 10 m cells; a centre lies half a cell inside the edge.
  const Caso casos[] = {
      {"ncols 3\nnrows 2\nxllcorner 440000\nyllcorner 4580000\ncellsize 10\n", 440000, 4580020, 440030, 4580000},
      {"NCOLS 3\nNROWS 2\nXLLCENTER 440005\nYLLCENTER 4580005\nCELLSIZE 10\n", 440000, 4580020, 440030, 4580000},
      {"ncols 3\nnrows 2\nxllcorner 440000\nyllcenter 4580005\ndx 10\ndy 10\n", 440000, 4580020, 440030, 4580000},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cabecera);
    const std::string f = dir.file("g.asc");
    varno_test::WriteFile(f, std::string(c.cabecera) + "NODATA_value -9999\n1.4 2.5 -2.5\r\n-9999 40000 7\n");
    Tdem d;
    DString e;
    bool falta = false;
    ASSERT_TRUE(d.Importa_DEM(TStringNomFitx(f.c_str()), nullptr, falta, -2, e, nullptr)) << e.c_str();
    // A missing projection does not fail the import: the heights are read, and the flag tells the
    // caller to ask for one.
    EXPECT_TRUE(falta) << "no .prj and none given";
    EXPECT_TRUE(d.proyeccion.Es_NULL());
    EXPECT_EQ(d.columnas, 3);
    EXPECT_EQ(d.filas, 2);
    EXPECT_DOUBLE_EQ(d.x0, c.x0);
    EXPECT_DOUBLE_EQ(d.y0, c.y0);
    EXPECT_DOUBLE_EQ(d.x1, c.x1);
    EXPECT_DOUBLE_EQ(d.y1, c.y1);
    // Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3, while 1.4 becomes 1.
    // 40000 does not fit in 16 bits and is held at 32767 instead of wrapping to a negative height.
    EXPECT_EQ(d.alturas, (std::vector<int16_t>{1, 3, -3, -9999, 32767, 7}));
    EXPECT_EQ(d.sin_dato, -9999);
    // Column first, then row: this is the stored -9999, which Celda hands out as the common
    // no-height value.
    EXPECT_EQ(d.Celda(0, 1), Tdem::SinAltura);
  }

  // With its .prj the grid is placed; a projection given wins over it.
  Escribe_Prj_Utm31(dir.file("g"));
  Tdem d;
  DString e;
  // Starts true, so the import has to clear it; g.asc is still the file that the last case wrote.
  bool falta = true;
  ASSERT_TRUE(d.Importa_DEM(TStringNomFitx(dir.file("g.asc").c_str()), nullptr, falta, -2, e, nullptr)) << e.c_str();
  EXPECT_FALSE(falta);
  EXPECT_EQ(d.proyeccion.Get_Proyeccion(), PROY_UTM);
  TPuntoCoord p;
  ASSERT_TRUE(d.Plano_a_Coords(440015, 4580015, p));
  float h = 0;
  ASSERT_TRUE(d.Altura(p, h));
  EXPECT_NEAR(h, 3, 1e-3) << "the centre of the top middle cell";
  TProyeccion grados;
  grados.Set_Proyeccion(PROY_LATLON);
  ASSERT_TRUE(d.Importa_DEM(TStringNomFitx(dir.file("g.asc").c_str()), &grados, falta, -2, e, nullptr)) << e.c_str();
  EXPECT_FALSE(falta);
  // The .prj still lies beside the grid and says UTM, so degrees here can only come from the
  // argument.
  EXPECT_EQ(d.proyeccion.Get_Proyeccion(), PROY_LATLON);
  EXPECT_EQ(d.datum, Datums.Obten_Datum_Str("WGS 84")) << "a datum below 0 is WGS 84";
}

TEST_F(Dem, AsciiGridsThatDoNotHoldWhatTheyClaimAreRefused) {
  // A sound header for the cases added further down, so that what gets them refused is their
  // values.
  const std::string cab = "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n";
  const char* const malos[] = {
      "",                                                              // empty
      "nrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2\n",           // no ncols
      "ncols 3\nnrows 2\nxllcorner 0\ncellsize 1\n1 2 3 4 5 6\n",       // no y corner
      "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 0\n1 2 3 4 5 6\n",
      "ncols 3.5\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2 3 4 5 6\n",
      "ncols 200000\nnrows 200000\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2 3\n",  // 4e10 cells claimed
      "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\nfoo 2\n1 2 3 4 5 6\n",
      "ncols 3\nnrows 2\nxllcorner zero\nyllcorner 0\ncellsize 1\n1 2 3 4 5 6\n",
  };
  std::vector<std::string> casos(std::begin(malos), std::end(malos));
  casos.push_back(cab + "1 2 3\n4 5\n");        // a value short
  casos.push_back(cab + "1 2 3\n4 x5 6\n");     // not a number
  casos.push_back(cab + "1 2 3\n4 5,5 6\n");    // decimal comma
  for (const std::string& t : casos) {
    SCOPED_TRACE(t);
    const std::string f = dir.file("malo.asc");
    varno_test::WriteFile(f, t);
    Tdem d;
    DString e;
    bool falta = false;
    EXPECT_FALSE(d.Importa_DEM(TStringNomFitx(f.c_str()), nullptr, falta, -2, e, nullptr));
    EXPECT_GT(e.strlen(), 0);
    // The message has to name the file, not merely be present.
    EXPECT_NE(std::string(e.c_str()).find(f), std::string::npos) << e.c_str();
    EXPECT_TRUE(d.alturas.empty());
  }
  Tdem d;
  DString e;
  bool falta = false;
  EXPECT_FALSE(d.Importa_DEM(TStringNomFitx(dir.file("none.asc").c_str()), nullptr, falta, -2, e, nullptr));
  EXPECT_GT(e.strlen(), 0);
}

TEST_F(Dem, HdrImportReportsAMissingProjectionAndSavesHdrBilAndPrj) {
  // In degrees the reader would take WGS 84; the import asks instead.
  Escribe_Rejilla(dir.file("g"), 4, 3, Alturas(), 2.005, 41.025, 0.01);
  Tdem d;
  DString e;
  bool falta = false;
  ASSERT_TRUE(d.Importa_DEM(TStringNomFitx(dir.file("g.hdr").c_str()), nullptr, falta, -2, e, nullptr)) << e.c_str();
  EXPECT_TRUE(falta);
  // The grid is loaded all the same, with its hole; the caller may supply the projection
  // afterwards.
  EXPECT_EQ(d.alturas, Alturas());

  // UTM cells with their .prj, then saved as "hdr": header, BIL heights and .prj.
  Escribe_Rejilla(dir.file("u"), 4, 3, Alturas(), 440005, 4580025, 10);
  Escribe_Prj_Utm31(dir.file("u"));
  // The import is given the .bil name and must find the header and the .prj through the shared
  // base name.
  ASSERT_TRUE(d.Importa_DEM(TStringNomFitx(dir.file("u.bil").c_str()), nullptr, falta, -2, e, nullptr)) << e.c_str();
  EXPECT_FALSE(falta);
  const std::string salida = dir.file("sub/out.hdr");
  ASSERT_EQ(varno_test::Run("mkdir -p '" + dir.file("sub") + "'").status, 0);
  ASSERT_TRUE(d.GravateComo(TStringNomFitx(salida.c_str()), e, nullptr, nullptr)) << e.c_str();
  // Byte for byte equal, so the order of rows, the little-endian heights and the -9999 marker all
  // survive the import and the save.
  EXPECT_EQ(varno_test::ReadFile(dir.file("sub/out.bil")), varno_test::ReadFile(dir.file("u.bil")));
  EXPECT_NE(varno_test::ReadFile(dir.file("sub/out.prj")).find("UTM"), std::string::npos);
  Tdem r;
  ASSERT_TRUE(r.Lee(TStringNomFitx(salida.c_str()), e, nullptr)) << e.c_str();
  EXPECT_EQ(r.proyeccion.Get_Proyeccion(), PROY_UTM);
  // Half a cell of 10 m outside the first centre: 440005 - 5 and 4580025 + 5. Had the writer
  // stored an edge as the centre, this would be off by 5 m.
  EXPECT_DOUBLE_EQ(r.x0, 440000);
  EXPECT_DOUBLE_EQ(r.y0, 4580030);
  EXPECT_EQ(r.alturas, Alturas());
}

}  // namespace
