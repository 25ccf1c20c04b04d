#include "Protocolos_GPS/error_pr.h"

#include "Protocolos_GPS/registra_gps.h"

TErrorPr::TErrorPr(bool recup, const char* msg, const char* dat, const char* extra)
    : mensaje(msg ? msg : ""), datos(dat ? dat : ""), recuperable(recup) {
  if (extra && datos.strlen() > 0) datos << " " << extra;
  if (mensaje.strlen() == 0) return;
  try {
    if (RegistraGPS) RegistraGPS->ErrorComm(mensaje.c_str(), datos.c_str());
  } catch (...) {
    // A log that fails must not lose the error itself.
    mensaje << "(...)";
  }
}

void throw_TErrorPr(const TErrorPr& e) { throw TErrorPr(e); }

void throw_TErrorPr(bool recuperable, const char* mensaje, const char* datos, const char* extra) {
  throw TErrorPr(recuperable, mensaje, datos, extra);
}
