#include "forms/wx/Unit_Form_MessageBoxEx.h"

#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_MessageBoxEx::TForm_MessageBoxEx() : TForm(nullptr) {
  scale = 0;
  Create_wx();
  for (int i = 0; i < 4; i++)
    if (Botones[i]) izquierda[i] = Botones[i]->Left;
  if (lbText) alto_texto = lbText->Height;
  alto_ventana = ClientHeight;
}

void TForm_MessageBoxEx::DeclareControls() {
  lbText = Control<TLabel>("lbText");
  const char* nombres[4] = {"Button1", "Button2", "Button3", "Button4"};
  for (int i = 0; i < 4; i++) Botones[i] = Control<TButton>(nombres[i]);
}

int TForm_MessageBoxEx::Ejecuta(const char* texto, const char* titulo, const char* b1, const char* b2,
                                const char* b3, const char* b4) {
  SetTitle(wxString::FromUTF8(titulo ? titulo : ""));
  int saltos = 0;
  for (const char* c = texto; c && *c; c++) saltos += *c == '\n';
  const int crece = saltos + 1 > 5 ? (saltos - 4) * (alto_texto / 5) : 0;
  // The text's anchors make it follow the window; the buttons keep below it.
  ClientHeight = alto_ventana + crece;
  if (lbText) lbText->SetLabel(wxString::FromUTF8(texto ? texto : ""));
  const char* textos[4] = {b1, b2, b3, b4};
  bool sigue = true;
  for (int i = 0; i < 4; i++) {
    sigue = sigue && textos[i] && *textos[i];
    if (!Botones[i]) continue;
    Botones[i]->Show(sigue);
    if (sigue) Botones[i]->SetLabel(wxString::FromUTF8(textos[i]));
  }
  int n = 0;
  while (n < 4 && textos[n] && *textos[n]) n++;
  for (int i = 0; i < n; i++)
    if (Botones[i]) Botones[i]->Left = n == 4 ? izquierda[i] : 328 - (n - 1 - i) * 104;
  RelayoutVCL();
  ModalResult = 0;
  const int r = ShowModal();
  // The layout's buttons answer 1 to 4; anything else is the window's own close.
  return r >= 1 && r <= 4 && textos[r - 1] && *textos[r - 1] ? r : -1;
}

TForm_MessageBoxEx& Form_MessageBoxEx() {
  static TForm_MessageBoxEx* f = new TForm_MessageBoxEx;
  return *f;
}
