// The search box of a tool bar: Return and the button run the viewer's search with the typed
// text, nothing without a viewer, and the button's panel is highlighted while the mouse is
// over the box.
#include "forms/wx/frame_edit_search_button.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "MotorVarno/visor/visor_varnoxis.h"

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
  auto* marco = new wxFrame(nullptr, wxID_ANY, "buscar");
  auto* caja = new TFrame_EditSearchButton(marco);
  TVisor_Varnoxis visor;
  const auto antes = TVisor_Varnoxis::buscar_proximidad;
  TVisor_Varnoxis::Enlaza_Buscar_Proximidad(Anota);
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
  caja->visor = &visor;
  Return();
  Boton();
  EXPECT_EQ(busquedas, (std::vector<std::string>{"Girona", "Girona"}));

  caja->color_resalte = TColorIG(0x0000ff);
  caja->Activa_Sel();
  EXPECT_EQ(caja->Panel->GetBackgroundColour(), wxColour(255, 0, 0));
  caja->Desactiva_Sel();
  EXPECT_EQ(caja->Panel->GetBackgroundColour(), caja->GetBackgroundColour());
  TVisor_Varnoxis::Enlaza_Buscar_Proximidad(antes);
  marco->Destroy();
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
}
