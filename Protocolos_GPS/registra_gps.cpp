#include "Protocolos_GPS/registra_gps.h"

TRegistraGPS::TRegistraGPS() : TRegistra("varnoxis.log", false, false, false, false) {
  SetComun(this);
}

void TRegistraGPS::ErrorComm(const char* mensaje, const char* datos) {
  if (!mensaje || !*mensaje) return;
  DString entrada;
  {
    std::lock_guard<std::mutex> l(cerrojo_comm);
    if (++NumErroresComm > 19) return;
    entrada << "COMM Error: " << mensaje << " " << (datos ? datos : "");
    if (entrada == UltimoErrorComm.c_str()) return;
    UltimoErrorComm = entrada;
  }
  Reg(entrada.c_str(), true);
}

TRegistraGPS* RegistraGPS = new TRegistraGPS;
