#pragma once
// The position-upload thread as the viewer sees it: only whether it runs and how it failed.
// The sending itself lives with the thread; the viewer checks it from the live-notice step.
#include "ModulosComunes/texto/DGstring.h"

class TEnvioPosiciones {
 public:
  virtual ~TEnvioPosiciones() = default;
  virtual bool Ejecutandose() const = 0;
  virtual bool HayError() const = 0;
  // The failure's own text; may be empty.
  virtual DString TextoError() const = 0;
  virtual DString Descripcion() const = 0;
};

// The running upload thread, owned here (created with new); null while none runs.
extern TEnvioPosiciones* PtrEnvioPosiciones;
