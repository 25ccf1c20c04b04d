// The list view of a layout on the test's display: columns from the layout's collection, the
// default columns, sorting through the form's OnCompare with items that follow their rows, and
// the last selection kept per list view.
#include "forms/wx/wx_vcl_ListView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/wx/EntornoWx.h"
#include "forms/wx/wx_vcl_Form.h"
#include "support/TestSupport.h"

class TForm_PruebaListView : public TForm {
 public:
  TForm_PruebaListView() {
    scale = 0;
    Create_wx();
  }
  void DeclareControls() override {
    DECLARA_EVENTO_VCL(TForm_PruebaListView, ResultadosChange);
    DECLARA_EVENTO_VCL(TForm_PruebaListView, ResultadosCompare);
    DECLARA_EVENTO_VCL(TForm_PruebaListView, ResultadosColumnClick);
    DECLARA_EVENTO_VCL(TForm_PruebaListView, OtraStartDrag);
  }
  void OtraStartDrag(TvclObject*, TDragObject*&) { arrastres++; }
  void ResultadosChange(TvclObject*) { cambios++; }
  // By the number in the clicked column, in the chosen direction.
  void ResultadosCompare(TvclObject*, TListItem* a, TListItem* b, int, int& compare) {
    const int x = numero[a], y = numero[b];
    compare = (x < y ? -1 : x > y ? 1 : 0) * sentido;
  }
  void ResultadosColumnClick(TvclObject*, TListColumn* c) { columna = c ? c->Index : -2; }

  TListView& L(const char* n) {
    TListView* l = Control<TListView>(n);
    EXPECT_NE(l, nullptr) << n;
    return *l;
  }
  std::map<TListItem*, int> numero;
  int sentido = 1;
  int cambios = 0;
  int columna = -1;
  int arrastres = 0;
};

class ListView : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    f = new TForm_PruebaListView;
    ASSERT_NE(f->Control<TListView>("Resultados"), nullptr) << "no layout read";
  }
  void TearDown() override {
    delete f;
    TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  // Rows of a list as their captions, top to bottom.
  static std::vector<std::string> Filas(TListView& l) {
    std::vector<std::string> r;
    for (long i = 0; i < l.GetItemCount(); i++) r.push_back(l.GetItemText(i).ToStdString());
    return r;
  }
  TListItem* Anyade(TListView& l, const char* nombre, int n) {
    TListItem* it = l.Items->Add();
    it->Caption = nombre;
    DString t;
    t << n;
    it->SubItems.Add(t);
    f->numero[it] = n;
    return it;
  }
  TForm_PruebaListView* f = nullptr;
  std::string exe_antes;
};

TEST_F(ListView, ColumnsComeFromTheLayoutOrDefault) {
  TListView& r = f->L("Resultados");
  EXPECT_TRUE(r.HasFlag(wxLC_REPORT));
  ASSERT_EQ(r.GetColumnCount(), 3);
  // A column without Width takes the width of the one before it.
  const int anchos[] = {80, 80, 30};
  const char* titulos[] = {"Name", "Distance", "Bearing"};
  for (int i = 0; i < 3; i++) {
    wxListItem c;
    c.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
    ASSERT_TRUE(r.GetColumn(i, c));
    EXPECT_EQ(c.GetText(), titulos[i]);
    EXPECT_EQ(r.GetColumnWidth(i), anchos[i]) << i;
  }
  TListView& o = f->L("Otra");
  ASSERT_EQ(o.GetColumnCount(), 2);
  wxListItem c;
  c.SetMask(wxLIST_MASK_TEXT);
  o.GetColumn(0, c);
  EXPECT_EQ(c.GetText(), "Columna 1");
  o.GetColumn(1, c);
  EXPECT_EQ(c.GetText(), "Columna 2");
  // An unknown view style gives icons.
  EXPECT_TRUE(f->L("Iconos").HasFlag(wxLC_ICON));

  // Column[] renames the latest column addressed, through whichever handle was kept.
  TListColumn* kept = r.Column[0];
  r.Column[2]->Caption = "Rumbo";
  kept->Caption = "Azimut";
  r.GetColumn(2, c);
  EXPECT_EQ(c.GetText(), "Azimut");
  r.Column[7]->Caption = "none";  // no such column: ignored
  EXPECT_EQ(r.GetColumnCount(), 3);
}

TEST_F(ListView, AlphaSortFollowsOnCompareAndItemsFollowTheirRows) {
  TListView& r = f->L("Resultados");
  TListItem* c = Anyade(r, "c", 30);
  Anyade(r, "a", 10);
  TListItem* e = Anyade(r, "e", 50);
  Anyade(r, "b", 20);
  Anyade(r, "d", 40);
  EXPECT_EQ(r.GetItemText(2, 1), "50");

  r.AlphaSort();
  EXPECT_EQ(Filas(r), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  f->sentido = -1;
  r.AlphaSort();
  EXPECT_EQ(Filas(r), (std::vector<std::string>{"e", "d", "c", "b", "a"}));

  // Operations on an item after a sort reach its row, wherever it went.
  c->Caption = "C";
  e->SubItems.Add("east");
  EXPECT_EQ(r.GetItemText(2), "C");
  EXPECT_EQ(r.GetItemText(0, 2), "east");
  EXPECT_EQ((DString)e->Caption, "e");

  // Without an OnCompare handler every pair is equal: the order stays.
  TListView& o = f->L("Otra");
  for (const char* n : {"z", "x", "y"}) Anyade(o, n, 0);
  o.AlphaSort();
  EXPECT_EQ(Filas(o), (std::vector<std::string>{"z", "x", "y"}));

  // A column click reports the clicked column and leaves Column[]'s one alone.
  TListColumn* col = r.Column[1];
  wxListEvent clic(wxEVT_LIST_COL_CLICK, r.GetId());
  clic.SetEventObject(&r);
  clic.m_col = 2;
  r.GetEventHandler()->ProcessEvent(clic);
  EXPECT_EQ(f->columna, 2);
  EXPECT_EQ(col->numero, 1);

  // A drag begun in a dmManual list fires OnStartDrag and starts nothing itself.
  wxListEvent arrastre(wxEVT_LIST_BEGIN_DRAG, o.GetId());
  arrastre.SetEventObject(&o);
  o.GetEventHandler()->ProcessEvent(arrastre);
  EXPECT_EQ(f->arrastres, 1);
}

TEST_F(ListView, SelectedIsEachListViewsOwn) {
  TListView& r = f->L("Resultados");
  TListView& o = f->L("Otra");
  std::vector<TListItem*> en_r, en_o;
  for (int i = 0; i < 5; i++) {
    en_r.push_back(Anyade(r, "r", 10 * (5 - i)));
    en_o.push_back(Anyade(o, "o", i));
  }
  EXPECT_EQ((TListItem*)r.Selected, nullptr);
  r.Select(3);
  EXPECT_EQ((TListItem*)r.Selected, en_r[3]);
  EXPECT_EQ((TListItem*)o.Selected, nullptr);
  EXPECT_EQ(f->cambios, 1);
  // Assigning changes nothing; a sort keeps the selection on its item.
  r.Selected = en_r[0];
  EXPECT_EQ((TListItem*)r.Selected, en_r[3]);
  r.AlphaSort();
  EXPECT_EQ(r.GetItemText(0, 1), "10");
  EXPECT_EQ((TListItem*)r.Selected, en_r[3]);
  o.Select(1);
  EXPECT_EQ((TListItem*)o.Selected, en_o[1]);
  EXPECT_EQ((TListItem*)r.Selected, en_r[3]);
  // The widget emptied: no row, no item.
  r.DeleteAllItems();
  EXPECT_EQ((TListItem*)r.Selected, nullptr);
}
