// The MLR logger protocols: the "$PMLR" commands, the sentence transfers and the binary
// downloads at a raised link speed.
#include "Protocolos_GPS/protocolo_mlr.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/track_polilineas.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/mlr_paquetes.h"
#include "Protocolos_GPS/puerto_com.h"
#include "Protocolos_GPS/registra_gps.h"

namespace {

// Drives MLR loggers at two levels: NMEA-style sentences at the normal speed, and binary packets
// after the link has been raised to a higher one. The logger sends its sentence lists round and
// round, so those downloads find their end by recognising the first element again instead of
// waiting for an end mark. Binary downloads go through Inicia_Transferencia, read packets until
// FIN, and then call Restaura_NMEA to bring port and logger back to sentences. Commands carry a
// check value from Anyade_CS_mlr4, and errors in transfers are thrown as TErrorPr.
const char* Texto_Comm(int n) { return PtrIdiomaDef ? PtrIdiomaDef->Comm[n].c_str() : ""; }

void Espera(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Uses the steady clock, so a change of the system time during a transfer cannot distort the
// measured wait.
int Ms_Desde(std::chrono::steady_clock::time_point t0) {
  return (int)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
}

// recuperable is passed straight into the error; callers choose it per operation.
void Verifica_Cancelado(const TEventoGPSMonitor& monitor, bool recuperable) {
  if (monitor.Cancelado()) throw_TErrorPr(recuperable, Texto_Comm(8), "");
}

// Drops what the program has already taken from the port. Vacia_Buffers is a separate call, and
// where the speed changes both are needed, or bytes received at the old speed would be parsed as
// new data.
void Vacia_Recepcion(TPuertoCom& puerto) {
  puerto.buffer_rx = "";
  puerto.bytes_buffer = 0;
}

// The command with its check value.
DString Comanda_CS(const char* prefijo) {
  // The prefix must already end in its comma, because the comma is part of the sum.
  DString c(prefijo);
  TProtocolo_MLR_Nmea::Anyade_CS_mlr4(c);
  return c;
}

const char* const NombreTrackVolLibre = "MLR  SP24XC 2.70  VL1  21/01/02   VOL LIBRE";

}  // namespace

// ------------------------------------------------------------------------------ sentences

TProtocolo_MLR_Nmea::TProtocolo_MLR_Nmea() {
  Pon_Capacidades(CAP_MOVINGMAP | CAP_BAJAR_TRACK | CAP_ENVIAR_TRACK | CAP_ENVIAR_BALIZAS | CAP_BAJAR_BALIZAS |
                  CAP_ENVIAR_RUTAS);
  Pon_Nombre("MLR nmea mode");
  codigo = "MLR";
}

// Adds up the characters and appends the sum as four hex digits and a line end. "$PMLR,06,00,"
// adds up to 681, which is 02A9, the value written out by hand in Restaura_NMEA.
void TProtocolo_MLR_Nmea::Anyade_CS_mlr4(DString& comanda) {
  int suma = 0;
  const char* s = comanda.c_str();
  // Characters are added as signed on any platform, so a byte above 127 lowers the sum.
  for (int i = 0, n = comanda.strlen(); i < n; i++) suma += (signed char)s[i];
  char b[16];
  std::snprintf(b, sizeof b, "%04X\r\n", (unsigned)suma);
  comanda << b;
}

// Single exit for outgoing text: a failing link becomes a TErrorPr carrying the text that was
// being sent.
void TProtocolo_MLR_Nmea::Envia_Texto(TPuertoCom& puerto, const DString& texto) {
  try {
    puerto.transmit(texto.c_str(), texto.strlen(), false);
  } catch (const TXErrorRScom& e) {
    DString t;
    e.GetString(t);
    throw_TErrorPr(false, t.c_str(), texto.c_str());
  }
}

// Reads and parses one sentence or throws. linea keeps the raw text for the callers' error
// messages.
void TProtocolo_MLR_Nmea::Lee_Linea(TPuertoCom& puerto, TComandaNMEA& c, DString& linea, bool reintenta,
                                    bool error_silencio, int intentos) {
  TErrorPr e;
  if (!Obten_rx_NMEA(puerto, linea, e, reintenta, error_silencio, intentos)) throw_TErrorPr(e);
  if (!c.Lee(linea, e)) throw_TErrorPr(e);
}

// Brings port and logger back to sentence mode whatever state they were in, which is why
// operations call it before starting as well as after a binary transfer. The port speed is set
// first, since the command has to go out at the speed used for sentences.
void TProtocolo_MLR_Nmea::Restaura_NMEA(TPuertoCom& puerto) {
  const int nmea = Baudios(&puerto, 0);
  if (nmea != puerto.Velocidad()) {
    puerto.Cambia_Velocidad(nmea, true);
    puerto.EscapeCommFunction(33);
    Espera(100);
  }
  Envia_Texto(puerto, "$PMLR,06,00,02A9\r\n");
  // The wait comes before the buffers are emptied, so that what the logger was still sending while
  // it switched is thrown away as well.
  Espera(150);
  puerto.Vacia_Buffers(true);
  Vacia_Recepcion(puerto);
}

bool TProtocolo_MLR_Nmea::ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version,
                                   int orden, bool persiste, TErrorPr& error) {
  return TProtocolo::ConectaP(monitor, puerto, version, orden, persiste, error);
}

// Asks for the identification and skips ordinary sentences until a PMLR one arrives. That one must
// be IDGPS, otherwise the question has failed.
bool TProtocolo_MLR_Nmea::Pregunta_Version(TEventoGPSMonitor& monitor, TDatosVersionGPS& version,
                                           TPuertoCom& puerto, bool persiste, int, TErrorPr& error) {
  puerto.EscapeCommFunction(33);
  Restaura_NMEA(puerto);
  const int intentos = persiste ? 8 : 1;
  Envia_Texto(puerto, "$PMLR,26,01,01,0339\r\n");
  int otras = 0;
  for (bool primera = true; !monitor.Cancelado(); primera = false) {
    DString linea;
    // primera is true on the first read alone, so just that read may retry; later ones follow a
    // stream already known to be alive.
    if (!Obten_rx_NMEA(puerto, linea, error, primera, true, intentos)) return false;
    TComandaNMEA c;
    if (!c.Lee(linea, error)) return false;
    if (std::strcmp(c.Palabra(0), "PMLR") != 0) {
      // The first 20 foreign sentences show message 4 and from the 21st on message 17. The text
      // changes, but the loop goes on until an answer, a failed read or a cancellation.
      monitor.Mensaje_Usuario(Texto_Comm(otras++ < 20 ? 4 : 17));
      continue;
    }
    if (std::strcmp(c.Palabra(1), "IDGPS") != 0) {
      error = TErrorPr(true, "Error MLR-16", linea.c_str());
      return false;
    }
    const int n = c.Numero_Palabras();
    // Palabra(3) is the least that is needed. Later fields are each taken only if the sentence is
    // long enough: with 6 words, owner and serial number are read but words 6 and 7 are not.
    if (n <= 3) {
      DString m("Error MLR-18 > ");
      m << n;
      error = TErrorPr(true, m.c_str(), linea.c_str());
      return false;
    }
    version.version = c.Palabra(3);
    if (n > 6) version.version << " " << c.Palabra(6);
    if (n > 7) version.version << " " << c.Palabra(7);
    if (n > 5) version.numero_serie = c.Palabra(5);
    if (n > 4) {
      version.propietario = c.Palabra(4);
      // An owner never written reads as erased memory.
      if ((unsigned char)version.propietario.c_str()[0] == 0xFF) version.propietario = "";
    }
    break;
  }
  Restaura_NMEA(puerto);
  return true;
}

// Waits for the start of the repeating log, then stores points in order until the start comes
// round again. The points go into the first track, emptied beforehand.
void TProtocolo_MLR_Nmea::Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                      bool, int) {
  Restaura_NMEA(puerto);
  if (!tracks.Numero()) tracks.Anyade(*new TVolGPS(nullptr));
  TVolGPS& t = tracks[0];
  monitor.Start(1000);
  {
    TThreadBlockElem bloqueo(t, true, "Bajar_Track MLR");
    t.puntos.Vacia(true);
  }
  monitor.Mensaje_Usuario("Waiting for paquete TR0000");
  // Held by pointer so that each read gets a fresh sentence, while the last one found by the
  // search below is still there for the loop that follows.
  std::unique_ptr<TComandaNMEA> c;
  DString linea;
  auto Siguiente = [&] {
    c.reset(new TComandaNMEA);
    Lee_Linea(puerto, *c, linea, false, true, 8);
  };
  // The logger repeats its log: it starts over at "TR0000".
  for (int ajenos = 0;;) {
    Verifica_Cancelado(monitor, true);
    Siguiente();
    // Other kinds of sentence are passed over without being counted.
    if (c->tipo != "WPL") continue;
    TBaliza w(nullptr);
    c->Lee_Baliza_MLR(w);
    if (std::strcmp(w.Nombre(), "TR0000") == 0) break;
    // Names beginning with TR mean the log is being sent and its start is still to come, so they
    // do not count. Eleven other waypoints mean the logger is sending something else.
    if (std::strncmp(w.Nombre(), "TR", 2) != 0 && ++ajenos >= 11)
      throw_TErrorPr(true, "No TR points received.", linea.c_str());
  }
  // The first pass works on the TR0000 sentence already read, so the next one is fetched at the
  // end of the body. Fetching at the top would lose point 0.
  for (;;) {
    if (c->tipo == "WPL") {
      TPuntVol* p = new TPuntVol(nullptr);
      int numero = -1;
      try {
        c->Lee_Punt_Track_MLR(*p, numero);
      } catch (...) {
        delete p;
        throw;
      }
      const int n = t.NumeroPuntos();
      // Number 0 with points already stored is the second round. For a log of three points the
      // numbers run 0, 1, 2, 0, and the last one ends the download.
      if (numero == 0 && n > 0) {
        delete p;
        break;
      }
      // The number must equal the count stored so far: after 0 and 1 a 3 means a lost sentence,
      // and the download stops instead of leaving a hole.
      if (numero != n) {
        delete p;
        throw_TErrorPr(true, "Error en el número de punto del track", linea.c_str());
      }
      {
        TThreadBlockElem bloqueo(t, true, "Bajar_Track MLR");
        t.Anyade_Punto(*p, -1, true);
      }
      monitor.Progress2(2, -1);
    }
    Verifica_Cancelado(monitor, true);
    Siguiente();
  }
}

// Can start anywhere in the repeating list: for A, B, C joined at B it reads B, C, A, and the
// second B ends it with all three.
void TProtocolo_MLR_Nmea::Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) {
  // The end is found by a name already present, so a waypoint left from before would stop the
  // download too early.
  balizas.Vacia();
  monitor.Start(1000);
  for (;;) {
    Verifica_Cancelado(monitor, false);
    TComandaNMEA c;
    DString linea;
    Lee_Linea(puerto, c, linea, false, true, 8);
    if (c.tipo != "WPL") continue;
    TBaliza* w = new TBaliza(&balizas);
    try {
      c.Lee_Baliza_MLR(*w);
    } catch (...) {
      delete w;
      throw;
    }
    // A name seen before: the logger started its list again.
    if (balizas.Busca(w->Nombre()) >= 0) {
      delete w;
      return;
    }
    balizas.Anyade(*w, -1, true);
    monitor.Progress2(2, -1);
  }
}

// Followed by a fixed pause, since no reply is read back that would tell when the logger is ready
// for the next one.
void TProtocolo_MLR_Nmea::Enviar_Baliza(TPuertoCom& puerto, const TBaliza& w) {
  TComandaNMEA_Tx c("WPL");
  c.Pon_Baliza_MLR(w);
  DString s;
  c.Forma_Str_Enviar(s);
  Envia_Texto(puerto, s);
  Espera(pausa_baliza_ms);
}

void TProtocolo_MLR_Nmea::Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& lista, TPuertoCom& puerto) {
  monitor.Start(lista.Numero());
  for (int i = 0; i < lista.Numero(); i++) {
    // Gaps are skipped without progress here, so a list with gaps stays below the total given to
    // Start.
    if (!lista.Existe(i)) continue;
    Enviar_Baliza(puerto, lista[i]);
    monitor.Progress2(2, -1);
    Verifica_Cancelado(monitor, false);
  }
}

// Sends a line as one waypoint sentence per vertex. The flag that is true at i == 0 marks where a
// line starts, keeping it apart from the line sent before. Callers set up the monitor.
void TProtocolo_MLR_Nmea::Enviar_Polilinea(TEventoGPSMonitor& monitor, const TPolilineaCoords& linea,
                                          TPuertoCom& puerto) {
  for (int i = 0; i < linea.Numero_Vertices(); i++) {
    TComandaNMEA_Tx c("WPL");
    c.Pon_Punto_MapaMLR(linea.Punto(i), i == 0);
    DString s;
    c.Forma_Str_Enviar(s);
    Envia_Texto(puerto, s);
    Espera(pausa_baliza_ms);
    monitor.Progress2(2, -1);
    Verifica_Cancelado(monitor, false);
  }
}

void TProtocolo_MLR_Nmea::Enviar_Tracks(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto) {
  for (int k = 0; k < tracks.Numero(); k++) {
    if (!tracks.Existe(k)) continue;
    monitor.Start(tracks[k].NumeroPuntos());
    TCjtoPolilineasCoords lineas(nullptr);
    // The track is not sent point by point but as the lines this conversion gives, in the same
    // form as a vector map.
    Convierte_Track_Polilineas(tracks[k], lineas);
    for (int i = 0; i < lineas.lineas.Numero(); i++)
      if (lineas.lineas.Existe(i)) Enviar_Polilinea(monitor, lineas.lineas[i], puerto);
  }
}

void TProtocolo_MLR_Nmea::Enviar_MapaVectorial(TEventoGPSMonitor& monitor, TPuertoCom& puerto,
                                              const TMapaVectorial& mapa) {
  monitor.Start(333);
  const VectorP<TPolilineaCoords>& lineas = mapa.cjto.lineas;
  for (int i = 0; i < lineas.Numero(); i++)
    if (lineas.Existe(i)) Enviar_Polilinea(monitor, lineas[i], puerto);
}

void TProtocolo_MLR_Nmea::Enviar_Ruta(TEventoGPSMonitor& monitor, TRuta& ruta, TPuertoCom& puerto) {
  const int n = ruta.Numero();
  // Five waypoints to a message: n = 5 gives 4 / 5 + 1 = 1, n = 6 gives 2 and n = 12 gives 3. An
  // empty route still gives one message, as -1 / 5 is 0.
  const int mensajes = (n - 1) / 5 + 1;
  monitor.Start(n + mensajes);
  for (int i = 0; i < n; i++) {
    if (!ruta.Existe(i)) continue;
    // The waypoints are sent ahead of the RTE messages that refer to them.
    Enviar_Baliza(puerto, ruta[i]);
    monitor.Progress2(2, -1);
  }
  for (int i = 0; i < mensajes; i++) {
    TComandaNMEA_Tx c("RTE");
    // The message index passed here counts from 0, whereas the download treats number 1 as the
    // first message of a route.
    c.Pon_Ruta_MLR(ruta, mensajes, i);
    DString s;
    c.Forma_Str_Enviar(s);
    Envia_Texto(puerto, s);
    monitor.Progress2(2, -1);
    Espera(pausa_baliza_ms);
  }
}

// Gives the size used for the progress display. Without pide_total the port is not touched and
// 8000 is returned; with no port it is 32000. Otherwise the logger is asked, about the whole
// memory for track <= 0 or about one track.
int TProtocolo_MLR_Nmea::Total_Paquetes(TPuertoCom* puerto, int track) {
  if (!pide_total) return 8000;
  if (!puerto) return 32000;
  DString linea;
  if (track <= 0) {
    Envia_Texto(*puerto, Comanda_CS("$PMLR,58,00,"));
    std::unique_ptr<TComandaNMEA> c;
    // Sentences already on their way may come before the answer, so anything that is not PMLR is
    // dropped.
    do {
      c.reset(new TComandaNMEA);
      Lee_Linea(*puerto, *c, linea, false, true, 1);
    } while (std::strcmp(c->Palabra(0), "PMLR") != 0);
    if (std::strcmp(c->Palabra(1), "NUMTRACKPOINTS") != 0) throw_TErrorPr(true, "Error MLR-76", linea.c_str());
    if (c->Numero_Palabras() <= 2) {
      DString m("Error MLR-78 > ");
      m << c->Numero_Palabras();
      throw_TErrorPr(true, m.c_str(), linea.c_str());
    }
    const int n = std::atoi(c->Palabra(2));
    Restaura_NMEA(*puerto);
    return n;
  }
  TComandaNMEA c;
  char b[32];
  // The track number is padded to four digits, so track 3 asks with "$PMLR,58,02,0003," plus the
  // check value.
  std::snprintf(b, sizeof b, "$PMLR,58,02,%04d,", track);
  Envia_Texto(*puerto, Comanda_CS(b));
  Lee_Linea(*puerto, c, linea, true, true, 1);
  if (std::strcmp(c.Palabra(0), "PMLR") != 0 || c.Numero_Palabras() <= 4)
    throw_TErrorPr(true, "Error MLR-79", linea.c_str());
  return std::atoi(c.Palabra(3));
}

void TProtocolo_MLR_Nmea::Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString&) {
  velocidades.Anyade(4800, -1);
  defecto = 4800;
  // Asking for the speeds also changes state: from then on Total_Paquetes returns its fixed 8000
  // instead of asking the logger.
  pide_total = false;
}

bool TProtocolo_MLR_Nmea::Mensaje_Comanda(TPuertoCom*, int orden, DString& texto) {
  texto = Texto_Comm(orden == ORDEN_ENVIAR_TRACKS || orden == ORDEN_ENVIAR_MAPA_VECTORIAL ? 44
                     : orden == ORDEN_BAJAR_RUTAS                                         ? 36
                                                                                          : 47);
  return true;
}

bool TProtocolo_MLR_Nmea::Mensaje_Comanda_Previo(TPuertoCom*, int orden, DString& texto) {
  // False leaves texto alone; a message beforehand exists only for sending tracks and vector maps.
  if (orden != ORDEN_ENVIAR_TRACKS && orden != ORDEN_ENVIAR_MAPA_VECTORIAL) return false;
  texto = Texto_Comm(44);
  return true;
}

// ------------------------------------------------------------------------------ binary

TProtocoloMLR::TProtocoloMLR() {
  Pon_Capacidades(CAP_PREGUNTAR_VERSION | CAP_MOVINGMAP | CAP_BAJAR_TRACK | CAP_ENVIAR_TRACK | CAP_ENVIAR_BALIZAS |
                  CAP_ENVIAR_RUTAS | CAP_BAJAR_RUTAS);
  Pon_Nombre("MLR");
}

void TProtocoloMLR::Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString&) {
  velocidades.Anyade(19200, -1);
  velocidades.Anyade(38400, -1);
  defecto = 38400;
}

void TProtocoloMLR::Verifica_Velocidad_Tracks(int& velocidad) {
  // A configured speed outside these two, such as 9600, becomes 38400 before the transfer command
  // is chosen.
  if (velocidad != 19200 && velocidad != 38400) velocidad = 38400;
}

// Waypoint download depends on the model found in the version text. With no port there is no model
// to check, and the answer is yes.
bool TProtocoloMLR::Admites_Bajar_Balizas(TPuertoCom* puerto) const {
  return !puerto || std::strstr(puerto->version_dispositivo.c_str(), "SP24XC") != nullptr;
}

void TProtocoloMLR::Apaga_GPS(TPuertoCom&) { throw_TErrorPr(false, "NOP", ""); }

// The command tells the logger which speed to switch to, so it must match the one later given to
// Aumenta_Velocidad. An unknown speed gives an empty string, which the caller has to test.
DString TProtocoloMLR::Comanda_Track_Binario(int velocidad) {
  // 4800 bit/s carries the check value of the rule every other command follows.
  switch (velocidad) {
    case 115200: return Comanda_CS("$PMLR,24,02,0103,");
    case 57600: return Comanda_CS("$PMLR,24,02,0102,");
    case 38400: return Comanda_CS("$PMLR,24,02,0101,");
    case 19200: return Comanda_CS("$PMLR,24,02,0100,");
    case 4800: return Comanda_CS("$PMLR,24,02,0110,");
  }
  return DString();
}

void TProtocoloMLR::Aumenta_Velocidad(TPuertoCom& puerto, int velocidad, unsigned int& ms) {
  const auto t0 = std::chrono::steady_clock::now();
  // At 4800 the port is left as it is; only the buffers are emptied.
  if (velocidad != 4800) {
    puerto.Cambia_Velocidad(velocidad, true);
    puerto.EscapeCommFunction(33);
  }
  puerto.Vacia_Buffers(true);
  Vacia_Recepcion(puerto);
  ms = (unsigned)Ms_Desde(t0);
}

// Downloads in binary: back to sentences, ask for the size, select the track, raise the speed,
// read packets until FIN, return to sentences. The questions must come before the speed change
// because their answers are sentences.
void TProtocoloMLR::Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, bool,
                                int track) {
  if (!tracks.Numero()) tracks.Anyade(*new TVolGPS(nullptr));
  TVolGPS& t = tracks[0];
  Restaura_NMEA(puerto);
  Espera(200);
  monitor.Start(Total_Paquetes(&puerto, track));
  // A positive number selects one stored track before the transfer; zero or less skips the
  // selection.
  if (track > 0) {
    DString c("$PMLR,58,03,");
    c << track << ",";
    Anyade_CS_mlr4(c);
    Envia_Texto(puerto, c);
    Espera(200);
  }
  int velocidad = puerto.velocidad_configurada;
  Verifica_Velocidad_Tracks(velocidad);
  const DString comanda = Comanda_Track_Binario(velocidad);
  if (!comanda.strlen()) {
    DString v;
    v << velocidad;
    throw_TErrorPr(true, "Error MLR-13", v.c_str());
  }
  TPaqueteMLR paquete;
  Inicia_Transferencia(monitor, puerto, comanda.c_str(), velocidad, 'T', paquete);
  for (;;) {
    try {
      paquete.Lee(puerto, monitor.cancelado, false);
    } catch (const TErrorPr&) {
      // Reintenta_Download_Track, told how many points have arrived, decides whether to go on. A
      // single further read is tried, and if that fails too its error leaves the method.
      if (!Reintenta_Download_Track(t.NumeroPuntos())) throw;
      paquete.Lee(puerto, monitor.cancelado, false);
    }
    if (paquete.tipoMsg == TPaqueteMLR::FIN) break;
    if (paquete.tipoMsg != TPaqueteMLR::DATOS) throw_TErrorPr(true, "Error MLR-12", paquete.StrInfo().c_str());
    for (int i = 0; i < paquete.numdatos(); i++) {
      TPuntVol* p = new TPuntVol(nullptr);
      int numero = 0;
      paquete.datos[i].Lee_Punto_Track(*p, numero, altura_barometrica);
      int n;
      {
        // The map may be drawing this track meanwhile.
        TThreadBlockElem bloqueo(t, true, "Bajar_Track MLR binario");
        t.Anyade_Punt(*p, false, false);
        // The count is taken while the lock is still held; the progress call below runs outside
        // it, so the monitor is not called with the track locked.
        n = t.NumeroPuntos();
      }
      // Reports on every 20th point, with the number of points so far.
      if (n % 20 == 0) monitor.Progress2(3, n);
    }
  }
  if (!t.NumeroPuntos() && RegistraGPS) RegistraGPS->Reg("Reading Track from MLR with 0 points", false);
  // The name is compared whole, so a single differing space skips the conversion from GPS time to
  // UTC.
  if (std::strcmp(t.nombre.c_str(), NombreTrackVolLibre) == 0) {
    TThreadBlockElem bloqueo(t, true, "Bajar_Track MLR binario");
    t.Pasa_GPS_a_UTC();
  }
  Restaura_NMEA(puerto);
  // Derived track values are worked out once at the end, after the time conversion that may have
  // shifted the points.
  t.Recalculate(true, false);
}

// The transfer command, the link to the transfer speed (the user told how long that took),
// then the start packet of the transfer's type ('T' tracks, 'W' waypoints).
void TProtocoloMLR::Inicia_Transferencia(TEventoGPSMonitor& monitor, TPuertoCom& puerto, const char* comanda,
                                         int velocidad, char tipo, TPaqueteMLR& paquete) {
  Envia_Texto(puerto, comanda);
  // The command must have left at the old speed before the port changes, hence the pause between
  // sending and Aumenta_Velocidad.
  Espera(100);
  Vacia_Recepcion(puerto);
  unsigned ms = 0;
  Aumenta_Velocidad(puerto, velocidad, ms);
  DString aviso(Texto_Comm(41));
  aviso << (tipo == 'T' ? " (trk) " : " (wpt) ") << (int)ms;
  monitor.Mensaje_Usuario(aviso.c_str());
  // The packet keeps a pointer to the monitor, so it must not outlive it. Both settings are made
  // before Lee_Inicio, the first read that can use them.
  paquete.monitor = &monitor;
  paquete.espera_ms = espera_paquete_ms;
  paquete.Lee_Inicio(puerto, tipo, monitor.cancelado);
}

void TProtocoloMLR::Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& lista, TPuertoCom& puerto) {
  // Sends with the sentence method of the base and then hands the same list to Verifica_Balizas.
  TProtocolo_MLR_Nmea::Enviar_Balizas(monitor, lista, puerto);
  Verifica_Balizas(monitor, lista, puerto);
}

void TProtocoloMLR::Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) {
  Restaura_NMEA(puerto);
  monitor.Start(10);
  int velocidad = puerto.velocidad_configurada;
  Verifica_Velocidad_Tracks(velocidad);
  // The check values are written out here: "$PMLR,24,02,0300," adds up to 922, which is 039A, and
  // 0301 is one more, 039B.
  const char* comanda = velocidad == 19200 ? "$PMLR,24,02,0300,039A\r\n"
                        : velocidad == 38400 ? "$PMLR,24,02,0301,039B\r\n"
                                             : nullptr;
  if (!comanda) throw_TErrorPr(true, "Error MLR-13", "");
  const auto t0 = std::chrono::steady_clock::now();
  TPaqueteMLR paquete;
  Inicia_Transferencia(monitor, puerto, comanda, velocidad, 'W', paquete);
  DString inicio("Init ok...");
  inicio << Ms_Desde(t0);
  monitor.Mensaje_Usuario(inicio.c_str());
  for (;;) {
    paquete.Lee(puerto, monitor.cancelado, false);
    // FIN is the normal end; a packet that is neither FIN nor DATOS stops the download with its
    // description in the error.
    if (paquete.tipoMsg == TPaqueteMLR::FIN) break;
    if (paquete.tipoMsg != TPaqueteMLR::DATOS) throw_TErrorPr(true, "Error MLR-15", paquete.StrInfo().c_str());
    for (int i = 0; i < paquete.numdatos(); i++) {
      TBaliza* w = new TBaliza(&balizas);
      paquete.datos[i].Lee_Baliza(*w);
      balizas.Anyade(*w, -1, true);
      monitor.Progress2(2, -1);
    }
  }
  Restaura_NMEA(puerto);
}

// Reads the repeating sentence list of waypoints and routes, and ends when a waypoint name comes
// round again. The waypoints are kept in a local list that serves to build the routes.
void TProtocoloMLR::Bajar_Rutas(TEventoGPSMonitor& monitor, VectorP<TRuta>& rutas, TPuertoCom& puerto) {
  TBalizas balizas(nullptr);
  monitor.Start(1000);
  if (monitor.sink) monitor.sink->Post_Message(5676, 0, 0);
  for (bool primera = true;; primera = false) {
    if (monitor.Cancelado()) {
      // The logger is put back into sentence mode before the cancellation is thrown.
      Restaura_NMEA(puerto);
      throw_TErrorPr(false, Texto_Comm(8), "");
    }
    DString linea;
    TErrorPr e;
    if (!Obten_rx_NMEA(puerto, linea, e, primera, false, 8)) throw_TErrorPr(e);
    // A sentence that does not parse whole is still taken for the kind it shows.
    TComandaNMEA c;
    c.Lee(linea, e);
    if (c.tipo == "WPL") {
      TBaliza* w = new TBaliza(&balizas);
      try {
        c.Lee_Baliza_MLR(*w);
      } catch (...) {
        delete w;
        throw;
      }
      // TR names are track points, so the logger is set to send its log and no routes would come;
      // the user is told which mode to choose.
      if (std::strncmp(w->Nombre(), "TR", 2) == 0) {
        delete w;
        throw_TErrorPr(true, "Data not received. Put GPS in mode modo 'WPT+RUTAS'", linea.c_str());
      }
      if (balizas.Busca(w->Nombre()) >= 0) {
        delete w;
        break;
      }
      balizas.Anyade(*w, -1, true);
      monitor.Progress2(2, -1);
    } else if (c.tipo == "RTE") {
      TRuta* r = new TRuta(nullptr);
      int total = 0, numero = 0;
      try {
        c.Lee_Ruta_MLR(*r, balizas, total, numero);
      } catch (...) {
        delete r;
        throw;
      }
      // A message that yields no waypoints is dropped before its number is looked at, so it
      // neither starts a route nor extends one.
      if (r->balizas.Numero() == 0) {
        delete r;
      } else if (numero == 1) {
        rutas.Anyade(*r);
      } else {
        // A continuation joins the last route; one before any first message has none.
        if (rutas.Numero() && rutas.Existe(rutas.Numero() - 1)) rutas[rutas.Numero() - 1].Anyade(*r);
        delete r;
      }
    }
  }
  Restaura_NMEA(puerto);
}
