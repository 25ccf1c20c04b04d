// The simplified network's preparation and the read hooks of the settlement and border maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mpvf_creator_support.h"
#include "mapfactory/mapImportRX.h"
#include "mapfactory/mapStats.h"

using creador_test::Grados;

namespace {

TPolilineaCoords& Ent_Redes(TMapaVectorial& v, uint8_t tipo, std::vector<std::pair<double, double>> pts, int capa = 1) {
  TPolilineaCoords* l = new TPolilineaCoords(&v.cjto);
  l->tipo_linea = tipo;
  l->capa_id = capa;
  for (auto [lon, lat] : pts) l->Anyade_Punto(Grados(lon, lat));
  v.cjto.Anyade_Linea(*l);
  return *l;
}

}  // namespace

TEST(MapImportRedes, PolygonsExplodeIntoTheirRingsAndLongLinesAreHalved) {
  TMapaVectorial v(nullptr);
  // Three rings: 5, 4 and 6 points, each closed on itself.
  TPolilineaCoords& p = Ent_Redes(v, TIPO_LINEA_POLIGONO,
                                  {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0},                   // outer
                                   {1, 1}, {2, 1}, {1, 2}, {1, 1},                           // island
                                   {2.1, 2.1}, {2.5, 2.1}, {2.6, 2.5}, {2.5, 2.7}, {2.1, 2.5}, {2.1, 2.1}});
  p.anillos = {5, 4, 6};
  p.nombre = "Land";
  std::vector<std::pair<double, double>> larga;
  for (int i = 0; i < 7000; i++) larga.push_back({10 + i * 1e-4, 0});
  Ent_Redes(v, TIPO_LINEA_LINEA, larga);
  TMonitorProc m;
  TMapImport::Explota_Poligonos(v, m);
  std::vector<int> puntos;
  int total_larga = 0;
  for (int i = 0; i < v.cjto.Numero(); i++) {
    const TPolilineaCoords& l = v.cjto.lineas[i];
    EXPECT_EQ(l.tipo_linea, TIPO_LINEA_LINEA);
    EXPECT_TRUE(l.anillos.empty());
    if (l.Punto(0).Lon() < 5) {
      puntos.push_back(l.Numero_Puntos());
      EXPECT_TRUE(l.Punto(0) == l.Punto(l.Numero_Puntos() - 1)) << "ring " << i << " stays closed";
      EXPECT_STREQ(l.nombre.c_str(), "Land");
    } else {
      EXPECT_LE(l.Numero_Puntos(), 3000);
      total_larga += l.Numero_Puntos() - 1;
    }
  }
  EXPECT_EQ(puntos, (std::vector<int>{5, 4, 6}));
  EXPECT_EQ(total_larga, 6999) << "the halves share their cut point: no segment is lost";
}

TEST(MapImportRedes, ReadHooksOfTheSettlementAndBorderMaps) {
  struct Caso {
    int formato;
    uint8_t tipo;
    int codigo;
    bool sm, borde;
    int capa_sm;  // the layer after the settlement hook
  } casos[] = {
      {1, TIPO_LINEA_PUNTO, 0x300B00, true, false, TMapImport::MapMPLayers(0x300B00)},
      {1, TIPO_LINEA_10, 0x300B00, true, false, TMapImport::MapMPLayers(0x300B00)},
      {1, TIPO_LINEA_PUNTO, 0x302A00, false, false, TMapImport::MapMPLayers(0x302A00)},
      {1, TIPO_LINEA_LINEA, 0x300B00, false, false, 0x300B00},
      {1, TIPO_LINEA_7, 0x1C, false, true, 0x1C},
      {0, TIPO_LINEA_LINEA, 5, true, true, 5},
  };
  for (const Caso& k : casos) {
    TMapaVectorial v(nullptr);
    TMapImport::TDataFuncProcesarSM sm;
    sm.mapa = &v;
    sm.formatoFuentes = k.formato;
    TPolilineaCoords& e = Ent_Redes(v, k.tipo, {{1, 1}}, k.codigo);
    EXPECT_EQ(TMapImport::FuncProcesarSM(&sm, v.cjto, e) != 0, k.sm) << k.codigo;
    EXPECT_EQ(sm.contador, 1);
    EXPECT_EQ(e.capa_id, k.capa_sm) << k.codigo;
    if (k.sm && k.formato == 1) EXPECT_EQ(e.tipo_linea, TIPO_LINEA_PUNTO);
    TMapImport::TDataFuncAnyadirBorders b;
    b.formatoFuentes = k.formato;
    TPolilineaCoords& f = Ent_Redes(v, k.tipo, {{1, 1}}, k.codigo);
    EXPECT_EQ(TMapImport::FuncAnyadir_Borders(&b, v.cjto, f) != 0, k.borde) << k.codigo;
    EXPECT_EQ(f.capa_id, k.formato == 1 ? TMapImport::MapMPLayers(k.codigo) : k.codigo);
  }
}

TEST(MapImportRedes, TheSimplifiedNetworkSkipsTheLoopsOfAnMPSource) {
  // A road, a 50 m spur off its middle joint, and the road's second half.
  for (int formato : {0, 1}) {
    TMapImportRX imp(TStringNomFitx("x.creator"));
    imp.formatoFuentes = formato;
    TMapaVectorial v(nullptr);
    Ent_Redes(v, TIPO_LINEA_LINEA, {{0, 0}, {0.01, 0}});
    Ent_Redes(v, TIPO_LINEA_LINEA, {{0.01, 0}, {0.01, 0.00045}});
    Ent_Redes(v, TIPO_LINEA_LINEA, {{0.02, 0}, {0.01, 0}});
    TMonitorProc m;
    TMapStats stats("SimplifiedNetwork");
    imp.Simplifica_Red(v, m, stats);
    // Without the spur the two halves meet alone and join; an MP source keeps all three.
    EXPECT_EQ(v.cjto.Numero(), formato == 1 ? 3 : 1) << formato;
    DString t;
    stats.ToString(t, true);
    EXPECT_NE(std::string(t.c_str()).find("NetWorkFusion"), std::string::npos) << t.c_str();
    EXPECT_EQ(std::string(t.c_str()).find("RemovingLoops") != std::string::npos, formato != 1) << t.c_str();
  }
}
