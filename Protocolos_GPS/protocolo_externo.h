#pragma once
// TProtocolo_Externo: a device protocol that a format plug-in provides. The plug-in talks to
// the device itself; the bytes travel through the host's port by the two callbacks of the
// connection record, and what it reads comes back through loaders of data kind 1 (tracks,
// the track list, real-time queries), 2 (waypoints) or 3 (routes).
#include <cstdint>
#include <memory>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/mapas/datos_plugin.h"
#include "Protocolos_GPS/protocolo_terminal.h"

class TBalizas;
class TBalizasBase;
class TConfigPuerto;
class TDatosGPSActual;
class TFormatMapaPlugIn;
class TMonitorProc;
class TRscombase;
class TRuta;
class TVolGPS;
class TElementoGPS;
template <class T> class VectorP;

// One track kept on the device, as its track list names it.
struct TTrackDispositivo {
  DString texto;        // the start (UTC), then its duration when the device gives one
  double inicio = 0;    // UTC seconds since 1970; 0 unknown
  int32_t duracion = 0; // seconds
  int32_t numero = 0;   // the device's own number for the track: the item to download
};

class TProtocolo_Externo : public TProtocolo_Terminal {
 public:
  // descripcion and nombre as the plug-in declares the protocol; fin_mensaje: the byte that
  // ends the device's messages (0 none).
  TProtocolo_Externo(const char* descripcion, const char* nombre, char fin_mensaje = 0);
  ~TProtocolo_Externo() override;

  // Opens the connection over an open host port; false with error when the plug-in refuses
  // or no plug-in declares the protocol any more.
  bool Conecta(TRscombase& puerto, DString& error);
  void Desconecta();
  bool Conectado() const { return plugin != nullptr; }

  bool Version(DString& version, DString& error);
  // One track of the device into vuelo: points, or text lines read as an IGC flight.
  bool Descarga_Track(int item, TVolGPS& vuelo, DString& error, TMonitorProc* monitor);
  // A track to the device under its file name without extension, one point at a time.
  bool Envia_Track(const TVolGPS& vuelo, DString& error);
  // The tracks the device keeps, in the order it lists them.
  bool Lista_Tracks(std::vector<TTrackDispositivo>& lista, DString& error, TMonitorProc* monitor);
  // The device's waypoints appended to balizas.
  bool Descarga_Waypoints(TBalizas& balizas, DString& error, TMonitorProc* monitor);
  // The device's routes appended to rutas (children of padre): a new route whenever the name
  // in the records changes.
  bool Descarga_Rutas(VectorP<TRuta>& rutas, TElementoGPS* padre, DString& error, TMonitorProc* monitor);
  // Waypoints and a route to the device under their file name without extension.
  bool Envia_Waypoints(const TBalizas& balizas, DString& error);
  bool Envia_Ruta(const TRuta& ruta, DString& error);
  // One real-time sentence into the fix; asks again while the plug-in has none yet.
  bool Lee_Tiempo_Real(TDatosGPSActual& fix, const TConfigPuerto& puerto, DString& error);

  const char* Descripcion() const { return descripcion.c_str(); }
  // The plug-in drives the link at the port's configured speed; it serves no clients.
  int Baudios(TPuertoCom*, int) override { return -1; }
  bool Es_Protocolo_Servidor() override { return false; }

  TGPSPlugIn gps{};

 private:
  // The waypoints of a list (waypoint file or route) up as data kind tipo.
  bool Envia_Balizas(const TBalizasBase& lista, int tipo, DString& error);

  DString descripcion;
  std::shared_ptr<TFormatMapaPlugIn> plugin;
};
