// PNG images through libpng.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/mapas/codecs_raster.h"

namespace {

// Read cursor over the caller's block, which is not owned. LeeBytes keeps pos between 0 and n.
struct Fuente {
  const uint8_t* p;
  int64_t n, pos;
};

// An empty texto means libpng gave no message; the callers then use a general text.
struct Errores {
  char texto[200] = {};
};

// libpng requires its error function not to return. The text goes to the Errores registered when
// the struct was created, then control jumps to the setjmp of Lee or Escribe.
void Error(png_structp png, png_const_charp msg) {
  Errores* e = static_cast<Errores*>(png_get_error_ptr(png));
  if (e) std::snprintf(e->texto, sizeof e->texto, "%s", msg);
  png_longjmp(png, 1);
}
void Aviso(png_structp, png_const_charp) {}

void LeeBytes(png_structp png, png_bytep out, png_size_t n) {
  Fuente* f = static_cast<Fuente*>(png_get_io_ptr(png));
  // Compares with what is left: at pos 96 of 100 bytes, a request for 8 exceeds 4 and ends the
  // read instead of copying past the block.
  if ((int64_t)n > f->n - f->pos) png_error(png, "truncated data");
  std::memcpy(out, f->p + f->pos, n);
  f->pos += (int64_t)n;
}

bool Lee(const uint8_t* datos, int64_t n, TDibIG& dib, DString& error) {
  if (n < 8 || png_sig_cmp(datos, 0, 8) != 0) {
    error = "Error reading PNG: not a PNG file";
    return false;
  }
  Errores err;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &err, Error, Aviso);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  Fuente f{datos, n, 0};
  std::vector<png_bytep> filas;
  // Every later png_error lands here, including those raised by LeeBytes and by Lee itself, so a
  // half-filled bitmap is always dropped.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    error = "Error reading PNG: ";
    error << (err.texto[0] ? err.texto : "damaged data");
    dib.Deletea();
    return false;
  }
  // Makes png_read_info reject larger sides, before any bitmap is allocated.
  png_set_user_limits(png, kMaxLadoRaster, kMaxLadoRaster);
  png_set_read_fn(png, &f, LeeBytes);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  int tipo = png_get_color_type(png, info);
  // A tRNS chunk gives transparency to palette, grey or RGB images without an alpha channel;
  // png_set_expand turns it into one, so it counts as alpha here.
  bool alpha = (tipo & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  // Everything becomes 8-bit blue, green, red (and alpha).
  png_set_expand(png);
  png_set_strip_16(png);
  // Palette types carry the colour bit and are already expanded to RGB; only the grey types need
  // this.
  if (!(tipo & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  // Applies the transformations to info, so the channel count read next is that of the converted
  // rows.
  png_read_update_info(png, info);
  int canales = png_get_channels(png, info);
  // The bitmap rows are sized from canales and libpng writes straight into them, so any other
  // layout is refused first.
  if ((canales != 3 && canales != 4) || (canales == 4) != alpha) png_error(png, "unexpected pixel layout");
  if (!dib.Crea((int)w, -(int)h, canales * 8, 0, nullptr, false)) png_error(png, "image too large");
  filas.resize(h);
  // An interlaced image fills the same rows over several passes, hence a table with all the row
  // addresses.
  for (png_uint_32 y = 0; y < h; y++) filas[y] = dib.GetBits() + (int64_t)y * dib.LineSizeBytes();
  png_read_image(png, filas.data());
  // Reads on to the closing chunk, so a file cut after its pixels is still rejected.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

void EscribeBytes(png_structp png, png_bytep p, png_size_t n) {
  TFicheroQRB* f = static_cast<TFicheroQRB*>(png_get_io_ptr(png));
  if (!f->PonTokenBin(p, (int)n)) png_error(png, "write error");
}
// A flush function that does nothing; passing null would make libpng use its own, which expects a
// FILE.
void Vacia(png_structp) {}

// What one write needs; kept behind one pointer across the error jump.
struct Escritura {
  const TDibIG* d;
  // True when pixels are written as palette indices, with the bitmap's own table.
  bool paleta;
  int bits;
  TFicheroQRB* f;
  Errores err;
};

bool Escribe(Escritura* e) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e->err, Error, Aviso);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, e->f, EscribeBytes, Vacia);
  const TDibIG* d = e->d;
  int w = d->Width(), h = d->AbsHeight(), b = e->bits;
  if (e->paleta) {
    // Never more colours than the depth can index: a 4-bit bitmap with a table of 256 writes 16.
    int n = std::min(d->GetNumColorsPallete(), 1 << b);
    png_color p[256];
    for (int i = 0; i < n; i++) {
      uint32_t c = d->GetPallete()[i];
      // Entries hold red in bits 16 to 23: 0x00FF8000 gives 255, 128, 0.
      p[i].red = (png_byte)(c >> 16);
      p[i].green = (png_byte)(c >> 8);
      p[i].blue = (png_byte)c;
    }
    png_set_IHDR(png, info, w, h, b, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, p, n);
  } else {
    png_set_IHDR(png, info, w, h, 8, b == 32 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  }
  png_write_info(png, info);
  // Affects the rows only, so it has to come before the first png_write_row.
  if (!e->paleta) png_set_bgr(png);
  // Rows top to bottom whatever the bitmap's order.
  for (int y = 0; y < h; y++) {
    int fila = d->Height() < 0 ? y : h - 1 - y;
    png_write_row(png, d->GetBits() + (int64_t)fila * d->LineSizeBytes());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool Guarda(const TDibIG& fuente, const TStringNomFitx& nombre, DString& error) {
  TDibIG copia;
  const TDibIG* d = &fuente;
  int b = fuente.Bits_Per_Pixel();
  bool paleta = b <= 8 && fuente.GetPallete() && fuente.GetNumColorsPallete() > 0;
  // Indices without a table and 16-bit pixels go through a 24-bit copy; other bitmaps are written
  // from the source without copying.
  if ((b <= 8 && !paleta) || b == 16) {
    if (!copia.Asigna(fuente, false)) return false;
    copia.ConvertDIB_Bits(24, -1);
    d = &copia;
    b = copia.Bits_Per_Pixel();
  }
  if (b != 24 && b != 32 && !paleta) {
    error = "Error saving PNG: unsupported image depth";
    return false;
  }
  TFicheroQRB f;
  if (!f.Abre(nombre, mfEscritura | mfBinario | mfTemporal)) {
    error = "Error: Cannot create the file ";
    error << nombre;
    return false;
  }
  Escritura e{d, paleta, b, &f, {}};
  if (!Escribe(&e)) {
    f.CierraEx(false);
    error = "Error saving PNG: ";
    error << (e.err.texto[0] ? e.err.texto : "write error");
    return false;
  }
  // Closing can fail too, so success is reported only after it.
  if (!f.CierraEx(true)) {
    error = "Error: Cannot write the file ";
    error << nombre;
    return false;
  }
  return true;
}

const char* const kExtensiones[] = {"png", nullptr};

}  // namespace

const TCodecRaster CodecPNG = {"PNG", kExtensiones, 1001, Lee, Guarda};
