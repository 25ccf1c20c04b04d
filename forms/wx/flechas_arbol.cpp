#include "forms/wx/flechas_arbol.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>

namespace {

// The square the toolkit's arrow is drawn in (a 17-pixel box centred on the button's
// rectangle), and the triangle in it, fitted to the toolkit's drawing of the default theme's
// 16-pixel arrows: 12.6 pixels across its base, half that to its point, the base 3.15 pixels
// before the box's centre.
const int kLadoFlecha = 17;
const double kBaseFlecha = 12.6;
const double kAntesCentro = 3.15;
// Samples a side of each pixel for its coverage.
const int kMuestras = 16;

class TRendererFlechasArbol : public wxDelegateRendererNative {
 public:
  TRendererFlechasArbol() : wxDelegateRendererNative(wxRendererNative::GetDefault()) {}

  void DrawTreeItemButton(wxWindow* win, wxDC& dc, const wxRect& rect, int flags) override {
    const bool abierta = (flags & wxCONTROL_EXPANDED) != 0;
    const wxColour texto = win ? win->GetForegroundColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    const wxColour fondo = win ? win->GetBackgroundColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const wxColour color = Color_Flecha_Arbol(texto, fondo, (flags & wxCONTROL_CURRENT) != 0);
    const double escala = dc.GetContentScaleFactor();
    dc.DrawBitmap(Dibujo(abierta, color, escala), rect.x + (rect.width - kLadoFlecha) / 2,
                  rect.y + (rect.height - kLadoFlecha) / 2, true);
  }

 private:
  struct TDibujo {
    bool abierta;
    wxColour color;
    double escala;
    wxBitmap bmp;
  };
  // Two arrows in two colours for a tree, a few more for trees of other colours.
  std::vector<TDibujo> hechos;

  const wxBitmap& Dibujo(bool abierta, const wxColour& color, double escala) {
    for (const TDibujo& d : hechos)
      if (d.abierta == abierta && d.color == color && d.escala == escala) return d.bmp;
    if (hechos.size() >= 8) hechos.clear();
    const int lado = std::max(1, (int)std::lround(kLadoFlecha * escala));
    const std::vector<uint8_t> cobertura = Cobertura_Flecha_Arbol(abierta, lado, escala);
    wxImage img(lado, lado, false);
    img.SetAlpha();
    unsigned char* rgb = img.GetData();
    unsigned char* alfa = img.GetAlpha();
    for (int i = 0; i < lado * lado; i++) {
      rgb[3 * i] = color.Red();
      rgb[3 * i + 1] = color.Green();
      rgb[3 * i + 2] = color.Blue();
      alfa[i] = cobertura[i];
    }
    hechos.push_back(TDibujo{abierta, color, escala, wxBitmap(img, -1, escala)});
    return hechos.back().bmp;
  }
};

}  // namespace

std::vector<uint8_t> Cobertura_Flecha_Arbol(bool abierta, int lado, double escala) {
  std::vector<uint8_t> r((size_t)std::max(lado, 0) * std::max(lado, 0), 0);
  if (lado <= 0 || escala <= 0) return r;
  const double centro = lado / 2.0;
  const double base = kAntesCentro * escala;
  const double media = kBaseFlecha / 2 * escala;
  for (int y = 0; y < lado; y++)
    for (int x = 0; x < lado; x++) {
      int dentro = 0;
      for (int sy = 0; sy < kMuestras; sy++)
        for (int sx = 0; sx < kMuestras; sx++) {
          // along: from the base towards the point; across: from the middle of the base
          const double px = x + (sx + 0.5) / kMuestras - centro;
          const double py = y + (sy + 0.5) / kMuestras - centro;
          const double along = (abierta ? py : px) + base;
          const double across = std::fabs(abierta ? px : py);
          if (along >= 0 && along + across <= media) dentro++;
        }
      r[(size_t)y * lado + x] = (uint8_t)std::min(255, dentro * 255 / (kMuestras * kMuestras));
    }
  return r;
}

wxColour Color_Flecha_Arbol(const wxColour& texto, const wxColour& fondo, bool bajo_puntero) {
  if (bajo_puntero) return texto;
  auto mezcla = [](int t, int f) { return (unsigned char)((7 * t + 3 * f + 5) / 10); };
  return wxColour(mezcla(texto.Red(), fondo.Red()), mezcla(texto.Green(), fondo.Green()),
                  mezcla(texto.Blue(), fondo.Blue()));
}

void Instala_Flechas_Arbol() {
  static bool instalado = false;
  if (instalado) return;
  instalado = true;
  // The toolkit's first look-up of the renderer replaces whatever was set before it with the
  // application's own (none here): it comes first. The toolkit deletes the renderer set at its
  // end; one set before (none here) is the caller's.
  wxRendererNative::Get();
  delete wxRendererNative::Set(new TRendererFlechasArbol());
}
