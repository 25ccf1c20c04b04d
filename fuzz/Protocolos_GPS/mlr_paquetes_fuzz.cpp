// The MLR packet reader on any byte stream. A read either gives a packet whose kind is
// known and whose records have the size of its type, or fails with a message; the stream is
// consumed in bounded steps; every record decodes into a finite position.
#include <cmath>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/mlr_paquetes.h"

namespace {

// Runs dry into silence, which cancels the transfer as a user would.
class Memoria : public TFuenteBytesMLR {
 public:
  Memoria(const std::string& b, bool& cancelado) : bytes(b), cancelado(cancelado) {}
  int Lee(char* out, int n, int) override {
    FUZZ_CHECK(n > 0 && n <= 255 * 22 + 4);
    int r = (int)std::min<size_t>((size_t)n, bytes.size() - pos);
    std::memcpy(out, bytes.data() + pos, (size_t)r);
    pos += (size_t)r;
    if (r == 0) cancelado = true;
    return r;
  }
  const std::string& bytes;
  bool& cancelado;
  size_t pos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string t = varno_fuzz::Texto(data, size);
  bool cancelado = false;
  Memoria m(t, cancelado);
  for (int vueltas = 0; !cancelado; vueltas++) {
    FUZZ_CHECK(vueltas <= (int)t.size() + 1);
    const size_t antes = m.pos;
    TPaqueteMLR p;
    try {
      // The first packet of a transfer is found with resync.
      p.Lee(m, cancelado, vueltas == 0);
    } catch (const TErrorPr& e) {
      FUZZ_CHECK(e.mensaje.strlen() > 0 || cancelado);
      if (m.pos == antes && !cancelado) break;
      continue;
    }
    FUZZ_CHECK(p.tipoMsg >= 0 && p.tipoMsg <= 3);
    FUZZ_CHECK(p.numdatos() <= 255);
    FUZZ_CHECK(p.tipoMsg == TPaqueteMLR::DATOS || p.numdatos() == 0);
    for (int i = 0; i < p.numdatos(); i++) {
      FUZZ_CHECK(p.datos[i].Tamanyo() == p.Calcula_Longitud_Paquete());
      TPuntVol q;
      TBaliza w(nullptr);
      int numero = 0;
      const TPuntoCoord* c = nullptr;
      if (p.TX == 'T') {
        p.datos[i].Lee_Punto_Track(q, numero, false);
        c = &q.coord;
        FUZZ_CHECK(std::isfinite(q.tiempo.segs));
      } else {
        p.datos[i].Lee_Baliza(w);
        c = &w.posicion;
        FUZZ_CHECK(std::strlen(w.Nombre()) <= 6);
      }
      FUZZ_CHECK(std::isfinite(c->Lat()) && std::fabs(c->Lat()) <= 180.0001);
      FUZZ_CHECK(std::isfinite(c->altura) && std::fabs(c->altura) <= 838861);
    }
  }
  return 0;
}
