/*
 * Asks for a short text, from the installed script when there is one and otherwise from a modal
 * wxTextEntryDialog. The script is looked at first, so it answers without a GUI and on any thread.
 */
#include "forms/wx/dialogo_input.h"

#include <wx/app.h>
#include <wx/textdlg.h>
#include <wx/thread.h>

#include <atomic>

namespace {

std::atomic<TGuionDialogInput> guion{nullptr};
std::atomic<void*> contexto_guion{nullptr};

wxString Wx_Input(const char* s) { return wxString::FromUTF8(s ? s : ""); }

}  // namespace

void Execute_Dialog_Input_Guion(TGuionDialogInput g, void* contexto) {
  // Stored before the function, so a thread that sees the new script also finds its context.
  contexto_guion = contexto;
  guion = g;
}

bool Execute_Dialog_Input(const char* texto, const char* titulo, DString& valor) {
  if (TGuionDialogInput g = guion.load())
    return g(contexto_guion.load(), texto ? texto : "", titulo ? titulo : "", valor);
  // Windows only exist on the toolkit's main thread.
  if (!wxTheApp || !wxThread::IsMain()) return false;
  wxTextEntryDialog d(nullptr, Wx_Input(texto), Wx_Input(titulo), Wx_Input(valor.c_str()), wxOK | wxCANCEL | wxCENTRE);
  d.SetName("Dialog_Input");
  if (d.ShowModal() != wxID_OK) return false;
  valor = d.GetValue().utf8_str().data();
  return true;
}
