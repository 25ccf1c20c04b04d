#pragma once
// Colour word shared by pens, brushes, bitmaps and vertex colours.
#include <cstdint>

// One 32-bit word 0x00BBGGRR: red in the low byte; the top byte is 0 for a plain colour.
class TColorIG {
 public:
  uint32_t color;

  TColorIG() : color(0) {}
  TColorIG(uint32_t c) : color(c) {}
  operator uint32_t() const { return color; }

  int Rojo() const { return color & 0xFF; }
  int Verde() const { return (color >> 8) & 0xFF; }
  int Azul() const { return (color >> 16) & 0xFF; }
};
