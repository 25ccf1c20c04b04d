/*
 * Speaks NMEA 0183 over a serial link: it recognises a receiver by the sentences it sends unasked,
 * and it writes waypoints, track points and single positions as sentences. The methods that take a
 * TPuertoCom forward to overloads on TRscombase, which do the work, so other links of that base
 * can use them too. Outgoing sentences are built in a command object and leave through Envia.
 * Nothing is read back after sending, so only the pauses keep a slow receiver from being overrun.
 */
#include "Protocolos_GPS/protocolo_nmea.h"

#include <chrono>
#include <thread>

#include "ModulosComunes/sistema/rscom_base.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas_base.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/protocolo.h"
#include "Protocolos_GPS/puerto_com.h"
#include "Protocolos_GPS/registra_gps.h"

namespace {

void Espera(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Envia(TRscombase& enlace, TComandaNMEA& c) {
  DString s;
  c.Forma_Str_Enviar(s);
  enlace.transmit(s.c_str(), s.strlen(), false);
}


}  // namespace

TProtocoloNMEA::TProtocoloNMEA() : TProtocolo_Terminal("NMEA", '$', 500, "NMEA") {
  Pon_Capacidades(CAP_MOVINGMAP | CAP_ENVIAR_BALIZAS);
}

TProtocolo_Kenwood_Nmea::TProtocolo_Kenwood_Nmea() {
  Pon_Capacidades(CAP_MOVINGMAP);
  Pon_Nombre("Kenwood nmea");
  wpl_da_posicion = true;
}

// Governs only whether the replay is offered; Enviar_Tracks itself does not check the mode.
bool TProtocoloNMEA::Admites_Enviar_Track() const { return Modo_Desarrollador(); }

void TProtocoloNMEA::Obten_Velocidades(Vector<int>& v, int& defecto, DString&) {
  for (int b : {4800, 9600, 19200, 38400, 57600, 115200}) v.Anyade(b, -1);
  defecto = 4800;
}

bool TProtocoloNMEA::Pregunta_Version(TEventoGPSMonitor& monitor, TDatosVersionGPS& version,
                                      TPuertoCom& puerto, bool persiste, int, TErrorPr& error) {
  return Pregunta_Version(version.version, puerto, puerto.ajustes, persiste, error, &monitor);
}

bool TProtocoloNMEA::Pregunta_Version(DString& version, TRscombase& enlace,
                                      const TConfigPuerto& puerto, bool persistente,
                                      TErrorPr& error, const TEventoGPSMonitor* monitor) {
  // Returns before the link is touched, so this true says nothing about a receiver being
  // connected.
  if (persistente) {
    if (RegistraGPS) RegistraGPS->Reg("Not Trying NMEA protocol... ");
    version = "NMEA";
    return true;
  }
  // Both the link's queue and the partial line kept in buffer_rx go, so that old bytes are not
  // judged as the receiver's first sentence.
  enlace.Vacia_Buffers(true);
  enlace.buffer_rx = "";
  if (RegistraGPS) RegistraGPS->Reg("Trying NMEA protocol...");
  DString anterior;
  int malas = 0;
  for (int i = 0; i < 20; i++) {
    DString linea;
    int espera = 0;
    if (Obten_rx_NMEA_MovingMap(enlace, linea, true, espera, error) <= 0 || linea.strlen() == 0)
      return false;
    TComandaNMEA c;
    if (!c.Lee(linea, error)) return false;
    TDatosGPSActual fix;
    // GSV lists the satellites in view and comes even without a fix, so a receiver indoors is
    // still recognised.
    if (c.Lee_Posicion_NMEA(fix, puerto, anterior.c_str()) || c.tipo == "GSV") {
      version = "NMEA";
      if (RegistraGPS) RegistraGPS->Reg("NMEA protocol detected!");
      return true;
    }
    // The count is not reset: four sentences without a position followed by a GSV still succeed, a
    // fifth useless one gives up.
    if (++malas >= 5) {
      error = TErrorPr(true, "Error in NMEA sentence received", "");
      return false;
    }
    anterior = c.tipo;
    // A cancel is reported through error here, while the waypoint upload throws it.
    if (monitor && monitor->Cancelado()) {
      error = TErrorPr(true, Texto_Idioma("Comunicaciones", 8).c_str(), "");
      return false;
    }
  }
  error = TErrorPr(true, "NMEA no disponible aun en auto-detect", "");
  return false;
}

void TProtocoloNMEA::Enviar_Baliza(TRscombase& enlace, const TBaliza& w) {
  TComandaNMEA_Tx c("WPL");
  c.Pon_Baliza_WPL(w);
  Envia(enlace, c);
}

void TProtocoloNMEA::Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& lista,
                                    TPuertoCom& puerto) {
  Enviar_Balizas(monitor, lista, static_cast<TRscombase&>(puerto));
}

void TProtocoloNMEA::Enviar_Balizas(TEventoGPSMonitor& monitor, const TBalizasBase& lista,
                                    TRscombase& enlace) {
  monitor.Start(lista.Numero());
  for (int i = 0; i < lista.Numero(); i++) {
    if (!lista.Existe(i)) continue;
    Enviar_Baliza(enlace, lista[i]);
    // The pause follows the last waypoint as well: at 500 ms, 100 waypoints take at least 50
    // seconds.
    Espera(pausa_baliza_ms);
    monitor.Progress2(2, -1);
    if (monitor.Cancelado()) throw_TErrorPr(false, Texto_Idioma("Comunicaciones", 8).c_str(), "");
  }
}

void TProtocoloNMEA::Enviar_Tracks(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks,
                                   TPuertoCom& puerto) {
  Enviar_Tracks(monitor, tracks, static_cast<TRscombase&>(puerto));
}

void TProtocoloNMEA::Enviar_Tracks(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks,
                                   TRscombase& enlace) {
  for (int t = 0; t < tracks.Numero(); t++) {
    if (!tracks.Existe(t)) continue;
    const TVolGPS& v = tracks[t];
    monitor.Start(v.NumeroPuntos());
    for (int i = 0; i < v.NumeroPuntos(); i++) {
      if (!v.PuntoExiste(i)) continue;
      TDatosGPSActual fix;
      fix.posicion = v[i].coord;
      // Must follow the line above, which overwrites the whole position including its height.
      fix.posicion.altura = v[i].Altura();
      fix.tiempo.SetSegs1970(v[i].tiempo.segs);
      fix.tiene_posicion = true;
      // Both sentences come from the same fix, so they agree in time and place. GGA carries the
      // height, RMC the date.
      Enviar_Punto(enlace, "GGA", fix, false);
      Enviar_Punto(enlace, "RMC", fix, false);
      monitor.Progress2(2, i);
      Espera(pausa_punto_ms);
      // Leaves the whole replay, not just the current track.
      if (monitor.Cancelado()) return;
    }
  }
}

void TProtocoloNMEA::Enviar_Ruta(TEventoGPSMonitor&, TRuta&, TPuertoCom&) {
  throw_TErrorPr(false, "NOP", "");
}

void TProtocoloNMEA::Enviar_Punto(TRscombase& enlace, const char* tipo,
                                  const TDatosGPSActual& fix, bool) {
  TComandaNMEA c;
  c.Pon_Punt_Tiempo_Real(tipo, fix, -1);
  Envia(enlace, c);
}

bool TProtocoloNMEA::Envia_Punto(TPuertoCom& puerto, const TDatosGPSActual& fix, bool flag) {
  return Envia_Punto(static_cast<TRscombase&>(puerto), fix, flag);
}

bool TProtocoloNMEA::Envia_Punto(TRscombase& enlace, const TDatosGPSActual& fix, bool flag) {
  Enviar_Punto(enlace, fix.identidad.strlen() > 0 ? "GGAM" : "GGA", fix, flag);
  Enviar_Punto(enlace, "RMC", fix, flag);
  return true;
}
