#pragma once
// TProtocolo_Externo: a device protocol that a format plug-in provides. The plug-in talks to
// the device itself; the bytes travel through the host's port by the two callbacks of the
// connection record, and what it reads comes back through loaders of data kind 1 (tracks,
// the track list, real-time queries), 2 (waypoints) or 3 (routes).
#include <memory>

#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/mapas/datos_plugin.h"
#include "Protocolos_GPS/protocolo_terminal.h"

class TConfigPuerto;
class TDatosGPSActual;
class TFormatMapaPlugIn;
class TMonitorProc;
class TRscombase;
class TVolGPS;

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
  // One real-time sentence into the fix; asks again while the plug-in has none yet.
  bool Lee_Tiempo_Real(TDatosGPSActual& fix, const TConfigPuerto& puerto, DString& error);

  const char* Descripcion() const { return descripcion.c_str(); }

  TGPSPlugIn gps{};

 private:
  DString descripcion;
  std::shared_ptr<TFormatMapaPlugIn> plugin;
};
