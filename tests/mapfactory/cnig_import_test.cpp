// The topographic sheet table "hojas.txt": reading, lookups, band tests and the use report.
#include "mapfactory/cnig_import.h"

#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/geometria/rect4d.h"
#include "support/TestSupport.h"

namespace {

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
