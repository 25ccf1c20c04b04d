// The Magellan receiver: identification, transfers of waypoints, routes and tracks over
// the serial command set, and the same operations on a receiver mounted as a drive.
#include "Protocolos_GPS/protocolo_magellan.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <strings.h>
#include <unistd.h>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"

namespace {

// Works a Magellan receiver in two ways, chosen by whether raiz_unidad is set: sentences over a
// serial port, or files in the folders of a mounted drive. Serial commands and data go out through
// Envia, and the transfers read through Lee_Sentencia, so link, silence and parse failures reach
// the caller as TErrorPr. Serial downloads run until a PMGNCMD END sentence and count the lines of
// other kinds, so a stream without the wanted data is given up. On a drive, the track index passed
// to Bajar_Track refers to the list that Obten_Lista_Tracks_Disponibles filled last.
const char* Texto_Comm_Magellan(int n) { return PtrIdiomaDef ? PtrIdiomaDef->Comm[n].c_str() : ""; }

// Zero or a negative value returns at once, so setting pausa_baliza_ms or pausa_punto_ms to 0
// sends without gaps.
void Espera_Magellan(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Cancellation leaves a transfer as an exception thrown between two sentences. Nothing is rolled
// back: what was already added stays in the caller's list.
void Verifica_Cancelado(TEventoGPSMonitor& monitor) {
  if (monitor.Cancelado()) throw_TErrorPr(true, Texto_Comm_Magellan(8), "");
}

// The last unexpected line of a waypoint download, kept while the monitor shows it.
DString& Ultima_Linea_Inesperada() {
  // Static because the monitor is handed a bare c_str() pointer, which would dangle if it pointed
  // into the loop's local line. The next unexpected line overwrites the text.
  static DString t;
  return t;
}

// The files of a folder whose extension is ext (any case), in name order.
std::vector<std::string> Ficheros_Extension(const DString& carpeta, const char* ext) {
  std::vector<std::string> r;
  TStringNomFitx patron(carpeta);
  patron << "/*";
  TIteradorFitx it(patron);
  while (it.Siguiente()) {
    if (it.Es_Carpeta()) continue;
    std::string n = it.c_str();
    size_t punto = n.rfind('.');
    // The comparison starts after the dot, so "upt" also matches "TRIP.UPT"; a name without a dot
    // is left out.
    if (punto != std::string::npos && strcasecmp(n.c_str() + punto + 1, ext) == 0) r.push_back(n);
  }
  // Directory order is arbitrary; sorting makes repeated listings and downloads run in the same
  // order. It is byte order, so "B.log" comes before "a.log".
  std::sort(r.begin(), r.end());
  return r;
}

// carpeta + "/" + base + "." + ext, or, when that file exists, the first free one of
// base_1, base_2 ...
TStringNomFitx Nombre_Libre(const DString& carpeta, DString base, const char* defecto, const char* ext) {
  // base is taken by value, so the trimming does not touch the caller's name. A name of blanks
  // alone falls back to defecto.
  base.Saca_Espacios_AntesDespues();
  if (!base.strlen()) base = defecto;
  for (int i = 0;; i++) {
    TStringNomFitx f(carpeta);
    f << "/" << base;
    if (i) f << "_" << i;
    f << "." << ext;
    // With "Trip.upt" and "Trip_1.upt" present, i = 0 and 1 are refused and "Trip_2.upt" is
    // returned. access also fails when the folder is missing; the name then comes back at once and
    // the later save has to report the problem.
    if (access(f.c_str(), F_OK) != 0) return f;
  }
}

// The name of a file without its folder and extension.
DString Nombre_Base(const DString& fichero) {
  std::string n = fichero.c_str();
  // The folder goes first, so that a dot in a folder name is not taken for the extension:
  // "/a.b/Trip.v2.upt" becomes "Trip.v2.upt" and then "Trip.v2".
  size_t barra = n.find_last_of("/\\");
  if (barra != std::string::npos) n.erase(0, barra + 1);
  size_t punto = n.rfind('.');
  // A dot in first place is kept, since cutting there would leave an empty name.
  if (punto != std::string::npos && punto > 0) n.erase(punto);
  return DString(n.c_str());
}

// A key list: "key = value" (or "key: value") lines; blank lines and "#" comments pass.
// False with the error when a line is neither.
bool Lee_Lista_Claves(FILE* f, std::map<std::string, std::string>& claves, DString& error) {
  char b[1024];
  for (int n = 1; std::fgets(b, sizeof b, f); n++) {
    std::string l(b);
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r' || l.back() == ' ' || l.back() == '\t')) l.pop_back();
    size_t i = l.find_first_not_of(" \t");
    // Trailing blanks are already gone, so npos means a blank line. Lines starting with ";" or "["
    // pass too, which means section headings do not separate keys.
    if (i == std::string::npos || l[i] == '#' || l[i] == ';' || l[i] == '[') continue;
    size_t sep = l.find_first_of("=:");
    // The first "=" or ":" splits the line, so "Model: A=B" gives the key "Model" and the value
    // "A=B". A line that begins with the separator has no key and is refused.
    if (sep == std::string::npos || sep <= i) {
      error = "Error reading the key list at line ";
      error << n;
      return false;
    }
    std::string k = l.substr(i, sep - i), v = l.substr(sep + 1);
    while (!k.empty() && (k.back() == ' ' || k.back() == '\t')) k.pop_back();
    // For "Key =" the search gives npos, which min reduces to the length of v, leaving an empty
    // value.
    v.erase(0, std::min(v.size(), v.find_first_not_of(" \t")));
    // A key given twice keeps its last value.
    claves[k] = v;
  }
  return true;
}

// The first of the spellings of a drive file that exists (drives keep their own case).
TStringNomFitx Fichero_Unidad(const DString& raiz, const char* mayusculas, const char* minusculas) {
  TStringNomFitx f(raiz);
  f << mayusculas;
  if (access(f.c_str(), F_OK) == 0) return f;
  TStringNomFitx g(raiz);
  g << minusculas;
  // When neither spelling exists the upper-case one is returned, so callers still have to test the
  // file but have a name to show in their error.
  return access(g.c_str(), F_OK) == 0 ? g : f;
}

// The wait for each line read, unless the protocol gives its own.
int Espera_Lineas() {
  const int t = Config.com.Comm_Timeout_Magellan.Get();
  return t > 0 ? t : 500;
}

}  // namespace

// One list for the whole program, not one per protocol object. Positions in it are the indice
// values given to the user, so emptying or reordering it makes an earlier listing meaningless.
Vector<TStringNomFitx>& Tracks_Unidad_Magellan() {
  static Vector<TStringNomFitx> lista(20, 20);
  return lista;
}

// The line wait is worked out once, here; a later change of the setting does not alter the value
// this object was built with.
TProtocoloMagellan::TProtocoloMagellan(const char* nombre_, char inicio, int timeout_ms, const char* codigo_)
    : TProtocolo_Terminal(nombre_, inicio, timeout_ms > 0 ? timeout_ms : Espera_Lineas(), codigo_) {
  Pon_Capacidades(CAP_PREGUNTAR_VERSION | CAP_MOVINGMAP | CAP_BAJAR_TRACK | CAP_ENVIAR_TRACK | CAP_ENVIAR_BALIZAS |
                  CAP_BAJAR_BALIZAS | CAP_BORRAR_TRACK | CAP_BORRAR_WAYPOINTS | CAP_BORRAR_RUTAS | CAP_ENVIAR_RUTAS |
                  CAP_BAJAR_RUTAS);
}

void TProtocoloMagellan::Obten_Velocidades(Vector<int>& v, int& defecto, DString&) {
  for (int b : {1200, 4800, 9600, 19200, 57600, 115200}) v.Anyade(b, -1);
  defecto = 4800;
}

// The text sent travels with the error as its detail. Only TXErrorRScom is converted; other
// exceptions pass through unchanged.
void TProtocoloMagellan::Envia(TPuertoCom& puerto, const TComandaNMEA& c) {
  DString s;
  c.Forma_Str_Enviar(s);
  // A link that fails ends the operation like any protocol error, so every caller sees one kind.
  try {
    puerto.transmit(s.c_str(), s.strlen(), false);
  } catch (const TXErrorRScom& e) {
    DString texto;
    e.GetString(texto);
    throw_TErrorPr(false, texto.c_str(), s.c_str());
  }
}

// A null argument adds no field at all, not an empty one: "VERSION" goes out as two fields, while
// "DELETE" with "TRACK" makes three.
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
  // Any length other than two counts as no checksum, and the value computed for the sentence is
  // echoed instead. The mask limits it to two digits, so 10 gives "0A" and the buffer cannot
  // overflow.
  if (c.checksum_str.strlen() == 2) return c.checksum_str;
  char b[4];
  std::snprintf(b, sizeof b, "%02X", c.checksum & 0xFF);
  return DString(b);
}

}  // namespace

// linea is handed back as well as the parsed sentence because the callers quote it in their
// errors.
void TProtocoloMagellan::Lee_Sentencia(TPuertoCom& puerto, TComandaNMEA& c, DString& linea) {
  int fin = -1;
  TErrorPr e;
  if (!Obten__rx(puerto, linea, fin, e, true, IntentosTransferencia, 0)) throw_TErrorPr(e);
  if (!c.Lee(linea, e)) throw_TErrorPr(e);
}

bool TProtocoloMagellan::ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version,
                                  int orden, bool persiste, TErrorPr& error) {
  // Connecting puts the object in serial mode before anything else, even when the USB port is then
  // refused. Whoever works on a drive must therefore set these folders after this call, not
  // before.
  raiz_unidad = carpeta_rutas = carpeta_tracks = carpeta_balizas = "";
  if (puerto.puerto == TRscombase::PuertoUSB) return false;
  bool ok = TProtocolo::ConectaP(monitor, puerto, version, orden, persiste, error);
  puerto.EscapeCommFunction(33);
  return ok;
}

// There are three ways to an answer: the identification file of a drive, a fixed name for live
// positions, or a question over the serial line. Failures come back through error and false,
// unlike the transfers, which throw.
bool TProtocoloMagellan::Pregunta_Version(TEventoGPSMonitor& monitor, TDatosVersionGPS& version,
                                          TPuertoCom& puerto, bool persiste, int orden, TErrorPr& error) {
  if (Modo_Unidad()) {
    TStringNomFitx f = Fichero_Unidad(raiz_unidad, "USBTRANS/UNIT_ID.DAT", "usbtrans/unit_id.dat");
    FILE* a = std::fopen(f.c_str(), "rb");
    if (!a) {
      DString formato = Texto_Idioma("DirizAVE", 50);
      char b[1200];
      std::snprintf(b, sizeof b, formato.strlen() ? formato.c_str() : "%s", f.c_str());
      error = TErrorPr(true, b, "");
      return false;
    }
    std::map<std::string, std::string> claves;
    DString e;
    bool ok = Lee_Lista_Claves(a, claves, e);
    // Closed before the result is tested, so that the failing path does not leak the handle.
    std::fclose(a);
    if (!ok) {
      error = TErrorPr(false, e.c_str(), f.c_str());
      return false;
    }
    // operator[] gives an empty string for a key the file lacks, so a missing entry leaves a gap
    // in the text instead of failing.
    version.version = claves["Model"].c_str();
    version.version << " " << claves["SW Version"].c_str() << " " << claves["USB Device"].c_str();
    version.numero_serie = claves["Serial Number"].c_str();
    return true;
  }
  // Live positions need no commands, so the receiver is not asked and nothing is sent.
  if (orden == ORDEN_TIEMPO_REAL) {
    version.version = "Magellan";
    return true;
  }
  const int intentos = persiste ? 8 : 2;
  do {
    // STOP comes first so that a transfer still running does not mix with the answer. HANDON turns
    // the handshake on, which is why the version sentence is acknowledged below.
    Comanda_Enviar(puerto, "STOP");
    Espera_Magellan(100);
    Comanda_Enviar(puerto, "HANDON");
    Espera_Magellan(200);
    Comanda_Enviar(puerto, "VERSION");
    // Up to eight lines are looked at after each question, because position sentences may arrive
    // ahead of the answer. With persiste the whole question is then repeated.
    for (int i = 0; i < 8 && !monitor.Cancelado(); i++) {
      DString linea;
      int fin = -1;
      // A silent receiver is no failure here: it may be one that has not woken up yet.
      if (!Obten__rx(puerto, linea, fin, error, false, intentos, 0)) return false;
      if (!linea.strlen()) continue;
      TComandaNMEA c;
      if (!c.Lee(linea, error)) return false;
      // Palabra(3) is read below, so at least four words are required; word 0 is the sentence
      // name.
      if (c.direccion == "PMGNVER" && c.Numero_Palabras() > 3) {
        version.version = c.Palabra(2);
        version.version << " " << c.Palabra(3);
        Envia_Checksum(puerto, Checksum_Recibido(c).c_str());
        return true;
      }
    }
    Espera_Magellan(200);
  } while (persiste && !monitor.Cancelado());
  // A cancellation counts as an error only when no version has been obtained.
  if (monitor.Cancelado() && !version.version.strlen()) {
    error = TErrorPr(true, Texto_Comm_Magellan(8), "");
    return false;
  }
  return true;
}

bool TProtocoloMagellan::Lee_Punto_Track(TComandaNMEA& c, TPuntVol& p) {
  c.Lee_Punt_Track_Mag(p);
  return true;
}

void TProtocoloMagellan::Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                     bool, int indice) {
  if (Modo_Unidad()) {
    Vector<TStringNomFitx>& lista = Tracks_Unidad_Magellan();
    std::vector<std::string> ficheros;
    // A position from the last listing replaces the contents of tracks with that one log. Any
    // other value, such as -1, reads the whole folder and appends to what tracks already holds.
    if (indice >= 0 && indice < lista.Numero()) {
      tracks.Vacia(tracks.Borrar());
      ficheros.push_back(lista[indice].c_str());
    } else {
      ficheros = Ficheros_Extension(carpeta_tracks, "log");
    }
    for (const std::string& f : ficheros) {
      TVolGPS* t = new TVolGPS(nullptr);
      DString e;
      if (!t->Lee(TStringNomFitx(f.c_str()), e, nullptr)) {
        // The track is not in the list yet, so it has to be freed here before throwing.
        delete t;
        throw_TErrorPr(true, e.c_str(), f.c_str());
      }
      tracks.Anyade(*t);
    }
    return;
  }
  // The serial log goes into the first track, created if there is none; its earlier points are
  // dropped under the lock.
  if (!tracks.Numero()) tracks.Anyade(*new TVolGPS(nullptr));
  TVolGPS& t = tracks[0];
  monitor.Start(-1);
  {
    TThreadBlockElem bloqueo(t, true, "Bajar_Track Magellan");
    t.puntos.Vacia(true);
    t.sin_tiempos = true;
  }
  // HANDOFF turns the handshake off, so this loop sends no PMGNCSM, unlike the waypoint and route
  // downloads.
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
      // Only an unbroken run counts: the 21st foreign line in a row gives up, and each point
      // starts the count again.
      otras = 0;
    } else if (c.direccion == "PMGNCMD" && std::strcmp(c.Palabra(1), "END") == 0) {
      return;
    } else if (++otras > 20) {
      throw_TErrorPr(true, "Error reading tracks, there are no PMGNTRK messages", linea.c_str());
    }
  }
}

void TProtocoloMagellan::Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) {
  if (Modo_Unidad()) {
    std::vector<std::string> ficheros = Ficheros_Extension(carpeta_balizas, "upt");
    // An empty folder is reported as an error, not as an empty download.
    if (ficheros.empty()) throw_TErrorPr(true, "Threre are no waypoints in this GPS", "");
    for (const std::string& f : ficheros) {
      TBalizas leidas(nullptr);
      DString e;
      if (!leidas.Lee(TStringNomFitx(f.c_str()), e, nullptr)) throw_TErrorPr(true, e.c_str(), f.c_str());
      for (int i = 0; i < leidas.Numero(); i++) {
        // leidas is destroyed at the end of each pass, so its waypoints are copied into new ones
        // created for balizas.
        TBaliza* w = new TBaliza(&balizas);
        *w = leidas[i];
        balizas.Anyade(*w, -1, true);
      }
    }
    return;
  }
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
        // Until Anyade the waypoint belongs to this loop; a sentence that fails to parse must not
        // leak it.
        delete w;
        throw;
      }
      balizas.Anyade(*w, -1, true);
      // The acknowledgement goes out after the waypoint is parsed and stored, so a sentence that
      // fails is not confirmed.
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
      // This count is not reset by good waypoints: the 19th unexpected line of the whole download
      // ends it.
      if (++otras > 18)
        throw_TErrorPr(true, "Error reading waypoints, there are no messages of type PMGNWPL", linea.c_str());
    }
  }
}

void TProtocoloMagellan::Bajar_Rutas(TEventoGPSMonitor& monitor, VectorP<TRuta>& rutas, TPuertoCom& puerto) {
  if (Modo_Unidad()) {
    rutas.Vacia(rutas.Borrar());
    std::vector<std::string> ficheros = Ficheros_Extension(carpeta_rutas, "rte");
    if (ficheros.empty()) throw_TErrorPr(true, "Threre are no routes in this GPS", "");
    for (const std::string& f : ficheros) {
      TRuta* r = new TRuta(nullptr);
      DString e;
      if (!r->Lee(TStringNomFitx(f.c_str()), e, nullptr)) {
        delete r;
        throw_TErrorPr(true, e.c_str(), f.c_str());
      }
      rutas.Anyade(*r);
      // A file may hold several routes: the first is the element itself.
      if (VectorP<TRuta>* otras = r->otras_rutas) {
        for (int i = 0; i < otras->Numero(); i++) rutas.Anyade((*otras)[i]);
        // These routes have just been added to rutas. The list is emptied with false so that it
        // does not keep them as its own too.
        otras->Vacia(false);
      }
    }
    return;
  }
  TBalizas balizas(nullptr);
  // The waypoints are fetched first because Lee_Ruta_Mag is given this list to build the route
  // from. It is local, so the caller receives routes only.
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
          // Copies are made with the joined route as parent, since r and its own waypoints are
          // freed below.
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
  Espera_Magellan(pausa_baliza_ms);
}

void TProtocoloMagellan::Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& balizas, TPuertoCom& puerto) {
  if (Modo_Unidad()) {
    DString antes = balizas.nombre, e;
    // The save takes its target from nombre, so the free file name is put there for the call. The
    // old name returns before the result is tested, so a failed save does not leave the path in
    // the list.
    balizas.nombre = Nombre_Libre(carpeta_balizas, Nombre_Base(balizas.nombre), "Waypoints", "upt");
    bool ok = balizas.Guarda_UPT_Magellan(e);
    balizas.nombre = antes;
    if (!ok) throw_TErrorPr(true, e.c_str(), "");
    return;
  }
  monitor.Start(balizas.Numero());
  for (int i = 0; i < balizas.Numero(); i++) {
    // A gap in the list sends nothing but still advances the progress, which therefore reaches the
    // total given to Start.
    if (balizas.balizas.Existe(i)) Enviar_Baliza(puerto, balizas[i]);
    monitor.Progress2(2, -1);
    Verifica_Cancelado(monitor);
  }
}

void TProtocoloMagellan::Enviar_Ruta(TEventoGPSMonitor& monitor, TRuta& ruta, TPuertoCom& puerto) {
  if (Modo_Unidad()) {
    DString e;
    if (!ruta.Guarda_RTE_Magellan(Nombre_Libre(carpeta_rutas, Nombre_Base(ruta.nombre), "Route", "rte"), e))
      throw_TErrorPr(true, e.c_str(), "");
    return;
  }
  // The waypoints go first, so that the receiver knows them when the route sentence arrives. The
  // drive case has already returned, so this call takes the serial path.
  Enviar_Balizas(monitor, ruta, puerto);
  TComandaNMEA c;
  c.Anyade_Campo("PMGNRTE");
  c.Pon_Ruta_Mag(ruta, 1, 1);
  Envia(puerto, c);
  Espera_Magellan(pausa_baliza_ms);
}

void TProtocoloMagellan::Enviar_Tracks(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto) {
  if (Modo_Unidad()) {
    for (int k = 0; k < tracks.Numero(); k++) {
      if (!tracks.Existe(k)) continue;
      TVolGPS& t = tracks[k];
      DString antes = t.nombre, e;
      // Same exchange of names as for waypoints: the path stays in the track only while it is
      // being saved.
      t.nombre = Nombre_Libre(carpeta_tracks, Nombre_Base(t.nombre), "Track", "log");
      bool ok = t.Guarda_LOG_Magellan(e);
      t.nombre = antes;
      if (!ok) throw_TErrorPr(true, e.c_str(), "");
      return;
    }
    return;
  }
  for (int k = 0; k < tracks.Numero(); k++) {
    TVolGPS& t = tracks[k];
    monitor.Start(t.NumeroPuntos());
    for (int i = 0; i < t.NumeroPuntos(); i++) {
      if (!t.PuntoExiste(i)) continue;
      TComandaNMEA c;
      c.Anyade_Campo("PMGNTRK");
      c.Pon_Punt_Track_Mag(t[i]);
      Envia(puerto, c);
      // Each point is followed by a pause because no reply is awaited that could pace the sending.
      Espera_Magellan(pausa_punto_ms);
      monitor.Progress2(2, -1);
    }
  }
}

void TProtocoloMagellan::Borra_Track(TPuertoCom& puerto) {
  // On a drive this does nothing and reports nothing. Over the serial line the command is sent
  // without waiting for an answer.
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
  // Throws here instead of filling error and returning false, so callers must be ready for both.
  if (Modo_Unidad()) throw_TErrorPr(true, "You must swich your GPS to nmea mode to make this operation", "");
  return TProtocolo_Terminal::Pregunta_Datos_Actual(fixes, puerto, flag, error, monitor);
}

void TProtocoloMagellan::Obten_Lista_Tracks_Disponibles(TPuertoCom&, TVectorTracksDisp& lista) {
  if (!Modo_Unidad()) return;
  Vector<TStringNomFitx>& nombres = Tracks_Unidad_Magellan();
  // Refilled in step with lista: each file adds one entry here and one with the same position in
  // indice, which is what Bajar_Track looks up later. An unreadable log throws and leaves the
  // listing cut short.
  nombres.Vacia();
  int i = 0;
  for (const std::string& f : Ficheros_Extension(carpeta_tracks, "log")) {
    TVolGPS t(nullptr);
    DString e;
    if (!t.Lee(TStringNomFitx(f.c_str()), e, nullptr)) throw_TErrorPr(true, e.c_str(), f.c_str());
    nombres.Anyade(TStringNomFitx(f.c_str()), -1);
    TTracksDisp* d = new TTracksDisp;
    // The label is the local start time, two spaces and the duration, so the whole log has to be
    // read just to list it.
    t.Hora__Salida_Local().A_str_aaaa_mm_dd_hora(d->nombre);
    d->nombre << "  ";
    DString duracion;
    TDifTemps(t.Duracion()).A_str_Hora(duracion, true, true, true, false);
    d->nombre << duracion;
    d->indice = i++;
    lista.Anyade(*d);
  }
}

int TProtocoloMagellan::SmellDriveGPS(const char* unidad, TStringNomFitx& fichero) {
  // A drive mounted on a case-sensitive system keeps the receiver's own spelling.
  fichero = Fichero_Unidad(unidad ? unidad : "", "USBTRANS/UNIT_ID.DAT", "usbtrans/unit_id.dat");
  return access(fichero.c_str(), F_OK) == 0 ? 4 : 0;
}
