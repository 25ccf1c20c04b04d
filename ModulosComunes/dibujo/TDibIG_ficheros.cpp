// BMP and CBMP files of a bitmap, over an open file of the file class (disk files, zip
// members and container entries alike). Every size read from a file is checked before it
// is used: sides and pixel bytes against fixed limits and against the bytes the file holds.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/DGstring.h"

namespace {

// Sides and pixel bytes above these are refused: offsets inside a bitmap are ints.
constexpr int64_t kMaxLado = 1 << 18;
constexpr int64_t kMaxBytes_Ficheros = INT_MAX;
constexpr char kTextoCBMP[] = "Varnoxis Bitmap file";
constexpr int kLongTextoCBMP = 20;
constexpr int kMaxComentario = 1 << 20;
// Pixel bytes a run-length image may have: this many, plus so many per byte of its runs.
constexpr int64_t kMaxRLEFijo = 1 << 20;
constexpr int64_t kMaxRLEFactor = 256;

const char* const kErrorBMP = "Error reading the BMP file.";

inline uint16_t U16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
inline uint32_t U32(const uint8_t* p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
inline void P16(uint8_t* p, uint32_t v) {
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
}
inline void P32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; i++) p[i] = (uint8_t)(v >> (8 * i));
}

// Bytes the file holds, and those left after the position.
int64_t Tamanyo(TFicheroQRB& f) {
  int64_t t = f.FileSize64();
  return t > 0 ? t : f.FileSize();
}
int64_t Quedan(TFicheroQRB& f) { return Tamanyo(f) - f.PosActual64(); }

bool Salta(TFicheroQRB& f, int64_t n) {
  if (n <= 0) return true;
  if (n > Quedan(f)) return false;
  if (f.GetBackend()) return f.Posicionate64(f.PosActual64() + n);
  return f.Posicionate((int)(f.PosActual64() + n));
}

bool Lee(TFicheroQRB& f, void* b, int64_t n) {
  if (n < 0 || n > INT_MAX) return false;
  return n == 0 || f.LeeTokenBin(b, (int)n);
}

void ErrorBMP(DString& error, const char* detalle) {
  error = kErrorBMP;
  error << detalle;
}

// A channel of a bit-field pixel: its shift, width and the value scaled to 8 bits.
struct Campo {
  uint32_t mascara = 0;
  int shift = 0, ancho = 0;
  explicit Campo(uint32_t m) : mascara(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) shift++;
    while (shift + ancho < 32 && ((m >> (shift + ancho)) & 1)) ancho++;
  }
  // Widened to 8 bits by repeating its bits (5 bits 10110 become 10110101), so that the
  // largest value is 255, as other readers widen them.
  int Valor(uint32_t v) const {
    if (!ancho) return 0;
    uint32_t x = (v & mascara) >> shift;
    if (ancho >= 8) return (int)(x >> (ancho - 8));
    int s = 8 - ancho;
    uint32_t r = x << s;
    while (s > 0) {
      s -= ancho;
      r |= s >= 0 ? x << s : x >> -s;
    }
    return (int)(r & 0xFF);
  }
  // A contiguous field.
  bool Valido() const { return mascara == 0 || (ancho > 0 && ((((uint64_t)1 << ancho) - 1) << shift) == mascara); }
};

// Run-length rows (RLE8, or RLE4 with 4 bits) into a bottom-up bitmap: the data's rows go
// bottom to top, as the bitmap's rows in memory. Writes outside the bitmap are dropped;
// false on data that ends early.
bool DecodificaRLE(const uint8_t* p, int64_t n, TDibIG& d, bool rle4) {
  int w = d.Width(), h = d.AbsHeight();
  int x = 0, y = 0;
  auto pon = [&](int v) {
    if (x < w && y < h) d.SetPixel(x, y, v);
    x++;
  };
  int64_t i = 0;
  while (i + 1 < n) {
    int a = p[i], b = p[i + 1];
    i += 2;
    if (a > 0) {
      for (int k = 0; k < a; k++) pon(rle4 ? ((k & 1) ? b & 0x0F : b >> 4) : b);
      continue;
    }
    if (b == 0) {  // end of line
      x = 0;
      y++;
      if (y >= h) return true;
    } else if (b == 1) {  // end of bitmap
      return true;
    } else if (b == 2) {  // delta
      if (i + 1 >= n) return false;
      x += p[i];
      y += p[i + 1];
      i += 2;
      if (y >= h) return true;
    } else {  // b literal pixels, padded to 16 bits
      int bytes = rle4 ? (b + 1) / 2 : b;
      if (i + bytes > n) return false;
      for (int k = 0; k < b; k++) pon(rle4 ? ((k & 1) ? p[i + k / 2] & 0x0F : p[i + k / 2] >> 4) : p[i + k]);
      i += bytes + (bytes & 1);
    }
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// BMP

bool TDibIG::Save_BMP_FicheroQRB(TFicheroQRB& f, bool cabecera, TMonitorProc* monitor) {
  if (!mem) return false;
  int bits = mem->bits;
  int ncol = bits <= 8 && mem->colores ? std::min(mem->ncolores, 1 << bits) : 0;
  // 16-bit 5-6-5 pixels are stated by their masks; plain 16-bit rows mean 5-5-5.
  bool campos = bits == 16 && mem->formato16 == 565;
  int extra = ncol * 4 + (campos ? 12 : 0);
  int fila = ScanBytes(Width(), bits);
  int64_t datos = (int64_t)fila * AbsHeight();
  uint8_t h[54] = {};
  h[0] = 'B';
  h[1] = 'M';
  P32(h + 2, (uint32_t)(datos + 54 + extra));
  P32(h + 10, (uint32_t)(54 + extra));
  uint8_t* i = h + 14;
  P32(i, 40);
  P32(i + 4, (uint32_t)Width());
  P32(i + 8, (uint32_t)Height());
  P16(i + 12, 1);
  P16(i + 14, (uint32_t)bits);
  P32(i + 16, campos ? 3 : 0);
  P32(i + 20, (uint32_t)datos);
  P32(i + 32, (uint32_t)ncol);
  if (cabecera) f.PonTokenBin(h, 14);
  if (!f.PonTokenBin(i, 40)) return false;
  if (campos) {
    uint8_t m[12];
    P32(m, 0xF800);
    P32(m + 4, 0x07E0);
    P32(m + 8, 0x001F);
    if (!f.PonTokenBin(m, 12)) return false;
  }
  if (ncol) {
    std::unique_ptr<uint8_t[]> t(new uint8_t[4 * ncol]);
    for (int k = 0; k < ncol; k++) P32(t.get() + 4 * k, mem->colores[k] & 0xFFFFFF);
    if (!f.PonTokenBin(t.get(), 4 * ncol)) return false;
  }
  if (LineSizeBytes() == fila) return f.PonTokenBin(mem->pixels, (int)datos, monitor, 10000);
  // Rows held at another stride are written at the file's own.
  std::unique_ptr<uint8_t[]> r(new uint8_t[fila]());
  int copia = std::min(fila, LineSizeBytes());
  for (int y = 0; y < AbsHeight(); y++) {
    std::memcpy(r.get(), Fila(y), copia);
    if (!f.PonTokenBin(r.get(), fila)) return false;
  }
  return true;
}

bool TDibIG::SaveFile_BMP(const char* nombre, TMonitorProc* monitor) {
  TFicheroQRB f;
  if (!f.Abre(TStringNomFitx(nombre), mfEscritura | mfBinario | mfTemporal)) return false;
  bool ok = Save_BMP_FicheroQRB(f, true, monitor);
  // A failed write keeps the previous file.
  return f.CierraEx(ok) && ok;
}

bool TDibIG::ReadFile_BMP(const char* nombre, DString& error, TMonitorProc* monitor) {
  TFicheroQRB f;
  if (!f.Abre(TStringNomFitx(nombre), mfLectura | mfBinario)) {
    error = "Error: File not found: ";
    error << nombre;
    return false;
  }
  return Read_BMP_FicheroQRB(f, true, error, monitor);
}

bool TDibIG::Read_BMP_FicheroQRB(TFicheroQRB& f, bool cabecera, DString& error, TMonitorProc* monitor) {
  int64_t inicio = f.PosActual64();
  int64_t offset = 0;
  if (cabecera) {
    uint8_t h[14];
    if (!Lee(f, h, 14) || U16(h) != 0x4D42) {
      ErrorBMP(error, " 1");
      return false;
    }
    offset = U32(h + 10);
  }
  uint8_t b4[4];
  if (!Lee(f, b4, 4)) {
    ErrorBMP(error, " 2");
    return false;
  }
  uint32_t hs = U32(b4);
  // The OS/2 16-byte header, the 40-byte one and its longer successors (masks, colour
  // space), whose extra fields are read as far as they matter.
  if (hs != 16 && hs != 40 && hs != 52 && hs != 56 && hs != 64 && hs != 108 && hs != 124) {
    ErrorBMP(error, " 3");
    return false;
  }
  uint8_t c[124] = {};
  if (!Lee(f, c + 4, hs - 4)) {
    ErrorBMP(error, " Invalid PM 1.x DIB Header");
    return false;
  }
  int32_t w = (int32_t)U32(c + 4), h = (int32_t)U32(c + 8);
  int planes = U16(c + 12), bits = U16(c + 14);
  uint32_t comp = hs >= 40 ? U32(c + 16) : 0;
  uint32_t usados = hs >= 40 ? U32(c + 32) : 0;
  if (planes != 1) {
    error = kErrorBMP;
    error << "Invalid number of planes in DIB";
    return false;
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    ErrorBMP(error, " Unsupported number of bits per pixel");
    return false;
  }
  int64_t ah = h < 0 ? -(int64_t)h : h;
  if (w <= 0 || ah == 0 || w > kMaxLado || ah > kMaxLado ||
      (int64_t)ScanBytes(w, bits) * ah > kMaxBytes_Ficheros) {
    ErrorBMP(error, " Invalid size of the image");
    return false;
  }
  // Compression: none, run lengths of 8 or 4 bits, or bit fields (with or without alpha).
  bool rle = comp == 1 || comp == 2;
  if (comp > 3 && comp != 6) {
    ErrorBMP(error, " Unsupported compression");
    return false;
  }
  if ((comp == 1 && bits != 8) || (comp == 2 && bits != 4) || ((comp == 3 || comp == 6) && bits != 16 && bits != 32) ||
      (rle && h < 0)) {
    ErrorBMP(error, " Invalid compression for the image");
    return false;
  }
  uint32_t mascaras[4] = {0, 0, 0, 0};
  int leidos_mascaras = 0;
  if (comp == 3 || comp == 6) {
    if (hs >= 52) {
      for (int k = 0; k < 3; k++) mascaras[k] = U32(c + 40 + 4 * k);
      if (hs >= 56) mascaras[3] = U32(c + 52);
    } else {
      int n = comp == 6 ? 16 : 12;
      uint8_t m[16];
      if (!Lee(f, m, n)) {
        ErrorBMP(error, " Could not read the bit masks");
        return false;
      }
      for (int k = 0; k < n / 4; k++) mascaras[k] = U32(m + 4 * k);
      leidos_mascaras = n;
    }
  }
  if (usados > 256) {
    ErrorBMP(error, " Too many colours in the colour table");
    return false;
  }
  int ncol = 0;
  if (bits <= 8) ncol = usados ? (int)usados : NColors(bits);
  int bytes_tabla = bits <= 8 ? ncol * 4 : (int)usados * 4;
  uint32_t tabla[256] = {};
  if (bytes_tabla) {
    uint8_t t[1024];
    if (!Lee(f, t, bytes_tabla)) {
      error = kErrorBMP;
      error << "Could not read DIB color table";
      return false;
    }
    for (int k = 0; k < ncol; k++) tabla[k] = U32(t + 4 * k) & 0xFFFFFF;
  }
  if (offset > 0) {
    int64_t leido = f.PosActual64() - inicio;
    int64_t salto = offset - leido;
    if (salto < 0 || !Salta(f, salto)) {
      ErrorBMP(error, " Invalid offset of the pixel data");
      return false;
    }
  }
  (void)leidos_mascaras;
  int fila = ScanBytes(w, bits);
  int64_t datos = (int64_t)fila * ah;
  if (!rle && datos > Quedan(f)) {
    error = kErrorBMP;
    error << "Could not read DIB bits";
    return false;
  }
  // Run lengths widen the data, though not without bound: a run of two bytes covers at most
  // 255 pixels. An image far larger than its runs could fill is refused before its memory is
  // made.
  if (rle && datos > kMaxRLEFijo + kMaxRLEFactor * Quedan(f)) {
    ErrorBMP(error, " Invalid size of the image");
    return false;
  }

  // Bit fields that are the layouts bitmaps hold keep their pixels; any others are
  // decoded to 32 bits (24 without an alpha field).
  Campo cr(mascaras[0]), cg(mascaras[1]), cb(mascaras[2]), ca(mascaras[3]);
  int formato16 = 555;
  bool decodifica = false;
  if (comp == 3 || comp == 6) {
    if (!cr.Valido() || !cg.Valido() || !cb.Valido() || !ca.Valido() || !cr.ancho || !cg.ancho || !cb.ancho) {
      ErrorBMP(error, " Invalid bit masks");
      return false;
    }
    if (bits == 16 && mascaras[0] == 0xF800 && mascaras[1] == 0x07E0 && mascaras[2] == 0x001F && !mascaras[3])
      formato16 = 565;
    else if (bits == 16 && mascaras[0] == 0x7C00 && mascaras[1] == 0x03E0 && mascaras[2] == 0x001F && !mascaras[3])
      formato16 = 555;
    else if (!(bits == 32 && mascaras[0] == 0xFF0000 && mascaras[1] == 0xFF00 && mascaras[2] == 0xFF &&
               (mascaras[3] == 0xFF000000u || !mascaras[3])))
      decodifica = true;
  }

  Deletea();
  int bits_mem = decodifica ? (ca.ancho ? 32 : 24) : bits;
  if (!Crea(w, h, bits_mem, bits_mem <= 8 ? ncol : (bits_mem == 16 ? formato16 : 0), bits_mem <= 8 ? tabla : nullptr,
            false)) {
    ErrorBMP(error, "  Error alocating memory for the bitmap.");
    return false;
  }
  if (rle) {
    int64_t n = Quedan(f);
    uint32_t declarado = U32(c + 20);
    if (declarado > 0 && declarado < n) n = declarado;
    if (n > kMaxBytes_Ficheros) n = kMaxBytes_Ficheros;
    std::unique_ptr<uint8_t[]> buf(new (std::nothrow) uint8_t[(size_t)std::max<int64_t>(n, 1)]);
    if (!buf || !Lee(f, buf.get(), n)) {
      error = kErrorBMP;
      error << "Could not read DIB bits";
      return false;
    }
    std::memset(mem->pixels, 0, (size_t)BitsSize());
    if (!DecodificaRLE(buf.get(), n, *this, comp == 2)) {
      error = kErrorBMP;
      error << "Could not read DIB bits";
      return false;
    }
  } else if (decodifica) {
    std::unique_ptr<uint8_t[]> r(new uint8_t[fila]);
    int paso = bits_mem / 8;
    for (int64_t y = 0; y < ah; y++) {
      if (!Lee(f, r.get(), fila)) {
        error = kErrorBMP;
        error << "Could not read DIB bits";
        return false;
      }
      uint8_t* t = Fila((int)y);
      for (int x = 0; x < w; x++, t += paso) {
        uint32_t v = bits == 16 ? U16(r.get() + 2 * x) : U32(r.get() + 4 * x);
        t[0] = (uint8_t)cb.Valor(v);
        t[1] = (uint8_t)cg.Valor(v);
        t[2] = (uint8_t)cr.Valor(v);
        if (paso == 4) t[3] = (uint8_t)ca.Valor(v);
      }
    }
  } else {
    if (!f.LeeTokenBin(mem->pixels, (int)datos, monitor, 10000)) {
      error = kErrorBMP;
      error << "Could not read DIB bits";
      return false;
    }
    // A 32-bit file whose alpha bytes are all 0 carries no alpha: its pixels are opaque.
    if (bits == 32 && !mascaras[3]) {
      bool alguno = false;
      for (int64_t y = 0; y < ah && !alguno; y++) {
        const uint8_t* p = Fila((int)y);
        for (int x = 0; x < w; x++)
          if (p[4 * x + 3]) {
            alguno = true;
            break;
          }
      }
      if (!alguno) SetAllAlphas(255);
    }
  }
  SetYDirection(false, h);
  return true;
}

bool TDibIG::Lee_Cabecera_File_BMP(const char* nombre, int& w, int& h, int& bits) {
  TFicheroQRB f;
  if (!f.Abre(TStringNomFitx(nombre), mfLectura | mfBinario)) return false;
  uint8_t c[30];
  if (!Lee(f, c, 30) || U16(c) != 0x4D42) return false;
  uint32_t hs = U32(c + 14);
  if (hs != 16 && hs < 40) return false;
  w = (int)U32(c + 18);
  h = (int)U32(c + 22);
  bits = U16(c + 28);
  return true;
}

// ---------------------------------------------------------------------------------------------
// CBMP

bool TDibIG::Guarda_CBMP(TFicheroQRB& f, DString& error, const DString* comentario) {
  if (!mem) return false;
  // The format carries no colour table: palette pixels go as their colours; 16-bit pixels
  // are always 5-6-5 in the file.
  if (mem->bits <= 8 || (mem->bits == 16 && mem->formato16 != 565) || LineSizeBytes() != ScanBytes(Width(), mem->bits)) {
    TDibIG copia;
    if (!copia.Asigna(*this, false)) return false;
    copia.premultiplicado = premultiplicado;
    if (copia.Bits_Per_Pixel() <= 8) copia.ConvertDIB_Bits(24, -1);
    if (copia.Bits_Per_Pixel() == 16) copia.ConvertDIB_Bits(16, 565);
    copia.bytes_fila = -1;
    return copia.Guarda_CBMP(f, error, comentario);
  }
  int bits = mem->bits;
  int16_t version = bits != 16 ? 3 : (comentario ? 2 : 1);
  f.PonTokenBin(kTextoCBMP, kLongTextoCBMP);
  f << (short)version << (int)Width() << (int)Height() << (int)bits << (int)(alphas ? 8 : 0) << (short)656
    << (short)1;
  int largo = 0;
  if (version >= 2) {
    largo = !comentario ? 0 : (comentario->Es_Null() ? 1 : comentario->strlen() + 1);
    f << largo;
  }
  if (version == 3) f << (char)(premultiplicado ? 1 : 0);
  auto bloque = [&](const void* datos, int n) {
    int comp = 0;
    void* z = Enzipa_MEM_MEM_Adv(1, datos, n, comp);
    if (!z) return false;
    f << n << comp;
    bool ok = f.PonTokenBin(z, comp);
    std::free(z);
    return ok;
  };
  if (!bloque(mem->pixels, (int)BitsSize())) return false;
  if (alphas && !bloque(alphas, (int)(BitsSize() / 2))) return false;
  if (largo > 0) {
    const char* t = comentario->c_str();
    if (!f.PonTokenBin(t, largo - 1)) return false;
    f << (char)0;
  }
  return true;
}

bool TDibIG::Lee_CBMP(TFicheroQRB& f, DString& error, DString* comentario) {
  char texto[kLongTextoCBMP];
  if (!Lee(f, texto, kLongTextoCBMP) || std::memcmp(texto, kTextoCBMP, kLongTextoCBMP) != 0) return false;
  uint8_t c[22];
  if (!Lee(f, c, 22)) return false;
  int version = (int16_t)U16(c);
  int32_t w = (int32_t)U32(c + 2), h = (int32_t)U32(c + 6), bits = (int32_t)U32(c + 10);
  int32_t plano = (int32_t)U32(c + 14);
  if (version < 1 || version > 3) return false;
  int64_t ah = h < 0 ? -(int64_t)h : h;
  if (w <= 0 || ah == 0 || w > kMaxLado || ah > kMaxLado || (bits != 16 && bits != 24 && bits != 32) ||
      (plano != 0 && plano != 8) || (plano && bits != 16))
    return false;
  int64_t esperados = (int64_t)ScanBytes(w, bits) * ah;
  if (esperados > kMaxBytes_Ficheros) return false;
  int32_t largo = 0;
  if (version >= 2) {
    uint8_t b[4];
    if (!Lee(f, b, 4)) return false;
    largo = (int32_t)U32(b);
    if (largo < 0 || largo > kMaxComentario) return false;
  }
  bool pre = true;
  if (version == 3) {
    uint8_t b;
    if (!Lee(f, &b, 1)) return false;
    pre = b != 0;
  }
  // One zlib block: its raw size must be the bitmap's, its packed size within the file and
  // able to inflate to the raw size (zlib gives at most 1032 bytes from one), all checked
  // before the memory it fills is made.
  int64_t comp = 0;
  auto cabecera_bloque = [&](int64_t n) {
    uint8_t b[8];
    if (!Lee(f, b, 8)) return false;
    int64_t raw = (int32_t)U32(b);
    comp = (int32_t)U32(b + 4);
    return raw == n && comp > 0 && comp <= Quedan(f) && n <= comp * 1032 + 64;
  };
  auto bloque = [&](uint8_t* destino, int64_t n) {
    std::unique_ptr<uint8_t[]> z(new (std::nothrow) uint8_t[(size_t)comp]);
    if (!z || !Lee(f, z.get(), comp)) return false;
    int salida = (int)n;
    return Desenzipa_MEM_MEM_Adv(1, z.get(), (int)comp, destino, salida) && salida == n;
  };
  if (!cabecera_bloque(esperados)) return false;
  TDibIG nuevo;
  if (!nuevo.Crea(w, h, bits, bits == 16 ? 565 : 0, nullptr, false)) return false;
  if (!bloque(nuevo.GetBits(), esperados)) return false;
  if (plano) {
    if (!cabecera_bloque(esperados / 2)) return false;
    nuevo.CreaAlphaBuffer();
    if (!nuevo.alphas || !bloque(nuevo.alphas, esperados / 2)) return false;
    bool todo_cero = true;
    for (int64_t i = 0; i < esperados / 2 && todo_cero; i++) todo_cero = nuevo.alphas[i] == 0;
    if (todo_cero) {
      std::free(nuevo.alphas);
      nuevo.alphas = nullptr;
    }
  }
  if (largo > 0 && comentario) {
    if (largo > Quedan(f)) return false;
    std::unique_ptr<char[]> t(new (std::nothrow) char[(size_t)largo + 1]);
    if (!t || !Lee(f, t.get(), largo)) return false;
    t[largo] = 0;
    *comentario = t.get();
  }
  Deletea();
  std::swap(mem, nuevo.mem);
  std::swap(alphas, nuevo.alphas);
  bytes_fila = -1;
  premultiplicado = pre;
  return true;
}

bool TDibIG::Lee_Cabecera_File_CBMP(const char* nombre, int& w, int& h, int& bits) {
  TFicheroQRB f;
  if (!f.Abre(TStringNomFitx(nombre), mfLectura | mfBinario)) return false;
  uint8_t c[kLongTextoCBMP + 22];
  if (!Lee(f, c, sizeof c) || std::memcmp(c, kTextoCBMP, kLongTextoCBMP) != 0) return false;
  const uint8_t* p = c + kLongTextoCBMP;
  if ((int16_t)U16(p) > 3) return false;
  w = (int)U32(p + 2);
  h = (int)U32(p + 6);
  bits = (int)U32(p + 10);
  return true;
}
