// The table of track file formats, generated from its rows.
#include "MotorVarno/tracks/volgps_formatos_tabla.h"

#include "ModulosComunes/texto/palabras_str.h"

namespace {

const TFormatoTrack kFormatos[] = {
#define VARNO_FORMATO_TRACK(nombre, ext, lee, guarda, fila, reclama, ajeno) \
  {#nombre, ext, lee, guarda, fila, reclama, ajeno},
#include "MotorVarno/tracks/volgps_formatos_lista.h"
#undef VARNO_FORMATO_TRACK
};

const int kNumFormatos = (int)(sizeof kFormatos / sizeof *kFormatos);
}  // namespace

const TFormatoTrack* Formato_Track(const char* ext) {
  if (!ext) return nullptr;
  for (const TFormatoTrack& f : kFormatos)
    if (Palabra_En_Lista(f.extensiones, ext)) return &f;
  return nullptr;
}

const TFormatoTrack* Formatos_Track(int& numero) {
  numero = kNumFormatos;
  return kFormatos;
}
