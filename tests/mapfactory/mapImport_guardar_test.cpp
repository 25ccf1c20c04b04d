// Saving the run's sources into the writer: entity indexes over entries and passes, the
// not-used layers, the reduction of coarse levels and the per-layer statistics.
#include <gtest/gtest.h>

#include <set>

#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mpvf_creator_support.h"
#include "mapfactory/mapImportRX.h"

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
