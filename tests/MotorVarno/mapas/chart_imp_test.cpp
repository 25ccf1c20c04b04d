// IMP calibrations: the IMP2 text and the binary record both ways over a table of maps, the
// version and size limits, southern northings, point order, the ".prj" fallbacks and the old
// text form.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "support/TestSupport.h"

namespace {

// One row of the round-trip table. Crea_Mapa turns it into a calibrated map, the round-trip tests
// write that map and read it into a fresh one, and Compara_Calibracion sets the two side by side.
struct CasoMapa {
  const char* nombre;
  EProyeccion proy;
  int zona;  // UTM zone number; negative: southern
  int coordenadas;  // 0 UTM points, 1 degrees, -1 projected
  // The west and south edges of the points in degrees: Crea_Mapa adds 0 to 0.12 of longitude and 0
  // to 0.08 of latitude, so the first row spans -3.7 to -3.58 and 40.4 to 40.48.
  double lon0, lat0;
  bool offset;
  bool poligono;
};

// The order matters, because later tests pick rows by index. Row 0 must stay plain UTM without a
// polygon, since the cut and patched record tests count its bytes from the end, and row 2 must
// stay the Lat/Long one that the layer test expects to find.
const CasoMapa kMapas[] = {
    {"utm_norte", PROY_UTM, 30, 0, -3.7, 40.4, false, false},
    {"utm_sur", PROY_UTM, -23, 0, -46.6, -23.5, false, false},
    {"latlon", PROY_LATLON, 0, 1, 2.1, 41.4, false, true},
    {"proyectado_offset", PROY_UTM, 31, -1, 2.1, 41.4, true, false},
};

// The sign of z picks the band letter: -23 gives 23K and 30 gives 30T. The two letters suit the
// latitudes of the table only (about -23.5 and 40 to 41.5), so a row elsewhere needs another
// letter.
TZona Zona(int z) {
  TZona t;
  t.numero = (int8_t)std::abs(z);
  t.letra = z < 0 ? 'K' : 'T';
  return t;
}

// A 1000 x 800 picture with three points about 0.1 degree apart.
std::unique_ptr<TMapa> Crea_Mapa(const CasoMapa& c, const std::string& carpeta) {
  auto m = std::make_unique<TMapa>(nullptr);
  m->Proyeccion.Set_Proyeccion(c.proy);
  // Only UTM rows carry a zone; the Lat/Long row has 0, which is no UTM zone.
  if (c.proy == PROY_UTM) m->Proyeccion.Set_Zona_UTM(Zona(c.zona));
  m->Datum = 0;
  m->Bitmap = (carpeta + "/pic.png").c_str();
  m->BitmapWidth = 1000;
  m->BitmapHeight = 800;
  m->BitsPerPixel = 24;
  m->Puntos.Vacia(true);
  const double px[3][2] = {{10, 20}, {990, 30}, {500, 780}};
  // Degrees added to lon0 and lat0, paired by index with px. Picture y grows downwards while
  // latitude grows upwards, so the point at y = 20 gets the highest latitude (+0.08) and the one
  // at y = 780 the lowest (+0).
  const double dd[3][2] = {{0, 0.08}, {0.12, 0.07}, {0.06, 0}};
  for (int i = 0; i < 3; i++) {
    TPuntoUnion* p = new TPuntoUnion;
    p->x = (float)px[i][0];
    p->y = (float)px[i][1];
    TPuntoGrados g(c.lon0 + dd[i][0], c.lat0 + dd[i][1]);
    p->coordenadas = g;
    // Every point starts as degrees; rows with UTM points change type here, before the projected
    // positions are worked out below.
    if (c.coordenadas == 0) p->coordenadas.Set_Tipo_Coords(0, true, 0);
    m->Puntos.Anyade(*p);
  }
  // The projected positions must be computed while the points still hold degrees. Only then is
  // their type changed, and the second call further down is skipped for these rows.
  if (c.coordenadas == -1) {
    DString e;
    EXPECT_TRUE(m->Calcula_Proyecciones_Calibracion(e)) << e.c_str();
    for (int i = 0; i < 3; i++) m->Puntos[i].coordenadas.tipo = 5;  // kept only as projected
    m->Puntos_En_Proyeccion = 1;
  }
  if (c.offset) m->Offset = vector2D(125.5, -40.25);
  DString e;
  if (c.coordenadas != -1) EXPECT_TRUE(m->Calcula_Proyecciones_Calibracion(e)) << e.c_str();
  // Compara_Calibracion uses this matrix of the first map without building it, so it has to be
  // ready before the map is returned.
  EXPECT_TRUE(m->Crea_Matriz());
  if (c.poligono) {
    // Four corners in picture pixels, all inside the 1000 x 800 picture. They stay in pixels here;
    // the binary test turns them into coordinates itself.
    for (auto v : {vector2D(100, 100), vector2D(900, 120), vector2D(880, 700), vector2D(120, 690)})
      m->ZonaUtil_BMP.Anyade(*new vector2D(v));
    m->ZonaUtil_Definida = 1;
  }
  return m;
}

// Picture positions of a few places, which carry the whole calibration.
void Compara_Calibracion(TMapa& a, TMapa& b, const char* caso) {
  // A failed ASSERT in this helper leaves the helper only, not the calling test; the trace names
  // the row in the messages.
  SCOPED_TRACE(caso);
  EXPECT_EQ(a.Proyeccion.Get_Proyeccion(), b.Proyeccion.Get_Proyeccion());
  EXPECT_EQ(a.Datum, b.Datum);
  EXPECT_EQ(b.BitmapWidth, 1000);
  EXPECT_EQ(b.BitmapHeight, 800);
  EXPECT_NEAR(a.Offset.x, b.Offset.x, 1e-6);
  EXPECT_NEAR(a.Offset.y, b.Offset.y, 1e-6);
  // The matrix of b is built here, so its points must already have projected positions:
  // Lee_Chart_IMP leaves them so, while after Lee_IMP_Binario the caller has to compute them
  // first.
  ASSERT_TRUE(b.Crea_Matriz());
  for (auto v : {vector2D(0, 0), vector2D(1000, 0), vector2D(1000, 800), vector2D(333, 444)}) {
    vector2D pa, pb;
    // The matrix takes y upwards, so a picture position goes in with its y negated: the
    // bottom-right corner (1000, 800) is passed as (1000, -800).
    pa = a.Matriz_BMP_Proy * vector2D(v.x, -v.y);
    pb = b.Matriz_BMP_Proy * vector2D(v.x, -v.y);
    EXPECT_NEAR(pa.x, pb.x, 1e-3) << v.x << "," << v.y;
    EXPECT_NEAR(pa.y, pb.y, 1e-3) << v.x << "," << v.y;
  }
  EXPECT_EQ(a.ZonaUtil_BMP.Numero(), b.ZonaUtil_BMP.Numero());
  // Both counts bound the loop, because the EXPECT above does not stop on a mismatch and the
  // shorter list must not be indexed past its end. The tolerance is in picture pixels.
  for (int i = 0; i < a.ZonaUtil_BMP.Numero() && i < b.ZonaUtil_BMP.Numero(); i++) {
    EXPECT_NEAR(a.ZonaUtil_BMP[i].x, b.ZonaUtil_BMP[i].x, 0.05);
    EXPECT_NEAR(a.ZonaUtil_BMP[i].y, b.ZonaUtil_BMP[i].y, 0.05);
  }
}

// Folds the result and the error text into one string, so that a single comparison checks both.
// Tests that care only about the start of the message use rfind(prefix, 0) == 0, which holds just
// when the string begins with that prefix.
std::string Lee_IMP(TMapa& m, const std::string& fichero) {
  DString e;
  if (!m.Lee_Chart_IMP(TStringNomFitx(fichero.c_str()), e, true, nullptr)) return std::string("ERROR ") + e.c_str();
  return "ok";
}

// Each test gets a temporary folder of its own, so equal file names in different tests do not
// meet, and Registro_Iniciado runs before each test body.
class ChartIMP : public ::testing::Test {
 protected:
  void SetUp() override { Registro_Iniciado(); }
  varno_test::TempDir dir;
};

TEST_F(ChartIMP, IMP2RoundTripKeepsTheCalibration) {
  for (const CasoMapa& c : kMapas) {
    auto m = Crea_Mapa(c, dir.path());
    std::string f = dir.file(std::string(c.nombre) + ".imp");
    DString e;
    ASSERT_TRUE(m->GravateComo_IMP2(TStringNomFitx(f.c_str()), e)) << e.c_str();
    // Writing changes the map in memory too: Crea_Mapa gave it the full path of the picture, and
    // after the call only the file name is left.
    EXPECT_EQ(std::string(m->Bitmap.c_str()), "pic.png") << "picture made relative to the IMP file";
    TMapa b(nullptr);
    ASSERT_EQ(Lee_IMP(b, f), "ok") << c.nombre;
    EXPECT_EQ(std::string(b.nombre.c_str()), f);
    Compara_Calibracion(*m, b, c.nombre);
    EXPECT_EQ(b.Puntos_En_Proyeccion, c.coordenadas == -1 ? 1 : 0);
  }
}

TEST_F(ChartIMP, BinaryRecordRoundTripKeepsTheCalibration) {
  for (const CasoMapa& c : kMapas) {
    auto m = Crea_Mapa(c, dir.path());
    if (c.poligono) {
      // The record is checked through ZonaUtil, the polygon in coordinates, while Crea_Mapa filled
      // only the one in pixels. It has to be converted before the record is written.
      m->ZonaUtil_a_Coords();
      ASSERT_GT(m->ZonaUtil.Numero_Vertices(), 0);
    }
    // Through a disk file, as the catalogue keeps the records.
    std::string f = dir.file(std::string(c.nombre) + ".bin");
    DString e;
    {
      TFicheroQRB out;
      ASSERT_TRUE(out.Abre(TStringNomFitx(f.c_str()), mfEscritura | mfBinario));
      ASSERT_TRUE(m->Guarda_IMP_Binario(out, e));
      ASSERT_TRUE(out.Cierra());
    }
    // The size is taken after the writer is closed and gone, so it covers the whole record. The
    // reader must stop exactly there: a field written but not read, or the reverse, would leave
    // the position off.
    int n = (int)varno_test::ReadFile(f).size();
    TFicheroQRB in;
    ASSERT_TRUE(in.Abre(TStringNomFitx(f.c_str()), mfLectura | mfBinario));
    TMapa b(nullptr);
    ASSERT_TRUE(b.Lee_IMP_Binario(in, e)) << c.nombre << " " << e.c_str();
    EXPECT_EQ(in.Version, 12);
    EXPECT_EQ(in.PosActual(), n) << "the whole record is read";
    EXPECT_EQ(std::string(b.Bitmap.c_str()), std::string(m->Bitmap.c_str()));
    EXPECT_EQ(b.BitsPerPixel, 24);
    if (c.coordenadas == -1) continue;  // the record keeps degrees or UTM points only
    ASSERT_TRUE(b.Calcula_Proyecciones_Calibracion(e)) << e.c_str();
    // Offset and pixel polygon are taken out of the comparison: the offset is copied over, and the
    // pixel polygon of m is emptied, so that b passes only if it has none either. The polygon is
    // compared as coordinates below.
    b.Offset = m->Offset;
    m->ZonaUtil_BMP.Vacia(true);
    Compara_Calibracion(*m, b, c.nombre);
    EXPECT_EQ(b.ZonaUtil.Numero_Vertices(), m->ZonaUtil.Numero_Vertices());
    // Only the polygon row demands a value; for the others the field is compared with itself.
    EXPECT_EQ(b.ZonaUtil.tipo_linea, c.poligono ? 6 : b.ZonaUtil.tipo_linea);
  }
}

// Record bytes of a map, with a hook to change them before reading.
std::string Registro(TMapa& m) {
  TFicheroQRBdatos out(mfEscritura | mfBinario, 100);
  DString e;
  m.Guarda_IMP_Binario(out, e);
  int n = 0;
  // The buffer comes back as a new[] array that the caller must free. Building the string with an
  // explicit length keeps the zero bytes inside the record.
  unsigned char* b = out.Cierra_Retornando_Ptr(n);
  std::string r((const char*)b, n);
  delete[] b;
  return r;
}

// Reads into a map that is thrown away, for the result and the message alone. The text in e is not
// cleared here, so a caller that expects an empty message must empty it first.
bool Lee_Registro(const std::string& bytes, DString& e) {
  TFicheroQRBdatos in(mfLectura | mfBinario, bytes.data(), (int)bytes.size());
  TMapa b(nullptr);
  return b.Lee_IMP_Binario(in, e);
}

TEST_F(ChartIMP, BinaryRecordRefusesNewerVersionsTooManyPointsAndCutFiles) {
  auto m = Crea_Mapa(kMapas[0], dir.path());
  std::string r = Registro(*m);
  DString e;
  ASSERT_TRUE(Lee_Registro(r, e));

  std::string v13 = r;
  // The record opens with its version, low byte first, so changing this one byte turns 12 into 13.
  v13[0] = 13;
  EXPECT_FALSE(Lee_Registro(v13, e));
  EXPECT_EQ(std::string(e.c_str()), "Version Error 13");

  // The point count sits right before the three UTM points (36 bytes each), the text and the
  // two closing integers.
  size_t pos_n = r.size() - 3 * 36 - 3 - 8 - 4;
  // Confirms that pos_n, 108 + 3 + 8 + 4 = 123 bytes from the end, really is the count. If the
  // layout after the count changes, the test stops here instead of patching some other field.
  ASSERT_EQ((unsigned char)r[pos_n], 3);
  std::string mil = r;
  // The count is stored low byte first: 1001 is 0x3E9, so 0xE9 goes in the first byte and 0x03 in
  // the second, while the two upper bytes are already zero.
  mil[pos_n] = (char)(1001 & 0xFF);
  mil[pos_n + 1] = (char)(1001 >> 8);
  e = "";
  EXPECT_FALSE(Lee_Registro(mil, e));
  EXPECT_EQ(std::string(e.c_str()), "") << "more than 1,000 points fail without a message";

  // Cuts near the start, halfway through the four-byte point count, and inside the closing
  // integers: dropping 5 bytes removes the last one and one byte of the one before.
  for (size_t corte : {size_t(3), size_t(12), pos_n + 2, r.size() - 5}) {
    e = "";
    EXPECT_FALSE(Lee_Registro(r.substr(0, corte), e)) << corte;
  }
}

// Returns the path it was given, so that a file can be written within the call that reads it.
std::string Escribe(const std::string& f, const std::string& texto) {
  varno_test::WriteFile(f, texto);
  return f;
}

// The header is left open on purpose: each test may add keys such as ReqVersion and must then
// write the closing "</Header>" itself.
const char* const kCabecera =
    "Varnoxis MAP File\r\n<Header>\r\nProjection=0,UTM,30,N,\r\nCoordinates=0\r\nDatum=WGS 84\r\n";
const char* const kMapa = "<Map>\r\nBitmap=pic.png\r\nBitmapWidth=1000\r\nBitmapHeight=800\r\n</Map>\r\n";

TEST_F(ChartIMP, RequiredVersionUpToTheProgramsIsRead) {
  // 7.18 is the highest version accepted and 7.19 the first refused; "6" shows that a number
  // without a minor part is read too.
  for (auto c : {std::make_pair("7.18", true), std::make_pair("7.19", false), std::make_pair("6", true)}) {
    std::string t = std::string(kCabecera) + "ReqVersion=" + c.first + "\r\n</Header>\r\n" + kMapa +
                    "<Calibration>\r\nP0=0,0,30T,440000,4470000\r\nP1=1000,800,30T,450000,4460000\r\n"
                    "</Calibration>\r\n";
    TMapa m(nullptr);
    std::string r = Lee_IMP(m, Escribe(dir.file("v.imp"), t));
    if (c.second)
      EXPECT_EQ(r, "ok") << c.first;
    else
      EXPECT_EQ(r.rfind("ERROR m2 ", 0), 0u) << c.first << " " << r;
  }
}

TEST_F(ChartIMP, PointsInFileOrderAndSouthernNorthings) {
  // The numbers in P7 and P3 do not order the points; the lines do. The first northing, -2600000,
  // becomes -2600000 + 10000000 = 7400000, and the second is positive and stays. Both points keep
  // the southern zone of their own line, although the header names zone 30 N.
  std::string t = std::string(kCabecera) + "</Header>\r\n" + kMapa +
                  "<Calibration>\r\nP7=0,0,23K,330000,-2600000\r\nP3=1000,800,23K,340000,7390000\r\n"
                  "</Calibration>\r\n";
  TMapa m(nullptr);
  ASSERT_EQ(Lee_IMP(m, Escribe(dir.file("s.imp"), t)), "ok");
  EXPECT_FLOAT_EQ(m.Puntos[0].x, 0) << "P7 as the first line fills point 0";
  EXPECT_FLOAT_EQ(m.Puntos[1].x, 1000);
  EXPECT_DOUBLE_EQ(m.Puntos[0].coordenadas.y(), 7400000) << "a negative northing reads +10,000,000";
  EXPECT_TRUE(m.Puntos[0].coordenadas.zona.Es_Sur());
  EXPECT_DOUBLE_EQ(m.Puntos[1].coordenadas.y(), 7390000);
}

TEST_F(ChartIMP, GridPositionsPastTheUTMGridAreNoCalibration) {
  // Band D with a northing by the pole, as UTM points and as projected ones, with the datum
  // given or left to the program: refused alike, so that nothing reads that writes unreadable.
  const std::string puntos_utm = "P0=0,0,30D,440000,1000\r\nP1=1000,800,30D,450000,2000\r\n";
  struct Caso {
    std::string cabecera;
    const char* error;
  } casos[] = {
      {"Projection=0,UTM,30,N,\r\nCoordinates=0\r\n", "ERROR Map with wrong calibration points"},
      {"Projection=0,UTM,30,N,\r\nCoordinates=0\r\nDatum=WGS 84\r\n", "ERROR Map with wrong calibration points"},
      {"Projection=0,UTM,30,S,\r\nCoordinates=-1\r\n", "ERROR Error calculating coordinate point: 0"},
  };
  for (const Caso& c : casos) {
    // The header is put together here rather than taken from kCabecera, which always gives a datum
    // and UTM points.
    const std::string t = "Varnoxis MAP File\r\n<Header>\r\n" + c.cabecera + "</Header>\r\n" + kMapa + "<Calibration>\r\n" +
                          puntos_utm + "</Calibration>\r\n";
    TMapa m(nullptr);
    EXPECT_EQ(Lee_IMP(m, Escribe(dir.file("p.imp"), t)).rfind(c.error, 0), 0u) << c.cabecera;
  }
}

TEST_F(ChartIMP, MissingDatumAndRefusedProjections) {
  // No datum: the configured internal datum.
  std::string sin_datum =
      "Varnoxis MAP File\r\n<Header>\r\nProjection=1,Lat/Long,\r\nCoordinates=1\r\n</Header>\r\n" +
      std::string(kMapa) + "<Calibration>\r\nP0=0,0,A,2.0,41.0\r\nP1=1000,800,A,2.2,40.9\r\n</Calibration>\r\n";
  TMapa a(nullptr);
  ASSERT_EQ(Lee_IMP(a, Escribe(dir.file("a.imp"), sin_datum)), "ok");
  EXPECT_EQ(a.Datum, -1);

  // A refused projection: the ".prj" beside the file, then "default.prj" in its folder.
  std::string mala = sin_datum;
  // The 11 characters replaced are exactly "1,Lat/Long,"; the points and the rest of the file stay
  // valid, so only the projection can be refused.
  mala.replace(mala.find("1,Lat/Long,"), 11, "99,Nowhere,");
  std::string f = Escribe(dir.file("b.imp"), mala);
  TMapa b(nullptr);
  // The same file is read three times while companions are added: with none it fails, with
  // "default.prj" it becomes UTM, and with "b.prj" it becomes Lat/Long although "default.prj" is
  // still there, so the file's own companion wins.
  EXPECT_EQ(Lee_IMP(b, f).rfind("ERROR", 0), 0u);
  varno_test::WriteFile(dir.file("default.prj"),
                        "Projection UTM\nZone 31\nDatum WGS84\nZunits NO\nUnits METERS\nSpheroid WGS84\n"
                        "Xshift 0.0\nYshift 0.0\nParameters\n");
  TMapa c(nullptr);
  EXPECT_EQ(Lee_IMP(c, f), "ok");
  EXPECT_EQ(c.Proyeccion.Get_Proyeccion(), PROY_UTM);
  varno_test::WriteFile(dir.file("b.prj"), "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
                                             "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]]");
  TMapa d(nullptr);
  EXPECT_EQ(Lee_IMP(d, f), "ok");
  EXPECT_EQ(d.Proyeccion.Get_Proyeccion(), PROY_LATLON);
}

TEST_F(ChartIMP, MatrixKeyMakesThePointsOfAWorldFile) {
  // 10 m pixels from (440000, 4470000) at the top-left pixel's centre; then the same
  // picture with its y axis upwards (origin at the bottom-left corner's centre).
  for (const char* m : {"10 0 0 -10 440005 4469995", "10,0 0 0 10 440005 4461995"}) {
    std::string t = "Varnoxis MAP File\r\n<Header>\r\nProjection=0,UTM,30,N,\r\nCoordinates=-1\r\nDatum=WGS 84\r\n"
                    "</Header>\r\n" +
                    std::string(kMapa) + "<Calibration>\r\nMatrix=" + m + "\r\n</Calibration>\r\n";
    TMapa a(nullptr);
    ASSERT_EQ(Lee_IMP(a, Escribe(dir.file("m.imp"), t)), "ok") << m;
    ASSERT_TRUE(a.Crea_Matriz());
    vector2D esquina = a.Matriz_BMP_Proy * vector2D(0, 0);
    EXPECT_NEAR(esquina.x, 440000, 1e-6) << m;
    EXPECT_NEAR(esquina.y, 4470000, 1e-6) << m;
    // The far corner, again with y negated: 1000 pixels of 10 m east give 450000 and 800 pixels
    // south give 4470000 - 8000 = 4462000.
    vector2D lejos = a.Matriz_BMP_Proy * vector2D(1000, -800);
    EXPECT_NEAR(lejos.x, 450000, 1e-6) << m;
    EXPECT_NEAR(lejos.y, 4462000, 1e-6) << m;
  }
}

TEST_F(ChartIMP, OldTextForm) {
  // No header or keys: meaning goes by line position. After the picture come two points, each as
  // picture x, y, easting and northing, so 990, 780 lies at 450000, 4460000.
  std::string t =
      "old.png\r\n10\r\n20\r\n440000\r\n4470000\r\n990\r\n780\r\n450000\r\n4460000\r\n0\r\n"
      "1000\r\n800\r\n30T\r\n0\r\n0,UTM,30,N,\r\n30T\r\n";
  TMapa m(nullptr);
  ASSERT_EQ(Lee_IMP(m, Escribe(dir.file("old.imp"), t)), "ok");
  EXPECT_EQ(std::string(m.Bitmap.c_str()), dir.file("old.png"));
  EXPECT_EQ(m.BitmapWidth, 1000);
  EXPECT_EQ(m.Datum, 0);
  EXPECT_EQ(m.Puntos[1].coordenadas.zona.numero, 30);
  EXPECT_NEAR(m.Puntos[1].proyectado.x, 450000, 1e-6);

  TMapa v(nullptr);
  // One more line holding 3 is enough for a refusal, with "m1" in the message where the header
  // form has "m2". The last case ends after the tenth line and must fail as well.
  std::string nueva = t + "3\r\n";
  EXPECT_EQ(Lee_IMP(v, Escribe(dir.file("v3.imp"), nueva)).rfind("ERROR m1 ", 0), 0u);
  TMapa sin(nullptr);
  EXPECT_EQ(Lee_IMP(sin, Escribe(dir.file("nodatum.imp"), "old.png\r\n10\r\n20\r\n440000\r\n4470000\r\n990\r\n780\r\n"
                                                           "450000\r\n4460000\r\n0\r\n"))
                .rfind("ERROR", 0),
            0u);
}

TEST_F(ChartIMP, AMapThatIncludesItselfFails) {
  // Directly, and through a second file.
  Escribe(dir.file("self.imp"), std::string(kCabecera) + "</Header>\r\nFile=self.imp\r\n");
  Escribe(dir.file("a.imp"), std::string(kCabecera) + "</Header>\r\nFile=b.imp\r\n");
  Escribe(dir.file("b.imp"), std::string(kCabecera) + "</Header>\r\nFile=a.imp\r\n");
  for (const char* f : {"self.imp", "a.imp"}) {
    TMapa m(nullptr);
    DString e;
    EXPECT_FALSE(m.Lee(TStringNomFitx(dir.file(f).c_str()), e, nullptr)) << f;
    EXPECT_EQ(std::string(e.c_str()).rfind("Error reading submap: ", 0), 0u) << e.c_str();
  }
}

TEST_F(ChartIMP, BinaryLayersNestWithinTheDepthLimit) {
  // A layer inside a layer inside the map: read back whole.
  auto m = Crea_Mapa(kMapas[0], dir.path());
  m->SubMapas = new TVecSubMapas;
  auto capa = Crea_Mapa(kMapas[2], dir.path());
  capa->SubMapas = new TVecSubMapas;
  // release() gives up the unique_ptr's hold, so the layer is not destroyed at the end of the
  // statement while the list still refers to it.
  capa->SubMapas->mapas.Anyade(*Crea_Mapa(kMapas[1], dir.path()).release());
  m->SubMapas->mapas.Anyade(*capa.release());
  std::string r = Registro(*m);
  TFicheroQRBdatos in(mfLectura | mfBinario, r.data(), (int)r.size());
  TMapa b(nullptr);
  DString e;
  ASSERT_TRUE(b.Lee_IMP_Binario(in, e)) << e.c_str();
  ASSERT_TRUE(b.SubMapas);
  ASSERT_EQ(b.SubMapas->mapas.Numero(), 1);
  EXPECT_EQ(b.SubMapas->mapas[0].Proyeccion.Get_Proyeccion(), PROY_LATLON);
  ASSERT_TRUE(b.SubMapas->mapas[0].SubMapas);
  EXPECT_EQ(b.SubMapas->mapas[0].SubMapas->mapas.Numero(), 1);

  // Layers nested deeper than the limit are refused.
  TMapa hondo(nullptr);
  TMapa* ultimo = &hondo;
  // The loop includes the limit itself, so it builds Profundidad_Maxima + 1 nested layers, one
  // more than allowed. Each turn hangs the new layer inside the previous one.
  for (int i = 0; i <= TLecturaSubmapa::Profundidad_Maxima; i++) {
    ultimo->SubMapas = new TVecSubMapas;
    TMapa* nueva = Crea_Mapa(kMapas[0], dir.path()).release();
    ultimo->SubMapas->mapas.Anyade(*nueva);
    ultimo = nueva;
  }
  // The outer map is a bare TMapa that did not go through Crea_Mapa, so its projection is set by
  // hand before it is written.
  hondo.Proyeccion.Set_Proyeccion(PROY_LATLON);
  std::string rh = Registro(hondo);
  TFicheroQRBdatos in2(mfLectura | mfBinario, rh.data(), (int)rh.size());
  TMapa c(nullptr);
  EXPECT_FALSE(c.Lee_IMP_Binario(in2, e));
  EXPECT_EQ(std::string(e.c_str()).rfind("Error reading submap: ", 0), 0u) << e.c_str();
}

TEST_F(ChartIMP, LayersAreWrittenAsALayerList) {
  TMapa m(nullptr);
  m.nombre = dir.file("capas.imp").c_str();
  m.Proyeccion.Set_Proyeccion(PROY_LATLON);
  m.SubMapas = new TVecSubMapas;
  TMapa* imp = new TMapa(&m);
  imp->nombre = dir.file("sub/a.imp").c_str();
  // A value that must not reach the text: the final check looks for "50.000" anywhere in it, while
  // the 25.5 of the other layer is written with three decimals.
  imp->MaxZoomLevel = 50;
  m.SubMapas->mapas.Anyade(*imp);
  TMapa* mpv = new TMapa(&m);
  mpv->nombre = dir.file("b.mpv").c_str();
  mpv->MaxZoomLevel = 25.5f;
  m.SubMapas->mapas.Anyade(*mpv);
  DString t, e;
  TFicheroQRBdatos out(mfEscritura | mfTexto | mfSinBOM, 1000);
  ASSERT_TRUE(m.Guarda_IMP2(out, e));
  int n = 0;
  std::unique_ptr<unsigned char[]> b(out.Cierra_Retornando_Ptr(n));
  std::string texto((const char*)b.get(), n);
  EXPECT_EQ(texto.find("<Map>"), std::string::npos) << "no map section for a map with layers";
  size_t v = texto.find("\r\n<VeltaroLayers>");
  // The searches below start at this position, so the File entries count only when they follow the
  // opening of the layer list.
  ASSERT_NE(v, std::string::npos) << texto;
  EXPECT_NE(texto.find("File=\"sub/a.imp\"", v), std::string::npos) << texto;
  EXPECT_NE(texto.find("File=\"b.mpv\" MaxZoomLevel=\"25.500\"", v), std::string::npos) << texto;
  EXPECT_EQ(texto.find("50.000"), std::string::npos) << "IMP layers keep their own zoom range";
}

TEST_F(ChartIMP, AMapWithoutPictureOrFileFails) {
  TMapa m(nullptr);
  EXPECT_EQ(Lee_IMP(m, Escribe(dir.file("n.imp"), std::string(kCabecera) + "</Header>\r\n")),
            "ERROR Map does not specify a image file name.");
  TMapa x(nullptr);
  // A file that does not exist fails with a message and leaves the picture name empty.
  EXPECT_EQ(Lee_IMP(x, dir.file("missing.imp")).rfind("ERROR", 0), 0u);
  EXPECT_EQ(std::string(x.Bitmap.c_str()), "");
}

}  // namespace
