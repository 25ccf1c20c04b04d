// The tree view of a layout on the test's display: nodes and their counts under the hidden
// root, label editing with ReadOnly and the form's OnEditing and OnEdited, the style bits, and
// where the drop of a tree drag lands.
#include "forms/wx/wx_vcl_TreeView.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/wx/EntornoWx.h"
#include "forms/wx/wx_vcl_Form.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "support/TestSupport.h"

class TForm_PruebaTreeView : public TForm {
 public:
  TForm_PruebaTreeView() {
    scale = 0;
    Create_wx();
  }
  void DeclareControls() override {
    DECLARA_EVENTO_VCL(TForm_PruebaTreeView, ArbolEditing);
    DECLARA_EVENTO_VCL(TForm_PruebaTreeView, ArbolEdited);
    DECLARA_EVENTO_VCL(TForm_PruebaTreeView, ArbolEndDrag);
  }
  void ArbolEditing(TvclObject*, TTreeNode*, bool& allow) {
    editando++;
    allow = permite;
  }
  void ArbolEdited(TvclObject*, TTreeNode* n, DString& t) { editados.push_back(t.c_str()); }
  void ArbolEndDrag(TvclObject*, TvclObject* destino, int x, int y) {
    soltado = destino;
    sx = x;
    sy = y;
    soltados++;
  }
  template <class T>
  T& C(const char* n) {
    T* c = Control<T>(n);
    EXPECT_NE(c, nullptr) << n;
    return *c;
  }
  int editando = 0;
  bool permite = true;
  std::vector<std::string> editados;
  TvclObject* soltado = nullptr;
  int sx = -1, sy = -1, soltados = 0;
};

class TreeView : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    f = new TForm_PruebaTreeView;
    ASSERT_NE(f->Control<TTreeView>("Arbol"), nullptr) << "no layout read";
    t = &f->C<TTreeView>("Arbol");
    raiz = t->Items->AddChild(nullptr, "root");
    a = t->Items->AddChild(raiz, "a");
    b = t->Items->AddChild(raiz, "b");
    for (const char* n : {"b1", "b2", "b3"}) hijos.push_back(t->Items->AddChild(b, n));
  }
  void TearDown() override {
    delete f;
    TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  // Renames through the tree's own in-place editor, as the user does.
  void Renombra(TTreeNode* n, const char* texto) {
    wxTextCtrl* ed = t->EditLabel(n->GetId());
    ASSERT_NE(ed, nullptr);
    ed->SetValue(texto);
    t->EndEditLabel(n->GetId(), false);
  }
  TForm_PruebaTreeView* f = nullptr;
  TTreeView* t = nullptr;
  TTreeNode *raiz = nullptr, *a = nullptr, *b = nullptr;
  std::vector<TTreeNode*> hijos;
  std::string exe_antes;
};

TEST_F(TreeView, NodesUnderTheHiddenRoot) {
  EXPECT_EQ((int)raiz->Count, 5);
  EXPECT_EQ((int)b->Count, 3);
  EXPECT_STREQ(((DString)raiz->Text).c_str(), "");
  EXPECT_EQ((DString)b->Text, "b");
  EXPECT_TRUE(raiz->isHidenRootNode());
  EXPECT_FALSE(a->isHidenRootNode());
  raiz->Expand(false);  // refused quietly
  EXPECT_EQ(t->Items->GetFirstNode(), raiz);

  // Navigation.
  EXPECT_EQ(raiz->getFirstChild(), a);
  EXPECT_EQ(a->GetNext(), b);
  EXPECT_EQ(b->GetNext(), nullptr);
  EXPECT_EQ(raiz->GetNext(), nullptr);
  EXPECT_EQ(hijos[0]->GetPrev(), b);
  EXPECT_EQ(hijos[2]->GetPrev(), hijos[1]);
  EXPECT_EQ(b->IndexOf(hijos[2]), 2);
  EXPECT_EQ(b->IndexOf(a), -1);
  EXPECT_EQ(a->getFirstChild(), nullptr);

  // Selection: a single node reads back.
  t->UnselectAll();
  EXPECT_EQ((TTreeNode*)t->Selected, nullptr);
  t->Selected = hijos[1];
  EXPECT_EQ((TTreeNode*)t->Selected, hijos[1]);
  EXPECT_TRUE((bool)hijos[1]->Selected);
  EXPECT_EQ((int)t->SelectionCount, 1);
  EXPECT_EQ(t->Selections[0], hijos[1]);
  EXPECT_EQ(t->Selections[1], nullptr);
  b->ImageIndex = 4;
  EXPECT_EQ((int)b->ImageIndex, 4);
  EXPECT_EQ(t->GetItemImage(b->GetId(), wxTreeItemIcon_Selected), 4);

  // Deleting children deletes their nodes.
  b->DeleteChildren();
  EXPECT_EQ((int)raiz->Count, 2);
  t->Items->Clear();
  EXPECT_EQ(t->Items->GetFirstNode(), nullptr);
}

TEST_F(TreeView, StylesFollowReadOnlyAndMultiSelect) {
  EXPECT_EQ(t->GetWindowStyleFlag() & 0x0A29, 0x0A09);
  TTreeView& s = f->C<TTreeView>("Sin");
  EXPECT_EQ(s.GetWindowStyleFlag() & 0x0A29, 0x0829);
  // ReadOnly is only stored; turning MultiSelect off re-applies it.
  s.ReadOnly = false;
  EXPECT_EQ(s.GetWindowStyleFlag() & 0x0A29, 0x0829);
  s.MultiSelect = false;
  EXPECT_EQ(s.GetWindowStyleFlag() & 0x0A29, 0x0A09);
}

TEST_F(TreeView, LabelEditingAsksTheFormAndRefusesEmptyNames) {
  f->Show();
  t->Expand(b->GetId());
  // ReadOnly set after creation vetoes before the handler is asked.
  t->ReadOnly = true;
  EXPECT_EQ(t->EditLabel(a->GetId()), nullptr);
  EXPECT_EQ(f->editando, 0);
  t->ReadOnly = false;
  f->permite = false;
  EXPECT_EQ(t->EditLabel(a->GetId()), nullptr);
  EXPECT_EQ(f->editando, 1);
  f->permite = true;

  Renombra(hijos[0], "first");
  EXPECT_EQ(f->editados, std::vector<std::string>{"first"});
  EXPECT_EQ((DString)hijos[0]->Text, "first");
  // An emptied label fires nothing and keeps the node's text.
  Renombra(a, "");
  EXPECT_EQ(f->editados.size(), 1u);
  EXPECT_EQ((DString)a->Text, "a");
  // A cancelled edit fires nothing either.
  wxTextCtrl* ed = t->EditLabel(b->GetId());
  ASSERT_NE(ed, nullptr);
  ed->SetValue("never");
  t->EndEditLabel(b->GetId(), true);
  EXPECT_EQ(f->editados.size(), 1u);
  EXPECT_EQ((DString)b->Text, "b");
}

TEST_F(TreeView, TheDropOfADragReportsWhereItLanded) {
  f->Show();
  for (int i = 0; i < 5; i++) {
    wxMilliSleep(10);
    wxYield();
  }
  TListBox& destino = f->C<TListBox>("Destino");
  auto suelta = [&](TTreeNode* sobre, wxPoint cliente) {
    wxTreeEvent e(wxEVT_TREE_END_DRAG, t, sobre ? sobre->GetId() : wxTreeItemId());
    e.SetPoint(cliente);
    t->GetEventHandler()->ProcessEvent(e);
  };
  const wxRect ra = [&] {
    wxRect r;
    t->GetBoundingRect(a->GetId(), r);
    return r;
  }();
  suelta(a, ra.GetPosition() + wxPoint(2, 2));
  EXPECT_EQ(f->soltado, static_cast<TvclObject*>(t));
  EXPECT_EQ(f->sx, ra.x + 2);

  // Onto a list box of the form: the list box, in its own coordinates.
  const wxPoint sobre_panel = t->ScreenToClient(destino.ClientToScreen(wxPoint(15, 25)));
  suelta(nullptr, sobre_panel);
  EXPECT_EQ(f->soltado, static_cast<TvclObject*>(static_cast<TControl*>(&destino)));
  EXPECT_EQ(f->sx, 15);
  EXPECT_EQ(f->sy, 25);
  // Where the form has no control: none.
  suelta(nullptr, t->ScreenToClient(f->ClientToScreen(wxPoint(480, 280))));
  EXPECT_EQ(f->soltado, nullptr);
  EXPECT_EQ(f->soltados, 3);
}
