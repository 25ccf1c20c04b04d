// The logbook GPX against the GPX 1.1 schema and an independent reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/graficas/graficas_barras.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/tracks/volgps.h"
#include "support/TestSupport.h"

namespace {

// Three entries are made from an empty track and only the first gets points, so the file also
// holds two tracks without any. The book is written and that result asserted before either outside
// tool is asked for; then xmllint judges the structure and gpsbabel the values.
TEST(LibroVuelosGPXOracle, ValidGpxThatGpsbabelReads) {
  Carga_Tabla_Datums();
  Enlaza_Escritor_GPX();
  varno_test::TempDir dir;
  TLibro_de_Vuelos libro;
  DString error;
  int id = 0;
  TVolGPS vacio(nullptr);
  const TTempsLocal salida(2024, 7, 14, 12, 0, 0);
  for (int n = 0; n < 3; n++) ASSERT_TRUE(libro.Anyade(vacio, error, id, "m", &salida));
  TCabeceraVol& c = libro.Vuelos[0];
  // The ampersands and angle brackets here and in the URL are markup in XML; written unescaped
  // they would make the file malformed, and the schema check below would fail.
  c.Despegue = "Col & <Planfait>";
  c.URL = "https://example.org/f?id=1&x=2";
  const double pts[3][2] = {{45.871234, 6.213456}, {45.95, 6.4}, {-33.5, -70.25}};
  for (int i = 0; i < 3; i++) {
    // The fields hold the encoded form, not degrees, so each value passes through Codifica. The
    // third point is south and west, to show that both signs survive.
    c.Puntos[i].coord.lat = TPuntoCoord::Codifica(pts[i][0]);
    c.Puntos[i].coord.lon = TPuntoCoord::Codifica(pts[i][1]);
    c.Puntos[i].coord.altura = 1000 + i;
    c.Puntos[i].tiempo = TTemps(2024, 7, 14, 10, 5 * i, 0).Segs1970();
  }
  c.NumPuntos = 3;
  const std::string f = dir.file("libro.gpx");
  ASSERT_TRUE(libro.Guarda_Libro_GPX(TStringNomFitx(f.c_str()), error)) << error.c_str();
  VARNO_REQUIRE_TOOL("xmllint");
  const std::string xsd = varno_test::FixturesDir() + "/schemas/gpx-1.1.xsd";
  // xmllint exits with 0 only for a valid document; its messages go to the captured output, so a
  // failure shows the reason next to the file's text.
  auto val = varno_test::Run("xmllint --noout --nonet --schema '" + xsd + "' '" + f + "' 2>&1");
  EXPECT_EQ(val.status, 0) << val.output << varno_test::ReadFile(f);
  VARNO_REQUIRE_TOOL("gpsbabel");
  auto r = varno_test::Run("gpsbabel -t -i gpx -f '" + f + "' -o unicsv -F - 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* t : {"45.871234", "6.213456", "-33.500000", "-70.250000", "2024/07/14"})
    EXPECT_NE(r.output.find(t), std::string::npos) << t << "\n" << r.output;
}

TEST(LibroVuelosGPXOracle, GpxpyReadsTheFlightsAndTheirValues) {
  // Summer and winter departures of one zone, written in UTC.
  struct ZonaMadrid {
    // A copy, because the pointer getenv gives may stop being valid once setenv changes the
    // variable.
    std::string antes;
    bool habia = std::getenv("TZ") != nullptr;
    ZonaMadrid() {
      if (habia) antes = std::getenv("TZ");
      setenv("TZ", "Europe/Madrid", 1);
      tzset();
    }
    // Runs on each way out of the test, a failed ASSERT or the skip included. The variable is
    // removed when there was none before, since an empty TZ is read as UTC rather than as the
    // system's zone.
    ~ZonaMadrid() {
      if (habia) setenv("TZ", antes.c_str(), 1);
      else unsetenv("TZ");
      tzset();
    }
  } zona;
  Carga_Tabla_Datums();
  Enlaza_Escritor_GPX();
  varno_test::TempDir dir;
  const std::string py = "import gpxpy\n";
  varno_test::WriteFile(dir.file("p.py"), py);
  if (varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("p.py") + " 2>&1").status != 0)
    GTEST_SKIP() << "python3-gpxpy is not installed";
  TLibro_de_Vuelos libro;
  DString error;
  int id = 0;
  TVolGPS vacio(nullptr);
  // Madrid is two hours ahead of UTC in July and one in January, so 12:00 must be written as
  // 10:00Z and 09:30 as 08:30Z.
  const TTempsLocal salidas[2] = {TTempsLocal(2024, 7, 14, 12, 0, 0), TTempsLocal(2024, 1, 20, 9, 30, 0)};
  for (const TTempsLocal& t : salidas) ASSERT_TRUE(libro.Anyade(vacio, error, id, "m", &t));
  TCabeceraVol& c = libro.Vuelos[0];
  c.Despegue = "Planfait";
  c.DistRecorrida = 67890.5;
  c.Comentarios = "thermals";
  const double pts[2][2] = {{45.871234, 6.213456}, {-33.5, -70.25}};
  for (int i = 0; i < 2; i++) {
    c.Puntos[i].coord.lat = TPuntoCoord::Codifica(pts[i][0]);
    c.Puntos[i].coord.lon = TPuntoCoord::Codifica(pts[i][1]);
    c.Puntos[i].coord.altura = 1000 + i;
    c.Puntos[i].tiempo = TTemps(2024, 7, 14, 10, 5 * i, 0).Segs1970();
  }
  c.NumPuntos = 2;
  const std::string f = dir.file("libro.gpx");
  ASSERT_TRUE(libro.Guarda_Libro_GPX(TStringNomFitx(f.c_str()), error)) << error.c_str();
  // Per track: the points, then the logbook values found under its extensions.
  varno_test::WriteFile(dir.file("l.py"), R"(import sys, gpxpy
g = gpxpy.parse(open(sys.argv[1]))
for t in g.tracks:
    print('trk', t.name, t.description or '', sum(len(s.points) for s in t.segments))
    for s in t.segments:
        for p in s.points:
            print('pt %.6f %.6f %.1f %s' % (p.latitude, p.longitude, p.elevation, p.time.isoformat() if p.time else '-'))
    for e in t.extensions:
        v = e if e.tag.endswith('varnologbook') else None
        if v is None: continue
        kids = {k.tag.split('}')[-1]: k.text for k in v}
        print('vlb', v.get('place'), v.get('real_dist'), kids.get('starttime'))
)");
  auto r = varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("l.py") + " '" + f + "' 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  // The second entry was left bare: its empty description leaves two spaces after the name, and
  // its place prints as nothing, where an absent attribute would print None.
  EXPECT_EQ(r.output,
            "trk trailhubtrack thermals 2\n"
            "pt 45.871234 6.213456 1000.0 2024-07-14T10:00:00+00:00\n"
            "pt -33.500000 -70.250000 1001.0 2024-07-14T10:05:00+00:00\n"
            "vlb Planfait 67890.5 2024-07-14T10:00:00Z\n"
            "trk trailhubtrack  0\n"
            "vlb  0.0 2024-01-20T08:30:00Z\n")
      << r.output;
}

// A block font: each character a cell with its code's bits as marks, so that texts draw the
// same on every machine.
struct LetrasBarras {
  // The callbacks are set for the class and not for one drawing context, so this object must
  // outlive the painting, and its destructor takes them out again for the tests that follow.
  LetrasBarras() { IDC::SetFontFunctionCallbacks(Pinta, Mide, nullptr, this); }
  ~LetrasBarras() { IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr); }
  static TSizeIG Mide(void*, const char* t, int n, int, int) {
    if (n < 0) n = (int)std::strlen(t);
    return TSizeIG(n * 6, 10);
  }
  static bool Pinta(void*, IDC& dc, TColorIG color, TColorIG* fondo, DString& texto, TRectIG& r, int formato, int,
                    int, int) {
    TRasterizerQRB16s* ras = dc.Rasterizer();
    if (!ras) return false;
    const char* t = texto.c_str();
    const int n = (int)std::strlen(t);
    // With this bit the call only measures: it sets r to the text's size and draws nothing.
    if (formato & 1024) {
      r.right = r.left + n * 6;
      r.bottom = r.top + 10;
      return true;
    }
    if (fondo)
      for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++) ras->SetPixel(TPointIG(x, y), PixelDeColor(*fondo));
    // Bit b goes to column b & 1 and row b >> 1 as a 2 by 2 mark. 'A' is 65, bits 0 and 6, so its
    // marks start at (1, 1) and (1, 7) of its cell; the last possible mark ends at (5, 8), inside
    // the 6 by 10 that Mide reports.
    for (int i = 0; i < n; i++)
      for (int b = 0; b < 8; b++)
        if ((unsigned char)t[i] >> b & 1)
          for (int du = 0; du < 2; du++)
            for (int dv = 0; dv < 2; dv++)
              ras->SetPixel(TPointIG(r.left + i * 6 + 1 + (b & 1) * 3 + du, r.top + 1 + (b >> 1) * 2 + dv),
                            PixelDeColor(color));
    return true;
  }
};

// Four months of flights drawn in software equal the reviewed picture pixel for pixel.
// VARNO_ESCRIBE_FIXTURES=1 draws the picture again instead of comparing.
TEST(GraficasBarrasOracle, MonthlyBarsEqualTheReviewedPicture) {
  VARNO_REQUIRE_TOOL("compare");
  LetrasBarras letras;
  TLibro_de_Vuelos libro;
  DString error;
  int id = 0;
  TVolGPS vacio(nullptr);
  // March to June, with May empty: an empty month between flights must still get its bar, so four
  // are expected.
  const int por_mes[4] = {2, 5, 0, 3};
  for (int m = 0; m < 4; m++)
    for (int k = 0; k < por_mes[m]; k++) {
      const TTempsLocal t(2024, 3 + m, 1 + 3 * k, 11, 0, 0);
      ASSERT_TRUE(libro.Anyade(vacio, error, id, "m", &t));
    }
  TGraficasBarras g;
  TDatosGraficasBarras d;
  libro.Calcula_Graficas(g, d, nullptr);
  ASSERT_EQ(g.NumBarras, 4);
  g.Titulo = "Flights";  // the dictionary's name of the field is not this test's concern
  g.Pie = "2024";
  const int W = 400, H = 300;
  TDibIGrasterizable bmp;
  ASSERT_TRUE(bmp.Crea(W, -H));
  bmp.SetAllPixels(TColorIG(0xFFFFFF));
  g.Contexto.BeginPaint(bmp);
  g.Contexto.clientWidth = W;
  g.Contexto.clientHeight = H;
  g.Pinta();
  g.Contexto.EndPaint();
  std::string ppm = "P6\n" + std::to_string(W) + " " + std::to_string(H) + "\n255\n";
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) {
      const uint32_t c = bmp.GetPixel(x, y).color;  // 0xBBGGRR
      // PPM wants red first, and red is the low byte: 0x800000 is written as 0, 0, 128, a dark
      // blue.
      ppm += (char)(c & 0xFF);
      ppm += (char)(c >> 8 & 0xFF);
      ppm += (char)(c >> 16 & 0xFF);
    }
  const std::string dibujo = varno_test::BinaryDir() + "/tests/barras_libro.ppm";
  varno_test::WriteFile(dibujo, ppm);
  const std::string referencia = varno_test::FixturesDir() + "/graficas/barras_libro.png";
  const char* escribe = std::getenv("VARNO_ESCRIBE_FIXTURES");
  if (escribe && *escribe == '1') {
    // The word ok is echoed only when convert succeeds. The skip after it keeps a run that writes
    // the reference from counting as a comparison that passed.
    ASSERT_EQ(varno_test::Run("convert '" + dibujo + "' '" + referencia + "' && echo ok").output, "ok\n");
    GTEST_SKIP() << "reference written: " << referencia;
  }
  // compare prints the number of differing pixels on its error output.
  auto r = varno_test::Run("compare -metric AE '" + referencia + "' '" + dibujo + "' null: 2>&1");
  // Comparing the text and not a number also catches an unreadable reference, whose error message
  // is not 0.
  EXPECT_EQ(r.output, "0") << dibujo << " against " << referencia;
}

}  // namespace
