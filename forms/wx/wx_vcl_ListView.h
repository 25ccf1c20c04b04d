#pragma once
// The multi-column list of the control layer. Each row's toolkit data points at its TListItem,
// so every notification gives back the program's item; sorting asks the form through
// OnCompare. Items follow their rows through a sort: a row is found again by its data.
#include <wx/listctrl.h>

#include "forms/comun/wx_vcl_controls.h"

class TElementoGPS;
class TImageList;
class TListView;

class TListItem {
 public:
  class TCaptionMng {
   public:
    explicit TCaptionMng(TListItem* i) : i(i) {}
    TCaptionMng& operator=(const DString& t);
    TCaptionMng& operator=(const char* t) { return *this = DString(t); }
    operator DString() const;

   private:
    TListItem* i;
  };
  class TImageIndexMng {
   public:
    explicit TImageIndexMng(TListItem* i) : i(i) {}
    TImageIndexMng& operator=(int v);
    operator int() const;

   private:
    TListItem* i;
  };
  class TSubItemsMng {
   public:
    explicit TSubItemsMng(TListItem* i) : i(i) {}
    // Fills the next sub-item column (1, 2, ...).
    void Add(const DString& t);
    void Add(const char* t) { Add(DString(t)); }

   private:
    TListItem* i;
  };

  TListItem(wxListView* w, long fila) : fila(fila), widget(w) {}
  // The item's row now; -1 when the widget no longer holds it.
  long Fila();

  long fila;
  wxListView* widget;
  int siguienteSubItem = 1;
  TCaptionMng Caption{this};
  TImageIndexMng ImageIndex{this};
  TSubItemsMng SubItems{this};
  // The element the row stands for, when it stands for one (a drag from the list carries it);
  // not owned.
  TElementoGPS* Data = nullptr;
};

// A column handle: Index is the column clicked last, numero the one Column[] addressed last.
class TListColumn {
 public:
  class TCaptionMng {
   public:
    explicit TCaptionMng(TListColumn* c) : c(c) {}
    TCaptionMng& operator=(const DString& t);
    TCaptionMng& operator=(const char* t) { return *this = DString(t); }

   private:
    TListColumn* c;
  };

  explicit TListColumn(wxListView* w) : widget(w) {}
  int Index = 0;
  int numero = 0;
  wxListView* widget;
  TCaptionMng Caption{this};
};

enum TViewStyle : int { vsIcon = 0, vsSmallIcon = 1, vsList = 2, vsReport = 3 };

class TListView : public wxListView, public TControl {
 public:
  class TwxvclItemsList {
   public:
    explicit TwxvclItemsList(TListView* lv) : lv(lv) {}
    // Appends an empty row whose data is the new item.
    TListItem* Add();
    // Removes every row and its item.
    void Clear();
    int Count() const { return items.Numero(); }
    TListItem* operator[](int i) { return i >= 0 && i < items.Numero() ? &items[i] : nullptr; }

   private:
    TListView* lv;
    VectorP<TListItem> items{100, 100, true};
  };
  class TSelectedMng {
   public:
    explicit TSelectedMng(TListView* lv) : lv(lv) {}
    operator TListItem*() const;
    TListItem* operator->() const { return *this; }
    // VCL code assigns it; the selection is the user's.
    TSelectedMng& operator=(TListItem*) { return *this; }

   private:
    TListView* lv;
  };
  class TViewStyleMng {
   public:
    explicit TViewStyleMng(TListView* lv) : lv(lv) {}
    TViewStyleMng& operator=(TViewStyle v);
    operator TViewStyle() const { return valor; }

   private:
    friend class TListView;
    TListView* lv;
    TViewStyle valor = vsIcon;
  };
  class TImageListMng {
   public:
    TImageListMng(TListView* lv, int cual) : lv(lv), cual(cual) {}
    TImageListMng& operator=(TImageList* l);
    operator TImageList*() const { return lista; }

   private:
    TListView* lv;
    int cual;  // wxIMAGE_LIST_SMALL or wxIMAGE_LIST_NORMAL
    TImageList* lista = nullptr;
  };
  class TColumnMng {
   public:
    explicit TColumnMng(TListView* lv) : lv(lv) {}
    TListColumn* operator[](int i);

   private:
    TListView* lv;
  };

  TListView();
  ~TListView() override;
  void* Creat(TControl* parent) override;
  bool CreaEvento_WX(eTipoEventos k) override;

  static TViewStyle Str_to_ViewStyle(const DString& s);
  static long Style_vcl_to_wx(TViewStyle v);
  // Columns from the layout's collection text; answers how many were inserted.
  int Parse_Columns_String(const DString& texto);
  // Sorts the rows by the form's OnCompare; items and the last selection follow their rows.
  void AlphaSort();

  TListColumn columna{this};
  TwxvclItemsList* Items;
  TSelectedMng Selected{this};
  TViewStyleMng ViewStyle{this};
  TImageListMng SmallImages{this, wxIMAGE_LIST_SMALL};
  TImageListMng LargeImages{this, wxIMAGE_LIST_NORMAL};
  TColumnMng Column{this};
  // This list view's last selected row (-1 none yet).
  long ultimaFilaSeleccionada = -1;

 private:
  // The comparison the toolkit's sort calls: fires OnCompare with both items.
  static int wxCALLBACK fnSortCallBack(wxIntPtr a, wxIntPtr b, wxIntPtr lista);
  int Compara(TListItem* a, TListItem* b);
  void OnChange(wxListEvent& e);
  void OnDblClick(wxListEvent&) { DoEvent(evOnDblClick); }
  void OnStartDrag(wxListEvent& e);
  void OnColumnClickW(wxListEvent& e);
  bool dblConectado = false, dragConectado = false, columnaConectada = false;
  TwxvclEventParams* parametrosOrden = nullptr;
};

void Registra_ListView_VCL();
