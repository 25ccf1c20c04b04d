// The page control of a layout on the test's display: tab texts, page changes with a veto
// from the form, removing pages and attaching a sheet made in code.
#include "forms/wx/wx_vcl_PageControl.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/wx/EntornoWx.h"
#include "forms/wx/wx_vcl_Form.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

class TForm_PruebaPaginas : public TForm {
 public:
  TForm_PruebaPaginas() {
    scale = 0;
    Create_wx();
  }
  void DeclareControls() override {
    DECLARA_EVENTO_VCL(TForm_PruebaPaginas, PaginasChanging);
    DECLARA_EVENTO_VCL(TForm_PruebaPaginas, PaginasChange);
  }
  void PaginasChanging(TvclObject*, bool& allow) {
    log.push_back("changing");
    allow = permite;
  }
  void PaginasChange(TvclObject*) { log.push_back("change"); }
  std::vector<std::string> log;
  bool permite = true;
};

class PageControl : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    f = new TForm_PruebaPaginas;
    pc = f->Control<TPageControl>("Paginas");
    ASSERT_NE(pc, nullptr) << "no layout read";
    f->Show();
  }
  void TearDown() override {
    delete f;
    TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  TForm_PruebaPaginas* f = nullptr;
  TPageControl* pc = nullptr;
  std::string exe_antes;
};

TEST_F(PageControl, PagesFromTheLayoutAndTheirTabTexts) {
  ASSERT_EQ((int)pc->PageCount, 3);
  TTabSheet* general = pc->Pages[0];
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(pc->GetPageText(1), "Avanzado");
  general->Caption = "General settings";
  EXPECT_EQ(pc->GetPageText(0), "General settings");
  EXPECT_EQ(pc->Pages[3], nullptr);
  EXPECT_EQ(pc->Pages[-1], nullptr);
  EXPECT_EQ(general->Get_PageControl(), pc);
  // The label is the first sheet's.
  EXPECT_EQ(f->Control<TLabel>("Nota")->GetParent(), static_cast<wxWindow*>(general));
  EXPECT_EQ(pc->GetActivePageIndex(), 0);
  EXPECT_EQ((TTabSheet*)pc->ActivePage, general);
}

TEST_F(PageControl, OnChangingMayKeepThePage) {
  pc->SetActivePageIndex(0);  // already there: no events
  EXPECT_TRUE(f->log.empty());
  f->permite = false;
  pc->SetActivePageIndex(1);
  EXPECT_EQ(pc->GetActivePageIndex(), 0);
  EXPECT_EQ(f->log, std::vector<std::string>{"changing"});
  f->log.clear();
  f->permite = true;
  pc->SetActivePageIndex(2);
  EXPECT_EQ(pc->GetActivePageIndex(), 2);
  EXPECT_EQ(f->log, (std::vector<std::string>{"changing", "change"}));
}

TEST_F(PageControl, RemovingAndAttachingSheets) {
  TTabSheet* segunda = pc->Pages[1];
  pc->SetActivePageIndex(1);
  ASSERT_EQ(pc->GetActivePageIndex(), 1);
  EXPECT_EQ(pc->RemovePage(segunda), 1);
  EXPECT_EQ(pc->GetActivePageIndex(), 0);
  EXPECT_EQ((int)pc->PageCount, 2);
  EXPECT_EQ(pc->RemovePage(segunda), -1);
  EXPECT_EQ(pc->GetPageIndex(segunda), -1);

  // A sheet made in code shows "!!!!" until its caption is set, and joins the form's controls.
  auto* nueva = new TTabSheet;
  nueva->PageControl = pc;
  ASSERT_EQ((int)pc->PageCount, 3);
  EXPECT_EQ(pc->GetPageText(2), "!!!!");
  nueva->Caption = "Extra";
  EXPECT_EQ(pc->GetPageText(2), "Extra");
  EXPECT_EQ(nueva->form, static_cast<TwxVCLform*>(f));
  EXPECT_EQ((TControl*)nueva->Parent, static_cast<TControl*>(pc));
  // A sheet that is no page has no tab to name.
  auto* suelta = new TTabSheet;
  suelta->Caption = "nowhere";
  EXPECT_EQ(suelta->Get_PageControl(), nullptr);
  delete suelta;
}

TEST_F(PageControl, UI_AClickOnATabAsksOnChangingToo) {
  for (int i = 0; i < 3; i++) {
    wxMilliSleep(10);
    wxYield();
  }
  // A point of the second tab, found by the notebook's own hit test.
  wxPoint tab(-1, -1);
  for (int y = 2; y < 40 && tab.x < 0; y += 2)
    for (int x = 2; x < 300 && tab.x < 0; x += 2)
      if (pc->HitTest(wxPoint(x, y)) == 1) tab = wxPoint(x, y);
  if (tab.x < 0) GTEST_SKIP() << "the notebook gives no tab positions";
  wxUIActionSimulator sim;
  f->permite = false;
  sim.MouseMove(pc->ClientToScreen(tab));
  sim.MouseClick();
  for (int i = 0; i < 50 && f->log.empty(); i++) {
    wxMilliSleep(5);
    wxYield();
  }
  EXPECT_EQ(f->log, std::vector<std::string>{"changing"});
  EXPECT_EQ(pc->GetActivePageIndex(), 0);
}
