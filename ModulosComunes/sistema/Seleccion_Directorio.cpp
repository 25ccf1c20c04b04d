#include "ModulosComunes/sistema/Seleccion_Directorio.h"

#include <wx/dirdlg.h>
#include <wx/window.h>

#include "ModulosComunes/texto/DGstring.h"

namespace {

// Interface texts are UTF-8; a text that is not is taken byte for byte as Latin-1.
wxString TextoUI(const char* s) {
  if (!s || !*s) return wxString();
  wxString r = wxString::FromUTF8(s);
  return r.empty() ? wxString(s, wxConvISO8859_1) : r;
}

// Folder names are the file system's bytes.
wxString Ruta(const char* s) { return s && *s ? wxString(s, *wxConvFileName) : wxString(); }

}  // namespace

bool SelectDirectory(wxWindow*, const char* title, DString& folder, const char* start, void*, int) {
  wxDirDialog dialogo(wxWindow::FindFocus(), TextoUI(title), Ruta(start), wxDD_DEFAULT_STYLE,
                      wxDefaultPosition, wxDefaultSize, "wxDirCtrl");
  dialogo.SetName("wxDirCtrl");  // the native dialog does not keep the name it is given
  dialogo.SetPath(Ruta(folder.c_str()));
  if (dialogo.ShowModal() != wxID_OK) return false;
  const wxCharBuffer elegida = dialogo.GetPath().fn_str();
  folder = elegida.data() ? elegida.data() : "";
  return true;
}
