// The search bar's steps follow the matches its host reports, and the about box closes on
// any key.
#include "forms/wx/Unit_Frame_Buscar_String.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/frame.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/wx/Unit_Form_YoAbout.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

struct Anfitrion {
  int matches = 0;
  long long columnas = -1;
};

TEST(FrameBuscarString, TheStepsFollowTheMatchesTheHostReports) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  auto* ventana = new wxFrame(nullptr, wxID_ANY, "search");
  auto* f = new TFrame_Buscar_String(ventana);
  ASSERT_NE(f->ButtonSiguiente, nullptr);
  ASSERT_NE(f->ButtonAnterior, nullptr);
  Anfitrion h;
  f->datos = &h;
  f->fn_texto = [](void* d, const DString&, int& numero, int& encontrado, bool, long long columnas) {
    static_cast<Anfitrion*>(d)->columnas = columnas;
    numero = static_cast<Anfitrion*>(d)->matches;
    encontrado = numero > 0;
  };
  f->fn_siguiente = [](void*, int paso, int& n) { n += paso; };
  f->Init("Search", {DString("Name"), DString("Date")});
  EXPECT_FALSE(f->ButtonSiguiente->IsEnabled());
  EXPECT_FALSE(f->ButtonAnterior->IsEnabled());
  struct Caso {
    int matches, pasos;
    bool siguiente, anterior;
  };
  const Caso casos[] = {
      {3, 0, true, false}, {3, 1, true, true}, {3, 2, false, true}, {1, 0, false, false}, {0, 0, false, false},
  };
  for (const Caso& k : casos) {
    h.matches = k.matches;
    f->Busca();
    for (int i = 0; i < k.pasos; i++) f->ButtonSiguienteClick(nullptr);
    EXPECT_EQ(f->actual, k.matches ? 1 + k.pasos : 0);
    EXPECT_EQ(f->ButtonSiguiente->IsEnabled(), k.siguiente) << k.matches << " at " << f->actual;
    EXPECT_EQ(f->ButtonAnterior->IsEnabled(), k.anterior) << k.matches << " at " << f->actual;
  }

  // The ticked columns go to the host as a mask, bit i for entry i modulo 64; all ticked
  // is every column.
  ASSERT_NE(f->CheckListBoxCampos, nullptr);
  std::vector<DString> nombres = {DString("Name"), DString(""), DString("Date")};
  for (int i = 0; i < 67; i++) nombres.push_back(DString(("C" + std::to_string(i)).c_str()));
  f->Init("Search", nombres);
  ASSERT_EQ(f->CheckListBoxCampos->GetCount(), 69u) << "empty names are skipped";
  f->Busca();
  EXPECT_EQ(h.columnas, 0);
  for (unsigned i = 0; i < 69; i++) f->CheckListBoxCampos->Check(i, i == 1 || i == 66);
  EXPECT_EQ(h.columnas, 0) << "ticking searches nothing by itself";
  f->Busca();
  EXPECT_EQ(h.columnas, (1ll << 1) | (1ll << 2));
  EXPECT_EQ(f->LeeMaskCampos(), h.columnas);
  ventana->Destroy();
  TStringNomFitx::Set_this_Path_Exe(exe.empty() ? "" : (exe + "/x").c_str());
}

TEST(FormYoAbout, AnyKeyClosesTheBox) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  for (int tecla : {(int)'A', (int)WXK_ESCAPE, (int)WXK_F5, (int)WXK_SPACE}) {
    auto* f = new TForm_YoAbout;
    f->ModalResult = 0;
    f->Show();
    ASSERT_TRUE(f->IsShown());
    wxKeyEvent e(wxEVT_CHAR_HOOK);
    e.m_keyCode = tecla;
    e.SetEventObject(f);
    f->GetEventHandler()->ProcessEvent(e);
    EXPECT_FALSE(f->IsShown()) << tecla;
    EXPECT_EQ((int)f->ModalResult, 1) << tecla;
    delete f;
  }
  TStringNomFitx::Set_this_Path_Exe(exe.empty() ? "" : (exe + "/x").c_str());
}

}  // namespace
