// The modification notice: the blank base map follows the data to another continent, takes
// the projection the terrain asks for, and a notice while files open does nothing.
#include <gtest/gtest.h>

#include "MotorVarno/raster/dem_prueba.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"

using visor_prueba::Visor;

namespace {

bool En_Pantalla(Visor& v, double lon, double lat) {
  TPointIG p;
  v.vista.Calcula_Matrices();
  return v.vista.cvar(vista_prueba::Grados(lon, lat), p) && p.x >= 0 && p.x < 800 && p.y >= 0 && p.y < 600;
}

TRelieve& Relieve(Visor& v, const std::string& base) {
  return *Anyade_Relieve(v.datos.relieves, base + ".hdr");
}

}  // namespace

TEST(TVisor_Varnoxis_Modificado, TheBlankBaseMapMovesWithTheDataWhenFitted) {
  Visor v;
  TVolGPS& europa = v.Track({{2.0, 41.0}, {2.2, 41.1}});
  v.comun.Modificado_Objetos(true, volgps_prueba::Elem(&europa));
  ASSERT_EQ(v.datos.charts.Numero(), 1);
  ASSERT_TRUE(v.datos.charts.Primario()->Es_Vacio());
  EXPECT_TRUE(En_Pantalla(v, 2.1, 41.05));

  // Only the blank base map is loaded; a track elsewhere on the earth, fitted.
  v.comun.Elimina_Objeto(volgps_prueba::Elem(europa), true);
  v.Track({{151.0, -33.9}, {151.3, -33.7}});
  v.comun.Modificado_Objetos(true, nullptr);
  ASSERT_EQ(v.datos.charts.Numero(), 1);
  EXPECT_TRUE(v.datos.charts.Primario()->Es_Vacio());
  EXPECT_TRUE(En_Pantalla(v, 151.0, -33.9));
  EXPECT_TRUE(En_Pantalla(v, 151.3, -33.7));
  EXPECT_FALSE(En_Pantalla(v, 2.1, 41.05));

  // Without fit and with the data still on the screen, the view stays where it is.
  vector3D antes = v.vista.centroVista;
  v.Track({{151.1, -33.8}, {151.2, -33.75}});
  v.comun.Modificado_Objetos(false, nullptr);
  EXPECT_NEAR(v.vista.centroVista.x, antes.x, 1e-6);
  EXPECT_NEAR(v.vista.centroVista.y, antes.y, 1e-6);

  // A notice while files are being opened does nothing at all.
  int avisos = visor_prueba::Avisos_Modificados(v.visor);
  v.comun.abriendo_archivos = true;
  v.Track({{10.0, 50.0}, {10.1, 50.1}});
  v.vista.RepintarBase = false;
  v.comun.Modificado_Objetos(true, nullptr);
  EXPECT_FALSE(v.vista.RepintarBase);
  EXPECT_EQ(visor_prueba::Avisos_Modificados(v.visor), avisos + 1);  // received, and ignored
  EXPECT_FALSE(En_Pantalla(v, 10.05, 50.05));
  v.comun.abriendo_archivos = false;
}

TEST(TVisor_Varnoxis_Modificado, TheTerrainChoosesTheProjectionOfTheBlankBaseMap) {
  varno_test::TempDir dir;
  std::vector<int16_t> h(12, 100);
  // A regional lat/lon grid gives a Mercator base map.
  {
    Visor v;
    Escribe_Rejilla(dir.file("region"), 4, 3, h, 2.005, 41.025, 0.01);
    TRelieve& r = Relieve(v, dir.file("region"));
    v.comun.Modificado_Objetos(true, &r);
    ASSERT_EQ(v.datos.charts.Numero(), 1);
    TMapa& base = v.datos.charts.Mapa(0);
    EXPECT_TRUE(base.Es_Vacio());
    EXPECT_EQ(base.Proyeccion.Get_Proyeccion(), PROY_MERCATOR);
    EXPECT_TRUE(v.vista.Proyeccion() && v.vista.Proyeccion()->Get_Proyeccion() == PROY_MERCATOR);
  }
  // A world-wide one keeps latitude/longitude in metres, replacing the blank base map that a
  // track had given the view before.
  {
    Visor v;
    TVolGPS& t = v.Track({{2.0, 41.0}, {2.2, 41.1}});
    v.comun.Modificado_Objetos(true, volgps_prueba::Elem(&t));
    ASSERT_EQ(v.datos.charts.Mapa(0).Proyeccion.Get_Proyeccion(), PROY_MERCATOR);
    Escribe_Rejilla(dir.file("mundo"), 4, 2, std::vector<int16_t>(8, 10), -135, 45, 90);
    TRelieve& r = Relieve(v, dir.file("mundo"));
    ASSERT_TRUE(r.Cubre_Mundo());
    v.comun.Modificado_Objetos(true, &r);
    ASSERT_EQ(v.datos.charts.Numero(), 1);
    TMapa* base = &v.datos.charts.Mapa(0);
    ASSERT_TRUE(base->Es_Vacio());
    EXPECT_EQ(base->Proyeccion.Get_Proyeccion(), PROY_LATLON);
    EXPECT_TRUE(base->Proyeccion.GetUsaMetros());
  }
}

TEST(TVisor_Varnoxis_Modificado, RecommendedRepaintIntervalAndZeroSizedViews) {
  Visor v;
  v.comun.tiempo_pintado = 300;
  EXPECT_NEAR(v.comun.Tiempo_Repintados_Recomendado(), 0.8, 1e-9);
  v.comun.tiempo_pintado = 1500;
  EXPECT_NEAR(v.comun.Tiempo_Repintados_Recomendado(), 4.0, 1e-9);
  // A view of no size builds the base map at 500 x 500 pixels.
  v.vista.EndPaint();
  v.vista.clientWidth = 0;
  v.vista.clientHeight = 0;
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.2, 41.1}});
  v.comun.Modificado_Objetos(true, volgps_prueba::Elem(&t));
  ASSERT_EQ(v.datos.charts.Numero(), 1);
  TMapa* base = v.datos.charts.Primario();
  EXPECT_TRUE(base->BitmapWidth == 500 || base->BitmapHeight == 500) << base->BitmapWidth << " " << base->BitmapHeight;
  v.vista.BeginPaint(v.marco);
}
