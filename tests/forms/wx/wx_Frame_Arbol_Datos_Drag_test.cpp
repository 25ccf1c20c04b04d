// Dragging in the data tree, in a real tree under xvfb-run: the row thirds decide between a
// reorder and a drop into a sibling, a refused move goes back to its place, a copy-only target
// copies, a multiple selection goes member by member, Alt with the arrows reorders with undo,
// the hover scrolls and expands, a node is renamed through the viewer.
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "ArbolDatosPrueba.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"

using arbol_prueba::ArbolDatos;
using arbol_prueba::Bombea;
using arbol_prueba::ElemPrueba;

namespace {

enum Tercio { Arriba, Medio, Abajo };

class ArbolDrag : public ArbolDatos {
 protected:
  TFrame_Arbol_Datos& Forma() { return *dynamic_cast<TFrame_Arbol_Datos*>(panel->Form()); }
  wxRect Fila(TElementoGPS* e) {
    wxRect r;
    Arbol().GetBoundingRect(panel->Busca_Nodo(e), r);
    return r;
  }
  wxPoint Punto(TElementoGPS* e, Tercio t) {
    const wxRect r = Fila(e);
    const int y = t == Arriba ? r.y + 1 : t == Medio ? r.y + r.height / 2 : r.y + r.height - 1;
    return wxPoint(r.x + 4, y);
  }
  // A press on the element's row, then the toolkit's drag start.
  void Agarra(TElementoGPS* e, int shift = TShiftState::ssLeft) {
    const wxPoint p = Punto(e, Medio);
    Forma().TreeViewDatosMouseDown(p.x, p.y, TShiftState(shift));
    ASSERT_TRUE(Forma().TreeViewDatosStartDrag());
  }
  bool Sobre(TElementoGPS* e, Tercio t) {
    const wxPoint p = Punto(e, t);
    bool acepta = false;
    Forma().TreeViewDatosDragOver2(Fuente(), p.x, p.y, acepta);
    return acepta;
  }
  void Suelta(TElementoGPS* e, Tercio t) {
    ASSERT_TRUE(Sobre(e, t));
    const wxPoint p = Punto(e, t);
    Forma().TreeViewDatosDragDrop(Fuente(), p.x, p.y);
    Forma().TreeViewDatosEndDrag();
  }
  TvclObject* Fuente() { return dynamic_cast<TvclObject*>(&Arbol()); }
  std::string Hijos(wxTreeItemId n) {
    std::string r;
    wxTreeItemIdValue v;
    for (wxTreeItemId h = Arbol().GetFirstChild(n, v); h.IsOk(); h = Arbol().GetNextSibling(h)) r += Texto(h);
    return r;
  }
};

// Message boxes answered in place of the user.
std::vector<std::string> cajas_drag;
int Anota_Caja(void*, const char* texto, const char*, int flags) {
  cajas_drag.push_back(std::string(texto) + "|" + std::to_string(flags));
  return 1;
}

TEST_F(ArbolDrag, AHoveredRowReordersOnItsOuterThirdsAndTakesTheDropInTheMiddle) {
  ElemPrueba raiz("raiz");
  ElemPrueba* lista = raiz.Hijo("lista");
  ElemPrueba* a = lista->Hijo("a");
  ElemPrueba* b = lista->Hijo("b");
  ElemPrueba* c = lista->Hijo("c");
  lista->reordena = true;
  b->acepta_mover = true;
  lista->flags |= TCFrame_Arbol_Datos::kFlagExpandido;
  panel->Init(&visor, &raiz);
  Agarra(a);
  struct Caso {
    TElementoGPS* sobre;
    Tercio tercio;
    bool acepta, reordena;
    const char* texto;
  };
  const Caso casos[] = {
      {a, Medio, false, false, "a"},      // its own node
      {b, Arriba, true, true, "b"},
      {b, Medio, true, false, "b+"},
      {b, Medio, true, false, "b+"},      // marked once only
      {b, Abajo, true, true, "b"},        // the marker goes on an outer third
      {c, Medio, true, true, "c"},        // takes nothing: a reorder wherever, unmarked
      {lista, Medio, false, false, "lista"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.sobre->nombre.c_str()) + " " + std::to_string(k.tercio));
    EXPECT_EQ(Sobre(k.sobre, k.tercio), k.acepta);
    EXPECT_EQ(panel->nodo_reordena.IsOk(), k.reordena);
    if (k.reordena) EXPECT_EQ(panel->nodo_reordena, panel->Busca_Nodo(k.sobre));
    EXPECT_EQ(Texto(panel->Busca_Nodo(k.sobre)), k.texto);
  }
  Forma().TreeViewDatosEndDrag();

  // A container is never taken below itself, though its child would take it.
  b->acepta_mover = b->acepta_copia = true;
  Agarra(lista);
  EXPECT_FALSE(Sobre(b, Medio));
  EXPECT_FALSE(Forma().TreeViewDatosDragDrop2(b, lista, false));
  EXPECT_EQ(raiz.Orden(), "lista");
  EXPECT_EQ(lista->Orden(), "abc");
  Forma().TreeViewDatosEndDrag();

  struct Suelta_ {
    bool alt;
    Tercio tercio;
    const char* lista, *dentro_de_b;
    bool regenera;  // a data change rebuilds the tree during the drag
  };
  const Suelta_ sueltas[] = {
      {false, Abajo, "bca", "", false},  // on c: two places down (j - i)
      {false, Medio, "bc", "a", false},  // into b
      {true, Arriba, "bc", "a", false},  // Alt held: no reordering, into b
      {false, Abajo, "bca", "", true},
  };
  for (const Suelta_& k : sueltas) {
    SCOPED_TRACE(std::string(k.lista) + (k.alt ? " alt" : "") + (k.regenera ? " rebuilt" : ""));
    ElemPrueba r2("raiz");
    ElemPrueba* l2 = r2.Hijo("lista");
    ElemPrueba* a2 = l2->Hijo("a");
    ElemPrueba* b2 = l2->Hijo("b");
    ElemPrueba* c2 = l2->Hijo("c");
    l2->reordena = true;
    b2->acepta_mover = true;
    l2->flags |= TCFrame_Arbol_Datos::kFlagExpandido;
    panel->Init(&visor, &r2);
    int tecla = 18;
    Forma().TreeViewDatosKeyDown(tecla, TShiftState(k.alt ? TShiftState::ssAlt : 0));
    Agarra(a2);
    if (k.regenera) {
      panel->Regenera_Todo();
      EXPECT_EQ(panel->nodo_drag, panel->Busca_Nodo(a2));
    }
    Suelta(k.tercio == Abajo ? static_cast<TElementoGPS*>(c2) : b2, k.tercio);
    EXPECT_EQ(l2->Orden(), k.lista);
    EXPECT_EQ(b2->Orden(), k.dentro_de_b);
    EXPECT_EQ(Hijos(panel->Busca_Nodo(l2)), k.lista);  // the tree shows it
    EXPECT_FALSE(panel->drag_alt);                     // a drop clears Alt
    EXPECT_EQ(panel->elem_drag, k.tercio == Abajo ? static_cast<TElementoGPS*>(a2) : nullptr);
    panel->Init(&visor, &raiz);
  }
}

TEST_F(ArbolDrag, ARefusedMoveGoesBackToItsPlaceOrIsKeptApart) {
  Application_MessageBox_Guion(Anota_Caja, nullptr);
  struct Caso {
    bool vuelve;
    const char* lista;
  };
  for (const Caso& k : {Caso{true, "axc"}, Caso{false, "ac"}}) {
    SCOPED_TRACE(k.lista);
    cajas_drag.clear();
    ElemPrueba raiz("raiz");
    ElemPrueba* lista = raiz.Hijo("lista");
    lista->Hijo("a");
    ElemPrueba* x = lista->Hijo("x");
    lista->Hijo("c");
    ElemPrueba* destino = raiz.Hijo("t");
    destino->acepta_mover = true;
    destino->inserta = false;
    destino->error_inserta = "full";
    lista->flags |= TCFrame_Arbol_Datos::kFlagExpandido;
    panel->Init(&visor, &raiz);
    lista->inserta = k.vuelve;
    Agarra(x);
    ASSERT_TRUE(Sobre(destino, Medio));
    EXPECT_FALSE(Forma().TreeViewDatosDragDrop2(destino, x, false));
    EXPECT_EQ(lista->Orden(), k.lista);
    EXPECT_EQ(destino->Orden(), "");
    ASSERT_EQ(cajas_drag.size(), 1u);
    EXPECT_EQ(cajas_drag[0], "full|16");
    EXPECT_EQ(panel->huerfanos.Numero(), k.vuelve ? 0 : 1);
    EXPECT_EQ(x->Padre(), k.vuelve ? static_cast<TElementoGPS*>(lista) : nullptr);
    Forma().TreeViewDatosEndDrag();
    panel->Init(&visor, nullptr);
  }
  Application_MessageBox_Guion(nullptr, nullptr);
}

TEST_F(ArbolDrag, ATargetThatTakesOnlyCopiesCopiesWithoutCtrl) {
  ElemPrueba raiz("raiz");
  ElemPrueba* lista = raiz.Hijo("lista");
  ElemPrueba* x = lista->Hijo("x");
  ElemPrueba* destino = raiz.Hijo("t");
  destino->acepta_copia = true;
  lista->flags |= TCFrame_Arbol_Datos::kFlagExpandido;
  panel->Init(&visor, &raiz);
  Agarra(x);
  EXPECT_FALSE(panel->drag_copia);
  Suelta(destino, Medio);
  EXPECT_EQ(destino->Orden(), "x");
  ASSERT_EQ(destino->hijos.Numero(), 1);
  EXPECT_NE(&destino->hijos[0], x);
  EXPECT_EQ(lista->Orden(), "x");  // the original stays
  EXPECT_EQ(x->Padre(), lista);
}

TEST_F(ArbolDrag, AMultipleSelectionThatNoContainerGivesUpGoesMemberByMember) {
  ElemPrueba raiz("raiz");
  ElemPrueba* lista = raiz.Hijo("lista");
  ElemPrueba* a = lista->Hijo("/d/a");
  ElemPrueba* b = lista->Hijo("/d/b");
  ElemPrueba* c = lista->Hijo("/d/c");
  b->acepta_mover = true;
  lista->flags |= TCFrame_Arbol_Datos::kFlagExpandido;
  panel->Init(&visor, &raiz);
  Arbol().SelectItem(panel->Busca_Nodo(a), true);
  Arbol().SelectItem(panel->Busca_Nodo(c), true);
  ASSERT_EQ(datos.Multiple().seleccionados.Numero(), 2);
  Agarra(a);
  EXPECT_EQ(panel->elem_drag, &datos.Multiple());
  const int antes = panel->regeneraciones;
  Suelta(b, Medio);
  EXPECT_EQ(b->Orden(), "/d/a/d/c");
  EXPECT_EQ(lista->Orden(), "/d/b");
  EXPECT_EQ(panel->regeneraciones, antes + 1);  // once for all the members
  wxArrayTreeItemIds ids;
  ASSERT_EQ(Arbol().GetSelections(ids), 1u);
  EXPECT_EQ(panel->GetElementoGPS(ids[0]), b);  // the parent of the last member
  datos.Multiple().seleccionados.Vacia(false);
}

TEST_F(ArbolDrag, AltWithTheArrowsReordersUndoablyAndARefusalLeavesNoUndoEntry) {
  TBalizas* fichero = new TBalizas(nullptr, 0);
  fichero->nombre = "/d/w.wpt";
  for (const char* n : {"p0", "p1", "p2"}) {
    TBaliza* w = new TBaliza(fichero);
    w->SetSubString(TBaliza::TXT_NOMBRE, n);
    fichero->Anyade(*w);
  }
  ASSERT_TRUE(datos.Anyade_Objeto(*fichero));
  panel->Init(&visor, nullptr);
  auto orden = [&] {
    std::string r;
    for (int i = 0; i < fichero->Numero(); i++) {
      DString t;
      (*fichero)[i].Nom__Elemento(t);
      r += t.c_str();
    }
    return r;
  };
  // Real key events: the tree's selection stays, the waypoint moves.
  auto teclas = [&](int i, int codigo) {
    panel->Selecciona_Elemento(&(*fichero)[i]);
    for (wxEventType tipo : {wxEVT_KEY_DOWN, wxEVT_KEY_UP}) {
      wxKeyEvent e(tipo);
      e.m_keyCode = codigo;
      e.SetAltDown(true);
      e.SetEventObject(&Arbol());
      Arbol().GetEventHandler()->ProcessEvent(e);
    }
  };
  const int pila = datos.Undo().Numero();
  teclas(1, WXK_UP);
  EXPECT_EQ(orden(), "p1p0p2");
  EXPECT_EQ(Hijos(panel->Busca_Nodo(fichero)), "p1p0p2");
  EXPECT_EQ(panel->GetElementoGPS(Seleccionado()), &(*fichero)[0]);
  EXPECT_EQ(datos.Undo().Numero(), pila + 1);
  teclas(2, WXK_DOWN);  // the last one goes nowhere: no entry, and the previous one stays
  EXPECT_EQ(orden(), "p1p0p2");
  EXPECT_EQ(datos.Undo().Numero(), pila + 1);
  // A container without undo refusing its reorder takes no other entry with it.
  ElemPrueba suelto("suelto");
  ElemPrueba* h = suelto.Hijo("h");
  EXPECT_FALSE(Forma().Desplaza_Orden_hijo2(&suelto, h, 1));
  EXPECT_EQ(datos.Undo().Numero(), pila + 1);
  ASSERT_TRUE(datos.Undo().Undo());
  EXPECT_EQ(orden(), "p0p1p2");
  EXPECT_FALSE(panel->drag_alt);

  // The Alt key's own press turns reordering off for a drag, whatever its modifier bits.
  wxKeyEvent alt(wxEVT_KEY_DOWN);
  alt.m_keyCode = WXK_ALT;
  Arbol().GetEventHandler()->ProcessEvent(alt);
  EXPECT_TRUE(panel->drag_alt);

  // Down without Alt is the tree's own: nothing moves.
  int tecla = 40;
  Forma().TreeViewDatosKeyDown(tecla, TShiftState());
  EXPECT_EQ(tecla, 40);
  Forma().TreeViewDatosKeyUp(tecla, TShiftState());
  EXPECT_EQ(orden(), "p0p1p2");
}

TEST_F(ArbolDrag, TheHoverScrollsFasterNearTheBottomAndExpandsAfterAWait) {
  static double ahora = 0;
  auto reloj = TFrame_Arbol_Datos::fn_Ahora_ms;
  TFrame_Arbol_Datos::fn_Ahora_ms = [] { return ahora; };
  ElemPrueba raiz("raiz");
  ElemPrueba* lista = raiz.Hijo("lista");
  std::vector<ElemPrueba*> filas;
  for (int i = 0; i < 60; i++) filas.push_back(lista->Hijo(("f" + std::to_string(i)).c_str()));
  ElemPrueba* cerrado = filas[3];
  cerrado->Hijo("dentro");
  lista->flags |= TCFrame_Arbol_Datos::kFlagExpandido;
  panel->Init(&visor, &raiz);
  Bombea();
  Agarra(filas[1]);
  wxTimer& timer = Forma().TimerDropOver();

  // A collapsed node with children opens two seconds later.
  Sobre(cerrado, Medio);
  EXPECT_EQ(TFrame_Arbol_Datos::AccionDragOver2, 3);
  EXPECT_TRUE(timer.IsRunning());
  ahora += 1999;
  Forma().TimerDropOverTimer();
  EXPECT_FALSE(Arbol().IsExpanded(panel->Busca_Nodo(cerrado)));
  ahora += 1;
  Forma().TimerDropOverTimer();
  EXPECT_TRUE(Arbol().IsExpanded(panel->Busca_Nodo(cerrado)));
  EXPECT_EQ(TFrame_Arbol_Datos::AccionDragOver2, 0);
  // A rebuild while the hover waits leaves the node it chose alone.
  Arbol().Collapse(panel->Busca_Nodo(cerrado));
  Sobre(cerrado, Medio);
  panel->Regenera_Todo();
  ahora += 2000;
  Forma().TimerDropOverTimer();
  EXPECT_EQ(TFrame_Arbol_Datos::AccionDragOver2, 0);
  // A collapsed node without children stops the timer.
  Sobre(filas[5], Medio);
  EXPECT_FALSE(timer.IsRunning());

  // Near the bottom edge: one row down a tick after a second, each tick 10 ms sooner.
  const int alto = Arbol().GetClientSize().y;
  int flags = 0;
  const wxTreeItemId abajo = Arbol().HitTest(wxPoint(10, alto - 5), flags);
  ASSERT_TRUE(abajo.IsOk());
  bool acepta = false;
  Forma().TreeViewDatosDragOver2(Fuente(), 10, alto - 5, acepta);
  EXPECT_EQ(TFrame_Arbol_Datos::AccionDragOver2, 2);
  EXPECT_EQ(timer.GetInterval(), 200);
  const wxTreeItemId arriba = Arbol().GetFirstVisibleItem();
  const wxTreeItemId siguiente = Arbol().GetNextVisible(arriba);
  Forma().TimerDropOverTimer();
  EXPECT_EQ(Arbol().GetFirstVisibleItem(), arriba);  // still waiting
  ahora += 1000;
  Forma().TimerDropOverTimer();
  EXPECT_EQ(timer.GetInterval(), 190);
  EXPECT_EQ(Arbol().GetFirstVisibleItem(), siguiente);
  for (int i = 0; i < 30; i++) Forma().TimerDropOverTimer();
  EXPECT_EQ(timer.GetInterval(), 30);
  EXPECT_NE(Arbol().GetFirstVisibleItem(), arriba);
  Forma().TreeViewDatosEndDrag();
  EXPECT_FALSE(timer.IsRunning());
  TFrame_Arbol_Datos::fn_Ahora_ms = reloj;
}

TEST_F(ArbolDrag, ALabelIsEditedOnlyWhereTheNameIsAndTheRenameCanBeUndone) {
  TBalizas* fichero = new TBalizas(nullptr, 0);
  fichero->nombre = "/d/w.wpt";
  TBaliza* w = new TBaliza(fichero);
  w->SetSubString(TBaliza::TXT_NOMBRE, "cima");
  fichero->Anyade(*w);
  ASSERT_TRUE(datos.Anyade_Objeto(*fichero));
  panel->Init(&visor, nullptr);
  panel->Selecciona_Elemento(w);
  const wxTreeItemId n = panel->Busca_Nodo(w);
  EXPECT_TRUE(Forma().TreeViewDatosEditing(n));
  EXPECT_FALSE(Forma().TreeViewDatosEditing(panel->Busca_Nodo(&datos.vuelos)));
  EXPECT_FALSE(Forma().TreeViewDatosEditing(wxTreeItemId()));
  // Through the tree's own editor: the typed text, accents and all, becomes the name.
  Arbol().EditLabel(n);
  wxTextCtrl* editor = Arbol().GetEditControl();
  ASSERT_NE(editor, nullptr);
  editor->SetValue(wxString::FromUTF8("coll\xc3\xa9"));
  Arbol().EndEditLabel(n, false);
  Bombea();
  DString t;
  w->Nom__Elemento(t);
  EXPECT_EQ(wxString(t), wxString::FromUTF8("coll\xc3\xa9"));
  ASSERT_TRUE(datos.Undo().Undo());
  w->Nom__Elemento(t);
  EXPECT_STREQ(t.c_str(), "cima");
  // A node whose element keeps its name opens no editor.
  Arbol().EditLabel(panel->Busca_Nodo(&datos.vuelos));
  EXPECT_EQ(Arbol().GetEditControl(), nullptr);
}

// The pointer itself: press on a row, move down over a sibling's lower third, release.
TEST_F(ArbolDrag, UI_APointerDragReordersAmongSiblings) {
  ElemPrueba raiz("raiz");
  ElemPrueba* lista = raiz.Hijo("lista");
  ElemPrueba* a = lista->Hijo("a");
  lista->Hijo("b");
  ElemPrueba* c = lista->Hijo("c");
  lista->reordena = true;
  lista->flags |= TCFrame_Arbol_Datos::kFlagExpandido;
  panel->Init(&visor, &raiz);
  marco->Raise();
  Bombea();
  wxUIActionSimulator sim;
  const bool cursor_propio = Arbol().GetCursor().IsOk();
  const wxPoint desde = Arbol().ClientToScreen(Punto(a, Medio));
  const wxPoint hasta = Arbol().ClientToScreen(Punto(c, Abajo) - wxPoint(0, 1));
  sim.MouseMove(desde);
  Bombea();
  sim.MouseDown();
  Bombea();
  for (int i = 1; i <= 8; i++) {
    sim.MouseMove(desde + (hasta - desde) * i / 8);
    Bombea();
  }
  EXPECT_TRUE(Forma().Arrastrando());
  sim.MouseUp();
  Bombea();
  EXPECT_FALSE(Forma().Arrastrando());
  EXPECT_EQ(Arbol().GetCursor().IsOk(), cursor_propio);  // the drag's cursor went with it
  EXPECT_EQ(lista->Orden(), "bca");
  EXPECT_EQ(Hijos(panel->Busca_Nodo(lista)), "bca");
}

}  // namespace

// A route dragged from the tree (as any control's drag, read through the viewer) onto the
// waypoint files or the tracks becomes one of them, the route staying where it was.
TEST_F(ArbolDrag, ARouteDroppedOnTheWaypointFilesOrTheTracksBecomesOneOfThem) {
  TRuta* ruta = new TRuta(nullptr);
  ruta->nombre = "costa";
  for (int i = 0; i < 3; i++) {
    TPuntoCoord p;
    p.lon = TPuntoCoord::Codifica(2.0 + 0.01 * i);
    p.lat = TPuntoCoord::Codifica(41.0);
    ruta->Anyade_coord(p, ("p" + std::to_string(i)).c_str());
  }
  ASSERT_TRUE(datos.Anyade_Objeto(*ruta));
  panel->Init(&visor, nullptr);
  panel->Selecciona_Elemento(ruta);
  struct Caso {
    TElementoGPS* lista;
    int tipo;
  };
  for (const Caso& c : {Caso{&datos.balizas, TIPO_OBJ_BALIZAS}, Caso{&datos.vuelos, TIPO_OBJ_TRACK}}) {
    SCOPED_TRACE(c.tipo);
    VectorP<TElementoGPS> antes(0, 10, false);
    c.lista->ObtenHijos_Adv(antes, nullptr);
    // No drag of the tree's own: the viewer reads the tree's selected node.
    panel->elem_drag = nullptr;
    panel->Selecciona_Elemento(ruta);
    Suelta(c.lista, Medio);
    VectorP<TElementoGPS> tras(0, 10, false);
    c.lista->ObtenHijos_Adv(tras, nullptr);
    ASSERT_EQ(tras.Numero(), antes.Numero() + 1);
    TElementoGPS& nuevo = tras[tras.Numero() - 1];
    EXPECT_EQ(nuevo.Tipo(), c.tipo);
    EXPECT_EQ(nuevo.Padre(), c.lista);
    // The route itself stays where it was.
    EXPECT_EQ(ruta->Padre(), &datos.rutas);
    EXPECT_EQ(ruta->NumeroPuntos(), 3);
  }
  // Nothing selected, nothing dragged: the viewer's selection is no route, nothing is taken.
  datos.SetElemSelect(nullptr);
  Arbol().UnselectAll();
  EXPECT_FALSE(Sobre(&datos.vuelos, Medio));
}
