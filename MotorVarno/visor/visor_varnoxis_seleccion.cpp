// What lies under the pointer of the map view, how clicks and rubber bands change the
// selection, the highlights, the pointer modes, the scripts' rectangle selector and the small
// mouse and view operations of the desktop viewer.
#include <algorithm>

#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/adv_timers.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/balizas/balizas_base.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/raster/dem.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/superposiciones/selector_rect.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// Distance within which a click still hits an element of the fleet. It is tighter than the scaled
// tolerance used for routes and tracks.
const int kToleranciaMoviles = 10;      // pixels
const int kToleranciaCalibracion = 5;   // pixels
const int kEstadoEditandoRuta = 13;     // route editing on the map
const int kEstadoEditorRuta = 23;       // the route editor panel

// Half-open test: left and top count as inside, right and bottom do not. With left 10 and right
// 20, x = 10 is in and x = 20 is out; an empty or inverted rectangle holds no point.
bool Dentro_Seleccion(const TPointIG& p, const TRectIG& r) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The verification throws on some stale pointers: that counts as a failure.
bool Vivo(const TVisor_Varnoxis& v, const TElementoGPS* e) {
  try {
    return v.Verifica_Objeto(e);
  } catch (...) {
    return false;
  }
}

}  // namespace

// Grows with the interface scale: scale 1 gives 15 pixels, scale 2 gives 20.
float TVisor_Varnoxis::Tolerancia_Puntero() { return Config.windows.UIWindowsScale.Get() * 5 + 10; }

// ------------------------------------------------------------------------------ hit test

TElementoGPS* TVisor_Varnoxis::Busca_Objeto_en(const TPointIG& p, int64_t& subobjeto, bool) {
  // Times the search and keeps the result in seconds. The unnamed last argument has no effect, and
  // subobjeto comes back as the search left it.
  TCronometro crono;
  TElementoGPS* e = Busca_Objeto_en_C(p, subobjeto);
  tiempo_busqueda = crono.TiempoPasadoMs() / 1000.0;
  return e;
}

// The rules run in order of priority and the first hit wins, so moving a block changes what a
// click picks where elements overlap. Several rules return an element without writing sub, so the
// caller must give it a starting value.
TElementoGPS* TVisor_Varnoxis::Busca_Objeto_en_C(const TPointIG& p, int64_t& sub) {
  // An installed function replaces the whole search, even when there is no document or view.
  if (fn_Busca_Objeto) return fn_Busca_Objeto(ctx_GUI, p, sub);
  if (!datos || !vista || Visor2DVacio()) return nullptr;
  IDC_Varnoxis& v = *vista;
  const float tolerancia = Tolerancia_Puntero();
  TPuntoCoord c;
  // False when the pixel has no ground coordinate. The rules that also work in pixels still run
  // then; the ones that need the ground are held back further down.
  bool con_suelo = false;
  try {
    con_suelo = GetCoordsPantallaSuperf(p, c);
  } catch (...) {
    con_suelo = false;
  }

  // The measuring line goes first, so it stays reachable on top of everything else.
  int vertice = -1;
  if (linea_medicion.Localiza(v, p, vertice)) {
    sub = vertice;
    return &linea_medicion;
  }

  // While a route is edited, routes are tried before waypoints, so a waypoint lying on the route
  // does not hide the route's own point.
  if (estado == kEstadoEditandoRuta) {
    float d = -1;
    int punto = -1, tramo = -1;
    if (TRuta* r = datos->Localiza_Ruta(c, d, punto, p, tramo, v)) {
      // d starts at -1, so a search that leaves it unset fails the first half of this test.
      if (d >= 0 && d < tolerancia) {
        // Forgetting the pointed element lets the next SetObjetoSenyalado pass its equality test,
        // so moving to another point of the same route still raises a change.
        if (punto != indice_seleccionado) objeto_senyalado = nullptr;
        // Points and legs share one number: point n is n and leg n is its complement, which is
        // negative. Point 2 gives 2, leg 2 gives -3 and leg 0 gives -1.
        sub = punto >= 0 ? punto : ~(int64_t)tramo;
        return r;
      }
    }
  }

  {
    // The distance is not compared here: whatever waypoint the document answers with is accepted,
    // and sub keeps the caller's value.
    float d = -1;
    if (TBaliza* w = datos->Localiza_Baliza(p, c, d, v)) return w;
  }

  {
    int m = datos->flota.Localiza_Movil(v, kToleranciaMoviles, p);
    if (m >= 0) return &datos->flota[m];
  }

  // Outside route editing a route hit is reported as a leg, and it comes after waypoints and the
  // fleet.
  if (estado != kEstadoEditandoRuta) {
    float d = -1;
    int punto = -1, tramo = -1;
    if (TRuta* r = datos->Localiza_Ruta(c, d, punto, p, tramo, v)) {
      if (d >= 0 && d < tolerancia) {
        // A waypoint of the route picks the leg it starts (the last one ends it).
        if (tramo < 0 && punto >= 0) tramo = punto + 1 < r->Numero() ? punto : std::max(0, r->Numero() - 2);
        // In a route of five points, a hit on point 2 becomes leg 2 and sub -3; a hit on point 4,
        // the last, becomes leg 3 and sub -4.
        sub = ~(int64_t)tramo;
        return r;
      }
    }
  }

  {
    float d = -1;
    int antes = -1, despues = -1;
    TVolGPS* t = Localiza_Punto_Track_Proximo(c, p, d, antes, despues);
    if (t && d >= 0 && d < tolerancia) {
      // Of the two track indices found, the larger is the selected point: 7 and 8 give 8, and if
      // one is still -1 the other wins.
      sub = std::max(antes, despues);
      return t;
    }
  }

  // Chart corners are tried only when the pixel lies on the ground, although the search itself
  // takes the pixel.
  if (con_suelo) {
    float d = -1;
    int indice = -1;
    // The search answers only with a catalogue, so Indice() is there.
    if (datos->Localiza_Extremo_Chart_Proximo(p, d, indice, v) && d >= 0 && d < tolerancia &&
        datos->Indice().ListaMapas.Existe(indice))
      return &datos->Indice().ListaMapas[indice];
  }

  {
    int indice = -1;
    if (TElementoGPS* libro = Libro_de_Vuelos.Busca_Objeto_en(v, p, indice)) {
      sub = indice;
      return libro;
    }
  }

  // From here on the rules work on the ground, and without it c holds no usable position.
  if (!con_suelo) return nullptr;

  TMapa* primario = datos->charts.Primario();
  // Calibration points can be picked only while they are being drawn, and only those of the
  // primary map.
  if (Config.mapa.Pintar_Calibracion.Get() && primario) {
    int n = primario->Localiza_Punto_Calibracion(v, kToleranciaCalibracion, p);
    if (n >= 0) {
      sub = n;
      return primario;
    }
  }

  // Turns the pixel tolerance into a ground distance: at 10 units per pixel, 15 pixels become 150.
  const float mpix = v.EscalaMpix();
  if (datos->charts.HayChart() || datos->charts.HayVectoriales()) {
    TMapa* m = datos->charts.Busca_Mapa_En(c, mpix, 0, nullptr);
    if (m && !m->Es_Vacio()) {
      // On a map, -1 means that no polyline was hit. It replaces the caller's starting value.
      sub = -1;
      TElementoGPS* respuesta = m;
      if (m->MapaVectorial) {
        TDatosBuscarPunto busca;
        if (m->MapaVectorial->Localiza_Polilinea(c, busca, tolerancia * mpix, mpix) && busca.id_polilinea[0] >= 0)
          sub = busca.id_polilinea[0];
      } else if (TElementoGPS* tesela = m->BuscaTile_En(c, v)) {
        respuesta = tesela;
      }
      // A relief found among the maps answers as itself, even if a tile was found in it.
      if (TRelieve* r = m->AsRelieve()) return r;
      return respuesta;
    }
  }

  // A visible map that covers the point hides the reliefs under it, so the answer is nothing
  // rather than the relief below.
  for (int i = 0; i < datos->charts.Numero(); i++) {
    TMapa* m = dynamic_cast<TMapa*>(datos->charts.ElemN(i));
    if (m && !m->Es_Vacio() && m->IsVisible() && m->Punto_Interior(c, 0)) return nullptr;
  }
  int indice = -1;
  if (datos->Localiza_Relieve_Proximo(c, indice, false) >= 0 && datos->relieves.Existe(indice))
    return &datos->relieves[indice];
  return nullptr;
}

// ------------------------------------------------------------------------------ selection

bool TVisor_Varnoxis::SetFocus_Objeto_Coords(const TPointIG& p, bool anyadir) {
  // Tells the caller whether the click selected or added something. False covers a click that
  // changed nothing, one that took an element out of the group, and one that belongs to an editor.
  if (!datos) return false;
  punto_click = p;
  // Rules that name no part leave it at 0: the element itself, which is what a drag moves.
  int64_t sub = 0;
  TElementoGPS* e = Busca_Objeto_en(p, sub, false);
  TElementoGPS* seleccionado = datos->GetElemSelect();
  // Also true when nothing is hit and nothing was selected.
  const bool mismo = e == seleccionado;
  VectorP<TElementoGPS>& miembros = datos->Multiple().seleccionados;

  // Adding with nothing under the pointer falls through to the plain click below, which replaces
  // the selection.
  if (anyadir && e) {
    // Adding the element that is already the sole selection changes nothing.
    if (mismo && miembros.Numero() == 0) return false;
    // The single selection becomes the first member of the new group; otherwise adding a second
    // element would lose the first. The group object must not become a member of itself.
    if (seleccionado && seleccionado != &datos->Multiple() && miembros.Numero() == 0) miembros.Anyade(*seleccionado);
    datos->SetElemSelect(nullptr);
    objeto_senyalado = nullptr;
    // Clicking a member again takes it out. The loop returns right after the removal, so the
    // shortened list is not walked further.
    for (int i = 0; i < miembros.Numero(); i++) {
      if (!miembros.Existe(i) || &miembros[i] != e) continue;
      miembros.Elimina(i);
      // A group of one is dissolved: with A and B selected, clicking B leaves A as the plain
      // selection and the list empty. The survivor is fetched before the list is emptied.
      if (miembros.Numero() == 1) {
        TElementoGPS* queda = miembros.Existe(0) ? &miembros[0] : nullptr;
        miembros.Vacia(false);
        datos->SetElemSelect(queda);
      }
      Evento_Objeto_Seleccionado();
      Invalidate(nullptr);
      return false;
    }
    miembros.Anyade(*e);
    // The group object becomes the selection from two members on.
    if (miembros.Numero() >= 2) datos->SetElemSelect(&datos->Multiple());
    Evento_Objeto_Seleccionado();
    Invalidate(nullptr);
    return true;
  }

  // Same element, same part, already pointed and selected: nothing to do.
  if (mismo && e == objeto_senyalado && sub == indice_seleccionado) return false;
  objeto_senyalado = e;
  indice_senyalado = sub;
  // With the route editor panel open, a click moves the pointed element but leaves the selection
  // alone.
  if (estado == kEstadoEditorRuta) return false;
  // While a polyline is edited in a sub-mode, a click elsewhere belongs to the editing.
  if (polilineas_editando && modo_edicion != 0 && !mismo) return false;
  // Kept because the next line overwrites it, and the comparison below needs the old part.
  const int64_t indice_antes = indice_seleccionado;
  indice_seleccionado = sub;
  SetObjetoSeleccionado(e);
  // The selection drops the pointed element; it is still the one under the pointer.
  objeto_senyalado = e;
  indice_senyalado = sub;
  // The element has not changed but its part has, for example from leg 2 to leg 3 of one route, so
  // the event and the repaint are raised here.
  if (mismo && sub != indice_antes) {
    Evento_Objeto_Seleccionado();
    Invalidate(nullptr);
  }
  if (estado != kEstadoEditandoRuta || !ruta_editor) return true;
  // Selecting the last point of the edited route keeps the computed alternatives; any other
  // selection during route editing empties them. With six points, index 5 keeps them.
  if (ruta_editor == datos->GetElemSelect() && indice_seleccionado == ruta_editor->Numero() - 1) return true;
  Alternativas().Vacia();
  return true;
}

// The equality test spares a repaint for each mouse move over the same element.
void TVisor_Varnoxis::SetObjetoSenyalado(TElementoGPS* e) {
  if (e == objeto_senyalado) return;
  objeto_senyalado = e;
  Cambia_Objeto_Senyalado();
  Invalidate(nullptr);
}

// The result speaks of the pointed element alone. The selection is checked and repaired on the
// way, and a stale one does not make the answer false.
bool TVisor_Varnoxis::Verifica_Objetos_SenySelec() {
  TElementoGPS* sel = datos ? datos->GetElemSelect() : nullptr;
  if (sel && !Vivo(*this, sel)) {
    Warning_Varnoxis(26001, "Objeto_Seleccionado : bad pointer", 1);
    RegistraComun("Objeto_Seleccionado : bad pointer", false);
    datos->SetElemSelect(nullptr);
    // The group goes together with the stale selection, since its members may be just as stale.
    datos->Multiple().seleccionados.Vacia(false);
  }
  if (!objeto_senyalado) return false;
  if (Vivo(*this, objeto_senyalado)) return true;
  RegistraComun("Objeto_Senyalado: bad pointer", false);
  objeto_senyalado = nullptr;
  return false;
}

// ------------------------------------------------------------------------------ highlights

void TVisor_Varnoxis::Pinta_Objeto_Focus_Seleccionado() {
  if (!datos || !vista) return;
  VectorP<TElementoGPS>& miembros = datos->Multiple().seleccionados;
  TTElementoGPS_Sels sels;
  // Fewer than two members means a plain selection, drawn with its selected part; a real group is
  // drawn member by member below.
  if (miembros.Numero() < 2) {
    TElementoGPS* e = datos->GetElemSelect();
    if (!e) return;
    if (!Vivo(*this, e)) {
      datos->SetElemSelect(nullptr);
      return;
    }
    if (polilineas_editando && e->Tipo() == TIPO_OBJ_POLILINEA) return;
    // These are left out of this highlight, as is the element being edited.
    if (e == datos->elem_edit || e->Tipo() == TIPO_OBJ_TRACK || e->Tipo() == TIPO_OBJ_CAPA_POLILINEAS) return;
    sels.flags = 1;
    // The 64-bit part number travels as two halves. Point 5 gives 5 and 0; leg 2, stored as -3,
    // gives -3 and -1.
    sels.indice = (int)(indice_seleccionado & 0xFFFFFFFF);
    sels.indice2 = (int)(indice_seleccionado >> 32);
    e->Pinta_Elemento(*vista, nullptr, &sels);
    return;
  }
  TElementoGPS* lider = datos->GetElemSelect();
  // Walking down keeps the indices still to visit valid when a stale member is removed.
  for (int i = miembros.Numero() - 1; i >= 0; i--) {
    if (!miembros.Existe(i)) continue;
    if (!Vivo(*this, &miembros[i])) {
      miembros.Elimina(i);
      continue;
    }
    // Without a lead element, or with the group itself as lead, all members get the main
    // highlight. If one member leads, it gets 1 and the others get 2, the style of the pointed
    // element.
    sels.flags = !lider || lider == &datos->Multiple() || lider == &miembros[i] ? 1 : 2;
    sels.indice = sels.indice2 = -1;
    miembros[i].Pinta_Elemento(*vista, nullptr, &sels);
  }
}

void TVisor_Varnoxis::Pinta_Objeto_Focus_Senyalado() {
  if (!objeto_senyalado || !vista || !datos) return;
  // The check must come before the first use of the pointer, which may have gone stale since the
  // last mouse move.
  if (!Verifica_Objetos_SenySelec()) {
    objeto_senyalado = nullptr;
    return;
  }
  TElementoGPS* e = objeto_senyalado;
  if (e->Tipo() == TIPO_OBJ_POLILINEA || e == datos->elem_edit) return;
  // Maps are not highlighted while a route is edited. The cast also catches map classes that
  // report another type.
  if (ruta_editor && (e->Tipo() == TIPO_OBJ_MAPA || dynamic_cast<TMapa*>(e))) return;
  TTElementoGPS_Sels sels;
  sels.flags = 2;
  sels.indice = (int)(indice_senyalado & 0xFFFFFFFF);
  sels.indice2 = (int)(indice_senyalado >> 32);
  e->Pinta_Elemento(*vista, nullptr, &sels);
}

// ------------------------------------------------------------------------------ rubber band

void TVisor_Varnoxis::Selecciona_Rect(const TRectIG& r) {
  if (!datos || !vista) return;
  IDC_Varnoxis& v = *vista;
  if (v.modo3D == 0) {
    // Restoring the picture first wipes the band drawn for the previous position, so the frames do
    // not pile up.
    Repon_Imagen();
    v.SetBrush(TColorIG(0xFFFFFFu));
    v.SetPen(TColorIG(0u), 1, 2);
    v.Rectangle_Vacio(r);
    v.SetPen(TColorIG(0u), 1, 0);
  }
  // Members are deselected while the list still reaches them; it is emptied further down.
  VectorP<TElementoGPS>& miembros = datos->Multiple().seleccionados;
  for (int i = 0; i < miembros.Numero(); i++)
    if (miembros.Existe(i)) miembros[i].Deselecciona();
  rect_seleccion.Vacia();
  TPuntoCoord esquinas[4];
  const TPointIG px[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  // Becomes false as soon as one corner has no ground coordinate. The selection rectangle then
  // grows from the remaining corners only.
  bool con_esquinas = true;
  for (int k = 0; k < 4; k++) {
    if (v.cvar_inv(px[k], esquinas[k]))
      rect_seleccion.Incrementa(esquinas[k], 0, true);
    else
      con_esquinas = false;
  }
  miembros.Vacia(false);

  // While polylines are edited the band belongs to that editor, and the group stays empty.
  if (polilineas_editando) {
    polilineas_editando->Set_Modo_Edit_Polilinea_Rect(r, v);
    return;
  }

  VectorP<TElementoGPS> listas(10, 10, false);
  datos->ObtenTodosElemsTipo(listas, TIPO_OBJ_BALIZAS);
  for (int k = 0; k < listas.Numero(); k++) {
    // Waypoint files: routes and tracks list themselves as waypoint lists too.
    TBalizasBase* b = listas.Existe(k) && listas[k].Tipo() == TIPO_OBJ_BALIZAS
                          ? dynamic_cast<TBalizasBase*>(&listas[k]) : nullptr;
    if (!b) continue;
    for (int i = 0; i < b->Numero(); i++) {
      TBaliza& w = (*b)[i];
      TPointIG q;
      // Waypoints are compared in pixels, so they can be picked even when a corner of the band
      // misses the ground.
      if (!v.cvar(w.posicion, q) || !Dentro_Seleccion(q, r)) continue;
      miembros.Anyade(w);
      w.Pinta(v, true, true, 1, true);
    }
  }

  VectorP<TVolGPS> tracks(10, 10, false);
  datos->ObtenTodosElems_Trk(tracks);
  for (int i = 0; i < tracks.Numero(); i++) {
    if (!tracks.Existe(i)) continue;
    // The rectangle alone says which points are selected: bits left from before (a new
    // point starts with every bit set) would let the popup delete points outside it.
    tracks[i].Deselecciona();
    if (tracks[i].Selecciona_Puntos_Rect(r, v)) miembros.Anyade(tracks[i]);
  }

  // Maps and reliefs are tested with the ground position of all four corners. Waypoints and tracks
  // already found stay selected.
  if (!con_esquinas) return;
  for (int i = 0; i < datos->charts.Numero(); i++) {
    TMapa* m = dynamic_cast<TMapa*>(datos->charts.ElemN(i));
    // Reliefs are handled by the next loop, under a stricter rule.
    if (!m || m->AsRelieve()) continue;
    // One corner inside the map is enough, and the break keeps a map that holds several corners
    // from being added twice.
    for (int k = 0; k < 4; k++)
      if (m->Punto_Interior(esquinas[k], 0)) {
        miembros.Anyade(*m);
        break;
      }
  }
  for (int i = 0; i < datos->relieves.Numero(); i++) {
    if (!datos->relieves.Existe(i)) continue;
    TRelieve& rel = datos->relieves[i];
    Tdem* dem = rel.Dem();
    if (!dem) continue;
    // A relief must contain all four corners; the loop stops at the first one outside.
    bool todas = true;
    for (int k = 0; k < 4 && todas; k++) todas = dem->Punto_Pertenece(esquinas[k]);
    if (todas) miembros.Anyade(rel);
  }
}

// ------------------------------------------------------------------------------ pointer modes

void TVisor_Varnoxis::Click_Command_Vistas_Modo_Seleccion() {
  if (!vista) return;
  // The command is a toggle: a second call while the mode is on cancels it.
  if (vista->modo == 3) {
    Anula_ZoomPan();
    return;
  }
  SetCursor(9);
  vista->modo = 3;
  modo_edicion = 0;
  Actu_Checks_Global();
}

void TVisor_Varnoxis::Click_Command_Vistas_Modo_Identificar() {
  if (vista) vista->modo = 8;
  TElementoGPS* e = GetObjetoSeleccionado();
  // With nothing selected, the properties shown are those of the viewer itself.
  Muestra_Propiedades(e ? e : this, false, -1, false, nullptr);
  Actu_Cursor_Arrow();
  Actu_Checks_Global();
}

void TVisor_Varnoxis::Set_Estado_Normal() {
  estado = 0;
  polilineas_editando = nullptr;
}

// Goes further than Set_Estado_Normal: it also drops the marked track interval, closes the track
// edition and asks for the base picture to be redrawn.
void TVisor_Varnoxis::Aborta2() {
  if (!intervalo_subtrack.Es_NULL()) {
    intervalo_subtrack.inicio = intervalo_subtrack.fin = 0;
    intervalo_subtrack.distancia_inicio = intervalo_subtrack.distancia_fin = -1;
    Invalidate(nullptr);
  }
  estado = 0;
  polilineas_editando = nullptr;
  if (vista) vista->RepintarBase = true;
  Finaliza_Edit_Track();
  Actu_Checks_Global();
  Invalidate(nullptr);
}

// ------------------------------------------------------------------------------ rectangle selector

void TVisor_Varnoxis::StartRectSelector(const TRectIGd& r, DString& texto_proyeccion, int a, double b,
                                        const char* texto, double c) {
  if (!vista) return;
  // The selector is made only once it can start: a failed start must not hand back a
  // rectangle nobody chose.
  TProyeccion proyeccion;
  DString error;
  if (!proyeccion.Lee_IMP(texto_proyeccion, error)) return;
  TRectIGd interseccion;
  bool hallada = false;
  // Two tries at most: the view as it stands, then the view moved to the middle of the rectangle.
  for (int intento = 0; intento < 2 && !hallada; intento++) {
    TRectCoord pantalla;
    TRectIGd plano;
    if (Obten_Rect_Pantalla(pantalla, 0.8f) && proyeccion.Coords_a_Proyeccion(pantalla, plano, -1) &&
        Interseccion_Rect(plano, r, interseccion) && interseccion.Width() != 0 && interseccion.Height() != 0) {
      hallada = true;
      break;
    }
    // Bring the middle of the given rectangle into the view and try again.
    TPuntoCoord centro;
    if (!proyeccion.Proyeccion_a_Coords(vector2D((r.left + r.right) / 2, (r.top + r.bottom) / 2), centro, -1))
      return;
    vista->Posiciona_Coord_Visible(centro);
    // The matrices must follow the move, or the second try would measure the old position.
    vista->Calcula_Matrices();
  }
  if (!hallada) return;
  // A selector that is still open is reused and started again with the new rectangle.
  if (!selector_rect) selector_rect = new TRectSelector;
  selector_rect->Init(r, interseccion, proyeccion, a, b, texto, c);
  Invalidate(nullptr);
}

// Hands the rectangle over once: the selector is destroyed here, so a second call returns false
// and leaves r untouched.
bool TVisor_Varnoxis::GetRectSelector(TRectIGd& r) {
  if (!selector_rect) return false;
  r = selector_rect->rect_sel;
  delete selector_rect;
  selector_rect = nullptr;
  Invalidate(nullptr);
  return true;
}

// ------------------------------------------------------------------------------ mouse and view

void TVisor_Varnoxis::MButtonDown(const TPointIG& p) {
  // The middle and right buttons act only in 3D. They share one entry point, and the last argument
  // tells them apart.
  if (vista && vista->modo3D != 0) vista->LButtonDown(0, p, 0, 6);
}

void TVisor_Varnoxis::RButtonDown(const TPointIG& p) {
  if (vista && vista->modo3D != 0) vista->LButtonDown(0, p, 0, 5);
}

void TVisor_Varnoxis::MButtonUp(const TPointIG&) {
  if (vista) vista->Realizado_Panning(false);
}

void TVisor_Varnoxis::MouseLeave() {
  if (estado == kEstadoEditorRuta) {
    // Puts the pointer far to the left of the window, so nothing drawn around it stays visible
    // after the mouse has gone.
    punto_raton.x = -100000;
    Invalidate(nullptr);
  } else if (polilineas_editando) {
    Borra_Over1();
  }
}

void TVisor_Varnoxis::Borra_Over1() {
  if (vista && vista->modo3D == 0) Repon_Imagen();
}

void TVisor_Varnoxis::Realizando_Zoom_Window(const TRectIG&, bool) {
  if (!vista || vista->modo3D != 0) return;
  Repon_Imagen();
  if (!vista->idc) vista->idc = vista;
  // White lines under night vision, black otherwise.
  vista->Pinta_Elementos_ZoomScrooll(Config.windows.Vision_Nocturna.Get() != 0 ? TColorIG(0xFFFFFFu) : TColorIG(0u));
}

void TVisor_Varnoxis::Cambio_View() {
  if (!vista) return;
  // Each axis is shifted by the negated sum of its two margins: 10, 20, 30 and 40 give (-40, -60).
  vista->desplazCentro = TPointIG(-(margenes[0] + margenes[2]), -(margenes[1] + margenes[3]));
  if (!datos || !datos->charts.HayChart()) vista->Proyeccion_NULL();
  Invalidate(nullptr);
  vista->ActuEscala(vista->escala);
}

bool TVisor_Varnoxis::Click_Command_Vistas_Zoom_to_Coordenadas() {
  if (!vista || !datos) return false;
  TPuntoCoord c;
  // The dialog opens on the centre of the view, or blank when the view is empty or has no centre.
  if (Visor2DVacio() || !GetCoordCentral(c)) c = TPuntoCoord();
  if (!fn_Dialogo_Coordenadas) return false;
  DString titulo = Texto_Idioma("Menu", 157);
  if (!fn_Dialogo_Coordenadas(ctx_GUI, titulo.c_str(), c) || !c.Rellenado()) return false;
  // When the charts offer no positive scale, the current one is kept.
  const double escala = datos->charts.Escala_Dib_Mejor(0);
  vista->Posiciona_Centro_y_Escala(c, escala > 0 ? (float)escala : vista->escala);
  Invalidate(&InvTodo);
  return true;
}

namespace {

bool Cmd_Vistas_Modo_Seleccion(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Vistas_Modo_Seleccion();
  return true;
}

// The result is dropped, so a cancelled dialog still counts as a handled command.
bool Cmd_Vistas_Zoom_to_Coordenadas(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Vistas_Zoom_to_Coordenadas();
  return true;
}

bool Cmd_Vistas_Modo_Identificar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Vistas_Modo_Identificar();
  return true;
}

}  // namespace

TTablaComandas Comandas_Seleccion() {
  // Static, so the rows are built on the first call and outlive it.
  static const TRegistroComanda filas[] = {
      {Command_Vistas_Modo_Seleccion, Cmd_Vistas_Modo_Seleccion, kCaminoPlano},
      {Command_Vistas_Zoom_to_Coordenadas, Cmd_Vistas_Zoom_to_Coordenadas, kCaminoPlano},
      {Command_Vistas_Modo_Identificar, Cmd_Vistas_Modo_Identificar, kCaminoPlano},
  };
  return Tabla_Comandas(filas, "Seleccion");
}
