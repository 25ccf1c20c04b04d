#pragma once
// TFicheroStreamElementoGPS: what an element writes itself to, or reads itself from
// (GravaStream, LeeStream): an open file with the form wanted and the surrounding format's
// version. Element copies, block files and multiple selections go through it.
#include <cstdint>

#include "ModulosComunes/texto/DGstring.h"

class TFicheroQRB;
class TMonitorProc;
class TStringNomFitx;

// Forms an element is asked for.
enum : int32_t {
  STREAM_ELEM_PROPIO = 1,   // the kind's own text form
  STREAM_ELEM_BLOQUES = 2,  // the binary records of block files
  STREAM_ELEM_GPX = 3,
  STREAM_ELEM_PROPIO_2 = 4,  // tracks read it as the own form
};

class TFicheroStreamElementoGPS {
 public:
  explicit TFicheroStreamElementoGPS(TFicheroQRB& f) : fichero(&f) {}
  // A wrapper for a member of a container: same file, form, version, monitor and carried
  // value; its own texts and writer value start empty.
  TFicheroStreamElementoGPS(const TFicheroStreamElementoGPS& o)
      : fichero(o.fichero),
        tipo_stream(o.tipo_stream),
        version_formato(o.version_formato),
        monitor(o.monitor),
        valor_llevado(o.valor_llevado) {}
  TFicheroStreamElementoGPS& operator=(const TFicheroStreamElementoGPS&) = delete;
  virtual ~TFicheroStreamElementoGPS() = default;

  // Asks the surrounding writer to carry an attached file along; plain files carry none.
  virtual void Adjunta_Archivo(const TStringNomFitx& nombre) {}

  TFicheroQRB* fichero;  // not owned
  int32_t tipo_stream = STREAM_ELEM_PROPIO;
  int32_t version_formato = 0;  // above 4 the kinds read their texts as UTF-8
  DString error{""};
  TMonitorProc* monitor = nullptr;  // may be null
  int32_t valor_llevado = 0;        // the surrounding writer's, handed on unchanged
  DString texto2{""};
  int32_t valor_escritor = 0;  // set by the block-file writer for its kinds
};
