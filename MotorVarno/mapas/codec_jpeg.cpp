// JPEG images through libjpeg-turbo.
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/mapas/codecs_raster.h"

namespace {

// Quality of the images written: high enough that a map picture keeps its fine lines
// (above 40 dB of PSNR on detailed pictures).
constexpr int kCalidad = 97;

// Sale casts the jpeg_error_mgr pointer back to this struct, so mgr has to stay the first member.
struct Errores {
  jpeg_error_mgr mgr;
  jmp_buf salto;
  char texto[JMSG_LENGTH_MAX] = {};
};

// libjpeg expects error_exit never to return. The message is formatted into texto first, then
// control jumps to the setjmp of Lee or Comprime, which destroys the codec object.
void Sale(j_common_ptr c) {
  Errores* e = reinterpret_cast<Errores*>(c->err);
  (*c->err->format_message)(c, e->texto);
  longjmp(e->salto, 1);
}
// Replaces the default that prints to stderr; a mere warning leaves decoding running.
void Mensaje(j_common_ptr) {}

bool Lee(const uint8_t* datos, int64_t n, TDibIG& dib, DString& error) {
  if (n < 4 || datos[0] != 0xFF || datos[1] != 0xD8) {
    error = "Error reading JPEG: not a JPEG file";
    return false;
  }
  jpeg_decompress_struct c;
  Errores err;
  // The error manager is installed before jpeg_create_decompress, because creating the object can
  // already report an error through it.
  c.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = Sale;
  err.mgr.output_message = Mensaje;
  std::unique_ptr<uint8_t[]> fila;
  if (setjmp(err.salto)) {
    jpeg_destroy_decompress(&c);
    error = "Error reading JPEG: ";
    error << err.texto;
    dib.Deletea();
    return false;
  }
  jpeg_create_decompress(&c);
  jpeg_mem_src(&c, datos, (unsigned long)n);
  jpeg_read_header(&c, TRUE);
  // The output space is chosen between reading the header, which sets its own default, and
  // starting decompression, which fixes it. Grey and YCbCr files come out directly in the bitmap's
  // byte order; CMYK needs the conversion below.
  bool cmyk = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
  c.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  if (c.image_width > (unsigned)kMaxLadoRaster || c.image_height > (unsigned)kMaxLadoRaster) {
    std::snprintf(err.texto, sizeof err.texto, "image too large");
    // Joins the libjpeg error path, so the cleanup and the error text are written once.
    longjmp(err.salto, 1);
  }
  jpeg_start_decompress(&c);
  int w = (int)c.output_width, h = (int)c.output_height;
  // The negative height asks for top-down rows, which lets output_scanline serve directly as the
  // bitmap row.
  if (!dib.Crea(w, -h, 24, 0, nullptr, false)) {
    std::snprintf(err.texto, sizeof err.texto, "image too large");
    longjmp(err.salto, 1);
  }
  if (cmyk) fila.reset(new uint8_t[(size_t)w * 4]);
  while ((int)c.output_scanline < h) {
    // The 64-bit product matters: 40000 rows of 120000 bytes make 4.8e9, past the int range.
    uint8_t* t = dib.GetBits() + (int64_t)c.output_scanline * dib.LineSizeBytes();
    JSAMPROW r = cmyk ? fila.get() : t;
    jpeg_read_scanlines(&c, &r, 1);
    if (cmyk) {
      // Adobe writes inverted CMYK: the stored values are already 255 - ink.
      for (int x = 0; x < w; x++) {
        const uint8_t* p = fila.get() + 4 * x;
        int k = p[3];
        // With stored C, M, Y, K of 200, 100, 50, 128 the pixel becomes blue 50*128/255 = 25,
        // green 50 and red 100.
        t[3 * x] = (uint8_t)(p[2] * k / 255);
        t[3 * x + 1] = (uint8_t)(p[1] * k / 255);
        t[3 * x + 2] = (uint8_t)(p[0] * k / 255);
      }
    }
  }
  jpeg_finish_decompress(&c);
  jpeg_destroy_decompress(&c);
  return true;
}

// Compresses a 24-bit bitmap into a malloc'd block; kept apart from the caller so that
// nothing of it lives across the error jump.
bool Comprime(const TDibIG* d, unsigned char** salida, unsigned long* largo, Errores* err) {
  jpeg_compress_struct c;
  c.err = jpeg_std_error(&err->mgr);
  err->mgr.error_exit = Sale;
  err->mgr.output_message = Mensaje;
  if (setjmp(err->salto)) {
    jpeg_destroy_compress(&c);
    return false;
  }
  jpeg_create_compress(&c);
  // With a null *salida the library allocates the block and enlarges it as needed; the final
  // address and length are stored by jpeg_finish_compress.
  jpeg_mem_dest(&c, salida, largo);
  int w = d->Width(), h = d->AbsHeight();
  c.image_width = (JDIMENSION)w;
  c.image_height = (JDIMENSION)h;
  c.input_components = 3;
  c.in_color_space = JCS_EXT_BGR;
  // Reads in_color_space, so that is set before; it also resets quality and sampling, so both are
  // set after.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, kCalidad, TRUE);
  // Full colour resolution: thin coloured lines of maps survive.
  for (int i = 0; i < c.num_components; i++) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  jpeg_start_compress(&c, TRUE);
  while ((int)c.next_scanline < h) {
    int y = (int)c.next_scanline;
    // JPEG rows go top to bottom. In a bottom-up bitmap of 100 rows, y = 0 takes stored row 99.
    int fila = d->Height() < 0 ? y : h - 1 - y;
    JSAMPROW r = const_cast<uint8_t*>(d->GetBits() + (int64_t)fila * d->LineSizeBytes());
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return true;
}

bool Guarda(const TDibIG& fuente, const TStringNomFitx& nombre, DString& error) {
  TDibIG copia;
  const TDibIG* d = &fuente;
  if (fuente.Bits_Per_Pixel() != 24) {
    if (!copia.Asigna(fuente, false)) return false;
    // JPEG holds no transparency: a 32-bit image loses its alpha.
    copia.ConvertDIB_Bits(24, -1);
    d = &copia;
  }
  // Comprime reads three bytes per pixel, so a conversion that did not reach 24 bits stops here.
  if (d->Bits_Per_Pixel() != 24) {
    error = "Error saving JPEG: unsupported image depth";
    return false;
  }
  unsigned char* salida = nullptr;
  unsigned long largo = 0;
  Errores err;
  if (!Comprime(d, &salida, &largo, &err)) {
    std::free(salida);
    error = "Error saving JPEG: ";
    error << err.texto;
    return false;
  }
  TFicheroQRB f;
  bool ok = f.Abre(nombre, mfEscritura | mfBinario | mfTemporal) && f.PonTokenBin(salida, (int)largo);
  // CierraEx stands first so that it runs even after a failed write, and it is told the outcome.
  ok = f.CierraEx(ok) && ok;
  std::free(salida);
  if (!ok) {
    error = "Error: Cannot write the file ";
    error << nombre;
  }
  return ok;
}

const char* const kExtensiones[] = {"jpg", "jpeg", "jpe", nullptr};

}  // namespace

// The extern declaration in codecs_raster.h gives this const external linkage; without that
// include it would be local to this unit.
const TCodecRaster CodecJPEG = {"JPEG", kExtensiones, 1001, Lee, Guarda};
