// JPEG pictures through libjpeg: a zone decodes only the columns and rows it covers, and a
// reduced zone is decoded already scaled down by the DCT (1/2, 1/4 or 1/8). Written as
// 24-bit pictures at a quality that keeps the fine lines of maps.
#include <csetjmp>

#include "plugins/plugin_comun.h"

// After <cstdio>: the library's header needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>
#include <sys/stat.h>

using namespace varno_plugin;

namespace {

// Used on libjpeg's scale of 0 to 100, where higher means finer quantization and larger files.
constexpr int kCalidad = 97;

// mgr has to stay the first member: libjpeg knows just its address, and Sale casts that address
// back to the whole struct.
struct TErrores {
  jpeg_error_mgr mgr;
  jmp_buf salto;
  char texto[JMSG_LENGTH_MAX] = {};
};

// libjpeg requires that error_exit does not return, so control jumps to the latest setjmp on
// salto. The text is formatted first, while the error's parameters are still in place. The jump
// runs no destructors, so objects that need one must live in the function that called setjmp.
void Sale(j_common_ptr c) {
  TErrores* e = reinterpret_cast<TErrores*>(c->err);
  (*c->err->format_message)(c, e->texto);
  longjmp(e->salto, 1);
}
// Replaces the default, which prints to stderr.
void Mensaje(j_common_ptr) {}
// Warnings are silent, but data ending early stops the reading: the library would otherwise
// decode every missing row of a picture the file cannot hold (hours for a huge header).
void Aviso(j_common_ptr c, int nivel) {
  // A negative level is a warning. Only the premature end of data becomes an error; other damage
  // is counted and decoding goes on.
  if (nivel < 0 && c->err->msg_code == JWRN_JPEG_EOF) Sale(c);
  if (nivel < 0) c->err->num_warnings++;
}

struct TRaster {
  std::string fichero;
  int w = 0, h = 0;
};
TRegistro<TRaster> rasters;

struct TLectura {
  jpeg_decompress_struct c;
  TErrores err;
  FILE* f = nullptr;
  // c is left uninitialised until the library creates it, so destroying it without this flag would
  // work on garbage.
  bool creado = false;
  ~TLectura() {
    if (creado) jpeg_destroy_decompress(&c);
    if (f) std::fclose(f);
  }
};

// Opens the file and reads the header; errors jump to the caller's setjmp on err.salto.
void Prepara(TLectura& l) {
  // The error manager has to be in place before jpeg_create_decompress, which can already fail.
  // jpeg_std_error fills in all the defaults, so the three replacements come after it.
  l.c.err = jpeg_std_error(&l.err.mgr);
  l.err.mgr.error_exit = Sale;
  l.err.mgr.output_message = Mensaje;
  l.err.mgr.emit_message = Aviso;
  jpeg_create_decompress(&l.c);
  l.creado = true;
  jpeg_stdio_src(&l.c, l.f);
  jpeg_read_header(&l.c, TRUE);
}

// YCCK counts too, because the library can turn it into CMYK but into no RGB order.
bool Es_CMYK(const jpeg_decompress_struct& c) {
  return c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
}

// Huffman-coded scans spend at least 2 bits on each block of a sequential scan and 1 on each
// block of a progressive DC scan: a header whose first scan needs more than the whole file
// lies about its size. Arithmetic coding has no such floor.
bool Cabe_En_Fichero(const jpeg_decompress_struct& c, FILE* f) {
  struct stat st;
  // When the floor does not apply or the file size is unknown, the picture gets the benefit of the
  // doubt.
  if (c.arith_code || fstat(fileno(f), &st) != 0) return true;
  // A grey sequential picture of 8000 x 8000 has 1000 x 1000 blocks, so it needs at least 2000000
  // bits, or 250000 bytes. A progressive scan that does not start at the DC coefficient has no
  // minimum.
  const int bits = c.progressive_mode ? (c.Ss == 0 ? 1 : 0) : 2;
  double necesarios = 0;
  for (int i = 0; i < c.comps_in_scan; i++)
    necesarios += (double)c.cur_comp_info[i]->width_in_blocks * c.cur_comp_info[i]->height_in_blocks * bits;
  return necesarios <= (double)st.st_size * 8;
}

bool Abre(const char* nombre, TRaster& r, std::string& error) {
  TLectura l;
  l.f = std::fopen(nombre, "rb");
  if (!l.f) {
    error = std::string("Error: File not found: ") + nombre;
    return false;
  }
  // Errors inside Prepara come back here with a nonzero value. The ordinary return then runs the
  // destructor of l, which frees the decoder and closes the file.
  if (setjmp(l.err.salto)) {
    error = std::string("Error reading JPEG: ") + l.err.texto;
    return false;
  }
  Prepara(l);
  // Compared as unsigned, before the casts to int below.
  if (l.c.image_width > (unsigned)kMaxLado || l.c.image_height > (unsigned)kMaxLado) {
    error = "Error reading JPEG: image too large";
    return false;
  }
  if (!Cabe_En_Fichero(l.c, l.f)) {
    error = "Error reading JPEG: the picture is too large for its file";
    return false;
  }
  r.w = (int)l.c.image_width;
  r.h = (int)l.c.image_height;
  r.fichero = nombre;
  return true;
}

bool Lee_Zona(const TRaster& r, const TMuestreo& m, int escala, uint8_t* salida, int bytes_fila,
              TMonitorProcessPlugIn_KK* monitor, std::string& error) {
  TLectura l;
  l.f = std::fopen(r.fichero.c_str(), "rb");
  if (!l.f) {
    error = "Error: File not found: " + r.fichero;
    return false;
  }
  // Declared before setjmp, so that an error jump does not cross their construction and they are
  // freed on return.
  std::vector<uint8_t> fila, cmyk;
  if (setjmp(l.err.salto)) {
    error = std::string("Error reading JPEG: ") + l.err.texto;
    return false;
  }
  Prepara(l);
  if ((int)l.c.image_width != r.w || (int)l.c.image_height != r.h) {
    error = "Error reading JPEG: the file changed";
    return false;
  }
  const bool es_cmyk = Es_CMYK(l.c);
  // JCS_EXT_BGR, from libjpeg-turbo, delivers the host's byte order directly. CMYK has no such
  // conversion in the library and is turned into colour by hand below.
  l.c.out_color_space = es_cmyk ? JCS_CMYK : JCS_EXT_BGR;
  l.c.scale_num = 1;
  // The scaled size is rounded up: 1001 columns at 1/8 give 126. It has to be set between the
  // header and jpeg_start_decompress.
  l.c.scale_denom = (unsigned)escala;
  jpeg_start_decompress(&l.c);
  const int ws = (int)l.c.output_width, hs = (int)l.c.output_height;
  // The columns and rows of the scaled picture the zone touches.
  int x0 = ws, x1 = -1, y0 = hs, y1 = -1;
  // Negative entries lie outside the picture and are skipped. The min with ws - 1 keeps the index
  // inside the scaled row.
  for (int x : m.cols)
    if (x >= 0) x0 = std::min(x0, std::min(x / escala, ws - 1)), x1 = std::max(x1, std::min(x / escala, ws - 1));
  for (int y : m.filas)
    if (y >= 0) y0 = std::min(y0, std::min(y / escala, hs - 1)), y1 = std::max(y1, std::min(y / escala, hs - 1));
  // No wanted column or no wanted row is inside the picture: the answer is zeros, without
  // decoding.
  if (x1 < 0 || y1 < 0) {
    for (size_t j = 0; j < m.filas.size(); j++) std::memset(salida + (size_t)bytes_fila * j, 0, (size_t)bytes_fila);
    jpeg_abort_decompress(&l.c);
    return true;
  }
  JDIMENSION xoff = (JDIMENSION)x0, ancho = (JDIMENSION)(x1 - x0 + 1);
  // Allowed only after the start and before the first row. The library may move xoff left to a
  // block boundary and widen ancho to match, so the buffers are sized afterwards with the values
  // it returns.
  jpeg_crop_scanline(&l.c, &xoff, &ancho);
  const int componentes = l.c.out_color_components;
  fila.resize((size_t)ancho * componentes);
  if (es_cmyk) cmyk.resize((size_t)ancho * 3);
  if (y0 > 0) jpeg_skip_scanlines(&l.c, (JDIMENSION)y0);
  // The last row consumed, skipped ones included; fila holds that row once one has been read.
  int leida = y0 - 1;
  for (size_t j = 0; j < m.filas.size(); j++) {
    uint8_t* d = salida + (size_t)bytes_fila * j;
    const int y = m.filas[j] < 0 ? -1 : std::min(m.filas[j] / escala, hs - 1);
    if (y < 0) {
      std::memset(d, 0, (size_t)bytes_fila);
      continue;
    }
    // The decoder cannot go back. An equal row is fine: when enlarging, the same decoded row
    // serves several output rows.
    if (y < leida) {
      error = "Error reading JPEG: rows out of order";
      return false;
    }
    while (leida < y) {
      JSAMPROW p = fila.data();
      jpeg_read_scanlines(&l.c, &p, 1);
      leida++;
      if (es_cmyk) {
        // Adobe writes inverted CMYK: the stored values are already 255 - ink.
        for (JDIMENSION x = 0; x < ancho; x++) {
          const uint8_t* s = fila.data() + 4 * x;
          const int k = s[3];
          // Blue comes from yellow, green from magenta and red from cyan, each darkened by black:
          // a stored 200 with k = 128 gives 200 * 128 / 255 = 100.
          cmyk[3 * x] = (uint8_t)(s[2] * k / 255);
          cmyk[3 * x + 1] = (uint8_t)(s[1] * k / 255);
          cmyk[3 * x + 2] = (uint8_t)(s[0] * k / 255);
        }
      }
    }
    const uint8_t* s = es_cmyk ? cmyk.data() : fila.data();
    for (size_t i = 0; i < m.cols.size(); i++, d += 3) {
      const int x = m.cols[i];
      if (x < 0) {
        d[0] = d[1] = d[2] = 0;
        continue;
      }
      // Relative to the start the library chose, not to x0, because the cropped row may begin
      // further left.
      const int xs = std::min(x / escala, ws - 1) - (int)xoff;
      std::memcpy(d, s + (size_t)xs * 3, 3);
    }
    // The host's stop request is looked at once in 64 output rows to keep its cost low.
    if ((j & 63) == 63 && Parar(monitor)) {
      jpeg_abort_decompress(&l.c);
      error = "STOP";
      return false;
    }
  }
  // Abort rather than finish, because jpeg_finish_decompress raises an error when rows are left
  // unread, and a zone usually ends above the bottom.
  jpeg_abort_decompress(&l.c);
  return true;
}

// ------------------------------------------------------------------ writing

struct TEscritura {
  TFicheroNuevo fichero;
  FILE* f = nullptr;
  jpeg_compress_struct c;
  TErrores err;
  bool creado = false;
  int w = 0, h = 0, fila = 0;
  std::vector<uint8_t> buffer;
  ~TEscritura() {
    if (creado) jpeg_destroy_compress(&c);
    if (f) std::fclose(f);
  }
};
TRegistro<TEscritura> escrituras;

bool Empieza(TEscritura& e) {
  e.c.err = jpeg_std_error(&e.err.mgr);
  e.err.mgr.error_exit = Sale;
  e.err.mgr.output_message = Mensaje;
  // Covers this function only. A jump into a function that has returned is undefined, so
  // Escribe_Fila and Acaba each set the jump again before calling the library.
  if (setjmp(e.err.salto)) return false;
  jpeg_create_compress(&e.c);
  e.creado = true;
  jpeg_stdio_dest(&e.c, e.f);
  e.c.image_width = (JDIMENSION)e.w;
  e.c.image_height = (JDIMENSION)e.h;
  e.c.input_components = 3;
  e.c.in_color_space = JCS_EXT_BGR;
  // The defaults depend on the input colour space, so that is set first. Quality and sampling
  // factors come afterwards because this call would overwrite them.
  jpeg_set_defaults(&e.c);
  jpeg_set_quality(&e.c, kCalidad, TRUE);
  // Full colour resolution: thin coloured lines of maps survive.
  for (int i = 0; i < e.c.num_components; i++) e.c.comp_info[i].h_samp_factor = e.c.comp_info[i].v_samp_factor = 1;
  jpeg_start_compress(&e.c, TRUE);
  return true;
}

bool Escribe_Fila(TEscritura& e) {
  if (setjmp(e.err.salto)) return false;
  JSAMPROW p = e.buffer.data();
  jpeg_write_scanlines(&e.c, &p, 1);
  return true;
}

// The library raises an error when fewer rows than image_height were written, so an incomplete
// picture returns false here.
bool Acaba(TEscritura& e) {
  if (setjmp(e.err.salto)) return false;
  jpeg_finish_compress(&e.c);
  return true;
}

}  // namespace

extern "C" {

VARNO_PLUGIN_ENTRADAS_COMUNES("JPEG 1.0")

const char* VarnoPlugIn_GetTipoArchivos(void) {
  return "1001|JPEG image|jpg|1001|JPEG image|jpeg|1001|JPEG image|jpe";
}

bool VarnoPlugIn_Abre_Raster(const char* fichero, TDatosDibPlugIn* d, TStringPlugIn* error) {
  return Abre_Raster_Registrado(rasters, fichero, d, error, Abre,
                                [&](const TRaster& r) { Describe_Raster(d, r.w, r.h, 24); });
}

int32_t VarnoPlugIn_Abre_Zona(TDatosDibPlugIn* d, int32_t izq, int32_t der, int32_t arr, int32_t aba, int32_t* ancho,
                              int32_t* alto, TDatosZonaPlugIn* z, TStringPlugIn* error,
                              TMonitorProcessPlugIn_KK* monitor) {
  return Abre_Zona_Registrada(
      rasters, d, izq, der, arr, aba, ancho, alto, z, error, [](const TRaster&) { return 24; },
      [&](const TRaster& r, uint8_t* filas, int bytes_fila, int, std::string& e) {
        TMuestreo m;
        // 8 is the limit because 1/8 is the strongest reduction used from the DCT.
        const int escala = Reduccion(der - izq, aba - arr, *ancho, *alto, 8);
        return m.Prepara(izq, der, arr, aba, *ancho, *alto, r.w, r.h) &&
               Lee_Zona(r, m, escala, filas, bytes_fila, monitor, e);
      });
}

void VarnoPlugIn_Cierra_Raster(TDatosDibPlugIn* d) { rasters.Quita(d); }

bool VarnoPlugIn_Save_Raster_Create(const char* fichero, TDatosSaveDibPlugIn* s, TStringPlugIn* error) {
  std::shared_ptr<TEscritura> e = Nueva_Escritura<TEscritura>(s, error);
  if (!e) return false;
  // JPEG holds no transparency nor palette: the host hands 24-bit rows.
  s->bits_plugin = 24;
  // The file is opened after Prepara, which supplies the temporary name.
  if (!e->fichero.Prepara(fichero) || !(e->f = std::fopen(e->fichero.temporal.c_str(), "wb")))
    return No_Se_Crea(error, fichero);
  if (!Empieza(*e)) {
    Error(error, std::string("Error saving JPEG: ") + e->err.texto);
    std::fclose(e->f);
    // Closed before the temporary file is dealt with, and cleared so that the destructor does not
    // close it again.
    e->f = nullptr;
    e->fichero.Termina(false);
    return false;
  }
  e->buffer.resize((size_t)e->w * 3);
  escrituras.Pon(s, e);
  return true;
}

bool VarnoPlugIn_Save_Raster_AddLines(TDatosSaveDibPlugIn* s, TDatosLineasPlugIn* l, TMonitorProcessPlugIn_KK*,
                                      TStringPlugIn* error) {
  return Anyade_Filas(escrituras, s, l, "JPEG", error, [&](TEscritura& e, int k, std::string& fallo) {
    // A row that cannot be converted never reaches the encoder. The message is the library's, so
    // it is empty when the conversion was what failed.
    const bool ok = Fila_BGR(l, s->paleta, s->ncolores, k, 3, e.buffer.data()) && Escribe_Fila(e);
    if (!ok) fallo = e.err.texto;
    return ok;
  });
}

bool VarnoPlugIn_Save_Raster_Close(TDatosSaveDibPlugIn* s, bool cancelar, TMonitorProcessPlugIn_KK*,
                                   TStringPlugIn* error) {
  return Cierra_Escritura(escrituras, s, cancelar, "JPEG", error, Acaba, Cierra_Fichero<TEscritura>);
}

}  // extern "C"
