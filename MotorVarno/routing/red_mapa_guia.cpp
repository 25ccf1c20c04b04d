// The search corridor: boxes around the legs of a coarse route and their sparse raster.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/routing/red_mapa_calculos.h"
#include "MotorVarno/routing/red_mapa_rutas.h"
#include "MotorVarno/routing/ruta_onroad.h"

namespace {

const double kGuiaUnidades = TPuntoCoord::unidades_por_grado;
const int kGuiaTabla = 256 * 256;

// The factor is 180 / 2^30, so 2^30 units make 180 degrees and the 0x20000000 added in Guia_U
// makes 90.
inline double Guia_Grados(int32_t v) { return (v + (v > 0 ? 1 : 0)) * 1.6763806343078613e-7; }

// The value is clamped before the cast because converting a double outside the int32_t range is
// undefined. A box widened past the end of the range stops at its limit instead of wrapping.
inline int32_t Guia_Unidades(double g) {
  const double v = g * kGuiaUnidades;
  return (int32_t)std::max(-2147483647.0, std::min(2147483647.0, v));
}

// The +90 degree offset of the raster's coordinates.
inline int64_t Guia_U(int32_t c) { return (int64_t)c + 0x20000000; }
// The sum is 64 bits wide, so the offset cannot overflow, and the shift rounds down for negative
// sums as well. Coordinate 0 gives 2^29 >> 22 = 128, the middle of the table.
inline int Guia_Top(int32_t c) { return (int)(Guia_U(c) >> 22); }
inline int Guia_Sub(int32_t c) { return (int)((Guia_U(c) >> 15) & 127); }
inline int64_t Guia_Pos(int32_t c) { return Guia_U(c) >> 15; }

// The table index of a top cell; -1 outside the table (rows next to the poles, where a
// longitude beyond +-90 degrees would spill past the first or last row).
inline int Guia_Indice_Top(int top_x, int top_y) {
  // Latitude picks the row and longitude the column, so GetRect can recover them as i / 256 and i
  // % 256. Callers must test for -1 before they index the table.
  const int64_t i = (int64_t)top_y * 256 + top_x;
  return i >= 0 && i < kGuiaTabla ? (int)i : -1;
}

}  // namespace

// ---- boxes

TPolilineaCoordsCajas::TPolilineaCoordsCajas(TRutaRouting& ruta, float base) : TPolilineaCoords(nullptr) {
  // The points have to be loaded before Inicia, which returns at once for a line of one point or
  // none.
  ruta.A_Polilinea_Routing(*this);
  Inicia(ruta.On_Road_Routing(), base);
}

TPolilineaCoordsCajas::TPolilineaCoordsCajas(const TPolilineaCoords& p, TRutaOnRoad* on_road, float base)
    : TPolilineaCoords(nullptr) {
  for (int i = 0; i < p.Numero_Puntos(); i++) Anyade_Punto(p.Punto(i));
  Crea_Rects();
  Inicia(on_road, base);
}

void TPolilineaCoordsCajas::Inicia(TRutaOnRoad* on_road, float base) {
  if (Numero_Puntos() <= 1) return;
  categorias.clear();
  // One class is kept per on-road entry, in the same order as the legs. A missing entry counts as
  // class 0 so that later indices stay aligned, and without an on-road route the list stays empty,
  // which turns off the class rules in CreaCajas.
  if (on_road)
    for (int i = 0; i < on_road->Numero(); i++)
      categorias.push_back(on_road->Existe(i) ? (*on_road)[i].road_class : (int8_t)0);
  CreaCajas(base, false, on_road);
}

// Builds one box per leg, n - 1 in all, from a half-width w in degrees that grows with the leg's
// length L and its detour ratio r. Any earlier boxes are dropped first, even when the line is too
// short to give new ones.
void TPolilineaCoordsCajas::CreaCajas(float base, bool ancho, TRutaOnRoad* c) {
  cajas.clear();
  const int n = Numero_Puntos();
  if (n < 2) return;
  cajas.reserve((size_t)n - 1);
  const bool hay_cat = !categorias.empty();
  auto Cat = [&](int k) -> int { return k >= 0 && k < (int)categorias.size() ? categorias[(size_t)k] : 0; };
  for (int k = 0; k + 1 < n; k++) {
    const TPuntoCoord &pa = Punto(k), &pb = Punto(k + 1);
    const double ax = Guia_Grados(pa.lon), ay = Guia_Grados(pa.lat), bx = Guia_Grados(pb.lon), by = Guia_Grados(pb.lat);
    const double L = std::hypot(bx - ax, by - ay);
    double r = 1.0;
    if (c && L > 0.0001 && c->Existe(k)) {
      const double d = Distancia(pa, pb, DIST_CIRCULO_MAXIMO);
      const float largo = (*c)[k].length;
      // The ratio is raised only when the on-road length exceeds the great-circle distance: 12 km
      // of road over a 10 km leg gives r = 1.2. It never falls below 1, and the d > 1.0 test keeps
      // tiny distances out of the division.
      if (largo > d && d > 1.0) r = largo / d;
    }
    double w;
    // The widest factor goes to legs of up to one degree among the first 24 or the last 5.
    // Elsewhere a leg of 0.5 degrees with r = 1.2 gets 0.4 * 1.2 * 0.5 = 0.24, while one of 2
    // degrees with r = 1.05 gets 0.05 * 1.05 * 2 = 0.105.
    if (ancho || (L <= 1.0 && (k + 1 <= 24 || k + 1 >= n - 5)))
      w = 0.85 * r * L;
    else if (L <= 1.0 || r > 1.1)
      w = 0.4 * r * L;
    else
      w = 0.05 * r * L;
    if (hay_cat && k + 1 > 1) {
      // A class higher than the previous leg's adds a margin, capped at a difference of 2: one
      // step adds 0.035 degrees, two or more add 0.05.
      const int d1 = std::min(Cat(k) - Cat(k - 1), 2);
      if (d1 > 0) w += 0.015 * d1 + 0.02;
      if (k + 1 < n - 1) {
        const int d2 = std::min(Cat(k + 1) - Cat(k + 2), 2);
        if (d2 > 0) w += 0.015 * d2 + 0.02;
      }
    }
    // A leg longer than one degree is reclassed as 6 in the stored list, after its own margins are
    // worked out. The next leg then compares itself with this 6, so it gets the first margin only
    // if its class is above 6.
    if (hay_cat && L > 1.0 && k < (int)categorias.size()) categorias[(size_t)k] = 6;
    // A degree of longitude shrinks with the cosine of the latitude, so the east-west margin is
    // divided by it. At 60 degrees w = 0.1 becomes 0.2 in longitude and stays 0.1 in latitude; the
    // 1e-9 test avoids dividing by almost zero at a pole.
    const double coslat = std::cos(ay * M_PI / 180.0);
    const double wl = (coslat > 1e-9 ? w / coslat : w) + base, wa = w + base;
    TRectCaja caja;
    caja.rect.left = Guia_Unidades(std::min(ax, bx) - wl);
    caja.rect.right = Guia_Unidades(std::max(ax, bx) + wl);
    // Here top holds the smaller latitude and bottom the larger, and the strict comparisons in
    // Dentro2 depend on that order.
    caja.rect.top = Guia_Unidades(std::min(ay, by) - wa);
    caja.rect.bottom = Guia_Unidades(std::max(ay, by) + wa);
    caja.p1 = TPointIG(Guia_Unidades(ax), Guia_Unidades(ay));
    caja.p2 = TPointIG(Guia_Unidades(bx), Guia_Unidades(by));
    // A zero here makes CreaCajasCat2 paint the leg as a rectangle; p1, p2 and ancho are what
    // AnyadeTubo needs otherwise. The width leaves out the base margin.
    caja.tubo = 0;
    caja.ancho = Guia_Unidades(2 * w);
    cajas.push_back(caja);
  }
}

void TPolilineaCoordsCajas::CreaCajasCat2(TRedMapaBitsGuia* g, int categoria) {
  if (!g) return;
  const int nc = NumCajas();
  for (int k = 0; k < nc; k++) {
    int c = Categoria(k);
    // The first 15 legs and the last 4 are painted as category 4 whatever their class, except
    // those marked 6, which keep it.
    if (c != 6 && (k < 15 || k > nc - 5)) c = 4;
    if (c != categoria) continue;
    const TRectCaja& b = cajas[(size_t)k];
    if (!b.tubo)
      g->AnyadeCaja(b.rect, c, k, false, true);
    else
      g->AnyadeTubo(b.rect, b.p1, b.p2, b.ancho, c, k);
  }
}

void TPolilineaCoordsCajas::CreaCajas(TRedMapaBitsGuia* g) {
  // The order sets the priority, because AnyadeCaja is called here to overwrite. Where boxes
  // overlap the last category painted stays, so 4 beats 3 and the long legs of category 6 give way
  // to all the others.
  for (int c : {6, 0, 1, 2, 3, 4}) CreaCajasCat2(g, c);
}

// The comparisons are strict, so a point on the edge is outside, and an index out of range answers
// false.
bool TPolilineaCoordsCajas::Dentro2(const TPointIG& p, int i) const {
  if (i < 0 || i >= NumCajas()) return false;
  const TRectIG& r = cajas[(size_t)i].rect;
  return p.x > r.left && p.x < r.right && p.y > r.top && p.y < r.bottom;
}

// Follows the unbroken run of boxes holding p from i onwards. If 3, 4 and 5 hold it and 6 does
// not, starting at 3 gives 5, even if 8 holds it again; if box i itself does not hold it the
// answer is -1.
int TPolilineaCoordsCajas::DentroUltim(const TPointIG& p, int i) const {
  if (i < 0) return -1;
  int u = -1;
  for (int k = i; k < NumCajas() && Dentro2(p, k); k++) u = k;
  return u;
}

int TPolilineaCoordsCajas::Dentro(const TPointIG& p, int i) const {
  const int nc = NumCajas();
  if (i >= 0 && i < nc && Dentro2(p, i)) return i;
  // After the hinted box the search restarts one box back and runs up to i + 99, so a match
  // further along the route is not found. With i = 40 it tries 40 first and then 39 to 139; a
  // negative i searches from the start.
  const int desde = i < 0 ? 0 : std::max(i - 1, 0);
  const int hasta = i < 0 ? std::min(100, nc - 1) : std::min(i - 1 + 100, nc - 1);
  for (int k = desde; k <= hasta; k++)
    if (Dentro2(p, k)) return k;
  return -1;
}

bool TPolilineaCoordsCajas::Dentro(const TRectIG& q, int i) const {
  if (i < 0 || i >= NumCajas()) return false;
  const TRectIG& r = cajas[(size_t)i].rect;
  return q.left > r.left && q.right < r.right && q.top > r.top && q.bottom < r.bottom;
}

// ---- the raster

TCeldaGradosRaster::TCeldaGradosRaster() { std::memset(bytes, 0, sizeof bytes); }

// The trailing () sets every pointer to null, which the other methods read as a top cell without
// data.
TRedMapaBitsGuia::TRedMapaBitsGuia() : tabla(new TCeldaGradosRaster*[kGuiaTabla]()) {}

TRedMapaBitsGuia::TRedMapaBitsGuia(const TPointIG& a, const TPointIG& b) : TRedMapaBitsGuia() {
  inicio_x = (int32_t)Guia_Pos(a.x);
  inicio_y = (int32_t)Guia_Pos(a.y);
  fin_x = (int32_t)Guia_Pos(b.x);
  fin_y = (int32_t)Guia_Pos(b.y);
}

TRedMapaBitsGuia::~TRedMapaBitsGuia() { Vacia(); }

// Each pointer is set to null after its delete, so a second call deletes nothing twice and the
// raster can be filled again.
void TRedMapaBitsGuia::Vacia() {
  for (int i = 0; i < kGuiaTabla; i++) {
    delete tabla[(size_t)i];
    tabla[(size_t)i] = nullptr;
  }
}

TCeldaGradosRaster* TRedMapaBitsGuia::Celda(int i, bool crear) {
  if (i < 0 || i >= kGuiaTabla) return nullptr;
  // The slot is taken by reference so that a new cell is stored in the table, which owns it until
  // Vacia. Without crear an absent cell comes back as null, as does an index outside the table.
  TCeldaGradosRaster*& c = tabla[(size_t)i];
  if (!c && crear) c = new TCeldaGradosRaster();
  return c;
}

int TRedMapaBitsGuia::Indice(const TPointIG& p) { return Guia_Indice_Top(Guia_Top(p.x), Guia_Top(p.y)); }

void TRedMapaBitsGuia::GetCoords(const TPointIG& p, int& tx, int& ty, int& sx, int& sy) {
  tx = Guia_Top(p.x);
  ty = Guia_Top(p.y);
  sx = Guia_Sub(p.x);
  sy = Guia_Sub(p.y);
}

// Gives the lowest corner of a top cell and so undoes the top part of GetCoords; the sub-cell is
// lost. Column 128 gives 2^29 - 2^29 = 0.
TPointIG TRedMapaBitsGuia::GetCoords_INV(int tx, int ty) {
  return TPointIG((int32_t)((int64_t)tx * (1 << 22) - 0x20000000), (int32_t)((int64_t)ty * (1 << 22) - 0x20000000));
}

void TRedMapaBitsGuia::GetPosguia(const TPointIG& p, int& x, int& y) const {
  x = (int)Guia_Pos(p.x);
  y = (int)Guia_Pos(p.y);
}

// Distance in sub-cells along both axes from the start given to the constructor, not a straight
// line: 3 columns and 4 rows away gives 7.
int TRedMapaBitsGuia::GetPosguia(const TPointIG& p) const {
  return (int)(std::llabs(Guia_Pos(p.x) - inicio_x) + std::llabs(Guia_Pos(p.y) - inicio_y));
}

bool TRedMapaBitsGuia::Dentro(const TPointIG& p, int& categoria, int& distancia) const {
  const int i = Indice(p);
  if (i < 0) return false;
  const TCeldaGradosRaster* c = tabla[(size_t)i];
  if (!c) return false;
  const uint8_t b = c->bytes[Guia_Sub(p.y)][Guia_Sub(p.x)];
  // A byte of 0 means outside the corridor and any other value is the category plus one. The two
  // outputs are written only when the answer is true.
  if (b == 0) return false;
  categoria = b - 1;
  distancia = GetPosguia(p);
  return true;
}

// Paints a rectangle, both edge sub-cells included, creating the top cells it touches. With maximo
// a higher value already there survives; without sobre_vacios, sub-cells still at 0 are left
// alone.
void TRedMapaBitsGuia::AnyadeCaja(const TRectIG& r0, int categoria, int caja, bool maximo, bool sobre_vacios) {
  const int32_t x0 = std::min(r0.left, r0.right), x1 = std::max(r0.left, r0.right);
  const int32_t y0 = std::min(r0.top, r0.bottom), y1 = std::max(r0.top, r0.bottom);
  const uint8_t valor = (uint8_t)(categoria + 1);
  const int tx0 = Guia_Top(x0), tx1 = Guia_Top(x1), ty0 = Guia_Top(y0), ty1 = Guia_Top(y1);
  for (int ty = ty0; ty <= ty1; ty++)
    for (int tx = tx0; tx <= tx1; tx++) {
      TCeldaGradosRaster* c = Celda(Guia_Indice_Top(tx, ty), true);
      if (!c) continue;
      // Only the first and last top cells are cut to the box; those between are filled from 0 to
      // 127. From column 130, sub-cell 100, to column 132, sub-cell 5, the spans are 100-127,
      // 0-127 and 0-5.
      const int sx0 = tx == tx0 ? Guia_Sub(x0) : 0, sx1 = tx == tx1 ? Guia_Sub(x1) : 127;
      const int sy0 = ty == ty0 ? Guia_Sub(y0) : 0, sy1 = ty == ty1 ? Guia_Sub(y1) : 127;
      for (int sy = sy0; sy <= sy1; sy++)
        for (int sx = sx0; sx <= sx1; sx++) {
          uint8_t& b = c->bytes[sy][sx];
          if (!sobre_vacios && b == 0) continue;
          b = maximo ? std::max(b, valor) : valor;
        }
      // Keeps the lowest box index that touched the top cell, whatever the painting order; a
      // negative value counts as not set yet.
      if (c->min_caja < 0 || caja < c->min_caja) c->min_caja = caja;
    }
}

void TRedMapaBitsGuia::AnyadeTubo(const TRectIG& r0, const TPointIG& p1, const TPointIG& p2, int ancho, int categoria,
                                  int caja) {
  const int32_t x0 = std::min(r0.left, r0.right), x1 = std::max(r0.left, r0.right);
  const int32_t y0 = std::min(r0.top, r0.bottom), y1 = std::max(r0.top, r0.bottom);
  const uint8_t valor = (uint8_t)(categoria + 1);
  // Both half-widths are in sub-cells, the second in whole ones. An ancho of 5 * 2^15 gives 2.5
  // around the line and 2 for the squares at its ends.
  const double medio_linea = (ancho >> 15) / 2.0, medio_cuadro = ancho >> 16;
  for (int ty = Guia_Top(y0); ty <= Guia_Top(y1); ty++)
    for (int tx = Guia_Top(x0); tx <= Guia_Top(x1); tx++) {
      TCeldaGradosRaster* c = Celda(Guia_Indice_Top(tx, ty), true);
      if (!c) continue;
      // The points in the cell's own sub-cell coordinates.
      const double ax = (double)(Guia_Pos(p1.x) - (int64_t)tx * 128), ay = (double)(Guia_Pos(p1.y) - (int64_t)ty * 128);
      const double bx = (double)(Guia_Pos(p2.x) - (int64_t)tx * 128), by = (double)(Guia_Pos(p2.y) - (int64_t)ty * 128);
      const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
      // The rectangle only selects top cells. Inside them all sub-cell centres are tested, so the
      // tube can mark some beyond the rectangle's edge.
      for (int sy = 0; sy < 128; sy++)
        for (int sx = 0; sx < 128; sx++) {
          const double px = sx + 0.5, py = sy + 0.5;
          bool marca = (std::fabs(px - ax) <= medio_cuadro && std::fabs(py - ay) <= medio_cuadro) ||
                       (std::fabs(px - bx) <= medio_cuadro && std::fabs(py - by) <= medio_cuadro);
          if (!marca) {
            // t is the nearest position along the segment, held to 0..1 so that it stays between
            // the ends. When both points share a sub-cell l2 is 0 and t = 0 avoids the division.
            const double t = l2 > 0 ? std::max(0.0, std::min(1.0, ((px - ax) * dx + (py - ay) * dy) / l2)) : 0;
            const double fx = ax + t * dx - px, fy = ay + t * dy - py;
            // The radius is at least half a sub-cell, so that a very narrow tube still leaves a
            // trace.
            marca = fx * fx + fy * fy <= std::max(0.5, medio_linea) * std::max(0.5, medio_linea);
          }
          if (marca) c->bytes[sy][sx] = std::max(c->bytes[sy][sx], valor);
        }
      if (c->min_caja < 0 || caja < c->min_caja) c->min_caja = caja;
    }
}

int TRedMapaBitsGuia::Celdas() const {
  int n = 0;
  for (int i = 0; i < kGuiaTabla; i++)
    if (tabla[(size_t)i]) n++;
  return n;
}

// The rectangle is in top-cell columns and rows with right and bottom exclusive: cell 517 alone
// gives 5, 2, 6, 3. With an empty raster it returns false and leaves r as it was.
bool TRedMapaBitsGuia::GetRect(TRectIG& r) const {
  bool hay = false;
  for (int i = 0; i < kGuiaTabla; i++) {
    if (!tabla[(size_t)i]) continue;
    const int x = i % 256, y = i / 256;
    if (!hay) {
      r = TRectIG(x, y, x + 1, y + 1);
      hay = true;
    } else {
      r.left = std::min(r.left, x);
      r.top = std::min(r.top, y);
      r.right = std::max(r.right, x + 1);
      r.bottom = std::max(r.bottom, y + 1);
    }
  }
  return hay;
}

// Works from fixed figures rather than sizeof: three cells give 262160 + 3 * 16388 = 311324.
int TRedMapaBitsGuia::CalculaTamany_Ram() const { return 262160 + 16388 * Celdas(); }
