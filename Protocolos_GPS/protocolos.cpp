#include "Protocolos_GPS/protocolos.h"

#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/storage_elements.h"

TProtocolos Protocolos;

bool TProtocolos::Bajar_Track(VectorP<TVolGPS>& lista, bool, int&) {
  if (lista.Numero() == 0) lista.Anyade(*new TVolGPS(nullptr));
  return false;
}

void Enlaza_Documento_Protocolos() {
  TEnlacesDocumentoProtocolos& e = Enlaces_Documento_Protocolos();
  e.ultimos_mensajes_rx = [](DString& t) { Protocolos.UltimosMensajesRx(t); };
  e.ultimos_mensajes_rx_erroneos = [](DString& t) { Protocolos.UltimosMensajesRxErroneos(t); };
  e.envia_vuelos = [](VectorP<TVolGPS>& v) { return Protocolos.Envia_Vuelos(v); };
  e.enviar_balizas = [](TBalizas& b, int modo) { return Protocolos.Enviar_Balizas(b, modo); };
  e.bajar_track = [](VectorP<TVolGPS>& l, bool f, int& n) { return Protocolos.Bajar_Track(l, f, n); };
  e.activa_tiempo_real = [](int puerto, bool) { return Protocolos.Activa_TiempoReal(puerto); };
  Enlaza_Crea_Storage_Elements(
      [](TElementoGPS* padre) -> TListStorageElementsBase* { return new TListStorageElements(padre); });
}
