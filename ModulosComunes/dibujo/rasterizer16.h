#pragma once
// The software rasterizer's target: a caller-owned buffer of 32-bit pixels 0x00RRGGBB (blue
// first in memory) with clip and exclusion rectangles, pen, brush, dash and hatch state, a
// stencil, the clipped pixel runs every primitive writes through, the colour and alpha
// arithmetic, and the copies of bitmaps of 1 to 32 bits into it (straight, stretched or
// through a matrix). Each rasterizer keeps all of its state: threads that draw previews
// each use their own.
#include <cstdint>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"

class TMatriz3;
class TRasterizerQRB16;
class TRasterizerQRB;

// A colour prepared for blending at one opacity: the fields premultiplied by it, or kept
// as they are for the multiply-free average (opacity 127 or 128).
struct TColor16PMAsh {
  uint32_t red = 0;    // pixel & 0xFF0000, times alpha unless half
  uint32_t green = 0;  // pixel & 0xFF00, likewise
  uint32_t blue = 0;   // pixel & 0xFF, likewise
  uint8_t alpha = 0;
  uint8_t inverseAlpha = 255;
  bool half = false;
};

// Cross-section of a soft pen, from one edge of a wide line to the other.
struct TAdvPenData {
  int count = 0;
  int alphas[32] = {};
  int inverses[32] = {};
  TColor16PMAsh prepared[32];

  // Opacities rising from both edges to the centre; style 1241 is the fainter profile.
  void CreaDegradadoAlpha(uint32_t pixel, int n, int style);
};

// A run function: horizontal ones take (x1, x2, y), vertical ones (x, y1, y2); the second
// coordinate is excluded.
typedef void (*TFuncLineDir)(TRasterizerQRB16* r, int a, int b, int c);

// Blends on 0x00RRGGBB words. A blended result has top byte 0; a pixel passed through
// unchanged keeps its top byte.
inline uint32_t AlphaFuncPreM3(uint32_t d, const TColor16PMAsh& p) {
  if (p.half) {
    uint32_t s = p.red | p.green | p.blue;
    return ((d & s) + (((d ^ s) & 0xFEFEFEu) >> 1)) & 0xFFFFFFu;
  }
  uint32_t ia = p.inverseAlpha;
  uint32_t b = ((d & 0xFF) * ia + p.blue + 1) >> 8;
  uint32_t g = (((d & 0xFF00) * ia + p.green) >> 8) & 0xFF00;
  uint32_t r = (((d & 0xFF0000) * ia + p.red) >> 8) & 0xFF0000;
  return r | g | b;
}

// A premultiplied source over d; a is the destination's weight (255 - source opacity).
inline uint32_t AlphaFuncPreM2(uint32_t d, uint32_t s, int a) {
  if (a == 255) return d;
  if (a == 0) return s;
  uint32_t ua = (uint32_t)a;
  uint32_t b = ((s & 0xFF) + (((d & 0xFF) * ua) >> 8)) & 0xFF;
  uint32_t g = ((s & 0xFF00) + (((d & 0xFF00) * ua) >> 8)) & 0xFF00;
  uint32_t r = ((s & 0xFF0000) + (((d & 0xFF0000) * ua) >> 8)) & 0xFF0000;
  return r | g | b;
}

inline uint32_t PreMultM2(uint32_t p, int a) {
  if (a == 255) return p;
  if (a == 0) return 0;
  uint32_t ua = (uint32_t)a;
  return (((p & 0xFF) * ua) >> 8) | ((((p & 0xFF00) * ua) >> 8) & 0xFF00) |
         ((((p & 0xFF0000) * ua) >> 8) & 0xFF0000);
}

// s at opacity a over d.
inline uint32_t AlphaFuncM2(uint32_t s, uint32_t d, int a) {
  if (a == 255) return s;
  if (a == 0) return d;
  uint32_t ua = (uint32_t)a, ia = 255u - ua;
  uint32_t b = ((s & 0xFF) * ua + (d & 0xFF) * ia) >> 8;
  uint32_t g = (((s >> 8) & 0xFF) * ua + ((d >> 8) & 0xFF) * ia) >> 8;
  uint32_t r = (((s >> 16) & 0xFF) * ua + ((d >> 16) & 0xFF) * ia) >> 8;
  return r << 16 | g << 8 | b;
}

// Multiply blend.
inline uint32_t MultFuncM2(uint32_t x, uint32_t y) {
  uint32_t b = ((x & 0xFF) * ((y & 0xFF) + 1)) >> 8;
  uint32_t g = (((x >> 8) & 0xFF) * (((y >> 8) & 0xFF) + 1)) >> 8;
  uint32_t r = (((x >> 16) & 0xFF) * (((y >> 16) & 0xFF) + 1)) >> 8;
  return r << 16 | g << 8 | b;
}

// A TColorIG (0x00BBGGRR) as a target pixel (0x00RRGGBB), and back.
inline uint32_t PixelDeColor(TColorIG c) {
  return (c.color & 0xFF) << 16 | (c.color & 0xFF00) | ((c.color >> 16) & 0xFF);
}
inline TColorIG ColorDePixel(uint32_t p) { return TColorIG((p & 0xFF) << 16 | (p & 0xFF00) | ((p >> 16) & 0xFF)); }

// A 3x3 matrix in fixed point (shift fractional bits, scale = 1.0), row-major a..i, mapping
// a point to ((a x + b y + c) >> shift, (d x + e y + f) >> shift); g, h, i give the
// homogeneous divisor.
class TMatriz3int {
 public:
  int32_t m[9] = {};
  uint8_t shift = 16;
  int32_t scale = 65536;

  TMatriz3int() { SetIdentidad(); }
  // Each entry scale times the double entry, truncated toward zero.
  void LeeMatriz3(const TMatriz3& d);
  void SetIdentidad();
  TPointIG cvar(const TPointIG& p) const;
  // The box of the four mapped corners.
  void cvar(const TRectIG& in, TRectIG& out) const;
};

// One destination row of a copy, handed to a row function.
struct TDataFunc_BltLine {
  TRasterizerQRB16* target = nullptr;
  const TRasterizerQRB* source = nullptr;
  // The alpha mask, or kMascaraEnAlpha: the opacity is the top byte of each source pixel.
  const uint8_t* mask = nullptr;
  int x0 = 0, x1 = 0, y = 0;
  int64_t du = 0, dv = 0;
  int ocho = 8;
  int shift = 16;
  int64_t u = 0, v = 0;  // at x0 - 1
  int64_t uAdd = 0;
  int rowShift = 0;
  int64_t umin = 0, umax = 0, vmin = 0, vmax = 0;
  bool bilinear = false;
  bool constAlphaFlag = false;
  int constAlpha = 255;
  bool textMask = false;
};
typedef void (*TFuncBltLine)(TDataFunc_BltLine& d);
extern const uint8_t* const kMascaraEnAlpha;
// The specialised row function for the record, or null for the general path.
TFuncBltLine GetFunc_BltLine(TDataFunc_BltLine& d);

class TRasterizerQRB16 {
 public:
  // High byte the mask of the dash index, low byte the pattern (bit 0 drawn first).
  static const uint16_t PenPatterns[6];
  // 8 rows of 8 bits per fill style; a pixel is painted where its bit is 0.
  static const uint8_t BrushPatterns[64];

  uint32_t* bits = nullptr;  // the stencil while one is being recorded
  int stride = 0;            // pixels per row
  int stencilMode = 0;
  int* auxBuffer = nullptr;
  int auxCapacity = 0;
  int width = 0, height = 0;
  const TRectIG* clip = nullptr;  // normally &clipRect
  const TRectIG* exclude = nullptr;
  TRectIG clipRect;  // left and top inclusive, right and bottom exclusive
  int formatCode = 565;
  uint32_t penPixel = 0;
  uint32_t prevPenPixel = 0;
  TColorIG penColor;
  int penAlpha = 0;  // 1-254 translucent, 0 opaque
  TColor16PMAsh penPrepared;
  uint8_t patternMask = 7;
  uint8_t patternBits = 0xFF;
  uint8_t patternCounter = 0;
  uint8_t patternShift = 2;  // each dash bit lasts 2^patternShift pixels
  bool railGaps = false;
  TAdvPenData* advPen = nullptr;
  uint32_t brushPixel = 0xFFFFFF;
  TColorIG brushColor{0xFFFFFF};
  int brushAlpha = 0;
  TColor16PMAsh brushPrepared;
  uint8_t brushStyle = 1;
  uint8_t capStyle = 2;
  uint8_t joinStyle = 2;
  uint32_t textPixel = 0;
  uint32_t bkPixel = 0x00FFFF;
  bool transparentBk = false;
  bool textMaskMode = false;
  TPointIG brushOrg;
  int lineWidth = 1;
  int halfWidthLeft = 0;
  int halfWidthRight = 0;
  int borderWidth = 0;
  int halfWidth = 0;
  int lineStyle = 0;
  bool bilinearAllowed = true;
  bool progressive = false;
  uint32_t* stencil = nullptr;
  uint32_t* savedBits = nullptr;
  // Run state, set by Calcula_pLineDir.
  uint32_t runPixel = 0;
  TColor16PMAsh runPrepared;
  int runStyle = 0;
  bool runBrushMode = false;
  bool runSolid = false;
  bool runAdvPen = false;

  TRasterizerQRB16();
  virtual ~TRasterizerQRB16();
  TRasterizerQRB16(const TRasterizerQRB16&) = delete;
  TRasterizerQRB16& operator=(const TRasterizerQRB16&) = delete;

  virtual void Rectangle(const TRectIG&) {}
  virtual void Rectangle(const TRectIG&, uint32_t) {}

  // Binds a buffer of width x height pixels; the clip becomes the whole buffer.
  void Init16(int w, int h, int formato, void* pixels);
  void SelectClipRect(const TRectIG& r);
  void Fin_SelectClipRect();
  void SetBrushOrg(const TPointIG& p) { brushOrg = p; }
  void SetBkColor(const TColorIG& c) { bkPixel = PixelDeColor(c); }
  void SetTextColor(const TColorIG& c, bool maskMode) {
    textPixel = PixelDeColor(c);
    textMaskMode = maskMode;
  }
  void SetLineWidth(int w);

  void SetPixel(const TPointIG& p);
  void SetPixel(const TPointIG& p, uint32_t pixel);
  void SetPixelAlpha(const TPointIG& p, uint32_t pixel, uint8_t alpha);
  void SetPixelAlpha_s(const TPointIG& p);
  TColorIG GetPixel(const TPointIG& p) const;
  void Clear(const TColorIG& c) { Clear16(PixelDeColor(c)); }
  void Clear16(uint32_t pixel) { Rectangle(*clip, pixel); }

  // Order, trim (the second coordinate excluded unless inclusive), clip and cut around the
  // exclusion rectangle; false when nothing is left to draw.
  bool ValidaXYHoriz(int& x1, int& x2, int y, bool inclusive) const;
  bool ValidaXYVert(int x, int& y1, int& y2, bool inclusive) const;
  void HorizLineDirs(int x1, int x2, int y, bool inclusive);
  void VertLineDirs(int x, int y1, int y2, bool inclusive);
  void HorizLineDirAlphaPMs(int x1, int x2, int y);
  void VertLineDirAlphaPMs(int x, int y1, int y2);
  void HorizLineDirAdvPen(int x1, int x2, int y);
  void VertLineDirAdvPen(int x, int y1, int y2);

  static void TH_HorizLineDir(TRasterizerQRB16* r, int a, int b, int c) { r->HorizLineDirs(a, b, c, false); }
  static void TH_HorizLineDirAlphaPM(TRasterizerQRB16* r, int a, int b, int c) { r->HorizLineDirAlphaPMs(a, b, c); }
  static void TH_HorizLineDirPenAdv(TRasterizerQRB16* r, int a, int b, int c) { r->HorizLineDirAdvPen(a, b, c); }
  static void TH_VertLineDir(TRasterizerQRB16* r, int a, int b, int c) { r->VertLineDirs(a, b, c, false); }
  static void TH_VertLineDirAlphaPM(TRasterizerQRB16* r, int a, int b, int c) { r->VertLineDirAlphaPMs(a, b, c); }
  static void TH_VertLineDirPenAdv(TRasterizerQRB16* r, int a, int b, int c) { r->VertLineDirAdvPen(a, b, c); }
  static void TH_LineDirNULL(TRasterizerQRB16*, int, int, int) {}

  static void MultiplicaColorAlpha(uint32_t pixel, int alpha, TColor16PMAsh& out);

  // 0 off; 1 records: drawing goes into the stencil; 2 and 3 mask: copies leave pixels
  // whose stencil word is 0. Always true.
  bool SetStencilMode(int m);
  int* SetBufferAuxInt(int n);

  // Stretches src of the source onto dst; a destination given right-to-left or
  // bottom-to-top mirrors the image.
  bool Blt(const TRectIG& dst, const TRectIG& src, const TRasterizerQRB& fuente, const uint8_t* mask);
  // The source through a 3x3 transform (source to target), with perspective.
  bool BltMatrix(const TRectIG& dst, const TRectIG& src, const TRasterizerQRB& fuente,
                 const TMatriz3& fuenteAdestino, const uint8_t* mask, int constAlpha);
  // Destination pixels mapped back to the source by m. constAlpha: 255 none, 257 multiply,
  // any other a uniform opacity. Clamps and grows both rectangles.
  bool BltMatrix2(TRectIG& dst, TRectIG& src, const TRasterizerQRB& fuente, const TMatriz3int& m,
                  const uint8_t* mask, int constAlpha);

 protected:
  uint32_t* Fila(int y) const { return bits + (int64_t)y * stride; }
  // The dash bit for the next pixel; advances the counter.
  bool PasoDash() {
    int i = (patternCounter >> patternShift) & patternMask;
    patternCounter++;
    return (patternBits >> i) & 1;
  }
};

// A bitmap of 1, 4, 8, 16, 24 or 32 bits as the source of a copy, over foreign memory.
class TRasterizerQRB : public TRasterizerQRB16 {
 public:
  int bitsPerPixel = 16;
  const uint8_t* bytes = nullptr;
  const uint32_t* pixels32 = nullptr;
  int byteStep = 1;  // index units per pixel: 3 for 24 bits
  const uint32_t* palette = nullptr;
  int paletteCount = 0;
  uint32_t paletteRGB[256] = {};
  // 16-bit sources: 565, or 555 when the bitmap holds 5-5-5 pixels.
  int formato16 = 565;

  // Rows padded to 32 bits; 1, 4 and 8 bits need a palette (entries 0x00RRGGBB). For 16
  // bits formato 555 (or -1) reads 5-5-5 pixels, any other code 5-6-5.
  bool InitEx(int w, int h, int formato, const void* data, int bpp, const uint32_t* paleta, int ncolores);
  // Another target's 32-bit pixels as a source.
  bool InitExR16(TRasterizerQRB16& t) { return InitEx(t.width, t.height, 565, t.bits, 32, nullptr, 0); }

  int GetIndexColorEXP(int64_t pos) const;
  uint32_t GetColor16EXP(int64_t pos) const;
  uint32_t GetColor24EXP(int64_t pos) const;
  int GetAlphaEXP(int64_t pos) const { return 255 - (int)(pixels32[pos] >> 24); }
  // Bilinear sample at (x, y) with f fractional bits.
  uint32_t LeePixelBiLineal(int x, int y, int f, int rowShift) const;
};
