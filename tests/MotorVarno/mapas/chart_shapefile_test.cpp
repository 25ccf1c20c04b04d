// A shapefile opened as a map: its kind by extension, the header's extent and ".prj", then
// its entities through the map's vector reading.
#include <gtest/gtest.h>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/extensiones.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "../vectorial/shapefile_support.h"
#include "support/TestSupport.h"

namespace {

// Writes small vector files into a temporary folder and opens them through a map in two steps:
// LeeEx takes the file as a map, then Lee_Vectorial asks for its entities, which
// GetMapaVectorialEd hands back for checking. Both tests call Registro_Iniciado and
// Carga_Tabla_Datums before they build a map. Each ends with a damaged file that must be refused
// with a text.
TEST(ChartShapefile, AShpFileOpensAsAVectorMap) {
  Registro_Iniciado();
  Carga_Tabla_Datums();
  EXPECT_EQ(TipoExtension(TStringNomFitx("/d/roads.SHP")), 8);
  varno_test::TempDir dir;
  // The second record's 5 comes back below as capa_id, and its third point's 41.4 as a latitude;
  // points are given as longitude, latitude.
  const shp_test::Ficheros f = shp_test::Escribe(
      {{3, {{{2.0, 41.0}, {2.5, 41.5}}}, 4, "a"}, {3, {{{2.1, 41.2}, {2.3, 41.1}, {2.4, 41.4}}}, 5, "b"}});
  varno_test::WriteFile(dir.file("roads.shp"), f.shp);
  varno_test::WriteFile(dir.file("roads.shx"), f.shx);
  varno_test::WriteFile(dir.file("roads.dbf"), f.dbf);
  varno_test::WriteFile(dir.file("roads.prj"),
                        "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
                        "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]");
  TMapa m(nullptr);
  DString e;
  ASSERT_TRUE(m.LeeEx(TStringNomFitx(dir.file("roads.shp").c_str()), e, nullptr, false, nullptr)) << e.c_str();
  ASSERT_TRUE(m.Lee_Vectorial(e, false, nullptr, true)) << e.c_str();
  TMapaVectorial* v = m.GetMapaVectorialEd();
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->cjto.Numero(), 2);
  EXPECT_EQ(v->cjto.lineas[1].capa_id, 5);
  EXPECT_NEAR(v->cjto.lineas[1].Punto(2).Lat(), 41.4, 1e-6);
  EXPECT_TRUE(v->extremos.lleno);

  // A damaged file is refused in words.
  std::string corto = f.shp;
  // Keeps the 100-byte header of the format and 20 bytes more, so the first record is cut short.
  corto.resize(120);
  varno_test::WriteFile(dir.file("bad.shp"), corto);
  TMapa b(nullptr);
  const bool abre = b.LeeEx(TStringNomFitx(dir.file("bad.shp").c_str()), e, nullptr, false, nullptr);
  // The damage may show at either step: LeeEx may refuse the file, or accept it and leave the
  // refusal to Lee_Vectorial.
  if (abre) EXPECT_FALSE(b.Lee_Vectorial(e, false, nullptr, true));
  EXPECT_GT(e.strlen(), 0);
}

}  // namespace

namespace {

// An MP file opened as a map: read whole, its extent from its entities; a damaged one says
// which line.
TEST(ChartMP, AnMpFileOpensAsAVectorMap) {
  Registro_Iniciado();
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  // Pairs in Data0 are latitude first, the reverse of the shapefile records above.
  varno_test::WriteFile(dir.file("town.mp"),
                        "[IMG ID]\nID=1\nName=Town\n[END-IMG ID]\n"
                        "[POLYLINE]\nType=0x6\nLabel=Main St\nData0=(41.0,2.0),(41.1,2.2)\n[END]\n"
                        "[POI]\nType=0x2A00\nLabel=Inn\nData0=(41.05,2.1)\n[END]\n");
  TMapa m(nullptr);
  DString e;
  ASSERT_TRUE(m.LeeEx(TStringNomFitx(dir.file("town.mp").c_str()), e, nullptr, false, nullptr)) << e.c_str();
  ASSERT_TRUE(m.Lee_Vectorial(e, false, nullptr, true)) << e.c_str();
  TMapaVectorial* v = m.GetMapaVectorialEd();
  ASSERT_NE(v, nullptr);
  // The [IMG ID] block adds no entity: the polyline and the POI make 2.
  ASSERT_EQ(v->cjto.Numero(), 2);
  EXPECT_STREQ(v->cjto.lineas[0].nombre.c_str(), "Main St");
  ASSERT_TRUE(v->extremos.lleno);
  // The polyline alone sets the extent, latitudes 41.0 to 41.1 and longitudes 2.0 to 2.2; the POI
  // at 41.05, 2.1 lies inside it.
  EXPECT_NEAR(v->extremos.ExtremoNE().Lat(), 41.1, 1e-6);
  EXPECT_NEAR(v->extremos.ExtremoSW().Lon(), 2.0, 1e-6);

  varno_test::WriteFile(dir.file("bad.mp"), "[POLYLINE]\nType=0x6\nData0=(41.0,2.0),(41.1\n[END]\n");
  TMapa b(nullptr);
  // LeeEx itself has to fail here, unlike with the shapefile, because the text is already parsed
  // at this step.
  EXPECT_FALSE(b.LeeEx(TStringNomFitx(dir.file("bad.mp").c_str()), e, nullptr, false, nullptr));
  EXPECT_NE(std::string(e.c_str()).find("line"), std::string::npos) << e.c_str();
}

}  // namespace
