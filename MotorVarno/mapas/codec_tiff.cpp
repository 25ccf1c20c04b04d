// TIFF images through libtiff: whole images read from memory and written at once, and very
// large ones written strip by strip.
#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/mapas/codecs_raster.h"

namespace {

// The last libtiff error of this thread, for the error texts.
thread_local char ultimo_error[256];

// libtiff passes the module name first, which is dropped; texts over 255 characters are cut.
void Error(const char*, const char* fmt, va_list ap) { std::vsnprintf(ultimo_error, sizeof ultimo_error, fmt, ap); }
void Aviso(const char*, const char*, va_list) {}

// The libtiff handlers are global to the process, while the text they fill is per thread, so
// simultaneous reads do not mix their messages.
void Manejadores() {
  TIFFSetErrorHandler(Error);
  TIFFSetWarningHandler(Aviso);
}

// A file held in memory (reading) or grown in memory (writing).
struct Memoria {
  // Non-null marks a read-only source, not owned; MLee and MEscribe choose their behaviour by it.
  const uint8_t* lee = nullptr;
  std::vector<uint8_t> escribe;
  // n is the logical size and pos the cursor that the read, write and seek callbacks share.
  int64_t n = 0, pos = 0;
};

tsize_t MLee(thandle_t h, tdata_t b, tsize_t s) {
  Memoria* m = static_cast<Memoria*>(h);
  // Returns a short count at the end: with n = 100 and pos = 90, a request for 32 gives 10.
  // libtiff treats the shortage as a read error.
  int64_t k = std::max<int64_t>(0, std::min<int64_t>(s, m->n - m->pos));
  if (m->lee)
    std::memcpy(b, m->lee + m->pos, (size_t)k);
  else
    std::memcpy(b, m->escribe.data() + m->pos, (size_t)k);
  m->pos += k;
  return (tsize_t)k;
}
tsize_t MEscribe(thandle_t h, tdata_t b, tsize_t s) {
  Memoria* m = static_cast<Memoria*>(h);
  if (m->lee) return 0;
  // Grows only when the write passes the end; a gap left by an earlier seek is filled with zeros
  // by resize.
  if (m->pos + s > (int64_t)m->escribe.size()) m->escribe.resize((size_t)(m->pos + s));
  std::memcpy(m->escribe.data() + m->pos, b, (size_t)s);
  m->pos += s;
  // libtiff goes back to patch offsets in the header, so an earlier write must not shrink the
  // size.
  m->n = std::max<int64_t>(m->n, m->pos);
  return s;
}
toff_t MBusca(thandle_t h, toff_t o, int w) {
  Memoria* m = static_cast<Memoria*>(h);
  // toff_t is unsigned; the cast to int64_t recovers a negative offset for the relative seeks.
  int64_t p = w == SEEK_SET ? (int64_t)o : w == SEEK_CUR ? m->pos + (int64_t)o : m->n + (int64_t)o;
  if (p < 0) return (toff_t)-1;
  m->pos = p;
  return (toff_t)p;
}
// Nothing to release: the Memoria lives on the caller's stack and its bytes are still needed after
// the close when writing.
int MCierra(thandle_t) { return 0; }
toff_t MTamanyo(thandle_t h) { return (toff_t) static_cast<Memoria*>(h)->n; }
// Answering 0 says that no mapping is available, so libtiff reads through MLee.
int MMapa(thandle_t, tdata_t*, toff_t*) { return 0; }
void MDesmapa(thandle_t, tdata_t, toff_t) {}

bool Lee(const uint8_t* datos, int64_t n, TDibIG& dib, DString& error) {
  Manejadores();
  ultimo_error[0] = 0;
  Memoria m;
  m.lee = datos;
  m.n = n;
  // The "m" in the mode turns off memory mapping.
  TIFF* t = TIFFClientOpen("memory", "rm", &m, MLee, MEscribe, MBusca, MCierra, MTamanyo, MMapa, MDesmapa);
  if (!t) {
    error = "Error reading TIFF: ";
    error << (ultimo_error[0] ? ultimo_error : "not a TIFF file");
    return false;
  }
  uint32_t w = 0, h = 0;
  uint16_t extra = 0, *tipos = nullptr;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetFieldDefaulted(t, TIFFTAG_EXTRASAMPLES, &extra, &tipos);
  // The sample kinds belong to the open directory: read them before the file is closed.
  const bool asociado = extra > 0 && tipos && tipos[0] == EXTRASAMPLE_ASSOCALPHA;
  // A missing size tag leaves its variable at 0, so this also catches headers without dimensions.
  // It comes before any allocation.
  if (w == 0 || h == 0 || w > (uint32_t)kMaxLadoRaster || h > (uint32_t)kMaxLadoRaster) {
    TIFFClose(t);
    error = "Error reading TIFF: image too large";
    return false;
  }
  // Any extra sample is taken as alpha; its kind only decides the premultiplied mark in the direct
  // path.
  bool alpha = extra > 0;
  if (!dib.Crea((int)w, -(int)h, alpha ? 32 : 24, 0, nullptr, false)) {
    TIFFClose(t);
    error = "Error reading TIFF: image too large";
    return false;
  }
  // 8-bit RGB(A) in strips is read row by row as stored; the general reader premultiplies
  // unassociated alpha, which would not give the file's own colours back.
  uint16_t bps = 0, spp = 0, foto = 0, plan = 0;
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bps);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &plan);
  TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &foto);
  uint16_t orientacion = ORIENTATION_TOPLEFT;
  TIFFGetFieldDefaulted(t, TIFFTAG_ORIENTATION, &orientacion);
  // The direct path needs one interleaved strip row to match one bitmap row. Tiles, separate
  // planes, palettes, other depths, other colour models and rotated images go to the general
  // reader.
  if (bps == 8 && foto == PHOTOMETRIC_RGB && plan == PLANARCONFIG_CONTIG && !TIFFIsTiled(t) &&
      orientacion == ORIENTATION_TOPLEFT && (spp == 3 || (spp == 4 && alpha))) {
    std::unique_ptr<uint8_t[]> fila(new uint8_t[(size_t)TIFFScanlineSize(t) + 8]);
    bool ok = true;
    for (uint32_t y = 0; y < h && ok; y++) {
      // Rows are asked for in rising order, as compressed strips can only be decoded forwards.
      ok = TIFFReadScanline(t, fila.get(), y, 0) >= 0;
      uint8_t* d = dib.GetBits() + (int64_t)y * dib.LineSizeBytes();
      for (uint32_t x = 0; x < w && ok; x++) {
        const uint8_t* s = fila.get() + (size_t)x * spp;
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        if (alpha) d[3] = s[3];
        d += alpha ? 4 : 3;
      }
    }
    // Closed before testing ok, so success and failure both release the handle.
    TIFFClose(t);
    if (!ok) {
      dib.Deletea();
      error = "Error reading TIFF: ";
      error << (ultimo_error[0] ? ultimo_error : "damaged data");
      return false;
    }
    // Only associated alpha has its colours already multiplied; unassociated alpha stays as
    // stored, without the mark.
    if (alpha && asociado) dib.premultiplicado = true;
    return true;
  }
  // Four bytes per pixel for the whole picture: 20000 x 20000 needs 1.6 GB. With nothrow, a failed
  // allocation becomes an ordinary read error.
  std::unique_ptr<uint32_t[]> rgba(new (std::nothrow) uint32_t[(size_t)w * h]);
  // The orientation argument makes libtiff deliver rows top-down whatever the file says. The final
  // 0 tells it to go on past damaged blocks where it can.
  bool ok = rgba && TIFFReadRGBAImageOriented(t, w, h, rgba.get(), ORIENTATION_TOPLEFT, 0);
  TIFFClose(t);
  if (!ok) {
    dib.Deletea();
    error = "Error reading TIFF: ";
    error << (ultimo_error[0] ? ultimo_error : "damaged data");
    return false;
  }
  int paso = alpha ? 4 : 3;
  for (uint32_t y = 0; y < h; y++) {
    uint8_t* d = dib.GetBits() + (int64_t)y * dib.LineSizeBytes();
    const uint32_t* s = rgba.get() + (size_t)y * w;
    for (uint32_t x = 0; x < w; x++, d += paso) {
      uint32_t v = s[x];
      // libtiff packs each pixel into a 32-bit word; its macros pick the channels out, to be
      // stored in the bitmap's order.
      d[0] = (uint8_t)TIFFGetB(v);
      d[1] = (uint8_t)TIFFGetG(v);
      d[2] = (uint8_t)TIFFGetR(v);
      if (alpha) d[3] = (uint8_t)TIFFGetA(v);
    }
  }
  // The general reader gives associated (premultiplied) alpha.
  if (alpha) dib.premultiplicado = true;
  return true;
}

// The header of an image of 24 bits (RGB), 32 (RGB and unassociated alpha) or a palette.
void Cabecera(TIFF* t, int w, int h, int bits, const uint32_t* paleta, int ncol) {
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, (uint32_t)w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, (uint32_t)h);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // Holds because Guarda and TEscritorTIFF::Filas both send the rows from top to bottom.
  TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
  if (bits <= 8) {
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, (uint16_t)bits);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, (uint16_t)1);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
    int n = 1 << bits;
    // The colour map must have exactly 2^bits entries per channel; those beyond ncol stay 0, which
    // is black.
    std::vector<uint16_t> r(n), g(n), b(n);
    for (int i = 0; i < n && i < ncol; i++) {
      uint32_t e = paleta[i];
      // Widens 8 bits to the 16 of a TIFF colour map over the full range: 255 * 257 = 65535 and
      // 128 * 257 = 32896.
      r[i] = (uint16_t)(((e >> 16) & 0xFF) * 257);
      g[i] = (uint16_t)(((e >> 8) & 0xFF) * 257);
      b[i] = (uint16_t)((e & 0xFF) * 257);
    }
    // libtiff copies the three arrays, so the vectors may end with this block.
    TIFFSetField(t, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
  } else {
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, (uint16_t)8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, (uint16_t)(bits == 32 ? 4 : 3));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    if (bits == 32) {
      uint16_t tipo = EXTRASAMPLE_UNASSALPHA;
      TIFFSetField(t, TIFFTAG_EXTRASAMPLES, (uint16_t)1, &tipo);
    }
  }
  // Comes last because the default strip height is worked out from the row size, which depends on
  // the width, depth and samples set above.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
}

// One bitmap row as the file's: red, green, blue (and alpha) from blue, green, red.
void FilaTIFF(const uint8_t* s, int w, int bits, uint8_t* d) {
  if (bits <= 8) {
    // Index rows are copied packed, without the bitmap's padding: 10 pixels of 1 bit take (10 + 7)
    // / 8 = 2 bytes.
    std::memcpy(d, s, (size_t)(((int64_t)w * bits + 7) / 8));
    return;
  }
  int paso = bits / 8;
  for (int x = 0; x < w; x++, s += paso, d += paso) {
    d[0] = s[2];
    d[1] = s[1];
    d[2] = s[0];
    if (paso == 4) d[3] = s[3];
  }
}

// A TIFF in memory, or a big one on disk ("w8" BigTIFF past 2 GB).
bool Guarda(const TDibIG& fuente, const TStringNomFitx& nombre, DString& error) {
  Manejadores();
  ultimo_error[0] = 0;
  TDibIG copia;
  const TDibIG* d = &fuente;
  int b = fuente.Bits_Per_Pixel();
  // Only depths of 1, 4 and 8 bits with a table are kept as palettes; 16 bits, missing tables and
  // odd depths become 24-bit.
  if (b == 16 || (b <= 8 && !fuente.GetPallete()) || (b <= 8 && b != 1 && b != 4 && b != 8)) {
    if (!copia.Asigna(fuente, false)) return false;
    copia.ConvertDIB_Bits(24, -1);
    d = &copia;
    b = copia.Bits_Per_Pixel();
  }
  Memoria m;
  TIFF* t = TIFFClientOpen("memory", "w", &m, MLee, MEscribe, MBusca, MCierra, MTamanyo, MMapa, MDesmapa);
  if (!t) return false;
  int w = d->Width(), h = d->AbsHeight();
  Cabecera(t, w, h, b, d->GetPallete(), d->GetNumColorsPallete());
  std::unique_ptr<uint8_t[]> fila(new uint8_t[(size_t)w * 4 + 8]);
  bool ok = true;
  for (int y = 0; y < h && ok; y++) {
    int f = d->Height() < 0 ? y : h - 1 - y;
    FilaTIFF(d->GetBits() + (int64_t)f * d->LineSizeBytes(), w, b, fila.get());
    ok = TIFFWriteScanline(t, fila.get(), (uint32_t)y, 0) >= 0;
  }
  // Closing flushes the last strip and writes the directory into m, so m.n and m.escribe are
  // complete only after this line.
  TIFFClose(t);
  if (ok) {
    TFicheroQRB fq;
    ok = fq.Abre(nombre, mfEscritura | mfBinario | mfTemporal) && fq.PonTokenBin(m.escribe.data(), (int)m.n);
    ok = fq.CierraEx(ok) && ok;
  }
  if (!ok) {
    error = "Error saving TIFF: ";
    // Without a libtiff message the failure came from the file itself, so its name is shown.
    error << (ultimo_error[0] ? ultimo_error : nombre.c_str());
  }
  return ok;
}

const char* const kExtensiones[] = {"tif", "tiff", nullptr};

}  // namespace

const TCodecRaster CodecTIFF = {"TIFF", kExtensiones, 1001, Lee, Guarda};

// ---------------------------------------------------------------------------------------------
// Stripes

TEscritorTIFF::~TEscritorTIFF() {
  DString e;
  // A writer still open here was never finished, so its temporary file is removed and the target
  // stays untouched.
  if (tif) Cierra(true, e);
  std::free(temporal);
  std::free(destino);
}

bool TEscritorTIFF::Crea(const TStringNomFitx& nombre, int w, int h, int b, const uint32_t* paleta, int ncol,
                         DString& error) {
  Manejadores();
  // A depth of 8 needs a palette, as there is no greyscale output.
  if (w <= 0 || h <= 0 || (b != 24 && b != 32 && !(b == 8 && paleta))) {
    error = "Error saving TIFF: unsupported image size or depth";
    return false;
  }
  // Written beside the target under a name of its own, renamed only when whole.
  std::string plantilla = std::string(nombre.c_str()) + ".XXXXXX";
  // mkstemp replaces the X's in place, so it needs a writable, zero-terminated copy. The file it
  // creates keeps the name reserved until TIFFOpen reopens it.
  std::vector<char> p(plantilla.begin(), plantilla.end());
  p.push_back(0);
  int fd = ::mkstemp(p.data());
  if (fd < 0) {
    error = "Error: Cannot create the file ";
    error << nombre;
    return false;
  }
  ::close(fd);
  temporal = strdup(p.data());
  destino = strdup(nombre.c_str());
  // Uncompressed size, computed in double to avoid int overflow. An image of 30000 x 30000 at 24
  // bits gives 2.7e9 and takes "w8", since classic TIFF offsets are 32-bit.
  double bytes = (double)w * h * (b / 8);
  tif = TIFFOpen(temporal, bytes > 2e9 ? "w8" : "w");
  if (!tif) {
    ::unlink(temporal);
    error = "Error: Cannot create the file ";
    error << nombre;
    return false;
  }
  ancho = w;
  alto = h;
  bits = b;
  fila = 0;
  Cabecera(static_cast<TIFF*>(tif), w, h, b, paleta, ncol);
  return true;
}

bool TEscritorTIFF::Filas(TDibIG& franja, DString& error) {
  if (!tif) return false;
  // Converts the caller's stripe in place; the check below then confirms that the conversion
  // reached the wanted depth.
  if (franja.Bits_Per_Pixel() != bits) franja.ConvertDIB_Bits(bits, -1);
  // Stripes may have any height as long as the total stays within alto: with 90 of 100 rows
  // written, a stripe of 11 is refused before any row goes out.
  if (franja.Width() != ancho || franja.Bits_Per_Pixel() != bits || fila + franja.AbsHeight() > alto) {
    error = "Error in stripe size";
    return false;
  }
  std::unique_ptr<uint8_t[]> f(new uint8_t[(size_t)ancho * 4 + 8]);
  int h = franja.AbsHeight();
  for (int y = 0; y < h; y++) {
    int s = franja.Height() < 0 ? y : h - 1 - y;
    FilaTIFF(franja.GetBits() + (int64_t)s * franja.LineSizeBytes(), ancho, bits, f.get());
    if (TIFFWriteScanline(static_cast<TIFF*>(tif), f.get(), (uint32_t)fila, 0) < 0) {
      error = "Error saving TIFF: ";
      error << ultimo_error;
      return false;
    }
    // Counts only rows that were accepted; it is both the next file row and what Cierra compares
    // with alto.
    fila++;
  }
  return true;
}

bool TEscritorTIFF::Cierra(bool parar, DString& error) {
  if (!tif) return false;
  TIFFClose(static_cast<TIFF*>(tif));
  // Cleared before the checks, so neither a second Cierra nor the destructor closes the handle
  // again.
  tif = nullptr;
  // An incomplete picture is deleted even when the caller did not ask to stop.
  if (parar || fila != alto) {
    ::unlink(temporal);
    error = parar ? "STOP" : "Error saving TIFF: the image has missing rows";
    return false;
  }
  // The temporary file sits in the target's folder, so rename replaces the old file in one step,
  // without copying.
  if (std::rename(temporal, destino) != 0) {
    ::unlink(temporal);
    error = "Error: Cannot write the file ";
    error << destino;
    return false;
  }
  return true;
}
