// Drawing a new track with the pointer, editing a track again, one point's properties with
// undo and the advice shown before drawing, on a blank UTM map at one pixel per metre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/undo.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/editor_tracks.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/raster/dem_prueba.h"
#include "support/TestSupport.h"
#include "visor_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

int avisos_Track = 0;
bool desmarca = false;
std::vector<std::string> mensajes_Track;

int Aviso(const char*, const char*, int, bool& check) {
  avisos_Track++;
  EXPECT_TRUE(check);
  if (desmarca) check = false;
  return 1;
}

int Mensaje_Track(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  mensajes_Track.push_back(texto ? texto : "");
  return 6;
}

struct DibujoTrack : ::testing::Test {
  visor_prueba::VisorPuntero v;
  bool aviso_antes = true;

  void SetUp() override {
    avisos_Track = 0;
    desmarca = false;
    mensajes_Track.clear();
    aviso_antes = Config.windows.Mostrar_Aviso_Tracks_Cntr.Get();
    Config.windows.Mostrar_Aviso_Tracks_Cntr = true;
    Enlaza_MessageBox_Check(Aviso);
    SetCallbackProcesosLentos(nullptr, Mensaje_Track, nullptr);
  }
  void TearDown() override {
    Enlaza_MessageBox_Check(nullptr);
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    Config.windows.Mostrar_Aviso_Tracks_Cntr = aviso_antes;
  }
  void Click(const TPointIG& p) {
    visor_prueba::LButtonDown(v.visor, p);
    visor_prueba::LButtonUp(v.visor, p);
  }
  double X(const TPuntoCoord& c) {
    TPuntoUTM u;
    c.A_UTM(u, -1);
    return u.x;
  }
};

TEST_F(DibujoTrack, ThreeClicksAfterTheNewTrackCommandMakeAThreePointTrack) {
  v.escritorio.Ejecuta_Comanda(Command_Vuelos_Crear_Track, false, nullptr, -1);
  EXPECT_EQ(avisos_Track, 1);
  ASSERT_EQ(v.datos.vuelos.Numero(), 1);
  TVolGPS& t = *v.datos.vuelos.Vuelo(0);
  EXPECT_EQ(v.escritorio.estado, 15);
  EXPECT_EQ(v.escritorio.modo_edicion, 1);
  EXPECT_EQ(v.datos.GetElemSelect(), volgps_prueba::Elem(&t));
  EXPECT_EQ(volgps_prueba::ancho_linea(t), 4);
  EXPECT_NE(std::string(volgps_prueba::nombre(t).c_str()).find("NewTrackEditing"), std::string::npos) << volgps_prueba::nombre(t).c_str();
  EXPECT_TRUE(volgps_prueba::flags(t) & FLAG_ELEM_GUARDAR_COMO);
  for (int dx : {-100, 0, 100}) Click(visor_prueba::VisorPuntero::Pixel(dx, 0));
  v.escritorio.Finaliza_Edit_Track();
  EXPECT_EQ(v.escritorio.estado, 0);
  ASSERT_EQ(volgps_prueba::NumeroPuntos(t), 3);
  for (int i = 0; i < 3; i++) EXPECT_NEAR(X(volgps_prueba::Punto(t, i).coord), visor_prueba::VisorPuntero::kX - 100 + 100 * i, 1.5) << i;
  EXPECT_TRUE(mensajes_Track.empty());
}

TEST_F(DibujoTrack, TheNewTrackCommandNeedsSomethingOnTheScreen) {
  visor_prueba::VisorUtm vacio;
  vacio.escritorio.Ejecuta_Comanda(Command_Vuelos_Crear_Track, false, nullptr, -1);
  EXPECT_EQ(vacio.datos.vuelos.Numero(), 0);
  EXPECT_EQ(mensajes_Track.size(), 1u);
  EXPECT_EQ(avisos_Track, 0);
}

TEST_F(DibujoTrack, UncheckingTheAdviceSwitchesItOff) {
  desmarca = true;
  visor_prueba::Muestra_Aviso_Edit_Track(v.visor);
  EXPECT_FALSE(Config.windows.Mostrar_Aviso_Tracks_Cntr.Get());
  visor_prueba::Muestra_Aviso_Edit_Track(v.visor);
  EXPECT_EQ(avisos_Track, 1);
}

TEST_F(DibujoTrack, EditingAHiddenTrackShowsItAndSelectsThePoint) {
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  for (int dx : {-100, 0, 100}) {
    TPuntVol q;
    q.coord = visor_prueba::VisorPuntero::En(dx, 0);
    volgps_prueba::Anyade_Punto_cp(*t, q);
  }
  ASSERT_TRUE(v.datos.Anyade_Objeto(*volgps_prueba::Elem(t)));
  volgps_prueba::Modifica_Visible(*t, false);
  v.datos.vuelos.Modifica_Visible(false);
  v.escritorio.Set_SubObjeto_Select(1);
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Editar, volgps_prueba::Elem(t), false, nullptr, -1);
  EXPECT_EQ(v.escritorio.estado, 15);
  EXPECT_TRUE(volgps_prueba::IsVisible(*t));
  EXPECT_TRUE(v.datos.vuelos.IsVisible());
  ASSERT_TRUE(v.escritorio.polilineas_editando);
  EXPECT_EQ(v.escritorio.polilineas_editando->vertice_select, 1);
  // A read-only track is not put into drawing.
  v.escritorio.Finaliza_Edit_Track();
  volgps_prueba::flags(*t) |= FLAG_ELEM_SOLO_LECTURA;
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Editar, volgps_prueba::Elem(t), false, nullptr, -1);
  EXPECT_EQ(v.escritorio.estado, 0);
}

TEST_F(DibujoTrack, OnePointEditIsUndone) {
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  for (int dx : {-100, 0, 100}) {
    TPuntVol q;
    q.coord = visor_prueba::VisorPuntero::En(dx, 0);
    q.SetAltura(100);
    volgps_prueba::Anyade_Punto_cp(*t, q);
  }
  ASSERT_TRUE(v.datos.Anyade_Objeto(*volgps_prueba::Elem(t)));
  TElementoGPS* mostrado = nullptr;
  v.escritorio.ctx_GUI = &mostrado;
  v.escritorio.fn_Muestra_Propiedades = [](void* ctx, TElementoGPS* e, bool, TEnumCampo, bool, const char*) {
    *static_cast<TElementoGPS**>(ctx) = e;
    return true;
  };
  v.escritorio.Set_SubObjeto_Select(1);
  const int antes = v.datos.Undo().Numero();
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_EditPunto, volgps_prueba::Elem(t), false, nullptr, -1);
  ASSERT_EQ(mostrado, &volgps_prueba::Punto((*t), 1));
  EXPECT_EQ(v.datos.Undo().Numero(), antes + 1);
  // What the property sheet writes into the point; the undo brings the old altitude back.
volgps_prueba::Punto((*t), 1).SetAltura(850);
  visor_prueba::Click_Command_Edit_Undo(v.visor);
  EXPECT_FLOAT_EQ(volgps_prueba::Punto((*t), 1).Altura(), 100);
  EXPECT_EQ(v.datos.Undo().Numero(), antes);
  // A point index the track does not have shows nothing.
  mostrado = nullptr;
  v.escritorio.Set_SubObjeto_Select(7);
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_EditPunto, volgps_prueba::Elem(t), false, nullptr, -1);
  EXPECT_EQ(mostrado, nullptr);
}

TEST_F(DibujoTrack, StartingATrackHereTakesTheSelectedWaypoint) {
  TBaliza& w = v.Baliza(200, 50);
  w.posicion.altura = 321;
  v.datos.SetElemSelect(&w);
  v.escritorio.Ejecuta_Comanda(Command_Popup_Vuelos_Empezar_Track_Aqui, false, nullptr, -1);
  EXPECT_EQ(avisos_Track, 0);  // no advice here
  ASSERT_EQ(v.datos.vuelos.Numero(), 1);
  TVolGPS& t = *v.datos.vuelos.Vuelo(0);
  ASSERT_EQ(volgps_prueba::NumeroPuntos(t), 1);
  EXPECT_NEAR(X(volgps_prueba::Punto(t, 0).coord), visor_prueba::VisorPuntero::kX + 200, 1.5);
  // Without terrain the waypoint's altitude stays.
  EXPECT_FLOAT_EQ(volgps_prueba::Punto(t, 0).Altura(), 321);
  EXPECT_EQ(v.escritorio.estado, 15);
  EXPECT_EQ(v.escritorio.modo_edicion, 1);
}

TEST_F(DibujoTrack, ARoadbookPointGetsAttachmentsAndTheListShowsTheTrack) {
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  for (int dx : {-100, 0, 100}) {
    TPuntVol q;
    q.coord = visor_prueba::VisorPuntero::En(dx, 0);
    volgps_prueba::Anyade_Punto_cp(*t, q);
  }
  ASSERT_TRUE(v.datos.Anyade_Objeto(*volgps_prueba::Elem(t)));
  struct Vistos {
    TElementoGPS* lista = nullptr;
    std::string titulo;
    int biblioteca = 0;
  } vistos;
  v.escritorio.ctx_GUI = &vistos;
  v.escritorio.fn_Muestra_Lista = [](void* ctx, TElementoGPS* e, TCampos*, const char* titulo, int, int) {
    static_cast<Vistos*>(ctx)->lista = e;
    static_cast<Vistos*>(ctx)->titulo = titulo ? titulo : "";
    return true;
  };
  v.escritorio.fn_Muestra_Image_Library = [](void* ctx) {
    static_cast<Vistos*>(ctx)->biblioteca++;
    return true;
  };
  v.escritorio.Set_SubObjeto_Select(2);
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Crear_PuntoRoadbook, volgps_prueba::Elem(t), false, nullptr, -1);
  EXPECT_NE(volgps_prueba::Punto((*t), 2).contenedor, nullptr);
  EXPECT_EQ(volgps_prueba::Punto((*t), 1).contenedor, nullptr);
  EXPECT_EQ(vistos.lista, volgps_prueba::Elem(t));
  EXPECT_FALSE(vistos.titulo.empty());
  EXPECT_EQ(vistos.biblioteca, 1);
  // A read-only track shows its roadbook without the image library, and takes no new point.
  volgps_prueba::flags(*t) |= FLAG_ELEM_SOLO_LECTURA;
  vistos = Vistos();
  v.escritorio.Set_SubObjeto_Select(1);
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Crear_PuntoRoadbook, volgps_prueba::Elem(t), false, nullptr, -1);
  EXPECT_EQ(vistos.lista, nullptr);
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Editar_Roadbook, volgps_prueba::Elem(t), false, nullptr, -1);
  EXPECT_EQ(vistos.lista, volgps_prueba::Elem(t));
  EXPECT_EQ(vistos.biblioteca, 0);
  EXPECT_EQ(volgps_prueba::Punto((*t), 1).contenedor, nullptr);
}

TEST(DibujoTrackSuelo, TheFirstPointTakesTheGroundWhereThereIsTerrain) {
  varno_test::TempDir dir;
  Escribe_Rejilla(dir.file("g"), 3, 3, {700, 700, 700, 700, 700, 700, 700, 700, 700}, 2.0, 41.02, 0.01);
  struct Caso {
    bool terreno;
    double lon;
    float altura;
  } casos[] = {{false, 2.01, 321}, {true, 2.01, 700}, {true, 2.5, 321}};
  for (const Caso& c : casos) {
    visor_prueba::Visor v;
    if (c.terreno) ASSERT_NE(Anyade_Relieve(v.datos.relieves, dir.file("g.hdr")), nullptr);
    const TPuntoCoord p = vista_prueba::Grados(c.lon, 41.01, 321);
    TVolGPS* t = visor_prueba::CreaNuevoTrack(v.visor, &p);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(volgps_prueba::NumeroPuntos(*t), 1);
    EXPECT_NEAR(volgps_prueba::Punto((*t), 0).Altura(), c.altura, 0.5) << c.terreno << " " << c.lon;
    EXPECT_EQ(v.escritorio.estado, 15);
    v.escritorio.Finaliza_Edit_Track();
  }
}

}  // namespace
