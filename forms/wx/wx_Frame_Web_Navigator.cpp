/*
 * Shows local HTML pages for the web panel and asks before following anything. Carga turns a file
 * path into a URL, a clicked link goes first to the panel, and each document or picture the page
 * requests is checked by its destination.
 */
#include "forms/wx/wx_Frame_Web_Navigator.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

void Enlaza_Frame_Web_Navigator() {
  Enlaza_Crea_Frame_Web([](wxWindow* padre, TCFrame_Web_Navigator* panel) -> TFrame_Web_Base* {
    return new TFrame_Web_Navigator(padre, panel);
  });
}

TFrame_Web_Navigator::TFrame_Web_Navigator(wxWindow* padre, TCFrame_Web_Navigator* panel) : panel(panel) {
  // Every picture kind the toolkit reads; handlers registered earlier stay, quietly.
  {
    wxLogNull silencio;
    wxInitAllImageHandlers();
  }
  Create(padre, 1, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "htmlWindow");
}

bool TFrame_Web_Navigator::Carga(const std::string& fichero) {
  // The query part stays with the address; the file is the part before it.
  const size_t q = fichero.find_first_of("?#");
  // For "a.html?x=1" q is 6: only "a.html" is converted as a file name, since the conversion would
  // escape the question mark.
  wxString url = wxFileName::FileNameToURL(wxFileName(wxString::FromUTF8(fichero.substr(0, q).c_str())));
  if (q != std::string::npos) url += wxString::FromUTF8(fichero.substr(q).c_str());
  return LoadPage(url);
}

void TFrame_Web_Navigator::OnLinkClicked(const wxHtmlLinkInfo& enlace) {
  // The base class loads the link only when the panel answers true.
  if (panel && panel->Sigue_Enlace(enlace.GetHref().utf8_str())) wxHtmlWindow::OnLinkClicked(enlace);
}

wxHtmlOpeningStatus TFrame_Web_Navigator::OnOpeningURL(wxHtmlURLType, const wxString& url, wxString*) const {
  std::string local;
  DString error;
  return Destino_Direccion_Web(url.utf8_str(), local, error) == destWebPanel ? wxHTML_OPEN : wxHTML_BLOCK;
}
