// The font renderer: faces through fontconfig, glyphs through the toolkit's fonts.
#include "forms/wx/wx_Font_Render.h"

#include <fontconfig/fontconfig.h>
#include <wx/dc.h>
#include <wx/dcscreen.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "ModulosComunes/dibujo/cara_fuente_idc.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"

// A context for measuring, over a small picture of its own; kept, as contexts are dear to make.
struct TFontRender::Medidor {
  // Members are built in this order and destroyed in reverse, so the picture exists before the
  // context is made over it and outlives it.
  wxImage imagen{4, 4};
  std::unique_ptr<wxGraphicsContext> gc{wxGraphicsContext::Create(imagen)};
};

wxFont Fuente_Por_Alto(const wxString& cara, bool negrita, int alto) {
  wxScreenDC dc;
  wxFont f(wxFontInfo(10).FaceName(cara).Bold(negrita));
  auto alto_de = [&](int puntos) {
    f.SetPointSize(puntos);
    dc.SetFont(f);
    return dc.GetCharHeight();
  };
  // A screen that reports no resolution counts as 96 dots per inch, which also keeps the division
  // below away from zero.
  const double ppp = dc.GetPPI().y > 0 ? dc.GetPPI().y : 96.0;
  // For 20 pixels at 96 dots per inch the guess is 20 * 72 / (96 * 1.16) = 12.9, cut to 12; the
  // loops below then move it up or down by measured heights.
  int p = std::max(1, (int)(alto * 72.0 / (ppp * 1.16)));
  if (alto_de(p) <= alto) {
    while (p < 4 * alto && alto_de(p + 1) <= alto) p++;
  } else {
    // The condition itself lowers p, so the loop ends with p on the first size that fits, or on 1.
    while (p > 1 && alto_de(--p) > alto) {
    }
    // Not even the smallest size fits: what the toolkit gives then.
    if (alto_de(p) > alto) return wxFont(wxFontInfo(wxSize(0, alto)).FaceName(cara).Bold(negrita));
  }
  // Measuring leaves f at the last size tried, which can be the one that was too high, so the
  // chosen size is set again.
  f.SetPointSize(p);
  return f;
}

namespace {
// The lines of a text: its own line breaks, and with wrapping the words that fit the width.
std::vector<wxString> Lineas(wxGraphicsContext& gc, const wxString& texto, double ancho, bool parte) {
  std::vector<wxString> out;
  wxString resto = texto;
  // Without the carriage returns, a CR LF pair counts as one break and not as a break plus a stray
  // character.
  resto.Replace("\r", "");
  for (;;) {
    const int nl = resto.Find('\n');
    const wxString parrafo = nl == wxNOT_FOUND ? resto : resto.Left(nl);
    if (!parte) {
      out.push_back(parrafo);
    } else {
      wxString linea;
      size_t i = 0;
      // The bound includes the length itself, so an empty paragraph still makes one pass and
      // yields an empty line, and a trailing space is kept.
      while (i <= parrafo.length()) {
        size_t j = parrafo.find(' ', i);
        if (j == wxString::npos) j = parrafo.length();
        const wxString palabra = parrafo.substr(i, j - i);
        const wxString prueba = linea.empty() ? palabra : linea + " " + palabra;
        double w, h;
        gc.GetTextExtent(prueba, &w, &h);
        // A word wider than the box is not split: with nothing before it on the line it is
        // accepted and overflows.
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
    // The test comes after the paragraph is stored, so the result has at least one line, and a
    // text ending in a line break gets a final empty one.
    if (nl == wxNOT_FOUND) break;
    resto = resto.Mid(nl + 1);
  }
  return out;
}

wxColour Colour(TColorIG c) { return wxColour(c.Rojo(), c.Verde(), c.Azul()); }
}  // namespace

TFontRender::TFontRender(const char* cara) {
  familia = Familia_Fontconfig(cara);
  // When fontconfig gives nothing for the face, the generic sans family takes its place.
  if (familia.Es_Null() || !*familia.c_str()) familia = Familia_Fontconfig("sans-serif");
}

TFontRender::~TFontRender() {
  // Callbacks left behind would point to a renderer that is gone.
  if (IDC::FontCallbacksData() == this) IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr);
  // The map owns its fonts, so the references Fuente returned end here.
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
  // Both substitutions must be done before the match: they apply the configured aliases and fill
  // in the properties the bare family name leaves unset.
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult res;
  FcPattern* m = FcFontMatch(nullptr, p, &res);
  FcChar8* familia = nullptr;
  // The family string belongs to the matched pattern, so it has to be read before that pattern is
  // destroyed.
  if (m && FcPatternGetString(m, FC_FAMILY, 0, &familia) == FcResultMatch) out = reinterpret_cast<char*>(familia);
  if (m) FcPatternDestroy(m);
  FcPatternDestroy(p);
  return out;
}

void TFontRender::VaciaCache() {
  std::lock_guard<std::recursive_mutex> g(candado);
  // Only the results drawn and measured go; the loaded fonts stay, since references to them may be
  // in use.
  coberturas.clear();
  extensiones.clear();
}

// Builds the key shared by both caches. Bold Arial at size 12, unturned, with the text N-7 gives
// "Arial/b/12/0/N-7"; with no face chosen and regular weight it is "/r/12/0/N-7". It reads the
// face selected at the moment of the call.
std::string TFontRender::Clave(const std::string& texto, int tamanyo, int orientacion) {
  // The face a font description chose (none: the renderer's own) is part of what is drawn.
  return std::string(Cara_Fuente_IDC()) + (Negrita_Fuente_IDC() ? "/b/" : "/r/") + std::to_string(tamanyo) + "/" +
         std::to_string(orientacion) + "/" + texto;
}

// Makes the measuring context on first use, with candado held by the caller. If the toolkit gives
// no context the empty holder is kept, so later calls return false without trying again.
bool TFontRender::Medir() {
  if (!medidor) medidor = new Medidor;
  return medidor->gc != nullptr;
}

const wxFont& TFontRender::Fuente(int tamanyo) {
  // The sign is dropped and the size kept within 1 to 1000: -14 gives 14, 0 gives 1 and 5000 gives
  // 1000.
  tamanyo = std::max(1, std::min(std::abs(tamanyo), 1000));
  const std::string cara = Cara_Fuente_IDC();
  const bool negrita = Negrita_Fuente_IDC();
  const std::string clave = cara + (negrita ? "/b/" : "/r/") + std::to_string(tamanyo);
  auto it = fuentes.find(clave);
  // The map holds pointers that stay until the destructor, so a returned reference remains good
  // while other fonts are added.
  if (it != fuentes.end()) return *it->second;
  DString fam = familia;
  if (!cara.empty()) {
    auto c = familias.find(cara);
    // Fontconfig is asked once for each face name; a name it has no answer for is remembered with
    // the renderer's own family.
    if (c == familias.end()) {
      DString f = Familia_Fontconfig(cara.c_str());
      if (f.Es_Null() || !*f.c_str()) f = familia;
      c = familias.emplace(cara, std::string(f.c_str())).first;
    }
    fam = c->second.c_str();
  }
  wxFont* f = new wxFont(Fuente_Por_Alto(wxString::FromUTF8(fam.c_str()), negrita, tamanyo));
  fuentes[clave] = f;
  return *f;
}

TSizeIG TFontRender::Mide(const char* texto, int longitud, int tamanyo) {
  if (!texto) return TSizeIG(-1, 0);
  std::lock_guard<std::recursive_mutex> g(candado);
  const int n = longitud < 0 ? (int)std::strlen(texto) : longitud;
  // The key stops at the first zero byte, so "abc" with a length of 10 shares its entry with "abc"
  // measured whole. The orientation is a fixed 0 because extents are taken unturned.
  const std::string clave = Clave(std::string(texto, std::find(texto, texto + n, '\0')), tamanyo, 0);
  auto it = extensiones.find(clave);
  if (it != extensiones.end()) return it->second;
  // A failed measure is returned without being stored, so the cache holds real extents only.
  if (!Medir()) return TSizeIG(-1, 0);
  DString t;
  t.strncpy(texto, n);
  medidor->gc->SetFont(Fuente(tamanyo), *wxBLACK);
  double w = 0, h = 0;
  medidor->gc->GetTextExtent(static_cast<wxString>(t), &w, &h);
  // Fractions are rounded up so that a box of this size does not cut the text: 31.2 becomes 32.
  const TSizeIG s((int)std::ceil(w), (int)std::ceil(h));
  // A full cache is emptied whole, which bounds memory without tracking which entries are old.
  if (extensiones.size() >= kMaxCache) extensiones.clear();
  extensiones[clave] = s;
  return s;
}

// Draws or measures a text in the box r. A cached label is blended at once; otherwise the text is
// split into lines and measured, and then either r is resized, the toolkit context draws the
// lines, or their coverage is rendered to a picture and blended into the rasterizer. False means
// that the text was neither measured nor drawn.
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
  // The code page is added because the same bytes can mean other characters in another one. The
  // colour is left out: coverage holds no colour, so one entry serves a label in every colour.
  const std::string clave =
      guarda ? Clave(texto.c_str(), tamanyo, orientacion) + "/" + std::to_string(texto.f_codepageC()) : std::string();
  if (guarda) {
    auto it = coberturas.find(clave);
    // The picture is as large as the box it was drawn for, so a box of another size draws the
    // label anew and replaces the entry.
    if (it != coberturas.end() && it->second.w == W && it->second.h == H) {
      Mezcla(*rast, it->second, r, color, fondo);
      return true;
    }
  }

  // The lines and their box, measured with the font.
  if (!Medir()) return false;
  Medidor& m = *medidor;
  m.gc->SetFont(fuente, *wxBLACK);
  // At -90 the text reads upwards, so its lines run along the height of the box: one of 20 by 100
  // is laid out as 100 wide and 20 high.
  const bool arriba = orientacion == -90;
  const int anchoCaja = arriba ? r.Height() : r.Width();
  std::vector<wxString> lineas = Lineas(*m.gc, s, anchoCaja, (formato & DT_WORDBREAK) != 0);
  std::vector<double> anchos;
  double alto = 0, ancho = 0;
  for (const wxString& l : lineas) {
    double w, h;
    // An empty line is measured as a space to get its height, but counts as having no width.
    m.gc->GetTextExtent(l.empty() ? wxString(" ") : l, &w, &h);
    anchos.push_back(l.empty() ? 0 : w);
    ancho = std::max(ancho, anchos.back());
    alto = h;
  }
  const double total = alto * lineas.size();
  // Measuring needs no surface, so it returns before the check for one. Left and top stay; three
  // lines of 14.5 pixels put the bottom 44 below the top.
  if (formato & DT_CALCRECT) {
    r.right = r.left + (int)std::ceil(ancho);
    r.bottom = r.top + (int)std::ceil(total);
    return true;
  }
  if (!rast && !tdc) return false;
  // Where each line starts inside the box (for upward text, in the turned box).
  const int altoCaja = arriba ? r.Width() : r.Height();
  // With two lines of 15 in a box of 40, the first starts at 10 for bottom and at 5 for centre. A
  // text higher than the box gives a negative start and spills over its top.
  double y0 = 0;
  if (formato & DT_BOTTOM)
    y0 = altoCaja - total;
  else if (formato & DT_VCENTER)
    y0 = (altoCaja - total) / 2;
  // Right wins over centre when both are set: a line of 60 in a box of 100 starts at 40 for right
  // and at 20 for centre.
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
      // Upward text starts at the bottom edge and its lines advance to the right. The toolkit
      // turns anticlockwise, hence the changed sign: an orientation of 30 leans the text down by
      // 30 degrees.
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
    // The context must be gone before the pixels are read, because the image is only sure to hold
    // the drawing once its context is flushed or destroyed. The block ends its life in time.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(imagen));
    if (!gc) return false;
    gc->SetFont(fuente, *wxWHITE);
    for (size_t i = 0; i < lineas.size(); i++) {
      // Positions here are relative to the picture, without r.left and r.top, and angles are in
      // radians where the toolkit device context took degrees.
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
    // Green weighs double and the 2 rounds: 100, 200 and 60 give 562 / 4 = 140.
    a = (uint8_t)std::min((c[0] + 2 * c[1] + c[2] + 2) / 4, 255);
    c += 3;
  }
  // The blend has to come before the cache takes the coverage, as the move below empties nueva.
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
    // The background covers the whole box, not only the pixels under the glyphs.
    const uint32_t p = PixelDeColor(*fondo);
    for (int y = r.top; y < r.bottom; y++)
      for (int x = r.left; x < r.right; x++) rast.SetPixel(TPointIG(x, y), p);
  }
  const uint32_t pixel = PixelDeColor(color);
  const TRectIG& C = *rast.clip;
  // Pixels are written straight into the buffer below, so the loops are limited to the clip here.
  // A label 50 wide at 10, with a clip from 20 to 40, touches columns 20 to 39.
  const int xa = std::max(r.left, C.left), xb = std::min(r.left + cob.w, C.right);
  const int ya = std::max(r.top, C.top), yb = std::min(r.top + cob.h, C.bottom);
  TColor16PMAsh p;
  for (int y = ya; y < yb; y++) {
    uint32_t* fila = rast.bits + (int64_t)y * rast.stride;
    // The pointer is shifted back by r.left so that a[x] takes the same x as the row: at x =
    // r.left it reads the first column of the coverage.
    const uint8_t* a = cob.a.data() + (size_t)(y - r.top) * cob.w - r.left;
    for (int x = xa; x < xb; x++) {
      if (!a[x]) continue;
      // Full coverage replaces the pixel without blending; only the partly covered edges need the
      // multiplication below.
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

// ---- Texts of the windows ----

namespace {
// A text as the toolkit draws it: the separators that break lines are not glyphs.
wxString Dibujable(const DString& t) {
  wxString s = static_cast<wxString>(t);
  s.Replace("\r", "");
  s.Replace("\n", "");
  s.Replace("\t", " ");
  return s;
}

DString Cortado(const DString& t, int longitud) {
  // A length of zero or less, or one that reaches the end of the text, means the whole text.
  if (longitud <= 0 || t.Es_Null() || (int)std::strlen(t.c_str()) <= longitud) return t;
  DString c;
  c.strncpy(t.c_str(), longitud);
  return c;
}

bool Separador(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

// The layout of a text: its words when it runs over several lines, the widest line, the
// whole height and the line height.
struct Maqueta {
  // Left empty for a single line, which tells DrawFontBitmap to draw the text in one go.
  std::vector<TPalabraWrap> palabras;
  int M = 0, T = 0, L = 0;
};

// Measures with the font already set on the context, so callers set it first. Rounding up gives
// whole pixels, which the layout adds up word by word.
wxSize Medida(wxGraphicsContext& gc, const DString& t) {
  double w = 0, h = 0;
  gc.GetTextExtent(Dibujable(t), &w, &h);
  return wxSize((int)std::ceil(w), (int)std::ceil(h));
}

void Maqueta_Texto(wxGraphicsContext& dc, const DString& texto, const TRectIG& r, int flags, int longitud, Maqueta& m) {
  const char* s = texto.Es_Null() ? "" : texto.c_str();
  const bool multilinea = (flags & 0x10) || std::strchr(s, '\n');
  if (!multilinea) {
    const wxSize t = Medida(dc, Cortado(texto, longitud));
    m.M = t.x;
    m.T = m.L = t.y;
    return;
  }
  // Each word keeps the separators after it.
  for (const char* p = s; *p;) {
    const char* q = p;
    while (*q && !Separador(*q)) q++;
    while (*q && Separador(*q)) {
      const char c = *q++;
      if (c == '\n') break;
      if (c == '\r') {
        // CR LF is taken as one break; otherwise the LF would start a word of its own and add a
        // line.
        if (*q == '\n') q++;
        break;
      }
    }
    TPalabraWrap w;
    w.text.strncpy(p, (int)(q - p));
    m.palabras.push_back(w);
    p = q;
  }
  const int A = r.right - r.left;
  int x = 0;
  for (size_t i = 0; i < m.palabras.size(); i++) {
    TPalabraWrap& w = m.palabras[i];
    const wxSize t = Medida(dc, w.text);
    w.width = t.x;
    m.L = t.y;
    if (i == 0) m.T = t.y;
    const char* c = w.text.c_str();
    const size_t n = std::strlen(c);
    if (n && (c[n - 1] == '\n' || c[n - 1] == '\r')) {
      w.endsLine = true;
      x += w.width;
      // A break at the very end adds no empty line.
      if (i + 1 < m.palabras.size()) {
        // The line is closed here: its width competes for the widest, and the height grows for the
        // line that follows.
        m.M = std::max(m.M, x);
        m.T += m.L;
        x = 0;
      }
    } else if (x + w.width <= A || !(flags & 0x10) || x == 0) {
      // The word joins the line if it fits, if wrapping is off, or if the line has no width yet;
      // the last case places a word wider than the rectangle without an empty line before it.
      x += w.width;
    } else {
      // With a width of 100 and words of 40, 50 and 30, the third would reach 120: the line closes
      // at 90, the height grows by one line and x restarts at 30.
      m.M = std::max(m.M, x);
      m.T += m.L;
      x = w.width;
      // The mark goes on the word before, since drawing moves down after a marked word. There is
      // one, because x is not zero here.
      m.palabras[i - 1].endsLine = true;
    }
  }
  // The last line has no word after it to close it, so its width is counted here.
  m.M = std::max(m.M, x);
}
}  // namespace

void TFontRender::Init() {
  IDC::SetFontFunctionCallbacks(DrawFont_Prov1, DrawFont_Prov2_GetExtents, DrawFont_Prov3_FontSetFont, this);
}

bool TFontRender::DrawFont_Prov1(void* data, IDC& dc, TColorIG colour, TColorIG* background, DString& text,
                                 TRectIG& rect, int flags, int tamanyo, int, int length) {
  if (data) static_cast<TFontRender*>(data)->DrawFontText(dc, colour, background, text, rect, flags, tamanyo, length);
  return true;
}

TSizeIG TFontRender::DrawFont_Prov2_GetExtents(void* data, const char* text, int length, int, int) {
  if (!data || !text) return TSizeIG(-1, 0);
  return static_cast<TFontRender*>(data)->DrawFont_GetExtents(DString(text), length);
}

TSizeIG TFontRender::DrawFont_GetExtents(const DString& text, int length, int) {
  std::lock_guard<std::recursive_mutex> g(candado);
  // Measured on the kept context over a small picture: no picture of the text's size is made.
  if (!Medir()) return TSizeIG(-1, 0);
  // The context is shared with Mide and Pinta, which leave their own fonts on it, so the font is
  // set on each use.
  medidor->gc->SetFont(*wxNORMAL_FONT, *wxBLACK);
  const wxSize t = Medida(*medidor->gc, Cortado(text, length));
  return TSizeIG(t.x, t.y);
}

bool TFontRender::DrawFontBitmap(const TColorIG& colour, const TColorIG* background, const DString& text,
                                 TRectIG& rect, int flags, int length, TDibIG& out) {
  std::lock_guard<std::recursive_mutex> g(candado);
  if (!Medir()) return false;
  Maqueta m;
  medidor->gc->SetFont(*wxNORMAL_FONT, *wxBLACK);
  Maqueta_Texto(*medidor->gc, text, rect, flags, length, m);
  // The picture is no larger than the rectangle before rounding, so text beyond it is cut.
  int h = std::min(rect.bottom - rect.top, m.T);
  int w = std::min(rect.right - rect.left, m.M);
  // Measuring ends here, before the width is rounded: a text of 80 by 16 in a rectangle of 200 by
  // 50 sets it to 80 by 16. False tells DrawFontText there is nothing to draw.
  if (flags & 0x400) {
    rect.right = rect.left + w;
    rect.bottom = rect.top + h;
    return false;
  }
  // Rows of 3 bytes a pixel as long as the bitmap's rows.
  w = (w + 3) & ~3;
  // The width is now a multiple of four: 81 became 84, whose rows of 252 bytes need no padding.
  if (w <= 3 || h <= 3 || (int64_t)w * h > 16 * 1024 * 1024) return false;

  // Without a background: black glyphs on pure red, whose red channel becomes the transparency.
  const wxColour fondo = background ? wxColour(background->Rojo(), background->Verde(), background->Azul())
                                    : wxColour(255, 0, 0);
  const wxColour tinta = background ? wxColour(colour.Rojo(), colour.Verde(), colour.Azul()) : *wxBLACK;
  // The picture starts as the fill; the toolkit's context draws the glyphs over it.
  wxImage img(w, h, false);
  {
    unsigned char* d = img.GetData();
    const unsigned char r = fondo.Red(), v = fondo.Green(), a = fondo.Blue();
    for (int64_t i = 0, n = (int64_t)w * h; i < n; i++, d += 3) {
      d[0] = r;
      d[1] = v;
      d[2] = a;
    }
    // This context too must end with its block, before the pixels are copied out of img.
    std::unique_ptr<wxGraphicsContext> dc(wxGraphicsContext::Create(img));
    if (!dc) return false;
    dc->SetFont(*wxNORMAL_FONT, tinta);
    if (m.palabras.empty()) {
      dc->DrawText(Dibujable(Cortado(text, length)), 0, 0);
    } else {
      int x = 0, y = 0;
      for (const TPalabraWrap& p : m.palabras) {
        // Repeats the steps of the layout with its widths and marks, so words land where they were
        // measured.
        dc->DrawText(Dibujable(p.text), x, y);
        x += p.width;
        if (p.endsLine) {
          y += m.L;
          x = 0;
        }
      }
    }
  }
  // The negative height asks for rows from the top down, the order in which the image stores them.
  if (!out.Crea(w, -h, 24, 0, nullptr, false)) return false;
  const unsigned char* s = img.GetData();
  for (int y = 0; y < h; y++) {
    uint8_t* d = out.GetBits() + (int64_t)y * out.LineSizeBytes();
    for (int x = 0; x < w; x++, s += 3, d += 3) {
      // The image holds red, green, blue; the bitmap takes blue first.
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
    }
  }
  if (!background) {
    // The fill has full red and a glyph's core none, so a half-covered edge, with red near 128,
    // falls between the two and stays smooth.
    out.ConvertDIB_Bits(16, 565);
    out.CreaAlphaCanalRojo(0, &colour);
  }
  return true;
}

bool TFontRender::DrawFontText(IDC& dc, const TColorIG& colour, const TColorIG* background, DString& text,
                               TRectIG& rect, int flags, int, int length) {
  TDibIG bmp;
  // Measuring has already set rect at this point, and a text with no picture counts as handled.
  if (!DrawFontBitmap(colour, background, text, rect, flags, length, bmp)) return true;
  const int w = bmp.Width(), h = bmp.AbsHeight();
  // Source and target have the same size, so the picture is not scaled.
  dc.StretchDIBits_Transparent(TRectIG(rect.left, rect.top, rect.left + w, rect.top + h), TRectIG(0, 0, w, h), bmp,
                               nullptr);
  return true;
}
