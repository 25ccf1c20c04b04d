#pragma once
// What the document readers' fuzz targets share: reading the input as the program opens a
// document file.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/documento/gpx.h"

namespace varno_fuzz {

// Reads entrada through the document's reader into leidos; a refusal must carry its text.
inline bool Lee_Documento(const std::string& entrada, VectorP<TElementoGPS>& leidos) {
  DString error;
  TGestorGPXvarno gpx;
  const TStringNomFitx f(entrada.c_str());
  const bool ok = gpx.Lee(f, f, leidos, error, nullptr);
  FUZZ_CHECK(ok || error.strlen() > 0);
  return ok;
}

}  // namespace varno_fuzz
