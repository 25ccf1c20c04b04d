// PNG pictures through libpng: read in zones (rows are decoded from the top down to the last
// row the zone needs; interlaced pictures whole) and written as 8-bit palette, RGB or RGBA.
#include <png.h>

#include <csetjmp>

#include "plugins/plugin_comun.h"

using namespace varno_plugin;

namespace {

// Each read or write owns one, and libpng receives its address as the error pointer, so the owner
// must not move while the png struct lives.
struct TErrores {
  char texto[200] = {};
};

// libpng requires that an error handler does not return. The message is saved, cut to 199
// characters if longer, and control jumps to the setjmp of the function at work.
void Falla(png_structp png, png_const_charp msg) {
  TErrores* e = static_cast<TErrores*>(png_get_error_ptr(png));
  if (e) std::snprintf(e->texto, sizeof e->texto, "%s", msg);
  png_longjmp(png, 1);
}
// Warnings are dropped; without this handler libpng would print them to stderr.
void Aviso(png_structp, png_const_charp) {}

struct TRaster {
  std::string fichero;
  int w = 0, h = 0;
  bool alpha = false;
};
TRegistro<TRaster> rasters;

// One read of the file: the picture's rows become blue, green, red (and alpha) of 8 bits.
struct TLectura {
  FILE* f = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  TErrores err;
  ~TLectura() {
    // info can be null if its creation failed, and libpng then takes a null in place of its
    // address.
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (f) std::fclose(f);
  }
};

// Opens the file and checks its signature; libpng's errors later jump to the caller's setjmp.
bool Cabecera(TLectura& l, const char* nombre, std::string& error) {
  l.f = std::fopen(nombre, "rb");
  if (!l.f) {
    error = std::string("Error: File not found: ") + nombre;
    return false;
  }
  uint8_t firma[8];
  // These 8 bytes are consumed from the file, so callers have to announce them with
  // png_set_sig_bytes before reading the header.
  if (std::fread(firma, 1, 8, l.f) != 8 || png_sig_cmp(firma, 0, 8) != 0) {
    error = "Error reading PNG: not a PNG file";
    return false;
  }
  l.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &l.err, Falla, Aviso);
  if (!l.png) return false;
  l.info = png_create_info_struct(l.png);
  if (!l.info) return false;
  return true;
}

bool Abre(const char* nombre, TRaster& r, std::string& error) {
  TLectura l;
  if (!Cabecera(l, nombre, error)) return false;
  // Possible only after Cabecera, because the jump buffer lives inside the png struct.
  if (setjmp(png_jmpbuf(l.png))) {
    error = std::string("Error reading PNG: ") + (l.err.texto[0] ? l.err.texto : "damaged data");
    return false;
  }
  // Set before png_read_info, which enforces the limits, so a larger picture ends in the error
  // branch above.
  png_set_user_limits(l.png, kMaxLado, kMaxLado);
  png_init_io(l.png, l.f);
  png_set_sig_bytes(l.png, 8);
  png_read_info(l.png, l.info);
  r.w = (int)png_get_image_width(l.png, l.info);
  r.h = (int)png_get_image_height(l.png, l.info);
  int tipo = png_get_color_type(l.png, l.info);
  // A palette or a single colour can carry transparency in a tRNS chunk, which png_set_expand
  // turns into a full alpha channel. The answer here has to match the 4 channels Lee_Zona gets
  // later.
  r.alpha = (tipo & PNG_COLOR_MASK_ALPHA) || png_get_valid(l.png, l.info, PNG_INFO_tRNS);
  r.fichero = nombre;
  return true;
}

// Reads the zone; the rows the zone needs are kept as they pass.
bool Lee_Zona(const TRaster& r, const TMuestreo& m, uint8_t* salida, int bytes_fila, int paso_salida,
              TMonitorProcessPlugIn_KK* monitor, std::string& error) {
  TLectura l;
  if (!Cabecera(l, r.fichero.c_str(), error)) return false;
  // These vectors precede setjmp so that an error jump does not skip their construction, and the
  // return in the error branch frees them.
  std::vector<uint8_t> fila, todo;
  std::vector<png_bytep> punteros;
  if (setjmp(png_jmpbuf(l.png))) {
    error = std::string("Error reading PNG: ") + (l.err.texto[0] ? l.err.texto : "damaged data");
    return false;
  }
  png_set_user_limits(l.png, kMaxLado, kMaxLado);
  png_init_io(l.png, l.f);
  png_set_sig_bytes(l.png, 8);
  png_read_info(l.png, l.info);
  // The lists in m index rows and columns of the size seen at opening; another size would make
  // them point outside the buffers.
  if ((int)png_get_image_width(l.png, l.info) != r.w || (int)png_get_image_height(l.png, l.info) != r.h) {
    error = "Error reading PNG: the file changed";
    return false;
  }
  const int tipo = png_get_color_type(l.png, l.info);
  // Palettes become RGB, grey below 8 bits is widened to 8 and tRNS becomes alpha. With the calls
  // below, all PNG types end as 3 or 4 bytes per pixel.
  png_set_expand(l.png);
  png_set_strip_16(l.png);
  // Palette pictures carry the colour bit too, so only true grey, with or without alpha, enters
  // here.
  if (!(tipo & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(l.png);
  png_set_bgr(l.png);
  // Gives 7 for an interlaced picture and 1 otherwise. It has to be called before
  // png_read_update_info.
  const int pasadas = png_set_interlace_handling(l.png);
  // Applies the transformations to info; the channels and row size read below describe the
  // converted rows, not those in the file.
  png_read_update_info(l.png, l.info);
  const int canales = png_get_channels(l.png, l.info);
  // Raised through png_error to share the error branch above. It stops a file whose transparency
  // no longer agrees with what was told to the host.
  if ((canales != 3 && canales != 4) || (canales == 4) != r.alpha) png_error(l.png, "unexpected pixel layout");
  const size_t bytes = png_get_rowbytes(l.png, l.info);
  // Samples one decoded row by the column list. paso_salida must not exceed canales, since that
  // many bytes are taken from each source pixel; negative columns become zeros.
  auto Copia = [&](const uint8_t* s, uint8_t* d) {
    for (size_t i = 0; i < m.cols.size(); i++, d += paso_salida) {
      const int x = m.cols[i];
      if (x < 0) {
        std::memset(d, 0, (size_t)paso_salida);
        continue;
      }
      std::memcpy(d, s + (size_t)x * canales, (size_t)paso_salida);
    }
  };
  // The whole picture has to fit in 2 GiB: 20000 x 20000 in RGB takes 1.2 thousand million bytes
  // and passes, 30000 x 30000 takes 2.7 and is refused.
  if (pasadas > 1) {
    // Interlaced rows are complete only after the last pass: the picture is read whole.
    if ((uint64_t)bytes * (uint64_t)r.h > ((uint64_t)1 << 31)) png_error(l.png, "interlaced picture too large");
    todo.resize(bytes * (size_t)r.h);
    punteros.resize((size_t)r.h);
    for (int y = 0; y < r.h; y++) punteros[(size_t)y] = todo.data() + bytes * (size_t)y;
    png_read_image(l.png, punteros.data());
    // With the picture in memory the rows can be taken in any order, unlike in the sequential
    // reading below.
    for (size_t j = 0; j < m.filas.size(); j++) {
      uint8_t* d = salida + (size_t)bytes_fila * j;
      if (m.filas[j] < 0) std::memset(d, 0, (size_t)bytes_fila);
      else Copia(todo.data() + bytes * (size_t)m.filas[j], d);
    }
    return true;
  }
  fila.resize(bytes);
  // The number of the row held in fila; -1 means that none has been read.
  int leida = -1;
  for (size_t j = 0; j < m.filas.size(); j++) {
    uint8_t* d = salida + (size_t)bytes_fila * j;
    const int y = m.filas[j];
    if (y < 0) {
      std::memset(d, 0, (size_t)bytes_fila);
      continue;
    }
    if (y < leida) {  // rows go down only: a zone turned upside down is not asked
      error = "Error reading PNG: rows out of order";
      return false;
    }
    // Rows cannot be skipped, because they form one compressed stream and may be filtered against
    // the row above. Those in between are decoded and overwritten; those below the last one wanted
    // are never read.
    while (leida < y) {
      png_read_row(l.png, fila.data(), nullptr);
      leida++;
    }
    // When enlarging, several output rows ask for the same y, and the loop above then reads
    // nothing and fila is used again.
    Copia(fila.data(), d);
    // Asks about the host's stop request once in 64 output rows; STOP is the text that reports it.
    if ((j & 63) == 63 && Parar(monitor)) {
      error = "STOP";
      return false;
    }
  }
  return true;
}

// ------------------------------------------------------------------ writing

struct TEscritura {
  TFicheroNuevo fichero;
  FILE* f = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  TErrores err;
  int w = 0, h = 0, bits = 24, fila = 0;
  std::vector<uint32_t> paleta;
  std::vector<uint8_t> buffer;
  // Frees libpng's structs before closing the file they write to. f is null here if the file was
  // already closed.
  ~TEscritura() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (f) std::fclose(f);
  }
};
TRegistro<TEscritura> escrituras;

bool Empieza(TEscritura& e) {
  // This jump target is valid only until the function returns, so Escribe_Fila and Acaba set their
  // own.
  if (setjmp(png_jmpbuf(e.png))) return false;
  png_init_io(e.png, e.f);
  if (e.bits == 8) {
    png_color p[256] = {};
    const int n = (int)std::min<size_t>(e.paleta.size(), 256);
    // Entries hold red in bits 16 to 23, green in 8 to 15 and blue in the lowest 8: 0xFF8000 gives
    // 255, 128, 0.
    for (int i = 0; i < n; i++) {
      p[i].red = (png_byte)(e.paleta[(size_t)i] >> 16);
      p[i].green = (png_byte)(e.paleta[(size_t)i] >> 8);
      p[i].blue = (png_byte)e.paleta[(size_t)i];
    }
    png_set_IHDR(e.png, e.info, (png_uint_32)e.w, (png_uint_32)e.h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // PNG does not admit an empty palette, hence at least one entry.
    png_set_PLTE(e.png, e.info, p, n > 0 ? n : 1);
  } else {
    png_set_IHDR(e.png, e.info, (png_uint_32)e.w, (png_uint_32)e.h, 8,
                 e.bits == 32 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The rows arrive as blue, green, red and libpng swaps them while writing. Palette rows hold
    // indices and need no swap.
    png_set_bgr(e.png);
  }
  png_write_info(e.png, e.info);
  return true;
}

bool Escribe_Fila(TEscritura& e, uint8_t* fila) {
  if (setjmp(png_jmpbuf(e.png))) return false;
  png_write_row(e.png, fila);
  return true;
}

bool Acaba(TEscritura& e) {
  if (setjmp(png_jmpbuf(e.png))) return false;
  // The null info means that no further chunks of metadata are written after the pixels.
  png_write_end(e.png, nullptr);
  return true;
}

}  // namespace

extern "C" {

VARNO_PLUGIN_ENTRADAS_COMUNES("PNG 1.0")

const char* VarnoPlugIn_GetTipoArchivos(void) { return "1001|PNG image|png"; }

bool VarnoPlugIn_Abre_Raster(const char* fichero, TDatosDibPlugIn* d, TStringPlugIn* error) {
  return Abre_Raster_Registrado(rasters, fichero, d, error, Abre,
                                [&](const TRaster& r) { Describe_Raster(d, r.w, r.h, r.alpha ? 32 : 24); });
}

int32_t VarnoPlugIn_Abre_Zona(TDatosDibPlugIn* d, int32_t izq, int32_t der, int32_t arr, int32_t aba, int32_t* ancho,
                              int32_t* alto, TDatosZonaPlugIn* z, TStringPlugIn* error,
                              TMonitorProcessPlugIn_KK* monitor) {
  return Abre_Zona_Registrada(
      rasters, d, izq, der, arr, aba, ancho, alto, z, error, [](const TRaster& r) { return r.alpha ? 32 : 24; },
      [&](const TRaster& r, uint8_t* filas, int bytes_fila, int paso, std::string& e) {
        TMuestreo m;
        return m.Prepara(izq, der, arr, aba, *ancho, *alto, r.w, r.h) &&
               Lee_Zona(r, m, filas, bytes_fila, paso, monitor, e);
      });
}

void VarnoPlugIn_Cierra_Raster(TDatosDibPlugIn* d) { rasters.Quita(d); }

bool VarnoPlugIn_Save_Raster_Create(const char* fichero, TDatosSaveDibPlugIn* s, TStringPlugIn* error) {
  std::shared_ptr<TEscritura> e = Nueva_Escritura<TEscritura>(s, error);
  if (!e) return false;
  const int b = s->bits_plugin;
  // 32 bits stay as they are and 8 bits need a palette with entries; the rest, such as 16 bits or
  // 8 without a palette, is written as 24.
  e->bits = b == 32 ? 32 : (b == 8 && s->paleta && s->ncolores > 0) ? 8 : 24;
  // At most 256 colours are taken, as many as an 8-bit index can reach.
  if (e->bits == 8) e->paleta.assign(s->paleta, s->paleta + std::min(s->ncolores, 256));
  // Tells the host the depth actually chosen, which may differ from the one it asked for.
  s->bits_plugin = e->bits;
  if (!e->fichero.Prepara(fichero) || !(e->f = std::fopen(e->fichero.temporal.c_str(), "wb")))
    return No_Se_Crea(error, fichero);
  e->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e->err, Falla, Aviso);
  e->info = e->png ? png_create_info_struct(e->png) : nullptr;
  // e->info is null also when the png struct could not be created, so this one test covers both
  // failures before Empieza uses them.
  if (!e->info || !Empieza(*e)) {
    Error(error, std::string("Error saving PNG: ") + e->err.texto);
    std::fclose(e->f);
    // Cleared after closing so that the destructor does not close the file twice.
    e->f = nullptr;
    e->fichero.Termina(false);
    return false;
  }
  // Four bytes per pixel is the widest of the three formats, so one size serves them all.
  e->buffer.resize((size_t)e->w * 4);
  escrituras.Pon(s, e);
  return true;
}

bool VarnoPlugIn_Save_Raster_AddLines(TDatosSaveDibPlugIn* s, TDatosLineasPlugIn* l, TMonitorProcessPlugIn_KK*,
                                      TStringPlugIn* error) {
  return Anyade_Filas(escrituras, s, l, "PNG", error, [&](TEscritura& e, int k, std::string& fallo) {
    // The row is written only if its conversion succeeded; after a libpng error the text left by
    // Falla goes to the host.
    const bool ok = Fila_Escritura(l, s, k, e.bits, e.w, e.buffer.data()) && Escribe_Fila(e, e.buffer.data());
    if (!ok) fallo = e.err.texto;
    return ok;
  });
}

bool VarnoPlugIn_Save_Raster_Close(TDatosSaveDibPlugIn* s, bool cancelar, TMonitorProcessPlugIn_KK*,
                                   TStringPlugIn* error) {
  return Cierra_Escritura(escrituras, s, cancelar, "PNG", error, Acaba, Cierra_Fichero<TEscritura>);
}

}  // extern "C"
