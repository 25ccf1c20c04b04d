#pragma once
// The tabbed notebook of the control layer and its pages. A page (TTabSheet) is a plain child
// window that lays its controls out by Align and Anchors; pages come from a layout or are made
// in code and attached. Page changes reach the form as OnChanging (vetoable) and OnChange.
#include <wx/notebook.h>

#include "forms/comun/wx_vcl_controls.h"

class TTabSheet;

class TPageControl : public wxNotebook, public TControl {
 public:
  class TwxvclActivePage {
   public:
    explicit TwxvclActivePage(TPageControl* pc) : pc(pc) {}
    // The selected page, null when none.
    operator TTabSheet*() const;
    TTabSheet* operator->() const { return *this; }
    TwxvclActivePage& operator=(TTabSheet* s);

   private:
    TPageControl* pc;
  };
  class TPagesMng {
   public:
    explicit TPagesMng(TPageControl* pc) : pc(pc) {}
    // Null out of range and for a page that is no tab sheet.
    TTabSheet* operator[](int i) const;

   private:
    TPageControl* pc;
  };
  class TPageCountMng {
   public:
    explicit TPageCountMng(TPageControl* pc) : pc(pc) {}
    operator int() const { return (int)pc->GetPageCount(); }

   private:
    TPageControl* pc;
  };

  TPageControl();
  ~TPageControl() override;
  void* Creat(TControl* parent) override;
  bool CreaEvento_WX(eTipoEventos k) override;

  int GetActivePageIndex() const { return GetSelection(); }
  void SetActivePageIndex(int i);
  int GetPageIndex(const TTabSheet* sheet) const;
  // Takes the sheet's page out without destroying its window; -1 for a sheet that is no page.
  int RemovePage(TTabSheet* sheet);

  TwxvclActivePage ActivePage{this};
  TPagesMng Pages{this};
  TPageCountMng PageCount{this};

 private:
  void OnSizeW(wxSizeEvent& e);
  void OnChangeW(wxBookCtrlEvent& e);
  void OnChangingW(wxBookCtrlEvent& e);
  bool cambioConectado = false, cambiandoConectado = false;
};

class TTabSheet : public wxWindow, public TwxVCLsize {
 public:
  class TPageControlMng {
   public:
    explicit TPageControlMng(TTabSheet* s) : s(s) {}
    // Attaches a sheet made in code as the last page, with the tab text "!!!!".
    TPageControlMng& operator=(TPageControl* pc);
    operator TPageControl*() const { return s->Get_PageControl(); }

   private:
    TTabSheet* s;
  };

  TTabSheet();
  ~TTabSheet() override;
  void* Creat(TControl* parent) override;
  // The tab text of the sheet's page (nothing for a sheet that is no page).
  void SetCaption(const char* t) override;
  TPageControl* Get_PageControl() const;

  TPageControlMng PageControl{this};

 private:
  void OnSizeW(wxSizeEvent& e);
};

void Registra_PageControl_VCL();
