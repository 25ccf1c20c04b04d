// JPEG 2000 pictures through OpenJPEG: a zone is decoded at the coarsest resolution level that
// still gives a source pixel per output pixel, over the zone's area only; pictures are written
// in tiles of 512 x 512 as the rows arrive (one row of tiles is held at a time), lossless, or
// irreversibly at the compression ratio the host hands in the record's real value.
#include <openjpeg.h>

#include <algorithm>

#include "plugins/plugin_comun.h"

using namespace varno_plugin;

namespace {

// This is the largest tile side. Empieza lowers it to the longer side of a smaller picture, so 300
// x 200 is written with tiles of 300.
constexpr int kLadoTesela = 512;

// Holds the first error OpenJPEG reports. The codec keeps a raw pointer to it, so it has to stay
// in place for as long as the codec can report.
struct TMensajes {
  std::string texto;
};
void Recoge_Error(const char* msg, void* datos) {
  TMensajes* m = static_cast<TMensajes*>(datos);
  // Only the first message is kept, so errors that follow from it cannot hide the cause.
  if (!m || !msg || !m->texto.empty()) return;
  m->texto = msg;
  while (!m->texto.empty() && (m->texto.back() == '\n' || m->texto.back() == '\r')) m->texto.pop_back();
}
void Calla(const char*, void*) {}

// The codestream kind by the file's first bytes: a JP2 box file or a bare codestream.
bool Formato(const char* nombre, OPJ_CODEC_FORMAT& formato, std::string& error) {
  FILE* f = std::fopen(nombre, "rb");
  if (!f) {
    error = std::string("Error: File not found: ") + nombre;
    return false;
  }
  // The buffer starts as zeros and n tells how much of it is real; both tests check n first, so a
  // very short file is refused rather than matched.
  uint8_t b[12] = {};
  const size_t n = std::fread(b, 1, sizeof b, f);
  std::fclose(f);
  static const uint8_t jp2[12] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  static const uint8_t j2k[4] = {0xFF, 0x4F, 0xFF, 0x51};
  if (n == 12 && std::memcmp(b, jp2, 12) == 0) {
    formato = OPJ_CODEC_JP2;
    return true;
  }
  if (n >= 4 && std::memcmp(b, j2k, 4) == 0) {
    formato = OPJ_CODEC_J2K;
    return true;
  }
  error = "Error reading JPEG 2000: not a JPEG 2000 file";
  return false;
}

// One decoding of the file: codec, stream and the image header it read.
struct TLectura {
  opj_codec_t* codec = nullptr;
  opj_stream_t* stream = nullptr;
  opj_image_t* imagen = nullptr;
  TMensajes mensajes;
  // Each pointer stays null until its object exists, so a return at any stage frees just what was
  // created.
  ~TLectura() {
    if (imagen) opj_image_destroy(imagen);
    if (codec) opj_destroy_codec(codec);
    if (stream) opj_stream_destroy(stream);
  }
  // The library's own message wins; que is used when the library reported nothing.
  std::string Fallo(const char* que) const {
    return std::string("Error reading JPEG 2000: ") + (mensajes.texto.empty() ? que : mensajes.texto);
  }
};

// Shared by Abre, which asks for reduction 0, and Lee_Zona. On success the codec is set up and the
// header read, ready for a decode area; on failure error is filled and the destructor of l cleans
// up.
bool Cabecera(TLectura& l, const char* nombre, int reduccion, std::string& error) {
  OPJ_CODEC_FORMAT formato;
  if (!Formato(nombre, formato, error)) return false;
  l.stream = opj_stream_create_default_file_stream(nombre, OPJ_TRUE);
  l.codec = opj_create_decompress(formato);
  if (!l.stream || !l.codec) {
    error = "Error reading JPEG 2000: no decoder";
    return false;
  }
  // Handlers go in before the setup and the header read, so that a failure there already leaves
  // its text in l.mensajes.
  opj_set_error_handler(l.codec, Recoge_Error, &l.mensajes);
  opj_set_warning_handler(l.codec, Calla, nullptr);
  opj_set_info_handler(l.codec, Calla, nullptr);
  opj_dparameters_t p;
  opj_set_default_decoder_parameters(&p);
  // The number of finest resolution levels to discard, each one halving both sides: 3 gives a
  // picture at 1/8. The decoder takes it at setup, so it cannot be changed once the header is
  // read.
  p.cp_reduce = (OPJ_UINT32)reduccion;
  if (!opj_setup_decoder(l.codec, &p) || !opj_read_header(l.stream, l.codec, &l.imagen) || !l.imagen) {
    error = l.Fallo("damaged header");
    return false;
  }
  return true;
}

// What is remembered between opening and reading. No codec or file stays open: each zone reads the
// header again. niveles counts the full resolution too, so 6 levels allow 5 halvings.
struct TRaster {
  std::string fichero;
  int w = 0, h = 0, componentes = 3, niveles = 1;
};
TRegistro<TRaster> rasters;

// Size and layout of the picture; the first component's resolution levels bound the zoom.
bool Abre(const char* nombre, TRaster& r, std::string& error) {
  TLectura l;
  if (!Cabecera(l, nombre, 0, error)) return false;
  const opj_image_t& im = *l.imagen;
  // The picture is a rectangle on the reference grid that need not start at 0. The subtraction is
  // done in 64 bits, so an end before the start comes out negative and is refused below.
  const int64_t w = (int64_t)im.x1 - im.x0, h = (int64_t)im.y1 - im.y0;
  if (w <= 0 || h <= 0 || w > kMaxLado || h > kMaxLado || im.numcomps < 1 || im.numcomps > 4 || !im.comps) {
    error = "Error reading JPEG 2000: unsupported picture size or layout";
    return false;
  }
  // A picture far larger than its file could hold is refused before anything is decoded.
  FILE* f = std::fopen(nombre, "rb");
  // If the file cannot be opened or sought, this stays 0 and only the fixed allowance of 4194304
  // samples applies.
  long bytes = 0;
  if (f && std::fseek(f, 0, SEEK_END) == 0) bytes = std::ftell(f);
  if (f) std::fclose(f);
  // A file of 100000 bytes may hold up to 4194304 + 409600000 = 413794304 samples: 11000 x 11000
  // with 3 components (363 million) passes and 12000 x 12000 (432 million) does not. Doubles keep
  // the products from overflowing.
  if ((double)w * (double)h * im.numcomps > (double)(1 << 22) + (double)bytes * 4096.0) {
    error = "Error reading JPEG 2000: the picture is too large for its file";
    return false;
  }
  // Lee_Zona uses one column and row pair for all the components, which needs them all on the same
  // grid. The limit of 16 bits also keeps the arithmetic of Muestra within an int.
  for (OPJ_UINT32 c = 0; c < im.numcomps; c++)
    if (im.comps[c].prec < 1 || im.comps[c].prec > 16 || im.comps[c].dx != 1 || im.comps[c].dy != 1) {
      error = "Error reading JPEG 2000: subsampled or deep components are not read";
      return false;
    }
  r.fichero = nombre;
  r.w = (int)w;
  r.h = (int)h;
  r.componentes = (int)im.numcomps;
  opj_codestream_info_v2_t* info = opj_get_cstr_info(l.codec);
  // Without codestream information a single level is assumed, so zones are then decoded at full
  // size.
  r.niveles = info ? (int)info->m_default_tile_info.tccp_info[0].numresolutions : 1;
  // The information belongs to the caller and has to be released here.
  if (info) opj_destroy_cstr_info(&info);
  if (r.niveles < 1) r.niveles = 1;
  return true;
}

// Brings a sample of 1 to 16 bits to 0..255. A 12-bit 4095 is shifted by 4 to 255; a 4-bit 7 is
// stretched to 7 * 255 / 15 = 119, so that the highest value of a shallow component becomes full
// white.
uint8_t Muestra(const opj_image_comp_t& c, int x, int y) {
  int v = c.data[(size_t)y * c.w + (size_t)x];
  // Signed samples are centred on zero; with 8 bits, -128 becomes 0 and 127 becomes 255.
  if (c.sgnd) v += 1 << (c.prec - 1);
  if (c.prec > 8) v >>= (c.prec - 8);
  else if (c.prec < 8) v = v * 255 / ((1 << c.prec) - 1);
  // Clamping keeps a value outside the nominal range from wrapping round in the cast.
  return (uint8_t)std::max(0, std::min(255, v));
}

// The zone [izq, der) x [arr, aba) of the picture decoded at 2^-reduccion, then sampled into
// the host's rows (blue, green, red, and alpha with 4 bytes per pixel).
bool Lee_Zona(const TRaster& r, const TMuestreo& m, int izq, int der, int arr, int aba, int reduccion,
              uint8_t* salida, int bytes_fila, int paso_salida, std::string& error) {
  TLectura l;
  if (!Cabecera(l, r.fichero.c_str(), reduccion, error)) return false;
  const opj_image_t& im = *l.imagen;
  // The column and row lists in m were made for the size stored at opening, so a file replaced
  // since then is refused.
  if ((int64_t)im.x1 - im.x0 != r.w || (int64_t)im.y1 - im.y0 != r.h || (int)im.numcomps != r.componentes) {
    error = "Error reading JPEG 2000: the file changed";
    return false;
  }
  izq = std::max(0, izq), arr = std::max(0, arr), der = std::min(r.w, der), aba = std::min(r.h, aba);
  // A zone wholly outside the picture is not an error: the host gets rows of zeros.
  if (der <= izq || aba <= arr) {
    for (size_t j = 0; j < m.filas.size(); j++) std::memset(salida + (size_t)bytes_fila * j, 0, (size_t)bytes_fila);
    return true;
  }
  // The area is given at full resolution on the reference grid, hence the added origin, even when
  // cp_reduce is not 0. It has to be set after the header is read and before decoding.
  if (!opj_set_decode_area(l.codec, l.imagen, (OPJ_INT32)(im.x0 + izq), (OPJ_INT32)(im.y0 + arr),
                           (OPJ_INT32)(im.x0 + der), (OPJ_INT32)(im.y0 + aba)) ||
      !opj_decode(l.codec, l.stream, l.imagen) || !opj_end_decompress(l.codec, l.stream)) {
    error = l.Fallo("damaged data");
    return false;
  }
  const int nc = r.componentes;
  // Success from the decoder is not taken as proof of pixels: a component without data would make
  // Muestra read through a null pointer.
  for (int c = 0; c < nc; c++)
    if (!im.comps[c].data || im.comps[c].w == 0 || im.comps[c].h == 0) {
      error = l.Fallo("no pixels decoded");
      return false;
    }
  // The decoded area starts at the reduced coordinates of its first column and row.
  const opj_image_comp_t& c0 = im.comps[0];
  const int64_t x_base = c0.x0, y_base = c0.y0;
  for (size_t j = 0; j < m.filas.size(); j++) {
    uint8_t* d = salida + (size_t)bytes_fila * j;
    const int y = m.filas[j];
    // Rows outside the clamped zone, negative ones included, are cleared. With alpha, zeros also
    // mean transparent.
    if (y < arr || y >= aba) {
      std::memset(d, 0, (size_t)bytes_fila);
      continue;
    }
    const int yr = (int)std::min<int64_t>(c0.h - 1, std::max<int64_t>(0, ((int64_t)im.y0 + y) / (1 << reduccion) - y_base));
    for (size_t i = 0; i < m.cols.size(); i++, d += paso_salida) {
      const int x = m.cols[i];
      if (x < izq || x >= der) {
        std::memset(d, 0, (size_t)paso_salida);
        continue;
      }
      const int xr =
          (int)std::min<int64_t>(c0.w - 1, std::max<int64_t>(0, ((int64_t)im.x0 + x) / (1 << reduccion) - x_base));
      const uint8_t r0 = Muestra(im.comps[0], xr, yr);
      // With one or two components the first is grey and is repeated in the three colours.
      const uint8_t g = nc >= 3 ? Muestra(im.comps[1], xr, yr) : r0;
      const uint8_t b = nc >= 3 ? Muestra(im.comps[2], xr, yr) : r0;
      d[0] = b, d[1] = g, d[2] = r0;
      // Alpha is the fourth component of four or the second of two; otherwise the pixel is opaque.
      // The fourth byte is written only when the output has room for it.
      if (paso_salida == 4) d[3] = nc == 4 ? Muestra(im.comps[3], xr, yr) : (nc == 2 ? Muestra(im.comps[1], xr, yr) : 255);
    }
  }
  return true;
}

// ------------------------------------------------------------------ writing

struct TEscritura {
  TFicheroNuevo fichero;
  opj_codec_t* codec = nullptr;
  opj_stream_t* stream = nullptr;
  opj_image_t* imagen = nullptr;
  TMensajes mensajes;
  // fila is the picture row about to be stored, while escritas moves on by whole rows of tiles;
  // their difference is the position inside banda.
  int w = 0, h = 0, fila = 0, componentes = 3;
  int tesela = kLadoTesela;
  int escritas = 0;  // rows already handed to the encoder as whole tile rows
  std::vector<uint8_t> banda;  // one row of tiles, pixel-interleaved RGB(A)
  std::vector<uint8_t> plano;  // one tile, component after component
  std::vector<uint8_t> bgr;    // one host row
  // An abandoned writing ends here too. Null pointers mark what was never created or was already
  // released on closing.
  ~TEscritura() {
    if (codec) opj_destroy_codec(codec);
    if (stream) opj_stream_destroy(stream);
    if (imagen) opj_image_destroy(imagen);
  }
  // The last row of tiles may be shorter: a height of 1100 gives 512, 512 and 76.
  int Filas_Banda() const { return std::min(tesela, h - escritas); }
};
TRegistro<TEscritura> escrituras;

bool Empieza(TEscritura& e, const std::string& nombre, double ratio) {
  // The kind comes from the final name, because the data goes to a temporary file. Only .j2k or
  // .J2K gives a bare codestream; other endings get the JP2 container.
  const bool j2k = nombre.size() > 4 && (nombre.compare(nombre.size() - 4, 4, ".j2k") == 0 ||
                                         nombre.compare(nombre.size() - 4, 4, ".J2K") == 0);
  e.codec = opj_create_compress(j2k ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
  if (!e.codec) return false;
  opj_set_error_handler(e.codec, Recoge_Error, &e.mensajes);
  opj_set_warning_handler(e.codec, Calla, nullptr);
  opj_set_info_handler(e.codec, Calla, nullptr);
  opj_cparameters_t p;
  opj_set_default_encoder_parameters(&p);
  // One quality layer, with its size governed by the rate in tcp_rates[0], where 0 means no limit.
  // A ratio of 10 asks for about a tenth of the raw size.
  p.tcp_numlayers = 1;
  p.cp_disto_alloc = 1;
  // A ratio above 1 is lossy (the 9-7 wavelet); 1 or less keeps every pixel.
  p.tcp_rates[0] = ratio > 1 ? (float)ratio : 0;
  p.irreversible = ratio > 1 ? 1 : 0;
  // A 2000 x 100 picture keeps tiles of 512; a 300 x 200 one becomes a single tile.
  e.tesela = std::min(kLadoTesela, std::max(e.w, e.h));
  p.tile_size_on = OPJ_TRUE;
  p.cp_tdx = e.tesela;
  p.cp_tdy = e.tesela;
  // Every resolution level must keep a pixel of the smallest side of the picture and a tile.
  int lado = std::min(std::min(e.w, e.h), e.tesela), niveles = 1;
  while (niveles < 6 && (lado >> niveles) >= 1) niveles++;
  // A shortest side of 5 gives 3 levels (5, 2, 1) and one of 1 gives a single level; from 32 up,
  // the count stops at 6.
  p.numresolution = niveles;
  std::vector<opj_image_cmptparm_t> cp((size_t)e.componentes);
  for (auto& c : cp) {
    std::memset(&c, 0, sizeof c);
    c.dx = c.dy = 1;
    c.w = (OPJ_UINT32)e.w;
    c.h = (OPJ_UINT32)e.h;
    c.prec = 8;
    c.sgnd = 0;
  }
  // This call makes the image description without sample buffers; the pixels arrive later through
  // opj_write_tile.
  e.imagen = opj_image_tile_create((OPJ_UINT32)e.componentes, cp.data(), OPJ_CLRSPC_SRGB);
  if (!e.imagen) return false;
  e.imagen->x0 = e.imagen->y0 = 0;
  // The extent has to be set before opj_setup_encoder, which derives the tile grid from it.
  e.imagen->x1 = (OPJ_UINT32)e.w;
  e.imagen->y1 = (OPJ_UINT32)e.h;
  // Marks the fourth component as opacity, so it is not taken for one more colour.
  if (e.componentes == 4) e.imagen->comps[3].alpha = 1;
  e.stream = opj_stream_create_default_file_stream(e.fichero.temporal.c_str(), OPJ_FALSE);
  if (!e.stream || !opj_setup_encoder(e.codec, &p, e.imagen) || !opj_start_compress(e.codec, e.imagen, e.stream))
    return false;
  // Both buffers have the size of full tiles; the last row and column use just a part of them.
  e.banda.assign((size_t)e.w * e.tesela * e.componentes, 0);
  e.plano.assign((size_t)e.tesela * e.tesela * e.componentes, 0);
  e.bgr.assign((size_t)e.w * 4, 0);
  return true;
}

// The held row of tiles goes to the encoder, tile by tile from the left.
bool Escribe_Banda(TEscritura& e) {
  const int th = e.Filas_Banda();
  // Rounded up, so a partial column counts: a width of 1100 gives (1100 + 511) / 512 = 3.
  const int columnas = (e.w + e.tesela - 1) / e.tesela;
  // The division is exact, since each band before the last has the full tile height.
  const int fila_teselas = e.escritas / e.tesela;
  const int nc = e.componentes;
  for (int t = 0; t < columnas; t++) {
    const int x0 = t * e.tesela, tw = std::min(e.tesela, e.w - x0);
    uint8_t* d = e.plano.data();
    // The encoder wants a tile as whole component planes with no padding, while banda interleaves
    // them; s steps nc bytes to stay on one component.
    for (int c = 0; c < nc; c++)
      for (int y = 0; y < th; y++) {
        const uint8_t* s = e.banda.data() + ((size_t)y * e.w + x0) * nc + c;
        for (int x = 0; x < tw; x++, s += nc) *d++ = *s;
      }
    // Tiles are numbered by rows from the top left: with 3 columns, the second tile of the second
    // row is 1 * 3 + 1 = 4.
    const OPJ_UINT32 indice = (OPJ_UINT32)(fila_teselas * columnas + t);
    if (!opj_write_tile(e.codec, indice, e.plano.data(), (OPJ_UINT32)(tw * th * nc), e.stream)) return false;
  }
  // Counted only once all the tiles of the band are accepted, so after a failure the total never
  // reaches h and closing reports it.
  e.escritas += th;
  return true;
}

// One host row (k of its batch) into the held row of tiles, red first.
bool Anyade_Fila(TEscritura& e, const TDatosSaveDibPlugIn* s, const TDatosLineasPlugIn* l, int k, std::string& fallo) {
  const int bytes = e.componentes == 4 ? 4 : 3;
  if (!Fila_BGR(l, s->paleta, s->ncolores, k, bytes, e.bgr.data())) return false;
  // Position inside the band: picture row 600 with 512 already written goes to row 88.
  uint8_t* d = e.banda.data() + (size_t)(e.fila - e.escritas) * e.w * e.componentes;
  for (int x = 0; x < e.w; x++) {
    const uint8_t* p = e.bgr.data() + (size_t)x * bytes;
    d[0] = p[2], d[1] = p[1], d[2] = p[0];
    if (e.componentes == 4) d[3] = p[3];
    d += e.componentes;
  }
  // fila still names the row just copied, hence the + 1. With a height of 1100 the band is sent
  // after rows 511, 1023 and 1099, so nothing is left to flush on closing.
  if (e.fila + 1 - e.escritas == e.Filas_Banda() && !Escribe_Banda(e)) {
    fallo = e.mensajes.texto;
    return false;
  }
  return true;
}

}  // namespace

extern "C" {

VARNO_PLUGIN_ENTRADAS_COMUNES("JPEG 2000 1.0")

const char* VarnoPlugIn_GetTipoArchivos(void) { return "1001|JPEG 2000 image|jp2|1001|JPEG 2000 codestream|j2k"; }

bool VarnoPlugIn_Abre_Raster(const char* fichero, TDatosDibPlugIn* d, TStringPlugIn* error) {
  return Abre_Raster_Registrado(rasters, fichero, d, error, Abre, [&](const TRaster& r) {
    Describe_Raster(d, r.w, r.h, r.componentes == 4 || r.componentes == 2 ? 32 : 24);
  });
}

int32_t VarnoPlugIn_Abre_Zona(TDatosDibPlugIn* d, int32_t izq, int32_t der, int32_t arr, int32_t aba, int32_t* ancho,
                              int32_t* alto, TDatosZonaPlugIn* z, TStringPlugIn* error,
                              TMonitorProcessPlugIn_KK*) {
  return Abre_Zona_Registrada(
      rasters, d, izq, der, arr, aba, ancho, alto, z, error,
      [](const TRaster& r) { return r.componentes == 4 || r.componentes == 2 ? 32 : 24; },
      [&](const TRaster& r, uint8_t* filas, int bytes_fila, int paso, std::string& e) {
        TMuestreo m;
        if (!m.Prepara(izq, der, arr, aba, *ancho, *alto, r.w, r.h)) return false;
        // The limit is the strongest reduction the file offers: 6 levels give 1 << 5 = 32.
        const int escala = Reduccion(der - izq, aba - arr, *ancho, *alto, 1 << (r.niveles - 1));
        // Turns the scale into a count of halvings, rounding down: a scale of 5 gives 2, that is
        // 1/4, and a scale of 1 gives 0.
        int reduccion = 0;
        while ((1 << (reduccion + 1)) <= escala) reduccion++;
        return Lee_Zona(r, m, izq, der, arr, aba, reduccion, filas, bytes_fila, paso, e);
      });
}

void VarnoPlugIn_Cierra_Raster(TDatosDibPlugIn* d) { rasters.Quita(d); }

bool VarnoPlugIn_Save_Raster_Create(const char* fichero, TDatosSaveDibPlugIn* s, TStringPlugIn* error) {
  std::shared_ptr<TEscritura> e = Nueva_Escritura<TEscritura>(s, error);
  if (!e) return false;
  e->componentes = s->bits_plugin == 32 ? 4 : 3;
  // Tells the host the depth of the rows to send: anything but 32 bits becomes 24.
  s->bits_plugin = e->componentes == 4 ? 32 : 24;
  if (!e->fichero.Prepara(fichero)) return No_Se_Crea(error, fichero);
  if (!Empieza(*e, e->fichero.destino, s->real)) {
    Error(error, std::string("Error saving JPEG 2000: ") +
                     (e->mensajes.texto.empty() ? "the encoder could not start" : e->mensajes.texto));
    e->fichero.Termina(false);
    return false;
  }
  // Registered last, so a failed start leaves no entry for AddLines or Close to find.
  escrituras.Pon(s, e);
  return true;
}

bool VarnoPlugIn_Save_Raster_AddLines(TDatosSaveDibPlugIn* s, TDatosLineasPlugIn* l, TMonitorProcessPlugIn_KK*,
                                      TStringPlugIn* error) {
  return Anyade_Filas(escrituras, s, l, "JPEG 2000", error,
                      [&](TEscritura& e, int k, std::string& fallo) { return Anyade_Fila(e, s, l, k, fallo); });
}

bool VarnoPlugIn_Save_Raster_Close(TDatosSaveDibPlugIn* s, bool cancelar, TMonitorProcessPlugIn_KK*,
                                   TStringPlugIn* error) {
  // Finishing needs all the rows encoded, so a writing closed too early counts as failed instead
  // of leaving a truncated picture.
  return Cierra_Escritura(
      escrituras, s, cancelar, "JPEG 2000", error,
      [](TEscritura& e) { return e.escritas == e.h && opj_end_compress(e.codec, e.stream); },
      [](TEscritura& e) {
        // The stream flushes and closes the file when it goes.
        opj_stream_destroy(e.stream);
        // Cleared so that the destructor does not release the stream a second time.
        e.stream = nullptr;
        return true;
      });
}

}  // extern "C"
