#pragma once
// A message box with up to four buttons of the caller's captions; it answers the button
// pressed, from 1, or -1 when the box was closed.
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TLabel;

class TForm_MessageBoxEx : public TForm {
 public:
  TForm_MessageBoxEx();
  void DeclareControls() override;
  // A null or empty caption leaves its button (and the ones after it) out; the buttons shown
  // end at the right, 104 pixels apart. Beyond five lines the text and the window grow by a
  // fifth of the text's height per line.
  int Ejecuta(const char* texto, const char* titulo, const char* b1, const char* b2, const char* b3,
              const char* b4);

  TLabel* lbText = nullptr;
  TButton* Botones[4] = {nullptr, nullptr, nullptr, nullptr};

 private:
  int izquierda[4] = {0, 0, 0, 0};  // the layout's places
  int alto_texto = 0, alto_ventana = 0;
};

// The one instance of the run, made on first use (main thread).
TForm_MessageBoxEx& Form_MessageBoxEx();
