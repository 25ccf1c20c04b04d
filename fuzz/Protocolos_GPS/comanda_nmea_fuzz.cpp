// The sentence parser on any line, and the Magellan readers on what it accepts. Lee never
// throws; the readers throw only TErrorPr; what the builders write reads back with a valid
// checksum, the same number of words and the same position (to the written 0.001 minute).
#include <cmath>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "nmea_fuzz.h"

namespace {

void Una_Linea(DString& l, TBalizas& balizas) {
  TComandaNMEA c;
  TErrorPr e;
  if (!c.Lee(l, e)) {
    FUZZ_CHECK(e.mensaje.strlen() > 0);
    return;
  }
  try {
    if (c.direccion == "PMGNWPL") {
      TBaliza* w = new TBaliza(&balizas);
      try {
        c.Lee_Baliza_Mag(*w);
      } catch (...) {
        delete w;
        throw;
      }
      balizas.Anyade(*w, -1, false);
      TComandaNMEA s;
      s.Anyade_Campo("PMGNWPL");
      s.Pon_Baliza_Mag(*w);
      varno_fuzz::Vuelta_Sentencia(s, w->posicion);
    } else if (c.direccion == "PMGNTRK") {
      TPuntVol p;
      c.Lee_Punt_Track_Mag(p);
      TComandaNMEA s;
      s.Anyade_Campo("PMGNTRK");
      s.Pon_Punt_Track_Mag(p);
      varno_fuzz::Vuelta_Sentencia(s, p.coord);
    } else if (c.direccion == "PMGNRTE") {
      TRuta r(nullptr);
      int total = 0, numero = 0;
      c.Lee_Ruta_Mag(r, balizas, total, numero, true);
      TComandaNMEA s;
      s.Anyade_Campo("PMGNRTE");
      s.Pon_Ruta_Mag(r, total, numero);
      DString t;
      s.Forma_Str_Enviar(t);
      TComandaNMEA v;
      if (!v.Lee(t, e) || !v.checksum_ok) varno_fuzz::Falla("a route sentence does not read: %s", t.c_str());
    }
  } catch (const TErrorPr& x) {
    FUZZ_CHECK(x.mensaje.strlen() > 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string t = varno_fuzz::Texto(data, size);
  TBalizas balizas(nullptr);
  varno_fuzz::Cada_Linea(t, 200, [&](DString& l) { Una_Linea(l, balizas); });
  return 0;
}
