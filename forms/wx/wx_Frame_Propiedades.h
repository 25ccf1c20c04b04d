#pragma once
// The control frame of the properties panel: the paint boxes of the table and the title
// strip, the scroll bar, the member combo of a multiple selection and the popup, built from
// their layout. The panel does the work; this side owns the windows and forwards their input.
#include "forms/comun/tcFrame_Propiedades.h"
#include "forms/wx/wx_vcl_Form.h"

class TCampos;
class TComboBox;
class TMenuItem;
class TPaginaWEBTabla;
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

  // --- the grid's keyboard and editing (virtual-key codes)
  // Only presses, only while no editor is open; Enter is consumed (key set to 0). Always false.
  bool ExecKeyDownUp(int& key, bool down);
  // firstKey: the character that starts the text, 0 for none.
  void Start_Editor(int firstKey);
  // Captions every time; visibility by the element shown and the field.
  void Carga_Menu_Popup(TEnumCampo campo);
  // One row per field of the element shown, nested fields indented four blanks a level.
  void Anyade_Campos_WEB(int nivel, TCampos& campos, TPaginaWEBTabla& pagina);
  bool DoShowHint(DString& texto, TControl* control);
  void Actu_Paneles_Nocturno() {}
  int Estilo() const { return estilo; }

  // --- handlers
  void FrameResize(TvclObject*);
  // A context request at a point of the grid: the row under it is selected, the menu prepared.
  void PaintBoxPropsContextPopup(const TPointIG& p);
  void PaintBoxPropsKeyDown(TvclObject*, unsigned short& key, TShiftState shift);
  void PaintBoxPropsKeyUp(TvclObject*, unsigned short& key, TShiftState shift);
  void MenuCopyClick(TvclObject*);
  void MenuPasteClick(TvclObject*);
  void MenuEstiloClick(TvclObject*);
  void MenuExportWEBClick(TvclObject*);
  void MenuPredeterninarClick(TvclObject*);
  void MenuViewExplorerClick(TvclObject*);
  // Developer mode: jump to a sibling by its number.
  void PanelNavClick(TvclObject*);
  // OK of the modal window: writes a value still in the editor, then lets the window close
  // only when the element is valid (the pressed button's modal result 1, else 0).
  void ModalOnClicl(TvclObject* sender);

  TPanel* PanelPaint = nullptr;
  TPanel* PanelNav2 = nullptr;
  TPaintBox* PaintBoxProps_ = nullptr;
  TPaintBox* PaintBoxNav = nullptr;
  TScrollBar* ScrollBarProps = nullptr;
  TComboBox* ComboBoxMultiple = nullptr;
  TPopupMenu* PopupMenuProps = nullptr;
  TMenuItem* MenuExportWEB = nullptr;
  TMenuItem* MenuPredeterninar = nullptr;
  TMenuItem* MenuViewExplorer = nullptr;
  TMenuItem* MenuCopy = nullptr;
  TMenuItem* MenuPaste = nullptr;
  TMenuItem* MenuEstilo = nullptr;

 private:
  void Conecta_Eventos();
  void Anyade_Filas_WEB(int nivel, const VectorP<TDatosCampo>& campos, TPaginaWEBTabla& pagina);
  TCFrame_Propiedades* panel;
  int cursor = 0;
  int ancho = -1, alto = -1;
  int estilo = 1;  // the table starts in style 2: the first click keeps it there
};

// Binds the maker of the frame into the panel (start-up).
void Enlaza_Frame_Propiedades();
