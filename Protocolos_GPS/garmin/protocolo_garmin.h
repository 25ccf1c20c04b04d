#pragma once
// TProtocoloGarmin: Garmin receivers on a serial port. Identification (product data,
// capability array, serial number) and the real-time position, by PVT streaming when the
// device offers it and otherwise by asking position and time.
#include <string>

#include "Protocolos_GPS/garmin/garmin_capacidades.h"
#include "Protocolos_GPS/garmin/garmin_paquetes.h"
#include "Protocolos_GPS/protocolo.h"

class TBaliza;
class TDatosGPSActual;
class TPuntoCoord;
class TPuntVol;

// Packet ids of the serial link protocol.
enum : uint16_t {
  GARMIN_PID_COMMAND = 10,
  GARMIN_PID_XFER_CMPLT = 12,
  GARMIN_PID_DATE_TIME = 14,
  GARMIN_PID_POSITION = 17,
  GARMIN_PID_RECORDS = 27,
  GARMIN_PID_PREP_SERIE = 28,
  GARMIN_PID_RTE_HDR = 29,
  GARMIN_PID_RTE_WPT = 30,
  GARMIN_PID_TRK_DATA = 34,
  GARMIN_PID_WPT = 35,
  GARMIN_PID_SERIE = 38,
  GARMIN_PID_PVT = 51,
  GARMIN_PID_RTE_LINK = 98,
  GARMIN_PID_TRK_HDR = 99,
  GARMIN_PID_SATELITES = 114,
  GARMIN_PID_LAP = 149,
  GARMIN_PID_COURSE_TRK_HDR = 1064,
  GARMIN_PID_COURSE_TRK_DATA = 1065,
};

// Commands sent as packet 10.
enum : uint16_t {
  GARMIN_CMD_ABORT = 0,
  GARMIN_CMD_POSICION = 2,
  GARMIN_CMD_RUTAS = 4,
  GARMIN_CMD_FECHA = 5,
  GARMIN_CMD_TRACKS = 6,
  GARMIN_CMD_BALIZAS = 7,
  GARMIN_CMD_APAGAR = 8,
  GARMIN_CMD_SERIE = 14,
  GARMIN_CMD_PVT_ON = 49,
  GARMIN_CMD_LAPS = 117,
};

// The question before a track upload to a device that names its tracks: nombre comes with the
// first track's name and goes back as the name of its header; false sends nothing. It is
// called on the communications thread, which waits: whoever installs it shows the question
// on the main thread. Without one the upload sends nothing.
extern bool (*fn_Pregunta_Nombre_Track_Garmin)(DString& nombre);
// The Garmin family's hooks, bound together at start-up.
struct TEnlacesGarmin {
  bool (*pregunta_nombre_track)(DString& nombre) = nullptr;
};
void Enlaza_Garmin(const TEnlacesGarmin& e);

class TProtocoloGarmin : public TProtocolo, public TEnlaceGarmin {
 public:
  TProtocoloGarmin();
  ~TProtocoloGarmin() override;

  bool ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version, int orden,
                bool persiste, TErrorPr& error) override;
  // The identification handshake; with persiste a silent device is asked again until the
  // user cancels.
  bool Pregunta_Version(TEventoGPSMonitor& monitor, TDatosVersionGPS& version, TPuertoCom& puerto,
                        bool persiste, int orden, TErrorPr& error) override;
  // "NA" when the device does not give it.
  void Pregunta_NumeroSerie(TPuertoCom& puerto, DString& serie);
  // Fills the last fix; failures are thrown.
  bool Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto, bool flag, TErrorPr& error,
                             TEventoGPSMonitor& monitor) override;
  // Five failures in a row give an invalid fix, not an error.
  void Pregunta_Datos_Actual_PVT(TDatosGPSActual& fix, TPuertoCom& puerto, const TEventoGPSMonitor& monitor);
  void Init_PVT(TPuertoCom& puerto);
  void Pregunta_Pos_Actual(TPuntoCoord& posicion, TPuertoCom& puerto);
  void Pregunta_Hora_Actual(TTempsUTC& tiempo, TPuertoCom& puerto);

  // Downloads (protocolo_garmin_transferencias.cpp). Records are decoded with the record
  // numbers of the capabilities; a cancel throws text 8 of "Comunicaciones".
  void Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) override;
  void Bajar_Rutas(TEventoGPSMonitor& monitor, VectorP<TRuta>& rutas, TPuertoCom& puerto) override;
  // separa: a new track at each track header; n is not used.
  void Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, bool separa,
                   int n) override;
  // One waypoint transfer packet into w; false at the end of the transfer.
  bool Lee_Record_Baliza(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TBaliza& w);
  void Lee_Baliza_rx(const TPaqueteDatosGarmin& p, TBaliza& w) const;
  // One track record into the last track of the list; fin is set at the end of the transfer.
  void Lee_Record_Track(TEventoGPSMonitor& monitor, TPuertoCom& puerto, VectorP<TVolGPS>& tracks, bool& fin,
                        bool separa);
  // Fills what the points lack, declares the extra point fields the records carried, recalculates.
  void Fin_Bajar_Tracks(VectorP<TVolGPS>& tracks);

  // Uploads and device commands (protocolo_garmin_envios.cpp). A point the device never
  // takes is skipped and a refused transfer-complete does not stop the upload, but the order
  // then fails naming them.
  void Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& balizas, TPuertoCom& puerto) override;
  void Enviar_Ruta(TEventoGPSMonitor& monitor, TRuta& ruta, TPuertoCom& puerto) override;
  void Enviar_Tracks(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto) override;
  // Throws, naming the date, unless the device acknowledges it.
  void Enviar_Fecha(TPuertoCom& puerto, TTempsUTC& fecha) override;
  // Nothing is awaited.
  void Apaga_GPS(TPuertoCom& puerto) override;
  void Envia_Numero_Paquetes(TEventoGPSMonitor& monitor, TPuertoCom& puerto, int n);
  void Envia_Transfer_Complete(TPuertoCom& puerto, int comando);
  void Enviar_Baliza(TPuertoCom& puerto, const TBaliza& w, int pid);
  void Envia_Link_Ruta(TPuertoCom& puerto);
  void Envia_Nombre_Track(TPuertoCom& puerto, const TVolGPS& track);
  // Up to ten tries; false when the device never took the point.
  bool Enviar_Punto_Track(TPuertoCom& puerto, const TPuntVol& p);
  // Whether to upload, and the first header's name (empty: the track's own).
  bool Pregunta_Nombre_Track_Garmin(VectorP<TVolGPS>& tracks, DString& nombre);

  // The capability array into capacidades, its text appended to texto.
  void Set_Capacidades_Por_Rx(const TPaqueteDatosGarmin& p, std::string& texto) {
    ::Set_Capacidades_Por_Rx(p, capacidades, texto);
  }
  void Set_Capacidades_PorProducto() { ListaProtsGarmin.Obten_Protocolos(producto, capacidades); }
  int Pid_Wpt_Data() const { return capacidades.Pid_Wpt_Data(); }
  int Pid_Rte_Wpt_Data() const { return capacidades.Pid_Rte_Wpt_Data(); }

  // Text n of the language section "Comunicaciones"; "_???_" when missing.
  static const char* Texto_Comm(int n);
  static TPaqueteDatosGarmin Comando(int n) { return TPaqueteDatosGarmin(GARMIN_PID_COMMAND, 2, n & 0xFF, n >> 8); }

  int Baudios(TPuertoCom*, int) override { return 9600; }
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  bool Es_Protocolo_Servidor() override { return true; }
  bool Acepta_USB() const override { return false; }
  int Obten_NomPortUSB_Garmin(Vector<DString>&) const { return 0; }
  void Obten_Lista_Tracks_Disponibles(TPuertoCom& puerto, TVectorTracksDisp& lista) override;
  bool Admites_Enviar_Track() const override { return capacidades.Puede_Enviar_Tracks(); }
  // The clock is set with a D600 record only.
  bool Admites_PonerEnHora() const override { return capacidades.d_fecha == 600; }

  TProtCaps capacidades;
  int producto = -1;          // of the last identification
  bool pvt_iniciado = false;  // the device was told to stream PVT records

 private:
  void Acknowledge(TPuertoCom& puerto, uint16_t pid);
};
