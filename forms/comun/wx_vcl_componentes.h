#pragma once
// Layout components: the popup menu with its items, the timer, the image list and the hot
// keys, which have no window of their own (their Creat makes none and answers the component
// itself), and the tool bar with its tool buttons. They carry the control mixin so that
// layouts create them, bind their events and find them by name.
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>

#include <functional>
#include <memory>

#include "forms/comun/wx_vcl_controls.h"

// One entry of a popup menu; a caption "-" is a separator.
class TMenuItem : public TControl {
 public:
  TMenuItem() : TControl(nullptr) {}
  void* Creat(TControl* parent) override;

  DString caption;
  bool Checked = false;
  // The toolkit id while its menu is shown, else -1.
  int menuId = -1;
};

// A popup menu: its items are its child TMenuItems; it holds toolkit items only while shown.
class TPopupMenu : public wxMenu, public TControl {
 public:
  // Ids of the first entry of a popup; the others follow in order.
  static constexpr int kPrimerId = 113;

  TPopupMenu() : wxMenu(), TControl(nullptr), vivo(std::make_shared<bool>(true)) {}
  ~TPopupMenu() override { *vivo = false; }
  void* Creat(TControl* parent) override { return this; }

  // Shows the visible items at (x, y), modally: client coordinates of ventana when it is set,
  // else screen coordinates, shown in the window of the menu's form.
  void Popup(int x, int y);
  // An entry chosen: its items fire OnClick (after the popup has closed, when one is up).
  void OnItemClick(wxCommandEvent& e);

  // The window the menu is shown in (null outside a popup).
  wxWindow* ventana = nullptr;

  // ---- selection popup (begin)
  // Set, it shows the menu in place of the toolkit's modal popup and answers the chosen id
  // (wxID_NONE for none): how a window answers its popup in tests.
  std::function<int(wxMenu&, const wxPoint&)> fn_Muestra;
  // ---- (end)

 private:
  void Dispara(int id);
  int elegido = -1;
  // A handler may delete the form, and the menu with it.
  std::shared_ptr<bool> vivo;
};

// Shows a layout's popup menu for a control's context menu, at client coordinates of its window.
bool Muestra_PopupMenu_VCL(TControl* menu, wxWindow* ventana, const wxPoint& cliente);

class TTimer : public wxTimer, public TControl {
 public:
  class TEnabledMng {
   public:
    explicit TEnabledMng(TTimer* t) : t(t) {}
    // True starts the timer, repeating, from now; false stops it.
    TEnabledMng& operator=(bool v);
    operator bool() const { return valor; }

   private:
    TTimer* t;
    bool valor = false;
  };

  TTimer() : wxTimer(), TControl(nullptr) {}
  ~TTimer() override;
  void* Creat(TControl* parent) override;
  void Notify() override { DoEvent(evOnTimer); }

  int Interval = 1000;
  TEnabledMng Enabled{this};
};

class TImageList : public wxImageList, public TControl {
 public:
  TImageList() : wxImageList(), TControl(nullptr) {}
  // An image list of images w x h with masks, as the windows make them in code.
  TImageList(int w, int h);
  void* Creat(TControl* parent) override;

  int width = 16, height = 16;
};

class THotKey : public TControl {
 public:
  THotKey() : TControl(nullptr) {}
  void* Creat(TControl*) override { return this; }
};

// A tool bar's button: a toggle that shows pressed while Down. Inside a TToolBar it joins the
// bar's row; elsewhere it stands where the layout puts it.
class TToolButton : public wxToggleButton, public TControl {
 public:
  class TDownMng {
   public:
    explicit TDownMng(TToolButton* b) : b(b) {}
    TDownMng& operator=(bool v);
    operator bool() const;

   private:
    TToolButton* b;
  };

  TToolButton() : wxToggleButton(), TControl(this) {}
  ~TToolButton() override;
  void* Creat(TControl* parent) override;
  bool CreaEvento_WX(eTipoEventos k) override;

  TDownMng Down{this};
  TOnEventMng OnClick{this, evOnClick};

 private:
  void OnToggle(wxCommandEvent&) { DoEvent(evOnClick); }
  bool conectado = false;
};

// A row of tool buttons; its buttons are the layout's children of it.
class TToolBar : public wxToolBar, public TControl {
 public:
  TToolBar() : wxToolBar(), TControl(this) {}
  ~TToolBar() override;
  void* Creat(TControl* parent) override;
};

// The components join the control factory.
void Registra_Componentes_VCL();
