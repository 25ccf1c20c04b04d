// Topographic sheets written as DGN v7 by ogr2ogr from python-made ED50 / UTM 30 features,
// compiled by a creator file: the prepared sheets and the compiled map read back by the
// program's own readers, a sheet corner against cs2cs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/mapas/PlugInVectors.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/MapImport.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/vectorial_fast/mpvf_creator_support.h"

namespace {

// Features of each sheet, by the layer number the reader gives them (level + 64 x colour).
const char* const kHojasCnig = R"(import json, sys, subprocess
d = sys.argv[1]
def feat(capa, g, texto=None):
    p = {"Level": capa % 64, "ColorIndex": capa // 64}
    if texto: p["Text"] = texto
    return {"type": "Feature", "properties": p, "geometry": g}
def line(z, *p):
    return {"type": "LineString", "coordinates": [[x, y, z] for x, y in p]}
def vline(x, y0, y1, n=4, z=0):
    return line(z, *[(x, y0 + (y1 - y0) * i / (n - 1)) for i in range(n)])
def pt(x, y):
    return {"type": "Point", "coordinates": [x, y, 0]}
sheets = {
  "planim/X0303B1.dgn": [
    feat(100, line(0, (440000, 4428000), (440500, 4428000), (440500, 4428400))),
    feat(271, vline(441000, 4429000, 4431000)),
    feat(271, vline(441000, 4431000.3, 4435000)),
    feat(16, {"type": "Polygon", "coordinates": [[[443000, 4430000, 0], [444000, 4430000, 0], [444000, 4431000, 0],
                                                  [443000, 4431000, 0], [443000, 4430000, 0]]]}),
    feat(5, pt(443500, 4430500), "Lago"),
    feat(318, line(0, (442000, 4432000), (442100, 4432000), (442200, 4432000))),
    feat(278, line(12, (445000, 4433000), (445300, 4433000))),
  ],
  "planim/X1110A1.dgn": [feat(100, line(0, (446000, 4429000), (446400, 4429300)))],
  "planim/X0404A1.d01": [feat(100, line(0, (440000, 4434000), (440400, 4434300)))],
  "levels/Z0303B1.dgn": [feat(62, line(h, (440000 + h, 4429000), (440000 + h, 4430000), (440100 + h, 4431000)))
                         for h in (350, 400, 500, 0)],
}
for f, feats in sheets.items():
    json.dump({"type": "FeatureCollection", "features": feats}, open(d + "/s.geojson", "w"))
    subprocess.check_call(["ogr2ogr", "-f", "DGN", "-dsco", "3D=YES", "-dsco", "SUB_UNITS_PER_MASTER_UNIT=100",
                           "-dsco", "UOR_PER_SUB_UNIT=10", "-dsco", "ORIGIN=-400000,-4400000,0",
                           d + "/" + f, d + "/s.geojson"])
)";

const char* const kClayCnig = R"(<?xml version="1.0" encoding="UTF-8"?>
<layers><layer id="5" name="Rotulos"/><layer id="16" name="Lagos"/><layer id="62" name="Curvas"/>
<layer id="63" name="Curvas 50"/><layer id="100" name="Caminos"/><layer id="271" name="Rios"/>
<layer id="278" name="Cotas"/><layer id="318" name="Arboles"/><layer id="1051" name="Curvas 500"/>
<layer id="1061" name="Curvas 100"/><layer id="1062" name="Curvas 100 b"/><layer id="7000" name="Base"/></layers>
)";

struct CarpetasCnig {
  varno_test::TempDir dir;
  std::string c(const char* n) const { return dir.path() + "/" + n + "/"; }
  std::string creator = dir.file("x.cnig_creator");

  CarpetasCnig() {
    for (const char* n : {"planim", "levels", "rios", "temp", "aux", "out"}) ::mkdir(c(n).c_str(), 0700);
  }
};

// The names and modification times of a folder's files, recursively, but for the layer file
// and code table copied at every run.
std::string Listado(const std::string& carpeta) {
  return varno_test::Run("cd '" + carpeta + "' && find . -type f ! -name 'default.*' -printf '%p %T@\\n' | sort")
      .output;
}

TPolilineaCoords* Primera_De(TMapaVectorial& v, int capa, int puntos = 0) {
  for (int i = 0; i < v.cjto.lineas.Numero(); i++)
    if (v.cjto.lineas.Existe(i) && v.cjto.lineas[i].capa_id == capa &&
        (puntos == 0 || v.cjto.lineas[i].Numero_Puntos() == puntos))
      return &v.cjto.lineas[i];
  return nullptr;
}

int Cuantas_De(TMapaVectorial& v, int capa) {
  int n = 0;
  for (int i = 0; i < v.cjto.lineas.Numero(); i++) n += v.cjto.lineas.Existe(i) && v.cjto.lineas[i].capa_id == capa;
  return n;
}

}  // namespace

TEST(CnigImportOracle, DgnSheetsBecomeOneCompiledMapThroughTheirCache) {
  if (!varno_test::HaveTool("ogr2ogr") || !varno_test::HaveTool("cs2cs")) GTEST_SKIP() << "gdal-bin or proj-bin missing";
  Registro_Iniciado();
  varno_test::Carga_PlugIns_Imagen();
  Enlaza_PlugIns_Vectoriales();
  CarpetasCnig k;
  const std::string py = varno_test::Python();
  ASSERT_EQ(varno_test::Run(py + " - '" + k.dir.path() + "' <<'EOF'\n" + kHojasCnig + "EOF\n").status, 0);
  varno_test::WriteFile(k.c("planim") + "X0505C1.dgn", "not a drawing at all, only text");
  varno_test::WriteFile(k.c("planim") + "leeme.txt", "sheets");
  varno_test::WriteFile(k.c("aux") + "hojas.txt",
                        "0303B1\t30\t39.99\t40.08\t-3.72\t-3.62\n0404A1\t30\n1110A1\t30\n0505C1\t30\n");
  varno_test::WriteFile(k.c("aux") + "default_cnig.clay", kClayCnig);
  varno_test::WriteFile(k.c("aux") + "default.cod", "codes\n");
  ASSERT_EQ(varno_test::Run("cd '" + k.c("aux") + "' && echo x > t.txt && zip -q topo.zip t.txt").status, 0);
  {
    // The base map: one line of its own layer across the area.
    TMapaVectorial base(nullptr);
    auto* l = new TPolilineaCoords(&base.cjto);
    l->capa_id = 7000;
    for (auto [lon, lat] : {std::pair{-3.71, 40.0}, {-3.63, 40.07}}) {
      TPuntoCoord p;
      p = TPuntoGrados(lon, lat);
      l->Anyade_Punto(p);
    }
    base.cjto.Anyade_Linea(*l);
    DString e;
    ASSERT_TRUE(base.Guarda_MPV(TStringNomFitx((k.c("aux") + "spain.mpv").c_str()), e, nullptr)) << e.c_str();
  }
  std::string cfg = "lat1=39.99\nlon1=-3.72\nlat2=40.08\nlon2=-3.62\npinceladas=2\nnom_output=topo\nncapas1=7\n";
  for (const char* n : {"planim", "levels", "rios", "temp", "aux", "out"})
    cfg += std::string("carpeta_") + n + "=\"" + k.c(n) + "\"\n";
  cfg.replace(cfg.find("carpeta_out="), 12, "carpeta_output=");
  varno_test::WriteFile(k.creator, cfg);

  // Another datum in the settings: nothing is made.
  Config.coordenadas.Datum = 1;
  DString error;
  EXPECT_FALSE(TMapImport::MapImport(k.creator.c_str(), nullptr, error));
  Config.coordenadas.Datum = 0;
  EXPECT_STREQ(error.c_str(), "Error de datum, no está en WGS84");
  EXPECT_EQ(Listado(k.c("out")), "");

  error = "";
  ASSERT_TRUE(TMapImport::MapImport(k.creator.c_str(), nullptr, error))
      << error.c_str() << varno_test::ReadFile(k.c("out") + "topo.txt");
  const std::string log = varno_test::ReadFile(k.c("out") + "topo.txt");
  EXPECT_NE(log.find("Mapa base abierto: spain.mpv\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("ERROR GRAVE: "), std::string::npos) << "the damaged sheet is logged and passed over";
  EXPECT_NE(log.find("Resumen:  Archivos encontrados=5 Archivos usables=4  Archivos guardados en mpvf=3"),
            std::string::npos)
      << log;
  // The extents of the sheets the table gives none for, learned in the first stroke, keep the
  // two southern ones out of the second: only the sheet that spans both is written twice.
  EXPECT_NE(log.find("Archivos usables=4  Archivos guardados en mpvf=1"), std::string::npos) << log;
  EXPECT_EQ(log.find("PANIC"), std::string::npos) << log;
  EXPECT_NE(varno_test::ReadFile(k.c("temp") + "X0303B1.imp").find("Datum=European 1950\r\n"), std::string::npos);
  EXPECT_NE(varno_test::ReadFile(k.c("temp") + "X1110A1.imp").find("Datum=WGS84\r\n"), std::string::npos);
  EXPECT_NE(varno_test::ReadFile(k.c("temp") + "X0404A1.d01.imp").find("VectorMap=X0404A1.d01.dgn\r\n"),
            std::string::npos);

  // The prepared sheet: labels name their entities, trees stand alone, rivers are one line.
  {
    TMapa m(nullptr);
    DString e;
    ASSERT_TRUE(m.Lee(TStringNomFitx((k.c("temp") + "mpv/X0303B1.mpv").c_str()), e, nullptr)) << e.c_str();
    ASSERT_TRUE(m.Crea__TDib(e, false, nullptr, nullptr)) << e.c_str();
    TMapaVectorial& v = *m.GetMapaVectorialEd();
    TPolilineaCoords* lago = Primera_De(v, 16);
    ASSERT_NE(lago, nullptr);
    EXPECT_STREQ(lago->nombre.c_str(), "Lago");
    EXPECT_EQ(Cuantas_De(v, 318), 4) << "the alignment and its three trees";
    EXPECT_EQ(Cuantas_De(v, 271), 1);
    ASSERT_NE(Primera_De(v, 271), nullptr);
    EXPECT_EQ(Primera_De(v, 271)->Numero_Puntos(), 8);
    // A sheet corner where cs2cs puts it: PROJ takes a regional ED50 shift for Spain, the
    // program's "European 1950" the mean one, 8 m apart here.
    TPolilineaCoords* camino = Primera_De(v, 100);
    ASSERT_NE(camino, nullptr);
    const std::string cs = varno_test::Run("echo '440000 4428000' | cs2cs -f %.9f EPSG:23030 EPSG:4326").output;
    double lat = 0, lon = 0;
    ASSERT_EQ(std::sscanf(cs.c_str(), "%lf %lf", &lat, &lon), 2) << cs;
    TPuntoCoord oraculo;
    oraculo = TPuntoGrados(lon, lat);
    EXPECT_LT(Distancia(camino->Punto(0), oraculo, DIST_CIRCULO_MAXIMO), 10.0)
        << cs << camino->Punto(0).Lat() << " " << camino->Punto(0).Lon();
    // With the mean shift the sheet's datum names, the corner is where PROJ puts it.
    const std::string media = varno_test::Run(
                                  "echo '440000 4428000' | cs2cs -f %.9f +proj=utm +zone=30 +ellps=intl "
                                  "+towgs84=-87,-98,-121 +no_defs +to +proj=longlat +datum=WGS84")
                                  .output;
    ASSERT_EQ(std::sscanf(media.c_str(), "%lf %lf", &lon, &lat), 2) << media;
    oraculo = TPuntoGrados(lon, lat);
    EXPECT_LT(Distancia(camino->Punto(0), oraculo, DIST_CIRCULO_MAXIMO), 5.0)
        << media << camino->Punto(0).Lat() << " " << camino->Punto(0).Lon();
  }

  // The compiled map: contours on the layers of their class, the sheet in both bands, the
  // base map everywhere.
  std::map<int, std::set<int>> capas;
  double sur = 1e30, norte = -1e30;
  {
    TMapaVectorialFast m(nullptr);
    for (const creador_test::Leida& l : creador_test::Lee(k.c("out") + "topo.mpvf", m)) {
      capas[l.nivel].insert(l.capa);
      if (l.nivel != 0 || l.capa != 271) continue;
      for (const vector2D& p : l.pts) {
        TPuntoCoord g;
        ASSERT_TRUE(m.proyeccion.Proyeccion_a_Coords(vector3D(p.x, p.y, 0), g, -1));
        sur = std::min(sur, g.Lat());
        norte = std::max(norte, g.Lat());
      }
    }
  }
  for (int c : {63, 1061, 1062, 1051, 271, 16, 318, 278, 100, 7000}) EXPECT_EQ(capas[0].count(c), 1u) << c;
  EXPECT_EQ(capas[0].count(62), 0u) << "every contour moved: 350, 400, 500, and 0 is not written";
  EXPECT_LT(sur, 40.03);
  EXPECT_GT(norte, 40.05) << "the river crosses the band boundary and both strokes carry it";
  // "ncapas1" 7 counts as 4: every coarser level takes the planimetry sheets, none the
  // altimetry ones.
  for (int n = 1; n <= 4; n++) {
    EXPECT_EQ(capas[n].count(271), 1u) << n;
    EXPECT_EQ(capas[n].count(7000), 1u) << n;
    EXPECT_EQ(capas[n].count(1061), 0u) << n;
  }

  // A second run reuses the sheet copies, their calibration files and the prepared sheets.
  const std::string antes = Listado(k.c("temp"));
  error = "";
  ASSERT_TRUE(TMapImport::MapImport(k.creator.c_str(), nullptr, error)) << error.c_str();
  EXPECT_EQ(Listado(k.c("temp")), antes);
}
