// The mobile's model and lifecycle: construction with its ring of eight blank points and its
// odometers, activation, the recording-track switches and sections, the last fix.
#include "MotorVarno/movingmap/MovingMap.h"

#include <cmath>
#include <cstring>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/elementos/datos_extra_campos.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vista/IDC_coord.h"

std::atomic<bool> TDatosMovilMovingMap::Ploteo{false};
std::atomic<bool> TDatosMovilMovingMap::firstpoint{false};
bool TDatosMovilMovingMap::Modo_Control_Flota = false;

TEnlacesModeloMovil& Enlaces_Modelo_Movil() {
  static TEnlacesModeloMovil enlaces;
  return enlaces;
}

TEnlacesMovilDocumento& Enlaces_Movil_Documento() {
  static TEnlacesMovilDocumento enlaces;
  return enlaces;
}

TEnlacesVocesNavegacion& Enlaces_Voces_Navegacion() {
  static TEnlacesVocesNavegacion enlaces;
  return enlaces;
}

// ------------------------------------------------------------------ stop statistics

void TStatsPuntoParado::Anyade(const TPuntoCoord& p, float velocidad, bool) {
  if (velocidad > Config.tiempo_real.MinSpeed_Moving.GetValor()) {
    Vacia();
    return;
  }
  auto grados = [](int32_t v) { return ((double)v + (v > 0 ? 1 : 0)) * TPuntoCoord::grados_por_unidad; };
  Suma_Lon += grados(p.lon);
  Suma_Lat += grados(p.lat);
  Num++;
}

bool TStatsPuntoParado::GetCoordsParado(TPuntoCoord& p) const {
  if (Num < 10) return false;
  p.lon = TPuntoCoord::Codifica(Suma_Lon / Num);
  p.lat = TPuntoCoord::Codifica(Suma_Lat / Num);
  return true;
}

// ------------------------------------------------------------------ terrain cut

TDatosTransDEM::~TDatosTransDEM() { delete Ruta_Corte; }

void TDatosTransDEM::Reset() {
  Ruta_Corte = nullptr;
  Planeo_Valido = Recalcular = false;
}

// ------------------------------------------------------------------ construction

TDatosMovilMovingMap::TDatosMovilMovingMap(TDatos_Varnoxis* documento, TElementoGPS* padre)
    : TElementoGPS(TIPO_OBJ_MOVIL, padre), Puntos_Recientes_Propio(new TVolGPS(nullptr)), Puntos_Recientes(*Puntos_Recientes_Propio), Posicion_Geocode(new TGeoCode), Documento(documento) {
  for (int i = 0; i < 8; i++) Puntos_Recientes.Anyade_Punto(*new TPuntVol(&Puntos_Recientes), -1, false);
  Hora_Inicio_Parada.Set_Ahora();
  for (int k = 0; k < TOdometros::NUM; k++) Odometros[k].Init((ETiposOdometro)k, true);
  Promediador.Init();
  Calcula_Aceleraciones = Modo_Uso_Aire();
}

TDatosMovilMovingMap::~TDatosMovilMovingMap() {
  if (TControlFlota* f = Flota()) f->Olvida_Props_Movil(this);
  for (int k = 0; k < TOdometros::NUM; k++) Odometros[k].Guarda(false);
  // The points recorded since the last once-a-minute save would otherwise be lost.
  if (Tipo_Movil == 0 && track && track->track_vivo && track->movil == this && track->NumeroPuntos() > 0 &&
      track->nombre.strlen() &&
      (track->ultimo_guardado.Es_NULL() ||
       (*track)[track->NumeroPuntos() - 1].tiempo.segs > track->ultimo_guardado.Segs1970() + 0.001))
    Guarda_Track_Grabacion();
  delete home;
  if (Objeto_3D && Enlaces_Modelo_Movil().borra) Enlaces_Modelo_Movil().borra(Objeto_3D);
  delete destino;
  delete Track_Tramo_Extra;
  delete Posicion_Geocode;
  delete Imagen_Movil;
  delete Extra;
  puerto = -1;
}

TDatosMovilMovingMapPlayTrack::TDatosMovilMovingMapPlayTrack(TDatos_Varnoxis* documento, TElementoGPS* padre,
                                                             TElementoGPS* animado)
    : TDatosMovilMovingMap(documento, padre), animado(animado) {
  Tipo_Movil = MOVINGMAP_REPLAY_TRACK;
  Activo = true;
  // Not a recording track: a replay never records (the track replayed, for its holders).
  track = dynamic_cast<TVolGPS*>(animado);
}

void TDatosMovilMovingMapPlayTrack::Nom__Elemento(DString& texto) {
  texto = "";
  if (auto* t = dynamic_cast<TTrackRutaBase*>(animado)) {
    if (!t->GetPilotName(texto) || !texto.strlen()) texto = t->nombre.nom_fitx_ext();
  }
  if (!texto.strlen()) texto = "Animation";
}

// ------------------------------------------------------------------ element answers

bool TDatosMovilMovingMap::Busca_Elemento_GPS(const TElementoGPS& e) const {
  return &e == this || (home && &e == home) || (destino && &e == destino);
}

bool TDatosMovilMovingMap::Incre_Extremos(TRectCoord& r) {
  if (!Activo || !Posicion_Ok()) return false;
  const TPuntoCoord p = Ultima_Posicion();
  if (!p.Rellenado()) return false;
  r.Incrementa(p, 0, true);
  return true;
}

namespace {
bool Icono_3D(const DString& nombre, TStringNomFitx& fichero) {
  TStringNomFitx simbolos;
  simbolos.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols");
  fichero.Set_Path_y_Fitx(simbolos.c_str(), nombre.c_str());
  if (TFitxUtils::Verifica_Existencia_Archivo(fichero.c_str())) return true;
  DString hallado;
  if (!TIteradorFitx::Busca_Archivo_Carpetas(simbolos.c_str(), nombre.c_str(), hallado)) return false;
  fichero = TStringNomFitx(hallado.c_str());
  return true;
}
}  // namespace

bool TDatosMovilMovingMap::GetIconName_3D(TStringNomFitx& fichero) {
  const DString nombre = Tipo_Movil == MOVINGMAP_REPLAY_TRACK ? Config.tiempo_real.Nom_3DIcon_MovingMap_Anim.Get()
                                                              : Config.tiempo_real.Nom_3DIcon_MovingMap.Get();
  return Icono_3D(nombre, fichero);
}

bool TDatosMovilMovingMapPlayTrack::GetIconName_3D(TStringNomFitx& fichero) {
  if (auto* t = dynamic_cast<TVolGPS*>(animado))
    if (t->icono_3d.strlen() && Icono_3D(t->icono_3d, fichero)) return true;
  return TDatosMovilMovingMap::GetIconName_3D(fichero);
}

// ------------------------------------------------------------------ activation

void TDatosMovilMovingMap::Activate(int p, TVolGPS* t) {
  track = nullptr;
  puerto = p;
  Velocidad = Rumbo = 0;
  for (float& r : Radio_Giro) r = 0;
  Aceleracion_Longitudinal = Aceleracion_Lateral = 0;
  Viento_Direccion = Viento_Velocidad = 0;
  Rumbo_Sensor = -1;
  Activo = true;
  Calcula_Aceleraciones = Modo_Uso_Aire();
  if (t) Configura_Vuelo_Moving_Map(t);
}

void TDatosMovilMovingMap::Desactivate(IDCcoord*) {
  Activo = false;
  Hora_Movimiento = TTempsUTC();
  std::lock_guard<std::mutex> g(cerrojo_ultimo);
  Ultimo_Fix.estado = 0;
}

// ------------------------------------------------------------------ track plotting

bool TDatosMovilMovingMap::Gravar_Track_MovingMap() const {
  return Config.tiempo_real.Modo_Intervalo_Grabacion.Get() != 3 && Ploteo.load();
}

bool TDatosMovilMovingMap::Grabando() const {
  return Tipo_Movil == 0 && track && Gravar_Track_MovingMap();
}

void TDatosMovilMovingMap::Configura_Vuelo_Moving_Map(TVolGPS* t) {
  if (Tipo_Movil == MOVINGMAP_REPLAY_TRACK) return;
  track = t;
  if (!t) return;
  t->color_vol = Config.tiempo_real.ColorInicial__Movingmap.GetColor();
  t->nombre = t->Get_Nom_Guardar_Como();
  t->flags &= (uint8_t)~FLAG_ELEM_GUARDAR_COMO;
  if (EsPrimario())
    t->flags |= 0x02;
  else
    t->flags &= (uint8_t)~0x02;
  t->track_vivo = true;
  t->movil = this;
  t->tipo_movil = (TTipoMovingMap)Tipo_Movil;
  Nuevo_Tramo = true;
}

void TDatosMovilMovingMap::Activa_Ploteo(TVolGPS* t) {
  if (track) {
    TPuntVol p = UltimoV();
    if (!Ploteo.load()) p.flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
    TThreadBlockElem w(*track, true, "MMap:Activa_Ploteo");
    track->Anyade_Punto_cp(p, -1, true);
  }
  Configura_Vuelo_Moving_Map(t);
  Ploteo = true;
}

void TDatosMovilMovingMap::Activa_Desactiva_Ploteo() {
  if (!track) return;
  auto* p = new TPuntVol(track, UltimoV());
  if (Ploteo.load()) {
    p->flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
    p->Tramo().color = TColoresIG::Siguiente_Color_Predeterminado_NoW();
  }
  track->Anyade_Punt(*p, false, true);
}

void TDatosMovilMovingMap::Cambia_Ploteo() {
  if (!track || track->NumeroPuntos() == 0) return;
  TThreadBlockElem w(*track, true, "MMap:Cambia_Ploteo");
  track->Crea_Nuevo_Tramo(track->NumeroPuntos() - 1);
}

TVolGPS* TDatosMovilMovingMap::Eliminando_Tramo(int punto) {
  if (!track) return nullptr;
  const int n = track->NumeroPuntos();
  if (punto < 0 || punto >= n) return track;
  // Removing the section being recorded: recording goes on in a new one.
  if (track->Punto_Inicio_Tramo(punto) == track->Punto_Inicio_Tramo(n - 1)) Cambia_Ploteo();
  TThreadBlockElem w(*track, true, "Eliminando_Tramo");
  track->Elimina_Tramo(punto);
  return track;
}

TVolGPS* TDatosMovilMovingMap::Elimina_Ultimo_Tramo() {
  if (!track) return nullptr;
  return Eliminando_Tramo(track->NumeroPuntos() - 1);
}

namespace {

// The record of the section holding the track's last point, made when missing; s is its
// first point. Called under the track's write lock.
TDatosTramoTrack& Tramo_Actual_Movil(TVolGPS& t, int& s) {
  s = t.Punto_Inicio_Tramo(t.NumeroPuntos() - 1);
  TPuntVol& p = t.puntos[s];
  if (!p.tramo) {
    p.Tramo();
    Olvida_Tramos_Pintar(&t.Cache_Pintar());  // a new section start
  }
  return *p.tramo;
}

}  // namespace

void TDatosMovilMovingMap::Incre_Grosor_Tramo() {
  if (!track || track->NumeroPuntos() == 0) return;
  TThreadBlockElem w(*track, true, "MMap:Incre_Grosor_Tramo");
  int s;
  TDatosTramoTrack& t = Tramo_Actual_Movil(*track, s);
  int ancho = t.ancho_pixels < 0 ? 1 : t.ancho_pixels + 1;
  if (ancho > 10) ancho = 1;
  t.ancho_pixels = (int16_t)ancho;
  track->ultimo_punto_pintado = s;
}

void TDatosMovilMovingMap::Incre_Color_Tramo() {
  if (!track || track->NumeroPuntos() == 0) return;
  TThreadBlockElem w(*track, true, "MMap:Incre_Color_Tramo");
  int s;
  TDatosTramoTrack& t = Tramo_Actual_Movil(*track, s);
  t.color = TColoresIG::Siguiente_Color_Predeterminado();
  if (s == 0) track->color_vol = t.color;
  track->ultimo_punto_pintado = s;
}

TVolGPS* TDatosMovilMovingMap::Click_Command_MovingMap_Grabar_Tramo_Extra(const char*) {
  TThreadBlockElem bloqueo(*this, true, "MMap:Tramo_Extra");
  if (Track_Tramo_Extra) {
    TVolGPS* t = Track_Tramo_Extra;
    Track_Tramo_Extra = nullptr;
    return t;
  }
  auto* t = new TVolGPS(this);
  t->estilo_linea = 2;
  t->ancho_linea = -1;
  if (track) {
    t->estilo_linea = track->estilo_linea + 2;
    if (track->ancho_linea > 0) t->ancho_linea = track->ancho_linea * 2;
    t->color_vol = track->color_vol;
  }
  {
    TThreadBlockElem w(*t, true, "MMap:Tramo_Extra-2");
    t->Anyade_Punto_cp(UltimoV(), -1, true);
  }
  Track_Tramo_Extra = t;
  return nullptr;
}

// ------------------------------------------------------------------ last fix and points

TPuntVol TDatosMovilMovingMap::UltimoV() const {
  TThreadBlockElem r(Puntos_Recientes, false, "MMap:UltimoV");
  const int n = Puntos_Recientes.NumeroPuntos();
  return n > 0 ? Puntos_Recientes[n - 1] : TPuntVol();
}

TPuntoCoord TDatosMovilMovingMap::Ultima_Posicion() const {
  TThreadBlockElem r(Puntos_Recientes, false, "MMap:Ultimo");
  const int n = Puntos_Recientes.NumeroPuntos();
  return n > 0 ? Puntos_Recientes[n - 1].coord : TPuntoCoord();
}

float TDatosMovilMovingMap::Calcula_Velocidad_Aire() const {
  const TPuntVol p = UltimoV();
  return p.velocidad_aire > -1 ? p.velocidad_aire : -1;
}

TPuntoCoord TDatosMovilMovingMap::CoordParadoMedio() const {
  TPuntoCoord p = Ultima_Posicion();
  Stats_Parado.GetCoordsParado(p);
  return p;
}

bool TDatosMovilMovingMap::Ultimo(TDatosGPSActual& fix) const {
  std::lock_guard<std::mutex> g(cerrojo_ultimo);
  if (!hay_ultimo) return false;
  fix = Ultimo_Fix;
  return true;
}

void TDatosMovilMovingMap::Pon_Ultimo_Fix(const TDatosGPSActual& fix) {
  std::lock_guard<std::mutex> g(cerrojo_ultimo);
  Ultimo_Fix = fix;
  hay_ultimo = true;
}

void TDatosMovilMovingMap::Pon_Hora_Ultimo_Fix(const TTempsUTC& t) {
  std::lock_guard<std::mutex> g(cerrojo_ultimo);
  Ultimo_Fix.tiempo = t;
  hay_ultimo = true;
}

void TDatosMovilMovingMap::Registra(const TDatosGPSActual& fix_dado) {
  TThreadBlockElem bloqueo(*this, true, "TDatosMovilMovingMap::Registra");
  TDatosGPSActual fix = fix_dado;
  std::lock_guard<std::mutex> g(cerrojo_ultimo);
  // A receiver reports one instant in several sentences (a GGA without speed, an RMC without
  // altitude): a fix of the same time keeps what the earlier one gave and it lacks.
  if (hay_ultimo && fix.tiempo_valido && Ultimo_Fix.tiempo_valido &&
      std::fabs(fix.tiempo.Segs1970() - Ultimo_Fix.tiempo.Segs1970()) < 0.001) {
    if (fix.velocidad < 0) fix.velocidad = Ultimo_Fix.velocidad;
    if (fix.rumbo < 0) fix.rumbo = Ultimo_Fix.rumbo;
    if (fix.satelites < 0) fix.satelites = Ultimo_Fix.satelites;
    if (fix.posicion.altura <= -9999 && Ultimo_Fix.tiene_posicion) fix.posicion.altura = Ultimo_Fix.posicion.altura;
  }
  if (hay_ultimo && Ultimo_Fix.tiene_posicion && fix.tiene_posicion) {
    const double d = Distancia(Ultimo_Fix.posicion, fix.posicion, DIST_CIRCULO_MAXIMO);
    // A jump of a bad fix is not travelled.
    if (d > 0 && d < 1e6) {
      Odometros[ODOMETRO_TOTAL].Valor += (float)d;
      Odometros[ODOMETRO_PARCIAL].Valor += (float)d;
    }
  }
  Ultimo_Fix = fix;
  hay_ultimo = true;
  // The heading and speed the fields and the icon show.
  if (fix.rumbo >= 0) Rumbo = fix.rumbo;
  if (fix.velocidad >= 0) Velocidad = fix.velocidad;
  registrados++;
}

void TDatosMovilMovingMap::GetOdoData(ETiposOdometro tipo, float& valor, bool& descontando) const {
  TThreadBlockElem r(*this, false, "MMap:GetOdoData");
  valor = Odometros[tipo].Valor;
  descontando = Odometros[tipo].Descontando;
}

void TDatosMovilMovingMap::SetOdoData(ETiposOdometro tipo, float valor, bool descontando) {
  TThreadBlockElem w(*this, true, "MMap:SetOdoData");
  Odometros[tipo].Valor = valor;
  Odometros[tipo].Descontando = descontando;
}

// ------------------------------------------------------------------ waypoints

TBaliza& TDatosMovilMovingMap::Destino_Seguir() {
  if (!destino) {
    destino = new TBaliza(this);
    destino->SetSubString(TBaliza::TXT_NOMBRE, nombre.c_str());
  }
  TDatosGPSActual fix;
  if (Ultimo(fix) && fix.tiene_posicion) destino->posicion = fix.posicion;
  return *destino;
}

void TDatosMovilMovingMap::Set_Home(TBaliza* w) {
  if (w == home) return;
  delete home;
  home = w;
  if (home) home->Set_Padre(this);
}

