// The multiple selection read from its binary stream (copies, block files): any bytes give
// the elements read or a refusal, never a fault; what was read writes again.
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TDatos_Varnoxis doc;  // makes the kinds that exist
  TElementoGPSMultipleProps& m = doc.Multiple();
  TFicheroQRBdatos f(mfLectura | mfBinario, reinterpret_cast<const char*>(data), (int)size);
  TFicheroStreamElementoGPS s(f);
  if (m.LeeStream(s)) {
    TFicheroQRBdatos g(mfEscritura | mfBinario, 1000);
    TFicheroStreamElementoGPS t(g);
    m.GravaStream(t);
  }
  // Elements read are handed to the caller, which owns them from then on.
  while (m.seleccionados.Numero() > 0) {
    TElementoGPS* e = &m.seleccionados[0];
    m.seleccionados.EliminaP_sinDelete(e);
    delete e;
  }
  return 0;
}
