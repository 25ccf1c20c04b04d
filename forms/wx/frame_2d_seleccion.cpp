// The map panel's selection popup: when a selection rectangle ends, the viewer selects what
// lies inside it, and the popup offers the actions that suit what was selected.
#include <wx/menu.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_PaintBox.h"

namespace {

// What the selection holds, by the kinds its entries ask for.
struct Hallazgos {
  bool track = false, baliza = false, polilinea = false, mapa = false, relieve = false;
};

// A map can be cut when it shows something and its vector data, if any, allows a piece.
bool Mapa_Recortable(TElementoGPS& e) {
  TMapa* m = dynamic_cast<TMapa*>(&e);
  if (!m || m->Es_Vacio()) return false;
  // A map without vector data passes without further question.
  return !m->MapaVectorial || m->MapaVectorial->PuedeExportarTrozo();
}

// Gathers the kinds in one pass, so how many elements of a kind there are does not matter. A
// single waypoint and a waypoint set raise the same flag, and kinds not listed raise none.
Hallazgos Examina(VectorP<TElementoGPS>& sel) {
  Hallazgos h;
  for (int i = 0; i < sel.Numero(); i++) {
    if (!sel.Existe(i)) continue;
    TElementoGPS& e = sel[i];
    switch (e.Tipo()) {
      case TIPO_OBJ_TRACK: h.track = true; break;
      case TIPO_OBJ_BALIZA:
      case TIPO_OBJ_BALIZAS: h.baliza = true; break;
      case TIPO_OBJ_POLILINEA: h.polilinea = true; break;
      case TIPO_OBJ_RELIEVE: h.relieve = true; break;
      case TIPO_OBJ_MAPA:
        if (Mapa_Recortable(e)) h.mapa = true;
        break;
      default: break;
    }
  }
  return h;
}

// The selection's members, and the selection left empty.
void Vacia_Seleccion(VectorP<TElementoGPS>& sel, VectorP<TElementoGPS>* copia) {
  // The members are copied before the selection is emptied. Callers then work through their own
  // list, so no element they go on to close or delete is still listed in the selection. With a
  // null copia the selection is just emptied.
  if (copia)
    for (int i = 0; i < sel.Numero(); i++)
      if (sel.Existe(i)) copia->Anyade(sel[i]);
  sel.Vacia(false);
}

// Entries are shown or hidden, not greyed: Enabled is set even for a hidden one. A null item is
// skipped, so a menu lacking an entry does no harm here.
void Muestra(TMenuItem* item, bool visible) {
  if (!item) return;
  item->Visible = visible;
  item->Enabled = true;
}

}  // namespace

// Looks up each entry by name and stores it through the address of its member pointer. It has to
// run before Captions_Popup_Select and Realizado_Select, which read those pointers.
void TFrame_2D::Declara_Popup_Select() {
  struct {
    TMenuItem** item;
    const char* nombre;
  } items[] = {
      {&PupupSelectCrearSubtrack, "PupupSelectCrearSubtrack"},
      {&PupupSelectEliminarPuntos, "PupupSelectEliminarPuntos"},
      {&PopupSelectCerrarTracks, "PopupSelectCerrarTracks"},
      {&PopupSelectEliminarWaypoints, "PopupSelectEliminarWaypoints"},
      {&PopupSelectGuardarCjtoBalizas, "PopupSelectGuardarCjtoBalizas"},
      {&PopupSelectEliminarPolig, "PopupSelectEliminarPolig"},
      {&PopupSelectBuscarMapaRect, "PopupSelectBuscarMapaRect"},
      {&PopupSelectCrearSubMapa, "PopupSelectCrearSubMapa"},
      {&PopupSelectCreaSubDEM, "PopupSelectCreaSubDEM"},
      {&PopupSelectFixDemHoles, "PopupSelectFixDemHoles"},
      {&PopupSelectImprimir, "PopupSelectImprimir"},
      {&PopupSelectGuardarObjetos, "PopupSelectGuardarObjetos"},
      {&PopupSelectCreaSubMapaPDA, "PopupSelectCreaSubMapaPDA"},
      {&PopupSelectCreaSubDEM_PDA, "PopupSelectCreaSubDEM_PDA"},
  };
  for (auto& i : items) *i.item = Control<TMenuItem>(i.nombre);
  DECLARA_EVENTO_VCL(TFrame_2D, PupupSelectCrearSubtrackClick);
  DECLARA_EVENTO_VCL(TFrame_2D, PupupSelectEliminarPuntosClick);
  DECLARA_EVENTO_VCL(TFrame_2D, PopupSelectCerrarTracksClick);
  DECLARA_EVENTO_VCL(TFrame_2D, PopupSelectEliminarWaypointsClick);
  DECLARA_EVENTO_VCL(TFrame_2D, PopupSelectGuardarCjtoBalizasClick);
  DECLARA_EVENTO_VCL(TFrame_2D, PopupSelectEliminarPoligClick);
  DECLARA_EVENTO_VCL(TFrame_2D, PopupSelectBuscarMapaRectClick);
  DECLARA_EVENTO_VCL(TFrame_2D, PopupSelectCrearSubMapaClick);
  DECLARA_EVENTO_VCL(TFrame_2D, PopupSelectCreaSubDEMClick);
  DECLARA_EVENTO_VCL(TFrame_2D, PopupSelectFixDemHolesClick);
  DECLARA_EVENTO_VCL(TFrame_2D, PopupSelectImprimirClick);
  DECLARA_EVENTO_VCL(TFrame_2D, PopupSelectGuardarObjetosClick);
  DECLARA_EVENTO_VCL(TFrame_2D, PopupSelectCreaSubMapaPDAClick);
  DECLARA_EVENTO_VCL(TFrame_2D, PopupSelectCreaSubDEM_PDAClick);
}

// The table copies the item pointers as they stand on entry, so entries not yet looked up get no
// caption. The three entries that Realizado_Select keeps hidden have no row here.
void TFrame_2D::Captions_Popup_Select() {
  struct {
    TMenuItem* item;
    const char* seccion;  // null: the caption is the text itself
    int numero;
    const char* texto;
  } captions[] = {
      {PupupSelectCrearSubtrack, "Menu", 126, "Mark this stretch as the sub-track"},
      {PupupSelectEliminarPuntos, "Menu", 128, "Delete the selected track points"},
      {PopupSelectCerrarTracks, "Menu", 129, "Close the selected tracks"},
      {PopupSelectEliminarWaypoints, "Menu", 127, "Delete the selected waypoints"},
      {PopupSelectGuardarCjtoBalizas, "Menu", 130, "Save the selected waypoints as a new file..."},
      {PopupSelectEliminarPolig, nullptr, 0, "Eliminar Poligonos"},
      {PopupSelectBuscarMapaRect, "Menu", 46, "Best map here"},
      {PopupSelectCrearSubMapa, "Mapas", 144, "Create a sub-map of this area"},
      {PopupSelectCreaSubDEM, "Relieves", 136, "Create a sub-DEM of this area"},
      {PopupSelectFixDemHoles, nullptr, 0, "Fix Dem Holes"},
      {PopupSelectImprimir, "Menu", 153, "Print this area..."},
  };
  for (auto& c : captions)
    if (c.item) c.item->caption = c.seccion ? Texto_Idioma(c.seccion, c.numero, c.texto) : DString(c.texto);
}

void TFrame_2D::Realizado_Select(const TRectIG& r, const TPointIG& p) {
  if (!visor || !vista || !visor->datos) return;
  // Kept before anything else because the entries' click handlers run later and read the area from
  // here, through Area_Select or directly.
  vista->rectSeleccion = r;
  visor->Selecciona_Rect(r);
  // The rectangle may have been dragged in any direction, so its sides can be negative. One side
  // shorter than the minimum is enough to suppress the popup; the selection made above remains.
  if (std::abs(r.Width()) < kLadoMinimoSelect || std::abs(r.Height()) < kLadoMinimoSelect) return;
  // When the viewer uses the rectangle for the line being edited, the zoom or pan mode ends and no
  // popup follows.
  if (visor->SeleccionaRect_Linea_Edit()) {
    Anula_ZoomPan();
    return;
  }
  Hallazgos h = Examina(visor->datos->Multiple().seleccionados);
  const bool en2D = vista->modo3D == 0;
  // Sub-maps and sub-DEMs are cut from a flat rectangle, so in 3D their findings are dropped
  // whatever was selected.
  if (!en2D) h.mapa = h.relieve = false;
  Muestra(PupupSelectCrearSubtrack, h.track);
  Muestra(PupupSelectEliminarPuntos, h.track);
  Muestra(PopupSelectCerrarTracks, h.track);
  Muestra(PopupSelectEliminarWaypoints, h.baliza);
  Muestra(PopupSelectGuardarCjtoBalizas, h.baliza);
  Muestra(PopupSelectEliminarPolig, h.polilinea);
  // Needs only the rectangle, so it is offered even when nothing was selected.
  Muestra(PopupSelectBuscarMapaRect, true);
  Muestra(PopupSelectCrearSubMapa, en2D && h.mapa);
  Muestra(PopupSelectCreaSubDEM, en2D && h.relieve);
  // Three conditions must hold together: a 2D view, selected relief and developer mode.
  Muestra(PopupSelectFixDemHoles, en2D && h.relieve && Modo_Desarrollador());
  Muestra(PopupSelectImprimir, en2D);
  for (TMenuItem* oculto : {PopupSelectGuardarObjetos, PopupSelectCreaSubMapaPDA, PopupSelectCreaSubDEM_PDA})
    if (oculto) oculto->Visible = false;
  if (!PopupMenuMultiSelect) return;
  // The display hook and the window must be in place before Popup is called.
  PopupMenuMultiSelect->fn_Muestra = MuestraMenu;
  PopupMenuMultiSelect->ventana = caja;
  PopupMenuMultiSelect->Popup(p.x, p.y);
}

// Converts the stored rectangle to coordinates at the moment of the click, with the view as it is
// then. Callers may use zona only after a true result: a missing view, a failed conversion, an
// exception or an unfilled area all give false.
bool TFrame_2D::Area_Select(TRectCoord& zona) {
  if (!vista) return false;
  try {
    return vista->cvar_inv(vista->rectSeleccion, zona) && zona.lleno;
  } catch (...) {
    return false;
  }
}

// Turns the selected points of a single track into the viewer's sub-track interval. Only the first
// and last selected points count: with points 3, 4 and 9 selected, the interval runs from 3 to 9
// and includes the unselected ones between. The selection is left as it is.
void TFrame_2D::PupupSelectCrearSubtrackClick(TvclObject*) {
  if (!visor || !visor->datos) return;
  VectorP<TElementoGPS>& sel = visor->datos->Multiple().seleccionados;
  TVolGPS* t = nullptr;
  for (int i = 0; i < sel.Numero(); i++) {
    if (!sel.Existe(i) || sel[i].Tipo() != TIPO_OBJ_TRACK) continue;
    if (t) return;  // several tracks: which one is meant is unknown
    t = dynamic_cast<TVolGPS*>(&sel[i]);
  }
  if (!t) return;
  int primero = -1, ultimo = -1;
  for (int i = 0; i < t->NumeroPuntos(); i++)
    if (t->PuntoExiste(i) && ((*t)[i].flags_punt.flags & TFlagsPunt::SELECCIONADO)) {
      if (primero < 0) primero = i;
      ultimo = i;
    }
  // The track can be in the selection without a marked point; the previous interval then stays.
  if (primero < 0) return;
  TIntervalSubtrack& intervalo = visor->intervalo_subtrack;
  // A track without times can only be delimited by the distance travelled up to each end point.
  // por_distancia tells which pair of limits is valid, so it is set in both branches.
  if (t->sin_tiempos) {
    intervalo.por_distancia = true;
    intervalo.distancia_inicio = (float)t->Distancia_Total_Hasta(primero);
    intervalo.distancia_fin = (float)t->Distancia_Total_Hasta(ultimo);
  } else {
    const double a = (*t)[primero].tiempo.segs, b = (*t)[ultimo].tiempo.segs;
    intervalo.por_distancia = false;
    // Times may run backwards along the points, so the limits are ordered: ends at 500 and 200
    // seconds give 200 to 500.
    intervalo.inicio = std::min(a, b);
    intervalo.fin = std::max(a, b);
  }
  visor->Invalidate(&InvTodo);
}

// Removes the marked points track by track. The selection is emptied first, so it stays empty even
// if the user then refuses the edit.
void TFrame_2D::PupupSelectEliminarPuntosClick(TvclObject*) {
  if (!visor || !visor->datos) return;
  TDatos_Varnoxis& datos = *visor->datos;
  VectorP<TElementoGPS> lista(10, 10, false);
  Vacia_Seleccion(datos.Multiple().seleccionados, &lista);
  for (int k = 0; k < lista.Numero(); k++) {
    if (!lista.Existe(k) || lista[k].Tipo() != TIPO_OBJ_TRACK) continue;
    TVolGPS* t = dynamic_cast<TVolGPS*>(&lista[k]);
    if (!t) continue;
    // A signed or read-only track refused ends the action; those before keep their changes.
    if (!datos.Pregunta_Firma_Editable(*t, false)) break;
    bool quitados = false;
    for (int i = t->NumeroPuntos() - 1; i >= 0; i--) {
      if (!t->PuntoExiste(i) || !((*t)[i].flags_punt.flags & TFlagsPunt::SELECCIONADO)) continue;
      // The undo entry is made once per track and before its first removal, so it holds the track
      // with all its points. A track with no marked point adds no entry.
      if (!quitados) datos.Undo().Empila(*t, UNDO_ELEM_MODIFICADO, false);
      quitados = true;
      // Emptied in place and closed up once below: one pass however many go.
      t->puntos.EliminaEx(i, false, true);
    }
    // An untouched track keeps its signature and is not flagged as modified.
    if (!quitados) continue;
    // The gaps are closed before the extent and the stretches are recomputed, so both work on the
    // final list of points.
    t->puntos.Compacta();
    t->CancelaFirmaIGC_Borrando();
    t->TeModifique(nullptr);
    t->recalcular = true;
    t->RecalculateExt();
    t->Calcula_Tramos();
  }
  // Also reached after a refusal, since earlier tracks may already have changed.
  visor->Invalidate(&InvTodo);
}

// Closes the tracks among the selected elements. Those of other kinds lose their selection but are
// otherwise untouched, as in the waypoint and polyline actions below.
void TFrame_2D::PopupSelectCerrarTracksClick(TvclObject*) {
  if (!visor || !visor->datos) return;
  VectorP<TElementoGPS> lista(10, 10, false);
  Vacia_Seleccion(visor->datos->Multiple().seleccionados, &lista);
  for (int k = 0; k < lista.Numero(); k++)
    if (lista.Existe(k) && lista[k].Tipo() == TIPO_OBJ_TRACK) visor->Click_Command_Popup_Vuelos_Cerrar(&lista[k]);
}

// Takes individual waypoints only; a waypoint set in the selection is passed over.
void TFrame_2D::PopupSelectEliminarWaypointsClick(TvclObject*) {
  if (!visor || !visor->datos) return;
  VectorP<TElementoGPS> lista(10, 10, false);
  Vacia_Seleccion(visor->datos->Multiple().seleccionados, &lista);
  for (int k = 0; k < lista.Numero(); k++)
    if (lista.Existe(k) && lista[k].Tipo() == TIPO_OBJ_BALIZA)
      visor->Elimina_Objeto(lista[k], false);
}

// Builds a temporary set with copies of the selected waypoints and offers it for saving. The
// originals stay in the document, and the unique_ptr releases the set on every way out.
void TFrame_2D::PopupSelectGuardarCjtoBalizasClick(TvclObject*) {
  if (!visor || !visor->datos) return;
  VectorP<TElementoGPS> lista(10, 10, false);
  Vacia_Seleccion(visor->datos->Multiple().seleccionados, &lista);
  auto fichero = std::make_unique<TBalizas>(nullptr);
  for (int k = 0; k < lista.Numero(); k++) {
    // A null w covers an empty slot, another kind and a failed cast alike, so one test skips all
    // three.
    TBaliza* w = lista.Existe(k) && lista[k].Tipo() == TIPO_OBJ_BALIZA ? dynamic_cast<TBaliza*>(&lista[k]) : nullptr;
    if (!w) continue;
    auto* copia = new TBaliza(fichero.get());
    *copia = *w;
    fichero->balizas.Anyade(*copia);
  }
  // With no individual waypoint selected there is nothing to save, and the save step is not
  // reached.
  if (fichero->balizas.Numero() == 0) return;
  Anula_ZoomPan();
  ElemsIO.Guarda_Elemento_Como(*fichero, -1);
  visor->Modificado_Objetos(false, nullptr);
}

// Polylines go through the same viewer call as waypoints, one element at a time.
void TFrame_2D::PopupSelectEliminarPoligClick(TvclObject*) {
  if (!visor || !visor->datos) return;
  VectorP<TElementoGPS> lista(10, 10, false);
  Vacia_Seleccion(visor->datos->Multiple().seleccionados, &lista);
  for (int k = 0; k < lista.Numero(); k++)
    if (lista.Existe(k) && lista[k].Tipo() == TIPO_OBJ_POLILINEA)
      visor->Elimina_Objeto(lista[k], false);
}

// Converts two opposite corners separately, where Area_Select converts the whole rectangle. If
// either corner fails or throws, the viewer is not asked for another map.
void TFrame_2D::PopupSelectBuscarMapaRectClick(TvclObject*) {
  if (!visor || !vista) return;
  const TRectIG& r = vista->rectSeleccion;
  TPuntoCoord a, b;
  try {
    if (!vista->cvar_inv(TPointIG(r.left, r.top), a) || !vista->cvar_inv(TPointIG(r.right, r.bottom), b)) return;
  } catch (...) {
    return;
  }
  visor->Cambio_de_Plano2(a, b);
}

// Passes no area, unlike the DEM entries; the PDA entry makes the same call with true.
void TFrame_2D::PopupSelectCrearSubMapaClick(TvclObject*) {
  if (visor) visor->CrearSubmapaSelect(false);
}

void TFrame_2D::PopupSelectCreaSubDEMClick(TvclObject*) {
  TRectCoord zona;
  // The order matters: Area_Select runs only once the viewer and its data are known to exist, and
  // zona is read only if it succeeded.
  if (!visor || !visor->datos || !Area_Select(zona)) return;
  TRectCoordi celdas;
  celdas.Importa_RectCoord(zona);
  visor->datos->CrearSubDEMSelect(celdas);
}

void TFrame_2D::PopupSelectFixDemHolesClick(TvclObject*) {
  TRectCoord zona;
  if (!visor || !Area_Select(zona)) return;
  TRectCoordi celdas;
  celdas.Importa_RectCoord(zona);
  visor->FixDemHolesRect(celdas);
  // The relief shown may have changed, so the view is redrawn straight away.
  visor->Invalidate(&InvTodo);
}

// A rectangle that cannot be converted to coordinates prints nothing.
void TFrame_2D::PopupSelectImprimirClick(TvclObject*) {
  TRectCoord zona;
  if (visor && Area_Select(zona)) visor->Imprimir_Rect(zona);
}

void TFrame_2D::PopupSelectGuardarObjetosClick(TvclObject*) {
  if (visor && visor->datos) visor->datos->Multiple().seleccionados.Vacia(false);
}

void TFrame_2D::PopupSelectCreaSubMapaPDAClick(TvclObject*) {
  if (visor) visor->CrearSubmapaSelect(true);
}

void TFrame_2D::PopupSelectCreaSubDEM_PDAClick(TvclObject*) {}
