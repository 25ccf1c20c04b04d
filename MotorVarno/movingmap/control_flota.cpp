#include "MotorVarno/movingmap/control_flota.h"

#include <cmath>
#include <cstdlib>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vista/IDC_coord.h"

// ------------------------------------------------------------------ fleet

TEnlacesFlotaTiempoReal& Enlaces_Flota_TiempoReal() {
  static TEnlacesFlotaTiempoReal enlaces;
  return enlaces;
}

bool TControlFlota::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  TDatosGPSActual fix;
  if (!seleccionado) return false;
  // The odometers move with each live fix.
  TThreadBlockElem bloqueo(*seleccionado, false, "TControlFlota::Retorna_Val_Campo_Global2");
  if (!seleccionado->Ultimo(fix)) return false;
  v.texto = "";
  v.numero = 0;
  v.unidad = 0;
  switch (campo) {
    case 21:
      if (fix.velocidad < 0) return false;
      v.numero = fix.velocidad;
      break;
    case 22:
      if (fix.rumbo < 0) return false;
      v.numero = fix.rumbo;
      break;
    case 62:
      if (!fix.hay_velocidad_vertical) return false;
      v.numero = fix.velocidad_vertical;
      break;
    case 49:
      // The satellite view reads the text itself.
      v.texto = fix.vista_satelites;
      v.numero = fix.satelites;
      return true;
    case 313:
      // Bearing to the navigation target, radians clockwise from north.
      if (!seleccionado->objetivo || !fix.tiene_posicion) return false;
      v.numero = Demora_Coords(fix.posicion, seleccionado->objetivo->posicion, false);
      break;
    case 64: v.numero = seleccionado->Odometros[ODOMETRO_TOTAL].GetValue(); break;
    case 65: v.numero = seleccionado->Odometros[ODOMETRO_PARCIAL].GetValue(); break;
    default: return false;
  }
  Prepara_String_Campo(campo, v, p);
  return true;
}

TControlFlota::TControlFlota(TElementoGPS* padre, TDatos_Varnoxis* documento)
    : TElementoGPS(TIPO_OBJ_CONTROL_FLOTA, padre), documento(documento) {
  nombre = "Moving map";
}

TControlFlota::~TControlFlota() {
  Cierra_Puerto(-1, false);
  seleccionado = virtual_partner = nullptr;
  moviles.Vacia(true);
}

bool TControlFlota::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i) && moviles[i].Busca_Elemento_GPS(e)) return true;
  return false;
}

bool TControlFlota::Incre_Extremos(TRectCoord& r) {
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
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i)) lista.Anyade(moviles[i]);
  return lista.Numero();
}

bool TControlFlota::EsActivo() const {
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i) && !dynamic_cast<const TDatosMovilMovingMapPlayTrack*>(&moviles[i])) return true;
  return false;
}

bool TControlFlota::EsActivo(int puerto) const {
  if (Thread_Puerto(puerto)) return true;
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i) && !dynamic_cast<const TDatosMovilMovingMapPlayTrack*>(&moviles[i]) &&
        moviles[i].puerto == puerto)
      return true;
  return false;
}

bool TControlFlota::EsActivoSim() const {
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i) && dynamic_cast<const TDatosMovilMovingMapPlayTrack*>(&moviles[i])) return true;
  return false;
}

TDatosMovilMovingMap* TControlFlota::Movil_Grabando(const TVolGPS* t) {
  for (int i = 0; t && i < moviles.Numero(); i++)
    if (moviles.Existe(i) && moviles[i].track == t && !dynamic_cast<TDatosMovilMovingMapPlayTrack*>(&moviles[i]))
      return &moviles[i];
  return nullptr;
}

bool TControlFlota::Activate(int puerto, TEventoDatos* sink, TVolGPS* track) {
  if (EsActivo(puerto)) return true;
  {
    std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
    TDatosMovilMovingMap* m = new TDatosMovilMovingMap(documento, this);
    m->sink = sink;
    // The port's own receiver records into a track of the document named for today, made
    // here on the main thread before its reader starts.
    if (!track && puerto >= 0 && documento && !Config.AskMovingMapTrackName.Get() && Enlaces_Movil_Documento().crea_track) {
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
  const TEnlacesFlotaTiempoReal& e = Enlaces_Flota_TiempoReal();
  if ((puerto == 0 || puerto == 1) && e.crea) {
    TThreadTiempoReal*& t = puerto == 0 ? Thread_Puerto0 : Thread_Puerto1;
    t = e.crea(puerto, *this, sink);
  }
  return true;
}

void TControlFlota::Cierra_Puerto(int puerto, bool sin_desconectar) {
  if (puerto < 0) {
    for (int p = 0; p < 3; p++) Cierra_Puerto(p, sin_desconectar);
    return;
  }
  if (puerto != 0 && puerto != 1) return;
  TThreadTiempoReal*& t = puerto == 0 ? Thread_Puerto0 : Thread_Puerto1;
  TThreadTiempoReal* parar = t;
  t = nullptr;
  // Never under the list's lock: the reader may be waiting for it with a fix.
  if (parar && Enlaces_Flota_TiempoReal().para) Enlaces_Flota_TiempoReal().para(parar, sin_desconectar);
}

bool TControlFlota::AnyadePuntos(int puerto, TDatosGPSActual& fix) {
  if (!fix.tiene_posicion) return false;
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  TDatosMovilMovingMap* m = nullptr;
  for (int i = 0; i < moviles.Numero() && !m; i++)
    if (moviles.Existe(i) && moviles[i].puerto == puerto && !dynamic_cast<TDatosMovilMovingMapPlayTrack*>(&moviles[i]) &&
        moviles[i].Identificador == fix.identidad)
      m = &moviles[i];
  if (!m) {
    m = new TDatosMovilMovingMap(documento, this);
    m->Identificador = fix.identidad;
    m->nombre = fix.identidad.c_str();
    m->Activate(puerto, nullptr);
    moviles.Anyade(*m);
  }
  return m->Anyade(true, fix);
}

void TControlFlota::NuevoEstadoGPS(int, const TDatosGPSActual& estado) {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  estado_gps = estado;
}

TDatosGPSActual TControlFlota::Estado_GPS() const {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  return estado_gps;
}

void TControlFlota::Reset_Odometro_Parcial() {
  reinicios_contadores++;
  if (!seleccionado) return;
  TThreadBlockElem bloqueo(*seleccionado, true, "TControlFlota::Reset_Odometro_Parcial");
  seleccionado->Odometros[ODOMETRO_PARCIAL].Reset();
}

void TControlFlota::Reset_Odometro_Total() {
  reinicios_contadores++;
  if (!seleccionado) return;
  TThreadBlockElem bloqueo(*seleccionado, true, "TControlFlota::Reset_Odometro_Total");
  seleccionado->Odometros[ODOMETRO_TOTAL].Reset();
}

void TControlFlota::Elimina(int i) {
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  TDatosMovilMovingMap* m = &moviles[i];
  if (seleccionado == m) seleccionado = nullptr;
  if (virtual_partner == m) virtual_partner = nullptr;
  moviles.Elimina(i);
}

void TControlFlota::Desactivate(int puerto, IDCcoord*) {
  // The live input without a port (-1) has no reader; the ports' readers keep running.
  if (puerto >= 0) Cierra_Puerto(puerto, false);
  for (int i = moviles.Numero() - 1; i >= 0; i--)
    if (moviles.Existe(i) && !dynamic_cast<TDatosMovilMovingMapPlayTrack*>(&moviles[i]) && moviles[i].puerto == puerto)
      Elimina(i);
}

void TControlFlota::Desactivate(TDatosMovilMovingMap* m) {
  // A live mobile's reader stops before its mobile goes.
  for (int i = moviles.Numero() - 1; m && i >= 0; i--)
    if (moviles.Existe(i) && &moviles[i] == m && !dynamic_cast<TDatosMovilMovingMapPlayTrack*>(m)) Cierra_Puerto(m->puerto, false);
  for (int i = moviles.Numero() - 1; i >= 0; i--)
    if (moviles.Existe(i) && &moviles[i] == m) {
      if (navegacion && m->Busca_Elemento_GPS(*navegacion)) navegacion = nullptr;
      Elimina(i);
    }
}

TDatosMovilMovingMap* TControlFlota::Ini_Simulador_1(TElementoGPS* track) {
  Fin_Simulador();
  return Ini_Simulador_n(track, true);
}

TDatosMovilMovingMap* TControlFlota::Ini_Simulador_n(TElementoGPS* track, bool seleccionar) {
  if (!track) return nullptr;
  TDatosMovilMovingMapPlayTrack* m = new TDatosMovilMovingMapPlayTrack(documento, this, track);
  m->nombre = track->nombre.nom_fitx_ext().c_str();
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  moviles.Anyade(*m);
  if (seleccionar || !seleccionado) seleccionado = m;
  return m;
}

void TControlFlota::Fin_Simulador() {
  for (int i = moviles.Numero() - 1; i >= 0; i--)
    if (moviles.Existe(i) && dynamic_cast<TDatosMovilMovingMapPlayTrack*>(&moviles[i])) Elimina(i);
}

void TControlFlota::Ini_Navegacion(TElementoGPS* track, int, bool) {
  navegacion = track;
  if (track) reinicios_navegacion++;
}

TBaliza* TControlFlota::Busca_Proximidad(const TPuntoCoord& p, float, float, float& distancia) {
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

int TControlFlota::Localiza_Movil(IDCcoord& dc, int tolerancia, const TPointIG& p) {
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
  for (int i = 0; i < moviles.Numero(); i++)
    if (moviles.Existe(i) && &moviles[i] != seleccionado) moviles[i].Pinta_Elemento(dc, nullptr, nullptr);
  if (seleccionado) seleccionado->Pinta_Elemento(dc, nullptr, nullptr);
}

namespace {
bool Dentro_De(const TElementoGPS* x, const TElementoGPS& e) {
  for (const TElementoGPS* p = x; p; p = p->Padre())
    if (p == &e) return true;
  return false;
}
}  // namespace

void TControlFlota::Cancela_Referencias_A(const TElementoGPS& e) {
  if (Dentro_De(navegacion, e)) navegacion = nullptr;
  for (int i = 0; i < moviles.Numero(); i++) {
    if (!moviles.Existe(i)) continue;
    TDatosMovilMovingMap& m = moviles[i];
    if (Dentro_De(m.track, e)) m.track = nullptr;
    if (Dentro_De(m.objetivo, e)) m.objetivo = nullptr;
    if (auto* p = dynamic_cast<TDatosMovilMovingMapPlayTrack*>(&m))
      if (Dentro_De(p->animado, e)) p->animado = nullptr;
  }
}
