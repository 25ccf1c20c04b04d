#include "Protocolos_GPS/registra_gps.h"

#include <climits>

TRegistraGPS::TRegistraGPS() : TRegistra("varnoxis.log", false, false, false, false) {
  SetComun(this);
}

void TRegistraGPS::ErrorComm(const char* mensaje, const char* datos) {
  if (!mensaje || !*mensaje) return;
  // Count, limit, repeat check and the entry are one step: two threads reporting at once must
  // neither both pass the limit nor write in another order than the one remembered.
  std::lock_guard<std::mutex> l(cerrojo_comm);
  if (NumErroresComm < INT_MAX) NumErroresComm++;
  if (NumErroresComm > 19) return;
  DString entrada;
  entrada << "COMM Error: " << mensaje << " " << (datos ? datos : "");
  if (entrada == UltimoErrorComm.c_str()) return;
  UltimoErrorComm = entrada;
  Reg(entrada.c_str(), true);
}

void TRegistraGPS::EvWarning(void*, int, const char* texto, int nivel) {
  const char* prefijo = "";
  switch (nivel) {
    case 0:
    case 3:
      Reg("ERROR! ERROR! ERROR! ERROR!", false);
      prefijo = "ERROR: ";
      break;
    case 1:
    case 4: prefijo = "Debug: "; break;
    case 2: prefijo = "Warning: "; break;
    default: break;
  }
  DString t(prefijo);
  t << (texto ? texto : "");
  Reg(t.c_str(), true);
}

TRegistraGPS* RegistraGPS = new TRegistraGPS;

void RegistraGPS_c(const char* texto, bool stamp) {
  if (RegistraGPS) RegistraGPS->Reg(texto, stamp);
}
