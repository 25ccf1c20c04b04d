#include "forms/wx/dialogo_ver_foto.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/thread.h>

#include <algorithm>

#include "MotorVarno/coordenadas/ajustes_coords.h"

bool Ver_Foto(const char* fichero, const char* titulo, DString& error) {
  if (!wxTheApp || !wxThread::IsMain()) {
    error = "No window to show the photo in";
    return false;
  }
  // The toolkit's picture readers, which the program's own drawing does not need otherwise.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxInitAllImageHandlers();
  wxImage imagen;
  {
    // The reader's own complaints would come as popups of their own: the failure is said once.
    wxLogNull sin_avisos;
    if (!wxFileExists(wxString::FromUTF8(fichero)) ||
        !imagen.LoadFile(wxString::FromUTF8(fichero), wxBITMAP_TYPE_ANY) || !imagen.IsOk()) {
      error = Texto_Idioma("Fotos", 71, "The photo cannot be shown: it is not a picture that can be read:");
      error << " " << fichero;
      return false;
    }
  }
  // At most three quarters of the screen, never enlarged.
  const int pantalla = wxDisplay::GetFromPoint(wxGetMousePosition());
  const wxRect zona = wxDisplay(pantalla == wxNOT_FOUND ? 0 : (unsigned)pantalla).GetClientArea();
  const double escala = std::min({1.0, zona.width * 0.75 / imagen.GetWidth(), zona.height * 0.75 / imagen.GetHeight()});
  if (escala < 1.0)
    imagen.Rescale(std::max(1, (int)(imagen.GetWidth() * escala)), std::max(1, (int)(imagen.GetHeight() * escala)),
                   wxIMAGE_QUALITY_HIGH);

  // Over the main window, as its other dialogs are.
  wxDialog d(wxTheApp->GetTopWindow(), wxID_ANY, wxString::FromUTF8(titulo && *titulo ? titulo : fichero), wxDefaultPosition,
             wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  d.SetName("Ver_Foto");
  auto* caja = new wxBoxSizer(wxVERTICAL);
  caja->Add(new wxStaticBitmap(&d, wxID_ANY, wxBitmap(imagen)), 1, wxALL | wxALIGN_CENTER, 6);
  auto* cerrar = new wxButton(&d, wxID_CLOSE, wxString::FromUTF8(Texto_Idioma("Windows", 4, "&Close").c_str()));
  caja->Add(cerrar, 0, wxALL | wxALIGN_RIGHT, 6);
  d.SetSizerAndFit(caja);
  d.SetEscapeId(wxID_CLOSE);
  d.SetAffirmativeId(wxID_CLOSE);
  cerrar->SetDefault();
  cerrar->SetFocus();
  d.CentreOnScreen();
  d.ShowModal();
  return true;
}
