#pragma once
// The list frame of the lists panel: the button bar (up, down, search), the search bar that
// takes its place, and the element table drawn by the panel's two-dimensional table. The
// panel's data object does the work; this side owns the windows and hands on the input.
#include "forms/comun/tcFrame_Listas.h"
#include "forms/wx/wx_PaintBox.h"
#include "forms/wx/wx_vcl_Form.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

class TButton;
class TFrame_Buscar_String;
class TPanel;
class TPropertyEditorQRB;
class TLabel;
class TStatusBar;

// A button of the lists frame's column: it runs its command on the list.
class TButtonGlobs : public TButton {
 public:
  explicit TButtonGlobs(int comanda) : comanda(comanda) {}
  int comanda;
};

// The element table: the rows as the panel's table paints them; pointer, wheel and keys go
// to the table through the panel, which carries out what the table asks.
class TFrame_Lista_Elementos : public TwxPaintBoxC {
 public:
  TFrame_Lista_Elementos(wxWindow* padre, TCFrame_Listas* panel);
  ~TFrame_Lista_Elementos() override;
  void OnPaintIDC(IDC& dc) override;
  void OnMouseDown(const TPointIG& p, int boton) override;
  void OnMouseUp(const TPointIG& p, int boton) override;
  void OnMouseLeave() override;
  void OnMouseDblClk(const TPointIG& p, int boton) override;
  int OnMouseWheel(const TPointIG& p, int muescas) override;
  void OnContextMenu(const TPointIG& p) override;

  TCFrame_Listas* panel;
  // The cursor the last move asked for (TCFrame_Listas::ECursorTabla).
  int cursor = 0;
  // Runs a drag from the list; drop targets read its element through the viewer. Tests
  // put their own here: the toolkit's drag holds the pointer until the drop.
  static void (*fn_Inicia_Arrastre)(TControl& origen);

 private:
  void Mueve(wxMouseEvent& e);
  void Pon_Cursor(int c);
  TControl* arrastre;  // the drag's source as drop targets see it; owned
  bool arrastrado = false;   // this press already dragged
  bool en_arrastre = false;  // a drag from here is running
  int ancho_pintado = -1;    // the columns' span at the last paint
};

class TFrame_Listas : public TFrame, public TFrame_Listas_Base {
 public:
  TFrame_Listas(wxWindow* padre, TCFrame_Listas* panel);
  ~TFrame_Listas() override;
  void DeclareControls() override;

  wxWindow* Ventana() override { return this; }
  void Invalidate2() override;
  void Muestra_Buscar(bool mostrar, const DString& titulo, const std::vector<DString>& columnas) override;
  void Muestra_Botones_Orden(bool mostrar) override;
  bool Selecciona_Campos(TCampos& actual, const TCampos& disponibles) override;
  void Muestra_Menu(TVectorComandas& menu, const TPointIG& p) override;
  void Edita_Celda(const TRectIG& r, TElementoGPS* e, TEnumCampo campo) override;
  bool Editor_Activo() override;
  void SetFocus() override;
  void Suelta_Panel() override;

  void ButtonSubirClick(TvclObject*);
  void ButtonBajarClick(TvclObject*);
  void ButtonBuscarClick(TvclObject*);

  TFrame_Lista_Elementos* Tabla() const { return tabla; }
  TFrame_Buscar_String* Buscar() const { return buscar; }

 private:
  void Coloca();
  // The wanted width of the button column, within a third of the frame (130 at least).
  int Ancho_Columna_Botones() const;

  TCFrame_Listas* panel;
  TPanel* PanelBotones = nullptr;
  TButton* ButtonSubir = nullptr;
  TButton* ButtonBajar = nullptr;
  TButton* ButtonBuscar = nullptr;
  TFrame_Lista_Elementos* tabla = nullptr;
  TFrame_Buscar_String* buscar = nullptr;  // made on first use
  TPropertyEditorQRB* editor = nullptr;    // made on first use, owned

  // --- lists frame: title, command buttons by list type, item count
 public:
  void Actu_Marco() override;
  // The title, the button column and the status bar take the skin's panel background.
  void Actu_Paneles_Nocturno() override;
  void Actu_Titulo();
  void Actu_Botones();
  void Actu_Status();
  void EvClickPopupMenu(TvclObject* sender);
  TLabel* Titulo() const { return LabelSup; }
  TStatusBar* Estado() const { return StatusBarListas; }
  const std::vector<TButtonGlobs*>& Botones() const { return botones; }
  TPanel* Panel_Botones() const { return PanelBots1; }
  // The scroll bars beside and under the table: each shown only while the rows, or the
  // columns, do not fit, and then the first row shown, or the columns' offset, follows its
  // thumb.
  void Actu_Scroll();
  wxScrollBar* Barra_Vertical() const { return ScrollBarVert; }
  wxScrollBar* Barra_Horizontal() const { return ScrollBarHorz; }

 private:
  TPanel* PanelSup = nullptr;
  TLabel* LabelSup = nullptr;
  TPanel* PanelBots1 = nullptr;
  TPanel* PanelBots2 = nullptr;
  TStatusBar* StatusBarListas = nullptr;
  std::vector<TButtonGlobs*> botones;  // children of PanelBots2
  int ancho_botones;                   // the button column: its longest caption fits
  wxScrollBar* ScrollBarVert = nullptr;
  wxScrollBar* ScrollBarHorz = nullptr;
};

// Binds the maker of the list frame into the panel (start-up).
void Enlaza_Frame_Listas();
