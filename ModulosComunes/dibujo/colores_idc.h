#pragma once
// Colour word shared by pens, brushes, bitmaps and vertex colours.
#include <cstdint>

// One 32-bit word 0x00BBGGRR: red in the low byte; the top byte is 0 for a plain colour.
class TColorIG {
 public:
  uint32_t color;

  constexpr TColorIG() : color(0) {}
  constexpr TColorIG(uint32_t c) : color(c) {}
  operator uint32_t() const { return color; }

  int Rojo() const { return color & 0xFF; }
  int Verde() const { return (color >> 8) & 0xFF; }
  int Azul() const { return (color >> 16) & 0xFF; }
};

// Predefined colours. Constant-initialised, so they hold their values before any dynamic
// initialiser runs (the settings object copies some of them as defaults).
class TColoresIG {
 public:
  static inline TColorIG White{0x00FFFFFFu};
  static inline TColorIG Black{0x00000000u};
  static inline TColorIG Gray{0x00777777u};
  static inline TColorIG LtRed{0x000000FFu};
  static inline TColorIG LtGreen{0x0000FF00u};
  static inline TColorIG LtBlue{0x00FF0000u};
  static inline TColorIG Brown{0x00004080u};
  static inline TColorIG LtCyan{0x00FFFF00u};
  static inline TColorIG Yellow{0x0000FFFFu};
  static inline TColorIG DarkBlue{0x00770000u};

  static TColorIG F_White() { return White; }
  static TColorIG F_Black() { return Black; }
  static TColorIG F_Gray() { return Gray; }
  static TColorIG F_LtRed() { return LtRed; }
  static TColorIG F_LtGreen() { return LtGreen; }
  static TColorIG F_LtBlue() { return LtBlue; }
  static TColorIG F_Brown() { return Brown; }

  // The table of default colours: up to 16 words of text split at ",", each read as a
  // hexadecimal number; the count is the number of words (at most 16).
  static void Lee_Predeterminados(const char* texto);
  static int Numero_Predeterminados() { return num_predeterminados; }
  static TColorIG Predeterminado(int i) {
    return i >= 0 && i < num_predeterminados ? predeterminados[i] : TColorIG();
  }

 private:
  static inline TColorIG predeterminados[16] = {};
  static inline int num_predeterminados = 0;
};
