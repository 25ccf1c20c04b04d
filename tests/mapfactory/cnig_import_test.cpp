// The topographic sheet table "hojas.txt": reading, lookups, band tests and the use report.
#include "mapfactory/cnig_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/geometria/rect4d.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "support/TestSupport.h"

namespace {

// Points given in metres east (x) and north (y) of 40 N 3 W, on the 6371 km sphere.
TPuntoCoord En_Metros(double x, double y) {
  // A degree of latitude is 6371000 * pi / 180, about 111,195 m, so 1000 m north adds about 0.009
  // degrees. A degree of longitude is shorter by the cosine of the latitude. The cosine of 40
  // serves for every point, which errs by less than a thousandth over the 3 km these tests span.
  const double m_grado = 6371000.0 * 3.14159265358979323846 / 180;
  TPuntoCoord p;
  p.lat = TPuntoCoord::Codifica(40 + y / m_grado);
  p.lon = TPuntoCoord::Codifica(-3 + x / (m_grado * std::cos(40 * 3.14159265358979323846 / 180)));
  return p;
}

// A piece of n points from (x0, y0) to (x1, y1), of that layer.
void Pieza(TCjtoPolilineasCoords& c, int capa, double x0, double y0, double x1, double y1, int n = 4) {
  auto* l = new TPolilineaCoords(&c);
  l->tipo_linea = TIPO_LINEA_LINEA;
  l->capa_id = capa;
  // Both ends are included because i / (n - 1) runs from 0 to 1: four points from 0 to 1000 m fall
  // at 0, 333.3, 666.7 and 1000. n must be at least 2, as a single point would divide zero by
  // zero.
  for (int i = 0; i < n; i++) l->Anyade_Punto(En_Metros(x0 + (x1 - x0) * i / (n - 1), y0 + (y1 - y0) * i / (n - 1)));
  c.Anyade_Linea(*l);
}

// Expected state after the join: how many entities remain, then the point count and line type of
// the first one alone.
struct ResultadoRios {
  int entidades, puntos0, tipo0;
};

// Each case fills a new set through a function without captures, joins it and looks at entity 0.
// Joined pieces keep all their points, even the two that almost coincide at a joint, so the
// expected counts are plain sums of the pieces' points.
TEST(RiosCnig, TouchingPiecesChainAndClosedOnesBecomePolygons) {
  struct Caso {
    const char* nombre;
    void (*monta)(TCjtoPolilineasCoords&);
    ResultadoRios r;
  } casos[] = {
      {"a-b, b-c, c-d give a-d", [](TCjtoPolilineasCoords& c) {
         // Gaps of 0.3 m and 0.2 m between three different layers, 271, 282 and 287: a differing
         // layer does not prevent the chain. 3 pieces of 4 points give 12.
         Pieza(c, 271, 0, 0, 0, 1000);
         Pieza(c, 282, 0, 1000.3, 0, 2000);
         Pieza(c, 287, 0, 2000.2, 0, 3000);
       }, {1, 12, TIPO_LINEA_LINEA}},
      {"a junction is not extended", [](TCjtoPolilineasCoords& c) {
         // The first piece's end has two candidates, both about 0.28 m away, so there is no single
         // continuation and all three pieces stay apart with their 4 points.
         Pieza(c, 271, 0, 0, 0, 1000);
         Pieza(c, 271, 0.2, 1000.2, 500, 2000);
         Pieza(c, 271, -0.2, 1000.2, -500, 2000);
       }, {3, 4, TIPO_LINEA_LINEA}},
      {"30 m joins through the 50 m tries", [](TCjtoPolilineasCoords& c) {
         // A gap of 30 m is far wider than the 0.3 m of the touching cases, yet it still closes: 4
         // + 4 = 8 points in one line.
         Pieza(c, 271, 0, 0, 0, 1000);
         Pieza(c, 271, 0, 1030, 0, 2000);
       }, {1, 8, TIPO_LINEA_LINEA}},
      {"a piece closed from the start is a polygon, not extended", [](TCjtoPolilineasCoords& c) {
         // All four points of this piece coincide, so its start is its end. It turns into a
         // polygon and keeps its 4 points instead of taking in the neighbour 0.3 m away.
         Pieza(c, 271, 0, 0, 0, 0);
         Pieza(c, 271, 0, 0.3, 0, 800, 3);  // touches it, but three points never extend
       }, {2, 4, TIPO_LINEA_POLIGONO}},
      {"two pieces of a loop give one polygon", [](TCjtoPolilineasCoords& c) {
         // The second piece runs back to 0.3 m from where the first began. After the join the ends
         // meet, so the type becomes polygon; the 8 points show that no closing point is added.
         Pieza(c, 271, 0, 0, 0, 1000);
         Pieza(c, 271, 0, 1000.3, 0, 0.3);
       }, {1, 8, TIPO_LINEA_POLIGONO}},
      {"ends 40 m apart after the join: a polygon", [](TCjtoPolilineasCoords& c) {
         // After the join at (600, 600) the free ends are (0, 0) and (0, 40). This case and the
         // next one, with 60 m, bracket the distance under which a line counts as closed.
         Pieza(c, 271, 0, 0, 600, 600);
         Pieza(c, 271, 600, 600.3, 0, 40);
       }, {1, 8, TIPO_LINEA_POLIGONO}},
      {"ends 60 m apart: still a line", [](TCjtoPolilineasCoords& c) {
         Pieza(c, 271, 0, 0, 600, 600);
         Pieza(c, 271, 600, 600.3, 0, 60);
       }, {1, 8, TIPO_LINEA_LINEA}},
      {"three points: not extended, but joined into a longer piece", [](TCjtoPolilineasCoords& c) {
         // The three-point piece comes first in the set but cannot start a chain. The four-point
         // piece takes it in instead, giving 3 + 4 = 7 points in the one entity left.
         Pieza(c, 271, 0, 0, 0, 1000, 3);
         Pieza(c, 271, 0, 1000.3, 0, 2000);
       }, {1, 7, TIPO_LINEA_LINEA}},
      {"water areas are joined, other layers never", [](TCjtoPolilineasCoords& c) {
         // Layer 16 joins the river of layer 271 into 8 points. Layer 100 starts 0.3 m from the
         // river's other end, close enough to touch, and still remains a second entity.
         Pieza(c, 271, 0, 0, 0, 1000);
         Pieza(c, 16, 0, 1000.3, 0, 2000);
         Pieza(c, 100, 0, -0.3, 0, -1000);
       }, {2, 8, TIPO_LINEA_LINEA}},
  };
  for (const Caso& k : casos) {
    TCjtoPolilineasCoords c(nullptr);
    k.monta(c);
    CNIG_Unir_Rios(c, nullptr);
    // A wrong count must stop the test here, since the checks below read entity 0.
    ASSERT_EQ(c.lineas.Numero(), k.r.entidades) << k.nombre;
    EXPECT_EQ(c.lineas[0].Numero_Puntos(), k.r.puntos0) << k.nombre;
    EXPECT_EQ(c.lineas[0].tipo_linea, k.r.tipo0) << k.nombre;
  }
  // With no lines at all both operations must return and leave the set empty, whether or not the
  // second argument of the join is null.
  TCjtoPolilineasCoords vacio(nullptr);
  CNIG_Unir_Rios(vacio, "any");
  CNIG_Separa_Alineacion_Arboles(vacio);
  EXPECT_EQ(vacio.lineas.Numero(), 0);
}

TEST(RiosCnig, EachTreeOfAnAlignmentBecomesAPointAfterTheSet) {
  TCjtoPolilineasCoords c(nullptr);
  // Five points over 400 m stand 100 m apart, and each of them is one tree.
  Pieza(c, 318, 0, 0, 400, 0, 5);
  c.lineas[0].nombre = "Chopos";
  // A second line of another layer shows two things: it is not split, and the new points come
  // after the whole set rather than right after their own line.
  Pieza(c, 271, 0, 0, 0, 100);
  CNIG_Separa_Alineacion_Arboles(c);
  // 2 lines plus 5 trees. The trees take the indices 2 to 6, so tree i belongs to point i - 2 of
  // the line.
  ASSERT_EQ(c.lineas.Numero(), 7);
  EXPECT_EQ(c.lineas[0].Numero_Puntos(), 5) << "the line stays";
  for (int i = 2; i < 7; i++) {
    const TPolilineaCoords& a = c.lineas[i];
    EXPECT_EQ(a.capa_id, 318);
    EXPECT_STREQ(a.nombre.c_str(), "Chopos");
    ASSERT_EQ(a.Numero_Puntos(), 1);
    // Comparing longitudes is enough to tell the trees apart, because the line runs due east and
    // its points differ in longitude alone.
    EXPECT_EQ(a.Punto(0).lon, c.lineas[0].Punto(i - 2).lon);
  }
}

TEST(HojasCnig, TheTableReadsItsColumnsAsTheirRulesSay) {
  varno_test::TempDir d;
  // The rows mix CRLF and LF ends, leading blanks, doubled tabs and two to seven columns. 0303B1
  // comes twice and still takes a second row, which makes six rows of five codes; 0909A1 lies
  // behind the empty line and is not read.
  varno_test::WriteFile(d.file("hojas.txt"),
                        "0303B1\t30\r\n"
                        "  0404A1xx\t\t29\t40.0\t40.2\t-3.5\t-3.2\t28.7\n"
                        "0505A1\t29\t40.0\t40.2\t-15.2\t-15.0\n"
                        "0606A1\t28\t40.0\t40.2\t-15.2\t-15.0\t26\n"
                        "0707A1\t31\t0.5\t0.7\t1\t2\t32\n"
                        "0303B1\t27\n"
                        "\n"
                        "0909A1\t30\n");
  THusoHojasCnig t;
  ASSERT_TRUE(t.Lee(d.path().c_str()));
  ASSERT_EQ(t.Hojas().Numero(), 6) << "an empty line ends the table";
  struct Caso {
    const char* fichero;
    int indice, planim, altim;
    bool rect;
    double lat1, lon1;
  } casos[] = {
      {"X0303B1.d01.dgn", 0, 30, 30, false, 0, 0},     // two columns; the first of a repeated code
      {"x0404a1.dgn", 1, 29, 28, true, 40.0, -3.5},   // 28.7 truncated; the code cut to six
      {"Z0505A1.dgn", 2, 30, 29, false, 0, -15.2},    // western sheet of zone 29: zone 30, no extent
      {"Z0606A1.dgn", 3, 28, 28, true, 40.0, -15.2},  // zone 28 stays; 26 is no altimetry zone
      {"Z0707A1.dgn", 4, 31, 31, false, 0.5, 1},      // latitude 1 not above 1: no extent
      {"Z0808A1.dgn", -1, -1, -1, false, 0, 0},
  };
  for (const Caso& c : casos) {
    // The lookup takes a file name: it drops the first letter, ignores case and cuts at six
    // characters, so "x0404a1.dgn" finds 0404A1. A code that is not in the table gives -1 here and
    // for both zones below.
    EXPECT_EQ(t.BuscaHoja(c.fichero), c.indice) << c.fichero;
    EXPECT_EQ(t.HayRect(c.fichero), c.rect) << c.fichero;
    // The flag picks the zone: true the altimetry one, false the planimetry one. Without a valid
    // last column the altimetry zone equals the one in the second column.
    EXPECT_EQ(t.GetUsoCnig(c.fichero, true), c.altim) << c.fichero;
    EXPECT_EQ(t.GetUsoCnig(c.fichero, false), c.planim) << c.fichero;
    // An index of -1 must not reach the row access below.
    if (c.indice < 0) continue;
    // A row without an extent can still hold coordinates: 0505A1 has latitude 0 but keeps the
    // -15.2 it read, and 0707A1 keeps 0.5 and 1. HayRect is therefore the test for an extent, not
    // a look for zeros.
    EXPECT_DOUBLE_EQ(t.Hojas()[c.indice].lat1, c.lat1) << c.fichero;
    EXPECT_DOUBLE_EQ(t.Hojas()[c.indice].lon1, c.lon1) << c.fichero;
  }
  // The number is made of the code's four digits, and the leading zero goes: "0303" gives 303.
  EXPECT_EQ(THusoHojasCnig::GetNumHoja("X0303B1.d01.dgn"), 303);
  // The first letter is dropped, then six characters are kept and put in upper case:
  // "a1234bcdef.dgn" becomes "1234BC".
  EXPECT_STREQ(THusoHojasCnig::Clave("a1234bcdef.dgn").c_str(), "1234BC");

  varno_test::TempDir otra;
  varno_test::WriteFile(otra.file("hojas.txt"), "0101A1\t30\n0202A1\n0303A1\t30\n");
  THusoHojasCnig corta;
  try {
    // Errors are thrown as plain C strings, so the handler has to catch const char*; a handler for
    // std::exception would not see them.
    corta.Lee(otra.path().c_str());
    ADD_FAILURE() << "a one-column line is refused";
  } catch (const char* e) {
    EXPECT_STREQ(e, "Error!!!");
  }
  // The row read before the bad line stays in the table, and the good line after it is never
  // reached.
  EXPECT_EQ(corta.Hojas().Numero(), 1);
  try {
    THusoHojasCnig().Lee(d.file("none").c_str());
    ADD_FAILURE();
  } catch (const char* e) {
    EXPECT_STREQ(e, "Error en hojas.txt");
  }
}

TEST(HojasCnig, BandsMeetOverlappingSheetsAndUnusedSheetsAreReported) {
  varno_test::TempDir d;
  // Sheet 0001A1 spans latitudes 40.0 to 40.2, 0002A1 the taller 39.0 to 41.0 and 0003A1 lies
  // north of both; 0004A1 has a zone but no extent.
  varno_test::WriteFile(d.file("hojas.txt"),
                        "0001A1\t30\t40.0\t40.2\t-3.5\t-3.2\n"
                        "0002A1\t30\t39.0\t41.0\t-3.5\t-3.2\n"
                        "0003A1\t30\t41.0\t41.2\t-3.5\t-3.2\n"
                        "0004A1\t30\n");
  THusoHojasCnig t;
  t.Lee(d.path().c_str());
  struct Caso {
    const char* hoja;
    double latA, latB, lonA, lonB;
    bool corta;
  } casos[] = {
      {"X0001A1.dgn", 39.9, 40.1, -4, 0, true},
      {"X0002A1.dgn", 39.9, 40.1, -4, 0, true},   // a sheet taller than the band meets it
      {"X0002A1.dgn", 39.9, 40.1, -3.4, -3.3, true},
      {"X0003A1.dgn", 39.9, 40.1, -4, 0, false},
      {"X0001A1.dgn", 39.9, 40.1, 0, 1, false},
      {"X0004A1.dgn", -90, 90, -180, 180, true},  // no extent: its zero coordinates are tested
      {"X0009A1.dgn", -90, 90, -180, 180, false},
  };
  // The sheet and the band meet when they overlap in latitude and in longitude. For 0002A1 no edge
  // of the sheet lies inside the band 39.9 to 40.1, so a test of the sheet's corners alone would
  // miss it. An unknown sheet does not meet even a band over the whole globe.
  for (const Caso& c : casos)
    EXPECT_EQ(t.MapaRectOk(c.hoja, c.latA, c.latB, c.lonA, c.lonB), c.corta) << c.hoja << " " << c.latA;

  // Asking for a sheet's zone is what marks it as used, separately for planimetry and altimetry.
  // The band tests above leave no mark, which is why 0003A1 and 0004A1 appear in both lists of the
  // report.
  t.GetUsoCnig("X0001A1.dgn", false);
  t.GetUsoCnig("X0002A1.dgn", true);
  TRect4d r;
  // Two opposite corners are enough here; x is the longitude and y the latitude.
  r.esquina[0] = vector2D(-1.0, 42.0);
  r.esquina[2] = vector2D(-0.5, 42.5);
  t.Set_Rect_Mapa("X0004A1.dgn", r);
  // A sheet missing from the table is ignored, and the reports below do not gain a 0009A1.
  t.Set_Rect_Mapa("X0009A1.dgn", r);
  EXPECT_TRUE(t.HayRect("X0004A1.dgn"));
  {
    // The inner block ends the life of the writer before the file is read back.
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(d.file("uso.txt").c_str()), mfEscritura | mfBinario));
    t.Reporta_Uso(f);
  }
  // Every code is followed by a comma, the last one too, and each kind of map has a line of its
  // own ending in CRLF.
  EXPECT_EQ(varno_test::ReadFile(d.file("uso.txt")),
            "Hojas no encontradas PLANIM: 0002A1,0003A1,0004A1,\r\n"
            "Hojas no encontradas ALTIM: 0001A1,0003A1,0004A1,\r\n");
  // With these calls each of the four sheets has been asked for in both kinds. The second report
  // then omits even the headings and leaves an empty file.
  for (const char* h : {"X0002A1.dgn", "X0003A1.dgn", "X0004A1.dgn"}) t.GetUsoCnig(h, false);
  for (const char* h : {"X0001A1.dgn", "X0003A1.dgn", "X0004A1.dgn"}) t.GetUsoCnig(h, true);
  {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(d.file("uso2.txt").c_str()), mfEscritura | mfBinario));
    t.Reporta_Uso(f);
  }
  EXPECT_EQ(varno_test::ReadFile(d.file("uso2.txt")), "");

  t.GuardaRects();
  const std::string r1 = varno_test::ReadFile(d.file("hojasR.txt"));
  // The extent set from the corners comes out as latitudes first, 42.0 and 42.5, then longitudes,
  // -1.0 and -0.5, with seven decimals each.
  EXPECT_NE(r1.find("0004A1\t30\t42.0000000\t42.5000000\t-1.0000000\t-0.5000000\r\n"), std::string::npos) << r1;
  // A hojasR.txt that already exists is left alone, so a second save does not replace its content.
  varno_test::WriteFile(d.file("hojasR.txt"), "kept");
  t.GuardaRects();
  EXPECT_EQ(varno_test::ReadFile(d.file("hojasR.txt")), "kept");
}

}  // namespace

namespace {

// What the topographic writer hands the compiled map, one record per written copy.
struct EscritoCnig {
  int capa, indice, puntos, tipo;
  std::string nombre;
  // These hold limite1 and limite2 of the written copy, or -9999 when the copy carries no line
  // attributes.
  float cota, escala;
};

std::vector<EscritoCnig> Escribe_Cnig(TMapaVectorial& m, bool altimetria, bool con_rios, double tolerancia,
                                      int nivel1 = 0) {
  Registro_Iniciado();
  std::vector<EscritoCnig> r;
  TProyeccion p;
  p.Set_Proyeccion(PROY_MERCATOR);
  // The writer hands its output to this callback. The callback copies the values, name included,
  // so the records do not depend on the entity after the call returns.
  cnig::Guarda_Poligonos_MPVF(nullptr, m, nivel1, nivel1, -1, -1, nullptr, tolerancia, p, altimetria, con_rios, "m",
                              [&](TCjtoPolilineasCoords&, TPolilineaCoords& e, int i) {
                                r.push_back({e.capa_id, i, e.Numero_Puntos(), e.tipo_linea, e.nombre.c_str(),
                                             e.Tiene_AttrLines() ? e.attr.limite1 : -9999.f,
                                             e.Tiene_AttrLines() ? e.attr.limite2 : -9999.f});
                              });
  return r;
}

// An entity of that layer with an elevation (none below -9000) and a name.
TPolilineaCoords& Entidad_Cnig(TMapaVectorial& m, int capa, float cota, double largo = 500, int n = 4) {
  Pieza(m.cjto, capa, 0, 0, largo, 0, n);
  TPolilineaCoords& e = m.cjto.lineas[m.cjto.lineas.Numero() - 1];
  e.nombre = "N";
  // Asking for the attributes creates them, so this is done only when there is an elevation;
  // otherwise the entity must stay without any.
  if (cota > -9000) e.Act_AttrLines().limite1 = cota;
  return e;
}

}  // namespace

// At 400 one contour gives two copies, on 1061 and 1062, and at 500 a third on 1051. A line of
// layer 61 at 500 keeps its layer and adds just the 1051 copy. The label is the elevation without
// its fraction, 350 for 350.7.
TEST(EscritorCnig, ContoursGoToTheLayersOfTheirClassAndTheMapStaysAsItWas) {
  struct Caso {
    const char* nombre;
    int capa;
    float cota;
    bool altimetria;
    std::vector<int> capas;  // layers of the written copies, in order
    // Expected name of all the copies; it is not compared when the list of layers is empty.
    const char* etiqueta;
  } casos[] = {
      {"350 on 62", 62, 350, true, {63}, "350"},
      {"350 on 61", 61, 350.7f, true, {60}, "350"},
      {"400 on 62", 62, 400, true, {1061, 1062}, "400"},
      {"500 on 62", 62, 500, true, {1061, 1062, 1051}, "500"},
      {"500 on 61", 61, 500, true, {61, 1051}, "500"},
      {"an altimetry line at 0", 62, 0, true, {}, ""},
      {"a contour of 20 keeps its layer", 62, 20, true, {62}, "20"},
      {"planimetry 278 at 12", 278, 12, false, {278}, "-12"},
      {"planimetry 100 keeps its name", 100, 12, false, {100}, "N"},
      {"280 is never written", 280, -9999, false, {}, ""},
      {"280 moved to a contour layer is", 280, 450, true, {63}, "450"},
  };
  for (const Caso& k : casos) {
    TMapaVectorial m(nullptr);
    Entidad_Cnig(m, k.capa, k.cota);
    // The second pass would expose anything the first one left in the map: had the elevation of
    // the 278 line stayed at -12, it would now come out as 12.
    for (int pasada = 0; pasada < 2; pasada++) {
      const std::vector<EscritoCnig> r = Escribe_Cnig(m, k.altimetria, true, 0);
      ASSERT_EQ(r.size(), k.capas.size()) << k.nombre;
      for (size_t j = 0; j < r.size(); j++) {
        EXPECT_EQ(r[j].capa, k.capas[j]) << k.nombre;
        EXPECT_EQ(r[j].nombre, k.etiqueta) << k.nombre;
        EXPECT_EQ(r[j].puntos, 4) << k.nombre << ": tolerance 0 writes it as it is";
      }
      if (k.capa == 278) EXPECT_EQ(r[0].cota, -12.f) << "negated at every pass over the same map";
    }
    EXPECT_EQ(m.cjto.lineas[0].capa_id, k.capa) << k.nombre;
    EXPECT_STREQ(m.cjto.lineas[0].nombre.c_str(), "N") << k.nombre;
  }
}

TEST(EscritorCnig, ShortLinesRiversAndIndices) {
  TMapaVectorial m(nullptr);
  // Its 1 m is less than the tolerance of 2, while the next entity, with no length at all, is kept
  // as a point.
  Entidad_Cnig(m, 100, -9999, 1.0, 2);   // 0: 1 m, tolerance 2: dropped
  Entidad_Cnig(m, 100, -9999, 0.0, 2);   // 1: no length: a point
  Entidad_Cnig(m, 271, -9999);           // 2: a river
  Entidad_Cnig(m, 101, -9999, 500, 50);  // 3: a straight line of 50 points
  TPolilineaCoords& rotulo = Entidad_Cnig(m, 1050, -9999);  // 4: a label layer with its font
  rotulo.etiqueta.reset(new TEstiloEtiqueta());
  rotulo.etiqueta->tam = 100;
  // Entity 0 is dropped for its length and entity 2 because rivers are not wanted, which leaves 1,
  // 3 and 4.
  std::vector<EscritoCnig> r = Escribe_Cnig(m, false, false, 2.0);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].indice, 1);
  EXPECT_EQ(r[0].tipo, TIPO_LINEA_PUNTO);
  EXPECT_EQ(r[0].puntos, 1);
  EXPECT_EQ(r[1].indice, 3) << "skipped entities are counted";
  EXPECT_EQ(r[1].puntos, 2) << "simplified";
  EXPECT_EQ(r[2].capa, 1051);
  // 100 / 8 is 12.5, and the fraction is dropped.
  EXPECT_EQ(r[2].escala, 12.f) << "font size / 8";
  // Simplification works on the copy: the map's own line keeps its 50 points.
  EXPECT_EQ(m.cjto.lineas[3].Numero_Puntos(), 50);
  // With rivers kept, entities 1 to 4 are all written, so the river is the second record and the
  // label the fourth. Level 1 moves the label from 1051 to 1052.
  r = Escribe_Cnig(m, false, true, 2.0, 1);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[1].capa, 271) << "rivers when kept";
  EXPECT_EQ(r[3].capa, 1052) << "1050 above level 0";
}

TEST(EscritorCnig, StrokesCoverEveryRowOnce) {
  struct Caso {
    int ny, n;
    // First and last row of each stroke, both included. The strokes have ny / n + 1 rows in whole
    // numbers: 445 / 8 + 1 = 56, with 53 left for the last one, and 4 / 2 + 1 = 3, with one row
    // left.
    std::vector<std::pair<int, int>> trazos;
  } casos[] = {
      {445, 8, {{0, 55}, {56, 111}, {112, 167}, {168, 223}, {224, 279}, {280, 335}, {336, 391}, {392, 444}}},
      {4, 2, {{0, 2}, {3, 3}}},
      {10, 0, {{0, 9}}},  // below 1: one stroke
      {1, 8, {{0, 0}}},
  };
  for (const Caso& c : casos) EXPECT_EQ(cnig::Pinceladas(c.ny, c.n), c.trazos) << c.ny << " " << c.n;
}

// An area off the globe would ask for more cells than memory holds: the run stops before it
// looks at a folder or writes anything.
TEST(ImportaCnig, AnAreaOffTheGlobeIsRefused) {
  varno_test::TempDir d;
  for (const char* area : {"lat1=40\nlon1=-3072\nlat2=40.1\nlon2=-3\n", "lat1=89\nlon1=-3\nlat2=40\nlon2=-3.1\n",
                           "lat1=1e999\nlon1=-3\nlat2=40\nlon2=-3.1\n"}) {
    // The output folder is the folder of the input file, so anything the run wrote would show in
    // the listing at the end. 1e999 is beyond the range of a double, which ends near 1.8e308.
    varno_test::WriteFile(d.file("x.cnig_creator"), std::string(area) + "carpeta_output=" + d.path() + "\n");
    DString error;
    EXPECT_FALSE(cnig::Importa_CNIG(nullptr, d.file("x.cnig_creator").c_str(), error)) << area;
    EXPECT_STREQ(error.c_str(), "Coordenadas lat1/lon1/lat2/lon2 fuera de rango") << area;
  }
  EXPECT_EQ(varno_test::Run("ls '" + d.path() + "'").output, "x.cnig_creator\n");
}
