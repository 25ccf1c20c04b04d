#pragma once
// TErrorPr: the error of a device protocol or a sentence reader, both returned through an
// out-parameter and thrown. Building one with a message writes it to the communications log.
#include "ModulosComunes/texto/DGstring.h"

class TErrorPr {
 public:
  DString mensaje;       // the text for the user; empty: no error
  DString datos;         // the received data or detail that goes with it
  bool recuperable = false;  // the operation may be retried
  bool no_responde = false;  // the device did not answer at all

  TErrorPr() = default;
  // With extra given and data not empty, data becomes data + " " + extra.
  TErrorPr(bool recuperable, const char* mensaje, const char* datos, const char* extra = nullptr);
  TErrorPr(const TErrorPr&) = default;
  TErrorPr& operator=(const TErrorPr&) = default;

  bool Hay_Error() const { return mensaje.strlen() > 0; }
};

[[noreturn]] void throw_TErrorPr(const TErrorPr& e);
[[noreturn]] void throw_TErrorPr(bool recuperable, const char* mensaje, const char* datos,
                                 const char* extra = nullptr);
