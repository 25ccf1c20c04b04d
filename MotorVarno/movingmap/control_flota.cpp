#include "MotorVarno/movingmap/control_flota.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/enlaces_arranque.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

// The port protocol of the track playback, which the simulator's mobile stands for.
constexpr int kProtocoloSimulador = -104;

bool Es_Replay(const TDatosMovilMovingMap& m) { return dynamic_cast<const TDatosMovilMovingMapPlayTrack*>(&m) != nullptr; }

void Texto_Duracion(double s, DString& texto) {
  if (s < 0) s = 0;
  const long t = (long)s;
  char b[40];
  std::snprintf(b, sizeof b, "%ld:%02ld:%02ld", t / 3600, (t / 60) % 60, t % 60);
  texto = b;
}

double Ahora_Segs() {
  TTempsUTC t;
  t.Set_Ahora();
  return t.Segs1970();
}

}  // namespace

TEnlacesFlotaTiempoReal& Enlaces_Flota_TiempoReal() {
  static TEnlacesFlotaTiempoReal enlaces;
  return enlaces;
}

namespace {
void Sin_Enlazar_Flota(std::vector<std::string>& sin) {
  const TEnlacesFlotaTiempoReal& e = Enlaces_Flota_TiempoReal();
  if (!e.crea) sin.push_back("crea");
  if (!e.para) sin.push_back("para");
  if (!e.estado) sin.push_back("estado");
  if (!e.get_static) sin.push_back("get_static");
  if (!e.set_static) sin.push_back("set_static");
  if (!e.guarda_props) sin.push_back("guarda_props");
  if (!e.olvida_props) sin.push_back("olvida_props");
}
[[maybe_unused]] const bool kRegistradoFlota = Registra_Enlaces_Arranque("flota", Sin_Enlazar_Flota);
}  // namespace

bool TControlFlota::Guarda_Props_Movil(TDatosMovilMovingMap& movil) {
  TConfigPuertos& puertos = Config.Puertos;
  if (puertos.Numero() < 3) return false;
  const DString nombre = puertos[2].nombre_protocolo;
  const TEnlacesFlotaTiempoReal& e = Enlaces_Flota_TiempoReal();
  if (!nombre.strlen() || !e.guarda_props) return false;
  for (int p : {0, 1}) {
    TThreadTiempoReal* t = Thread_Puerto(p);
    if (!t || !puertos.Existe(p) || !(puertos[p].nombre_protocolo == nombre)) continue;
    e.guarda_props(t, &movil);
    return true;
  }
  return false;
}

void TControlFlota::Olvida_Props_Movil(TDatosMovilMovingMap* movil) {
  const TEnlacesFlotaTiempoReal& e = Enlaces_Flota_TiempoReal();
  if (!e.olvida_props) return;
  for (int p : {0, 1})
    if (TThreadTiempoReal* t = Thread_Puerto(p)) e.olvida_props(t, movil);
}

// ------------------------------------------------------------------ lifecycle

TControlFlota::TControlFlota(TElementoGPS* padre, TDatos_Varnoxis* documento)
    : TElementoGPS(TIPO_OBJ_CONTROL_FLOTA, padre), documento(documento) {
  nombre = "Moving map";
  Inicio_Cronometro = GetTickCount();
}

TControlFlota::~TControlFlota() {
  Cierra_Puerto(-1, false);
  seleccionado = virtual_partner = nullptr;
  moviles.Vacia(true);
  for (TVolGPS* t : tracks_pendientes) delete t;
  tracks_pendientes.clear();
  delete Lista_Historicos;
  delete Lista_Destinos;
  delete Lista_Itinerario;
  delete Baliza_Historico;
}

void TControlFlota::CreaMovil0() {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  if (moviles.Numero() > 0) return;
  TDatosMovilMovingMap* m = new TDatosMovilMovingMap(documento, this);
  m->puerto = 0;
  TPuntoCoord p;
  const DString texto = Config.tiempo_real.LastGPSPosition.Get();
  if (texto.strlen() && p.Lee_Str(texto, ",", 1) && p.Rellenado()) {
    TPuntVol punto(&m->Puntos_Recientes);
    punto.coord = p;
    punto.tiempo.segs = Ahora_Segs();
    TThreadBlockElem w(m->Puntos_Recientes, true, "TControlFlota::CreaMovil0");
    const int n = m->Puntos_Recientes.NumeroPuntos();
    if (n > 0) m->Puntos_Recientes[n - 1] = punto;
  }
  moviles.Anyade(*m);
}

void TControlFlota::Vacia() {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  for (int i = 0; i < moviles.Numero(); i++) {
    if (!moviles.Existe(i) || Es_Replay(moviles[i]) || !moviles[i].track) continue;
    TVolGPS* t = moviles[i].track;
    TThreadBlockElem w(*t, true, "TControlFlota::5");
    try {
      DString error;
      const bool ok = Modo_Uso_Aire() ? t->GravateI(error, nullptr)
                                      : t->GravateAppendReduciendo(error, Config.tiempo_real.ViewTrackRecordingPoints.Get() + 4);
      if (!ok) {
        DString l("----> TControlFlota::Vacia track_recording->Gravate ");
        l << error;
        RegistraComun(l.c_str(), true);
      }
    } catch (...) {
      DString l("Catch... TControlFlota::Vacia, track_recording->Gravate ");
      l << t->nombre.c_str();
      RegistraComun(l.c_str(), true);
    }
    // Saved here: the mobile's own last save must not write it again.
    t->movil = nullptr;
    moviles[i].track = nullptr;
  }
  seleccionado = virtual_partner = nullptr;
  moviles.Vacia(true);
  CreaMovil0();
}

// ------------------------------------------------------------------ element answers

bool TControlFlota::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i) && moviles[i].Busca_Elemento_GPS(e)) return true;
  return false;
}

bool TControlFlota::Incre_Extremos(TRectCoord& r) {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  bool alguno = false;
  for (int i = 0; i < moviles.Numero(); i++) {
    TDatosGPSActual fix;
    if (!moviles.Existe(i) || !moviles[i].Ultimo(fix) || !fix.tiene_posicion) continue;
    r.Incrementa(fix.posicion, 0, true);
    alguno = true;
  }
  return alguno;
}

int TControlFlota::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
  if (params && params->tipo != -1 && params->tipo != TIPO_OBJ_MOVIL) return 0;
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i)) lista.Anyade(moviles[i]);
  return lista.Numero();
}

// ------------------------------------------------------------------ state

bool TControlFlota::EsActivo() const {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  if (Thread_Puerto0 || Thread_Puerto1) return true;
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i) && !Es_Replay(moviles[i]) && moviles[i].EsActivo()) return true;
  return false;
}

bool TControlFlota::EsActivo(int puerto) const {
  if (Thread_Puerto(puerto)) return true;
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i) && !Es_Replay(moviles[i]) && moviles[i].EsActivo() && moviles[i].puerto == puerto) return true;
  return false;
}

bool TControlFlota::EsActivoSim() const {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i) && Es_Replay(moviles[i]) && moviles[i].EsActivo()) return true;
  return false;
}

bool TControlFlota::EsActivoNoSim() const {
  if (EsActivoSim()) return false;
  if (Config.Puertos.Numero() > 0 && Config.Puertos.Existe(0) && Config.Puertos[0].protocolo == kProtocoloSimulador)
    return false;
  return EsActivo();
}

bool TControlFlota::EsActivoFlotas() const {
  if (!EsActivo()) return false;
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i) && moviles[i].Identificador.strlen()) return true;
  return false;
}

bool TControlFlota::EsActivoPos() const {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i) && moviles[i].EsActivo() && moviles[i].Posicion_Ok()) return true;
  return false;
}

bool TControlFlota::CampoActivo(TEnumCampo campo) const {
  if (!EsActivo()) return false;
  if (campo == CAMPOGPS_barra_navegacion || campo == CAMPOGPS_vista_satelites) return true;
  if (!EsActivoPos()) return false;
  TDatosMovilMovingMap* m = MovilSeleccionado();
  if (!m) return false;
  if (Es_Campo_Navegacion(campo)) return m->Navegacion_Activada();
  return true;
}

bool TControlFlota::GetStaticNavigation() const {
  const TEnlacesFlotaTiempoReal& e = Enlaces_Flota_TiempoReal();
  return Thread_Puerto0 && e.get_static ? e.get_static(Thread_Puerto0) : false;
}

void TControlFlota::SetStaticNavigation(bool on) {
  const TEnlacesFlotaTiempoReal& e = Enlaces_Flota_TiempoReal();
  if (Thread_Puerto0 && e.set_static) e.set_static(Thread_Puerto0, on);
}

void TControlFlota::Inicio_Suspension() {
  const bool habia = Thread_Puerto0 || Thread_Puerto1;
  Cierra_Puerto(0, false);
  Cierra_Puerto(1, false);
  if (habia) Suspendido = true;
}

void TControlFlota::Fin_Suspension() {
  if (!Suspendido) return;
  Cierra_Puerto(0, false);
  const TEnlacesFlotaTiempoReal& e = Enlaces_Flota_TiempoReal();
  if ((Puerto_Activo == 0 || Puerto_Activo == 1) && e.crea) Thread_Puerto0 = e.crea(Puerto_Activo, *this, Evento);
  Suspendido = false;
}

bool TControlFlota::Puede_Suspender() const { return !EsActivo() || !Config.tiempo_real.Prohibir_Hibernar.Get(); }

int TControlFlota::GetEstadoGPS() const {
  if (EsActivoSim() && !MovilVirtualPartner()) return 6;
  if (!EsActivo()) return 0;
  TDatosGPSActual e;
  const TEnlacesFlotaTiempoReal& enlaces = Enlaces_Flota_TiempoReal();
  if (!(Thread_Puerto0 && enlaces.estado && enlaces.estado(Thread_Puerto0, e))) e = Estado_GPS();
  switch (e.estado) {
    case 2: return 2;
    case 0: return 3;
    case 1: return e.tiene_posicion && e.posicion.Rellenado() ? 5 : 4;
    default: return 0;
  }
}

// ------------------------------------------------------------------ selection and lookup

void TControlFlota::Cambia_Seleccionado(int i) {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  seleccionado = moviles.Existe(i) ? &moviles[i] : nullptr;
}

void TControlFlota::Selecciona_Otro() {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  seleccionado = nullptr;
  for (int i = 0; i < moviles.Numero() && !seleccionado; i++)
    if (moviles.Existe(i) && moviles[i].EsActivo()) seleccionado = &moviles[i];
}

int TControlFlota::Movil_Mas_Reciente() const {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  const double ahora = Ahora_Segs();
  int mejor = -1;
  double t_mejor = 0;
  for (int i = 0; i < moviles.Numero(); i++) {
    if (!moviles.Existe(i)) continue;
    const double t = moviles[i].UltimoV().tiempo.segs;
    if (t < 1 || t > ahora) continue;
    if (mejor < 0 || t > t_mejor) {
      mejor = i;
      t_mejor = t;
    }
  }
  return mejor;
}

TDatosMovilMovingMap* TControlFlota::MovilSeleccionado() const {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  if (moviles.Numero() == 1 && moviles.Existe(0)) {
    seleccionado = const_cast<TDatosMovilMovingMap*>(&moviles[0]);
  } else if (!seleccionado) {
    const int i = Movil_Mas_Reciente();
    if (i >= 0) seleccionado = const_cast<TDatosMovilMovingMap*>(&moviles[i]);
  }
  return seleccionado;
}

int TControlFlota::nMovilSeleccionado() const {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  if (moviles.Numero() == 0) return -1;
  TDatosMovilMovingMap* m = MovilSeleccionado();
  for (int i = 0; m && i < moviles.Numero(); i++)
    if (moviles.Existe(i) && &moviles[i] == m) return i;
  return -1;
}

TDatosMovilMovingMap* TControlFlota::MovilPropio() {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i) && !Es_Replay(moviles[i]) && moviles[i].EsPrimario()) return &moviles[i];
  return nullptr;
}

int TControlFlota::Localiza_Movil_ID(const char* id) const {
  if (!id || !*id) return -1;
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i) && !Es_Replay(moviles[i]) && moviles[i].Identificador == id) return i;
  return -1;
}

TDatosMovilMovingMap* TControlFlota::Busca_Movil_Id(const char* id) {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  const int i = Localiza_Movil_ID(id);
  return i >= 0 ? &moviles[i] : nullptr;
}

int TControlFlota::NumMovil_Port(int puerto) const {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i) && moviles[i].puerto == puerto) return i;
  return -1;
}

namespace {
TDatosMovilMovingMap* Elige(TControlFlota& f) {
  TDatosMovilMovingMap* m = f.MovilSeleccionado();
  if (m) return m;
  f.Selecciona_Otro();
  m = f.MovilSeleccionado();
  if (m) return m;
  return f.Numero() > 0 ? &f[0] : nullptr;
}
}  // namespace

TPuntoCoord TControlFlota::Ultimo() {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  TDatosMovilMovingMap* m = Elige(*this);
  return m ? m->Ultimo(true, nullptr, 3, false, false) : TPuntoCoord();
}

TPuntoCoord TControlFlota::CoordParadoMedio() {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  TDatosMovilMovingMap* m = Elige(*this);
  return m ? m->CoordParadoMedio() : TPuntoCoord();
}

TPuntoCoord TControlFlota::Destino() {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  TDatosMovilMovingMap* m = Elige(*this);
  return m ? m->Destino() : TPuntoCoord();
}

int TControlFlota::Consulta_Movil_Repintar() {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  const int s = nMovilSeleccionado();
  auto nuevo = [&](int i) { return moviles.Existe(i) && moviles[i].registrados.load() != moviles[i].registrados_vistos; };
  if (s >= 0 && nuevo(s)) return s;
  for (int i = 0; i < moviles.Numero(); i++)
    if (nuevo(i)) return i;
  return -1;
}

bool TControlFlota::EsPloteoActivo(const TVolGPS& t) const { return VueloPropio(&t) >= 0; }

int TControlFlota::VueloPropio(const TVolGPS* t) const {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  for (int i = 0; t && i < moviles.Numero(); i++)
    if (moviles.Existe(i) && !Es_Replay(moviles[i]) && moviles[i].track == t) return i;
  return -1;
}

bool TControlFlota::EsRutaActiva(const TTrackRutaBase& r) const {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i) && moviles[i].Ruta_Navegacion == &r) return true;
  return false;
}

bool TControlFlota::Simulando_Vuelo(int i) const {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  return moviles.Existe(i) && i == Simulador;
}

TDatosMovilMovingMap* TControlFlota::MovilVirtualPartner() const {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  const TTrackRutaBase* ruta = nullptr;
  for (int i = 0; i < moviles.Numero() && !ruta; i++)
    if (moviles.Existe(i) && !Es_Replay(moviles[i]) && moviles[i].EsPrimario()) ruta = moviles[i].Ruta_Navegacion;
  if (!ruta) return nullptr;
  for (int i = 0; i < moviles.Numero(); i++) {
    if (!moviles.Existe(i)) continue;
    auto* p = dynamic_cast<const TDatosMovilMovingMapPlayTrack*>(&moviles[i]);
    if (p && p->animado == static_cast<const TElementoGPS*>(ruta)) return const_cast<TDatosMovilMovingMapPlayTrack*>(p);
  }
  return nullptr;
}

TDatosMovilMovingMap* TControlFlota::Movil_Grabando(const TVolGPS* t) {
  const int i = VueloPropio(t);
  return i >= 0 ? &(*this)[i] : nullptr;
}

// ------------------------------------------------------------------ ports and threads

void TControlFlota::Activa_Puerto(int puerto, TEventoDatos* sink) {
  Evento = sink;
  Puerto_Activo = puerto;
  Cierra_Puerto(puerto, false);
  const TEnlacesFlotaTiempoReal& e = Enlaces_Flota_TiempoReal();
  if ((puerto == 0 || puerto == 1) && e.crea) {
    TThreadTiempoReal* t = e.crea(puerto, *this, sink);
    std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
    (puerto == 0 ? Thread_Puerto0 : Thread_Puerto1) = t;
  }
}

bool TControlFlota::Activate(int puerto, TEventoDatos* sink, TVolGPS* track) {
  if (EsActivo(puerto)) return true;
  {
    std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
    TDatosMovilMovingMap* m = new TDatosMovilMovingMap(documento, this);
    m->sink = sink;
    // The port's own receiver records into a track of the document named for today, made
    // here on the main thread before its reader starts.
    if (!track && puerto >= 0 && documento && !Config.tiempo_real.AskMovingMapTrackName.Get() && Enlaces_Movil_Documento().crea_track) {
      TStringNomFitx nombre;
      m->SetNomTrackAPRS(nombre);
      if (nombre.strlen()) track = Enlaces_Movil_Documento().crea_track(documento, nombre);
    }
    m->Activate(puerto, track);
    if (track) TDatosMovilMovingMap::Ploteo = true;
    moviles.Anyade(*m);
    if (!seleccionado) seleccionado = m;
  }
  // The reader starts once its mobile is there; outside the lock, which it takes per fix.
  if (puerto == 0 || puerto == 1) Activa_Puerto(puerto, sink);
  return true;
}

void TControlFlota::Cierra_Puerto(int puerto, bool sin_desconectar) {
  if (puerto < 0) {
    for (int p = 0; p < 3; p++) Cierra_Puerto(p, sin_desconectar);
    return;
  }
  {
    std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
    estado_gps.estado = 0;
  }
  if (puerto != 0 && puerto != 1) return;
  TThreadTiempoReal* parar;
  {
    std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
    TThreadTiempoReal*& t = puerto == 0 ? Thread_Puerto0 : Thread_Puerto1;
    parar = t;
    t = nullptr;
  }
  // Never under the list's lock: the reader may be waiting for it with a fix.
  if (parar && Enlaces_Flota_TiempoReal().para) Enlaces_Flota_TiempoReal().para(parar, sin_desconectar);
}

// ------------------------------------------------------------------ fix intake

TVolGPS* TControlFlota::Nuevo_Track(const TStringNomFitx& nombre) {
  const TEnlacesMovilDocumento& e = Enlaces_Movil_Documento();
  if (!documento || !nombre.strlen()) return nullptr;
  if (TThreadQRB::InMainThreadNow()) return e.crea_track ? e.crea_track(documento, nombre) : nullptr;
  // The document's track list is the main thread's: the track joins it there.
  TVolGPS* t = e.nuevo_track ? e.nuevo_track(documento, nombre) : nullptr;
  if (t) tracks_pendientes.push_back(t);
  return t;
}

void TControlFlota::Adopta_Tracks_Pendientes() {
  std::vector<TVolGPS*> listos;
  {
    std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
    listos.swap(tracks_pendientes);
  }
  for (TVolGPS* t : listos) {
    if (Enlaces_Movil_Documento().lista_track && documento)
      Enlaces_Movil_Documento().lista_track(documento, t);
    else
      delete t;
  }
}

void TControlFlota::Crea_Track_Movil(int puerto, TDatosMovilMovingMap& m, const TTempsUTC& t) {
  m.Pon_Hora_Ultimo_Fix(t);
  TStringNomFitx nombre;
  if (!m.SetNomTrackAPRS(nombre)) Inicio_Cronometro -= (uint32_t)(Config.tiempo_real.Append_Cronometro.ReadValT().segs * 1000);
  TVolGPS* track = nullptr;
  if (!Config.tiempo_real.AskMovingMapTrackName.Get()) track = Nuevo_Track(nombre);
  m.Sin_Grabacion = track == nullptr;
  TThreadBlockElem w(m, true, "TControlFlota::Crea_Track_Movil");
  // An active mobile that gets no track goes on as it was.
  if (!track && m.EsActivo()) return;
  m.Activate(puerto, track);
  if (track) TDatosMovilMovingMap::Ploteo = true;
}

int TControlFlota::Crea_Nuevo_Movil(int puerto, const char* id) {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  TDatosMovilMovingMap* m = new TDatosMovilMovingMap(documento, this);
  m->Identificador = id ? id : "";
  m->nombre = m->Identificador;
  m->puerto = puerto;
  m->sink = Evento;
  TTempsUTC ahora;
  ahora.Set_Ahora();
  Crea_Track_Movil(puerto, *m, ahora);
  // The attributes the user gave this identifier in an earlier run.
  m->Lee_Atributos_F();
  const int i = moviles.Anyade(*m);
  if (moviles.Numero() == 1) seleccionado = m;
  return i;
}

int TControlFlota::NumMovil_APRS(int puerto, const char* id, TEventoDatos*, bool& creado, bool puede_crear,
                                 const TTempsUTC& t) {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  if (id && *id) {
    const int i = Localiza_Movil_ID(id);
    if (i < 0) {
      creado = true;
      return Crea_Nuevo_Movil(puerto, id);
    }
    // A mobile whose recording track was closed keeps going with a new one: the viewer may
    // hold the mobile itself.
    TDatosMovilMovingMap& m = moviles[i];
    if (!m.track && !m.Sin_Grabacion) Crea_Track_Movil(puerto, m, t);
    return i;
  }
  creado = true;
  for (int i = 0; i < moviles.Numero(); i++) {
    if (!moviles.Existe(i) || Es_Replay(moviles[i]) || moviles[i].puerto != puerto || !moviles[i].EsPrimario()) continue;
    TDatosMovilMovingMap& m = moviles[i];
    if (!m.track && !m.Sin_Grabacion && puede_crear && TDatosMovilMovingMap::Ploteo.load()) Crea_Track_Movil(puerto, m, t);
    return i;
  }
  return Crea_Nuevo_Movil(puerto, "");
}

bool TControlFlota::AnyadePuntos(int puerto, TDatosGPSActual& fix) {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  Ultima_Entrada.Set_Ahora();
  const bool puede_crear = fix.tiene_posicion && fix.estado != 0 && fix.tiempo.anyo >= 2008;
  bool creado = false;
  const int i = NumMovil_APRS(puerto, fix.identidad.c_str(), nullptr, creado, puede_crear, fix.tiempo);
  if (!moviles.Existe(i)) return false;
  TDatosMovilMovingMap& m = moviles[i];
  const bool anyadido = m.Anyade(true, fix);
  if (Config.tiempo_real.MostrarPuntoRecibido.Get() && m.Identificador.strlen())
    for (int k = 0; k < moviles.Numero(); k++)
      if (moviles.Existe(k)) moviles[k].Marca_Icono = k == i;
  return anyadido;
}

void TControlFlota::NuevoEstadoGPS(int, const TDatosGPSActual& estado) {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  estado_gps = estado;
  if (moviles.Numero() == 1 && moviles.Existe(0)) moviles[0].Pon_Ultimo_Fix(estado);
}

TDatosGPSActual TControlFlota::Estado_GPS() const {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  return estado_gps;
}

// ------------------------------------------------------------------ removal

void TControlFlota::Elimina(int i) {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  TDatosMovilMovingMap* m = &moviles[i];
  if (seleccionado == m) seleccionado = nullptr;
  if (virtual_partner == m) virtual_partner = nullptr;
  if (Simulador == i) Simulador = -1;
  moviles.Elimina(i);
}

void TControlFlota::Desactivate(int puerto, IDCcoord*) {
  // The live input without a port (-1) has no reader; the ports' readers keep running.
  if (puerto >= 0) Cierra_Puerto(puerto, false);
  {
    std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
    for (int i = moviles.Numero() - 1; i >= 0; i--)
      if (moviles.Existe(i) && !Es_Replay(moviles[i]) && moviles[i].puerto == puerto) Elimina(i);
  }
  if (Puerto_Activo == puerto) Puerto_Activo = -1;
  Selecciona_Otro();
}

void TControlFlota::Desactivate(TDatosMovilMovingMap* m) {
  // A live mobile's reader stops before its mobile goes.
  int puerto = -1;
  {
    std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
    for (int i = moviles.Numero() - 1; m && i >= 0; i--)
      if (moviles.Existe(i) && &moviles[i] == m && !Es_Replay(*m) && m->EsPrimario()) puerto = m->puerto;
  }
  if (puerto >= 0) Cierra_Puerto(puerto, false);
  {
    std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
    for (int i = moviles.Numero() - 1; i >= 0; i--)
      if (moviles.Existe(i) && &moviles[i] == m) {
        if (navegacion && m->Busca_Elemento_GPS(*navegacion)) navegacion = nullptr;
        Elimina(i);
      }
  }
  Selecciona_Otro();
}

void TControlFlota::Desactivate(const char* nombre_movil) {
  TDatosMovilMovingMap* m = Busca_Movil_Id(nombre_movil);
  if (m) Desactivate(m);
}

void TControlFlota::Desactiva_Todos(IDCcoord*) {
  Cierra_Puerto(-1, false);
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  seleccionado = virtual_partner = nullptr;
  navegacion = nullptr;
  Simulador = -1;
  Puerto_Activo = -1;
  moviles.Vacia(true);
}

// ------------------------------------------------------------------ simulator

TDatosMovilMovingMap* TControlFlota::Ini_Simulador_1(TElementoGPS* track) {
  Fin_Simulador();
  return Ini_Simulador_n(track, true);
}

TDatosMovilMovingMap* TControlFlota::Ini_Simulador_n(TElementoGPS* track, bool seleccionar) {
  if (!track) return nullptr;
  TDatosMovilMovingMapPlayTrack* m = new TDatosMovilMovingMapPlayTrack(documento, this, track);
  m->nombre = track->nombre.nom_fitx_ext().c_str();
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  const int i = moviles.Anyade(*m);
  if (seleccionar || !seleccionado) seleccionado = m;
  if (seleccionar) Simulador = i;
  return m;
}

void TControlFlota::Fin_Simulador() {
  {
    std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
    Simulador = -1;
    for (int i = moviles.Numero() - 1; i >= 0; i--)
      if (moviles.Existe(i) && Es_Replay(moviles[i])) Elimina(i);
  }
}

TBaliza* TControlFlota::Busca_Proximidad(const TPuntoCoord& p, float, float, float& distancia) {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  TBaliza* mejor = nullptr;
  for (int i = 0; i < moviles.Numero(); i++) {
    if (!moviles.Existe(i) || !moviles[i].home) continue;
    float d = (float)Distancia(p, moviles[i].home->posicion, DIST_CIRCULO_MAXIMO);
    if (d <= distancia) {
      distancia = d;
      mejor = moviles[i].home;
    }
  }
  return mejor;
}

// ------------------------------------------------------------------ drawing

int TControlFlota::Localiza_Movil(IDCcoord& dc, int tolerancia, const TPointIG& p) {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  int mejor = -1, dmejor = tolerancia;
  for (int i = 0; i < moviles.Numero(); i++) {
    if (!moviles.Existe(i)) continue;
    TDatosGPSActual fix;
    TPointIG q;
    if (!moviles[i].Ultimo(fix) || !fix.tiene_posicion || !dc.cvar(fix.posicion, q)) continue;
    const int d = std::abs(q.x - p.x) + std::abs(q.y - p.y);
    // Ties go to the selected mobile, which lies on top of the others.
    if (d < dmejor || (d == dmejor && mejor >= 0 && &moviles[i] == seleccionado)) {
      dmejor = d;
      mejor = i;
    }
  }
  return mejor;
}

void TControlFlota::Pinta(IDCcoord& dc) {
  Adopta_Tracks_Pendientes();
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  const int n = moviles.Numero();
  // Labels tell mobiles apart: none for one mobile, nor for the own one beside its replay.
  const bool etiquetas =
      n > 1 && !(n == 2 && moviles.Existe(1) && moviles[1].Tipo_Movil == MOVINGMAP_REPLAY_TRACK);
  TDatosMovilMovingMap* sel = MovilSeleccionado();
  for (int i = 0; i < n; i++)
    if (moviles.Existe(i) && &moviles[i] != sel) moviles[i].Pinta(dc, false, etiquetas);
  if (sel) sel->Pinta(dc, true, etiquetas);
}

bool TControlFlota::Guarda_WPT(DString& error) {
  TBalizas lista(nullptr);
  {
    std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
    for (int i = 0; i < moviles.Numero(); i++) {
      if (!moviles.Existe(i)) continue;
      TDatosMovilMovingMap& m = moviles[i];
      const TPuntoCoord p = m.Ultimo(true, nullptr, 3, false, false);
      if (!p.Rellenado() || !p.Verifica_NoAberrante()) continue;
      TBaliza* w = new TBaliza(&lista);
      w->posicion = p;
      w->SetSubString(TBaliza::TXT_NOMBRE, m.Identificador.c_str() ? m.Identificador.c_str() : "");
      w->SetSubString(TBaliza::TXT_DESCRIPCION, m.Texto_Mensaje.c_str() ? m.Texto_Mensaje.c_str() : "");
      lista.Anyade(*w, -1, false);
    }
  }
  TStringNomFitx f;
  f.Set_Path_y_Fitx(Config.directorios.Recorded_Tracks3.Get().c_str(), "WPTmovingmap.wpt");
  return lista.GravateComo(f, error, nullptr, nullptr);
}

namespace {
bool Dentro_De(const TElementoGPS* x, const TElementoGPS& e) {
  for (const TElementoGPS* p = x; p; p = p->Padre())
    if (p == &e) return true;
  return false;
}
}  // namespace

void TControlFlota::Cancela_Referencias_A(const TElementoGPS& e) {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  if (Dentro_De(navegacion, e)) navegacion = nullptr;
  for (int i = moviles.Numero() - 1; i >= 0; i--) {
    if (!moviles.Existe(i)) continue;
    TDatosMovilMovingMap& m = moviles[i];
    if (auto* p = dynamic_cast<TDatosMovilMovingMapPlayTrack*>(&m)) {
      if (Dentro_De(p->animado, e)) p->animado = nullptr;
      continue;
    }
    if (Dentro_De(m.objetivo, e)) {
      TThreadBlockElem w(m, true, "TControlFlota::1");
      m.objetivo = nullptr;
      m.Reset_Navegacion();
    }
    if (Dentro_De(m.Ruta_Navegacion, e)) {
      TThreadBlockElem w(m, true, "TControlFlota::2");
      m.Ruta_Navegacion = nullptr;
      m.objetivo = nullptr;
      m.Reset_Navegacion();
    }
    if (Dentro_De(m.Itinerario, e)) {
      TThreadBlockElem w(m, true, "TControlFlota::3");
      m.Itinerario = nullptr;
    }
    if (Dentro_De(m.Baliza_Destino, e)) m.Baliza_Destino = nullptr;
    if (Dentro_De(m.track, e)) {
      TThreadBlockElem w(m, true, "TControlFlota::4");
      m.track = nullptr;
      m.Sin_Grabacion = false;
    }
  }
}

// ------------------------------------------------------------------ alarms

void TControlFlota::ReadAlarms() {
  Alarmas_Leidas = true;
  Alarmas.Vacia(true);
  const DString lista = Config.tiempo_real.Activated_Alarms.Get();
  const char* c = lista.c_str() ? lista.c_str() : "";
  while (*c) {
    char* fin = nullptr;
    const long campo = std::strtol(c, &fin, 10);
    if (fin == c) {
      c++;
      continue;
    }
    TAlarmaCampo* a = new TAlarmaCampo("Alarms");
    a->Lee((TEnumCampo)campo);
    Alarmas.Anyade(*a);
    c = *fin == ',' ? fin + 1 : fin;
  }
}

void TControlFlota::SaveAlarms() {
  DString activadas;
  for (int i = Alarmas.Numero() - 1; i >= 0; i--) {
    if (!Alarmas.Existe(i)) continue;
    Alarmas[i].Guarda();
    if (!Alarmas[i].Hay_Maximo && !Alarmas[i].Hay_Minimo) Alarmas.Elimina(i);
  }
  for (int i = 0; i < Alarmas.Numero(); i++)
    if (Alarmas.Existe(i)) activadas << (int)Alarmas[i].Campo << ",";
  Config.tiempo_real.Activated_Alarms = activadas;
}

TAlarmaCampo* TControlFlota::Busca_Alarma(TEnumCampo campo) {
  if (!Alarmas_Leidas) ReadAlarms();
  for (int i = 0; i < Alarmas.Numero(); i++)
    if (Alarmas.Existe(i) && Alarmas[i].Campo == campo) return &Alarmas[i];
  return nullptr;
}

TAlarmaCampo* TControlFlota::Busca_o_Crea_Alarma(TEnumCampo campo) {
  if (TAlarmaCampo* a = Busca_Alarma(campo)) return a;
  TAlarmaCampo* a = new TAlarmaCampo("Alarms");
  a->Lee(campo);
  Alarmas.Anyade(*a);
  return a;
}

void TControlFlota::Comprobar_Alarma(TEnumCampo campo, TValCampo& v, bool metrico, bool sonar) {
  TAlarmaCampo* a = Busca_Alarma(campo);
  if (!a) return;
  double x = (float)v.numero;
  if (!metrico) x = Unidades.Convierte_a_Metrico(x, Magnitud_Campo(campo), -1);
  const bool profundidad = campo >= CAMPOGPS_profundidad && campo <= CAMPOGPS_profundidad_proa;
  const bool en_alarma = a->Verifica(x) || (profundidad && Config.tiempo_real.CaladoBarco.Get() > x);
  if (!en_alarma) return;
  v.alarma = true;
  if (!sonar || a->Intervalo < 0) return;
  if (a->Intervalo == 0) a->Intervalo = -1;
  if (!a->Con_Sonido || !a->Fichero_Sonido.strlen()) return;
  TStringNomFitx f(a->Fichero_Sonido.c_str());
  if (!TFitxUtils::Verifica_Existencia_Archivo(f.c_str()) || !TThreadPitidos::Es_WAV(f.c_str())) return;
  const double ahora = reloj_alarmas ? reloj_alarmas() : Ahora_Segs();
  const double intervalo = a->Intervalo > 0 ? a->Intervalo : 0;
  if (ahora - hora_ultima_alarma <= intervalo) return;
  hora_ultima_alarma = ahora;
  ThreadPitidos.Ejecuta_WAV(f, false, 3, 3);
}

void TControlFlota::Comprobar_Alarmas() {
  if (!MovilSeleccionado()) return;
  if (!Alarmas_Leidas) ReadAlarms();
  for (int i = 0; i < Alarmas.Numero(); i++) {
    if (!Alarmas.Existe(i)) continue;
    TValCampo v;
    TParamsRetValCampo p;
    p.unidades_crudas = true;
    const TEnumCampo campo = Alarmas[i].Campo;
    if (Retorna_Val_Campo_Flota(campo, v, p)) Comprobar_Alarma(campo, v, true, true);
  }
}

// ------------------------------------------------------------------ data fields

bool TControlFlota::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  if (campo == CAMPOELEM_nombre || campo == CAMPOELEM_nombre_fichero)
    return TElementoGPS::Retorna_Val_Campo_Global2(campo, v, p);
  v.texto = "";
  v.numero = 0;
  v.unidad = 0;
  TTempsLocal ahora;
  ahora.Set_Ahora();
  const bool reloj_valido = ahora.anyo > 2008;
  char t[64];
  switch (campo) {
    case CAMPOGPS_hora_local_actual:
      if (!reloj_valido) {
        v.texto = "--:--";
        return true;
      }
      std::snprintf(t, sizeof t, "%02d:%02d", ahora.hora, ahora.minuto);
      v.numero = ahora.hora * 3600 + ahora.minuto * 60;
      v.texto = t;
      return true;
    case CAMPOGPS_fecha_actual:
      if (!reloj_valido) {
        v.texto = "---- -- --";
        return true;
      }
      std::snprintf(t, sizeof t, "%04d %02d %02d", ahora.anyo, ahora.mes, ahora.dia);
      v.numero = ahora.anyo * 10000 + ahora.mes * 100 + ahora.dia;
      v.texto = t;
      return true;
    case CAMPOGPS_fecha_hora_actual:
      if (!reloj_valido) {
        v.texto = "--:-- ---- -- --";
        return true;
      }
      std::snprintf(t, sizeof t, "%02d:%02d:%02d %04d %02d %02d", ahora.hora, ahora.minuto, (int)ahora.segundos,
                    ahora.anyo, ahora.mes, ahora.dia);
      v.numero = ahora.hora * 3600 + ahora.minuto * 60 + (int)ahora.segundos;
      v.texto = t;
      return true;
    case CAMPOGPS_satelites_actual: {
      const TDatosGPSActual e = Estado_GPS();
      v.numero = e.estado != 0 && e.satelites > 0 ? e.satelites : 0;
      std::snprintf(t, sizeof t, "%d", (int)v.numero);
      v.texto = t;
      return true;
    }
    case CAMPOGPS_estado_gps:
      v.numero = GetEstadoGPS();
      std::snprintf(t, sizeof t, "%d", (int)v.numero);
      v.texto = t;
      return true;
    case CAMPOGPS_cronometro:
      v.numero = (GetTickCount() - Inicio_Cronometro) / 1000.0;
      Texto_Duracion(v.numero, v.texto);
      return true;
    case CAMPOFLOTA_tiempo_sin_paquetes:
      if (Ultima_Entrada.Es_NULL()) {
        v.texto = "--:--:--";
        return true;
      }
      v.numero = Ahora_Segs() - Ultima_Entrada.Segs1970();
      Texto_Duracion(v.numero, v.texto);
      return true;
    case CAMPOFLOTA_movil_seleccionado: {
      TDatosMovilMovingMap* m = MovilSeleccionado();
      if (!m) return false;
      v.texto = m->Identificador;
      return true;
    }
    case CAMPOFLOTA_usuarios_conectados:
      v.numero = Numero_Respuesta_U;
      std::snprintf(t, sizeof t, "%d", (int)v.numero);
      v.texto = t;
      return true;
    case CAMPOGPS_vista_satelites: {
      const TDatosGPSActual e = Estado_GPS();
      if (e.vista_satelites.strlen() || e.texto_dop.strlen()) {
        v.texto = e.vista_satelites;
        v.texto << e.texto_dop;
        v.numero = e.satelites;
        return true;
      }
      break;  // no port state: the selected mobile's fix
    }
    case CAMPOGPS_distancia_socio:
    case CAMPOGPS_tiempo_socio: {
      TDatosMovilMovingMap* propio = MovilPropio();
      TDatosMovilMovingMap* socio = MovilVirtualPartner();
      if (!propio || !socio) break;
      if (campo == CAMPOGPS_distancia_socio) {
        v.numero = socio->Distancia_Tramo - propio->Distancia_Tramo;
        Prepara_String_Campo(campo, v, p);
        return true;
      }
      TVolGPS* ruta = dynamic_cast<TVolGPS*>(propio->Ruta_Navegacion);
      if (!ruta) break;
      const int a = ruta->Posicion_Distancia(propio->Distancia_Tramo), b = ruta->Posicion_Distancia(socio->Distancia_Tramo);
      if (a < 0 || b < 0) break;
      v.numero = ruta->Temps_Punt_UTC(b) - ruta->Temps_Punt_UTC(a);
      Prepara_String_Campo(campo, v, p);
      return true;
    }
    default: break;
  }
  if (!Retorna_Val_Campo_Flota(campo, v, p)) return false;
  Comprobar_Alarma(campo, v, p.unidades_crudas, true);
  return true;
}

// The selected mobile's own values.
bool TControlFlota::Retorna_Val_Campo_Flota(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  TDatosMovilMovingMap* m = MovilSeleccionado();
  if (!m) return false;
  TDatosGPSActual fix;
  // The odometers move with each live fix.
  TThreadBlockElem bloqueo(*m, false, "TControlFlota::Retorna_Val_Campo_Global2");
  if (!m->Ultimo(fix)) return false;
  v.texto = "";
  v.numero = 0;
  v.unidad = 0;
  switch (campo) {
    case CAMPOGPS_velocidad_actual:
      if (fix.velocidad < 0) return false;
      v.numero = fix.velocidad;
      break;
    case CAMPOGPS_rumbo_actual:
      if (fix.rumbo < 0) return false;
      v.numero = fix.rumbo;
      break;
    case CAMPOGPS_vario_actual:
      if (!fix.hay_velocidad_vertical) return false;
      v.numero = fix.velocidad_vertical;
      break;
    case CAMPOGPS_vista_satelites:
      // The satellite view reads the text itself.
      v.texto = fix.vista_satelites;
      v.numero = fix.satelites;
      return true;
    case CAMPOGPS_giro_siguiente:
      // Bearing to the navigation target, radians clockwise from north.
      if (!m->objetivo || !fix.tiene_posicion) return false;
      v.numero = Demora_Coords(fix.posicion, m->objetivo->posicion, false);
      break;
    case CAMPOGPS_odometro_total: v.numero = m->Odometros[ODOMETRO_TOTAL].GetValue(); break;
    case CAMPOGPS_odometro_parcial: v.numero = m->Odometros[ODOMETRO_PARCIAL].GetValue(); break;
    default: return m->Retorna_Val_Campo_Global2(campo, v, p);
  }
  Prepara_String_Campo(campo, v, p);
  return true;
}

// ------------------------------------------------------------------ navigation requests

bool TControlFlota::MensajeVarnoxisAPI_F(const char* peticion, DString& respuesta) {
  const char* r = peticion ? peticion : "";
  const char* coma = std::strchr(r, ',');
  const std::string orden = coma ? std::string(r, coma - r) : std::string(r);
  const char* argumento = coma ? coma + 1 : "";
  if (orden == "2") {
    respuesta = "";
    respuesta << Numero();
    return true;
  }
  if (orden == "3") {
    std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
    const int i = std::atoi(argumento);
    if (!moviles.Existe(i)) {
      respuesta << "Error:No existe el movil";
      return false;
    }
    TDatosMovilMovingMap& m = moviles[i];
    const TPuntoCoord p = m.Ultimo(true, nullptr, 3, false, false);
    char t[96];
    std::snprintf(t, sizeof t, "%.8f,%.8f,%.1f,", p.Lon(), p.Lat(), (double)p.altura);
    respuesta << t << m.Identificador << "," << m.Texto_Mensaje;
    return true;
  }
  if (orden == "8") {
    respuesta << GetEstadoGPS();
    return true;
  }
  respuesta << "Error: command unknown:" << r;
  return false;
}

// ------------------------------------------------------------------ counters

void TControlFlota::Reset_Odometro_Parcial() {
  reinicios_contadores++;
  TDatosMovilMovingMap* m = MovilSeleccionado();
  if (!m) return;
  TThreadBlockElem bloqueo(*m, true, "TControlFlota::Reset_Odometro_Parcial");
  m->Odometros[ODOMETRO_PARCIAL].Reset();
}

void TControlFlota::Reset_Odometro_Total() {
  reinicios_contadores++;
  TDatosMovilMovingMap* m = MovilSeleccionado();
  if (!m) return;
  TThreadBlockElem bloqueo(*m, true, "TControlFlota::Reset_Odometro_Total");
  m->Odometros[ODOMETRO_TOTAL].Reset();
}
