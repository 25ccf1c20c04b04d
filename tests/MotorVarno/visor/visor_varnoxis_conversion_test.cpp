/*
 * Exercises the conversion of one kind of element into another when it is dropped or pasted,
 * together with the commands on a multiple selection, the context menu and the source of a drag.
 * Most tests build routes or tracks with the fixture's helpers, call Convierte_Objeto with a
 * target and a wanted type, and look at the flag it returns and at the element it hands back. A
 * new element belongs to the test, which deletes it; entities written straight into a map or layer
 * leave the result null. The number dialog and the drag control are replaced by functions that
 * answer from globals, so these must be set before the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/graficas/termica.h"
#include "MotorVarno/graficas/tramo_track.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "tests/MotorVarno/visor/visor_prueba.h"

namespace {

// The number dialog's answer; empty cancels.
std::string respuesta_Varnoxis_conversion;
// What the dialog proposed when it was opened, kept so that a test can check the default.
std::string pregunta;
// Reads the proposed text before overwriting it with the answer, since both travel in the same
// argument.
bool Numero(void*, const char* prompt, const char*, DString& texto) {
  pregunta = texto.c_str();
  if (respuesta_Varnoxis_conversion.empty()) return false;
  texto = respuesta_Varnoxis_conversion.c_str();
  return true;
}

// Lists the command numbers in menu order, skipping the positions where Existe is false.
std::vector<int> Comandas_Varnoxis_conversion(const TVectorComandas& menu) {
  std::vector<int> r;
  for (int i = 0; i < menu.Numero(); i++)
    if (menu.Existe(i)) r.push_back(menu[i].comanda);
  return r;
}

class ConversionVisor : public ::testing::Test {
 protected:
  void SetUp() override {
    v.escritorio.fn_Execute_Dialog_Input = Numero;
    v.vista.Set_Proyeccion(vista_prueba::Utm31());
    v.vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(2.0, 41.0), 1.0f);
    ASSERT_TRUE(v.vista.Calcula_Matrices());
    // The answer and the recorded proposal are globals that outlive a test, so each test starts
    // with both empty.
    respuesta_Varnoxis_conversion.clear();
    pregunta.clear();
  }
  // Config is shared by the whole program; the context menu test turns this setting off and may
  // leave early on a failed assertion.
  void TearDown() override { Config.general.Use_Context_Menus = true; }
  // A route of n waypoints, filed in the document unless suelta.
  TRuta& Ruta(int n, bool suelta = false) {
    // A filed route belongs to the document, while a loose one is left to the caller, who hands it
    // to the paste.
    TRuta* r = new TRuta(nullptr);
    r->nombre = "/tmp/paso.rte";
    for (int i = 0; i < n; i++)
      r->Anyade_coord(vista_prueba::Grados(2.0 + 0.01 * i, 41.0 + 0.003 * i), ("w" + std::to_string(i)).c_str());
    if (!suelta) EXPECT_TRUE(v.datos.Anyade_Objeto(*r));
    return *r;
  }
  // Files a track of n points, 10 seconds and 0.001 degrees of longitude apart. Even points lie on
  // latitude 41 and odd ones rise by 0.0005 * (i % 7): point 1 by 0.0005, point 3 by 0.0015, point
  // 7 by nothing. Longitude grows with the index, so it is enough to tell which point of a track
  // is being looked at.
  TVolGPS& Zigzag(int n) {
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    for (int i = 0; i < n; i++) {
      TPuntVol q;
      q.coord = vista_prueba::Grados(2.0 + 0.001 * i, 41.0 + (i % 2 ? 0.0005 * (i % 7) : 0), 100);
      q.tiempo.segs = 1.7e9 + 10 * i;
      volgps_prueba::Anyade_Punto_cp(*t, q);
    }
    EXPECT_TRUE(v.datos.Anyade_Objeto(*volgps_prueba::Elem(t)));
    return *t;
  }

  visor_prueba::Visor v;
};

}  // namespace

TEST_F(ConversionVisor, ARouteGoesIntoTheWaypointListAsAFileAndIntoTheTrackListAsATrack) {
  TRuta& ruta = Ruta(4);
  // A drop in the data tree: the source stays, the result is the caller's.
  TElementoGPS* r = nullptr;
  ASSERT_TRUE(v.escritorio.Convierte_Objeto(&ruta, &v.datos.balizas, TIPO_OBJ_BALIZAS, &r));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->Tipo(), TIPO_OBJ_BALIZAS);
  EXPECT_EQ(static_cast<TBalizas*>(r)->Numero(), 4);
  EXPECT_STREQ(static_cast<TBalizas*>(r)->balizas[3].Nombre(), "w3");
  delete r;
  // The document must still know the route after the copy made from it is deleted.
  EXPECT_TRUE(v.escritorio.Verifica_Objeto(&ruta));

  // A paste: the pasted copy is converted, filed and let go.
  const int ficheros = v.datos.balizas.Numero();
  // The new file is expected at the end of the list, so the count taken before the paste is its
  // index.
  visor_prueba::Click_Command_Edit_Paste_2(v.visor, &v.datos.balizas, -1, &Ruta(3, true));
  ASSERT_EQ(v.datos.balizas.Numero(), ficheros + 1);
  EXPECT_EQ(v.datos.balizas.ficheros[ficheros].Numero(), 3);

  visor_prueba::Click_Command_Edit_Paste_2(v.visor, &v.datos.vuelos, -1, &Ruta(3, true));
  ASSERT_EQ(v.datos.vuelos.Numero(), 1);
  EXPECT_GE(volgps_prueba::NumeroPuntos(v.datos.vuelos.vuelos[0]), 3);
  // The kind it already has, or one the source cannot become, converts nothing.
  EXPECT_FALSE(v.escritorio.Convierte_Objeto(&ruta, &v.datos.rutas, TIPO_OBJ_RUTA, &r));
  EXPECT_FALSE(v.escritorio.Convierte_Objeto(&ruta, &v.datos.charts, TIPO_OBJ_MAPA, &r));
  EXPECT_EQ(r, nullptr);
}

TEST_F(ConversionVisor, ATrackBecomesARouteOfTheNumberAskedButNeverFewerThanThree) {
  TVolGPS& track = Zigzag(40);
  struct Caso {
    const char* respuesta;
    bool hecho;
    int puntos;
  };
  // An answer of 2 is raised to 3 and 5 is taken as it is. The empty answer makes Numero return
  // false, which cancels the conversion.
  for (const Caso& c : {Caso{"2", true, 3}, Caso{"5", true, 5}, Caso{"", false, 0}}) {
    SCOPED_TRACE(c.respuesta);
    respuesta_Varnoxis_conversion = c.respuesta;
    TElementoGPS* r = nullptr;
    EXPECT_EQ(v.escritorio.Convierte_Objeto(&volgps_prueba::Elem(track), &v.datos.rutas, TIPO_OBJ_RUTA, &r), c.hecho);
    // The dialog proposes 10 in each case, also when it is then cancelled.
    EXPECT_EQ(pregunta, "10");
    if (!c.hecho) {
      EXPECT_EQ(r, nullptr);
      continue;
    }
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(static_cast<TRuta*>(r)->lista->Numero(), c.puntos);
    delete r;
  }
}

TEST_F(ConversionVisor, ClosingThreeSelectedTracksIsUndoneInOneStep) {
  // The three lengths differ, so that the order in which undo puts the tracks back can be checked
  // from their point counts.
  TVolGPS* t[3] = {&Zigzag(5), &Zigzag(6), &Zigzag(7)};
  for (TVolGPS* x : t) v.datos.Multiple().seleccionados.Anyade(volgps_prueba::Elem(*x));
  const int antes = v.datos.Undo().Numero();
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Cerrar, &v.datos.Multiple(), false, "", -1));
  EXPECT_EQ(v.datos.vuelos.Numero(), 0);
  EXPECT_EQ(v.datos.Multiple().seleccionados.Numero(), 0);
  // Closing writes one record per track. The first stands alone and the next two are marked as
  // grouped, which is how a single undo takes back all three.
  ASSERT_EQ(v.datos.Undo().Numero(), antes + 3);
  EXPECT_FALSE(v.datos.Undo()[antes].agrupado);
  EXPECT_TRUE(v.datos.Undo()[antes + 1].agrupado && v.datos.Undo()[antes + 2].agrupado);

  visor_prueba::Click_Command_Edit_Undo(v.visor);
  ASSERT_EQ(v.datos.vuelos.Numero(), 3);
  std::vector<int> puntos;
  for (int i = 0; i < 3; i++) puntos.push_back(volgps_prueba::NumeroPuntos(v.datos.vuelos.vuelos[i]));
  EXPECT_EQ(puntos, (std::vector<int>{5, 6, 7}));
}

TEST_F(ConversionVisor, TheMultipleSelectionCommands) {
  EXPECT_FALSE(v.escritorio.Ejecuta_Comanda_MultpObj(Command_Vistas_Zoom_To_it, false, ""));  // nothing selected
  TVolGPS& a = Zigzag(5);
  TVolGPS& b = Zigzag(5);
  TVolGPS& c = Zigzag(5);
  v.datos.Multiple().seleccionados.Anyade(volgps_prueba::Elem(a));
  volgps_prueba::TeGuarde(b);
  volgps_prueba::TeGuarde(c);
  struct Caso {
    int comanda;
    bool respuesta;
    int tracks;  // left in the track list
  };
  // The cases run in order on the same document. 786 has to be last, because it leaves just one of
  // the three tracks that the others expect to find.
  const Caso casos[] = {
      {123, true, 3},   // zoom to them
      {9999, false, 3}, // not a command of the selection
      {773, false, 3},  // the first member is no track point
      {786, true, 1},   // closes every track that is not selected
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.comanda);
    EXPECT_EQ(v.escritorio.Ejecuta_Comanda_MultpObj(k.comanda, false, ""), k.respuesta);
    EXPECT_EQ(v.datos.vuelos.Numero(), k.tracks);
  }
  // The track left is the selected one.
  EXPECT_EQ(&v.datos.vuelos.vuelos[0], &a);
  (void)b;
  (void)c;
}

TEST_F(ConversionVisor, SelectedTrackPointsGoWithOneUndoStep) {
  TVolGPS& t = Zigzag(6);
  v.datos.Multiple().seleccionados.Anyade(volgps_prueba::Punto(t, 1));
  v.datos.Multiple().seleccionados.Anyade(volgps_prueba::Punto(t, 4));
  // Copied by value, because the deletion shifts the points and index 2 will then hold another
  // one.
  const TPuntoCoord segundo = volgps_prueba::Punto(t, 2).coord;
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda_MultpObj(Command_Popup_Vuelos_Subtrak_Borrar_Punto_Lista, false, ""));
  ASSERT_EQ(volgps_prueba::NumeroPuntos(t), 4);
  // With old point 1 gone, old point 2 has moved to index 1; had the wrong point been removed, the
  // longitudes would differ.
  EXPECT_EQ(volgps_prueba::Punto(t, 1).coord.lon, segundo.lon);
  EXPECT_EQ(v.datos.Multiple().seleccionados.Numero(), 0);
  // There is a record for each of the two points, yet the single undo below brings both back.
  EXPECT_EQ(v.datos.Undo().Numero(), 2);
  visor_prueba::Click_Command_Edit_Undo(v.visor);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(t), 6);
}

TEST_F(ConversionVisor, TheContextMenuEndsWithTheClipboardEntriesTheElementAllows) {
  DString error;
  ASSERT_TRUE(v.datos.charts.Anyade_Chart(*new TMapa(nullptr), error, nullptr, ""));
  TVolGPS& track = Zigzag(5);
  // Returns the commands after the last 10 in the menu: 5, 10, 1906, 1907 gives 1906, 1907.
  // Without a 10 the search ends at s = 0 and the result is empty, not the whole menu, so a menu
  // that lacks it fails the comparison.
  auto Fin = [](const TVectorComandas& m) {
    std::vector<int> c = Comandas_Varnoxis_conversion(m);
    size_t s = c.size();
    while (s > 0 && c[s - 1] != 10) s--;
    return std::vector<int>(c.begin() + (s ? s : c.size()), c.end());
  };
  struct Caso {
    uint8_t flags;
    std::vector<int> fin;
  };
  // A plain track offers three entries at the end and a read-only one keeps just 1906. With bit
  // 0x80 none of the three may appear.
  const Caso casos[] = {
      {0, {1906, 1907, 1908}},
      {FLAG_ELEM_SOLO_LECTURA, {1906}},
      {0x80, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE((int)c.flags);
    const uint8_t antes = volgps_prueba::flags(track);
    volgps_prueba::flags(track) |= c.flags;
    TVectorComandas menu;
    v.escritorio.SetMenuPopup1(menu, CMENU_NINGUNO, &volgps_prueba::Elem(track));
    // The flags go back before the assertions, which may leave the test, and so that they do not
    // pile up from one case to the next.
    volgps_prueba::flags(track) = antes;
    ASSERT_GT(menu.Numero(), 0);
    // Fin also gives an empty list when there is no 10, so the case without entries is checked
    // over the whole menu instead.
    if (c.fin.empty()) {
      for (int k : Comandas_Varnoxis_conversion(menu)) EXPECT_TRUE(k < 1906 || k > 1908) << k;
    } else
      EXPECT_EQ(Fin(menu), c.fin);
  }
  // With the setting off the same track gets an empty menu.
  Config.general.Use_Context_Menus = false;
  TVectorComandas menu;
  v.escritorio.SetMenuPopup1(menu, CMENU_NINGUNO, &volgps_prueba::Elem(track));
  EXPECT_EQ(menu.Numero(), 0);
}

TEST_F(ConversionVisor, TheClipboardKeepsNothingSoCutAndPasteChangeNothing) {
  TVolGPS& track = Zigzag(5);
  // The cut must leave the track in the document and the paste must not add a second one, so the
  // count stays at 1.
  v.escritorio.Ejecuta_Comanda_Obj(Command_Edit_Copy, &volgps_prueba::Elem(track), false, "", -1);
  v.escritorio.Ejecuta_Comanda_Obj(Command_Edit_Cut, &volgps_prueba::Elem(track), false, "", -1);
  v.escritorio.Ejecuta_Comanda_Obj(Command_Edit_Paste, &v.datos.vuelos, false, "", -1);
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);
  EXPECT_TRUE(v.escritorio.Verifica_Objeto(&volgps_prueba::Elem(track)));
}

TEST_F(ConversionVisor, ASegmentBecomesAPolylineAndAThermalOnWaypointsAWaypoint) {
  TVolGPS& t = Zigzag(10);
  // The segment takes in both ends: from point 2 to point 5 makes the 4 points expected below, and
  // the first of them is the track's point 2.
  TTramoTrackLand tramo(t, 2, 5, 1);
  TElementoGPS* r = nullptr;
  ASSERT_TRUE(v.escritorio.Convierte_Objeto(&tramo, &v.datos.vuelos, TIPO_OBJ_POLILINEA, &r));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->Tipo(), TIPO_OBJ_POLILINEA);
  EXPECT_EQ(static_cast<TPolilineaCoords*>(r)->Numero_Puntos(), 4);
  EXPECT_EQ(static_cast<TPolilineaCoords*>(r)->Punto(0).lon, volgps_prueba::Punto(t, 2).coord.lon);
  delete r;

  TTermica termica(&t);
  // The waypoint made from the thermal is placed here, so the start is set to a track point whose
  // longitude can be compared.
  termica.PosIni = volgps_prueba::Punto(t, 3).coord;
  // A stage is not a thermal: it makes no waypoint.
  EXPECT_FALSE(v.escritorio.Convierte_Objeto(&tramo, &v.datos.balizas, TIPO_OBJ_BALIZAS, &r));
  ASSERT_TRUE(v.escritorio.Convierte_Objeto(&termica, &v.datos.balizas, TIPO_OBJ_BALIZAS, &r));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->Tipo(), TIPO_OBJ_BALIZA);
  EXPECT_EQ(static_cast<TBaliza*>(r)->posicion.lon, volgps_prueba::Punto(t, 3).coord.lon);
  std::string nombre = Texto_Idioma("Vuelos", 185).c_str();
  if (nombre.empty() || nombre == "_???_") nombre = "Thermal";
  EXPECT_EQ(static_cast<TBaliza*>(r)->Nombre(), nombre);
  delete r;
}

namespace {
int tipo_control = 0;
TElementoGPS* elemento_control = nullptr;
// Ignores the control and answers from the two globals above, which each case sets first, so no
// real control is needed.
int Lee_Control(TvclObject*, TElementoGPS*& e) {
  e = elemento_control;
  return tipo_control;
}
}  // namespace

TEST_F(ConversionVisor, TheElementOfADragComesFromTheControlOrTheSelection) {
  TVolGPS& seleccionado = Zigzag(3);
  TVolGPS& otro = Zigzag(3);
  v.escritorio.SetObjetoSeleccionado(&volgps_prueba::Elem(seleccionado));
  TBaliza suelta(nullptr);  // in no document: a stale pointer
  // Only the address of this int is used, as a non-null control. It must never be read as one, and
  // Lee_Control does not touch it.
  int cualquiera = 0;
  TvclObject* origen = reinterpret_cast<TvclObject*>(&cualquiera);
  TEnlacesVisor::Enlaza_Lee_Control_Drag(Lee_Control);
  struct Caso {
    int tipo;
    TElementoGPS* del_control;
    TElementoGPS* esperado;
  };
  const Caso casos[] = {
      {1, &volgps_prueba::Elem(otro), &volgps_prueba::Elem(otro)},                 // tree view with a selected node
      {1, nullptr, &volgps_prueba::Elem(seleccionado)},       // tree view without one: the selection
      {2, nullptr, nullptr},             // list view without a selected item
      {2, &volgps_prueba::Elem(otro), &volgps_prueba::Elem(otro)},
      {3, &volgps_prueba::Elem(otro), &volgps_prueba::Elem(otro)},                 // the system's drag object
      {3, &suelta, nullptr},             // a stale element is filtered out
      {0, &volgps_prueba::Elem(otro), nullptr},               // any other control
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    tipo_control = c.tipo;
    elemento_control = c.del_control;
    EXPECT_EQ(v.escritorio.LeeElementoDrag_VCL(origen), c.esperado);
  }
  EXPECT_EQ(v.escritorio.LeeElementoDrag_VCL(nullptr), nullptr);
  // The link is not part of the fixture, so it is removed here or later tests would still be
  // answered by Lee_Control.
  TEnlacesVisor::Enlaza_Lee_Control_Drag(nullptr);
}

TEST_F(ConversionVisor, WaypointsDroppedOnAnEditableVectorMapBecomeItsPointEntities) {
  TMapa mapa(nullptr);
  TMapaVectorial* mv = mapa.GetMapaVectorialEd();
  ASSERT_NE(mv, nullptr);
  TBalizas fichero(nullptr);
  for (int i = 0; i < 3; i++) {
    TBaliza* w = new TBaliza(&fichero);
    w->posicion = vista_prueba::Grados(2.0 + 0.01 * i, 41.0);
    w->SetSubString(TBaliza::TXT_NOMBRE, ("p" + std::to_string(i)).c_str());
    fichero.Anyade(*w);
  }
  // Starts out non-null, so that the null after the conversion proves that the call wrote it.
  TElementoGPS* r = &mapa;
  // Written into the map itself: no result element.
  ASSERT_TRUE(v.escritorio.Convierte_Objeto(&fichero.balizas[0], &mapa, TIPO_OBJ_POLILINEA, &r));
  EXPECT_EQ(r, nullptr);
  ASSERT_EQ(mv->cjto.Numero(), 1);
  EXPECT_STREQ(mv->cjto.lineas[0].nombre.c_str(), "p0");
  // The file adds its three waypoints to the one already written, which makes 4. The first
  // waypoint is now there twice, as nothing is compared with the existing entities; the file's
  // last one is at index 3.
  ASSERT_TRUE(v.escritorio.Convierte_Objeto(&fichero, &mapa, TIPO_OBJ_POLILINEA, &r));
  ASSERT_EQ(mv->cjto.Numero(), 4);
  EXPECT_EQ(mv->cjto.lineas[3].Punto(0).lon, fichero.balizas[2].posicion.lon);
  EXPECT_TRUE(mv->Modificado());
  // Anywhere else a waypoint is not converted.
  EXPECT_FALSE(v.escritorio.Convierte_Objeto(&fichero.balizas[0], &v.datos.vuelos, TIPO_OBJ_TRACK, &r));
}

TEST_F(ConversionVisor, LayersTakeWaypointsGiveTheirEntitiesToOtherLayersAndBecomeFilesOrTracks) {
  // Two maps with editable vector data; map A's layer 1 holds two point entities and a line.
  TMapa a(nullptr), b(nullptr);
  TMapaVectorial* va = a.GetMapaVectorialEd();
  TMapaVectorial* vb = b.GetMapaVectorialEd();
  ASSERT_NE(va, nullptr);
  ASSERT_NE(vb, nullptr);
  TCapaPolilineas& bosque = va->cjto.capas.Anyade_Capa(1, "bosque");
  TCapaPolilineas& rio = vb->cjto.capas.Anyade_Capa(2, "rio");
  // Adds an entity to a set and layer: one point makes a point entity, more make a line. The
  // latitude depends on how many entities the set already has, so haya lies on 41.000, roble on
  // 41.001 and senda on 41.002.
  auto Entidad = [&](TCjtoPolilineasCoords& c, int capa, const char* nombre, int puntos) {
    TPolilineaCoords* l = new TPolilineaCoords(&c);
    l->tipo_linea = puntos == 1 ? TIPO_LINEA_PUNTO : TIPO_LINEA_LINEA;
    l->nombre = nombre;
    l->capa_id = capa;
    for (int i = 0; i < puntos; i++) l->Anyade_Punto(vista_prueba::Grados(2.0 + 0.01 * i, 41.0 + 0.001 * c.Numero()));
    c.Anyade_Linea(*l);
  };
  Entidad(va->cjto, 1, "haya", 1);
  Entidad(va->cjto, 1, "roble", 1);
  Entidad(va->cjto, 1, "senda", 3);
  Entidad(vb->cjto, 2, "cauce", 2);
  // Layers are not passed to Convierte_Objeto directly; their set of entities supplies an element
  // that stands for each.
  TElementoGPS& capa_a = va->cjto.Elemento_Capa(bosque);
  TElementoGPS& capa_b = vb->cjto.Elemento_Capa(rio);
  TElementoGPS* r = &a;

  // A waypoint and a waypoint file dropped on a layer: point entities of that layer.
  TBalizas fichero(nullptr);
  for (int i = 0; i < 2; i++) {
    TBaliza* w = new TBaliza(&fichero);
    w->posicion = vista_prueba::Grados(2.5 + 0.01 * i, 41.5);
    w->SetSubString(TBaliza::TXT_NOMBRE, ("w" + std::to_string(i)).c_str());
    fichero.Anyade(*w);
  }
  ASSERT_TRUE(v.escritorio.Convierte_Objeto(&fichero.balizas[0], &capa_b, TIPO_OBJ_POLILINEA, &r));
  EXPECT_EQ(r, nullptr);
  ASSERT_TRUE(v.escritorio.Convierte_Objeto(&fichero, &capa_b, TIPO_OBJ_POLILINEA, &r));
  // The line cauce is at index 0, the single waypoint at 1 and the two of the file at 2 and 3. All
  // of the new ones must carry the number of the target layer.
  ASSERT_EQ(vb->cjto.Numero(), 4);
  for (int i = 1; i < 4; i++) EXPECT_EQ(vb->cjto.lineas[i].capa_id, 2) << i;
  EXPECT_STREQ(vb->cjto.lineas[3].nombre.c_str(), "w1");

  // A layer on a layer of another set: its entities are copied there, and the answer is no.
  EXPECT_FALSE(v.escritorio.Convierte_Objeto(&capa_a, &capa_b, TIPO_OBJ_POLILINEA, &r));
  ASSERT_EQ(vb->cjto.Numero(), 7);
  EXPECT_STREQ(vb->cjto.lineas[6].nombre.c_str(), "senda");
  EXPECT_EQ(vb->cjto.lineas[6].capa_id, 2);
  // On a layer set without its number: the layer itself joins the set with its entities.
  TMapa c(nullptr);
  TMapaVectorial* vc = c.GetMapaVectorialEd();
  TElementoGPS& capas_c = vc->cjto.Elemento_Capas(vc->cjto.capas);
  // The type to ask for is the one the layer set itself gives for its children.
  const TTipoObjetoGPS hijo = (TTipoObjetoGPS)capas_c.Tipo_Obj_Hijo();
  EXPECT_FALSE(v.escritorio.Convierte_Objeto(&capa_a, &capas_c, hijo, &r));
  ASSERT_NE(vc->cjto.capas.Busca(1), nullptr);
  EXPECT_STREQ(vc->cjto.capas.Busca(1)->nombre.c_str(), "bosque");
  EXPECT_EQ(vc->cjto.Numero(), 3);
  // A second drop finds the number taken and copies nothing.
  EXPECT_FALSE(v.escritorio.Convierte_Objeto(&capa_a, &capas_c, hijo, &r));
  EXPECT_EQ(vc->cjto.Numero(), 3);

  // Elsewhere a layer becomes a waypoint file of its entities, or a track of their points.
  ASSERT_TRUE(v.escritorio.Convierte_Objeto(&capa_a, &v.datos.balizas, TIPO_OBJ_BALIZAS, &r));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(static_cast<TBalizas*>(r)->Numero(), 3);
  EXPECT_STREQ(static_cast<TBalizas*>(r)->balizas[1].Nombre(), "roble");
  delete r;
  ASSERT_TRUE(v.escritorio.Convierte_Objeto(&capa_a, &v.datos.vuelos, TIPO_OBJ_TRACK, &r));
  ASSERT_NE(r, nullptr);
  // Two point entities and a line of three points give 1 + 1 + 3 = 5 track points.
  EXPECT_EQ(volgps_prueba::NumeroPuntos(*Como_Track(r)), 5);
  delete r;
  // The track has just been deleted, so the pointer is cleared by hand; the last check then shows
  // that the refusals set no result.
  r = nullptr;
  // A layer set converts nothing, and neither does a layer of no map.
  EXPECT_FALSE(
      v.escritorio.Convierte_Objeto(&va->cjto.Elemento_Capas(va->cjto.capas), &v.datos.balizas, TIPO_OBJ_BALIZAS, &r));
  // This set is built without an owner, so its layer has no map behind it.
  TCjtoPolilineasCoords suelto(nullptr);
  TCapaPolilineas& sola = suelto.capas.Anyade_Capa(5, "sola");
  EXPECT_FALSE(v.escritorio.Convierte_Objeto(&suelto.Elemento_Capa(sola), &v.datos.balizas, TIPO_OBJ_BALIZAS, &r));
  EXPECT_EQ(r, nullptr);
}
