// Bitmap depth, palette and transparency conversions.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/threads/Thread_QRB.h"

namespace {

// Rewrites a bitmap's pixels at another depth, or derives transparency from them. ConvertDIB_Bits
// takes the lock and picks a method from the current and wanted depths; for direct-colour and
// 32-bit results the work goes through NuevaProfundidad, which replaces the pixel memory and calls
// a row writer per row. Transparency has two forms: a 32-bit pixel keeps alpha in its fourth byte
// (255 opaque), a 16-bit bitmap keeps the separate plane alphas (0 opaque), and crossing over
// means 255 minus the value. Pixel bytes run blue, green, red, while TColorIG holds red in its low
// byte.
inline uint16_t Lee16_Conversiones(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
inline void Pon16_Conversiones(uint8_t* p, uint16_t v) {
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
}

// The three 8-bit channels (blue, green, red) of a 16-bit pixel of the layout, by shifts.
inline void Canales16(uint16_t v, int formato, int& b, int& g, int& r) {
  // The low bits stay 0 instead of being filled, so a full 5-bit channel (31) reads as 248 and a
  // full 6-bit green (63) as 252.
  b = (v << 3) & 0xF8;
  if (formato == 565) {
    g = (v >> 3) & 0xFC;
    r = (v >> 8) & 0xF8;
  } else {
    g = (v >> 2) & 0xF8;
    // The mask drops bit 15, which is no part of a 5-5-5 colour.
    r = ((v >> 10) << 3) & 0xF8;
  }
}

// Low bits are cut, not rounded. Pure red (255) gives 0xF800 in 5-6-5 and 0x7C00 in 5-5-5.
inline uint16_t De24a16(int b, int g, int r, int formato) {
  if (formato == 565) return (uint16_t)((b >> 3) | ((g >> 2) << 5) | ((r << 8) & 0xF800));
  return (uint16_t)((b >> 3) | ((g >> 3) << 5) | ((r << 7) & 0x7C00));
}

// -1 stands for 5-5-5; whatever else is not 555, 0 included, becomes 565.
inline int Formato16(int formato) { return (formato == 555 || formato == -1) ? 555 : 565; }

// Replaces the pixel memory by a new one of another depth, same width and signed height.
// fila(source row, source plane row or null, destination row) writes one row. The old
// transparency plane is handed to the rows and dropped afterwards.
template <class F>
bool NuevaProfundidad(TDibIG& d, int bits, int ncol, const uint32_t* tabla, F fila) {
  // The old memory and plane are detached first, so Deletea and Crea cannot touch them while the
  // rows still read from them. Both are released at the end even if Crea fails, so a failed
  // conversion loses the old pixels.
  TDibMem16* viejo = d.mem;
  if (!viejo) return false;
  // Taken while the old memory is still in place; afterwards LineSizeBytes answers for the new
  // depth. A plane row is half of it, which only fits 16-bit rows: one plane byte per two pixel
  // bytes.
  int paso = d.LineSizeBytes();
  uint8_t* plano = d.alphas;
  d.alphas = nullptr;
  d.mem = nullptr;
  d.Deletea();
  bool ok = d.Crea(viejo->width, viejo->height, bits, ncol, tabla, false);
  if (ok) {
    int filas = d.AbsHeight(), pd = d.LineSizeBytes();
    for (int y = 0; y < filas; y++)
      fila(viejo->pixels + (int64_t)y * paso, plano ? plano + (int64_t)y * (paso / 2) : nullptr,
           d.GetBits() + (int64_t)y * pd);
  }
  std::free(plano);
  delete viejo;
  return ok;
}

}  // namespace

TMatrizDibPaleta::TMatrizDibPaleta() {
  tabla = static_cast<int16_t*>(std::malloc(sizeof(int16_t) << 24));
  // Filling with 0xFF bytes makes each of the 2^24 entries -1, a negative index, which
  // ConvertDIB_a_Paleta takes as not looked up yet. The table takes 32 MB, and tabla is null if
  // that cannot be had.
  if (tabla) std::memset(tabla, 0xFF, sizeof(int16_t) << 24);
}

TMatrizDibPaleta::~TMatrizDibPaleta() { std::free(tabla); }

void TDibIG::ConvertDIB_Bits(int bits, int formato) {
  TCriticalSectionQRBEntra guarda(crit_dib);
  // Depth pairs without a branch below, such as 24 bits to a palette, leave the bitmap as it is;
  // ConvertDIB_a_Paleta makes palette bitmaps.
  int d = Bits_Per_Pixel();
  if (!mem || d == 0) return;
  if (d == bits) {
    // A 16-bit bitmap changes its layout in place when another one is asked.
    if (d == 16 && (formato == 555 || formato == -1 || formato == 565) && mem->formato16 != Formato16(formato)) {
      int filas = AbsHeight(), w = mem->width;
      bool a555 = Formato16(formato) == 555;
      for (int y = 0; y < filas; y++) {
        uint8_t* f = Fila(y);
        for (int x = 0; x < w; x++) {
          uint16_t v = Lee16_Conversiones(f + 2 * x);
          // To 5-5-5, red and green move down one bit and green loses its lowest. To 5-6-5, green
          // gains a sixth bit that repeats its top one: 31 becomes 63, 16 becomes 33 and 15
          // becomes 30.
          if (a555)
            v = (uint16_t)(((v >> 1) & 0x7FE0) | (v & 0x001F));
          else
            v = (uint16_t)(((v << 1) & 0xFFC0) | ((v >> 4) & 0x20) | (v & 0x001F));
          Pon16_Conversiones(f + 2 * x, v);
        }
      }
      mem->formato16 = Formato16(formato);
    }
    return;
  }
  if (d <= 8) {
    if (bits == 16 || bits == 24) {
      // Built apart and swapped in only on success, so a failure leaves the palette bitmap whole.
      // bytes_fila is reset because the row size has changed with the depth.
      TDibIG nuevo;
      if (ConvierteDIB_Pal_24o16(nuevo, bits, formato)) {
        std::swap(mem, nuevo.mem);
        std::swap(alphas, nuevo.alphas);
        bytes_fila = -1;
      }
    } else if (bits == 32) {
      ConvierteDIB_Pal_32();
    }
    return;
  }
  if (d == 16 && bits == 24) ConvertDIB_16_24(formato);
  else if (d == 16 && bits == 32) ConvertDIB_16_32();
  else if (d == 24 && bits == 16) ConvertDIB_24_16(formato);
  else if (d == 24 && bits == 32) ConvertDIB_24_32(255);
  else if (d == 32 && bits == 16) ConvertDIB_32_16(formato);
  else if (d == 32 && bits == 24) ConvertDIB_32_24(nullptr);
}

void TDibIG::ConvertDIB_24_32(int alpha) {
  if (Bits_Per_Pixel() != 24 || !Es_Ok(15)) return;
  int w = Width();
  // The row writer ignores the plane, so a plane the bitmap had is gone after this call.
  NuevaProfundidad(*this, 32, 0, nullptr, [&](const uint8_t* s, const uint8_t*, uint8_t* t) {
    for (int x = 0; x < w; x++, s += 3, t += 4) {
      t[0] = s[0];
      t[1] = s[1];
      t[2] = s[2];
      t[3] = (uint8_t)alpha;
    }
  });
}

void TDibIG::ConvertDIB_24_16(int formato) {
  if (Bits_Per_Pixel() != 24 || !Es_Ok(15)) return;
  int w = Width(), f = Formato16(formato);
  NuevaProfundidad(*this, 16, f, nullptr, [&](const uint8_t* s, const uint8_t*, uint8_t* t) {
    for (int x = 0; x < w; x++, s += 3, t += 2) Pon16_Conversiones(t, De24a16(s[0], s[1], s[2], f));
  });
}

void TDibIG::ConvertDIB_32_16(int formato, TColorIG) {
  if (Bits_Per_Pixel() != 32 || !Es_Ok(15)) return;
  int w = Width(), f = Formato16(formato);
  // A plane made for the 32-bit pixels (ConvertDIB_16xAlpha) is kept.
  uint8_t* plano = alphas;
  // NuevaProfundidad frees whatever plane it finds, so this one is hidden from it and put back
  // afterwards.
  alphas = nullptr;
  NuevaProfundidad(*this, 16, f, nullptr, [&](const uint8_t* s, const uint8_t*, uint8_t* t) {
    for (int x = 0; x < w; x++, s += 4, t += 2) Pon16_Conversiones(t, De24a16(s[0], s[1], s[2], f));
  });
  alphas = plano;
}

void TDibIG::ConvertDIB_32_24(const TColorIG* fondo) {
  if (Bits_Per_Pixel() != 32 || !Es_Ok(15)) return;
  int w = Width();
  int c[3] = {0, 0, 0};
  if (fondo) c[0] = fondo->Azul(), c[1] = fondo->Verde(), c[2] = fondo->Rojo();
  NuevaProfundidad(*this, 24, 0, nullptr, [&](const uint8_t* s, const uint8_t*, uint8_t* t) {
    for (int x = 0; x < w; x++, s += 4, t += 3) {
      if (fondo) {
        int a = s[3];
        // The weights a and 256 - a add up to 256, so the shift divides exactly by their sum and
        // the result stays within 255. With a = 128, a 200 over a background of 100 gives (25600 +
        // 12800) >> 8 = 150; with a = 0 the background comes out unchanged.
        for (int k = 0; k < 3; k++) t[k] = (uint8_t)((s[k] * a + (256 - a) * c[k]) >> 8);
      } else {
        t[0] = s[0];
        t[1] = s[1];
        t[2] = s[2];
      }
    }
  });
}

void TDibIG::ConvertDIB_16_24(int) {
  if (Bits_Per_Pixel() != 16 || !Es_Ok(15)) return;
  // The layout is the bitmap's own, not the argument, and is read now because mem is already the
  // new memory when the rows are written.
  int w = Width(), f = mem->formato16;
  NuevaProfundidad(*this, 24, 0, nullptr, [&](const uint8_t* s, const uint8_t*, uint8_t* t) {
    for (int x = 0; x < w; x++, s += 2, t += 3) {
      int b, g, r;
      Canales16(Lee16_Conversiones(s), f, b, g, r);
      t[0] = (uint8_t)b;
      t[1] = (uint8_t)g;
      t[2] = (uint8_t)r;
    }
  });
}

void TDibIG::ConvertDIB_16_32(int) {
  if (Bits_Per_Pixel() != 16 || !mem) return;
  int w = Width(), f = mem->formato16;
  bool pm = premultiplicado;
  NuevaProfundidad(*this, 32, 0, nullptr, [&](const uint8_t* s, const uint8_t* a, uint8_t* t) {
    for (int x = 0; x < w; x++, s += 2, t += 4) {
      // The plane holds transparency, so without one tr is 0 and the pixel ends up opaque.
      int tr = a ? a[x] : 0;
      int c[3];
      // Premultiplied colours were scaled by the opacity, so they are divided by it: with tr = 127
      // a stored 100 becomes 100 * 256 / 128 = 200. At tr = 255 the divisor would be 0, so the
      // colour is left as stored.
      Canales16(Lee16_Conversiones(s), f, c[0], c[1], c[2]);
      // Only premultiplied colours are divided back, and never past 255.
      if (pm && tr != 255 && tr != 0)
        for (int k = 0; k < 3; k++) c[k] = std::min(255, c[k] * 256 / (255 - tr));
      t[0] = (uint8_t)c[0];
      t[1] = (uint8_t)c[1];
      t[2] = (uint8_t)c[2];
      t[3] = (uint8_t)(255 - tr);
    }
  });
  // The 32-bit colours are now plain ones; a flag left set would have them taken as already
  // scaled.
  premultiplicado = false;
}

bool TDibIG::ConvierteDIB_Pal_24o16(TDibIG& destino, int bits, int formato) const {
  const uint32_t* tabla = GetPallete();
  int n = GetNumColorsPallete(), d = Bits_Per_Pixel();
  if (!tabla || !mem || d > 8 || (bits != 16 && bits != 24)) return false;
  int f = Formato16(formato);
  // For 16 bits the colour count argument of Crea carries the layout, 555 or 565. Height keeps its
  // sign, so the row direction is the same in both bitmaps.
  if (!destino.Crea(Width(), Height(), bits, bits == 16 ? f : 0, nullptr, false)) return false;
  int filas = AbsHeight(), w = Width();
  for (int y = 0; y < filas; y++) {
    const uint8_t* s = Fila(y);
    uint8_t* t = destino.GetBits() + (int64_t)y * destino.LineSizeBytes();
    for (int x = 0; x < w; x++) {
      int i = GetColorIndexLine(s, x, d);
      // An index past the table reads as black.
      uint32_t e = i < n ? tabla[i] : 0;
      if (bits == 24) {
        t[3 * x] = (uint8_t)e;
        t[3 * x + 1] = (uint8_t)(e >> 8);
        t[3 * x + 2] = (uint8_t)(e >> 16);
      } else {
        Pon16_Conversiones(t + 2 * x, De24a16(e & 0xFF, (e >> 8) & 0xFF, (e >> 16) & 0xFF, f));
      }
    }
  }
  return true;
}

void TDibIG::ConvierteDIB_Pal_32() {
  const uint32_t* tabla = GetPallete();
  int d = Bits_Per_Pixel();
  if (!tabla || d > 8) return;
  int n = GetNumColorsPallete(), w = Width();
  // Zero-filled to 256 entries, so an index past the real table reads as 0 without a check against
  // n.
  uint32_t copia[256] = {};
  std::memcpy(copia, tabla, sizeof(uint32_t) * std::min(n, 256));
  NuevaProfundidad(*this, 32, 0, nullptr, [&](const uint8_t* s, const uint8_t*, uint8_t* t) {
    for (int x = 0; x < w; x++, t += 4) {
      int i = GetColorIndexLine(s, x, d);
      uint32_t e = i < 256 ? copia[i] : 0;
      // The whole entry is copied, so its top byte becomes the pixel's alpha byte.
      std::memcpy(t, &e, 4);
    }
  });
}

bool TDibIG::ConvertDIB_a_Paleta(int bits, int ncolores, const uint32_t* colores, TMatrizDibPaleta* cache) {
  // The pixels are read from this copy because Crea replaces the bitmap's own memory with the
  // palette one.
  TDibIG copia;
  if (!copia.Asigna(*this, false)) return false;
  if (!Crea(Width(), Height(), bits, ncolores, colores, false)) return false;
  // Crea keeps an existing table of the same size: the given one is wanted.
  if (colores && mem->colores)
    std::memcpy(mem->colores, colores, sizeof(uint32_t) * std::min(ncolores, mem->ncolores));
  std::free(alphas);
  alphas = nullptr;
  int filas = AbsHeight(), w = Width();
  bool hay_previo = false;
  TColorIG previo;
  int indice = 0;
  for (int y = 0; y < filas; y++)
    for (int x = 0; x < w; x++) {
      TColorIG c = copia.GetPixel(x, y);
      // A run of equal colours reuses the last index, so neither the cache nor the palette is
      // searched again.
      if (!hay_previo || c.color != previo.color) {
        // The cache is keyed by colour alone and a hit is not checked against the palette, so one
        // cache must serve one palette only.
        int i = cache ? cache->IndexColorPal(c) : -1;
        if (i < 0) {
          i = IndexColorPal(c, true);
          if (cache) cache->SetIndexColorPal(c, i);
        }
        indice = i;
        previo = c;
        hay_previo = true;
      }
      SetPixel(x, y, indice);
    }
  return true;
}

void TDibIG::ConvertDIB_Grises() {
  if (Bits_Per_Pixel() != 32) return;
  int filas = AbsHeight(), w = Width();
  for (int y = 0; y < filas; y++) {
    uint8_t* p = Fila(y);
    for (int x = 0; x < w; x++, p += 4) {
      // Bytes are turned round to put red lowest, as TColorIG wants it. The alpha byte p[3] is not
      // touched.
      TColorIG c((uint32_t)p[2] | (uint32_t)p[1] << 8 | (uint32_t)p[0] << 16);
      uint8_t g = (uint8_t)c.MediaGris();
      p[0] = p[1] = p[2] = g;
    }
  }
}

void TDibIG::ConvertDIB_Grises(TDibIG& destino) const {
  if (Bits_Per_Pixel() != 32) return;
  if (!destino.Crea(Width(), Height(), 32, 0, nullptr, false)) return;
  int filas = AbsHeight();
  for (int y = 0; y < filas; y++)
    std::memcpy(destino.GetBits() + (int64_t)y * destino.LineSizeBytes(), Fila(y), (size_t)Width() * 4);
  destino.ConvertDIB_Grises();
}

void TDibIG::Invierte_Rojo_Azul() {
  if (!mem) {
    // A bitmap without memory of its own may be held in pieces; each one swaps its own pixels.
    for (int i = 0; i < trozos.Numero(); i++) trozos[i].Invierte_Rojo_Azul();
    return;
  }
  int b = mem->bits;
  if (b != 24 && b != 32) return;
  int paso = b / 8, filas = AbsHeight(), w = Width();
  for (int y = 0; y < filas; y++) {
    uint8_t* p = Fila(y);
    for (int x = 0; x < w; x++, p += paso) std::swap(p[0], p[2]);
  }
}

void TDibIG::ConvertDIB_16xAlpha(bool pre) {
  TCriticalSectionQRBEntra guarda(crit_dib);
  if (!mem) return;
  // ConvertDIB_Bits enters crit_dib again, so the lock must let the same thread in twice. A 32-bit
  // bitmap is kept as it is here, since its alpha bytes are still needed to build the plane.
  if (!alphas && mem->bits != 32) ConvertDIB_Bits(16, 565);
  if (!mem) return;
  if (mem->bits == 16 && alphas) {
    if (pre)
      Set_PreMultiplied(true);
    else
      Cancel_PreMultiplied();
    return;
  }
  // Any plane still here belongs to a bitmap that is not 16-bit and is replaced. Premultiplying
  // comes next, while the alpha bytes are still beside their colours.
  std::free(alphas);
  alphas = nullptr;
  if (pre)
    Set_PreMultiplied(true);
  else
    Cancel_PreMultiplied();
  if (mem->bits != 32) return;
  int w = Width(), filas = AbsHeight();
  // One plane row per 16-bit row: the plane's row is half the 16-bit row size.
  int pasoPlano = ((w + 1) & ~1);
  uint8_t* plano = static_cast<uint8_t*>(std::malloc((size_t)std::max<int64_t>((int64_t)pasoPlano * filas, 1)));
  if (!plano) return;
  for (int y = 0; y < filas; y++) {
    const uint8_t* p = Fila(y);
    uint8_t* a = plano + (int64_t)y * pasoPlano;
    for (int x = 0; x < w; x++) a[x] = (uint8_t)(255 - p[4 * x + 3]);
    // The padding byte of an odd width is marked fully transparent.
    if (pasoPlano > w) a[w] = 255;
  }
  alphas = plano;
  ConvertDIB_32_16(565);
}

void TDibIG::CreaAlphaCanalRojo(int extra, const TColorIG* color) {
  if (Bits_Per_Pixel() != 16 || mem->formato16 != 565) return;
  CreaAlphaBuffer();
  if (!alphas) return;
  // Counts 16-bit words over whole rows, padding included, so index i means the same place in the
  // pixels and in the plane.
  int64_t n = BitsSize() / 2;
  uint8_t* p = GetBits();
  for (int64_t i = 0; i < n; i++) {
    uint16_t v = Lee16_Conversiones(p + 2 * i);
    int r8 = (v >> 8) & 0xF8, b8 = (v & 0x1F) * 8;
    // Red sets the transparency, with two exceptions tested in order. Blue at or above red gives
    // 0, so white (0xFFFF) stays opaque; otherwise full red gives 255 instead of 248, so 0xF800 is
    // fully transparent. 0x8000 gives 128.
    int t = r8;
    if (r8 - b8 <= 0)
      t = 0;
    else if (v > 0xF7FF)
      t = 255;
    if (extra > 0) t = std::min(255, t + extra);
    alphas[i] = (uint8_t)t;
    TColorIG c = color ? TColorIG(color->color & 0xFFFFFF)
                       : TColorIG((uint32_t)((v >> 8) & 0xF8) | (uint32_t)((v >> 3) & 0xFC) << 8 |
                                  (uint32_t)((v << 3) & 0xF8) << 16);
    // The colour is stored already scaled by its opacity: t = 255 leaves black, t = 0 leaves it
    // unscaled.
    c.MultiplicaPor(1.0f - t / 255.0f);
    Pon16_Conversiones(p + 2 * i, c.Col16bits(565));
  }
}

bool TDibIG::ConvertDIB_Alpha_conColTransp(TColorIG clave, int alpha) {
  // Starts a 24-bit image with all alpha bytes at 0. A 32-bit one keeps its own, and other depths
  // end in false.
  ConvertDIB_24_32(0);
  if (Bits_Per_Pixel() != 32) return false;
  uint32_t k = (uint32_t)clave.Azul() | (uint32_t)clave.Verde() << 8 | (uint32_t)clave.Rojo() << 16;
  int filas = AbsHeight(), w = Width();
  for (int y = 0; y < filas; y++) {
    uint8_t* p = Fila(y);
    for (int x = 0; x < w; x++, p += 4) {
      uint32_t v;
      std::memcpy(&v, p, 4);
      // The whole word is compared and k has a zero top byte, so a pixel matches only if its alpha
      // is 0 too. With alpha = 255 the rest become opaque. Blue in the low byte of k relies on
      // little-endian order.
      if (v != k) p[3] |= (uint8_t)alpha;
    }
  }
  return true;
}

void TDibIG::SetTransparentColor(TColorIG clave, uint8_t tolerancia) {
  // A 16-bit bitmap with a plane already has its transparency and is left alone.
  if (!mem || (mem->bits == 16 && alphas)) return;
  ConvertDIB_Bits(32, -1);
  if (Bits_Per_Pixel() != 32) return;
  int filas = AbsHeight(), w = Width();
  TColorIG k(clave.color & 0xFFFFFF);
  for (int y = 0; y < filas; y++) {
    uint8_t* p = Fila(y);
    for (int x = 0; x < w; x++, p += 4) {
      TColorIG c((uint32_t)p[2] | (uint32_t)p[1] << 8 | (uint32_t)p[0] << 16);
      // Each alpha byte is overwritten, so earlier alpha is lost: matches turn white with alpha 0,
      // the others become opaque.
      if (Compara_Colores(c, k, tolerancia)) {
        p[0] = p[1] = p[2] = 0xFF;
        p[3] = 0;
      } else {
        p[3] = 255;
      }
    }
  }
}

void TDibIG::ConvertDIB_16_32b(TDibIG& destino) const {
  if (Bits_Per_Pixel() != 16) return;
  // A destination of the right size and depth is reused, sparing an allocation on repeated calls.
  if (!destino.Es_Ok(15) || destino.Bits_Per_Pixel() != 32 || destino.Width() != Width() ||
      destino.AbsHeight() != AbsHeight())
    if (!destino.Crea(Width(), Height(), 32, 0, nullptr, false)) return;
  int filas = AbsHeight(), w = Width(), f = mem->formato16;
  for (int y = 0; y < filas; y++) {
    const uint8_t* s = Fila(y);
    uint8_t* t = destino.GetBits() + (int64_t)y * destino.LineSizeBytes();
    for (int x = 0; x < w; x++, s += 2, t += 4) {
      int b, g, r;
      Canales16(Lee16_Conversiones(s), f, b, g, r);
      t[0] = (uint8_t)b;
      t[1] = (uint8_t)g;
      t[2] = (uint8_t)r;
      // The plane is not consulted; alpha is 0 throughout, unlike in ConvertDIB_16_32.
      t[3] = 0;
    }
  }
}

void TDibIG::Crea_Mascara(TDibIG& mascara, TColorIG clave) {
  if (!mem) return;
  int w = Width(), h = AbsHeight();
  if (!mascara.Crea(w, Height(), 1, 2, nullptr, false)) return;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      // Alpha is left out of the comparison. Matching pixels become 1 in the mask and black in
      // this bitmap, so the source changes too and mascara must be another bitmap.
      bool es = (GetPixel(x, y).color & 0xFFFFFF) == (clave.color & 0xFFFFFF);
      mascara.SetPixel(x, y, es ? 1 : 0);
      if (es) SetPixel(x, y, TColoresIG::Black, -1);
    }
}

bool TDibIG::Crea_de_Bitmap(const TDibIG& fuente, bool rehusa, bool abajo_arriba) {
  if (!fuente.GetBits() || rehusa) return false;
  int h = fuente.AbsHeight();
  int n = fuente.GetNumColorsPallete();
  // abajo_arriba only sets the sign of the height; the rows are copied in memory order, without
  // turning them over. With no palette, a 16-bit source passes its layout in place of the colour
  // count.
  if (!Crea(fuente.Width(), abajo_arriba ? h : -h, fuente.Bits_Per_Pixel(),
            n ? n : (fuente.Bits_Per_Pixel() == 16 ? fuente.GetPixelFormat() : 0), fuente.GetPallete(), false))
    return false;
  // The shorter row bounds the copy, so differing row sizes cannot overrun either bitmap.
  int copia = std::min(LineSizeBytes(), fuente.LineSizeBytes());
  for (int y = 0; y < h; y++)
    std::memcpy(GetBits() + (int64_t)y * LineSizeBytes(), fuente.GetBits() + (int64_t)y * fuente.LineSizeBytes(),
                copia);
  return true;
}

bool TDibIG::Crea_Alphas_RightBottom(int ancho_max) {
  if (ancho_max < 0) ancho_max = 64;
  // Only narrow images without transparency of their own qualify; the height is not limited.
  if (!mem || alphas || mem->bits == 32 || Width() > ancho_max) return false;
  // Converting before the key is read gives the key the same rounding as the pixels it is compared
  // with.
  ConvertDIB_Bits(24, -1);
  if (Bits_Per_Pixel() != 24) return false;
  // Top-down first, so that the last pixel in memory is the bottom-right one whatever the
  // row order the image came in.
  SetYDirection(false);
  TColorIG clave = GetPixel(Width() - 1, AbsHeight() - 1);
  return ConvertDIB_Alpha_conColTransp(clave, 255);
}
