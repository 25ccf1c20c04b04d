// The search box of a tool bar from its layout: Return and the button run the viewer's search
// with the typed text, nothing without a viewer, and the button's panel is
// raised in the highlight colour while the mouse is over the box.
#include "forms/wx/frame_edit_search_button.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/visor_aparte.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::string> busquedas;

bool Anota(TVisor_Varnoxis&, const TPuntoCoord&, Vector<TStringNomFitx>&, bool&, float, const char* param,
           TRectCoord&) {
  busquedas.push_back(param ? param : "");
  return false;
}

}  // namespace

TEST(TFrame_EditSearchButton, ReturnAndTheButtonRunTheSameSearch) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  auto* marco = new wxFrame(nullptr, wxID_ANY, "buscar");
  auto* caja = new TFrame_EditSearchButton(marco);
  ASSERT_NE(caja->EditSearch, nullptr) << "no layout read";
  ASSERT_NE(caja->BotBuscarD, nullptr);
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  const auto antes = TEnlacesVisor::buscar_proximidad;
  TEnlacesVisor::Enlaza_Buscar_Proximidad(Anota);
  busquedas.clear();
  caja->EditSearch->ChangeValue("Girona");
  auto Return = [&] {
    wxKeyEvent k(wxEVT_KEY_DOWN);
    k.m_keyCode = WXK_RETURN;
    k.SetEventObject(caja->EditSearch);
    caja->EditSearch->GetEventHandler()->ProcessEvent(k);
  };
  auto Boton = [&] {
    wxCommandEvent c(wxEVT_BUTTON, caja->BotBuscarD->GetId());
    c.SetEventObject(caja->BotBuscarD);
    caja->BotBuscarD->GetEventHandler()->ProcessEvent(c);
  };
  Return();
  Boton();
  EXPECT_TRUE(busquedas.empty());  // no viewer yet
  caja->visor = propio.get();
  Return();
  Boton();
  EXPECT_EQ(busquedas, (std::vector<std::string>{"Girona", "Girona"}));
  // Any other key is the text box's.
  wxKeyEvent a(wxEVT_KEY_DOWN);
  a.m_keyCode = 'A';
  a.SetEventObject(caja->EditSearch);
  caja->EditSearch->GetEventHandler()->ProcessEvent(a);
  EXPECT_EQ(busquedas.size(), 2u);

  caja->color_resalte = TColorIG(0x0000ff);
  caja->Activa_Sel();
  EXPECT_EQ(caja->Panel->GetBackgroundColour(), wxColour(255, 0, 0));
  EXPECT_EQ((int)caja->Panel->Bevel, 2) << "raised";
  caja->Activa_Sel();  // moving over it keeps the highlight
  EXPECT_TRUE(caja->Seleccionado());
  caja->Desactiva_Sel();
  EXPECT_EQ(caja->Panel->GetBackgroundColour(), caja->GetBackgroundColour());
  EXPECT_EQ((int)caja->Panel->Bevel, 0) << "flat again";
  TEnlacesVisor::Enlaza_Buscar_Proximidad(antes);
  marco->Destroy();
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}
