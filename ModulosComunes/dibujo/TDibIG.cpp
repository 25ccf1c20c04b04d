// Device-independent bitmaps: creation, copying, pixels, colour table and alpha.
#include "ModulosComunes/dibujo/TDibIG.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "ModulosComunes/geometria/math_int.h"
#include "ModulosComunes/threads/Thread_QRB.h"

TCriticalSectionQRB crit_dib;
void (*QrbOpenGL_DeleteTexture)(uint32_t nombre) = nullptr;

namespace {
// Pixel buffers above this size are refused: offsets inside them are ints.
constexpr int64_t kMaxBytes = INT_MAX;

// A pixel buffer, freed with std::free. A large one is asked for in huge pages where the system
// gives them on request: its first drawing then takes a few page faults instead of one per 4 KB
// (a window-sized picture's first fill about 5 times faster).
uint8_t* Reserva_Pixeles(size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr size_t kHuge = (size_t)2 << 20;
  if (bytes >= 2 * kHuge) {
    void* p = nullptr;
    if (posix_memalign(&p, kHuge, bytes) != 0) return nullptr;
    madvise(p, bytes & ~(kHuge - 1), MADV_HUGEPAGE);
    return static_cast<uint8_t*>(p);
  }
#endif
  return static_cast<uint8_t*>(std::malloc(bytes));
}

inline uint16_t Lee16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
inline void Pon16(uint8_t* p, uint16_t v) {
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
}

// A 16-bit pixel of the given layout as a colour.
TColorIG De16(uint16_t v, int formato) {
  if (formato == 565)
    return TColorIG((uint32_t)((v >> 11) & 0x1F) << 3 | (uint32_t)((v >> 5) & 0x3F) << 10 |
                    (uint32_t)(v & 0x1F) << 19);
  return TColorIG((uint32_t)((v >> 10) & 0x1F) << 3 | (uint32_t)((v >> 5) & 0x1F) << 11 |
                  (uint32_t)(v & 0x1F) << 19);
}

// The three fields of a 16-bit layout, lowest (blue) first.
struct Campos16 {
  uint32_t m[3];
  int s[3];
};
inline const Campos16& CamposDe(int formato) {
  static const Campos16 c565{{0x001F, 0x07E0, 0xF800}, {0, 5, 11}};
  static const Campos16 c555{{0x001F, 0x03E0, 0x7C00}, {0, 5, 10}};
  return formato == 565 ? c565 : c555;
}
}  // namespace

TDibMem16::~TDibMem16() {
  std::free(pixels);
  delete[] colores;
}

TDibIG::~TDibIG() { Deletea(); }

TColorIG TDibIG::GetPixel(int x, int y) const {
  if (!mem) {
    int fila;
    if (x < 0 || y < 0) return TColoresIG::Black;
    const TDibIG* t = Trozo(y, fila);
    return t ? t->GetPixel(x, fila) : TColoresIG::Black;
  }
  if (!Dentro(x, y)) return TColoresIG::Black;
  const uint8_t* f = Fila(y);
  int b = mem->bits;
  if (b >= 24) {
    const uint8_t* p = f + (int64_t)x * (b >> 3);
    return TColorIG((uint32_t)p[2] | (uint32_t)p[1] << 8 | (uint32_t)p[0] << 16);
  }
  if (b >= 16) return De16(Lee16(f + 2 * (int64_t)x), mem->formato16);
  return TColorIG(0);
}

const TDibIG* TDibIG::Trozo(int y, int& fila) const {
  int base = 0;
  for (int i = 0; i < trozos.Numero(); i++) {
    const TDibIG& t = trozos[i];
    int h = t.AbsHeight();
    if (y < base + h) {
      fila = y - base;
      return &t;
    }
    base += h;
  }
  return nullptr;
}

int64_t TDibIG::MemoriaUsada() {
  TCriticalSectionQRBEntra guarda(crit_dib);
  int64_t m = 88;
  if (textura) m += textura_bytes;
  if (alphas) m += (int64_t)Width() * AbsHeight();
  if (mem) m += BitsSize();
  return m;
}

void TDibIG::Deletea() {
  std::free(alphas);
  alphas = nullptr;
  delete mem;
  mem = nullptr;
  Deletea_Textura();
  mantener_bits = 0;
}

void TDibIG::Deletea_Textura() {
  if (textura) {
    if (QrbOpenGL_DeleteTexture) QrbOpenGL_DeleteTexture(textura);
    textura = 0;
    textura_bytes = 0;
    textura_ancho = textura_alto = 0;
    textura_alpha = false;
  }
  textura_contexto = 0;
}

bool TDibIG::Es_Ok(int flags) const {
  if (flags & 2) return textura || textura_ancho || mem;
  if (flags & 1) return mem != nullptr;
  return false;
}

bool TDibIG::IsPower2() const {
  if (textura) return true;
  return IsPow2((unsigned)Width()) > 0 && IsPow2((unsigned)AbsHeight()) > 0;
}

int TDibIG::GetPixelFormat() const {
  if (Bits_Per_Pixel() == 16) return mem ? mem->formato16 : 565;
  return 888;
}

bool TDibIG::Crea(int width, int height, int bits, int ncolores, const uint32_t* colores, bool rehusa) {
  bool tipo16 = bits > 15 && !colores;
  int formato = ncolores == 565 ? 565 : 555;
  if (mem && mem->width == width && mem->height == height && mem->bits == bits) {
    if (bits == 16 && tipo16) mem->formato16 = formato;
    return true;
  }
  if (rehusa) return false;
  delete mem;
  mem = nullptr;
  bytes_fila = -1;
  if (width <= 0 || height == 0 || height == INT_MIN) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  int64_t bytes = (int64_t)ScanBytes(width, bits) * (height < 0 ? -(int64_t)height : height);
  if (bytes > kMaxBytes) return false;
  TDibMem16* m = new TDibMem16;
  m->width = width;
  m->height = height;
  m->bits = bits;
  m->pixels = Reserva_Pixeles((size_t)bytes);
  if (!m->pixels) {
    delete m;
    return false;
  }
  mem = m;
  if (tipo16) {
    m->formato16 = formato;
    return true;
  }
  int n = std::min(std::max(ncolores, 0), 65536);
  if (n > 0) {
    m->colores = new uint32_t[n]();
    m->ncolores = n;
    if (colores) std::memcpy(m->colores, colores, sizeof(uint32_t) * n);
  }
  return true;
}

bool TDibIG::Crea3(int, int, int, int, const uint32_t*, void*, int bytes, bool) {
  bytes_fila = bytes;
  return false;
}

bool TDibIG::Asigna(const TDibIG& fuente, bool rehusa) {
  const TDibMem16* f = fuente.mem;
  if (!f) return false;
  int n = f->colores ? f->ncolores : (f->bits == 16 ? f->formato16 : 0);
  if (!Crea(f->width, f->height, f->bits, n, f->colores, rehusa)) return false;
  // Crea keeps an equal-sized table as it was; a copy takes the source's.
  if (f->colores && mem->colores && mem->ncolores == f->ncolores)
    std::memcpy(mem->colores, f->colores, sizeof(uint32_t) * f->ncolores);
  int filas = AbsHeight();
  int copia = std::min(LineSizeBytes(), fuente.LineSizeBytes());
  for (int y = 0; y < filas; y++) std::memcpy(Fila(y), fuente.Fila(y), copia);
  std::free(alphas);
  alphas = nullptr;
  if (fuente.alphas) {
    CreaAlphaBuffer();
    if (alphas) std::memcpy(alphas, fuente.alphas, (size_t)(std::min(BitsSize(), fuente.BitsSize()) / 2));
  }
  premultiplicado = fuente.premultiplicado;
  return true;
}

void TDibIG::Swap(TDibIG& o) {
  std::swap(mem, o.mem);
  std::swap(alphas, o.alphas);
  std::swap(textura, o.textura);
  std::swap(textura_contexto, o.textura_contexto);
  std::swap(textura_alpha, o.textura_alpha);
  std::swap(solo_alpha, o.solo_alpha);
  std::swap(premultiplicado, o.premultiplicado);
  trozos.Swap(o.trozos);
}

void TDibIG::Resize(int width, int height) {
  if (!mem) return;
  int h = height < 0 ? -height : height;
  if (width == Width() && h == AbsHeight()) return;
  TDibIG nuevo;
  int n = mem->colores ? mem->ncolores : (mem->bits == 16 ? mem->formato16 : 0);
  if (!nuevo.Crea(width, -h, mem->bits, n, mem->colores, false)) return;
  int filas = std::min(h, AbsHeight());
  int copia = std::min(nuevo.LineSizeBytes(), LineSizeBytes());
  for (int y = 0; y < filas; y++) std::memcpy(nuevo.Fila(y), Fila(y), copia);
  if (alphas) {
    nuevo.CreaAlphaBuffer();
    if (nuevo.alphas) {
      int copia_a = std::min(nuevo.LineSizeBytes(), LineSizeBytes()) / 2;
      for (int y = 0; y < filas; y++)
        std::memcpy(nuevo.alphas + (int64_t)y * (nuevo.LineSizeBytes() / 2),
                    alphas + (int64_t)y * (LineSizeBytes() / 2), copia_a);
    }
  }
  std::swap(mem, nuevo.mem);
  std::swap(alphas, nuevo.alphas);
  bytes_fila = -1;
}

void TDibIG::SetLineSizeBytes(int stride) {
  if (!mem || stride <= 0 || stride == LineSizeBytes()) return;
  int filas = AbsHeight();
  int64_t bytes = (int64_t)stride * filas;
  if (bytes > kMaxBytes) return;
  uint8_t* p = Reserva_Pixeles((size_t)std::max<int64_t>(bytes, 1));
  if (!p) return;
  int copia = std::min(stride, LineSizeBytes());
  for (int y = 0; y < filas; y++) std::memcpy(p + (int64_t)y * stride, Fila(y), copia);
  std::free(mem->pixels);
  mem->pixels = p;
  bytes_fila = stride;
}

void TDibIG::SetYDirection(bool abajo_arriba, int height) {
  int h = height ? height : Height();
  if ((h > 0) == abajo_arriba || !Es_Ok(15) || !mem) return;
  int filas = AbsHeight();
  int n = LineSizeBytes();
  uint8_t* tmp = static_cast<uint8_t*>(std::malloc((size_t)n));
  if (!tmp) return;
  for (int i = 0; i < filas / 2; i++) {
    uint8_t* a = Fila(i);
    uint8_t* b = Fila(filas - 1 - i);
    std::memcpy(tmp, a, n);
    std::memcpy(a, b, n);
    std::memcpy(b, tmp, n);
  }
  std::free(tmp);
  mem->height = abajo_arriba ? filas : -filas;
}

void TDibIG::CreaAlphaBuffer() {
  std::free(alphas);
  alphas = nullptr;
  int64_t n = BitsSize();
  if (n > 1) alphas = static_cast<uint8_t*>(std::malloc((size_t)(n / 2)));
}

int TDibIG::GetPixelIndex(int x, int y) const {
  if (!mem) {
    int fila;
    if (x < 0 || y < 0) return 0;
    const TDibIG* t = Trozo(y, fila);
    return t ? t->GetPixelIndex(x, fila) : 0;
  }
  if (!Dentro(x, y)) return 0;
  return GetColorIndexLine(Fila(y), x, mem->bits);
}

int TDibIG::GetColorIndexLine(const uint8_t* f, int x, int bits) {
  switch (bits) {
    case 1: return (f[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? f[x >> 1] & 0x0F : f[x >> 1] >> 4;
    case 8: return f[x];
    case 16: return Lee16(f + 2 * (int64_t)x);
    default: return 0;
  }
}

void TDibIG::SetPixel(int x, int y, int valor) {
  if (!Dentro(x, y)) return;
  uint8_t* f = Fila(y);
  switch (mem->bits) {
    case 1: {
      uint8_t bit = (uint8_t)(0x80 >> (x & 7));
      if (valor)
        f[x >> 3] |= bit;
      else
        f[x >> 3] &= (uint8_t)~bit;
      break;
    }
    case 4: {
      uint8_t& b = f[x >> 1];
      b = (x & 1) ? (uint8_t)((b & 0xF0) | (valor & 0x0F)) : (uint8_t)((b & 0x0F) | (valor & 0x0F) << 4);
      break;
    }
    case 8: f[x] = (uint8_t)valor; break;
    case 16: Pon16(f + 2 * (int64_t)x, (uint16_t)valor); break;
  }
}

void TDibIG::SetPixel(int x, int y, TColorIG c, int alpha) {
  if (!Dentro(x, y)) return;
  uint8_t* f = Fila(y);
  int b = mem->bits;
  if (b >= 24) {
    uint8_t* p = f + (int64_t)x * (b >> 3);
    p[0] = (uint8_t)c.Azul();
    p[1] = (uint8_t)c.Verde();
    p[2] = (uint8_t)c.Rojo();
  } else if (b >= 16) {
    Pon16(f + 2 * (int64_t)x, c.Col16bits(mem->formato16));
    if (alphas && alpha >= 0) alphas[(int64_t)y * (LineSizeBytes() / 2) + x] = (uint8_t)alpha;
  }
}

void TDibIG::SetAllIndexs(int valor) {
  if (!mem) return;
  for (int y = 0; y < AbsHeight(); y++)
    for (int x = 0; x < mem->width; x++) SetPixel(x, y, valor);
}

void TDibIG::SetAllBytes8(uint8_t b) {
  if (mem) std::memset(mem->pixels, b, (size_t)((int64_t)LineSizeBytes() * AbsHeight()));
}

void TDibIG::SetAllPixels(TColorIG c) {
  if (!mem) {
    for (int i = 0; i < trozos.Numero(); i++) trozos[i].SetAllPixels(c);
    return;
  }
  int b = mem->bits, filas = AbsHeight();
  if (b == 32) {
    uint32_t w = (c.color & 0xFF000000u) | (uint32_t)c.Rojo() << 16 | (uint32_t)c.Verde() << 8 | c.Azul();
    for (int y = 0; y < filas; y++) {
      uint8_t* f = Fila(y);
      for (int x = 0; x < mem->width; x++) std::memcpy(f + 4 * (int64_t)x, &w, 4);
    }
  } else if (b >= 24) {
    for (int y = 0; y < filas; y++) {
      uint8_t* p = Fila(y);
      for (int x = 0; x < mem->width; x++, p += 3) {
        p[0] = (uint8_t)c.Azul();
        p[1] = (uint8_t)c.Verde();
        p[2] = (uint8_t)c.Rojo();
      }
    }
  } else if (b == 16) {
    uint16_t v = c.Col16bits(mem->formato16);
    int64_t n = (int64_t)LineSizeBytes() * filas / 2;
    for (int64_t i = 0; i < n; i++) Pon16(mem->pixels + 2 * i, v);
  }
}

int TDibIG::IndexColorPal(TColorIG c, bool cercano) const {
  const uint32_t* t = GetPallete();
  int n = GetNumColorsPallete();
  if (!t) return c.color ? 1 : 0;
  for (int i = 0; i < n; i++)
    if ((t[i] & 0xFF) == (uint32_t)c.Azul() && ((t[i] >> 8) & 0xFF) == (uint32_t)c.Verde() &&
        ((t[i] >> 16) & 0xFF) == (uint32_t)c.Rojo())
      return i;
  if (!cercano) return 0;
  int mejor = 0, dmin = INT_MAX;
  for (int i = 0; i < n; i++) {
    int d = std::abs((int)(t[i] & 0xFF) - c.Azul()) + std::abs((int)((t[i] >> 8) & 0xFF) - c.Verde()) +
            std::abs((int)((t[i] >> 16) & 0xFF) - c.Rojo());
    if (d < dmin) {
      dmin = d;
      mejor = i;
    }
  }
  return mejor;
}

void TDibIG::SetColorIndex(int i, TColorIG c) {
  if (!mem || !mem->colores || i < 0 || i >= mem->ncolores) return;
  mem->colores[i] = (uint32_t)c.Azul() | (uint32_t)c.Verde() << 8 | (uint32_t)c.Rojo() << 16;
}

void TDibIG::Crea_Paleta_Grises() {
  if (!mem || !mem->colores || mem->ncolores != 256) return;
  for (uint32_t i = 0; i < 256; i++) mem->colores[i] = i | i << 8 | i << 16;
}

bool TDibIG::EsSoloGrises() const {
  if (!Es_Ok(2) || Bits_Per_Pixel() > 8) return false;
  const uint32_t* t = GetPallete();
  if (!t) return false;
  for (int i = 0; i < GetNumColorsPallete(); i++) {
    uint32_t b = t[i] & 0xFF, g = (t[i] >> 8) & 0xFF, r = (t[i] >> 16) & 0xFF;
    if (b != g || g != r) return false;
  }
  return true;
}

void TDibIG::SetAllAlphas(uint8_t a) {
  if (Bits_Per_Pixel() != 32) return;
  for (int y = 0; y < AbsHeight(); y++) {
    uint8_t* p = Fila(y) + 3;
    for (int x = 0; x < mem->width; x++, p += 4) *p = a;
  }
}

void TDibIG::Tranform_Alphas(int offset, float factor) {
  if (Bits_Per_Pixel() != 32) return;
  for (int y = 0; y < AbsHeight(); y++) {
    uint8_t* p = Fila(y) + 3;
    for (int x = 0; x < mem->width; x++, p += 4) {
      int v = (int)(*p * factor + offset);
      *p = (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v);
    }
  }
}

bool TDibIG::GetIntervalAlphas(int& bajo, int& alto) const {
  if (Bits_Per_Pixel() != 32) return false;
  int lo = 255, hi = 0;
  for (int y = 0; y < AbsHeight(); y++) {
    const uint8_t* p = Fila(y) + 3;
    for (int x = 0; x < mem->width; x++, p += 4) {
      lo = std::min<int>(lo, *p);
      hi = std::max<int>(hi, *p);
    }
  }
  bajo = lo;
  alto = hi;
  return true;
}

void TDibIG::SetBkColorAlpha(TColorIG fondo) {
  if (Bits_Per_Pixel() != 32) return;
  const int bg[3] = {fondo.Azul(), fondo.Verde(), fondo.Rojo()};
  for (int y = 0; y < AbsHeight(); y++) {
    uint8_t* p = Fila(y);
    for (int x = 0; x < mem->width; x++, p += 4) {
      int a = p[3];
      for (int k = 0; k < 3; k++)
        p[k] = (uint8_t)(fondo.color ? ((255 - a) * bg[k] >> 8) + (p[k] * a >> 8) : p[k] * a >> 8);
    }
  }
}

void TDibIG::Set_PreMultiplied(bool) {
  if (!premultiplicado && mem) {
    int filas = AbsHeight();
    if (mem->bits == 16 && alphas) {
      const Campos16& c = CamposDe(mem->formato16);
      for (int y = 0; y < filas; y++) {
        uint8_t* f = Fila(y);
        const uint8_t* a = alphas + (int64_t)y * (LineSizeBytes() / 2);
        for (int x = 0; x < mem->width; x++) {
          uint32_t v = Lee16(f + 2 * x), k = 255u - a[x];
          if (k == 255 || v == 0) continue;
          uint32_t r = 0;
          for (int i = 0; i < 3; i++) r |= ((v & c.m[i]) * k >> 8) & c.m[i];
          Pon16(f + 2 * x, (uint16_t)r);
        }
      }
    } else if (mem->bits == 32) {
      for (int y = 0; y < filas; y++) {
        uint8_t* p = Fila(y);
        for (int x = 0; x < mem->width; x++, p += 4) {
          TColorIG w((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
          w.Set_Premultiplied();
          std::memcpy(p, &w.color, 4);
        }
      }
    }
  }
  premultiplicado = true;
}

void TDibIG::Cancel_PreMultiplied() {
  if (premultiplicado && mem) {
    int filas = AbsHeight();
    if (mem->bits == 16 && alphas) {
      const Campos16& c = CamposDe(mem->formato16);
      for (int y = 0; y < filas; y++) {
        uint8_t* f = Fila(y);
        const uint8_t* a = alphas + (int64_t)y * (LineSizeBytes() / 2);
        for (int x = 0; x < mem->width; x++) {
          int k = 255 - a[x];
          if (k <= 0) continue;
          uint32_t v = Lee16(f + 2 * x), r = 0;
          for (int i = 0; i < 3; i++) {
            uint32_t campo = ((v & c.m[i]) >> c.s[i]) * 256 / k;
            r |= (campo << c.s[i]) & c.m[i];
          }
          Pon16(f + 2 * x, (uint16_t)r);
        }
      }
    } else if (mem->bits == 32) {
      for (int y = 0; y < filas; y++) {
        uint8_t* p = Fila(y);
        for (int x = 0; x < mem->width; x++, p += 4) {
          TColorIG w((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
          w.Cancel_Premultiplied();
          std::memcpy(p, &w.color, 4);
        }
      }
    }
  }
  premultiplicado = false;
}

int TDibIG::NColors(int bits) {
  switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    case 16:
    case 24:
    case 32: return 0;
    default: return -1;
  }
}
