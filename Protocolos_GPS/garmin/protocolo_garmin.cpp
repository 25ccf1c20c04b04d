/*
 * Identifies a Garmin receiver on the serial port and reads its live position and time.
 * Pregunta_Version repeats the product request until the device acknowledges it, then reads the
 * packets that follow into version, producto and capacidades. Those capabilities steer the later
 * calls: Pregunta_Datos_Actual takes PVT records from protocol 800 up and otherwise asks for
 * position and time separately. Identification comes first, because it also clears pvt_iniciado,
 * the flag that tells whether the stream still has to be started.
 */
#include "Protocolos_GPS/garmin/protocolo_garmin.h"

#include <cmath>
#include <cstring>

#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/garmin/garmin_registros.h"
#include "Protocolos_GPS/puerto_com.h"
#include "Protocolos_GPS/registra_gps.h"

namespace {

const char* Texto(int n) { return TProtocoloGarmin::Texto_Comm(n); }

// Copies by memcpy, so offset needs no alignment. A value that would run past the end reads as
// zero: a double at offset 8 needs a packet of at least 16 bytes. Callers for whom zero is not an
// acceptable answer check the length first.
template <class T>
T Lee_LE(const TPaqueteDatosGarmin& p, int offset) {
  T v{};
  if (offset + (int)sizeof(T) <= p.datos.len) std::memcpy(&v, p.datos.datos + offset, sizeof(T));
  return v;  // the wire is little-endian, as every supported host
}

// WGS84 degrees to a point on the working datum; a failed conversion throws.
void Pon_Posicion(double lat, double lon, TPuntoCoord& destino) {
  // The constructor takes longitude before latitude, the reverse of this function's parameters.
  TPuntoGrados g(lon, lat, destino.altura);
  DString error;
  if (!Transforma_Grados_Datum(g, 0, -1, error)) throw_TErrorPr(true, error.c_str(), "");
  // The point's own height is kept across the assignment, which replaces it with the one that went
  // through the datum conversion.
  float alt = destino.altura;
  destino = g;
  destino.altura = alt;
}

}  // namespace

// ---------------------------------------------------------------------------

const char* TProtocoloGarmin::Texto_Comm(int n) {
  // A language not yet loaded and an empty text both end in the placeholder, so callers can hand
  // the result to an error without testing it.
  const char* t = PtrIdiomaDef ? PtrIdiomaDef->Comm[n].c_str() : nullptr;
  return t && *t ? t : "_???_";
}

TProtocoloGarmin::TProtocoloGarmin() : TProtocolo("Garmin", "GAR") {
  // Track upload is not among these flags: it depends on the connected device and is answered from
  // capacidades by Admites_Enviar_Track.
  Pon_Capacidades(CAP_PREGUNTAR_VERSION | CAP_MOVINGMAP | CAP_BAJAR_TRACK | CAP_ENVIAR_BALIZAS | CAP_BAJAR_BALIZAS |
                  CAP_APAGAR | CAP_ENVIAR_RUTAS | CAP_BAJAR_RUTAS | CAP_DIAGNOSTICO);
}

TProtocoloGarmin::~TProtocoloGarmin() = default;

bool TProtocoloGarmin::ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version,
                                int orden, bool persiste, TErrorPr& error) {
  return TProtocolo::ConectaP(monitor, puerto, version, orden, persiste, error);
}

void TProtocoloGarmin::Obten_Velocidades(Vector<int>& v, int& defecto, DString&) {
  int b = 9600;
  v.Anyade(b, -1);
  defecto = 9600;
}

void TProtocoloGarmin::Obten_Lista_Tracks_Disponibles(TPuertoCom&, TVectorTracksDisp& lista) { lista.Vacia(true); }

void TProtocoloGarmin::Acknowledge(TPuertoCom& puerto, uint16_t pid) {
  Transmite(puerto, Ack(pid), true);
  Sleep(200);
}

// Works in two stages: the request is repeated until its acknowledgement arrives, then up to 100
// packets are read until the capability array shows up. The serial number is asked for last, once
// the device has finished describing itself.
bool TProtocoloGarmin::Pregunta_Version(TEventoGPSMonitor& monitor, TDatosVersionGPS& version, TPuertoCom& puerto,
                                        bool persiste, int, TErrorPr& error) {
  // Forces the next PVT reading to send the start command again, since the device now on the port
  // may not be streaming.
  pvt_iniciado = false;
  version.version = "";
  const TPaqueteDatosGarmin peticion(GARMIN_PID_PRODUCT_RQST, 0, nullptr);
  const TPaqueteDatosGarmin ack_peticion = Ack(GARMIN_PID_PRODUCT_RQST);
  int fallos = 0;
  for (;;) {
    if (monitor.Cancelado()) {
      error = TErrorPr(false, Texto(8), "");
      return false;
    }
    Transmite(puerto, peticion, true);
    TPaqueteRx rx;
    TErrorPr e;
    bool ok;
    try {
      // A failed reception can come back as false or as an exception; both end up in ok and e, so
      // the decisions below are written once.
      ok = Recibe(puerto, rx, e, 0);
    } catch (const TErrorPr& x) {
      e = x;
      ok = false;
    }
    if (ok) {
      if (rx == peticion) {
        // The line echoes what is sent: no device answers on it.
        error = TErrorPr(false, Texto(19), rx.StrInfo().c_str());
        return false;
      }
      // Any other packet is dropped and the request goes out again.
      if (rx == ack_peticion) break;
      if (fallos > 3) monitor.Mensaje_Error(Texto(20));
      continue;
    }
    if (!persiste) {
      error = e;
      return false;
    }
    if (puerto.estado_gps) {
      *puerto.estado_gps = 0;
      if (monitor.sink) monitor.sink->Post_Message(TEventoGPS::MSG_REPINTA, 4, 0);
    }
    // Silence clears the counter, so a device that is switched off can be waited for without a
    // message. Recoverable errors add up, and the fourth since the last silence is the first one
    // shown. Any other error ends the identification even with persiste.
    if (e.no_responde) {
      fallos = 0;
    } else if (e.recuperable) {
      if (++fallos > 3) monitor.Mensaje_Error(Texto(20));
    } else {
      error = e;
      return false;
    }
  }
  Sleep(200);

  bool con_caps = false, otro_visto = false, sin_serie = false, con_producto = false;
  std::string ids;
  try {
    for (int i = 0; i < 100 && !con_caps; i++) {
      TPaqueteRx rx;
      // The first packet has to come, and its absence throws to the catch below. After that a wait
      // without a packet only means that the device has no more to say.
      if (i == 0) {
        RecibeTh(puerto, rx, 0);
      } else {
        TErrorPr e;
        if (!Recibe(puerto, rx, e, 500)) break;
      }
      ids += std::to_string(rx.pid) + ",";
      switch (rx.pid) {
        case GARMIN_PID_PRODUCT_DATA:
          Lee_Product_ID(rx, version);
          // The product table gives provisional capabilities; a capability array arriving later is
          // applied over them. producto has to be set first, because the table is looked up by it.
          producto = version.id_producto;
          Set_Capacidades_PorProducto();
          con_producto = true;
          Acknowledge(puerto, rx.pid);
          break;
        case GARMIN_PID_EXT_PRODUCT_DATA:
          Lee_Extended_Product(rx, version);
          Acknowledge(puerto, rx.pid);
          break;
        case GARMIN_PID_PROTOCOL_ARRAY: {
          std::string texto(version.lineas_producto.c_str());
          Set_Capacidades_Por_Rx(rx, texto);
          version.lineas_producto = texto.c_str();
          con_caps = true;
          Acknowledge(puerto, rx.pid);
          break;
        }
        default:
          if (otro_visto) {
            Acknowledge(puerto, rx.pid);
            break;
          }
          // Something else is under way: stop it and ask again.
          otro_visto = true;
          TransrecACK(puerto, Comando(GARMIN_CMD_ABORT), true, 3);
          Transmite(puerto, peticion, true);
          {
            // The packet that follows the repeated request is read and dropped here, so the loop
            // goes on with the one after it.
            TPaqueteRx descartado;
            TErrorPr e;
            Recibe(puerto, descartado, e, 0);
          }
          Sleep(300);
      }
    }
  } catch (const TErrorPr&) {
    // With the exchange broken off the serial number is not asked for.
    sin_serie = true;
  }

  if (!sin_serie) {
    // Product 96 is never asked for its serial number and gets the same "NA" as a device that
    // fails to give it.
    if (producto == 96 && con_producto)
      version.numero_serie = "NA";
    else
      Pregunta_NumeroSerie(puerto, version.numero_serie);
  }
  if (!con_caps) {
    std::string t = "No caps found for Garmin " + ids;
    if (RegistraGPS) RegistraGPS->Reg(t.c_str(), true);
    // Without an array the capabilities found by product number stay; with no product data either,
    // the defaults are used. The identification then succeeds only if the serial number is "NA",
    // and otherwise fails listing the packet ids received.
    if (!con_producto) capacidades.SetDefecto();
    if (std::strcmp(version.numero_serie.c_str(), "NA") == 0) return true;
    error = TErrorPr(false, t.c_str(), "");
    version.version = "";
    return false;
  }
  return true;
}

// The preparing packet must be acknowledged before the command is sent. The answer starts with an
// unsigned 32-bit number, low byte first: 78 56 34 12 in hexadecimal gives "305419896". A failure
// at any step, the closing acknowledgement included, is absorbed here and leaves "NA".
void TProtocoloGarmin::Pregunta_NumeroSerie(TPuertoCom& puerto, DString& serie) {
  try {
    TransrecACK(puerto, TPaqueteDatosGarmin(GARMIN_PID_PREP_SERIE, 2, 0, 0), false, 1);
    TransrecACK(puerto, Comando(GARMIN_CMD_SERIE), false, 1);
    TPaqueteRx rx;
    RecibeTh(puerto, rx, 0);
    if (rx.pid != GARMIN_PID_SERIE || rx.datos.len < 4)
      throw_TErrorPr(true, Texto(1), "Error en la recepción del número de serie", rx.StrInfo().c_str());
    serie = std::to_string(Lee_LE<uint32_t>(rx, 0)).c_str();
    Transmite(puerto, Ack(GARMIN_PID_SERIE), true);
  } catch (const TErrorPr&) {
    Sleep(100);
    serie = "NA";
  }
}

bool TProtocoloGarmin::Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto, bool, TErrorPr&,
                                             TEventoGPSMonitor& monitor) {
  TDatosGPSActual& fix = fixes.Ultimo();
  if (capacidades.a_pvt >= 800) {
    Pregunta_Datos_Actual_PVT(fix, puerto, monitor);
    return true;
  }
  // This way of asking gives no satellites, speed or heading, so -1 marks them as unknown.
  // tiene_posicion is set only after both questions were answered; a failure in either throws past
  // it.
  fix.satelites = -1;
  fix.velocidad = -1;
  fix.rumbo = -1;
  fix.rumbo_verdadero = -1;
  Pregunta_Pos_Actual(fix.posicion, puerto);
  Pregunta_Hora_Actual(fix.tiempo, puerto);
  fix.tiene_posicion = true;
  return true;
}

void TProtocoloGarmin::Init_PVT(TPuertoCom& puerto) {
  TransrecACK(puerto, Comando(GARMIN_CMD_PVT_ON), false, 1);
  // Reached only when the device acknowledged the command, since TransrecACK throws otherwise.
  pvt_iniciado = true;
}

void TProtocoloGarmin::Pregunta_Datos_Actual_PVT(TDatosGPSActual& fix, TPuertoCom& puerto,
                                                 const TEventoGPSMonitor& monitor) {
  fix.codigo_protocolo = "PVT";
  if (!pvt_iniciado) Init_PVT(puerto);
  // A timeout, a packet of another kind and a record that cannot be decoded each use up one of the
  // five attempts. A satellite record also ends the wait, as it fills its part of the fix.
  for (int cuenta = 0;;) {
    try {
      TPaqueteRx rx;
      TErrorPr e;
      if (Recibe(puerto, rx, e, 1500)) {
        if (rx.pid == GARMIN_PID_PVT) {
          TObjetoGarmin(capacidades.d_pvt, rx.datos) >> fix;
          return;
        }
        if (rx.pid == GARMIN_PID_SATELITES) {
          TObjetoGarmin(800114, rx.datos) >> fix;
          return;
        }
      }
    } catch (const TErrorPr&) {
    }
    // After the first failure the start command is sent once more, in case the device stopped
    // streaming while pvt_iniciado was still set.
    if (cuenta == 0) {
      try {
        Init_PVT(puerto);
      } catch (const TErrorPr&) {
      }
    }
    if (++cuenta > 4) {
      TErrorPr(true, Texto(1), "Error, no se recibe paquete PVT (1)");
      fix.tiene_posicion = false;
      return;
    }
    if (monitor.Cancelado()) throw_TErrorPr(false, Texto(8), "");
  }
}

void TProtocoloGarmin::Pregunta_Pos_Actual(TPuntoCoord& posicion, TPuertoCom& puerto) {
  TransrecACK(puerto, Comando(GARMIN_CMD_POSICION), false, 1);
  TPaqueteRx rx;
  RecibeTh(puerto, rx, 0);
  if (rx.pid != GARMIN_PID_POSITION || rx.datos.len < 16)
    throw_TErrorPr(true, "Error en el Pid, != L001::Pid_Position_Data", rx.StrInfo().c_str());
  // The position comes as two doubles in radians, latitude first: 0.785398 becomes 45 degrees.
  const double lat = Lee_LE<double>(rx, 0) * 180.0 / M_PI;
  const double lon = Lee_LE<double>(rx, 8) * 180.0 / M_PI;
  // A latitude within 0.00001 degrees of zero is refused, whatever the longitude.
  if (std::fabs(lat) < 1e-5) throw_TErrorPr(true, "Latitud 0!", rx.StrInfo().c_str());
  Pon_Posicion(lat, lon, posicion);
}

void TProtocoloGarmin::Pregunta_Hora_Actual(TTempsUTC& tiempo, TPuertoCom& puerto) {
  TransrecACK(puerto, Comando(GARMIN_CMD_FECHA), false, 1);
  TPaqueteRx rx;
  RecibeTh(puerto, rx, 0);
  if (rx.pid != GARMIN_PID_DATE_TIME)
    throw_TErrorPr(true, "Error en el Pid, != Pid_Date_Time_Data", rx.StrInfo().c_str());
  // The layout of the date record follows the number found at identification, so capacidades must
  // be filled by then.
  TObjetoGarmin(capacidades.d_fecha, rx.datos) >> tiempo;
}
