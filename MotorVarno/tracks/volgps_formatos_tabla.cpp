// The table of track file formats, generated from its rows.
#include "MotorVarno/tracks/volgps_formatos_tabla.h"

#include <cstring>
#include <strings.h>

namespace {

const TFormatoTrack kFormatos[] = {
#define VARNO_FORMATO_TRACK(nombre, ext, lee, guarda, fila, reclama, ajeno) \
  {#nombre, ext, lee, guarda, fila, reclama, ajeno},
#include "MotorVarno/tracks/volgps_formatos_lista.h"
#undef VARNO_FORMATO_TRACK
};

const int kNumFormatos = (int)(sizeof kFormatos / sizeof *kFormatos);

// ext is one of the comma-joined list, in any case.
bool En_Lista(const char* lista, const char* ext) {
  const size_t n = std::strlen(ext);
  if (!n) return false;
  for (const char* p = lista; *p;) {
    const char* fin = std::strchr(p, ',');
    const size_t largo = fin ? (size_t)(fin - p) : std::strlen(p);
    if (largo == n && strncasecmp(p, ext, n) == 0) return true;
    if (!fin) break;
    p = fin + 1;
  }
  return false;
}

}  // namespace

const TFormatoTrack* Formato_Track(const char* ext) {
  if (!ext) return nullptr;
  for (const TFormatoTrack& f : kFormatos)
    if (En_Lista(f.extensiones, ext)) return &f;
  return nullptr;
}

const TFormatoTrack* Formatos_Track(int& numero) {
  numero = kNumFormatos;
  return kFormatos;
}
