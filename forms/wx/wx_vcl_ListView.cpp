/*
 * Wraps the toolkit's list control so that rows and columns are handled as objects. Each row added
 * through Items stores a pointer to its TListItem as item data, and that link, not the row number,
 * identifies the item when rows move. The row numbers kept in items and in ultimaFilaSeleccionada
 * are caches, which Fila checks and AlphaSort renews. Creat sets the view style and columns from
 * the layout, and later toolkit events are passed on through DoEvent.
 */
#include "forms/wx/wx_vcl_ListView.h"

#include "forms/comun/wx_vcl_componentes.h"

namespace {
wxWindow* Ventana_Padre_ListView(TControl* parent) { return parent ? parent->window : nullptr; }
}  // namespace

// The toolkit hands over the data of the two rows, which are their TListItem pointers, and the
// list given to SortItems as the third value.
int wxCALLBACK TListView::fnSortCallBack(wxIntPtr a, wxIntPtr b, wxIntPtr lista) {
  return reinterpret_cast<TListView*>(lista)->Compara(reinterpret_cast<TListItem*>(a),
                                                        reinterpret_cast<TListItem*>(b));
}

// ---- TListItem ----

long TListItem::Fila() {
  const long n = widget->GetItemCount();
  // The cached row counts only while that row still holds this item. If the cache says 5 but the
  // item has moved up to 4, the test fails, the search by pointer finds 4 and the cache takes it.
  // An item without a row gives -1, which the callers treat as nothing to do.
  if (fila >= 0 && fila < n && widget->GetItemData(fila) == (wxUIntPtr)this) return fila;
  fila = widget->FindItem(-1, (wxUIntPtr)this);
  return fila;
}

TListItem::TCaptionMng& TListItem::TCaptionMng::operator=(const DString& t) {
  const long f = i->Fila();
  if (f >= 0) i->widget->SetItemText(f, wxString(t));
  return *this;
}

TListItem::TCaptionMng::operator DString() const {
  const long f = i->Fila();
  return f >= 0 ? DString(i->widget->GetItemText(f)) : DString("");
}

TListItem::TImageIndexMng& TListItem::TImageIndexMng::operator=(int v) {
  const long f = i->Fila();
  if (f >= 0) i->widget->SetItemImage(f, v);
  return *this;
}

TListItem::TImageIndexMng::operator int() const {
  const long f = i->Fila();
  if (f < 0) return -1;
  wxListItem info;
  info.SetId(f);
  // The mask tells the toolkit which fields to fill in; without the image bit the index would not
  // be fetched.
  info.SetMask(wxLIST_MASK_IMAGE);
  return i->widget->GetItem(info) ? info.GetImage() : -1;
}

void TListItem::TSubItemsMng::Add(const DString& t) {
  const long f = i->Fila();
  if (f < 0) return;
  // Successive calls fill successive columns of the row; the counter stays put when the item has
  // no row.
  i->widget->SetItem(f, i->siguienteSubItem, wxString(t));
  i->siguienteSubItem++;
}

// ---- TListColumn ----

TListColumn::TCaptionMng& TListColumn::TCaptionMng::operator=(const DString& t) {
  wxListItem info;
  // Width and format are read along with the text, so that SetColumn writes them back unchanged
  // and just the caption differs.
  info.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH | wxLIST_MASK_FORMAT);
  if (c->numero < 0 || c->numero >= c->widget->GetColumnCount() || !c->widget->GetColumn(c->numero, info))
    return *this;
  info.SetText(wxString(t));
  c->widget->SetColumn(c->numero, info);
  return *this;
}

// ---- TListView ----

TListView::TListView() : wxListView(), TControl(this), Items(new TwxvclItemsList(this)) {}

TListView::~TListView() {
  delete Items;
  Items = nullptr;
}

TViewStyle TListView::Str_to_ViewStyle(const DString& s) {
  if (s == "vsSmallIcon") return vsSmallIcon;
  if (s == "vsList") return vsList;
  if (s == "vsReport") return vsReport;
  // An unknown or empty text falls back to the icon view.
  return vsIcon;
}

long TListView::Style_vcl_to_wx(TViewStyle v) {
  switch (v) {
    case vsIcon: return wxLC_ICON;
    case vsSmallIcon: return wxLC_SMALL_ICON;
    case vsList: return wxLC_LIST;
    default: return wxLC_REPORT;
  }
}

void* TListView::Creat(TControl* parent) {
  // Written straight to valor because the assignment operator would change the style of a window
  // that does not exist yet.
  ViewStyle.valor = Str_to_ViewStyle(dfm.ViewStyle);
  const wxRect r = TRectwxDlg(dfm, parent).Rect();
  const int id = GetID();
  wxListView::Create(Ventana_Padre_ListView(parent), id, r.GetPosition(), r.GetSize(), Style_vcl_to_wx(ViewStyle.valor),
                     wxDefaultValidator, "listCtrl");
  // Parse_Columns_String inserts the columns as it reads them, so the two default ones come in
  // when it found none. Views other than the report have no columns, and the text is not read for
  // them.
  if (ViewStyle.valor == vsReport && Parse_Columns_String(dfm.Columns) == 0) {
    InsertColumn(0, "Columna 1", wxLIST_FORMAT_LEFT, -1);
    InsertColumn(1, "Columna 2", wxLIST_FORMAT_LEFT, -1);
  }
  // Bound even without a program handler, because Selected relies on the row that OnChange
  // records.
  Bind(wxEVT_LIST_ITEM_SELECTED, &TListView::OnChange, this);
  return static_cast<TListView*>(this);
}

// Reads the layout's column collection line by line. "Caption = 'Name'", "Width = 120" and "end"
// insert a column titled Name, 120 wide, and the count returned is 1. Lines without "=", such as
// "item", are passed over, and an entry with no caption makes no column.
int TListView::Parse_Columns_String(const DString& texto) {
  int insertadas = 0;
  DString caption;
  int ancho = 50;
  auto inserta = [&]() {
    InsertColumn(insertadas, wxString(caption), wxLIST_FORMAT_LEFT, ancho);
    insertadas++;
    caption = "";
  };
  const char* p = texto.c_str();
  while (p && *p) {
    const char* fin = p;
    while (*fin && *fin != '\r' && *fin != '\n') fin++;
    DString linea;
    linea.strncpy(p, (int)(fin - p));
    linea.Saca_EspaciosTabs_AntesDespues();
    p = fin;
    while (*p == '\r' || *p == '\n') p++;

    if (linea == "end") {
      if (caption.strlen() > 0) inserta();
      continue;
    }
    const int igual = linea.strchr('=');
    if (igual < 0) continue;
    DString clave, valor;
    clave.strncpy(linea.c_str(), igual);
    valor = linea.c_str() + igual + 1;
    clave.Saca_EspaciosTabs_AntesDespues();
    valor.Saca_EspaciosTabs_AntesDespues();
    if (clave == "Caption") {
      // The layout writes strings between single quotes, which are not part of the title.
      valor.Elimina_Caracteres_Todos("'");
      caption = valor;
    } else if (clave == "Width") {
      ancho = valor.atoi();
    }
  }
  // The collection's last item closes with "end>", outside the text.
  if (caption.strlen() > 0) inserta();
  return insertadas;
}

bool TListView::CreaEvento_WX(eTipoEventos k) {
  switch (k) {
    case evOnDblClick:
      // Activation covers the Enter key as well as the double click, so both reach the handler.
      if (!dblConectado) Bind(wxEVT_LIST_ITEM_ACTIVATED, &TListView::OnDblClick, this);
      dblConectado = true;
      return true;
    case evOnChange: return true;
    case evOnStartDrag:
    case evOnEndDrag:
      if (!dragConectado) Bind(wxEVT_LIST_BEGIN_DRAG, &TListView::OnStartDrag, this);
      dragConectado = true;
      return true;
    case evOnColumnClick:
      if (!columnaConectada) Bind(wxEVT_LIST_COL_CLICK, &TListView::OnColumnClickW, this);
      columnaConectada = true;
      return true;
    // No toolkit event to bind: AlphaSort looks the handler up and Compara calls it.
    case evOnCompare: return true;
    default: return TControl::CreaEvento_WX(k);
  }
}

void TListView::OnChange(wxListEvent& e) {
  // Recorded before the event is sent, so a handler that reads Selected gets the new row.
  ultimaFilaSeleccionada = e.GetIndex();
  TwxvclEventParams p;
  DoEvent(evOnChange, nullptr, &p);
}

void TListView::OnStartDrag(wxListEvent&) {
  TwxvclEventParams p;
  DoEvent(evOnStartDrag, nullptr, &p);
  if (dfm.DragMode) BeginDrag();
}

void TListView::OnColumnClickW(wxListEvent& e) {
  // The list has a single column object, so the pointer passed to the handler describes this click
  // until the next one.
  columna.Index = e.GetColumn();
  TwxvclEventParams p;
  p.column = &columna;
  DoEvent(evOnColumnClick, nullptr, &p);
}

int TListView::Compara(TListItem* a, TListItem* b) {
  // One parameter block serves the whole sort.
  TwxvclEventParams& p = *parametrosOrden;
  p.item1 = a;
  p.item2 = b;
  // Reset for each pair, so a handler that sets nothing means equal instead of repeating the
  // previous answer. The block exists just while AlphaSort runs, so Compara must not be called
  // outside it.
  p.compare = 0;
  DoEvent(evOnCompare, nullptr, &p);
  return p.compare;
}

void TListView::AlphaSort() {
  // Without a handler every pair compares equal: the rows keep their order.
  const TwxvclEvent* e = dfm.BuscaEvento(evOnCompare);
  if (!e || e->funcion.Vacio() || !e->owner) return;
  // Kept as an item, since after sorting the old row number may hold another one: if the selected
  // row 3 moves to 0, its renewed fila gives 0 at the end.
  TListItem* seleccionado = Selected;
  TwxvclEventParams p;
  parametrosOrden = &p;
  SortItems(fnSortCallBack, (wxIntPtr)this);
  parametrosOrden = nullptr;
  // One pass puts every item at its new row, so later operations need no search.
  const long n = GetItemCount();
  for (long f = 0; f < n; f++)
    if (auto* it = reinterpret_cast<TListItem*>(GetItemData(f))) it->fila = f;
  if (seleccionado) ultimaFilaSeleccionada = seleccionado->fila;
}

TListItem* TListView::TwxvclItemsList::Add() {
  auto* it = new TListItem(lv, lv->GetItemCount());
  items.Anyade(*it);
  // The row the toolkit answers replaces the expected one. On failure it is -1: the item stays in
  // the collection without a row, and its setters do nothing.
  it->fila = lv->InsertItem(it->fila, wxString());
  if (it->fila >= 0) lv->SetItemPtrData(it->fila, (wxUIntPtr)it);
  return it;
}

void TListView::TwxvclItemsList::Clear() {
  // The rows go first, so none is left pointing at an item already dropped from the collection.
  lv->DeleteAllItems();
  items.Vacia(true);
  lv->ultimaFilaSeleccionada = -1;
}

TListView::TSelectedMng::operator TListItem*() const {
  const long f = lv->ultimaFilaSeleccionada;
  // Rows may have been deleted since the last selection, so the stored number is checked before
  // use.
  if (f < 0 || f >= lv->GetItemCount()) return nullptr;
  return reinterpret_cast<TListItem*>(lv->GetItemData(f));
}

TListView::TViewStyleMng& TListView::TViewStyleMng::operator=(TViewStyle v) {
  valor = v;
  lv->SetWindowStyleFlag(Style_vcl_to_wx(v));
  return *this;
}

TListView::TImageListMng& TListView::TImageListMng::operator=(TImageList* l) {
  lista = l;
  // SetImageList does not take ownership: the image list must outlive its use by the control, and
  // its owner frees it.
  lv->SetImageList(l, cual);
  return *this;
}

TListColumn* TListView::TColumnMng::operator[](int i) {
  // Every index returns the same object, so use the result at once: after asking for columns 0 and
  // 1, both pointers refer to column 1.
  lv->columna.numero = i;
  return &lv->columna;
}

void Registra_ListView_VCL() { Registra_Clase_VCL("TListView", Crea_Control_VCL<TListView>); }
