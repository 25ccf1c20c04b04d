// The Magellan receiver: identification, transfers of waypoints, routes and tracks over
// the serial command set, and the same operations on a receiver mounted as a drive.
#include "Protocolos_GPS/protocolo_magellan.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"

namespace {

const char* Texto_Comm(int n) { return PtrIdiomaDef ? PtrIdiomaDef->Comm[n].c_str() : ""; }

void Espera(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Verifica_Cancelado(TEventoGPSMonitor& monitor) {
  if (monitor.Cancelado()) throw_TErrorPr(true, Texto_Comm(8), "");
}

// The last unexpected line of a waypoint download, kept while the monitor shows it.
DString& Ultima_Linea_Inesperada() {
  static DString t;
  return t;
}

}  // namespace

Vector<TStringNomFitx>& Tracks_Unidad_Magellan() {
  static Vector<TStringNomFitx> lista(20, 20);
  return lista;
}

TProtocoloMagellan::TProtocoloMagellan(const char* nombre_, char inicio, int timeout_ms, const char* codigo_)
    : TProtocolo_Terminal(nombre_, inicio, timeout_ms, codigo_) {}

void TProtocoloMagellan::Obten_Velocidades(Vector<int>& v, int& defecto, DString&) {
  for (int b : {1200, 4800, 9600, 19200, 57600, 115200}) v.Anyade(b, -1);
  defecto = 4800;
}

void TProtocoloMagellan::Envia(TPuertoCom& puerto, const TComandaNMEA& c) {
  DString s;
  c.Forma_Str_Enviar(s);
  puerto.transmit(s.c_str(), s.strlen(), false);
}

void TProtocoloMagellan::Comanda_Enviar(TPuertoCom& puerto, const char* comanda, const char* argumento) {
  TComandaNMEA c;
  c.Anyade_Campo("PMGNCMD");
  c.Anyade_Campo(comanda);
  if (argumento) c.Anyade_Campo(argumento);
  Envia(puerto, c);
}

void TProtocoloMagellan::Envia_Checksum(TPuertoCom& puerto, const char* checksum) {
  TComandaNMEA c;
  c.Anyade_Campo("PMGNCSM");
  c.Anyade_Campo(checksum);
  Envia(puerto, c);
}

namespace {

// The two characters the receiver put after "*", or ours when it sent none.
DString Checksum_Recibido(const TComandaNMEA& c) {
  if (c.checksum_str.strlen() == 2) return c.checksum_str;
  char b[4];
  std::snprintf(b, sizeof b, "%02X", c.checksum & 0xFF);
  return DString(b);
}

}  // namespace

void TProtocoloMagellan::Lee_Sentencia(TPuertoCom& puerto, TComandaNMEA& c, DString& linea) {
  int fin = -1;
  TErrorPr e;
  if (!Obten__rx(puerto, linea, fin, e, true, IntentosTransferencia, 0)) throw_TErrorPr(e);
  if (!c.Lee(linea, e)) throw_TErrorPr(e);
}

bool TProtocoloMagellan::ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version,
                                  int orden, bool persiste, TErrorPr& error) {
  raiz_unidad = carpeta_rutas = carpeta_tracks = carpeta_balizas = "";
  if (puerto.puerto == TRscombase::PuertoUSB) return false;
  bool ok = TProtocolo::ConectaP(monitor, puerto, version, orden, persiste, error);
  puerto.EscapeCommFunction(33);
  return ok;
}

bool TProtocoloMagellan::Pregunta_Version(TEventoGPSMonitor& monitor, TDatosVersionGPS& version,
                                          TPuertoCom& puerto, bool persiste, int orden, TErrorPr& error) {
  if (orden == ORDEN_TIEMPO_REAL) {
    version.version = "Magellan";
    return true;
  }
  const int intentos = persiste ? 8 : 2;
  do {
    Comanda_Enviar(puerto, "STOP");
    Espera(100);
    Comanda_Enviar(puerto, "HANDON");
    Espera(200);
    Comanda_Enviar(puerto, "VERSION");
    for (int i = 0; i < 8 && !monitor.Cancelado(); i++) {
      DString linea;
      int fin = -1;
      // A silent receiver is no failure here: it may be one that has not woken up yet.
      if (!Obten__rx(puerto, linea, fin, error, false, intentos, 0)) return false;
      if (!linea.strlen()) continue;
      TComandaNMEA c;
      if (!c.Lee(linea, error)) return false;
      if (c.direccion == "PMGNVER" && c.Numero_Palabras() > 3) {
        version.version = c.Palabra(2);
        version.version << " " << c.Palabra(3);
        Envia_Checksum(puerto, Checksum_Recibido(c).c_str());
        return true;
      }
    }
    Espera(200);
  } while (persiste && !monitor.Cancelado());
  if (monitor.Cancelado() && !version.version.strlen()) {
    error = TErrorPr(true, Texto_Comm(8), "");
    return false;
  }
  return true;
}

bool TProtocoloMagellan::Lee_Punto_Track(TComandaNMEA& c, TPuntVol& p) {
  c.Lee_Punt_Track_Mag(p);
  return true;
}

void TProtocoloMagellan::Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                     bool, int) {
  if (!tracks.Numero()) tracks.Anyade(*new TVolGPS(nullptr));
  TVolGPS& t = tracks[0];
  monitor.Start(-1);
  {
    TThreadBlockElem bloqueo(t, true, "Bajar_Track Magellan");
    t.puntos.Vacia(true);
    t.sin_tiempos = true;
  }
  Comanda_Enviar(puerto, "HANDOFF");
  Comanda_Enviar_Track(puerto);
  for (int otras = 0;;) {
    Verifica_Cancelado(monitor);
    TComandaNMEA c;
    DString linea;
    Lee_Sentencia(puerto, c, linea);
    if (c.direccion == "PMGNTRK" && c.Numero_Palabras() > 2) {
      TPuntVol p;
      Lee_Punto_Track(c, p);
      const int n = t.NumeroPuntos();
      // A gap of more than ten minutes is a new stretch of the log.
      if (n > 0 && std::abs(p.tiempo.segs - t[n - 1].tiempo.segs) > 600) p.flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
      {
        TThreadBlockElem bloqueo(t, true, "Bajar_Track Magellan");
        t.Anyade_Punto_cp(p);
      }
      monitor.Progress2(2, t.NumeroPuntos());
      otras = 0;
    } else if (c.direccion == "PMGNCMD" && std::strcmp(c.Palabra(1), "END") == 0) {
      return;
    } else if (++otras > 20) {
      throw_TErrorPr(true, "Error reading tracks, there are no PMGNTRK messages", linea.c_str());
    }
  }
}

void TProtocoloMagellan::Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) {
  monitor.Start(100);
  Comanda_Enviar(puerto, "WAYPOINT");
  for (int otras = 0;;) {
    Verifica_Cancelado(monitor);
    TComandaNMEA c;
    DString linea;
    Lee_Sentencia(puerto, c, linea);
    if (c.direccion == "PMGNWPL" && c.Numero_Palabras() > 2) {
      TBaliza* w = new TBaliza(&balizas);
      try {
        c.Lee_Baliza_Mag(*w);
      } catch (...) {
        delete w;
        throw;
      }
      balizas.Anyade(*w, -1, true);
      Envia_Checksum(puerto, Checksum_Recibido(c).c_str());
      monitor.Progress2(2, -1);
    } else if (c.direccion == "PMGNCMD" && std::strcmp(c.Palabra(1), "UNABLE") == 0) {
      throw_TErrorPr(true, "PMGNCMD,UNABLE", linea.c_str());
    } else if (c.direccion == "PMGNCMD" && std::strcmp(c.Palabra(1), "END") == 0) {
      Envia_Checksum(puerto, Checksum_Recibido(c).c_str());
      return;
    } else {
      Ultima_Linea_Inesperada() = linea;
      monitor.Mensaje_Usuario(Ultima_Linea_Inesperada().c_str());
      if (++otras > 18)
        throw_TErrorPr(true, "Error reading waypoints, there are no messages of type PMGNWPL", linea.c_str());
    }
  }
}

void TProtocoloMagellan::Bajar_Rutas(TEventoGPSMonitor& monitor, VectorP<TRuta>& rutas, TPuertoCom& puerto) {
  TBalizas balizas(nullptr);
  Bajar_Balizas(monitor, balizas, puerto);
  Comanda_Enviar(puerto, "ROUTE");
  for (int otras = 0;;) {
    Verifica_Cancelado(monitor);
    TComandaNMEA c;
    DString linea;
    Lee_Sentencia(puerto, c, linea);
    if (c.direccion == "PMGNRTE" && c.Numero_Palabras() > 2) {
      TRuta* r = new TRuta(nullptr);
      int total = 0, numero = 0;
      try {
        c.Lee_Ruta_Mag(*r, balizas, total, numero, false);
      } catch (...) {
        delete r;
        throw;
      }
      // A continuation with no route before it starts one, so that its waypoints are kept.
      if (numero == 1 || !rutas.Numero()) {
        rutas.Anyade(*r);
      } else {
        TRuta& ultima = rutas[rutas.Numero() - 1];
        for (int i = 0; i < r->Numero(); i++) {
          TBaliza* w = new TBaliza(&ultima);
          *w = (*r)[i];
          ultima.Anyade(*w);
        }
        delete r;
      }
      Envia_Checksum(puerto, Checksum_Recibido(c).c_str());
      monitor.Progress2(2, -1);
    } else if (c.direccion == "PMGNCMD" && std::strcmp(c.Palabra(1), "END") == 0) {
      return;
    } else if (++otras > 8) {
      throw_TErrorPr(true, "Error reading tracks, no PMGNRTE are arriving", linea.c_str());
    }
  }
}

void TProtocoloMagellan::Enviar_Baliza(TPuertoCom& puerto, const TBaliza& w) {
  TComandaNMEA c;
  c.Anyade_Campo("PMGNWPL");
  c.Pon_Baliza_Mag(w);
  Envia(puerto, c);
  Espera(pausa_baliza_ms);
}

void TProtocoloMagellan::Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& balizas, TPuertoCom& puerto) {
  monitor.Start(balizas.Numero());
  for (int i = 0; i < balizas.Numero(); i++) {
    Enviar_Baliza(puerto, balizas[i]);
    monitor.Progress2(2, -1);
    Verifica_Cancelado(monitor);
  }
}

void TProtocoloMagellan::Enviar_Ruta(TEventoGPSMonitor& monitor, TRuta& ruta, TPuertoCom& puerto) {
  Enviar_Balizas(monitor, ruta, puerto);
  TComandaNMEA c;
  c.Anyade_Campo("PMGNRTE");
  c.Pon_Ruta_Mag(ruta, 1, 1);
  Envia(puerto, c);
  Espera(pausa_baliza_ms);
}

void TProtocoloMagellan::Enviar_Tracks(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto) {
  for (int k = 0; k < tracks.Numero(); k++) {
    TVolGPS& t = tracks[k];
    monitor.Start(t.NumeroPuntos());
    for (int i = 0; i < t.NumeroPuntos(); i++) {
      if (!t.PuntoExiste(i)) continue;
      TComandaNMEA c;
      c.Anyade_Campo("PMGNTRK");
      c.Pon_Punt_Track_Mag(t[i]);
      Envia(puerto, c);
      Espera(pausa_punto_ms);
      monitor.Progress2(2, -1);
    }
  }
}

void TProtocoloMagellan::Borra_Track(TPuertoCom& puerto) {
  if (!Modo_Unidad()) Comanda_Enviar(puerto, "DELETE", "TRACK");
}
void TProtocoloMagellan::Borra_Waypoints(TPuertoCom& puerto) {
  if (!Modo_Unidad()) Comanda_Enviar(puerto, "DELETE", "WAYPOINT");
}
void TProtocoloMagellan::Borra_Rutas(TPuertoCom& puerto) {
  if (!Modo_Unidad()) Comanda_Enviar(puerto, "DELETE", "ROUTE");
}

bool TProtocoloMagellan::Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto, bool flag,
                                               TErrorPr& error, TEventoGPSMonitor& monitor) {
  if (Modo_Unidad()) throw_TErrorPr(true, "You must swich your GPS to nmea mode to make this operation", "");
  return TProtocolo_Terminal::Pregunta_Datos_Actual(fixes, puerto, flag, error, monitor);
}

void TProtocoloMagellan::Obten_Lista_Tracks_Disponibles(TPuertoCom&, TVectorTracksDisp&) {}

int TProtocoloMagellan::SmellDriveGPS(const char* unidad, TStringNomFitx& fichero) {
  fichero = unidad ? unidad : "";
  fichero << "usbtrans/unit_id.dat";
  FILE* f = std::fopen(fichero.c_str(), "rb");
  if (!f) return 0;
  std::fclose(f);
  return 4;
}
