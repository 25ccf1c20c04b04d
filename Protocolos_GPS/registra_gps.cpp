#include "Protocolos_GPS/registra_gps.h"

TRegistraGPS::TRegistraGPS() : TRegistra("varnoxis.log", false, false, false, false) {
  SetComun(this);
}

TRegistraGPS* RegistraGPS = new TRegistraGPS;
