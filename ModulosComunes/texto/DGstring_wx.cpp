// The string's meeting points with the GUI toolkit: toolkit strings and the clipboard.
// Toolkit strings always carry UTF-8 here, whatever the process locale says.
#include <vector>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/string.h>

#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/texto/codepages.h"

DString::DString(const wxString& text) { *this = text; }

DString& DString::operator=(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  int n = static_cast<int>(utf8.length());
  // Widened as UTF-16 units, then into this string's own code page.
  int unidades = char8_to_UTF16(65001, utf8.data(), n, nullptr, 0);
  std::vector<wchar_t> ancho(static_cast<size_t>(unidades) + 4, 0);
  char8_to_UTF16(65001, utf8.data(), n, ancho.data(), unidades + 4);
  return Lee_Unicode(ancho.data(), -1);
}

DString::operator wxString() const {
  DString utf8(*this);
  utf8.ChangeCodepage(65001);
  return wxString::FromUTF8(utf8.c_str());
}

namespace {
// A clipboard needs the toolkit running; without it the clipboard "cannot be opened".
bool AbreClipboard() { return wxTheApp && wxTheClipboard && wxTheClipboard->Open(); }
}  // namespace

void Clipboard_SetTextBuf(const DString& text) {
  if (!AbreClipboard()) return;
  wxTheClipboard->SetData(new wxTextDataObject(static_cast<wxString>(text)));
  wxTheClipboard->Close();
}

void Clipboard_GetTextBuf(DString& text) {
  if (!AbreClipboard()) return;
  if (wxTheClipboard->IsSupported(wxDF_TEXT) || wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) text = data.GetText();
  }
  wxTheClipboard->Close();
}
