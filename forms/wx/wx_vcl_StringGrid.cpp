/*
 * Runs a wxGrid behind table properties whose assignments land in small manager objects that call
 * back into the grid. Creat makes only the empty widget; the table itself is built by ReCreateGrid
 * when a count is assigned and both are above zero, and later assignments resize it. Until then
 * tablaCreada holds cell access back: reads give an empty text and writes are dropped. Cell
 * coordinates are shifted by dfm.FixedRows and dfm.FixedCols on the way in and out, so a change of
 * those counts changes which cell an address means.
 */
#include "forms/wx/wx_vcl_StringGrid.h"

TStringGrid::TStringGrid() : wxGrid(), TControl(this) {}

TStringGrid::~TStringGrid() {
  // The toolkit counts references to renderers.
  if (renderer) renderer->DecRef();
  renderer = nullptr;
}

void* TStringGrid::Creat(TControl* parent) {
  // Grid layouts give pixels, not layout units.
  wxGrid::Create(parent ? parent->window : nullptr, GetID(), wxPoint(dfm.Left, dfm.Top),
                 wxSize(dfm.Width, dfm.Height), wxWANTS_CHARS, "grid");
  // Only the column count comes from the layout. rowCount stays 0, so the table waits for an
  // assignment to RowCount.
  colCount = dfm.ColCount;
  // Cells stay read-only until goEditing is put into Options.
  EnableEditing(false);
  return static_cast<TStringGrid*>(this);
}

bool TStringGrid::CreaEvento_WX(eTipoEventos k) {
  switch (k) {
    case evOnClick:
      // OnClickW skips the event, so a second connection would run the handler twice for one
      // click.
      if (!clickConectado) Bind(wxEVT_GRID_CELL_LEFT_CLICK, &TStringGrid::OnClickW, this);
      clickConectado = true;
      return true;
    case evOnDblClick:
      if (!dblConectado) Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &TStringGrid::OnDblClickW, this);
      dblConectado = true;
      return true;
    case evOnSetEditText:
      // This event comes after the edited text has been stored, so OnEditorHidden can read it from
      // the cell.
      if (!editConectado) Bind(wxEVT_GRID_CELL_CHANGED, &TStringGrid::OnEditorHidden, this);
      editConectado = true;
      return true;
    case evOnDrawCell:
      if (!renderer) renderer = new TStringGrid_Renderer;
      return true;
    case evOnColumnMoved: return true;
    default: return TControl::CreaEvento_WX(k);
  }
}

void TStringGrid::OnClickW(wxGridEvent& e) {
  e.Skip();  // the click still moves the current cell
  DoEvent(evOnClick);
}

void TStringGrid::OnEditorHidden(wxGridEvent& e) {
  TwxvclEventParams p;
  // Back to the table's own addressing: with one fixed row and one fixed column, toolkit row 0,
  // column 2 is reported as X 3, Y 1.
  p.X = e.GetCol() + dfm.FixedCols;
  p.Y = e.GetRow() + dfm.FixedRows;
  p.text = DString(GetCellValue(e.GetRow(), e.GetCol()));
  DoEvent(evOnSetEditText, nullptr, &p);
}

void TStringGrid::ReCreateGrid() {
  if (!tablaCreada) {
    // CreateGrid may be called only once for a grid, so later calls take the resizing path below.
    tablaCreada = true;
    CreateGrid(rowCount, colCount, wxGridSelectCells);
    if (dfm.FixedCols == 0) SetRowLabelSize(0);
    if (dfm.FixedRows == 0) SetColLabelSize(0);
    // true also applies the height to the rows just made.
    if (dfm.DefaultRowHeight > 0) SetDefaultRowSize(dfm.DefaultRowHeight, true);
    return;
  }
  // Growing or shrinking happens at the end: the cells before keep their texts.
  const int dc = colCount - GetNumberCols();
  if (dc > 0) AppendCols(dc);
  // Going from 5 columns to 3 gives dc -2 and deletes two columns starting at index 3.
  if (dc < 0) DeleteCols(colCount, -dc);
  const int dr = rowCount - GetNumberRows();
  if (dr > 0) AppendRows(dr);
  if (dr < 0) DeleteRows(rowCount, -dr);
}

void TStringGrid::SetCellValueV(int r, int c, const DString& text) {
  if (!tablaCreada) return;
  const int rr = r - dfm.FixedRows, cc = c - dfm.FixedCols;
  if (rr >= GetNumberRows() || cc >= GetNumberCols()) return;
  // With one fixed row and one fixed column, row 1, column 1 is toolkit cell (0, 0), and row 0,
  // column 2 is the label of toolkit column 1. The corner, negative both ways, matches no branch
  // and is ignored.
  if (rr >= 0 && cc >= 0)
    SetCellValue(rr, cc, wxString(text));
  else if (rr < 0 && cc >= 0)
    SetColLabelValue(cc, wxString(text));
  else if (cc < 0 && rr >= 0)
    SetRowLabelValue(rr, wxString(text));
}

DString TStringGrid::GetCellValueV(int r, int c) const {
  const int rr = r - dfm.FixedRows, cc = c - dfm.FixedCols;
  // Labels are not read here: a fixed cell gives an empty text, like one outside the table.
  if (!tablaCreada || rr < 0 || cc < 0 || rr >= GetNumberRows() || cc >= GetNumberCols()) return DString("");
  return DString(GetCellValue(rr, cc));
}

// Takes the column first, unlike SetCellValueV and GetCellValueV. A cell that does not exist gives
// the default rectangle.
TRectIG TStringGrid::CellRect(int c, int r) {
  TRectIG res;
  const int rr = r - dfm.FixedRows, cc = c - dfm.FixedCols;
  if (!tablaCreada || rr < 0 || cc < 0 || rr >= GetNumberRows() || cc >= GetNumberCols()) return res;
  wxRect w = CellToRect(rr, cc);
  // CellToRect measures from the first cell, so the labels' width and height are added to get a
  // place within the whole grid.
  if (dfm.FixedCols == 1) w.x += GetRowLabelSize();
  if (dfm.FixedRows == 1) w.y += GetColLabelSize();
  res = w;
  return res;
}

// ---- managers ----

TStringGrid::TintMng& TStringGrid::TintMng::operator=(int v) {
  if (kind > 1) return *this;  // the current cell is the user's
  (kind == 0 ? g->rowCount : g->colCount) = v < 0 ? 0 : v;
  // While either count is zero the number is only stored: RowCount = 4 waits, and ColCount = 3
  // then builds a table of 4 by 3.
  if (g->rowCount > 0 && g->colCount > 0) g->ReCreateGrid();
  return *this;
}

TStringGrid::TintMng::operator int() const {
  switch (kind) {
    case 0: return g->rowCount;
    case 1: return g->colCount;
    // The toolkit gives -1 when there is no current cell, so with one fixed row Row then reads 0.
    case 2: return g->GetGridCursorRow() + g->dfm.FixedRows;
    default: return g->GetGridCursorCol() + g->dfm.FixedCols;
  }
}

TStringGrid::TCellMng& TStringGrid::TCellMng::operator=(const DString& t) {
  // The address is whatever Cells[c][r] set last. All cells share this one manager, so a reference
  // kept from before writes to the latest one.
  g->SetCellValueV(row, col, t);
  return *this;
}

TStringGrid::TCellMng& TStringGrid::TCellMng::operator=(int n) {
  DString t;
  t << n;
  return *this = t;
}

TStringGrid::TCellMng::operator DString() const { return g->GetCellValueV(row, col); }

const char* TStringGrid::TCellMng::c_str() {
  // Kept in the manager because the returned pointer would not outlive a local text.
  leido = g->GetCellValueV(row, col);
  return leido.c_str();
}

TStringGrid::T1ColWidthMng& TStringGrid::T1ColWidthMng::operator=(int w) {
  // With a fixed column, index 0 gives -1 and sets the width of the row labels; index 1 is toolkit
  // column 0. Widths for columns not yet built are dropped.
  const int cc = col - g->dfm.FixedCols;
  if (cc < 0)
    g->SetRowLabelSize(w);
  else if (g->tablaCreada && cc < g->GetNumberCols())
    g->SetColSize(cc, w);
  return *this;
}

TStringGrid::T1ColWidthMng::operator int() const {
  const int cc = col - g->dfm.FixedCols;
  if (cc < 0) return g->GetRowLabelSize();
  return g->tablaCreada && cc < g->GetNumberCols() ? g->GetColSize(cc) : 0;
}

TStringGrid::TOptionsMng& TStringGrid::TOptionsMng::operator<<(int opcion) {
  if (opcion == goEditing) g->EnableEditing(true);
  return *this;
}

// ---- run-time layout ----

void TStringGrid::SetFixedCols(int n) {
  dfm.FixedCols = n > 0 ? 1 : 0;
  // Labels that come back get the toolkit's default width, not an earlier one. Before the table
  // exists nothing is needed, since ReCreateGrid hides the labels itself when the count is 0.
  if (tablaCreada) SetRowLabelSize(dfm.FixedCols ? WXGRID_DEFAULT_ROW_LABEL_WIDTH : 0);
}

void TStringGrid::SetFixedRows(int n) {
  dfm.FixedRows = n > 0 ? 1 : 0;
  if (tablaCreada) SetColLabelSize(dfm.FixedRows ? WXGRID_DEFAULT_COL_LABEL_HEIGHT : 0);
}

void TStringGrid::SetDefaultRowHeight(int alto) {
  dfm.DefaultRowHeight = alto;
  // true resizes the existing rows as well, so heights set one by one are lost.
  if (tablaCreada) SetDefaultRowSize(alto, true);
}

void Registra_StringGrid_VCL() { Registra_Clase_VCL("TStringGrid", Crea_Control_VCL<TStringGrid>); }
