// Statistics of compiled maps: the figures of a cell and of a level, the level report, the
// "stat2" report of a written map read cell by cell, and the layer search that uses the
// first occurrences it records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_stats.h"
#include "TdibVect_support.h"
#include "mpvf_creator_support.h"
#include "mpvf_support.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

TStatsCeldasMPVF Figuras(int32_t ram, int32_t vectors, int32_t punts) {
  TStatsCeldasMPVF f;
  f.tamany_ram = ram;
  f.vectors = vectors;
  f.punts = punts;
  f.caracs = 2 * vectors;
  f.labels = 0;
  f.caracs_labels = 0;
  return f;
}

TEST(MapaVectorialFastStats, CellFigures) {
  TDibVect d;
  celdas_test::Llena(d, {{1, TPolilineaFast::LINEA, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
                         {2, TPolilineaFast::LINEA, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}}});
  d.num_bytes_strings = 6;
  d.labels.Anyade(-1).texto = "ab";
  TStatsCeldasMPVF f;
  f.De_Celda(d);
  EXPECT_EQ(f.vectors, 2);
  EXPECT_EQ(f.punts, 10);
  EXPECT_EQ(f.caracs, 6);
  EXPECT_EQ(f.labels, 1);
  EXPECT_EQ(f.caracs_labels, 3);
  EXPECT_EQ(f.tamany_ram, 30 + 6 + 16 + 3 + 16);
}

TEST(MapaVectorialFastStats, LevelReportAveragesOverTheNonEmptyCellsAndKeepsTheTotals) {
  TStatsCapaMPVF s;
  s.Incre(Figuras(40, 2, 10));
  s.Incre(Figuras(100, 5, 20));
  s.Incre(Figuras(10, 1, 3));
  for (int i = 0; i < 9; i++) s.Incre(Figuras(0, 0, 0));
  DString t;
  s.Stats_to_String(12, t);
  const char* esperado =
      "  ncells vacios=9\r\n"
      "  tot_tamany_ram   =150\r\n  tot_vectors      =8\r\n  tot_punts        =33\r\n"
      "  tot_caracs       =16\r\n  tot_labels       =0\r\n  tot_caracs_labels=0\r\n"
      "  max_tamany_ram   =100\r\n  max_vectors      =5\r\n  max_punts        =20\r\n"
      "  max_caracs       =10\r\n  max_labels       =0\r\n  max_caracs_labels=0\r\n"
      "  mig_tamany_ram   =50\r\n  mig_vectors      =2\r\n  mig_punts        =11\r\n"
      "  mig_caracs       =5\r\n  mig_labels       =0\r\n  mig_caracs_labels=0\r\n";
  EXPECT_STREQ(t.c_str(), esperado);
  // A second report is the same report, not averages of averages.
  DString otra;
  s.Stats_to_String(12, otra);
  EXPECT_STREQ(otra.c_str(), esperado);
  // No polyline at all: every cell empty, the averages over one cell.
  TStatsCapaMPVF vacia;
  DString v;
  vacia.Stats_to_String(4, v);
  EXPECT_EQ(std::string(v.c_str()).rfind("  ncells vacios=4\r\n", 0), 0u);
}

std::string Celda_Stats(const std::vector<celdas_test::Poli>& polis) {
  celdas_test::Capas c;
  TDibVect d;
  celdas_test::Llena(d, polis);
  DString e;
  std::string r = celdas_test::Escribe(d, c.capas, 0, 15, e);
  EXPECT_FALSE(r.empty()) << e.c_str();
  return r;
}

// A map of two levels: level 0 of 2 x 2 cells, three holding lines (one on layer 3, which
// the map's layer set lacks), level 1 of one cell.
struct MapaStats {
  TempDir dir;
  std::unique_ptr<TMapaVectorialFast> m{new TMapaVectorialFast(nullptr)};
  std::string fichero = dir.file("m.mpvf");
  MapaStats() {
    Carga_Tabla_Datums();
    mpvf_test::Mapa d;
    d.niveles[0].celdas = {Celda_Stats({{1, TPolilineaFast::LINEA, {{10, 10}, {200, 300}}, "Main St"}}),
                           Celda_Stats({}),
                           Celda_Stats({{2, TPolilineaFast::LINEA, {{100, 100}, {300, 100}, {300, 400}}},
                                  {3, TPolilineaFast::LINEA, {{0, 0}, {5, 5}}}}),
                           Celda_Stats({{1, TPolilineaFast::LINEA, {{500, 500}, {600, 600}}}})};
    mpvf_test::Nivel n1;
    n1.nx = n1.ny = 1;
    n1.escala = 400;
    n1.celdas = {Celda_Stats({{2, TPolilineaFast::LINEA, {{0, 0}, {900, 900}}}})};
    d.niveles.push_back(n1);
    WriteFile(fichero, mpvf_test::Escribe(d));
    DString error;
    EXPECT_TRUE(m->Lee_Cabecera(TStringNomFitx(fichero.c_str()), error, nullptr, nullptr, false)) << error.c_str();
  }
  ~MapaStats() {
    for (auto& n : m->niveles) TMapaVectorialFast::GetCache()->VaciaCapa(n.get());
  }
};

TEST(MapaVectorialFastStats, Stat2ReportReadsEveryCellAndRecordsFirstOccurrences) {
  MapaStats a;
  TMonitorProc monitor;
  DString error;
  ASSERT_TRUE(a.m->GeneraFitxStats(&monitor, error)) << error.c_str();
  const std::string t = ReadFile(a.dir.file("m.stat2"));
  EXPECT_EQ(t.rfind("Number of levels:2\r\nLevel 0\r\n  ncellsx:2    ncellsy:2\r\n  escala:", 0), 0u) << t;
  const size_t l1 = t.find("Level 1\r\n  ncellsx:1    ncellsy:1\r\n");
  ASSERT_NE(l1, std::string::npos) << t;
  const std::string n0 = t.substr(0, l1), n1 = t.substr(l1);
  EXPECT_NE(n0.find("  ncells vacios=1\r\n"), std::string::npos) << n0;
  EXPECT_NE(n0.find("  tot_vectors      =4\r\n"), std::string::npos) << n0;
  EXPECT_NE(n0.find("  tot_punts        =9\r\n"), std::string::npos) << n0;
  EXPECT_NE(n0.find("  max_vectors      =2\r\n"), std::string::npos) << n0;
  EXPECT_NE(n0.find("  mig_punts        =3\r\n"), std::string::npos) << n0;
  EXPECT_NE(n0.find("Capas huerfanas: 3,\r\n"), std::string::npos) << n0;
  EXPECT_NE(n1.find("  ncells vacios=0\r\n"), std::string::npos) << n1;
  EXPECT_EQ(n1.find("huerfanas"), std::string::npos) << n1;

  TCapaPolilineas* roads = a.m->capas.Busca(1);
  TCapaPolilineas* areas = a.m->capas.Busca(2);
  ASSERT_TRUE(roads && areas);
  EXPECT_EQ(roads->num_entidades, 2);
  EXPECT_EQ(areas->num_entidades, 2);
  EXPECT_EQ(roads->primera_ocurrencia[0], 0);  // level 0, polyline 0
  EXPECT_EQ(roads->primera_ocurrencia[1], 0);  // cell (0, 0)
  EXPECT_EQ(areas->primera_ocurrencia[0], 0);
  EXPECT_EQ(areas->primera_ocurrencia[1], 1 << 16);  // cell x 0, y 1

  // Written again, the counts start over.
  ASSERT_TRUE(a.m->GeneraFitxStats(&monitor, error));
  EXPECT_EQ(roads->num_entidades, 2);

  // A stopped monitor ends the report without figures, and says so.
  struct Cancela : TMonitorProc {
    bool Incre(int n) override {
      stop = true;
      return TMonitorProc::Incre(n);
    }
  } cancela;
  EXPECT_FALSE(a.m->GeneraFitxStats(&cancela, error));
  const std::string parada = ReadFile(a.dir.file("m.stat2"));
  EXPECT_EQ(parada.rfind("Number of levels:2\r\nLevel 0\r\n  ncellsx:2", 0), 0u) << parada;
  EXPECT_EQ(parada.find("ncells vacios"), std::string::npos) << parada;
}

TEST(MapaVectorialFastStats, LayerSearchThroughCacheFirstOccurrenceAndLevelZero) {
  MapaStats a;
  TMonitorProc monitor;
  TElementoGPS* elemento = reinterpret_cast<TElementoGPS*>(1);
  TRectCoord r;
  TCapaPolilineas* areas = a.m->capas.Busca(2);
  ASSERT_TRUE(areas);

  // Nothing recorded, nothing cached: level 0 is scanned and cell (0, 1) found.
  ASSERT_TRUE(a.m->Busca_Elemento_Capa(2, r, &elemento, monitor));
  EXPECT_EQ(elemento, nullptr);
  EXPECT_TRUE(r.lleno);
  TRectCoord exacto = r;

  // A recorded occurrence past the cell's polylines is final: no scan of level 0.
  areas->primera_ocurrencia[0] = 7 << 8;
  areas->primera_ocurrencia[1] = 1 << 16;
  EXPECT_FALSE(a.m->Busca_Elemento_Capa(2, r, &elemento, monitor));
  // The right one gives the same rectangle.
  areas->primera_ocurrencia[0] = 0;
  ASSERT_TRUE(a.m->Busca_Elemento_Capa(2, r, &elemento, monitor));
  EXPECT_TRUE(r == exacto);

  // A cached cell holding the layer wins over a wrong record.
  areas->primera_ocurrencia[0] = 7 << 8;
  {
    TBlockerCelda b;
    ASSERT_TRUE(a.m->Celda_Cache(0, 1, 0, b));
  }
  ASSERT_TRUE(a.m->Busca_Elemento_Capa(2, r, &elemento, monitor));
  EXPECT_TRUE(r == exacto);

  // A layer no cell holds.
  areas->primera_ocurrencia[0] = areas->primera_ocurrencia[1] = -1;
  EXPECT_FALSE(a.m->Busca_Elemento_Capa(44, r, &elemento, monitor));
}

TEST(MapaVectorialFastStats, WriterReportsEachLevelAsItIsWritten) {
  creador_test::Escritura w;
  DString e;
  ASSERT_TRUE(w.Crea(e)) << e.c_str();
  w.Anyade();
  ASSERT_TRUE(w.c->Guarda_Pincelada(0, nullptr, 0, -1, e)) << e.c_str();
  DString t;
  TLevelVectorialFastCreator* n0 = w.c->NivelCreador(0);
  ASSERT_TRUE(n0);
  n0->Guarda_Stats(t);
  const std::string r = t.c_str();
  EXPECT_EQ(r.rfind("ncapa=0\r\n  ncells=4\r\n  ncellsx=2  ncellsy=2\r\n  escala=", 0), 0u) << r;
  const int64_t tam = w.c->fichero.PosActual64() - n0->pos_cabecera;
  EXPECT_NE(r.find("  disksize=" + std::to_string(tam) + "\r\n"), std::string::npos) << r;
  // Three lines and a polygon, each inside one cell: one cell stays empty.
  EXPECT_NE(r.find("  ncells vacios=1\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find("  tot_vectors      =3\r\n"), std::string::npos) << r;
  // The polygon keeps its ring without the closing vertex.
  EXPECT_NE(r.find("  tot_punts        =10\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find("  mig_vectors      =1\r\n"), std::string::npos) << r;
  ASSERT_TRUE(w.c->Guarda_Pincelada(1, nullptr, 0, -1, e)) << e.c_str();
  ASSERT_TRUE(w.c->Cierra(nullptr, e));
  ASSERT_TRUE(w.c->ReGuardaCapas());
  DString info;
  w.c->GetInfoDebug(info);
  EXPECT_STREQ(info.c_str(), "Number of levels:2\r\nLevel 0\r\nLevel 1\r\n");
  DString cab;
  w.c->Guarda_Stats_Cabecera(cab);
  EXPECT_EQ(std::string(cab.c_str()).find("Red 0:"), std::string::npos);
}

}  // namespace
