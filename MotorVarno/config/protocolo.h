#pragma once
// TProtocolo: the base of every device protocol. A protocol object is shared by every port that
// uses it; what belongs to one connection lives in the port (TPuertoCom) the caller owns and
// hands to each operation. The command states and the device commands ask its Admites_
// queries from here; the operations and their defaults are built with the protocols
// (Protocolos_GPS/protocolo.cpp), which also define the types named below.
#include <cstdint>

#include "ModulosComunes/texto/DGstring.h"

class TBalizas;
class TBalizasBase;
class TDatosGPSActual;
class TDatosMovilMovingMap;
class TDatosVersionGPS;
class TErrorPr;
class TEventoGPSMonitor;
class TMapaVectorial;
class TPuertoCom;
class TRuta;
class TStringNomFitx;
class TTempsUTC;
class TVecDatosGPSActual;
class TVectorTracksDisp;
class TVolGPS;
template <class T> class Vector;
template <class T> class VectorP;

// The fixed capabilities of a protocol: each class passes its set to the base (Pon_Capacidades
// in its constructor), whose Admites_* answer from it; a class overrides only the answers that
// depend on the port or the device.
enum ECapacidadProtocolo : uint32_t {
  CAP_PREGUNTAR_VERSION = 1u << 0,
  CAP_MOVINGMAP = 1u << 1,
  CAP_BAJAR_TRACK = 1u << 2,
  CAP_ENVIAR_TRACK = 1u << 3,
  CAP_ENVIAR_BALIZAS = 1u << 4,
  CAP_BAJAR_BALIZAS = 1u << 5,
  CAP_BORRAR_TRACK = 1u << 6,
  CAP_BORRAR_WAYPOINTS = 1u << 7,
  CAP_BORRAR_RUTAS = 1u << 8,
  CAP_NOMBRE_USUARIO = 1u << 9,
  CAP_APAGAR = 1u << 10,
  CAP_ENVIAR_RUTAS = 1u << 11,
  CAP_BAJAR_RUTAS = 1u << 12,
  CAP_DIAGNOSTICO = 1u << 13,
  CAP_CONTROLPANEL = 1u << 14,
};

class TProtocolo {
 public:
  // The code is "XXX" when none is given.
  explicit TProtocolo(const char* nombre = nullptr, const char* codigo = nullptr);
  virtual ~TProtocolo();
  TProtocolo(const TProtocolo&) = delete;
  TProtocolo& operator=(const TProtocolo&) = delete;

  // Identifies the device, asking again while persist is set and it has not answered (five
  // failures in a row, a final error or a cancel end it).
  virtual bool ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version,
                        int orden, bool persiste, TErrorPr& error);
  virtual void Desconecta(TPuertoCom& puerto);
  // Version "!!!!" (cannot identify devices) and true.
  virtual bool Pregunta_Version(TEventoGPSMonitor& monitor, TDatosVersionGPS& version,
                                TPuertoCom& puerto, bool persiste, int orden, TErrorPr& error);
  // The transfers that are not defaulted to nothing throw "NOP".
  virtual void Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                           bool flag, int n);
  virtual void Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& balizas, TPuertoCom& puerto);
  virtual void Enviar_Tracks(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto);
  virtual void Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto);
  virtual void Enviar_Ruta(TEventoGPSMonitor& monitor, TRuta& ruta, TPuertoCom& puerto);
  virtual void Bajar_Rutas(TEventoGPSMonitor& monitor, VectorP<TRuta>& rutas, TPuertoCom& puerto);
  virtual bool Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto, bool flag,
                                     TErrorPr& error, TEventoGPSMonitor& monitor);
  virtual void Guarda_Props_Movil(TDatosMovilMovingMap& movil, TPuertoCom& puerto);
  virtual void Apaga_GPS(TPuertoCom& puerto);
  virtual void Set_Nombre_Usuario(const char* nombre, TPuertoCom& puerto);
  virtual void Borra_Track(TPuertoCom& puerto);
  virtual void Borra_Waypoints(TPuertoCom& puerto);
  virtual void Borra_Rutas(TPuertoCom& puerto);
  virtual void Enviar_MapaVectorial(TEventoGPSMonitor& monitor, TPuertoCom& puerto,
                                    const TMapaVectorial& mapa);
  virtual void Enviar_Fecha(TPuertoCom& puerto, TTempsUTC& fecha);
  virtual bool Envia_Punto(TPuertoCom& puerto, const TDatosGPSActual& fix, bool flag);
  virtual void Obten_Lista_Tracks_Disponibles(TPuertoCom& puerto, TVectorTracksDisp& lista);
  virtual void Obten_Depende_Datums(bool& a, bool& b);
  virtual void Lee_Panel_Control(TPuertoCom& puerto, void* panel, TEventoGPSMonitor& monitor);
  virtual void Envia_Panel_Control(TPuertoCom& puerto, void* panel, TEventoGPSMonitor& monitor);
  virtual bool Ejecuta_Panel_Control(void* panel);
  // The speed in bits per second for the order; -1: the port's configured speed.
  virtual int Baudios(TPuertoCom* puerto, int orden) = 0;
  virtual bool UsarPuertoSerie() { return true; }
  virtual bool Publico() { return true; }
  virtual bool Admites_Preguntar_Version() const { return (capacidades_fijas & CAP_PREGUNTAR_VERSION) != 0; }
  virtual bool Admites_MovingMap() const { return (capacidades_fijas & CAP_MOVINGMAP) != 0; }
  virtual bool Admites_Bajar_Track() const { return (capacidades_fijas & CAP_BAJAR_TRACK) != 0; }
  virtual bool Admites_Enviar_Track() const { return (capacidades_fijas & CAP_ENVIAR_TRACK) != 0; }
  virtual bool Admites_Enviar_Balizas() const { return (capacidades_fijas & CAP_ENVIAR_BALIZAS) != 0; }
  virtual bool Admites_Bajar_Balizas(TPuertoCom* puerto = nullptr) const {
    return (capacidades_fijas & CAP_BAJAR_BALIZAS) != 0;
  }
  virtual bool Admites_Borrar_Track() const { return (capacidades_fijas & CAP_BORRAR_TRACK) != 0; }
  virtual bool Admites_Borrar_Waypoints() const { return (capacidades_fijas & CAP_BORRAR_WAYPOINTS) != 0; }
  virtual bool Admites_Borrar_Rutas() const { return (capacidades_fijas & CAP_BORRAR_RUTAS) != 0; }
  virtual bool Admites_Nombre_Usuario() const { return (capacidades_fijas & CAP_NOMBRE_USUARIO) != 0; }
  virtual bool Admites_Apagar(TPuertoCom* puerto = nullptr) const { return (capacidades_fijas & CAP_APAGAR) != 0; }
  virtual bool Admites_Enviar_Rutas() const { return (capacidades_fijas & CAP_ENVIAR_RUTAS) != 0; }
  virtual bool Admites_Bajar_Rutas() const { return (capacidades_fijas & CAP_BAJAR_RUTAS) != 0; }
  virtual bool Admites_Diagnostico() const { return (capacidades_fijas & CAP_DIAGNOSTICO) != 0; }
  virtual bool Admites_ControlPanel() const { return (capacidades_fijas & CAP_CONTROLPANEL) != 0; }
  virtual bool Admites_PonerEnHora() const { return Admites_MovingMap(); }
  // Real time waits for satellite coverage before it counts as started.
  virtual bool Debo_Esperar_Cobertura() { return true; }
  virtual void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota);
  virtual bool Es_Protocolo_Servidor() = 0;
  // A text to show for the order, and one to show before it.
  virtual bool Mensaje_Comanda(TPuertoCom* puerto, int orden, DString& texto);
  virtual bool Mensaje_Comanda_Previo(TPuertoCom* puerto, int orden, DString& texto);
  virtual DString GetNomProtocolo(TPuertoCom& puerto) const { return nombre; }
  virtual DString GetNomProtocolo3(TPuertoCom& puerto) const { return codigo; }
  virtual bool Acepta_USB() const { return false; }
  virtual DString Nom3() { return codigo; }
  virtual bool Preguntar_Pos_Guardar_Ruta() { return true; }
  // -1: no limit.
  virtual int GetNumMaxErroresAntesDeCancelar() const { return -1; }
  // 0: the drive holds no device of this protocol.
  virtual int SmellDriveGPS(const char* unidad, TStringNomFitx& fichero);

  // Downloads the device's waypoints and throws at the first one of balizas missing there or
  // more than 10 m away.
  void Verifica_Balizas(TEventoGPSMonitor& monitor, const TBalizasBase& balizas, TPuertoCom& puerto);
  // Runs fn(datos) on the main thread (questions to the user) while the caller waits; true
  // once it has run.
  bool SincronizaFunc(TEventoGPSMonitor& monitor, void (*fn)(void*), void* datos);

  DString nombre;              // shown to the user and stored in the port settings
  DString codigo;              // three letters by convention
  DString ultimos_rx;          // the last messages received
  DString ultimos_rx_erroneos;  // the last erroneous ones

 protected:
  void Pon_Capacidades(uint32_t capacidades) { capacidades_fijas = capacidades; }

 private:
  uint32_t capacidades_fijas = 0;  // ECapacidadProtocolo bits
};
