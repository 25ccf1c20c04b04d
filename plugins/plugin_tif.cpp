// TIFF pictures through libtiff: a zone decodes only the tiles or strips it covers, from the
// overview whose scale suits it best; GeoTIFFs on WGS 84 degrees or UTM hand their calibration
// to the host as IMP2 text (libgeotiff). Written as 8-bit palette, RGB or RGBA in deflated
// strips (BigTIFF past 2 GB).
#include <geo_normalize.h>
#include <geotiff.h>
#include <geovalues.h>
#include <tiffio.h>
#include <xtiffio.h>

#include <cmath>

#include "plugins/plugin_comun.h"

using namespace varno_plugin;

namespace {

// The last libtiff message of this thread.
thread_local char ultimo_error[256];

void Maneja_Error(const char* modulo, const char* fmt, va_list ap) {
  std::vsnprintf(ultimo_error, sizeof ultimo_error, fmt, ap);
}
void Maneja_Aviso(const char*, const char*, va_list) {}

void Manejadores() {
  static std::once_flag una;
  std::call_once(una, [] {
    TIFFSetErrorHandler(Maneja_Error);
    TIFFSetWarningHandler(Maneja_Aviso);
  });
}

// libtiff outlives this module: when the module is unloaded its handlers are taken back, or
// the next picture opened by a module loaded later would call into unmapped code.
__attribute__((destructor)) void Quita_Manejadores() {
  TIFFErrorHandler e = TIFFSetErrorHandler(nullptr);
  if (e != Maneja_Error) TIFFSetErrorHandler(e);
  TIFFErrorHandler w = TIFFSetWarningHandler(nullptr);
  if (w != Maneja_Aviso) TIFFSetWarningHandler(w);
}

std::string Texto_Error(const char* defecto) {
  return std::string("Error reading TIFF: ") + (ultimo_error[0] ? ultimo_error : defecto);
}

// Blocks decoded larger than this are refused: a picture stored as one huge strip.
constexpr uint64_t kMaxBloque = (uint64_t)1 << 29;

// One directory of the file: the picture itself or one of its reduced copies.
struct TNivel {
  tdir_t dir = 0;
  int w = 0, h = 0;
  bool tiled = false;
  int bw = 0, bh = 0;  // tile, or strip (full width, rows per strip)
  bool directo = false;  // 8-bit samples decoded here; the rest through libtiff's RGBA reader
  uint16_t spp = 1, foto = 0, extra = 0;
  bool asociado = false;
  std::vector<uint32_t> paleta;  // directo palette pictures
};

struct TRaster {
  std::mutex m;  // one TIFF handle: zones of one raster one at a time
  TIFF* t = nullptr;
  std::vector<TNivel> niveles;  // [0] the picture, then the overviews
  bool alpha = false;
  tdir_t actual = 0;
  ~TRaster() {
    if (t) TIFFClose(t);
  }
};
TRegistro<TRaster> rasters;

// A 16-bit colour-map value to 8 bits, as other readers of the format take it (257 per step).
uint32_t Ocho(uint16_t v) { return v / 257u; }

bool Lee_Nivel(TIFF* t, TNivel& n) {
  uint32_t w = 0, h = 0;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  if (w == 0 || h == 0 || w > (uint32_t)kMaxLado || h > (uint32_t)kMaxLado) return false;
  n.w = (int)w;
  n.h = (int)h;
  n.tiled = TIFFIsTiled(t);
  if (n.tiled) {
    uint32_t tw = 0, th = 0;
    TIFFGetField(t, TIFFTAG_TILEWIDTH, &tw);
    TIFFGetField(t, TIFFTAG_TILELENGTH, &th);
    if (tw == 0 || th == 0 || tw > (uint32_t)kMaxLado || th > (uint32_t)kMaxLado) return false;
    n.bw = (int)tw;
    n.bh = (int)th;
  } else {
    uint32_t rps = 0;
    TIFFGetFieldDefaulted(t, TIFFTAG_ROWSPERSTRIP, &rps);
    n.bw = n.w;
    n.bh = (int)std::min<uint32_t>(std::max<uint32_t>(rps, 1), h);
  }
  if ((uint64_t)n.bw * (uint64_t)n.bh * 4 > kMaxBloque) return false;
  uint16_t bps = 0, plan = 0, orientacion = ORIENTATION_TOPLEFT, comp = 0;
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bps);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &n.spp);
  TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &plan);
  TIFFGetFieldDefaulted(t, TIFFTAG_ORIENTATION, &orientacion);
  TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &comp);
  // The library decodes a whole block before any pixel comes out: its size counts every
  // sample a pixel claims (thousands in a damaged file), not only the four kept.
  const tmsize_t bloque = n.tiled ? TIFFTileSize(t) : TIFFStripSize(t);
  if (bloque <= 0 || (uint64_t)bloque > kMaxBloque) return false;
  if (!TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &n.foto)) n.foto = n.spp >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
  uint16_t nextra = 0;
  uint16_t* tipos = nullptr;
  if (TIFFGetField(t, TIFFTAG_EXTRASAMPLES, &nextra, &tipos) && nextra > 0 && tipos) {
    n.extra = nextra;
    n.asociado = tipos[0] == EXTRASAMPLE_ASSOCALPHA;
  }
  const bool formas = plan == PLANARCONFIG_CONTIG && orientacion == ORIENTATION_TOPLEFT && bps == 8;
  if (formas && n.foto == PHOTOMETRIC_RGB && (n.spp == 3 || n.spp == 4) && comp != COMPRESSION_OJPEG) {
    n.directo = true;
  } else if (formas && n.foto == PHOTOMETRIC_MINISBLACK && (n.spp == 1 || n.spp == 2)) {
    n.directo = true;
  } else if (formas && n.foto == PHOTOMETRIC_PALETTE && n.spp == 1) {
    uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
    if (TIFFGetField(t, TIFFTAG_COLORMAP, &r, &g, &b) && r && g && b) {
      n.directo = true;
      n.paleta.resize(256);
      for (int i = 0; i < 256; i++)
        n.paleta[(size_t)i] = 0xFF000000u | Ocho(r[i]) << 16 | Ocho(g[i]) << 8 | Ocho(b[i]);
    }
  }
  if (!n.directo) {
    char e[1024] = "";
    if (!TIFFRGBAImageOK(t, e)) {
      std::snprintf(ultimo_error, sizeof ultimo_error, "%s", e);
      return false;
    }
  }
  return true;
}

bool Con_Alpha(const TNivel& n) {
  if (n.foto == PHOTOMETRIC_RGB) return n.spp >= 4 && n.extra > 0;
  if (n.foto == PHOTOMETRIC_MINISBLACK || n.foto == PHOTOMETRIC_MINISWHITE) return n.spp >= 2 && n.extra > 0;
  return n.extra > 0;
}

bool Abre(const char* nombre, TRaster& r, std::string& error) {
  Manejadores();
  ultimo_error[0] = 0;
  r.t = TIFFOpen(nombre, "r");
  if (!r.t) {
    error = Texto_Error("cannot open the file");
    return false;
  }
  TNivel base;
  base.dir = 0;
  if (!Lee_Nivel(r.t, base)) {
    error = Texto_Error("unsupported picture");
    return false;
  }
  r.niveles.push_back(base);
  r.alpha = Con_Alpha(base);
  // The reduced copies stored after the picture, smallest last.
  for (tdir_t d = 1; d < 64 && TIFFSetDirectory(r.t, d); d++) {
    uint32_t tipo = 0;
    TIFFGetFieldDefaulted(r.t, TIFFTAG_SUBFILETYPE, &tipo);
    TNivel n;
    n.dir = d;
    if (!(tipo & FILETYPE_REDUCEDIMAGE) || !Lee_Nivel(r.t, n)) continue;
    if (n.w >= r.niveles.back().w || n.h >= r.niveles.back().h || Con_Alpha(n) != r.alpha) continue;
    r.niveles.push_back(n);
  }
  ultimo_error[0] = 0;
  TIFFSetDirectory(r.t, 0);
  r.actual = 0;
  return true;
}

// A block (tile or strip) of the current directory as blue, green, red, alpha, straight alpha.
bool Decodifica(TIFF* t, const TNivel& n, int bx, int by, std::vector<uint8_t>& sal) {
  const int x0 = bx * n.bw, y0 = by * n.bh;
  const int filas = std::min(n.bh, n.h - y0);
  sal.assign((size_t)n.bw * n.bh * 4, 0);
  if (n.directo) {
    tmsize_t tam = n.tiled ? TIFFTileSize(t) : TIFFStripSize(t);
    if (tam <= 0 || (uint64_t)tam > kMaxBloque) return false;
    std::vector<uint8_t> crudo((size_t)tam);
    tmsize_t leido = n.tiled ? TIFFReadEncodedTile(t, TIFFComputeTile(t, (uint32_t)x0, (uint32_t)y0, 0, 0),
                                                   crudo.data(), tam)
                             : TIFFReadEncodedStrip(t, TIFFComputeStrip(t, (uint32_t)y0, 0), crudo.data(), tam);
    if (leido < 0) return false;
    const size_t paso = (size_t)n.bw * n.spp;
    for (int y = 0; y < filas; y++) {
      const uint8_t* s = crudo.data() + paso * y;
      if ((size_t)leido < paso * (y + 1)) break;
      uint8_t* d = sal.data() + (size_t)n.bw * 4 * y;
      for (int x = 0; x < n.bw; x++, s += n.spp, d += 4) {
        if (n.foto == PHOTOMETRIC_RGB) {
          d[0] = s[2], d[1] = s[1], d[2] = s[0], d[3] = n.spp >= 4 ? s[3] : 255;
        } else if (n.foto == PHOTOMETRIC_MINISBLACK) {
          d[0] = d[1] = d[2] = s[0];
          d[3] = n.spp >= 2 ? s[1] : 255;
        } else {
          uint32_t c = n.paleta[s[0]];
          d[0] = (uint8_t)c, d[1] = (uint8_t)(c >> 8), d[2] = (uint8_t)(c >> 16), d[3] = 255;
        }
        if (n.asociado && d[3] > 0 && d[3] < 255)
          for (int k = 0; k < 3; k++) d[k] = (uint8_t)std::min(255, (d[k] * 255 + d[3] / 2) / d[3]);
      }
    }
    return true;
  }
  std::vector<uint32_t> rgba((size_t)n.bw * n.bh);
  if (n.tiled ? !TIFFReadRGBATile(t, (uint32_t)x0, (uint32_t)y0, rgba.data())
              : !TIFFReadRGBAStrip(t, (uint32_t)y0, rgba.data()))
    return false;
  for (int y = 0; y < filas; y++) {
    // Bottom-up in the raster: a tile from its full height, a strip from the rows it holds.
    const int r = n.tiled ? n.bh - 1 - y : filas - 1 - y;
    const uint32_t* s = rgba.data() + (size_t)n.bw * r;
    uint8_t* d = sal.data() + (size_t)n.bw * 4 * y;
    for (int x = 0; x < n.bw; x++, d += 4) {
      uint32_t v = s[x];
      d[0] = (uint8_t)TIFFGetB(v), d[1] = (uint8_t)TIFFGetG(v), d[2] = (uint8_t)TIFFGetR(v), d[3] = (uint8_t)TIFFGetA(v);
      // The RGBA reader premultiplies.
      if (d[3] > 0 && d[3] < 255)
        for (int k = 0; k < 3; k++) d[k] = (uint8_t)std::min(255, (d[k] * 255 + d[3] / 2) / d[3]);
    }
  }
  return true;
}

bool Lee_Zona(TRaster& r, int izq, int der, int arr, int aba, int ancho, int alto, uint8_t* salida, int bytes_fila,
              TMonitorProcessPlugIn_KK* monitor, std::string& error) {
  std::lock_guard<std::mutex> l(r.m);
  ultimo_error[0] = 0;
  // The smallest copy that still gives one pixel per output pixel.
  const TNivel* n = &r.niveles[0];
  for (const TNivel& c : r.niveles) {
    const double fx = (double)c.w / r.niveles[0].w, fy = (double)c.h / r.niveles[0].h;
    if ((der - izq) * fx >= ancho && (aba - arr) * fy >= alto) n = &c;
  }
  if (r.actual != n->dir) {
    if (!TIFFSetDirectory(r.t, n->dir)) {
      error = Texto_Error("cannot read the overview");
      return false;
    }
    r.actual = n->dir;
  }
  TMuestreo m;
  const TNivel& b = r.niveles[0];
  if (!m.Prepara(izq, der, arr, aba, ancho, alto, b.w, b.h)) {
    error = "Error: bad zone";
    return false;
  }
  // Source pixels of the picture to pixels of the copy.
  for (int& x : m.cols)
    if (x >= 0) x = (int)std::min<int64_t>((int64_t)x * n->w / b.w, n->w - 1);
  for (int& y : m.filas)
    if (y >= 0) y = (int)std::min<int64_t>((int64_t)y * n->h / b.h, n->h - 1);
  const int paso = r.alpha ? 4 : 3;
  std::map<int, std::vector<uint8_t>> bloques;  // of the current block row, by block column
  int fila_bloques = -1;
  for (size_t j = 0; j < m.filas.size(); j++) {
    uint8_t* d = salida + (size_t)bytes_fila * j;
    const int y = m.filas[j];
    if (y < 0) {
      std::memset(d, 0, (size_t)bytes_fila);
      continue;
    }
    if (y / n->bh != fila_bloques) {
      bloques.clear();
      fila_bloques = y / n->bh;
    }
    const int yb = y % n->bh;
    for (size_t i = 0; i < m.cols.size(); i++, d += paso) {
      const int x = m.cols[i];
      if (x < 0) {
        std::memset(d, 0, (size_t)paso);
        continue;
      }
      const int bx = x / n->bw;
      auto it = bloques.find(bx);
      if (it == bloques.end()) {
        it = bloques.emplace(bx, std::vector<uint8_t>()).first;
        if (!Decodifica(r.t, *n, bx, fila_bloques, it->second)) {
          error = Texto_Error("damaged data");
          return false;
        }
      }
      std::memcpy(d, it->second.data() + ((size_t)yb * n->bw + (x - bx * n->bw)) * 4, (size_t)paso);
    }
    if ((j & 63) == 63 && Parar(monitor)) {
      error = "STOP";
      return false;
    }
  }
  return true;
}

// ------------------------------------------------------------------ calibration

std::string Numero(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.8f", v);
  return b;
}

// Half the Earth's circumference: no UTM easting or northing of a real picture lies beyond.
const double kMaxMetrosUTM = 2.0e7;

// The IMP2 calibration of a GeoTIFF on WGS 84: its four corners in degrees or in UTM.
bool Calibracion(const char* nombre, std::string& texto, std::string& error) {
  Manejadores();
  TIFF* t = XTIFFOpen(nombre, "r");
  if (!t) {
    error = Texto_Error("cannot open the file");
    return false;
  }
  uint32_t w = 0, h = 0;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  GTIF* g = GTIFNew(t);
  GTIFDefn defn;
  bool ok = g && w > 0 && h > 0 && GTIFGetDefn(g, &defn);
  int zona = 0;
  bool sur = false, grados = false;
  if (ok) {
    if (defn.Model == ModelTypeGeographic && defn.GCS == GCS_WGS_84) {
      grados = true;
    } else if (defn.Model == ModelTypeProjected && defn.PCS >= 32601 && defn.PCS <= 32660) {
      zona = defn.PCS - 32600;
    } else if (defn.Model == ModelTypeProjected && defn.PCS >= 32701 && defn.PCS <= 32760) {
      zona = defn.PCS - 32700;
      sur = true;
    } else {
      ok = false;
      error = "Error: only GeoTIFFs on WGS 84 degrees (EPSG 4326) or UTM are calibrated";
    }
  } else {
    error = "Error: the TIFF carries no georeference";
  }
  std::string puntos;
  if (ok) {
    // Pixel-is-point files place their tie points on pixel centres.
    short raster = RasterPixelIsArea;
    GTIFKeyGet(g, GTRasterTypeGeoKey, &raster, 0, 1);
    const double medio = raster == RasterPixelIsPoint ? 0.5 : 0;
    const double esquinas[4][2] = {{0, 0}, {(double)w, 0}, {(double)w, (double)h}, {0, (double)h}};
    for (int i = 0; i < 4 && ok; i++) {
      double x = esquinas[i][0] - medio, y = esquinas[i][1] - medio;
      ok = GTIFImageToPCS(g, &x, &y);
      if (!ok) {
        error = "Error: the georeference of the TIFF cannot be read";
        break;
      }
      // A damaged file's tie points (or scale) may put its corners anywhere: none lies
      // beyond the Earth, in degrees or in metres.
      const double limite_x = grados ? 360 : kMaxMetrosUTM, limite_y = grados ? 90 : kMaxMetrosUTM;
      ok = std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= limite_x && std::fabs(y) <= limite_y;
      if (!ok) {
        error = "Error: the tie points of the TIFF lie outside the Earth";
        break;
      }
      puntos += "P" + std::to_string(i) + "=" + Numero(esquinas[i][0]) + "," + Numero(esquinas[i][1]) + ",";
      if (grados) puntos += "A," + Numero(x) + "," + Numero(y);
      else puntos += std::to_string(zona) + (sur ? "M" : "N") + "," + Numero(x) + "," + Numero(y);
      puntos += "\r\n";
    }
  }
  if (g) GTIFFree(g);
  XTIFFClose(t);
  if (!ok) return false;
  const char* barra = std::strrchr(nombre, '/');
  texto = "Varnoxis MAP File\r\n<Header>\r\nVersion=2\r\n";
  // The picture's own system, so that its pixels stay square in the view.
  texto += grados ? std::string("Projection=1,Lat/Long,\r\n")
                  : "Projection=0,UTM," + std::to_string(zona) + (sur ? ",S,\r\n" : ",N,\r\n");
  texto += std::string("Coordinates=") + (grados ? "1" : "0") + "\r\nDatum=WGS 84\r\n</Header>\r\n";
  texto += std::string("<Map>\r\nBitmap=") + (barra ? barra + 1 : nombre) + "\r\n";
  texto += "BitmapWidth=" + std::to_string(w) + "\r\nBitmapHeight=" + std::to_string(h) + "\r\n</Map>\r\n";
  texto += "<Calibration>\r\n" + puntos + "</Calibration>\r\n";
  return true;
}

// ------------------------------------------------------------------ writing

struct TEscritura {
  TFicheroNuevo fichero;
  TIFF* t = nullptr;
  int w = 0, h = 0, bits = 24, fila = 0;
  std::vector<uint8_t> buffer, bgr;
  ~TEscritura() {
    if (t) TIFFClose(t);
  }
};
TRegistro<TEscritura> escrituras;

void Cabecera(TIFF* t, int w, int h, int bits, const uint32_t* paleta, int ncol) {
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, (uint32_t)w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, (uint32_t)h);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, (uint16_t)8);
  if (bits == 8) {
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, (uint16_t)1);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
    std::vector<uint16_t> r(256), g(256), b(256);
    for (int i = 0; i < 256 && i < ncol; i++) {
      uint32_t e = paleta[i];
      r[(size_t)i] = (uint16_t)(((e >> 16) & 0xFF) * 257);
      g[(size_t)i] = (uint16_t)(((e >> 8) & 0xFF) * 257);
      b[(size_t)i] = (uint16_t)((e & 0xFF) * 257);
    }
    TIFFSetField(t, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
  } else {
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, (uint16_t)(bits == 32 ? 4 : 3));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    if (bits == 32) {
      uint16_t tipo = EXTRASAMPLE_UNASSALPHA;
      TIFFSetField(t, TIFFTAG_EXTRASAMPLES, (uint16_t)1, &tipo);
    }
  }
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
}

}  // namespace

extern "C" {

VARNO_PLUGIN_ENTRADAS_COMUNES("TIFF 1.0")

const char* VarnoPlugIn_GetTipoArchivos(void) { return "1001|TIFF image|tif|1001|TIFF image|tiff"; }

bool VarnoPlugIn_Abre_Raster(const char* fichero, TDatosDibPlugIn* d, TStringPlugIn* error) {
  return Abre_Raster_Registrado(rasters, fichero, d, error, Abre, [&](const TRaster& r) {
    Describe_Raster(d, r.niveles[0].w, r.niveles[0].h, r.alpha ? 32 : 24);
  });
}

int32_t VarnoPlugIn_Abre_Zona(TDatosDibPlugIn* d, int32_t izq, int32_t der, int32_t arr, int32_t aba, int32_t* ancho,
                              int32_t* alto, TDatosZonaPlugIn* z, TStringPlugIn* error,
                              TMonitorProcessPlugIn_KK* monitor) {
  return Abre_Zona_Registrada(
      rasters, d, izq, der, arr, aba, ancho, alto, z, error, [](const TRaster& r) { return r.alpha ? 32 : 24; },
      [&](TRaster& r, uint8_t* filas, int bytes_fila, int, std::string& e) {
        return Lee_Zona(r, izq, der, arr, aba, *ancho, *alto, filas, bytes_fila, monitor, e);
      });
}

void VarnoPlugIn_Cierra_Raster(TDatosDibPlugIn* d) { rasters.Quita(d); }

bool VarnoPlugIn_Lee_Calibracion(const char* fichero, TStringPlugIn* calibracion, TStringPlugIn* error) {
  if (!fichero || !calibracion) return false;
  std::string texto, e;
  if (!Calibracion(fichero, texto, e)) {
    Error(error, e);
    return false;
  }
  Error(calibracion, texto);
  return true;
}

bool VarnoPlugIn_Save_Raster_Create(const char* fichero, TDatosSaveDibPlugIn* s, TStringPlugIn* error) {
  std::shared_ptr<TEscritura> e = Nueva_Escritura<TEscritura>(s, error);
  if (!e) return false;
  Manejadores();
  ultimo_error[0] = 0;
  const int b = s->bits_plugin;
  e->bits = b == 32 ? 32 : (b == 8 && s->paleta && s->ncolores > 0) ? 8 : 24;
  s->bits_plugin = e->bits;
  // BigTIFF when the pixels alone could pass the 4 GB offsets of a classic file.
  const bool grande = (uint64_t)e->w * (uint64_t)e->h * (uint64_t)(e->bits / 8) > ((uint64_t)1 << 31);
  if (!e->fichero.Prepara(fichero) || !(e->t = TIFFOpen(e->fichero.temporal.c_str(), grande ? "w8" : "w")))
    return No_Se_Crea(error, fichero);
  Cabecera(e->t, e->w, e->h, e->bits, s->paleta, s->ncolores);
  e->buffer.resize((size_t)e->w * 4);
  escrituras.Pon(s, e);
  return true;
}

bool VarnoPlugIn_Save_Raster_AddLines(TDatosSaveDibPlugIn* s, TDatosLineasPlugIn* l, TMonitorProcessPlugIn_KK*,
                                      TStringPlugIn* error) {
  return Anyade_Filas(escrituras, s, l, "TIFF", error, [&](TEscritura& e, int k, std::string& fallo) {
    const int bytes = e.bits / 8;
    bool ok = Fila_Escritura(l, s, k, e.bits, e.w, e.buffer.data());
    // Blue, green, red in the host; red, green, blue in the file.
    for (int x = 0; ok && e.bits != 8 && x < e.w; x++)
      std::swap(e.buffer[(size_t)x * bytes], e.buffer[(size_t)x * bytes + 2]);
    if (ok && TIFFWriteScanline(e.t, e.buffer.data(), (uint32_t)e.fila, 0) < 0) {
      fallo = ultimo_error;
      ok = false;
    }
    return ok;
  });
}

bool VarnoPlugIn_Save_Raster_Close(TDatosSaveDibPlugIn* s, bool cancelar, TMonitorProcessPlugIn_KK*,
                                   TStringPlugIn* error) {
  return Cierra_Escritura(
      escrituras, s, cancelar, "TIFF", error, [](TEscritura& e) { return TIFFFlush(e.t) == 1; },
      [](TEscritura& e) {
        TIFFClose(e.t);
        e.t = nullptr;
        return true;
      });
}

}  // extern "C"
