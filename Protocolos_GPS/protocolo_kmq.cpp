#include "Protocolos_GPS/protocolo_kmq.h"

#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/puerto_com.h"

TProtocolo_KMQ::TProtocolo_KMQ() : TProtocolo("Varno-Friends", "Friends") { Pon_Capacidades(CAP_MOVINGMAP); }
TProtocolo_KMQ::TProtocolo_KMQ(const char* nombre, const char* codigo) : TProtocolo(nombre, codigo) {
  Pon_Capacidades(CAP_MOVINGMAP);
}
TProtocolo_KMQ_Broadcast::TProtocolo_KMQ_Broadcast() : TProtocolo_KMQ("Varno-Broadcast", "Brod") {
  Pon_Capacidades(CAP_MOVINGMAP);
}

bool TProtocolo_KMQ::ConectaP(TEventoGPSMonitor&, TPuertoCom&, TDatosVersionGPS&, int, bool, TErrorPr&) {
  return true;
}

bool TProtocolo_KMQ::Pregunta_Datos_Actual(TVecDatosGPSActual&, TPuertoCom&, bool, TErrorPr& error,
                                           TEventoGPSMonitor&) {
  error = TErrorPr(true, "No tracking server", nombre.c_str());
  return false;
}
