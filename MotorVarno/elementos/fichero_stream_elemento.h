#pragma once
// TFicheroStreamElementoGPS: the wrapper through which an element writes itself to, or reads
// itself from, an open file (element copies, block files, multiple selections).
#include <cstdint>

#include "ModulosComunes/texto/DGstring.h"

class TFicheroQRB;
class TMonitorProc;
class TStringNomFitx;

// Stream types: 1 the kind's own text form, 2 block-file records, 3 GPX, 4 as 1 for tracks.
enum : int32_t {
  STREAM_ELEM_TEXTO = 1,
  STREAM_ELEM_BLOQUES = 2,
  STREAM_ELEM_GPX = 3,
};

class TFicheroStreamElementoGPS {
 public:
  explicit TFicheroStreamElementoGPS(TFicheroQRB& f) : fichero(&f) {}
  // Same file, type, version, monitor and carried value; fresh texts and writer value.
  TFicheroStreamElementoGPS(const TFicheroStreamElementoGPS& o)
      : fichero(o.fichero),
        tipo_stream(o.tipo_stream),
        version(o.version),
        monitor(o.monitor),
        valor_llevado(o.valor_llevado),
        carpeta_adjuntos(o.carpeta_adjuntos) {}
  TFicheroStreamElementoGPS& operator=(const TFicheroStreamElementoGPS&) = delete;
  virtual ~TFicheroStreamElementoGPS() = default;

  // Asks the surrounding writer to store an attached file with what is written; the plain
  // wrapper has nowhere to put it.
  virtual void Adjunta_Archivo(const TStringNomFitx& fichero) {}

  TFicheroQRB* fichero;       // not owned
  int32_t tipo_stream = STREAM_ELEM_TEXTO;
  int32_t version = 0;        // of the surrounding format; texts are UTF-8 above 4
  DString error;
  TMonitorProc* monitor = nullptr;
  int32_t valor_llevado = 0;  // handed on unchanged to the wrappers of a container's members
  DString texto2;
  int32_t valor_escritor = 0;
  // Where the files attached to what is read lie (a reader that extracts them sets it);
  // empty: attached names are kept as stored.
  DString carpeta_adjuntos;
};
