/*
 * Asks a modal question with an icon, buttons chosen by flags and a check box, and turns the
 * pressed button into an answer number. One dialog object serves many questions, so Ejecuta
 * refills title, text, icon, buttons and check state before it shows the window. Ejecuta2 wraps
 * that call with a setting kept per name and can answer without opening anything.
 * Form_MessageBox_Check_Ejecuta2 is the shortcut to the shared dialog.
 */
#include "forms/comun/Unit_Form_MessageBox_Check.h"

#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/thread.h>

#include <vector>

#include "MotorVarno/config/idioma_gps.h"

namespace {
wxString Wx_Check(const char* s) { return wxString::FromUTF8(s ? s : ""); }

// The caption of a button: the language's when it has one.
wxString Boton(int n, const char* defecto) {
  // The tests run in this order so that a missing language or entry is never read; an empty text
  // also falls back to defecto.
  if (PtrIdiomaDef && PtrIdiomaDef->Windows.Existe(n) && PtrIdiomaDef->Windows[n].strlen())
    return Wx_Check(PtrIdiomaDef->Windows[n].c_str());
  return Wx_Check(defecto);
}

int Respuesta(int id) {
  switch (id) {
    case wxID_OK: return 1;
    case wxID_CANCEL: return 2;
    case wxID_YES: return 6;
    case wxID_NO: return 7;
    default: return 0;
  }
}
}  // namespace

TForm_MessageBox_Check::TForm_MessageBox_Check(wxWindow* padre)
    : wxDialog(padre, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxCAPTION, "Form_MessageBox_Check") {
  wxBoxSizer* s = new wxBoxSizer(wxVERTICAL);
  wxBoxSizer* fila = new wxBoxSizer(wxHORIZONTAL);
  icono = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
  label_texto = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, "LabelTexto");
  fila->Add(icono, 0, wxALL, 8);
  fila->Add(label_texto, 1, wxALL | wxEXPAND, 8);
  check_box = new wxCheckBox(this, wxID_ANY, "Show this message again", wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "CheckBox");
  sizer_botones = new wxBoxSizer(wxHORIZONTAL);
  s->Add(fila, 1, wxEXPAND);
  s->Add(check_box, 0, wxLEFT | wxRIGHT, 8);
  s->Add(sizer_botones, 0, wxALL | wxALIGN_RIGHT, 8);
  // Not fitted yet: the size depends on the text and buttons, which Ejecuta sets for each
  // question.
  SetSizer(s);
  // Closing the box counts as cancel when it has that button, else as the only answer.
  SetEscapeId(wxID_ANY);
}

void TForm_MessageBox_Check::Botones(int flags) {
  // Deletes the buttons of the previous question too. Left in place they would pile up, and
  // FindWindow could return an old one with the same id.
  sizer_botones->Clear(true);
  struct B {
    int id, texto;
    const char* defecto;
  };
  std::vector<B> bs;
  // Only the low four bits choose buttons: 36 is 4 (Yes/No) plus 32 (question icon). The
  // affirmative button goes first in each set, because front() becomes the default below.
  switch (flags & 0x0F) {
    case 1: bs = {{wxID_OK, 0, "&OK"}, {wxID_CANCEL, 1, "&Cancel"}}; break;
    case 3: bs = {{wxID_YES, 7, "&Yes"}, {wxID_NO, 8, "&No"}, {wxID_CANCEL, 1, "&Cancel"}}; break;
    case 4: bs = {{wxID_YES, 7, "&Yes"}, {wxID_NO, 8, "&No"}}; break;
    default: bs = {{wxID_OK, 0, "&OK"}}; break;
  }
  for (const B& b : bs) {
    wxButton* w = new wxButton(this, b.id, Boton(b.texto, b.defecto));
    w->Bind(wxEVT_BUTTON, &TForm_MessageBox_Check::Pulsado, this);
    sizer_botones->Add(w, 0, wxLEFT, 6);
  }
  SetAffirmativeId(bs.front().id);
  // Enter presses the first button, wherever the focus is: never the check box.
  if (auto* primero = wxDynamicCast(FindWindow(bs.front().id), wxButton)) {
    primero->SetDefault();
    primero->SetFocus();
  }
}

// The button's id is the modal result, which Ejecuta receives from ShowModal.
void TForm_MessageBox_Check::Pulsado(wxCommandEvent& e) { EndModal(e.GetId()); }

int TForm_MessageBox_Check::Ejecuta(const char* texto, const char* titulo, int flags, bool& check, bool grande) {
  // Without a GUI, or off the main thread, the answer is 0 and check keeps the caller's value.
  if (!wxTheApp || !wxThread::IsMain()) return 0;
  SetTitle(Wx_Check(titulo));
  label_texto->SetLabel(Wx_Check(texto));
  // Wrap breaks the text the label holds now, so it must follow SetLabel.
  label_texto->Wrap(grande ? 640 : 360);
  wxArtID art;
  switch (flags & 0xF0) {
    case 16: art = wxART_ERROR; break;
    case 32: art = wxART_QUESTION; break;
    case 48: art = wxART_WARNING; break;
    case 64: art = wxART_INFORMATION; break;
  }
  // Icon bits outside the four cases leave art empty; the hidden bitmap then takes no room in the
  // row.
  icono->SetBitmap(art.empty() ? wxNullBitmap : wxArtProvider::GetBitmap(art, wxART_MESSAGE_BOX));
  icono->Show(!art.empty());
  Botones(flags);
  check_box->SetValue(check);
  GetSizer()->SetSizeHints(this);
  Fit();
  CentreOnScreen();
  if (wxWindow* b = FindWindow(GetAffirmativeId())) b->SetFocus();
  int id = ShowModal();
  // Read however the box was closed, so a cancelled question also returns the state of the check
  // box.
  check = check_box->GetValue();
  // Escape or the close box: cancel when offered, else the single button's answer.
  if (id != wxID_OK && id != wxID_CANCEL && id != wxID_YES && id != wxID_NO) id = wxID_CANCEL;
  if (id == wxID_CANCEL && !FindWindow(wxID_CANCEL)) id = GetAffirmativeId();
  return Respuesta(id);
}

int TForm_MessageBox_Check::Ejecuta2(const char* texto, const char* titulo, int flags, const char* nombre,
                                     bool grande) {
  // Callers that pass a null or empty name share the bare key "MessageCheck_", and with it one
  // setting.
  DString clave("MessageCheck_");
  clave << (nombre ? nombre : "");
  bool mostrar = Ajuste_Bool("Windows", clave.c_str(), true);
  if (!mostrar) return flags >= 0 && flags <= 4 ? 6 : 1;
  // mostrar is true here, so the box opens ticked and comes back as the user left it. If no window
  // can open it stays true, and 1 is stored.
  const int r = Ejecuta(texto, titulo, flags, mostrar, grande);
  Ajuste_Set_Int("Windows", clave.c_str(), mostrar ? 1 : 0);
  return r;
}

int Form_MessageBox_Check_Ejecuta2(const char* texto, const char* titulo, int flags, const char* nombre, bool grande) {
  return Form_MessageBox_Check().Ejecuta2(texto, titulo, flags, nombre, grande);
}

TForm_MessageBox_Check& Form_MessageBox_Check() {
  static TForm_MessageBox_Check* f = nullptr;
  // The dialog is built before Ejecuta can test the thread, so the first call must already be on
  // the main one.
  if (!f) f = new TForm_MessageBox_Check(nullptr);
  return *f;
}
