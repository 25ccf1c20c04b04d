// The document's searches and screen picking: membership of elements in the lists, the file
// of an element, the lists of a kind, and picking waypoints and routes under the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/mapas/mapa_prueba.h"
#include "tests/MotorVarno/tracks/tracks_prueba.h"
#include "tests/MotorVarno/vista/vista_prueba.h"

using vista_prueba::Utm;

namespace {

// One metre one pixel: x = E - 499000, y = 4501000 - N (UTM zone 31).
struct VistaPlana : vista_prueba::Coordenadas {
  // Only the offsets and the sign of the north axis are changed in the matrix, so one metre stays
  // one pixel. North is negated because pixel rows grow downwards. A waypoint at E 499500, N
  // 4500500 lands on pixel (500, 500), and one metre further north gives y = 499. The pixel values
  // in the tests below rest on this.
  VistaPlana() {
    Set_Proyeccion(vista_prueba::Utm31());
    matriz = TMatriz3();
    matriz.m[0][2] = -499000;
    matriz.m[1][1] = -1;
    matriz.m[1][2] = 4501000;
  }
};

// The waypoint is created with the list as its parent and then handed to that same list. Nothing
// here deletes it, so the returned reference is good only while the list keeps the waypoint.
TBaliza& Wpt(TBalizasBase& lista, double e, double n, const char* nombre = "w") {
  TBaliza* w = new TBaliza(&lista);
  w->posicion = Utm(e, n);
  w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
  lista.Anyade(*w, -1, false);
  return *w;
}

// No file is written; the name exists only in memory, which is enough for searches by name. The
// helper checks with EXPECT_TRUE because the ASSERT macros of gtest return without a value and so
// cannot be used in a function that returns a reference.
TBalizas& Fichero(TDatos_Varnoxis& d, const char* nombre) {
  TBalizas* b = new TBalizas(nullptr, 0);
  b->nombre = nombre;
  EXPECT_TRUE(d.Anyade_Objeto(*b));
  return *b;
}

// The points are UTM east and north pairs, and all of them get the name "r". The visible flag is
// set by hand on the route itself; the list of routes carries the same flag separately, which the
// painting test below switches off.
TRuta& Ruta(TDatos_Varnoxis& d, const std::vector<std::pair<double, double>>& puntos) {
  TRuta* r = new TRuta(nullptr);
  for (auto& p : puntos) r->Anyade_coord(Utm(p.first, p.second), "r");
  r->flags |= FLAG_ELEM_VISIBLE;
  EXPECT_TRUE(d.Anyade_Objeto(*r));
  return *r;
}

// The message callback is a plain function, so it reaches the list of the running test through
// this pointer. While it is null the texts are dropped. A test that sets it must clear it again,
// since it points to a local vector.
std::vector<std::string>* cajas = nullptr;
int Mensaje_Busqueda(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  if (cajas) cajas->push_back(texto);
  return 1;
}

}  // namespace

// Both waypoints share pixel (500, 500), so only the order in which the files were added can
// decide, and the first one wins.
TEST(TDatos_Varnoxis_Busqueda, TwoWaypointFilesAtOneSpotPickTheFirstFile) {
  TDatos_Varnoxis d;
  VistaPlana vista;
  TBalizas& a = Fichero(d, "/tmp/a.wpt");
  TBalizas& b = Fichero(d, "/tmp/b.wpt");
  TBaliza& wa = Wpt(a, 499500, 4500500, "a");
  Wpt(b, 499500, 4500500, "b");
  // The pointer below is 3 pixels to the right and 1 down, about 3.2 pixels away. The hit needs a
  // click tolerance above that, and since it is a setting it is checked first.
  ASSERT_GT(Config.ToleranciaClick, 5);
  float dist = 99;
  EXPECT_EQ(d.Localiza_Baliza(TPointIG(503, 501), Utm(499503, 4500499), dist, vista), &wa);
  EXPECT_NEAR(dist, 4, 1);  // pixels are whole
  // Beyond the pick radius nothing is picked and the distance stays unset.
  EXPECT_EQ(d.Localiza_Baliza(TPointIG(560, 500), Utm(499560, 4500500), dist, vista), nullptr);
  // The -1 replaces the distance left by the previous hit, so a caller can tell that nothing was
  // found and not read an old value.
  EXPECT_FLOAT_EQ(dist, -1);
}

// The distance goes in as the best one so far and comes out improved or unchanged, which lets a
// caller run several lists one after the other. An input of -1 means there is no earlier hit.
TEST(TDatos_Varnoxis_Busqueda, ComparaPuntoBalizasKeepsAnEarlierNearerHit) {
  TDatos_Varnoxis d;
  VistaPlana vista;
  TBalizas& a = Fichero(d, "/tmp/a.wpt");
  Wpt(a, 499400, 4500500);
  Wpt(a, 499500, 4500500);
  struct Caso {
    float antes;
    int indice;
    float despues;
  };
  // The pointer lies 6 or 7 whole pixels from waypoint 1.
  const Caso casos[] = {{-1, 1, 6}, {10, 1, 6}, {6, -1, 6}, {3, -1, 3}};
  // With -1 or 10 on entry waypoint 1 wins, since it is nearer than 10 and there is nothing to
  // beat with -1. With 6 or 3 the earlier hit stays: the index is -1 and the distance is kept.
  // Waypoint 0 lies about 105 pixels away and does not compete.
  for (const Caso& c : casos) {
    float dist = c.antes;
    EXPECT_EQ(d.Compara_Punto_Balizas(a, Utm(499505, 4500499), dist, TPointIG(505, 501), vista), c.indice)
        << c.antes;
    EXPECT_NEAR(dist, c.despues, 1);
  }
  TBalizas vacio(nullptr, 0);
  float dist = -1;
  // An empty list gives no index even when there is no earlier hit to beat.
  EXPECT_EQ(d.Compara_Punto_Balizas(vacio, Utm(499505, 4500499), dist, TPointIG(505, 501), vista), -1);
}

TEST(TDatos_Varnoxis_Busqueda, LocalizaRutaPrefersAWaypointThenTheNearestLeg) {
  TDatos_Varnoxis d;
  VistaPlana vista;
  // The outputs start at 5, a value the search would not leave for "nothing", so the checks show
  // that all three are reset to -1 even in a document without routes.
  float dist = 5;
  int wpt = 5, tramo = 5;
  EXPECT_EQ(d.Localiza_Ruta(Utm(499500, 4500500), dist, wpt, TPointIG(500, 500), tramo, vista), nullptr);
  EXPECT_EQ(dist, -1);
  EXPECT_EQ(wpt, -1);
  EXPECT_EQ(tramo, -1);

  // r1's leg passes 2 m from the pointer; r2 has a waypoint 8 px away.
  TRuta& r1 = Ruta(d, {{499000, 4500498}, {500000, 4500498}});
  TRuta& r2 = Ruta(d, {{499508, 4500500}, {499508, 4499000}});
  // r1 is nearer, as its leg runs at y = 502, but its own waypoints are 500 pixels away. A
  // waypoint within reach goes before any leg, so r2 is picked with waypoint 0 and the leg index
  // stays -1.
  EXPECT_EQ(d.Localiza_Ruta(Utm(499500, 4500500), dist, wpt, TPointIG(500, 500), tramo, vista), &r2);
  EXPECT_EQ(wpt, 0);
  EXPECT_EQ(tramo, -1);
  EXPECT_NEAR(dist, 8, 1);

  // Far from every waypoint: the nearer leg, its distance in pixels.
  EXPECT_EQ(d.Localiza_Ruta(Utm(499700, 4500503), dist, wpt, TPointIG(700, 497), tramo, vista), &r1);
  // The pointer is at y = 497 and r1's leg at y = 502, so 5 pixels; r2's vertical leg at x = 508
  // is 192 pixels away. The tolerance is tighter here than for waypoints because this distance is
  // not rounded to whole pixels.
  EXPECT_EQ(wpt, -1);
  EXPECT_EQ(tramo, 0);
  EXPECT_NEAR(dist, 5, 0.1);
}

TEST(TDatos_Varnoxis_Busqueda, MembershipSearchesFindTheOwnerInListOrder) {
  TDatos_Varnoxis d;
  TBalizas& a = Fichero(d, "/data/Uno.wpt");
  TBaliza& w = Wpt(a, 499500, 4500500);
  TRuta& r = Ruta(d, {{499000, 4500000}, {499100, 4500000}});
  auto* v = volgps_prueba::Crea(nullptr);
  volgps_prueba::nombre(*v) = "/data/vuelo.igc";
  ASSERT_TRUE(d.Anyade_Objeto(volgps_prueba::Elem(*v)));
  // This waypoint belongs to a route and not to a waypoint file, so finding it shows that the
  // waypoint search goes through the routes as well.
  TBaliza& wr = r[1];

  EXPECT_EQ(d.Busca_Balizas(&a), &a);
  // A search for one kind answers null for an element of another kind, as here for a waypoint
  // looked up as a file, and does not return its owner.
  EXPECT_EQ(d.Busca_Balizas(&w), nullptr);
  EXPECT_EQ(d.Busca_Waypoint(&w), &w);
  EXPECT_EQ(d.Busca_Waypoint(&wr), &wr);
  EXPECT_EQ(d.Busca_Ruta(&r), &r);
  EXPECT_EQ(d.Busca_Vuelo(volgps_prueba::Elem(v)), v);
  EXPECT_EQ(d.Busca_TrackRuta(volgps_prueba::Elem(v)), volgps_prueba::Base(v));
  EXPECT_EQ(d.Busca_TrackRuta(&r), static_cast<TTrackRutaBase*>(&r));
  EXPECT_EQ(d.Busca_Vuelo(&r), nullptr);
  EXPECT_EQ(d.Busca_Mapa(&r), nullptr);
  EXPECT_EQ(d.Busca_Waypoint(nullptr), nullptr);

  // The replay mobile of the track leads to it too.
  TDatosMovilMovingMap* m = d.flota.Ini_Simulador_1(volgps_prueba::Elem(v));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(d.Busca_Vuelo(m), v);
  EXPECT_EQ(d.Busca_MovingMap(volgps_prueba::Elem(v)), m);

  // Names are compared without regard to case, so this one matches "/data/Uno.wpt". None of these
  // paths has to exist on disk.
  EXPECT_EQ(d.Busca_Elemento_GPS_nom(TStringNomFitx("/DATA/uno.WPT")), &a);
  EXPECT_EQ(d.Busca_Elemento_GPS_nom(TStringNomFitx("/data/vuelo.igc")), volgps_prueba::Elem(v));
  EXPECT_EQ(d.Busca_Elemento_GPS_nom(TStringNomFitx("/data/otro.wpt")), nullptr);
}

TEST(TDatos_Varnoxis_Busqueda, ListsOfAKindLeaveTheElementsWithTheirLists) {
  TDatos_Varnoxis d;
  TBalizas& a = Fichero(d, "/tmp/a.wpt");
  TRuta& r = Ruta(d, {{499000, 4500000}, {499100, 4500000}});
  auto* v = volgps_prueba::Crea(nullptr);
  tracks_prueba::Llena(*v, {{40, 2, 0, tracks_prueba::k2020}, {40.001, 2, 0, tracks_prueba::k2020 + 10}});
  ASSERT_TRUE(d.Anyade_Objeto(volgps_prueba::Elem(*v)));

  VectorP<TElementoGPS> listas{10, 10, false};
  // Asking for waypoint files also brings the route and the track, since they hold points too. The
  // order is fixed by kind: the route comes before the file although the file was added first.
  d.ObtenTodosElemsTipo(listas, TIPO_OBJ_BALIZAS);
  ASSERT_EQ(listas.Numero(), 3);
  EXPECT_EQ(&listas[0], &r);
  EXPECT_EQ(&listas[1], &a);
  EXPECT_EQ(&listas[2], volgps_prueba::Elem(v));

  {
    // The list dies at the end of this block. The checks after it find the track still in the
    // document with its 2 points, which would fail if the list destroyed its entries.
    auto tracks_propio = volgps_prueba::Nueva_Lista(10, 10, false);
    VectorP<TVolGPS>& tracks = *tracks_propio;
    d.ObtenTodosElems_Trk(tracks);
    ASSERT_EQ(tracks.Numero(), 1);
    EXPECT_EQ(&tracks[0], v);
  }
  EXPECT_EQ(d.vuelos.Numero(), 1);
  EXPECT_EQ(d.vuelos.Vuelo(0), v);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(*v), 2);

  VectorP<TElementoGPS> pintar{10, 10, false};
  // The flag is cleared on the list of routes and not on the route, whose own flag stays set. That
  // alone is enough to leave the route out of painting. The cast is there because ~ widens the
  // flag to int.
  d.rutas.flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
  d.GetElemsPintar(TIPO_OBJ_RUTA, pintar);
  EXPECT_EQ(pintar.Numero(), 0);
  d.rutas.flags |= FLAG_ELEM_VISIBLE;
  d.GetElemsPintar(TIPO_OBJ_RUTA, pintar);
  EXPECT_EQ(pintar.Numero(), 1);
}

TEST(TDatos_Varnoxis_Busqueda, MsgUnSoloMapaRasterSaysWhyNot) {
  std::vector<std::string> vistas;
  cajas = &vistas;
  SetCallbackProcesosLentos(nullptr, Mensaje_Busqueda, nullptr);
  // Texts of other sections are refused with false. Within this section 95 and 66 get their own
  // words, so the boxes recorded below show which of the two reasons was given.
  Enlaza_Textos_Idioma([](const char* s, int n, DString& t) {
    if (std::string(s) != "DirizAVE") return false;
    t = n == 95 ? "several maps" : n == 66 ? "no map" : "Varnoxis";
    return true;
  });
  {
    TDatos_Varnoxis d;
    EXPECT_FALSE(d.MsgUnSoloMapaRaster());
    d.charts.VecCharts.Anyade(*new TMapa(&d.charts));
    EXPECT_TRUE(d.MsgUnSoloMapaRaster());
    d.charts.VecCharts.Anyade(*new TMapa(&d.charts));
    EXPECT_FALSE(d.MsgUnSoloMapaRaster());
  }
  // Three calls give two boxes: none for the single map, one for no map and one for two maps.
  EXPECT_EQ(vistas, (std::vector<std::string>{"no map", "several maps"}));
  // The hooks are global and would outlive the local vector, so they are removed after the
  // document has been destroyed in the block above.
  Enlaza_Textos_Idioma(nullptr);
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  cajas = nullptr;
}

TEST(TDatos_Varnoxis_Busqueda, MapFramePickFindsTheNearestCornerOrSide) {
  varno_test::TempDir dir;
  mapa_prueba::ServicioTipos tipos;
  const std::string imp = dir.file("marco.imp");
  ASSERT_EQ(mapa_prueba::Escribe_IMP(imp, "marco.png", 3.0, 40.6), "");
  TDatos_Varnoxis d;
  VistaPlana vista;
  ASSERT_TRUE(d.Indice().Anyade_Chart_Lista_Marcos(imp.c_str(), false));
  TPuntoCoord c[4];
  {
    // The lock covers reading the list and its corners and ends with the block, so the test does
    // not hold it during the picks below.
    auto lectura = d.Indice().Lock_Lectura();
    ASSERT_EQ(d.Indice().ListaMapas.Numero(), 1);
    ASSERT_TRUE(d.Indice().ListaMapas[0].Calcula_extremos(c[0], c[1], c[2], c[3]));
  }
  TPointIG q0, q1;
  ASSERT_TRUE(vista.cvar(c[0], q0));
  ASSERT_TRUE(vista.cvar(c[1], q1));
  float dist = 99;
  int indice = 99;
  // Near a corner: the corner's distance plus one, or the side's when smaller.
  ASSERT_TRUE(d.Localiza_Extremo_Chart_Proximo(TPointIG(q0.x + 3, q0.y - 4), dist, indice, vista));
  // The pointer is 3 and 4 pixels off the corner, which makes 5, and the extra one gives the limit
  // of 6.
  EXPECT_EQ(indice, 0);
  EXPECT_LE(dist, 6.0f);
  // Halfway along the first side, right on it.
  ASSERT_TRUE(d.Localiza_Extremo_Chart_Proximo(TPointIG((q0.x + q1.x) / 2, (q0.y + q1.y) / 2), dist, indice, vista));
  // Halving the pixel sums drops fractions, so the point can miss the side by part of a pixel;
  // hence a limit above zero.
  EXPECT_LT(dist, 1.5f);
  // Frames hidden, or maps outside the frames folder: nothing.
  Ajuste_Set_Int("Mapa", "Pintar_RecuadrosMapas", 0);
  EXPECT_FALSE(d.Localiza_Extremo_Chart_Proximo(TPointIG(q0.x, q0.y), dist, indice, vista));
  EXPECT_EQ(indice, -1);
  Ajuste_Set_Int("Mapa", "Pintar_RecuadrosMapas", 1);
  Ajuste_Set_Str("Directorios", "Dir_Mapas_Marcos", "/otra/carpeta");
  EXPECT_FALSE(d.Localiza_Extremo_Chart_Proximo(TPointIG(q0.x, q0.y), dist, indice, vista));
  Ajuste_Set_Str("Directorios", "Dir_Mapas_Marcos", dir.path().c_str());
  EXPECT_TRUE(d.Localiza_Extremo_Chart_Proximo(TPointIG(q0.x, q0.y), dist, indice, vista));
  // Settings outlive the test, so the path of its temporary folder is taken out again.
  Ajuste_Set_Str("Directorios", "Dir_Mapas_Marcos", "");
}
