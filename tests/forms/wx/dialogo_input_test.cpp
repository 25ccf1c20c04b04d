// The text entry as a real window on the test's display, and answered by a script.
#include "forms/wx/dialogo_input.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/timer.h>

#include <functional>
#include <string>

#include "EntornoWx.h"

namespace {

using varno_test::Sonda;

wxTextEntryDialog* Dialogo() {
  for (wxWindow* w : wxTopLevelWindows) {
    auto* d = dynamic_cast<wxTextEntryDialog*>(w);
    if (d && d->IsModal()) return d;
  }
  return nullptr;
}

}  // namespace

TEST(DialogInput, OkGivesTheTypedTextAndCancelKeepsTheValue) {
  VARNO_REQUIRE_WX();
  struct Caso {
    int boton;
    bool resultado;
    const char* valor;
  } casos[] = {{wxID_OK, true, "Coll d\xc3\xa9 Pal"}, {wxID_CANCEL, false, "start"}};
  for (const Caso& c : casos) {
    std::string titulo, pregunta, inicial;
    Sonda sonda([&] {
      wxTextEntryDialog* d = Dialogo();
      if (!d) return false;
      titulo = d->GetTitle().utf8_str().data();
      inicial = d->GetValue().utf8_str().data();
      d->SetValue(wxString::FromUTF8("Coll d\xc3\xa9 Pal"));
      d->EndModal(c.boton);
      return true;
    });
    DString valor("start");
    EXPECT_EQ(Execute_Dialog_Input("Waypoint name", "Varnoxis", valor), c.resultado);
    EXPECT_TRUE(sonda.hecho);
    EXPECT_EQ(titulo, "Varnoxis");
    EXPECT_EQ(inicial, "start");
    EXPECT_STREQ(valor.c_str(), c.valor);
  }
}

TEST(DialogInput, AScriptAnswersWithoutAWindow) {
  std::string visto;
  Execute_Dialog_Input_Guion(
      [](void* c, const char* texto, const char* titulo, DString& valor) {
        *static_cast<std::string*>(c) = std::string(texto) + "|" + titulo + "|" + valor.c_str();
        valor = "42";
        return true;
      },
      &visto);
  DString valor("7");
  EXPECT_TRUE(Execute_Dialog_Input("Count", "Varnoxis", valor));
  EXPECT_STREQ(valor.c_str(), "42");
  EXPECT_EQ(visto, "Count|Varnoxis|7");
  Execute_Dialog_Input_Guion(nullptr, nullptr);
}
