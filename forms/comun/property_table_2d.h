#pragma once
// The owner-drawn table of the element lists: a header of column captions (sort arrows, an
// optional field-chooser button at its right end) over rows of cells with selection, hover,
// focus cell and a highlighted search match. It holds no data and owns no window: the owner
// gives the row count, the columns and the cell callbacks, paints it through an IDC and
// forwards pointer positions (control coordinates), keys and wheel turns; the table answers
// with flags and, on release, with an action for the owner to carry out.
//
// Table coordinates are control coordinates minus the origin. Column i spans L(i) to R(i):
// L(i) is the sum of (width + gap) of the columns before it, R(i) = L(i) + width + gap; the
// columns lie scroll_x pixels further left while the table is scrolled sideways.
// Painting lays the columns out from the table area, 3 pixels right of and below that.
// Painting and hit tests cost what the visible rows cost, whatever the row count.
#include <cstdint>
#include <vector>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class IDC;

class TPropertyTable2D_QRB {
 public:
  struct TColumna {
    DString titulo;
    int ancho = 100;  // pixels, the gap not included
    // With the table's ajusta_anchos: the texts of the rows are measured too, not only the
    // caption (false for columns that draw pictures).
    bool por_celdas = true;
    bool ajustada = false;  // widened to its texts at a paint already
  };
  // What a point hits.
  enum EZona : int {
    zonaHeader = 0,          // a column caption
    zonaBordeColumna = 1,    // a column's right border, in the header
    zonaCelda = 2,           // a data cell
    zonaBordeFila = 3,       // the top border of a row, in the first column
    zonaSelectorCampos = 4,  // the field-chooser button
    zonaNinguna = 5
  };
  // What a release asks the owner to do.
  enum EAccion : int {
    accNinguna = 0,
    accAnchoColumna = 1,  // index = column, value = its new width
    accOrdenar = 2,       // index = column
    accMoverColumna = 3,  // index = column, value = its new position
    accSelectorCampos = 4
  };
  // Pointer modes.
  enum EModo : int {
    modoNada = 0,
    modoHeaderPulsado = 1,
    modoCeldaPulsada = 2,
    modoMoviendoColumna = 3,
    modoAnchoColumna = 4,
    modoAltoFila = 5,
    modoSelectorPulsado = 6
  };
  // Keys, as their virtual-key codes; the bit kShift in a key code means Shift.
  enum { kShift = 0x2000 };

  // Gives a cell's text; answers false to leave the cell blank.
  typedef bool (*TFuncTextoCelda)(void* ctx, int fila, int columna, DString& texto);
  // The same with the character range [inicio, fin) of a search match; inicio comes in as -1
  // and stays below 0 when the cell holds none.
  typedef bool (*TFuncTextoCeldaMarca)(void* ctx, int fila, int columna, DString& texto, int& inicio, int& fin);
  // Draws the cell itself into its inner rectangle; answers false to have the text drawn.
  typedef bool (*TFuncPintaCelda)(void* ctx, IDC& dc, const TRectIG& r, int fila, int columna);

  TPropertyTable2D_QRB();

  // ---- rows and selection (selected rows in the order they were selected, each once)
  void SetNumFilas(int n);
  int NumFilas() const { return filas; }
  void Clear_Seleccion();
  void Selecciona(int fila);
  void Deselecciona(int fila);
  bool Seleccionado(int fila) const { return IsFilaSelected(fila); }
  bool IsFilaSelected(int fila) const { return fila >= 0 && fila < (int)marcas.size() && marcas[fila]; }
  const std::vector<int>& Seleccion() const { return seleccion; }
  // The row keyboard moves count from: 0 with nothing selected, the anchor when it is
  // selected, else the last row selected.
  int Get1_ItemSelect() const;

  // ---- painting
  void Paint(IDC& dc);
  void Paint(IDC& dc, const TRectIG& cliente);

  // ---- input; points in control coordinates; each answers whether to repaint
  bool MouseDown(const TPointIG& p, bool shift, bool ctrl, bool contextual, bool& seleccion_cambiada);
  bool MouseMove(const TPointIG& p, int botones, bool& cursor_fila, bool& cursor_columna);
  // Always true; accion is an EAccion.
  bool MouseUp(const TPointIG& p, int& accion, int& indice, int& valor);
  // Whether the hover cell was set; clears it.
  bool MouseLeave();
  bool MouseWheel(int rotacion);
  // Up, Down, Page Up, Page Down, Home, End move the selection, Left and Right the focus
  // column; answers whether the key was handled.
  bool KeyArrow(int tecla, bool& repintar, bool& seleccion_cambiada);

  // ---- geometry
  // p in table coordinates; celda.x the column, celda.y the row (-1 header, -3 chooser).
  void MousePosToCellPos(const TPointIG& p, TPointIG& celda, EZona& zona) const;
  // Where an in-place editor goes over a cell, control coordinates.
  TRectIG CellRect(int columna, int fila) const;
  int PosStartCol(int columna) const { return origen.x + Izquierda(columna) - scroll_x; }
  // The column whose right border lies nearest x (table coordinates), -1 for the left edge.
  int CalculaBordeHeaderCercano(int x) const;
  void AseguraItemVisible(int fila);
  TPointIG OffsetMousePos(const TPointIG& p) const { return p - origen; }
  int Izquierda(int columna) const;  // L(columna)
  int Derecha(int columna) const;    // R(columna)

  // ---- rows and columns under a control coordinate, by the same geometry
  // The row under a y, -1 on the header or past the last row.
  int FilaEn(int y) const;
  // The column under an x, -1 outside every column.
  int ColumnaEn(int x) const;
  bool EnHeader(int y) const { return y >= 0 && y - origen.y < altura_header; }
  TRectIG RectCelda(int fila, int columna) const { return CellRect(columna, fila); }
  int FilasVisibles() const;
  // ---- sideways: every column's span, the chooser button's width included
  int AnchoContenido() const;
  // From the control's edge to the area, on each side (the frame painted around it).
  static constexpr int kMarcoArea = 11;
  // Scrolls sideways the least that shows the column whole (its left edge when it is wider
  // than the area); answers whether the offset changed.
  bool AseguraColumnaVisible(int columna);

  // ---- state, read and written by the owner
  std::vector<TColumna> columnas;
  int columna_orden = -1;   // shows the sort arrow; -1 none
  int direccion_orden = 1;  // above 0 ascending
  bool header_ordenable = false;
  bool selector_campos = false;
  int altura_header = 20;
  int altura_fila = 20;                  // the grid line at the bottom included
  TPointIG celda_encima{-1, -2};         // (column, row): row -1 header, -3 chooser, -2 nothing
  TPointIG punto_pulsado, punto_ultimo;  // table coordinates
  int margen_columna = 20;               // blank gap at the left of every column, part of its span
  // At its first paint a column grows to fit its caption and the cells then in sight (up to
  // kAnchoMaxAjuste); a user may narrow it afterwards.
  bool ajusta_anchos = false;
  static constexpr int kAnchoMaxAjuste = 400;
  TFuncPintaCelda fn_pinta = nullptr;
  TFuncTextoCelda fn_texto = nullptr;
  TFuncTextoCeldaMarca fn_texto_marca = nullptr;  // used before fn_texto when set
  void* ctx = nullptr;
  int scroll = 0;           // pixels of rows scrolled off above
  // Pixels of columns scrolled off to the left; held within what the columns need at each
  // paint.
  int scroll_x = 0;
  int final_contenido = 0;  // scroll plus the y below the last row, from the last paint
  int columna_foco = 0;
  int fila_ancla = -1;
  int modo_raton = modoNada;
  int columna_modo = -1;
  int fila_resize = 0;
  int alto = 0;  // height of the table area at the last paint
  TFontIG fuente_celdas, fuente_header;
  TRectIG area;  // header and rows, as last painted
  TPointIG origen{8, 8};
  TRectIG rect_selector;
  // First row shown, kept for owners that scroll by rows: a changed value moves the scroll
  // offset to that row at the next paint or hit test.
  int primera = 0;

 private:
  void Ajusta_Anchos(IDC& dc);
  void PintaDatos(IDC& dc, int y);
  void PintaFila(IDC& dc, int fila, int y, bool unica);
  void PintaCelda(IDC& dc, int fila, int columna, const TRectIG& r, const TRectIG& interior, bool seleccionada,
                  bool unica, TColorIG texto, TColorIG fondo);
  void PintaHeader(IDC& dc);
  void PintaFlechasVertHeader(IDC& dc, int columna, const TRectIG& r);
  void Pinta_Splitter_Header_Move(IDC& dc);
  int Alto_Fila() const { return altura_fila > 0 ? altura_fila : 1; }
  // The scroll offset with an owner's change of the first row taken in.
  int Scroll() const { return primera != primera_dada ? (primera > 0 ? primera : 0) * Alto_Fila() : scroll; }
  void Toma_Primera();
  void Publica_Primera();

  int filas = 0;
  std::vector<int> seleccion;
  std::vector<uint8_t> marcas;  // one per row: selected
  int primera_dada = 0;
};
