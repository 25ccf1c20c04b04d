#pragma once
// What the document needs of the device layer above it: the device list it owns (made by the
// protocol layer and handed over by the viewer) and the protocols' last received messages.
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TBalizas;
class TRuta;
class TVolGPS;

// The list of storage devices (kind 42).
class TListStorageElementsBase : public TElementoGPS {
 public:
  explicit TListStorageElementsBase(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_LISTA_DISPOSITIVOS, padre) {}
  // Forgets the scanned files of every device, so they are scanned again.
  virtual void ClearScan() = 0;
};

// A device storage (kind 43) as the document's file managers under it see it; the device
// nodes of the protocol layer derive from it.
class TStorageElementDocumento : public TElementoGPS {
 public:
  explicit TStorageElementDocumento(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_DISPOSITIVO, padre) {}
  // Whether the device's files lie in folders the system's file browser can show (a device
  // reached through a protocol has none).
  virtual bool Permite_Explorador_Ficheros() const { return true; }
};

// The protocols' last received and last erroneous messages, and the sending of data and the
// real-time input they drive. Bound at start-up; unbound, the texts stay empty, nothing is
// sent and real-time input cannot start.
struct TEnlacesDocumentoProtocolos {
  void (*ultimos_mensajes_rx)(DString& texto) = nullptr;
  void (*ultimos_mensajes_rx_erroneos)(DString& texto) = nullptr;
  bool (*envia_vuelos)(VectorP<TVolGPS>& tracks) = nullptr;
  bool (*enviar_balizas)(TBalizas& fichero, int modo) = nullptr;
  bool (*activa_tiempo_real)(int puerto, bool flag) = nullptr;
  // The device list connects to a serial GPS.
  bool (*conecta_gps_serie)(TListStorageElementsBase& lista, bool flag) = nullptr;
  // track download: the receiver's track log into the list (count -1: all); false when
  // nothing came. Unbound, nothing is downloaded.
  bool (*bajar_track)(VectorP<TVolGPS>& lista, bool flag, int& cuenta) = nullptr;
  // GPS transfers: the receiver's waypoints into a file and its routes into a list, its
  // version as a device element (null: none), its clock, and the search of the port it is
  // on (stored for the port index; the text names the port). Unbound: failure.
  bool (*bajar_balizas)(TBalizas& fichero) = nullptr;
  bool (*bajar_ruta)(VectorP<TRuta>& lista) = nullptr;
  TElementoGPS* (*version_gps)() = nullptr;
  bool (*poner_en_hora)() = nullptr;
  bool (*autodetect_and_save)(int puerto, DString& texto) = nullptr;
};
TEnlacesDocumentoProtocolos& Enlaces_Documento_Protocolos();

// Maker of the device list; the protocol layer binds it at start-up and the viewer calls it
// when it attaches the document. Unbound, the document goes without a device list.
typedef TListStorageElementsBase* (*TCreaStorageElements)(TElementoGPS* padre);
void Enlaza_Crea_Storage_Elements(TCreaStorageElements maker);
TListStorageElementsBase* Crea_Storage_Elements(TElementoGPS* padre);
