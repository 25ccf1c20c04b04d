// The binary waypoint record of element streams: the first byte picks the version (1 to 7),
// the rest is the record. A refused record carries an error text; a record that reads writes
// back a record of the same version that reads again to the same waypoint.
#include <cstring>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  int version = data[0] % 7 + 1;
  TFicheroQRBdatos f(mfLectura | mfBinario, data + 1, (int)size - 1);
  TFicheroStreamElementoGPS s(f);
  s.tipo_stream = STREAM_ELEM_BLOQUES;
  s.version = version;
  TBaliza b;
  if (!b.LeeStream(s)) {
    FUZZ_CHECK(s.error.strlen() > 0);
    return 0;
  }
  if (b.contenedor) return 0;  // the attachments' record is theirs to check
  TFicheroQRBdatos g(mfEscritura | mfBinario, 100);
  TFicheroStreamElementoGPS w(g);
  w.tipo_stream = STREAM_ELEM_BLOQUES;
  w.version = version;
  FUZZ_CHECK(b.GravaStream(w));
  int n = g.Len();
  TFicheroQRBdatos h(mfLectura | mfBinario, g.cPtr() - g.PosActual(), n);
  TFicheroStreamElementoGPS r(h);
  r.tipo_stream = STREAM_ELEM_BLOQUES;
  r.version = version;
  TBaliza c;
  if (!c.LeeStream(r)) varno_fuzz::Falla("a written record does not read: %s", r.error.c_str());
  FUZZ_CHECK(c.posicion == b.posicion);
  FUZZ_CHECK(c.presentacion.w == b.presentacion.w);
  FUZZ_CHECK(c.radio.w == b.radio.w);
  FUZZ_CHECK(c.posicion.altura == b.posicion.altura);
  return 0;
}
