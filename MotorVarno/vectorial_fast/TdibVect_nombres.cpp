// Street names written along the wide lines of a cell, and the arrow and slanted name of an
// editable polyline. Consecutive pieces of one street are chained into one screen polyline so
// that the name is written once along the joined line; names are matched by pointer into the
// cell's string table. Glyphs are placed in 16.16 fixed point, segment by segment.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ModulosComunes/dibujo/gl_Font.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16.h"
#include "ModulosComunes/geometria/math_int.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "MotorVarno/config/ajustes_graficas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"

namespace {

// Room for one chain. A piece that would overflow it is dropped whole, so the chain collected so
// far stays usable.
constexpr int kCapacidad = 100;
constexpr int kMaxPuntosNombre = 40;
// Pixels of the device per pixel of an ordinary screen.
constexpr int kFactorPixel = 1;

GLFont16* NuevaFuente() { return new GLFont16; }
GLFont16* (*fabrica_fuente)() = NuevaFuente;
GLFont16* fuente = nullptr;
bool fuente_hecha = false;

// Made once; a font that could not be made is not tried again in every frame.
GLFont16* Fuente() {
  if (!fuente) {
    fuente = fabrica_fuente();
    fuente_hecha = fuente && fuente->CreatedFont("arial", 16 * kFactorPixel, 1, true, false);
  }
  return fuente_hecha ? fuente : nullptr;
}

bool Fuera(const TPointIG& p, const TRectIG& r) {
  return p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom;
}

int Longitud(const TPointIG& a, const TPointIG& b) {
  // The squares are summed in 64 bits and the 32-bit root is used when the sum fits: for dx 3 and
  // dy 4 the sum is 25.
  const int64_t dx = b.x - a.x, dy = b.y - a.y;
  const int64_t d2 = dx * dx + dy * dy;
  return d2 > 0x7fffffff ? (int)IsqrtR64(d2) : IsqrtR((int)d2);
}

}  // namespace

void Enlaza_Fuente_StreetNames(GLFont16* (*fabrica)()) {
  // Dropping the current font makes the next Fuente() call go through the new factory; a null
  // argument brings back NuevaFuente.
  DeleteGlobals_StreetNames();
  fabrica_fuente = fabrica ? fabrica : NuevaFuente;
}

void DeleteGlobals_StreetNames() {
  delete fuente;
  fuente = nullptr;
  // Clearing the flag along with the pointer lets the next Fuente() start again, even after a font
  // that failed.
  fuente_hecha = false;
}

TStackLabelStreets::~TStackLabelStreets() { delete[] puntos; }

// A piece continues the chain when it starts at the chain's last point, carries the same name
// pointer and has the same direction. Anything else draws the pending chain and starts another.
// The last chain has no successor to flush it, so TDibVect::Pinta does that.
void TStackLabelStreets::Push_Pants_StreetName(IDC& dc, const TPointIG* pts, int n, const char* nombre, int ancho_l,
                                               const TRectIG& clip, int sentido_l, int codepage, int) {
  if (!pts || n < 2 || (!nombre && sentido_l == 0)) return;
  ancho = ancho_l;
  if (num > 0) {
    const bool rompe =
        puntos[num - 1] != pts[0] || (nombre != nombre_pintar && nombre != nombre_actual) || sentido_l != sentido;
    if (rompe) {
      // The previous chain already wrote this name, so this one gets at most its arrow.
      if (nombre_pintar == nombre_ultimo) nombre_pintar = nullptr;
      const bool pintado = Pinta_StreetName(dc, clip, codepage);
      num = 0;
      sentido = -2;
      if (pintado) {
        // After a drawn chain the names are kept, so that the next piece of the same street is
        // recognised below. After a failed one they are cleared, so that the next piece can try to
        // write the name.
        nombre_ultimo = nombre_actual;
      } else {
        nombre_pintar = nombre_actual = nullptr;
      }
    }
  }
  const bool nueva = num == 0;
  const char* pintar = nombre;
  if (nueva && (nombre == nombre_pintar || nombre == nombre_actual)) {
    // Another piece of the street just named: only its one-way mark, if it has one.
    if (sentido_l == 0) return;
    if (nombre == nombre_actual) pintar = nullptr;
  }
  if (!puntos) {
    puntos = new TPointIG[kCapacidad];
    capacidad = kCapacidad;
  }
  if (num + n > capacidad) return;
  // Names are recorded after the capacity test, so a dropped piece does not count as a street
  // being named.
  if (nueva) {
    nombre_pintar = pintar;
    nombre_actual = nombre;
  }
  // The joint is stored once: a chain of 3 points plus a piece of 3 gives 5.
  const int desde = num > 0 ? 1 : 0;
  for (int i = desde; i < n; i++) puntos[num++] = pts[i];
  if (sentido == -2) sentido = sentido_l;
}

// Returns false when the chain has under 2 or over 40 points or is too short for the text, which
// lets the caller retry the name on a later piece. A missing font returns true, so the name then
// counts as written.
bool TStackLabelStreets::Pinta_StreetName(IDC& dc, const TRectIG& clip, int codepage) {
  if (!puntos || num < 2 || num > kMaxPuntosNombre) return false;
  // The text reads from left to right: a chain running the other way is turned round.
  if (puntos[0].x > puntos[num - 1].x) {
    std::reverse(puntos, puntos + num);
    // The sign flips with the point order, so the arrow keeps pointing along the traffic.
    if (sentido == 1 || sentido == -1) sentido = -sentido;
  }
  DString texto;
  if (nombre_pintar && nombre_pintar != nombre_ultimo) texto = nombre_pintar;
  if (sentido == 1 || sentido == -1) {
    if (texto.strlen() > 0) texto << "  ";
    texto << (sentido == 1 ? ">" : "<");
  }
  DUString w(texto.c_str(), -1, codepage);
  GLFont16* f = Fuente();
  if (!f) return true;

  // The limit of 40 points checked on entry keeps the segments, at most 39, inside this array.
  int L[kMaxPuntosNombre];
  int T = 0;
  for (int i = 0; i + 1 < num; i++) T += (L[i] = Longitud(puntos[i], puntos[i + 1]));
  const TSizeIG ext = f->GetTextExtentsW(w.c_str());
  // The street's width is added to the text's as spare room along the line.
  const int N = ext.cx + ancho, H = ext.cy;

  // Ends outside the clip are dropped while two points remain and the rest is still longer than N.
  // L[i] runs from point i to i + 1, so losing the last point removes L[fin - 1].
  int ini = 0, fin = num - 1;  // the points kept
  while (Fuera(puntos[ini], clip) && fin - ini + 1 > 2 && T - L[ini] > N) T -= L[ini++];
  while (Fuera(puntos[fin], clip) && fin - ini + 1 > 2 && T - L[fin - 1] > N) T -= L[--fin];
  if (fin - ini + 1 < 2 || T < N) return false;

  // Centred: the ends that the text does not need are dropped while it fills under half.
  int m = ancho / 2;
  // With N = 60 and three segments of 100, T goes from 300 to 200; dropping another would leave
  // 100, not above 120, so the loop stops.
  while (T > 2 * N) {
    bool quitado = false;
    if (fin - ini + 1 > 2 && T - L[ini] > 2 * N) {
      m -= L[ini];
      T -= L[ini++];
      quitado = true;
    }
    if (fin - ini + 1 > 2 && T - L[fin - 1] > 2 * N) {
      T -= L[--fin];
      quitado = true;
    }
    if (!quitado) break;
  }
  // Dropped leading segments were taken off m, which may be negative by now; the text then starts
  // right at the first kept point.
  int margen = std::max(0, std::min(m, 10));
  const int v = -(H / 2);

  const int len = w.strlen();
  const wchar_t* t = w.c_str();
  int g = 0;
  for (int j = ini; j < fin && g < len; j++) {
    const TPointIG& a = puntos[j];
    const TPointIG& b = puntos[j + 1];
    const int l = L[j];
    // So few pixels give a poor direction, and skipping them also keeps a zero length out of the
    // divisions below.
    if (l <= 5) {
      margen = 1;
      continue;
    }
    // Cosine and sine in 16.16: a segment of (30, 40) has l = 50, c = 39321 and s = 52428.
    const int64_t c = (int64_t)(b.x - a.x) * 65536 / l, s = (int64_t)(b.y - a.y) * 65536 / l;
    // The offset (0, v) turned into the segment's direction.
    const int64_t ox = -s * v, oy = c * v;
    int64_t px = ((int64_t)a.x << 16) + ox + margen * c, py = ((int64_t)a.y << 16) + oy + margen * s;
    // The segment is shifted by the same offset as the pen, so its box tells when the pen has run
    // past the end. The limits are inclusive because a horizontal segment has a box of zero
    // height.
    const TPointIG ao((int)(a.x + (ox >> 16)), (int)(a.y + (oy >> 16)));
    const TPointIG bo((int)(b.x + (ox >> 16)), (int)(b.y + (oy >> 16)));
    const int x0 = std::min(ao.x, bo.x), x1 = std::max(ao.x, bo.x);
    const int y0 = std::min(ao.y, bo.y), y1 = std::max(ao.y, bo.y);
    while (g < len) {
      const int X = (int)(px >> 16), Y = (int)(py >> 16);
      if (X < x0 || X > x1 || Y < y0 || Y > y1) break;
      // Below 16000 the position times 65536 stays under 2^31, so the casts to int32_t lose
      // nothing.
      if (std::abs(X) < 16000 && std::abs(Y) < 16000) {
        TMatriz3int a_glifo, a_pantalla;
        a_pantalla.m[0] = (int32_t)c;
        a_pantalla.m[1] = (int32_t)-s;
        a_pantalla.m[2] = (int32_t)px;
        a_pantalla.m[3] = (int32_t)s;
        a_pantalla.m[4] = (int32_t)c;
        a_pantalla.m[5] = (int32_t)py;
        // The inverse of a_pantalla: the rotation transposed, and the translation turned back by
        // it.
        a_glifo.m[0] = (int32_t)c;
        a_glifo.m[1] = (int32_t)s;
        a_glifo.m[2] = (int32_t)(-(c * px + s * py) >> 16);
        a_glifo.m[3] = (int32_t)-s;
        a_glifo.m[4] = (int32_t)c;
        a_glifo.m[5] = (int32_t)((s * px - c * py) >> 16);
        const int avance = f->DrawChar_IDC(t[g], a_glifo, a_pantalla, dc);
        px += avance * c;
        py += avance * s;
      }
      g++;
    }
    // The distance from the pen to the segment's end carries over: an overshoot of 4 pixels starts
    // the next segment 5 pixels in. The glyph that did not fit is tried again there, since g has
    // not advanced.
    margen = Longitud(TPointIG((int)(px >> 16), (int)(py >> 16)), bo) + 1;
  }
  return true;
}

void Pinta_Flechas_y_Labels(IDC& dc, TPointIG* P, int n, int w, double e, TColorIG& color, char flechas,
                            const char* texto, int codepage) {
  if (!P || n < 2) return;
  // For n of 2 or more, k + 1 is at most n - 1, so both points exist.
  const int k = n / 3;
  TPointIG A = P[k], B = P[k + 1];
  const bool nombre = texto && *texto && e > 70;
  if (flechas) {
    // The arrow head shrinks on short segments: w = 10 and e = 15 give h = 7.
    const int h = 2 * w > e ? (int)(e / 2) : w;
    if (h >= 3) {
      dc.SetPen(TColoresIG::Black, h >= 10 ? h / 10 : 1, 0);
      dc.SetBrush(TColoresIG::Black);
      const TPointIG T = n == 2 ? TPointIG((A.x + B.x) / 2, (A.y + B.y) / 2) : B;
      if (flechas & 0x80)
        dc.Flecha(T, A, h, h, true, 1, h, 0.25f);
      else
        dc.Flecha(A, T, h, h, true, 1, h, 0.25f);
      // The name moves on to the segment after the arrow, or starts at the arrow's end if there is
      // none.
      if (k + 1 < n - 1) {
        A = P[k + 1];
        B = P[k + 2];
      } else {
        A = T;
      }
    }
  }
  const TPointIG& p0 = P[0];
  const TPointIG& pl = P[n - 1];
  // With the ends this close, as in a ring, they give no direction for the text.
  if (!nombre || (std::abs(p0.x - pl.x) <= 4 && std::abs(p0.y - pl.y) <= 4)) return;
  LOGFONT lf = Config.graficas.Graficas_Fuente.f();
  lf.lfHeight *= kFactorPixel;
  const LOGFONT previa = lf;
  dc.SetFont(lf);
  TSizeIG ext = dc.GetTextExtent(texto, -1, codepage);
  int tw = ext.cx, th = ext.cy;
  if (th < 5 || tw > (n - 1) * e) return;
  double s = 1;
  // On a wide line the text grows until its height is w / 1.2: w = 36 and th = 15 give s = 2 and a
  // height of 30.
  if (w / 1.2 > th) {
    s = w / (1.2 * th);
    tw = (int)(tw * s);
    th = (int)(th * s);
  }
  // The angle runs from the last point to the first, with y negated because screen rows grow down.
  // Beyond a quarter turn it is turned by half a circle so that the text is not upside down, and
  // the anchor becomes the other end.
  double ang = std::atan2(-(double)(p0.y - pl.y), (double)(p0.x - pl.x));
  TPointIG anc = A;
  if (std::fabs(ang) > M_PI / 2) {
    ang += M_PI;
    anc = B;
  }
  if (n < 3) anc = TPointIG((A.x + B.x) / 2, (A.y + B.y) / 2);
  double d = th / 2.5;
  // Text taller than the line can hold moves a full height away: th = 15 and w = 4 give d = 15
  // instead of 6.
  if (s < 1.1 && th / 2.5 > w) d = th;
  anc = TPointIG((int)(anc.x + d * std::cos(ang - M_PI / 2)), (int)(anc.y - d * std::sin(ang - M_PI / 2)));
  // With two points the anchor is the middle, so the start goes back half the text's width to
  // centre it.
  if (n == 2) anc = TPointIG((int)(anc.x - std::cos(ang) * tw / 2), (int)(anc.y + std::sin(ang) * tw / 2));
  lf.lfHeight = (int)(lf.lfHeight * s);
  // LOGFONT takes tenths of a degree, so pi / 4 becomes about 450.
  lf.lfEscapement = lf.lfOrientation = (int)(ang * 1800 / M_PI);
  dc.SetFont(lf);
  dc.SetTextColor(color);
  dc.SetBkMode(4);
  dc.SetTextAlign(24);
  dc.TextOut(anc, texto, codepage);
  // Leaves the unrotated, unscaled configured font selected, not whichever font dc had on entry.
  dc.SetFont(previa);
}
