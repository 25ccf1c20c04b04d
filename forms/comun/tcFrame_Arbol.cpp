/*
 * Mirrors a hierarchy of elements in a tree control, filling a branch only when it is opened. Init
 * picks the root element and Regenera_Todo builds the nodes; a node not yet filled carries one
 * provisional child without an element, which OnExpanding replaces with the real ones.
 * Datos_Modificados first tries to correct the nodes in place and rebuilds everything only when
 * the structure differs. Selection runs both ways, from the tree to the viewer and back, so the
 * flags regenerando, seleccionando and en_sel_change keep one direction from setting off the
 * other. Node ids die in a rebuild, so what must outlive it is remembered by element.
 */
#include "forms/comun/tcFrame_Arbol.h"

#include <wx/imaglist.h>

#include <wx/panel.h>

#include <vector>

#include "ModulosComunes/sistema/Reloj_Tierra.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "Protocolos_GPS/message_elem_gps.h"

namespace {
TFnCrea_Frame_Arbol crea_frame = nullptr;

// One flag for every tree: a selection change caused while handling another is dropped.
bool en_sel_change = false;

// Commands of the context menu.
const int kComandaModificaVisible = 2622;
const int kFlagsMenuArbol = 2;
// With 100 members each one is looked up and selected; with 101 no lookup is made and the tree
// ends with nothing selected. Each lookup may walk the whole tree, so the cost grows with members
// times nodes.
const int kMaxMultipleSeleccionable = 100;
const size_t kMaxProfundidad = 1000;


// The busy marker, taken only when nobody holds it.
struct Ocupado {
  // When two of these are nested, the inner one gets mio false and its destructor leaves the
  // marker to the outer one.
  bool mio = !TRelojTierra::Activa();
  ~Ocupado() {
    if (mio) TRelojTierra::Desactiva();
  }
};
}  // namespace

void Enlaza_Crea_Frame_Arbol(TFnCrea_Frame_Arbol f) { crea_frame = f; }

TCFrame_Arbol_Datos::~TCFrame_Arbol_Datos() {
  // The tree form goes with the panel's window, which the base destroys.
  if (Form()) Form()->Suelta_Panel();
  frame = nullptr;
  // Made at most once, by Anyade_Hijos_Nodo, and reused by every branch that has too many
  // children, so it is freed here and not with the nodes. It is null when no branch ever
  // overflowed.
  delete mensaje;
}

void TCFrame_Arbol_Datos::Construct() {
  if (frame || !Ventana() || !crea_frame) return;
  frame = crea_frame(Ventana(), this);
  OnSize();
}

void TCFrame_Arbol_Datos::GetTitle(DString& titulo) {
  titulo = Texto_Idioma("Menu", 152);
  if (!titulo.strlen()) titulo = "Data";
}

void TCFrame_Arbol_Datos::Close(bool force) {
  Config.vistas.View_Tree = false;
  TFrameFlotante::Close(force);
}

void TCFrame_Arbol_Datos::SetFocus() {
  if (wxGenericTreeCtrl* a = Arbol()) a->SetFocus();
}

// ------------------------------------------------------------------------------ accessors

TNodoArbolDatos* TCFrame_Arbol_Datos::GetNodo(wxTreeItemId nodo) const {
  wxGenericTreeCtrl* a = Arbol();
  if (!a || !nodo.IsOk()) return nullptr;
  // The cast holds because every item is added here with a TNodoArbolDatos, the hidden root and
  // the provisional children included.
  return static_cast<TNodoArbolDatos*>(a->GetItemData(nodo));
}

TElementoGPS* TCFrame_Arbol_Datos::GetElementoGPS(wxTreeItemId nodo) const {
  TNodoArbolDatos* n = GetNodo(nodo);
  // Null means an invalid node, a provisional child or the hidden root. OnExpanding and
  // Verifica_Arbol_Modifs recognise an unfilled branch by this null, so a real node must always
  // carry its element.
  return n ? n->Data : nullptr;
}

wxTreeItemId TCFrame_Arbol_Datos::GetParentNode(wxTreeItemId nodo) const {
  wxGenericTreeCtrl* a = Arbol();
  if (!a || !nodo.IsOk()) return wxTreeItemId();
  return a->GetItemParent(nodo);
}

wxTreeItemId TCFrame_Arbol_Datos::GetFirstNode(wxTreeItemId nodo) const {
  wxGenericTreeCtrl* a = Arbol();
  if (!a) return wxTreeItemId();
  // An invalid id stands for "above the root", so a walk can start from a default wxTreeItemId.
  if (!nodo.IsOk()) return a->GetRootItem();
  wxTreeItemIdValue c;
  return a->GetFirstChild(nodo, c);
}

wxTreeItemId TCFrame_Arbol_Datos::GetNextNode(wxTreeItemId nodo) const {
  wxGenericTreeCtrl* a = Arbol();
  if (!a || !nodo.IsOk()) return wxTreeItemId();
  return a->GetNextSibling(nodo);
}

void TCFrame_Arbol_Datos::Expand(wxTreeItemId nodo) {
  wxGenericTreeCtrl* a = Arbol();
  if (!a || !nodo.IsOk()) return;
  // The hidden root is always open; the toolkit refuses to expand it.
  if (a->HasFlag(wxTR_HIDE_ROOT) && nodo == a->GetRootItem()) return;
  a->Expand(nodo);
}

void TCFrame_Arbol_Datos::ObtenHijos_Elem(TElementoGPS* e, VectorP<TElementoGPS>& lista) {
  if (e) e->ObtenHijos_Adv(lista, nullptr);
}

int TCFrame_Arbol_Datos::BuscaImagen16(const TStringNomFitx& fichero) {
  return Form() ? Form()->BuscaImagen16(fichero) : -1;
}

void TCFrame_Arbol_Datos::Get_Nom__Elemento(TElementoGPS* e, DString& texto) {
  texto = "";
  if (!e) return;
  e->Nom__Elemento(texto);
  // The star is part of the node's text, so Verifica_Arbol_Modifs picks up a change of the
  // modified state as a plain change of text.
  if (Modo_Desarrollador() && e->Modificado() && e->IsFile()) texto += " *";
}

int TCFrame_Arbol_Datos::Icono_Elemento(TElementoGPS* e) {
  int icono = -1;
  TStringNomFitx fichero;
  e->GetIcon(icono, fichero);
  // An icon file takes precedence over the number GetIcon gave. With 40 pictures in the strip, 39
  // is kept and 40 becomes -1, no picture; while the tree has no image list the number goes
  // through unchecked.
  if (fichero.strlen()) icono = BuscaImagen16(fichero);
  // A picture number beyond the element strip would make the tree draw an invalid bitmap.
  wxGenericTreeCtrl* a = Arbol();
  wxImageList* imagenes = a ? a->GetImageList() : nullptr;
  if (imagenes && icono >= imagenes->GetImageCount()) icono = -1;
  return icono;
}

int TCFrame_Arbol_Datos::Estado_Elemento(TElementoGPS* e) {
  // 0 means the node has no visibility mark, 1 visible and 2 hidden.
  if (!e->Visible_Modificable()) return 0;
  return (e->flags & FLAG_ELEM_VISIBLE) ? 1 : 2;
}

// ------------------------------------------------------------------------------ building

void TCFrame_Arbol_Datos::Init(TVisor_Varnoxis* v, TElementoGPS* r) {
  visor = Escritorio_Visor(v);
  raiz = r ? r : static_cast<TElementoGPS*>(visor);
  show_root = true;
  // The images go in before the nodes are built, because Icono_Elemento checks each picture number
  // against the tree's image list.
  if (use_icons && Form()) Form()->Pon_Imagenes();
  Actu_Paneles_Nocturno();
  Regenera_Todo();
}

wxTreeItemId TCFrame_Arbol_Datos::AddTreeItem(wxTreeItemId padre, const DString& texto, int imagen, int valor_imagen,
                                              int estado, TElementoGPS* e) {
  wxGenericTreeCtrl* a = Arbol();
  if (!a) return wxTreeItemId();
  auto* dato = new TNodoArbolDatos(e);
  // The item draws imagen, while valor_imagen is what Verifica_Arbol_Modifs later compares with
  // the element's current icon. An estado of 0 leaves StateIndex as the constructor set it.
  dato->ImageIndex = valor_imagen;
  if (estado != 0) dato->StateIndex = estado;
  const wxString t = wxString::FromUTF8(texto.c_str());
  if (!padre.IsOk()) {
    // The tree keeps one root item; a second one would replace it.
    if (a->GetRootItem().IsOk()) padre = a->GetRootItem();
    else return a->AddRoot(t, imagen, imagen, dato);
  }
  return a->AppendItem(padre, t, imagen, imagen, dato);
}

void TCFrame_Arbol_Datos::Anyade_Hijos_Nodo(wxTreeItemId nodo, TElementoGPS* e) {
  wxGenericTreeCtrl* a = Arbol();
  if (!a) return;
  // A null e means the node's own element. Regenera_Todo passes the root element explicitly, since
  // a hidden root node carries none and would otherwise get no children.
  if (!e) e = GetElementoGPS(nodo);
  if (!e) return;
  VectorP<TElementoGPS> hijos(0, 20, false);
  ObtenHijos_Elem(e, hijos);
  // A drag running over the nodes about to go finds its source again afterwards.
  const bool drag_dentro = nodo_drag.IsOk() && Es_Descendiente(nodo_drag, nodo);
  // Deleting the children invalidates their ids, so both drag ids are dropped before
  // DeleteChildren if they lie below this node. The node itself survives and keeps its id.
  if (nodo_reordena.IsOk() && Es_Descendiente(nodo_reordena, nodo)) nodo_reordena = wxTreeItemId();
  if (drag_dentro) nodo_drag = wxTreeItemId();
  if (nodo.IsOk()) a->DeleteChildren(nodo);
  if (hijos.Numero() > kMaxHijos) {
    // Thousands of nodes would freeze the tree: one line tells why they are not there.
    hijos.Vacia(false);
    if (!mensaje) {
      DString t = Texto_Idioma("DirizAVE", 300);
      if (!t.strlen()) t = "Too many elements to show";
      mensaje = new TMessageElemGPS(t.c_str(), nullptr);
    }
    hijos.Anyade(*mensaje);
  }
  for (int i = 0; i < hijos.Numero(); i++) {
    if (!hijos.Existe(i)) continue;
    TElementoGPS* h = &hijos[i];
    DString texto;
    Get_Nom__Elemento(h, texto);
    const int icono = Icono_Elemento(h);
    wxTreeItemId n = AddTreeItem(nodo, texto, icono, icono, Estado_Elemento(h), h);
    // The provisional child gives the node its expand button without reading the whole branch. If
    // the element was open before, the recursive call deletes that child at once and puts the real
    // ones in, so open branches come back open at every depth.
    if (h->TieneHijos()) {
      AddTreeItem(n, "provisional", 0, 0, 0, nullptr);
      if (h->flags & kFlagExpandido) Anyade_Hijos_Nodo(n, nullptr);
    }
  }
  // This comes after the children are added, because the toolkit does not expand an item that has
  // none.
  if ((e->flags & kFlagExpandido) && nodo.IsOk()) Expand(nodo);
  if (drag_dentro && elem_drag) nodo_drag = Busca_Nodo_Hijo(nodo, elem_drag);
}

bool TCFrame_Arbol_Datos::Es_Descendiente(wxTreeItemId nodo, wxTreeItemId ancestro) const {
  wxGenericTreeCtrl* a = Arbol();
  if (!a || !ancestro.IsOk()) return false;
  size_t n = 0;
  // The walk starts at the parent, so a node is not its own descendant. The caller must pass a
  // valid nodo; the depth limit ends the walk at 1000 levels.
  for (wxTreeItemId p = a->GetItemParent(nodo); p.IsOk() && n < kMaxProfundidad; p = a->GetItemParent(p), n++)
    if (p == ancestro) return true;
  return false;
}

void TCFrame_Arbol_Datos::Regenera_Todo() {
  wxGenericTreeCtrl* a = Arbol();
  if (!a) return;
  // Deleting and adding items can raise selection events. While this is true OnSelChange ignores
  // them, so a rebuild does not change the viewer's selection.
  regenerando = true;
  regeneraciones++;
  const bool habia_drag = nodo_drag.IsOk();
  nodo_drag = nodo_reordena = wxTreeItemId();
  a->Freeze();
  a->DeleteAllItems();
  wxTreeItemId nodo_raiz;
  if (show_root) {
    DString t = Texto_Idioma("DirizAVE", 1);
    nodo_raiz = AddTreeItem(wxTreeItemId(), t, 0, 0, 0, raiz);
  } else {
    // The toolkit tree needs its (hidden) root item even when no element stands on it.
    nodo_raiz = a->AddRoot("", -1, -1, new TNodoArbolDatos(nullptr));
  }
  Anyade_Hijos_Nodo(nodo_raiz, raiz);
  a->Thaw();
  regenerando = false;
  if (show_root && expand_root) Expand(nodo_raiz);
  // The drag is taken up again only if it had a node before the rebuild; elem_drag alone may be
  // left from an earlier drag. If the element has no node now, nodo_drag stays invalid.
  if (habia_drag && elem_drag) nodo_drag = Busca_Nodo(elem_drag);
}

// ------------------------------------------------------------------------------ expanding

void TCFrame_Arbol_Datos::OnExpanding(wxTreeItemId nodo, bool& allow) {
  wxGenericTreeCtrl* a = Arbol();
  TElementoGPS* e = GetElementoGPS(nodo);
  if (!a || !e) {
    allow = false;
    return;
  }
  // Only a single child without an element calls for filling. No children, several children or one
  // real child mean there is nothing left to fetch, and the expansion goes ahead.
  if (a->GetChildrenCount(nodo, false) != 1) return;
  wxTreeItemIdValue c;
  wxTreeItemId primero = a->GetFirstChild(nodo, c);
  if (GetElementoGPS(primero)) return;
  // The flag goes up before the filling: it makes Anyade_Hijos_Nodo open the node itself, and a
  // later rebuild reopen the branch. The expanding event that this may raise finds real children
  // and returns above, so it does not recurse.
  e->flags |= kFlagExpandido;
  Ocupado ocupado;
  Anyade_Hijos_Nodo(nodo, nullptr);
}

void TCFrame_Arbol_Datos::OnCollapsed(wxTreeItemId nodo) {
  // The child nodes stay in the tree; the cleared flag matters at the next rebuild, which then
  // gives this node just a provisional child.
  if (TElementoGPS* e = GetElementoGPS(nodo)) e->flags &= (uint8_t)~kFlagExpandido;
}

// ------------------------------------------------------------------------------ checking

bool TCFrame_Arbol_Datos::Verifica_Arbol_Modifs(wxTreeItemId nodo) {
  wxGenericTreeCtrl* a = Arbol();
  TNodoArbolDatos* dato = GetNodo(nodo);
  if (!a || !dato || !dato->Data) return true;
  TElementoGPS* e = dato->Data;

  // Text, icon and visibility state are corrected in place and never make the answer false. False
  // is kept for a difference in the children, which only a rebuild can settle.
  DString texto;
  Get_Nom__Elemento(e, texto);
  const wxString t = wxString::FromUTF8(texto.c_str());
  // The root keeps the program's name when its element has none of its own.
  const bool raiz_sin_nombre = t.empty() && !a->GetItemParent(nodo).IsOk();
  if (!raiz_sin_nombre && a->GetItemText(nodo) != t) a->SetItemText(nodo, t);
  const int icono = Icono_Elemento(e);
  // An icon that cannot be loaded never replaces the one the node shows.
  if (icono >= 0 && icono != dato->ImageIndex) {
    dato->ImageIndex = icono;
    a->SetItemImage(nodo, icono, wxTreeItemIcon_Normal);
    a->SetItemImage(nodo, icono, wxTreeItemIcon_Selected);
  }
  if (e->Visible_Modificable()) dato->StateIndex = Estado_Elemento(e);

  wxTreeItemIdValue c;
  wxTreeItemId hijo = a->GetFirstChild(nodo, c);
  const bool tiene_hijos = e->TieneHijos();
  // The branch was never filled, so there are no child nodes to compare; OnExpanding will read the
  // current children when it is opened.
  if (tiene_hijos && hijo.IsOk() && !GetElementoGPS(hijo)) return true;

  VectorP<TElementoGPS> lista(0, 20, false);
  if (tiene_hijos) ObtenHijos_Elem(e, lista);
  if (!hijo.IsOk()) return lista.Numero() == 0;
  if (!GetElementoGPS(hijo)) return !tiene_hijos;
  // Nodes and elements must match one by one and in the same order. Nodes A, C against elements A,
  // B, C fail at i = 1; nodes A, B against the same list pass the loop with i = 2 and fail the
  // count below, 3 against 2.
  int i = 0;
  for (; hijo.IsOk(); hijo = a->GetNextSibling(hijo), i++) {
    if (i >= lista.Numero() || !lista.Existe(i) || &lista[i] != GetElementoGPS(hijo)) return false;
    if (!Verifica_Arbol_Modifs(hijo)) return false;
  }
  return lista.Numero() == 0 || lista.Numero() == i;
}

bool TCFrame_Arbol_Datos::Verifica_Arbol_Modifs() {
  wxGenericTreeCtrl* a = Arbol();
  if (!a) return true;
  for (wxTreeItemId n = a->GetRootItem(); n.IsOk(); n = a->GetNextSibling(n)) {
    if (a->GetItemParent(n).IsOk()) continue;
    if (!Verifica_Arbol_Modifs(n)) return false;
  }
  return true;
}

// Goes from the node up to the root, since a change in an element can also alter the child list or
// the text of its containers. Each step checks the whole filled branch below its node, and the
// first mismatch ends the walk.
bool TCFrame_Arbol_Datos::Verifica_Arbol_Modifs_yParents(wxTreeItemId nodo) {
  for (wxTreeItemId n = nodo; n.IsOk(); n = GetParentNode(n))
    if (!Verifica_Arbol_Modifs(n)) return false;
  return true;
}

void TCFrame_Arbol_Datos::Datos_Modificados(TElementoGPS* e) {
  if (!Arbol()) return;
  Ocupado ocupado;
  // An element without a node, new or in a branch not yet opened, leads to a check of the whole
  // tree.
  wxTreeItemId n = e ? Busca_Nodo(e) : wxTreeItemId();
  const bool ok = n.IsOk() ? Verifica_Arbol_Modifs_yParents(n) : Verifica_Arbol_Modifs();
  if (ok) return;
  Regenera_Todo();
  if (e) Selecciona_Elemento(e);
  TDatos_Varnoxis* datos = visor ? visor->datos : nullptr;
  if (TElementoGPS* sel = datos ? datos->GetElemSelect() : nullptr) {
    // The document's selection is verified before it is used, and cleared if the viewer no longer
    // recognises it. It is applied after e, so it has the last word on what the tree shows
    // selected.
    if (visor->Verifica_Objeto(sel))
      Selecciona_Elemento(sel);
    else
      datos->SetElemSelect(nullptr);
  }
}

// ------------------------------------------------------------------------------ selection

wxTreeItemId TCFrame_Arbol_Datos::Busca_Nodo_Hijo(wxTreeItemId nodo, TElementoGPS* e) {
  wxGenericTreeCtrl* a = Arbol();
  if (!a || !nodo.IsOk()) return wxTreeItemId();
  // Depth first without recursion: a deep tree must not exhaust the stack.
  std::vector<wxTreeItemId> pila;
  wxTreeItemIdValue c;
  // The stack holds the ancestors whose next siblings are still to be visited. With A (A1, A2) and
  // B, A is pushed, A1 and A2 are tested, then A is popped and B follows. The starting node is not
  // tested, and elements in unfilled branches are not found, having no node.
  for (wxTreeItemId h = a->GetFirstChild(nodo, c); h.IsOk();) {
    if (GetElementoGPS(h) == e) return h;
    wxTreeItemIdValue c2;
    wxTreeItemId primero = a->GetFirstChild(h, c2);
    if (primero.IsOk()) {
      pila.push_back(h);
      h = primero;
      continue;
    }
    h = a->GetNextSibling(h);
    while (!h.IsOk() && !pila.empty()) {
      h = a->GetNextSibling(pila.back());
      pila.pop_back();
    }
  }
  return wxTreeItemId();
}

wxTreeItemId TCFrame_Arbol_Datos::Busca_Nodo(TElementoGPS* e) {
  wxGenericTreeCtrl* a = Arbol();
  if (!a || !e) return wxTreeItemId();
  wxTreeItemId r = a->GetRootItem();
  if (!r.IsOk()) return r;
  if (GetElementoGPS(r) == e) return r;
  return Busca_Nodo_Hijo(r, e);
}

void TCFrame_Arbol_Datos::GetSelectedElems(VectorP<TElementoGPS>& lista) {
  wxGenericTreeCtrl* a = Arbol();
  if (!a) return;
  wxArrayTreeItemIds ids;
  // The toolkit's GetSelection is meant for single-selection trees, so the multiple style has to
  // go through GetSelections. The elements are added to lista without emptying it first.
  if (a->HasFlag(wxTR_MULTIPLE)) {
    a->GetSelections(ids);
  } else if (a->GetSelection().IsOk()) {
    ids.Add(a->GetSelection());
  }
  for (size_t i = 0; i < ids.GetCount(); i++)
    if (TElementoGPS* e = GetElementoGPS(ids[i])) lista.Anyade(*e);
}

void TCFrame_Arbol_Datos::Selecciona_Elemento(TElementoGPS* e) {
  wxGenericTreeCtrl* a = Arbol();
  if (!e || !a) return;
  // What the panel selects is no user choice: it must not come back as one.
  const bool antes = seleccionando;
  seleccionando = true;
  try {
    VectorP<TElementoGPS> sel(0, 10, false);
    GetSelectedElems(sel);
    const bool es_multiple = e->Tipo() == TIPO_OBJ_MULTIPLE;
    // The path for several nodes is taken when the tree already has two or more selected or e is
    // itself a multiple selection. In a tree without the multiple style the single path is used
    // regardless.
    const bool simple = !(sel.Numero() >= 2 || es_multiple);
    if (a->HasFlag(wxTR_MULTIPLE) && !simple) {
      std::vector<wxTreeItemId> nodos;
      TDatos_Varnoxis* datos = visor ? visor->datos : nullptr;
      if (es_multiple) {
        VectorP<TElementoGPS>* miembros = datos ? &datos->Multiple().seleccionados : nullptr;
        if (miembros && miembros->Numero() <= kMaxMultipleSeleccionable)
          for (int i = 0; i < miembros->Numero(); i++) {
            if (!miembros->Existe(i)) continue;
            wxTreeItemId n = Busca_Nodo(&(*miembros)[i]);
            if (n.IsOk()) nodos.push_back(n);
          }
      } else {
        wxTreeItemId n = Busca_Nodo(e);
        if (n.IsOk()) {
          Expand(n);
          nodos.push_back(n);
        }
      }
      a->UnselectAll();
      for (const wxTreeItemId& n : nodos) a->SelectItem(n, true);
    } else {
      std::vector<TElementoGPS*> cadena;
      // A parent chain that loops must not hang the tree.
      for (TElementoGPS* x = e; x && cadena.size() < kMaxProfundidad; x = x->Padre()) cadena.insert(cadena.begin(), x);
      bool hallado = false;
      for (TElementoGPS* x : cadena) {
        wxTreeItemId n = Busca_Nodo(x);
        if (!n.IsOk()) continue;
        if (x == e) {
          hallado = true;
          wxArrayTreeItemIds ids;
          // If e is already the only selected node it is not selected again, but it is still
          // scrolled into view.
          const bool ya = a->HasFlag(wxTR_MULTIPLE) ? (a->GetSelections(ids) == 1 && ids[0] == n)
                                                    : a->GetSelection() == n;
          if (!ya) {
            if (a->HasFlag(wxTR_MULTIPLE)) a->UnselectAll();
            a->SelectItem(n, true);
          }
          a->EnsureVisible(n);
          break;
        }
        Expand(n);
      }
      // An element with no node yet (a track just begun) leaves no other node looking
      // selected: a click on that node is then a change of selection again.
      if (!hallado) a->UnselectAll();
    }
  } catch (...) {
  }
  // Restored after the catch too, so an exception cannot leave the tree deaf to the user's clicks.
  // The earlier value is put back instead of false, which keeps a nested call from ending the
  // outer one's protection.
  seleccionando = antes;
}

void TCFrame_Arbol_Datos::OnSelChange(wxTreeItemId) {
  if (en_sel_change || regenerando || seleccionando) return;
  en_sel_change = true;
  VectorP<TElementoGPS> lista(0, 10, false);
  GetSelectedElems(lista);
  // The callback hears only of a single selected element, while the viewer receives the full list,
  // even an empty one, which is how a deselection reaches it.
  if (lista.Numero() == 1 && callback_seleccion) callback_seleccion(&lista[0]);
  if (visor) visor->SetObjetosSeleccionados(lista);
  en_sel_change = false;
}

// ------------------------------------------------------------------------------ commands

void TCFrame_Arbol_Datos::OnMouseDblClk(const TPointIG&, int) {
  if (!visor) return;
  TVectorComandas menu;
  visor->SetMenuPopup1(menu, (EFlagsContextMenuElemGPS)kFlagsMenuArbol, nullptr);
  // A negative number means the menu has no default command, and the double click then does
  // nothing.
  const int c = menu.GetComandaDefault();
  // Straight to the viewer: no panel is offered a double click's command.
  if (c >= 0) visor->Ejecuta_Comanda_ObjD(c, nullptr, true);
}

bool TCFrame_Arbol_Datos::OnContextMenu(const TPointIG& p) {
  if (!visor || !Form()) return false;
  SetFocus();
  // The menu is that of the nodes the click is on, whatever the document had selected
  // meanwhile (a track begun on the map has no node yet).
  VectorP<TElementoGPS> nodos(0, 10, false);
  GetSelectedElems(nodos);
  // The viewer must have the selection before SetMenuPopup1 builds the menu from it. With no node
  // selected the document's own selection stands.
  if (nodos.Numero() > 0 && !en_sel_change && !regenerando) visor->SetObjetosSeleccionados(nodos);
  TVectorComandas menu;
  visor->SetMenuPopup1(menu, (EFlagsContextMenuElemGPS)kFlagsMenuArbol, nullptr);
  TDatos_Varnoxis* datos = visor->datos;
  TElementoGPS* sel = datos ? datos->GetElemSelect() : nullptr;
  if (sel && sel->Visible_Modificable()) {
    menu.Anyade_Comanda(kComandaModificaVisible, false, nullptr, nullptr, nullptr, 0, false);
    menu.Anyade_Comanda(TVectorComandas::SEPARADOR, false, nullptr, nullptr, nullptr, 1, false);
  }
  Form()->Muestra_Menu(menu, p);
  return true;
}

// ------------------------------------------------------------------------------ dragging

bool TCFrame_Arbol_Datos::StartDrag(wxTreeItemId nodo, bool copia) {
  TElementoGPS* e = GetElementoGPS(nodo);
  if (!e) return false;
  TElementoGPS* contenedor = GetElementoGPS(GetParentNode(nodo));
  // The container is taken from the tree first; a node directly under a hidden root has no parent
  // element there, so the element's own parent is asked.
  if (!contenedor) contenedor = e->Padre();
  // Called with no child and a shift of 0, this serves as a question: only whether the container
  // accepts reordering is used.
  const bool reordena = contenedor && contenedor->Desplaza_Orden_hijo(nullptr, 0);
  bool permitido = e->Dragable(2, -1) != 0 || reordena;
  if (!permitido)
    permitido = e->Tipo() != TIPO_OBJ_BALIZA && e->Tipo() != TIPO_OBJ_GESTOR_FICHEROS &&
                !(e->flags & FLAG_ELEM_SOLO_LECTURA) && e->nombre.strlen() > 0;
  if (!permitido) return false;
  // The drag state is written only once the drag is allowed; a refused one leaves the earlier
  // values. The element is kept beside its node because a rebuild replaces the node, and elem_drag
  // is then the key to find it again.
  drag_copia = copia;
  elem_drag = e;
  nodo_drag = nodo;
  return true;
}

void TCFrame_Arbol_Datos::Retiene_Huerfano(TElementoGPS* e) {
  if (!e) return;
  DString aviso("Data tree: a moved element went back nowhere and is kept apart: ");
  aviso << e->nombre.c_str();
  RegistraComun(aviso.c_str(), true);
  // The parent link is cut before the element is stored, so it does not go on pointing to a
  // container that no longer lists it. The list huerfanos keeps it reachable.
  e->Set_Padre(nullptr);
  huerfanos.Anyade(*e);
}
