// The MLR and "PBR" readers on every line the sentence parser accepts. The readers throw
// only TErrorPr with a text; what the waypoint builders write reads back with a valid
// checksum and the same position (to the written 0.001 minute).
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "nmea_fuzz.h"

namespace {

// Only TErrorPr is caught, and it must carry a text; any other exception leaves f and ends the run
// as a failure.
template <class F>
void Atrapa(F f) {
  try {
    f();
  } catch (const TErrorPr& x) {
    FUZZ_CHECK(x.mensaje.strlen() > 0);
  }
}

void Una_Linea(DString& l, TBalizas& balizas) {
  TComandaNMEA c;
  TErrorPr e;
  if (!c.Lee(l, e)) return;
  if (c.direccion == "GPWPL") {
    Atrapa([&] {
      // Until Anyade puts w in the list this block owns it, so a failed read deletes it before the
      // error goes on to Atrapa.
      TBaliza* w = new TBaliza(&balizas);
      try {
        c.Lee_Baliza_MLR(*w, 0);
      } catch (...) {
        delete w;
        throw;
      }
      balizas.Anyade(*w, -1, false);
      TComandaNMEA s;
      s.Anyade_Campo("GPWPL");
      s.Pon_Baliza_MLR(*w);
      varno_fuzz::Vuelta_Sentencia(s, w->posicion, -1);
    });
    // The same sentence is read again as a track point, under its own Atrapa so that a refused
    // waypoint does not skip this reader.
    Atrapa([&] {
      TPuntVol p;
      int n = 0;
      c.Lee_Punt_Track_MLR(p, n);
    });
  } else if (c.direccion == "GPRTE") {
    Atrapa([&] {
      TRuta r(nullptr);
      int total = 0, numero = 0;
      c.Lee_Ruta_MLR(r, balizas, total, numero);
      // One route may need several sentences, i counting them from 0; each must read back by
      // itself with a valid checksum.
      for (int i = 0; i < TComandaNMEA::Mensajes_Ruta_MLR(r); i++) {
        TComandaNMEA s;
        s.Anyade_Campo("GPRTE");
        s.Pon_Ruta_MLR(r, total, i);
        DString t;
        s.Forma_Str_Enviar(t);
        TComandaNMEA v;
        if (!v.Lee(t, e) || !v.checksum_ok) varno_fuzz::Falla("a route sentence does not read: %s", t.c_str());
      }
    });
  } else if (c.direccion == "PBRWPR") {
    Atrapa([&] {
      TBaliza w;
      c.Lee_Baliza_Galileo(w);
      TComandaNMEA s;
      s.Anyade_Campo("PBRWPR");
      s.Pon_Baliza_Galileo(w);
      varno_fuzz::Vuelta_Sentencia(s, w.posicion, 0);
    });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string t = varno_fuzz::Texto(data, size);
  // The list lives for one whole input, so a GPRTE line is read against the waypoints that earlier
  // GPWPL lines added.
  TBalizas balizas(nullptr);
  varno_fuzz::Cada_Linea(t, 200, [&](DString& l) { Una_Linea(l, balizas); });
  return 0;
}
