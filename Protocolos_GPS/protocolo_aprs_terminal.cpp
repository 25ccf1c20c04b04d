/*
 * Turns the text lines of an APRS receiver into position fixes. ConectaP only prepares the port,
 * and no identification is asked of the device. Each poll then reads lines until the decoder finds
 * a position, reports an error or a stop is asked. Enlaza_NMEA_APRS has to run before polling for
 * packets carrying raw NMEA to reach the sentence reader.
 */
#include "Protocolos_GPS/protocolo_aprs_terminal.h"

#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"

TProtocolo_APRS_Terminal::TProtocolo_APRS_Terminal() : TProtocolo_Terminal("APRS", 0, 500, "APRS") {
  Pon_Capacidades(CAP_MOVINGMAP);
}

bool TProtocolo_APRS_Terminal::ConectaP(TEventoGPSMonitor&, TPuertoCom& puerto, TDatosVersionGPS&,
                                        int, bool, TErrorPr&) {
  puerto.SetTimeOutCaracteres(300);
  puerto.EscapeCommFunction(33);
  puerto.EscapeCommFunction(33);
  return true;
}

void TProtocolo_APRS_Terminal::Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString&) {
  for (int v : {1200, 2400, 4800, 9600}) velocidades.Anyade(v, -1);
  defecto = 4800;
}

bool TProtocolo_APRS_Terminal::Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto,
                                                     bool, TErrorPr& error,
                                                     TEventoGPSMonitor& monitor) {
  // A continue in this loop jumps to the condition at its end, so a run of short lines can still
  // be cancelled.
  do {
    DString linea;
    int fin = -1;
    if (!Obten__rx(puerto, linea, fin, error, true, 1, MaxBufferRx)) return false;
    if (linea.strlen() <= 6) continue;
    ultimos_rx = linea;
    // The fix is written into the last entry, so the caller must have added one before the poll.
    TDatosGPSActual& fix = fixes.Ultimo();
    fix.codigo_protocolo = codigo;
    DString e;
    if (decodificador.Lee_Posicion_ID(linea, fix, puerto.ajustes, e)) {
      error = TErrorPr();
      return true;
    }
    // An error text ends the poll as non-recoverable. A line giving neither position nor error is
    // only remembered, and reading goes on.
    if (e.strlen()) {
      error = TErrorPr(false, e.c_str(), linea.c_str());
      return false;
    }
    ultimos_rx_erroneos = linea;
  } while (!monitor.Cancelado());
  error = TErrorPr(true, Texto_Idioma("Comunicaciones", 8).c_str(), "");
  return false;
}

void Enlaza_NMEA_APRS() {
  Enlaza_Lector_NMEA_APRS([](DString& sentencia, TDatosGPSActual& fix, bool datum1, DString& error) {
    // A new reader and state for each packet keep sentences of different stations from mixing.
    TProtocolo_APRS_Terminal lector;
    lector.usa_checksum = true;
    lector.sentencia_preferida = "";
    TConfigPuerto puerto(nullptr);
    puerto.datum = datum1 ? 1 : 0;
    DString s = sentencia;
    // The sentence is given a line end when it has none, working on a copy so the caller's text
    // stays unchanged.
    if (s.strlen() && s.c_str()[s.strlen() - 1] != '\n') s << "\r\n";
    int otras = 0;
    DString ultima;
    TErrorPr e;
    TEstadoSentenciasNMEA estado;
    const bool informe = lector.Trata_Sentencia_NMEA(s, fix, otras, ultima, puerto, e, estado);
    (void)error;  // a sentence that gives no position is skipped like any other packet
    return informe && fix.tiene_posicion;
  });
}
