// Saving the run's sources into the writer: entity indexes over entries and passes, the
// not-used layers, the reduction of coarse levels, the per-layer statistics and the shapes that
// must follow their records.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mpvf_creator_support.h"
#include "mapfactory/mapImportNavteq.h"
#include "mapfactory/mapImportRX.h"
#include "mapfactory/mapImportTeleatlas.h"
#include "support/TestSupport.h"

using namespace creador_test;

namespace {

// A loaded map of lines of layer 1 (about 1 km each), then the extra entities.
struct MapaCargado {
  TMapa m{nullptr};
  TMapaVectorial* v = new TMapaVectorial(&m);
  explicit MapaCargado(int lineas) {
    m.MapaVectorial = v;
    v->cjto.capas.Anyade_Capa(1, "roads");
    v->cjto.capas.Anyade_Capa(2, "areas");
    for (int i = 0; i < lineas; i++) Anyade(1, TIPO_LINEA_LINEA, {{2.01 + 0.01 * i, 41.01}, {2.01 + 0.01 * i, 41.02}});
  }
  void Anyade(int capa, uint8_t tipo, std::vector<std::pair<double, double>> pts) {
    TPolilineaCoords* l = new TPolilineaCoords(&v->cjto);
    l->tipo_linea = tipo;
    l->capa_id = capa;
    for (auto [lon, lat] : pts) l->Anyade_Punto(Grados(lon, lat));
    v->cjto.Anyade_Linea(*l);
  }
};

std::set<int> Ids(const std::vector<Leida>& leidas, int nivel) {
  std::set<int> r;
  for (const Leida& l : leidas)
    if (l.nivel == nivel) r.insert(l.id);
  return r;
}

}  // namespace

TEST(MapImportGuardar, IndexesRunOverEntriesAndStayAcrossPasses) {
  Escritura w;
  TMapImportRX imp{TStringNomFitx("x.creator")};
  w.c->version_formato = 17;  // the factory's default
  DString e;
  ASSERT_TRUE(w.Crea(e)) << e.c_str();
  MapaCargado a(8), b(5);
  // 10 m of line, and a 40 m square: both below what a 50 m tolerance keeps.
  a.Anyade(1, TIPO_LINEA_LINEA, {{2.15, 41.05}, {2.15, 41.05009}});
  a.Anyade(2, TIPO_LINEA_POLIGONO, {{2.16, 41.06}, {2.16048, 41.06}, {2.16048, 41.06036}, {2.16, 41.06036}, {2.16, 41.06}});
  b.Anyade(9, TIPO_LINEA_LINEA, {{2.1, 41.03}, {2.11, 41.03}});  // a layer not used takes no index
  TListaCapas noUsar, huerfanas;
  noUsar.Anyade(9);
  TMapaListaParaMPVF ea, eb;
  ea.mapa = &a.m;
  eb.mapa = &b.m;
  int indice = 0;
  TStatsCapaLevels stats0, stats1;
  imp.Guarda_Poligonos_MPVF(*w.c, ea, 0, 0, -1, -1, nullptr, indice, noUsar, huerfanas, -1, &stats0, nullptr);
  imp.Guarda_Poligonos_MPVF(*w.c, eb, 0, 0, -1, -1, nullptr, indice, noUsar, huerfanas, -1, &stats0, nullptr);
  EXPECT_EQ(ea.primero, 0);
  EXPECT_EQ(eb.primero, 11);
  EXPECT_EQ(indice, 17);
  ASSERT_TRUE(w.c->Guarda_Pincelada(0, nullptr, 0, -1, e)) << e.c_str();
  int sup = 268435456;
  imp.Guarda_Poligonos_MPVF(*w.c, ea, 1, 1, -1, -1, nullptr, sup, noUsar, huerfanas, 50, &stats1, nullptr);
  EXPECT_EQ(sup, 268435456) << "a second pass reuses the entry's indexes";
  ASSERT_TRUE(w.c->Guarda_Pincelada(1, nullptr, 0, -1, e)) << e.c_str();
  ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
  ASSERT_TRUE(w.c->ReGuardaCapas());
  w.c.reset();

  TMapaVectorialFast m(nullptr);
  const std::vector<Leida> leidas = Lee(w.fichero, m);
  EXPECT_EQ(Ids(leidas, 0), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15}));
  // The short line and the square the reduction rejects are not written on the coarse level.
  EXPECT_EQ(Ids(leidas, 1), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(huerfanas.Numero(), 0);

  DString t;
  stats0.Guarda_Stats(t);
  EXPECT_EQ(std::string(t.c_str()), "   capa=1   nv=14  np=28    (roads)\r\n   capa=2   nv=1  np=5    (areas)\r\n");
  t = "";
  stats1.Guarda_Stats(t);
  EXPECT_EQ(std::string(t.c_str()), "   capa=1   nv=8  np=16    (roads)\r\n");
}

// A line map whose second record has no shape: the entities no longer follow the records of
// the table. The vendor imports stop; RX numbers its entities by their records.
TEST(MapImportGuardar, AShapeMissingFromItsRecordStopsVendorImportsAndRenumbersRX) {
  if (varno_test::Run(std::string(varno_test::Python()) + " -c 'import shapefile' 2>/dev/null && echo ok").output !=
      "ok\n")
    GTEST_SKIP() << "python3-pyshp missing";
  varno_test::TempDir d;
  const std::string base = d.file("calles");
  ASSERT_EQ(varno_test::Run(std::string(varno_test::Python()) + " -c \"import shapefile; w = shapefile.Writer('" +
                            base + "', shapeType=3); w.field('ID', 'N', 9); w.field('FRC', 'N', 2); "
                                   "w.line([[(2.01, 41.01), (2.02, 41.02)]]); w.record(1, 1); w.null(); w.record(2, 1); "
                                   "w.line([[(2.03, 41.01), (2.04, 41.02)]]); w.record(3, 1); w.close()\"")
                .status,
            0);
  TMapImportTeleatlas ta{TStringNomFitx("x.ta_creator")};
  TMapImportNavteq nq{TStringNomFitx("x.nq_creator")};
  TMapImportRX rx{TStringNomFitx("x.creator")};
  struct Caso {
    TMapImport* imp;
    const char* error;  // empty: no error
  } casos[] = {{&ta, "Desincronismo SHP-DBF-id"}, {&nq, "Desincronismo SHP-DBF-id"}, {&rx, ""}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.error);
    Escritura w;
    k.imp->capas.Anyade_Capa(1, "roads");
    w.c->version_formato = 17;
    DString e;
    ASSERT_TRUE(w.Crea(e)) << e.c_str();
    TListaCapas noUsar, huerfanas;
    int indice = 0;
    std::string lanzado;
    try {
      k.imp->Guarda_Poligonos__MPVF_0(*w.c, TStringNomFitx((base + ".shp").c_str()), -1, 0, 0, -1, -1, nullptr, indice,
                                      noUsar, huerfanas, -1, nullptr);
    } catch (const DString& t) {
      lanzado = t.c_str();
    }
    EXPECT_EQ(lanzado, k.error);
    if (*k.error) continue;
    for (int nivel : {0, 1}) ASSERT_TRUE(w.c->Guarda_Pincelada(nivel, nullptr, 0, -1, e)) << e.c_str();
    ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
    ASSERT_TRUE(w.c->ReGuardaCapas());
    w.c.reset();
    TMapaVectorialFast m(nullptr);
    EXPECT_EQ(Ids(Lee(w.fichero, m), 0), (std::set<int>{0, 2})) << "the third record keeps its number";
  }
}
