// The maps of the view: zooming to the primary map's own scale, the front map's half
// transparency, showing all data, a fixed projection from the settings, and a closed map that
// leaves the view where it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "support/TestSupport.h"

namespace {

class VisorProyeccion : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Enlaza_Servicios_Archivos_Documento();
    ASSERT_EQ(mapa_prueba::Escribe_IMP(dir.file("a.imp"), "a.bmp", 2.0, 41.0), "");
    ASSERT_EQ(mapa_prueba::Escribe_IMP(dir.file("b.imp"), "b.bmp", 2.05, 41.05), "");
  }
  void TearDown() override {
    Config.mapa.PrimaryMapMode = modo;
    Config.mapa.PrimaryProjection = proyeccion.c_str();
  }
  TMapa* Abre(const std::string& f) {
    TElementoGPS* e = v.Abre_Archivo(f.c_str(), nullptr, "/nothread", false, -1);
    return e && e->Tipo() == TIPO_OBJ_MAPA ? static_cast<TMapa*>(e) : nullptr;
  }
  // Two maps open (and a new itinerary beside them if asked), the second closed: the view stays
  // where it was.
  void CierraElSegundoYCompara(bool itinerario) {
    ASSERT_NE(Abre(dir.file("a.imp")), nullptr);
    TMapa* b = Abre(dir.file("b.imp"));
    ASSERT_NE(b, nullptr);
    v.comun.Set_IDC_Projection();
    v.vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(2.07, 41.02, 0), 0.02f);
    ASSERT_TRUE(v.vista.Calcula_Matrices());
    if (itinerario) ASSERT_NE(v.datos.charts.Crea_Veltaroa(), nullptr);
    TPuntoGrados antes, despues;
    ASSERT_TRUE(v.vista.GetCoordCenter().A_Grados(antes, -1));
    EXPECT_TRUE(v.comun.Elimina_Objeto(*b, false));
    if (!itinerario) EXPECT_EQ(v.datos.charts.Numero(), 1);
    ASSERT_NE(v.vista.Proyeccion(), nullptr);
    ASSERT_TRUE(v.vista.Calcula_Matrices());
    ASSERT_TRUE(v.vista.GetCoordCenter().A_Grados(despues, -1));
    EXPECT_NEAR(despues.x, antes.x, 1e-4);
    EXPECT_NEAR(despues.y, antes.y, 1e-4);
  }
  varno_test::TempDir dir;
  visor_prueba::Visor v;
  int modo = Config.mapa.PrimaryMapMode.Get();
  std::string proyeccion = Config.mapa.PrimaryProjection.Get().c_str();
};

}  // namespace

TEST_F(VisorProyeccion, ZoomToTheMapsOwnScale) {
  ASSERT_NE(Abre(dir.file("a.imp")), nullptr);
  v.comun.Set_IDC_Projection();
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(2.05, 41.05, 0), 0.0137f);
  ASSERT_GT(v.datos.charts.Escala_Dib(), 0);
  // 100 % shows a pixel of the map's picture per screen pixel, whatever the projection makes
  // of a ground metre (here latitude and longitude, stretched along the parallels).
  TMapa* m = v.datos.charts.Primario();
  ASSERT_NE(m, nullptr);
  for (double ratio : {1.0, 0.25, 2.0}) {
    int antes = v.comun.pila_zooms.Numero();
    v.comun.SetEscalaPorc(ratio);
    v.vista.Calcula_Matrices();
    const TRectIG rc = v.vista.GetClientRect();
    const TPointIG c((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    TPuntoCoord a, b;
    vector2D pa, pb;
    ASSERT_TRUE(v.vista.cvar_inv(c, a) && v.vista.cvar_inv(TPointIG(c.x + 100, c.y), b));
    ASSERT_TRUE(m->Coord_a_bitmap(a, pa) && m->Coord_a_bitmap(b, pb));
    const double r = 100 / (pb - pa).norma() / ratio;
    EXPECT_GE(r, 0.995) << ratio;
    EXPECT_LE(r, 1.005) << ratio;
    EXPECT_NEAR(v.comun.GetEscalaPorcent_Comun(), ratio, ratio * 0.005);
    int pasos = v.comun.pila_zooms.Numero() - antes;
    EXPECT_GE(pasos, 1);
    EXPECT_LE(pasos, 2);
  }
}

TEST_F(VisorProyeccion, HalfTransparencyOfTheFrontMap) {
  ASSERT_NE(Abre(dir.file("a.imp")), nullptr);
  TMapa* b = Abre(dir.file("b.imp"));
  ASSERT_NE(b, nullptr);
  b->Opacidad = 200;
  const int esperado[] = {128, 255, 128};
  for (int o : esperado) {
    v.comun.Click_Command_Mapas_Transparencia_50();
    EXPECT_EQ(b->Opacidad, o);
  }
  EXPECT_EQ(v.datos.charts.VecCharts[0].Opacidad, 255);
}

TEST_F(VisorProyeccion, ShowingAllAndAFixedProjection) {
  // No data: the view goes on the previous-zoom stack and nothing else changes.
  v.comun.VerTodo(false, false);
  EXPECT_EQ(v.vista.Proyeccion(), nullptr);

  TVolGPS& t = v.Track({{2.0, 41.0}, {2.2, 41.1}});
  v.comun.Modificado_Objetos(true, volgps_prueba::Elem(&t));
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(5, 45, 0), 1.0f);
  int antes = v.comun.pila_zooms.Numero();
  v.comun.VerTodo(false, false);
  EXPECT_EQ(v.comun.pila_zooms.Numero(), antes + 1);
  TPuntoGrados c;
  ASSERT_TRUE(v.vista.Calcula_Matrices());
  ASSERT_TRUE(v.vista.GetCoordCenter().A_Grados(c, -1));
  EXPECT_NEAR(c.x, 2.1, 0.01);
  EXPECT_NEAR(c.y, 41.05, 0.01);

  // A readable fixed projection wins over the primary map; an unreadable one does not.
  TMapa* a = Abre(dir.file("a.imp"));
  ASSERT_NE(a, nullptr);
  DString imp;
  vista_prueba::Utm31().Guarda_IMP(imp);
  Config.mapa.PrimaryMapMode = 3;
  Config.mapa.PrimaryProjection = imp.c_str();
  v.comun.Set_IDC_Projection();
  ASSERT_NE(v.vista.Proyeccion(), nullptr);
  EXPECT_EQ(v.vista.Proyeccion()->Get_Proyeccion(), PROY_UTM);
  Config.mapa.PrimaryProjection = "nothing readable";
  v.comun.Set_IDC_Projection();
  EXPECT_EQ(v.vista.Proyeccion()->Get_Proyeccion(), a->GetProyeccionView().Get_Proyeccion());
}

TEST_F(VisorProyeccion, ClosingAMapKeepsTheView) {
  CierraElSegundoYCompara(false);
  // Without a parent nothing is removed.
  TMapa suelto(nullptr);
  EXPECT_FALSE(v.comun.Elimina_Objeto(suelto, false));
}

// A new itinerary is an empty map set with no projection of its own: the primary place it
// takes when the map before it closes leaves the view in the projection it had, where it was.
TEST_F(VisorProyeccion, ClosingAMapBesideANewItineraryKeepsTheViewsProjection) {
  CierraElSegundoYCompara(true);
}

// A file opened without a map lays a blank map over its data and shows all of it: the zoom
// then reads the same percentage at the equator, in mid latitudes and near the pole, where the
// blank map's projection is another.
TEST_F(VisorProyeccion, TheFirstViewOfAFileReadsTheSameZoomAtEveryLatitude) {
  std::vector<double> porcentajes;
  for (double lat : {0.0, 41.0, 78.0}) {
    visor_prueba::Visor w;
    TVolGPS& t = w.Track({{2.0, lat}, {2.05, lat + 0.03}});
    w.comun.Modificado_Objetos(true, volgps_prueba::Elem(&t));
    w.vista.Calcula_Matrices();
    porcentajes.push_back(w.comun.GetEscalaPorcent_Comun());
  }
  ASSERT_GT(porcentajes[0], 0.1);
  for (double p : porcentajes) EXPECT_NEAR(p, porcentajes[0], 0.03 * porcentajes[0]);
}
