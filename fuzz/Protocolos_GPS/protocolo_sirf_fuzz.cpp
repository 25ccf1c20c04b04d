// The SiRF frame reader and the message decoders on any byte stream. A read either gives a
// frame whose length stays within the limit and whose sum checks, or fails with a message;
// the payload keeps every byte; the stream is consumed in bounded steps; a decoded position
// is finite.
#include <cmath>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/protocolo_sirf.h"

namespace {

class Memoria : public TFuenteBytesSirf {
 public:
  explicit Memoria(const std::string& b) : bytes(b) {}
  int Lee(char* out, int n, int) override {
    FUZZ_CHECK(n > 0 && n <= MaxPayloadSirf);
    int r = (int)std::min<size_t>((size_t)n, bytes.size() - pos);
    std::memcpy(out, bytes.data() + pos, (size_t)r);
    pos += (size_t)r;
    return r;
  }
  const std::string& bytes;
  size_t pos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string t = varno_fuzz::Texto(data, size);
  Memoria m(t);
  TDatosGPSActual fix;
  for (int vueltas = 0; m.pos < t.size(); vueltas++) {
    FUZZ_CHECK(vueltas <= (int)t.size());
    size_t antes = m.pos;
    TPaqueteSirf p;
    TErrorPr e;
    if (!Lee_Paquete_Sirf(m, p, e)) {
      FUZZ_CHECK(e.mensaje.strlen() > 0);
      if (m.pos == antes) break;
      continue;
    }
    FUZZ_CHECK(p.longitud <= MaxPayloadSirf);
    // The payload is the stream's bytes before the tail, zero bytes included.
    FUZZ_CHECK(std::memcmp(p.datos.c_str(), t.data() + m.pos - 4 - p.longitud, p.longitud) == 0);
    if (Trata_Paquete_Sirf(p, fix, 1.8e9) == SIRF_POSICION && fix.tiene_posicion) {
      FUZZ_CHECK(std::isfinite(fix.posicion.Lat()) && std::fabs(fix.posicion.Lat()) <= 90.0001);
      FUZZ_CHECK(std::isfinite(fix.tiempo.Segs1970()));
    }
  }
  return 0;
}
