#pragma once
// The table of strings of the control layer. It keeps the VCL addressing, in which the fixed
// rows and columns belong to the table: fixed cells map onto the toolkit grid's labels and every
// other cell onto the toolkit's cells shifted by the fixed counts. The toolkit table is built
// once both counts are known.
#include <wx/grid.h>

#include "forms/comun/wx_vcl_controls.h"

class TStringGrid;

// Draws exactly like the standard string renderer; made when a layout asks for OnDrawCell.
class TStringGrid_Renderer : public wxGridCellStringRenderer {
 public:
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override {
    wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
  }
  wxGridCellRenderer* Clone() const override { return new TStringGrid_Renderer; }
};

class TStringGrid : public wxGrid, public TControl {
 public:
  // A count (0 rows, 1 columns) or the current cell (2 row, 3 column).
  class TintMng {
   public:
    TintMng(TStringGrid* g, int kind) : g(g), kind(kind) {}
    TintMng& operator=(int v);
    operator int() const;

   private:
    TStringGrid* g;
    int kind;
  };
  // Cells[c][r]: column first, row second, both counting the fixed ones.
  class TCellMng {
   public:
    class TColumna {
     public:
      TColumna(TCellMng* m) : m(m) {}
      TCellMng& operator[](int r) {
        m->row = r;
        return *m;
      }

     private:
      TCellMng* m;
    };
    explicit TCellMng(TStringGrid* g) : g(g) {}
    TColumna operator[](int c) {
      col = c;
      return TColumna(this);
    }
    TCellMng& operator=(const DString& t);
    TCellMng& operator=(const char* t) { return *this = DString(t); }
    TCellMng& operator=(int n);
    operator DString() const;
    // The text read, valid until the next read through this manager.
    const char* c_str();

    int row = 0, col = 0;

   private:
    TStringGrid* g;
    DString leido;
  };
  class T1ColWidthMng {
   public:
    explicit T1ColWidthMng(TStringGrid* g) : g(g) {}
    T1ColWidthMng& operator[](int i) {
      col = i;
      return *this;
    }
    T1ColWidthMng& operator=(int w);
    operator int() const;

   private:
    TStringGrid* g;
    int col = 0;
  };
  class TOptionsMng {
   public:
    static constexpr int goEditing = 10;
    explicit TOptionsMng(TStringGrid* g) : g(g) {}
    // Only editing (10) means something here.
    TOptionsMng& operator<<(int opcion);

   private:
    TStringGrid* g;
  };

  TStringGrid();
  ~TStringGrid() override;
  void* Creat(TControl* parent) override;
  bool CreaEvento_WX(eTipoEventos k) override;

  void SetCellValueV(int r, int c, const DString& text);
  DString GetCellValueV(int r, int c) const;
  TRectIG CellRect(int c, int r);
  // Builds the table the first time; later resizes it at its end, keeping the other cells.
  void ReCreateGrid();
  bool TablaCreada() const { return tablaCreada; }

  int rowCount = 0, colCount = 0;
  TintMng RowCount{this, 0}, ColCount{this, 1}, Row{this, 2}, Col{this, 3};
  TCellMng Cells{this};
  T1ColWidthMng ColWidths{this};
  TOptionsMng Options{this};

  // --- fixed counts and row height set at run time (property list frame)
  // 0 or 1 fixed column (the toolkit's row labels) and fixed row (its column labels); the
  // labels appear or go with them. Set them before the counts of a new layout.
  void SetFixedCols(int n);
  void SetFixedRows(int n);
  int FixedCols() const { return dfm.FixedCols; }
  int FixedRows() const { return dfm.FixedRows; }
  void SetDefaultRowHeight(int alto);

 private:
  void OnClickW(wxGridEvent& e);
  void OnDblClickW(wxGridEvent&) { DoEvent(evOnDblClick); }
  void OnEditorHidden(wxGridEvent& e);
  bool tablaCreada = false;
  TStringGrid_Renderer* renderer = nullptr;
  bool clickConectado = false, dblConectado = false, editConectado = false;
};

void Registra_StringGrid_VCL();
