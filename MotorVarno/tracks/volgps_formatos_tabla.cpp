// The table of track file formats, generated from its rows.
#include "MotorVarno/tracks/volgps_formatos_tabla.h"

#include <string>

#include "ModulosComunes/texto/palabras_str.h"

namespace {

const TFormatoTrack kFormatos[] = {
#define VARNO_FORMATO_TRACK(nombre, ext, lee, guarda, fila, reclama, ajeno, dialogo, todos) \
  {#nombre, ext, lee, guarda, fila, reclama, ajeno, dialogo, todos},
#include "MotorVarno/tracks/volgps_formatos_lista.h"
#undef VARNO_FORMATO_TRACK
};

const int kNumFormatos = (int)(sizeof kFormatos / sizeof *kFormatos);
}  // namespace

// The first row whose list holds the extension wins. Null or an extension no row lists gives
// nullptr, which callers must test before reading the row.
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

// Built once, on the first call, so the returned pointer stays valid between calls. Scanning by
// place and not by row puts PLT, place 3, ahead of BTRK, place 4: the result is
// TRK,IGC,PLT,BTRK,GPX.
const char* Extensiones_Todos_Tracks() {
  static const std::string lista = [] {
    std::string l;
    for (int lugar = 1; lugar <= kNumFormatos; lugar++)
      for (const TFormatoTrack& f : kFormatos) {
        if (f.todos != lugar) continue;
        if (!l.empty()) l += ",";
        l += f.extensiones;
      }
    return l;
  }();
  return lista.c_str();
}

bool Es_Exportacion_Vectorial(const char* ext) {
  const TFormatoTrack* f = Formato_Track(ext);
  return f && (f->dialogo & kDlgTrack_Vectorial);
}
