#pragma once
// What the picture plug-ins share: the state kept per host record, zone geometry, handing a
// zone to the host's bitmap, rows converted for writing and files that appear whole.
// Pixels cross as the host lays them out: blue, green, red (and alpha), rows padded to 4 bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "MotorVarno/mapas/datos_plugin.h"

namespace varno_plugin {

// Sides past this are refused before anything is allocated.
constexpr int kMaxLado = 1 << 18;
// Pictures up to this many pixels are best read whole; larger ones are read in cells.
constexpr int64_t kMaxPixelsEnteros = (int64_t)1 << 24;

inline void Error(TStringPlugIn* e, const std::string& texto) {
  if (e && e->Set) e->Set(e, texto.c_str());
}

// The options a large picture hands to the host: read in cached cells, several at once.
inline void Opciones_Grande(TDatosDibPlugIn* d) {
  if (d && d->opciones && d->opciones->Set)
    d->opciones->Set(d->opciones, "cache_it=1\ncache_dx=256\ncache_dy=256\ncache_multithread=1\n");
}

// State of ours per host record (open raster, file being written): the records have no room
// for it, so it is found by the record's address.
template <class T>
class TRegistro {
 public:
  void Pon(const void* clave, std::shared_ptr<T> v) {
    std::lock_guard<std::mutex> l(m_);
    mapa_[clave] = std::move(v);
  }
  std::shared_ptr<T> Busca(const void* clave) {
    std::lock_guard<std::mutex> l(m_);
    auto it = mapa_.find(clave);
    return it == mapa_.end() ? nullptr : it->second;
  }
  std::shared_ptr<T> Quita(const void* clave) {
    std::lock_guard<std::mutex> l(m_);
    auto it = mapa_.find(clave);
    if (it == mapa_.end()) return nullptr;
    std::shared_ptr<T> v = it->second;
    mapa_.erase(it);
    return v;
  }

 private:
  std::mutex m_;
  std::map<const void*, std::shared_ptr<T>> mapa_;
};

// A zone [izq, der) x [arr, aba) drawn at ancho x alto that a plug-in can draw.
inline bool Zona_Valida(int izq, int der, int arr, int aba, int ancho, int alto) {
  return der > izq && aba > arr && ancho > 0 && alto > 0 && ancho <= kMaxLado && alto <= kMaxLado;
}

// A zone of the picture [izq, der) x [arr, aba) drawn at ancho x alto: the source pixel of each
// output column and row by nearest pixel, -1 outside the picture.
struct TMuestreo {
  std::vector<int> cols, filas;
  bool Prepara(int izq, int der, int arr, int aba, int ancho, int alto, int w, int h) {
    if (!Zona_Valida(izq, der, arr, aba, ancho, alto)) return false;
    cols.resize((size_t)ancho);
    filas.resize((size_t)alto);
    const int64_t zw = (int64_t)der - izq, zh = (int64_t)aba - arr;
    for (int i = 0; i < ancho; i++) {
      int64_t x = izq + ((2 * (int64_t)i + 1) * zw) / (2 * (int64_t)ancho);
      cols[(size_t)i] = x < 0 || x >= w ? -1 : (int)x;
    }
    for (int j = 0; j < alto; j++) {
      int64_t y = arr + ((2 * (int64_t)j + 1) * zh) / (2 * (int64_t)alto);
      filas[(size_t)j] = y < 0 || y >= h ? -1 : (int)y;
    }
    return true;
  }
};

// The reduction a zone allows: the largest power of two up to max that still leaves at least
// one source pixel per output pixel both ways.
inline int Reduccion(int zw, int zh, int ancho, int alto, int max) {
  int s = 1;
  while (s * 2 <= max && zw / (s * 2) >= ancho && zh / (s * 2) >= alto) s *= 2;
  return s;
}

// Asks the host for a top-down bitmap of the zone's size; null with the error set when it
// cannot be had.
inline uint8_t* Crea_Zona(TDatosZonaPlugIn* z, int ancho, int alto, int bits, TStringPlugIn* error) {
  if (!z || z->size < (int32_t)sizeof(TDatosZonaPlugIn) || !z->CreaDib) {
    Error(error, "Error: bad zone record");
    return nullptr;
  }
  z->ancho = ancho;
  z->alto = -alto;
  z->bits = bits;
  z->formato = 0;
  z->paleta = nullptr;
  if (!z->CreaDib(z) || !z->filas || z->bytes_fila < ancho * (bits / 8)) {
    Error(error, "Error: no memory for the zone");
    return nullptr;
  }
  return z->filas;
}

inline bool Parar(TMonitorProcessPlugIn_KK* m) { return m && m->vtbl && m->vtbl->Stop && m->vtbl->Stop(m); }

// A picture row of the host (row k counted from the top) in blue, green, red (and alpha with
// 4 bytes per pixel): from 1, 4, 8 bits with the palette, 16 (5-6-5), 24 or 32.
inline bool Fila_BGR(const TDatosLineasPlugIn* l, const uint32_t* paleta, int ncolores, int k, int bytes_salida,
                     uint8_t* out) {
  if (!l || !l->filas || l->ancho <= 0 || k < 0) return false;
  const int alto = l->alto < 0 ? -l->alto : l->alto;
  if (k >= alto) return false;
  const int bits = l->bits;
  const int64_t paso = (((int64_t)l->ancho * bits + 31) >> 5) * 4;
  const int fila = l->alto < 0 ? k : alto - 1 - k;
  const uint8_t* s = l->filas + paso * fila;
  for (int x = 0; x < l->ancho; x++) {
    uint8_t b = 0, g = 0, r = 0, a = 255;
    switch (bits) {
      case 1: case 4: case 8: {
        int i = bits == 8 ? s[x] : bits == 4 ? (s[x / 2] >> (x % 2 ? 0 : 4)) & 15 : (s[x / 8] >> (7 - x % 8)) & 1;
        uint32_t c = paleta && i < ncolores ? paleta[i] : (uint32_t)(i * 255 / ((1 << bits) - 1)) * 0x010101u;
        b = (uint8_t)c;
        g = (uint8_t)(c >> 8);
        r = (uint8_t)(c >> 16);
        break;
      }
      case 16: {
        unsigned v = s[2 * x] | (unsigned)s[2 * x + 1] << 8;
        b = (uint8_t)((v & 31) * 255 / 31);
        g = (uint8_t)(((v >> 5) & 63) * 255 / 63);
        r = (uint8_t)((v >> 11) * 255 / 31);
        break;
      }
      case 24:
        b = s[3 * x], g = s[3 * x + 1], r = s[3 * x + 2];
        break;
      case 32:
        b = s[4 * x], g = s[4 * x + 1], r = s[4 * x + 2], a = s[4 * x + 3];
        break;
      default:
        return false;
    }
    uint8_t* d = out + (size_t)x * bytes_salida;
    d[0] = b, d[1] = g, d[2] = r;
    if (bytes_salida == 4) d[3] = a;
  }
  return true;
}

// A file written under a temporary name beside its final one and renamed only when complete,
// so a failed write leaves the previous file as it was.
struct TFicheroNuevo {
  std::string destino, temporal;
  bool Prepara(const char* nombre) {
    if (!nombre || !*nombre) return false;
    destino = nombre;
    temporal = destino + ".$$$";
    return true;
  }
  bool Termina(bool ok) {
    if (ok && std::rename(temporal.c_str(), destino.c_str()) == 0) return true;
    std::remove(temporal.c_str());
    return false;
  }
};

// The record of a raster being opened, checked before the plug-in fills it.
inline bool Raster_Valido(const char* fichero, const TDatosDibPlugIn* d, TStringPlugIn* error) {
  if (!fichero || !d || d->size < (int32_t)sizeof(TDatosDibPlugIn)) {
    Error(error, "Error: bad raster record");
    return false;
  }
  return true;
}

// An open picture described to the host: top-down rows, read whole when small, in cached
// cells when large.
inline void Describe_Raster(TDatosDibPlugIn* d, int w, int h, int bits) {
  d->ancho = w;
  d->alto = -h;
  d->bits = bits;
  const bool entero = (int64_t)w * h <= kMaxPixelsEnteros;
  d->leer_todo = entero ? 1 : 0;
  if (!entero) Opciones_Grande(d);
}

// The record of a picture being written: sizes checked before the plug-in trusts them.
inline bool Save_Valido(const TDatosSaveDibPlugIn* s, TStringPlugIn* error) {
  if (!s || s->size < (int32_t)sizeof(TDatosSaveDibPlugIn) || s->ancho <= 0 || s->ancho > kMaxLado || s->alto == 0 ||
      s->alto > kMaxLado || s->alto < -kMaxLado) {
    Error(error, "Error: bad picture size");
    return false;
  }
  return true;
}

// A raster opened for the host's record d: abre(fichero, r, error_text) reads it, describe(r)
// tells the host its size, and it is kept under the record until closed.
template <class R, class A, class D>
bool Abre_Raster_Registrado(TRegistro<R>& rasters, const char* fichero, TDatosDibPlugIn* d, TStringPlugIn* error,
                            A abre, D describe) {
  if (!Raster_Valido(fichero, d, error)) return false;
  auto r = std::make_shared<R>();
  std::string e;
  if (!abre(fichero, *r, e)) {
    Error(error, e);
    return false;
  }
  describe(*r);
  rasters.Pon(d, r);
  return true;
}

// A zone of the raster open under d handed to the host: the zone checked, a bitmap of
// bits_de(r) bits asked of the host, then lee(r, filas, bytes_fila, bytes_pixel, error_text)
// fills it. Answers 1 or 0 as the host expects.
template <class R, class B, class L>
int32_t Abre_Zona_Registrada(TRegistro<R>& rasters, TDatosDibPlugIn* d, int izq, int der, int arr, int aba,
                             int32_t* ancho, int32_t* alto, TDatosZonaPlugIn* z, TStringPlugIn* error, B bits_de,
                             L lee) {
  std::shared_ptr<R> r = rasters.Busca(d);
  if (!r || !ancho || !alto) {
    Error(error, "Error: raster not open");
    return 0;
  }
  if (!Zona_Valida(izq, der, arr, aba, *ancho, *alto)) {
    Error(error, "Error: bad zone");
    return 0;
  }
  const int bits = bits_de(*r);
  uint8_t* filas = Crea_Zona(z, *ancho, *alto, bits, error);
  if (!filas) return 0;
  std::string e;
  if (!lee(*r, filas, z->bytes_fila, bits / 8, e)) {
    Error(error, e);
    return 0;
  }
  return 1;
}

// Closes the file a picture being written holds in its member f; false when what it had
// buffered could not be written.
template <class E>
bool Cierra_Fichero(E& e) {
  const bool cerrado = std::fclose(e.f) == 0;
  e.f = nullptr;
  return cerrado;
}

// The state of a picture to be written for the host's record s, with its size; null with the
// error set when the record is bad. The host hands rows top-down.
template <class E>
std::shared_ptr<E> Nueva_Escritura(TDatosSaveDibPlugIn* s, TStringPlugIn* error) {
  if (!Save_Valido(s, error)) return nullptr;
  auto e = std::make_shared<E>();
  e->w = s->ancho;
  e->h = s->alto < 0 ? -s->alto : s->alto;
  s->de_abajo = 0;
  return e;
}

// The file of a picture to be written cannot be made: always false.
inline bool No_Se_Crea(TStringPlugIn* error, const char* fichero) {
  Error(error, std::string("Error: Cannot create the file ") + (fichero ? fichero : ""));
  return false;
}

// An 8-bit palette row of the host (row k counted from the top) copied as it is.
inline bool Fila_Paleta(const TDatosLineasPlugIn* l, int k, int ancho, uint8_t* out) {
  if (l->bits != 8 || !l->filas) return false;
  const int n = l->alto < 0 ? -l->alto : l->alto;
  const int64_t paso = (((int64_t)l->ancho * 8 + 31) >> 5) * 4;
  std::memcpy(out, l->filas + paso * (l->alto < 0 ? k : n - 1 - k), (size_t)ancho);
  return true;
}

// A host row (row k counted from the top) for a picture written with bits per pixel: 8, its
// palette indices as they are; 24 or 32, blue, green, red (and alpha).
inline bool Fila_Escritura(const TDatosLineasPlugIn* l, const TDatosSaveDibPlugIn* s, int k, int bits, int ancho,
                           uint8_t* out) {
  return bits == 8 ? Fila_Paleta(l, k, ancho, out) : Fila_BGR(l, s->paleta, s->ncolores, k, bits / 8, out);
}

// The rows the host hands to a picture being written, one by one through escribe(k) (row k
// of the batch counted from the top), refused past the picture's height. E holds w, h, fila.
template <class E, class F>
bool Anyade_Filas(E& e, const TDatosLineasPlugIn* l, const char* formato, TStringPlugIn* error, F escribe) {
  if (!l || l->ancho != e.w) {
    Error(error, std::string("Error saving ") + formato + ": rows of another picture");
    return false;
  }
  const int n = l->alto < 0 ? -l->alto : l->alto;
  for (int k = 0; k < n; k++) {
    if (e.fila >= e.h) {
      Error(error, std::string("Error saving ") + formato + ": more rows than the picture has");
      return false;
    }
    std::string fallo;
    if (!escribe(k, fallo)) {
      Error(error, std::string("Error saving ") + formato + ": " + (fallo.empty() ? "bad rows" : fallo));
      return false;
    }
    e.fila++;
  }
  return true;
}

// The same for the picture being written for the host's record s: escribe(e, k, fallo).
template <class E, class F>
bool Anyade_Filas(TRegistro<E>& escrituras, TDatosSaveDibPlugIn* s, const TDatosLineasPlugIn* l, const char* formato,
                  TStringPlugIn* error, F escribe) {
  std::shared_ptr<E> e = escrituras.Busca(s);
  if (!e) return false;
  return Anyade_Filas(*e, l, formato, error, [&](int k, std::string& fallo) { return escribe(*e, k, fallo); });
}

// Ends a picture being written: acaba() completes it when every row came and nothing was
// cancelled, cierra() releases the file either way; only then does it take its name.
template <class E, class A, class C>
bool Cierra_Escritura(E& e, bool cancelar, const char* formato, TStringPlugIn* error, A acaba, C cierra) {
  bool ok = !cancelar && e.fila == e.h && acaba();
  ok = cierra() && ok;
  ok = e.fichero.Termina(ok);
  if (!ok && !cancelar) Error(error, std::string("Error saving ") + formato + ": " + e.fichero.destino);
  return ok;
}

// The same for the picture being written for the host's record s, which it no longer keeps:
// acaba(e), cierra(e).
template <class E, class A, class C>
bool Cierra_Escritura(TRegistro<E>& escrituras, TDatosSaveDibPlugIn* s, bool cancelar, const char* formato,
                      TStringPlugIn* error, A acaba, C cierra) {
  std::shared_ptr<E> e = escrituras.Quita(s);
  if (!e) return false;
  return Cierra_Escritura(*e, cancelar, formato, error, [&] { return acaba(*e); }, [&] { return cierra(*e); });
}

}  // namespace varno_plugin

// The entries every picture plug-in answers alike (inside extern "C").
#define VARNO_PLUGIN_ENTRADAS_COMUNES(version_texto)                 \
  int32_t VarnoPlugIn_Version(void) { return VARNO_PLUGIN_VERSION; } \
  const char* VarnoPlugIn_VersionStr(void) { return version_texto; } \
  bool VarnoPlugIn_Init(void** datos) {                              \
    if (datos) *datos = nullptr;                                     \
    return true;                                                     \
  }                                                                  \
  void VarnoPlugIn_Close(void) {}

