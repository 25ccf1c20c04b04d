// The choice dialog from its layout: one radio button per choice inside the question's group,
// the asked one preselected; OK answers the button left checked and does nothing while none
// is; cancel leaves the index as it came; the engine's question reaches it through its hook.
#include "forms/wx/Unit_Form_Pregunta_Radios.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/radiobut.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

// What a click on a radio button does: it checks and tells.
void Marca_Radio(wxRadioButton* r) {
  r->SetValue(true);
  wxCommandEvent ev(wxEVT_RADIOBUTTON, r->GetId());
  ev.SetEventObject(r);
  ev.SetInt(1);
  r->ProcessWindowEvent(ev);
}

void Pulsa_Radios(wxWindow* b) {
  wxCommandEvent ev(wxEVT_BUTTON, b->GetId());
  ev.SetEventObject(b);
  b->ProcessWindowEvent(ev);
}

TEST(FormPreguntaRadios, EveryChoiceIsARadioAndTheCheckedOneIsAnswered) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  Vector<DString> opciones(3, 3);
  for (const char* t : {"union", "difference", "intersection"}) opciones.Anyade(DString(t));
  struct Caso {
    int resultado;  // the dialog's answer
    int inicial;    // preselected
    int marca;      // the radio the user checks (-1 none)
    bool respuesta;
    int elegido;
  } casos[] = {
      {TForm_Pregunta_Radios::kAceptar, 0, 2, true, 2},
      {TForm_Pregunta_Radios::kAceptar, 1, -1, true, 1},
      {TForm_Pregunta_Radios::kAceptar, 7, -1, true, 0},  // the engine asks the first
      {TForm_Pregunta_Radios::kCancelar, 1, 2, false, 1},
      {0, 2, 0, false, 2},  // closed with the window's box
  };
  Enlaza_Pregunta_Radios(Pregunta_Radios_Form);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.inicial);
    std::string vistos, titulo, pregunta, botones;
    wxWindow* padre = nullptr;
    TForm::Encola_Resultado_Modal(c.resultado, [&](TForm& t) {
      auto& f = static_cast<TForm_Pregunta_Radios&>(t);
      for (int i = 0; i < f.Numero_Radios(); i++)
        vistos += f.Radio(i)->GetLabel().ToStdString() + (f.Radio(i)->GetValue() ? "+ " : "- ");
      titulo = f.GetTitle().ToStdString();
      pregunta = DString(f.RadioGroup->Caption).c_str();
      botones = f.BotOk->GetLabel().ToStdString() + "|" + f.BotCancel->GetLabel().ToStdString();
      padre = f.Radio(0)->GetParent();
      if (c.marca >= 0) Marca_Radio(f.Radio(c.marca));
      EXPECT_EQ(padre, static_cast<wxWindow*>(f.RadioGroup));
    });
    int elegido = c.inicial;
    // Through the engine's hook, as the commands ask.
    EXPECT_EQ(Pregunta_Radios(opciones, elegido, "Varnoxis", "Which one?"), c.respuesta);
    EXPECT_EQ(elegido, c.elegido);
    std::string esperado;
    const char* n[] = {"union", "difference", "intersection"};
    const int pre = c.inicial >= 0 && c.inicial < 3 ? c.inicial : 0;
    for (int i = 0; i < 3; i++) esperado += std::string(n[i]) + (i == pre ? "+ " : "- ");
    EXPECT_EQ(vistos, esperado);
    EXPECT_EQ(titulo, "Varnoxis");
    EXPECT_EQ(pregunta, "Which one?");
    EXPECT_EQ(botones, "&OK|&Cancel");
  }
  TForm::Vacia_Resultados_Modales();
  // Unbound, every question is cancelled.
  Enlaza_Pregunta_Radios(nullptr);
  int elegido = 1;
  EXPECT_FALSE(Pregunta_Radios(opciones, elegido, "", ""));
  EXPECT_EQ(elegido, 1);
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

// A real modal run, asked with no choice preselected: OK with nothing checked keeps the dialog open; once a choice is checked
// it ends the dialog with that choice. A second run on the same dialog rebuilds the choices.
TEST(FormPreguntaRadios, OkWaitsForAChoiceInARealModalRun) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TForm::Vacia_Resultados_Modales();
  auto* f = new TForm_Pregunta_Radios(nullptr);
  Vector<DString> opciones(2, 2);
  opciones.Anyade(DString("split here"));
  opciones.Anyade(DString("split at every stop"));
  bool seguia_abierto = false, ninguna = false;
  wxTheApp->CallAfter([&] {
    ninguna = f->Seleccion() < 0;
    Pulsa_Radios(f->BotOk);  // nothing checked yet
    seguia_abierto = f->IsModal();
    Marca_Radio(f->Radio(1));
    Pulsa_Radios(f->BotOk);
  });
  int elegido = -1;
  EXPECT_TRUE(f->Ejecuta(opciones, elegido, "Split", "How?"));
  EXPECT_TRUE(ninguna);
  EXPECT_TRUE(seguia_abierto);
  EXPECT_EQ(elegido, 1);
  EXPECT_EQ(f->Numero_Radios(), 2);
  // Cancel through its layout's modal result, index untouched.
  opciones.Anyade(DString("third"));
  wxTheApp->CallAfter([&] { Pulsa_Radios(f->BotCancel); });
  elegido = 0;
  EXPECT_FALSE(f->Ejecuta(opciones, elegido, "Split", "How?"));
  EXPECT_EQ(elegido, 0);
  EXPECT_EQ(f->Numero_Radios(), 3);
  f->Destroy();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

}  // namespace
