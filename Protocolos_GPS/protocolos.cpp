#include "Protocolos_GPS/protocolos.h"

#include "MotorVarno/documento/dispositivos_documento.h"
#include "Protocolos_GPS/storage_elements.h"

TProtocolos Protocolos;

void Enlaza_Documento_Protocolos() {
  TEnlacesDocumentoProtocolos& e = Enlaces_Documento_Protocolos();
  e.ultimos_mensajes_rx = [](DString& t) { Protocolos.UltimosMensajesRx(t); };
  e.ultimos_mensajes_rx_erroneos = [](DString& t) { Protocolos.UltimosMensajesRxErroneos(t); };
  Enlaza_Crea_Storage_Elements(
      [](TElementoGPS* padre) -> TListStorageElementsBase* { return new TListStorageElements(padre); });
}
