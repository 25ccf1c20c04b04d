// The overview window's least form from its layout: activation shows it once with the view's
// number in its caption, and a new thumbnail sizes it and decides whether the frame is drawn.
#include "forms/wx/Unit_Form_Vista_Total.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "support/TestSupport.h"

namespace {

TEST(FormVistaTotal, ShowsOnceAndTakesItsThumbnail) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  auto* f = new TForm_Vista_Total;
  EXPECT_NE(f->PaintBoxTotal, nullptr);
  EXPECT_NE(f->CheckBoxAnclado, nullptr);
  f->Activa(nullptr, nullptr, nullptr, 2);
  EXPECT_TRUE(f->IsShown());
  EXPECT_TRUE(f->mostrado);
  EXPECT_TRUE(f->GetTitle().EndsWith(" #2")) << f->GetTitle();
  f->rect_total = TRectIG(0, 0, 10, 10);
  f->Activa(nullptr, nullptr, nullptr, 3);  // already shown: nothing changes
  EXPECT_TRUE(f->GetTitle().EndsWith(" #2"));
  EXPECT_EQ(f->rect_total.right, 10);

  struct Caso {
    TRectIG miniatura, visible;
    bool marco;
  };
  const Caso casos[] = {
      {{0, 0, 200, 150}, {20, 20, 60, 50}, true},
      {{0, 0, 200, 150}, {-10, -10, 400, 300}, false},  // the view shows more than the map
      {{0, 0, 200, 150}, {-10, 20, 400, 60}, true},     // wider only
  };
  for (const Caso& c : casos) {
    f->Repintate(c.miniatura, c.visible, true);
    for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
    EXPECT_EQ(f->con_marco, c.marco);
    EXPECT_EQ(f->GetClientSize(), wxSize(200, 150));
    EXPECT_FALSE(f->ocupado);
  }
  f->Repintate(casos[0].miniatura, casos[0].visible, false);
  EXPECT_FALSE(f->IsShown());
  f->Destroy();
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

}  // namespace
