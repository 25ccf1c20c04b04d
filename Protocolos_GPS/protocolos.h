#pragma once
// TProtocolos: the GPS protocols as the program drives them. Nothing is sent to a device on
// this platform; the last received messages are kept for the document's fields.
#include "ModulosComunes/texto/DGstring.h"

class TBalizas;
class TElementoGPS;
class TRuta;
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
  // No receiver answers here: nothing comes, no version, no clock set, no port found.
  bool Bajar_Balizas(TBalizas&) { return false; }
  bool Bajar_Ruta(VectorP<TRuta>&) { return false; }
  TElementoGPS* Version_GPS() { return nullptr; }
  bool Poner_en_Hora() { return false; }
  bool AutodetectAndSave(int, DString& texto) {
    texto = "";
    return false;
  }

  // ---- the current protocol's capabilities and the device operations built on them
  // As the current protocol of the protocol list answers; false without one.
  bool Admites_Borrar_Rutas() const;
  bool Admites_Borrar_Waypoints() const;
  bool Admites_Borrar_Track() const;
  bool Admites_Nombre_Usuario() const;
  // No receiver is driven here: nothing is erased, switched off, named, set or asked.
  bool Borra_Rutas() { return false; }
  bool Borra_Waypoints() { return false; }
  bool Borra_Track() { return false; }
  bool Apagar_GPS() { return false; }
  bool Set_Nombre_Usuario(const char*) { return false; }
  bool Enviar_Fecha(double) { return false; }
  bool Pregunta_Version(TElementoGPS*, bool) { return false; }
  // A vector map to the GPS: nothing on this platform.
  bool Enviar_MapaVectorial(TElementoGPS*) { return false; }

  DString ultimos_rx;
  DString ultimos_rx_erroneos;
};

extern TProtocolos Protocolos;

// Binds the document's message fields to Protocolos and its device-list maker (at start-up).
void Enlaza_Documento_Protocolos();
