// The registry of device protocols and the connection of a configured port.
#include "Protocolos_GPS/lista_protocolos.h"

#include <algorithm>
#include <cstring>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/visor/visor_varnoxis_catalogo.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/lista_puertos_com.h"
#include "Protocolos_GPS/protocolo.h"
#include "Protocolos_GPS/protocolo_externo.h"
#include "Protocolos_GPS/garmin/protocolo_garmin.h"
#include "Protocolos_GPS/protocolo_global.h"
#include "Protocolos_GPS/protocolo_kmq.h"
#include "Protocolos_GPS/protocolo_logit.h"
#include "Protocolos_GPS/protocolo_magellan.h"
#include "Protocolos_GPS/protocolo_mlr.h"
#include "Protocolos_GPS/protocolo_nmea.h"
#include "Protocolos_GPS/protocolo_pbr.h"
#include "Protocolos_GPS/protocolo_renschler.h"
#include "Protocolos_GPS/protocolo_sirf.h"
#include "Protocolos_GPS/protocolo_top.h"
#include "Protocolos_GPS/puerto_com.h"

// Owns the protocol objects and turns a port's settings into an open, identified connection. Init
// puts the built-in protocols first, one per slot, so that a slot number is also an index; plug-in
// protocols follow, added directly or adopted from a list filled apart. The list has its own
// recursive lock, and a deferred plug-in load is requested before taking it, since loading adds to
// the list. Port settings have a separate lock and are copied out under it, so that connecting
// works on a copy. ConectaL finds the protocol for that copy, picks speed and port, and walks the
// serial ports when the settings ask for a scan.
TListaProtocolos LProtocolos;

namespace {

// A protocol the port settings know by name only: it drives no device.
class TProtocoloNombrado : public TProtocolo {
 public:
  explicit TProtocoloNombrado(const char* n) : TProtocolo(n) {}
  // -1 means no speed of its own: ConectaL then uses the configured speed, or 4800 if that is -1
  // too.
  int Baudios(TPuertoCom*, int) override { return -1; }
  bool Es_Protocolo_Servidor() override { return false; }
};

// Gives each class a plain function that kFilas can hold; the caller owns the object returned.
template <class T>
TProtocolo* Crea_Protocolo() {
  return new T;
}

// Every protocol class of the program: the built-in ones at their places (ERanuraProtocolo),
// then those not offered in the port settings, each with the reason.
const char* const kSinProbar = "not offered: tried only against recorded and synthetic exchanges, never a device";
// Slots are found by the number in the row, not by the row's position. Each slot below NUM_RANURAS
// needs a row here, because Init stores what Crea_Protocolo_Ranura returns and the name search
// dereferences each entry.
const TFilaProtocolo kFilas[] = {
    {"TProtocoloGlobal", Crea_Protocolo<TProtocoloGlobal>, RANURA_AUTODETECT, nullptr},
    {"TProtocoloGarmin", Crea_Protocolo<TProtocoloGarmin>, RANURA_GARMIN, nullptr},
    {"TProtocoloMagellan", Crea_Protocolo<TProtocoloMagellan>, RANURA_MAGELLAN, nullptr},
    {"TProtocoloNMEA", Crea_Protocolo<TProtocoloNMEA>, RANURA_NMEA, nullptr},
    {"TProtocolo_Sirf", Crea_Protocolo<TProtocolo_Sirf>, RANURA_SIRF, nullptr},
    {"TProtocolo_KMQ", Crea_Protocolo<TProtocolo_KMQ>, RANURA_SERVIDOR, nullptr},
    {"TProtocolo_KMQ_Broadcast", Crea_Protocolo<TProtocolo_KMQ_Broadcast>, RANURA_SERVIDOR_BROADCAST, nullptr},
    {"TProtocoloMLR", Crea_Protocolo<TProtocoloMLR>, -1, kSinProbar},
    {"TProtocolo_Log_It", Crea_Protocolo<TProtocolo_Log_It>, -1, kSinProbar},
    {"TProtocolo_Tracklogger", Crea_Protocolo<TProtocolo_Tracklogger>, -1, kSinProbar},
    {"TProtocolo_MuzzyLogger", Crea_Protocolo<TProtocolo_MuzzyLogger>, -1, kSinProbar},
    {"TProtocolo_Renschler", Crea_Protocolo<TProtocolo_Renschler>, -1, kSinProbar},
    {"TProtocoloTOP", Crea_Protocolo<TProtocoloTOP>, -1, kSinProbar},
    {"TProtocoloTOP_Rapido", Crea_Protocolo<TProtocoloTOP_Rapido>, -1, kSinProbar},
    {"TProtocoloAircotec_XC_MXP", Crea_Protocolo<TProtocoloAircotec_XC_MXP>, -1, kSinProbar},
    {"TProtocoloGalileo", Crea_Protocolo<TProtocoloGalileo>, -1, kSinProbar},
    {"TProtocolo_Kenwood_Nmea", Crea_Protocolo<TProtocolo_Kenwood_Nmea>, -1, kSinProbar},
};

// The port settings are one object for every thread that connects.
std::mutex cerrojo_ajustes;

}  // namespace

TProtocolo* Crea_Protocolo_Ranura(int ranura) {
  // The lower bound matters: rows not offered carry -1, so asking for slot -1 would otherwise
  // create the first of them.
  if (ranura < 0 || ranura >= NUM_RANURAS) return nullptr;
  for (const TFilaProtocolo& f : kFilas)
    if (f.ranura == ranura) return f.crea();
  return nullptr;
}

const TFilaProtocolo* Filas_Protocolos(int& numero) {
  // The caller gets the static table itself and must not free it.
  numero = (int)(sizeof kFilas / sizeof *kFilas);
  return kFilas;
}

TListaProtocolos::TListaProtocolos() { protocolos.reserve(10); }
TListaProtocolos::~TListaProtocolos() = default;

void TListaProtocolos::Init() {
  {
    std::lock_guard<std::recursive_mutex> g(cerrojo);
    if (iniciada) return;
    // Set before the list is filled, so a nested call from the same thread, which the recursive
    // lock lets in, returns at once.
    iniciada = true;
    // A list that already has entries gets no slots, since appending them would break the match
    // between slot and index.
    if (protocolos.empty()) {
      for (int r = 0; r < NUM_RANURAS; r++) {
        protocolos.emplace_back(Crea_Protocolo_Ranura(r));
        if (r == RANURA_SERVIDOR) protocolo_servidor = protocolos.back().get();
      }
      // Plain pointers to objects the list owns. They survive growth of the vector, which moves
      // only the owning pointers, and Retira does not touch the slots after Init.
      protocolo_broadcast = protocolos[RANURA_SERVIDOR_BROADCAST].get();
      protocolo_servidor = protocolo_broadcast;
    }
  }
  // Called with the lock released, because the plug-in load has to come before this list's lock.
  Aynade_Protocolos_PlugIns();
}

int TListaProtocolos::Anyade(const char* nombre) { return Anyade(new TProtocoloNombrado(nombre ? nombre : "")); }

// Takes ownership of p and returns its index, which holds until Retira removes an earlier entry.
int TListaProtocolos::Anyade(TProtocolo* p) {
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  protocolos.emplace_back(p);
  return (int)protocolos.size() - 1;
}

std::unique_ptr<TProtocolo> TListaProtocolos::Retira(TProtocolo* p) {
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  // After Init the search starts past the slots, so a built-in protocol cannot be withdrawn and
  // the slot indexes stay fixed.
  for (size_t i = iniciada ? NUM_RANURAS : 0; i < protocolos.size(); i++)
    if (protocolos[i].get() == p) {
      std::unique_ptr<TProtocolo> r = std::move(protocolos[i]);
      // Later entries move down by one. Ownership passes to the caller, or null is returned if p
      // was not found.
      protocolos.erase(protocolos.begin() + (std::ptrdiff_t)i);
      return r;
    }
  return nullptr;
}

int TListaProtocolos::Numero() const {
  ListaMapasPlugIn.Asegura_Resto();  // before the lock: the loading adds to this list
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  return (int)protocolos.size();
}

TProtocolo* TListaProtocolos::Protocolo(int i) const {
  {
    std::lock_guard<std::recursive_mutex> g(cerrojo);
    // An index already present is answered without forcing the deferred plug-ins to load.
    if (i >= 0 && i < (int)protocolos.size()) return protocolos[(size_t)i].get();
  }
  // Beyond the present ones: a deferred plug-in load may add it.
  ListaMapasPlugIn.Asegura_Resto();
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  // The range is tested again because the list may have grown, or not, during the load. The list
  // keeps ownership of what it returns.
  return i >= 0 && i < (int)protocolos.size() ? protocolos[(size_t)i].get() : nullptr;
}

const char* TListaProtocolos::Nombre(int i) const {
  TProtocolo* p = Protocolo(i);
  // The text belongs to the protocol, so it must not be used after the protocol is gone.
  return p ? p->nombre.c_str() : "";
}

// The caller must hold cerrojo. The comparison ignores case and the first match wins; a null or
// empty name gives -1.
int TListaProtocolos::Busca_Sin_Cerrojo(const char* nombre) const {
  if (!nombre || !*nombre) return -1;
  for (size_t i = 0; i < protocolos.size(); i++)
    if (protocolos[i]->nombre.Strcmpi(nombre) == 0) return (int)i;
  return -1;
}

int TListaProtocolos::BuscaNom(const char* nombre) const {
  ListaMapasPlugIn.Asegura_Resto();
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  return Busca_Sin_Cerrojo(nombre);
}

void TListaProtocolos::Aynade_Protocolos_PlugIns() {
  // A deferred rest adds its protocols when it loads (a look-up of this list loads it).
  if (ListaMapasPlugIn.Resto_Diferido()) return;
  Aynade_Protocolos_PlugIns(ListaMapasPlugIn);
}

void TListaProtocolos::Aynade_Protocolos_PlugIns(const TListaMapasPlugIn& plugins) {
  // Before this list's lock: a deferred load takes it after its own (mapas_dll.h), and the
  // loading thread's call passes through.
  plugins.Asegura_Resto();
  Vector<DString> textos;
  // The texts are gathered before the lock is taken, so the plug-in list is not queried while this
  // list is locked.
  plugins.GetListaProtocolos(textos);
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  for (int i = 0; i < textos.Numero(); i++) {
    const char* t = textos[i].c_str();
    const char* barra = std::strchr(t, '|');
    if (!barra) continue;
    // Each text is a description and a name split at the first bar: "Vario X|variox" has its bar
    // at 7, giving "Vario X" and "variox". Texts without a bar are skipped.
    const DString descripcion = DString(t).SubString(0, (int)(barra - t));
    const char* nombre = barra + 1;
    // A name already in the list, built-in or plug-in, is not added twice: the first one stays.
    if (!*nombre || Busca_Sin_Cerrojo(nombre) >= 0) continue;
    auto protocolo = std::make_unique<TProtocolo_Externo>(descripcion.c_str(), nombre);
    // plug-in protocols: one whose capability record cannot be read is not offered (logged)
    DString rechazo;
    // A rejected protocol is freed here by its unique_ptr, having never entered the list.
    if (!protocolo->Capacidades_Validas(plugins, rechazo)) continue;
    protocolos.emplace_back(protocolo.release());
  }
}

void TListaProtocolos::Adopta(TListaProtocolos& otra) {
  // Adopting itself would end in the clear below and empty the list.
  if (&otra == this) return;
  // Both locks are taken together, so two lists adopting from each other at the same time cannot
  // deadlock.
  std::scoped_lock g(cerrojo, otra.cerrojo);
  for (auto& p : otra.protocolos) {
    // Only plug-in protocols move, and only under names this list lacks.
    if (!p || !dynamic_cast<TProtocolo_Externo*>(p.get()) || Busca_Sin_Cerrojo(p->nombre.c_str()) >= 0) continue;
    protocolos.push_back(std::move(p));
  }
  // Drops the emptied pointers and destroys what was not moved, duplicates included.
  otra.protocolos.clear();
}

TProtocolo* TListaProtocolos::Actual_Num_Puerto(int n) const {
  TConfigPuerto ajustes(nullptr);
  {
    std::lock_guard<std::mutex> g(cerrojo_ajustes);
    // A port that is not configured gets the first protocol.
    if (!Config.Puertos.Existe(n)) return Protocolo(0);
    // Copied so that the settings lock is released before Protocolo_De, which may load plug-ins.
    ajustes = Config.Puertos[n];
  }
  return Protocolo_De(ajustes);
}

TProtocolo* TListaProtocolos::Protocolo_De(const TConfigPuerto& a) const {
  if (a.nombre_protocolo.strlen()) {
    bool falta;
    {
      std::lock_guard<std::recursive_mutex> g(cerrojo);
      // Looked up first so that a name already present does not trigger the deferred load. The
      // lock is released again before loading.
      falta = Busca_Sin_Cerrojo(a.nombre_protocolo.c_str()) < 0;
    }
    // A name none of the present protocols has may be a deferred plug-in's.
    if (falta) ListaMapasPlugIn.Asegura_Resto();
  }
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  // The name decides, and the stored index serves only when there is no name. A name still unknown
  // after the load gives -1 and so falls back to entry 0.
  int indice = a.nombre_protocolo.strlen() ? Busca_Sin_Cerrojo(a.nombre_protocolo.c_str()) : a.protocolo;
  if (protocolos.empty()) return nullptr;
  if (indice < 0 || indice >= (int)protocolos.size()) indice = 0;
  return protocolos[(size_t)indice].get();
}

TProtocolo_Externo* TListaProtocolos::Protocolo_Externo(const char* nombre) const {
  if (!nombre) return nullptr;
  ListaMapasPlugIn.Asegura_Resto();
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  // Only plug-in protocols are considered, and the name must match exactly, case included, unlike
  // in Busca_Sin_Cerrojo.
  for (const auto& p : protocolos)
    if (auto* e = dynamic_cast<TProtocolo_Externo*>(p.get()))
      if (std::strcmp(e->nombre.c_str(), nombre) == 0) return e;
  return nullptr;
}

int TListaProtocolos::SmellDriveGPS(const char* unidad, TStringNomFitx& fichero) const {
  // The first protocol that returns non-zero wins, so the built-in ones are asked before the
  // plug-ins.
  for (int i = 0; i < Numero(); i++)
    if (int r = Protocolo(i)->SmellDriveGPS(unidad, fichero)) return r;
  return 0;
}

void TListaProtocolos::GetInfoStrDlg(int n, int orden, DString& texto) const {
  TConfigPuerto ajustes(nullptr);
  {
    std::lock_guard<std::mutex> g(cerrojo_ajustes);
    // n must be a configured port, as it is not tested with Existe here.
    ajustes = Config.Puertos[n];
  }
  texto = ajustes.Descripcion();
  TProtocolo* p = Actual_Num_Puerto(n);
  if (!p) return;
  Vector<int> velocidades;
  int defecto = 0;
  DString nota;
  p->Obten_Velocidades(velocidades, defecto, nota);
  // The speed is shown only when the protocol offers more than one to choose from.
  if (velocidades.Numero() <= 1) return;
  // A configured speed of 1 or more wins; otherwise the protocol is asked, with no open port to
  // consult.
  const int v = ajustes.velocidad >= 1 ? ajustes.velocidad : p->Baudios(nullptr, orden);
  if (v > 0) texto << " " << v;
}

bool TListaProtocolos::Conecta_S(int velocidad, int num_puerto, TPuertoCom& com, int velocidad_config,
                                 TErrorPr& error, TConfigPuerto& ajustes) {
  TErrorPr apertura;
  if (com.ConectaM(velocidad, num_puerto, velocidad_config, apertura, ajustes)) return true;
  DString t;
  // Port numbers count from zero inside the program: 3 is shown as COM4.
  t.Dsprintf_Verificado("i", "COM%d", Texto_Idioma("Comunicaciones", 5).c_str(), num_puerto + 1);
  if (apertura.mensaje.strlen()) t << " (" << apertura.mensaje << ")";
  error = TErrorPr(true, t.c_str(), "");
  return false;
}

bool TListaProtocolos::ConectaL(TEventoGPSMonitor& monitor, TDatosVersionGPS& version, int orden, int n,
                                TPuertoCom& com, bool identifica, TErrorPr& error, TConfigPuerto* dados) {
  TConfigPuerto ajustes(nullptr);
  if (dados) {
    ajustes = *dados;
  } else {
    std::lock_guard<std::mutex> g(cerrojo_ajustes);
    ajustes = Config.Puertos[n];
  }
  const int velocidad_config = ajustes.velocidad;
  const int puerto_config = ajustes.puerto;
  TProtocolo* p = Protocolo_De(ajustes);
  if (!p) {
    error = TErrorPr(false, "NOP", "");
    return false;
  }
  // The protocol's own speed comes first, then the configured one, then 4800; -1 means none at
  // each step.
  int velocidad = p->Baudios(&com, orden);
  if (velocidad == -1) velocidad = velocidad_config;
  if (velocidad == -1) velocidad = 4800;

  // -101 in the settings asks for a scan, and -102, used below, stands for USB.
  const bool escanea = puerto_config == -101;
  // A scan walks a snapshot of the serial ports: another port may scan at the same time.
  std::vector<int> lista;
  int puerto = puerto_config;
  bool persiste = true;
  if (escanea) {
    {
      static std::mutex cerrojo_lista;
      std::lock_guard<std::mutex> g(cerrojo_lista);
      // The port list is shared and rebuilt by each scan, so rebuilding and copying stay under one
      // lock common to all calls.
      ListaPuertosCOM.Recalcula();
      for (int i = 0; i < ListaPuertosCOM.Numero(); i++)
        if (ListaPuertosCOM.Existe(i)) lista.push_back(ListaPuertosCOM[i].puerto);
    }
    const bool listado = std::find(lista.begin(), lista.end(), ajustes.puerto_encontrado) != lista.end();
    // The port found last time is tried first, but only if it is still listed; otherwise the first
    // one listed, or -1 when there is none.
    puerto = ajustes.puerto_encontrado >= 0 && listado ? ajustes.puerto_encontrado : lista.empty() ? -1 : lista[0];
    // Worked out before USB may replace puerto, so it says whether any serial port was there to
    // start from.
    persiste = puerto == -1;
    if (p->Acepta_USB()) puerto = -102;
  }
  // Next port in the list, wrapping at the end. A port not in the list, such as -102, leads to the
  // first one, and an empty list gives -1.
  auto siguiente = [&](int actual) {
    if (lista.empty()) return -1;
    auto it = std::find(lista.begin(), lista.end(), actual);
    if (it == lista.end() || ++it == lista.end()) return lista[0];
    return *it;
  };
  // The first serial port of the round: coming back to it means nothing answered.
  const int primero = puerto == -102 ? siguiente(-102) : puerto;
  // Needed when the scan starts with USB: the first step then leads to primero, which has not been
  // tried yet and must not end the round.
  bool primero_probado = false;

  for (;;) {
    if (puerto == primero) primero_probado = true;
    bool fallo = false;
    try {
      if (puerto == -102 && !p->Acepta_USB()) {
        error = TErrorPr(false, "This protocol does not admit USB connections. Try a serial COM port connection.", "");
        p->Desconecta(com);
        return false;
      }
      if (p->UsarPuertoSerie()) {
        if (!Conecta_S(velocidad, puerto, com, velocidad_config, error, ajustes)) fallo = true;
      } else {
        // A protocol without a serial port opens nothing here; only the configured number is
        // noted.
        com.puerto = puerto_config;
      }
      // Without identification an open port is enough, and the port a scan reached is not
      // remembered.
      if (!fallo && !identifica) {
        version.nombre_protocolo = p->GetNomProtocolo(com);
        version.puerto = puerto_config;
        return true;
      }
      if (!fallo) {
        bool ok = p->ConectaP(monitor, com, version, orden, persiste, error);
        // In a scan, a port that connects but gives no version text counts as a failure and the
        // search goes on, unless no serial port was listed.
        if (ok && escanea && !lista.empty() && version.version.strlen() == 0) ok = false;
        if (ok) {
          com.version_dispositivo = version.version;
          if (escanea) {
            // The found port goes into the caller's settings if given, otherwise into the shared
            // ones, which are saved. Existe is tested there because the lock was not held while
            // connecting and the port may be gone by then.
            std::lock_guard<std::mutex> g(cerrojo_ajustes);
            if (dados) {
              dados->puerto_encontrado = puerto;
            } else if (Config.Puertos.Existe(n)) {
              Config.Puertos[n].puerto_encontrado = puerto;
              Config.Puertos.Guarda();
            }
          }
          version.nombre_protocolo = p->GetNomProtocolo(com);
          version.puerto = puerto_config;
          return true;
        }
        fallo = true;
      }
    } catch (...) {
      p->Desconecta(com);
      // A scan swallows the error and tries the next port; a fixed port or a cancellation passes
      // it on. After a swallowed error Desconecta runs a second time below.
      if (!escanea || monitor.Cancelado()) throw;
    }
    // A failed attempt.
    p->Desconecta(com);
    if (!escanea) return false;
    const int proximo = siguiente(puerto);
    // With ports 2, 4 and 6 and a start at 4, the order is 4, 6, 2, and the return to 4 ends it.
    // Starting with USB it is USB, 2, 4, 6, ending at 2.
    if (proximo == -1 || (proximo == primero && primero_probado)) {
      // The whole list was tried once: the caller may scan again later.
      error = TErrorPr(proximo != -1, Texto_Idioma("Comunicaciones", 63).c_str(), "");
      return false;
    }
    com.Cierra();
    // A message of this port's own: the sink gets its own copy of the text.
    DString mensaje;
    DString que;
    que << "COM" << (proximo + 1);
    mensaje.Dsprintf_Verificado("s", "%s", Texto_Idioma("Comunicaciones", 12).c_str(), que.c_str());
    monitor.Mensaje_Usuario(mensaje.c_str());
    if (monitor.Cancelado()) {
      p->Desconecta(com);
      return false;
    }
    puerto = proximo;
    // Cleared so that version text left by a failed port cannot pass for an answer from the next
    // one.
    version = TDatosVersionGPS();
  }
}

namespace {

// The protocols of plug-ins loaded aside, in a list of their own until the main thread
// installs them into LProtocolos.
class TProtocolosAparte : public TProtocolosPlugInsAparte {
 public:
  // This list never runs Init, so it holds plug-in protocols only. Clashes with built-in names are
  // settled later, in Adopta.
  explicit TProtocolosAparte(const TListaMapasPlugIn& plugins) { lista.Aynade_Protocolos_PlugIns(plugins); }
  void Instala() override { LProtocolos.Adopta(lista); }
  int Numero() const override { return lista.Numero(); }
  TListaProtocolos lista;
};

}  // namespace

void Registra_Protocolos_Puertos() {
  Registra_Nombres_Protocolos(&LProtocolos);
  Enlaza_Puertos_Serie_Ajustes();
  // Only registers the call: the slots are created when the hook runs, not here.
  Enlaza_Inicio_Protocolos([] { LProtocolos.Init(); });
  Enlaza_Protocolos_PlugIns([](const TListaMapasPlugIn& plugins) -> TProtocolosPlugInsAparte* {
    // Handed over as a plain pointer, so whoever calls the hook has to free it.
    return new TProtocolosAparte(plugins);
  });
}
