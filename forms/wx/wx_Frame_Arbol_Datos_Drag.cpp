// Dragging inside the data tree: what a hovered node accepts, the hover scrolling and
// expanding, the drop (move, copy, conversion, reordering among siblings, the members of a
// multiple selection one by one), the reordering keys and the renaming of a node.
#include <wx/cursor.h>
#include <wx/time.h>

#include <vector>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/elementos/undo.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_Frame_Arbol_Datos.h"
#include "forms/wx/wx_vcl_TreeView.h"
// image library entries dropped on a node
#include "MotorVarno/vista/IDC_coord.h"
#include "forms/comun/tcFrame_Image_Library.h"

namespace {
double Ahora_Real() { return (double)wxGetUTCTimeMillis().GetValue(); }

const int kTeclaArriba = 38;
const int kTeclaAbajo = 40;
const TEnumCampo kCampoNombre = 2707;
const int kPeriodoHover = 200;
const int kPeriodoMinimo = 31;
const size_t kMaxProfundidad = 1000;
const wxStockCursor kCursorMover = wxCURSOR_HAND;
const wxStockCursor kCursorCopia = wxCURSOR_BULLSEYE;

TVisor_Escritorio::TLeeControlDrag lee_previo = nullptr;

// A tree view as a drag source: the element of its only selected node, or none (the viewer
// then takes the document's selection).
int Lee_Drag_Arbol(TvclObject* origen, TElementoGPS*& e) {
  auto* t = dynamic_cast<TTreeView*>(origen);
  if (!t) return lee_previo ? lee_previo(origen, e) : 0;
  e = nullptr;
  wxArrayTreeItemIds ids;
  wxTreeItemId n;
  if (t->HasFlag(wxTR_MULTIPLE)) {
    if (t->GetSelections(ids) == 1) n = ids[0];
  } else {
    n = t->GetSelection();
  }
  if (n.IsOk())
    if (auto* d = dynamic_cast<TNodoArbolDatos*>(t->GetItemData(n))) e = d->Data;
  return 1;
}

// Whether an element is still below a root, by address only: a drop may have freed it.
bool Contiene(TElementoGPS* raiz, const TElementoGPS* e) {
  if (!raiz || !e) return false;
  std::vector<TElementoGPS*> pila{raiz};
  while (!pila.empty()) {
    TElementoGPS* x = pila.back();
    pila.pop_back();
    if (x == e) return true;
    if (pila.size() > kMaxProfundidad * 64 || !x->TieneHijos()) continue;
    VectorP<TElementoGPS> hijos(0, 20, false);
    x->ObtenHijos_Adv(hijos, nullptr);
    for (int i = 0; i < hijos.Numero(); i++)
      if (hijos.Existe(i)) pila.push_back(&hijos[i]);
  }
  return false;
}

// Whether e lies below ancestro through its parent chain.
bool Desciende_De(const TElementoGPS* e, const TElementoGPS* ancestro) {
  size_t n = 0;
  for (const TElementoGPS* p = e ? e->Padre() : nullptr; p && n < kMaxProfundidad; p = p->Padre(), n++)
    if (p == ancestro) return true;
  return false;
}

int Indice_En(TElementoGPS* padre, const TElementoGPS* e) {
  int i = padre->Indice_Subobjeto(e);
  if (i >= 0) return i;
  VectorP<TElementoGPS> hijos(0, 20, false);
  padre->ObtenHijos_Adv(hijos, nullptr);
  for (int k = 0; k < hijos.Numero(); k++)
    if (hijos.Existe(k) && &hijos[k] == e) return k;
  return -1;
}
}  // namespace

double TFrame_Arbol_Datos::temps_DragOver = 0;
int TFrame_Arbol_Datos::AccionDragOver2 = 0;
wxTreeItemId TFrame_Arbol_Datos::Node_DragOver;
TElementoGPS* TFrame_Arbol_Datos::elem_DragOver = nullptr;
double (*TFrame_Arbol_Datos::fn_Ahora_ms)() = Ahora_Real;

void Enlaza_Lee_Drag_Arbol() {
  if (TVisor_Escritorio::lee_control_drag == Lee_Drag_Arbol) return;
  // Other controls keep the reading bound before.
  lee_previo = TVisor_Escritorio::lee_control_drag;
  TVisor_Escritorio::Enlaza_Lee_Control_Drag(Lee_Drag_Arbol);
}

void TFrame_Arbol_Datos::Conecta_Arrastre() {
  timer_drop_over.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TimerDropOverTimer(); }, timer_drop_over.GetId());
  auto fuente = [this]() { return dynamic_cast<TvclObject*>(arbol); };
  arbol->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    e.Skip();
    TShiftState s;
    s.LeeMouseEvent(e);
    TreeViewDatosMouseDown(e.GetX(), e.GetY(), s);
  });
  arbol->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    e.Skip();
    TreeViewDatosMouseUp();
  });
  arbol->Bind(wxEVT_MOTION, [this, fuente](wxMouseEvent& e) {
    e.Skip();
    TreeViewDatosMouseMove(e.GetX(), e.GetY());
    if (!arrastrando) return;
    bool acepta = false;
    TreeViewDatosDragOver2(fuente(), e.GetX(), e.GetY(), acepta);
    arbol->SetCursor(wxCursor(static_cast<wxStockCursor>(acepta ? cursor_arrastre : wxCURSOR_NO_ENTRY)));
  });
  arbol->Bind(wxEVT_TREE_BEGIN_DRAG, [this](wxTreeEvent& e) {
    if (TreeViewDatosStartDrag()) e.Allow();
  });
  arbol->Bind(wxEVT_TREE_END_DRAG, [this, fuente](wxTreeEvent& e) {
    const wxPoint p = e.GetPoint();
    // Released where the last drag over refused, or outside the tree: no drop.
    if (ultima_acepta && arbol->GetClientRect().Contains(p))
      TreeViewDatosDragDrop(fuente(), p.x, p.y);
    else if (panel)
      panel->elem_drag = nullptr;
    TreeViewDatosEndDrag();
  });
  arbol->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    TShiftState s;
    s.LeeKeyEvent(e);
    const int k = e.GetKeyCode();
    // The press of Alt itself may come without its own modifier bit.
    if (k == WXK_ALT) s.bits |= TShiftState::ssAlt;
    int tecla = k == WXK_UP ? kTeclaArriba : k == WXK_DOWN ? kTeclaAbajo : k;
    TreeViewDatosKeyDown(tecla, s);
    if (tecla != 0) e.Skip();
  });
  arbol->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
    e.Skip();
    TShiftState s;
    s.LeeKeyEvent(e);
    const int k = e.GetKeyCode();
    int tecla = k == WXK_UP ? kTeclaArriba : k == WXK_DOWN ? kTeclaAbajo : k;
    TreeViewDatosKeyUp(tecla, s);
  });
  arbol->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& e) {
    if (!TreeViewDatosEditing(e.GetItem())) e.Veto();
  });
  arbol->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& e) {
    if (e.IsEditCancelled()) return;
    if (!TreeViewDatosEdited(e.GetItem(), DString(e.GetLabel()))) e.Veto();
  });
}

// ------------------------------------------------------------------------------ press and start

void TFrame_Arbol_Datos::TreeViewDatosMouseDown(int x, int y, TShiftState shift) {
  press_x = x;
  press_y = y;
  armado = false;
  press_ctrl = shift.Contains(TShiftState::ssCtrl);
  if (!panel || !arbol) return;
  panel->elem_drag = nullptr;
  panel->nodo_drag = wxTreeItemId();
  int flags = 0;
  const wxTreeItemId nodo = arbol->HitTest(wxPoint(x, y), flags);
  wxArrayTreeItemIds sel;
  TDatos_Varnoxis* datos = panel->visor ? panel->visor->datos : nullptr;
  if (arbol->HasFlag(wxTR_MULTIPLE) && arbol->GetSelections(sel) >= 2) {
    if (datos && datos->Multiple().Dragable(2, -1) != 0) {
      panel->drag_copia = press_ctrl;
      panel->elem_drag = &datos->Multiple();
      panel->nodo_drag = nodo;
      armado = true;
    }
  } else if (shift.Contains(TShiftState::ssLeft) && nodo.IsOk()) {
    armado = panel->StartDrag(nodo, press_ctrl);
  }
}

void TFrame_Arbol_Datos::TreeViewDatosMouseMove(int x, int y) {
  mouse_x = x;
  mouse_y = y;
}

bool TFrame_Arbol_Datos::TreeViewDatosStartDrag() {
  // The toolkit measures the few pixels a press must travel before a drag.
  if (!panel || !armado || !panel->elem_drag) return false;
  armado = false;
  arrastrando = true;
  panel->drag_copia = press_ctrl;
  // Shown from the first move: the toolkit puts back, at the end, the cursor it finds now.
  cursor_arrastre = press_ctrl ? kCursorCopia : kCursorMover;
  return true;
}

void TFrame_Arbol_Datos::TreeViewDatosEndDrag() {
  timer_drop_over.Stop();
  arrastrando = false;
  ultima_acepta = false;
  // A node of this drag may go with the next rebuild: the hover keeps no stale one.
  Node_DragOver = wxTreeItemId();
  elem_DragOver = nullptr;
  if (panel) panel->nodo_drag = wxTreeItemId();
}

// ------------------------------------------------------------------------------ drag over

void TFrame_Arbol_Datos::TreeViewDatosDragOver2(TvclObject* origen, int x, int y, bool& acepta) {
  acepta = false;
  ultima_acepta = false;
  if (!panel || !arbol) return;
  panel->nodo_reordena = wxTreeItemId();
  int flags = 0;
  const wxTreeItemId nodo = arbol->HitTest(wxPoint(x, y), flags);
  TElementoGPS* destino = panel->GetElementoGPS(nodo);
  if (!destino) return;
  TElementoGPS* arrastrado = panel->elem_drag;
  if (!arrastrado || !panel->nodo_drag.IsOk()) {
    // A drag that began elsewhere: the viewer knows what it carries.
    TElementoGPS* ext = panel->visor ? panel->visor->LeeElementoDrag_VCL(origen) : nullptr;
    if (ext) acepta = destino->Aceptas_Drag(*ext, true);
    ultima_acepta = acepta;
    return;
  }

  int accion = -1, espera = 0;
  if (nodo == arbol->GetFirstVisibleItem()) {
    accion = 1;
    espera = 1000;
  } else if (y > arbol->GetClientSize().y - 20) {
    accion = 2;
    espera = 1000;
  } else if (arbol->IsExpanded(nodo)) {
    accion = 4;
    espera = 2000;
  } else if (arbol->ItemHasChildren(nodo)) {
    accion = 3;
    espera = 2000;
  } else {
    timer_drop_over.Stop();
  }
  if (accion >= 0) {
    // A running timer keeps its deadline: the new action starts at its next tick.
    if (!timer_drop_over.IsRunning()) {
      temps_DragOver = fn_Ahora_ms() + espera;
      timer_drop_over.Start(kPeriodoHover);
    }
    Node_DragOver = nodo;
    elem_DragOver = destino;
    AccionDragOver2 = accion;
  }

  // Into itself or below itself it would leave the document with all it holds.
  if (destino == arrastrado || Desciende_De(destino, arrastrado)) return;
  const wxTreeItemId nodo_padre = arbol->GetItemParent(nodo);
  TElementoGPS* p = panel->GetElementoGPS(nodo_padre);
  if (!p) p = arrastrado->Padre();
  if (p) {
    if (arrastrado->Tipo() != TIPO_OBJ_MULTIPLE && p->Desplaza_Orden_hijo(nullptr, 0) && !panel->drag_alt) {
      if (nodo_padre.IsOk() && nodo_padre == arbol->GetItemParent(panel->nodo_drag)) {
        panel->nodo_reordena = nodo;
        acepta = true;
      }
    }
    if (destino == p) {
      acepta = false;
      return;
    }
    if (destino == p->Padre()) {
      ultima_acepta = acepta;
      return;
    }
    if (p->Padre() && destino == p->Padre()->Padre()) {
      acepta = false;
      return;
    }
  }

  bool toma = false;
  if (destino->Aceptas_Drag(*arrastrado, panel->drag_copia)) {
    toma = true;
    if (!panel->drag_copia) cursor_arrastre = kCursorMover;
  } else if (!panel->drag_copia && destino->Aceptas_Drag(*arrastrado, true)) {
    // Taken only as a copy: the drop will copy.
    toma = true;
    cursor_arrastre = kCursorCopia;
  }
  if (toma) acepta = true;

  if (toma && panel->nodo_reordena.IsOk()) {
    wxRect r;
    arbol->GetBoundingRect(nodo, r);
    const int tercio = r.height / 3;
    const wxString texto = arbol->GetItemText(nodo);
    if (y >= r.y + tercio && y <= r.y + r.height - tercio) {
      // The middle third drops into the sibling; its label says so.
      panel->nodo_reordena = wxTreeItemId();
      Refresh();
      if (!texto.EndsWith("+")) {
        arbol->SetItemText(nodo, "");
        arbol->SetItemText(nodo, texto + "+");
      }
    } else if (texto.EndsWith("+")) {
      arbol->SetItemText(nodo, texto.Left(texto.length() - 1));
    }
  }
  ultima_acepta = acepta;
}

void TFrame_Arbol_Datos::Scroll_A_Fila(wxTreeItemId nodo) {
  wxRect r;
  if (!nodo.IsOk() || !arbol->GetBoundingRect(nodo, r)) return;
  int ux = 0, uy = 0, vx = 0, vy = 0;
  arbol->GetScrollPixelsPerUnit(&ux, &uy);
  arbol->GetViewStart(&vx, &vy);
  if (uy <= 0) return;
  const int arriba = r.y + vy * uy;  // the row's top in the whole tree
  // Rounded up: a row still showing a pixel would stay the top one.
  arbol->Scroll(-1, (arriba + uy - 1) / uy);
}

void TFrame_Arbol_Datos::TimerDropOverTimer() {
  if (!arbol) return;
  if (temps_DragOver != 0) {
    if (fn_Ahora_ms() < temps_DragOver) return;
    temps_DragOver = 0;
  }
  // Scrolling speeds up one step a tick, down to 30 ms a row.
  if ((AccionDragOver2 == 1 || AccionDragOver2 == 2) && timer_drop_over.GetInterval() >= kPeriodoMinimo)
    timer_drop_over.Start(timer_drop_over.GetInterval() - 10);
  switch (AccionDragOver2) {
    case 1:
    case 2: {
      const wxTreeItemId top = arbol->GetFirstVisibleItem();
      if (!top.IsOk()) break;
      const wxTreeItemId otro = AccionDragOver2 == 1 ? arbol->GetPrevVisible(top) : arbol->GetNextVisible(top);
      if (otro.IsOk() && !(arbol->HasFlag(wxTR_HIDE_ROOT) && otro == arbol->GetRootItem())) Scroll_A_Fila(otro);
      arbol->Refresh();
      break;
    }
    case 3:
      // Only a node still in the tree: a rebuild since the hover took the old one away.
      if (Node_DragOver.IsOk() && panel && panel->Busca_Nodo(elem_DragOver) == Node_DragOver)
        panel->Expand(Node_DragOver);
      AccionDragOver2 = 0;
      break;
    case 4: AccionDragOver2 = 0; break;
    default: break;
  }
}

// ------------------------------------------------------------------------------ drop

int TFrame_Arbol_Datos::Indice_Hijo(wxTreeItemId nodo) const {
  const wxTreeItemId padre = arbol->GetItemParent(nodo);
  if (!padre.IsOk()) return -1;
  int i = 0;
  wxTreeItemIdValue c;
  for (wxTreeItemId h = arbol->GetFirstChild(padre, c); h.IsOk(); h = arbol->GetNextSibling(h), i++)
    if (h == nodo) return i;
  return -1;
}

void TFrame_Arbol_Datos::TreeViewDatosDragDrop(TvclObject* origen, int x, int y) {
  if (!panel || !arbol) return;
  int flags = 0;
  const wxTreeItemId nodo = arbol->HitTest(wxPoint(x, y), flags);
  TElementoGPS* destino = panel->GetElementoGPS(nodo);
  if (!destino) {
    panel->elem_drag = nullptr;
    return;
  }
  TVisor_Escritorio* visor = panel->visor;
  TElementoGPS* ext = visor ? visor->LeeElementoDrag_VCL(origen) : nullptr;
  // An image-library entry gives its picture to the node's element and is never moved.
  if (ext && ext->Tipo() == TIPO_OBJ_BIBLIOTECA_IMAGENES) {
    auto* entrada = dynamic_cast<TIconLibraryImageVarno*>(ext);
    if (entrada && entrada->imagen) destino->Asocia_Icono(*entrada->imagen, -1, TPuntoCoord());
    visor->Modificado_Objetos(false, nullptr);
    visor->InvalidateAll(&InvTodo);
    panel->elem_drag = nullptr;
    return;
  }
  if (!panel->elem_drag) panel->elem_drag = ext;
  panel->drag_alt = false;

  const wxTreeItemId fuente = panel->nodo_drag, reordena = panel->nodo_reordena;
  if (fuente.IsOk() && reordena.IsOk() && fuente != reordena) {
    const wxTreeItemId pn = arbol->GetItemParent(fuente);
    TElementoGPS* e = panel->elem_drag;
    if (e && pn.IsOk() && pn == arbol->GetItemParent(reordena) &&
        Desplaza_Orden_hijo2(panel->GetElementoGPS(pn), e, Indice_Hijo(reordena) - Indice_Hijo(fuente))) {
      panel->Anyade_Hijos_Nodo(pn, nullptr);
      Post_Visor_Modificado_Objetos();
      panel->Expand(pn);
      const wxTreeItemId n = panel->Busca_Nodo_Hijo(pn, e);
      if (n.IsOk()) {
        if (arbol->HasFlag(wxTR_MULTIPLE)) arbol->UnselectAll();
        arbol->SelectItem(n);
      } else {
        panel->Selecciona_Elemento(e);
      }
    }
    // The refilled parent took the drag's nodes with it.
    panel->nodo_drag = wxTreeItemId();
    panel->nodo_reordena = wxTreeItemId();
    arbol->Refresh();
    return;
  }

  panel->nodo_drag = wxTreeItemId();
  TElementoGPS* arrastrado = panel->elem_drag;
  if (!arrastrado) return;
  const bool r = TreeViewDatosDragDrop2(destino, arrastrado, false);
  TDatos_Varnoxis* datos = visor ? visor->datos : nullptr;
  if (datos && arrastrado == &datos->Multiple() && !r) {
    // The selection as a whole left no container: its members go one by one.
    VectorP<TElementoGPS> miembros(0, 10, false);
    VectorP<TElementoGPS>& lista = datos->Multiple().seleccionados;
    for (int i = 0; i < lista.Numero(); i++)
      if (lista.Existe(i)) miembros.Anyade(lista[i]);
    bool alguno = false;
    TElementoGPS* ultimo_padre = nullptr;
    for (int i = 0; i < miembros.Numero(); i++) {
      TElementoGPS* m = &miembros[i];
      if (!Cargado(m)) continue;
      if (TreeViewDatosDragDrop2(destino, m, true)) alguno = true;
      // The target may have taken the member in as something else and freed it.
      ultimo_padre = Cargado(m) ? m->Padre() : destino;
    }
    if (alguno && ultimo_padre) {
      panel->Regenera_Todo();
      panel->Selecciona_Elemento(ultimo_padre);
    }
  }
  panel->elem_drag = nullptr;
}

bool TFrame_Arbol_Datos::Cargado(const TElementoGPS* e) const {
  if (!panel || !e) return false;
  if (panel->visor && panel->visor->Verifica_Objeto(e)) return true;
  return panel->raiz != panel->visor && Contiene(panel->raiz, e);
}

bool TFrame_Arbol_Datos::TreeViewDatosDragDrop2(TElementoGPS* destino, TElementoGPS* arrastrado, bool en_lote) {
  if (!panel || !destino || !arrastrado) return false;
  TVisor_Escritorio* visor = panel->visor;
  TElementoGPS* x = arrastrado;
  if (arrastrado->Tipo() == TIPO_OBJ_MULTIPLE) {
    VectorP<TElementoGPS>& m = static_cast<TElementoGPSMultipleProps*>(arrastrado)->seleccionados;
    if (m.Numero() == 0 || !m.Existe(0)) return false;
    x = &m[0];
  }
  TElementoGPS* padre_antes = x->Padre();
  if (!padre_antes || destino == arrastrado || Desciende_De(destino, arrastrado)) return false;
  // What the target does not take as a move it may take as a copy.
  if (!panel->drag_copia && !destino->Aceptas_Drag(*arrastrado, false)) panel->drag_copia = true;

  const int tipo = destino->Tipo_Obj_Hijo();
  TElementoGPS* nuevo = nullptr;
  if (visor && visor->Convierte_Objeto(arrastrado, destino, (TTipoObjetoGPS)tipo, &nuevo)) {
    bool insertado = true;  // a conversion without result put it in place itself
    if (nuevo) {
      DString error;
      TPosInsertaHijo al_final;
      insertado = destino->Inserta_Hijo(*nuevo, al_final, error);
      if (!insertado) {
        delete nuevo;
        nuevo = nullptr;
      }
    }
    if (insertado) {
      panel->elem_drag = nullptr;
      Post_Visor_Modificado_Objetos();
      if (!en_lote) {
        panel->Regenera_Todo();
        panel->Selecciona_Elemento(padre_antes);
        // A target may merge what it takes and free it.
        if (nuevo && Cargado(nuevo)) panel->Selecciona_Elemento(nuevo);
      }
    }
    return insertado;
  }

  DString error;
  TPosInsertaHijo al_final;
  TElementoGPS* copia = nullptr;
  bool ok = false;
  int indice = -1;
  if (!panel->drag_copia) {
    indice = Indice_En(padre_antes, arrastrado);
    if (!padre_antes->Saca_Hijo(*arrastrado)) return false;
    ok = destino->Inserta_Hijo(*arrastrado, al_final, error);
  } else {
    TPosInsertaHijo copia_propia;
    copia_propia.rechazable = true;  // the target may take a copy by itself
    ok = destino->Inserta_Hijo(*arrastrado, copia_propia, error);
    if (!ok) {
      TDatos_Varnoxis* datos = visor ? visor->datos : nullptr;
      copia = datos ? datos->CreaElementoGPS(arrastrado->Tipo(), destino) : nullptr;
      if (copia) {
        if (!arrastrado->Clonate((TTipoObjetoGPS)arrastrado->Tipo(), copia)) {
          delete copia;
          copia = nullptr;
        }
      } else {
        copia = arrastrado->CreaElementoToCopy(nullptr);
      }
      if (copia) {
        error = "";
        ok = destino->Inserta_Hijo(*copia, al_final, error);
      }
    }
  }

  if (ok) {
    if (!en_lote) {
      panel->elem_drag = nullptr;
      panel->Regenera_Todo();
      panel->Selecciona_Elemento(padre_antes);
    }
  } else {
    if (error.strlen()) Application_MessageBox(error.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 16);
    delete copia;
    copia = nullptr;
    if (!panel->drag_copia) {
      // Back where it was among its siblings; a container that will not take it back
      // leaves it with the panel rather than nowhere.
      TPosInsertaHijo sitio;
      sitio.pos = indice;
      DString error2;
      if (!padre_antes->Inserta_Hijo(*arrastrado, sitio, error2)) {
        panel->Retiene_Huerfano(arrastrado);
        arrastrado = nullptr;
      }
    }
  }
  if (visor) visor->Datos_Modificados(arrastrado && Cargado(arrastrado) ? arrastrado : destino);
  panel->elem_drag = nullptr;
  return ok;
}

bool TFrame_Arbol_Datos::Desplaza_Orden_hijo2(TElementoGPS* padre, TElementoGPS* hijo, int pasos) {
  if (!padre) return false;
  TDatos_Varnoxis* datos = panel && panel->visor ? panel->visor->datos : nullptr;
  const bool apilado = datos && datos->Undo().Empila(*padre, UNDO_ELEM_MODIFICADO, false);
  const bool ok = padre->Desplaza_Orden_hijo(hijo, pasos);
  // Only an entry of our own goes: the newest one may be somebody else's.
  if (!ok && apilado) datos->Undo().UndoCancel(*padre);
  return ok;
}

void TFrame_Arbol_Datos::Post_Visor_Modificado_Objetos() {
  if (panel && panel->visor) panel->visor->Modificado_Objetos(false, nullptr);
}

// ------------------------------------------------------------------------------ keys and names

void TFrame_Arbol_Datos::TreeViewDatosKeyDown(int& tecla, TShiftState shift) {
  if (!panel) return;
  panel->drag_alt = shift.Contains(TShiftState::ssAlt);
  // Alt with an arrow reorders: the tree must not move its selection too.
  if ((tecla == kTeclaArriba || tecla == kTeclaAbajo) && panel->drag_alt) tecla = 0;
}

void TFrame_Arbol_Datos::TreeViewDatosKeyUp(int& tecla, TShiftState shift) {
  if (!panel || !arbol) return;
  panel->drag_alt = false;
  if ((tecla != kTeclaArriba && tecla != kTeclaAbajo) || !shift.Contains(TShiftState::ssAlt)) return;
  wxTreeItemId n;
  wxArrayTreeItemIds ids;
  if (arbol->HasFlag(wxTR_MULTIPLE)) {
    if (arbol->GetSelections(ids) == 1) n = ids[0];
  } else {
    n = arbol->GetSelection();
  }
  TElementoGPS* e = panel->GetElementoGPS(n);
  if (!e) return;
  const wxTreeItemId pn = arbol->GetItemParent(n);
  TElementoGPS* p = panel->GetElementoGPS(pn);
  if (!p) p = e->Padre();
  if (!p) return;
  if (!Desplaza_Orden_hijo2(p, e, tecla == kTeclaArriba ? -1 : 1)) return;
  if (pn.IsOk() && panel->GetElementoGPS(pn)) panel->Anyade_Hijos_Nodo(pn, nullptr);
  Post_Visor_Modificado_Objetos();
  panel->Selecciona_Elemento(e);
}

bool TFrame_Arbol_Datos::TreeViewDatosEditing(wxTreeItemId nodo) {
  TElementoGPS* e = panel ? panel->GetElementoGPS(nodo) : nullptr;
  return e && e->Campo_Global_Editable(kCampoNombre);
}

bool TFrame_Arbol_Datos::TreeViewDatosEdited(wxTreeItemId nodo, const DString& texto) {
  TElementoGPS* e = panel ? panel->GetElementoGPS(nodo) : nullptr;
  if (!e || !panel->visor) return false;
  TValCampo valor;
  valor.texto = texto;
  valor.tipo = 4;
  return panel->visor->Modifica_Campo_Global3(*e, kCampoNombre, valor);
}
