// The "PBR" flight instruments: identification, flight list and flight download as IGC text,
// waypoints and routes both ways, erasing.
#include "Protocolos_GPS/protocolo_pbr.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"

namespace {

// Entries of the last flight list, for the firmware versions that count flights backwards.
int vuelos_ultima_lista = 0;

// Empty before the dictionary is loaded, which is acceptable for status texts only; errors go
// through Texto_Error_Pbr.
const char* Texto_Comm_Pbr(int n) { return PtrIdiomaDef ? PtrIdiomaDef->Comm[n].c_str() : ""; }

// An error always has words, even before the dictionary is loaded: an empty message would
// read as success.
const char* Texto_Error_Pbr(int n, const char* defecto) {
  return Texto_Diccionario("Comunicaciones", n, defecto);
}

void Espera_Pbr(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

[[noreturn]] void Cancelado_Pbr() { throw_TErrorPr(false, Texto_Error_Pbr(8, "Operation cancelled"), ""); }

// Flow-control bytes are no data.
void Quita_Flujo(std::string& s) {
  // Compacts in place: j never gets ahead of the character being read, so nothing unread is
  // overwritten. "A", XOFF, "B" ends as "AB" with j at 2.
  size_t j = 0;
  for (char c : s)
    if (c != TProtocoloGalileo::XON && c != TProtocoloGalileo::XOFF) s[j++] = c;
  s.resize(j);
}

DString Sin_Flujo(const DString& d) {
  std::string s(d.c_str(), (size_t)d.strlen());
  Quita_Flujo(s);
  DString r;
  r.Anyade(s.data(), (int)s.size());
  return r;
}

// A line is the end of a listing when nothing but a line end came.
bool Linea_Vacia(const DString& l) {
  // A string of length zero also counts as empty. That is unambiguous for the callers because
  // Lee_Linea throws on a failed read instead of returning an empty line.
  for (const char* p = l.c_str(); *p; p++)
    if (*p != '\n' && *p != '\r') return false;
  return true;
}

// Exactly 17 characters, blank padded, as the instrument stores names.
std::string Ancho_17(const char* t) {
  std::string s = t ? t : "";
  // Pads and cuts alike: "ALPS" gets 13 blanks, a name of 20 characters loses its last 3.
  s.resize(17, ' ');
  return s;
}

std::string Dos_Cifras(int n) {
  char b[16];
  // Two digits are the minimum, not a limit: 7 gives "07", 123 gives "123".
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

// The name of a file without its folder and extension.
std::string Nombre_Base_Pbr(const char* fichero) {
  std::string n = fichero ? fichero : "";
  // Either separator ends the folder, whatever the platform. Only the last extension goes, so
  // "rutas/Alps.v2.rte" gives "Alps.v2", and a name that merely starts with a dot, such as ".rte",
  // stays whole.
  size_t barra = n.find_last_of("/\\");
  if (barra != std::string::npos) n.erase(0, barra + 1);
  size_t punto = n.rfind('.');
  if (punto != std::string::npos && punto > 0) n.erase(punto);
  return n;
}

// Turns the reader's error result into an exception, so callers go on only with a line that was
// really received.
void Lee_Linea(TProtocoloGalileo& p, TPuertoCom& puerto, DString& linea, bool reintenta) {
  TErrorPr e;
  if (!p.Obten_rx_NMEA(puerto, linea, e, reintenta, false, 2)) throw_TErrorPr(e);
}

// The pending bytes the line reader kept in the link, taken out of it.
std::string Toma_Pendiente(TPuertoCom& puerto) {
  // Copied before the buffer is cleared. The byte count is reset with it, or the line reader would
  // count bytes that are gone.
  std::string s(puerto.buffer_rx.c_str(), (size_t)puerto.buffer_rx.strlen());
  puerto.buffer_rx = "";
  puerto.bytes_buffer = 0;
  return s;
}

// The downloaded text goes through a private temporary file, as the instrument gave it, so
// that a failed read can be looked at while it lives; it is deleted once read.
struct TFicheroDescarga {
  TStringNomFitx nombre;
  // A failure to create or write the file is not reported, because Lee falls back to the text in
  // memory.
  explicit TFicheroDescarga(const std::string& texto) {
    nombre = GestorArchivosTemporales.Nuevo("galileo.igc");
    if (!nombre.strlen()) return;
    FILE* f = std::fopen(nombre.c_str(), "wb");
    if (!f) return;
    std::fwrite(texto.data(), 1, texto.size(), f);
    std::fclose(f);
  }
  ~TFicheroDescarga() {
    // Runs on exceptions too, so a download that fails to parse also gives its temporary file
    // back.
    if (nombre.strlen()) GestorArchivosTemporales.Fin(nombre);
  }
  // The file's text; the received one when the file could not be written or read.
  DString Lee(const std::string& recibido) const {
    DString r;
    FILE* f = nombre.strlen() ? std::fopen(nombre.c_str(), "rb") : nullptr;
    std::string s;
    if (f) {
      char b[65536];
      size_t n;
      while ((n = std::fread(b, 1, sizeof b, f)) > 0) s.append(b, n);
      std::fclose(f);
    }
    // Only the sizes are compared: a file cut short, for instance by a full disk, is replaced by
    // the received text.
    if (s.size() != recibido.size()) s = recibido;
    r.Anyade(s.data(), (int)s.size());
    return r;
  }
};

}  // namespace

// Zero until a list has been read. The count belongs to the module, not to a protocol object, so
// all instruments share it.
int Vuelos_Ultima_Lista_Galileo() { return vuelos_ultima_lista; }

void TMonitorProcEvent::ActualizaBarras() {
  // Copies a cancel from whichever source was given into the reader's own stop flag. It only ever
  // sets the flag; a source that is cleared later does not lower it again.
  if ((cancelado && *cancelado) || (stop_monitor && stop_monitor->load())) stop = true;
}

TProtocoloGalileo::TProtocoloGalileo(const char* nombre_, char inicio, int timeout_ms, const char* codigo_)
    : TProtocolo_Terminal(nombre_, inicio, timeout_ms, codigo_) {
  Pon_Capacidades(CAP_PREGUNTAR_VERSION | CAP_MOVINGMAP | CAP_BAJAR_TRACK | CAP_ENVIAR_BALIZAS | CAP_BAJAR_BALIZAS |
                  CAP_BORRAR_WAYPOINTS | CAP_BORRAR_RUTAS | CAP_ENVIAR_RUTAS | CAP_BAJAR_RUTAS);
}

bool TProtocoloGalileo::ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version,
                                 int orden, bool persiste, TErrorPr& error) {
  // Names TProtocolo rather than the direct base, so any ConectaP of TProtocolo_Terminal is passed
  // over.
  return TProtocolo::ConectaP(monitor, puerto, version, orden, persiste, error);
}

void TProtocoloGalileo::Transmite(TPuertoCom& puerto, TComandaNMEA_Tx_Galileo& c, bool espera_flujo) {
  DString s;
  c.Forma_Str_Enviar(s);
  try {
    puerto.transmit(s.c_str(), s.strlen(), false);
    if (!espera_flujo) return;
    DString b;
    // After XOFF the instrument gets up to 5 seconds to send its next byte; sending then goes on
    // whether or not one came. The byte read here is taken off the link whatever it is, so
    // commands answered by a listing or by flight text pass espera_flujo as false.
    if (puerto.recibe(Config.com.Comm_TimeWait_Galileo.Get(), b, 1, false) == 1 && b.c_str()[0] == XOFF)
      puerto.recibe(5000, b, 1, false);
  } catch (const TXErrorRScom& e) {
    // Link exceptions become protocol errors here, with the sentence being sent as detail, so
    // callers have one kind of error to handle.
    DString texto;
    e.GetString(texto);
    throw_TErrorPr(false, texto.c_str(), s.c_str());
  }
}

void TProtocoloGalileo::Enviar_Baliza(TPuertoCom& puerto, const TBaliza& w) {
  TComandaNMEA_Tx_Galileo c("WPR");
  c.Pon_Baliza_Galileo(w);
  Transmite(puerto, c, true);
}

bool TProtocoloGalileo::Pregunta_Version(TEventoGPSMonitor& monitor, TDatosVersionGPS& version,
                                         TPuertoCom& puerto, bool persiste, int, TErrorPr& error) {
  TComandaNMEA_Tx_Galileo pide("SNP");
  pide.Anyade_Campo("");
  Transmite(puerto, pide, false);
  const int intentos = persiste ? 8 : 1;
  // Sentences that are not the answer are read and skipped, since the instrument may be sending
  // others meanwhile. Only the first read is made with the retry flag set.
  for (bool primera = true;; primera = false) {
    DString linea;
    if (!Obten_rx_NMEA(puerto, linea, error, primera, true, intentos)) return false;
    TComandaNMEA c;
    if (!c.Lee(linea, error)) return false;
    if (c.direccion != "PBRSNP") {
      monitor.Mensaje_Usuario(Texto_Comm_Pbr(4));
      if (monitor.Cancelado()) return true;
      continue;
    }
    const char* tipo = c.Palabra(1);
    if (std::strcmp(tipo, "GALILEO") == 0) {
      // Each variant ends in a blank because the firmware number is appended further down.
      version.version = "Brauniger Varnoo ";
    } else if (std::strcmp(tipo, "5030") == 0) {
      version.version = "Flytech 5030 ";
    } else {
      version.version = tipo;
      version.version << " ";
    }
    // Word 0 is the address, so reading word 4 needs at least five words.
    if (c.Numero_Palabras() <= 4) {
      error = TErrorPr(true, "Error Galileo-2", linea.c_str());
      return false;
    }
    version.propietario = c.Palabra(2);
    version.numero_serie = c.Palabra(3);
    // Kept in the object because Bajar_Track chooses the flight numbering by it.
    firmware = c.Palabra(4);
    version.version << firmware;
    return true;
  }
}

void TProtocoloGalileo::Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                    bool, int indice) {
  monitor.Start(-1);
  // A negative index asks for the whole memory, any other for that one flight.
  TComandaNMEA_Tx_Galileo pide(indice < 0 ? "IGC" : "TR");
  if (indice < 0) {
    pide.Anyade_Campo("");
  } else {
    // Without an identification the text is empty and atof gives 0, so the index is sent
    // unchanged. With firmware 1.14 and 12 flights in the last list, index 0 is sent as 11 and
    // index 11 as 00. The list must therefore have been read from this same instrument before.
    const double version = std::atof(firmware.c_str());
    int n = indice;
    // These versions number their flights from the newest.
    if (version > 1.13 && version < 1.145 && Ajuste_Bool("Com", "Fix_Zavivadov_Bug_114", true))
      n = vuelos_ultima_lista - 1 - indice;
    pide.Anyade_Campo(Dos_Cifras(n).c_str());
  }
  Transmite(puerto, pide, false);
  Espera_Pbr(pausa_descarga_ms);
  monitor.Mensaje_Usuario(Texto_Comm_Pbr(9));
  // Bytes the line reader had already taken from the link precede whatever recibe delivers, so
  // they have to start the text.
  std::string texto = Toma_Pendiente(puerto);
  Quita_Flujo(texto);
  while (!monitor.Cancelado()) {
    DString b;
    int n;
    try {
      // Reads blocks of up to 200 bytes. The text has no length or end mark that is checked here:
      // a silence of silencio_descarga_ms is what ends it.
      n = puerto.recibe(silencio_descarga_ms, b, 200, false);
    } catch (const TXErrorRScom& e) {
      DString t;
      e.GetString(t);
      throw_TErrorPr(false, t.c_str(), "");
    }
    std::string llegado;
    if (n > 0) llegado.assign(b.c_str(), (size_t)n);
    // Stripped before the test, so a block holding nothing but flow control counts as silence.
    Quita_Flujo(llegado);
    if (!llegado.empty()) {
      monitor.Progress2(3, -1);
      texto += llegado;
      continue;
    }
    // Silence after some text is the normal end. For a single flight it ends the wait even with no
    // text, and the size check below then throws; for the whole memory only data or a cancel ends
    // the asking.
    if (!texto.empty() || indice >= 0) break;
    // The whole memory: the instrument may not have been ready; ask again.
    Espera_Pbr(pausa_descarga_ms);
    Transmite(puerto, pide, false);
  }
  if (monitor.Cancelado()) {
    // A cancel after 5000 characters or more means "enough": what has arrived is kept and read.
    // With 4999 the download is abandoned.
    if (texto.size() < 5000) Cancelado_Pbr();
    // The IGC reader watches these same flags, so they must be lowered or it would stop at once on
    // the cancel just dealt with.
    if (monitor.monitor) monitor.monitor->stop = false;
    monitor.cancelado = false;
  }
  monitor.Mensaje_Usuario("Finished. Reading the IGC data...");
  TFicheroDescarga fichero(texto);
  if (texto.size() <= 4) throw_TErrorPr(false, Texto_Error_Pbr(9, "No flight data from the instrument"), "");
  DString igc = fichero.Lee(texto);
  if (!tracks.Numero()) tracks.Anyade(*new TVolGPS(nullptr));
  TVolGPS& t = tracks[0];
  // Exactly one of the two pointers is set: the outer monitor's stop flag when there is one,
  // otherwise the event's own cancel flag.
  TMonitorProcEvent lector(monitor.sink, monitor.monitor ? &monitor.monitor->stop : nullptr,
                           monitor.monitor ? nullptr : &monitor.cancelado);
  DString error;
  bool ok;
  {
    // The display may be drawing the track meanwhile.
    TThreadBlockElem bloqueo(t, true, "Bajar_Track PBR");
    // The old points go only now, so a failure on the link leaves the track as it was. Emptying
    // and reading share one lock, so that nobody who takes it sees the track half filled.
    t.puntos.Vacia(true);
    ok = t.Set_IGC(igc, error, &lector);
  }
  if (!ok) throw_TErrorPr(true, error.c_str(), "");
  // The text was readable but incomplete. The points read so far stay in the track, and
  // Recalculate is not reached.
  if (!t.igc_completo)
    throw_TErrorPr(true, "Error Downloading the track. Some characters have been lost. Please retry", "");
  // Taken anew, because the first lock ended with its block, before the checks that may throw.
  TThreadBlockElem bloqueo(t, true, "Bajar_Track PBR");
  t.Recalculate(1, 0);
}

void TProtocoloGalileo::Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) {
  monitor.Start(-1);
  TComandaNMEA_Tx_Galileo pide("WPS");
  pide.Anyade_Campo("");
  Transmite(puerto, pide, false);
  while (!monitor.Cancelado()) {
    DString linea;
    Lee_Linea(*this, puerto, linea, false);
    // The empty line is the only normal end of the listing; a silent instrument makes Lee_Linea
    // throw instead.
    if (Linea_Vacia(linea)) return;
    TComandaNMEA c;
    TErrorPr e;
    if (!c.Lee(linea, e)) throw_TErrorPr(e);
    if (c.direccion != "PBRWPS") continue;
    TBaliza* w = new TBaliza(&balizas);
    // Until Anyade the waypoint belongs to nobody, so a sentence that cannot be read must free it
    // here.
    try {
      c.Lee_Baliza_Galileo(*w);
    } catch (...) {
      delete w;
      throw;
    }
    // This is a copy, so the trimmed text has to be written back.
    DString d = w->GetSubString(TBaliza::TXT_DESCRIPCION);
    d.Saca_Espacios_AntesDespues();
    w->SetSubString(TBaliza::TXT_DESCRIPCION, d.c_str());
    balizas.Anyade(*w, -1, true);
    monitor.Progress2(3, -1);
  }
  // Reached only by a cancel. The waypoints received so far stay in the list.
  Cancelado_Pbr();
}

void TProtocoloGalileo::Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& balizas, TPuertoCom& puerto) {
  monitor.Start(balizas.Numero());
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.balizas.Existe(i)) continue;
    // No pause is needed between waypoints: Enviar_Baliza waits for the instrument's flow control
    // after each one.
    Enviar_Baliza(puerto, balizas[i]);
    monitor.Progress2(3, -1);
  }
}

void TProtocoloGalileo::Enviar_Tracks(TEventoGPSMonitor&, VectorP<TVolGPS>&, TPuertoCom&) {
  throw_TErrorPr(true, "It is not possible to send tracks to this GPS.", "");
}

void TProtocoloGalileo::Enviar_Ruta(TEventoGPSMonitor& monitor, TRuta& ruta, TPuertoCom& puerto) {
  const int n = ruta.Numero();
  // One step for each waypoint, one for the header and one for each route point: 3 points give 7
  // steps.
  monitor.Start(2 * n + 1);
  // The waypoints go first because the route sentences below carry only their names, not their
  // coordinates.
  for (int i = 0; i < n; i++) {
    if (!ruta.balizas.Existe(i)) continue;
    Enviar_Baliza(puerto, ruta[i]);
    monitor.Progress2(3, -1);
  }
  // The total counts the header as well: a route of 5 points announces "06", with the header
  // numbered "00" and the points "01" to "05".
  const std::string numero = Dos_Cifras(ruta.numero_ruta), total = Dos_Cifras(n + 1);
  TComandaNMEA_Tx_Galileo cabecera("RTR");
  cabecera.Anyade_Campo(numero.c_str());
  cabecera.Anyade_Campo(total.c_str());
  cabecera.Anyade_Campo("00");
  cabecera.Anyade_Campo(Ancho_17(Nombre_Base_Pbr(ruta.nombre.c_str()).c_str()).c_str());
  Transmite(puerto, cabecera, true);
  monitor.Progress2(3, -1);
  for (int i = 0; i < n; i++) {
    if (!ruta.balizas.Existe(i)) continue;
    TComandaNMEA_Tx_Galileo punto("RTR");
    punto.Anyade_Campo(numero.c_str());
    punto.Anyade_Campo(total.c_str());
    punto.Anyade_Campo(Dos_Cifras(i + 1).c_str());
    // The route's name travels in the header only; the field stays, empty, so that the point's
    // name keeps its place.
    punto.Anyade_Campo("");
    DString nombre;
    punto.Set_Nom_CurtLlarg(nombre, ruta[i]);
    punto.Anyade_Campo(Ancho_17(nombre.c_str()).c_str());
    Transmite(puerto, punto, true);
    monitor.Progress2(3, -1);
    Espera_Pbr(pausa_punto_ruta_ms);
  }
}

void TProtocoloGalileo::Bajar_Rutas(TEventoGPSMonitor& monitor, VectorP<TRuta>& rutas, TPuertoCom& puerto) {
  TBalizas balizas(nullptr);
  // Route sentences name their points without coordinates, so the waypoints are needed first. This
  // also reads their listing up to its empty line, so that the next answer starts cleanly.
  Bajar_Balizas(monitor, balizas, puerto);
  monitor.Start(100);
  TComandaNMEA_Tx_Galileo pide("RTS");
  pide.Anyade_Campo("");
  Transmite(puerto, pide, false);
  TRuta* actual = nullptr;
  for (bool reintenta = true; !monitor.Cancelado();) {
    DString linea;
    Lee_Linea(*this, puerto, linea, reintenta);
    if (Linea_Vacia(linea)) break;
    // Once a line has come the instrument is answering, so later reads are made without the retry
    // flag.
    reintenta = false;
    TComandaNMEA c;
    TErrorPr e;
    if (!c.Lee(linea, e)) throw_TErrorPr(e);
    if (c.direccion != "PBRRTS") continue;
    if (c.Numero_Palabras() <= 4) throw_TErrorPr(true, "Error Galileo-4", linea.c_str());
    DString nombre = c.Palabra(4);
    nombre.Saca_Espacios_AntesDespues();
    // Word 3 is the position in the route: "00" is the header and opens a new route, "01" onward
    // are points of the route opened last. Text that is no number also gives 0.
    if (std::atoi(c.Palabra(3)) == 0) {
      actual = new TRuta(nullptr);
      actual->nombre = nombre;
      rutas.Anyade(*actual);
    } else if (actual) {
      // A point before any header has no route to go to: it is dropped.
      for (int i = 0; i < balizas.Numero(); i++) {
        if (!balizas.balizas.Existe(i)) continue;
        // Both names are compared without their padding. The search does not stop at a match: two
        // waypoints of the same name are both added, and a name not found adds nothing.
        DString n = balizas[i].GetSubString(TBaliza::TXT_NOMBRE);
        n.Saca_Espacios_AntesDespues();
        if (!(n == nombre)) continue;
        // The route needs its own copy, since the list of waypoints ends with this method.
        TBaliza* w = new TBaliza(actual);
        *w = balizas[i];
        actual->Anyade(*w, -1, true);
      }
    }
    monitor.Progress2(3, -1);
  }
  // Noted before the clean-up, so that a cancel also leaves no empty routes behind.
  const bool cancelado = monitor.Cancelado();
  // Runs backwards so that a removal does not shift the entries still to be visited. It covers the
  // whole vector, including empty routes that were there before the download.
  for (int i = rutas.Numero() - 1; i >= 0; i--)
    if (rutas.Existe(i) && rutas[i].Numero() == 0) rutas.Elimina(i);
  if (cancelado) Cancelado_Pbr();
}

void TProtocoloGalileo::Obten_Lista_Tracks_Disponibles(TPuertoCom& puerto, TVectorTracksDisp& lista) {
  lista.Vacia(lista.Borrar());
  TComandaNMEA_Tx_Galileo pide("TL");
  pide.Anyade_Campo("");
  Transmite(puerto, pide, false);
  for (;;) {
    DString linea;
    Lee_Linea(*this, puerto, linea, true);
    // Without this, a flow-control byte in front of the final line end would make the empty line
    // look like text, and the listing would not end there.
    linea = Sin_Flujo(linea);
    if (Linea_Vacia(linea)) break;
    TComandaNMEA c;
    TErrorPr e;
    if (!c.Lee(linea, e)) throw_TErrorPr(e);
    if (c.direccion != "PBRTL") continue;
    if (c.Numero_Palabras() <= 4) throw_TErrorPr(true, "Error Galileo-5", linea.c_str());
    TTracksDisp* d = new TTracksDisp;
    d->indice = std::atoi(c.Palabra(2));
    // The display name is joined from words 3 and 4, plus word 5 when the sentence has one.
    d->nombre = c.Palabra(3);
    d->nombre << "   " << c.Palabra(4);
    if (c.Numero_Palabras() > 5) d->nombre << "    " << c.Palabra(5);
    lista.Anyade(*d);
  }
  // Set only after a complete listing; an error on the way leaves the previous count, which
  // Bajar_Track uses to convert indices.
  vuelos_ultima_lista = lista.Numero();
}

void TProtocoloGalileo::Borra_Waypoints(TPuertoCom& puerto) {
  TComandaNMEA_Tx_Galileo c("WPX");
  c.Anyade_Campo("");
  c.Anyade_Campo("");
  Transmite(puerto, c, true);
  DString linea;
  // Waits for the instrument's reply, which also takes it off the link before the next command.
  // Its content is not examined; only a failed read throws.
  Lee_Linea(*this, puerto, linea, false);
}

void TProtocoloGalileo::Borra_Rutas(TPuertoCom& puerto) {
  TComandaNMEA_Tx_Galileo c("RTX");
  c.Anyade_Campo("");
  c.Anyade_Campo("");
  Transmite(puerto, c, true);
  DString linea;
  // As with the waypoints, any line counts as the reply.
  Lee_Linea(*this, puerto, linea, false);
}

void TProtocoloGalileo::Apaga_GPS(TPuertoCom&) { throw_TErrorPr(false, "NOP", ""); }

bool TProtocoloGalileo::Admites_ControlPanel() const { return Modo_Desarrollador(); }

void TProtocoloGalileo::Obten_Velocidades(Vector<int>& v, int& defecto, DString&) {
  v.Anyade(57600, -1);
  defecto = 57600;
}

bool TProtocoloGalileo::Mensaje_Comanda(TPuertoCom*, int orden, DString& texto) {
  texto = Texto_Comm_Pbr(10);
  texto << "\r\n";
  // The second text is added for both track download orders; other orders get the general
  // instruction alone.
  if (orden == ORDEN_BAJAR_TRACKS || orden == ORDEN_BAJAR_TRACKS2) texto << Texto_Comm_Pbr(11);
  return true;
}
