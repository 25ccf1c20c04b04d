#pragma once
// TProtocolos: the GPS protocols as the program drives them. Nothing is sent to a device on
// this platform; the last received messages are kept for the document's fields.
#include "ModulosComunes/texto/DGstring.h"

class TBalizas;
class TVecVuelos;
class TVolGPS;
template <class T> class VectorP;

class TProtocolos {
 public:
  void UltimosMensajesRx(DString& texto) const { texto = ultimos_rx; }
  void UltimosMensajesRxErroneos(DString& texto) const { texto = ultimos_rx_erroneos; }
  // Nothing is sent: false.
  bool Envia_Vuelos(TVecVuelos&) { return false; }
  bool Envia_Vuelos(VectorP<TVolGPS>&) { return false; }
  bool Enviar_Balizas(TBalizas&, int) { return false; }
  // Nothing comes from a receiver here: an empty list gets one empty track, and the answer
  // is false.
  bool Bajar_Track(VectorP<TVolGPS>& lista, bool flag, int& cuenta);
  // Real-time input cannot start here: false.
  bool Activa_TiempoReal(int) { return false; }

  DString ultimos_rx;
  DString ultimos_rx_erroneos;
};

extern TProtocolos Protocolos;

// Binds the document's message fields to Protocolos and its device-list maker (at start-up).
void Enlaza_Documento_Protocolos();
