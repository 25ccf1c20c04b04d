#pragma once
// The controls that hold a list of strings: the combo box (which the program may paint item by
// item through its own drawing context), the list box, the check list box and the radio group
// of two fixed buttons. Their strings go through the item adaptors of the control base.
#include <wx/checklst.h>
#include <wx/listbox.h>
#include <wx/odcombo.h>
#include <wx/radiobox.h>

#include "MotorVarno/coordenadas/lista_combo.h"
#include "forms/comun/wx_vcl_controls.h"

class TCanvas;

typedef int TDBLookupComboStyle;  // 0 editable, 1 pick-only, 2 pick-only painted by the program

class TComboBox : public wxOwnerDrawnComboBox, public TControl, public TListaCombo {
 public:
  // The style acts only when the window is made: set it before the parent.
  class TStyleMng {
   public:
    explicit TStyleMng(TComboBox* c) : c(c) {}
    TStyleMng& operator=(TDBLookupComboStyle v) {
      valor = v;
      return *this;
    }
    operator TDBLookupComboStyle() const { return valor; }
    long wxSyle() const;

   private:
    TComboBox* c;
    TDBLookupComboStyle valor = 1;
  };

  TComboBox();
  ~TComboBox() override;
  bool CreaEvento_WX(eTipoEventos k) override;
  void* Creat(TControl* parent) override;
  void SetFocus() override;
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  wxCoord OnMeasureItem(size_t item) const override;
  wxCoord OnMeasureItemWidth(size_t item) const override;
  void DoOnExit(wxFocusEvent& e) override;

  // The list as the datum and unit tables fill and read it.
  void Inicio_Lote() override;
  void Fin_Lote() override;
  void Vacia_Lista() override;
  void Anyade_Texto(const char* texto) override;
  int Numero_Textos() override;
  DString Texto_Item(int i) override;
  int Indice_Seleccionado() override;
  void Selecciona(int i) override;

  TStyleMng Style{this};
  int ItemHeight = 0;  // 0: the toolkit measures
  TCanvas* Canvas;
  TwxvclItemsC* Items;
  TOnEventMng OnExit{this, evOnExit};
  TOnEventMng OnKeyDown{this, evOnKeyDown};
  TOnEventMng OnChange{this, evOnChange};
  // OnDrawItem is the toolkit's painting operation: the event slot takes another name.
  TOnEventMng OnDrawItemEv{this, evOnDrawItem};

 private:
  void OnChangeW(wxCommandEvent&) { DoEvent(evOnChange); }
  void OnKillFocusW(wxFocusEvent& e);
  bool cambioConectado = false, salidaConectada = false;
};

class TListBox : public wxListBox, public TControl {
 public:
  class TSelectedMng {
   public:
    explicit TSelectedMng(wxListBox* w) : w(w) {}
    bool operator[](int i) const { return i >= 0 && i < (int)w->GetCount() && w->IsSelected(i); }

   private:
    wxListBox* w;
  };

  TListBox();
  ~TListBox() override;
  bool CreaEvento_WX(eTipoEventos k) override;
  void* Creat(TControl* parent) override;

  TwxvclItemsL* Items;
  TSelectedMng Selected{this};

 private:
  void OnClickW(wxCommandEvent&) { DoEvent(evOnClick); }
  void OnDblClickW(wxCommandEvent&) { DoEvent(evOnDblClick); }
  bool clickConectado = false, dobleConectado = false;
};

class TCheckListBox : public wxCheckListBox, public TControl {
 public:
  // Entry i: whether item i is checked; an assignment sets the mark and fires nothing.
  class TCheckedMng {
   public:
    struct TEntrada {
      wxCheckListBox* w;
      int i;
      operator bool() const { return i >= 0 && i < (int)w->GetCount() && w->IsChecked(i); }
      TEntrada& operator=(bool v) {
        if (i >= 0 && i < (int)w->GetCount()) w->Check(i, v);
        return *this;
      }
    };
    explicit TCheckedMng(wxCheckListBox* w) : w(w) {}
    TEntrada operator[](int i) const { return TEntrada{w, i}; }

   private:
    wxCheckListBox* w;
  };

  TCheckListBox();
  ~TCheckListBox() override;
  bool CreaEvento_WX(eTipoEventos k) override;
  void* Creat(TControl* parent) override;

  TwxvclItemsL* Items;
  TCheckedMng Checked{this};

 private:
  void OnClickW(wxCommandEvent&) { DoEvent(evOnClick); }
  bool conectado = false;
};

// Two buttons for its whole life; a layout that needs other labels relabels them.
class TRadioGroup : public wxRadioBox, public TControl {
 public:
  TRadioGroup();
  ~TRadioGroup() override;
  bool CreaEvento_WX(eTipoEventos k) override;
  void* Creat(TControl* parent) override;

  TwxvclItemsR* Items;

 private:
  void OnClickW(wxCommandEvent&) { DoEvent(evOnClick); }
  bool conectado = false;
};

// The list controls join the control factory.
void Registra_Controles_Listas();
