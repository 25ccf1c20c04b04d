// A styled compiled map made from python-written GeoJSON, drawn through the map object as the
// map window draws it (2D, 512 x 512, no anti-aliasing), beside gdal_rasterize of the same
// features in the layers' colours over the same extent: ImageMagick's compare counts the
// pixels that differ by more than 5 %.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ModulosComunes/config/json.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/mapas/chart.h"
#include "mpvf_pintar_support.h"

using namespace varno_test;

namespace {

const double kX0 = 440000, kY0 = 4575000, kL = 5120;

struct CapaGeo {
  const char* fichero;
  int id;
  int tipo;
  uint8_t r, g, b;
};
const CapaGeo kCapas[] = {{"areas", 2, TPolilineaFast::POLIGONO, 40, 160, 60},
                          {"water", 3, TPolilineaFast::POLIGONO, 60, 110, 220},
                          {"roads", 1, TPolilineaFast::LINEA, 200, 40, 30}};

uint32_t Color(const CapaGeo& c) { return c.r | (uint32_t)c.g << 8 | (uint32_t)c.b << 16; }

// The features of a GeoJSON file as cell polylines of one layer (rings without the closing
// point).
void Lee_GeoJSON(const std::string& f, const CapaGeo& capa, std::vector<celdas_test::Poli>& out) {
  CJSON raiz;
  DString e;
  ASSERT_TRUE(raiz.Parse(DString(ReadFile(f).c_str()), e)) << e.c_str();
  CJSON* fs = raiz.GetObjectItem("features");
  ASSERT_TRUE(fs);
  for (int i = 0; i < fs->GetArraySize(); i++) {
    CJSON* g = fs->GetArrayItem(i)->GetObjectItem("geometry");
    CJSON* c = g->GetObjectItem("coordinates");
    if (capa.tipo == TPolilineaFast::POLIGONO) c = c->GetArrayItem(0);
    std::vector<std::pair<float, float>> pts;
    for (int j = 0; j < c->GetArraySize(); j++)
      pts.push_back({(float)c->GetArrayItem(j)->GetArrayItem(0)->GetValueDouble(),
                     (float)c->GetArrayItem(j)->GetArrayItem(1)->GetValueDouble()});
    if (capa.tipo == TPolilineaFast::POLIGONO) pts.pop_back();
    out.push_back(mpvf_pintar::Pol(capa.id, capa.tipo, pts));
  }
}

}  // namespace

TEST(MapaVectorialFastPintarOracle, StyledMapMatchesGdalRasterize) {
  VARNO_REQUIRE_TOOL("gdal_rasterize");
  VARNO_REQUIRE_TOOL("gdal_create");
  VARNO_REQUIRE_TOOL("compare");
  TempDir dir;
  ASSERT_EQ(varno_test::Run(std::string(Python()) + " " + SourceDir() + "/tests/MotorVarno/vectorial_fast/geojson_pintar.py " +
                dir.path())
                .status,
            0);

  // The map: one cell over the square, polygons of two layers under a layer of lines.
  mpvf_pintar::NivelMapa nivel(1, 1, 100);
  mpvf_test::Mapa d;
  d.xy[0] = kX0, d.xy[1] = kY0, d.xy[2] = kX0 + kL, d.xy[3] = kY0 + kL;
  d.capas.clear();
  for (const CapaGeo& c : kCapas) {
    Lee_GeoJSON(dir.file(std::string(c.fichero) + ".geojson"), c, nivel.polis);
    mpvf_test::Capa capa{c.id, c.fichero};
    capa.color1 = capa.color2 = (int32_t)Color(c);  // polygons without an outline
    capa.ancho = 1;
    d.capas.push_back(capa);
  }
  // Opened as the map window opens it: a map object whose vector data is the compiled map.
  TMapa mapa(nullptr);
  mapa.VectorMap = dir.file("m.mpvf").c_str();
  mapa.GetMapaVectorialEd();
  ASSERT_TRUE(mapa.MapaVectorial && mapa.MapaVectorial->EsFast());
  {
    Carga_Tabla_Datums();
    Registro_Iniciado();
    mpvf_test::Nivel l;
    l.nx = l.ny = 1;
    l.escala = nivel.escala;
    l.celdas = mpvf_pintar::Celdas(d.xy, nivel);
    d.niveles = {l};
    WriteFile(dir.file("m.mpvf"), mpvf_test::Escribe(d));
    DString e;
    ASSERT_TRUE(mapa.MapaVectorial->Lee_Cabecera(TStringNomFitx(dir.file("m.mpvf").c_str()), e, nullptr, nullptr,
                                                  false))
        << e.c_str();
  }

  const bool aa = Config.mapa.AntiAliasing.Get();
  Config.mapa.AntiAliasing = false;
  mpvf_pintar::Vista v(512, 512, 0.1f, kX0 + kL / 2, kY0 + kL / 2);
  DString e;
  mapa.Pinta(v, e, false, false, nullptr, false, nullptr, 0, 255);
  Config.mapa.AntiAliasing = aa;
  ASSERT_GT(v.Pintados(), 10000);
  {
    std::string ppm = "P6\n512 512\n255\n";
    for (int y = 0; y < 512; y++)
      for (int x = 0; x < 512; x++) {
        const uint32_t c = v.Pixel(x, y);
        ppm += (char)(c & 0xff), ppm += (char)((c >> 8) & 0xff), ppm += (char)((c >> 16) & 0xff);
      }
    WriteFile(dir.file("ours.ppm"), ppm);
  }

  // The same features through GDAL onto a white raster of the same extent.
  char ext[160];
  std::snprintf(ext, sizeof ext, "-a_ullr %.1f %.1f %.1f %.1f", kX0, kY0 + kL, kX0 + kL, kY0);
  ASSERT_EQ(varno_test::Run("gdal_create -q -of GTiff -outsize 512 512 -bands 3 -ot Byte -burn 255 -a_srs EPSG:32631 " +
                std::string(ext) + " " + dir.file("gdal.tif"))
                .status,
            0);
  for (const CapaGeo& c : kCapas) {
    const std::string cmd = "gdal_rasterize -q -b 1 -b 2 -b 3 -burn " + std::to_string(c.r) + " -burn " +
                            std::to_string(c.g) + " -burn " + std::to_string(c.b) + " " +
                            dir.file(std::string(c.fichero) + ".geojson") + " " + dir.file("gdal.tif");
    ASSERT_EQ(varno_test::Run(cmd).status, 0) << cmd;
  }
  ASSERT_EQ(varno_test::Run("gdal_translate -q -of PNG " + dir.file("gdal.tif") + " " + dir.file("gdal.png")).status, 0);
  const RunResult r = varno_test::Run("compare -metric AE -fuzz 5% " + dir.file("ours.ppm") + " " +
                                      dir.file("gdal.png") + " " + dir.file("diff.png") + " 2>&1");
  const long distintos = std::atol(r.output.c_str());
  EXPECT_LT(distintos, 512 * 512 * 2 / 100) << r.output;
  EXPECT_TRUE(!r.output.empty() && r.output[0] >= '0' && r.output[0] <= '9') << r.output;
}
