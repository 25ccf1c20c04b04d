// The real-time poll of a line protocol: the port's lines (protocolo_lineas.cpp) handed to
// the sentence handling with the port's own sentence state.

#include <cstring>

#include "ModulosComunes/sistema/rscom_base.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/protocolo_terminal.h"
#include "Protocolos_GPS/puerto_com.h"

namespace {

// "$xxGGA,...": the talker's two letters, then the sentence.
bool Es_GGA_Tiempo_Real(const DString& linea) {
  const char* t = std::strchr(linea.c_str(), '$');
  return t && t[1] && t[2] && std::strncmp(t + 3, "GGA,", 4) == 0;
}

}  // namespace

bool TProtocolo_Terminal::Pregunta_Datos_Actual(TDatosGPSActual& fix, TRscombase& enlace,
                                                const TConfigPuerto& puerto, TErrorPr& error,
                                                TRscombase* aux_entrada,
                                                TRscombase* aux_salida,
                                                const TEventoGPSMonitor* monitor) {
  auto cancelado = [&] { return monitor && monitor->Cancelado(); };
  TEstadoSentenciasNMEA& e = Estado_Puerto(&enlace);
  fix.codigo_protocolo = Codigo();
  int otras = 0;
  // Every line without a report counts here, so that a receiver sending only satellites or
  // broken sentences cannot hold the poll for ever.
  int sin_informe = 0;
  for (;;) {
    DString linea;
    int espera = 0;
    if (Obten_rx_NMEA_MovingMap(enlace, linea, true, espera, error) <= 0) return false;
    fix.espera_ms = espera;
    TErrorPr e_linea;
    // A GGA carries no date: before the receiver has given one it only fills the fix, and the
    // RMC of its second reports it dated. A receiver without RMC reports from its next GGA
    // on, with the computer's date; one told to take GGA alone has only the computer's.
    const bool sin_fecha = fix.tiempo.Es_NULL() && Es_GGA_Tiempo_Real(linea) &&
                           (sentencia_preferida.strlen() == 0 || sentencia_preferida == "RMC");
    bool informe = Trata_Sentencia_NMEA(linea, fix, otras, e.ultima_otra, puerto, e_linea, e);
    if (sin_fecha) informe = false;
    if (aux_entrada) {
      TEstadoSentenciasNMEA& ea = Estado_Puerto(aux_entrada);
      for (int i = 0; i < 100; i++) {
        DString l;
        int w = 0;
        TErrorPr ex;
        if (Obten_rx_NMEA_MovingMap(*aux_entrada, l, false, w, ex) <= 0) break;
        int o = 0;
        DString u;
        Trata_Sentencia_NMEA(l, fix, o, u, puerto, ex, ea);
      }
    }
    if (aux_salida) {
      try {
        aux_salida->transmit(linea.c_str(), linea.strlen(), false);
      } catch (const TXErrorRScom&) {
        // The repeat output is a courtesy; its failure must not stop the receiver.
      }
    }
    if (informe) {
      error = TErrorPr();
      return true;
    }
    if (++sin_informe >= max_mensajes_error || otras >= max_mensajes_error) break;
    if (cancelado()) break;
  }
  if (cancelado()) {
    error = TErrorPr(true, Texto_Idioma("Comunicaciones", 8).c_str(), "");
    return false;
  }
  e.esperando_principal = true;
  fix.estado = 0;
  error = TErrorPr(true, "No se reciben mensajes NMEA de posicion", "");
  return false;
}

bool TProtocolo_Terminal::Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto,
                                                bool, TErrorPr& error,
                                                TEventoGPSMonitor& monitor) {
  return Pregunta_Datos_Actual(fixes.Ultimo(), puerto, puerto.ajustes, error, puerto.Aux_Entrada(),
                               puerto.Aux_Salida(), &monitor);
}

void TProtocolo_Terminal::Desconecta(TPuertoCom& puerto) {
  Olvida_Estado(&puerto);
  TProtocolo::Desconecta(puerto);
}
