/*
 * Runs a GPS device's transfers, erasures and real-time queries through a protocol that a plug-in
 * supplies. A connection record ties the plug-in to a host port: the plug-in sends and receives
 * through EvGpsTransmit and EvGpsReceive, and hands its records to the Punto_ callbacks, which
 * find their destination in the loader's contexto. The private functions taking a TConexionPlugIn
 * do the work for two callers: the bool methods using the object's own connection, and the port
 * operations, which fetch theirs from the port and mostly turn a failure into an exception. A
 * connection must be opened before any transfer, and an upload goes strictly open, points, close.
 * The capability record decides what is offered and is cached under a mutex.
 */
#include "Protocolos_GPS/protocolo_externo.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/config/DiccionarioQRB.h"
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/sistema/rscom_base.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/protocolo_nmea.h"
#include "Protocolos_GPS/puerto_com.h"

namespace {

// The record stores the port as an untyped pointer, so this cast is right only because Conecta
// stores a TRscombase address there; storing a derived port's address without that conversion
// could break it.
TRscombase* Puerto(TGPSPlugIn* g) { return g ? static_cast<TRscombase*>(g->puerto) : nullptr; }

// True only when the link took all n bytes, so a partial write counts as a failure. Link
// exceptions end here, because the caller is plug-in code that only expects a yes or no.
bool EvGpsTransmit(TGPSPlugIn* g, const char* bytes, int32_t n) {
  TRscombase* p = Puerto(g);
  if (!p || !bytes || n < 0) return false;
  try {
    return p->transmit(bytes, n, false) == n;
  } catch (const TXErrorRScom&) {
    return false;
  }
}

// Without an end-of-message byte: one read, the bytes as they came. With one: polls of 10 ms
// until a read holds the byte, the buffer is full or the time is up; the text ends with a zero
// that always fits the plug-in's buffer.
int32_t EvGpsReceive(TGPSPlugIn* g, int32_t timeout_ms, char* buffer, int32_t maximo) {
  TRscombase* p = Puerto(g);
  if (!p || !buffer || maximo <= 0) return -1;
  try {
    DString leido;
    if (g->fin_mensaje == 0) {
      const int r = p->recibe(timeout_ms, leido, maximo, false);
      // Zero or a negative result goes back before the copy, since r also serves as the copy's
      // length.
      if (r <= 0) return r;  // a failed link says so to the plug-in
      std::memcpy(buffer, leido.c_str(), (size_t)r);
      return r;
    }
    // One byte is kept back for the closing zero: with maximo 100 at most 99 bytes are read. With
    // maximo 1 the loop never runs and the result is an empty text of length 0.
    const int capacidad = maximo - 1;
    int total = 0;
    // A steady clock keeps the deadline unaffected by changes to the system time. It is checked
    // after a poll, so even a timeout of 0 reads once.
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (total < capacidad) {
      const int r = p->recibe(10, leido, capacidad - total, false);
      if (r > 0) {
        std::memcpy(buffer + total, leido.c_str(), (size_t)r);
        total += r;
        // Only the bytes just read are searched, as earlier ones were already checked. Whatever
        // followed the end byte in the same read stays in the buffer and in the returned count, so
        // a result may hold more than one message's bytes.
        if (std::memchr(leido.c_str(), (char)g->fin_mensaje, (size_t)r)) break;
      }
      if (std::chrono::steady_clock::now() >= fin) break;
    }
    buffer[total] = 0;
    return total;
  } catch (const TXErrorRScom&) {
    return -1;
  }
}

// The points of a track download; text lines are gathered as an IGC flight.
struct TContextoTrack {
  TVolGPS* vuelo;
  DString texto;
  TEventoGPSMonitor* evento = nullptr;  // told of each record, when the port's caller gave one
};

// Takes one record of a track download and returns false when it is refused. A record with text is
// only gathered, because an IGC flight can be parsed only once its lines are all there;
// Descarga_Track does that after the plug-in returns. Other records become points of the flight at
// once.
bool Punto_Track(const TDataLoaderPlugIn* l, const TDataHeaderPlugIn*, const TDataPointPlugIn* pt) {
  TContextoTrack* c = static_cast<TContextoTrack*>(l->contexto);
  if (!c || !pt) return false;
  if (c->evento) c->evento->Progress2(3, -1);
  if (pt->texto) {
    c->texto << pt->texto;
    return true;
  }
  // Longitudes are accepted up to 360 either way, so 270 passes here while 361 is refused;
  // latitude must stay within 90. NaN and infinity are tested first, since a NaN would slip
  // through the range comparisons.
  if (!std::isfinite(pt->lon) || !std::isfinite(pt->lat) || std::fabs(pt->lat) > 90 || std::fabs(pt->lon) > 360 ||
      !std::isfinite(pt->tiempo))
    return false;
  // The record belongs to the plug-in and is const, so the heights are adjusted in a copy. A
  // height that is not finite costs the point only its height: it becomes -9999 and the position
  // is kept.
  TDataPointPlugIn r = *pt;
  if (!std::isfinite(r.altura)) r.altura = -9999;
  if (!std::isfinite(r.altura_baro)) r.altura_baro = -9999;
  TPuntVol* p = new TPuntVol(c->vuelo);
  // The point is ours until Anyade_Punto takes it, so a point that cannot be read has to be
  // deleted here.
  if (!p->Lee_PlugIn(r)) {
    delete p;
    return false;
  }
  c->vuelo->Anyade_Punto(*p, -1, true);
  return true;
}

// A record's field is read only when the size the plug-in gave covers it.
template <class R>
bool Cubre(const R* r, size_t desde, size_t bytes) {
  return r && r->size >= 0 && (size_t)r->size >= desde + bytes;
}

// One entry of the device's track list per record: the start (the date text when there is
// one), the duration after it, and the device's number kept for the download.
bool Punto_Lista_Tracks(const TDataLoaderPlugIn* l, const TDataHeaderPlugIn* h, const TDataPointPlugIn* pt) {
  auto* lista = static_cast<std::vector<TTrackDispositivo>*>(l->contexto);
  // The time field is the least a record must cover; the header fields and the date text are
  // optional, and without them the defaults of TTrackDispositivo stay.
  if (!lista || !Cubre(pt, offsetof(TDataPointPlugIn, tiempo), sizeof pt->tiempo)) return false;
  TTrackDispositivo t;
  if (Cubre(h, offsetof(TDataHeaderPlugIn, numero), sizeof h->numero)) t.numero = h->numero;
  if (Cubre(h, offsetof(TDataHeaderPlugIn, duracion), sizeof h->duracion)) t.duracion = h->duracion;
  const char* fecha = Cubre(pt, offsetof(TDataPointPlugIn, fecha), sizeof pt->fecha) ? pt->fecha : nullptr;
  if (std::isfinite(pt->tiempo) && pt->tiempo > 0) t.inicio = pt->tiempo;
  // The date text wins over the numeric time. When it cannot be read the start is set back to 0
  // even if the number was good, so that the branch below shows the device's own text and not a
  // start that disagrees with it.
  if (fecha) {
    TTempsUTC f;
    if (f.Lee_Fecha_aaaa_mm_dd_hora(fecha, "-;:/ ") && f.Es_Valido()) t.inicio = f.Segs1970();
    else t.inicio = 0;
  }
  if (t.inicio > 0) {
    TTempsUTC u;
    u.SetSegs1970(t.inicio);
    u.A_str_aaaa_mm_dd_hora(t.texto);
  } else if (fecha) {
    t.texto = fecha;  // not a date we read: shown as the device wrote it
  }
  if (t.duracion > 0) {
    DString d;
    TDifTemps(t.duracion).A_str_Hora(d, true, true, true, false);
    t.texto << "     " << d.c_str();
  }
  lista->push_back(t);
  return true;
}

bool Punto_Waypoint(const TDataLoaderPlugIn* l, const TDataHeaderPlugIn*, const TDataPointPlugIn* pt) {
  TBalizas* lista = static_cast<TBalizas*>(l->contexto);
  // The whole record must be covered, unlike in the track list, because Lee_PlugIn is given all of
  // it.
  if (!lista || !Cubre(pt, 0, sizeof(TDataPointPlugIn))) return false;
  TBaliza* w = new TBaliza(lista);
  if (!w->Lee_PlugIn(*pt, 0)) {
    delete w;
    return false;
  }
  lista->Anyade(*w, -1, true);
  return true;
}

// The routes of a download: the one being filled changes with the name in the header.
struct TContextoRutas {
  VectorP<TRuta>* rutas;
  TElementoGPS* padre;
  TRuta* actual = nullptr;
  std::string nombre;
};

bool Punto_Ruta(const TDataLoaderPlugIn* l, const TDataHeaderPlugIn* h, const TDataPointPlugIn* pt) {
  TContextoRutas* c = static_cast<TContextoRutas*>(l->contexto);
  if (!c || !Cubre(pt, 0, sizeof(TDataPointPlugIn))) return false;
  // A header that is too short or has no name gives the empty name, so such points gather in one
  // unnamed route as long as they follow each other.
  const char* n = Cubre(h, offsetof(TDataHeaderPlugIn, nombre), sizeof h->nombre) && h->nombre ? h->nombre : "";
  // Read before any route is made, so a refused point never leaves an empty route behind. It
  // starts without a parent because its route may not exist yet.
  TBaliza* w = new TBaliza(nullptr);
  if (!w->Lee_PlugIn(*pt, 0)) {
    delete w;
    return false;
  }
  // Only the previous name is compared: points named A, A, B, A give three routes, not two. The
  // null test is needed for a first route without a name, whose empty name equals the initial
  // value of nombre.
  if (!c->actual || c->nombre != n) {
    c->actual = new TRuta(c->padre);
    c->actual->nombre = n;
    c->nombre = n;
    c->rutas->Anyade(*c->actual);
  }
  w->Set_Padre(c->actual);
  c->actual->Anyade(*w, -1, true);
  return true;
}

// Real-time queries deliver their sentence as text: what comes through the loader is ignored.
bool Punto_Ignorado(const TDataLoaderPlugIn*, const TDataHeaderPlugIn*, const TDataPointPlugIn*) { return false; }

[[noreturn]] void Sin_Conexion() { throw_TErrorPr(false, "There is No plugIn for this protocol", ""); }

// The plug-in's error as the final error of a transfer. An error without a text would read
// as no error at all (a missing entry leaves none).
[[noreturn]] void Lanza(const DString& error) {
  throw_TErrorPr(false, error.strlen() ? error.c_str() : "The plug-in failed without giving a reason", "");
}

}  // namespace

TProtocolo_Externo::TProtocolo_Externo(const char* descripcion_, const char* nombre, char fin_mensaje)
    : TProtocolo_Terminal(nombre, 0, 2000, nombre),
      descripcion(descripcion_ ? descripcion_ : ""),
      id_plugin(nombre ? nombre : ""),
      fin_mensaje_propio(fin_mensaje) {}

TProtocolo_Externo::TProtocolo_Externo(const char* texto_gestor)
    : TProtocolo_Terminal("Extern Source", 0, 2000, nullptr) {
  const char* t = texto_gestor ? texto_gestor : "";
  // The text is split at the first bar: "Demo|demo1" gives the description "Demo" and the id
  // "demo1". Without a bar, or with a null text, id_plugin stays empty and the plug-in searches in
  // Capacidades and ConectaP are skipped.
  const char* barra = std::strchr(t, '|');
  if (barra) {
    descripcion = DString(t).SubString(0, (int)(barra - t));
    id_plugin = barra + 1;
    Pon_Nombre(descripcion.c_str());
  } else {
    descripcion = nombre;
  }
}

// Closes the object's own connection only. One living in a port is freed by the port's
// libera_plugin, which captures nothing of this object.
TProtocolo_Externo::~TProtocolo_Externo() { Desconecta(); }

// ---------------------------------------------------------------- capabilities

const TCapacidadesPlugIn& TProtocolo_Externo::Capacidades() const { return Capacidades(ListaMapasPlugIn); }

const TCapacidadesPlugIn& TProtocolo_Externo::Capacidades(const TListaMapasPlugIn& plugins) const {
  static const TCapacidadesPlugIn ninguna;
  // A deferred plug-in load first, outside this lock (the order in mapas_dll.h).
  plugins.Asegura_Resto();
  std::lock_guard<std::mutex> l(cerrojo_capacidades);
  // The first record found is kept for the object's lifetime, whichever list it came from. As it
  // is never replaced, the returned reference stays valid after the lock is released.
  if (capacidades) return *capacidades;
  std::shared_ptr<TFormatMapaPlugIn> p = id_plugin.strlen() ? plugins.GetPlugInComm(Id()) : nullptr;
  // Not kept while no plug-in offers the protocol: one loaded later is asked then.
  if (!p) return ninguna;
  auto c = std::make_unique<TCapacidadesPlugIn>();
  TGPSProtocolDataPlugIn r{};
  r.size = (int32_t)sizeof r;
  // The plug-in gets our size in r.size and may overwrite it with its own, which is what the next
  // test compares. If the call itself returns false, the default record is cached without an error
  // text.
  if (p->VarnoPlugIn_GPS_GetProtocolData(Id(), &r)) {
    if (r.size != (int32_t)sizeof r) {
      // A record of another layout cannot be read: nothing of it is trusted.
      DString m;
      m << "The plug-in protocol " << Id() << " answers a capability record of " << (int)r.size
        << " bytes instead of " << (int)sizeof r << ": the protocol is not offered";
      c->error = TErrorPr(false, m.c_str(), "").mensaje;
    } else {
      c->datos = r;
      c->velocidades = r.velocidades ? r.velocidades : "";
      c->nota = r.nota ? r.nota : "";
      c->datos.velocidades = nullptr;  // the plug-in's texts are gone after the call
      c->datos.nota = nullptr;
    }
  }
  capacidades = std::move(c);
  return *capacidades;
}

bool TProtocolo_Externo::Capacidades_Validas(DString& error) const {
  return Capacidades_Validas(ListaMapasPlugIn, error);
}

bool TProtocolo_Externo::Capacidades_Validas(const TListaMapasPlugIn& plugins, DString& error) const {
  const TCapacidadesPlugIn& c = Capacidades(plugins);
  // An empty error text means no refused record, which also covers the case where no plug-in was
  // found; callers therefore look for the plug-in separately.
  if (c.error.strlen() == 0) return true;
  error = c.error;
  return false;
}

void TProtocolo_Externo::Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) {
  const TCapacidadesPlugIn& c = Capacidades();
  // With no list of speeds the three outputs keep whatever the caller put in them.
  if (c.velocidades.strlen() == 0) return;
  const std::string texto = c.velocidades.c_str();
  size_t i = 0;
  // The list is cut at commas, and pieces that are not whole numbers from 1 to 10000000 are
  // skipped silently: "4800,,9600x,19200" adds 4800 and 19200. The condition lets i equal the
  // length so that a trailing comma ends in one empty piece, which is skipped too; i then passes
  // the length and the loop stops.
  while (i <= texto.size()) {
    size_t fin = texto.find(',', i);
    if (fin == std::string::npos) fin = texto.size();
    const std::string n = texto.substr(i, fin - i);
    char* resto = nullptr;
    const long v = std::strtol(n.c_str(), &resto, 10);
    if (!n.empty() && resto && *resto == 0 && v > 0 && v <= 10000000) velocidades.Anyade((int)v, -1);
    i = fin + 1;
  }
  defecto = c.datos.velocidad_defecto;
  nota = c.nota;
}

// ---------------------------------------------------------------- connection

bool TProtocolo_Externo::Conecta(TConexionPlugIn& c, std::shared_ptr<TFormatMapaPlugIn> p, const char* id,
                                 TRscombase& puerto, int fin_mensaje, DString& error) {
  // Starts from an empty record, and a refused opening empties it again. The plugin pointer is set
  // only after a successful open, so a non-null plugin means open, and Close is never called for
  // an opening that failed.
  c = TConexionPlugIn();
  c.gps.size = (int32_t)sizeof c.gps;
  // The parameter is a TRscombase reference, so the address stored is of exactly the type that
  // Puerto casts back to. The port is not owned and must outlive the connection.
  c.gps.puerto = &puerto;
  c.gps.num_puerto = puerto.puerto;
  c.gps.baudios = 9600;
  c.gps.fin_mensaje = fin_mensaje;
  c.gps.Envia = EvGpsTransmit;
  c.gps.Recibe = EvGpsReceive;
  puerto.SetTimeOutCaracteres(150);
  if (!p->VarnoPlugIn_GPS_Open(id, &c.gps, error)) {
    c = TConexionPlugIn();
    return false;
  }
  c.plugin = std::move(p);
  return true;
}

bool TProtocolo_Externo::Conecta(TRscombase& puerto, DString& error) {
  // The previous connection is closed first, so it is gone even when the new one fails.
  Desconecta();
  std::shared_ptr<TFormatMapaPlugIn> p = ListaMapasPlugIn.GetPlugInComm(Id());
  if (!p || !Capacidades_Validas(error)) {
    if (!p) error = "There is No plugIn for this protocol";
    return false;
  }
  // A byte given to the constructor goes before the one in the plug-in's record. Through signed
  // char, 0xFE becomes -2 on every platform, and the cast to char in EvGpsReceive turns it back
  // into the same byte.
  const int fin = fin_mensaje_propio ? (int)(signed char)fin_mensaje_propio : (int)Capacidades().datos.fin_linea;
  return Conecta(propia, p, Id(), puerto, fin, error);
}

void TProtocolo_Externo::Desconecta() {
  if (!propia.plugin) return;
  // Close comes before the reset, because the reset drops our shared hold on the plug-in and
  // clears the record that Close needs. The early return makes repeated calls harmless.
  propia.plugin->VarnoPlugIn_GPS_Close(&propia.gps);
  propia = TConexionPlugIn();
}

bool TProtocolo_Externo::ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version, int,
                                  bool, TErrorPr& error) {
  std::shared_ptr<TFormatMapaPlugIn> p = id_plugin.strlen() ? ListaMapasPlugIn.GetPlugInComm(Id()) : nullptr;
  // No plug-in gives false with error left as it was, unlike the refusals below, which fill it as
  // not recoverable.
  if (!p) return false;
  DString texto;
  if (!Capacidades_Validas(texto)) {
    error.mensaje = texto;
    error.recuperable = false;
    return false;
  }
  Desconecta(puerto);
  // Built on the heap because it outlives this call: the plug-in is opened with the address of
  // this gps record, and handing over the pointer keeps that address. Until release, the
  // unique_ptr frees it if the opening fails.
  auto c = std::make_unique<TConexionPlugIn>();
  if (!Conecta(*c, p, Id(), puerto, Capacidades().datos.fin_linea, texto)) {
    error.mensaje = texto;  // the plug-in's own words, not logged
    error.recuperable = false;
    return false;
  }
  puerto.instancia_plugin = c.release();
  // The port holds the connection as an untyped pointer, so this function supplies the type needed
  // to close and delete it. It must be set whenever instancia_plugin is, as Desconecta calls it
  // without a test.
  puerto.libera_plugin = [](void* d) {
    auto* conexion = static_cast<TConexionPlugIn*>(d);
    if (conexion->plugin) conexion->plugin->VarnoPlugIn_GPS_Close(&conexion->gps);
    delete conexion;
  };
  if (Admites_Preguntar_Version()) return Pregunta_Version(monitor, version, puerto, false, 0, error);
  version.version = nombre;
  return true;
}

void TProtocolo_Externo::Desconecta(TPuertoCom& puerto) {
  auto* c = static_cast<TConexionPlugIn*>(puerto.instancia_plugin);
  if (c) {
    // The plug-in is closed before the base class disconnects, while its callbacks still refer to
    // this port. Clearing both pointers afterwards prevents a second release.
    puerto.libera_plugin(c);
    puerto.instancia_plugin = nullptr;
    puerto.libera_plugin = nullptr;
  }
  TProtocolo_Terminal::Desconecta(puerto);
}

TConexionPlugIn& TProtocolo_Externo::Conexion(TPuertoCom& puerto) {
  auto* c = static_cast<TConexionPlugIn*>(puerto.instancia_plugin);
  if (!c || !c->plugin) Sin_Conexion();
  return *c;
}

// ---------------------------------------------------------------- identification

bool TProtocolo_Externo::Version(DString& version, DString& error) {
  // Without a connection the result is false and error is left untouched; the other methods on the
  // object's own connection do the same.
  return propia.plugin && propia.plugin->VarnoPlugIn_GPS_GetVersion(&propia.gps, version, error);
}

bool TProtocolo_Externo::Pregunta_Version(TEventoGPSMonitor&, TDatosVersionGPS& version, TPuertoCom& puerto, bool,
                                          int, TErrorPr& error) {
  auto* c = static_cast<TConexionPlugIn*>(puerto.instancia_plugin);
  // With no connection the call is skipped and e stays empty, so that case and a plug-in failing
  // without words both end in the general message below.
  DString texto, e;
  if (c && c->plugin && c->plugin->VarnoPlugIn_GPS_GetVersion(&c->gps, texto, e)) {
    TDiccionarioQRB d;
    d.Lee_Lineas(texto);
    version.version = d["version"];
    version.numero_serie = d["SN"];
    version.propietario = d["user"];
    return true;
  }
  if (e.strlen() == 0) e = "Unknow plug-in error reading GPS version data";
  error = TErrorPr(false, e.c_str(), "");
  return false;
}

// ---------------------------------------------------------------- transfers

bool TProtocolo_Externo::Descarga_Track(TConexionPlugIn& c, int item, TVolGPS& vuelo, DString& error,
                                        TMonitorProc* monitor, TEventoGPSMonitor* evento) {
  // The context lives on this stack frame, so the loader's callback may use it only while the
  // download call is running.
  TContextoTrack ctx{&vuelo, DString(), evento};
  TDataLoaderPlugIn loader;
  loader.contexto = &ctx;
  loader.punto_callback = Punto_Track;
  loader.tipo_datos = 1;
  if (!c.plugin->VarnoPlugIn_GPS_Download_Data(&c.gps, item, &loader, monitor, error)) return false;
  // Any gathered text means the device sent an IGC flight, and the result then depends on whether
  // it parses. Points without text have already been added by Punto_Track.
  if (ctx.texto.strlen() > 0) return vuelo.Set_IGC(ctx.texto, error, monitor);
  return true;
}

bool TProtocolo_Externo::Descarga_Track(int item, TVolGPS& vuelo, DString& error, TMonitorProc* monitor) {
  return propia.plugin && Descarga_Track(propia, item, vuelo, error, monitor);
}

void TProtocolo_Externo::Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, bool,
                                     int n) {
  // Looked up first, so that a port without a connection throws before the list of tracks is
  // touched.
  TConexionPlugIn& c = Conexion(puerto);
  // The download goes into the first track of the list, which is created here if the list is
  // empty; n selects the track on the device, not in this list.
  if (tracks.Numero() == 0) tracks.Anyade(*new TVolGPS(nullptr));
  DString error;
  TMonitorProc progreso;  // the plug-in's own progress; the caller hears of each record
  if (!Descarga_Track(c, n, tracks[0], error, &progreso, &monitor)) Lanza(error);
  for (int i = 0; i < tracks.Numero(); i++) tracks[i].Recalculate(true);
}

bool TProtocolo_Externo::Envia_Track(const TVolGPS& vuelo, DString& error) {
  if (!propia.plugin) return false;
  // The host sends: the loader has no object and no callback.
  TDataLoaderPlugIn loader;
  loader.tipo_datos = 1;
  const DString nombre_item = vuelo.nombre.nom_fitx_sinext();
  if (!propia.plugin->VarnoPlugIn_GPS_Save_Data_Open(&propia.gps, nombre_item.c_str(), &loader, error)) return false;
  for (int i = 0; i < vuelo.puntos.Numero(); i++) {
    TDataHeaderPlugIn cabecera{};  // every field the plug-in does not read is zero
    cabecera.num_puntos = -1;
    TDataPointPlugIn punto{};
    // Both heights start at -9999, the value Punto_Track gives to heights it cannot use, so a
    // height that Guarda_PlugIn leaves alone does not read as sea level.
    punto.altura = punto.altura_baro = -9999;
    vuelo.puntos[i].Guarda_PlugIn(punto);
    if (!propia.plugin->VarnoPlugIn_GPS_Save_Data_NewPoint(&propia.gps, &loader, &cabecera, &punto, error)) {
      // The upload was opened, so it is closed even after a refused point. The close gets a string
      // of its own to keep the point's error for the caller.
      DString ignorado;
      propia.plugin->VarnoPlugIn_GPS_Save_Data_Close(&propia.gps, &loader, ignorado);
      return false;
    }
  }
  // The closing call decides the result: points accepted one by one still count as a failure if
  // the plug-in cannot finish the item. A track without points goes straight from open to close.
  return propia.plugin->VarnoPlugIn_GPS_Save_Data_Close(&propia.gps, &loader, error);
}

bool TProtocolo_Externo::Lista_Tracks(TConexionPlugIn& c, std::vector<TTrackDispositivo>& lista, DString& error,
                                      TMonitorProc* monitor) {
  TDataLoaderPlugIn loader;
  // The callback casts contexto back to this exact vector type, so the two must change together.
  loader.contexto = &lista;
  loader.punto_callback = Punto_Lista_Tracks;
  loader.tipo_datos = 1;
  return c.plugin->VarnoPlugIn_GPS_GetTrackList(&c.gps, &loader, monitor, error);
}

bool TProtocolo_Externo::Lista_Tracks(std::vector<TTrackDispositivo>& lista, DString& error, TMonitorProc* monitor) {
  return propia.plugin && Lista_Tracks(propia, lista, error, monitor);
}

void TProtocolo_Externo::Obten_Lista_Tracks_Disponibles(TPuertoCom& puerto, TVectorTracksDisp& lista) {
  TConexionPlugIn& c = Conexion(puerto);
  std::vector<TTrackDispositivo> tracks;
  DString error;
  if (!Lista_Tracks(c, tracks, error, nullptr)) Lanza(error);
  for (const TTrackDispositivo& t : tracks) {
    TTracksDisp* d = new TTracksDisp;
    d->nombre = t.texto;
    // The device's own number and not the position in the list: tracks numbered 7 and 9 keep 7 and
    // 9, the values a download takes as its item.
    d->indice = t.numero;
    lista.Anyade(*d);
  }
}

bool TProtocolo_Externo::Descarga_Waypoints(TConexionPlugIn& c, TBalizas& balizas, DString& error,
                                            TMonitorProc* monitor) {
  TDataLoaderPlugIn loader;
  loader.contexto = &balizas;
  loader.punto_callback = Punto_Waypoint;
  loader.tipo_datos = 2;
  return c.plugin->VarnoPlugIn_GPS_Download_Data(&c.gps, 0, &loader, monitor, error);
}

bool TProtocolo_Externo::Descarga_Waypoints(TBalizas& balizas, DString& error, TMonitorProc* monitor) {
  return propia.plugin && Descarga_Waypoints(propia, balizas, error, monitor);
}

void TProtocolo_Externo::Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) {
  DString error;
  // Conexion throws by itself when the port has no connection; Lanza covers the failures of the
  // plug-in.
  if (!Descarga_Waypoints(Conexion(puerto), balizas, error, monitor.monitor)) Lanza(error);
}

bool TProtocolo_Externo::Descarga_Rutas(TConexionPlugIn& c, VectorP<TRuta>& rutas, TElementoGPS* padre,
                                        DString& error, TMonitorProc* monitor) {
  TContextoRutas ctx{&rutas, padre, nullptr, {}};
  TDataLoaderPlugIn loader;
  loader.contexto = &ctx;
  loader.punto_callback = Punto_Ruta;
  loader.tipo_datos = 3;
  return c.plugin->VarnoPlugIn_GPS_Download_Data(&c.gps, 0, &loader, monitor, error);
}

bool TProtocolo_Externo::Descarga_Rutas(VectorP<TRuta>& rutas, TElementoGPS* padre, DString& error,
                                        TMonitorProc* monitor) {
  return propia.plugin && Descarga_Rutas(propia, rutas, padre, error, monitor);
}

void TProtocolo_Externo::Bajar_Rutas(TEventoGPSMonitor& monitor, VectorP<TRuta>& rutas, TPuertoCom& puerto) {
  DString error;
  // The routes are made with a null parent here, while the method on the object's own connection
  // lets its caller name one.
  if (!Descarga_Rutas(Conexion(puerto), rutas, nullptr, error, monitor.monitor)) Lanza(error);
}

bool TProtocolo_Externo::Envia_Waypoints(const TBalizas& balizas, DString& error) {
  return propia.plugin && Envia_Balizas(propia, balizas, 2, error);
}

bool TProtocolo_Externo::Envia_Ruta(const TRuta& ruta, DString& error) {
  return propia.plugin && Envia_Balizas(propia, ruta, 3, error);
}

void TProtocolo_Externo::Enviar_Balizas(TEventoGPSMonitor&, TBalizasBase& balizas, TPuertoCom& puerto) {
  DString error;
  if (!Envia_Balizas(Conexion(puerto), balizas, 2, error)) Lanza(error);
}

void TProtocolo_Externo::Enviar_Ruta(TEventoGPSMonitor&, TRuta& ruta, TPuertoCom& puerto) {
  DString error;
  if (!Envia_Balizas(Conexion(puerto), ruta, 3, error)) Lanza(error);
}

// Shared by waypoint lists and routes, which differ only in tipo, 2 or 3. It keeps the same order
// as Envia_Track: open, one call per point, and a close even when a point is refused.
bool TProtocolo_Externo::Envia_Balizas(TConexionPlugIn& c, const TBalizasBase& lista, int tipo, DString& error) {
  TDataLoaderPlugIn loader;
  loader.tipo_datos = tipo;
  const DString nombre_item = lista.nombre.nom_fitx_sinext();
  if (!c.plugin->VarnoPlugIn_GPS_Save_Data_Open(&c.gps, nombre_item.c_str(), &loader, error)) return false;
  for (int i = 0; i < lista.Numero(); i++) {
    TDataHeaderPlugIn cabecera{};
    cabecera.num_puntos = -1;
    TDataPointPlugIn punto{};
    DString n, d, s;  // the point's texts live here until the plug-in has it
    lista[i].Grava_PlugIn(punto, n, d, s);
    if (!c.plugin->VarnoPlugIn_GPS_Save_Data_NewPoint(&c.gps, &loader, &cabecera, &punto, error)) {
      DString ignorado;
      c.plugin->VarnoPlugIn_GPS_Save_Data_Close(&c.gps, &loader, ignorado);
      return false;
    }
  }
  return c.plugin->VarnoPlugIn_GPS_Save_Data_Close(&c.gps, &loader, error);
}

// ---------------------------------------------------------------- erasure and power

void TProtocolo_Externo::Apaga_GPS(TPuertoCom&) { throw_TErrorPr(false, "NOP", ""); }

namespace {
// Erasing differs between tracks, waypoints and routes only in the data kind. A false answer
// becomes an exception, so a normal return means the plug-in reported success.
void Borra(TConexionPlugIn& c, int tipo) {
  TDataLoaderPlugIn loader;
  loader.tipo_datos = tipo;
  DString error;
  if (!c.plugin->VarnoPlugIn_GPS_Delete_Data(&c.gps, -1, &loader, error)) Lanza(error);
}
}  // namespace

void TProtocolo_Externo::Borra_Track(TPuertoCom& puerto) { Borra(Conexion(puerto), 1); }
void TProtocolo_Externo::Borra_Waypoints(TPuertoCom& puerto) { Borra(Conexion(puerto), 2); }
void TProtocolo_Externo::Borra_Rutas(TPuertoCom& puerto) { Borra(Conexion(puerto), 3); }

// ---------------------------------------------------------------- real time

int TProtocolo_Externo::Tiempo_Real(TConexionPlugIn& c, TDatosGPSActual& fix, const TConfigPuerto& puerto,
                                    DString& error, const TEventoGPSMonitor* monitor) {
  TDataLoaderPlugIn loader;
  loader.contexto = &loader;
  loader.punto_callback = Punto_Ignorado;
  loader.tipo_datos = 1;
  DString texto;
  // A plug-in that never has a sentence must not hold the port's thread for ever.
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_rx);
  for (;;) {
    texto = "";
    // An answer of 0 ends the query with the plug-in's error, 2 means nothing yet and asks again,
    // and other values go on with the text. Cancellation is tested first, so a cancelled query
    // drops even a sentence that has just arrived and leaves no message of its own.
    const int r = c.plugin->VarnoPlugIn_GPS_GetRealTimeData(&c.gps, texto, &loader, error);
    if (monitor && monitor->Cancelado()) return 0;
    if (r == 0) return 0;
    if (r != 2) break;
    // Tested after a query, so the plug-in is asked at least once however short timeout_rx is.
    if (std::chrono::steady_clock::now() >= fin) {
      error = "No real-time data from the plug-in";
      return 0;
    }
  }
  if (texto.strlen() == 0) {
    error = "nmea-string = NULL. (VarnoPlugIn_GPS_GetRealTimeData only works with nmea string...)";
    return 0;
  }
  // A receiver of its own per poll: nothing of one sentence's state reaches the next.
  TProtocoloNMEA nmea;
  int otras = 0;
  DString ultima;
  TErrorPr e;
  // The return value alone does not tell a failure from a sentence without a position: both give
  // 0, and only the failure sets error here.
  if (nmea.Trata_Sentencia_NMEA(texto, fix, otras, ultima, puerto, e)) return 1;
  // A sentence without a position is no error; one that cannot be read is.
  if (e.Hay_Error()) error = "Error en Prot.Trata_Sentencia_NMEA";
  return 0;
}

bool TProtocolo_Externo::Lee_Tiempo_Real(TDatosGPSActual& fix, const TConfigPuerto& puerto, DString& error) {
  return propia.plugin && Tiempo_Real(propia, fix, puerto, error, nullptr) == 1;
}

bool TProtocolo_Externo::Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto, bool, TErrorPr& error,
                                               TEventoGPSMonitor& monitor) {
  auto* c = static_cast<TConexionPlugIn*>(puerto.instancia_plugin);
  DString texto;
  // Tested here and not through Conexion, because this operation reports a lost connection in
  // error instead of throwing.
  if (!c || !c->plugin) {
    error = TErrorPr(false, "There is No plugIn for this protocol", "");
    return false;
  }
  if (Tiempo_Real(*c, fixes.Ultimo(), puerto.ajustes, texto, &monitor) == 1) return true;
  // An empty text means there was simply no fix this time, so error is left alone and the caller
  // can poll again.
  if (texto.strlen()) {
    error.mensaje = texto;
    error.recuperable = false;
  }
  return false;
}
