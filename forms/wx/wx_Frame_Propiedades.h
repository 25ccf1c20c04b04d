#pragma once
// The control frame of the properties panel: the paint boxes of the table and the title
// strip, the scroll bar, the member combo of a multiple selection and the popup, built from
// their layout. The panel does the work; this side owns the windows and forwards their input.
#include "forms/comun/tcFrame_Propiedades.h"
#include "forms/wx/wx_vcl_Form.h"

class TComboBox;
class TPaintBox;
class TPanel;
class TPopupMenu;
class TScrollBar;
class wxMouseEvent;

class TFrame_Propiedades : public TFrame, public TFrame_Propiedades_Base {
 public:
  TFrame_Propiedades(wxWindow* padre, TCFrame_Propiedades* panel);
  void DeclareControls() override;

  // --- what the panel asks
  wxWindow* Ventana() override { return this; }
  TControl* PaintBoxProps() override;
  void Invalidate2() override;
  void Invalida_Nav() override;
  void Invalida_Panel() override;
  void Muestra_Nav(bool visible) override;
  void Ajusta_Scroll(bool visible, int pagina, int rango, int posicion) override;
  void Combo_Vacia() override;
  void Combo_Anyade(const char* texto, TElementoGPS* e) override;
  void Combo_Selecciona(int i) override;
  void Combo_Muestra(bool visible) override;
  void Cursor_Props(int cursor) override;
  void Foco_Props() override;
  void Foco_Panel() override;
  void Suelta_Panel() override { panel = nullptr; }
  TCFrame_Propiedades* Panel() const { return panel; }

  // --- menu handlers
  void MenuCopyClick(TvclObject*);
  void MenuPasteClick(TvclObject*);
  void MenuEstiloClick(TvclObject*);
  void MenuExportWEBClick(TvclObject*);
  void MenuPredeterninarClick(TvclObject*);
  // OK of the modal window: writes a value still in the editor, then lets the window close
  // only when the element is valid (the pressed button's modal result 1, else 0).
  void ModalOnClicl(TvclObject* sender);

  // Where the page export goes; the test seam (a file chosen by the user otherwise).
  static bool (*fn_Guarda_Web)(const DString& html);

  TPanel* PanelPaint = nullptr;
  TPanel* PanelNav2 = nullptr;
  TPaintBox* PaintBoxProps_ = nullptr;
  TPaintBox* PaintBoxNav = nullptr;
  TScrollBar* ScrollBarProps = nullptr;
  TComboBox* ComboBoxMultiple = nullptr;
  TPopupMenu* PopupMenuProps = nullptr;

 private:
  void Conecta_Eventos();
  TCFrame_Propiedades* panel;
  int cursor = 0;
  int ancho = -1, alto = -1;
};

// Binds the maker of the frame into the panel (start-up).
void Enlaza_Frame_Propiedades();
