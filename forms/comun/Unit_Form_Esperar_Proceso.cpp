#include "forms/comun/Unit_Form_Esperar_Proceso.h"

#include <atomic>

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/thread.h>

namespace {
wxString Wx_Proceso(const char* s) { return wxString::FromUTF8(s ? s : ""); }
}  // namespace

namespace {
// Windows only exist on the toolkit's main thread and once the toolkit has started; without
// them the runner waits for the job itself.
bool HayGUI() { return wxTheApp && wxThread::IsMain(); }
}  // namespace

int FuncMessageBoxProcesosLentosWX(void*, const char* texto, const char* titulo, int flags, int,
                                   TCallbackVarno*) {
  return Application_MessageBox(texto, titulo, flags);
}

namespace {
std::atomic<TGuionMessageBox> guion_caja{nullptr};
std::atomic<void*> contexto_guion_caja{nullptr};
}  // namespace

void Application_MessageBox_Guion(TGuionMessageBox guion, void* contexto) {
  contexto_guion_caja = contexto;
  guion_caja = guion;
}

int Application_MessageBox(const char* texto, const char* titulo, int flags) {
  if (TGuionMessageBox g = guion_caja.load())
    return g(contexto_guion_caja.load(), texto ? texto : "", titulo ? titulo : "", flags);
  if (!HayGUI()) return 0;
  long estilo;
  switch (flags & 0x0F) {
    case 1:
      estilo = wxOK | wxCANCEL;
      break;
    case 3:
      estilo = wxYES_NO | wxCANCEL;
      break;
    case 4:
      estilo = wxYES_NO;
      break;
    default:
      estilo = wxOK;
  }
  switch (flags & 0xF0) {
    case 16:
      estilo |= wxICON_ERROR;
      break;
    case 32:
      estilo |= wxICON_QUESTION;
      break;
    case 48:
      estilo |= wxICON_WARNING;
      break;
    case 64:
      estilo |= wxICON_INFORMATION;
      break;
  }
  // Modal to the main window and in front of it, also when it shows before the window does
  // (the start-up's list of files that could not be read).
  wxWindow* padre = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  wxGenericMessageDialog d(padre, Wx_Proceso(texto), Wx_Proceso(titulo), estilo);
  // The box makes its window when it shows: kept above and raised once it is there.
  d.Bind(wxEVT_INIT_DIALOG, [&d](wxInitDialogEvent& e) {
    e.Skip();
    d.SetWindowStyleFlag(d.GetWindowStyleFlag() | wxSTAY_ON_TOP);
    d.Raise();
  });
  // Escape and the window's close box of a yes/no question answer no: the toolkit would
  // press the affirmative button, and "Delete the file?" would delete it.
  if ((flags & 0x0F) == 4) d.SetEscapeId(wxID_NO);
  switch (d.ShowModal()) {
    case wxID_OK:
      return 1;
    case wxID_CANCEL:
      return (flags & 0x0F) == 4 ? 7 : 2;
    case wxID_YES:
      return 6;
    case wxID_NO:
      return 7;
  }
  return 0;
}
