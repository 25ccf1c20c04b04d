/*
 * Lays out and paints road signs from a coded text, and finds lane icons by letter. NewSignPost
 * splits the text into items, whose first character is their type, looks up symbol pictures and
 * measures the sign; Pinta then walks the same items and draws them with the stored font, base
 * height and sizes. So NewSignPost has to run first, and both need the same line limit and
 * spacing. Pictures come through callbacks bound with Enlaza_Iconos_Signpost, either of which may
 * be null.
 */
#include "MotorVarno/routing/signpost_paint.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {

TIconosSignpost iconos;
// Set at the first lane icon that is not found; from then on no lane icon is looked up and the log
// gets no further lines.
std::atomic<bool> falta_lane{false};

struct TColoresCaja {
  TColorIG texto, fondo;
};

// The box colours of a type, false for a plain item.
bool Colores_Caja(char tipo, TColoresCaja& c) {
  switch (tipo) {
    case 'B': c = {TColoresIG::White, TColoresIG::DarkGreen}; return true;
    case 'C': c = {TColoresIG::White, TColoresIG::LtBlue}; return true;
    case 'D': c = {TColoresIG::White, TColoresIG::LtRed}; return true;
    case 'E': c = {TColoresIG::Black, TColorIG(0x00A5FFu)}; return true;
    case 'F': c = {TColoresIG::Black, TColoresIG::Yellow}; return true;
    case 'G': case 'H': case 'I': case 'J': c = {TColoresIG::Black, TColoresIG::White}; return true;
    default: return false;
  }
}

std::string Prefijo_Salida() { return Texto_Idioma("284", 320, "Exit ").c_str(); }

// The text an item shows.
std::string Texto_Item(const TSignPostPaint::TItem& it) {
  // Measuring and drawing both take the text from here, so the width includes the prefix: type 4
  // with "12" gives "Exit 12" when the default wording applies.
  return it.tipo == '4' ? Prefijo_Salida() + it.texto : it.texto;
}

int Pixeles_Factor(IDC& dc) { return std::max(1, dc.fontScale); }

}  // namespace

void Enlaza_Iconos_Signpost(const TIconosSignpost& i) { iconos = i; }

int TSignPostPaint::Ancho_Texto(IDC& dc, const TItem& it) {
  const std::string t = Texto_Item(it);
  return t.empty() ? 0 : dc.GetTextExtent(t.c_str(), (int)t.size()).cx;
}

bool TSignPostPaint::NewSignPost(IDC& dc, const char* t, TDibIG* flecha_, int tam_fuente, int negrita, TColorIG,
                                 int max_lineas, int espacio_lineas) {
  const int factor = Pixeles_Factor(dc);
  // Made once per object: a later call with another size or weight still uses this font.
  if (!fuente_creada) {
    fuente.Create("Arial", tam_fuente, factor, negrita != 0, 1.0f, false);
    fuente_creada = true;
  }
  // Ancho_Texto measures with the font set on the device, so this comes before the layout.
  dc.SetFont(fuente);
  DString nuevo;
  for (const char* c = t ? t : ""; *c; c++) {
    // A "#" starts a line and stays as the type of the item after it: "BA7#Rome" becomes
    // "BA7@#Rome", a B item "A7" and below it a # item "Rome".
    if (*c == '#') nuevo += "@";
    char u[2] = {*c, 0};
    nuevo += u;
  }
  // Same text, arrow and line limit keep the earlier layout. Font size, spacing and scale are not
  // compared, so changing these alone does not measure again.
  if (max_lineas_hecho == max_lineas && flecha_ == flecha && std::strcmp(nuevo.c_str(), texto_previo.c_str()) == 0 &&
      !items.empty())
    return true;
  texto = nuevo;
  texto_previo = nuevo;
  flecha = flecha_;
  max_lineas_hecho = max_lineas;
  items.clear();
  // Items at "~" and "@"; the one after an "@" starts a line, the first never does. Empty
  // pieces between separators are no items.
  {
    TItem actual;
    bool nueva = false;
    for (const char* c = texto.c_str();; c++) {
      if (*c == '~' || *c == '@' || *c == 0) {
        if (actual.tipo) {
          actual.nueva_linea = nueva && !items.empty();
          items.push_back(actual);
          // Cleared only once an item has used it, so in "BA@~BB" the empty piece does not lose
          // the line break and the second item still starts a line.
          nueva = false;
        }
        if (!*c) break;
        if (*c == '@') nueva = true;
        actual = TItem();
        continue;
      }
      if (!actual.tipo)
        actual.tipo = *c;
      else
        actual.texto += *c;
    }
  }
  for (TItem& it : items)
    if (it.tipo == '6' && iconos.busca) {
      const std::string nombre = "signpost" + it.texto;
      it.icono = iconos.busca(nombre.c_str());
      // An icon without width is dropped, and the item is then measured and drawn as its text.
      if (it.icono && it.icono->dib.Width() <= 0) it.icono = nullptr;
    }
  base = tam_fuente * factor;
  int ancho = 0, alto = 0, ancho_linea = 0, alto_linea = base, linea = 0;
  for (const TItem& it : items) {
    if (max_lineas != 0 && linea > max_lineas) break;
    if (it.nueva_linea) {
      linea++;
      if (max_lineas != 0 && linea > max_lineas) break;
      ancho = std::max(ancho, ancho_linea);
      alto += espacio_lineas + alto_linea;
      alto_linea = base;
      ancho_linea = 0;
    }
    if (it.icono) {
      const int w = it.icono->dib.Width();
      ancho_linea += w <= 16 ? w + 8 : 24;
      alto_linea = std::max(alto_linea, std::min(16, it.icono->dib.AbsHeight()));
    } else {
      // A box is 8 pixels wider than its text and 3 more separate it from the next item: a
      // 40-pixel text has a box of 48, and the next item starts at 51.
      ancho_linea += Ancho_Texto(dc, it) + 11;
    }
  }
  // The last line has no line start after it to add it. Here linea counts from 0: with a limit of
  // 2, a two-line sign ends at 1 and its second line is added, while a three-line sign ends at 2
  // and its third is left out, as Pinta leaves it undrawn.
  if (max_lineas == 0 || linea < max_lineas) {
    alto += alto_linea;
    ancho = std::max(ancho, ancho_linea);
  }
  if (flecha && flecha->Width() > 0) {
    tam_flecha = TSizeIG(flecha->Width(), flecha->AbsHeight());
    // The arrow is painted at half its pixel size times the scale: 64 pixels wide gives 32 at
    // scale 1 and 64 at scale 2. It stands left of the lines, so it adds to the width but only
    // sets a minimum height.
    tam_flecha_pintada = TSizeIG(flecha->Width() / 2 * factor, flecha->AbsHeight() / 2 * factor);
    ancho += tam_flecha_pintada.cx;
    alto = std::max(alto, tam_flecha_pintada.cy);
  } else {
    tam_flecha = tam_flecha_pintada = TSizeIG(0, 0);
  }
  tam = TSizeIG(ancho, alto);
  return !items.empty();
}

void TSignPostPaint::Pinta(IDC& dc, const TPointIG& p, bool translucido, bool marco, int, int, TColorIG color_texto,
                           int max_lineas, int espacio_lineas) {
  if (items.empty()) return;
  const TRectIG r(p.x, p.y, p.x + tam.cx, p.y + tam.cy);
  dc.SetBrush(TColoresIG::White);
  dc.SetPen(TColorIG(0x00C0C0C0u), 1, 0);
  if (marco) {
    if (translucido)
      dc.RectangleA(r, 176);
    else
      dc.Rectangle(r);
    dc.Rectangle_Vacio(TRectIG(r.left, r.top, r.right - 1, r.bottom - 1));
  }
  if (fuente_creada) dc.SetFont(fuente);
  dc.SetTextColor(color_texto);
  dc.SetTextAlign(0);
  if (marco)
    dc.SetBkColor(TColoresIG::White);
  else
    dc.SetBkMode(4);
  int x0 = p.x;
  if (flecha && tam_flecha_pintada.cx > 0) {
    dc.StretchDIBits(TRectIG(p.x, p.y, p.x + tam_flecha_pintada.cx, p.y + tam_flecha_pintada.cy),
                     TRectIG(0, 0, tam_flecha.cx, tam_flecha.cy), *flecha, 0);
    x0 += tam_flecha_pintada.cx;
  }
  const int factor = Pixeles_Factor(dc);
  int x = x0, y = p.y, alto_linea = base, linea = 1;
  for (const TItem& it : items) {
    if (it.nueva_linea) {
      y += espacio_lineas + alto_linea;
      // Lines below the first also start to the right of the arrow.
      x = x0;
      linea++;
      alto_linea = base;
    }
    if (max_lineas != 0 && linea > max_lineas) continue;
    if (it.icono) {
      const int w = std::min(it.icono->dib.Width(), 16 * factor), h = std::min(it.icono->dib.AbsHeight(), 16 * factor);
      dc.StretchDIBits_Mask(TRectIG(x, y, x + w, y + h), TRectIG(0, 0, it.icono->dib.Width(), it.icono->dib.AbsHeight()),
                            *it.icono);
      x += w + 8;
      alto_linea = std::max(alto_linea, h);
      continue;
    }
    const std::string t = Texto_Item(it);
    const int w = Ancho_Texto(dc, it);
    TColoresCaja c;
    int dx = 0;
    if (Colores_Caja(it.tipo, c)) {
      // The box behind the text, a few pixels wider on each side.
      dc.SetBrush(c.fondo);
      dc.SetPen(c.fondo, 1, 0);
      dc.Rectangle(TRectIG(x, y, x + w + 8, y + base));
      dc.SetTextColor(c.texto);
      dx = 4;
    } else {
      // A box before this item may have left its own text colour on the device.
      dc.SetTextColor(color_texto);
    }
    dc.SetBkMode(4);
    TRectIG caja(x + dx, y, r.right, r.bottom);
    if (!t.empty()) dc.DrawTextA(t.c_str(), (int)t.size(), caja, 0);
    x += w + 11;
  }
  dc.SetBkMode(4);
}

void Pinta_Signpost(IDC& dc, const TPointIG& p, const DString& texto, TDibIG* flecha, bool translucido, int tam_fuente,
                    int negrita, TColorIG color) {
  // The object is new in each call, so the layout is always made afresh. Both calls below pass no
  // line limit and a spacing of 2.
  TSignPostPaint s;
  s.NewSignPost(dc, texto.c_str(), flecha, tam_fuente, negrita, color, 0, 2);
  s.Pinta(dc, p, translucido, true, tam_fuente, negrita, color, 0, 2);
}

std::string Nombre_Lane_Char(char c) {
  std::string n = "li-";
  n += (char)std::tolower((unsigned char)c);
  // The S keeps the two cases apart after lowering: "a" gives li-a.bmp and "A" gives li-aS.bmp.
  if (std::isupper((unsigned char)c)) n += "S";
  n += ".bmp";
  return n;
}

TDibIGyMask* GetDibLaneInfoChar(char c) {
  if (falta_lane.load()) return nullptr;
  const std::string n = Nombre_Lane_Char(c);
  // With no lookup bound this counts as a missing icon and sets the flag for good, so the
  // callbacks must be bound before the first call.
  TDibIGyMask* d = iconos.busca_en ? iconos.busca_en("icons_lanes.zip", n.c_str()) : nullptr;
  if (d && d->dib.Width() > 0) return d;
  falta_lane.store(true);
  RegistraComun(("Icon not found: " + n + "\r\n").c_str(), false);
  return nullptr;
}
