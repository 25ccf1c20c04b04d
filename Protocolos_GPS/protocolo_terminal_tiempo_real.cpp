// The real-time poll of a line protocol: lines cut out of a port's byte stream and handed to
// the sentence handling with the port's own sentence state.
#include <algorithm>
#include <atomic>
#include <chrono>

#include "ModulosComunes/sistema/rscom_base.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/protocolo_terminal.h"
#include "Protocolos_GPS/puerto_com.h"
#include "Protocolos_GPS/registra_gps.h"

namespace {

const char* const kNoNMEA =
    "Error: Receiving no-nmea bytes. Perhaps the GPS is using an other protocol.";

// The first complete line of the buffer: from the last "$" before the first line feed that
// has one, to that line feed. Text before it that holds no sentence is dropped.
bool Saca_Linea(DString& buf, DString& linea) {
  const char* t = buf.c_str();
  int n = buf.strlen();
  int desde = 0;
  for (int i = 0; i < n; i++) {
    if (t[i] != '\n') continue;
    int ini = -1;
    for (int j = i - 1; j >= desde; j--)
      if (t[j] == '$') {
        ini = j;
        break;
      }
    if (ini < 0) {
      desde = i + 1;
      continue;
    }
    linea = buf.Mid(ini, i - ini + 1);
    buf = buf.Mid(i + 1, n - i - 1);
    return true;
  }
  return false;
}

// Milliseconds since an instant.
int Ms_Desde(std::chrono::steady_clock::time_point t0) {
  return (int)std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now() - t0)
      .count();
}

std::atomic<int> errores_sin_mensaje{0};  // " no message received" errors of this run

}  // namespace

int TProtocolo_Terminal::Obten_rx_NMEA_MovingMap(TRscombase& enlace, DString& linea,
                                                 bool principal, int& espera_ms,
                                                 TErrorPr& error) {
  DString& buf = enlace.buffer_rx;
  espera_ms = 0;
  int usado = 0;
  const int presupuesto = Config.Comm_NNEA_Timeout.Get();
  bool hay = Saca_Linea(buf, linea);
  while (!hay && usado < presupuesto) {
    DString llegado;
    auto t0 = std::chrono::steady_clock::now();
    int r = -1;
    try {
      r = enlace.recibe(principal ? 100 : 1, llegado, 1000, false);
    } catch (const TXErrorRScom&) {
      r = -1;  // a link that fails brings nothing; the budget ends the wait
    }
    int dt = Ms_Desde(t0);
    espera_ms += dt;
    if (r > 0) {
      // A NUL inside a sentence would end the text early: it becomes a blank.
      char* p = llegado.Get_str();
      for (int i = 0; p && i < r; i++)
        if (p[i] == 0) p[i] = ' ';
      buf.Anyade(llegado.c_str(), r);
    }
    if (!principal)
      usado = 2999;
    else if (r > 0 && buf.strlen() < 100)
      usado = 0;
    else
      usado += std::max(dt, 100);
    hay = Saca_Linea(buf, linea);
  }
  if (hay) return 1;
  if (!principal) return -1;
  if (buf.strlen() > 100) {
    // The main log's copy shows with an "@" where the bytes ended; neither the buffer nor
    // the error get it.
    DString copia = buf;
    copia << "@";
    if (RegistraGPS) {
      RegistraGPS->Reg(kNoNMEA, true);
      RegistraGPS->Reg(copia.c_str(), true);
    }
    error = TErrorPr(false, kNoNMEA, buf.c_str());
    // Only a started sentence is worth keeping for the next read.
    int d = buf.strchr_inv('$');
    buf = d >= 0 ? buf.Mid(d, buf.strlen() - d) : DString();
    return -1;
  }
  if (enlace.puerto != TRscombase::PuertoSinHandle && errores_sin_mensaje < 100) {
    errores_sin_mensaje++;
    error = TErrorPr(true, " Error receiving NMEA, no message received! ", "");
  } else {
    error = TErrorPr(true, "", "");
  }
  return -1;
}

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
    bool informe = Trata_Sentencia_NMEA(linea, fix, otras, e.ultima_otra, puerto, e_linea, e);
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
