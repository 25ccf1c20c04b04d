// A shapefile made by ogr2ogr, compacted as the map menu does and read back: the pieces of
// every road joined by their id, and of every area by its layer, match the source within one
// coordinate step (shapely), areas keep their islands as holes, and nothing is lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mpvf_creator_support.h"

using namespace creador_test;
using namespace varno_test;

namespace {

std::string Guion() { return std::string(SourceDir()) + "/tests/MotorVarno/vectorial_fast/mpvf_conversion_oracle.py"; }

// Appends one ring as "|x y;x y;...", with three decimals. The bar comes before the ring, so a
// road with its key reads "L 7|..." and an area with an island has two bars on its line. The
// source and the pieces both go through here, so the script reads one format.
void Anillo(std::string& s, const vector2D* p, int n) {
  char b[64];
  s += "|";
  for (int i = 0; i < n; i++) {
    std::snprintf(b, sizeof b, "%s%.3f %.3f", i ? ";" : "", p[i].x, p[i].y);
    s += b;
  }
}

TEST(ConversionShapefile, RoadsAndAreasComeBackWholeWithTheirIds) {
  // A missing tool skips the test; once both are present, any step that goes wrong is a failure.
  if (!HaveTool("ogr2ogr")) GTEST_SKIP() << "ogr2ogr is not installed";
  if (varno_test::Run(std::string(Python()) + " -c 'import shapely'").status != 0) GTEST_SKIP() << "no python3-shapely";
  Registro_Iniciado();
  Carga_Tabla_Datums();
  TempDir tmp;
  const std::string dir = tmp.path();
  ASSERT_EQ(varno_test::Run(std::string(Python()) + " " + Guion() + " make " + dir).status, 0);
  TProyeccion utm;
  ASSERT_TRUE(utm.Set_Proyeccion("NUTM31"));

  // Both shapefiles into one editable map, converted as the map menu does; each entity's
  // number is its place in the map.
  TMapa mapa(nullptr);
  mapa.nombre = TStringNomFitx((dir + "/v.mpv").c_str());
  mapa.ProjectionToView = new TProyeccion(utm);
  TMapaVectorial* v = mapa.GetMapaVectorialEd();
  ASSERT_NE(v, nullptr);
  v->cjto.capas.Anyade_Capa(1, "roads").apta_routing = true;
  for (int capa : {100, 101}) v->cjto.capas.Anyade_Capa(capa, "area");
  DString e;
  std::string fuente;
  for (const char* capa : {"lines", "polys"}) {
    const std::string shp = dir + "/" + capa + ".shp";
    ASSERT_EQ(varno_test::Run("ogr2ogr -q -f 'ESRI Shapefile' -a_srs EPSG:4326 " + shp + " " + dir + "/" + capa + ".geojson").status, 0);
    TMapaVectorial m(nullptr);
    ASSERT_TRUE(m.Lee_Cabecera(TStringNomFitx(shp.c_str()), e, nullptr, nullptr, false)) << e.c_str();
    ASSERT_TRUE(m.Lee_Vectores(TStringNomFitx(shp.c_str()), m.proyeccion, m.datum, e, nullptr, "")) << e.c_str();
    for (int i = 0; i < m.cjto.lineas.Numero(); i++) {
      TPolilineaCoords* l = new TPolilineaCoords(&v->cjto);
      *l = m.cjto.lineas[i];
      // The number returned here is the key of a road in source.txt and must be the id its pieces
      // carry in the compiled map. Areas are keyed by layer instead, the same choice as on the
      // reading side.
      const int numero = v->cjto.Anyade(l);
      const bool area = l->tipo_linea == TIPO_LINEA_POLIGONO;
      fuente += std::string(area ? "P " : "L ") + std::to_string(area ? l->capa_id : numero);
      // The rings are stored as point counts over one run of points, and an empty list means a
      // single ring of all of them. As k is not reset between rings, counts {5, 4} read points 0-4
      // and then 5-8.
      std::vector<int32_t> anillos = l->anillos;
      if (anillos.empty()) anillos.push_back(l->Numero_Puntos());
      int k = 0;
      for (int32_t n : anillos) {
        std::vector<vector2D> pts((size_t)n);
        // Projected with the projection the map was given a copy of, so source and pieces are
        // compared in the same metres.
        for (int j = 0; j < n; j++, k++) utm.Coords_a_Proyeccion(l->Punto(k), pts[(size_t)j], -1);
        Anillo(fuente, pts.data(), n);
      }
      fuente += "\n";
    }
  }
  WriteFile(dir + "/source.txt", fuente);
  v->cjto.Crea_Rects(nullptr);
  TParamsCreateVect params;
  // Two levels are written, but only the first, of 2 x 2 cells, is read back below.
  params.Anyade(0, 20, 2, 2, 12);
  params.Anyade(20, 1000000, 1, 1, 12);
  TRectCoord zona(Grados(2, 41), Grados(2.5, 41.5));
  const std::string fichero = dir + "/m.mpvf";
  ASSERT_TRUE(mapa.Crea_Vectorial_Fast(TStringNomFitx(fichero.c_str()), params, e, nullptr, &zona)) << e.c_str();

  // Level 0 read back: roads keyed by their id, areas by their layer.
  TMapaVectorialFast m(nullptr);
  ASSERT_TRUE(m.Lee_Cabecera(TStringNomFitx(fichero.c_str()), e, nullptr, nullptr, false)) << e.c_str();
  TLevelVectorialFast& n = *m.Nivel(0);
  std::string piezas;
  for (int y = 0; y < n.celdas_y; y++)
    for (int x = 0; x < n.celdas_x; x++) {
      // Declared inside the loop so that each cell is held while its polylines are read and let go
      // before the next one.
      TBlockerCelda b;
      TCeldaMapaVectFast* c = m.Celda_Cache(0, y, x, b);
      ASSERT_NE(c, nullptr);
      for (int k = 0; k < c->dib.NumPolilineas(); k++) {
        const TPolilineaFast& p = c->dib.Poli(k);
        if (p.GetNumPunts() == 0) continue;  // the cell's background
        const bool area = p.EsPoligono();
        if (!area) EXPECT_NE(p.GetId(), ID_POLI_NINGUNO) << "a road piece without its id";
        piezas += std::string(area ? "P " : "L ") + std::to_string(area ? p.GetIdCapa() : p.GetId());
        std::vector<vector2D> v((size_t)p.GetNumPunts());
        // GetPoint takes an index into the points of the whole cell, hence the polyline's first
        // point plus j.
        for (int j = 0; j < p.GetNumPunts(); j++) c->dib.GetPoint(p.punto_inicial + j, v[(size_t)j]);
        Anillo(piezas, v.data(), (int)v.size());
        piezas += "\n";
      }
    }
  WriteFile(dir + "/pieces.txt", piezas);
  // The size of one coordinate step: level width over columns over 2^bits. A level 40 km wide with
  // 2 columns and 12 bits would give 40000 / 2 / 4096, about 4.9 m.
  const double paso = (n.extremos.right - n.extremos.left) / n.celdas_x / (1 << n.bits_coords);
  // The script's error output is joined to its normal output so that a failed comparison shows its
  // reason in the test's message.
  RunResult r = varno_test::Run(std::string(Python()) + " " + Guion() + " compare " + dir + " " + std::to_string(paso) + " 2>&1");
  EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
