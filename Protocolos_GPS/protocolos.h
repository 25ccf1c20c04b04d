#pragma once
// TProtocolos: the GPS protocols as the program drives them. Each transfer verb runs one
// order through the communications thread (func_comm_gps) as a slow process on port
// settings 0, and keeps the order's final text; the last received messages are kept for the
// document's fields.
#include <memory>

#include "ModulosComunes/texto/DGstring.h"

class TBalizas;
class TDatosGPSActual;
class TDatosVersionGPS;
class TElementoGPS;
class TMapaVectorial;
class TPuertoCom;
class TRuta;
class TStringNomFitx;
class TThreadQRB;
class TVecVuelos;
class TVolGPS;
template <class T> class Vector;
template <class T> class VectorP;

class TProtocolos {
 public:
  TProtocolos();
  ~TProtocolos();
  TProtocolos(const TProtocolos&) = delete;
  TProtocolos& operator=(const TProtocolos&) = delete;

  void UltimosMensajesRx(DString& texto) const { texto = ultimos_rx; }
  void UltimosMensajesRxErroneos(DString& texto) const { texto = ultimos_rx_erroneos; }

  // ---- transfers: true when the order succeeded; Texto_Resultado then says why not (or
  // gives the order's notice, such as the clock's).
  bool Envia_Vuelos(TVecVuelos& tracks);
  bool Envia_Vuelos(VectorP<TVolGPS>& tracks);
  bool Enviar_Balizas(TBalizas& fichero, int modo);
  bool Enviar_Ruta(TRuta& ruta);
  // The device's tracks into lista; indice: >= 0 that device track, -1 ask the user, -2 all
  // of them as empty named tracks (the list only). An empty list gets one empty track.
  bool Bajar_Track(VectorP<TVolGPS>& lista, bool flag, int& indice);
  bool Ini_Bajar_Track(VectorP<TVolGPS>& lista, bool flag);
  bool Bajar_Balizas(TBalizas& fichero);
  bool Bajar_Ruta(VectorP<TRuta>& rutas);
  // Only the program's local-time offset follows the device (the clock needs privileges).
  bool Poner_en_Hora();
  bool Borra_Rutas();
  bool Borra_Waypoints();
  bool Borra_Track();
  bool Apagar_GPS();
  bool Set_Nombre_Usuario(const char* nombre);
  // utc: seconds since 1970.
  bool Enviar_Fecha(double utc);
  bool Pregunta_Version(TDatosVersionGPS& version, bool persiste);
  // A version record as an element: none is made here.
  bool Pregunta_Version(TElementoGPS*, bool) { return false; }
  bool Enviar_MapaVectorial(TElementoGPS*) { return false; }
  void Enviar_MapaVectorial(TMapaVectorial& mapa);
  // Fixes out as NMEA sentences to the configured output: there is no such output here, so
  // nothing is sent and the answer is false (error untouched).
  bool Envia_Posicion_NMEA(Vector<TDatosGPSActual>&, DString&, bool) { return false; }
  void Panel_Control_GPS() {}
  // Runs one order (EOrdenComm) with its data on port settings indice_puerto as a slow
  // process; with apagar the GPS is switched off after it.
  bool Comanda(int orden, void* datos, int indice_puerto = 0, bool apagar = false);
  const DString& Texto_Resultado() const { return texto_resultado; }
  // Connects port settings 0 as real time would and identifies the device: true with its
  // version in texto; otherwise false with the reason. The port stays connected until the
  // next order or Cierra_Puerto_Prueba.
  bool TestGPSMovingMap(DString& texto);
  // The port the last test left connected (null: none).
  TPuertoCom* Puerto_Prueba() const { return puerto_prueba.get(); }
  // Closes that port.
  void Cierra_Puerto_Prueba();

  // ---- the current protocol (port settings 0)
  // Port settings 0 name the USB port.
  bool ConectandoPuertoUSB() const;
  // Real time counts as started at once when the port's protocol need not wait for coverage.
  bool Activa_TiempoReal(int puerto);
  bool Admites_Apagar() const;
  bool Admites_Preguntar_Version() const;
  bool Admites_Borrar_Rutas() const;
  bool Admites_Borrar_Waypoints() const;
  bool Admites_Borrar_Track() const;
  bool Admites_Nombre_Usuario() const;

  // ---- finding a receiver
  // Order 25 over the serial ports (USB receivers first): true with the port, protocol name
  // and speed found; otherwise false with the reason in error.
  bool Autodetect(int& puerto, DString& nombre, int& velocidad, DString& error);
  // Autodetect, and on success port settings indice take what was found and are saved;
  // texto says where the receiver was found.
  bool AutodetectAndSave(int indice, DString& texto);
  // What a mounted volume holds: 1 a handheld (file: its settings file), 2 a handheld's
  // memory card, 5 another navigator, 7 the OEM navigator, else the protocols' answer.
  int SmellDriveGPS(const char* raiz, TStringNomFitx& fichero);

  void Cierra_Thread_Envios();

  DString ultimos_rx;
  DString ultimos_rx_erroneos;

 private:
  TThreadQRB* thread_envios = nullptr;  // owned
  DString texto_resultado;
  std::unique_ptr<TPuertoCom> puerto_prueba;  // left connected by TestGPSMovingMap
};

extern TProtocolos Protocolos;
// The facade under the name the viewer's commands use.
extern TProtocolos& Protocolo;

// Binds the document's message fields to Protocolos and its device-list maker (at start-up).
void Enlaza_Documento_Protocolos();
