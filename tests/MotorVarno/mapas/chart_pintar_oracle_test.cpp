// Raster map painting against GDAL: a UTM GeoTIFF opened through an IMP that names it is
// painted into a 640 x 480 bitmap for several view windows, in the map's own projection and
// in spherical Mercator, and compared with what gdalwarp makes of the same window (nearest
// neighbour) by ImageMagick's RMSE.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "support/TestSupport.h"
#include "support/PlugInsImagen.h"

namespace {

// A UTM position as a coordinate point.
inline TPuntoCoord Punto_Utm(const char* zona, double x, double y) {
  TPuntoCoord c;
  c.Set_UTM(zona, x, y);
  return c;
}

constexpr int kAncho = 640, kAlto = 480;
// The picture: 600 x 500 pixels of 25 m from this upper-left corner, UTM zone 31 north.
constexpr int kW = 600, kH = 500;
constexpr double kX0 = 440000, kY0 = 4650000, kPaso = 25;

// A flat view over a window of its projection: pixel (0, 0) is the window's upper-left corner.
struct Ventana : IDCcoord {
  TDibIGrasterizable bmp;
  float k = 1;
  Ventana(const TProyeccion& p, double minx, double miny, double maxx) {
    clientWidth = kAncho;
    clientHeight = kAlto;
    Set_Proyeccion(p);
    k = (float)(kAncho / (maxx - minx));
    const double maxy = miny + kAlto / (double)k;
    matriz = TMatriz3();
    matriz.m[0][0] = kAncho / (maxx - minx);
    matriz.m[0][2] = -minx * matriz.m[0][0];
    matriz.m[1][1] = -matriz.m[0][0];
    matriz.m[1][2] = maxy * matriz.m[0][0];
    matriz.Inversa(matrizInv);
    CalculaMatrixInts(false);
    bmp.Crea(kAncho, -kAlto);
    bmp.SetAllPixels(TColorIG(0));
    BeginPaint(bmp);
  }
  ~Ventana() override { EndPaint(); }
  float Escala() override { return k; }
};

// The normalised RMSE compare gives (the figure in brackets), or -1.
double RMSE(const std::string& a, const std::string& b) {
  auto r = varno_test::Run("compare -metric RMSE '" + a + "' '" + b + "' null: 2>&1");
  size_t p = r.output.find('(');
  if (p == std::string::npos) return -1;
  return std::atof(r.output.c_str() + p + 1);
}

class ChartPintarOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    Registro_Iniciado();
    for (const char* t : {"gdal_translate", "gdalwarp", "compare"})
      if (!varno_test::HaveTool(t)) GTEST_SKIP() << t << " not installed";
    varno_test::Carga_PlugIns_Imagen();
    // Gradients under a checkerboard of 40-pixel squares: every misplaced pixel counts.
    std::string ppm = "P6\n" + std::to_string(kW) + " " + std::to_string(kH) + "\n255\n";
    for (int y = 0; y < kH; y++)
      for (int x = 0; x < kW; x++) {
        bool cuadro = ((x / 40) + (y / 40)) % 2 == 0;
        ppm += (char)(x * 255 / kW);
        ppm += (char)(y * 255 / kH);
        ppm += (char)(cuadro ? 220 : 30);
      }
    varno_test::WriteFile(dir.file("fuente.ppm"), ppm);
    char ullr[200];
    std::snprintf(ullr, sizeof ullr, "%.3f %.3f %.3f %.3f", kX0, kY0, kX0 + kW * kPaso, kY0 - kH * kPaso);
    tif = dir.file("mapa.tif");
    auto r = varno_test::Run("gdal_translate -q -of GTiff -co TILED=YES -a_srs EPSG:32631 -a_ullr " +
                             std::string(ullr) + " '" + dir.file("fuente.ppm") + "' '" + tif + "' 2>&1");
    ASSERT_EQ(r.status, 0) << r.output;

    // The IMP: the picture's corners at their UTM positions.
    TMapa m(nullptr);
    ASSERT_TRUE(m.Proyeccion.Set_Proyeccion("NUTM31"));
    m.Datum = 0;
    m.Bitmap = "mapa.tif";
    m.BitmapWidth = kW;
    m.BitmapHeight = kH;
    m.Puntos.Vacia(true);
    const double px[3][2] = {{0, 0}, {kW, 0}, {0, kH}};
    for (const auto& q : px) {
      TPuntoUnion* p = new TPuntoUnion;
      p->x = (float)q[0];
      p->y = (float)q[1];
      p->coordenadas = Punto_Utm("31T", kX0 + q[0] * kPaso, kY0 - q[1] * kPaso);
      m.Puntos.Anyade(*p);
    }
    imp = dir.file("mapa.imp");
    DString e;
    ASSERT_TRUE(m.Calcula_Proyecciones_Calibracion(e)) << e.c_str();
    ASSERT_TRUE(m.Crea_Matriz());
    ASSERT_TRUE(m.GravateComo_IMP2(TStringNomFitx(imp.c_str()), e)) << e.c_str();
  }

  // Paints the map into the window and answers the RMSE against gdalwarp's picture of it.
  double Compara(TMapa& mapa, const TProyeccion& vista, const char* srs, double minx, double miny, double maxx,
                 const std::string& nombre) {
    const double maxy = miny + (maxx - minx) * kAlto / kAncho;
    Ventana v(vista, minx, miny, maxx);
    DString e;
    EXPECT_TRUE(mapa.Pinta(v, e, false, false, nullptr, false, nullptr, 0, 255)) << nombre;
    TDibIGformat foto;
    EXPECT_TRUE(foto.Asigna(v.bmp, false));
    foto.ConvertDIB_32_24(nullptr);
    const std::string nuestro = dir.file(nombre + ".png"), suyo = dir.file(nombre + "_gdal.tif");
    EXPECT_TRUE(foto.Guarda(nuestro.c_str(), e, nullptr)) << e.c_str();
    char te[300];
    std::snprintf(te, sizeof te, "-te %.6f %.6f %.6f %.6f -ts %d %d", minx, miny, maxx, maxy, kAncho, kAlto);
    std::string orden = "gdalwarp -q -overwrite -r near " + std::string(te);
    if (srs) orden += std::string(" -t_srs ") + srs;
    auto r = varno_test::Run(orden + " '" + tif + "' '" + suyo + "' 2>&1");
    EXPECT_EQ(r.status, 0) << r.output;
    if (std::getenv("VARNO_GUARDA_PINTADOS")) {
      varno_test::Run("cp '" + nuestro + "' '" + suyo + "' /tmp/");
    }
    return RMSE(nuestro, suyo);
  }

  varno_test::TempDir dir;
  std::string tif, imp;
};

TEST_F(ChartPintarOracle, UtmViewsMatchGdalwarp) {
  TMapa mapa(nullptr);
  DString e;
  ASSERT_TRUE(mapa.Lee(TStringNomFitx(imp.c_str()), e, nullptr)) << e.c_str();
  ASSERT_NE(mapa.Dib, nullptr);
  TProyeccion utm;
  ASSERT_TRUE(utm.Set_Proyeccion("NUTM31"));
  struct Caso {
    const char* nombre;
    double minx, miny, maxx;
  };
  const Caso casos[] = {
      // The whole map with a margin, at about 1.5 picture pixels per screen pixel.
      {"entero", kX0 - 500, kY0 - kH * kPaso - 800, kX0 + kW * kPaso + 500},
      // Inside, magnified 2.5 times and shifted by a fraction of a pixel.
      {"dentro", kX0 + 3007.3, kY0 - 9000.1, kX0 + 3007.3 + 640 * 10},
      // Over the upper-right corner at one picture pixel per screen pixel.
      {"esquina", kX0 + kW * kPaso - 8000, kY0 - 6000, kX0 + kW * kPaso - 8000 + 640 * 25},
  };
  for (const Caso& c : casos) {
    double d = Compara(mapa, utm, nullptr, c.minx, c.miny, c.maxx, c.nombre);
    EXPECT_GE(d, 0) << c.nombre;
    EXPECT_LT(d, 0.02) << c.nombre;
  }
}

TEST_F(ChartPintarOracle, MercatorViewsMatchGdalwarp) {
  TMapa mapa(nullptr);
  DString e;
  ASSERT_TRUE(mapa.Lee(TStringNomFitx(imp.c_str()), e, nullptr)) << e.c_str();
  TProyeccion merc;
  ASSERT_TRUE(merc.Set_Proyeccion(PROY_MERCATOR));
  // The picture's centre in spherical Mercator, through the engine's own projections.
  TPuntoCoord centro;
  centro.Set_UTM("31T", kX0 + kW * kPaso / 2, kY0 - kH * kPaso / 2);
  vector2D c;
  ASSERT_TRUE(merc.Coords_a_Proyeccion(centro, c, 0));
  struct Caso {
    const char* nombre;
    double ancho;  // metres of Mercator across the window
    double dx, dy;
  };
  const Caso casos[] = {
      {"merc_entero", 26000, 0, 0},
      {"merc_dentro", 8000, 1234.5, -777.7},
      {"merc_borde", 12000, -7000, 5000},
  };
  for (const Caso& k : casos) {
    double minx = c.x + k.dx - k.ancho / 2, miny = c.y + k.dy - k.ancho * kAlto / kAncho / 2;
    double d = Compara(mapa, merc, "EPSG:3857", minx, miny, minx + k.ancho, k.nombre);
    EXPECT_GE(d, 0) << k.nombre;
    EXPECT_LT(d, 0.03) << k.nombre;
  }
}

}  // namespace
