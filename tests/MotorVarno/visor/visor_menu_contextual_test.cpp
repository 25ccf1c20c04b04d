/*
 * Runs context-menu commands on a viewer and checks that they are offered, that they run and what
 * they leave in the data. The fixture loads a map, points the host's callbacks at a record kept
 * for the running test, and adds tracks and routes to the viewer's data. A command that needs text
 * asks through the callback, which returns at once; the test answers later through EndInputTextC.
 * The dialog state left by the question ties that answer to its command, so a test either runs the
 * command first or sets the state by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/graficas/tramo_track.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/raster/dem_prueba.h"
#include "tests/MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// What the host was asked: message boxes (answered Yes) and text inputs (left pending).
struct Preguntas {
  // Grows by one per message box, so its size counts the questions since the record was last
  // reset.
  std::vector<std::string> mensajes;
  std::string prompt, defecto;
  // Stays -1 until Entrada stores the kind it was given; the tests expect 2 for the number of
  // route points and 1 for the speed.
  int tipo = -1;
};
// The callbacks ignore their void* argument and reach the running test's record through this
// pointer. It is set only between SetUp and TearDown; a callback run outside that span would
// dereference null.
Preguntas* preguntas = nullptr;

// A null text is stored as an empty string, because a std::string can't be built from null and the
// call must still be counted.
int Mensaje_Contextual(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  preguntas->mensajes.push_back(texto ? texto : "");
  return 6;
}
// Returning true says the question was put, not that it was answered: the command stays at its
// first step until the test calls EndInputTextC.
bool Entrada(void*, const char*, const char* prompt, const char* texto, int tipo, int) {
  preguntas->prompt = prompt ? prompt : "";
  preguntas->defecto = texto ? texto : "";
  preguntas->tipo = tipo;
  return true;
}

// The item of a command anywhere in the menu, null when it is not offered.
const TItemComanda* Item(const TVectorComandas& menu, int comanda) {
  // Depth first in menu order: a submenu is searched before the items after it. A position may be
  // empty, so Existe is asked before the item is touched. The pointer returned points into the
  // menu and is good only until the menu is filled again.
  for (int i = 0; i < menu.Numero(); i++) {
    if (!menu.Existe(i)) continue;
    if (menu[i].comanda == comanda) return &menu[i];
    if (menu[i].submenu)
      if (const TItemComanda* s = Item(*menu[i].submenu, comanda)) return s;
  }
  return nullptr;
}

// Command numbers of the top level only, in menu order; submenus are compared apart by passing
// them in.
std::vector<int> Comandas(const TVectorComandas& menu) {
  std::vector<int> r;
  for (int i = 0; i < menu.Numero(); i++)
    if (menu.Existe(i)) r.push_back(menu[i].comanda);
  return r;
}

// A viewer over a loaded map, with the host's question hooks.
class ComandasElemento : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the callbacks are registered, so none of them can find it null.
    preguntas = &p;
    SetCallbackProcesosLentos(nullptr, Mensaje_Contextual, nullptr);
    v.comun.fn_Dialog_Input = Entrada;
    v.vista.Set_Proyeccion(vista_prueba::Utm31());
    // The centre is also where Zigzag and Ruta begin, and sorting by distance in the first test
    // measures from it; moving it changes the expected orders.
    v.vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(2.0, 41.0), 1.0f);
    ASSERT_TRUE(v.vista.Calcula_Matrices());
    DString error;
    // Needed by the menus: with no chart loaded, the menu for no element comes out empty, as the
    // map menu test checks.
    ASSERT_TRUE(v.datos.charts.Anyade_Chart(*new TMapa(nullptr), error, nullptr, ""));
  }
  // The message callback is not held by the viewer, so it has to be removed here; the text-input
  // hook goes with v, which is built anew for each test.
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    preguntas = nullptr;
  }
  // A zigzag of n points from (2.0, 41.0) eastwards.
  TVolGPS& Zigzag(int n) {
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    for (int i = 0; i < n; i++) {
      TPuntVol q;
      // Even points lie on 41.0 and odd ones rise by 0.0005 times i % 7: point 1 is at 41.0005,
      // point 5 at 41.0025, and point 7 is back at 41.0 because 7 % 7 is 0.
      q.coord = vista_prueba::Grados(2.0 + 0.001 * i, 41.0 + (i % 2 ? 0.0005 * (i % 7) : 0), 100);
      volgps_prueba::Anyade_Punto_cp(*t, q);
    }
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which doesn't compile in a
    // function that returns a reference.
    EXPECT_TRUE(v.datos.Anyade_Objeto(*volgps_prueba::Elem(t)));
    return *t;
  }
  // Names the points w0, w1, w2 and so on, so a test can tell from the first name whether the
  // route was reversed or a point moved.
  TRuta& Ruta(const char* fichero, int n) {
    TRuta* r = new TRuta(nullptr);
    r->nombre = fichero;
    for (int i = 0; i < n; i++) r->Anyade_coord(vista_prueba::Grados(2.0 + 0.01 * i, 41.0), ("w" + std::to_string(i)).c_str());
    EXPECT_TRUE(v.datos.Anyade_Objeto(*r));
    return *r;
  }

  Preguntas p;
  // Declared after p, so it is destroyed first and the record outlives the viewer.
  visor_prueba::Visor v;
};

}  // namespace

// For each case the menu is built for the element, the command must be found in it, and it is then
// run with the parameter the menu item carries. The cases share their elements and run in order,
// so each one meets what the earlier ones left.
TEST_F(ComandasElemento, TheMenuOfEachElementOffersItsCommandsAndEachRuns) {
  TVolGPS& track = Zigzag(20);
  TRuta& ruta = Ruta("/tmp/alps.rte", 3);
  TBalizas* fichero = new TBalizas(nullptr);
  fichero->nombre = "/tmp/puntos.wpt";
  // Named by their distance from the view's centre.
  for (auto n : {std::make_pair("c", 2.02), std::make_pair("a", 2.001), std::make_pair("b", 2.01)}) {
    // Added in the order c, a, b, at 0.02, 0.001 and 0.01 degrees from the centre, so a sort by
    // distance must bring a to the front.
    TBaliza* w = new TBaliza(fichero);
    w->posicion = vista_prueba::Grados(n.second, 41.0);
    w->SetSubString(TBaliza::TXT_NOMBRE, n.first);
    fichero->Anyade(*w);
  }
  ASSERT_TRUE(v.datos.Anyade_Objeto(*fichero));
  TVolGPS& con_tramos = Zigzag(10);
  // Spans points 0 to 9, the whole of the ten-point track, which is why removing it must leave no
  // points.
  TTramoTrackLand tramo(con_tramos, 0, 9, 1);

  struct Caso {
    TElementoGPS* e;
    int flags;
    int comanda;
    std::function<bool()> hecho;
    bool aviso;  // the data are reported modified
  };
  // A copy, taken before the first case runs: that case expects the last point to have the
  // longitude the first one had.
  const TPuntoCoord primero = volgps_prueba::Punto(track, 0).coord;
  // The order counts. Case 861 expects three tracks: the two zigzags plus the one made from the
  // route. Case 754 only reaches the question, with 10 suggested for the 20-point track. Case 2202
  // has a check that is always true, so it rests on the menu, the run and the modified notice.
  // Case 769 wants no message, which depends on the parameter replaced in the loop.
  const Caso casos[] = {
      {&volgps_prueba::Elem(track), 0, 2215, [&] { return volgps_prueba::Punto(track, volgps_prueba::NumeroPuntos(track) - 1).coord.lon == primero.lon; }, true},
      {&volgps_prueba::Elem(track), 0, 754, [&] { return v.comun.estado_dlg == DLG_TRACK_A_RUTA && p.tipo == 2 && p.defecto == "10"; },
       false},
      {&volgps_prueba::Elem(track), 0, 2206, [&] { return p.mensajes.size() == 1; }, true},
      {&volgps_prueba::Elem(track), 0, 2202, [&] { return true; }, true},
      {&ruta, 0, 854, [&] { return std::string(ruta.balizas[0].Nombre()) == "w2"; }, false},
      {&ruta, 0, 861, [&] { return v.datos.vuelos.Numero() == 3; }, true},
      {&ruta, 0, 850, [&] { return v.comun.estado == 23 && v.comun.GetObjetoEditando() == &ruta; }, false},
      {fichero, 0, 418, [&] { return v.datos.balizas.Activo() == fichero; }, false},
      {fichero, 0x02, 409, [&] { return std::string((*fichero)[0].Nombre()) == "a"; }, true},
      {&tramo, 0, 769, [&] { return volgps_prueba::NumeroPuntos(con_tramos) == 0 && p.mensajes.empty(); }, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.comanda);
    // Starts each case with an empty record; otherwise the message counts would include those of
    // earlier cases.
    p = Preguntas();
    v.comun.estado_dlg = DLG_NINGUNO;
    TVectorComandas menu;
    v.comun.SetMenuPopup1(menu, (EFlagsContextMenuElemGPS)c.flags, c.e);
    const TItemComanda* item = Item(menu, c.comanda);
    ASSERT_NE(item, nullptr);
    // Taken after the menu is built and just before the run, so a larger count afterwards comes
    // from the command.
    int avisos = visor_prueba::Avisos_Modificados(v.visor);
    std::string parametro = item->parametro.c_str();
    // With this parameter the removal goes ahead without the question, which the case checks by
    // requiring an empty message list.
    if (c.comanda == Command_Popup_Tramos_Eliminar) parametro = "/force=1";
    if (c.comanda == Command_Waypoints_Sort_By) parametro = "713";  // by distance, from the view's centre
    // Reset just before the run, so a value left by an earlier command can't be mistaken for this
    // one's; it must still be -1 afterwards.
    v.comun.ultima_sin_accion = -1;
    v.comun.Ejecuta_Comanda_Obj(c.comanda, c.e, false, parametro.c_str(), -1);
    EXPECT_EQ(v.comun.ultima_sin_accion, -1);
    EXPECT_TRUE(c.hecho());
    // A false aviso leaves the notices unchecked; it does not require that none was sent.
    if (c.aviso) EXPECT_GT(visor_prueba::Avisos_Modificados(v.visor), avisos);
  }
}

TEST_F(ComandasElemento, TrackToRouteSecondStepTakesAtLeastThreePoints) {
  TVolGPS& track = Zigzag(100);
  struct Caso {
    const char* texto;
    int puntos;
  };
  // "2" is raised to the minimum of 3, and text with no number gives 3 as well. "25" is taken as
  // it is, and a number too large for an int ends at 100, the number of points in the track.
  const Caso casos[] = {{"2", 3}, {"", 3}, {"abc", 3}, {"25", 25}, {"99999999999", 100}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    // Asked again in each pass, because an answer returns the dialog state to none and a second
    // answer would have no question to go to.
    v.comun.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Convert_Ruta, &volgps_prueba::Elem(track), false, nullptr, -1);
    ASSERT_EQ(v.comun.estado_dlg, DLG_TRACK_A_RUTA);
    int antes = v.datos.rutas.Numero();
    // The first argument tells how the question ended: 1 with an answer, 2 cancelled.
    v.comun.EndInputTextC(1, c.texto);
    EXPECT_EQ(v.comun.estado_dlg, DLG_NINGUNO);
    // Fatal on purpose: the next line reads the route at index antes, which exists only if one was
    // added at the end.
    ASSERT_EQ(v.datos.rutas.Numero(), antes + 1);
    EXPECT_EQ(v.datos.rutas.rutas[antes].Numero(), c.puntos);
  }
  // A cancelled question converts nothing; without the hook nothing is asked.
  v.comun.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Convert_Ruta, &volgps_prueba::Elem(track), false, nullptr, -1);
  int antes = v.datos.rutas.Numero();
  v.comun.EndInputTextC(2, "25");
  EXPECT_EQ(v.datos.rutas.Numero(), antes);
  v.comun.fn_Dialog_Input = nullptr;
  v.comun.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Convert_Ruta, &volgps_prueba::Elem(track), false, nullptr, -1);
  EXPECT_EQ(v.comun.estado_dlg, DLG_NINGUNO);
}

TEST_F(ComandasElemento, TimesBySpeedAskTheSpeedAndTheAnswerTimesTheTrack) {
  TVolGPS& track = Zigzag(10);
  v.comun.Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel(&volgps_prueba::Elem(track));
  ASSERT_EQ(v.comun.estado_dlg, DLG_VELOCIDAD_TIEMPOS);
  EXPECT_EQ(p.tipo, 1);
  EXPECT_EQ(p.defecto, "10");
  v.comun.EndInputTextC(1, "abc");
  // Text that is no number leaves the track without a real duration, so the next call asks for the
  // speed again without first asking about replacing times.
  EXPECT_LE(volgps_prueba::Duracion(track), 1);
  v.comun.Click_Command_Popup_Vuelos_Asignar_Tiempos_Vel(&volgps_prueba::Elem(track));
  v.comun.EndInputTextC(1, "36");
  EXPECT_GT(volgps_prueba::Duracion(track), 1);
  // With times, the replacement is asked first. The desktop command asks the speed without
  // waiting: twice the speed, half the time.
  p = Preguntas();
  const double duracion = volgps_prueba::Duracion(track);
  // This hook gives the answer inside the call, so the command finishes in one go and no
  // EndInputTextC follows.
  v.comun.fn_Execute_Dialog_Input = [](void*, const char*, const char*, DString& texto) {
    texto = "72";
    return true;
  };
  v.comun.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Asignar_Tiempos_Vel, &volgps_prueba::Elem(track), false, nullptr, -1);
  EXPECT_EQ(p.mensajes.size(), 1u);
  EXPECT_NEAR(volgps_prueba::Duracion(track), duracion / 2, 1);
}

TEST_F(ComandasElemento, ColouringSwitchedOffAndOnRestoresTheField) {
  // Config is shared by the whole program, so both fields are saved here and put back at the end.
  // The checks between are EXPECT, which lets a failing test still reach the lines that restore
  // them.
  int antes = Config.campos.Campos_Colorear.Get(), viejo = Config.campos.ColorearOld.Get();
  Config.campos.Campos_Colorear = 6;
  // The first run stores 6 in ColorearOld and leaves -1 as the field; the second brings the 6
  // back. The popup command further down sets the field given in its parameter.
  v.comun.Ejecuta_Comanda(Command_Vuelos_ColorVariable, false, nullptr, -1);
  EXPECT_EQ(Config.campos.Campos_Colorear.Get(), -1);
  EXPECT_EQ(Config.campos.ColorearOld.Get(), 6);
  v.comun.Ejecuta_Comanda(Command_Vuelos_ColorVariable, false, nullptr, -1);
  EXPECT_EQ(Config.campos.Campos_Colorear.Get(), 6);
  v.comun.Ejecuta_Comanda(Command_Popup_Vuelos_ColorVariable, false, "12", -1);
  EXPECT_EQ(Config.campos.Campos_Colorear.Get(), 12);
  Config.campos.Campos_Colorear = antes;
  Config.campos.ColorearOld = viejo;
}

TEST_F(ComandasElemento, MovingAmongSiblingsLeavesAnUndoEntryOnlyWhenItMoved) {
  TRuta& ruta = Ruta("/tmp/r.rte", 3);
  int entradas = v.datos.Undo().Numero();
  // w0 is already first and can't go up, so neither the order nor the undo count may change;
  // moving it down puts w1 first and adds one entry.
  v.comun.Ejecuta_Comanda_Obj(Command_Popup_Archivo_Subir, &ruta.balizas[0], false, nullptr, -1);
  EXPECT_EQ(v.datos.Undo().Numero(), entradas);
  EXPECT_STREQ(ruta.balizas[0].Nombre(), "w0");
  v.comun.Ejecuta_Comanda_Obj(Command_Popup_Archivo_Bajar, &ruta.balizas[0], false, nullptr, -1);
  EXPECT_EQ(v.datos.Undo().Numero(), entradas + 1);
  EXPECT_STREQ(ruta.balizas[0].Nombre(), "w1");
}

TEST_F(ComandasElemento, CopyingARouteMakesATrackToBeSavedUnderANewName) {
  TRuta& ruta = Ruta("/tmp/alps.rte", 3);
  TVolGPS* t = v.comun.Copia_Ruta_a_Tracks(&ruta);
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(volgps_prueba::nombre(*t).nom_fitx_ext().c_str(), "Track from alps.trk");
  // The track's name is derived and not chosen by the user, so it must carry the flag; a file
  // named by an answer, as in the next test, must not.
  EXPECT_NE(volgps_prueba::flags(*t) & FLAG_ELEM_GUARDAR_COMO, 0);
  EXPECT_GT(volgps_prueba::NumeroPuntos(*t), 0);
}

TEST_F(ComandasElemento, NewFilesAndRoutesByName) {
  // Set by hand in place of the question: EndInputTextC chooses its step by this state, and the
  // name typed needs no extension, since the step adds .wpt or .rte.
  v.comun.estado_dlg = DLG_NUEVO_FICHERO_WPT;
  v.comun.EndInputTextC(1, "lagos");
  TBalizas* b = v.datos.balizas.Activo();
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->nombre.nom_fitx_ext().c_str(), "lagos.wpt");
  EXPECT_EQ(b->flags & FLAG_ELEM_GUARDAR_COMO, 0);
  EXPECT_EQ(v.comun.GetObjetoSeleccionado(), b);
  EXPECT_EQ(p.mensajes.size(), 1u);
  v.comun.estado_dlg = DLG_NUEVA_RUTA;
  v.comun.EndInputTextC(1, "cumbres");
  ASSERT_EQ(v.datos.rutas.Numero(), 1);
  EXPECT_STREQ(v.datos.rutas.rutas[0].nombre.nom_fitx_ext().c_str(), "cumbres.rte");
}

TEST_F(ComandasElemento, TheMapMenuOffersTheViewCommandsAndAnEmptyViewNone) {
  TVectorComandas menu;
  v.comun.SetMenuPopup1(menu, CMENU_NINGUNO, nullptr);
  // The view itself can only be pasted into.
  EXPECT_EQ(Comandas(menu), (std::vector<int>{-1, 152, 351, 10, 805, 10, 329, 339, 10, 1908}));
  // The first item, listed as -1, carries a submenu; it must exist before it is dereferenced.
  ASSERT_NE(menu[0].submenu, nullptr);
  EXPECT_EQ(Comandas(*menu[0].submenu), (std::vector<int>{450, 868, 2214}));
  // The caption of the "new" button: the dictionary's, or the built-in line without one.
  std::string nuevo = Texto_Idioma("Windows", 2).c_str();
  if (nuevo.empty() || nuevo == "_???_") nuevo = "&Nuevo";
  EXPECT_EQ(menu[0].nombre.c_str(), nuevo + "..");
  // A waypoint is not offered a waypoint here.
  TRuta& ruta = Ruta("/tmp/r.rte", 1);
  // The same menu object is used again: filling it replaces the old items instead of adding to
  // them.
  v.comun.SetMenuPopup1(menu, CMENU_NINGUNO, &ruta.balizas[0]);
  ASSERT_NE(menu[0].submenu, nullptr);
  EXPECT_EQ(Comandas(*menu[0].submenu), (std::vector<int>{868, 2214}));

  v.datos.charts.Vacia();
  v.comun.SetMenuPopup1(menu, CMENU_NINGUNO, nullptr);
  EXPECT_EQ(menu.Numero(), 0);
  // With the charts gone, an element still gets a menu of its own, but without the search command.
  v.comun.SetMenuPopup1(menu, (EFlagsContextMenuElemGPS)0x02, &ruta);
  EXPECT_GT(menu.Numero(), 0);
  EXPECT_EQ(Item(menu, Command_Vistas_Click_Comand_Popup_Vistas_Buscar), nullptr);
}

TEST_F(ComandasElemento, ASegmentOfTheLiveTrackGoesThroughItsMobile) {
  TVolGPS& track = Zigzag(10);
  ASSERT_TRUE(v.datos.flota.Activate(-1, nullptr, &track));
  int entradas = v.datos.Undo().Numero();
  // Chooses the section holding point 3, which here is the one being recorded.
  v.comun.indice_seleccionado = 3;
  v.comun.Ejecuta_Comanda_Obj(Command_Popup_Tramos_Eliminar, &volgps_prueba::Elem(track), false, nullptr, -1);
  // Asked first (answered yes), then removed by the mobile, which keeps no undo entry; the
  // section being recorded goes, and recording goes on in a new one from its last point.
  EXPECT_EQ(p.mensajes.size(), 1u);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(track), 1);
  EXPECT_EQ(v.datos.Undo().Numero(), entradas);
  v.datos.flota.Desactivate(-1, nullptr);
}

TEST_F(ComandasElemento, TheAnswersOfTheOtherQuestionsReachTheirSteps) {
  // A route starting at the place of the context menu, named by the answer.
  v.comun.punto_popup = TPointIG(400, 300);
  v.comun.estado_dlg = DLG_RUTA_AQUI;
  v.comun.EndInputTextC(1, "valle");
  ASSERT_EQ(v.datos.rutas.Numero(), 1);
  EXPECT_STREQ(v.datos.rutas.rutas[0].nombre.nom_fitx_ext().c_str(), "valle.rte");
  EXPECT_EQ(v.comun.estado, 23);
  // Sorting by distance asks the host for the point; its answer sorts nearest first.
  TBalizas* b = new TBalizas(nullptr);
  for (auto n : {std::make_pair("lejos", 2.05), std::make_pair("cerca", 2.001)}) {
    TBaliza* w = new TBaliza(b);
    w->posicion = vista_prueba::Grados(n.second, 41.0);
    w->SetSubString(TBaliza::TXT_NOMBRE, n.first);
    b->Anyade(*w);
  }
  ASSERT_TRUE(v.datos.Anyade_Objeto(*b));
  // Static so that the lambda below can count without capturing anything.
  static int pedidos = 0;
  v.comun.fn_Lista_Seleccion = [](void*, const char*, int, int) { pedidos++; };
  // The same command and parameter sort at once from the view's centre in the first test; here the
  // selection hook is set, so the command asks for the point and leaves the order alone until the
  // second step.
  v.comun.Ejecuta_Comanda_Obj(Command_Waypoints_Sort_By, b, false, "713", -1);
  EXPECT_EQ(pedidos, 1);
  EXPECT_EQ(v.comun.estado_dlg, DLG_ORDEN_PROXIMIDAD);
  EXPECT_STREQ((*b)[0].Nombre(), "lejos");
  v.comun.Click_Command_Waypoints_Sort_By_PROX_paso2(b, vista_prueba::Grados(2.0, 41.0));
  EXPECT_STREQ((*b)[0].Nombre(), "cerca");
}

TEST_F(ComandasElemento, PauseTogglesThePlaybackMarkWhileTheSimulatorRuns) {
  TVolGPS& track = Zigzag(5);
  EXPECT_EQ(v.comun.Estado_Play(), 3);  // no simulator
  ASSERT_NE(v.datos.flota.Ini_Simulador_1(&volgps_prueba::Elem(track)), nullptr);
  // Both marks are set by hand to reach state 2. Pause clears the two together, giving state 3,
  // and a second Pause sets pausado again.
  v.datos.animador.pausado = true;
  v.datos.animador.rebobinando = true;
  ASSERT_EQ(v.comun.Estado_Play(), 2);  // paused, the timer off
  v.comun.Ejecuta_Comanda(Command_Vuelos_Pause, false, nullptr, -1);
  EXPECT_FALSE(v.datos.animador.pausado);
  EXPECT_FALSE(v.datos.animador.rebobinando);
  ASSERT_EQ(v.comun.Estado_Play(), 3);  // stopped
  v.comun.Ejecuta_Comanda(Command_Vuelos_Pause, false, nullptr, -1);
  EXPECT_TRUE(v.datos.animador.pausado);
  // Ends the simulator before the fixture destroys the track it replays.
  v.datos.flota.Fin_Simulador();
}

// Sorting by a field puts the file's waypoints in that order and leaves the file to save; a
// file already in that order is said so, not left looking untouched.
TEST_F(ComandasElemento, SortingByNameReordersTheFileOrSaysItIsAlreadyInThatOrder) {
  TBalizas* b = new TBalizas(nullptr);
  for (const char* n : {"oeste", "este", "norte"}) {
    TBaliza* w = new TBaliza(b);
    // The same place for all three, so only the name can decide the order: este, norte, oeste.
    w->posicion = vista_prueba::Grados(2.0, 41.0);
    w->SetSubString(TBaliza::TXT_NOMBRE, n);
    b->Anyade(*w);
  }
  ASSERT_TRUE(v.datos.Anyade_Objeto(*b));
  // Called before sorting, so that Modificado afterwards speaks for the sort and not for the
  // waypoints added above.
  b->TeGuarde();
  v.comun.Ejecuta_Comanda_Obj(Command_Waypoints_Sort_By, b, false, "701", -1);
  EXPECT_STREQ((*b)[0].Nombre(), "este");
  EXPECT_STREQ((*b)[2].Nombre(), "oeste");
  EXPECT_TRUE(b->Modificado());
  EXPECT_TRUE(p.mensajes.empty());
  v.comun.Ejecuta_Comanda_Obj(Command_Waypoints_Sort_By, b, false, "701", -1);
  ASSERT_EQ(p.mensajes.size(), 1u);
  EXPECT_NE(p.mensajes[0].find("already in that order"), std::string::npos) << p.mensajes[0];
}

// Closing everything while a track is replayed (as the program's exit does): the replay goes
// with the track, before the panels told of the change name the mobiles (a replay left would
// read the track freed).
TEST_F(ComandasElemento, ClosingEverythingEndsTheReplayOfTheClosedTrack) {
  TVolGPS& track = Zigzag(5);
  const int antes = v.datos.flota.Numero();
  ASSERT_NE(v.datos.flota.Ini_Simulador_1(&volgps_prueba::Elem(track)), nullptr);
  // Points the animator at the track too, so the test can see that closing clears this pointer as
  // well as the mobile.
  v.datos.animador.animado = &volgps_prueba::Elem(track);
  ASSERT_EQ(v.datos.flota.Numero(), antes + 1);
  ASSERT_TRUE(v.comun.Clear_All_2(false));
  EXPECT_EQ(v.datos.vuelos.Numero(), 0);
  EXPECT_EQ(v.datos.flota.Numero(), antes);
  EXPECT_EQ(v.datos.animador.animado, nullptr);
}

// Calculate Altitudes takes them for the waypoints of every file, not only for the first one,
// which may be the empty file new waypoints go to; with none under an elevation model it says so.
TEST_F(ComandasElemento, CalculateAltitudesRaisesTheWaypointsOfEveryFileToTheGround) {
  varno_test::TempDir dir;
  // Four heights from 100 to 400, with 0.01 degrees between nodes. The waypoint later moved to
  // 2.005, 41.015 falls on the node that holds 100.
  Escribe_Rejilla(dir.file("g"), 2, 2, {100, 200, 300, 400}, 2.005, 41.015, 0.01);
  TRelieve* r = new TRelieve(&v.datos.relieves);
  DString e;
  ASSERT_TRUE(r->Lee(TStringNomFitx(dir.file("g.hdr").c_str()), e, nullptr)) << e.c_str();
  v.datos.relieves.Anyade(*r);
  TBalizas* vacio = new TBalizas(nullptr);
  ASSERT_TRUE(v.datos.Anyade_Objeto(*vacio));
  TBalizas* b = new TBalizas(nullptr);
  TBaliza* w = new TBaliza(b);
  // Far outside the grid, so the first run must leave the altitude at 12 and show one message.
  w->posicion = vista_prueba::Grados(5, 5);
  w->posicion.altura = 12;
  b->Anyade(*w);
  ASSERT_TRUE(v.datos.Anyade_Objeto(*b));
  // Makes sure the empty file is the one for new waypoints, so the waypoint that needs a height is
  // in another file.
  ASSERT_EQ(v.datos.balizas.BalizasUserC(), vacio);
  v.escritorio.Ejecuta_Comanda(Command_Waypoints_Calcular_Alt_Todos, false, nullptr, -1);
  ASSERT_EQ(p.mensajes.size(), 1u);
  EXPECT_EQ((*b)[0].posicion.altura, 12);
  (*b)[0].posicion = vista_prueba::Grados(2.005, 41.015);
  v.escritorio.Ejecuta_Comanda(Command_Waypoints_Calcular_Alt_Todos, false, nullptr, -1);
  // Still 1: the record isn't reset between the runs, so this shows that the second one added no
  // message.
  EXPECT_EQ(p.mensajes.size(), 1u);
  EXPECT_EQ((*b)[0].posicion.altura, 100);
  EXPECT_TRUE(b->Modificado());
}
