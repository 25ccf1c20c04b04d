#include "Protocolos_GPS/protocolos.h"

#include "MotorVarno/documento/dispositivos_documento.h"
#include "Protocolos_GPS/storage_elements.h"

TProtocolos Protocolos;

void Enlaza_Documento_Protocolos() {
  TEnlacesDocumentoProtocolos& e = Enlaces_Documento_Protocolos();
  e.ultimos_mensajes_rx = [](DString& t) { Protocolos.UltimosMensajesRx(t); };
  e.ultimos_mensajes_rx_erroneos = [](DString& t) { Protocolos.UltimosMensajesRxErroneos(t); };
  e.envia_vuelos = [](VectorP<TVolGPS>& v) { return Protocolos.Envia_Vuelos(v); };
  e.enviar_balizas = [](TBalizas& b, int modo) { return Protocolos.Enviar_Balizas(b, modo); };
  e.activa_tiempo_real = [](int puerto, bool) { return Protocolos.Activa_TiempoReal(puerto); };
  Enlaza_Crea_Storage_Elements(
      [](TElementoGPS* padre) -> TListStorageElementsBase* { return new TListStorageElements(padre); });
}
