// Downloads of waypoints, routes and the track log from a Garmin receiver. The device sends
// a records packet (27) with the count, the records one by one, each acknowledged by the host,
// and a transfer-complete packet (12).
#include <exception>
#include <memory>
#include <string>

#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/garmin/garmin_registros.h"
#include "Protocolos_GPS/garmin/protocolo_garmin.h"
#include "Protocolos_GPS/puerto_com.h"

namespace {

// Downloads waypoints, routes, tracks and laps by sending a command through TransrecACK and then
// reading packets until the completion packet or a count of zero or less. Waypoints and track
// points are read by a per-record helper called in a loop, while routes and laps are handled
// inside their own loops. Received objects go straight into the caller's lists, so what arrived
// before an error or a cancellation stays there. Tracks need a closing pass, Fin_Bajar_Tracks,
// once the last point is in, and laps come after it because they are matched to finished tracks by
// time.
const char* Texto_Transferencias(int n) { return TProtocoloGarmin::Texto_Comm(n); }

[[noreturn]] void Cancelado() { throw_TErrorPr(false, Texto_Transferencias(8), ""); }

// The count is read as signed, so a raw 0xFFFF becomes -1, and the callers treat it like zero:
// nothing to download.
int Cuenta_Registros(const TPaqueteDatosGarmin& p) { return (int16_t)p.Valor16(); }

// The acknowledgement of a transfer packet: sent at once, nothing awaited.
void Confirma(TPuertoCom& puerto, uint16_t pid) { TEnlaceGarmin::Transmite(puerto, TEnlaceGarmin::Ack(pid), true); }

// 1990-01-01 00:00:00 UTC: points before it carry no real date.
constexpr double kInicio1990 = 631152000.0;

// The point fields kept per point when some point of the track has them.
constexpr TEnumCampo kCampoPulso = 56, kCampoCadencia = 94, kCampoDistancia = 14;

// A track header starts a new track: the first one, or one after a track that has points,
// with the current track's properties.
TVolGPS& Nuevo_Track(VectorP<TVolGPS>& tracks) {
  if (tracks.Numero() == 0) {
    tracks.Anyade(*new TVolGPS(nullptr));
  } else if (tracks[tracks.Numero() - 1].NumeroPuntos() > 0) {
    TVolGPS* nuevo = new TVolGPS(nullptr);
    // The copy is made before the new track is added, because afterwards the last index would name
    // the new track itself.
    nuevo->Asigna_Vuelo(tracks[tracks.Numero() - 1], 0, -1);
    // Every new track starts as dated, whatever the previous one was; Lee_Record_Track sets the
    // flag again when an undated point arrives.
    nuevo->sin_fecha = false;
    tracks.Anyade(*nuevo);
  }
  // If the last track has no points yet it is reused, so two headers in a row leave no empty track
  // between them.
  return tracks[tracks.Numero() - 1];
}

}  // namespace

// ---- waypoints ------------------------------------------------------------------------------

void TProtocoloGarmin::Lee_Baliza_rx(const TPaqueteDatosGarmin& p, TBaliza& w) const {
  TObjetoGarmin(capacidades.d_wpt, p.datos) >> w;
  // Only the low 16 bits are tested, as a signed number: 20001 is replaced by 18, while 0xFFFF
  // reads as -1 and is kept.
  if ((int16_t)(w.presentacion.w & 0xFFFF) > 20000) w.presentacion.w = 18;
}

// Returns true with w filled, or false when the transfer is over. The call that meets the count
// packet also reads the packet after it, so the caller sees one waypoint per call.
bool TProtocoloGarmin::Lee_Record_Baliza(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TBaliza& w) {
  TPaqueteRx rx;
  RecibeTh(puerto, rx, 0);
  if (rx.pid == GARMIN_PID_RECORDS) {
    const int n = Cuenta_Registros(rx);
    monitor.Start(n);
    if (n <= 0) return false;
    Confirma(puerto, rx.pid);
    RecibeTh(puerto, rx, 0);
  }
  switch (rx.pid) {
    case GARMIN_PID_WPT:
      // Decoding comes before the acknowledgement, so a waypoint whose decoding throws is not
      // acknowledged.
      Lee_Baliza_rx(rx, w);
      Confirma(puerto, rx.pid);
      return true;
    case GARMIN_PID_NAK:
      // throw_TErrorPr does not return, so this case does not fall into the next one.
      throw_TErrorPr(true, Texto_Transferencias(67), rx.StrInfo().c_str());
    case GARMIN_PID_XFER_CMPLT:
      return false;
    default:
      throw_TErrorPr(true, Texto_Transferencias(1), "Error en un paquete, Bajar Balizas", rx.StrInfo().c_str());
  }
}

void TProtocoloGarmin::Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) {
  TransrecACK(puerto, Comando(GARMIN_CMD_BALIZAS), true, 1);
  for (;;) {
    // The waypoint belongs to this pointer until the list takes it; the spare one made for the
    // last, empty read is freed here.
    std::unique_ptr<TBaliza> w(new TBaliza);
    const bool hay = Lee_Record_Baliza(monitor, puerto, *w);
    if (hay) balizas.Anyade(*w.release());
    monitor.Progress2(2, -1);
    // The end is tested before the cancellation, so cancelling during the last packet does not
    // turn a complete download into an error.
    if (!hay) return;
    if (monitor.Cancelado()) Cancelado();
  }
}

// ---- routes ---------------------------------------------------------------------------------

void TProtocoloGarmin::Bajar_Rutas(TEventoGPSMonitor& monitor, VectorP<TRuta>& rutas, TPuertoCom& puerto) {
  TransrecACK(puerto, Comando(GARMIN_CMD_RUTAS), true, 1);
  TRuta* ruta = nullptr;
  // Id of the last packet acknowledged, needed to answer a NAK.
  uint16_t anterior = 0;
  for (;;) {
    TPaqueteRx rx;
    TErrorPr error;
    // A NAK fails the link layer's receive; here it asks for the previous packet again.
    if (!Recibe(puerto, rx, error, 0) && rx.pid != GARMIN_PID_NAK) throw_TErrorPr(error);
    uint16_t pid = rx.pid;
    switch (pid) {
      case GARMIN_PID_XFER_CMPLT:
        break;
      case GARMIN_PID_NAK:
        pid = anterior;  // the device asks again for the previous one
        break;
      case GARMIN_PID_RECORDS: {
        const int n = Cuenta_Registros(rx);
        monitor.Start(n);
        if (n <= 0) return;
        break;
      }
      case GARMIN_PID_RTE_HDR:
        ruta = new TRuta(nullptr);
        // The route is added before its header is decoded, so it is not leaked if decoding throws.
        // Later waypoints reach it through the same pointer.
        rutas.Anyade(*ruta);
        TObjetoGarmin(capacidades.d_rte_hdr, rx.datos) >> *ruta;
        break;
      case GARMIN_PID_RTE_WPT: {
        // A waypoint needs a route header before it; without one there is no route to add it to.
        if (!ruta) throw_TErrorPr(true, Texto_Transferencias(1), "Error en Pid al recibir paquete de ruta", rx.StrInfo().c_str());
        std::unique_ptr<TBaliza> w(new TBaliza);
        Lee_Baliza_rx(rx, *w);
        ruta->Anyade(*w.release());
        break;
      }
      case GARMIN_PID_RTE_LINK: {
        // The link is decoded into a local and dropped, yet the packet is still acknowledged below
        // like the others.
        TDatoLink link;
        TObjetoGarmin(capacidades.d_rte_link, rx.datos) >> link;
        break;
      }
      default:
        throw_TErrorPr(true, Texto_Transferencias(1), "Error en Pid al recibir paquete de ruta", rx.StrInfo().c_str());
    }
    monitor.Progress2(2, -1);
    // pid differs from rx.pid only after a NAK: if a route waypoint was acknowledged last, the NAK
    // is answered with that waypoint's acknowledgement again. The completion packet is
    // acknowledged too, before the return.
    Confirma(puerto, pid);
    anterior = pid;
    if (rx.pid == GARMIN_PID_XFER_CMPLT) return;
    if (monitor.Cancelado()) Cancelado();
  }
}

// ---- tracks ---------------------------------------------------------------------------------

void TProtocoloGarmin::Lee_Record_Track(TEventoGPSMonitor& monitor, TPuertoCom& puerto, VectorP<TVolGPS>& tracks,
                                        bool& fin, bool separa) {
  // Every record is answered with the acknowledgement of a track point, whatever its id.
  const TPaqueteDatosGarmin ack(GARMIN_PID_ACK, 2, GARMIN_PID_TRK_DATA, 0);
  const TPaqueteDatosGarmin nak(GARMIN_PID_NAK, 2, GARMIN_PID_TRK_DATA, 0);
  // Errors are counted per call, so each accepted record starts afresh: the first and second
  // failures read again, the third throws.
  int errores = 0;
  // Lives across rounds: a failure sets it, and a good count or header must clear it or the loop
  // would go on asking.
  bool repite = false;
  for (;;) {
    TPaqueteRx rx;
    bool enviado = false, error = false;
    std::string texto;
    try {
      if (Config.com.Comm_Fast_Garmin) {
        // This call is given the acknowledgement, and once it returns the reply counts as sent, so
        // none is sent again below.
        RecibeTrans(puerto, rx, ack);
        enviado = true;
      } else {
        RecibeTh(puerto, rx, 0);
      }
    } catch (const TErrorPr& e) {
      texto = e.mensaje.c_str();
      // After a failed receive a reply is still owed, and it goes out below as a NAK.
      enviado = false;
      error = true;
    }
    if (!error) {
      switch (rx.pid) {
        case GARMIN_PID_XFER_CMPLT:
          fin = true;
          return;
        case GARMIN_PID_RECORDS: {
          const int n = Cuenta_Registros(rx);
          monitor.Start(n);
          if (n <= 0) {
            fin = true;
            return;
          }
          repite = false;
          break;
        }
        case GARMIN_PID_TRK_DATA:
        case GARMIN_PID_COURSE_TRK_DATA: {
          // The reply goes out before the point is decoded. A point that then fails to decode gets
          // no NAK: the error is counted, the point is dropped and the next packet is read.
          if (!enviado) Transmite(puerto, ack, true);
          enviado = true;
          // Points may come with no header before them, or with headers ignored because separa is
          // false, so a track is made on demand.
          if (tracks.Numero() == 0) tracks.Anyade(*new TVolGPS(nullptr));
          TVolGPS& track = tracks[tracks.Numero() - 1];
          std::unique_ptr<TPuntVol> punto(new TPuntVol);
          try {
            TObjetoGarmin(capacidades.d_trk_pt, rx.datos) >> *punto;
          } catch (const TErrorPr& e) {
            texto = e.mensaje.c_str();
            error = true;
          } catch (const std::exception&) {
            texto = "Undefined error in TProtocoloGarmin::Lee_Record_Track";
            error = true;
          }
          if (!error) {
            // One point dated before 1990 is enough to mark the whole track as undated.
            if ((double)punto->tiempo < kInicio1990) track.sin_fecha = true;
            track.Anyade_Punt(*punto.release(), false, false);
            return;
          }
          break;
        }
        case GARMIN_PID_TRK_HDR:
          // Without separa the header is acknowledged but opens no track, so the points that
          // follow join the current one.
          if (separa) TObjetoGarmin(capacidades.d_trk_hdr, rx.datos) >> Nuevo_Track(tracks);
          repite = false;
          break;
        case GARMIN_PID_COURSE_TRK_HDR: {
          TVolGPS& track = Nuevo_Track(tracks);
          track.sin_fecha = false;
          track.indice_gps = (uint16_t)rx.Valor16();
          repite = false;
          break;
        }
        case GARMIN_PID_NAK:
          error = true;
          break;
        default:
          repite = true;
      }
    }
    if (error) {
      if (++errores > 2) throw_TErrorPr(true, Texto_Transferencias(1), texto.c_str(), rx.StrInfo().c_str());
      repite = true;
    }
    if (!enviado) Transmite(puerto, repite ? nak : ack, true);
    if (!repite) return;
  }
}

void TProtocoloGarmin::Fin_Bajar_Tracks(VectorP<TVolGPS>& tracks) {
  const int registro = capacidades.d_trk_pt;
  for (int t = 0; t < tracks.Numero(); t++) {
    TVolGPS& track = tracks[t];
    track.Interpola_Puntos_Erroneos();
    // Only these two point formats are searched for extra fields: pulse in both, cadence and
    // distance only in 304.
    if (registro == 303 || registro == 304) {
      bool pulso = false, cadencia = false, distancia = false;
      for (int i = 0; i < track.puntos.Numero(); i++) {
        const TPuntVol& p = track.puntos[i];
        pulso |= p.pulso > 0;
        // A cadence of 0 is a real reading and a negative one means none, whereas pulse and
        // distance must be above zero to count.
        cadencia |= p.cadencia > -0.5f;
        distancia |= p.distancia > 0.5f;
      }
      if (pulso) track.CamposExtra().Anyade(kCampoPulso, 3);
      if (registro == 304 && cadencia) track.CamposExtra().Anyade(kCampoCadencia, 3);
      if (registro == 304 && distancia) {
        track.mantiene_distancias = true;
        track.CamposExtra().Anyade(kCampoDistancia, 7);
      }
    }
    // Runs last, after the points are repaired and the extra fields and mantiene_distancias are
    // set.
    track.Recalculate(true, false);
  }
}

void TProtocoloGarmin::Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                   bool separa, int) {
  const uint32_t inicio = GetTickCount();
  TransrecACK(puerto, Comando(GARMIN_CMD_TRACKS), true, 1);
  bool fin = false, cancelado = false;
  for (int i = 1; !fin; i++) {
    Lee_Record_Track(monitor, puerto, tracks, fin, separa);
    if (i % 5 == 0) monitor.Progress2(3, i);
    if (!fin && monitor.Cancelado()) {
      // The throw waits until Fin_Bajar_Tracks has run, so the tracks received so far are left
      // finished.
      cancelado = true;
      break;
    }
  }
  Fin_Bajar_Tracks(tracks);
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives 32
  // ms.
  if (tracks.Existe(0)) tracks[0].duracion_descarga_ms = (int32_t)(GetTickCount() - inicio);
  if (cancelado) Cancelado();

  if (!capacidades.Tiene_Laps()) return;
  TransrecACK(puerto, Comando(GARMIN_CMD_LAPS), true, 1);
  for (;;) {
    TPaqueteRx rx;
    TErrorPr e;
    // A failed receive ends the laps quietly, because the tracks are already complete.
    if (!Recibe(puerto, rx, e, 0) || rx.pid == GARMIN_PID_XFER_CMPLT) return;
    if (rx.pid == GARMIN_PID_RECORDS) {
      const int n = Cuenta_Registros(rx);
      monitor.Start(n);
      if (n <= 0) return;
    } else if (rx.pid == GARMIN_PID_LAP && rx.datos.len >= 38) {
      const uint8_t* d = rx.datos.datos;
      const uint32_t segundos = (uint32_t)d[4] | ((uint32_t)d[5] << 8) | ((uint32_t)d[6] << 16) | ((uint32_t)d[7] << 24);
      // Low byte first: 0x2C, 0x01 gives 300 kilocalories, added below as 300 * 1000 * 4.186 =
      // 1255800 joules.
      const unsigned calorias = d[36] | (d[37] << 8);
      TTempsUTC salida;
      Inv_Transforma_Tiempo_Garmin(segundos, salida);
      for (int t = 0; t < tracks.Numero(); t++) {
        const int p = tracks[t].Posicion_Tiempo(salida, false);
        // The lap time starts a new section of the track, except at point 0, where the track
        // begins anyway. A negative position leaves the track untouched.
        if (p > 0) tracks[t].Crea_Nuevo_Tramo(p);
        if (p >= 0) {
          tracks[t].energia += calorias * 1000.0 * 4.186;
          tracks[t].energia_vueltas += calorias * 1000.0 * 4.186;
        }
      }
    }
    // Cancelling here only skips the remaining laps and does not throw, so the finished tracks
    // count as downloaded.
    if (monitor.Cancelado()) return;
  }
}
