#pragma once
// Colour word shared by pens, brushes, bitmaps, settings and vertex colours, its named
// constants, the default-colour cycle of new tracks, routes and waypoint files, and the
// small colour arithmetic the bitmaps and the rasterizer build on. Kept free of heavy
// includes: the settings and the geometry headers hold colours by value.
#include <cstdint>

class DString;
class wxColour;

// One 32-bit word 0x00BBGGRR: red in the low byte. The top byte is 0 for a plain colour;
// it carries an opacity in pens, brushes and premultiplied colours, and, with bit 31, the
// index of a system colour.
class TColorIG {
 public:
  uint32_t color;

  constexpr TColorIG() : color(0) {}
  constexpr TColorIG(uint32_t c) : color(c) {}
  operator uint32_t() const { return color; }
  // The toolkit colour of red, green and blue (the top byte is dropped).
  operator wxColour() const;

  int Rojo() const { return color & 0xFF; }
  int Verde() const { return (color >> 8) & 0xFF; }
  int Azul() const { return (color >> 16) & 0xFF; }
  int Alpha() const { return color >> 24; }

  void Set(const wxColour& c);
  void Invierte_Rojo_Azul();
  // Red, green and blue times the factor, truncated and capped at 255; the top byte stays.
  void MultiplicaPor(float factor);
  // Adds to red, green and blue, each capped at 255; the top byte stays.
  void SumaPor(int cantidad);
  int MediaGris() const;
  int MediaGrisQuick() const;
  void Negative();
  // Negative, but black and white (which have no distinct negative to show) give Gray.
  void Negative2();
  // White on a dark colour, black on a light one.
  TColorIG OppositeBW() const;
  // Colours by the top byte as alpha (255 keeps them).
  void Set_Premultiplied();
  void Cancel_Premultiplied();
  void SetRandom();

  // System-colour references: 0x80000000 with the index in bits 24-30.
  void LeeColorSistemaWin(int indice);
  void DescodificaColorSistema();
  void GetColorName(DString& nombre) const;

  // "Dark Blue", "red"...: false (colour unchanged) for an unknown name.
  bool Lee_StrNom(const char* nombre);
  // "#RRGGBB" or "AARRGGBB" (the alpha pair goes to *alpha when given); null gives Gray.
  void DecodeFromString(const char* texto, int* alpha = nullptr);
  // The colour as a 16-bit pixel: 565 gives 5-6-5, every other code 5-5-5.
  uint16_t Col16bits(int formato) const;
};

// Tolerance 0: the whole words are equal; otherwise red, green and blue each differ by at
// most the tolerance, top bytes ignored.
bool Compara_Colores(TColorIG a, TColorIG b, uint8_t tolerancia);

// A 16-bit pixel 5-6-5: red in bits 11-15, green 5-10, blue 0-4.
struct TColorIG16 {
  uint16_t valor = 0;

  TColorIG16() = default;
  explicit TColorIG16(uint16_t v) : valor(v) {}
  // Each field times a / 256 (premultiplying by an opacity a); 255 and 0 leave it.
  void MultiplicaPor8(int a);
  // The inverse on premultiplied values: each field times 256 / a.
  void DividePor8(int a);
};

class TColoresIG {
 public:
  // Constant-initialised, so they hold their values before any dynamic initialiser runs
  // (the settings object copies some of them as defaults). The "dark" colours use 0x77.
  static inline TColorIG White{0x00FFFFFFu};
  static inline TColorIG Black{0x00000000u};
  static inline TColorIG LtRed{0x000000FFu};
  static inline TColorIG LtGray{0x00999999u};
  static inline TColorIG Gray{0x00777777u};
  static inline TColorIG LtGreen{0x0000FF00u};
  static inline TColorIG LtBlue{0x00FF0000u};
  static inline TColorIG LtCyan{0x00FFFF00u};
  static inline TColorIG Brown{0x00004080u};
  static inline TColorIG Yellow{0x0000FFFFu};
  static inline TColorIG DarkYellow{0x00007777u};
  static inline TColorIG Magenta{0x00FF00FFu};
  static inline TColorIG DarkGreen{0x00007700u};
  static inline TColorIG DarkRed{0x00000077u};
  static inline TColorIG DarkBlue{0x00770000u};
  static inline TColorIG DarkCyan{0x00777700u};
  static inline TColorIG clBtnFace{0x00777777u};
  static inline TColorIG clHighlight{0x00770000u};
  static inline TColorIG clHighlightText{0x00FFFFFFu};
  static inline TColorIG clMenuText{0x00000000u};

  static TColorIG F_White() { return White; }
  static TColorIG F_Black() { return Black; }
  static TColorIG F_Gray() { return Gray; }
  static TColorIG F_LtGray() { return LtGray; }
  static TColorIG F_LtRed() { return LtRed; }
  static TColorIG F_LtGreen() { return LtGreen; }
  static TColorIG F_LtBlue() { return LtBlue; }
  static TColorIG F_LtCyan() { return LtCyan; }
  static TColorIG F_Brown() { return Brown; }
  static TColorIG F_Yellow() { return Yellow; }
  static TColorIG F_DarkYellow() { return DarkYellow; }
  static TColorIG F_Magenta() { return Magenta; }
  static TColorIG F_DarkGreen() { return DarkGreen; }
  static TColorIG F_DarkRed() { return DarkRed; }
  static TColorIG F_DarkBlue() { return DarkBlue; }
  static TColorIG F_DarkCyan() { return DarkCyan; }
  static TColorIG F_clBtnFace() { return clBtnFace; }
  static TColorIG F_clHighlight() { return clHighlight; }
  static TColorIG F_clHighlightText() { return clHighlightText; }
  static TColorIG F_clMenuText() { return clMenuText; }

  // The default colours that new tracks, routes and waypoint files take in turn: up to 16
  // hexadecimal words of a comma-separated text (the colour word itself, "0000FF" is red).
  static void Lee_Predeterminados(const char* texto);
  static void Guarda_Prederminados(DString& texto);
  // The next colour of the cycle; a random one while the list is empty.
  static TColorIG Siguiente_Color_Predeterminado();
  static TColorIG Siguiente_Color_Predeterminado_NoW();
  static int Numero_Predeterminados() { return num_colores_predeterminados; }
  static TColorIG Predeterminado(int i) {
    return i >= 0 && i < num_colores_predeterminados ? predeterminados[i] : TColorIG();
  }

  static inline TColorIG predeterminados[128] = {};
  static inline int num_colores_predeterminados = 0;
  static inline int num_predeterminado_select = 0;
};

// Sums for the mean colour and the spread of colour pairs.
class TMediaColores {
 public:
  int32_t n = 0;
  int32_t suma_r = 0, suma_g = 0, suma_b = 0;
  int32_t n_varianza = 0;
  int32_t var_r = 0, var_g = 0, var_b = 0;

  void Anyade(TColorIG c);
  TColorIG Media() const;
  void AnyadeVarianza(TColorIG a, TColorIG b);
  int Varianza() const;
};
