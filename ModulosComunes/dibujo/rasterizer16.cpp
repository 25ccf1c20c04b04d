// Rasterizer target: binding, clipping, pixel runs, stencil and the copies of bitmaps.
#include "ModulosComunes/dibujo/rasterizer16.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/geometria/math_int.h"
#include "ModulosComunes/geometria/matrices.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Turns pixel, run and copy requests into writes to 32-bit pixels. Runs are ordered and clipped by
// ValidaXYHoriz or ValidaXYVert, then filled, dashed, hatched or blended from run state kept in
// the object (runPixel, runPrepared, the dash counter), so that state has to be set before
// drawing. Copies work backwards: Blt and BltMatrix build a fixed-point matrix from destination to
// source, and BltMatrix2 walks the clipped destination rows, giving a row to a specialised
// function where one fits and painting pixel by pixel otherwise. Memory must first be bound with
// Init16, or InitEx for a source. A stencil is recorded by pointing bits at a second buffer, so
// the same drawing code fills it.
const uint16_t TRasterizerQRB16::PenPatterns[6] = {0x07FF, 0x07EE, 0x07AA, 0x073A, 0x07EA, 0x0700};

const uint8_t TRasterizerQRB16::BrushPatterns[64] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // hollow
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // solid
    0xFE, 0x7F, 0xBF, 0xDF, 0xEF, 0xF7, 0xFB, 0xFD,  // diagonal
    0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F,  // other diagonal
    0xFE, 0x7D, 0xBB, 0xD7, 0xEF, 0xD7, 0xBB, 0x7D,  // diagonal cross
    0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // horizontal lines
    0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE,  // vertical lines
    0x00, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE,  // grid
};

namespace {
// What counts is the address of this byte, not its value: kMascaraEnAlpha is recognised by
// comparing pointers.
const uint8_t kMarcador = 0;

// The span loops of fills: four pixels at a time where the processor has the registers,
// with the same results as the one-pixel forms.
void Llena(uint32_t* p, int n, uint32_t v) {
  int i = 0;
#if defined(__SSE2__)
  // The aligned stores below need a 16-byte boundary, so up to three pixels are written singly
  // until p + i reaches one.
  for (; i < n && (reinterpret_cast<uintptr_t>(p + i) & 15); i++) p[i] = v;
  const __m128i vv = _mm_set1_epi32((int)v);
  for (; i + 8 <= n; i += 8) {
    _mm_store_si128(reinterpret_cast<__m128i*>(p + i), vv);
    _mm_store_si128(reinterpret_cast<__m128i*>(p + i + 4), vv);
  }
#endif
  for (; i < n; i++) p[i] = v;
}

// (d + s) >> 1 in each channel, top byte 0.
void Media(uint32_t* p, int n, uint32_t s) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i vs = _mm_set1_epi32((int)s), fe = _mm_set1_epi32((int)0xFEFEFEFEu),
                m24 = _mm_set1_epi32(0x00FFFFFF);
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    __m128i r = _mm_add_epi32(_mm_and_si128(d, vs), _mm_srli_epi32(_mm_and_si128(_mm_xor_si128(d, vs), fe), 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_and_si128(r, m24));
  }
#endif
  for (; i < n; i++) {
    uint32_t d = p[i];
    p[i] = ((d & s) + (((d ^ s) & 0xFEFEFEu) >> 1)) & 0xFFFFFFu;
  }
}

// AlphaFuncPreM3 over a span: each channel (d (255 - a) + s a) >> 8, blue rounded by 1.
void Mezcla(uint32_t* p, int n, const TColor16PMAsh& c) {
  // A half colour holds its fields unmultiplied, so it must take the average; the weighted formula
  // below would treat the bare fields as already scaled by alpha.
  if (c.half) {
    Media(p, n, c.red | c.green | c.blue);
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  const __m128i cero = _mm_setzero_si128(), ia = _mm_set1_epi16((short)c.inverseAlpha);
  // Moves the premultiplied fields down into 16-bit lanes. The largest sum in a lane is 255 * 255
  // + 1 = 65026, which fits unsigned, so the wrap to short does no harm as long as the shift stays
  // logical. For d = 200, s = 100, a = 64: (200 * 191 + 6400) >> 8 = 174.
  const short kb = (short)(c.blue + 1), kg = (short)(c.green >> 8), kr = (short)(c.red >> 16);
  const __m128i k = _mm_set_epi16(0, kr, kg, kb, 0, kr, kg, kb), m24 = _mm_set1_epi32(0x00FFFFFF);
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, cero), ia), k), 8);
    __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, cero), ia), k), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_and_si128(_mm_packus_epi16(lo, hi), m24));
  }
#endif
  for (; i < n; i++) p[i] = AlphaFuncPreM3(p[i], c);
}
}  // namespace
// Points at a single byte, so it serves for comparison and must not be indexed as a mask.
const uint8_t* const kMascaraEnAlpha = &kMarcador;

// Walks outwards from the centre, writing both halves together. With n = 5, h is 2 and step 85,
// giving 85, 170, 255, 170, 85. With an even count the two halves overlap in the middle and the
// second pass overwrites the first: n = 4 gives 85, 170, 170, 85. The count is held to 1..32, the
// size of the arrays, and the runs that divide by it rely on it not being 0.
void TAdvPenData::CreaDegradadoAlpha(uint32_t pixel, int n, int style) {
  count = std::max(1, std::min(n, 32));
  int h = count >> 1;
  int step = 256 / (h + 1);
  if (style == 1241) step >>= 1;
  int a = 255;
  for (int t = 0; t <= h; t++) {
    alphas[h - t] = a;
    alphas[count - h - 1 + t] = a;
    // Style 1241 takes an extra 128 off right after the centre, leaving a narrow core: n = 5 gives
    // 43, 85, 255, 85, 43.
    int e = (t == 0 && style == 1241) ? 128 : 0;
    a = std::max(0, a - step - e);
  }
  for (int j = 0; j < count; j++) {
    inverses[j] = 256 - alphas[j];
    TRasterizerQRB16::MultiplicaColorAlpha(pixel, alphas[j], prepared[j]);
  }
}

// The clip pointer refers to a member of this same object, so a member-by-member copy would keep
// using the other object's rectangle.
TRasterizerQRB16::TRasterizerQRB16() { clip = &clipRect; }

TRasterizerQRB16::~TRasterizerQRB16() {
  std::free(auxBuffer);
  delete advPen;
  // The stencil belongs to this object and the pixels to the caller: bits is moved off the stencil
  // before that is deleted, and the caller's buffer is not freed.
  if (stencil) {
    if (bits == stencil && savedBits) bits = savedBits;
    delete[] stencil;
  }
}

// Rows are taken as packed, stride equal to w; a caller with padded rows has to correct stride
// afterwards, as InitEx does. The buffer is neither copied nor owned, and a clip pointer set
// elsewhere is returned to clipRect.
void TRasterizerQRB16::Init16(int w, int h, int formato, void* pixels) {
  width = w;
  height = h;
  stride = w;
  formatCode = formato;
  bits = static_cast<uint32_t*>(pixels);
  clipRect = TRectIG(0, 0, w, h);
  clip = &clipRect;
}

// Replaces the previous selection instead of intersecting with it; only the buffer bounds limit
// it. A rectangle wholly outside comes out empty or inverted, and the clip tests then reject each
// pixel.
void TRasterizerQRB16::SelectClipRect(const TRectIG& r) {
  clipRect = TRectIG(std::max(0, r.left), std::max(0, r.top), std::min(width, r.right), std::min(height, r.bottom));
}

void TRasterizerQRB16::Fin_SelectClipRect() { clipRect = TRectIG(0, 0, width, height); }

void TRasterizerQRB16::SetLineWidth(int w) {
  if (w == lineWidth) return;
  lineWidth = w;
  // The two sides and the centre pixel add up to the width: 4 gives 2 + 1 + 1 and 5 gives 2 + 2 +
  // 1, so an even line leans to its left side.
  halfWidthLeft = w >> 1;
  halfWidthRight = (w - 1) >> 1;
  halfWidth = w >> 1;
}

// At opacity 127 or 128 the fields stay unscaled and half is set, so a reader must test half
// before using them. Otherwise each is multiplied in place; the largest, 0xFF0000 * 255, still
// fits in 32 bits.
void TRasterizerQRB16::MultiplicaColorAlpha(uint32_t pixel, int a, TColor16PMAsh& out) {
  out.alpha = (uint8_t)a;
  out.inverseAlpha = (uint8_t)(255 - a);
  out.half = a == 127 || a == 128;
  out.red = pixel & 0xFF0000;
  out.green = pixel & 0xFF00;
  out.blue = pixel & 0xFF;
  if (!out.half) {
    out.red *= (uint32_t)a;
    out.green *= (uint32_t)a;
    out.blue *= (uint32_t)a;
  }
}

void TRasterizerQRB16::SetPixel(const TPointIG& p) { SetPixel(p, penPixel); }

void TRasterizerQRB16::SetPixel(const TPointIG& p, uint32_t pixel) {
  if (p.x < clip->left || p.x >= clip->right || p.y < clip->top || p.y >= clip->bottom) return;
  Fila(p.y)[p.x] = pixel;
}

void TRasterizerQRB16::SetPixelAlpha(const TPointIG& p, uint32_t pixel, uint8_t alpha) {
  if (p.x < clip->left || p.x >= clip->right || p.y < clip->top || p.y >= clip->bottom) return;
  TColor16PMAsh c;
  MultiplicaColorAlpha(pixel, alpha, c);
  uint32_t& d = Fila(p.y)[p.x];
  d = AlphaFuncPreM3(d, c);
}

// Blends with runPrepared, which must already hold the wanted colour and opacity.
void TRasterizerQRB16::SetPixelAlpha_s(const TPointIG& p) {
  if (p.x < clip->left || p.x >= clip->right || p.y < clip->top || p.y >= clip->bottom) return;
  uint32_t& d = Fila(p.y)[p.x];
  d = AlphaFuncPreM3(d, runPrepared);
}

// Outside the clip it returns colour 0, which a caller cannot tell from a black pixel. It reads
// through bits, so while a stencil is being recorded it returns stencil words.
TColorIG TRasterizerQRB16::GetPixel(const TPointIG& p) const {
  if (p.x < clip->left || p.x >= clip->right || p.y < clip->top || p.y >= clip->bottom) return TColorIG(0);
  return ColorDePixel(Fila(p.y)[p.x]);
}

// On success x1 and x2 come back ordered and both inclusive, whatever the input order.
bool TRasterizerQRB16::ValidaXYHoriz(int& x1, int& x2, int y, bool inclusive) const {
  if (y < clip->top || y >= clip->bottom) return false;
  if (x1 > x2) {
    std::swap(x1, x2);
    // After the swap the excluded second coordinate is the left one, so that end is trimmed: 10 to
    // 5 exclusive becomes 6..10, while 5 to 10 becomes 5..9. Equal ends give an empty run unless
    // inclusive.
    if (!inclusive) x1++;
  } else if (!inclusive) {
    x2--;
  }
  if (x1 < clip->left) x1 = clip->left;
  if (x2 > clip->right - 1) x2 = clip->right - 1;
  // Unlike the clip, the exclusion rectangle counts its right and bottom edges as inside. An end
  // that falls in it is pulled back to the rectangle's edge, and that edge pixel is still drawn.
  if (exclude && y >= exclude->top && y <= exclude->bottom) {
    bool dentro1 = x1 >= exclude->left && x1 <= exclude->right;
    bool dentro2 = x2 >= exclude->left && x2 <= exclude->right;
    if (dentro1 && dentro2) return false;
    if (dentro2)
      x2 = exclude->left;
    else if (dentro1)
      x1 = exclude->right;
  }
  return x2 - x1 + 1 > 0;
}

// The same steps as ValidaXYHoriz with the axes exchanged: a swapped exclusive run loses its top
// pixel instead of its bottom one.
bool TRasterizerQRB16::ValidaXYVert(int x, int& y1, int& y2, bool inclusive) const {
  if (x < clip->left || x >= clip->right) return false;
  if (y1 > y2) {
    std::swap(y1, y2);
    if (!inclusive) y1++;
  } else if (!inclusive) {
    y2--;
  }
  // Rejects runs wholly above or below before clamping, so the exclusion test works on ends that
  // lie inside the clip.
  if (y1 >= clip->bottom || y2 < clip->top) return false;
  if (y1 < clip->top) y1 = clip->top;
  if (y2 > clip->bottom - 1) y2 = clip->bottom - 1;
  if (exclude && x >= exclude->left && x <= exclude->right) {
    bool dentro1 = y1 >= exclude->top && y1 <= exclude->bottom;
    bool dentro2 = y2 >= exclude->top && y2 <= exclude->bottom;
    if (dentro1 && dentro2) return false;
    if (dentro2)
      y2 = exclude->top;
    else if (dentro1)
      y1 = exclude->bottom;
  }
  return y2 - y1 + 1 > 0;
}

void TRasterizerQRB16::HorizLineDirs(int x1, int x2, int y, bool inclusive) {
  if (!ValidaXYHoriz(x1, x2, y, inclusive)) return;
  runSolid = false;
  uint32_t* p = Fila(y);
  uint32_t pix = runPixel;
  if (runBrushMode) {
    // The hatch row depends on the distance to brushOrg, not on the run, so neighbouring runs join
    // into one pattern. Style 2 with the origin at 0 and y = 3 reads entry 2 * 8 + 3 = 19.
    int r = std::abs((brushOrg.y - y) % 8);
    uint8_t fila = BrushPatterns[(brushStyle & 7) * 8 + r];
    // A zero row paints each pixel and 0xFF paints none, so both avoid the test per pixel.
    if (fila == 0) {
      Llena(p + x1, x2 - x1 + 1, pix);
    } else if (fila != 0xFF) {
      // Mirrored about the brush origin.
      for (int x = x1; x <= x2; x++)
        if (!((fila >> (std::abs(brushOrg.x - x) & 7)) & 1)) p[x] = pix;
    }
    return;
  }
  if (patternBits == 0xFF) {
    Llena(p + x1, x2 - x1 + 1, pix);
    // A continuous pen still advances the counter by the run length, as PasoDash would pixel by
    // pixel, so the phase stays right if a pattern follows. The counter wraps at 256.
    patternCounter = (uint8_t)(patternCounter + (x2 - x1 + 1));
    return;
  }
  for (int x = x1; x <= x2; x++)
    if (PasoDash()) p[x] = pix;
}

// The pointer moves down by stride per pixel. A solid run leaves the dash counter alone; the other
// path consumes one step per pixel, counted after clipping.
void TRasterizerQRB16::VertLineDirs(int x, int y1, int y2, bool inclusive) {
  if (!ValidaXYVert(x, y1, y2, inclusive)) return;
  uint32_t* p = Fila(y1) + x;
  uint32_t pix = runPixel;
  if (runSolid) {
    for (int y = y1; y <= y2; y++, p += stride) *p = pix;
    return;
  }
  for (int y = y1; y <= y2; y++, p += stride)
    if (PasoDash()) *p = pix;
}

// The end is exclusive, yet Mezcla receives x2 - x1 + 1 because ValidaXYHoriz has already moved x2
// onto the last pixel drawn.
void TRasterizerQRB16::HorizLineDirAlphaPMs(int x1, int x2, int y) {
  if (!ValidaXYHoriz(x1, x2, y, false)) return;
  Mezcla(Fila(y) + x1, x2 - x1 + 1, runPrepared);
}

void TRasterizerQRB16::VertLineDirAlphaPMs(int x, int y1, int y2) {
  if (!ValidaXYVert(x, y1, y2, false)) return;
  uint32_t* p = Fila(y1) + x;
  for (int y = y1; y <= y2; y++, p += stride) *p = AlphaFuncPreM3(*p, runPrepared);
}

// Spreads the pen's cross-section over the run. CreaDegradadoAlpha must have filled advPen
// beforehand, since count starts at 0 and divides here.
void TRasterizerQRB16::HorizLineDirAdvPen(int x1, int x2, int y) {
  if (!advPen || !ValidaXYHoriz(x1, x2, y, false)) return;
  int len = x2 - x1 + 1;
  // step is the length of one profile entry in 1/256 pixel, and each pixel uses up 256 of it. With
  // 8 pixels and 4 entries step is 512, so each entry covers two pixels; with 3 pixels and 6
  // entries it is 128, and entries 0, 2 and 4 are used.
  int step = len * 256 / advPen->count, acc = step, j = 0;
  uint32_t* p = Fila(y);
  for (int x = x1; x <= x2; x++) {
    while (acc <= 0 && step > 0) {
      acc += step;
      j++;
    }
    p[x] = AlphaFuncPreM3(p[x], advPen->prepared[std::min(j, advPen->count - 1)]);
    acc -= 256;
  }
}

void TRasterizerQRB16::VertLineDirAdvPen(int x, int y1, int y2) {
  if (!advPen || !ValidaXYVert(x, y1, y2, false)) return;
  int len = y2 - y1 + 1;
  // The same 1/256-pixel accumulator as in HorizLineDirAdvPen, here running down the column.
  int step = len * 256 / advPen->count, acc = step, j = 0;
  uint32_t* p = Fila(y1) + x;
  for (int y = y1; y <= y2; y++, p += stride) {
    while (acc <= 0 && step > 0) {
      acc += step;
      j++;
    }
    *p = AlphaFuncPreM3(*p, advPen->prepared[std::min(j, advPen->count - 1)]);
    acc -= 256;
  }
}

// Mode 1 clears the stencil and diverts drawing into it, 2 returns drawing to the real pixels
// while keeping the stencil for copies, and 0 restores the pixels and frees it. Recording opens a
// pixel by writing a non-zero word, so drawing with pixel value 0 leaves it closed.
bool TRasterizerQRB16::SetStencilMode(int m) {
  stencilMode = m;
  if (m == 0) {
    if (savedBits) bits = savedBits;
    savedBits = nullptr;
    delete[] stencil;
    stencil = nullptr;
    return true;
  }
  if (!stencil && m != 3 && width > 0 && height > 0)
    stencil = new uint32_t[(size_t)(width + 2) * (size_t)height];
  if (m == 1 && stencil) {
    std::memset(stencil, 0, sizeof(uint32_t) * (size_t)(width + 2) * (size_t)height);
    // Asking for mode 1 twice clears the stencil again but must not store the stencil's own
    // address in savedBits, or the caller's buffer would be lost.
    if (bits != stencil) {
      savedBits = bits;
      bits = stencil;
    }
  } else if (m == 2) {
    if (savedBits && bits == stencil) bits = savedBits;
  }
  return true;
}

// Scratch memory owned by the rasterizer. Growing frees the old block first, so its contents are
// not kept and earlier pointers become invalid. On failure it returns null and sets the capacity
// to 0, so the next call tries again.
int* TRasterizerQRB16::SetBufferAuxInt(int n) {
  if (auxCapacity >= n && auxBuffer) return auxBuffer;
  std::free(auxBuffer);
  auxBuffer = static_cast<int*>(std::malloc(sizeof(int) * (size_t)(n + 10)));
  auxCapacity = auxBuffer ? n + 10 : 0;
  return auxBuffer;
}

// ---- Matrices ----

void TMatriz3int::LeeMatriz3(const TMatriz3& d) {
  for (int i = 0; i < 9; i++) m[i] = (int32_t)(scale * d.m[i / 3][i % 3]);
}

void TMatriz3int::SetIdentidad() {
  for (int32_t& e : m) e = 0;
  m[0] = m[4] = m[8] = scale;
}

// Handles affine matrices: the last row is not applied, so there is no perspective divide. Sums
// are made in 64 bits because a 16.16 entry times a coordinate soon passes 32. The shift rounds
// down, so -0.5 becomes -1.
TPointIG TMatriz3int::cvar(const TPointIG& p) const {
  int64_t x = ((int64_t)m[0] * p.x + (int64_t)m[1] * p.y + m[2]) >> shift;
  int64_t y = ((int64_t)m[3] * p.x + (int64_t)m[4] * p.y + m[5]) >> shift;
  return TPointIG((int32_t)x, (int32_t)y);
}

// All four corners are needed, as under a rotation a different corner may become the extreme on
// each side.
void TMatriz3int::cvar(const TRectIG& in, TRectIG& out) const {
  TPointIG p = cvar(TPointIG(in.left, in.top));
  out = TRectIG(p.x, p.y, p.x, p.y);
  out.Crece_Incluyendo(cvar(TPointIG(in.right, in.top)));
  out.Crece_Incluyendo(cvar(TPointIG(in.left, in.bottom)));
  out.Crece_Incluyendo(cvar(TPointIG(in.right, in.bottom)));
}

// ---- Sources ----

bool TRasterizerQRB::InitEx(int w, int h, int formato, const void* data, int bpp, const uint32_t* paleta,
                            int ncolores) {
  // Cleared first because the copies take a null bits as an unbound source: a failed InitEx then
  // makes them return false.
  bits = nullptr;
  if (bpp <= 0 || !data || w <= 0 || h <= 0) return false;
  bitsPerPixel = bpp;
  byteStep = 1;
  Init16(w, h, formato, const_cast<void*>(data));
  if (bpp == 32) {
    pixels32 = static_cast<const uint32_t*>(data);
    return true;
  }
  int64_t filaBits = ((int64_t)w * bpp + 31) / 32 * 32;
  // Pads rows to 32 bits and gives stride in pixels, so a position is row * stride + column. At 1
  // bit a width of 10 gives stride 32; at 16 bits a width of 5 gives 6.
  stride = (int)(filaBits / bpp);
  bytes = static_cast<const uint8_t*>(data);
  pixels32 = static_cast<const uint32_t*>(data);
  if (bpp == 24) {
    // At 24 bits a padded row need not hold a whole number of pixels, so positions count bytes: a
    // width of 5 gives stride 16, with byteStep 3 between columns.
    stride = (int)(filaBits / 8);
    byteStep = 3;
    return true;
  }
  if (bpp == 16) {
    formato16 = (formato == 555 || formato == -1) ? 555 : 565;
    return true;
  }
  if ((bpp != 1 && bpp != 4 && bpp != 8) || !paleta) {
    bits = nullptr;
    return false;
  }
  palette = paleta;
  paletteCount = std::min(std::max(ncolores, 0), 256);
  // Entries past the given colours become 0, so an 8-bit index beyond the palette reads black and
  // not foreign memory. The top byte is removed to keep pixels as 0x00RRGGBB.
  for (int i = 0; i < 256; i++) paletteRGB[i] = i < paletteCount ? paleta[i] & 0xFFFFFF : 0;
  return true;
}

// The leftmost pixel sits in the highest bits. At 1 bit, position 10 is byte 1, bit 5; at 4 bits,
// even positions take the high nibble.
int TRasterizerQRB::GetIndexColorEXP(int64_t pos) const {
  switch (bitsPerPixel) {
    case 1: return (bytes[pos >> 3] >> (7 - (pos & 7))) & 1;
    case 4: return (pos & 1) ? bytes[pos >> 1] & 0x0F : bytes[pos >> 1] >> 4;
    case 8: return bytes[pos];
    default: return 0;
  }
}

// The position is in index units: bytes at 24 bits, pixels otherwise. The 5 and 6-bit channels are
// shifted up with zeros below, so a 5-6-5 white, 0xFFFF, reads as 0xF8FCF8.
uint32_t TRasterizerQRB::GetColor16EXP(int64_t pos) const {
  switch (bitsPerPixel) {
    case 32: return pixels32[pos];
    case 24: return (uint32_t)bytes[pos + 2] << 16 | (uint32_t)bytes[pos + 1] << 8 | bytes[pos];
    case 16: {
      uint32_t v = reinterpret_cast<const uint16_t*>(bytes)[pos];
      if (formato16 == 555) return (v >> 10 & 0x1F) << 19 | (v >> 5 & 0x1F) << 11 | (v & 0x1F) << 3;
      return (v >> 11) << 19 | (v >> 5 & 0x3F) << 10 | (v & 0x1F) << 3;
    }
    default: return paletteRGB[GetIndexColorEXP(pos)];
  }
}

// Exchanges red and blue for 32-bit sources only; the other depths return the same as
// GetColor16EXP.
uint32_t TRasterizerQRB::GetColor24EXP(int64_t pos) const {
  uint32_t p = GetColor16EXP(pos);
  if (bitsPerPixel == 32) p = (p & 0xFF00FF00u) | (p & 0xFF) << 16 | ((p >> 16) & 0xFF);
  return p;
}

// Mixes four neighbours by the fractional parts of x and y. With f = 8, x = 640 is column 2.5:
// columns 2 and 3 each weigh 128. The weights add up to 1 << 2f, hence the final shift.
uint32_t TRasterizerQRB::LeePixelBiLineal(int x, int y, int f, int rowShift) const {
  int uno = 1 << f;
  int x0 = x >> f, c0, c1, px = x;
  if (x0 + 1 < width) {
    c0 = x0;
    c1 = x0 + 1;
  } else {
    // The last column is taken whole.
    c1 = x0;
    c0 = width > 1 ? x0 - 1 : x0;
    // At the last column px is placed so that c1 gets the whole weight and c0 none, which avoids
    // reading past the row. A one-pixel width uses the same column twice, again with full weight
    // on c1.
    px = x0 << f;
    if (c0 == c1) px = (c0 << f) + uno;
  }
  int y0 = y >> f, r0, r1, py = y;
  if (y0 + 1 < height) {
    r0 = y0;
    r1 = y0 + 1;
  } else {
    // The last row likewise.
    r1 = y0;
    r0 = height > 1 ? y0 - 1 : y0;
    py = y0 << f;
    if (r0 == r1) py = (r0 << f) + uno;
  }
  int wx1 = px - (c0 << f), wx0 = uno - wx1;
  int wy1 = py - (r0 << f), wy0 = uno - wy1;
  auto fila = [&](int r) -> int64_t {
    // A positive rowShift is a power-of-two row length in pixels; zero or less is the row length
    // negated, in index units.
    if (rowShift > 0) return byteStep != 1 ? ((int64_t)r << rowShift) * byteStep : (int64_t)r << rowShift;
    return (int64_t)r * -rowShift;
  };
  int64_t f0 = fila(r0), f1 = fila(r1);
  int64_t k0 = (int64_t)c0 * byteStep, k1 = (int64_t)c1 * byteStep;
  bool es32 = bitsPerPixel == 32;
  uint32_t s[4] = {es32 ? pixels32[f0 + k0] : GetColor24EXP(f0 + k0), es32 ? pixels32[f0 + k1] : GetColor24EXP(f0 + k1),
                   es32 ? pixels32[f1 + k0] : GetColor24EXP(f1 + k0), es32 ? pixels32[f1 + k1] : GetColor24EXP(f1 + k1)};
  int64_t w[4] = {(int64_t)wx0 * wy0, (int64_t)wx1 * wy0, (int64_t)wx0 * wy1, (int64_t)wx1 * wy1};
  uint32_t out = 0;
  for (int canal = 0; canal < (es32 ? 4 : 3); canal++) {
    int64_t suma = 0;
    for (int k = 0; k < 4; k++) suma += (int64_t)((s[k] >> (8 * canal)) & 0xFF) * w[k];
    uint32_t v = (uint32_t)(suma >> (2 * f)) & 0xFF;
    // For 32-bit sources the top byte is returned inverted, as the destination's weight that
    // AlphaFuncPreM2 expects; BltMatrix2 relies on this when it blends a bilinear sample.
    if (canal == 3) v = 255 - v;
    out |= v << (8 * canal);
  }
  return out;
}

// ---- Copies ----

namespace {
inline const uint32_t* FilaFuente(const TDataFunc_BltLine& d, int64_t& base) {
  const TRasterizerQRB& s = *d.source;
  int64_t fila = d.v >> d.shift;
  base = d.rowShift > 0 ? fila << d.rowShift : fila * s.stride;
  return s.pixels32;
}

// These need b > 0. Plain division truncates toward zero, so negative values are handled apart:
// for -7 and 2 the ceiling is -3 and the floor -4.
inline int64_t DivTecho(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }
inline int64_t DivSuelo(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The steps k = 1..n (pixel x0 - 1 + k) whose u0 + k du lies within [umin, umax], as
// [k0, k1]; the loops then need no test per pixel.
inline void PasosDentro(int64_t u0, int64_t du, int64_t umin, int64_t umax, int n, int& k0, int& k1) {
  int64_t lo = 1, hi = n;
  if (du > 0) {
    lo = std::max(lo, DivTecho(umin - u0, du));
    hi = std::min(hi, DivSuelo(umax - u0, du));
  } else if (du < 0) {
    lo = std::max(lo, DivTecho(u0 - umax, -du));
    hi = std::min(hi, DivSuelo(u0 - umin, -du));
  } else if (u0 < umin || u0 > umax) {
    hi = 0;
  }
  k0 = (int)lo;
  k1 = (int)std::max<int64_t>(hi, lo - 1);
}

// Calls paso(x, source index) for each pixel of the row that falls inside the source.
template <class F>
inline void RecorreFila(const TDataFunc_BltLine& d, F paso) {
  // v is tested once, which holds because row functions are given records with dv = 0: the whole
  // row reads a single source row.
  if (d.v < d.vmin || d.v > d.vmax) return;
  int64_t base;
  FilaFuente(d, base);
  int64_t u0 = d.u + d.uAdd;
  int k0, k1;
  PasosDentro(u0, d.du, d.umin, d.umax, d.x1 - d.x0, k0, k1);
  int64_t u = u0 + (int64_t)k0 * d.du;
  for (int k = k0; k <= k1; k++, u += d.du) paso(d.x0 - 1 + k, base + (u >> d.shift));
}

void BltLine_000000_HorizFast16(TDataFunc_BltLine& d) {
  const uint32_t* src = d.source->pixels32;
  uint32_t* dst = d.target->bits + (int64_t)d.y * d.target->stride;
  RecorreFila(d, [&](int x, int64_t i) { dst[x] = src[i]; });
}

void BltLine_000100_HorizFastAlpha32(TDataFunc_BltLine& d) {
  if (d.v < d.vmin || d.v > d.vmax) return;
  int64_t base;
  FilaFuente(d, base);
  const uint32_t* src = d.source->pixels32 + base;
  // The pointer is set back one pixel so that step k, which starts at 1, indexes it directly.
  uint32_t* dst = d.target->bits + (int64_t)d.y * d.target->stride + d.x0 - 1;
  int64_t u0 = d.u + d.uAdd;
  int k0, k1;
  PasosDentro(u0, d.du, d.umin, d.umax, d.x1 - d.x0, k0, k1);
  int64_t u = u0 + (int64_t)k0 * d.du;
  const int64_t du = d.du;
  const int sh = d.shift;
  // Source colours must already be multiplied by their opacity. Opacity 0 leaves the destination
  // alone and 255 stores the word whole, top byte included.
  auto uno = [&](int k, uint32_t w) {
    uint32_t a = w >> 24;
    if (a == 255)
      dst[k] = w;
    else if (a)
      dst[k] = AlphaFuncPreM2(dst[k], w, 255 - (int)a);
  };
  int k = k0;
  // Opaque runs, the common case of icons and tiles, four at a time.
  for (; k + 3 <= k1; k += 4, u += 4 * du) {
    uint32_t w0 = src[u >> sh], w1 = src[(u + du) >> sh], w2 = src[(u + 2 * du) >> sh], w3 = src[(u + 3 * du) >> sh];
    // The and of four words reaches 0xFF000000 only if all four top bytes are 255; a single
    // translucent pixel sends the group through uno.
    if ((w0 & w1 & w2 & w3) >= 0xFF000000u) {
      dst[k] = w0;
      dst[k + 1] = w1;
      dst[k + 2] = w2;
      dst[k + 3] = w3;
    } else {
      uno(k, w0);
      uno(k + 1, w1);
      uno(k + 2, w2);
      uno(k + 3, w3);
    }
  }
  for (; k <= k1; k++, u += du) uno(k, src[u >> sh]);
}

// The mask holds the destination's weight, not the source's opacity: 0 replaces the pixel and 255
// keeps what was there. It is indexed like the source, so it needs the same row layout.
void BltLine_000100_HorizFastAlpha16(TDataFunc_BltLine& d) {
  const uint32_t* src = d.source->pixels32;
  uint32_t* dst = d.target->bits + (int64_t)d.y * d.target->stride;
  RecorreFila(d, [&](int x, int64_t i) { dst[x] = AlphaFuncPreM2(dst[x], src[i], d.mask[i]); });
}

// A plain nearest-pixel row of a palette, 16 or 24-bit source (no mask, no stencil, no
// constant alpha, one source row): the general path's result without its tests per pixel.
template <int BPP>
void FilaDirecta(const TDataFunc_BltLine& d) {
  const TRasterizerQRB& f = *d.source;
  if (d.v < d.vmin || d.v > d.vmax) return;
  int64_t sy = d.v >> d.shift;
  int64_t base = d.rowShift > 0 ? (sy << d.rowShift) * f.byteStep : sy * f.stride;
  uint32_t* dst = d.target->bits + (int64_t)d.y * d.target->stride;
  int k0, k1;
  int64_t u0 = d.u + d.uAdd;
  PasosDentro(u0, d.du, d.umin, d.umax, d.x1 - d.x0, k0, k1);
  int64_t u = u0 + (int64_t)k0 * d.du;
  for (int k = k0; k <= k1; k++, u += d.du) {
    int64_t pos = base + (u >> d.shift) * f.byteStep;
    uint32_t P;
    if (BPP == 24) {
      const uint8_t* b = f.bytes + pos;
      P = (uint32_t)b[2] << 16 | (uint32_t)b[1] << 8 | b[0];
    } else if (BPP == 8) {
      P = f.paletteRGB[f.bytes[pos]];
    } else {
      // Reached with BPP 0, for the 16, 4 and 1-bit sources, whose format is decided at run time.
      P = f.GetColor16EXP(pos);
    }
    dst[d.x0 - 1 + k] = P;
  }
}

// Fits the matrix entries in 32 bits, lowering the fractional bits while they do not.
template <class F>
bool EligeEscala(TMatriz3int& m, int shift0, F entradas) {
  for (int sh = shift0; sh >= 0; sh -= 4) {
    int64_t e[9];
    entradas((int64_t)1 << sh, e);
    bool cabe = true;
    for (int64_t v : e)
      if (v > INT_MAX || v < -INT_MAX) cabe = false;
    if (!cabe) continue;
    m.shift = (uint8_t)sh;
    m.scale = 1 << sh;
    for (int i = 0; i < 9; i++) m.m[i] = (int32_t)e[i];
    return true;
  }
  return false;
}
}  // namespace

// Null sends the caller on to its slower paths. A row function steps through a single source row,
// so a non-zero dv, which changes row along the span, rules it out.
TFuncBltLine GetFunc_BltLine(TDataFunc_BltLine& d) {
  if (d.constAlphaFlag) return nullptr;
  if (d.textMask) return nullptr;
  if (d.dv != 0) return nullptr;
  if (d.source->bitsPerPixel != 32 || d.bilinear) return nullptr;
  // Row functions do not look at a stencil: the general path keeps it.
  if (d.target->stencil) return nullptr;
  if (!d.mask) return BltLine_000000_HorizFast16;
  if (d.mask == kMascaraEnAlpha) return BltLine_000100_HorizFastAlpha32;
  return BltLine_000100_HorizFastAlpha16;
}

// The source rectangle must run left to right and top to bottom; only the destination may be
// reversed. Equal sizes take an exact translation with no division.
bool TRasterizerQRB16::Blt(const TRectIG& dst, const TRectIG& src, const TRasterizerQRB& f, const uint8_t* mask) {
  if (!f.bits) return false;
  int64_t sw = (int64_t)src.right - src.left, sh = (int64_t)src.bottom - src.top;
  int64_t dw = (int64_t)dst.right - dst.left, dh = (int64_t)dst.bottom - dst.top;
  if (sw <= 0 || sh <= 0 || dw == 0 || dh == 0) return false;
  TMatriz3int m;
  bool ok = EligeEscala(m, 16, [&](int64_t esc, int64_t* e) {
    int sft = 0;
    while (((int64_t)1 << sft) < esc) sft++;
    for (int i = 0; i < 9; i++) e[i] = 0;
    e[8] = esc;
    if (dw == sw && dh == sh) {
      e[0] = e[4] = esc;
      e[2] = ((int64_t)src.left - dst.left) * esc;
      e[5] = ((int64_t)src.top - dst.top) * esc;
      return;
    }
    e[0] = (sw << sft) / dw;
    e[4] = (sh << sft) / dh;
    // A mirrored side starts from its last pixel, so the flip covers the same pixels.
    int64_t ox = dw < 0 ? (int64_t)dst.left - 1 : dst.left;
    int64_t oy = dh < 0 ? (int64_t)dst.top - 1 : dst.top;
    // Chosen so that the destination origin lands on src.left. A 100-pixel source mirrored onto
    // left 110, right 10 has e[0] = -65536 and ox = 109: x = 109 reads src.left and x = 10 reads
    // src.left + 99.
    e[2] = (int64_t)src.left * esc - e[0] * ox;
    e[5] = (int64_t)src.top * esc - e[4] * oy;
  });
  if (!ok) return false;
  TRectIG d = dst, s = src;
  // Put in order only after the matrix is built, as the matrix takes the mirroring from the sign
  // of the sizes.
  d.Normalize();
  return BltMatrix2(d, s, f, m, mask, 255);
}

bool TRasterizerQRB16::BltMatrix(const TRectIG& dst, const TRectIG& src, const TRasterizerQRB& f,
                                 const TMatriz3& M, const uint8_t* mask, int constAlpha) {
  if (!f.bits) return false;
  TMatriz3 inv;
  // Each destination pixel looks up its source, so the inverse is needed; a matrix without one
  // draws nothing.
  if (!M.Inversa(inv)) return false;
  // Starts inverted so that the first projected corner sets the sides. The box limits which pixels
  // are visited; the source range test in BltMatrix2 decides what is painted, so a box that is too
  // large only costs time.
  TRectIG caja(width + 1, height + 1, -1, -1);
  const double esquinas[4][2] = {{src.left - 1.0, src.top - 1.0},
                                 {src.right + 1.0, src.top - 1.0},
                                 {src.left - 1.0, src.bottom + 1.0},
                                 {src.right + 1.0, src.bottom + 1.0}};
  // Corners near the horizon can project enormously far, and converting such a float to int would
  // be undefined, so it is clamped first.
  auto aInt = [](float v) { return (int)std::max(-1e9f, std::min(1e9f, v)); };
  bool alguna = false;
  for (const auto& c : esquinas) {
    vector3D X = M * vector3D(c[0], c[1], 1);
    float W = (float)X.z;
    if (W > 1e-6f) {
      float px = (float)X.x / W, py = (float)X.y / W;
      caja.left = std::min(caja.left, aInt(px));
      caja.right = std::max(caja.right, aInt(px + 0.5f));
      caja.top = std::min(caja.top, aInt(py));
      caja.bottom = std::max(caja.bottom, aInt(py + 0.5f));
      alguna = true;
    } else {
      // At or behind the eye.
      caja.left = std::min(caja.left, dst.left);
      caja.right = std::max(caja.right, dst.right);
      caja.bottom = std::max(caja.bottom, dst.bottom);
    }
  }
  if (!alguna) return false;
  // A perspective divides per pixel, where only the ratios of the entries count: they get
  // all the bits of a 32-bit entry, as the small divisor terms would lose theirs.
  double normal = 0;
  if (inv.m[2][0] != 0 || inv.m[2][1] != 0) {
    double mayor = 0;
    for (int i = 0; i < 9; i++) mayor = std::max(mayor, std::fabs(inv.m[i / 3][i % 3]));
    // Scales the largest entry to 2^30. A common factor on the nine entries cancels in the
    // division by the homogeneous divisor, so the mapping does not change.
    normal = 1073741824.0 / mayor;
  }
  TMatriz3int m;
  if (!EligeEscala(m, f.width > 65535 ? 4 : 16, [&](int64_t esc, int64_t* e) {
        double k = normal > 0 ? normal : (double)esc;
        for (int i = 0; i < 9; i++) e[i] = (int64_t)std::max(-1e18, std::min(1e18, k * inv.m[i / 3][i % 3]));
      }))
    return false;
  TRectIG s = src;
  return BltMatrix2(caja, s, f, m, mask, constAlpha);
}

bool TRasterizerQRB16::BltMatrix2(TRectIG& dst, TRectIG& src, const TRasterizerQRB& f, const TMatriz3int& m,
                                  const uint8_t* mask, int c) {
  if (!f.bits) return false;
  src.left = std::max(src.left, 0);
  src.top = std::max(src.top, 0);
  src.right = std::min(src.right, f.width);
  src.bottom = std::min(src.bottom, f.height);
  dst.left = std::max(dst.left, clip->left);
  dst.top = std::max(dst.top, clip->top);
  dst.right = std::min(dst.right, clip->right);
  dst.bottom = std::min(dst.bottom, clip->bottom);
  if (dst.right <= dst.left || dst.bottom <= dst.top) return false;
  // Widens the source by one pixel where there is room, still inside the bitmap, so rounding at
  // the edges does not drop border pixels.
  if (src.top > 0) src.top--;
  if (src.bottom < f.height - 1) src.bottom++;
  if (src.left > 0) src.left--;
  if (src.right < f.width - 1) src.right++;
  const int sh = m.shift;
  const int64_t umin = (int64_t)src.left << sh, vmin = (int64_t)src.top << sh;
  // The upper limits are inclusive, down to the last fraction: with 16 bits and right = 4 the
  // limit is 262143, still column 3. Together with umin and vmin they keep the reads inside the
  // bitmap.
  const int64_t umax = ((int64_t)src.right << sh) - 1, vmax = ((int64_t)src.bottom << sh) - 1;

  int rowShift;
  if (f.byteStep == 1) {
    rowShift = IsPow2((unsigned)f.stride);
  } else {
    // Rows found by a shift only when they hold no padding.
    rowShift = (int64_t)f.width * f.byteStep == f.stride ? IsPow2((unsigned)f.width) : 0;
  }
  // Negative means a multiplied row length. The row functions and LeePixelBiLineal test the sign
  // to choose between shift and multiply.
  if (rowShift == 0) rowShift = -std::abs(f.stride);

  const bool es32 = f.bitsPerPixel == 32;
  const bool textMask = f.textMaskMode && mask;
  const int64_t a = m.m[0], b = m.m[1], cc = m.m[2], d = m.m[3], e = m.m[4], ff = m.m[5];
  const int64_t g = m.m[6], h = m.m[7], i = m.m[8];
  const int64_t medio = m.scale >> 1;
  // Smoothing is left out for masked copies and for 32-bit sources with a side over 64 pixels.
  const bool puedeBilineal = !mask && bilinearAllowed && !(es32 && (f.width > 64 || f.height > 64));

  auto pinta = [&](uint32_t* dp, int x, int y, int64_t u, int64_t v, bool bilineal) {
    // In this path the test is made per pixel, because a rotated or perspective row can enter and
    // leave the source anywhere.
    if (u < umin || u > umax || v < vmin || v > vmax) return;
    uint32_t P;
    int64_t pos = 0;
    if (bilineal) {
      int sx = (int)(sh >= 8 ? u >> (sh - 8) : u << (8 - sh));
      int sy = (int)(sh >= 8 ? v >> (sh - 8) : v << (8 - sh));
      P = f.LeePixelBiLineal(sx, sy, 8, rowShift);
    } else {
      int64_t sx = u >> sh, sy = v >> sh;
      pos = rowShift > 0 ? (sy << rowShift) * f.byteStep : sy * f.stride;
      pos += sx * f.byteStep;
      P = f.GetColor16EXP(pos);
      // The text colour is scaled by 255 - mask, then the mask weighs the destination in the blend
      // below. Mask 0 gives the full text colour and 255 leaves the background.
      if (textMask) P = PreMultM2(f.textPixel, 255 - mask[pos]);
    }
    if (stencil && stencil[(int64_t)y * stride + x] == 0) return;
    if (es32)
      P = AlphaFuncPreM2(*dp, P, bilineal ? (int)(P >> 24) : 255 - (int)(P >> 24));
    else if (mask)
      P = AlphaFuncPreM2(*dp, P, mask[pos]);
    // Comes after the source's own transparency: P is already mixed with the destination, and is
    // then multiplied by it or blended over it once more with c.
    if (c == 257)
      P = MultFuncM2(P, *dp);
    else if (c != 255)
      P = AlphaFuncM2(P, *dp, c);
    *dp = P;
  };

  for (int y = dst.top; y < dst.bottom; y++) {
    uint32_t* fila = Fila(y);
    if (g != 0) {
      // A turned perspective: the divisor changes along the row, so each pixel divides.
      auto mapea = [&](int x, int64_t& u, int64_t& v) {
        int64_t w = g * x + h * y + i;
        if (w <= 0) return false;
        // 128 bits are needed because entries near 2^30, times a coordinate and then the scale,
        // can exceed 64.
        __int128 U = (__int128)(a * x + b * y + cc) * m.scale, V = (__int128)(d * x + e * y + ff) * m.scale;
        U /= w;
        V /= w;
        if (U > INT64_MAX / 4 || U < INT64_MIN / 4 || V > INT64_MAX / 4 || V < INT64_MIN / 4) return false;
        u = (int64_t)U;
        v = (int64_t)V;
        return true;
      };
      int xc = (dst.left + dst.right) / 2;
      int64_t u0, v0, u1, v1;
      // Decided once per row from the step between its two middle pixels: smoothing needs a step
      // of at most half a source pixel, an enlargement of two or more.
      bool bilineal = puedeBilineal && mapea(xc, u0, v0) && mapea(xc + 1, u1, v1) &&
                      std::llabs(u1 - u0) <= medio && std::llabs(v1 - v0) <= medio;
      for (int x = dst.left; x < dst.right; x++) {
        int64_t u, v;
        if (mapea(x, u, v)) pinta(fila + x, x, y, u, v, bilineal);
      }
      continue;
    }
    // With g = 0 the divisor is constant along the row, so one division per row is enough and u
    // and v advance by fixed steps. A divisor of 0 or less is behind the eye and the row is
    // skipped.
    int64_t w = h * y + i;
    if (w <= 0) continue;
    // r makes up for entries truncated downwards. Stretching 100 pixels to 300 gives a step of
    // 21845, so x = 3 lands on 65535, still column 0; adding 127 gives 65662, column 1.
    int64_t A = a, B = b, C = cc, D = d, E = e, F = ff, r = 127;
    if (w != m.scale) {
      float k = (float)m.scale / (float)w;
      A = (int64_t)(a * k);
      B = (int64_t)(b * k);
      C = (int64_t)(cc * k);
      D = (int64_t)(d * k);
      E = (int64_t)(e * k);
      F = (int64_t)(ff * k);
      r = 0;
    }
    // Begins one pixel before the left edge, because the row functions and the loop below step
    // before they paint.
    int64_t u = A * (dst.left - 1) + B * y + C + r;
    int64_t v = D * (dst.left - 1) + E * y + F + r;
    bool bilineal = puedeBilineal && std::llabs(A) <= medio && std::llabs(D) <= medio;
    TDataFunc_BltLine rec;
    rec.target = this;
    rec.source = &f;
    // A 32-bit source uses its own top byte as opacity, whatever mask was passed.
    rec.mask = es32 ? kMascaraEnAlpha : mask;
    rec.x0 = dst.left;
    rec.x1 = dst.right;
    rec.y = y;
    rec.du = A;
    rec.dv = D;
    rec.shift = sh;
    rec.u = u;
    rec.v = v;
    rec.rowShift = rowShift;
    rec.umin = umin;
    rec.umax = umax;
    rec.vmin = vmin;
    rec.vmax = vmax;
    rec.bilinear = bilineal;
    rec.constAlphaFlag = c != 255;
    rec.constAlpha = c;
    rec.textMask = f.textMaskMode;
    if (TFuncBltLine fn = GetFunc_BltLine(rec)) {
      fn(rec);
      continue;
    }
    // D = 0 keeps the row on a single source line, as FilaDirecta requires; the other conditions
    // rule out what it does not apply: smoothing, masks, opacity and the stencil.
    if (!es32 && !bilineal && !mask && !f.textMaskMode && c == 255 && !stencil && D == 0) {
      if (f.bitsPerPixel == 24)
        FilaDirecta<24>(rec);
      else if (f.bitsPerPixel == 8)
        FilaDirecta<8>(rec);
      else
        FilaDirecta<0>(rec);
      continue;
    }
    for (int x = dst.left; x < dst.right; x++) {
      u += A;
      v += D;
      pinta(fila + x, x, y, u, v, bilineal);
    }
  }
  return true;
}
