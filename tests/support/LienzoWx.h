#pragma once
// A white picture that a device context draws into through the toolkit, without a display:
// a graphics context over a wxImage, pixel-aligned and without anti-aliasing as a window's
// context draws, so each line lands on whole pixels.
#include <wx/wx.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"

namespace varno_test {

class LienzoWx {
 public:
  LienzoWx(int w, int h) : imagen_(w, h) {
    imagen_.SetRGB(wxRect(0, 0, w, h), 255, 255, 255);
    wxGraphicsContext* gc = wxGraphicsContext::Create(imagen_);
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
    gc->EnableOffset(true);
    dc_.reset(new wxGCDC(gc));
    idc.SetToolkitDC(dc_.get());
  }
  // Ends the drawing and gives the picture.
  const wxImage& Imagen() {
    idc.SetToolkitDC(nullptr);
    dc_.reset();
    return imagen_;
  }
  // The pixel as a colour word 0x00BBGGRR.
  TColorIG Pixel(int x, int y) {
    const wxImage& im = Imagen();
    return TColorIG(im.GetRed(x, y) | im.GetGreen(x, y) << 8 | im.GetBlue(x, y) << 16);
  }

  IDC idc;

 private:
  wxImage imagen_;
  std::unique_ptr<wxGCDC> dc_;
};

// The font renderer of the tests: 8 pixels a character, 12 high; every text drawn is recorded.
struct TextoPintado {
  std::string texto;
  TRectIG r;
  TColorIG color;
};
class LetrasPrueba {
 public:
  LetrasPrueba() { IDC::SetFontFunctionCallbacks(Pinta, Mide, nullptr, this); }
  ~LetrasPrueba() { IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr); }
  std::vector<TextoPintado> textos;

 private:
  static bool Pinta(void* data, IDC&, TColorIG color, TColorIG*, DString& texto, TRectIG& r, int,
                    int, int, int) {
    static_cast<LetrasPrueba*>(data)->textos.push_back({texto.c_str(), r, color});
    return true;
  }
  static TSizeIG Mide(void*, const char* texto, int n, int, int) {
    if (n < 0) n = (int)std::string(texto).size();
    return TSizeIG(8 * n, 12);
  }
};

}  // namespace varno_test
