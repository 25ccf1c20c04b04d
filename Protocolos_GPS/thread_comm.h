#pragma once
// TThreadComm: one order (EOrdenComm) against one configured port. It connects through the
// registry, runs the protocol operation of the order and reports the outcome through the
// monitor's messages. func_comm_gps runs it as a slow process; the facade's verbs go there.
#include <atomic>
#include <memory>

#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"

class TDatosVersionGPS;
class TErrorPr;
class TMonitorProc;
class TProtocolo;
class TVolGPS;
template <class T> class VectorP;

// What an auto-detection found.
class TAutodetectData {
 public:
  int puerto = -1;     // -102 USB
  DString nombre_protocolo;  // "NMEA", "Sirf" or "Garmin"
  int velocidad = 0;
  bool encontrado = false;
  DString error;       // why nothing was found
};

// The data of a track download (orders 2 and 20).
class TPeticionTracks {
 public:
  VectorP<TVolGPS>* tracks = nullptr;  // not owned
  bool flag = false;                   // handed to the protocol
  int indice = 0;                      // >= 0 a device track; -1 ask the user; -2 all of them
};

// One order for func_comm_gps. After the run, texto holds the final text (the error when it
// failed, or a success notice such as the clock's; for the identification order, the
// device's version).
class TPeticionComm {
 public:
  int orden = 0;
  void* datos = nullptr;  // the order's object, not owned
  int indice_puerto = 0;  // the port settings
  bool apagar_al_final = false;
  DString texto;
  // The identification order leaves its port connected: the request then owns it, and
  // dropping it closes the port.
  std::unique_ptr<TPuertoCom> puerto_conectado;
};

// Runs one order on the calling thread (request: a TPeticionComm): true when it succeeded;
// otherwise error = its final text.
bool func_comm_gps(void* peticion, DString& error, TMonitorProc* monitor);

class TThreadComm : public TThreadQRB {
 public:
  // Answer of the track choice while the user has not chosen.
  static const int SIN_RESPUESTA = -33;

  // The order runs on a port of its own, closed at the end, or on the lent one (not owned),
  // which the identification order leaves connected.
  TThreadComm(TEventoGPSMonitor& monitor, int orden, void* datos, int indice_puerto, TPuertoCom* prestado = nullptr);
  ~TThreadComm() override;

  int Run() override;
  // True when the last Run succeeded.
  bool Exito() const { return exito; }
  const DString& Texto_Final() const { return texto_final; }
  // The identification of the last connection.
  const DString& Version_Conexion() const { return version_conexion; }

  bool Conecta(TDatosVersionGPS& version);
  void Autodetect_GPS(TAutodetectData& datos, TEventoGPSMonitor& monitor);
  int Pregunta_Vuelo_Descargar(int indice, VectorP<TVolGPS>& tracks);
  bool MovingMap_Espera_Cobertura_GPS(TProtocolo& protocolo, TPuertoCom& puerto, TErrorPr& error);
  bool Get_Descripcion_Orden(DString& texto) const { return Get_Descripcion_OrdenS(orden, datos, texto); }
  // The order's title for the user, without "&" marks; false (empty) for an unknown order.
  static bool Get_Descripcion_OrdenS(int orden, void* datos, DString& texto);

  bool apagar_al_final = false;
  // Read times of the two auto-detection passes, ms.
  int espera_deteccion[2] = {500, 4000};

 private:
  void Baja_Tracks(TProtocolo& protocolo, TPeticionTracks& peticion, const TDatosVersionGPS& version);

  std::unique_ptr<TPuertoCom> puerto_propio;  // null when a port was lent
  TPuertoCom& puerto;
  int orden;
  void* datos;
  int indice_puerto;
  TEventoGPSMonitor& monitor;
  DString texto_satelites;
  DString texto_final;
  DString version_conexion;
  bool exito = false;
  // The GUI's answer to the track choice: written by the main thread, read here.
  std::atomic<int> respuesta{SIN_RESPUESTA};
};
