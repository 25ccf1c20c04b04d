#pragma once
// The HTML view of the web page panel. It loads only what its panel allows: a clicked link
// goes back to the panel, and a page asking for any other document, picture or frame than a
// file of the program's own folders gets nothing.
#include <wx/html/htmlwin.h>

#include "forms/comun/tcFrame_Web_Navigator.h"

class TFrame_Web_Navigator : public wxHtmlWindow, public TFrame_Web_Base {
 public:
  TFrame_Web_Navigator(wxWindow* padre, TCFrame_Web_Navigator* panel);

  wxWindow* Ventana() override { return this; }
  bool Carga(const std::string& fichero) override;

  void OnLinkClicked(const wxHtmlLinkInfo& enlace) override;
  wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType tipo, const wxString& url, wxString* redirigida) const override;

 private:
  TCFrame_Web_Navigator* panel;  // the owner
};

// Binds the maker of the HTML view into the panel (start-up).
void Enlaza_Frame_Web_Navigator();
