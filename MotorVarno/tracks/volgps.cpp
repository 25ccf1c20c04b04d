// The track element: life, children, the four ways of adding points, header, extent,
// signature state, naming and the colouring choices; track value categories.
#include "MotorVarno/tracks/volgps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "ModulosComunes/config/textos_lengua.h"
#include "MotorVarno/config/ajustes_defecto.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/firma_Varnoxis_IGC.h"
#include "MotorVarno/tracks/volgps_menus.h"
#include "Proyecciones/proyeccion_virtual.h"

// ---------------------------------------------------------------- track

namespace {
// The signature text of a flight the system signs, until its next signed save.
const char* const kFirmaPendiente = "G___";

// One character for 0 to 35: the digits, then "A" to "Z".
char Caracter_IGC(int n) {
  // So 7 gives '7', 12 gives 'C' and 35 gives 'Z'; anything outside 0 to 35 gives '_'.
  if (n >= 0 && n <= 9) return (char)('0' + n);
  if (n >= 10 && n <= 35) return (char)('A' + n - 10);
  return '_';
}
}  // namespace

// ---------------------------------------------------------------- life

void tagABERRACION::Limpia(int i) {
  // -1 marks the slot as holding no measurement, since 0 is a possible speed.
  velocidad[i] = -1;
  tiempo[i] = -1;
  aceleracion[i] = -1;
  posicion[i] = TPuntoCoord();
}

void tagABERRACION::Inicia() {
  indice_antiguo = indice_nuevo = -1;
  lista = false;
  velocidad_actual = -1;
  velocidad_maxima = 0;
  for (int i = 0; i < NUM; i++) Limpia(i);
}

// By distance, 0 to 0 is empty, and so is 500 to 200 until Normalizate swaps its ends. By time
// only the start is looked at: below 1 it counts as not set.
bool TIntervalSubtrack::Es_NULL() const {
  if (por_distancia) return distancia_inicio < 0 || distancia_inicio >= distancia_fin;
  return inicio < 1;
}

// Orders the pair of the base in use and leaves the other pair alone: by distance, 500 to 200
// becomes 200 to 500.
void TIntervalSubtrack::Normalizate() {
  // The time base leaves its ends as they are; a reversed pair would mark nothing.
  if (!por_distancia) {
    if (inicio > fin) std::swap(inicio, fin);
    return;
  }
  if (distancia_inicio > distancia_fin) std::swap(distancia_inicio, distancia_fin);
}

// Null when e is null or an element of another kind, so callers can use it as a type test.
TVolGPS* Como_Track(TElementoGPS* e) { return dynamic_cast<TVolGPS*>(e); }

// The field set, the segment list and the paint cache are created here and held through plain
// pointers; the destructor has to release each of them.
TVolGPS::TVolGPS(TElementoGPS* padre) : TTrackRutaBase(TIPO_OBJ_TRACK, padre) {
  flags &= (uint8_t)~FLAG_ELEM_GUARDAR_COMO;
  color_vol = TColoresIG::Siguiente_Color_Predeterminado_NoW();
  masa = Config.defecto.Masa_Objeto.Get();
  campos_punt = new TCamposPuntVol;
  tramos = Crea_Lista_Tramos(*this);
  categorias.Anyade(TCategoria(401));
  categorias.Anyade(TCategoria(402));
  categorias.Anyade(TCategoria(403));
  Init_Cache_Aberracion();
  cache_pintar = Crea_Cache_Pintar();
}

TVolGPS::~TVolGPS() {
  Borra_Lista_Tramos(tramos);
  tramos = nullptr;
  Borra_Polar(polar);
  polar = nullptr;
  delete campos_punt;
  campos_punt = nullptr;
  Libera_IGC();
  Suelta_Puntos();
  Borra_Cache_Pintar(cache_pintar);
}

// Empties the list according to who owns the points. Borrowed points (puntos_ajenos) are taken out
// without being deleted, from the last to the first so that the indices still to visit do not
// move. The track's own points first give up their values and are then deleted with the list.
void TVolGPS::Suelta_Puntos() {
  if (puntos_ajenos && !puntos.Plano())
    for (int i = puntos.Numero() - 1; i >= 0; i--) puntos.Elimina_sinDelete(i);
  if (!puntos_ajenos) TPuntVol::Suelta_Valores_Todos(puntos);
  puntos.Vacia(!puntos_ajenos);
}

void TVolGPS::SetValoresDefecto() {
  despegue = Config.defecto.Defecto_Nombre_Despegue.Get();
  piloto = Config.defecto.Defecto_Nombre_Piloto.Get();
  tipo_planeador = Config.defecto.Defecto_Glider_Type.Get();
  id_planeador = Config.defecto.Default_glider_id.Get();
  clase_competicion = Config.defecto.Default_competition_class.Get();
  id_competicion = Config.defecto.Default_competition_id.Get();
}

void TVolGPS::Vacia() {
  {
    TThreadBlockElem bloqueo(*this, true, "TVolGPS::Vacia ");
    Suelta_Puntos();
  }
  nombre_corto = "";
  descripcion = "";
  TElementoGPS::Vacia();
}

bool TVolGPS::UnLoad() {
  if (track_vivo) {
    // The setting is stored as its negative magnitude: 120 becomes -120, and -120 stays -120, so
    // unloading a second live track does not turn the sign back.
    float t = Config.tracks.AppendPreviousTrackTime.Get();
    Config.tracks.AppendPreviousTrackTime = -std::fabs(t);
  }
  // On success the element model has deleted this track: nothing of it may be touched.
  if (DeleteElement(this, 1)) return true;
  // The deletion did not go through and the track stays loaded, so it is shown again.
  flags |= FLAG_ELEM_VISIBLE;
  return false;
}

// Copies the header and the points from primero to ultimo, both included. The points are new
// objects with this track as parent, and campos_punt is copied by value, so the two tracks share
// neither. The source must be another track: this one's points are released before the copying
// starts.
void TVolGPS::Copia_Vuelo(const TVolGPS& o, int primero, int ultimo) {
  nombre = o.nombre;
  nombre_corto = o.nombre_corto;
  piloto = o.piloto;
  piloto2 = o.piloto2;
  icono = o.icono;
  icono_3d = o.icono_3d;
  texto_reserva1 = o.texto_reserva1;
  color_vol = o.color_vol;
  flag_reserva1 = o.flag_reserva1;
  dif_hora_local = o.dif_hora_local;
  hora_local_propia = o.hora_local_propia;
  despegue = o.despegue;
  aterrizaje = o.aterrizaje;
  num_vuelo_libro = o.num_vuelo_libro;
  tiempo_libro = o.tiempo_libro;
  libro_alternativo = o.libro_alternativo;
  copiloto = o.copiloto;
  num_alternativo_libro = o.num_alternativo_libro;
  descripcion = o.descripcion;
  modelo_gps = o.modelo_gps;
  id_logger = o.id_logger;
  serie_gps = o.serie_gps;
  sensor_presion = o.sensor_presion;
  tipo_planeador = o.tipo_planeador;
  id_planeador = o.id_planeador;
  id_competicion = o.id_competicion;
  clase_competicion = o.clase_competicion;
  masa = o.masa;
  factor_arrastre = o.factor_arrastre;
  desplazado_fechado = o.desplazado_fechado;
  vuelo_sin_track = o.vuelo_sin_track;
  inicio_guardado = o.inicio_guardado;
  inicio_vivo = o.inicio_vivo;
  duracion_guardada = o.duracion_guardada;
  int_reserva1 = o.int_reserva1;
  datos_igc = o.datos_igc;
  nombre_polar = o.nombre_polar;
  email = o.email;
  id_usuario = o.id_usuario;
  *campos_punt = *o.campos_punt;
  texto_reserva2 = o.texto_reserva2;
  ancho_linea = o.ancho_linea;
  ancho_metros = o.ancho_metros;
  int_reserva2 = o.int_reserva2;
  categorias = o.categorias;
  vario_max_guardado = o.vario_max_guardado;
  vario_min_guardado = o.vario_min_guardado;
  altura_min_guardada = o.altura_min_guardada;
  altura_max_guardada = o.altura_max_guardada;
  distancia_recta_guardada = o.distancia_recta_guardada;
  valor_a_guardado = o.valor_a_guardado;
  valor_c_guardado = o.valor_c_guardado;
  valor_d_guardado = o.valor_d_guardado;
  energia_guardada = o.energia_guardada;
  mantiene_distancias = o.mantiene_distancias;
  valor_e_guardado = o.valor_e_guardado;
  estilo_linea = o.estilo_linea;
  int_reserva3 = o.int_reserva3;
  nombre_gps = o.nombre_gps;
  ozi_tipo = o.ozi_tipo;
  ozi_relleno = o.ozi_relleno;
  ozi_color_relleno = o.ozi_color_relleno;
  // Signature state travels with the copy.
  vuelo_firmado = o.vuelo_firmado;
  firma_propia = o.firma_propia;
  firma_ajena = o.firma_ajena;
  firma_ajena_fichero = o.firma_ajena_fichero;
  firma_ajena_tam = o.firma_ajena_tam;
  firma_ajena_fecha = o.firma_ajena_fecha;
  texto_firma = o.texto_firma;
  {
    TThreadBlockElem bloqueo(*this, true, "TVolGPS::Copia_Vuelo ");
    Suelta_Puntos();
    // Cleared only after Suelta_Puntos, which reads it to decide whether the old points may be
    // deleted. The copies that follow belong to this track.
    puntos_ajenos = false;
    // The range is clamped to the source: for 10 points, -5 to 99 copies 0 to 9. A first index
    // beyond the last copies no points.
    for (int i = std::max(primero, 0); i <= std::min(ultimo, o.puntos.Numero() - 1); i++)
      if (o.puntos.Existe(i)) puntos.Anyade(*new TPuntVol(this, o.puntos[i]));
  }
  recalcular = true;
  Recalculate(true, false);
}

// destino must have been turned into a void pointer from a TElementoGPS pointer, since it is cast
// back to exactly that type; the dynamic_cast then refuses elements that are not tracks.
bool TVolGPS::Clonate(TTipoObjetoGPS t, void* destino) const {
  if (t != TIPO || !destino) return false;
  TVolGPS* d = dynamic_cast<TVolGPS*>(static_cast<TElementoGPS*>(destino));
  if (!d) return false;
  if (d == this) return true;
  d->Copia_Vuelo(*this);
  // The modified mark follows the source, whatever the copy did to it; the destination keeps its
  // other flags.
  d->flags = (uint8_t)((d->flags & ~FLAG_ELEM_MODIFICADO) | (flags & FLAG_ELEM_MODIFICADO));
  return true;
}

// Every call recalculates the whole track. Code that adds many points should avoid it, as
// Anyade_Punt does by calling the base version directly.
void TVolGPS::TeModifique(TeModifiqueParam* param) {
  TTrackRutaBase::TeModifique(param);
  recalcular = true;
  Recalculate(true, false);
}

void TVolGPS::RecalculateTodo() {
  recalcular = true;
  Recalculate(true, false);
}

void TVolGPS::RecalculateExt() {
  if (!ext_pendientes) return;
  recalcular = true;
  Recalculate(true, true);
}

int TVolGPS::MemoriaUsada() {
  int m = 1156;
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i)) m += puntos[i].MemoriaUsada();
  return m;
}

void TVolGPS::Cambia_Datums_Todo(int desde, int hasta) { Cambia_Datums_Todo_R(desde, hasta, true); }

// With avisa false the values are only marked stale and the caller has to recalculate; with true
// TeModifique does it at once.
void TVolGPS::Cambia_Datums_Todo_R(int desde, int hasta, bool avisa) {
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i)) puntos[i].Cambia_Datums_Todo(desde, hasta);
  recalcular = true;
  if (avisa) TeModifique(nullptr);
}

// ---------------------------------------------------------------- children

TElementoGPS* TVolGPS::GetSubObjeto(int n) { return puntos.Existe(n) ? &puntos[n] : nullptr; }

TPuntoCoord* TVolGPS::CoordPtr(int n) { return puntos.Existe(n) ? &puntos[n].coord : nullptr; }

// Remembers the last index found and tries it and the next one first, so that asking for the
// points in order does not search the list each time. After a hit at 41, the next call tests 41
// and 42 before the full search.
int TVolGPS::Indice_Subobjeto(const TElementoGPS* e) const {
  if (!e || e->Tipo() != TPuntVol::TIPO) return -1;
  const TPuntVol* p = static_cast<const TPuntVol*>(e);
  // Relaxed order is enough because the index is only a hint: the address is compared before it is
  // used, and an outdated value costs just a search.
  const int pista = pista_subobjeto.load(std::memory_order_relaxed);
  for (int i = pista; i <= pista + 1; i++)
    if (puntos.Existe(i) && &puntos[i] == p) {
      pista_subobjeto.store(i, std::memory_order_relaxed);
      return i;
    }
  const int i = puntos.Busca_Numero(*p);
  if (i >= 0) pista_subobjeto.store(i, std::memory_order_relaxed);
  return i;
}

bool TVolGPS::TieneHijos() const {
  int n = Numero_Tramos() + Numero();
  if (Modo_Desarrollador() && tarea) n++;
  return n > 0;
}

int TVolGPS::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
  if (params && params->opcion[1]) {
    for (int i = 0; i < puntos.Numero(); i++)
      if (puntos.Existe(i)) lista.Anyade(puntos[i]);
    return puntos.Numero();
  }
  if (Modo_Desarrollador() && tarea) lista.Anyade(*reinterpret_cast<TElementoGPS*>(tarea));
  Anyade_Tramos_Hijos(lista);
  if (Numero_Tramos() == 0) TBalizasBase::ObtenHijos_Adv(lista, params);
  return lista.Numero();
}

bool TVolGPS::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  TThreadBlockElem bloqueo(*this, false, "TVolGPS::Busca_Elemento_GPS ");
  if (TBalizasBase::Busca_Elemento_GPS(e)) return true;
  // Addresses only: e may name an element deleted meanwhile (the document's membership check).
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    const TPuntVol& p = puntos[i];
    if (&p == &e) return true;
    if (p.contenedor && (p.contenedor == &e || p.contenedor->Contiene(&e))) return true;
    if (p.tramo && p.tramo->contenedor &&
        (p.tramo->contenedor == &e || p.tramo->contenedor->Contiene(&e)))
      return true;
  }
  return Tramos_Contiene(e);
}

void TVolGPS::Deselecciona() {
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i)) puntos[i].flags_punt.flags &= (uint16_t)~TFlagsPunt::SELECCIONADO;
}

int TVolGPS::Dragable(int tipo, int indice) const {
  if (tipo == 1 && puntos.Existe(indice)) return puntos[indice].Dragable(tipo, indice);
  if (tipo == 2) return 2;
  return 0;
}

bool TVolGPS::Aceptas_Drag(TElementoGPS& e, bool soltar) {
  // Only the drop itself is accepted, not the dragging over. The method just answers; it takes
  // nothing from e.
  if ((flags & FLAG_ELEM_SOLO_LECTURA) || !soltar) return false;
  switch (e.Tipo()) {
    case TIPO_OBJ_TRACK:
    case TIPO_OBJ_BALIZA:
    case TIPO_OBJ_BALIZAS:
    case TIPO_OBJ_FOTO:
    case TIPO_OBJ_MULTIPLE: return true;
    case TIPO_OBJ_TRAMO_TRACK: return !Modo_Uso_Aire();
    default: return false;
  }
}

// ---------------------------------------------------------------- adding points

void TVolGPS::Proyecta_Punto(int i) {
  if (proyeccion == 0 || !GestorProyecciones || !puntos.Existe(i)) return;
  vector3D v;
  // If the conversion fails, the projected position is left as it was.
  if (GestorProyecciones->Objeto(proyeccion).Coords_a_Proyeccion(TPuntoCoordE(puntos[i].coord), v, -1))
    Set_Pos_Proy(i, vector2D(v.x, v.y));
}

// The list takes this very object, not a copy. The callers here pass one made with new, and after
// a successful call they must not delete it.
int TVolGPS::Anyade_Punto(TPuntVol& punto, int pos, bool actualiza) {
  punto.Set_Padre(this);
  int i = puntos.Anyade(punto, pos);
  return Punto_Anyadido(i, actualiza);
}

// Common end of the ways that insert a single point. Without actualiza the extent, the heights and
// the recalculation are left to the caller, which suits bulk loading: with it, each point costs a
// full recalculation.
int TVolGPS::Punto_Anyadido(int i, bool actualiza) {
  Proyecta_Punto(i);
  con_track_2d = true;
  if (!actualiza) return i;
  TPuntVol& punto = puntos[i];
  punto.Incre_Extremos(extremos_vol);
  float a = punto.Altura();
  // A height of -1000 or less counts as missing for the minimum. After a first point at 500, one
  // at -2000 leaves both the maximum and the minimum at 500.
  if (puntos.Numero() < 2) {
    altura_max = a;
    if (a > -1000) altura_min = a;
  } else {
    altura_max = std::max(altura_max, a);
    if (a > -1000) altura_min = std::min(altura_min, a);
  }
  TeModifique(nullptr);
  return i;
}

int TVolGPS::Anyade_Punto_cp(const TPuntVol& punto, int pos, bool actualiza) {
  if (pos < 0 || pos >= puntos.Numero()) {
    if (pos < 0 || pos == puntos.Numero()) {
      // At the end the copy is made in the list itself: inline points stay inline. A point
      // of this track is copied out first (the list may move its points while it grows).
      if (puntos.Busca_Numero(punto) >= 0) {
        // The second call finds the copy outside the list, so this repeats only once.
        const TPuntVol copia(punto);
        return Anyade_Punto_cp(copia, pos, actualiza);
      }
      return Anyade_Punto_Ajeno(punto, actualiza);
    }
  }
  TPuntVol* p = new (std::nothrow) TPuntVol(this, punto);
  if (!p) return -1;
  return Anyade_Punto(*p, pos, actualiza);
}

// punto must not lie in this track's own list: adding the slot may move the points and leave the
// reference pointing at old memory.
int TVolGPS::Anyade_Punto_Ajeno(const TPuntVol& punto, bool actualiza) {
  TPuntVol& p = puntos.Anyade();
  p.Set_Padre(this);
  p = punto;
  return Punto_Anyadido(puntos.Numero() - 1, actualiza);
}

// Inserts a point by its time and brings the distances, joins and stopped time up to date. Returns
// -1 for a repeated point, which is then not taken over and stays with the caller.
int TVolGPS::Anyade_Punto_Temps(TPuntVol& punto, int max_hueco) {
  int n = puntos.Numero();
  int pos = -1;
  double t = punto.tiempo.segs;
  // Only a point with a time, and not later than the last one, needs a search. With the last at
  // 100 s, a point at 105 s is appended, while one at 98 s is placed by Posicion_Tiempo.
  if (n > 0 && puntos.Existe(n - 1) && t >= 1 && t < Segs_Punt(n - 1) + 0.001) {
    TTempsUTC u(punto.tiempo);
    pos = Posicion_Tiempo(u, true);
    if (pos >= 0 && puntos.Existe(pos) && Segs_Punt(pos) - t < 0.001 &&
        Distancia(puntos[pos].coord, punto.coord, DIST_CIRCULO_MAXIMO) < 2)
      return -1;
  }
  int i = Anyade_Punto(punto, pos, true);
  // Cumulative distances from the first point that lacks one before the new point.
  int k = i;
  while (k > 0 && puntos.Existe(k) && puntos[k].distancia < 0.5) k--;
  // Runs to the end because an inserted point changes every distance after it. With 0, 100 and
  // 250, a new point 40 from the first and 70 from the second gives 0, 40, 110 and 260.
  for (int j = k; j < puntos.Numero(); j++) {
    if (!puntos.Existe(j)) continue;
    // After a gap in the list there is nothing to add to, so the point keeps its distance as the
    // base for those that follow.
    if (j == 0 || !puntos.Existe(j - 1)) {
      puntos[j].distancia = j == 0 ? 0 : puntos[j].distancia;
      continue;
    }
    double d = Distancia(puntos[j - 1].coord, puntos[j].coord, DIST_CIRCULO_MAXIMO);
    // Written this way it also catches a NaN, which would otherwise spread through all the later
    // sums.
    if (!(d >= 0)) d = 0;
    puntos[j].distancia = (float)(puntos[j - 1].distancia + d);
  }
  if (puntos.Existe(puntos.Numero() - 1)) distancia_total = puntos[puntos.Numero() - 1].distancia;
  if (max_hueco > 0) {
    // An insertion changes two intervals, the one before the new point and the one after it, so
    // both joins are decided again. With max_hueco 60, points 59 s apart are joined and points 60
    // s apart are not.
    for (int j = i; j <= i + 1 && j < puntos.Numero(); j++) {
      if (j == 0 || !puntos.Existe(j) || !puntos.Existe(j - 1)) continue;
      if (Segs_Punt(j) - Segs_Punt(j - 1) < max_hueco)
        puntos[j].flags_punt.flags |= TFlagsPunt::UNIDO;
      else
        puntos[j].flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
    }
  }
  // Only appended points count: an inserted one splits an interval that may already have been
  // added.
  if (pos < 0 && i > 0 && puntos.Existe(i - 1)) {
    double dt = Segs_Punt(i) - Segs_Punt(i - 1);
    // Keeps the division below away from a zero or tiny interval. Then 5 m in 10 s is a speed of
    // 0.5, and if that is under the setting the 10 s are added to the stopped time.
    if (dt > 0.1) {
      double v = Distancia(puntos[i - 1].coord, puntos[i].coord, DIST_CIRCULO_MAXIMO) / dt;
      if (v < Config.tiempo_real.MinSpeed_Moving.GetValor()) tiempo_parado += dt;
    }
  }
  if (t > SEGS_1990) sin_fecha = false;
  PreCalculaColorVariable(3);
  return i;
}

// Gives -1 both for a repeated point and when there is no memory for the copy.
int TVolGPS::Anyade_Punto_Temps_cp(const TPuntVol& punto, int max_hueco) {
  TPuntVol* p = new (std::nothrow) TPuntVol(this, punto);
  if (!p) return -1;
  int i = Anyade_Punto_Temps(*p, max_hueco);
  // A refused point was not put in the list, so the copy has no other owner.
  if (i < 0) delete p;
  return i;
}

bool TVolGPS::Anyade_Punt(TPuntVol& punto, bool, bool recalcula) {
  {
    TThreadBlockElem bloqueo(*this, true, "TVolGPS::Anyade_Punt ");
    punto.Set_Padre(this);
    Proyecta_Punto(puntos.Anyade(punto, -1));
    // The base version on purpose: the track's own would recalculate everything here, for each fix
    // and with the write lock held.
    TTrackRutaBase::TeModifique(nullptr);
    // New points void a signature of the flight.
    CancelaFirmaIGC_ModifPuntos();
  }
  // A full pass per fix would make a long live recording quadratic on the fix thread: the
  // values are only marked stale here, and recalculated when the caller asks for it.
  recalcular = true;
  if (recalcula) Recalculate(true, false);
  return true;
}

// Completes the last point with data of the same instant that arrived separately, filling only
// what it lacks. With the last at 1000 s and no speed, a p at 1000.0004 s with speed 12 sets the
// speed to 12 and returns true. False means that p belongs to another instant or could not be
// compared.
bool TVolGPS::Anyade_Datos_Ultimo_Punto(const TPuntVol& p) {
  int n = puntos.Numero();
  if (n == 0 || !puntos.Existe(n - 1) || p.tiempo.segs < 1) return false;
  TPuntVol& u = puntos[n - 1];
  if (std::fabs(p.tiempo.segs - u.tiempo.segs) >= 0.001) {
    // Even a p of another instant lends its height to a last point that has none.
    if (u.Altura() < 1 && p.Altura() >= 0) u.SetAltura(p.Altura());
    return false;
  }
  // 255 stands for a course not known.
  if (u.flags_punt.rumbo == 255) u.flags_punt.rumbo = p.flags_punt.rumbo;
  if (u.flags_punt.Satelites() <= 0 && p.flags_punt.Satelites() > 0)
    u.flags_punt.Set_Satelites(p.flags_punt.Satelites());
  if (u.velocidad <= 0 && p.velocidad > 0) u.velocidad = p.velocidad;
  if (u.altura_gps < 1 && p.altura_gps >= 1) u.SetAlturaGPS(p.altura_gps);
  if (u.altura_baro < 1 && p.altura_baro >= 1) u.SetAlturaBaro(p.altura_baro);
  return true;
}

// ---------------------------------------------------------------- header

bool TVolGPS::GetPilotName(DString& texto) {
  texto = piloto;
  return true;
}

void TVolGPS::SetPiloto(const char* nombre_piloto) {
  piloto = nombre_piloto ? nombre_piloto : "";
  TeModifique(nullptr);
  // The pilot's name is part of what a signature covers: one of our own goes back to pending, any
  // other is dropped.
  CancelaFirmaIGC_PropsPiloto();
}

// Fills the fields without a change notice and without touching the signature. A null or empty
// pilot name keeps the present one, while the other fields are overwritten even by null, which
// becomes empty text.
void TVolGPS::Set_Datos_GPS(const char* dispositivo, const char* version, const char* serie,
                            const char* nombre_piloto, const char* identificador) {
  id_logger = identificador ? identificador : "";
  modelo_gps = dispositivo ? dispositivo : "";
  modelo_gps << "  " << (version ? version : "");
  serie_gps = serie ? serie : "";
  if (nombre_piloto && *nombre_piloto) piloto = nombre_piloto;
}

// Moves the segment data of the first point into the track's own colour, widths and style,
// provided no other point has any. SetHdrTramo0 does the reverse.
void TVolGPS::LeeHdrTramo0() {
  if (puntos.Numero() == 0) {
    Vacia_Tramos();
    return;
  }
  if (Numero_Tramos() > 1) return;
  int con_tramo = 0;
  for (int i = 0; i < puntos.Numero() && con_tramo < 2; i++)
    if (puntos.Existe(i) && puntos[i].tramo) con_tramo++;
  if (con_tramo > 1 || !puntos.Existe(0) || !puntos[0].tramo) return;
  TDatosTramoTrack* d = puntos[0].tramo;
  color_vol = d->color;
  // Widths of 0 or less and a negative style mean not set, and the track keeps its own.
  if (d->ancho_pixels > 0) ancho_linea = d->ancho_pixels;
  if (d->ancho_metros > 0) ancho_metros = d->ancho_metros;
  if (d->estilo >= 0) estilo_linea = d->estilo;
  delete d;
  // Without this the point would keep a pointer to deleted data, and SetHdrTramo0 would take it
  // for a segment already there.
  puntos[0].tramo = nullptr;
}

// Segment data already on the first point are kept, as they may differ from the track's header.
void TVolGPS::SetHdrTramo0() {
  if (puntos.Numero() == 0 || !puntos.Existe(0) || puntos[0].tramo) return;
  TDatosTramoTrack& d = puntos[0].Tramo();
  d.color = color_vol;
  d.ancho_pixels = (int16_t)ancho_linea;
  d.ancho_metros = ancho_metros;
  d.estilo = (int16_t)estilo_linea;
}

void TVolGPS::VerificaComentarios() {
  int n = 0, existentes = 0;
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    existentes++;
    if (puntos[i].contenedor) n++;
  }
  // Attachments on 199 of 200 points are kept; on 200 of 200, or on 1001 of 5000, they are
  // removed.
  if (n == 0 || (n <= 1000 && n < existentes)) return;
  // Attachments on every point (or on very many) come from a faulty source, not from the user:
  // they go, but never without a trace.
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i) || !puntos[i].contenedor) continue;
    delete puntos[i].contenedor;
    puntos[i].contenedor = nullptr;
  }
  DString texto;
  texto.Dsprintf("Track %s: the attachments of %d points were removed", nombre.c_str(), n);
  Warning_Varnoxis(AVISO_ADJUNTOS_BORRADOS, texto.c_str(), 1);
}

// Looks only at the last point and remembers only a yes, so a track that has no heights yet is
// examined again as points arrive.
bool TVolGPS::Vuelo_con_Alturas() {
  if (con_alturas_gps || con_alturas_baro) return true;
  int n = puntos.Numero();
  if (n == 0 || !puntos.Existe(n - 1)) return false;
  if (puntos[n - 1].altura_gps > 0) con_alturas_gps = true;
  if (puntos[n - 1].altura_baro > 0) con_alturas_baro = true;
  return con_alturas_gps || con_alturas_baro;
}

bool TVolGPS::Vuelo_3D() { return Vuelo_con_Alturas() && con_track_2d; }

// p is left untouched when no point is valid.
bool TVolGPS::Primer_Punto_ValidoXY(TPuntoCoord& p) const {
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i) && (puntos[i].flags_punt.flags & TFlagsPunt::VALIDO)) {
      p = puntos[i].coord;
      return true;
    }
  return false;
}

// ---------------------------------------------------------------- extent and search

void TVolGPS::Calcula_Rect_Extremos() {
  // Without 2D points the stored extent stays, instead of being emptied with nothing to refill it.
  if (!con_track_2d) return;
  extremos_vol.Vacia();
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i)) puntos[i].Incre_Extremos(extremos_vol);
}

bool TVolGPS::Incre_Extremos(TRectCoord& r) {
  if (puntos.Numero() > 0) return Incre_Extremos_Punts(r, -1, -1);
  if (!extremos_vol.lleno) return false;
  r.Incrementa(extremos_vol);
  return true;
}

bool TVolGPS::Incre_Extremos_2(TRectCoord& r, int, int) { return Incre_Extremos(r); }

// Uses the valid points of the range, or all of them if none is valid. A negative hasta means up
// to the end, so -1, -1 covers the whole track. True does not promise that r grew, as the range
// may be empty; callers that depend on it test lleno.
bool TVolGPS::Incre_Extremos_Punts(TRectCoord& r, int desde, int hasta) {
  if (!con_track_2d) return false;
  int n = puntos.Numero();
  if (hasta < 0 || hasta >= n) hasta = n - 1;
  if (desde < 0) desde = 0;
  bool alguno = false;
  for (int i = desde; i <= hasta; i++)
    if (puntos.Existe(i) && (puntos[i].flags_punt.flags & TFlagsPunt::VALIDO)) {
      puntos[i].Incre_Extremos(r);
      alguno = true;
    }
  if (!alguno)
    for (int i = desde; i <= hasta; i++)
      if (puntos.Existe(i)) puntos[i].Incre_Extremos(r);
  return true;
}

bool TVolGPS::Incre_Extremos_Temps(TRectCoord& r, const TIntervalSubtrack& intervalo) {
  int desde, hasta;
  Intervalo_a_Punts(intervalo, desde, hasta);
  // Has to be checked here: Incre_Extremos_Punts would read a negative index as the whole track.
  if (desde < 0 || hasta < 0) return false;
  return Incre_Extremos_Punts(r, desde, hasta);
}

// Mode 1 returns the first point within the radius, any other mode the nearest one if it is within
// it. With distances 300, 120 and 80 and a radius of 200, mode 1 gives index 1 and mode 0 gives
// index 2; with a radius of 50 both give -1. Between equal distances the earlier point wins.
int TVolGPS::Localiza_Punto(int desde, const TPuntoCoord& p, double radio, int modo) const {
  int mejor = -1;
  double d_mejor = 0;
  for (int i = std::max(desde, 0); i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    double d = Distancia(puntos[i].coord, p, DIST_CIRCULO_MAXIMO);
    if (modo == 1) {
      if (d < radio) return i;
      continue;
    }
    if (mejor < 0 || d < d_mejor) {
      mejor = i;
      d_mejor = d;
    }
  }
  return mejor >= 0 && d_mejor < radio ? mejor : -1;
}

int TVolGPS::BalizaAsociable(const TBaliza& w) const {
  // A radius of 1 or less counts as not set, and 400 is used.
  double radio = w.radio.AsFloat() > 1 ? w.radio.AsFloat() : 400;
  return Localiza_Punto(0, w.posicion, radio, 0);
}

// Every waypoint of the file must have a track point near it; a file with no waypoints passes.
bool TVolGPS::BalizasAsociable(const TBalizasBase& fichero) const {
  for (int i = 0; i < fichero.balizas.Numero(); i++)
    if (fichero.Existe(i) && BalizaAsociable(fichero[i]) < 0) return false;
  return true;
}

bool TVolGPS::Localiza_Punto_Polilinea(int, const TPuntoCoord&, TDatosBuscarPunto&) {
  return false;
}

// ---------------------------------------------------------------- signature state

void TVolGPS::Firma_Vuelo_Varnoxis() {
  if (vuelo_firmado && !firma_propia) return;  // another party's signature stays
  Olvida_Firma_Ajena();
  datos_igc.registro_A = "";
  vuelo_firmado = firma_propia = true;
  // The text is not empty, so Vuelo_Firmado already answers true, and firma_propia makes
  // Tipo_Firma give 1 although this text has neither of the prefixes EsFirma_Varnoxis looks for.
  texto_firma = kFirmaPendiente;
  delete acumulador_firma;
  acumulador_firma = new TDatosFirmaIGC_md5_FicheroQRB;
}

void TVolGPS::CancelaFirmaIGC_ModifPuntos() {
  Olvida_Firma_Ajena();
  texto_firma = "";
  datos_igc.registro_A = "";
  vuelo_firmado = firma_propia = false;
}

// For changes that leave our own signature renewable: it returns to pending with a new
// accumulator. Any other state is cleared completely.
void TVolGPS::CancelaFirmaIGC_Borrando() {
  if (vuelo_firmado && firma_propia)
    Firma_Vuelo_Varnoxis();
  else
    CancelaFirmaIGC_ModifPuntos();
}

void TVolGPS::CancelaFirmaIGC_PropsPiloto() { CancelaFirmaIGC_Borrando(); }

// Other values of n change nothing and still return true.
bool TVolGPS::Cancela_Firma(int n) {
  if (n == 1) CancelaFirmaIGC_PropsPiloto();
  if (n == 2) CancelaFirmaIGC_ModifPuntos();
  return true;
}

bool TVolGPS::EsFirma_Varnoxis() const {
  const char* g = texto_firma.c_str();
  // Only the first nine characters are compared; what follows them may vary.
  return std::strncmp(g, "GAA23DE96", 9) == 0 || std::strncmp(g, "GAA23DE95", 9) == 0;
}

bool TVolGPS::Vuelo_Firmado() const {
  // A foreign signature may come without text, in which case vuelo_firmado decides.
  return texto_firma.strlen() > 0 || (Firma_Ajena() && vuelo_firmado);
}

// 0 is unsigned, 1 signed by this system, 2 signed by another party. An own signature read back
// without firma_propia is still recognised by its text.
int TVolGPS::Tipo_Firma() const {
  if (!Vuelo_Firmado()) return 0;
  return firma_propia || EsFirma_Varnoxis() ? 1 : 2;
}


void TVolGPS::Set_Nombre_Nuevo_IGC_Largo(DString& nom, int n) const {
  // The long name uses the local date of departure, the short one the UTC date, so near midnight
  // the two can name different days.
  TTempsLocal l = Hora__Salida_Local();
  DString id = Config.tracks.Default_IGC_Name.Get();
  nom.Dsprintf("%04d-%02d-%02d-KWZ-%s-%02d", l.anyo, l.mes, l.dia, id.c_str(), n);
}

// Packs year, month, day, identifier and number into one short name. Year 2019, month 11, day 23,
// identifier ABC and n 2 give 9BNxABC2.
void TVolGPS::Set_Nombre_Nuevo_IGC_Reducido(DString& nom, int n) const {
  TTempsUTC u = Hora__Salida();
  DString id = Config.tracks.Default_IGC_Name.Get();
  // An identifier of up to three characters gets an x in front; a longer one is cut to its first
  // four below.
  if (id.strlen() <= 3) {
    DString x("x");
    x << id;
    id = x;
  }
  char c[4] = {(char)('0' + (u.anyo % 10 + 10) % 10), Caracter_IGC(u.mes), Caracter_IGC(u.dia), 0};
  nom = c;
  nom << id.Mid(0, 4);
  char fin[2] = {Caracter_IGC(n), 0};
  nom << fin;
}

void Anyade_Campos_ColorVariable(VectorP<TValCampo>& lista) {
  // Field -1 stands for no colouring and comes first. The entries are made with new and kept
  // nowhere else, so lista has to own its elements.
  lista.Anyade(*new TValCampo(-1, Texto_Lengua("Vuelos", 340, "No colouring").c_str()));
  TCampos campos;
  campos.Set_Campos_Disponibles_Colorv();
  for (int i = 0; i < campos.Numero(); i++) {
    DString nom;
    Nombre_Campo(campos[i].campo, nom, 0);
    lista.Anyade(*new TValCampo(campos[i].campo, nom.c_str()));
  }
}
