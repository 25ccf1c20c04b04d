// The font renderer: faces through fontconfig, glyphs through the toolkit's fonts.
#include "forms/wx/wx_Font_Render.h"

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

#include "ModulosComunes/dibujo/cara_fuente_idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"

// A context for measuring, over a small picture of its own; kept, as contexts are dear to make.
struct TFontRender::Medidor {
  wxImage imagen{4, 4};
  std::unique_ptr<wxGraphicsContext> gc{wxGraphicsContext::Create(imagen)};
};

namespace {
// The lines of a text: its own line breaks, and with wrapping the words that fit the width.
std::vector<wxString> Lineas(wxGraphicsContext& gc, const wxString& texto, double ancho, bool parte) {
  std::vector<wxString> out;
  wxString resto = texto;
  resto.Replace("\r", "");
  for (;;) {
    const int nl = resto.Find('\n');
    const wxString parrafo = nl == wxNOT_FOUND ? resto : resto.Left(nl);
    if (!parte) {
      out.push_back(parrafo);
    } else {
      wxString linea;
      size_t i = 0;
      while (i <= parrafo.length()) {
        size_t j = parrafo.find(' ', i);
        if (j == wxString::npos) j = parrafo.length();
        const wxString palabra = parrafo.substr(i, j - i);
        const wxString prueba = linea.empty() ? palabra : linea + " " + palabra;
        double w, h;
        gc.GetTextExtent(prueba, &w, &h);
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
    resto = resto.Mid(nl + 1);
  }
  return out;
}

wxColour Colour(TColorIG c) { return wxColour(c.Rojo(), c.Verde(), c.Azul()); }
}  // namespace

TFontRender::TFontRender(const char* cara) {
  familia = Familia_Fontconfig(cara);
  if (familia.Es_Null() || !*familia.c_str()) familia = Familia_Fontconfig("sans-serif");
}

TFontRender::~TFontRender() {
  // Callbacks left behind would point to a renderer that is gone.
  if (IDC::FontCallbacksData() == this) IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr);
  for (auto& f : fuentes) delete f.second;
  delete medidor;
}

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
  if (m && FcPatternGetString(m, FC_FAMILY, 0, &familia) == FcResultMatch) out = reinterpret_cast<char*>(familia);
  if (m) FcPatternDestroy(m);
  FcPatternDestroy(p);
  return out;
}

void TFontRender::VaciaCache() {
  std::lock_guard<std::recursive_mutex> g(candado);
  coberturas.clear();
  extensiones.clear();
}

std::string TFontRender::Clave(const std::string& texto, int tamanyo, int orientacion) {
  // The face a font description chose (none: the renderer's own) is part of what is drawn.
  return std::string(Cara_Fuente_IDC()) + (Negrita_Fuente_IDC() ? "/b/" : "/r/") + std::to_string(tamanyo) + "/" +
         std::to_string(orientacion) + "/" + texto;
}

bool TFontRender::Medir() {
  if (!medidor) medidor = new Medidor;
  return medidor->gc != nullptr;
}

const wxFont& TFontRender::Fuente(int tamanyo) {
  tamanyo = std::max(1, std::min(std::abs(tamanyo), 1000));
  const std::string cara = Cara_Fuente_IDC();
  const bool negrita = Negrita_Fuente_IDC();
  const std::string clave = cara + (negrita ? "/b/" : "/r/") + std::to_string(tamanyo);
  auto it = fuentes.find(clave);
  if (it != fuentes.end()) return *it->second;
  DString fam = familia;
  if (!cara.empty()) {
    auto c = familias.find(cara);
    if (c == familias.end()) {
      DString f = Familia_Fontconfig(cara.c_str());
      if (f.Es_Null() || !*f.c_str()) f = familia;
      c = familias.emplace(cara, std::string(f.c_str())).first;
    }
    fam = c->second.c_str();
  }
  wxFontInfo info(wxSize(0, tamanyo));
  info.FaceName(wxString::FromUTF8(fam.c_str()));
  if (negrita) info.Bold();
  wxFont* f = new wxFont(info);
  fuentes[clave] = f;
  return *f;
}

TSizeIG TFontRender::Mide(const char* texto, int longitud, int tamanyo) {
  if (!texto) return TSizeIG(-1, 0);
  std::lock_guard<std::recursive_mutex> g(candado);
  const int n = longitud < 0 ? (int)std::strlen(texto) : longitud;
  const std::string clave = Clave(std::string(texto, std::find(texto, texto + n, '\0')), tamanyo, 0);
  auto it = extensiones.find(clave);
  if (it != extensiones.end()) return it->second;
  if (!Medir()) return TSizeIG(-1, 0);
  DString t;
  t.strncpy(texto, n);
  medidor->gc->SetFont(Fuente(tamanyo), *wxBLACK);
  double w = 0, h = 0;
  medidor->gc->GetTextExtent(static_cast<wxString>(t), &w, &h);
  const TSizeIG s((int)std::ceil(w), (int)std::ceil(h));
  if (extensiones.size() >= kMaxCache) extensiones.clear();
  extensiones[clave] = s;
  return s;
}

bool TFontRender::Pinta(IDC& dc, TColorIG color, const TColorIG* fondo, const DString& texto, TRectIG& r,
                        int formato, int tamanyo, int orientacion, int) {
  std::lock_guard<std::recursive_mutex> g(candado);
  TRasterizerQRB16s* rast = dc.Rasterizer();
  wxDC* tdc = dc.ToolkitDC();
  const wxString s = static_cast<wxString>(texto);
  const wxFont& fuente = Fuente(tamanyo);
  const int W = r.Width(), H = r.Height();
  // A label as TextOut gives it (one line in its own box) is kept for the next paint.
  const bool guarda = rast && formato == 0 && s.Find('\n') == wxNOT_FOUND;
  const std::string clave =
      guarda ? Clave(texto.c_str(), tamanyo, orientacion) + "/" + std::to_string(texto.f_codepageC()) : std::string();
  if (guarda) {
    auto it = coberturas.find(clave);
    if (it != coberturas.end() && it->second.w == W && it->second.h == H) {
      Mezcla(*rast, it->second, r, color, fondo);
      return true;
    }
  }

  // The lines and their box, measured with the font.
  if (!Medir()) return false;
  Medidor& m = *medidor;
  m.gc->SetFont(fuente, *wxBLACK);
  const bool arriba = orientacion == -90;
  const int anchoCaja = arriba ? r.Height() : r.Width();
  std::vector<wxString> lineas = Lineas(*m.gc, s, anchoCaja, (formato & DT_WORDBREAK) != 0);
  std::vector<double> anchos;
  double alto = 0, ancho = 0;
  for (const wxString& l : lineas) {
    double w, h;
    m.gc->GetTextExtent(l.empty() ? wxString(" ") : l, &w, &h);
    anchos.push_back(l.empty() ? 0 : w);
    ancho = std::max(ancho, anchos.back());
    alto = h;
  }
  const double total = alto * lineas.size();
  if (formato & DT_CALCRECT) {
    r.right = r.left + (int)std::ceil(ancho);
    r.bottom = r.top + (int)std::ceil(total);
    return true;
  }
  if (!rast && !tdc) return false;
  // Where each line starts inside the box (for upward text, in the turned box).
  const int altoCaja = arriba ? r.Width() : r.Height();
  double y0 = 0;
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
  if (W <= 0 || H <= 0 || (int64_t)W * H > 16 * 1024 * 1024) return false;
  Cobertura nueva;
  wxImage imagen(W, H, true);
  {
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(imagen));
    if (!gc) return false;
    gc->SetFont(fuente, *wxWHITE);
    for (size_t i = 0; i < lineas.size(); i++) {
      const double y = y0 + i * alto;
      if (arriba)
        gc->DrawText(lineas[i], y, H - x0(i), M_PI / 2);
      else if (orientacion)
        gc->DrawText(lineas[i], x0(i), y, -orientacion * M_PI / 180);
      else
        gc->DrawText(lineas[i], x0(i), y);
    }
  }
  nueva.w = W;
  nueva.h = H;
  nueva.a.resize((size_t)W * H);
  const unsigned char* c = imagen.GetData();
  // Sub-pixel rendering may colour the edges: the mean of the three is the coverage.
  for (uint8_t& a : nueva.a) {
    a = (uint8_t)std::min((c[0] + 2 * c[1] + c[2] + 2) / 4, 255);
    c += 3;
  }
  Mezcla(*rast, nueva, r, color, fondo);
  if (guarda) {
    if (coberturas.size() >= kMaxCache) coberturas.clear();
    coberturas[clave] = std::move(nueva);
  }
  return true;
}

void TFontRender::Mezcla(TRasterizerQRB16s& rast, const Cobertura& cob, const TRectIG& r, TColorIG color,
                         const TColorIG* fondo) {
  if (fondo) {
    const uint32_t p = PixelDeColor(*fondo);
    for (int y = r.top; y < r.bottom; y++)
      for (int x = r.left; x < r.right; x++) rast.SetPixel(TPointIG(x, y), p);
  }
  const uint32_t pixel = PixelDeColor(color);
  const TRectIG& C = *rast.clip;
  const int xa = std::max(r.left, C.left), xb = std::min(r.left + cob.w, C.right);
  const int ya = std::max(r.top, C.top), yb = std::min(r.top + cob.h, C.bottom);
  TColor16PMAsh p;
  for (int y = ya; y < yb; y++) {
    uint32_t* fila = rast.bits + (int64_t)y * rast.stride;
    const uint8_t* a = cob.a.data() + (size_t)(y - r.top) * cob.w - r.left;
    for (int x = xa; x < xb; x++) {
      if (!a[x]) continue;
      if (a[x] == 255) {
        fila[x] = pixel;
        continue;
      }
      TRasterizerQRB16::MultiplicaColorAlpha(pixel, a[x], p);
      fila[x] = AlphaFuncPreM3(fila[x], p);
    }
  }
}

bool TFontRender::PintaCB(void* data, IDC& dc, TColorIG color, TColorIG* fondo, DString& texto, TRectIG& r,
                          int formato, int tamanyo, int orientacion, int longitud) {
  return data && static_cast<TFontRender*>(data)->Pinta(dc, color, fondo, texto, r, formato, tamanyo, orientacion,
                                                        longitud);
}

TSizeIG TFontRender::MideCB(void* data, const char* texto, int longitud, int tamanyo, int) {
  if (!data) return TSizeIG(-1, 0);
  return static_cast<TFontRender*>(data)->Mide(texto, longitud, tamanyo);
}
