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
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {

// Pictures of more pixels than this are not opened: a damaged header may claim thousands of
// millions, and the toolkit would reserve them all before reading a byte of the picture.
constexpr double kMaxPixeles = 120e6;

uint32_t Be16(const unsigned char* p) { return (uint32_t)p[0] << 8 | p[1]; }
uint32_t Be32(const unsigned char* p) { return Be16(p) << 16 | Be16(p + 2); }
uint32_t Le32(const unsigned char* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24; }

// The size a JPEG (its first frame header), PNG or BMP file declares; false when it declares
// none that can be found.
bool Tamanyo_Declarado(const char* fichero, double& w, double& h) {
  TFicheroQRB f;
  if (!f.Abre(TStringNomFitx(fichero), mfLectura | mfBinario)) return false;
  const int64_t tam = f.FileSize64();
  unsigned char b[26];
  const int n = (int)std::min<int64_t>(tam, (int64_t)sizeof b);
  if (n < 4 || !f.LeeBytesPos(0, b, n)) return false;
  if (n >= 24 && std::memcmp(b, "\x89PNG", 4) == 0) {
    w = Be32(b + 16), h = Be32(b + 20);
    return true;
  }
  if (n >= 26 && b[0] == 'B' && b[1] == 'M') {
    w = (int32_t)Le32(b + 18), h = std::fabs((double)(int32_t)Le32(b + 22));
    return true;
  }
  if (b[0] != 0xFF || b[1] != 0xD8) return false;
  // Segment by segment to the first frame header (SOF0 to SOF15 but DHT, JPG and DAC).
  int64_t pos = 2;
  for (int i = 0; i < 10000 && pos + 4 <= tam; i++) {
    unsigned char m[9];
    if (!f.LeeBytesPos(pos, m, 4) || m[0] != 0xFF) return false;
    if (m[1] == 0xFF) {  // a fill byte
      pos++;
      continue;
    }
    const uint32_t largo = Be16(m + 2);
    if (m[1] >= 0xC0 && m[1] <= 0xCF && m[1] != 0xC4 && m[1] != 0xC8 && m[1] != 0xCC) {
      if (pos + 9 > tam || !f.LeeBytesPos(pos + 4, m + 4, 5)) return false;
      h = Be16(m + 5), w = Be16(m + 7);
      return true;
    }
    if (m[1] == 0xDA || m[1] == 0xD9 || largo < 2) return false;
    pos += 2 + (int64_t)largo;
  }
  return false;
}

}  // namespace

bool Ver_Foto(const char* fichero, const char* titulo, DString& error) {
  if (!wxTheApp || !wxThread::IsMain()) {
    error = "No window to show the photo in";
    return false;
  }
  // The toolkit's picture readers, which the program's own drawing does not need otherwise.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxInitAllImageHandlers();
  double ancho = 0, alto = 0;
  if (Tamanyo_Declarado(fichero, ancho, alto) && (ancho <= 0 || alto <= 0 || ancho * alto > kMaxPixeles)) {
    error = Texto_Idioma("Fotos", 72, "The photo cannot be shown: its file declares a size no picture has:");
    error << " " << fichero;
    return false;
  }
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
