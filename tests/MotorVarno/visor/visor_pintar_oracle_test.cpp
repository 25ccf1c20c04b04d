// The exported image of a geographic rectangle in a UTM view, against cs2cs: a square track
// in degrees is drawn centred, with the proportions of its UTM extents.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/Oracle.h"

using visor_prueba::Visor;

TEST(TVisor_Varnoxis_PintarOracle, ExportedSquareTrackIsCentredWithItsUtmProportions) {
  Visor v;
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.2, 41.0}, {2.2, 41.2}, {2.0, 41.2}, {2.0, 41.0}});
  TRectCoord rect;
  ASSERT_TRUE(volgps_prueba::Incre_Extremos(t, rect));
  TProyeccion utm = vista_prueba::Utm31();
  v.escritorio.Recarga_Chart_Vacia(rect, &utm);
  ASSERT_TRUE(v.vista.Proyeccion());
  ASSERT_EQ(v.vista.Proyeccion()->Get_Proyeccion(), utm.Get_Proyeccion());

  TDibIG dib;
  DString error;
  // Only the track: the scale bar that exports carry is off for the profile.
  const int regla = Config.vistas.Map_Scale_Roler.GetValor();
  Config.vistas.Map_Scale_Roler = 0;
  const bool exportada = visor_prueba::Exporta_Imagen_Ex(v.visor, rect, 256, 256, dib, error);
  Config.vistas.Map_Scale_Roler = regla;
  ASSERT_TRUE(exportada) << error.c_str();
  ASSERT_EQ(dib.Width(), 256);
  ASSERT_EQ(dib.AbsHeight(), 256);
  const TColorIG fondo = TVisor_Varnoxis_Comun::Color_Fondo();
  auto trazo = [&](int x, int y) {
    TColorIG c = dib.GetPixel(x, dib.Height() < 0 ? y : dib.AbsHeight() - 1 - y);
    return (c & 0xFFFFFF) != (fondo & 0xFFFFFF);
  };
  int x0 = 256, x1 = -1, y0 = 256, y1 = -1;
  for (int y = 0; y < 256; y++)
    for (int x = 0; x < 256; x++)
      if (trazo(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  ASSERT_GE(x1, x0);
  // The extremes of the line's centre: per row the middle of its first and of its last run,
  // per column the same downwards.
  auto centros = [&](bool filas, double& menor, double& mayor) {
    menor = 1e9, mayor = -1e9;
    for (int a = 0; a < 256; a++) {
      auto en = [&](int b) { return filas ? trazo(b, a) : trazo(a, b); };
      int b = 0;
      while (b < 256 && !en(b)) b++;
      if (b == 256) continue;
      int c = b;
      while (c < 256 && en(c)) c++;
      menor = std::min(menor, (b + c - 1) / 2.0);
      int d = 255;
      while (!en(d)) d--;
      int e = d;
      while (e >= 0 && en(e)) e--;
      mayor = std::max(mayor, (d + e + 1) / 2.0);
    }
  };
  double cx0, cx1, cy0, cy1;
  centros(true, cx0, cx1);
  centros(false, cy0, cy1);

  EXPECT_NEAR((x0 + x1) / 2.0, 127.5, 1.0);
  EXPECT_NEAR((y0 + y1) / 2.0, 127.5, 1.0);

  struct P {
    double x, y;
  };
  std::vector<P> esquinas{{2.0, 41.0}, {2.2, 41.0}, {2.2, 41.2}, {2.0, 41.2}};
  auto utm_xy = varno_test::Cs2csPuntos("+proj=longlat +datum=WGS84 +to +proj=utm +zone=31 +datum=WGS84", esquinas, 12);
  ASSERT_EQ(utm_xy.size(), 4u);
  double ux0 = 1e30, ux1 = -1e30, uy0 = 1e30, uy1 = -1e30;
  for (auto& r : utm_xy) {
    ASSERT_GE(r.size(), 2u);
    ux0 = std::min(ux0, r[0]), ux1 = std::max(ux1, r[0]);
    uy0 = std::min(uy0, r[1]), uy1 = std::max(uy1, r[1]);
  }
  double ancho = cx1 - cx0, alto = cy1 - cy0;
  double aspecto = ancho / alto, esperado = (ux1 - ux0) / (uy1 - uy0);
  EXPECT_NEAR(aspecto / esperado, 1.0, 0.01) << ancho << " x " << alto << " against " << esperado;
  // The picture fills the rectangle with a margin, not the whole image.
  EXPECT_GT(std::max(ancho, alto), 180);
  EXPECT_LT(std::max(x1 - x0, y1 - y0), 255);

  // A size that cannot be made is refused with the system's words.
  EXPECT_FALSE(visor_prueba::Exporta_Imagen_Ex(v.visor, rect, 0, 256, dib, error));
  EXPECT_STREQ(error.c_str(), "Error in TVisor_Varnoxis::Exporta_Imagen_Ex");
}
