// Drawing a track with the mouse, putting a track back into drawing, the properties of one
// track point and the roadbook of a track (its points with pictures and notes).
#include "ModulosComunes/config/textos_lengua.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/undo.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/tracks/editor_tracks.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// Starts tracks, puts them into mouse editing and edits single points. Command handlers lead to
// the Click_Command methods; those that draw or reshape a track end in Edita_Track, which hands it
// to editor_track, points polilineas_editando at the editor's lines and sets estado to 15, the
// state ImponPropsPuntoTrack tests. A new track passes through CreaNuevoTrack first, while the
// commands that change an existing one ask Pregunta_Firma_Editable before touching it.
const float kSinSuelo = -9999;

DString Titulo_Track() { return Texto_Lengua("DirizAVE", 1, "Varnoxis"); }

}  // namespace

namespace {

bool Cmd_Vuelos_Crear_Track(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Vuelos_Crear_Track();
  return true;
}

bool Cmd_Popup_Vuelos_Empezar_Track_Aqui(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Popup_Vuelos_Empezar_Track_Aqui();
  return true;
}

bool Cmd_Popup_Vuelos_Editar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Objeto_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_Editar(e);
  return true;
}

bool Cmd_Popup_Vuelos_EditPunto(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Objeto_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_EditPunto(e);
  return true;
}

bool Cmd_Popup_Vuelos_Editar_Roadbook(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Objeto_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_Editar_Roadbook(e);
  return true;
}

bool Cmd_Popup_Vuelos_Crear_PuntoRoadbook(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Objeto_Seleccionado(v, x);
  v.Click_Command_Popup_Vuelos_Crear_PuntoRoadbook(e);
  return true;
}

}  // namespace

// The rows are static because the returned table only points at them. None names its request kind,
// so each answers both plain and element requests.
TTablaComandas Comandas_Dibujo_Track() {
  static const TRegistroComanda filas[] = {
      {Command_Vuelos_Crear_Track, Cmd_Vuelos_Crear_Track},
      {Command_Popup_Vuelos_EditPunto, Cmd_Popup_Vuelos_EditPunto},
      {Command_Popup_Vuelos_Editar, Cmd_Popup_Vuelos_Editar},
      {Command_Popup_Vuelos_Empezar_Track_Aqui, Cmd_Popup_Vuelos_Empezar_Track_Aqui},
      {Command_Popup_Vuelos_Crear_PuntoRoadbook, Cmd_Popup_Vuelos_Crear_PuntoRoadbook},
      {Command_Popup_Vuelos_Editar_Roadbook, Cmd_Popup_Vuelos_Editar_Roadbook},
  };
  return Tabla_Comandas(filas, "Dibujo_Track");
}

namespace {

// The best elevation model of the catalogue for the screen, when no relief is open.
void Carga_DEM_Pantalla(TVisor_Varnoxis& v) {
  // A relief already in the document wins: nothing is loaded over it.
  if (!v.datos || v.datos->relieves.Numero() > 0) return;
  TRectCoord r;
  if (v.Obten_Rect_Pantalla(r, 1.0f) && r.lleno) v.Carga_Mejor_DEM_Aqui(r);
}

}  // namespace

void TVisor_Varnoxis::Click_Command_Vuelos_Crear_Track() {
  if (!Obliga_Tener_Objeto_Cargado()) return;
  Muestra_Aviso_Edit_Track();
  Carga_DEM_Pantalla(*this);
  // Set before the track is made, because the appending command at the end depends on it.
  modo_edicion = 0;
  if (!CreaNuevoTrack(nullptr)) return;
  SetCursor();
  Actu_Checks_Global();
  // With the sub-mode at 0 this switches appending on: clicks add points.
  Ejecuta_Comanda(Command_EditPol_CrearPolilinea_Anyadir, false, nullptr, -1);
}

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Empezar_Track_Aqui() {
  if (!datos) return;
  Carga_DEM_Pantalla(*this);
  TPuntoCoord p;
  // A selected waypoint gives the start; without one the clicked position does, and the command
  // ends when there is none.
  if (TBaliza* w = datos->Busca_Waypoint(datos->GetElemSelect())) {
    p = w->posicion;
  } else {
    if (!GetClickCoord(p, nullptr, nullptr)) return;
    const float h = datos->Altura_Suelo(p, true, kSinSuelo);
    // With no ground known, Altura_Suelo answers the -9999 it was given, the test fails and the
    // point keeps the altitude it had.
    if (h >= 0) p.altura = h;
  }
  if (!CreaNuevoTrack(&p)) return;
  SetCursor();
  Actu_Checks_Global();
  // The sub-mode is left as it was: when points were being added this switches it off.
  Ejecuta_Comanda(Command_EditPol_CrearPolilinea_Anyadir, false, nullptr, -1);
}

// Builds the track, with a first point when one is given, adds it to the document and opens it for
// editing. The result is null when there is no document or the document refuses the track.
TVolGPS* TVisor_Varnoxis::CreaNuevoTrack(const TPuntoCoord* primero) {
  if (!datos) return nullptr;
  TVolGPS* t = new TVolGPS(&datos->vuelos);
  t->SetNewNameEditing();
  t->ancho_linea = 4;
  if (primero) {
    TPuntoCoord c = *primero;
    const float h = datos->Altura_Suelo(c, true, kSinSuelo);
    if (h >= 0) c.altura = h;
    TPuntVol* p = new TPuntVol(t);
    p->coord = c;
    p->SetAltura(c.altura);
    t->Anyade_Punto(*p, -1, true);
  }
  // Until the document accepts the track it belongs to this method, which must delete it on
  // refusal.
  if (!datos->Anyade_Objeto(*t)) {
    delete t;
    return nullptr;
  }
  Datos_Modificados(t);
  // Told to the panels too: the data tree shows the new track as the selection.
  SetObjetoSeleccionado(t);
  Edita_Track(t, 0);
  return t;
}

bool TVisor_Varnoxis::Edita_Track(TVolGPS* track, int punto) {
  if (!datos || !track) return false;
  // The undo steps of the lines belong to the previous editing session, so they go before another
  // track is loaded.
  undo_lineas.Vacia();
  // One editor is made on first need and reused for later tracks.
  if (!editor_track) editor_track = new TEditTrack();
  editor_track->Inicia(track);
  // This points into the editor, so it is good only while editor_track lives.
  polilineas_editando = &editor_track->Polilineas();
  TCjtoPolilineasCoords& c = *polilineas_editando;
  undo_lineas.Verifica_Lineas(c);
  estado = 15;
  c.linea_select = 0;
  TPolilineaCoords* l = c.Linea_Actual();
  // An index outside the line becomes -1: for a line of 10 points, 0 to 9 pass and 10 does not.
  // CreaNuevoTrack passes 0, which also becomes -1 when the track is still empty.
  c.Selecciona_Vertices(0, l && punto >= 0 && punto < l->Numero_Puntos() ? punto : -1);
  datos->SetElemSelect(track);
  // The track shows only when both it and the list of tracks are visible, so both are switched on
  // and both are told of the change.
  if (!track->IsVisible() || !datos->vuelos.IsVisible()) {
    track->Modifica_Visible(true);
    datos->vuelos.Modifica_Visible(true);
    track->TeModifique(nullptr);
    datos->vuelos.TeModifique(nullptr);
  }
  Invalidate(&InvTodo);
  return true;
}

void TVisor_Varnoxis::Muestra_Aviso_Edit_Track() {
  if (!Config.windows.Mostrar_Aviso_Tracks_Cntr.Get()) return;
  bool seguir = true;
  MessageBox_Check(Texto_Lengua("Vuelos", 169, "Click on the map to add points to the track.").c_str(),
                   Titulo_Track().c_str(), 32, seguir);
  // The box hands back its check mark in seguir, which decides whether the notice appears next
  // time.
  Config.windows.Mostrar_Aviso_Tracks_Cntr = seguir;
}

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Editar(TElementoGPS* e) {
  TVolGPS* t = Como_Track(e);
  if (!t || !datos || !datos->Pregunta_Firma_Editable(*t, true)) return;
  Anula_ZoomPan();
  Muestra_Aviso_Edit_Track();
  Carga_DEM_Pantalla(*this);
  // The selected sub-object is taken as the index of the vertex to start on; Edita_Track copes
  // with one out of range.
  Edita_Track(t, (int)subobjeto_select);
  SetCursor();
  Actu_Checks_Global();
  Invalidate();
}

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_EditPunto(TElementoGPS* e) {
  if (!datos || !e) return;
  TVolGPS* t = nullptr;
  int i = -1;
  // The element may be the point itself, whose index is sought in its parent track, or the track,
  // whose selected sub-object is the index.
  if (TPuntVol* p = dynamic_cast<TPuntVol*>(e)) {
    t = Como_Track(p->Padre());
    if (t) i = t->Indice_Subobjeto(p);
  } else if ((t = Como_Track(e))) {
    i = (int)subobjeto_select;
  }
  if (!t || i < 0 || !t->PuntoExiste(i)) return;
  if (!datos->Pregunta_Firma_Editable(*t, true)) return;
  TPuntVol& p = (*t)[i];
  p.Set_Padre(t);
  // The undo entry is pushed before the properties open, so that it precedes any change made
  // there.
  datos->Undo().Empila(p, UNDO_ELEM_MODIFICADO, false);
  Muestra_Propiedades(&p, true, (TEnumCampo)-1, false, nullptr);
  // The properties may have changed the point, so the track's derived values are marked stale and
  // worked out again.
  t->recalcular = true;
  t->Recalculate(true, false);
  Invalidate();
}

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Editar_Roadbook(TElementoGPS* e) {
  TVolGPS* t = Como_Track(e);
  if (!t) return;
  // Mouse editing ends before the list opens on the same track.
  Finaliza_Edit_Track();
  Muestra_Lista(t, nullptr, Texto_Lengua("Menu", 214, "Roadbook").c_str(), 1, -1);
  // The picture library is opened for a track that can be written, and only when its panel is not
  // already on.
  if (!t->EsSoloLectura() && !isFrameOn(Command_Vistas_Muestra_Image_Library)) Muestra_Image_Library();
  Actu_Checks_Global();
}

void TVisor_Varnoxis::Click_Command_Popup_Vuelos_Crear_PuntoRoadbook(TElementoGPS* e) {
  TVolGPS* t = Como_Track(e);
  if (!t || !datos || !datos->Pregunta_Firma_Editable(*t, true)) return;
  // The points are expanded before one is looked up by index and a reference to it is taken.
  t->puntos.Expande();
  const int i = (int)subobjeto_select;
  if (!t->PuntoExiste(i)) return;
  TPuntVol& p = (*t)[i];
  // A point that already has its container keeps it, with what it holds.
  if (!p.contenedor) p.CreateContenedor();
  p.Set_Padre(t);
  datos->Undo().Empila(p, UNDO_ELEM_MODIFICADO, false);
  Click_Command_Popup_Vuelos_Editar_Roadbook(t);
  // Selected after the roadbook has opened, so the selection falls on the new entry's point rather
  // than on the track.
  SetObjetoSeleccionado(&p);
  Invalidate();
}

void TVisor_Varnoxis::ImponPropsPuntoTrack(TPuntVol& punto) {
  // Without a running track edit there is no editor to receive the properties, and the call does
  // nothing.
  if (estado != 15 || !polilineas_editando || !editor_track) return;
  editor_track->ImponPropsPuntoTrack(&punto);
}

void TVisor_Varnoxis::Click_Command_EditPol_Edit_Punto___Track() {
  TPuntVol blanco;
  ImponPropsPuntoTrack(blanco);
}

void TVisor_Varnoxis::Selecciona_MultiPunts_Track(TVolGPS& track, int n, int* puntos) {
  if (!vista || vista->modo == 2) return;
  Repon_Imagen();
  track.Selecciona_Puntos(n, puntos, *vista);
}
