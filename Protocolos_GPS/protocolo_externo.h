#pragma once
// TProtocolo_Externo: a device protocol that a format plug-in provides. The plug-in talks to
// the device itself (or fetches its data from elsewhere); the bytes travel through the host's
// port by the two callbacks of the connection record, and what it reads comes back through
// loaders of data kind 1 (tracks, the track list, real-time queries), 2 (waypoints) or 3
// (routes). What the protocol offers comes from the plug-in's capability record, read once.
// A connection made through a port (the protocol operations) lives in the port; the older
// calls below the operations keep one connection of the object's own over a bare link.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/mapas/datos_plugin.h"
#include "Protocolos_GPS/protocolo_terminal.h"

class TBalizas;
class TBalizasBase;
class TConfigPuerto;
class TDatosGPSActual;
class TFormatMapaPlugIn;
class TListaMapasPlugIn;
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

// One connection to a plug-in protocol, held by the port while it is open.
struct TConexionPlugIn {
  TGPSPlugIn gps{};
  std::shared_ptr<TFormatMapaPlugIn> plugin;
};

// What the plug-in says its protocol offers, with its texts copied.
struct TCapacidadesPlugIn {
  TGPSProtocolDataPlugIn datos{};
  DString velocidades;
  DString nota;
  DString error;  // not empty: the plug-in's record was refused and offers nothing
};

class TProtocolo_Externo : public TProtocolo_Terminal {
 public:
  // descripcion and nombre as the plug-in declares the protocol; fin_mensaje: the byte that
  // ends the device's messages (0 none).
  TProtocolo_Externo(const char* descripcion, const char* nombre, char fin_mensaje = 0);
  // From the plug-in manager's text "display name|protocol id"; without "|" the protocol is
  // named "Extern Source" and has no plug-in.
  explicit TProtocolo_Externo(const char* texto_gestor);
  ~TProtocolo_Externo() override;

  const char* Id() const { return id_plugin.c_str(); }
  // Loads the capabilities from the plug-in of that list offering the protocol (the loaded
  // plug-ins by default); false with error when its record was refused (the protocol is then
  // not offered).
  bool Capacidades_Validas(DString& error) const;
  bool Capacidades_Validas(const TListaMapasPlugIn& plugins, DString& error) const;

  // --- the protocol through a port: the connection lives in the port.
  bool ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version, int orden,
                bool persiste, TErrorPr& error) override;
  void Desconecta(TPuertoCom& puerto) override;
  // The plug-in's "key=value" lines: version, SN and user.
  bool Pregunta_Version(TEventoGPSMonitor& monitor, TDatosVersionGPS& version, TPuertoCom& puerto,
                        bool persiste, int orden, TErrorPr& error) override;
  // Transfers and erasures throw the plug-in's error as a final TErrorPr.
  void Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, bool flag,
                   int n) override;
  void Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& balizas, TPuertoCom& puerto) override;
  void Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) override;
  void Enviar_Ruta(TEventoGPSMonitor& monitor, TRuta& ruta, TPuertoCom& puerto) override;
  void Bajar_Rutas(TEventoGPSMonitor& monitor, VectorP<TRuta>& rutas, TPuertoCom& puerto) override;
  // Asks again while the plug-in has no sentence yet; the sentence is read by an NMEA
  // receiver made for this poll alone.
  bool Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto, bool flag, TErrorPr& error,
                             TEventoGPSMonitor& monitor) override;
  void Apaga_GPS(TPuertoCom& puerto) override;
  void Borra_Track(TPuertoCom& puerto) override;
  void Borra_Waypoints(TPuertoCom& puerto) override;
  void Borra_Rutas(TPuertoCom& puerto) override;
  void Obten_Lista_Tracks_Disponibles(TPuertoCom& puerto, TVectorTracksDisp& lista) override;

  bool UsarPuertoSerie() override { return Capacidad(&TGPSProtocolDataPlugIn::puerto_serie); }
  bool Admites_Preguntar_Version() const override { return Capacidad(&TGPSProtocolDataPlugIn::preguntar_version); }
  bool Admites_MovingMap() const override { return Capacidad(&TGPSProtocolDataPlugIn::tiempo_real); }
  bool Admites_Bajar_Track() const override { return Capacidad(&TGPSProtocolDataPlugIn::bajar_track); }
  bool Admites_Enviar_Track() const override { return Capacidad(&TGPSProtocolDataPlugIn::enviar_track); }
  bool Admites_Enviar_Balizas() const override { return Capacidad(&TGPSProtocolDataPlugIn::enviar_balizas); }
  bool Admites_Bajar_Balizas(TPuertoCom* = nullptr) const override {
    return Capacidad(&TGPSProtocolDataPlugIn::bajar_balizas);
  }
  bool Admites_Borrar_Track() const override { return Capacidad(&TGPSProtocolDataPlugIn::borrar_track); }
  bool Admites_Borrar_Waypoints() const override { return Capacidad(&TGPSProtocolDataPlugIn::borrar_balizas); }
  bool Admites_Borrar_Rutas() const override { return Capacidad(&TGPSProtocolDataPlugIn::borrar_rutas); }
  bool Admites_Enviar_Rutas() const override { return Capacidad(&TGPSProtocolDataPlugIn::enviar_rutas); }
  bool Admites_Bajar_Rutas() const override { return Capacidad(&TGPSProtocolDataPlugIn::bajar_rutas); }
  bool Admites_PonerEnHora() const override { return false; }
  // The speeds the plug-in offers; nothing when it names none.
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  bool Acepta_USB() const override { return false; }
  virtual int Total_Paquetes(TPuertoCom*) { return 32000; }

  // --- the same with a connection of the object's own, over a bare link.

  // Opens the connection over an open host port; false with error when the plug-in refuses
  // or no plug-in declares the protocol any more.
  bool Conecta(TRscombase& puerto, DString& error);
  void Desconecta();
  bool Conectado() const { return propia.plugin != nullptr; }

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
  // The plug-in fetches its own data.
  bool Es_Protocolo_Servidor() override { return true; }

 private:
  static bool Conecta(TConexionPlugIn& c, std::shared_ptr<TFormatMapaPlugIn> p, const char* id,
                      TRscombase& puerto, int fin_mensaje, DString& error);
  static bool Descarga_Track(TConexionPlugIn& c, int item, TVolGPS& vuelo, DString& error, TMonitorProc* monitor,
                             TEventoGPSMonitor* evento = nullptr);
  static bool Lista_Tracks(TConexionPlugIn& c, std::vector<TTrackDispositivo>& lista, DString& error,
                           TMonitorProc* monitor);
  static bool Descarga_Waypoints(TConexionPlugIn& c, TBalizas& balizas, DString& error, TMonitorProc* monitor);
  static bool Descarga_Rutas(TConexionPlugIn& c, VectorP<TRuta>& rutas, TElementoGPS* padre, DString& error,
                             TMonitorProc* monitor);
  // The waypoints of a list (waypoint file or route) up as data kind tipo.
  static bool Envia_Balizas(TConexionPlugIn& c, const TBalizasBase& lista, int tipo, DString& error);
  // One real-time query, asked again while the answer is "not yet". 1 a fix, 0 no fix (error
  // says why when it is one).
  int Tiempo_Real(TConexionPlugIn& c, TDatosGPSActual& fix, const TConfigPuerto& puerto, DString& error,
                  const TEventoGPSMonitor* monitor);
  // The port's connection; throws when the port holds none.
  static TConexionPlugIn& Conexion(TPuertoCom& puerto);
  const TCapacidadesPlugIn& Capacidades() const;
  const TCapacidadesPlugIn& Capacidades(const TListaMapasPlugIn& plugins) const;
  bool Capacidad(uint8_t TGPSProtocolDataPlugIn::*campo) const { return Capacidades().datos.*campo != 0; }

  DString descripcion;
  DString id_plugin;
  char fin_mensaje_propio = 0;
  TConexionPlugIn propia;
  // Loaded once, on the first query that finds the plug-in; queries come from any thread.
  mutable std::mutex cerrojo_capacidades;
  mutable std::unique_ptr<TCapacidadesPlugIn> capacidades;
};
