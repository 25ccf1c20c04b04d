// The attachment record of element streams and the attachment lines of waypoint, track and
// IGC files. The first byte picks the form: bit 7 set, lines (each line goes to the waypoint
// and the track readers); otherwise the low bits give the stream version (1 to 9) of a binary
// record. A refused record carries an error text; a record that reads writes back a record
// that reads again to the same entries and extensions.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"

namespace {

void Lineas(const uint8_t* data, size_t size) {
  TElementoGPS propietario(TIPO_OBJ_BALIZA, nullptr);
  TContenedor c(&propietario);
  std::string todo(reinterpret_cast<const char*>(data), size);
  size_t ini = 0;
  while (ini <= todo.size()) {
    size_t fin = todo.find('\n', ini);
    if (fin == std::string::npos) fin = todo.size();
    std::string l = todo.substr(ini, fin - ini);
    const char* z = l.c_str();  // the readers see up to the first zero, as file lines do
    const int antes = c.Numero_Archivos();
    const bool wpt = c.Lee_Linea_WPT(DString(z));
    const bool trk = c.Lee_Linea_TRK_IGC(z);
    FUZZ_CHECK(c.Numero_Archivos() == antes + (wpt ? 1 : 0) + (trk ? 1 : 0));
    ini = fin + 1;
  }
  // What was read writes as track lines that read back to as many entries.
  DString trk;
  c.Guarda_TRK(trk, false, "");
  TContenedor r(&propietario);
  std::string t(trk.c_str());
  size_t p = 0, q;
  while ((q = t.find("\r\n", p)) != std::string::npos) {
    r.Lee_Linea_TRK_IGC(t.substr(p, q - p).c_str());
    p = q + 2;
  }
  // A name that holds the comma of the entry text cannot come back as it was.
  int sin_coma = 0;
  for (int i = 0; i < c.Numero_Archivos(); i++)
    if (!std::strchr(c.Archivo(i).nombre.c_str(), ',') && !std::strchr(c.Archivo(i).nombre.c_str(), '\r'))
      sin_coma++;
  FUZZ_CHECK(r.Numero_Archivos() >= sin_coma);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] & 0x80) {
    Lineas(data + 1, size - 1);
    return 0;
  }
  const int version = data[0] % 9 + 1;
  TFicheroQRBdatos f(mfLectura | mfBinario, data + 1, (int)size - 1);
  TFicheroStreamElementoGPS s(f);
  s.tipo_stream = STREAM_ELEM_BLOQUES;
  s.version = version;
  TElementoGPS propietario(TIPO_OBJ_BALIZA, nullptr);
  TContenedor c(&propietario);
  if (!c.LeeStream(s)) {
    FUZZ_CHECK(s.error.strlen() > 0);
    return 0;
  }
  TFicheroQRBdatos g(mfEscritura | mfBinario, 100);
  TFicheroStreamElementoGPS w(g);
  w.tipo_stream = STREAM_ELEM_BLOQUES;
  w.version = version;
  FUZZ_CHECK(c.GravaStream(w));
  TFicheroQRBdatos h(mfLectura | mfBinario, g.cPtr() - g.PosActual(), g.Len());
  TFicheroStreamElementoGPS r(h);
  r.tipo_stream = STREAM_ELEM_BLOQUES;
  r.version = version;
  TContenedor d(&propietario);
  if (!d.LeeStream(r)) varno_fuzz::Falla("a written record does not read: %s", r.error.c_str());
  FUZZ_CHECK(d.Numero_Archivos() == c.Numero_Archivos());
  FUZZ_CHECK(d.Numero_ExtGPX() == c.Numero_ExtGPX());
  for (int i = 0; i < c.Numero_Archivos(); i++) {
    FUZZ_CHECK(d.Archivo(i).tipo_fitx == c.Archivo(i).tipo_fitx);
    FUZZ_CHECK(d.Archivo(i).accion == c.Archivo(i).accion);
  }
  return 0;
}
