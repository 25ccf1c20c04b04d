// The entity commands of the edited polyline set through the viewer's command entry, on the
// pointer fixture's UTM view of one pixel per metre: new entities drawn with the pointer,
// deletion, cutting and joining with their undo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "visor_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// Runs the entity commands against a small polyline set and checks the entities, selection and
// undo history they leave. The fixture attaches its set to the viewer and replaces the message box
// and the radio dialog with stubs, which count their calls and answer from the variables below.
// Each test builds entities, picks a target by vertex or through the multiple selection, sends a
// command, then compares counts, points or a text snapshot. The stub variables outlive a test, so
// the setup resets them each time.
std::vector<std::string> mensajes_Polilineas;
// The deletion test sets 7 to answer No; with the default 6 the deletion goes ahead.
int respuesta = 6;
int radios = 0;             // questions of the radio dialog
// -1 cancels the join; 0 picks the first option.
int respuesta_radios = -1;  // its answer

// Stores an empty string for a null text, so the size of the list is still the number of messages
// shown.
int Mensaje_Polilineas(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  mensajes_Polilineas.push_back(texto ? texto : "");
  return respuesta;
}

// The check on three options is non-fatal, so a wrong dialog marks the test as failed but the
// command still gets its answer.
int Radios(void*, const char*, const char*, const std::vector<DString>& opciones, int) {
  radios++;
  EXPECT_EQ(opciones.size(), 3u);
  return respuesta_radios;
}

struct EdicionPolilineas : ::testing::Test {
  visor_prueba::VisorPuntero v;
  // Declared after the viewer and therefore destroyed before it. Whatever in the viewer points at
  // this set or its entities has to be released in TearDown.
  TCjtoPolilineasCoords cjto{nullptr};

  void SetUp() override {
    mensajes_Polilineas.clear();
    respuesta = 6;
    radios = 0;
    respuesta_radios = -1;
    SetCallbackProcesosLentos(nullptr, Mensaje_Polilineas, nullptr);
    TEnlacesVisor::Enlaza_Pregunta_Radios(Radios);
    v.escritorio.polilineas_editando = &cjto;
    v.escritorio.estado = 17;
  }
  void TearDown() override {
    // The stubs are installed through static or free functions rather than on this viewer, so they
    // would stay in place for later tests.
    TEnlacesVisor::Enlaza_Pregunta_Radios(nullptr);
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    // The multiple selection refers to the set's own entities, not to copies, so it is emptied
    // while they still exist.
    v.datos.Multiple().seleccionados.Vacia(false);
    // The shift-press test ends with an entity of the set as the selected element; this drops that
    // pointer too.
    v.datos.SetElemSelect(nullptr);
    v.escritorio.polilineas_editando = nullptr;
  }
  // An entity through points dx, dy metres from the view's centre.
  TPolilineaCoords& Entidad(std::vector<std::pair<double, double>> pts, int tipo = TIPO_LINEA_LINEA) {
    // The reference returned is to the very object held by the set, so tests can compare addresses
    // to tell whether an entity moved or was replaced.
    TPolilineaCoords* l = new TPolilineaCoords(&cjto);
    l->tipo_linea = (uint8_t)tipo;
    for (auto& p : pts) l->Anyade_Punto(visor_prueba::VisorPuntero::En(p.first, p.second));
    cjto.Anyade(l);
    return *l;
  }
  bool Comanda(TComandasVarnoxis c) { return v.escritorio.Ejecuta_Comanda(c, false, nullptr, 0); }
  // Adds to whatever is already selected. A test that selects twice has to empty the selection in
  // between.
  void Selecciona(std::vector<TPolilineaCoords*> ls) {
    for (TPolilineaCoords* l : ls) v.datos.Multiple().seleccionados.Anyade(*l);
  }
  // Every entity as its kind and its points, to compare whole sets.
  std::string Foto() {
    // Follows the order of the set and skips empty slots, so two snapshots match only if kinds,
    // points and order all agree. Ring sizes and the selection are not part of it.
    std::string s;
    for (int i = 0; i < cjto.lineas.Numero(); i++) {
      if (!cjto.lineas.Existe(i)) continue;
      const TPolilineaCoords& l = cjto.lineas[i];
      s += std::to_string(l.tipo_linea) + ":";
      for (int k = 0; k < l.Numero_Puntos(); k++)
        s += std::to_string(l.Punto(k).lon) + "," + std::to_string(l.Punto(k).lat) + " ";
      s += "| ";
    }
    return s;
  }
};

TEST_F(EdicionPolilineas, ANewLineTakesThreeClicksAndOneUndoRemovesIt) {
  ASSERT_TRUE(Comanda(Command_EditPol_Nueva_Linea));
  ASSERT_EQ(cjto.Numero(), 1);
  EXPECT_EQ(cjto.lineas[0].tipo_linea, TIPO_LINEA_LINEA);
  EXPECT_EQ(v.escritorio.modo_edicion, 1) << "the new line takes points from the clicks";
  const TPointIG clics[] = {visor_prueba::VisorPuntero::Pixel(-100, 0), visor_prueba::VisorPuntero::Pixel(0, 50),
                            visor_prueba::VisorPuntero::Pixel(100, 0)};
  // Each click is a full press and release.
  for (const TPointIG& p : clics) {
    visor_prueba::LButtonDown(v.visor, p);
    visor_prueba::LButtonUp(v.visor, p);
  }
  ASSERT_EQ(cjto.lineas[0].Numero_Puntos(), 3);
  TPointIG p;
  // Converts the stored vertex back to pixels. The comparison allows one pixel because the click
  // went through coordinates and back.
  ASSERT_TRUE(v.vista.cvar(cjto.lineas[0].Punto(1), p));
  EXPECT_NEAR(p.x, clics[1].x, 1);
  EXPECT_NEAR(p.y, clics[1].y, 1);
  // The points' entries first, then the creation.
  while (v.escritorio.undo_lineas.Numero_Undo() > 0) Comanda(Command_Edit_Undo);
  EXPECT_EQ(cjto.Numero(), 0);
}

TEST_F(EdicionPolilineas, CuttingALineAtAnInnerVertexAndOneUndo) {
  Entidad({{-100, 0}, {0, 0}, {100, 0}});
  Entidad({{0, 100}, {50, 100}});
  const std::string antes = Foto();
  struct Caso {
    int vertice;
    int entidades;
  } casos[] = {{0, 2}, {2, 2}, {1, 3}};
  // All cases run on the same set, so the one that cuts must come last. Vertices 0 and 2 are the
  // ends of the three-point line and leave 2 entities; vertex 1 splits it and makes 3.
  for (const Caso& k : casos) {
    cjto.Selecciona_Vertices(0, k.vertice);
    Comanda(Command_EditPol_Cortar_Aqui);
    EXPECT_EQ(cjto.Numero(), k.entidades) << k.vertice;
  }
  EXPECT_EQ(cjto.lineas[0].Numero_Puntos(), 2);
  // The second half goes to the end of the set, at index 2, after the untouched line at index 1.
  EXPECT_EQ(cjto.lineas[2].Numero_Puntos(), 2);
  EXPECT_EQ(cjto.lineas[0].Punto(1), cjto.lineas[2].Punto(0)) << "both halves keep the cut vertex";
  EXPECT_EQ(cjto.linea_select, 0);
  Comanda(Command_Edit_Undo);
  EXPECT_EQ(Foto(), antes);
}

TEST_F(EdicionPolilineas, CuttingAPolygonNeedsARangeOfMoreThanOneSegment) {
  Entidad({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, TIPO_LINEA_POLIGONO);
  // Vertices 1 to 2 span a single side, so there is nothing to cut off.
  cjto.Selecciona_Vertices(0, 1, 2);
  Comanda(Command_EditPol_Cortar_Aqui);
  EXPECT_EQ(cjto.Numero(), 1);
  // Vertices 0 to 2 span two sides. The chord from (0,0) to (100,100) leaves two triangles: 4
  // vertices plus the 2 chord ends counted twice make 6.
  cjto.Selecciona_Vertices(0, 0, 2);
  Comanda(Command_EditPol_Cortar_Aqui);
  ASSERT_EQ(cjto.Numero(), 2);
  EXPECT_EQ(cjto.lineas[0].Numero_Puntos() + cjto.lineas[1].Numero_Puntos(), 6) << "the chord's ends in both";
  Comanda(Command_Edit_Undo);
  ASSERT_EQ(cjto.Numero(), 1);
  EXPECT_EQ(cjto.lineas[0].Numero_Puntos(), 4);
}

TEST_F(EdicionPolilineas, DeletingThreeSelectedEntitiesAndOneUndoBringsThemBack) {
  TPolilineaCoords& a = Entidad({{0, 0}, {10, 0}});
  Entidad({{0, 20}, {10, 20}});
  TPolilineaCoords& c = Entidad({{0, 40}, {10, 40}, {20, 40}});
  TPolilineaCoords& d = Entidad({{0, 60}, {10, 60}}, TIPO_LINEA_POLIGONO);
  const std::string antes = Foto();
  Selecciona({&a, &c, &d});
  respuesta = 7;
  Comanda(Command_EditPol_Elimina_Linea_Editando);
  EXPECT_EQ(cjto.Numero(), 4) << "a No keeps them";
  respuesta = 6;
  Comanda(Command_EditPol_Elimina_Linea_Editando);
  EXPECT_EQ(mensajes_Polilineas.size(), 2u);
  EXPECT_EQ(cjto.Numero(), 1);
  EXPECT_EQ(v.datos.Multiple().seleccionados.Numero(), 0);
  Comanda(Command_Edit_Undo);
  // Entities 0, 2 and 3 were deleted, so equality also requires them back at their old positions
  // around the survivor.
  EXPECT_EQ(Foto(), antes);
  // One entity: the selected one.
  cjto.Selecciona_Vertices(1, 0);
  // The multiple selection is empty by now, so the command falls back on the entity of the
  // selected vertex.
  Comanda(Command_EditPol_Elimina_Linea_Editando);
  EXPECT_EQ(cjto.Numero(), 3);
  EXPECT_EQ(cjto.linea_select, -1);
}

TEST_F(EdicionPolilineas, JoiningTwoPolygonsAsksTheModeUnlessTheCommandNamesIt) {
  struct Caso {
    TComandasVarnoxis comanda;
    int respuesta_radios;
    int preguntas;
    int entidades;  // after the join
  } casos[] = {
      {Command_EditPol_Unir_Aqui, -1, 1, 2},  // asked, cancelled: nothing joins
      {Command_EditPol_Unir_Aqui, 0, 1, 1},
      {Command_EditPol_Unir_Poligonos_Union, -1, 0, 1},
      {Command_EditPol_Unir_Poligonos_Diferencia, -1, 0, 1},
      {Command_EditPol_Unir_Poligonos_Interseccion, -1, 0, 1},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.comanda);
    cjto.lineas.Vacia();
    TPolilineaCoords& a = Entidad({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, TIPO_LINEA_POLIGONO);
    // Overlaps the first square from 50 to 100 on both axes, so union, difference and intersection
    // each give exactly one polygon.
    TPolilineaCoords& b = Entidad({{50, 50}, {150, 50}, {150, 150}, {50, 150}}, TIPO_LINEA_POLIGONO);
    Selecciona({&a, &b});
    radios = 0;
    respuesta_radios = k.respuesta_radios;
    Comanda(k.comanda);
    EXPECT_EQ(radios, k.preguntas);
    EXPECT_EQ(cjto.Numero(), k.entidades);
    EXPECT_EQ(v.datos.Multiple().seleccionados.Numero(), 0) << "the selection empties either way";
    if (k.entidades == 1) {
      Comanda(Command_Edit_Undo);
      EXPECT_EQ(cjto.Numero(), 2) << "one undo gives both back";
    }
  }
}

TEST_F(EdicionPolilineas, ThreePolygonsAreAlwaysUnitedAndALineDoesNotJoinAPolygon) {
  TPolilineaCoords& a = Entidad({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, TIPO_LINEA_POLIGONO);
  TPolilineaCoords& b = Entidad({{200, 0}, {300, 0}, {300, 100}, {200, 100}}, TIPO_LINEA_POLIGONO);
  TPolilineaCoords& c = Entidad({{50, 50}, {250, 50}, {250, 80}, {50, 80}}, TIPO_LINEA_POLIGONO);
  TPolilineaCoords& l = Entidad({{0, 200}, {100, 200}});
  // A mixed pair of polygon and line: the command must leave all 4 entities.
  Selecciona({&a, &l});
  Comanda(Command_EditPol_Unir_Poligonos_Interseccion);
  EXPECT_EQ(cjto.Numero(), 4);
  v.datos.Multiple().seleccionados.Vacia(false);
  Selecciona({&a, &b, &c});
  // The squares a and b do not touch, so a real intersection of the three would be empty. The
  // union replaces three entities with one: 4 - 3 + 1 = 2.
  Comanda(Command_EditPol_Unir_Poligonos_Interseccion);  // intersection by name, but three: union
  ASSERT_EQ(cjto.Numero(), 2);
  EXPECT_EQ(radios, 0);
  // The union is one ring that reaches both far squares.
  const TPolilineaCoords& u = cjto.lineas[0];
  EXPECT_TRUE(u.Punto_Interior(visor_prueba::VisorPuntero::En(10, 10)));
  EXPECT_TRUE(u.Punto_Interior(visor_prueba::VisorPuntero::En(290, 10)));
  EXPECT_TRUE(u.Punto_Interior(visor_prueba::VisorPuntero::En(150, 60)));
  // This point lies between the two squares and below the connecting bar, which covers heights 50
  // to 80.
  EXPECT_FALSE(u.Punto_Interior(visor_prueba::VisorPuntero::En(150, 20)));
}

TEST_F(EdicionPolilineas, JoiningAtAnEndOnceOrAlongTheWholeChain) {
  // a ends where b starts; b ends where c ends.
  auto Cadena = [&] {
    cjto.lineas.Vacia();
    Entidad({{0, 0}, {100, 0}});
    Entidad({{100, 0}, {200, 0}});
    Entidad({{300, 0}, {200, 0}});
    Entidad({{0, 100}, {100, 100}});
  };
  Cadena();
  // The first point of the first line, (0,0), touches no other entity.
  cjto.Selecciona_Vertices(0, 0);
  Comanda(Command_EditPol_Unir_Aqui);
  EXPECT_EQ(cjto.Numero(), 4) << "vertex 0 selected: nothing";
  cjto.Selecciona_Vertices(0, 1);
  Comanda(Command_EditPol_Unir_Aqui);
  ASSERT_EQ(cjto.Numero(), 3);
  // The shared point (100,0) is kept once: 2 + 2 - 1 = 3.
  EXPECT_EQ(cjto.lineas[0].Numero_Puntos(), 3);
  EXPECT_EQ(cjto.linea_select, 0);
  EXPECT_EQ(cjto.vertice_select, 1) << "the joint stays selected";
  Comanda(Command_Edit_Undo);
  EXPECT_EQ(cjto.Numero(), 4);

  Cadena();
  // Taken just before the chain join, because the earlier commands used the same history.
  const int entradas = v.escritorio.undo_lineas.Numero_Undo();
  cjto.Selecciona_Vertices(0, 1);
  Comanda(Command_EditPol_Unir_Aqui_Cadena);
  ASSERT_EQ(cjto.Numero(), 2);
  // Points at 0, 100, 200 and 300; the separate line at height 100 remains as the second entity.
  ASSERT_EQ(cjto.lineas[0].Numero_Puntos(), 4);
  EXPECT_EQ(cjto.lineas[0].Punto(3), visor_prueba::VisorPuntero::En(300, 0)) << "c joined reversed";
  EXPECT_EQ(v.escritorio.undo_lineas.Numero_Undo(), entradas) << "the chain join leaves no entries";
}

TEST_F(EdicionPolilineas, IslandsOrderAndDirection) {
  TPolilineaCoords& a = Entidad({{0, 0}, {10, 0}, {20, 0}});
  TPolilineaCoords& p = Entidad({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {40, 40}, {60, 40}, {60, 60}},
                                TIPO_LINEA_POLIGONO);
  // Ring sizes in point order: the first 4 points are the outer ring and the next 3 the island. An
  // empty list, as checked after the removal, means a single ring.
  p.anillos = {4, 3};
  cjto.Selecciona_Vertices(1, 0);
  Comanda(Command_EditPol_Eliminar_Isla);
  EXPECT_EQ(p.Numero_Puntos(), 4);
  EXPECT_TRUE(p.anillos.empty());
  Comanda(Command_Edit_Undo);
  EXPECT_EQ(cjto.lineas[1].Numero_Puntos(), 7);
  cjto.Selecciona_Vertices(0, 0);
  Comanda(Command_EditPol_Enviar_Delante);
  // Moving to the front means a later index in the set, and the selection follows the entity.
  EXPECT_EQ(&cjto.lineas[1], &a);
  EXPECT_EQ(cjto.linea_select, 1);
  Comanda(Command_EditPol_Enviar_Atras);
  EXPECT_EQ(&cjto.lineas[0], &a);
  Comanda(Command_EditPol_Invertir);
  EXPECT_EQ(a.Punto(0), visor_prueba::VisorPuntero::En(20, 0));
}

TEST_F(EdicionPolilineas, PointsAtTheClickPolygonUndoAndThePointDialog) {
  Entidad({{0, 0}, {10, 0}});
  cjto.Selecciona_Vertices(0, 1);
  // A points entity at the context menu's pixel holds that point and takes no more clicks.
  v.escritorio.punto_popup = visor_prueba::VisorPuntero::Pixel(30, 40);
  ASSERT_TRUE(v.datos.charts.HayChart());
  // Called directly because the helper passes false as the second argument; with true, the point
  // lands at the pixel of the context menu.
  v.escritorio.Ejecuta_Comanda(Command_EditPol_Crear_Nuevos_Puntos, true, nullptr, 0);
  ASSERT_EQ(cjto.Numero(), 2);
  ASSERT_EQ(cjto.lineas[1].Numero_Puntos(), 1);
  TPointIG p;
  ASSERT_TRUE(v.vista.cvar(cjto.lineas[1].Punto(0), p));
  EXPECT_NEAR(p.x, v.escritorio.punto_popup.x, 1);
  EXPECT_EQ(v.escritorio.modo_edicion, 0);
  // Undoing a new polygon gives the set its previous selection back.
  cjto.Selecciona_Vertices(0, 1);
  Comanda(Command_EditPol_Nuevo_Poligono);
  EXPECT_EQ(cjto.linea_select, 2);
  Comanda(Command_EditPol_CrearPolilinea_Anyadir);  // stop adding points
  Comanda(Command_Edit_Undo);
  EXPECT_EQ(cjto.Numero(), 2);
  EXPECT_EQ(cjto.linea_select, 0);
  EXPECT_EQ(cjto.vertice_select, 1);
  // The coordinate dialog moves the selected vertex.
  v.escritorio.fn_Dialogo_Coordenadas = [](void*, const char* titulo, TPuntoCoord& c) {
    // The dialog title must name the entity and the vertex, here 0 and 1.
    EXPECT_NE(std::string(titulo).find("(0,1)"), std::string::npos);
    c = visor_prueba::VisorPuntero::En(10, 25);
    return true;
  };
  Comanda(Command_EditPol_Edit_Punto);
  EXPECT_EQ(cjto.lineas[0].Punto(1), visor_prueba::VisorPuntero::En(10, 25));
  v.escritorio.fn_Dialogo_Coordenadas = nullptr;
}

TEST_F(EdicionPolilineas, ShiftPressesGatherEntitiesAndGiveThemBack) {
  TPolilineaCoords& a = Entidad({{-50, 0}, {-10, 0}});
  TPolilineaCoords& b = Entidad({{10, 0}, {50, 0}});
  Entidad({{10, 50}, {50, 50}});
  cjto.Selecciona_Vertices(0, 0);
  VectorP<TElementoGPS>& sel = v.datos.Multiple().seleccionados;
  TPointIG p = visor_prueba::VisorPuntero::Pixel(30, 0);
  // The press on b gathers a as well, since a was the entity selected until then; the single
  // selection is then cleared.
  visor_prueba::ShiftButtonDown(v.visor, p);
  ASSERT_EQ(sel.Numero(), 2);
  EXPECT_EQ(&sel[0], &a);
  EXPECT_EQ(&sel[1], &b);
  EXPECT_EQ(cjto.linea_select, -1);
  p = visor_prueba::VisorPuntero::Pixel(30, 50);
  visor_prueba::ShiftButtonDown(v.visor, p);
  EXPECT_EQ(sel.Numero(), 3);
  // Out again one by one; the last one left becomes the selected element.
  visor_prueba::ShiftButtonDown(v.visor, p);
  p = visor_prueba::VisorPuntero::Pixel(30, 0);
  visor_prueba::ShiftButtonDown(v.visor, p);
  // Three entities go down to two, then removing b would leave only a, so the multiple selection
  // empties and a becomes the single selected element.
  EXPECT_EQ(sel.Numero(), 0);
  EXPECT_EQ(v.datos.GetElemSelect(), &a);
}

}  // namespace
