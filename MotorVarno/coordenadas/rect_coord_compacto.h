/*
 * Keeps an extent as two corners with no separate flag, so that a rectangle costs just four 32-bit
 * values. Emptiness is encoded in the latitude of extremo_sw, which Vacia and the initial values
 * put outside the range that Lleno() accepts; code that writes corners directly must respect that.
 * Points and rectangles widen the extent through Incrementa, and the inline integer tests compare
 * stored units directly.
 */
#pragma once
// Compact geographic rectangles for large tables and fast rejection: four floats in degrees,
// or four integers in the units of the compact point compared without decoding.
#include <algorithm>
#include <cstdint>

#include "ModulosComunes/geometria/vectores.h"
#include "MotorVarno/coordenadas/punto_coord.h"

class TRectCoord;
class TRectCoordi;

class TRectCoordf {
 public:
  vector2Df extremo_sw{-1000, -1000};
  vector2Df extremo_ne{-1000, -1000};

  TRectCoordf() = default;
  void Vacia() { extremo_sw = extremo_ne = vector2Df{-1000, -1000}; }
  // Only this one latitude is examined. The placeholder -1000 fails the test, and so does a value
  // that is not a number, while real latitudes fit well inside the limits.
  bool Lleno() const { return extremo_sw.y >= -200 && extremo_sw.y <= 200; }
  void SetAllWorld() {
    extremo_sw = vector2Df{-180, -90};
    extremo_ne = vector2Df{180, 90};
  }
  void Importa_RectCoord(const TRectCoord& r);
  void Exporta_RectCoord(TRectCoord& r) const;
  TRectCoordf& operator=(const TRectCoordi& o);
  bool Punto_Interior(const TPuntoCoord& p, float m) const;
  void Incrementa(const TPuntoCoord& p, float = 0);
  void Incrementa(const TRectCoordf& o);
  bool Rect_Contacto(const TRectCoordf& o) const;
  bool Linea_Contacto(const TPuntoCoord& a, const TPuntoCoord& b) const;
  double Alto() const;
  double Ancho() const;
  double Tamanyo() const { return std::max(Ancho(), Alto()); }
  TPuntoCoord ExtremoSW() const;
  TPuntoCoord ExtremoNE() const;
  TPuntoCoord Centro() const;
  bool PuntoCentral(TPuntoCoord& out) const;
};

struct TCoordi {
  int32_t lon, lat;
};

class TRectCoordi {
 public:
  // Used as a latitude, it lies beyond the limit in Lleno(), which is how an unset rectangle is
  // recognised; the longitude of 0 beside it carries no meaning.
  static constexpr int32_t no_fijada = 2147483647;
  TCoordi extremo_sw{0, no_fijada};
  TCoordi extremo_ne{0, no_fijada};

  TRectCoordi() = default;
  explicit TRectCoordi(const TRectCoordf& f);
  void Vacia() { extremo_sw = extremo_ne = TCoordi{0, no_fijada}; }
  bool Lleno() const { return extremo_sw.lat >= -1073741823 && extremo_sw.lat <= 1073741823; }
  void Importa_RectCoord(const TRectCoord& r);
  void Exporta_RectCoord(TRectCoord& r) const;
  bool Punto_Interior(const TPuntoCoord& p) const {
    // Strict on all sides, so a point on the border is outside.
    return extremo_sw.lon < p.lon && p.lon < extremo_ne.lon && extremo_sw.lat < p.lat && p.lat < extremo_ne.lat;
  }
  bool Punto_Interior(const TPuntoCoord& p, int m) const {
    // Widening to 64 bits keeps the margin from overflowing near the ends of the integer range. As
    // units are whole, m = 1 is exactly what makes border points count as inside.
    return (int64_t)extremo_sw.lon - m < p.lon && p.lon < (int64_t)extremo_ne.lon + m &&
           (int64_t)extremo_sw.lat - m < p.lat && p.lat < (int64_t)extremo_ne.lat + m;
  }
  void Incrementa(const TPuntoCoord& p, float = 0);
  bool Rect_Contacto(const TRectCoordi& o) const {
    // Shared edges count as contact, unlike the strict point test above.
    return o.extremo_ne.lon >= extremo_sw.lon && extremo_ne.lon >= o.extremo_sw.lon &&
           o.extremo_ne.lat >= extremo_sw.lat && extremo_ne.lat >= o.extremo_sw.lat;
  }
  TPuntoCoord ExtremoSW() const;
  TPuntoCoord ExtremoNE() const;
  bool PuntoCentral(TPuntoCoord& out) const;
};
