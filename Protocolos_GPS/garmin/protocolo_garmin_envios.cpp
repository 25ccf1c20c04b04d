// Uploads of waypoints, routes and tracks to a Garmin receiver, and the device commands that
// set its clock and switch it off. The host announces the count (27), sends the records one by
// one, each acknowledged by the device, and ends with a transfer-complete packet (12).
#include <cstdio>
#include <string>

#include "ModulosComunes/sistema/enlaces_arranque.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas_base.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/garmin/garmin_registros.h"
#include "Protocolos_GPS/garmin/protocolo_garmin.h"
#include "Protocolos_GPS/puerto_com.h"
#include "Protocolos_GPS/registra_gps.h"

bool (*fn_Pregunta_Nombre_Track_Garmin)(DString& nombre) = nullptr;

void Enlaza_Garmin(const TEnlacesGarmin& e) { fn_Pregunta_Nombre_Track_Garmin = e.pregunta_nombre_track; }

namespace {
// Adds the name of the hook to the list while it is still null; it is handed to the start-up
// registry below.
void Sin_Enlazar_Garmin(std::vector<std::string>& sin) {
  if (!fn_Pregunta_Nombre_Track_Garmin) sin.push_back("pregunta_nombre_track");
}
// The constant exists for its initializer, which registers the check before main runs; nothing
// reads its value.
[[maybe_unused]] const bool kRegistradoGarmin = Registra_Enlaces_Arranque("garmin", Sin_Enlazar_Garmin);
}  // namespace

namespace {

const char* Texto_Envios(int n) { return TProtocoloGarmin::Texto_Comm(n); }

// Takes the length from the encoded bytes, so the record must have been filled with << before.
TPaqueteDatosGarmin Paquete(uint16_t pid, const TObjetoGarmin& o) {
  return TPaqueteDatosGarmin(pid, (int32_t)o.datos.size(), o.datos.data());
}

void Registra(const std::string& linea) {
  if (RegistraGPS) RegistraGPS->Reg(linea.c_str(), true);
}

constexpr int kIntentosPunto = 10;

}  // namespace

// The count travels as two bytes, low one first: 300 goes out as 44 and 1. The same number sets
// the length of the progress display.
void TProtocoloGarmin::Envia_Numero_Paquetes(TEventoGPSMonitor& monitor, TPuertoCom& puerto, int n) {
  monitor.Start(n);
  TransrecACK(puerto, TPaqueteDatosGarmin(GARMIN_PID_RECORDS, 2, n & 0xFF, (n >> 8) & 0xFF), false, 1);
}

void TProtocoloGarmin::Envia_Transfer_Complete(TPuertoCom& puerto, int comando) {
  TransrecACK(puerto, TPaqueteDatosGarmin(GARMIN_PID_XFER_CMPLT, 2, comando & 0xFF, comando >> 8), false, 1);
}

// The record layout comes from the capabilities and the packet id from the caller, so waypoint
// lists and routes share this method.
void TProtocoloGarmin::Enviar_Baliza(TPuertoCom& puerto, const TBaliza& w, int pid) {
  TObjetoGarmin o(capacidades.d_wpt);
  o << w;
  TransrecACK(puerto, Paquete((uint16_t)pid, o), true, 1);
}

void TProtocoloGarmin::Envia_Link_Ruta(TPuertoCom& puerto) {
  TObjetoGarmin o(capacidades.d_rte_link);
  o << TDatoLink();
  TransrecACK(puerto, Paquete(GARMIN_PID_RTE_LINK, o), false, 1);
}

void TProtocoloGarmin::Envia_Nombre_Track(TPuertoCom& puerto, const TVolGPS& track) {
  TObjetoGarmin o(capacidades.d_trk_hdr);
  o << track;
  TransrecACK(puerto, Paquete(GARMIN_PID_TRK_HDR, o), false, 1);
}

// The packet is encoded once and the same bytes are repeated after each failure, with 20 ms
// between tries. Tries are logged from 0, so a point given up leaves entries 0 to 9. An encoding
// error is outside the try and reaches the caller.
bool TProtocoloGarmin::Enviar_Punto_Track(TPuertoCom& puerto, const TPuntVol& p) {
  TObjetoGarmin o(capacidades.d_trk_pt);
  o << p;
  const TPaqueteDatosGarmin paquete = Paquete(GARMIN_PID_TRK_DATA, o);
  for (int intento = 0; intento < kIntentosPunto; intento++) {
    try {
      TransrecACK(puerto, paquete, false, 1);
      return true;
    } catch (const TErrorPr&) {
      Sleep(20);
      Registra("Track point sent again, try " + std::to_string(intento));
    }
  }
  return false;
}

bool TProtocoloGarmin::Pregunta_Nombre_Track_Garmin(VectorP<TVolGPS>& tracks, DString& nombre) {
  nombre = "";
  // Devices without a track header record have no name to receive, and those with courses are not
  // asked about. Both go ahead with an empty name, which leaves each track its own.
  if (capacidades.d_trk_hdr < 0 || capacidades.Tiene_Courses()) return true;
  // The question belongs to the window layer; with nobody to ask, nothing is sent.
  if (!fn_Pregunta_Nombre_Track_Garmin) return false;
  // The hook receives the first track's name without extension as a proposal and may change it;
  // its answer decides whether the upload takes place.
  if (tracks.Numero() > 0) nombre = tracks[0].nombre.nom_fitx_sinext();
  return fn_Pregunta_Nombre_Track_Garmin(nombre);
}

void TProtocoloGarmin::Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& balizas, TPuertoCom& puerto) {
  const int n = balizas.Numero();
  Envia_Numero_Paquetes(monitor, puerto, n);
  const int pid = Pid_Wpt_Data();
  for (int i = 0; i < n; i++) {
    Enviar_Baliza(puerto, balizas[i], pid);
    // A cancel is looked at only while waypoints remain, so a list already sent in full still gets
    // its closing packet.
    if (i + 1 < n && monitor.Cancelado()) throw_TErrorPr(true, Texto_Envios(8), "");
    monitor.Progress2(2, -1);
  }
  Envia_Transfer_Complete(puerto, GARMIN_CMD_TRACKS);
}

void TProtocoloGarmin::Enviar_Ruta(TEventoGPSMonitor& monitor, TRuta& ruta, TPuertoCom& puerto) {
  const int n = ruta.Numero();
  // The header counts as a record: a route of 3 waypoints announces 4.
  Envia_Numero_Paquetes(monitor, puerto, n + 1);
  TObjetoGarmin cabecera(capacidades.d_rte_hdr);
  cabecera << ruta;
  TransrecACK(puerto, Paquete(GARMIN_PID_RTE_HDR, cabecera), false, 1);
  monitor.Progress2(2, -1);
  const int pid = Pid_Rte_Wpt_Data();
  for (int i = 0; i < n; i++) {
    Enviar_Baliza(puerto, ruta[i], pid);
    // Route protocol 201 puts a link record behind the waypoint just sent; other devices get the
    // waypoints alone.
    if (capacidades.a_rte == 201) Envia_Link_Ruta(puerto);
    monitor.Progress2(2, -1);
    if (i + 1 < n && monitor.Cancelado()) throw_TErrorPr(false, Texto_Envios(8), "");
  }
  Envia_Transfer_Complete(puerto, GARMIN_CMD_TRACKS);
}

// Tracks go out one after another, each with its own count, header, points and closing packet.
// Only lost points and an unacknowledged end are collected in fallos; a failed count or header
// throws at once and leaves the remaining tracks unsent.
void TProtocoloGarmin::Enviar_Tracks(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto) {
  DString nombre;
  if (!Pregunta_Nombre_Track_Garmin(tracks, nombre)) return;
  // A point the device never takes, or a refused transfer-complete, does not stop the upload;
  // the order still ends failed and says what was lost.
  std::string fallos;
  for (int t = 0; t < tracks.Numero(); t++) {
    TVolGPS& track = tracks[t];
    const int n = track.puntos.Numero();
    Envia_Numero_Paquetes(monitor, puerto, n + 1);
    if (capacidades.d_trk_hdr >= 0) {
      // The name given by the user applies to the first track only. Envia_Nombre_Track encodes the
      // name held by the track, so it is swapped in for that call and put back on both ways out,
      // which leaves the caller's track as it was.
      if (t == 0 && nombre.strlen()) {
        const TStringNomFitx propio = track.nombre;
        track.nombre = nombre.c_str();
        try {
          Envia_Nombre_Track(puerto, track);
        } catch (...) {
          track.nombre = propio;
          throw;
        }
        track.nombre = propio;
      } else {
        Envia_Nombre_Track(puerto, track);
      }
    }
    std::string perdidos;
    for (int i = 0; i < n; i++) {
      // Points are reported counting from 1: losing indices 4 and 8 gives "5, 9".
      if (!Enviar_Punto_Track(puerto, track.puntos[i])) perdidos += (perdidos.empty() ? "" : ", ") + std::to_string(i + 1);
      // Progress is reported at every fifth point, indices 0, 5, 10 and so on.
      if (i % 5 == 0) monitor.Progress2(2, i);
      if (i + 1 < n && monitor.Cancelado()) throw_TErrorPr(false, Texto_Envios(8), "");
      Sleep(0);
    }
    const std::string cual = "Track " + std::to_string(t + 1);
    if (!perdidos.empty()) fallos += cual + ": points not sent " + perdidos + ". ";
    Sleep(20);
    // Caught here so that the following tracks are still sent.
    try {
      Envia_Transfer_Complete(puerto, GARMIN_CMD_TRACKS);
    } catch (const TErrorPr&) {
      Registra("The end of the track transfer was not acknowledged");
      fallos += cual + ": the end of the transfer was not acknowledged. ";
    }
  }
  if (!fallos.empty()) {
    // Each entry ends in a space to separate it from the next; the last one is removed, leaving
    // for example "Track 2: points not sent 5, 9."
    fallos.pop_back();
    throw_TErrorPr(true, Texto_Envios(1), fallos.c_str());
  }
}

void TProtocoloGarmin::Enviar_Fecha(TPuertoCom& puerto, TTempsUTC& fecha) {
  TObjetoGarmin o(capacidades.d_fecha);
  o << fecha;
  Transmite(puerto, Paquete(GARMIN_PID_DATE_TIME, o), true);
  TPaqueteRx rx;
  TErrorPr error;
  const bool ok = Recibe(puerto, rx, error, 0);
  // Only the exact acknowledgement of the date packet counts as success; another packet is treated
  // like no answer, and its content goes into the error.
  if (ok && rx == Ack(GARMIN_PID_DATE_TIME)) return;
  // With a four-digit year the message takes 55 characters and its terminator; snprintf would cut
  // a longer one to fit.
  char texto[64];
  std::snprintf(texto, sizeof texto, "No hay respuesta al enviar la fecha %04d-%02d-%02d %02d:%02d:%02d",
                (int)fecha.anyo, (int)fecha.mes, (int)fecha.dia, (int)fecha.hora, (int)fecha.minuto,
                (int)fecha.segundos);
  throw_TErrorPr(true, Texto_Envios(1), texto, rx.StrInfo().c_str());
}

void TProtocoloGarmin::Apaga_GPS(TPuertoCom& puerto) { Transmite(puerto, Comando(GARMIN_CMD_APAGAR), true); }
