// The choice dialog from its layout: one radio button per choice with the asked one
// preselected; OK answers the button left checked, cancel leaves the index as it came; the
// engine's question reaches it through its hook.
#include "forms/wx/Unit_Form_Pregunta_Radios.h"

#include <gtest/gtest.h>
#include <wx/radiobut.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "support/TestSupport.h"

namespace {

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
      {TForm_Pregunta_Radios::kAceptar, 7, -1, true, 0},  // out of range: the first
      {TForm_Pregunta_Radios::kCancelar, 1, 2, false, 1},
      {0, 2, 0, false, 2},  // closed with the window's box
  };
  Enlaza_Pregunta_Radios(Pregunta_Radios_Form);
  TForm_Pregunta_Radios& f = Form_Pregunta_Radios();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.inicial);
    std::string vistos;
    TForm::Encola_Resultado_Modal(c.resultado, [&](TForm&) {
      for (int i = 0; i < f.Numero_Radios(); i++)
        vistos += f.Radio(i)->GetLabel().ToStdString() + (f.Radio(i)->GetValue() ? "+ " : "- ");
      if (c.marca >= 0) f.Radio(c.marca)->SetValue(true);
    });
    int elegido = c.inicial;
    // Through the engine's hook, as the commands ask.
    EXPECT_EQ(Pregunta_Radios(opciones, elegido, "Varnoxis", "Which one?"), c.respuesta);
    EXPECT_EQ(elegido, c.elegido);
    const int pre = c.inicial >= 0 && c.inicial < 3 ? c.inicial : 0;
    std::string esperado;
    const char* n[] = {"union", "difference", "intersection"};
    for (int i = 0; i < 3; i++) esperado += std::string(n[i]) + (i == pre ? "+ " : "- ");
    EXPECT_EQ(vistos, esperado);
  }
  EXPECT_EQ(f.GetTitle().ToStdString(), "Varnoxis");
  // The buttons live in the layout's panel, under the caption.
  ASSERT_NE(f.Radio(0), nullptr);
  EXPECT_NE(f.Radio(0)->GetParent(), static_cast<wxWindow*>(&f));
  TForm::Vacia_Resultados_Modales();
  // Unbound, every question is cancelled.
  Enlaza_Pregunta_Radios(nullptr);
  int elegido = 1;
  EXPECT_FALSE(Pregunta_Radios(opciones, elegido, "", ""));
  EXPECT_EQ(elegido, 1);
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

}  // namespace
