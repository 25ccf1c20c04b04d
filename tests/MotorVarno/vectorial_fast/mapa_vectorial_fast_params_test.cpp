// The pyramid of a compiled map: the text form and the default computation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_params.h"
#include "support/TestSupport.h"

namespace {

// Takes longitude first, then latitude, both in degrees, and stores them in the encoded form that
// TPuntoCoord::Codifica returns.
TPuntoCoord Grados_Params(double lon, double lat) {
  TPuntoCoord c;
  c.lon = TPuntoCoord::Codifica(lon);
  c.lat = TPuntoCoord::Codifica(lat);
  return c;
}

// Holds just the grid of a level, so an expected pyramid can be written as a short list such as
// {{8, 8}, {2, 2}}.
struct Nivel_Params {
  int x, y;
};

std::vector<Nivel_Params> Rejillas(const TParamsCreateVect& p) {
  std::vector<Nivel_Params> r;
  for (auto& n : p.niveles) r.push_back({n.celdas_x, n.celdas_y});
  return r;
}

class ParamsCreateVect : public ::testing::Test {
 protected:
  // No test here writes m.mpvf itself: the path matters because a parameters file is looked up
  // beside it.
  TStringNomFitx Mapa() const { return TStringNomFitx(dir.file("m.mpvf").c_str()); }
  // About 1,000 km by 254 km on the equator.
  TRectCoord ancha{Grados_Params(0, 0), Grados_Params(9.0, 2.3)};
  TCapasPolilineas sin_capas;
  varno_test::TempDir dir;
};

TEST_F(ParamsCreateVect, TheDefaultPyramidDividesByThreeFromTheFinestLevel) {
  TParamsCreateVect p;
  // At 100 m/px and 250 pixels a cell, a cell spans 25,000 m: about 1,002 km gives 40 columns and
  // 254 km gives 10 rows. Integer division by three then yields 13 x 3 and 4 x 1.
  p.CalculaParams(Mapa(), ancha, 100, 100, sin_capas);
  ASSERT_EQ(p.niveles.size(), 3u);
  const std::vector<std::pair<int, int>> esperado = {{40, 10}, {13, 3}, {4, 1}};
  for (size_t i = 0; i < 3; i++) {
    EXPECT_EQ(p.niveles[i].celdas_x, esperado[i].first) << i;
    EXPECT_EQ(p.niveles[i].celdas_y, esperado[i].second) << i;
    EXPECT_EQ(p.niveles[i].bits, 12);
    // Each level starts exactly where the finer one ends, so the scale ranges leave no gap and no
    // overlap.
    if (i > 0) EXPECT_DOUBLE_EQ(p.niveles[i].escala_min, p.niveles[i - 1].escala_max);
  }
  EXPECT_DOUBLE_EQ(p.niveles[0].escala_min, 0);
  EXPECT_DOUBLE_EQ(p.niveles[0].escala_max, 100);
  // An intermediate level ends at the scale where its own cells are 250 pixels wide, here about
  // 308 m/px.
  EXPECT_NEAR(p.niveles[1].escala_max, ancha.Ancho() / 13 / 250, 1e-6);
  // The coarsest level doesn't end at its own 250-pixel scale, about 1,002 m/px, but is stretched
  // to 1,000,000.
  EXPECT_DOUBLE_EQ(p.niveles[2].escala_max, 1000000);
}

TEST_F(ParamsCreateVect, TheRequestedFinestScaleCountsFromFiveMetresPerPixel) {
  // 4.9 is no request: 1,000 km in one cell would need 4,000 m/px, so 100 m/px is taken
  // and the finest level gets 40 columns.
  TParamsCreateVect p;
  p.CalculaParams(Mapa(), ancha, 10, 4.9, sin_capas);
  ASSERT_FALSE(p.niveles.empty());
  EXPECT_EQ(p.niveles[0].celdas_x, 40);
  EXPECT_DOUBLE_EQ(p.niveles[0].escala_max, 100);
  p.CalculaParams(Mapa(), ancha, 10, -1, sin_capas);
  EXPECT_EQ(p.niveles[0].celdas_x, 40);
  // 5 is the lowest scale taken as a request. Cells are then 5 x 250 = 1,250 m wide, about 801
  // columns. The same object is used for every call, so each one has to replace the earlier
  // levels, not add to them.
  p.CalculaParams(Mapa(), ancha, 10, 5, sin_capas);
  EXPECT_EQ(p.niveles[0].celdas_x, (int)(ancha.Ancho() / 1250));
  EXPECT_DOUBLE_EQ(p.niveles[0].escala_max, 5);
  // A small map with few points: one cell at the finest level.
  p.CalculaParams(Mapa(), TRectCoord(Grados_Params(2, 41), Grados_Params(2.1, 41.1)), 2999, -1, sin_capas);
  EXPECT_EQ(p.niveles.size(), 1u);
  EXPECT_EQ(p.niveles[0].celdas_x, 1);
  EXPECT_EQ(p.niveles[0].escala_max, 1000000);
}

TEST_F(ParamsCreateVect, AFlatExtentIsOneCell) {
  // An extent without width, one without height and a single point.
  for (const TRectCoord& r : {TRectCoord(Grados_Params(2, 41), Grados_Params(2, 42)), TRectCoord(Grados_Params(2, 0), Grados_Params(3, 0)),
                              TRectCoord(Grados_Params(2, 41), Grados_Params(2, 41))}) {
    for (double fina : {-1.0, 10.0}) {
      SCOPED_TRACE(std::to_string(r.Ancho()) + " x " + std::to_string(r.Alto()));
      TParamsCreateVect p;
      // Neither a million points nor a requested scale of 10 may split an extent that has no area.
      p.CalculaParams(Mapa(), r, 1000000, fina, sin_capas);
      ASSERT_EQ(p.niveles.size(), 1u);
      EXPECT_EQ(p.niveles[0].celdas_x, 1);
      EXPECT_EQ(p.niveles[0].celdas_y, 1);
      EXPECT_EQ(p.niveles[0].escala_max, 1000000);
    }
  }
}

TEST_F(ParamsCreateVect, LevelLayersGiveOneLevelEachUpToTheLastScale) {
  TCapasPolilineas capas;
  capas.Anyade_Capa(1, "a").escala_maxima = 50;
  capas.Anyade_Capa(2, "b").escala_maxima = 200;
  capas.Anyade_Capa(3, "c").escala_maxima = 800;
  TParamsCreateVect p;
  // The two sources combine: the requested 100 m/px still sets the 40 columns of level 0, while
  // the layer's limit of 50 sets where that level ends.
  p.CalculaParams(Mapa(), ancha, 10, 100, capas);
  ASSERT_EQ(p.niveles.size(), 3u);
  EXPECT_EQ(p.niveles[0].celdas_x, 40);
  EXPECT_DOUBLE_EQ(p.niveles[0].escala_max, 50);
  EXPECT_DOUBLE_EQ(p.niveles[1].escala_min, 50);
  EXPECT_DOUBLE_EQ(p.niveles[1].escala_max, 200);
  EXPECT_EQ(p.niveles[1].celdas_x, 1);
  EXPECT_DOUBLE_EQ(p.niveles[2].escala_max, 1000000) << "the last layer reaches the top";
}

TEST_F(ParamsCreateVect, TheTextFormReadsLevelsUpToTheFirstMissingOne) {
  struct Caso {
    const char* texto;
    // The grids expected from the text. An empty list also means that Lee_Str must return false.
    // The cases cover a line without the bits field, a missing Level0, an empty Level1 that hides
    // Level2, and a gap at Level2 that hides Level3.
    std::vector<Nivel_Params> niveles;
  } casos[] = {
      {"Level0=0,10,x,4,3\r\nLevel1 = 10, 50, anything, 2, 1, 11\r\n", {{2, 1}}},
      {"Level1=0,10,x,4,3,12\r\n", {}},
      {"Level0=0,10,x,0,-2,12\r\nLevel1=\r\nLevel2=1,2,3,4,5,6\r\n", {{0, -2}}},
      {"# comment\r\n=1,2\r\n\tLevel0\t=0,1,,8,8,10\r\nLevel1=1,2,,2,2,12\r\nLevel3=2,3,,1,1,12", {{8, 8}, {2, 2}}},
  };
  for (auto& c : casos) {
    TParamsCreateVect p;
    EXPECT_EQ(p.Lee_Str(DString(c.texto), TStringNomFitx("")), !c.niveles.empty()) << c.texto;
    auto r = Rejillas(p);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(r.size(), c.niveles.size()) << c.texto;
    for (size_t i = 0; i < r.size(); i++) {
      EXPECT_EQ(r[i].x, c.niveles[i].x) << c.texto;
      EXPECT_EQ(r[i].y, c.niveles[i].y) << c.texto;
    }
  }
  TParamsCreateVect p;
  p.Lee_Str(DString("Level0=2.5,7.25,x,4,3,11"), TStringNomFitx(""));
  EXPECT_DOUBLE_EQ(p.niveles[0].escala_min, 2.5);
  EXPECT_DOUBLE_EQ(p.niveles[0].escala_max, 7.25);
  EXPECT_EQ(p.niveles[0].bits, 11);
  // Anyade raises -3 rows to 1, unlike the text form, which keeps 0 and -2 as read in the third
  // case above.
  EXPECT_EQ(p.Anyade(0, 1, 0, -3, 12).celdas_y, 1) << "added levels have at least one cell";
}

TEST_F(ParamsCreateVect, AParametersFileBesideTheMapWinsWhenItGivesLevels) {
  // The name is the map's full file name, extension included, followed by _params.
  varno_test::WriteFile(dir.file("m.mpvf_params"), "Level0=0,20,x,7,5,12\r\nLevel1=20,1000000,x,1,1,12\r\n");
  TParamsCreateVect p;
  p.CalculaParams(Mapa(), ancha, 10, 100, sin_capas);
  ASSERT_EQ(p.niveles.size(), 2u);
  // 7 columns come from the file; the computation for this extent and scale would give 40.
  EXPECT_EQ(p.niveles[0].celdas_x, 7);
  varno_test::WriteFile(dir.file("m.mpvf_params"), "Level1=20,1000000,x,1,1,12\r\n");
  p.CalculaParams(Mapa(), ancha, 10, 100, sin_capas);
  EXPECT_EQ(p.niveles.size(), 3u) << "no level 0: the default pyramid";
}

}  // namespace
