// The topographic sheet table "hojas.txt": reading, lookups, band tests and the use report.
#include "mapfactory/cnig_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/geometria/rect4d.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "support/TestSupport.h"

namespace {

// Points given in metres east (x) and north (y) of 40 N 3 W, on the 6371 km sphere.
TPuntoCoord En_Metros(double x, double y) {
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
  for (int i = 0; i < n; i++) l->Anyade_Punto(En_Metros(x0 + (x1 - x0) * i / (n - 1), y0 + (y1 - y0) * i / (n - 1)));
  c.Anyade_Linea(*l);
}

struct ResultadoRios {
  int entidades, puntos0, tipo0;
};

TEST(RiosCnig, TouchingPiecesChainAndClosedOnesBecomePolygons) {
  struct Caso {
    const char* nombre;
    void (*monta)(TCjtoPolilineasCoords&);
    ResultadoRios r;
  } casos[] = {
      {"a-b, b-c, c-d give a-d", [](TCjtoPolilineasCoords& c) {
         Pieza(c, 271, 0, 0, 0, 1000);
         Pieza(c, 282, 0, 1000.3, 0, 2000);
         Pieza(c, 287, 0, 2000.2, 0, 3000);
       }, {1, 12, TIPO_LINEA_LINEA}},
      {"a junction is not extended", [](TCjtoPolilineasCoords& c) {
         Pieza(c, 271, 0, 0, 0, 1000);
         Pieza(c, 271, 0.2, 1000.2, 500, 2000);
         Pieza(c, 271, -0.2, 1000.2, -500, 2000);
       }, {3, 4, TIPO_LINEA_LINEA}},
      {"30 m joins through the 50 m tries", [](TCjtoPolilineasCoords& c) {
         Pieza(c, 271, 0, 0, 0, 1000);
         Pieza(c, 271, 0, 1030, 0, 2000);
       }, {1, 8, TIPO_LINEA_LINEA}},
      {"a piece closed from the start is a polygon, not extended", [](TCjtoPolilineasCoords& c) {
         Pieza(c, 271, 0, 0, 0, 0);
         Pieza(c, 271, 0, 0.3, 0, 800, 3);  // touches it, but three points never extend
       }, {2, 4, TIPO_LINEA_POLIGONO}},
      {"two pieces of a loop give one polygon", [](TCjtoPolilineasCoords& c) {
         Pieza(c, 271, 0, 0, 0, 1000);
         Pieza(c, 271, 0, 1000.3, 0, 0.3);
       }, {1, 8, TIPO_LINEA_POLIGONO}},
      {"ends 40 m apart after the join: a polygon", [](TCjtoPolilineasCoords& c) {
         Pieza(c, 271, 0, 0, 600, 600);
         Pieza(c, 271, 600, 600.3, 0, 40);
       }, {1, 8, TIPO_LINEA_POLIGONO}},
      {"ends 60 m apart: still a line", [](TCjtoPolilineasCoords& c) {
         Pieza(c, 271, 0, 0, 600, 600);
         Pieza(c, 271, 600, 600.3, 0, 60);
       }, {1, 8, TIPO_LINEA_LINEA}},
      {"three points: not extended, but joined into a longer piece", [](TCjtoPolilineasCoords& c) {
         Pieza(c, 271, 0, 0, 0, 1000, 3);
         Pieza(c, 271, 0, 1000.3, 0, 2000);
       }, {1, 7, TIPO_LINEA_LINEA}},
      {"water areas are joined, other layers never", [](TCjtoPolilineasCoords& c) {
         Pieza(c, 271, 0, 0, 0, 1000);
         Pieza(c, 16, 0, 1000.3, 0, 2000);
         Pieza(c, 100, 0, -0.3, 0, -1000);
       }, {2, 8, TIPO_LINEA_LINEA}},
  };
  for (const Caso& k : casos) {
    TCjtoPolilineasCoords c(nullptr);
    k.monta(c);
    CNIG_Unir_Rios(c, nullptr);
    ASSERT_EQ(c.lineas.Numero(), k.r.entidades) << k.nombre;
    EXPECT_EQ(c.lineas[0].Numero_Puntos(), k.r.puntos0) << k.nombre;
    EXPECT_EQ(c.lineas[0].tipo_linea, k.r.tipo0) << k.nombre;
  }
  TCjtoPolilineasCoords vacio(nullptr);
  CNIG_Unir_Rios(vacio, "any");
  CNIG_Separa_Alineacion_Arboles(vacio);
  EXPECT_EQ(vacio.lineas.Numero(), 0);
}

TEST(RiosCnig, EachTreeOfAnAlignmentBecomesAPointAfterTheSet) {
  TCjtoPolilineasCoords c(nullptr);
  Pieza(c, 318, 0, 0, 400, 0, 5);
  c.lineas[0].nombre = "Chopos";
  Pieza(c, 271, 0, 0, 0, 100);
  CNIG_Separa_Alineacion_Arboles(c);
  ASSERT_EQ(c.lineas.Numero(), 7);
  EXPECT_EQ(c.lineas[0].Numero_Puntos(), 5) << "the line stays";
  for (int i = 2; i < 7; i++) {
    const TPolilineaCoords& a = c.lineas[i];
    EXPECT_EQ(a.capa_id, 318);
    EXPECT_STREQ(a.nombre.c_str(), "Chopos");
    ASSERT_EQ(a.Numero_Puntos(), 1);
    EXPECT_EQ(a.Punto(0).lon, c.lineas[0].Punto(i - 2).lon);
  }
}

TEST(HojasCnig, TheTableReadsItsColumnsAsTheirRulesSay) {
  varno_test::TempDir d;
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
    EXPECT_EQ(t.BuscaHoja(c.fichero), c.indice) << c.fichero;
    EXPECT_EQ(t.HayRect(c.fichero), c.rect) << c.fichero;
    EXPECT_EQ(t.GetUsoCnig(c.fichero, true), c.altim) << c.fichero;
    EXPECT_EQ(t.GetUsoCnig(c.fichero, false), c.planim) << c.fichero;
    if (c.indice < 0) continue;
    EXPECT_DOUBLE_EQ(t.Hojas()[c.indice].lat1, c.lat1) << c.fichero;
    EXPECT_DOUBLE_EQ(t.Hojas()[c.indice].lon1, c.lon1) << c.fichero;
  }
  EXPECT_EQ(THusoHojasCnig::GetNumHoja("X0303B1.d01.dgn"), 303);
  EXPECT_STREQ(THusoHojasCnig::Clave("a1234bcdef.dgn").c_str(), "1234BC");

  varno_test::TempDir otra;
  varno_test::WriteFile(otra.file("hojas.txt"), "0101A1\t30\n0202A1\n0303A1\t30\n");
  THusoHojasCnig corta;
  try {
    corta.Lee(otra.path().c_str());
    ADD_FAILURE() << "a one-column line is refused";
  } catch (const char* e) {
    EXPECT_STREQ(e, "Error!!!");
  }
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
  for (const Caso& c : casos)
    EXPECT_EQ(t.MapaRectOk(c.hoja, c.latA, c.latB, c.lonA, c.lonB), c.corta) << c.hoja << " " << c.latA;

  t.GetUsoCnig("X0001A1.dgn", false);
  t.GetUsoCnig("X0002A1.dgn", true);
  TRect4d r;
  r.esquina[0] = vector2D(-1.0, 42.0);
  r.esquina[2] = vector2D(-0.5, 42.5);
  t.Set_Rect_Mapa("X0004A1.dgn", r);
  t.Set_Rect_Mapa("X0009A1.dgn", r);
  EXPECT_TRUE(t.HayRect("X0004A1.dgn"));
  {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(d.file("uso.txt").c_str()), mfEscritura | mfBinario));
    t.Reporta_Uso(f);
  }
  EXPECT_EQ(varno_test::ReadFile(d.file("uso.txt")),
            "Hojas no encontradas PLANIM: 0002A1,0003A1,0004A1,\r\n"
            "Hojas no encontradas ALTIM: 0001A1,0003A1,0004A1,\r\n");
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
  EXPECT_NE(r1.find("0004A1\t30\t42.0000000\t42.5000000\t-1.0000000\t-0.5000000\r\n"), std::string::npos) << r1;
  varno_test::WriteFile(d.file("hojasR.txt"), "kept");
  t.GuardaRects();
  EXPECT_EQ(varno_test::ReadFile(d.file("hojasR.txt")), "kept");
}

}  // namespace
