/*
 * Paints a one-line title strip and turns clicks on its two arrows into steps of +1 or -1. SetNav
 * stores the place; Paint derives the arrow rectangles from the current client area and
 * BuscaZonaXY tests the mouse against them, so hit testing follows the last paint. MouseDown
 * remembers the pressed zone and MouseUp compares it with the zone under the pointer. MouseUp
 * reports the step in paso and leaves posicion as it was.
 */
#include "forms/comun/property_nav.h"

#include "ModulosComunes/dibujo/idc.h"
#include <cstring>
#include "MotorVarno/elementos/skins_land_air.h"

namespace {
// The right and bottom edges are outside, so a rectangle of zero width or height contains no
// point.
bool Dentro(const TRectIG& r, const TPointIG& p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
}  // namespace

TPropertyNavQRB::TPropertyNavQRB() {
  fuenteTitulo.Create("Tahoma", 15, 1, true, 1.0f, false);
  fuenteNormal.Create("Tahoma", 15, 1, false, 1.0f, false);
}

// pos counts from 1: place 3 of 12 is neither first nor last, and 1 of 1 is both.
void TPropertyNavQRB::SetNav(int pos, int n) {
  posicion = pos;
  numero = n;
  primero = pos == 1;
  ultimo = pos == n;
}

void TPropertyNavQRB::Clear() {
  titulo = "";
  // With numero at 0, BuscaZonaXY answers kOtra everywhere, so arrow rectangles left by an earlier
  // paint cannot be hit.
  numero = 0;
  zona_pulsada = zona_caliente = kNinguna;
  pulsando = false;
}

int TPropertyNavQRB::BuscaZonaXY(const TPointIG& p) const {
  if (numero == 0) return kOtra;
  if (numero > 1) {
    // An arrow with nowhere to go answers kNinguna, so it neither lights up nor matches in
    // MouseUp.
    if (Dentro(rectAnterior, p)) return primero ? kNinguna : kAnterior;
    if (Dentro(rectSiguiente, p)) return ultimo ? kNinguna : kSiguiente;
  }
  return kOtra;
}

bool TPropertyNavQRB::MouseDown(const TPointIG& p) {
  zona_pulsada = BuscaZonaXY(p);
  zona_caliente = kNinguna;
  pulsando = true;
  return true;
}

bool TPropertyNavQRB::MouseMove(const TPointIG& p) {
  // The hot zone stays frozen during a press; MouseUp sets it again.
  if (pulsando) return false;
  const int z = BuscaZonaXY(p);
  const bool cambio = z != zona_caliente;
  zona_caliente = z;
  return cambio;
}

bool TPropertyNavQRB::MouseUp(const TPointIG& p, int& paso) {
  const int z = BuscaZonaXY(p);
  paso = 0;
  // A step needs press and release on the same arrow; sliding off before the release cancels it.
  if (z == kSiguiente && zona_pulsada == kSiguiente) paso = 1;
  else if (z == kAnterior && zona_pulsada == kAnterior) paso = -1;
  zona_caliente = z;
  zona_pulsada = kNinguna;
  pulsando = false;
  return true;
}

bool TPropertyNavQRB::MouseLeave() {
  zona_pulsada = zona_caliente = kNinguna;
  pulsando = false;
  return true;
}

void TPropertyNavQRB::Paint(IDC& dc) {
  SkinVarnoxis.InitPropiedades();
  const TRectIG cli = dc.GetClientRectV();
  dc.SetPen(SkinVarnoxis.Background, 1, 0);
  dc.SetBrush(SkinVarnoxis.Background);
  dc.Rectangle(cli);
  if (titulo.strlen() == 0) return;

  DString sufijo;
  if (numero > 1) {
    sufijo = "  (";
    sufijo << posicion << "/" << numero << ")";
  }
  DString todo = titulo;
  todo << sufijo;
  dc.SetFont(fuenteTitulo);
  const TSizeIG ext = dc.GetTextExtent(todo.c_str(), todo.strlen());
  const int cx = (cli.left + cli.right) / 2, cy = (cli.top + cli.bottom) / 2;
  // Halves are rounded up so the centred box is not narrower than the text: 101 pixels give 51 on
  // each side, 102 in all.
  const int mw = (ext.cx + 2) / 2, mh = (ext.cy + 1) / 2;
  TRectIG caja(cx - mw, cy - mh, cx + mw, cy + mh);

  TDibIG& tira = SkinVarnoxis.props_arrows_nav;
  const int s = tira.AbsHeight();
  if (numero > 1) {
    primero = posicion == 1;
    ultimo = posicion == numero;
    rectAnterior = TRectIG(cli.left + 10, cy - s / 2, cli.left + 10 + s, cy - s / 2 + s);
    rectSiguiente = TRectIG(cli.right - 10 - s, cy - s / 2, cli.right - 10, cy - s / 2 + s);
    if (caja.left < rectAnterior.right + 4) caja.left = rectAnterior.right + 4;
    if (caja.right > rectSiguiente.left - 4) caja.right = rectSiguiente.left - 4;
  } else {
    primero = ultimo = true;
    rectAnterior = rectSiguiente = TRectIG();
  }
  rectTexto = caja;
  TRectIG fondo = caja;
  fondo.Inflate(8, 2);
  SkinVarnoxis.props_background_section.Pinta(dc, fondo, false);

  // Name in bold, "." and the extension in the regular font, the place in light grey.
  // The extension follows the last point that does not start the name.
  DString nombre = titulo, ext2;
  const char* t = titulo.c_str();
  const char* punto = std::strrchr(t, '.');
  // "track.v2.gpx" splits into "track.v2" and "gpx", while ".gpx" stays whole as the name.
  if (punto && punto != t) {
    nombre = "";
    nombre.Anyade(t, (int)(punto - t));
    ext2 = punto + 1;
  }
  dc.SetBkMode(4);
  dc.SetTextColor(SkinVarnoxis.TextWin);
  TRectIG r = caja;
  dc.SetFont(fuenteTitulo);
  dc.DrawTextA(nombre.c_str(), nombre.strlen(), r, 8);
  // Measured while the bold font is still selected, because the extension must start where the
  // bold name ends.
  r.left += dc.GetTextExtent(nombre.c_str(), nombre.strlen()).cx;
  dc.SetFont(fuenteNormal);
  if (ext2.strlen()) {
    DString e(".");
    e << ext2;
    dc.DrawTextA(e.c_str(), e.strlen(), r, 8);
    r.left += dc.GetTextExtent(e.c_str(), e.strlen()).cx;
  }
  if (sufijo.strlen()) {
    dc.SetTextColor(TColorIG(0xB4B4B4));
    dc.DrawTextA(sufijo.c_str(), sufijo.strlen(), r, 8);
  }

  if (numero < 2 || !tira.Es_Ok(15)) return;
  TRectIG src;
  SkinVarnoxis.Rect_props_arrows_nav(src, false, zona_pulsada == kAnterior, zona_caliente == kAnterior, primero);
  dc.StretchDIBits_Transparent(rectAnterior, src, tira, nullptr);
  SkinVarnoxis.Rect_props_arrows_nav(src, true, zona_pulsada == kSiguiente, zona_caliente == kSiguiente, ultimo);
  dc.StretchDIBits_Transparent(rectSiguiente, src, tira, nullptr);
}
