// The document's conversions, track stops and terrain heights: a route timed into a track,
// waypoints merged when closer than 0.9 m, the sub-track between a route's waypoints, the
// stop, start and end marks with their texts, and heights from a loaded grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/raster/dem_prueba.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

const double kGradosPorMetro = 1.0 / 111194.92664455873;  // along a meridian, 6371 km sphere

TPuntoCoord Punto(double lon, double lat) { return coords_prueba::Lon_Lat(lon, lat); }

// Points north of (2, 41) at metres[i], seconds[i], with the speed of each point given.
void Llena_Track(TVolGPS& v, const std::vector<double>& metros, const std::vector<double>& segs,
                 const std::vector<float>& velocidades) {
  for (size_t i = 0; i < metros.size(); i++) {
    TPuntVol* p = new TPuntVol(volgps_prueba::Elem(&v));
    p->coord = Punto(2, 41 + metros[i] * kGradosPorMetro);
    p->tiempo = 1.7e9 + segs[i];
    p->velocidad = velocidades[i];
    volgps_prueba::Anyade_Punto(v, *p, -1, false);
  }
}

// The logo attachment's file and text of a point; empty when none.
std::pair<std::string, std::string> Marca(TVolGPS& v, int i) {
  TContenedor* c = volgps_prueba::Punto(v, i).GetContenedor();
  if (!c) return {};
  TFitxCont* f = c->F_Busca_Tipo(TipoCont_Logo);
  if (!f) return {};
  return {f->nombre.c_str(), f->comentario.c_str()};
}

bool Termina(const std::string& s, const std::string& fin) {
  return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

class Conversiones : public ::testing::Test {
 protected:
  void SetUp() override { Registro_Iniciado(); }
  TDatos_Varnoxis d;
};

TEST_F(Conversiones, RouteBecomesATrackTimedAtTenMetresPerSecond) {
  TRuta ruta(nullptr);
  ruta.nombre = "/tmp/camino.rte";
  for (int i = 0; i < 3; i++) ruta.Anyade_coord(Punto(2, 41 + i * 100 * kGradosPorMetro), "w");
  // A fourth waypoint 0.5 m from the third adds no point.
  ruta.Anyade_coord(Punto(2, 41 + 200.5 * kGradosPorMetro), "w");
  auto track_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& track = *track_propio;
  d.Convierte_Ruta_a_Track(ruta, track);
  ASSERT_EQ(volgps_prueba::NumeroPuntos(track), 3);
  EXPECT_NEAR(volgps_prueba::Punto(track, 1).tiempo.segs - volgps_prueba::Punto(track, 0).tiempo.segs, 10, 0.01);
  EXPECT_NEAR(volgps_prueba::Punto(track, 2).tiempo.segs - volgps_prueba::Punto(track, 1).tiempo.segs, 10, 0.01);
  TTemps64_UTC ahora;
  ahora.Set_Ahora();
  EXPECT_NEAR(volgps_prueba::Punto(track, 0).tiempo.segs, ahora.segs, 60);
  EXPECT_STREQ(volgps_prueba::nombre(track).c_str(), "camino.trk");

  // The same route as waypoints of a file: copies, the file marked modified.
  TBalizas fichero(nullptr);
  EXPECT_EQ(d.Convierte_Ruta_a_Waypoints(ruta, fichero), 4);
  ASSERT_EQ(fichero.Numero(), 4);
  EXPECT_EQ(fichero[2].posicion, (*ruta.lista)[2].posicion);
  EXPECT_EQ(fichero[2].Padre(), &fichero);
  EXPECT_TRUE(fichero.Modificado());
}

TEST_F(Conversiones, RouteWithItsOwnGroundLineGivesOneSegmentPerLeg) {
  TRuta ruta(nullptr);
  for (int i = 0; i < 2; i++) ruta.Anyade_coord(Punto(2, 41 + i * 100 * kGradosPorMetro), "w");
  TPolilineaCoords* linea = ruta.GetPolilineaCoords();
  ASSERT_NE(linea, nullptr);
  for (int i = 0; i < 3; i++) {
    TPuntoCoord p = Punto(2, 41 + i * 50 * kGradosPorMetro);
    p.altura = 300 + i;
    if (i == 0) {
      int32_t aux = 1000;
      std::memcpy(&p.dato_aux, &aux, 4);
    }
    linea->Anyade_Punto(p);
  }
  auto track_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& track = *track_propio;
  d.Convierte_Ruta_a_Track(ruta, track);
  ASSERT_EQ(volgps_prueba::NumeroPuntos(track), 3);
  EXPECT_FLOAT_EQ(volgps_prueba::Punto(track, 2).Altura(), 302);
  ASSERT_NE(volgps_prueba::Punto(track, 0).tramo, nullptr);
  EXPECT_STREQ(volgps_prueba::Punto(track, 0).tramo->nombre.c_str(), "w");
}

TEST_F(Conversiones, SubTrackRunsFromTheFirstWaypointToTheLastOrFailsUntouched) {
  auto origen_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& origen = *origen_propio;
  std::vector<double> m, s;
  std::vector<float> v;
  for (int i = 0; i < 20; i++) m.push_back(i * 100), s.push_back(i * 10), v.push_back(10);
  Llena_Track(origen, m, s, v);
  TRuta ruta(nullptr);
  ruta.Anyade_coord(Punto(2, 41 + 510 * kGradosPorMetro), "a");
  ruta.Anyade_coord(Punto(2, 41 + 1190 * kGradosPorMetro), "b");
  auto salida_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& salida = *salida_propio;
  ASSERT_TRUE(d.Extrae_Subtrack_por_Ruta(origen, ruta, salida));
  ASSERT_EQ(volgps_prueba::NumeroPuntos(salida), 8);  // points 5 to 12
  EXPECT_EQ(volgps_prueba::Punto(salida, 0).tiempo.segs, volgps_prueba::Punto(origen, 5).tiempo.segs);
  // A waypoint that is never reached.
  ruta.Anyade_coord(Punto(3, 41), "lejos");
  auto otra_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& otra = *otra_propio;
  EXPECT_FALSE(d.Extrae_Subtrack_por_Ruta(origen, ruta, otra));
  EXPECT_EQ(volgps_prueba::NumeroPuntos(otra), 0);
}

TEST_F(Conversiones, StopsLongerThan151SecondsAreMarked) {
  struct Caso {
    double duracion;
    bool marcada;
    const char* texto;
  } casos[] = {
      {151, false, ""}, {152, true, "  2m   \"\""}, {3600, true, "  60m   \"\""}, {3660, true, "  1h 1m   \"\""}};
  for (const Caso& c : casos) {
    // Three moving points, a stop at 300 m from point 3, moving again from point 5.
    auto v_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& v = *v_propio;
    std::vector<double> m = {0, 100, 200, 300, 300}, s = {0, 10, 20, 30, 40};
    std::vector<float> vel = {10, 10, 10, 0.1f, 0.1f};
    for (int i = 0; i < 7; i++) m.push_back(400 + i * 100), s.push_back(30 + c.duracion + i * 10), vel.push_back(10);
    Llena_Track(v, m, s, vel);
    d.Calcula_Paradas_Track(v);
    EXPECT_TRUE(Termina(Marca(v, 0).first, "internal/start.bmp")) << Marca(v, 0).first;
    EXPECT_EQ(Marca(v, 0).second.rfind("Inicio: ", 0), 0u);
    std::pair<std::string, std::string> parada = Marca(v, 3), marcha = Marca(v, 5);
    if (!c.marcada) {
      EXPECT_TRUE(parada.first.empty()) << c.duracion;
      EXPECT_TRUE(marcha.first.empty()) << c.duracion;
    } else {
      EXPECT_TRUE(Termina(parada.first, "internal/stop.bmp")) << parada.first;
      EXPECT_EQ(parada.second.rfind("Parada: ", 0), 0u) << parada.second;
      EXPECT_TRUE(Termina(parada.second, c.texto)) << "[" << parada.second << "]";
      EXPECT_TRUE(Termina(marcha.first, "internal/marcha.bmp")) << marcha.first;
      EXPECT_EQ(marcha.second, "Marcha");
    }
    // Twelve points and no last stop: the end mark.
    EXPECT_TRUE(Termina(Marca(v, 11).first, "internal/end.bmp")) << c.duracion;
    EXPECT_EQ(Marca(v, 11).second, "End");
  }
}

TEST_F(Conversiones, AStopNearTheEndIsTheLastOneAndTakesTheEndMark) {
  // Nine moving points, a stop of 200 s at point 9, and the last point leaving it.
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  std::vector<double> m, s;
  std::vector<float> vel;
  for (int i = 0; i < 9; i++) m.push_back(i * 100), s.push_back(i * 10), vel.push_back(10);
  m.insert(m.end(), {900, 900, 1000});
  s.insert(s.end(), {90, 100, 290});
  vel.insert(vel.end(), {0.1f, 0.1f, 10});
  Llena_Track(v, m, s, vel);
  d.Calcula_Paradas_Track(v);
  EXPECT_TRUE(Termina(Marca(v, 9).first, "internal/end.bmp")) << Marca(v, 9).first;
  EXPECT_EQ(Marca(v, 9).second.rfind("Parada: ", 0), 0u);
  EXPECT_EQ(Marca(v, 11).second, "Marcha");
}

TEST_F(Conversiones, EndMarkOnlyFromElevenPointsAndOldMarksGo) {
  for (int n : {10, 11}) {
    auto v_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& v = *v_propio;
    std::vector<double> m, s;
    std::vector<float> vel;
    for (int i = 0; i < n; i++) m.push_back(i * 100), s.push_back(i * 10), vel.push_back(10);
    Llena_Track(v, m, s, vel);
    volgps_prueba::Punto(v, 4).Asocia_Icono_Descr("/old.bmp", "old");
    d.Calcula_Paradas_Track(v);
    EXPECT_FALSE(Marca(v, 0).first.empty()) << n;
    EXPECT_EQ(volgps_prueba::Punto(v, 4).GetContenedor(), nullptr) << n;
    EXPECT_EQ(Marca(v, n - 1).second, n >= 11 ? "End" : "") << n;
  }
}

TEST_F(Conversiones, HeightsFromTheLoadedGrid) {
  varno_test::TempDir dir;
  Escribe_Rejilla(dir.file("g"), 2, 2, {100, 200, 300, 400}, 2.005, 41.015, 0.01);
  TRelieve* r = new TRelieve(&d.relieves);
  DString e;
  ASSERT_TRUE(r->Lee(TStringNomFitx(dir.file("g.hdr").c_str()), e, nullptr)) << e.c_str();
  d.relieves.Anyade(*r);
  EXPECT_EQ(d.Altura_Suelo(Punto(2.015, 41.005), true, -1), 400);

  // Waypoints: outside every grid nothing changes, the file stays unmodified and the answer
  // says no elevation model covers them.
  TBalizas fichero(nullptr);
  TBaliza* w = new TBaliza(&fichero);
  w->posicion = Punto(5, 5);
  w->posicion.altura = 12;
  fichero.Anyade(*w, -1, false);
  fichero.TeGuarde();
  e = "";
  EXPECT_FALSE(d.CalculaAlturasWaypoints(fichero, e));
  EXPECT_GT(e.strlen(), 0);
  EXPECT_EQ(fichero[0].posicion.altura, 12);
  EXPECT_FALSE(fichero.Modificado());
  fichero[0].posicion = Punto(2.005, 41.015);
  EXPECT_TRUE(d.CalculaAlturasWaypoints(fichero, e));
  EXPECT_EQ(fichero[0].posicion.altura, 100);
  EXPECT_TRUE(fichero.Modificado());

  // A route: waypoints raised to the ground, the leg sampled and tagged with 1000 + leg.
  TRuta ruta(nullptr);
  ruta.Anyade_coord(Punto(2.005, 41.015), "a");
  ruta.Anyade_coord(Punto(2.015, 41.005), "b");
  ASSERT_TRUE(d.Calcula_Alturas_Ruta(ruta));
  EXPECT_EQ((*ruta.lista)[1].posicion.altura, 400);
  TPolilineaCoords* linea = ruta.GetPolilineaCoords();
  ASSERT_GE(linea->Numero_Puntos(), 2);
  int32_t aux;
  std::memcpy(&aux, &linea->Punto(0).dato_aux, 4);
  EXPECT_EQ(aux, 1000);
  EXPECT_EQ(linea->Punto(linea->Numero_Puntos() - 1).altura, 400);

  // A track: ground heights kept, and its altitudes where it has none of its own.
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  Llena_Track(v, {0, 100}, {0, 10}, {10, 10});
  volgps_prueba::Punto(v, 0).coord = Punto(2.005, 41.015);
  volgps_prueba::Punto(v, 1).coord = Punto(5, 5);
  EXPECT_TRUE(d.Calcula_Altura_Suelo(volgps_prueba::Punto(v, 0), nullptr, e, true, true));
  EXPECT_EQ(volgps_prueba::Punto(v, 0).altura_terreno, 100);
  EXPECT_EQ(volgps_prueba::Punto(v, 0).Altura(), 100);
  EXPECT_TRUE(volgps_prueba::Modificado(v));
  // Outside the grid the point keeps its altitude.
  EXPECT_LT(volgps_prueba::Punto(v, 1).altura_terreno, 0);
  EXPECT_NE(volgps_prueba::Punto(v, 1).Altura(), -9999);
}

}  // namespace
