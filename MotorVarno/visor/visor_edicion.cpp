// Editing polylines and tracks on the map: the pointer rules that act on the edited polyline
// set, the sub-mode commands, point deletion, line undo and redo, the end of track drawing
// and the removal of elements by the desktop viewer.
#include <cstdlib>
#include <vector>

#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_polilines.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/undo.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/tracks/editor_tracks.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// Freehand points are kept this far apart (Manhattan pixels).
const int kPasoAMano = 30;
// A grabbed vertex farther than this from the press is moved, not clicked.
const int kMoverAgarrado = 10;
// How near the pointer a vertex or a line is picked.
const int kToleranciaVertice = 10;
// Altura_Terreno returns this when it finds no height. The drag code in Edita_Polilinea_Click
// accepts heights above -9990, so a replacement value must stay below that limit.
const float kSinAltura = -9999;

// Adds the two axis distances, so a limit encloses a diamond rather than a circle: a move of 8
// across and 3 down measures 11 and passes a limit of 10.
int Manhattan(const TPointIG& a, const TPointIG& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

DString Titulo_Visor() {
  DString t = Texto_Idioma("DirizAVE", 1);
  // An empty translation falls back to a fixed title for the question boxes.
  if (t.strlen() == 0) t = "Varnoxis";
  return t;
}

}  // namespace

// ---------------------------------------------------------------- helpers

bool TVisor_Varnoxis::Posicion_Suelo(const TPointIG& p, TPuntoCoord& c) {
  // A surface hit counts only if the coordinate was really filled in. In a 3D mode there is no
  // second attempt, and the callers drop the click when this fails.
  if (GetCoordsPantallaSuperf(p, c) && c.Rellenado()) return true;
  // In the plain 2D view the ground is the view's own conversion.
  return vista && vista->modo3D == 0 && vista->cvar_inv(p, c) && c.Rellenado();
}

float TVisor_Varnoxis::Altura_Terreno(const TPuntoCoord& c) {
  // FillAltsCoord writes the altitude into the coordinate it is given, so it works on a copy and
  // the caller's point stays as it was.
  TPuntoCoord q = c;
  int pendientes = 0;
  return FillAltsCoord(q, pendientes) ? q.altura : kSinAltura;
}

TPolilineaCoords* TVisor_Varnoxis::Linea_Editando() {
  // Null both when no set is being edited and when the set has no current line, so callers test
  // the result before using it.
  return polilineas_editando ? polilineas_editando->Linea_Actual() : nullptr;
}

void TVisor_Varnoxis::Empila_Linea_Editando() {
  // Call it before changing the line, so that the state kept is the old one. The three false flags
  // mark a plain change: a removal passes the first as true, an added line the second.
  if (TPolilineaCoords* l = Linea_Editando()) undo_lineas.Empila_Linea(*polilineas_editando, *l, false, false, false);
}

bool TVisor_Varnoxis::Localiza_Polilinea_Edits(const TPointIG& p, int& linea, int& vertice) {
  // Both results are reset before any test, because some callers ignore the return value and read
  // -1 as nothing found. A line with a negative vertex means the line was hit away from its
  // vertices.
  linea = vertice = -1;
  return polilineas_editando && vista &&
         polilineas_editando->Localiza_Vertice_Pixel(*vista, p, kToleranciaVertice, linea, vertice);
}

// True means the press left something selected for editing. The gathering branch returns false
// even though it did its work, so the caller does not take the press as the start of an edit.
bool TVisor_Varnoxis::Selecciona_Polilinea_Click(const TPointIG& p, bool anyadir, bool shift) {
  if (!polilineas_editando) return false;
  int l, v;
  if (!Localiza_Polilinea_Edits(p, l, v)) return false;
  TCjtoPolilineasCoords& c = *polilineas_editando;
  // A shift press on another entity (or while entities are gathered) gathers entities in the
  // multiple selection; on the selected one it extends its vertex range.
  if (shift && datos && c.lineas.Existe(l) && (l != c.linea_select || datos->Multiple().seleccionados.Numero() > 0)) {
    VectorP<TElementoGPS>& sel = datos->Multiple().seleccionados;
    // What was selected before joins first: the set's current entity, or the document's.
    TElementoGPS* previo = c.Linea_Actual();
    if (!previo) previo = datos->GetElemSelect();
    // The earlier element joins only while the group is empty, and not when it is the pressed line
    // itself: it would be added here and taken out again by the toggle below.
    if (previo && sel.Numero() == 0 && previo != &c.lineas[l]) {
      sel.Anyade(*previo);
      datos->SetElemSelect(nullptr);
    }
    TPolilineaCoords& e = c.lineas[l];
    // A shift press toggles: a line already in the group leaves it, any other joins.
    if (sel.EliminaP_sinDelete(&e)) {
      // A group of one goes back to being an ordinary selection. With A and B gathered, a shift
      // press on B leaves A as the selected element. The element is read before the list is
      // emptied.
      if (sel.Numero() == 1) {
        objeto_senyalado = &sel[0];
        datos->SetElemSelect(&sel[0]);
        sel.Vacia(false);
      }
    } else {
      sel.Anyade(e);
    }
    c.DeseleccionaLinea(vista);
    Actu_Checks_Global();
    Invalidate();
    return false;
  }
  if (shift) return c.Set_Modo_Edit_Polilinea_Shift(l, v, vista);
  // With vertices 3 to 6 selected, a press on 5 keeps the range and a press on 7 selects 7 alone.
  // When anyadir is set, a press on the selected line away from its vertices keeps the selection
  // too.
  const bool en_rango = l == c.linea_select && v >= c.vertice_select && v <= c.Ultimo_Vertice_Select();
  // A press inside the selected range keeps it, so that the whole range can be dragged.
  if (!en_rango && !(anyadir && l == c.linea_select && v < 0)) c.Selecciona_Vertices(l, v);
  // The insertion segment was worked out for an earlier pointer position and perhaps another line,
  // so its indices are dropped.
  c.segmento_insercion[0] = c.segmento_insercion[1] = -1;
  // Only a press on a vertex arms the grab. Edita_Polilinea_Mueve disarms it when the button is up
  // or a freehand stroke is under way.
  if (v >= 0) vertice_agarrado = true;
  return true;
}

void TVisor_Varnoxis::Edita_Polilinea(int linea, int vertice) {
  if (!polilineas_editando) return;
  // A vertex of -1 is a valid argument here: deleting vertex 0 ends in this method with actual -
  // 1.
  polilineas_editando->Selecciona_Vertices(linea, vertice);
  polilineas_editando->segmento_insercion[0] = polilineas_editando->segmento_insercion[1] = -1;
  // The entity's properties follow the selection; a drawn track stays the selected element.
  TPolilineaCoords* actual = polilineas_editando->Linea_Actual();
  if (datos && estado != 15 && actual) datos->SetElemSelect(actual);
  Invalidate();
  Actu_Checks_Global();
}

void TVisor_Varnoxis::Relieve_Deselecciona() {
  if (!polilineas_editando) return;
  polilineas_editando->linea_select = -1;
  polilineas_editando->DeseleccionaPunto();
  Invalidate();
}

int TVisor_Varnoxis::PreguntaModoUnionPoligonos() {
  // The position in this list is the mode number that Fin_Dibujo_A_Mano hands to
  // Incluye_Polilinea_Dragada, so the texts cannot be reordered on their own. A negative answer
  // abandons the stroke.
  const std::vector<DString> modos{Texto_Idioma("Mapas", 194, "Union"), Texto_Idioma("Mapas", 195, "Difference"),
                                   Texto_Idioma("Mapas", 196, "Intersection")};
  return Pregunta_Radios(Titulo_Visor().c_str(), "", modos, 0);
}

bool TVisor_Varnoxis::Elimina_Linea_Editando() {
  if (!polilineas_editando) return false;
  // The command returns nothing, so success is read from the change in the number of lines.
  const int antes = polilineas_editando->Numero();
  Click_Command_EditPol_Elimina_Entidades();
  return polilineas_editando->Numero() != antes;
}

// ---------------------------------------------------------------- pointer rules

void TVisor_Varnoxis::Edita_Polilinea_Pulsa(const TPointIG& p) {
  if (!polilineas_editando) return;
  // While points are being appended the press selects and grabs nothing, and the click places the
  // point. In estado 15 a vertex can still be grabbed in this mode.
  if (modo_edicion == 1 && estado != 15) return;
  if (modo_edicion >= 4) return;
  TCjtoPolilineasCoords& c = *polilineas_editando;
  TPolilineaCoords* l = c.Linea_Actual();
  const bool poligono = l && l->tipo_linea == TIPO_LINEA_POLIGONO;
  bool seleccionado = Selecciona_Polilinea_Click(p, modo_edicion == 3 && !poligono, false);
  // A set whose only line has no points offers nothing to hit, so that line is selected without a
  // hit and the first stroke has somewhere to go.
  if (!seleccionado && c.Numero() == 1 && c.lineas.Existe(0) && c.lineas[0].Numero_Puntos() == 0) {
    c.linea_select = 0;
    c.DeseleccionaPunto();
    seleccionado = true;
  }
  // Read again, because the selection above may have changed the current line.
  l = c.Linea_Actual();
  // A stroke over a polygon may start anywhere, since it is combined with the polygon's area. On
  // other lines the press has to hit something first.
  if (modo_edicion == 3 && (seleccionado || (l && l->tipo_linea == TIPO_LINEA_POLIGONO))) {
    dibujando_a_mano = true;
    puntos_a_mano.Vacia();
    TPuntoCoord q;
    const float h = Posicion_Suelo(p, q) ? Altura_Terreno(q) : kSinAltura;
    // The first two values are screen pixels and the third is the ground height, so the stroke
    // only makes sense in the view it was drawn in.
    puntos_a_mano.Anyade(*new vector3D(p.x, p.y, h));
    Invalidate();
  }
}

bool TVisor_Varnoxis::Goma_Edicion() const {
  // Asked both when the pointer moves and when the overlay is painted, so the magnet is worked out
  // in the same states in which the rubber line is shown.
  return modo_edicion == 1 || modo_edicion == 2 || vertice_agarrado || tecla_control || dibujando_a_mano;
}

void TVisor_Varnoxis::Edita_Polilinea_Mueve(const TPointIG& p, int botones) {
  if (!polilineas_editando) return;
  TCjtoPolilineasCoords& c = *polilineas_editando;
  TPolilineaCoords* l = c.Linea_Actual();
  if (dibujando_a_mano && l && puntos_a_mano.Numero() > 0) {
    // The press that began the stroke may also have grabbed a vertex; it is let go so that the
    // stroke does not drag it.
    vertice_agarrado = false;
    const vector3D& u = puntos_a_mano[puntos_a_mano.Numero() - 1];
    // Measured from the last kept point, not the last pointer position, so slow movement adds up.
    // From (100,100), a move to (120,110) measures 30 and is skipped, while (120,111) is kept.
    if (Manhattan(p, TPointIG((int)u.x, (int)u.y)) > kPasoAMano) {
      TPuntoCoord q;
      const float h = Posicion_Suelo(p, q) ? Altura_Terreno(q) : kSinAltura;
      puntos_a_mano.Anyade(*new vector3D(p.x, p.y, h));
      Invalidate();
    }
  }
  // A move with the button up ends the grab even if the release itself was not seen, so the vertex
  // does not stay stuck to the pointer.
  if (vertice_agarrado && (botones & 1) == 0) vertice_agarrado = false;
  // Modes 1 and 2 act as if the control key were held; Pinta_Nivel_Over receives this flag.
  if (modo_edicion == 1 || modo_edicion == 2) tecla_control = true;
  if (l && Goma_Edicion()) {
    // The magnet is worked out afresh on each move, and -1 in both fields means there is no vertex
    // to snap to.
    iman_polilinea = -1;
    iman_vertice = -1;
    if (Config.polilines.Magnet_EditPoliline.Get()) {
      int li, vi;
      // Snapping needs a real vertex on a line that may meet the selected one. Vertices of the
      // selected range are excluded, or a dragged range would snap to itself.
      if (Localiza_Polilinea_Edits(p, li, vi) && vi >= 0 && c.Lineas_Interseccionables(li, c.linea_select) &&
          !(li == c.linea_select && vi >= c.vertice_select && vi <= c.Ultimo_Vertice_Select())) {
        iman_polilinea = li;
        iman_vertice = vi;
      }
    }
    if (modo_edicion == 2 && !vertice_agarrado) {
      TPuntoCoord q;
      int a, b;
      TPuntoCoord cercano;
      // With no segment under the pointer the view is restored and the method leaves before the
      // repaint at its end. The segment found earlier stays in place.
      if (!vista || !vista->cvar_inv(p, q) || !l->Localiza_Segmento_Polilinea(q, a, b, 0, 0, &cercano)) {
        if (vista) vista->RestoreAll();
        return;
      }
      c.segmento_insercion[0] = a;
      c.segmento_insercion[1] = b;
      // When the nearest place is the first point itself, the second index is dropped, leaving
      // point 0 as the only neighbour instead of the segment from 0 to 1.
      if (l->Numero_Puntos() > 0 && a == 0 && Distancia(cercano, l->Punto(0), DIST_CIRCULO_MAXIMO) < 0.00001)
        c.segmento_insercion[1] = -1;
    }
  }
  // During a stroke a repaint is asked for only when a point is kept, above.
  if (!dibujando_a_mano) Invalidate();
}

// The cases are tried in order: the end of a vertex drag, the selection of what was clicked, the
// insertion or appending of a point and, with a vertex range selected, its deselection. The first
// that applies ends the click.
void TVisor_Varnoxis::Edita_Polilinea_Click(const TPointIG& p, int modo_puntero, bool agarrado) {
  if (!polilineas_editando) return;
  TCjtoPolilineasCoords& c = *polilineas_editando;
  TPuntoCoord pos;
  // Every case below needs a ground position, the end of a drag included, so a click off the
  // ground changes nothing.
  if (!Posicion_Suelo(p, pos)) return;
  pos.altura = Altura_Terreno(pos);
  int L, V;
  Localiza_Polilinea_Edits(p, L, V);
  const bool magnet = Config.polilines.Magnet_EditPoliline.Get();
  // Distance is measured from the press. A grab that moved 10 pixels or less goes on as a plain
  // click.
  if (agarrado && Manhattan(p, punto_pulsado) > kMoverAgarrado) {
    Empila_Linea_Editando();
    if (vista && c.Click_Mover_Linea(p, L, V, *vista, magnet && estado != 15)) {
      if (TPolilineaCoords* l = c.Linea_Actual()) {
        const int fin = c.Ultimo_Vertice_Select();
        for (int v = c.vertice_select; v <= fin && v < l->Numero_Puntos(); v++) {
          // Each moved vertex takes the ground height of its new place. Where the height is
          // unknown the vertex keeps the altitude it had.
          const float h = Altura_Terreno(l->Punto(v));
          if (h > -9990) {
            TPuntoCoord q = l->Punto(v);
            q.altura = h;
            l->Mueve_Vertice(v, q);
          }
        }
      }
      Invalidate(&InvTodo);
      Modificado_Objetos(false, polilineas_editando);
    }
    return;
  }
  if (L == c.linea_select && V < 0 && modo_edicion == 2) L = -1;
  // Only mode 0 lets a click change the selection. In the other modes a click on another line goes
  // on to add a point there.
  if (L >= 0 && modo_edicion == 0) {
    Edita_Polilinea(L, V);
    return;
  }
  // A single selected vertex has an end that is negative or equal to its start. Only a real range
  // blocks adding points and is deselected by the click.
  const bool rango = c.vertice_select_fin >= 0 && c.vertice_select_fin != c.vertice_select;
  if (!rango) {
    if (modo_edicion == 2) {
      Empila_Linea_Editando();
      // The existing vertex's own coordinate replaces the clicked one, altitude included, so both
      // lines meet in exactly the same point.
      if (L >= 0 && V >= 0 && magnet && c.lineas.Existe(L) && c.lineas[L].puntos.Existe(V)) pos = c.lineas[L].Punto(V);
      if (c.Click_Crecer_Linea_Insert(pos, c.linea_select, vista, true)) {
        Modificado_Objetos(false, polilineas_editando);
        Actu_Checks_Global();
        Invalidate();
      }
    } else if (modo_edicion == 1 || (modo_edicion == 4 && Dibujando_Track())) {
      Anyade_Punto_Edicion(p);
    }
  } else if (modo_puntero != 3) {
    Relieve_Deselecciona();
  }
}

void TVisor_Varnoxis::Anyade_Punto_Edicion(const TPointIG& p) {
  // An object being dragged comes first: the click drops it and adds no point.
  if (objeto_drag) {
    Fin_Arrastre(p);
    return;
  }
  if (!polilineas_editando) return;
  TCjtoPolilineasCoords& c = *polilineas_editando;
  int L, V;
  Localiza_Polilinea_Edits(p, L, V);
  // A line that may not meet the edited one cannot attract the point, which is then placed freely.
  if (!c.Lineas_Interseccionables(L, c.linea_select)) L = V = -1;
  TPolilineaCoords* l = c.Linea_Actual();
  if (!l) return;
  TPuntoCoord pos;
  if (!Posicion_Suelo(p, pos)) return;
  // The pair is used whole or not at all: with the magnet off, or a hit away from the vertices,
  // the point goes where it was clicked.
  if (!Config.polilines.Magnet_EditPoliline.Get() || V < 0) L = V = -1;
  pos.altura = Altura_Terreno(pos);
  // Following the roads pushes the line itself, and only once the road search succeeded: a
  // failed search (it says why) leaves the line and its history as they were. The first
  // point has no leg: it is placed as without the roads.
  if (modo_edicion == 4 && l->Numero_Puntos() > 0) {
    Navega_TrackEdit_Hasta(pos);
    return;
  }
  // Stacked before the line grows, because Click_Crecer_Linea changes it in place.
  Empila_Linea_Editando();
  if (c.Click_Crecer_Linea(pos, L, V, vista, true)) {
    // Mode 4 gets this far only with the first point, since later ones returned above.
    if (modo_edicion == 4) Actu_Alternativas_TrackEdit();
    // The view does not jump under the pointer: it glides to the new point only when the
    // point lies by the view's edge, where the next click would fall outside.
    const TRectIG r = vista ? vista->GetClientRect() : TRectIG();
    // The edge is a tenth of the view on each side. In a view 800 wide and 600 high that starts at
    // 0, a click at x 79 or y 59 is by the edge, and one at (80,60) is not.
    const int mx = r.Width() / 10, my = r.Height() / 10;
    const bool al_borde = p.x < r.left + mx || p.x > r.right - mx || p.y < r.top + my || p.y > r.bottom - my;
    if (Config.tracks.Recenter_Screen_Adding_WPT.Get() && al_borde) StartTransicionadorCoord(pos, -1, -10);
    // A point entity is complete with its one point, so editing returns to mode 0 and the next
    // click selects instead of adding.
    if (l->tipo_linea == TIPO_LINEA_PUNTO) {
      if (vista) vista->modo = 0;
      modo_edicion = 0;
      Actu_Cursor_Arrow();
    }
    Modificado_Objetos(false, polilineas_editando);
    return;
  }
  if (l->tipo_linea == TIPO_LINEA_PUNTO && l->Numero_Puntos() == 1) {
    // A point entity holds one point: the click places a copy of it.
    TPolilineaCoords* copia = new TPolilineaCoords(&c);
    *copia = *l;
    // The move is made on the copy, so the original point stays where it was.
    copia->Mueve_Vertice(0, pos);
    copia->Crea_Rects();
    c.Anyade_Linea(*copia);
    c.Crea_Rects(nullptr);
    c.TeModifique();
    if (datos) datos->SetElemSelect(copia);
    Modificado_Objetos(false, polilineas_editando);
  }
}

void TVisor_Varnoxis::Fin_Dibujo_A_Mano(const TPointIG& p) {
  // A stroke of fewer than two points asks nothing and changes nothing.
  if (puntos_a_mano.Numero() >= 2 && polilineas_editando) {
    TPolilineaCoords* l = Linea_Editando();
    int modo = -1;
    if (l && l->tipo_linea == TIPO_LINEA_POLIGONO) {
      modo = PreguntaModoUnionPoligonos();
    } else if (l) {
      const int r = datos ? datos->MessageBoxGPS(Texto_Idioma("Mapas", 133, "Join the drawn stroke to the line?").c_str(),
                                                 Titulo_Visor().c_str(), 3, 0, nullptr)
                          : 2;
      // Only the answer 6 joins the stroke, with mode 0. Any other answer gives -1, as does having
      // no document to ask through.
      modo = r == 6 ? 0 : -1;
    }
    if (modo >= 0 && vista) {
      // Stacked only after the question is answered, so a declined stroke leaves no step in the
      // history.
      Empila_Linea_Editando();
      if (polilineas_editando->Incluye_Polilinea_Dragada(puntos_a_mano, *vista, p, modo))
        Modificado_Objetos(false, polilineas_editando);
    } else {
      // Declining also leaves freehand mode, while an accepted stroke keeps it on for the next
      // one.
      modo_edicion = 0;
      Actu_Checks_Global();
    }
    puntos_a_mano.Vacia();
  }
  Invalidate();
  dibujando_a_mano = false;
}

bool TVisor_Varnoxis::Shift_Edita_Polilinea(const TPointIG& p) {
  if (!polilineas_editando) return false;
  int L, V;
  // Only a vertex counts here; a hit on the line between vertices is reported as not taken.
  if (!Localiza_Polilinea_Edits(p, L, V) || V < 0) return false;
  if (!polilineas_editando->Set_Modo_Edit_Polilinea_Shift(L, V, vista)) return false;
  Invalidate();
  return true;
}

void TVisor_Varnoxis::Selecciona_Subtrack(const TPointIG& p) {
  // Read before SetFocus_Objeto_Coords, which may move the selection to the point under the
  // pointer.
  const int64_t m = indice_seleccionado;
  TElementoGPS* antes = GetObjetoSeleccionado();
  SetFocus_Objeto_Coords(p, false);
  TElementoGPS* e = GetObjetoSeleccionado();
  TVolGPS* track = e ? dynamic_cast<TVolGPS*>(e) : nullptr;
  const int64_t n = indice_seleccionado;
  if (!track || n < 0 || !track->PuntoExiste((int)n)) return;
  // The first press starts the interval at the point selected before, if it is on the same track.
  // With point 10 selected and a press on 25, the times of 10 and then 25 are passed, so the
  // stretch joins both.
  if (m >= 0 && m != n && antes == e && intervalo_subtrack.inicio < 1 && track->PuntoExiste((int)m))
    intervalo_subtrack.ModificaIntervalo((*track)[(int)m].tiempo);
  intervalo_subtrack.ModificaIntervalo((*track)[(int)n].tiempo);
  ModificadoAreaSubtrack();
  if (fn_InvalidateAll) fn_InvalidateAll(ctx_GUI, nullptr);
}

bool TVisor_Varnoxis::Click_Alternativa(const TPointIG& p) {
  if (!polilineas_editando || modo_edicion != 4 || !alternativas || !vista) return false;
  // A negative result means that no alternative lies under the pointer; the click is then reported
  // as unused and the line does not grow.
  const int n = alternativas->Busca(*vista, p, 20);
  if (n < 0) return false;
  Crece_Lineas_Edit_Alternativas(n);
  return true;
}

void TVisor_Varnoxis::Pinta_Edicion_MouseMove(IDC_Varnoxis& v) {
  if (!polilineas_editando) return;
  if (polilineas_editando->Linea_Actual() && Goma_Edicion() && !dibujando_a_mano)
    polilineas_editando->Pinta_Nivel_Over(v, punto_raton, tecla_control, iman_polilinea, iman_vertice,
                                          vertice_agarrado);
  // The alternatives themselves are drawn among the overlays (Pinta_Alternativas_Ruta).
  if (estado == 15 && modo_edicion == 4 && alternativas) {
    alternativas->Pinta_MouseOver(v, punto_raton);
    ActuFormAlternativas(false);
  }
  // The stroke is already in pixels, so it is drawn without any conversion from coordinates.
  if (dibujando_a_mano && puntos_a_mano.Numero() >= 2) {
    std::vector<TPointIG> pts;
    for (int i = 0; i < puntos_a_mano.Numero(); i++)
      pts.push_back(TPointIG((int)puntos_a_mano[i].x, (int)puntos_a_mano[i].y));
    v.SetPen(TColorIG(0x0000FF), 2, 0);
    v.Polyline(pts.data(), (int)pts.size(), nullptr, 2, false);
    v.RestorePen();
  }
}

// ---------------------------------------------------------------- commands

void TVisor_Varnoxis::Click_Command_EditPol_CrearPolilinea_Anyadir() {
  if (vista) vista->modo = 0;
  Actu_Cursor_Arrow();
  // The command is a toggle: in mode 1 it goes back to 0, and otherwise it enters mode 1 if there
  // is a line to extend.
  if (modo_edicion == 1) {
    modo_edicion = 0;
  } else if (TPolilineaCoords* l = Linea_Editando()) {
    int otro;
    // With no vertex selected the test is made on vertex 0. A double point there refuses the mode
    // and leaves the current one as it was.
    const int v = polilineas_editando->vertice_select >= 0 ? polilineas_editando->vertice_select : 0;
    if (!l->Complex_Punto_Doble(v, otro)) {
      modo_edicion = 1;
      Actu_Alternativas_TrackEdit();
      Invalidate();
    }
  }
  Actu_Checks_Global();
}

void TVisor_Varnoxis::Click_Command_EditPol_Insertar_Puntos() {
  // The sub-modes share one field, so entering this one leaves any other, and repeating the
  // command returns to 0.
  modo_edicion = modo_edicion == 2 ? 0 : 2;
  if (polilineas_editando) polilineas_editando->segmento_insercion[0] = polilineas_editando->segmento_insercion[1] = -1;
  Actu_Alternativas_TrackEdit();
  Invalidate();
  Actu_Checks_Global();
}

void TVisor_Varnoxis::Click_Command_EditPol_Dibujo_A_Mano() {
  modo_edicion = modo_edicion == 3 ? 0 : 3;
  Actu_Alternativas_TrackEdit();
  Invalidate();
  Actu_Checks_Global();
}

// Deletes the selected vertex or range. With no vertex selected, or on a line with fewer than two
// points, the whole line is removed instead.
void TVisor_Varnoxis::Click_Command_EditPol_Borra_Punto(TElementoGPS* e) {
  // Route points, and sub-objects of a selection when no line is edited, are the engine's.
  if (estado == 23 || !polilineas_editando) {
    TVisor_Varnoxis_Comun::Click_Command_EditPol_Borra_Punto();
    return;
  }
  TCjtoPolilineasCoords& c = *polilineas_editando;
  TPolilineaCoords* l = c.Linea_Actual();
  if (!l) return;
  if (c.vertice_select >= 0 && l->Numero_Puntos() >= 2) {
    // A map zone's frame keeps at least a triangle and its closing point.
    if (estado == 16 && c.lineas.Existe(0) && c.lineas[0].Numero_Puntos() < 5) return;
    int otro;
    if (l->Complex_Punto_Doble(c.vertice_select >= 0 ? c.vertice_select : 0, otro)) return;
    Empila_Linea_Editando();
    // Both ends are saved before DeseleccionaPunto clears the selection. An end below 1 counts as
    // no range, so only the selected vertex goes.
    const int actual = c.vertice_select;
    const int hasta = c.vertice_select_fin < 1 ? actual : c.vertice_select_fin;
    c.DeseleccionaPunto(vista);
    // Deleted from the end backwards so that the remaining indices stay valid: for 3 to 5 it
    // removes 5, 4 and 3.
    for (int v = hasta; v >= actual; v--) l->Elimina_Vertices(v, v);
    l->Crea_Rects();
    l->TeModifique();
    Actu_Alternativas_TrackEdit();
    Invalidate();
    Modificado_Objetos(false, polilineas_editando);
    // The vertex before the gap becomes the selected one, so repeating the command walks back
    // along the line.
    Edita_Polilinea(c.linea_select, actual - 1);
    return;
  }
  Elimina_Linea_Editando();
}

void TVisor_Varnoxis::Click_Command_EditPol_Borra_Punto() {
  Click_Command_EditPol_Borra_Punto(GetObjetoSeleccionado());
}

void TVisor_Varnoxis::Click_Command_Edit_Undo() {
  // While a polyline set is edited only its own line history is used, even if that has nothing to
  // undo; the document's history is reached only outside editing.
  if (polilineas_editando) {
    undo_lineas.Undo(*polilineas_editando);
    Actu_Alternativas_TrackEdit();
    if (alternativas && alternativas->Numero() > 0)
      Set_Elemento_Camara_Exclava(alternativas, true, 1500);
    else
      Invalidate();
    Actu_Checks_Global();
    return;
  }
  if (datos && datos->Undo().Undo()) Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis::Click_Command_Edit_Redo() {
  // Redo works on the line history alone and does nothing outside polyline editing.
  if (!polilineas_editando) return;
  undo_lineas.Redo(*polilineas_editando);
  Actu_Alternativas_TrackEdit();
  Invalidate();
  Actu_Checks_Global();
}

void TVisor_Varnoxis::Click_Command_EditPol_Popup_Buscar_Poligono_Charts(const TPointIG& p) {
  if (!polilineas_editando || !vista || !datos) return;
  TPuntoCoord c;
  if (!vista->cvar_inv(p, c) || !c.Rellenado()) return;
  VectorP<TMapa> mapas{0, 10, false};
  datos->Indice().Busca_Lista_Mapas_En(c, mapas, false, nullptr, false, 65535);
  for (int i = 0; i < mapas.Numero(); i++) {
    if (!mapas.Existe(i)) continue;
    TMapa& m = mapas[i];
    // Only SHP maps that the document's charts do not already hold are searched.
    if (!m.nombre.es_extension("SHP") || datos->charts.Busca_Mapa(m.nombre)) continue;
    TPuntoCoord q = c;
    // A map without a datum of its own, shown by a negative value, is read with the configured
    // one.
    const int datum = m.Datum >= 0 ? m.Datum : Config.coordenadas.Datum.Get();
    vector2D xy;
    // The filter is written in the map's projected units, so a point that cannot be projected
    // rules the map out. The copy q is converted, and c stays as it was for the inside test below.
    if (!m.Proyeccion.Coords_a_Proyeccion(q, xy, datum)) continue;
    // Only the entities at the point are read.
    DString filtro("inpoint=");
    filtro.Set_prec_float(7);
    filtro << xy.x;
    filtro += ",";
    filtro << xy.y;
    filtro += ";";
    TMapaVectorial fuente(nullptr);
    DString error;
    if (!fuente.Lee_Vectores(m.nombre, m.Proyeccion, datum, error, nullptr, filtro.c_str())) continue;
    for (int k = 0; k < fuente.cjto.Numero(); k++) {
      // The filter only narrows what is read; this test decides whether the polygon really
      // contains the point.
      if (!fuente.cjto.lineas.Existe(k) || !fuente.cjto.lineas[k].Punto_Interior(c)) continue;
      // The source map is local and goes away with its entities, so the polygon is copied into a
      // new line of the edited set.
      TPolilineaCoords* nueva = new TPolilineaCoords(polilineas_editando);
      *nueva = fuente.cjto.lineas[k];
      nueva->Crea_Rects();
      const int n = polilineas_editando->Anyade_Linea(*nueva);
      // Unlike a change, an added line is stacked after it has joined the set, with the second
      // flag marking it as new.
      undo_lineas.Empila_Linea(*polilineas_editando, *nueva, false, true, false);
      polilineas_editando->Selecciona_Vertices(n, 0);
      nueva->TeModifique();
      Invalidate();
      // The first polygon found ends the search; others over the same point are not tried.
      return;
    }
  }
}

namespace {

bool Cmd_EditPol_Borra_Punto(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A pop-up menu's element: the point under the menu; otherwise the pointed object.
  if (x.elemento) {
    static_cast<TVisor_Varnoxis_Comun&>(v).Click_Command_EditPol_Borra_Punto();
    return true;
  }
  // A command sent for an element that is not there is left unhandled, so it does not fall on the
  // pointed object instead.
  if (x.de_elemento) return false;
  v.Click_Command_EditPol_Borra_Punto(v.GetObjetoSeleccionado());
  return true;
}

// Despite its name, this command switches freehand drawing on and off.
bool Cmd_EditPol_Anula_ZoomPan(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Dibujo_A_Mano();
  return true;
}

bool Cmd_EditPol_1634(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Insertar_Puntos();
  return true;
}

bool Cmd_EditPol_CrearPolilinea_Anyadir(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_CrearPolilinea_Anyadir();
  return true;
}

bool Cmd_EditPol_Popup_Buscar_Poligono_Charts(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // Uses the place where the menu was opened, because the pointer has since moved to choose the
  // entry.
  v.Click_Command_EditPol_Popup_Buscar_Poligono_Charts(v.punto_popup);
  return true;
}

bool Cmd_EditPol_Usar_Red_Vectorial(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Usar_Red_Vectorial();
  return true;
}

bool Cmd_Edit_Undo(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Edit_Undo();
  return true;
}

bool Cmd_Edit_Redo(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Edit_Redo();
  return true;
}

}  // namespace

// The deletion row is the only one without kCaminoPlano, and its handler is the only one that
// looks at the context's element.
TTablaComandas Comandas_Edicion() {
  static const TRegistroComanda filas[] = {
      {Command_EditPol_Borra_Punto, Cmd_EditPol_Borra_Punto},
      {Command_EditPol_Anula_ZoomPan, Cmd_EditPol_Anula_ZoomPan, kCaminoPlano},
      {Command_EditPol_1634, Cmd_EditPol_1634, kCaminoPlano},
      {Command_EditPol_CrearPolilinea_Anyadir, Cmd_EditPol_CrearPolilinea_Anyadir, kCaminoPlano},
      {Command_EditPol_Popup_Buscar_Poligono_Charts, Cmd_EditPol_Popup_Buscar_Poligono_Charts, kCaminoPlano},
      {Command_EditPol_Usar_Red_Vectorial, Cmd_EditPol_Usar_Red_Vectorial, kCaminoPlano},
      {Command_Edit_Undo, Cmd_Edit_Undo, kCaminoPlano},
      {Command_Edit_Redo, Cmd_Edit_Redo, kCaminoPlano},
  };
  return Tabla_Comandas(filas, "Edicion");
}

bool TVisor_Varnoxis::Edita_Track(TVolGPS* track) {
  if (!datos) return false;
  if (!track) {
    // Without a track a new one is added to the document. If the document refuses it, it still
    // belongs to this method and is deleted here.
    track = new TVolGPS(nullptr);
    if (!datos->Anyade_Objeto(*track)) {
      delete track;
      return false;
    }
  }
  const int n = track->NumeroPuntos();
  // Editing starts at the last point: index 24 for 25 points, and -1 for an empty track.
  if (!Edita_Track(track, n - 1)) return false;
  // An empty track is drawn by appending at once.
  modo_edicion = n == 0 ? 1 : 0;
  Actu_Checks_Global();
  return true;
}

void TVisor_Varnoxis::Finaliza_Edit_Track() {
  if (editor_track && editor_track->Track()) {
    // The edited set and the selection are dropped whatever the answer, but estado returns to 0
    // only when the editor reports that it ended.
    const bool terminado = editor_track->Aborta();
    polilineas_editando = nullptr;
    if (datos) datos->SetElemSelect(nullptr);
    if (terminado) {
      estado = 0;
      Modificado_Objetos(false, nullptr);
    }
  }
  Actu_Alternativas_TrackEdit();
}

bool TVisor_Varnoxis::Elimina_Objeto(TElementoGPS& e, bool grupo) {
  // Done first, while the element still exists, because the branches below may destroy it.
  Cancela_Referencias_A(e);
  if (datos && &e == &datos->Multiple()) {
    VectorP<TElementoGPS>& s = datos->Multiple().seleccionados;
    bool alguno = false;
    // Copied first: each removal changes the selection.
    std::vector<TElementoGPS*> miembros;
    for (int i = 0; i < s.Numero(); i++)
      if (s.Existe(i)) miembros.push_back(&s[i]);
    // Each member is checked again, since removing one may have taken others with it. Three
    // members pass false, true and true as grupo, so the later removals are marked as belonging
    // with the first.
    for (size_t i = 0; i < miembros.size(); i++)
      if (Verifica_Objeto(miembros[i]) && Elimina_Objeto(*miembros[i], i > 0)) alguno = true;
    return alguno;
  }
  // An element locked for reading or writing is not removed; in a group the other members still
  // are.
  if (e.bloqueos_escritura || e.bloqueos_lectura) return false;
  // Polylines are left out because the line history records them below, when their set is found.
  if (e.Tipo() != TIPO_OBJ_POLILINEA && datos) datos->Undo().Empila(e, UNDO_ELEM_BORRADO, grupo);
  // If the element is the track being edited, its editing is cancelled first, so that no pointer
  // to the edited set outlives it.
  if (editor_track && editor_track->CancelaTrackEditando(&e)) {
    polilineas_editando = nullptr;
    Actu_Alternativas_TrackEdit();
    estado = 0;
    Modificado_Objetos(false, nullptr);
  }
  if (e.Tipo() == TIPO_OBJ_POLILINEA) {
    TElementoGPS* padre = e.Padre();
    TCjtoPolilineasCoords* cjto = nullptr;
    if (padre && padre->Tipo() == TIPO_OBJ_CJTO_POLILINEAS) cjto = static_cast<TCjtoPolilineasCoords*>(padre);
    // A line held by a zone map directly: the map's own polyline set holds it.
    if (!cjto && padre && (padre->Tipo() == TIPO_OBJ_ZONA_MAPA || padre->Tipo() == TIPO_OBJ_MAPA_VECTORIAL))
      if (TMapaVectorial* m = dynamic_cast<TMapaVectorial*>(padre)) cjto = &m->cjto;
    if (cjto) {
      TPolilineaCoords& l = static_cast<TPolilineaCoords&>(e);
      // Stacked before EliminaP, while the line can still be read; the first flag marks a removal.
      undo_lineas.Empila_Linea(*cjto, l, true, false, false);
      cjto->EliminaP(&l);
      Modificado_Objetos(false, cjto);
      return true;
    }
  }
  if (e.Tipo() == TIPO_OBJ_DISPOSITIVO) {
    // Removing a device storage disconnects it.
    Click_Command_Popup_Archivo_DisconectDevice(&e);
    Modificado_Objetos(false, nullptr);
    return true;
  }
  if (e.Tipo() == TIPO_OBJ_TRAMO_TRACK) {
    // A segment is a stretch of its track's points, not an element of its own.
    Click_Command_Popup_Tramos_Eliminar(&e, nullptr);
    Modificado_Objetos(false, nullptr);
    return true;
  }
  return TVisor_Varnoxis_Comun::Elimina_Objeto(e, grupo);
}

void TVisor_Varnoxis::Libera_Edicion() {
  delete alternativas;
  alternativas = nullptr;
  // Only cleared, not deleted. With all three pointers null afterwards, a second call does
  // nothing.
  polilineas_editando = nullptr;
  delete editor_track;
  editor_track = nullptr;
}

bool TVisor_Varnoxis::Alternativa_Ruta_Editor(int n) {
  // False means that no route is being edited, so alternative n was not applied.
  if (!ruta_editor) return false;
  Crea_Baliza_Ruta_Aqui(*ruta_editor, TPointIG(0, 0), false, n);
  return true;
}
