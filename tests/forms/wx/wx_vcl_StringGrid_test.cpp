// The string grid of a layout on the test's display: the VCL addressing with fixed rows and
// columns over the toolkit's labels and cells, the lazily built table, resizing at the end,
// column widths, editing and the edit notification.
#include "forms/wx/wx_vcl_StringGrid.h"

#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/wx/EntornoWx.h"
#include "forms/wx/wx_vcl_Form.h"
#include "support/TestSupport.h"

class TForm_PruebaRejilla : public TForm {
 public:
  TForm_PruebaRejilla() {
    scale = 0;
    Create_wx();
  }
  void DeclareControls() override { DECLARA_EVENTO_VCL(TForm_PruebaRejilla, TablaSetEditText); }
  void TablaSetEditText(TvclObject*, int c, int r, DString t) {
    ec = c;
    er = r;
    texto = t.c_str();
  }
  int ec = -1, er = -1;
  std::string texto;
};

class StringGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    f = new TForm_PruebaRejilla;
    g = f->Control<TStringGrid>("Tabla");
    ASSERT_NE(g, nullptr) << "no layout read";
  }
  void TearDown() override {
    delete f;
    TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  TForm_PruebaRejilla* f = nullptr;
  TStringGrid* g = nullptr;
  std::string exe_antes;
};

TEST_F(StringGrid, FixedCellsAreLabelsAndTheRestAreShiftedCells) {
  // The layout's ColCount alone builds nothing; the row count completes the table.
  EXPECT_EQ((int)g->ColCount, 5);
  EXPECT_FALSE(g->TablaCreada());
  g->Cells[1][1] = "lost";  // no table yet: nothing, and no fault
  g->RowCount = 4;
  ASSERT_TRUE(g->TablaCreada());
  EXPECT_EQ(g->GetNumberCols(), 5);
  EXPECT_EQ(g->GetNumberRows(), 4);

  struct Caso {
    int c, r;
    const char* texto;
  };
  const Caso casos[] = {{0, 0, "corner"}, {2, 0, "col"}, {0, 3, "row"}, {1, 1, "cell"}, {5, 4, "last"}};
  for (const Caso& k : casos) g->Cells[k.c][k.r] = k.texto;
  EXPECT_EQ(g->GetColLabelValue(1), "col");
  EXPECT_EQ(g->GetRowLabelValue(2), "row");
  EXPECT_EQ(g->GetCellValue(0, 0), "cell");
  EXPECT_EQ(g->GetCellValue(3, 4), "last");
  EXPECT_NE(g->GetColLabelValue(0), "corner");
  EXPECT_NE(g->GetRowLabelValue(0), "corner");
  EXPECT_STREQ(g->Cells[1][1].c_str(), "cell");
  g->Cells[2][2] = 42;
  EXPECT_EQ((DString)g->Cells[2][2], "42");
  // Outside the table: ignored, reads empty.
  g->Cells[6][1] = "out";
  g->Cells[1][5] = "out";
  EXPECT_STREQ(g->Cells[6][1].c_str(), "");

  // Column widths: the first fixed column is the row labels.
  g->ColWidths[0] = 80;
  EXPECT_EQ(g->GetRowLabelSize(), 80);
  g->ColWidths[2] = 33;
  EXPECT_EQ(g->GetColSize(1), 33);
  EXPECT_EQ((int)g->ColWidths[2], 33);
  const TRectIG r = g->CellRect(1, 1);
  EXPECT_EQ(r.left, 80);
  EXPECT_EQ(r.top, g->GetColLabelSize());

  // Without fixed rows and columns there are no labels.
  TStringGrid* p = f->Control<TStringGrid>("Plana");
  p->RowCount = 2;
  EXPECT_EQ(p->GetRowLabelSize(), 0);
  EXPECT_EQ(p->GetColLabelSize(), 0);
  p->Cells[0][0] = "a";
  EXPECT_EQ(p->GetCellValue(0, 0), "a");
}

TEST_F(StringGrid, LoweringTheCountsRemovesAtTheEnd) {
  g->RowCount = 3;
  for (int c = 1; c <= 5; c++)
    for (int r = 1; r <= 3; r++) {
      DString t;
      t << c << "," << r;
      g->Cells[c][r] = t;
    }
  g->ColCount = 3;
  g->RowCount = 2;
  EXPECT_EQ(g->GetNumberCols(), 3);
  EXPECT_EQ(g->GetNumberRows(), 2);
  for (int c = 1; c <= 3; c++)
    for (int r = 1; r <= 2; r++) {
      DString t;
      t << c << "," << r;
      EXPECT_EQ((DString)g->Cells[c][r], t) << c << " " << r;
    }
  g->ColCount = 4;
  EXPECT_EQ(g->GetNumberCols(), 4);
  EXPECT_STREQ(g->Cells[4][1].c_str(), "");
  EXPECT_EQ((DString)g->Cells[3][1], "3,1");
}

TEST_F(StringGrid, EditingIsOffUntilAskedAndReportsTheVclCell) {
  g->RowCount = 3;
  EXPECT_FALSE(g->IsEditable());
  g->Options << 3;
  EXPECT_FALSE(g->IsEditable());
  g->Options << TStringGrid::TOptionsMng::goEditing;
  EXPECT_TRUE(g->IsEditable());

  g->SetCellValue(1, 2, "typed");
  wxGridEvent e(g->GetId(), wxEVT_GRID_CELL_CHANGED, g, 1, 2);
  g->GetEventHandler()->ProcessEvent(e);
  EXPECT_EQ(f->ec, 3);
  EXPECT_EQ(f->er, 2);
  EXPECT_EQ(f->texto, "typed");
  // The current cell reads with the fixed ones counted.
  g->SetGridCursor(2, 3);
  EXPECT_EQ((int)g->Row, 3);
  EXPECT_EQ((int)g->Col, 4);
  g->Row = 0;
  EXPECT_EQ((int)g->Row, 3);
}
