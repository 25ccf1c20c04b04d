// The packet readers of the device protocols on any bytes, the first byte picking the link:
// 0 Garmin frames (byte stuffing, length, checksum), 1 the TOP instrument's records (one per
// line, dispatched by length as a download does), 2 the MuzzyLogger track start, 3 the
// real-time terminal's NMEA lines. Readers throw only TErrorPr with a text; a whole Garmin
// frame read writes back, stuffed, into the very bytes it came from.
#include <cmath>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/garmin/garmin_paquetes.h"
#include "Protocolos_GPS/protocolo_logit.h"
#include "MotorVarno/config/config_puertos.h"
#include "Protocolos_GPS/protocolo_nmea.h"
#include "Protocolos_GPS/protocolo_top.h"

namespace {

void Garmin(const std::string& t) {
  // The bytes gathered so far of one frame, as the link hands them to the checks.
  if (t.size() < 3) return;
  const uint8_t* b = reinterpret_cast<const uint8_t*>(t.data());
  int faltan = 0;
  try {
    if (!String_Completo(b[2], b, (int)t.size(), faltan)) {
      FUZZ_CHECK(faltan > 0);
      return;
    }
    FUZZ_CHECK(faltan == 0);
    std::string plana = t;
    const int m = Elimina_10(reinterpret_cast<uint8_t*>(&plana[0]), (int)plana.size());
    FUZZ_CHECK(m >= 0 && m <= (int)plana.size());
    TPaqueteRx rx;
    rx.Rellena_Rx(reinterpret_cast<const uint8_t*>(plana.data()), m);
    FUZZ_CHECK(Expande_10(rx.Genera_Str()) == t);
  } catch (const TErrorPr& e) {
    FUZZ_CHECK(e.mensaje.strlen() > 0);
  }
}

void Top(const std::string& t) {
  TProtocoloTOP top;
  int datum = -1;
  varno_fuzz::Cada_Linea(t, 1000, [&](DString& r) {
    try {
      const int n = r.strlen();
      if (n == 78 || n == 79) {
        TProtocoloTOP::TCabeceraTOP c;
        top.Lee_Header(r, c);
        datum = Datums.Datum_Top_a_QRB(c.datum);
      } else if (n == 15) {
        int s = 0, dir = 0;
        float v = 0;
        top.Lee_Time_Wind(r, s, v, dir);
        FUZZ_CHECK(s >= 0 && dir >= 0 && dir < 512);
      } else if (n == 31 && datum >= 0) {
        TPuntVol p;
        top.Lee_Flight_Data(r, p, datum);
      }
    } catch (const TErrorPr& e) {
      FUZZ_CHECK(e.mensaje.strlen() > 0);
    }
  });
}

void Terminal(const std::string& t) {
  TProtocoloNMEA p;
  TConfigPuerto ajustes(nullptr);
  TDatosGPSActual fix;
  int otras = 0;
  DString ultima;
  varno_fuzz::Cada_Linea(t, 1000, [&](DString& l) {
    TErrorPr e;
    if (p.Trata_Sentencia_NMEA(l, fix, otras, ultima, ajustes, e) && fix.tiene_posicion)
      FUZZ_CHECK(std::isfinite(fix.posicion.Lat()) && std::fabs(fix.posicion.Lat()) <= 90.0001);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 100000) return 0;
  varno_fuzz::Carga_Datums();
  varno_fuzz::Carga_Idioma();
  const std::string t(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0: Garmin(t); break;
    case 1: Top(t); break;
    case 2: {
      TTemps inicio;
      if (TProtocolo_MuzzyLogger::Lee_Inicio_Track(t.c_str(), inicio)) FUZZ_CHECK(std::isfinite(inicio.Segs1970()));
      break;
    }
    default: Terminal(t); break;
  }
  return 0;
}
