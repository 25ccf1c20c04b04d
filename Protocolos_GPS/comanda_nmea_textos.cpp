#include "Protocolos_GPS/comanda_nmea_textos.h"

#include "MotorVarno/balizas/baliza.h"

DString Campo_Texto_NMEA(const char* t) {
  DString r;
  for (const char* p = t ? t : ""; *p; p++) {
    unsigned char c = (unsigned char)*p;
    if (c >= 128) continue;
    r << ((c == ',' || c == '*' || c == '$' || c < 32) ? ' ' : (char)c);
  }
  r.Saca_Espacios_AntesDespues();
  return r;
}

DString Nombre_Baliza_Mag(const TBaliza& w) { return Campo_Texto_NMEA(w.nom_curt_GPS(0).c_str()); }
