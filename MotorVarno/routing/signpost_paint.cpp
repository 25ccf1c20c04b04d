#include "MotorVarno/routing/signpost_paint.h"

#include <algorithm>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/idc.h"

namespace {
const int kMargen = 4;
bool Es_Marca(unsigned char c) { return c == '@' || c == '~' || c == 0xAC; }
}  // namespace

void TSignPostPaint::Fuente(IDC& dc, int tam, int negrita) {
  dc.SetFont("Arial", tam, negrita ? 700 : 400, 0, 0, 0, false, false, 0);
  if (tam_fuente_hecha == tam) return;
  tam_fuente_hecha = tam;
  alto_linea = std::max(tam, dc.GetTextExtent("Ag", 2).cy);
}

bool TSignPostPaint::NewSignPost(IDC& dc, const char* texto, TDibIG* lanes, int tam_fuente, int negrita,
                                 TColorIG, int, int) {
  entradas.clear();
  tam = TSizeIG(0, 0);
  carriles = lanes;
  std::string t;
  // A road number may be written "#N": the same entry as "@#N".
  for (const char* c = texto ? texto : ""; *c; c++) {
    if (*c == '#') t += '@';
    t += *c;
  }
  for (unsigned char c : t) {
    if (Es_Marca(c)) {
      entradas.push_back({(char)c, std::string()});
    } else if (!entradas.empty()) {
      entradas.back().texto += (char)c;
    }
  }
  entradas.erase(std::remove_if(entradas.begin(), entradas.end(), [](const TEntrada& e) { return e.texto.empty(); }),
                 entradas.end());
  if (entradas.empty()) return false;
  Fuente(dc, tam_fuente, negrita);
  int ancho = 0;
  for (const TEntrada& e : entradas)
    ancho = std::max(ancho, dc.GetTextExtent(e.texto.c_str(), (int)e.texto.size()).cx + (e.marca == '@' ? 8 : 0));
  int alto = (int)entradas.size() * (alto_linea + 2);
  if (carriles && carriles->Width() > 0) {
    alto += carriles->AbsHeight() + 2;
    ancho = std::max(ancho, carriles->Width());
  }
  tam = TSizeIG(ancho + 2 * kMargen, alto + 2 * kMargen);
  return true;
}

void TSignPostPaint::Pinta(IDC& dc, const TPointIG& p, bool, bool, int tam_fuente, int negrita, TColorIG color, int,
                           int) {
  if (entradas.empty()) return;
  dc.SetPen(TColorIG(0xC0C0C0u), 1, 0);
  dc.SetBrush(TColorIG(0xFFFFFFu));
  dc.Rectangle(p.x, p.y, p.x + tam.cx, p.y + tam.cy);
  dc.Rectangle_Vacio(TRectIG(p.x, p.y, p.x + tam.cx, p.y + tam.cy));
  Fuente(dc, tam_fuente, negrita);
  dc.SetTextColor(color);
  dc.SetBkMode(1);
  int y = p.y + kMargen;
  for (const TEntrada& e : entradas) {
    int x = p.x + kMargen;
    if (e.marca == '@') {
      const TSizeIG s = dc.GetTextExtent(e.texto.c_str(), (int)e.texto.size());
      dc.SetPen(color, 1, 0);
      dc.Rectangle_Vacio(TRectIG(x, y, x + s.cx + 6, y + alto_linea));
      x += 3;
    }
    TRectIG r(x, y, p.x + tam.cx - kMargen, y + alto_linea);
    dc.DrawTextA(e.texto.c_str(), (int)e.texto.size(), r, 0);
    y += alto_linea + 2;
  }
  if (carriles && carriles->Width() > 0)
    dc.StretchDIBits(TRectIG(p.x + kMargen, y, p.x + kMargen + carriles->Width(), y + carriles->AbsHeight()),
                     TRectIG(0, 0, carriles->Width(), carriles->AbsHeight()), *carriles, 0);
}
