// NTv2 grids: header checks, the bounds a sub-grid serves, bilinear shifts, nested sub-grids.
#include "MotorVarno/coordenadas/rejilla_ntv2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MotorVarno/coordenadas/punto_grados.h"
#include "rejilla_ntv2_prueba.h"
#include "support/TestSupport.h"

using rejilla_prueba::SubRejilla;

namespace {

// Shifts linear in the node indices, so bilinear interpolation is exact anywhere.
void Lineal(int i, int j, float& dlat, float& dlon) {
  dlat = 1 + 0.5f * i + 0.25f * j;
  dlon = -2 + 0.125f * i + 0.375f * j;
}

// 1E..3E, 40N..42N, one-degree nodes.
SubRejilla Basica() { return {40, 42, 3, 1, 1, Lineal}; }

struct Rejilla {
  varno_test::TempDir dir;
  TDatumFileNTV2 g;
  bool leida;
  DString error;
  explicit Rejilla(const std::string& bytes) {
    varno_test::WriteFile(dir.file("t.gsb"), bytes);
    leida = g.Lee(TStringNomFitx(dir.file("t.gsb").c_str()), error);
  }
};

}  // namespace

TEST(RejillaNTV2, HeaderIsCheckedAndOnlyItIsReadAtFirst) {
  Rejilla buena(rejilla_prueba::Fichero({Basica()}, "ED50", "WGS 84"));
  EXPECT_TRUE(buena.leida);
  EXPECT_STREQ(buena.g.sistema_origen.c_str(), "ED50");
  EXPECT_STREQ(buena.g.sistema_destino.c_str(), "WGS 84");
  EXPECT_STREQ(buena.g.tipo_gs.c_str(), "SECONDS");
  EXPECT_EQ(buena.g.num_subrejillas, 1);
  EXPECT_EQ(buena.g.subrejillas.Numero(), 0);

  Rejilla primero_mal(rejilla_prueba::Fichero({Basica()}, "ED50", "WGS84", "NUM_FILE"));
  EXPECT_FALSE(primero_mal.leida);
  EXPECT_TRUE(primero_mal.g.inutilizable);
  Rejilla sin_subrejillas(rejilla_prueba::Overview(0, "ED50", "WGS84"));
  EXPECT_FALSE(sin_subrejillas.leida);
  Rejilla truncada(rejilla_prueba::Fichero({Basica()}).substr(0, 100));
  EXPECT_FALSE(truncada.leida);
  for (const Rejilla* r : {&primero_mal, &sin_subrejillas, &truncada})
    EXPECT_STREQ(r->error.c_str(), "Error reading t.gsb");

  TDatumFileNTV2 falta;
  DString error;
  EXPECT_FALSE(falta.Lee(TStringNomFitx("/no/such/dir/grid.gsb"), error));
  EXPECT_STREQ(error.c_str(), "Error opening grid.gsb");
  TPuntoGrados p(2, 41);
  EXPECT_FALSE(falta.Convert(p, true));
}

// A node that is not a number (a damaged file) gives no conversion there, so the caller
// falls back to its formulas instead of carrying a NaN into every coordinate.
TEST(RejillaNTV2, NodesThatAreNoNumbersShiftNothing) {
  SubRejilla s = Basica();
  s.nodo = [](int i, int j, float& dlat, float& dlon) {
    Lineal(i, j, dlat, dlon);
    if (i == 0 && j == 0) dlat = std::nanf("");
  };
  Rejilla r(rejilla_prueba::Fichero({s}));
  ASSERT_TRUE(r.leida);
  TPuntoGrados cerca(2.5, 40.5), lejos(1.5, 41.5);
  EXPECT_FALSE(r.g.Convert(cerca, true));
  EXPECT_EQ(cerca.x, 2.5);
  EXPECT_EQ(cerca.y, 40.5);
  EXPECT_TRUE(r.g.Convert(lejos, true));
}

TEST(RejillaNTV2, BilinearShiftWithinBoundsOnly) {
  Rejilla r(rejilla_prueba::Fichero({Basica()}));
  ASSERT_TRUE(r.leida);
  struct Caso {
    double lon, lat;
    bool ok;
    double fx, fy;  // node coordinates of the point (from the east, from the south)
  } casos[] = {
      {2.4, 40.7, true, 0.6, 0.7},
      {3, 40, true, 0, 0},     // south-east corner: the node values there
      {1.5, 40, true, 1.5, 0},  // on the southern bound
      {3, 41.5, true, 0, 1.5},  // on the eastern bound
      {2, 42, false, 0, 0},     // northern bound: last row
      {1, 41, false, 0, 0},     // western bound: last column
      {0.5, 41, false, 0, 0},   // outside
      {2, 39.9, false, 0, 0},
  };
  for (const Caso& c : casos) {
    TPuntoGrados p(c.lon, c.lat, 123.5f);
    ASSERT_EQ(r.g.Convert(p, true), c.ok) << c.lon << " " << c.lat;
    if (!c.ok) {
      EXPECT_EQ(p.x, c.lon);
      EXPECT_EQ(p.y, c.lat);
      continue;
    }
    double dlat = 1 + 0.5 * c.fx + 0.25 * c.fy, dlon_oeste = -2 + 0.125 * c.fx + 0.375 * c.fy;
    EXPECT_NEAR(p.y, c.lat + dlat / 3600, 1e-12);
    EXPECT_NEAR(p.x, c.lon - dlon_oeste / 3600, 1e-12);
    EXPECT_EQ(p.altura, 123.5f);
  }
  EXPECT_EQ(r.g.subrejillas.Numero(), 1);

  // The inverse is one step back: it misses the start by the change of the shift between the
  // two positions (0.5" per degree here, over a 1.7" step).
  TPuntoGrados p(2.4, 40.7);
  ASSERT_TRUE(r.g.Convert(p, true));
  ASSERT_TRUE(r.g.Convert(p, false));
  EXPECT_NEAR(p.x, 2.4, 2e-7);
  EXPECT_NEAR(p.y, 40.7, 2e-7);
  EXPECT_NE(p.y, 40.7);
}

TEST(RejillaNTV2, FirstContainingSubGridWinsAndBadSubGridsDisableTheFile) {
  SubRejilla padre = Basica();
  SubRejilla hija{40.5, 41, 2.5, 2, 0.25, [](int, int, float& dlat, float& dlon) {
                    dlat = 100;
                    dlon = 100;
                  }};
  Rejilla r(rejilla_prueba::Fichero({padre, hija}));
  TPuntoGrados p(2.25, 40.75);
  ASSERT_TRUE(r.g.Convert(p, true));
  EXPECT_LT(std::fabs(p.y - 40.75) * 3600, 10);  // the parent's shift, not the child's 100"
  EXPECT_EQ(r.g.subrejillas.Numero(), 2);

  SubRejilla corta = Basica();
  corta.nodos_menos = 1;
  Rejilla mala(rejilla_prueba::Fichero({corta}));
  ASSERT_TRUE(mala.leida);
  TPuntoGrados q(2.4, 40.7);
  EXPECT_FALSE(mala.g.Convert(q, true));
  EXPECT_TRUE(mala.g.inutilizable);
  EXPECT_EQ(mala.g.subrejillas.Numero(), 0);
}
