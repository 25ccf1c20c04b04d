// The font renderer: faces through fontconfig, glyphs through the toolkit's fonts.
#include "forms/wx/font_render.h"

#include <fontconfig/fontconfig.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "ModulosComunes/dibujo/rasterizer16_vector.h"

// A context for measuring, over a small picture of its own; kept, as contexts are dear to make.
struct TFontRender::Medidor {
  // Declared before the context, which draws on it: members are built in this order and destroyed
  // in reverse, so the picture outlasts the context.
  wxImage imagen{4, 4};
  std::unique_ptr<wxGraphicsContext> gc{wxGraphicsContext::Create(imagen)};
};

namespace {
// The lines of a text: its own line breaks, and with wrapping the words that fit the width.
std::vector<wxString> Lineas(wxGraphicsContext& gc, const wxString& texto, double ancho, bool parte) {
  std::vector<wxString> out;
  wxString resto = texto;
  // With the returns dropped, "\r\n" counts as one break.
  resto.Replace("\r", "");
  for (;;) {
    const int nl = resto.Find('\n');
    const wxString parrafo = nl == wxNOT_FOUND ? resto : resto.Left(nl);
    if (!parte) {
      out.push_back(parrafo);
    } else {
      wxString linea;
      size_t i = 0;
      // The bound takes in the end itself, so a space that closes the paragraph is kept in its
      // last line. Leading spaces are lost, as an empty line takes the next word without one.
      while (i <= parrafo.length()) {
        size_t j = parrafo.find(' ', i);
        if (j == wxString::npos) j = parrafo.length();
        const wxString palabra = parrafo.substr(i, j - i);
        const wxString prueba = linea.empty() ? palabra : linea + " " + palabra;
        double w, h;
        gc.GetTextExtent(prueba, &w, &h);
        // If "aa bb" fits and "aa bb cc" does not, "aa bb" is closed and "cc" starts the next
        // line. A single word wider than the box stays whole, since an empty line is not closed.
        if (w > ancho && !linea.empty()) {
          out.push_back(linea);
          linea = palabra;
        } else {
          linea = prueba;
        }
        i = j + 1;
      }
      out.push_back(linea);
    }
    if (nl == wxNOT_FOUND) break;
    // A text ending in a line break goes round once more and gives a last, empty line.
    resto = resto.Mid(nl + 1);
  }
  return out;
}

wxColour Colour(TColorIG c) { return wxColour(c.Rojo(), c.Verde(), c.Azul()); }
}  // namespace

TFontRender::TFontRender(const char* cara) {
  familia = Familia_Fontconfig(cara);
  // An unknown name normally gets fontconfig's nearest family, so this second try serves a null
  // name or a match that failed.
  if (familia.Es_Null() || !*familia.c_str()) familia = Familia_Fontconfig("sans-serif");
}

TFontRender::~TFontRender() {
  // Callbacks left behind would point to a renderer that is gone.
  if (IDC::FontCallbacksData() == this) IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr);
  for (auto& f : fuentes) delete f.second;
  delete medidor;
}

// The callbacks get this object back as their data pointer, so it must stay alive while installed;
// the destructor withdraws it.
void TFontRender::Instala() { IDC::SetFontFunctionCallbacks(PintaCB, MideCB, nullptr, this); }

DString TFontRender::Familia_Fontconfig(const char* cara) {
  DString out;
  if (!cara || !FcInit()) return out;
  // The name is a family, never a pattern: "Arial:bold" must not turn into a style.
  FcPattern* p = FcPatternCreate();
  if (!p) return out;
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(cara));
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult res;
  FcPattern* m = FcFontMatch(nullptr, p, &res);
  FcChar8* familia = nullptr;
  // The family text belongs to the match, so it is taken before the match is destroyed.
  if (m && FcPatternGetString(m, FC_FAMILY, 0, &familia) == FcResultMatch) out = reinterpret_cast<char*>(familia);
  if (m) FcPatternDestroy(m);
  FcPatternDestroy(p);
  return out;
}

// Makes the measuring context at first use; false when the toolkit gives none. Mide and Pinta call
// it with the lock held, as the context is shared.
bool TFontRender::Medir() {
  if (!medidor) medidor = new Medidor;
  return medidor->gc != nullptr;
}

const wxFont& TFontRender::Fuente(int tamanyo) {
  // The sign is dropped and the size held to 1 to 1000: -16 and 16 share one font, and 0 becomes
  // 1.
  tamanyo = std::max(1, std::min(std::abs(tamanyo), 1000));
  auto it = fuentes.find(tamanyo);
  if (it != fuentes.end()) return *it->second;
  // The size is a height in pixels, and the zero width leaves the face its own proportions. The
  // font is kept until the destructor, so the reference returned outlives later calls.
  wxFont* f = new wxFont(wxFontInfo(wxSize(0, tamanyo)).FaceName(wxString::FromUTF8(familia.c_str())));
  fuentes[tamanyo] = f;
  return *f;
}

TSizeIG TFontRender::Mide(const char* texto, int longitud, int tamanyo) {
  // A width of -1 says that nothing was measured, which an empty text's width cannot be confused
  // with.
  if (!texto) return TSizeIG(-1, 0);
  std::lock_guard<std::recursive_mutex> g(candado);
  if (!Medir()) return TSizeIG(-1, 0);
  DString t;
  t.strncpy(texto, longitud < 0 ? (int)std::strlen(texto) : longitud);
  medidor->gc->SetFont(Fuente(tamanyo), *wxBLACK);
  double w = 0, h = 0;
  medidor->gc->GetTextExtent(static_cast<wxString>(t), &w, &h);
  // Rounded up, 10.2 to 11, so a box of this size is not narrower than the text.
  return TSizeIG((int)std::ceil(w), (int)std::ceil(h));
}

bool TFontRender::Pinta(IDC& dc, TColorIG color, const TColorIG* fondo, const DString& texto, TRectIG& r,
                        int formato, int tamanyo, int orientacion, int) {
  std::lock_guard<std::recursive_mutex> g(candado);
  TRasterizerQRB16s* rast = dc.Rasterizer();
  wxDC* tdc = dc.ToolkitDC();
  const wxString s = static_cast<wxString>(texto);
  const wxFont& fuente = Fuente(tamanyo);

  // The lines and their box, measured with the font.
  if (!Medir()) return false;
  Medidor& m = *medidor;
  m.gc->SetFont(fuente, *wxBLACK);
  // Upward text uses the box turned: a line runs along its height, and the lines stack across its
  // width.
  const bool arriba = orientacion == -90;
  const int anchoCaja = arriba ? r.Height() : r.Width();
  std::vector<wxString> lineas = Lineas(*m.gc, s, anchoCaja, (formato & DT_WORDBREAK) != 0);
  std::vector<double> anchos;
  double alto = 0, ancho = 0;
  for (const wxString& l : lineas) {
    double w, h;
    // An empty line is measured as a space to get a height, yet counts as zero wide.
    m.gc->GetTextExtent(l.empty() ? wxString(" ") : l, &w, &h);
    anchos.push_back(l.empty() ? 0 : w);
    ancho = std::max(ancho, anchos.back());
    alto = h;
  }
  const double total = alto * lineas.size();
  // Measuring writes only the right and bottom of r and draws nothing, so it comes before the
  // check for something to draw on.
  if (formato & DT_CALCRECT) {
    r.right = r.left + (int)std::ceil(ancho);
    r.bottom = r.top + (int)std::ceil(total);
    return true;
  }
  if (!rast && !tdc) return false;
  // Where each line starts inside the box (for upward text, in the turned box).
  const int altoCaja = arriba ? r.Width() : r.Height();
  double y0 = 0;
  // In a box 40 high, two lines of 12 start at 16 for the bottom and at 8 for the centre. Text
  // taller than the box gives a negative start.
  if (formato & DT_BOTTOM)
    y0 = altoCaja - total;
  else if (formato & DT_VCENTER)
    y0 = (altoCaja - total) / 2;
  auto x0 = [&](size_t i) {
    if (formato & DT_RIGHT) return anchoCaja - anchos[i];
    if (formato & DT_CENTER) return (anchoCaja - anchos[i]) / 2;
    return 0.0;
  };

  if (!rast) {
    tdc->SetFont(fuente);
    tdc->SetTextForeground(Colour(color));
    if (fondo) {
      tdc->SetBackgroundMode(wxBRUSHSTYLE_SOLID);
      tdc->SetTextBackground(Colour(*fondo));
    } else {
      tdc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    }
    for (size_t i = 0; i < lineas.size(); i++) {
      const double y = y0 + i * alto;
      // Upward, the line's offset moves it right from the left edge, and its start is counted up
      // from the bottom. The toolkit's angles grow counter-clockwise, hence 90 here and the
      // changed sign below.
      if (arriba)
        tdc->DrawRotatedText(lineas[i], r.left + (int)y, r.bottom - (int)x0(i), 90);
      else if (orientacion)
        tdc->DrawRotatedText(lineas[i], r.left + (int)x0(i), r.top + (int)y, -orientacion);
      else
        tdc->DrawText(lineas[i], r.left + (int)x0(i), r.top + (int)y);
    }
    return true;
  }

  // Into the rasterizer: the glyphs' coverage, white on black, blended in the text colour.
  const int W = r.Width(), H = r.Height();
  // At most 4096 x 4096 pixels or as many in another shape, as the coverage picture takes the
  // whole box. The product is made in 64 bits so that it cannot overflow.
  if (W <= 0 || H <= 0 || (int64_t)W * H > 16 * 1024 * 1024) return false;
  if (fondo) {
    const uint32_t p = PixelDeColor(*fondo);
    for (int y = r.top; y < r.bottom; y++)
      for (int x = r.left; x < r.right; x++) rast->SetPixel(TPointIG(x, y), p);
  }
  wxImage cobertura(W, H, true);
  {
    // The context may write its drawing to the image only when destroyed, so this block has to
    // close before the pixels are read.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(cobertura));
    if (!gc) return false;
    gc->SetFont(fuente, *wxWHITE);
    for (size_t i = 0; i < lineas.size(); i++) {
      const double y = y0 + i * alto;
      // The same placing as on the toolkit's dc, but from the box's own corner and with angles in
      // radians.
      if (arriba)
        gc->DrawText(lineas[i], y, H - x0(i), M_PI / 2);
      else if (orientacion)
        gc->DrawText(lineas[i], x0(i), y, -orientacion * M_PI / 180);
      else
        gc->DrawText(lineas[i], x0(i), y);
    }
  }
  const uint32_t pixel = PixelDeColor(color);
  const unsigned char* c = cobertura.GetData();
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++, c += 3) {
      // Sub-pixel rendering may colour the edges: the mean of the three is the coverage.
      const int a = (c[0] + 2 * c[1] + c[2] + 2) / 4;
      // Green counts twice: 0, 128 and 255 give (0 + 256 + 255 + 2) / 4 = 128. Pixels with no
      // coverage are left untouched.
      if (a) rast->SetPixelAlpha(TPointIG(r.left + x, r.top + y), pixel, (uint8_t)std::min(a, 255));
    }
  return true;
}

bool TFontRender::PintaCB(void* data, IDC& dc, TColorIG color, TColorIG* fondo, DString& texto, TRectIG& r,
                          int formato, int tamanyo, int orientacion, int longitud) {
  return data && static_cast<TFontRender*>(data)->Pinta(dc, color, fondo, texto, r, formato, tamanyo, orientacion,
                                                        longitud);
}

TSizeIG TFontRender::MideCB(void* data, const char* texto, int longitud, int tamanyo, int) {
  // The same answer as a measure that failed.
  if (!data) return TSizeIG(-1, 0);
  return static_cast<TFontRender*>(data)->Mide(texto, longitud, tamanyo);
}
