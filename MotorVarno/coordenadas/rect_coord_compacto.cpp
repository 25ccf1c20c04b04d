/*
 * Fills, widens, measures and tests the two small rectangle forms, and carries extents between
 * them and TRectCoord. Neither compact form has a flag: on import a false lleno becomes the
 * out-of-range placeholder set by Vacia, and on export Lleno() is turned back into the flag.
 * Growing starts from the first point, which becomes both corners, and then moves whichever sides
 * that point lies beyond. Sizes in metres are computed from degrees on a sphere whose radius comes
 * from the datum table.
 */
#include "MotorVarno/coordenadas/rect_coord_compacto.h"

#include <cmath>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/rect_coord.h"

// The constant serves while the datum table has no entries, so sizes can be asked for before it is
// loaded.
static double Semieje_Interno_Compacto() { return Datums.Numero() ? Datums[-1].a : 6378137.0; }

// ---------------------------------------------------------------- float degrees

void TRectCoordf::Importa_RectCoord(const TRectCoord& r) {
  if (!r.lleno) {
    Vacia();
    return;
  }
  extremo_sw = vector2Df{(float)r.extremo_sw.xy.x, (float)r.extremo_sw.xy.y};
  extremo_ne = vector2Df{(float)r.extremo_ne.xy.x, (float)r.extremo_ne.xy.y};
}

void TRectCoordf::Exporta_RectCoord(TRectCoord& r) const {
  // Cleared before the emptiness test, so an empty source still hands back an empty rectangle; the
  // corners of r are then left untouched. The flag goes up last, once both corners are complete.
  r.lleno = false;
  if (!Lleno()) return;
  r.extremo_sw.Set_xy(extremo_sw);
  r.extremo_ne.Set_xy(extremo_ne);
  r.extremo_sw.Set_Tipo_Coords(1, false, -1);
  r.extremo_ne.Set_Tipo_Coords(1, false, -1);
  r.lleno = true;
}

TRectCoordf& TRectCoordf::operator=(const TRectCoordi& o) {
  // Decoding is done first and the narrowing to float last. Near 180 degrees neighbouring floats
  // are about 0.000015 degrees apart, so close integer positions can end up equal.
  extremo_sw = vector2Df{(float)TPuntoCoord::Decodifica(o.extremo_sw.lon), (float)TPuntoCoord::Decodifica(o.extremo_sw.lat)};
  extremo_ne = vector2Df{(float)TPuntoCoord::Decodifica(o.extremo_ne.lon), (float)TPuntoCoord::Decodifica(o.extremo_ne.lat)};
  return *this;
}

bool TRectCoordf::Punto_Interior(const TPuntoCoord& p, float m) const {
  float lon = (float)p.Lon(), lat = (float)p.Lat();
  // m is in degrees and moves all four sides outwards. With a west side at 2 and m = 0.5,
  // longitude 1.6 passes that side because 1.5 < 1.6. The comparisons are strict, so with m = 0 a
  // point on the border is outside.
  return extremo_sw.x - m < lon && lon < extremo_ne.x + m && extremo_sw.y - m < lat && lat < extremo_ne.y + m;
}

void TRectCoordf::Incrementa(const TPuntoCoord& p, float) {
  double lon = p.Lon(), lat = p.Lat();
  if (!Lleno()) {
    extremo_sw = extremo_ne = vector2Df{(float)lon, (float)lat};
    return;
  }
  if (lon < extremo_sw.x) extremo_sw.x = (float)lon;
  if (lon > extremo_ne.x) extremo_ne.x = (float)lon;
  if (lat < extremo_sw.y) extremo_sw.y = (float)lat;
  if (lat > extremo_ne.y) extremo_ne.y = (float)lat;
}

void TRectCoordf::Incrementa(const TRectCoordf& o) {
  // Own emptiness is tested first, so the other rectangle is copied whole, empty or not. The
  // second test keeps the placeholder corners of an empty argument from stretching a filled
  // rectangle.
  if (!Lleno()) {
    *this = o;
    return;
  }
  if (!o.Lleno()) return;
  Incrementa(o.ExtremoSW());
  Incrementa(o.ExtremoNE());
}

bool TRectCoordf::Rect_Contacto(const TRectCoordf& o) const {
  // Looks for a gap on either axis; shared edges count as contact. An empty rectangle sits at
  // -1000 and therefore misses one that lies within normal degree ranges.
  return !(extremo_sw.x > o.extremo_ne.x || o.extremo_sw.x > extremo_ne.x || extremo_sw.y > o.extremo_ne.y ||
           o.extremo_sw.y > extremo_ne.y);
}

// Quick rejection: false is certain, true means only that the segment may touch. For a rectangle
// from 0 to 10 on both axes, the segment (-5, 8) to (2, 20) returns true although it passes
// outside the north-west corner, since no single side has both ends beyond it.
bool TRectCoordf::Linea_Contacto(const TPuntoCoord& a, const TPuntoCoord& b) const {
  double ax = a.Lon(), ay = a.Lat(), bx = b.Lon(), by = b.Lat();
  if (ax < extremo_sw.x && bx < extremo_sw.x) return false;
  if (ax > extremo_ne.x && bx > extremo_ne.x) return false;
  if (ay < extremo_sw.y && by < extremo_sw.y) return false;
  if (ay > extremo_ne.y && by > extremo_ne.y) return false;
  return true;
}

double TRectCoordf::Alto() const {
  return Semieje_Interno_Compacto() * std::fabs(extremo_sw.y - extremo_ne.y) * M_PI / 180;
}

double TRectCoordf::Ancho() const {
  // The width is taken along the parallel closest to the equator, the longest one inside the
  // rectangle: latitudes 40 to 42 use 40. When the latitudes have opposite signs the equator
  // itself is inside, hence 0. One degree of longitude at latitude 60 gives about 55,660 m with
  // the fallback radius.
  double phi = extremo_sw.y * extremo_ne.y < 0
                   ? 0
                   : std::min(std::fabs(extremo_sw.y), std::fabs(extremo_ne.y)) * M_PI / 180;
  return Semieje_Interno_Compacto() * std::cos(phi) * std::fabs(extremo_sw.x - extremo_ne.x) * M_PI / 180;
}

TPuntoCoord TRectCoordf::ExtremoSW() const {
  TPuntoCoord p;
  p.Set_xy(extremo_sw);
  return p;
}

TPuntoCoord TRectCoordf::ExtremoNE() const {
  TPuntoCoord p;
  p.Set_xy(extremo_ne);
  return p;
}

// Emptiness is not tested here, so call it on a filled rectangle; PuntoCentral reports that case
// by returning false.
TPuntoCoord TRectCoordf::Centro() const {
  TPuntoCoord a = ExtremoSW(), b = ExtremoNE(), c;
  c.Set_xy(vector2D((a.Lon() + b.Lon()) * 0.5, (a.Lat() + b.Lat()) * 0.5));
  return c;
}

bool TRectCoordf::PuntoCentral(TPuntoCoord& out) const {
  if (!Lleno()) return false;
  out.Set_xy(vector2Df{(extremo_sw.x + extremo_ne.x) * 0.5f, (extremo_sw.y + extremo_ne.y) * 0.5f});
  return true;
}

// ---------------------------------------------------------------- integer units

TRectCoordi::TRectCoordi(const TRectCoordf& f) {
  // Returning early leaves the in-class initial values, which already mean empty.
  if (!f.Lleno()) return;
  // The product is formed in double because a float could not hold the larger unit counts exactly;
  // the cast then drops the fraction towards zero.
  auto a = [](float v) { return (int32_t)((double)v * TPuntoCoord::unidades_por_grado); };
  extremo_sw = TCoordi{a(f.extremo_sw.x), a(f.extremo_sw.y)};
  extremo_ne = TCoordi{a(f.extremo_ne.x), a(f.extremo_ne.y)};
}

void TRectCoordi::Importa_RectCoord(const TRectCoord& r) {
  if (!r.lleno) {
    Vacia();
    return;
  }
  // Each corner is converted to a plain point first, so corners held in another coordinate type
  // still arrive as lon and lat units.
  TPuntoCoord sw = r.extremo_sw.coord(-1), ne = r.extremo_ne.coord(-1);
  extremo_sw = TCoordi{sw.lon, sw.lat};
  extremo_ne = TCoordi{ne.lon, ne.lat};
}

void TRectCoordi::Exporta_RectCoord(TRectCoord& r) const {
  r.lleno = false;
  if (!Lleno()) return;
  r.extremo_sw = ExtremoSW();
  r.extremo_ne = ExtremoNE();
  r.extremo_sw.Set_Tipo_Coords(1, false, -1);
  r.extremo_ne.Set_Tipo_Coords(1, false, -1);
  r.lleno = true;
}

void TRectCoordi::Incrementa(const TPuntoCoord& p, float) {
  if (!Lleno()) {
    // The point's integers are stored as they are, so growing this form involves no decoding or
    // rounding.
    extremo_sw = extremo_ne = TCoordi{p.lon, p.lat};
    return;
  }
  if (p.lon < extremo_sw.lon) extremo_sw.lon = p.lon;
  if (p.lon > extremo_ne.lon) extremo_ne.lon = p.lon;
  if (p.lat < extremo_sw.lat) extremo_sw.lat = p.lat;
  if (p.lat > extremo_ne.lat) extremo_ne.lat = p.lat;
}

TPuntoCoord TRectCoordi::ExtremoSW() const {
  TPuntoCoord p;
  p.Set_xy_i(TPointIG(extremo_sw.lon, extremo_sw.lat));
  return p;
}

TPuntoCoord TRectCoordi::ExtremoNE() const {
  TPuntoCoord p;
  p.Set_xy_i(TPointIG(extremo_ne.lon, extremo_ne.lat));
  return p;
}

bool TRectCoordi::PuntoCentral(TPuntoCoord& out) const {
  if (!Lleno()) return false;
  // The sum is made in 64 bits because two longitudes can exceed the 32-bit range: 2000000000 +
  // 1000000000 does not fit, while its half, 1500000000, does.
  out.lon = (int32_t)(((int64_t)extremo_sw.lon + extremo_ne.lon) / 2);
  out.lat = (int32_t)(((int64_t)extremo_sw.lat + extremo_ne.lat) / 2);
  return true;
}
