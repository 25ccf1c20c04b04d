/*
 * Wraps the toolkit's tree control so that a program works with nodes and property-like members
 * instead of item ids. Each TTreeNode is stored as the data of its toolkit item, so ids coming
 * from events, hit tests and navigation go through GetTreeNodeWX to become nodes. The small
 * manager members hold a back pointer and turn reads and assignments into toolkit calls.
 * Notifications are bound on request by CreaEvento_WX, whose handlers pack the node and any veto
 * flag into TwxvclEventParams and pass them to DoEvent. Nodes without a valid item id are
 * tolerated: reads give empty results and writes do not reach the tree.
 */
#include "forms/wx/wx_vcl_TreeView.h"

#include "forms/comun/wx_vcl_componentes.h"

namespace {
wxWindow* Ventana_Padre_TreeView(TControl* parent) { return parent ? parent->window : nullptr; }

// One distinct bit per event, combined in conectados: with change and expanding bound it holds 2 |
// 4 = 6.
enum : unsigned {
  cxDblClick = 1, cxChange = 2, cxExpanding = 4, cxExpanded = 8, cxCollapsed = 16, cxEditing = 32,
  cxEdited = 64, cxStartDrag = 128, cxEndDrag = 256
};
}  // namespace

// ---- TTreeNode ----

TTreeNode::TTextMng& TTreeNode::TTextMng::operator=(const DString& t) {
  if (n->GetId().IsOk()) n->tree->SetItemText(n->GetId(), wxString(t));
  return *this;
}

TTreeNode::TTextMng::operator DString() const {
  // The hidden root reads as empty even though AddRoot was given a text.
  if (!n->GetId().IsOk() || n->isHidenRootNode()) return DString("");
  return DString(n->tree->GetItemText(n->GetId()));
}

TTreeNode::TImageIndexMng& TTreeNode::TImageIndexMng::operator=(int v) {
  // Stored before the id check, because reads return valor and never ask the toolkit.
  valor = v;
  if (n->GetId().IsOk()) {
    n->tree->SetItemImage(n->GetId(), v, wxTreeItemIcon_Normal);
    // AddChild gives items image 0 for both states, so without this call a node would switch to
    // image 0 while selected.
    n->tree->SetItemImage(n->GetId(), v, wxTreeItemIcon_Selected);
  }
  return *this;
}

TTreeNode::TSelectedMng& TTreeNode::TSelectedMng::operator=(bool v) {
  if (n->GetId().IsOk()) n->tree->SelectItem(n->GetId(), v);
  return *this;
}

TTreeNode::TSelectedMng::operator bool() const { return n->GetId().IsOk() && n->tree->IsSelected(n->GetId()); }

TTreeNode::TExpandedMng::operator bool() const { return n->GetId().IsOk() && n->tree->IsExpanded(n->GetId()); }

TTreeNode::TCountMng::operator int() const {
  // A node with two children, one of which has three of its own, counts 5.
  return n->GetId().IsOk() ? (int)n->tree->GetChildrenCount(n->GetId(), true) : 0;
}

bool TTreeNode::isHidenRootNode() const { return !parentNode && tree->HasFlag(wxTR_HIDE_ROOT); }

void TTreeNode::Expand(bool) {
  // The toolkit refuses to expand a hidden root.
  if (GetId().IsOk() && !isHidenRootNode()) tree->Expand(GetId());
}

void TTreeNode::DeleteChildren() {
  // The descendants' nodes are destroyed with their items, so pointers to them must not be used
  // afterwards.
  if (GetId().IsOk()) tree->DeleteChildren(GetId());
}

TTreeNode* TTreeNode::getFirstChild() {
  if (!GetId().IsOk()) return nullptr;
  // The toolkit demands a cookie, but it is dropped: callers continue with GetNext, which goes by
  // sibling.
  wxTreeItemIdValue cookie;
  return tree->GetTreeNodeWX(tree->GetFirstChild(GetId(), cookie));
}

TTreeNode* TTreeNode::GetNext() {
  if (!GetId().IsOk() || !parentNode) return nullptr;
  return tree->GetTreeNodeWX(tree->GetNextSibling(GetId()));
}

TTreeNode* TTreeNode::GetPrevSibling() {
  if (!GetId().IsOk() || !parentNode) return nullptr;
  return tree->GetTreeNodeWX(tree->GetPrevSibling(GetId()));
}

TTreeNode* TTreeNode::GetPrev() {
  // Stays on the same level or goes up one. With siblings A and B, B gives A even if A has
  // children, A gives their parent, and the root gives null.
  TTreeNode* p = GetPrevSibling();
  return p ? p : parentNode;
}

TTreeNode* TTreeNode::GetNextVisible() {
  // The toolkit asks it only of visible items.
  if (!GetId().IsOk() || !tree->IsVisible(GetId())) return nullptr;
  return tree->GetTreeNodeWX(tree->GetNextVisible(GetId()));
}

TTreeNode* TTreeNode::GetPrevVisible() {
  if (!GetId().IsOk() || !tree->IsVisible(GetId())) return nullptr;
  return tree->GetTreeNodeWX(tree->GetPrevVisible(GetId()));
}

// Walks the direct children only: the third one gives 2, while a grandchild or null gives -1.
int TTreeNode::IndexOf(TTreeNode* child) {
  int i = 0;
  for (TTreeNode* h = getFirstChild(); h; h = h->GetNext(), i++)
    if (h == child) return i;
  return -1;
}

TRectIG TTreeNode::DisplayRect(bool textOnly) {
  wxRect r;
  TRectIG res;
  if (GetId().IsOk() && tree->GetBoundingRect(GetId(), r, textOnly)) res = r;
  return res;
}

// ---- TwxvclItemsTree ----

TTreeNode* TwxvclItemsTree::AddChild(TTreeNode* parent, const DString& text) {
  // On an empty tree the first parentless call creates the root, which is not displayed. The next
  // parentless call finds that root and appends under it, giving the first visible node.
  if (!parent) {
    const wxTreeItemId raiz = tree->GetRootItem();
    if (raiz.IsOk()) parent = tree->GetTreeNodeWX(raiz);
    if (!parent) {
      auto* n = new TTreeNode(tree, nullptr);
      tree->AddRoot(wxString(text), 0, 0, n);
      return n;
    }
  }
  // Checked before the allocation, since a node that never gets an item would have no owner.
  if (!parent->GetId().IsOk()) return nullptr;
  auto* n = new TTreeNode(tree, parent);
  tree->AppendItem(parent->GetId(), wxString(text), 0, 0, n);
  return n;
}

void TwxvclItemsTree::Clear() { tree->DeleteAllItems(); }

TTreeNode* TwxvclItemsTree::GetFirstNode() { return tree->GetTreeNodeWX(tree->GetRootItem()); }

// ---- TTreeView ----

TTreeView::TTreeView()
    : wxTreeCtrl(), TControl(this), Items(new TwxvclItemsTree(this)), seleccion(new wxArrayTreeItemIds) {}

TTreeView::~TTreeView() {
  delete Items;
  Items = nullptr;
  delete seleccion;
  seleccion = nullptr;
}

long TTreeView::CalcStyle() const {
  long s = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT;
  if (multiSelect) s |= wxTR_MULTIPLE;
  if (!readOnly) s |= wxTR_EDIT_LABELS;
  return s;
}

void* TTreeView::Creat(TControl* parent) {
  // Both flags must be copied before Create, because CalcStyle reads them.
  readOnly = dfm.ReadOnly;
  multiSelect = dfm.MultiSelect;
  const wxRect r = TRectwxDlg(dfm, parent).Rect();
  const int id = GetID();
  wxTreeCtrl::Create(Ventana_Padre_TreeView(parent), id, r.GetPosition(), r.GetSize(), CalcStyle(), wxDefaultValidator,
                            "treeCtrl");
  SetMinSize(wxSize(20, 20));
  return static_cast<TTreeView*>(this);
}

TTreeNode* TTreeView::GetTreeNodeWX(const wxTreeItemId& id) const {
  if (!id.IsOk()) return nullptr;
  // Gives null for an item whose data is absent or is not a TTreeNode.
  return dynamic_cast<TTreeNode*>(GetItemData(id));
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) {
  int flags = 0;
  return GetTreeNodeWX(HitTest(wxPoint(x, y), flags));
}

void TTreeView::Select(VectorP<TTreeNode>& lista) {
  UnselectAll();
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i) && lista[i].GetId().IsOk()) SelectItem(lista[i].GetId(), true);
}

void TTreeView::DoOnMouseDown(wxMouseEvent& e) {
  TControl::DoOnMouseDown(e);
  e.Skip();  // the click still selects and expands
}

void TTreeView::Conecta_Arrastre(bool fin) {
  // Starting is bound even when only the end is wanted: the toolkit begins no drag unless
  // OnStartDragW allows it.
  if (!(conectados & cxStartDrag)) Bind(wxEVT_TREE_BEGIN_DRAG, &TTreeView::OnStartDragW, this);
  conectados |= cxStartDrag;
  if (fin && !(conectados & cxEndDrag)) Bind(wxEVT_TREE_END_DRAG, &TTreeView::OnEndDrag, this);
  if (fin) conectados |= cxEndDrag;
}

bool TTreeView::CreaEvento_WX(eTipoEventos k) {
  auto conecta = [this](unsigned bit, const wxEventTypeTag<wxTreeEvent>& tipo, void (TTreeView::*f)(wxTreeEvent&)) {
    // A repeated request must not bind again, or the handler would run twice per event.
    if (!(conectados & bit)) Bind(tipo, f, this);
    conectados |= bit;
    return true;
  };
  switch (k) {
    case evOnClick: return true;  // from the mixin's click detection, with OnMouseUp bound
    case evOnDblClick: return conecta(cxDblClick, wxEVT_TREE_ITEM_ACTIVATED, &TTreeView::OnDblClickW);
    case evOnChange: return conecta(cxChange, wxEVT_TREE_SEL_CHANGED, &TTreeView::OnChangeW);
    case evOnExpanding: return conecta(cxExpanding, wxEVT_TREE_ITEM_EXPANDING, &TTreeView::OnExpandingW);
    case evOnExpanded: return conecta(cxExpanded, wxEVT_TREE_ITEM_EXPANDED, &TTreeView::OnExpandedW);
    case evOnCollapsed: return conecta(cxCollapsed, wxEVT_TREE_ITEM_COLLAPSED, &TTreeView::OnCollapsedW);
    case evOnEditing: return conecta(cxEditing, wxEVT_TREE_BEGIN_LABEL_EDIT, &TTreeView::OnEditingW);
    case evOnEdited: return conecta(cxEdited, wxEVT_TREE_END_LABEL_EDIT, &TTreeView::OnEditedW);
    case evOnStartDrag: Conecta_Arrastre(dfm.DragMode); return true;
    case evOnEndDrag: Conecta_Arrastre(true); return true;
    default: return TControl::CreaEvento_WX(k);
  }
}

void TTreeView::OnChangeW(wxTreeEvent& e) {
  TwxvclEventParams p;
  p.node = GetTreeNodeWX(e.GetItem());
  DoEvent(evOnChange, nullptr, &p);
}

void TTreeView::OnExpandingW(wxTreeEvent& e) {
  TwxvclEventParams p;
  p.node = GetTreeNodeWX(e.GetItem());
  // Preset to true, so the expansion goes ahead unless a handler clears it.
  p.allow = true;
  DoEvent(evOnExpanding, nullptr, &p);
  if (!p.allow) e.Veto();
}

void TTreeView::OnExpandedW(wxTreeEvent& e) {
  TwxvclEventParams p;
  p.node = GetTreeNodeWX(e.GetItem());
  DoEvent(evOnExpanded, nullptr, &p);
}

void TTreeView::OnCollapsedW(wxTreeEvent& e) {
  TwxvclEventParams p;
  p.node = GetTreeNodeWX(e.GetItem());
  DoEvent(evOnCollapsed, nullptr, &p);
}

void TTreeView::OnEditingW(wxTreeEvent& e) {
  // ReadOnly can be set after creation, when the window style still permits editing, so it is
  // enforced here before any handler is asked.
  if (readOnly) {
    e.Veto();
    return;
  }
  TwxvclEventParams p;
  p.node = GetTreeNodeWX(e.GetItem());
  p.allow = true;
  DoEvent(evOnEditing, nullptr, &p);
  if (!p.allow) e.Veto();
}

void TTreeView::OnEditedW(wxTreeEvent& e) {
  if (e.IsEditCancelled()) return;
  if (e.GetLabel().empty()) {
    // An emptied label is refused: the node keeps the text its data has.
    e.Veto();
    return;
  }
  TwxvclEventParams p;
  p.node = GetTreeNodeWX(e.GetItem());
  // Taken from the event, because the item still has its old text until this handler returns.
  p.text = DString(e.GetLabel());
  DoEvent(evOnEdited, nullptr, &p);
}

void TTreeView::OnStartDragW(wxTreeEvent& e) {
  TwxvclEventParams p;
  p.node = GetTreeNodeWX(e.GetItem());
  DoEvent(evOnStartDrag, nullptr, &p);
  // The toolkit treats a drag as refused unless it is explicitly allowed.
  if (dfm.DragMode) e.Allow();
}

void TTreeView::OnEndDrag(wxTreeEvent& e) {
  TwxvclEventParams p;
  const wxPoint punto = e.GetPoint();
  p.source = nullptr;
  p.X = punto.x;
  p.Y = punto.y;
  // A drop on the tree's blank area has no item, so it goes on to the form search below.
  if (e.GetItem().IsOk() && GetClientRect().Contains(punto)) {
    p.source = this;
  } else if (TwxVCLform* f = GetForm()) {
    const wxPoint pantalla = ClientToScreen(punto);
    TControl* c = f->Busca_Control_xy(pantalla);
    // The form's own area is no control of the form.
    if (c && c != static_cast<TControl*>(f) && c->window != f->formWindow) {
      p.source = c;
      if (c->window) {
        // X and Y become relative to the control found. A drop at screen (350, 140) on a control
        // whose client area starts at (300, 120) gives (50, 20). With no control found they stay
        // relative to the tree.
        const wxPoint local = c->window->ScreenToClient(pantalla);
        p.X = local.x;
        p.Y = local.y;
      }
    }
  }
  DoEvent(evOnEndDrag, nullptr, &p);
}

// ---- managers ----

TTreeView::TwxvclTreeSelected::operator TTreeNode*() const {
  wxArrayTreeItemIds ids;
  if (t->GetSelections(ids) != 1) return nullptr;
  return t->GetTreeNodeWX(ids[0]);
}

TTreeView::TwxvclTreeSelected& TTreeView::TwxvclTreeSelected::operator=(TTreeNode* n) {
  // Reselecting the sole selected node does nothing. With several selected the conversion gives
  // null, so n becomes the only one.
  if (!n || !n->GetId().IsOk() || (TTreeNode*)*this == n) return *this;
  t->UnselectAll();
  t->SelectItem(n->GetId());
  return *this;
}

TTreeNode* TTreeView::TSelectionsMng::operator[](int i) const {
  if (i < 0 || i >= (int)t->seleccion->size()) return nullptr;
  return t->GetTreeNodeWX((*t->seleccion)[i]);
}

TTreeView::TSelectionCountMng::operator int() const {
  // Every read rebuilds the array that Selections indexes, so changing the selection in a loop
  // that rereads the count can shift the entries.
  t->seleccion->clear();
  return (int)t->GetSelections(*t->seleccion);
}

TTreeView::TTopItemMng::operator TTreeNode*() const { return t->GetTreeNodeWX(t->GetFirstVisibleItem()); }

TTreeView::TTopItemMng& TTreeView::TTopItemMng::operator=(TTreeNode* n) {
  if (n && n->GetId().IsOk() && !n->isHidenRootNode()) t->EnsureVisible(n->GetId());
  return *this;
}

TTreeView::TReadOnlyMng& TTreeView::TReadOnlyMng::operator=(bool v) {
  t->readOnly = v;
  return *this;
}

TTreeView::TReadOnlyMng::operator bool() const { return t->readOnly; }

TTreeView::TMultiSelectMng& TTreeView::TMultiSelectMng::operator=(bool v) {
  if (v == t->multiSelect) return *this;
  t->multiSelect = v;
  // The whole style is recomputed, so a ReadOnly value stored since creation reaches the window
  // here too.
  t->SetWindowStyleFlag(t->CalcStyle());
  return *this;
}

TTreeView::TMultiSelectMng::operator bool() const { return t->multiSelect; }

TTreeView::TImageListMng& TTreeView::TImageListMng::operator=(TImageList* l) {
  // Neither call takes ownership, so the list must outlive its use by the tree.
  if (estado)
    t->SetStateImageList(l);
  else
    t->SetImageList(l);
  return *this;
}

void Registra_TreeView_VCL() { Registra_Clase_VCL("TTreeView", Crea_Control_VCL<TTreeView>); }
