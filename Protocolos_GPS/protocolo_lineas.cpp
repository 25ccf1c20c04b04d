// The port side of the line protocols: waiting for a receiver to start sending and cutting
// the byte stream into lines. Pending bytes stay in the link's own buffer, so two ports
// read through one protocol object never see each other's bytes.
#include <atomic>
#include <chrono>
#include <string>

#include "ModulosComunes/sistema/rscom_base.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/protocolo_terminal.h"
#include "Protocolos_GPS/puerto_com.h"
#include "Protocolos_GPS/registra_gps.h"

namespace {

const char* const NO_NMEA =
    "Error: Receiving no-nmea bytes. Perhaps the GPS is using an other protocol.";
const char* const SIN_MENSAJE = " Error receiving NMEA, no message received! ";

// " Error receiving NMEA" is logged for the first hundred times of the run only.
std::atomic<int> errores_sin_mensaje{0};

void Log(const char* texto, bool hora) {
  if (RegistraGPS) RegistraGPS->Reg(texto, hora);
}

// The pending bytes of a link as one string.
std::string Pendiente(const TRscombase& link) {
  return std::string(link.buffer_rx.c_str(), (size_t)link.buffer_rx.strlen());
}

// Keeps s as the link's pending bytes: a zero byte would end the text, so it becomes a blank;
// beyond MaxBufferRx only the newest bytes stay (a sentence never gets that long).
void Guarda(TRscombase& link, std::string s) {
  const size_t max = (size_t)TProtocolo_Terminal::MaxBufferRx;
  if (s.size() > max) s.erase(0, s.size() - max);
  for (char& c : s)
    if (c == 0) c = ' ';
  link.buffer_rx = "";
  link.buffer_rx.Anyade(s.data(), (int)s.size());
  link.bytes_buffer = (int)s.size();
}

// One read into bytes; the count (0: nothing). A failed read gives no bytes.
int Lee(TRscombase& link, int timeout, int max, std::string& bytes, bool atrapa) {
  DString r;
  int n = -1;
  if (atrapa) {
    try {
      n = link.recibe(timeout, r, max, false);
    } catch (const TXErrorRScom&) {
      n = -1;
    }
  } else {
    n = link.recibe(timeout, r, max, false);
  }
  if (n <= 0) return 0;
  // Every byte read is in the text's block, zero bytes included.
  bytes.assign(r.c_str(), (size_t)n);
  return n;
}

bool Cancelado(const TProtocolo_Terminal::TEsperaConexion& e) {
  if (e.monitor) return e.monitor->HayStop();
  return e.cancelado && *e.cancelado;
}

// Start and end of the first complete line: a "$" followed later by a LF; the last "$"
// before that LF starts it.
bool Busca_Linea(const std::string& s, size_t& inicio, size_t& fin) {
  size_t d = s.find('$');
  if (d == std::string::npos) return false;
  size_t lf = s.find('\n', d);
  if (lf == std::string::npos) return false;
  inicio = s.rfind('$', lf);
  fin = lf;
  return true;
}

int Ms_Desde(std::chrono::steady_clock::time_point t0) {
  return (int)std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now() - t0)
      .count();
}

}  // namespace

bool TProtocolo_Terminal::Espera_Bytes_Conexion(TRscombase& link, int orden, bool persistir,
                                                TErrorPr& error,
                                                const TEsperaConexion& espera) {
  try {
    link.Vacia_Buffers(true);
    Guarda(link, "");
    // Orders that only send need nothing from the receiver first.
    if (orden == 1 || orden == 3 || orden == 6 || orden == 15) return true;
    Log("TerminalProtocol: Waiting for bytes", false);
    int vacias = 0;
    bool no_nmea = false;
    for (;;) {
      link.Vacia_Buffers(true);
      link.EscapeCommFunction(33);
      std::string bytes;
      Lee(link, 300, MaxBufferRx, bytes, false);
      if (Config.LogNMEA) {
        std::string t = bytes.empty() ? "No bytes received!" : bytes;
        for (char& c : t)
          if (c == 0) c = ' ';
        Log(t.c_str(), false);
      }
      if (bytes.empty()) {
        vacias++;
        if (vacias >= 4 && vacias <= 6) {
          if (espera.estado_gps) *espera.estado_gps = 0;
          if (espera.sin_datos) espera.sin_datos(espera.datos);
        }
      }
      bool guardado = false;
      if (caracter_inicio) {
        size_t p = bytes.find(caracter_inicio);
        if (p != std::string::npos) {
          Guarda(link, bytes.substr(p));
          guardado = true;
        } else if (bytes.size() >= 100) {
          Guarda(link, bytes);
          error = TErrorPr(false, NO_NMEA, link.buffer_rx.c_str());
          Guarda(link, "");
          no_nmea = true;
          break;
        }
      } else if (!bytes.empty()) {
        Guarda(link, bytes);
        guardado = true;
      }
      if (guardado) break;
      if (!persistir || Cancelado(espera)) break;
    }
    if (Cancelado(espera)) {
      error = TErrorPr(false, Texto_Idioma("Comunicaciones", 8).c_str(), "");
      return false;
    }
    // A receiver that talks another protocol did not connect.
    if (no_nmea) return false;
    Log("Terminal Protocol: Bytes received!", false);
    return true;
  } catch (...) {
    error = TErrorPr(false, "Undeferror en TProtocolo_Terminal::ConectaP, tr=", "");
    return false;
  }
}

int TProtocolo_Terminal::Obten_rx_NMEA_MovingMap(TRscombase& link, DString& linea,
                                                 bool principal, int& espera_ms,
                                                 TErrorPr& error) {
  std::string s = Pendiente(link);
  size_t inicio = 0, fin = 0;
  bool hay = Busca_Linea(s, inicio, fin);
  espera_ms = 0;
  int usado = 0;
  const int presupuesto = Config.com.Comm_NNEA_Timeout.Get();
  while (!hay && usado < presupuesto) {
    auto t0 = std::chrono::steady_clock::now();
    std::string bytes;
    int n = Lee(link, principal ? 100 : 1, 1000, bytes, false);
    int dt = Ms_Desde(t0);
    espera_ms += dt;
    if (n > 0) {
      s += bytes;
      Guarda(link, s);
      s = Pendiente(link);
      hay = Busca_Linea(s, inicio, fin);
    }
    if (!principal)
      usado = 2999;
    else if (n > 0 && s.size() < 100)
      usado = 0;
    else
      usado += dt > 100 ? dt : 100;
  }
  if (hay) {
    linea = "";
    linea.Anyade(s.data() + inicio, (int)(fin - inicio + 1));
    Guarda(link, s.substr(fin + 1));
    return 1;
  }
  if (!principal) return -1;
  // The "@" shows in the log where the bytes ended; it goes into the logged copy only.
  std::string copia = s + "@";
  if (s.size() > 100) {
    Log(NO_NMEA, true);
    Log(copia.c_str(), true);
    error = TErrorPr(false, NO_NMEA, s.c_str());
  } else if (link.puerto == TRscombase::PuertoSinHandle || errores_sin_mensaje >= 100) {
    error = TErrorPr(true, "", "");
  } else {
    errores_sin_mensaje++;
    Log(SIN_MENSAJE, true);
    error = TErrorPr(true, SIN_MENSAJE, "");
  }
  return -1;
}

bool TProtocolo_Terminal::Obten__rx(TRscombase& link, DString& linea, int& fin, TErrorPr& error,
                                    bool error_si_silencio, int intentos, int max_bytes) {
  std::string s = Pendiente(link);
  size_t p = s.find(fin_linea);
  if (p == std::string::npos) {
    if (max_bytes <= 0) max_bytes = 1000;
    if (intentos <= 0) intentos = 1;
    std::string llegado;
    for (int i = 0; i < intentos && llegado.empty(); i++) {
      std::string b;
      int n = Lee(link, timeout_rx, max_bytes, b, true);
      if (n > 0 && n < 100) {
        // A receiver that pauses inside a line: one more read usually completes it.
        std::string mas;
        Lee(link, timeout_rx, max_bytes, mas, true);
        b += mas;
      }
      llegado += b;
    }
    if (llegado.empty() && error_si_silencio) {
      error = TErrorPr(true, Texto_Idioma("Comunicaciones", 1).c_str(),
                       " Se han dejado de recibir paquetes");
      return false;
    }
    s += llegado;
    p = s.find(fin_linea);
  }
  std::string resto;
  if (p != std::string::npos) {
    resto = s.substr(p + 1);
    s.erase(p);
    fin = (int)p;
  } else {
    fin = -1;
  }
  Guarda(link, resto);
  for (char& c : s)
    if (c == 0) c = ' ';
  linea = "";
  linea.Anyade(s.data(), (int)s.size());
  return true;
}

bool TProtocolo_Terminal::Obten_rx_NMEA(TRscombase& link, DString& linea, TErrorPr& error,
                                        bool reintenta, bool error_si_silencio, int intentos) {
  int fin = -1;
  if (!Obten__rx(link, linea, fin, error, error_si_silencio, intentos, 0)) return false;
  if (linea.strchr('$') < 0 && reintenta &&
      !Obten__rx(link, linea, fin, error, error_si_silencio, intentos, 0))
    return false;
  if (Config.com.Comm_Register_All.Get()) Log(linea.c_str(), false);
  return true;
}

bool TProtocolo_Terminal::ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS&, int orden,
                                   bool persiste, TErrorPr& error) {
  TEsperaConexion espera;
  espera.estado_gps = puerto.estado_gps;
  espera.monitor = monitor.monitor;
  espera.cancelado = &monitor.cancelado;
  espera.sin_datos = [](void* d) {
    auto* m = static_cast<TEventoGPSMonitor*>(d);
    if (m->sink) m->sink->Post_Message(TEventoGPS::MSG_REPINTA, 4, 0);
  };
  espera.datos = &monitor;
  return Espera_Bytes_Conexion(puerto, orden, persiste, error, espera);
}
