#pragma once
// The system's device-independent bitmap: pixels of 1, 4, 8 (colour-table indexes), 16
// (5-6-5 or 5-5-5), 24 (blue, green, red) or 32 bits (blue, green, red, alpha), rows
// aligned to 4 bytes, top-down when the height is negative; an optional transparency plane
// for 16-bit pixels, the premultiplied flag, the bookkeeping of an OpenGL texture made from
// it, and optionally a list of stripes that stand for it when it has no pixels of its own.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"

class TCriticalSectionQRB;

// Held while a bitmap changes its depth or transparency form and while bitmap memory is
// measured: cell loader threads convert bitmaps while the main thread draws.
extern TCriticalSectionQRB crit_dib;

// The OpenGL back end fills it: texture names handed here are deleted at its next frame.
extern void (*QrbOpenGL_DeleteTexture)(uint32_t nombre);

// Pixel memory of a bitmap.
struct TDibMem16 {
  int32_t width = 0;
  int32_t height = 0;  // negative: rows stored top-down
  int32_t bits = 0;
  uint8_t* pixels = nullptr;
  uint32_t* colores = nullptr;  // entries blue, green, red, 0
  int32_t ncolores = 0;
  // Layout of 16-bit pixels, as the creator passed it: 565, or 555 for 5-5-5.
  int32_t formato16 = 555;

  TDibMem16() = default;
  ~TDibMem16();
  TDibMem16(const TDibMem16&) = delete;
  TDibMem16& operator=(const TDibMem16&) = delete;
};

class TDibIG {
 public:
  // Stripes stacked top to bottom; they stand for the image while it has no pixel memory.
  VectorP<TDibIG> trozos{10, 10};
  bool premultiplicado = false;
  // One byte a pixel for 16-bit pixels: 255 - alpha (0 opaque, 255 transparent).
  uint8_t* alphas = nullptr;
  uint32_t textura = 0;
  int32_t textura_contexto = 0;
  int32_t textura_bytes = 0;
  // The texture's size when the pixel memory was released after it was made.
  int32_t textura_ancho = 0, textura_alto = 0;
  bool textura_alpha = false;
  // An 8-bit mask whose values give transparency, uploaded as such.
  bool solo_alpha = false;
  // Non-zero: a transparent copy keeps this depth instead of going to 16 bits with a plane.
  int16_t mantener_bits = 0;
  // The raster cell holding the bitmap (not owned), told when a texture is made from it.
  void* celda = nullptr;
  TDibMem16* mem = nullptr;
  // Colour-table size given to pieces cut out of the bitmap.
  int32_t colores_trozos = 0;
  // Row stride in bytes when above 0, else -1 (rows of ScanBytes).
  int32_t bytes_fila = -1;

  TDibIG() = default;
  virtual ~TDibIG();
  TDibIG(const TDibIG&) = delete;
  TDibIG& operator=(const TDibIG&) = delete;

  virtual const uint32_t* GetPallete() const { return mem ? mem->colores : nullptr; }
  virtual int GetNumColorsPallete() const { return mem ? mem->ncolores : 0; }
  virtual int Width() const { return mem ? mem->width : textura_ancho; }
  // Keeps its sign.
  virtual int Height() const { return mem ? mem->height : textura_alto; }
  // Black outside the bitmap; the alpha byte of 32-bit pixels is not returned.
  virtual TColorIG GetPixel(int x, int y) const;
  virtual int64_t MemoriaUsada();
  virtual void Deletea();
  virtual bool EsDinamico() const { return false; }
  virtual int Bits_Per_Pixel() const { return mem ? mem->bits : 0; }
  virtual void ResetFiltro() {}
  virtual void PrepareToPaint() {}

  int AbsHeight() const { return Height() < 0 ? -Height() : Height(); }
  // Width in the low half, height in the high half.
  int64_t Size() const { return (int64_t)((uint64_t)(uint32_t)Width() | (uint64_t)(uint32_t)Height() << 32); }
  TRectIG Rect() const { return TRectIG(0, 0, Width(), AbsHeight()); }
  static int ScanBytes(int width, int bits) { return (int)((((int64_t)width * bits + 31) >> 5) * 4); }
  int LineSizeBytes() const { return bytes_fila > 0 ? bytes_fila : ScanBytes(Width(), Bits_Per_Pixel()); }
  int64_t BitsSize() const { return (int64_t)ScanBytes(Width(), Bits_Per_Pixel()) * AbsHeight(); }
  // Flags with 2: a texture or pixels; with 1: pixels. Callers pass 15.
  bool Es_Ok(int flags) const;
  bool IsPower2() const;
  bool Tiene_Alphas() const { return alphas || Bits_Per_Pixel() == 32; }
  // 565 or 555 for a 16-bit bitmap (its own layout), 888 otherwise.
  int GetPixelFormat() const;
  int GetRGBOrder() const { return 321; }
  void SetRGBOrder(int) {}
  uint8_t* GetBits() const { return mem ? mem->pixels : nullptr; }
  TDibMem16* GetBitsMem16() const { return mem; }

  // New pixel memory (not cleared). For 16 bits without a colour table the colour count
  // is the layout code, 565 or 555. Same size and depth: true at once. refuse: false
  // instead of replacing existing memory.
  bool Crea(int width, int height, int bits, int ncolores, const uint32_t* colores, bool rehusa);
  // Records the row bytes as the stride and creates nothing.
  bool Crea3(int width, int height, int bits, int ncolores, const uint32_t* colores, void* pixels,
             int bytes_fila, bool);
  bool Asigna(const TDibIG& fuente, bool rehusa);
  void Swap(TDibIG& otro);
  void Deletea_Textura();
  // Always top-down afterwards; added rows and columns are not cleared.
  void Resize(int width, int height);
  void SetLineSizeBytes(int stride);
  void Modifica_Bytes_Fila(int stride) { bytes_fila = stride; }
  // Reverses the rows when the order differs from the one asked.
  void SetYDirection(bool abajo_arriba, int height = 0);
  void CreaAlphaBuffer();

  // Raw values of 1, 4, 8 and 16-bit pixels.
  int GetPixelIndex(int x, int y) const;
  void SetPixel(int x, int y, int valor);
  void SetPixelIndex(int x, int y, int valor) { SetPixel(x, y, valor); }
  // The colour into 16, 24 or 32-bit pixels; for 16 bits with a plane an alpha of 0 or
  // more goes into the plane as it is.
  void SetPixel(int x, int y, TColorIG c, int alpha);
  void SetAllIndexs(int valor);
  void SetAllBytes8(uint8_t b);
  void SetAllPixels(TColorIG c);
  int IndexColorPal(TColorIG c, bool cercano) const;
  void SetColorIndex(int i, TColorIG c);
  void Crea_Paleta_Grises();
  bool EsSoloGrises() const;

  void SetAllAlphas(uint8_t a);
  // Each alpha becomes a * factor + offset, clamped to 0-255.
  void Tranform_Alphas(int offset, float factor);
  bool GetIntervalAlphas(int& bajo, int& alto) const;
  void SetBkColorAlpha(TColorIG fondo);
  void Set_PreMultiplied(bool);
  void Cancel_PreMultiplied();

  // 2, 16 or 256 entries for 1, 4 and 8 bits; 0 for 16, 24 and 32; -1 otherwise.
  static int NColors(int bits);
  static int GetColorIndexLine(const uint8_t* fila, int x, int bits);

 private:
  // The stripe that covers row y, and the row inside it; null when none does.
  const TDibIG* Trozo(int y, int& fila) const;
  uint8_t* Fila(int y) const { return mem->pixels + (int64_t)y * LineSizeBytes(); }
  bool Dentro(int x, int y) const { return mem && x >= 0 && y >= 0 && x < mem->width && y < AbsHeight(); }
};

// Access to a bitmap's pixels and plane.
class TGetTDibBits {
 public:
  explicit TGetTDibBits(TDibIG* d) : dib(d) {}
  uint8_t* GetBits() const { return dib ? dib->GetBits() : nullptr; }
  uint8_t* GetBitsAlpha() const { return dib ? dib->alphas : nullptr; }
  void Close() {}

 private:
  TDibIG* dib;
};
