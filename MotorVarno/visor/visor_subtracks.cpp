// Work on parts of tracks: the marked stretch shared by all tracks (by time, or by distance
// along tracks that carry no times), the segments a track is divided into, and two per-point
// calculations of a flight: the wind drift of its turns and the accelerations of turning.
#include <cmath>
#include <memory>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/datos_extra_campos.h"
#include "MotorVarno/elementos/undo.h"
#include "MotorVarno/graficas/calc_viento.h"
#include "MotorVarno/graficas/tramo_track.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

// Built-in point fields written here.
const TEnumCampo kCampoVelAire = 4;
const TEnumCampo kCampoVientoVel = 8;
const TEnumCampo kCampoVientoDir = 9;

// Whole degrees, truncated, as the point stores its wind direction.
int32_t Grados_Enteros(double radianes) { return (int32_t)(radianes * 180.0 / M_PI); }

}  // namespace

namespace {

// The handlers in this block share one signature so the table below can hold them. Each forwards
// to the viewer method of the same name and returns true even when that method gives up early, so
// the result does not tell whether anything changed.
bool Cmd_Popup_Vuelos_Subtrak_Inicio(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The element comes from the command's context and may not be a track, so every click method
  // that receives it does its own check before using it.
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_Subtrak_Inicio(e);
  return true;
}

bool Cmd_Popup_Vuelos_Subtrak_Final(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_Subtrak_Final(e);
  return true;
}

bool Cmd_Popup_Vuelos_Subtrak_Analisis(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The analysis works on the marked stretch kept in the viewer, so no selected element is looked
  // up here.
  v.Click_Command_Popup_Vuelos_Subtrak_Analisis();
  return true;
}

bool Cmd_Popup_Vuelos_Subtrak_Borrar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_Subtrak_Borrar(e);
  return true;
}

bool Cmd_Popup_Vuelos_Subtrak_Guardar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_Subtrak_Guardar(e);
  return true;
}

// Two command ids lead here: the table also maps the `_Lista` variant of the delete-point command
// to this handler.
bool Cmd_Popup_Vuelos_Subtrak_Borrar_Punto(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_Subtrak_Borrar_Punto(e);
  return true;
}

bool Cmd_Popup_Rutas_Subtrak_Tracks_Pant(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Rutas_Subtrak_Tracks_Pant(e);
  return true;
}

bool Cmd_Popup_Tramos_Unir_Siguiente(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Tramos_Unir_Siguiente(e);
  return true;
}

bool Cmd_Popup_Tramos_Unir_Anterior(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Tramos_Unir_Anterior(e);
  return true;
}

bool Cmd_Popup_Tramos_Fusionar_Contiguos(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Tramos_Fusionar_Contiguos(e);
  return true;
}

bool Cmd_Popup_Tramos_Cancelar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Tramos_Cancelar(e);
  return true;
}

bool Cmd_Popup_Tramos_Cancelar_Microcortes(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Tramos_Cancelar_Microcortes(e);
  return true;
}

bool Cmd_Popup_Tramos_Crear_Paradas_Marchas(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Tramos_Crear_Paradas_Marchas(e);
  return true;
}

bool Cmd_Popup_Tramos_Copiar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Tramos_Copiar(e);
  return true;
}

bool Cmd_Popup_Vuelos_Lista_Tramos(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_Lista_Tramos(e);
  return true;
}

bool Cmd_Popup_Vuelos_Calcular_Viento(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_Calcular_Viento(e);
  return true;
}

bool Cmd_Popup_Vuelos_Calcular_Centrifuga(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_Calcular_Centrifuga(e);
  return true;
}

}  // namespace

// Pairs each command id with its handler. A new command on tracks or segments needs both a handler
// above and a row here, or it is never reached through this table.
TTablaComandas Comandas_Subtracks() {
  // The array is static, so its rows still exist after this function has returned.
  static const TRegistroComanda filas[] = {
      {Command_Popup_Vuelos_Subtrak_Borrar_Punto, Cmd_Popup_Vuelos_Subtrak_Borrar_Punto},
      {Command_Popup_Vuelos_Subtrak_Inicio, Cmd_Popup_Vuelos_Subtrak_Inicio},
      {Command_Popup_Vuelos_Subtrak_Final, Cmd_Popup_Vuelos_Subtrak_Final},
      {Command_Popup_Vuelos_Subtrak_Analisis, Cmd_Popup_Vuelos_Subtrak_Analisis},
      {Command_Popup_Vuelos_Subtrak_Borrar, Cmd_Popup_Vuelos_Subtrak_Borrar},
      {Command_Popup_Vuelos_Subtrak_Guardar, Cmd_Popup_Vuelos_Subtrak_Guardar},
      {Command_Popup_Vuelos_Lista_Tramos, Cmd_Popup_Vuelos_Lista_Tramos},
      {Command_Popup_Tramos_Copiar, Cmd_Popup_Tramos_Copiar},
      {Command_Popup_Tramos_Crear_Paradas_Marchas, Cmd_Popup_Tramos_Crear_Paradas_Marchas},
      {Command_Popup_Tramos_Cancelar_Microcortes, Cmd_Popup_Tramos_Cancelar_Microcortes},
      {Command_Popup_Tramos_Cancelar, Cmd_Popup_Tramos_Cancelar},
      {Command_Popup_Tramos_Unir_Anterior, Cmd_Popup_Tramos_Unir_Anterior},
      {Command_Popup_Tramos_Unir_Siguiente, Cmd_Popup_Tramos_Unir_Siguiente},
      {Command_Popup_Tramos_Fusionar_Contiguos, Cmd_Popup_Tramos_Fusionar_Contiguos},
      {Command_Popup_Vuelos_Subtrak_Borrar_Punto_Lista, Cmd_Popup_Vuelos_Subtrak_Borrar_Punto},
      {Command_Popup_Rutas_Subtrak_Tracks_Pant, Cmd_Popup_Rutas_Subtrak_Tracks_Pant},
      {Command_Popup_Vuelos_Calcular_Viento, Cmd_Popup_Vuelos_Calcular_Viento},
      {Command_Popup_Vuelos_Calcular_Centrifuga, Cmd_Popup_Vuelos_Calcular_Centrifuga},
  };
  return Tabla_Comandas(filas, "Subtracks");
}

// ------------------------------------------------------------------------------ marked stretch

namespace {

// One end of the marked stretch at the selected point: by distance on a track without times
// (the other end keeps whatever it held, so mixed ends read in the last command's mode).
void Fija_Extremo(TIntervalSubtrack& iv, TVolGPS& t, int punto, bool inicio) {
  // Recalculation marks a track whose points mostly lack a time as undated.
  if (t.sin_tiempos || t.sin_fecha) {
    // The mode follows the end set last and decides which pair of ends the check below looks at.
    iv.por_distancia = true;
    // Distance 0 is a valid end, the start of the track, so an unset distance is negative and the
    // check below takes 0 or more as set.
    const float d = (float)t.Distancia_Total_Hasta(punto);
    (inicio ? iv.distancia_inicio : iv.distancia_fin) = d;
  } else {
    iv.por_distancia = false;
    // Times are seconds since 1970 and an unset one is 0, hence the test for 1 or more. With the
    // start at 5000 and the end still 0 nothing is ordered; marking the end at 3000 makes both
    // count as set and Normalizate runs.
    const double s = t.Temps_Punt_UTC(punto).Segs1970();
    (inicio ? iv.inicio : iv.fin) = s;
  }
  // Ordered once both ends are set: a lone end must not swap with the unset one.
  if (iv.por_distancia ? iv.distancia_inicio >= 0 && iv.distancia_fin >= 0 : iv.inicio >= 1 && iv.fin >= 1)
    iv.Normalizate();
}

}  // namespace

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Subtrak_Inicio(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  // The selected index is viewer state kept apart from the element, so it is checked against this
  // very track. If the point does not exist, the marked stretch stays as it was.
  if (!t || !t->PuntoExiste((int)indice_seleccionado)) return;
  Fija_Extremo(intervalo_subtrack, *t, (int)indice_seleccionado, true);
  ModificadoAreaSubtrack();
  // The stretch is shared by all tracks, so everything is repainted and not just this one. The
  // callback is optional and is tested before use.
  if (fn_InvalidateAll) fn_InvalidateAll(ctx_GUI, nullptr);
}

// Mirrors the start command with the other end. The user may mark the two ends in either order,
// because Fija_Extremo orders them once both are set.
void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Subtrak_Final(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (!t || !t->PuntoExiste((int)indice_seleccionado)) return;
  Fija_Extremo(intervalo_subtrack, *t, (int)indice_seleccionado, false);
  ModificadoAreaSubtrack();
  if (fn_InvalidateAll) fn_InvalidateAll(ctx_GUI, nullptr);
}

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Subtrak_Analisis() {
  // The dialog is a hook that may be unset; the command then does nothing.
  if (dialogo_subtrack_activa) dialogo_subtrack_activa(*this);
}

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Subtrak_Borrar(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (!t) return;
  DString pregunta;
  // The English text is the default for the translation and is also handed to the formatter with
  // its "s" argument. Both copies must stay equal and keep exactly one %s, which takes the track's
  // file name.
  const DString patron = Texto_Idioma("Vuelos", 95, "Delete the marked stretch of the track %s?");
  pregunta.Dsprintf_Verificado("s", "Delete the marked stretch of the track %s?", patron.c_str(),
                               t->nombre.nom_fitx_ext().c_str());
  // Any answer other than 6 leaves both the track and the marked stretch untouched.
  if (datos->MessageBoxGPS(pregunta.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 36, 0, nullptr) != 6)
    return;
  // Asked only after the user has confirmed, and before the first change: a refusal returns with
  // the track intact.
  if (!datos->Pregunta_Firma_Editable(*t, false)) return;
  t->Elimina_Subtrack(intervalo_subtrack);
  // The interval is emptied only after Elimina_Subtrack has used it. Each pair of ends goes back
  // to its own unset value, 0 for times and -1 for distances, since a distance of 0 would count as
  // a set end. The mode flag can stay, as the next mark sets it.
  intervalo_subtrack.inicio = intervalo_subtrack.fin = 0;
  intervalo_subtrack.distancia_inicio = intervalo_subtrack.distancia_fin = -1;
  Datos_Modificados(t);
}

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Subtrak_Guardar(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (!t || intervalo_subtrack.Es_NULL()) return;
  // The extracted track belongs to this method alone and is freed on every way out, including a
  // cancelled file dialog. The source track is not replaced by it.
  std::unique_ptr<TVolGPS> sub(new TVolGPS(nullptr));
  if (!t->Crea_Subvuelo(*sub, intervalo_subtrack)) return;
  // The dialog starts from the name Crea_Subvuelo left in the new track and edits a local copy,
  // which is stored only if the user accepts.
  TStringNomFitx nombre = sub->nombre;
  const DString titulo = Texto_Idioma("Menu", 93, "Save Segment As");
  if (!Get_Nombre_Archivo((ETipoArchivo)0, nombre, GNA_GUARDAR, titulo.c_str())) return;
  sub->nombre = nombre;
  // Only the save-as bit is cleared, now that the user has just chosen the name; the other flags
  // keep their values.
  sub->flags &= (uint8_t)~FLAG_ELEM_GUARDAR_COMO;
  ElemsIO.Guarda_Elemento(*sub);
}

// Works in two ways: given a point of a track it deletes that point, and given anything else it
// switches the viewer to picking one.
void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Subtrak_Borrar_Punto(TElementoGPS* e) {
  // The type is tested before the cast, and a point whose parent is not a TVolGPS also gives null,
  // which leads to the picking mode below.
  TVolGPS* t = e && e->Tipo() == TPuntVol::TIPO ? dynamic_cast<TVolGPS*>(e->Padre()) : nullptr;
  if (!t || !datos) {
    // The next click on the map picks the point to delete.
    estado = 7;
    Invalidate(nullptr);
    return;
  }
  // The point is located by its address, since the element passed in carries no index here. Empty
  // slots are skipped before they are indexed, and the loop stops at the first match.
  int indice = -1;
  for (int i = 0; i < t->puntos.Numero() && indice < 0; i++)
    if (t->puntos.Existe(i) && &t->puntos[i] == e) indice = i;
  if (indice < 0 || !datos->Pregunta_Firma_Editable(*t, true)) return;
  // References to the point are dropped while it still exists. After Elimina_Punto the pointer e
  // must not be used, and anything still holding it would be left dangling.
  Cancela_Referencias_A(*e);
  t->Elimina_Punto(indice, true);
  t->TeModifique(nullptr);
  t->Recalculate(true, false);
  t->CancelaFirmaIGC_ModifPuntos();
  Modificado_Objetos(false, nullptr);
}

// Tries every track of the document against the selected route and hands the stretches that were
// extracted to a dialog.
void TVisor_Varnoxis::Click_Command_Popup_Rutas_Subtrak_Tracks_Pant(TElementoGPS* e) {
  TRuta* ruta = e && e->Tipo() == TIPO_OBJ_RUTA ? dynamic_cast<TRuta*>(e) : nullptr;
  if (!ruta || !datos) return;
  VectorP<TVolGPS> extraidos(0, 10, true);
  for (int i = 0; i < datos->vuelos.Numero(); i++) {
    TVolGPS* t = datos->vuelos.Vuelo(i);
    if (!t) continue;
    // Each attempt gets its own new track to fill. On success the list receives it; on failure it
    // is deleted here, so no failed attempt is left behind.
    TVolGPS* sub = new TVolGPS(nullptr);
    if (datos->Extrae_Subtrack_por_Ruta(*t, *ruta, *sub))
      extraidos.Anyade(*sub);
    else
      delete sub;
  }
  // The hook is also called with an empty list when no track matched the route.
  if (dialogo_subtrack_ejecuta) dialogo_subtrack_ejecuta(extraidos);
}

// Builds one rectangle by letting each track widen it with its part of the marked stretch, then
// zooms to it.
bool TVisor_Varnoxis::ZoomSubtrack() {
  if (!datos) return false;
  TRectCoord r;
  for (int i = 0; i < datos->vuelos.Numero(); i++)
    if (TVolGPS* t = datos->vuelos.Vuelo(i)) t->Incre_Extremos_Temps(r, intervalo_subtrack);
  // The rectangle stays unfilled when no track contributed to it; the view is then left alone and
  // the caller gets false.
  if (!r.lleno) return false;
  return ZoomRect(r, -1, true);
}

// ------------------------------------------------------------------------------ segments

namespace {

// Gives null both for a null element and for one of another type, so the callers need a single
// test.
TTramoTrack* Tramo(TElementoGPS* e) {
  return e && e->Tipo() == TTramoTrack::TIPO ? dynamic_cast<TTramoTrack*>(e) : nullptr;
}

}  // namespace

// A segment starts at a point that carries a tramo, so joining two means removing the one at the
// start of the later segment. With segments 0 to 49 and 50 to 99, the first has PuntoFin 49, p is
// 50, and clearing point 50 lets both run together.
void TVisor_Varnoxis::Click_Command_Popup_Tramos_Unir_Siguiente(TElementoGPS* e) {
  TTramoTrack* s = Tramo(e);
  TVolGPS* t = s ? s->Vol : nullptr;
  if (!t || !datos) return;
  const int p = s->PuntoFin + 1;
  // On the last segment p lies past the final point and nothing happens. A PuntoFin of -1 gives p
  // 0 and is refused as well.
  if (p <= 0 || !t->PuntoExiste(p) || !t->puntos[p].tramo) return;
  // Pushed after all the checks, so a refused command leaves no undo entry, and before the
  // deletion, so the entry can hold the segments as they were.
  datos->Undo().Empila(*t, UNDO_ELEM_MODIFICADO, false);
  delete t->puntos[p].tramo;
  // Cleared before the recalculation, which would otherwise meet a pointer to freed memory.
  t->puntos[p].tramo = nullptr;
  t->Calcula_Tramos();  // frees s
  t->LeeHdrTramo0();    // a single stage left gives the track its presentation
  t->TeModifique(nullptr);
  Modificado_Objetos(false, nullptr);
}

// The same join seen from the later segment: the tramo removed is the one at its own first point.
// With segments 0 to 49 and 50 to 99, calling it on the second clears point 50, as joining the
// first to its next would.
void TVisor_Varnoxis::Click_Command_Popup_Tramos_Unir_Anterior(TElementoGPS* e) {
  TTramoTrack* s = Tramo(e);
  TVolGPS* t = s ? s->Vol : nullptr;
  if (!t || !datos) return;
  const int p = s->PuntoIni;
  if (p < 0 || !t->PuntoExiste(p) || !t->puntos[p].tramo) return;
  datos->Undo().Empila(*t, UNDO_ELEM_MODIFICADO, false);
  delete t->puntos[p].tramo;
  t->puntos[p].tramo = nullptr;
  // As in the join with the next segment, s is not to be used from here on; t was taken from it
  // beforehand for that reason.
  t->Calcula_Tramos();
  t->LeeHdrTramo0();
  t->TeModifique(nullptr);
  Modificado_Objetos(false, nullptr);
}

namespace {

// Both segment cancellations: an undo entry that stays only when something changed.
void Cancela_Tramos_Con_Undo(TVisor_Varnoxis& visor, TDatos_Varnoxis& datos, TVolGPS& t, bool solo_cercanos) {
  // The entry has to come first because Cancela_Tramos changes the track and only reports
  // afterwards whether it did; an entry made later would hold the changed track.
  datos.Undo().Empila(t, UNDO_ELEM_MODIFICADO, false);
  if (t.Cancela_Tramos(solo_cercanos))
    visor.Modificado_Objetos(false, nullptr);
  else
    datos.Undo().UndoCancel(t);
}

}  // namespace

void TVisor_Varnoxis::Click_Command_Popup_Tramos_Fusionar_Contiguos(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  // The last argument, solo_cercanos, is the only difference between this command and the full
  // cancellation that follows.
  if (t) Cancela_Tramos_Con_Undo(*this, *datos, *t, true);
}

void TVisor_Varnoxis::Click_Command_Popup_Tramos_Cancelar(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (t) Cancela_Tramos_Con_Undo(*this, *datos, *t, false);
}

void TVisor_Varnoxis::Click_Command_Popup_Tramos_Cancelar_Microcortes(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (!t) return;
  t->Tramos_Cancelar_Microcortes();
  Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis::Click_Command_Popup_Tramos_Crear_Paradas_Marchas(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (!t) return;
  datos->Calcula_Paradas_Track(*t);
  Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis::Click_Command_Popup_Tramos_Copiar(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (!t || !t->PuntoExiste((int)indice_seleccionado)) return;
  // The copy covers the segment around the selected point and not the whole track. A segment of a
  // single point, with a equal to b, is still copied.
  const int a = t->Punto_Inicio_Tramo((int)indice_seleccionado);
  const int b = t->Punto_Final_Tramo((int)indice_seleccionado);
  if (a < 0 || b < a) return;
  // This temporary track is freed on return, so the copy command must have finished with the
  // pointer by then. It is recalculated first, so that what is copied has its figures worked out
  // for the segment alone.
  std::unique_ptr<TVolGPS> copia(new TVolGPS(nullptr));
  copia->Asigna_Vuelo(*t, a, b);
  copia->Recalculate(true, false);
  Click_Command_Edit_Copy(copia.get());
}

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Lista_Tramos(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (t) Muestra_Lista(t, nullptr, nullptr, 2, -1);
}

// ------------------------------------------------------------------------------ wind and turning

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Calcular_Viento(TElementoGPS* e) {
  // Runs in up to two passes. The first feeds speed and course to the estimator point by point and
  // stores the wind as estimated so far; the second, only for tracks without airspeeds, overwrites
  // those values with the final wind and derives an airspeed from it.
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (!t || !datos->Pregunta_Firma_Editable(*t, false)) return;
  TCalcVientoDir estimador;
  // Both live outside the loop because the second pass needs the values the last point left. They
  // start at 0, so a track with no points gives no wind.
  float viento = 0, dir = 0;
  bool con_vel_aire = false;
  for (int i = 0; i < t->puntos.Numero(); i++) {
    if (!t->puntos.Existe(i)) continue;
    TPuntVol& p = t->puntos[i];
    TTemps64_UTC hora = p.tiempo;
    estimador.Recalcula(t->Velocidad_Punto(i), t->Rumbo_Punto(i), viento, dir, hora);
    p.viento_vel = viento;
    // dir stays in radians for the sines and cosines below, while the point keeps degrees: 1.58
    // radians is about 90.5 degrees and is stored as 90.
    p.viento_dir = Grados_Enteros(dir);
    // A single point above 0.1 is enough to treat the track as having airspeeds; the second pass
    // is then skipped and no airspeed is overwritten.
    if (p.velocidad_aire > 0.1f) con_vel_aire = true;
  }
  t->CancelaFirmaIGC_PropsPiloto();
  if (!con_vel_aire) {
    // Without recorded airspeeds every point takes the final wind and the airspeed it gives.
    const double wx = viento * std::cos((double)dir), wy = viento * std::sin((double)dir);
    for (int i = 0; i < t->puntos.Numero(); i++) {
      if (!t->puntos.Existe(i)) continue;
      TPuntVol& p = t->puntos[i];
      const double v = t->Velocidad_Punto(i), r = t->Rumbo_Punto(i);
      p.viento_vel = viento;
      p.viento_dir = Grados_Enteros(dir);
      // The airspeed is the length of the ground velocity plus the wind vector, so dir acts as the
      // side the wind comes from. At ground speed 10 on course 0, a wind of 3 with dir 0 is a
      // headwind and gives 13; with dir at half a turn it gives 7. Both speeds must be in the same
      // unit.
      p.velocidad_aire = (float)std::hypot(v * std::cos(r) + wx, v * std::sin(r) + wy);
    }
    // The airspeed field is added only when the values were worked out here, while the two wind
    // fields are added in both cases.
    t->CamposExtra().Anyade(kCampoVelAire, 3);
  }
  t->CamposExtra().Anyade(kCampoVientoVel, 3);
  t->CamposExtra().Anyade(kCampoVientoDir, 3);
  // The new values are the flight's: it is offered for saving (the mark climbs to the root).
  t->TeModifique(nullptr);
  Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Calcular_Centrifuga(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (!t || !datos->Pregunta_Firma_Editable(*t, false)) return;
  // The field is registered by name and its number is used from here on. A negative number means
  // it could not be registered, and the method leaves before touching the track.
  const TEnumCampo campo = RegistraCampo("TrkPnt::normal", "Acc. Tangencial", (TEnumTipoMagnitudes)7, TPuntVol::TIPO);
  if (campo < 0) return;
  t->CamposExtra().Anyade(campo, 8);
  for (int i = 0; i < t->puntos.Numero(); i++) {
    if (!t->puntos.Existe(i)) continue;
    TPuntVol& p = t->puntos[i];
    float a1 = 0, a2 = 0, a3 = 0;
    vector3D v(-1, -1, -1);
    // The call fills three figures and the vector. The whole vector is stored in the point, but of
    // the three figures only a2 is kept.
    t->AceleracionesRadios_Punto(i, a1, a2, a3, true, v);
    p.aceleracion = v;
    // Extra data is created only for points that have none; an existing record is reused, so its
    // other fields survive.
    if (!p.extra) p.extra = new TDatosExtraCampos(&p);
    // The sign is dropped, so -3.5 and 3.5 are both stored as 3.5.
    TValCampo valor(std::fabs((double)a2), "");
    DString error;
    p.extra->Modifica_Campo_Global2(campo, valor, error);
  }
  // The extension records no longer describe the per-point fields.
  t->datos_igc.registro_I = "";
  t->TeModifique(nullptr);  // offered for saving, as the wind is; no panel refresh
}
