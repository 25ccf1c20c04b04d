// The file of the recorded track, the continuous 3D rotation, the play clock, the rings and
// the simulators of the desktop viewer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas_poi.h"
#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_play.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/config_joystick.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"
#include "tests/MotorVarno/balizas/balizas_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

using varno_test::ReadFile;
using varno_test::WriteFile;

std::string elegido;  // the file dialog's answer; empty cancels
std::string caja;     // the last message box text
int cajas_Comandos = 0;

bool Dialogo_Comandos(TPeticionDialogoArchivo& p) {
  if (elegido.empty()) return false;
  p.nombres.Anyade(DString(elegido.c_str()));
  return true;
}

int Caja_Comandos(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  caja = texto ? texto : "";
  cajas_Comandos++;
  return 1;
}

struct Grabacion : ::testing::Test {
  varno_test::TempDir tmp;
  visor_prueba::VisorUtm v;
  bool pregunta = Config.tiempo_real.AskMovingMapTrackName.Get();
  void SetUp() override {
    Enlaza_Dialogo_Archivo(Dialogo_Comandos);
    SetCallbackProcesosLentos(nullptr, Caja_Comandos, nullptr);
    Config.tiempo_real.AskMovingMapTrackName = true;
    cajas_Comandos = 0;
    caja.clear();
  }
  void TearDown() override {
    Enlaza_Dialogo_Archivo(nullptr);
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    Config.tiempo_real.AskMovingMapTrackName = pregunta;
  }
};

TEST_F(Grabacion, AskingCancellingAndANewFile) {
  bool cancelado = true;
  Config.tiempo_real.AskMovingMapTrackName = false;
  EXPECT_EQ(v.visor.Carga_Track_Movingmap(cancelado), nullptr);
  EXPECT_FALSE(cancelado);

  Config.tiempo_real.AskMovingMapTrackName = true;
  elegido.clear();
  EXPECT_EQ(v.visor.Carga_Track_Movingmap(cancelado), nullptr);
  EXPECT_TRUE(cancelado);

  // A file that does not exist yet: an empty track of that name joins the track list.
  elegido = tmp.file("nuevo.gpx");
  TVolGPS* t = v.visor.Carga_Track_Movingmap(cancelado);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(cancelado);
  EXPECT_STREQ(volgps_prueba::nombre(*t).c_str(), elegido.c_str());
  EXPECT_EQ(volgps_prueba::NumeroPuntos(*t), 0);
  EXPECT_EQ(v.datos.vuelos.vuelos.Numero(), 1);
  EXPECT_EQ(cajas_Comandos, 0);
}

TEST_F(Grabacion, AnUnreadableFileIsReportedAndLeftAlone) {
  struct Caso {
    const char* nombre;
    const char* bytes;
  };
  // A block file of the system's own whose header is garbage, and a kind no track reader
  // takes.
  const Caso casos[] = {{"roto.btrk", "BWPT\x01garbage"},
                        {"roto.gpx", "<?xml version=\"1.0\"?><gpx><trk><trkseg><trkpt lat="}};
  for (const Caso& c : casos) {
    elegido = tmp.file(c.nombre);
    WriteFile(elegido, c.bytes);
    cajas_Comandos = 0;
    bool cancelado = true;
    EXPECT_EQ(v.visor.Carga_Track_Movingmap(cancelado), nullptr) << c.nombre;
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(cajas_Comandos, 1);
    EXPECT_FALSE(caja.empty()) << c.nombre;  // the reader's text
    // Nothing records into it: no track joined the list, and the file is as it was.
    EXPECT_EQ(v.datos.vuelos.vuelos.Numero(), 0);
    EXPECT_EQ(ReadFile(elegido), c.bytes);
  }
}

// The start of the moving map asks for the file once; an unreadable one gives the mobile no
// track, so the live points never replace the file's content.
TEST_F(Grabacion, TheMovingMapStartAsksOnceAndNeverRecordsIntoAnUnreadableFile) {
  elegido = tmp.file("roto2.gpx");
  WriteFile(elegido, "<gpx");
  v.visor.Activa_Moving_Map(false);
  TDatosMovilMovingMap* m = v.datos.flota.MovilSeleccionado();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->track, nullptr);
  EXPECT_EQ(cajas_Comandos, 1);
  EXPECT_FALSE(v.visor.pregunta_track_movingmap);
  v.visor.Activa_Moving_Map(false);  // off
  v.visor.Activa_Moving_Map(false);  // on again: not asked again
  EXPECT_EQ(cajas_Comandos, 1);
  v.visor.Activa_Moving_Map(false);
  EXPECT_EQ(ReadFile(elegido), "<gpx");
}

struct Visor3D : ::testing::Test {
  visor_prueba::Visor v;
  float vert = Config.vista3d.Continuous_Vert_Turn_Incr.Get(), horiz = Config.vista3d.Continuous_Horiz_Turn_Incr.Get();
  float incre = Config.vista3d.Incre_Desplazar_Continuo.Get();
  void TearDown() override {
    Config.vista3d.Continuous_Vert_Turn_Incr = vert;
    Config.vista3d.Continuous_Horiz_Turn_Incr = horiz;
    Config.vista3d.Incre_Desplazar_Continuo = incre;
    v.visor.giro_continuo = false;
  }
};

TEST_F(Visor3D, ContinuousRotationTurnsTiltsAndSwings) {
  IDC_Varnoxis& c = v.vista;
  v.visor.Ejecuta_Comanda(Command_Vistas3D_Giro_Continuo, false, nullptr, -1);
  EXPECT_TRUE(v.visor.giro_continuo);
  c.rumbo = 0.5f;
  c.anguloX = 1.7f;
  c.distanciaOjo = 4990;
  v.visor.direccion_inclinacion = 1;
  v.visor.direccion_giro = 1;
  v.visor.Efectua_Giro_Continuo();
  EXPECT_NEAR(c.rumbo, 0.502f, 1e-6);
  EXPECT_NEAR(c.anguloX, 1.704f, 1e-6);
  EXPECT_NEAR(c.distanciaOjo, 4990 * 1.01, 0.01);
  // Past 100 degrees the tilt stops there and turns back; past 5000 m the eye comes back.
  for (int i = 0; i < 20; i++) v.visor.Efectua_Giro_Continuo();
  EXPECT_EQ(v.visor.direccion_inclinacion, -1);
  EXPECT_EQ(v.visor.direccion_giro, -1);
  EXPECT_LE(c.anguloX, 1.7453293f);
  const float d = c.distanciaOjo;
  v.visor.Efectua_Giro_Continuo();
  EXPECT_NEAR(c.distanciaOjo, d / 1.01, 0.01);
  // At 0 the tilt turns forward again; at 50 m the eye goes out again.
  c.anguloX = 0.001f;
  c.distanciaOjo = 49;
  v.visor.Efectua_Giro_Continuo();
  EXPECT_EQ(c.anguloX, 0.0f);
  EXPECT_EQ(v.visor.direccion_inclinacion, 1);
  EXPECT_EQ(v.visor.direccion_giro, 1);
  // The timer step takes the turn while the switch is on, and not after.
  const float r = c.rumbo;
  c.relojes.ticks = [] {
    static double t = 0;
    return t += 20;
  };
  v.visor.EvTimer(-1);
  EXPECT_NEAR(c.rumbo, r + 0.002f, 1e-6);
  v.visor.Ejecuta_Comanda(Command_Vistas3D_Giro_Continuo, false, nullptr, -1);
  EXPECT_FALSE(v.visor.giro_continuo);
  v.visor.EvTimer(-1);
  EXPECT_NEAR(c.rumbo, r + 0.002f, 1e-6);
}

double Ahora() { return 1.7e9; }

TEST_F(Visor3D, PlayClockFollowsPlaybackOnlyWhileItRuns) {
  int modo = Config.play.Animation_Time_Mode.Get();
  v.vista.relojes.utc = Ahora;
  EXPECT_DOUBLE_EQ(v.visor.Hora_Actual_Play().Segs1970(), 1.7e9);  // stopped: now
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.01, 41.0}});
  ASSERT_NE(v.datos.flota.Ini_Simulador_1(volgps_prueba::Elem(&t)), nullptr);
  v.datos.animador.reloj.SetSegs1970(1.0e9);
  EXPECT_DOUBLE_EQ(v.visor.Hora_Actual_Play().Segs1970(), 1.0e9);  // started: the animator
  v.datos.animador.Avanza(1000);
  EXPECT_DOUBLE_EQ(v.visor.Hora_Actual_Play().Segs1970(), v.datos.animador.reloj.Segs1970());  // a step
  Config.play.Animation_Time_Mode = 1;
  EXPECT_DOUBLE_EQ(v.visor.Hora_Actual_Play().Segs1970(), 1.7e9);
  Config.play.Animation_Time_Mode = 0;
  v.datos.flota.Fin_Simulador();
  EXPECT_DOUBLE_EQ(v.visor.Hora_Actual_Play().Segs1970(), 1.7e9);  // stopped again
  Config.play.Animation_Time_Mode = modo;

  // The 3D simulator starts at the play clock and the camera follows it.
  v.vista.Panning = true;
  v.visor.StartSimulator3D();
  EXPECT_TRUE(v.datos.simulador.Activo);
  EXPECT_DOUBLE_EQ(v.datos.simulador.Hora.Segs1970(), 1.7e9);
  EXPECT_FALSE(v.vista.Panning);
  EXPECT_EQ(&v.visor.GetConfigJoystick(), &ConfigJoystickSiml3D);
  v.visor.ReadJoystick(10);  // no joystick here: nothing happens
  v.visor.elemento_camara = nullptr;
  EXPECT_EQ(&v.visor.GetConfigJoystick(), &ConfigJoystickView2D);
}

TEST(VisorMovingMapComandos, RingsAskOnlyWhenTurningOn) {
  visor_prueba::VisorUtm v;
  const int fijo = Config.tiempo_real.Usar_Anillo_Fijo2.GetValor(), variable = Config.tiempo_real.Usar_Anillo_Variable2.GetValor();
  static bool acepta = false;
  static int preguntas = 0;
  v.visor.fn_Anillo_Fijo = [](void*) { return preguntas++, acepta; };
  v.visor.fn_Anillo_Variable = v.visor.fn_Anillo_Fijo;
  struct Caso {
    int comanda;
    TintConfigRtng* ajuste;
  };
  for (Caso c : {Caso{212, &Config.tiempo_real.Usar_Anillo_Fijo2}, Caso{211, &Config.tiempo_real.Usar_Anillo_Variable2}}) {
    *c.ajuste = 0;
    preguntas = 0;
    acepta = false;
    v.visor.Ejecuta_Comanda(c.comanda, false, nullptr, -1);  // cancelled: stays off
    EXPECT_EQ(c.ajuste->GetValor(), 0);
    acepta = true;
    v.visor.Ejecuta_Comanda(c.comanda, false, nullptr, -1);  // accepted: on
    EXPECT_EQ(c.ajuste->GetValor(), 1);
    v.visor.Ejecuta_Comanda(c.comanda, false, nullptr, -1);  // on: off without a dialog
    EXPECT_EQ(c.ajuste->GetValor(), 0);
    EXPECT_EQ(preguntas, 2) << c.comanda;
  }
  Config.tiempo_real.Usar_Anillo_Fijo2 = fijo;
  Config.tiempo_real.Usar_Anillo_Variable2 = variable;

  // The on-road simulation panel: 807 and Rutas_Simular with no waypoint; 459 and 460 only
  // for a waypoint.
  static int llamadas = 0;
  static bool inicio = false;
  static TBaliza* dada = nullptr;
  v.visor.fn_Muestra_Simulador_OnRoad = [](void*, TBaliza* w, bool b) { llamadas++, dada = w, inicio = b; };
  v.visor.Click_Command_Rutas_Simular();
  EXPECT_EQ(llamadas, 1);
  EXPECT_TRUE(inicio);
  TBalizas fichero(nullptr);
  TBaliza* w = new TBaliza(&fichero);
  fichero.Anyade(*w);
  v.visor.Ejecuta_Comanda_Obj(Command_Popup_Waypoints_Simulador_Hasta_Aqui, w, false, nullptr, -1);
  EXPECT_EQ(dada, w);
  EXPECT_FALSE(inicio);
  v.visor.Ejecuta_Comanda_Obj(Command_Popup_Waypoints_Simulador_Desde_Aqui, &fichero, false, nullptr, -1);
  EXPECT_EQ(llamadas, 2);
}

}  // namespace

namespace {

// Navigation starts at what the chooser gives; a negative or stale answer starts nothing.
TEST(VisorMovingMapComandos, NavigationFollowsTheChosenRouteOrWaypoint) {
  visor_prueba::VisorUtm v;
  TRuta* r0 = new TRuta(&v.datos.rutas);
  TRuta* r1 = new TRuta(&v.datos.rutas);
  v.datos.rutas.Anyade(*r0);
  v.datos.rutas.Anyade(*r1);
  TBalizas* b = new TBalizas(nullptr);
  TBaliza* w = new TBaliza(b);
  b->Anyade(*w);
  ASSERT_TRUE(v.datos.Anyade_Objeto(*b));
  static int eleccion = 0;
  v.visor.fn_Elige_Ruta = [](void*) { return eleccion; };
  v.visor.fn_Elige_Baliza = [](void*, TBalizas&) { return eleccion; };
  struct Caso {
    int comanda, eleccion;
    TElementoGPS* navegado;
  };
  const Caso casos[] = {{228, 1, r1}, {228, -1, r1}, {228, 7, r1}, {227, 0, w}, {227, 3, w}, {228, 0, r0}};
  for (const Caso& c : casos) {
    eleccion = c.eleccion;
    v.visor.Ejecuta_Comanda(c.comanda, false, nullptr, -1);
    EXPECT_EQ(v.datos.flota.navegacion, c.navegado) << c.comanda << " " << c.eleccion;
  }
}

// Points of interest near a place from the document's POI folder: the categories first (one
// shared layer set), then a category's sub-categories, then the points of one, nearest to the
// centre asked for first, on the calling thread or as a slow process alike.
TEST(VisorMovingMapComandos, PointsOfInterestNearAPlace) {
  varno_test::TempDir dir;
  const std::string poi = dir.file("POI");
  ASSERT_EQ(varno_test::Run("mkdir -p '" + poi + "/Food'").status, 0);
  auto Escribe = [](const std::string& nombre, int n) {
    TBalizas f(nullptr);
    for (int i = 0; i < n; i++) Pon(f, 40 + i * 0.01, -3, 0, ("P" + std::to_string(i)).c_str());
    DString error;
    ASSERT_TRUE(f.GravateComo(TStringNomFitx(nombre.c_str()), error, nullptr, nullptr)) << error.c_str();
  };
  Escribe(poi + "/museums.wpt", 2);
  Escribe(poi + "/Food/bars.wpt", 3);
  visor_prueba::VisorPuntero v;  // the view's centre is far to the north-east
  const DString carpeta = Config.directorios.POIs;
  Config.directorios.POIs = poi.c_str();
  v.datos.balizas_pois.Lee_Carpeta_POIs(nullptr);
  Config.directorios.POIs = carpeta;
  ASSERT_NE(v.datos.balizas_pois.capas_pois, nullptr);

  TGeoCode aqui;
  aqui.posicion.lat = TPuntoCoord::Codifica(40.001);
  aqui.posicion.lon = TPuntoCoord::Codifica(-3);
  VectorP<TElementoGPS> categorias(0, 4, false);
  Vector<TGeoCode> r;
  for (int vez = 0; vez < 2; vez++) {  // the second search replaces what the first handed out
    ASSERT_TRUE(v.visor.GetProximityPOIS(0x04, nullptr, 2, aqui, "", categorias, r));
    ASSERT_EQ(categorias.Numero(), 1);
  }
  ASSERT_EQ(categorias[0].Tipo(), +TElementoCapasPolilineas::TIPO);
  TCapasPolilineas& todas = *static_cast<TElementoCapasPolilineas&>(categorias[0]).capas;
  ASSERT_EQ(todas.Numero(), 2);
  ASSERT_NE(todas.Busca("Food"), nullptr);
  EXPECT_EQ(r.Numero(), 0);
  categorias.Vacia(false);
  EXPECT_TRUE(v.visor.GetProximityPOIS(0x24, nullptr, 2, aqui, "", categorias, r));
  EXPECT_EQ(categorias.Numero(), 0) << "0x20: the maps' categories only";

  TElementoCapaPolilineas comida(nullptr, todas.Busca("Food"));
  ASSERT_TRUE(v.visor.GetProximityPOIS(0x04, &comida, 2, aqui, "", categorias, r));
  ASSERT_EQ(categorias.Numero(), 1);
  ASSERT_EQ(categorias[0].Tipo(), +TElementoCapaPolilineas::TIPO);
  TElementoCapaPolilineas bares(nullptr, static_cast<TElementoCapaPolilineas&>(categorias[0]).capa);
  EXPECT_STREQ(bares.capa->nombre.c_str(), "bars");
  EXPECT_EQ(r.Numero(), 0);

  struct Caso {
    int flags, tipo_centro;
    double lat;  // of the address
    const char* mapa;
    const char* primero;  // nearest point, null none
  } casos[] = {
      {0x04, 2, 40.001, "", "P0"}, {0x04, 2, 40.019, "/routingmap", "P2"}, {0x00, 2, 40.012, "", "P1"},
      {0x04, 0, 40.001, "", "P2"},  // no mobile: the view's centre
      {0x00, 1, 40.001, "", "P2"}, {0x04, 2, 40.001, "other.mpvf", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.flags) + " " + std::to_string(c.tipo_centro) + " " + c.mapa);
    aqui.posicion.lat = TPuntoCoord::Codifica(c.lat);
    categorias.Vacia(false);
    r.Vacia();
    ASSERT_TRUE(v.visor.GetProximityPOIS(c.flags, &bares, c.tipo_centro, aqui, c.mapa, categorias, r));
    if (!c.primero) {
      EXPECT_EQ(r.Numero(), 0);
      continue;
    }
    ASSERT_EQ(r.Numero(), 3);
    EXPECT_STREQ(r[0].nombre.c_str(), c.primero);
    for (int i = 1; i < r.Numero(); i++) EXPECT_LE(r[i - 1].distancia, r[i].distancia);
  }
}

}  // namespace

namespace {

struct VisorPaneles : TVisor_Varnoxis {
  bool abierto = false;
  bool isFrameOn(int) override { return abierto; }
};

// Command 223 shows the data-fields panel when neither panel is open, else hides it.
TEST(VisorMovingMapComandos, DataFieldsPanelSwitches) {
  VisorPaneles v;
  TDatos_Varnoxis datos(&v);
  v.SetDatos(&datos);
  static int mostrados = 0, listas = 0;
  v.fn_Muestra_Visor_Campos = [](void*) { mostrados++; };
  v.fn_Muestra_Lista = [](void*, TElementoGPS*, TCampos*, const char*, int, int) { return ++listas > 0; };
  v.campos_moving_map = true;
  v.Ejecuta_Comanda(Command_MovingMap_Ver_Parametros, false, nullptr, -1);
  EXPECT_EQ(mostrados, 1);
  EXPECT_FALSE(v.campos_moving_map);
  v.abierto = true;
  v.Ejecuta_Comanda(Command_MovingMap_Ver_Parametros, false, nullptr, -1);
  EXPECT_EQ(mostrados, 1);  // open: hidden, not shown again
  v.SetDatos(nullptr);
}

}  // namespace

// Lines, points and kilometre posts recorded from the live mobile into the editable vector map.
TEST(VisorMovingMapComandos, RecordingCommandsDrawIntoTheEditableVectorMap) {
  varno_test::TempDir tmp;
  Config.directorios.Recorded_Tracks3 = tmp.path().c_str();
  SetCallbackProcesosLentos(nullptr, Caja_Comandos, nullptr);
  visor_prueba::Visor v;
  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  ASSERT_TRUE(v.datos.flota.Activate(20, nullptr, nullptr));
  TDatosMovilMovingMap& m = *v.datos.flota.MovilSeleccionado();
  double t = 1.7e9;
  auto Fix = [&](double x) {
    TDatosGPSActual f;
    f.posicion = vista_prueba::Utm(430000 + x, 4580000);
    f.tiene_posicion = f.tiempo_valido = true;
    f.tiempo.SetSegs1970(t += 10);
    m.Anyade(true, f);
  };
  Fix(0);
  const std::string sin_mapa = "No se puede realizar la operación porque No hay mapa vetorial cargado.";
  for (int c : {265, 266, 267}) {
    caja.clear();
    EXPECT_TRUE(v.visor.Ejecuta_Comanda((TComandasVarnoxis)c, false, "", 0));
    EXPECT_EQ(caja, sin_mapa) << c;
  }
  EXPECT_FALSE(TVisor_Varnoxis_Comun::Grabando_Pks());
  TMapa* mapa = v.visor.Crea_Mapa_Vectorial(TStringNomFitx(tmp.file("v.mpv").c_str()));
  ASSERT_NE(mapa, nullptr);
  TMapaVectorial* vm = mapa->GetMapaVectorialEd();
  ASSERT_NE(vm, nullptr);
  TCjtoPolilineasCoords& lineas = vm->cjto;
  const int antes = lineas.Numero();
  // A point entity at the mobile's place.
  caja.clear();
  v.visor.Ejecuta_Comanda((TComandasVarnoxis)Command_MovingMap_Grabar_Puntual, false, "", 0);
  ASSERT_EQ(lineas.Numero(), antes + 1);
  TPolilineaCoords& punto = lineas.lineas[antes];
  EXPECT_EQ(punto.tipo_linea, 3);
  ASSERT_EQ(punto.Numero_Puntos(), 1);
  EXPECT_LT(Distancia(punto.Punto(0), vista_prueba::Utm(430000, 4580000), DIST_CIRCULO_MAXIMO), 0.5);
  EXPECT_TRUE(caja.empty()) << caja;
  // A section from its start to the fixes that follow becomes one line when stored.
  v.visor.Ejecuta_Comanda((TComandasVarnoxis)Command_MovingMap_Grabar_Tramo_Extra_Lineal, false, "", 0);
  EXPECT_EQ(lineas.Numero(), antes + 1) << "a started section is no line yet";
  for (double x : {100, 200, 300}) Fix(x);
  v.visor.Ejecuta_Comanda((TComandasVarnoxis)Command_MovingMap_Grabar_Tramo_Extra_Lineal, false, "", 0);
  ASSERT_EQ(lineas.Numero(), antes + 2);
  TPolilineaCoords& linea = lineas.lineas[antes + 1];
  ASSERT_EQ(linea.Numero_Puntos(), 4);
  EXPECT_LT(Distancia(linea.Punto(3), vista_prueba::Utm(430300, 4580000), DIST_CIRCULO_MAXIMO), 0.5);
  EXPECT_TRUE(mapa->Modificado() || vm->Modificado());
  // While a road section records, a point record marks a kilometre post on the track.
  v.visor.Ejecuta_Comanda((TComandasVarnoxis)Command_MovingMap_Grabar_Tramo_Extra_Carretera, false, "", 0);
  EXPECT_TRUE(TVisor_Varnoxis_Comun::Grabando_Pks());
  Fix(400);
  v.visor.Ejecuta_Comanda((TComandasVarnoxis)Command_MovingMap_Grabar_Puntual, false, "", 0);
  EXPECT_EQ(lineas.Numero(), antes + 2) << "a post is no entity";
  if (m.track && volgps_prueba::NumeroPuntos(*m.track) > 0) {
    TPuntVol& ultimo =volgps_prueba::Punto((*m.track), volgps_prueba::NumeroPuntos(*m.track) - 1);
    ASSERT_NE(ultimo.contenedor, nullptr);
    EXPECT_EQ(std::string(ultimo.contenedor->Comentario().c_str()).rfind("PK ", 0), 0u);
  } else {
    ADD_FAILURE() << "the mobile records no track";
  }
  v.visor.Ejecuta_Comanda((TComandasVarnoxis)Command_MovingMap_Grabar_Tramo_Extra_Carretera, false, "", 0);
  EXPECT_FALSE(TVisor_Varnoxis_Comun::Grabando_Pks());
  EXPECT_EQ(lineas.Numero(), antes + 3);
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  v.datos.flota.Desactivate(-1, nullptr);
  Config.directorios.Recorded_Tracks3.ResetValor();
}
