// Two adjoining calibrated PNG maps joined by command 317's parameter text: the picture equals
// what gdalbuildvrt and gdal_translate make of the two (ImageMagick's RMSE), the new map that
// replaces them has the corners gdalinfo gives the mosaic, and the files land in place of the
// old ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/mapas/numeros_gdal.h"

namespace {

// Texts of the message boxes raised since SetUp; when an export returns null, the last one is
// printed as the reason.
std::vector<std::string> cajas_Total;

// Stands in for the user, so no export waits for a person: flags 3 and 4 are answered with 6, all
// others with 1. A null text is kept as an empty string, because building a std::string from null
// is undefined.
int Mensaje_Total(void*, const char* texto, const char*, int flags, int, TCallbackVarno*) {
  cajas_Total.push_back(texto ? texto : "");
  return flags == 4 || flags == 3 ? 6 : 1;
}

class ImagenTotalOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* t : {"gdal_translate", "gdalbuildvrt", "gdalinfo", "compare"})
      if (!varno_test::HaveTool(t)) GTEST_SKIP() << t << " not installed";
    varno_test::Carga_PlugIns_Imagen();
    Enlaza_Servicios_Archivos_Documento();
    // The documents folder is static state shared by the whole test program, so its old value is
    // read before the next line replaces it, and TearDown puts it back.
    TStringNomFitx::GetMyDocsPath(docs_antes, etiqueta);
    TStringNomFitx::Set_this_Path_MyDocuments(dir.path().c_str());
    SetCallbackProcesosLentos(nullptr, Mensaje_Total, nullptr);
    cajas_Total.clear();
  }
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    TStringNomFitx::Set_this_Path_MyDocuments(docs_antes.c_str());
  }
  // ASSERT_EQ returns from Sh alone: a failing command is recorded with its text while the caller
  // goes on.
  void Sh(const std::string& c) { ASSERT_EQ(varno_test::Run(c + " >/dev/null 2>&1").status, 0) << c; }
  // A 40 x 30 grey picture of 2 m pixels from (x, 4580060) down and right, with its world
  // file, and the IMP map over it in UTM 31.
  void Mapa(const std::string& n, double x, int semilla) {
    // The corner and cell size in this header are only fillers; the -a_ullr option below gives the
    // real position.
    std::string asc = "ncols 40\nnrows 30\nxllcorner 0\nyllcorner 0\ncellsize 1\n";
    for (int r = 0; r < 30; r++) {
      // The grey values form a slope that wraps at 256: with semilla 0, column 39 of row 29 holds
      // 234 + 145 = 379, stored as 123. Neighbouring pixels differ, so a picture shifted by a
      // pixel does not match its reference.
      for (int c = 0; c < 40; c++) asc += std::to_string((c * 6 + r * 5 + semilla) % 256) + " ";
      asc += "\n";
    }
    varno_test::WriteFile(dir.file(n + ".asc"), asc);
    // The corners span 80 m by 60 m, which over 40 by 30 pixels makes the 2 m pixel.
    Sh("gdal_translate -q -of PNG -ot Byte -a_srs EPSG:32631 -a_ullr " + std::to_string(x) + " 4580060 " +
       std::to_string(x + 80) + " 4580000 -co WORLDFILE=YES '" + dir.file(n + ".asc") + "' '" + dir.file(n + ".png") +
       "'");
    // GDAL's side file goes and the world file takes the .pgw name, so the position of the picture
    // is found in the world file, both by the calibration search below and by gdalbuildvrt later.
    std::remove((dir.file(n + ".png") + ".aux.xml").c_str());
    std::rename(dir.file(n + ".wld").c_str(), dir.file(n + ".pgw").c_str());
    TMapa m(nullptr);
    m.Proyeccion = vista_prueba::Utm31();
    m.Datum = 0;
    DString e;
    bool sdw = false;
    ASSERT_TRUE(m.Busca_Calibraciones(TStringNomFitx(dir.file(n + ".png").c_str()), e, sdw)) << e.c_str();
    // The picture's size is set by hand before the calibration is worked out, and must match the
    // ncols and nrows of the grid above.
    m.BitmapWidth = 40;
    m.BitmapHeight = 30;
    ASSERT_TRUE(m.Calcula_Coordenadas_Calibracion(e)) << e.c_str();
    ASSERT_TRUE(m.Crea_Matriz());
    m.nombre = dir.file(n + ".imp").c_str();
    ASSERT_TRUE(m.GravateComo(m.nombre, e, nullptr, nullptr)) << e.c_str();
    // Opening the saved IMP file, not the local TMapa, is what puts the map among the viewer's
    // charts.
    ASSERT_NE(v.escritorio.Abre_Archivo(dir.file(n + ".imp").c_str(), nullptr, "/nothread", false, -1), nullptr) << n;
  }
  // Members are destroyed in reverse order, so the viewer goes before the folder that holds its
  // maps is removed.
  varno_test::TempDir dir;
  DString docs_antes, etiqueta;
  visor_prueba::Visor v;
};

TEST_F(ImagenTotalOracle, TwoAdjoiningMapsJoinAsGdalMosaicsThem) {
  // The first map ends at x = 430080, where the second begins: no gap and no overlap. The
  // different seeds make a swapped or repeated half visible in the comparison.
  Mapa("a", 430000, 0);
  Mapa("b", 430080, 77);
  ASSERT_GE(v.datos.charts.Numero(), 2);
  // The maps' own pixels: 0.5 pixel per metre, a map corner on a view pixel.
  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  v.vista.SetCenterPixel(TPointIG(400, 300));
  // The centre of the mosaic falls on pixel (400, 300). At 0.5 pixel per metre its 160 m by 60 m
  // take 80 by 30 pixels, so the edges lie 40 and 15 pixels away, on whole pixels, and no
  // resampling blurs the result.
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430080, 4580030), 0.5f);
  v.vista.Calcula_Matrices();
  varno_test::WriteFile(dir.file("junto.imp"), "old map");

  // The last four numbers are west, south, east and north in metres, exactly the outline of the
  // two maps together.
  const std::string p = dir.file("junto.imp") + "," + dir.file("junto.png") + ",,,0,430000,4580000,430160,4580060";
  TMapa* m = visor_prueba::Crea_Imagen_Total(v.visor, p.c_str(), nullptr);
  ASSERT_NE(m, nullptr) << (cajas_Total.empty() ? "" : cajas_Total.back());
  // The two source maps have left the list and the joined one has taken their place.
  EXPECT_EQ(v.datos.charts.Numero(), 1);
  EXPECT_NE(varno_test::ReadFile(dir.file("junto.imp")), "old map");
  EXPECT_EQ(varno_test::Run("identify -format '%w %h' '" + dir.file("junto.png") + "'").output, "80 30");

  Sh("gdalbuildvrt -q '" + dir.file("m.vrt") + "' '" + dir.file("a.png") + "' '" + dir.file("b.png") + "'");
  Sh("gdal_translate -q -of PNG '" + dir.file("m.vrt") + "' '" + dir.file("ref.png") + "'");
  // The metric is printed on the error stream, hence 2>&1. The exit status goes unchecked because
  // compare also returns non-zero for pictures that merely differ.
  varno_test::RunResult r = varno_test::Run("compare -metric RMSE '" + dir.file("junto.png") + "' '" +
                                            dir.file("ref.png") + "' null: 2>&1");
  const size_t abre = r.output.find('(');
  ASSERT_NE(abre, std::string::npos) << r.output;
  // The number in brackets is the error as a fraction of the full range: from "655.35 (0.01)" the
  // value read is 0.01.
  EXPECT_LT(std::atof(r.output.c_str() + abre + 1), 0.02) << r.output;

  // Prints x and y for the top left, top right, bottom left and bottom right corners, the order of
  // px below. The top right, for instance, is 430000 + 2 * 80 = 430160.
  std::vector<double> g = mapa_prueba::Numeros_gdalinfo(dir.file("m.vrt"),
                                                       "g=d['geoTransform']\n"
                                                       "w,h=d['size']\n"
                                                       "for c,r in ((0,0),(w,0),(0,h),(w,h)):\n"
                                                       "  print('%.9f %.9f' % (g[0]+g[1]*c+g[2]*r, g[3]+g[4]*c+g[5]*r))\n");
  ASSERT_EQ(g.size(), 8u);
  ASSERT_EQ(m->BitmapWidth, 80);
  ASSERT_EQ(m->BitmapHeight, 30);
  const double px[4][2] = {{0, 0}, {80, 0}, {0, 30}, {80, 30}};
  for (int i = 0; i < 4; i++) {
    // The map's matrix counts picture rows as negative y, so the bottom row 30 goes in as -30. The
    // tolerance of 2 m is one pixel.
    vector2D q = m->Matriz_BMP_Proy * vector2D(px[i][0], -px[i][1]);
    EXPECT_NEAR(q.x, g[2 * i], 2.0) << "corner " << i;
    EXPECT_NEAR(q.y, g[2 * i + 1], 2.0) << "corner " << i;
  }

  // The joined map exported again in the other formats, each beside its IMP file.
  for (const char* ext : {"tif", "jpg", "jp2"}) {
    // The view is set again on each pass, so every export starts from the same centre and scale
    // whatever the one before left.
    v.vista.Set_Proyeccion(vista_prueba::Utm31());
    v.vista.SetCenterPixel(TPointIG(400, 300));
    v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430080, 4580030), 0.5f);
    v.vista.Calcula_Matrices();
    const std::string imagen = dir.file(std::string("otra.") + ext);
    // With the map name left empty, the IMP file takes the picture's name, otra, in either case of
    // the extension.
    const std::string q = "," + imagen + ",,,0,430000,4580000,430160,4580060";
    ASSERT_NE(visor_prueba::Crea_Imagen_Total(v.visor, q.c_str(), nullptr), nullptr)
        << ext << (cajas_Total.empty() ? "" : cajas_Total.back());
    EXPECT_EQ(varno_test::Run("identify -format '%w %h' '" + imagen + "'").output, "80 30") << ext;
    EXPECT_NE(varno_test::ReadFile(dir.file("otra.IMP")) + varno_test::ReadFile(dir.file("otra.imp")), "") << ext;
    const double rmse = std::atof(varno_test::Run("compare -metric RMSE '" + imagen + "' '" + dir.file("ref.png") +
                                                  "' null: 2>&1 | sed 's/.*(//'")
                                      .output.c_str());
    // The limit is wider than the PNG's 0.02 because JPEG loses detail.
    EXPECT_LT(rmse, 0.05) << ext;
  }
}

}  // namespace
