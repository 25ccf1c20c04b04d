/*
 * Measures between two map positions and draws the result. Init fixes the first end, MoviendoMouse
 * and PintaMouseMove follow the pointer, and Fin fixes the second; estado decides what each step
 * accepts and what is painted. Ends and box centre are kept as coordinates and projected again at
 * each paint, while the pixel overloads convert through cvar_inv and pass on to the others.
 * Painting the box also records its size and visibility, which Localiza needs to recognise a hit
 * on it.
 */
#include "MotorVarno/graficas/linea_medicion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

void Longitud_Oportuna_Medicion(double metros, DString& texto) {
  TEnumUnidades u;
  DString t;
  Unidades.Convierte_a_Longitud_Oportuna(metros, u, t, true, 0, true);
  texto << t;
}

// Whether the context draws anywhere: the ruler is also told of clicks outside a paint.
bool Con_Superficie_Medicion(IDC& dc) { return dc.Rasterizer() || dc.ToolkitDC() || dc.OpenGL(); }

}  // namespace

// Appends to texto without clearing it. The three values are computed before the first append, so
// a failure there adds nothing, and the exception stops here.
void String_Distancia_Rumbo(TPuntoCoord& a, TPuntoCoord& b, DString& texto, bool) {
  try {
    const double d = Distancia(a, b, DIST_CIRCULO_MAXIMO);
    const double d3 = DistanciaAlts2(a, b, d);
    const double rumbo = Demora_Coords(a, b, false);
    texto << Texto_Idioma("DirizAVE", 7, "Distance") << "= ";
    Longitud_Oportuna_Medicion(d, texto);
    texto << "\r\n" << Texto_Idioma("Vuelos", 167, "3D distance") << "= ";
    Longitud_Oportuna_Medicion(d3, texto);
    texto << "\r\n";
    DString abrev;
    Abreviacion_Campo(20, abrev);
    double grados = Unidades.Convierte_a_Usuario(rumbo, MAG_ANGULO);
    DString r;
    // The cast drops the fraction and the format pads to three digits: 7.9 shows as 007, 359.6 as
    // 359.
    r.Dsprintf("%03d", static_cast<int>(grados));
    texto << abrev << "=" << r << Texto_Idioma("DirizAVE", 97, "\xc2\xb0");
  } catch (...) {
  }
}

bool TLineaMedicionDistancia::Init(IDCcoord& dc, const TPuntoCoord& p) {
  punto1 = p;
  estado = 1;
  Pinta_Punto(dc, punto1);
  return true;
}

bool TLineaMedicionDistancia::Init(IDCcoord& dc, const TPointIG& p) {
  // Set before the conversion, so a pixel with no position leaves the ruler waiting for its first
  // point.
  estado = 0;
  TPuntoCoord c;
  try {
    if (!dc.cvar_inv(p, c)) return false;
  } catch (...) {
    return false;
  }
  return Init(dc, c);
}

bool TLineaMedicionDistancia::MoviendoMouse(const TPuntoCoord& p) {
  // Once the measure is finished, pointer moves no longer alter punto2.
  if (estado != 1) return false;
  punto2 = p;
  return true;
}

bool TLineaMedicionDistancia::PintaMouseMove(IDCcoord& dc, const TPointIG& raton) {
  TPointIG a;
  if (!dc.cvar(punto1, a)) return false;
  Set_TipoLetra(dc);
  // The pointer may lie on either side of the first point, so the corners are sorted: (100,200)
  // and (160,180) give 95,175 to 165,205 with the margin.
  TRectIG r(std::min(a.x, raton.x) - 5, std::min(a.y, raton.y) - 5, std::max(a.x, raton.x) + 5,
            std::max(a.y, raton.y) + 5);
  // Must come before the drawing, or the recorded area would already contain the line.
  grabador.Graba(r, dc);
  dc.SetPen(TColorIG(0), 1, 0);
  dc.Line(a, raton, 0);
  // The text is computed from punto2, not from raton, so MoviendoMouse has to be called first for
  // the figures to match the line.
  Pinta_Cuadro_Datos(dc, a, raton, false);
  dc.RestorePen();
  return true;
}

bool TLineaMedicionDistancia::Fin(IDCcoord& dc, const TPuntoCoord& p, DString& texto) {
  punto2 = p;
  Pinta_Punto(dc, punto2);
  grabador.Vacia();
  estado = 2;
  Obten_Str(texto, true);
  TPointIG a, b;
  // Fallback for when either end or the midpoint cannot be converted.
  centro_caja = punto1;
  if (dc.cvar(punto1, a) && dc.cvar(punto2, b)) {
    TPuntoCoord c;
    // The midpoint is taken in pixels, so the box starts on the drawn line: (100,100) and
    // (300,200) give (200,150).
    if (dc.cvar_inv(TPointIG((a.x + b.x) / 2, (a.y + b.y) / 2), c)) centro_caja = c;
  }
  return true;
}

bool TLineaMedicionDistancia::Fin(IDCcoord& dc, const TPointIG& p, DString& texto) {
  TPuntoCoord c;
  try {
    // On failure estado and punto2 are untouched, and the rubber band goes on.
    if (!dc.cvar_inv(p, c)) return false;
  } catch (...) {
    return false;
  }
  return Fin(dc, c, texto);
}

void TLineaMedicionDistancia::Obten_Str(DString& texto, bool extremos) const {
  texto = "";
  try {
    if (extremos) {
      DString c1, c2;
      punto1.Coord_a_String(c1, false, -1);
      punto2.Coord_a_String(c2, false, -1);
      const DString punto = Texto_Idioma("DirizAVE", 6, "Point");
      texto << punto << " 1: " << c1 << "\n" << punto << " 2: " << c2 << "\n";
    }
    // Copies, because String_Distancia_Rumbo takes non-const references and this method is const.
    TPuntoCoord a = punto1, b = punto2;
    String_Distancia_Rumbo(a, b, texto, false);
  } catch (...) {
  }
}

// The ends are tested before the box, so they can still be grabbed where it covers them. parte is
// written only on a hit.
bool TLineaMedicionDistancia::Localiza(IDCcoord& dc, const TPointIG& p, int& parte) {
  if (estado < 1) return false;
  TPointIG a, b, c;
  if (dc.cvar(punto1, a) && std::abs(a.x - p.x) <= 2 && std::abs(a.y - p.y) <= 2) {
    parte = 1;
    return true;
  }
  if (estado == 2 && dc.cvar(punto2, b) && std::abs(b.x - p.x) <= 2 && std::abs(b.y - p.y) < 3) {
    parte = 2;
    return true;
  }
  // The half sizes come from the last box painted; caja_visible keeps a hidden box from being hit.
  if (estado == 2 && caja_visible && dc.cvar(centro_caja, c) && std::abs(c.x - p.x) <= medio_ancho_caja &&
      std::abs(c.y - p.y) <= medio_alto_caja) {
    parte = 3;
    return true;
  }
  return false;
}

void TLineaMedicionDistancia::Set_TipoLetra(IDCcoord& dc) {
  dc.SetFont("Arial", 14, 0, 0, 0, 0, false, false, 0);
  dc.SetBkMode(5);
}

// Moving an end leaves centro_caja where it is; the leader line then links the box to the measure.
void TLineaMedicionDistancia::Desplaza_a(TPuntoCoord& p, int parte) {
  if (parte == 1)
    punto1 = p;
  else if (parte == 2)
    punto2 = p;
  else if (parte == 3)
    centro_caja = p;
}

void TLineaMedicionDistancia::Pinta_Drag(IDCcoord& dc, const TPointIG& p, int parte, int) {
  TPuntoCoord c;
  try {
    if (!dc.cvar_inv(p, c)) return;
  } catch (...) {
    return;
  }
  // Only the coordinate changes here; the new place shows at the next Pinta_Elemento.
  Desplaza_a(c, parte);
}

void TLineaMedicionDistancia::Pinta_Punto(IDCcoord& dc, const TPuntoCoord& p) {
  TPointIG px;
  if (!Con_Superficie_Medicion(dc) || !dc.cvar(p, px)) return;
  dc.SetPen(TColoresIG::LtGreen, 5, 0);
  // A line from the pixel to itself with a pen 5 wide makes the dot.
  dc.Line(px, px, 0);
  dc.RestorePen();
}

void TLineaMedicionDistancia::Pinta_Cuadro_Datos(IDCcoord& dc, const TPointIG& centro, const DString& texto) {
  std::vector<DString> lineas;
  DString linea;
  for (const char* c = texto.c_str(); ; c++) {
    // The terminating zero also closes a line, so the last one needs no newline; carriage returns
    // are dropped.
    if (*c == '\n' || *c == 0) {
      lineas.push_back(linea);
      linea = "";
      if (!*c) break;
    } else if (*c != '\r') {
      char b[2] = {*c, 0};
      linea << b;
    }
  }
  int ancho = 0, alto = 0;
  for (const DString& l : lineas) {
    const TSizeIG e = dc.GetTextExtent(l.c_str(), l.strlen());
    ancho = std::max(ancho, e.cx);
    alto += e.cy;
  }
  medio_ancho_caja = ancho / 2;
  medio_alto_caja = alto / 2;
  // The far edges are the near ones plus the full size, so odd sizes lose no pixel: width 81 at x
  // 200 runs from 160 to 241.
  TRectIG caja(centro.x - ancho / 2, centro.y - alto / 2, centro.x - ancho / 2 + ancho, centro.y - alto / 2 + alto);
  TRectIG grande(caja.left - 2, caja.top - 2, caja.right + 2, caja.bottom + 2);
  dc.SetPen(TColorIG(0xFFFFFF), 1, 0);
  dc.SetBrush(TColorIG(0xFFFFFF));
  dc.SetTextColor(TColorIG(0));
  dc.SetBkColor(TColorIG(0xFFFFFF));
  // Fill, text and then an unfilled outline, in this order, since a later fill would cover the
  // text.
  dc.Rectangle(grande);
  DString t = texto;
  dc.DrawTextA(t.c_str(), t.strlen(), caja, 8);
  dc.SetPen(TColorIG(0), 1, 0);
  dc.Rectangle_Vacio(grande);
  dc.RestoreBrush();
  dc.RestorePen();
}

void TLineaMedicionDistancia::Pinta_Cuadro_Datos(IDCcoord& dc, const TPointIG& a, const TPointIG& b, bool guia) {
  DString texto;
  Obten_Str(texto, false);
  // The box is hidden when both spans are 100 pixels or less: (0,0) to (90,100) has none, (0,0) to
  // (101,0) has one.
  if (std::abs(a.x - b.x) <= 100 && std::abs(a.y - b.y) <= 100) {
    caja_visible = false;
    return;
  }
  caja_visible = true;
  TPointIG centro((a.x + b.x) / 2, (a.y + b.y) / 2);
  if (guia && dc.cvar(centro_caja, centro)) {
    // The leader starts where the box centre projects onto the line, when it falls on it.
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    // Position of the projection along the line, 0 at a and 1 at b. With a (0,0), b (200,0) and
    // the box at (50,80), t is 0.25 and the leader starts at (50,0).
    const double t = l2 > 0 ? ((centro.x - a.x) * dx + (centro.y - a.y) * dy) / l2 : -1;
    if (t >= 0 && t <= 1) {
      dc.SetPen(TColorIG(0), 1, 0);
      dc.Line(TPointIG(static_cast<int>(a.x + t * dx), static_cast<int>(a.y + t * dy)), centro, 0);
      dc.RestorePen();
    }
  }
  // Painted after the leader, so the box covers its inner end.
  Pinta_Cuadro_Datos(dc, centro, texto);
}

void TLineaMedicionDistancia::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels* sels) {
  if (estado <= 0) return;
  if (estado == 1) {
    // Only the first dot is drawn here, as PintaMouseMove draws the band. The recorded area
    // predates this repaint and is discarded.
    grabador.Vacia();
    Pinta_Punto(dc, punto1);
    return;
  }
  TPointIG a, b;
  if (!dc.cvar(punto1, a) || !dc.cvar(punto2, b)) return;
  // Pinta passes no selection, which gives a thin black arrow; flags 3 gives a red one 3 wide.
  const int flags = sels ? sels->flags : 0;
  const TColorIG color = (flags & 2) ? TColoresIG::LtRed : TColorIG(0);
  const int s = dc.fontScale > 0 ? dc.fontScale : 1;
  dc.SetPen(color, (flags & 1) ? 3 : 1, 0);
  dc.SetBrush(color);
  dc.DobleFlecha(a, b, 10 * s, 5 * s, true);
  dc.RestoreBrush();
  dc.RestorePen();
  Pinta_Punto(dc, punto1);
  Pinta_Punto(dc, punto2);
  // The font must be set before the box, whose size is measured from the text.
  Set_TipoLetra(dc);
  Pinta_Cuadro_Datos(dc, a, b, true);
}
