// The entities of the edited polyline set from the viewer: new entities, their properties and
// points, and the changes of their structure (delete, cut, join, islands, order, direction),
// each pushed on the polyline-edit undo history first.
#include <cstdlib>
#include <vector>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/editor_tracks.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {


// Creates, edits, cuts, joins, reverses and deletes the entities of the set that
// polilineas_editando points to, and tells whether an edit command has a target. Most methods find
// that target through linea_select and vertice_select; deleting, joining and removing islands can
// also work on the document's multiple selection. Where undo is kept, an existing line is pushed
// on undo_lineas before it changes, and references to a line are cancelled before it is removed.
// In estado 15 the set belongs to editor_track, so cutting and reversing go through that editor
// and the set pointer is read again afterwards.
DString Titulo_Polilineas() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

}  // namespace

// ---------------------------------------------------------------- new entities

void TVisor_Varnoxis::Nueva_Entidad(int tipo, bool en_click) {
  // An exception anywhere in the creation ends in the empty catch, so the caller never sees it and
  // the refresh after the catch still runs.
  try {
    Anula_ZoomPan();
    // This return leaves the function before the refresh at its end, so the checks are refreshed
    // here as well.
    if (!polilineas_editando) {
      Actu_Checks_Global();
      return;
    }
    TCjtoPolilineasCoords& c = *polilineas_editando;
    TPolilineaCoords* l = new TPolilineaCoords(&c);
    l->tipo_linea = (uint8_t)tipo;
    l->capa_id = c.capas.GetNumCapaActiva(true, true);
    l->capa = c.capas.Busca(l->capa_id);
    if (l->capa_id < 0) l->capa_id = 0;
    // The index returned here is what Selecciona later writes to linea_select, so nothing may
    // reorder the set in between.
    const int i = c.Anyade(l);
    const bool hay_mapa = datos && datos->charts.HayChart();
    TPuntoCoord punto;
    // The popup position wins when there is one: with punto_popup.x at 120 that pixel is used,
    // with -1 the last click is.
    const TPointIG pixel = punto_popup.x >= 0 ? punto_popup : punto_click;
    // The tests run left to right, so vista is known to be set before cvar_inv converts the pixel.
    // If any of them fails the entity is still created, but without a first point.
    const bool con_punto = en_click && hay_mapa && vista && vista->cvar_inv(pixel, punto) && punto.Rellenado();
    // A line or point entity has its clicked point before the properties open; a polygon gets it
    // only after them, a few lines below.
    if (con_punto && tipo != TIPO_LINEA_POLIGONO) l->Anyade_Punto(punto);
    if (!hay_mapa) Modificado_Objetos(false, &c);
    if (isFramePropsVisibible() && datos) {
      datos->SetElemSelect(l);
      Click_Command_Popup_Vistas_Ver_Propiedades(l);
    }
    if (con_punto && tipo == TIPO_LINEA_POLIGONO) l->Anyade_Punto(punto);
    // Runs after both places that may add the clicked point, so the rectangles take it in for
    // every entity type.
    l->Crea_Rects();
    auto Selecciona = [&] {
      c.DeseleccionaLinea(vista);
      c.linea_select = i;
      c.vertice_select = 0;
    };
    // A new line's entry holds it as the selection; the others hold the one before.
    if (tipo == TIPO_LINEA_LINEA) {
      Selecciona();
      c.TeModifique();
      // Across this file the first flag of Empila_Linea is true for a line about to be deleted,
      // the second for one just created, and the third for the further entries of an action that
      // has already pushed one. A new entity is a single entry, hence false, true, false.
      undo_lineas.Empila_Linea(c, *l, false, true, false);
    } else {
      undo_lineas.Empila_Linea(c, *l, false, true, false);
      Selecciona();
      c.TeModifique();
    }
    // A point entity that already has its point is complete. Anything else, such as a line with
    // one vertex or a point entity made without a click, goes on to the command that adds points.
    if (tipo != TIPO_LINEA_PUNTO || l->Numero_Puntos() == 0)
      Ejecuta_Comanda(Command_EditPol_CrearPolilinea_Anyadir, false, nullptr, -1);
    if (fn_InvalidateAll) fn_InvalidateAll(ctx_GUI, nullptr);
    Actu_Cursor_Arrow();
  } catch (...) {
  }
  Actu_Checks_Global();
}

void TVisor_Varnoxis::Click_Command_EditPol_Nueva_Linea(bool en_click) { Nueva_Entidad(TIPO_LINEA_LINEA, en_click); }
void TVisor_Varnoxis::Click_Command_EditPol_Nuevo_Poligono(bool en_click) {
  Nueva_Entidad(TIPO_LINEA_POLIGONO, en_click);
}
void TVisor_Varnoxis::Click_Command_EditPol_Crear_Nuevos_Puntos(bool en_click) {
  Nueva_Entidad(TIPO_LINEA_PUNTO, en_click);
}

void TVisor_Varnoxis::Click_Command_EditPol_Nuevo_Rio(bool en_click) {
  if (!polilineas_editando) return;
  TPuntoCoord p;
  // A click that cannot be turned into a coordinate does not stop the command: en_click drops to
  // false and the line is started without a first point.
  if (en_click && !(vista && vista->cvar_inv(punto_popup.x >= 0 ? punto_popup : punto_click, p) && p.Rellenado()))
    en_click = false;
  polilineas_editando->Nueva_Linea(p, en_click, vista, -1, 2);
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::Click_Command_EditPol_Nueva_Arista(bool en_click) {
  // Needs exactly one relief; with none or with several the command does nothing.
  if (!polilineas_editando || !datos || datos->relieves.Numero() != 1) return;
  TPuntoCoord p;
  if (en_click && !(vista && vista->cvar_inv(punto_popup.x >= 0 ? punto_popup : punto_click, p) && p.Rellenado()))
    en_click = false;
  // The last argument is what separates the three kinds of line made through Nueva_Linea: 2 in
  // Nuevo_Rio, 1 here and 0 in Nueva_LineaRelieve. Only the last of them passes a height entered
  // by the user; the other two pass -1.
  polilineas_editando->Nueva_Linea(p, en_click, vista, -1, 1);
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::Click_Command_EditPol_Nueva_LineaRelieve(bool en_click) {
  if (!polilineas_editando || !datos) return;
  TPuntoCoord p;
  if (en_click) {
    // Unlike the two commands above, a click without a valid coordinate ends this one, because the
    // map pointer has to be placed on that point while the height is asked for.
    if (!(vista && vista->cvar_inv(punto_popup.x >= 0 ? punto_popup : punto_click, p) && p.Rellenado())) return;
    apuntador_mapa.Posicionate(p);
  }
  if (datos->relieves.Numero() != 1) return;
  DString prompt = Texto_Idioma("Relieves", 36, "Height of the line");
  prompt += "\r\n[";
  prompt += Unidades.Nombre_Unidad_Mag(MAG_ALTURA);
  prompt += "]";
  DString texto;
  const bool ok = Pide_Texto(prompt.c_str(), Titulo_Polilineas().c_str(), texto);
  // Hidden before the answer is looked at, so cancelling the dialog also removes the pointer from
  // the map.
  apuntador_mapa.Escondete();
  if (!ok) return;
  // atof gives 0 for text that does not begin with a number, so such an entry is taken as 0 and
  // the line is still created. The value is typed in the unit named in the prompt and converted
  // before it is stored.
  const double h = Unidades.Convierte_a_Metrico(std::atof(texto.c_str()), MAG_ALTURA, -1);
  polilineas_editando->Nueva_Linea(p, en_click, vista, (float)h, 0);
  Invalidate(&InvTodo);
}

// ---------------------------------------------------------------- properties and points

bool TVisor_Varnoxis::Tiene_Lo_Que_Edita(TComandasVarnoxis id) {
  // The answers given here have to stay in step with the handlers: a command reported as having a
  // target should find the same one when it runs. Commands without a case of their own are left to
  // the base class.
  if (id == Command_Popup_Vuelos_Cortar_Aqui_Tracks || id == Command_Popup_Vuelos_Empezar_Aqui) return Punto_Track_Elegido();
  // As the handlers below find their point or line.
  if (id == Command_EditPol_Borra_Punto) {
    if (estado != 23 && polilineas_editando) return polilineas_editando->Linea_Actual() != nullptr;
    return TVisor_Varnoxis_Comun::Tiene_Lo_Que_Edita(id);
  }
  if (id != Command_EditPol_Edit_Linea) return TVisor_Varnoxis_Comun::Tiene_Lo_Que_Edita(id);
  if (estado == 15) return editor_track && editor_track->Track();
  if (estado == 12 || !datos) return false;
  // While a set is edited the target is its current line, and two or more selected elements mean
  // there is no single line to show.
  if ((estado == 14 || estado == 17) && polilineas_editando)
    return polilineas_editando->Linea_Actual() && datos->Multiple().seleccionados.Numero() < 2;
  TElementoGPS* sel = datos->GetElemSelect();
  if (sel && sel->Tipo() == TPolilineaCoords::TIPO) return true;
  // The last chance is a line inside a selected map, found by indice_seleccionado, so a negative
  // index means no line.
  if (!sel || sel->Tipo() != TIPO_OBJ_MAPA || indice_seleccionado < 0) return false;
  TMapaVectorial* v = static_cast<TMapa*>(sel)->GetMapaVectorialEd();
  return v && v->cjto.lineas.Existe((int)indice_seleccionado);
}

void TVisor_Varnoxis::Click_Command_EditPol_Edit_Linea() {
  // In estado 15 the properties shown are those of the drawn track as a whole, not of one of its
  // polylines.
  if (estado == 15) {
    if (editor_track && editor_track->Track() && datos) {
      datos->SetElemSelect(editor_track->Track());
      Click_Command_Popup_Vistas_Ver_Propiedades(editor_track->Track());
    }
    return;
  }
  if (estado == 12) return;
  Click_Command_EditPol_Edit_Linea___Mapa();
}

void TVisor_Varnoxis::Click_Command_EditPol_Edit_Linea___Mapa() {
  if (!datos) return;
  const bool editando = (estado == 14 || estado == 17) && polilineas_editando;
  // Outside editing, a selected polyline is shown directly. Otherwise the line is looked up by
  // index in the selected vector map and made the selected element first, since the call at the
  // end shows whatever is selected.
  if (!editando) {
    TElementoGPS* sel = datos->GetElemSelect();
    if (sel && sel->Tipo() == TPolilineaCoords::TIPO) {
      Click_Command_Popup_Vistas_Ver_Propiedades(sel);
      return;
    }
    TPolilineaCoords* l = nullptr;
    if (sel && sel->Tipo() == TIPO_OBJ_MAPA && indice_seleccionado >= 0) {
      TMapaVectorial* v = static_cast<TMapa*>(sel)->GetMapaVectorialEd();
      if (v && v->cjto.lineas.Existe((int)indice_seleccionado)) l = &v->cjto.lineas[(int)indice_seleccionado];
    }
    if (!l) return;
    datos->SetElemSelect(l);
  } else {
    if (datos->Multiple().seleccionados.Numero() >= 2) return;
    TPolilineaCoords* l = polilineas_editando->Linea_Actual();
    if (!l) return;
    // Pushed before the properties open, because changes made there act on the line itself and its
    // former state could no longer be recorded.
    undo_lineas.Empila_Linea(*polilineas_editando, *l, false, false, false);
    datos->SetElemSelect(l);
  }
  Click_Command_Popup_Vistas_Ver_Propiedades(datos->GetElemSelect());
}

void TVisor_Varnoxis::Click_Command_EditPol_Edit_Punto() {
  if (estado == 14 || estado == 17) Click_Command_EditPol_Edit_Punto___Mapa();
}

void TVisor_Varnoxis::Click_Command_EditPol_Edit_Punto___Mapa() {
  // A vertice_select of -1 is accepted and means vertex 0, while -2 or less ends the command. The
  // upper limit is checked below against the number of points of the line.
  if (!polilineas_editando || polilineas_editando->vertice_select < -1) return;
  TPolilineaCoords* l = polilineas_editando->Linea_Actual();
  const int v = polilineas_editando->vertice_select < 0 ? 0 : polilineas_editando->vertice_select;
  if (!l || v >= l->Numero_Puntos() || !fn_Dialogo_Coordenadas) return;
  DString titulo = Texto_Idioma("Relieves", 43, "Point");
  titulo += " (";
  titulo << polilineas_editando->linea_select;
  titulo += ",";
  titulo << v;
  titulo += ")";
  // The dialog works on a copy, so cancelling it or returning an unfilled point leaves the line as
  // it was. The stored height is put back into the copy before the move, so a height coming from
  // the dialog is ignored.
  TPuntoCoord c = l->Punto(v);
  if (!fn_Dialogo_Coordenadas(ctx_GUI, titulo.c_str(), c) || !c.Rellenado()) return;
  // Point edits leave no undo entry.
  c.altura = l->Punto(v).altura;
  polilineas_editando->Mueve_Vertice(polilineas_editando->linea_select, v, c);
  l->Crea_Rects();
  l->TeModifique();
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::Click_Command_EditPol_Popup_Edit_Restrictions(TElementoGPS*) {
  // Acts as a switch: mode 5 goes to 0 and every other mode goes to 5, so starting from 3 two
  // calls give 5 and then 0, not 3 again.
  modo_edicion = modo_edicion == 5 ? 0 : 5;
  Invalidate();
}

// ---------------------------------------------------------------- selection

void TVisor_Varnoxis::Shift_Edita_Polilinea(int linea, int vertice) {
  if (!polilineas_editando) return;
  const int antes = polilineas_editando->linea_select;
  polilineas_editando->Set_Modo_Edit_Polilinea_Shift(linea, vertice, vista);
  // Repaints only when another line became the selected one; a change of vertex within the same
  // line causes no repaint from here.
  if (antes != polilineas_editando->linea_select) Invalidate();
}

void TVisor_Varnoxis::Rect_Edita_Polilinea(const TRectIG& rect) {
  if (polilineas_editando && vista) polilineas_editando->Set_Modo_Edit_Polilinea_Rect(rect, *vista);
}

bool TVisor_Varnoxis::SeleccionaRect_Linea_Edit() {
  // Selects nothing itself: it asks for a repaint and reports whether a set is being edited. The
  // choice by rectangle is made in Rect_Edita_Polilinea.
  if (!polilineas_editando) return false;
  Invalidate();
  return true;
}

void TVisor_Varnoxis::Pinta_Polilinea_Dragando(bool completo) {
  TPolilineaCoords* l = Linea_Editando();
  // Two points are the minimum, and the drawing of the last segment below relies on it when it
  // steps back two places from the end of pts.
  if (!dibujando_a_mano || puntos_a_mano.Numero() < 2 || !l || !vista) return;
  // 0xFFFFFFFF counts as no colour of its own, so such a line, like one without line attributes,
  // is drawn with colour 0.
  const uint32_t color = l->Tiene_AttrLines() && l->attr.color != 0xFFFFFFFFu ? l->attr.color : 0;
  std::vector<TPointIG> pts;
  for (int i = 0; i < puntos_a_mano.Numero(); i++)
    pts.push_back(TPointIG((int)puntos_a_mano[i].x, (int)puntos_a_mano[i].y));
  vista->SetPen(TColorIG(color), 2, 0);
  // While the hand drawing goes on, only the newest segment is added: with 10 points that is from
  // point 8 to point 9. completo draws the whole stroke again.
  if (completo)
    vista->Polyline(pts.data(), (int)pts.size(), nullptr, 2, false);
  else
    vista->Polyline(pts.data() + pts.size() - 2, 2, nullptr, 2, false);
  // Joins the first and last points to show the polygon closed. With only two points this would
  // just repeat the segment already drawn.
  if (l->tipo_linea == TIPO_LINEA_POLIGONO && pts.size() > 2) {
    TPointIG cierre[2] = {pts.front(), pts.back()};
    vista->Polyline(cierre, 2, nullptr, 2, false);
  }
  // Pairs with SetPen above; the early return comes before the pen is set, so it has nothing to
  // restore.
  vista->RestorePen();
}

// ---------------------------------------------------------------- structure

void TVisor_Varnoxis::Click_Command_EditPol_Elimina_Entidades() {
  if (!polilineas_editando || !datos) return;
  TCjtoPolilineasCoords& c = *polilineas_editando;
  VectorP<TElementoGPS>& sel = datos->Multiple().seleccionados;
  const DString pregunta = Texto_Idioma("Relieves", 39, "Delete the selected entities?");
  if (sel.Numero() < 2) {
    TPolilineaCoords* l = c.Linea_Actual();
    if (!l) return;
    if (datos->MessageBoxGPS(pregunta.c_str(), Titulo_Polilineas().c_str(), 4, 0, nullptr) != 6) return;
    // The order matters: the undo entry needs the line while it still exists, and references to it
    // have to go before Elimina removes it. The selected and the highlighted element are cleared
    // for the same reason.
    undo_lineas.Empila_Linea(c, *l, true, false, false);
    Cancela_Referencias_A(*l);
    objeto_senyalado = nullptr;
    datos->SetElemSelect(nullptr);
    c.Elimina(c.Busca_Linea(l));
  } else {
    // The loop walks this copy and not the live selection, so a change in the selection while
    // lines are being removed cannot disturb it.
    std::vector<TElementoGPS*> copia;
    for (int i = 0; i < sel.Numero(); i++)
      if (sel.Existe(i)) copia.push_back(&sel[i]);
    if (datos->MessageBoxGPS(pregunta.c_str(), Titulo_Polilineas().c_str(), 4, 0, nullptr) != 6) return;
    bool primero = true;
    for (TElementoGPS* e : copia) {
      // The index is looked up afresh each time, as one taken before an earlier deletion could be
      // out of date. Elements that have no index in this set are skipped.
      const int i = c.Busca_Linea(dynamic_cast<TPolilineaCoords*>(e));
      if (i < 0) continue;
      // Only the first entry stands alone, so three deleted lines are pushed with false, true,
      // true in the last flag and belong to one action.
      undo_lineas.Empila_Linea(c, c.lineas[i], true, false, !primero);
      primero = false;
      Cancela_Referencias_A(c.lineas[i]);
      c.Elimina(i);
    }
    datos->Multiple().seleccionados.Vacia(false);
    objeto_senyalado = nullptr;
  }
  c.linea_select = -1;
  c.Crea_Rects(nullptr);
  Invalidate(&InvTodo);
  Actu_Checks_Global();
  Modificado_Objetos(false, &c);
}

void TVisor_Varnoxis::Cortar_Aqui() {
  if (!polilineas_editando) return;
  TCjtoPolilineasCoords& c = *polilineas_editando;
  TPolilineaCoords* l = c.Linea_Actual();
  if (!l) return;
  const int e = c.linea_select, v = c.vertice_select, w = c.vertice_select_fin;
  if (l->tipo_linea == TIPO_LINEA_POLIGONO) {
    // A polygon is cut between two selected vertices with at least one other between them: 2 and 5
    // are accepted, 2 and 3 are not, nor are vertices given in descending order.
    if (v < 0 || w < 0 || w - v <= 1 || w >= l->Numero_Puntos()) return;
    undo_lineas.Empila_Linea(c, *l, false, false, false);
    const int n = c.Parte_Poligono(e, v, w);
    if (n < 0) return;
    c.DeseleccionaLinea(vista);
    Edita_Polilinea(e, v);
    // The new part is recorded after the cut, when it first exists, and is tied to the entry
    // pushed before the cut for the original.
    undo_lineas.Empila_Linea(c, c.lineas[n], false, true, true);
    return;
  }
  // A line can be cut only at an inner vertex, so that both parts have a segment: with 5 points,
  // vertices 1 to 3 qualify.
  if (v < 1 || v >= l->Numero_Puntos() - 1) return;
  if (estado == 15 && editor_track && editor_track->Track() && datos) {
    // The new track belongs to this function until Anyade_Objeto accepts it. It is deleted here
    // both when the cut fails and when the document refuses it.
    TVolGPS* nuevo = new TVolGPS(nullptr);
    if (!editor_track->Cortar_Aqui(*nuevo)) {
      delete nuevo;
      return;
    }
    // Read again from the editor after the cut, before Edita_Polilinea uses the set.
    polilineas_editando = &editor_track->Polilineas();
    nuevo->Set_Nombre_Nuevo(1, nullptr);
    nuevo->flags |= 0x01;
    Edita_Polilinea(e, v - 1);
    if (!datos->Anyade_Objeto(*nuevo)) delete nuevo;
    Invalidate(&InvTodo);
    return;
  }
  undo_lineas.Empila_Linea(c, *l, false, false, false);
  const int n = c.Parte_Linea(e, v);
  if (n < 0) return;
  c.DeseleccionaLinea(vista);
  Edita_Polilinea(e, v);
  undo_lineas.Empila_Linea(c, c.lineas[n], false, true, true);
}

void TVisor_Varnoxis::Unir_Aqui(TComandasVarnoxis comanda) {
  if (!polilineas_editando || !datos) return;
  TCjtoPolilineasCoords& c = *polilineas_editando;
  VectorP<TElementoGPS>& sel = datos->Multiple().seleccionados;
  if (sel.Numero() >= 2) {
    std::vector<int> indices;
    int poligonos = 0, lineas = 0;
    for (int k = 0; k < sel.Numero(); k++) {
      const int i = sel.Existe(k) ? c.Busca_Linea(dynamic_cast<TPolilineaCoords*>(&sel[k])) : -1;
      if (i < 0) continue;
      indices.push_back(i);
      if (c.lineas[i].tipo_linea == TIPO_LINEA_POLIGONO) poligonos++;
      else if (c.lineas[i].tipo_linea != TIPO_LINEA_PUNTO) lineas++;
    }
    const int n = (int)indices.size();
    // The selected entities must be all polygons or all lines. Two polygons and one line give n =
    // 3 with counts 2 and 1, so nothing happens; a point entity adds to n but to neither count and
    // also stops the join.
    if (n < 2 || (poligonos != n && lineas != n)) return;
    int modo = 0;
    // Only exactly two polygons can be combined by difference (1) or intersection (2), or lead to
    // the question. Three or more polygons, and lines, are joined with mode 0 whatever the
    // command.
    if (poligonos == 2 && comanda != Command_EditPol_Unir_Poligonos_Union) {
      modo = comanda == Command_EditPol_Unir_Poligonos_Interseccion   ? 2
             : comanda == Command_EditPol_Unir_Poligonos_Diferencia ? 1
                                                         : PreguntaModoUnionPoligonos();
      if (modo < 0) {
        datos->Multiple().seleccionados.Vacia(false);
        return;
      }
    }
    TPolilineaCoords& primera = c.lineas[indices[0]];
    // The first entity receives the result, so it is recorded as changed, while the others are
    // recorded as deleted in the same action and lose their references before the join.
    undo_lineas.Empila_Linea(c, primera, false, false, false);
    for (int k = 1; k < n; k++) {
      undo_lineas.Empila_Linea(c, c.lineas[indices[k]], true, false, true);
      Cancela_Referencias_A(c.lineas[indices[k]]);
    }
    if (c.Unifica_Poligonos(indices.data(), n, modo)) datos->SetElemSelect(&primera);
    datos->Multiple().seleccionados.Vacia(false);
    Invalidate(&InvTodo);
    Modificado_Objetos(false, &c);
    return;
  }
  int i = c.linea_select;
  if (!c.lineas.Existe(i) || c.vertice_select == 0) return;
  int vertice = c.vertice_select < 0 ? 0 : c.vertice_select;
  TPuntoCoord recuerdo;
  for (;;) {
    // With true the call only looks for the line that would be joined; the call with false further
    // down does the join. The gap between them is needed to record both lines and cancel
    // references while they still exist.
    const int otra = c.Une_Lineas(i, vertice, true, false, -1);
    if (otra < 0) break;
    // Vertex numbers can change in the join, so the meeting point is kept as a coordinate and used
    // after the loop to find the vertex to select.
    recuerdo = c.lineas[i].Punto(vertice);
    if (comanda != Command_EditPol_Unir_Aqui_Cadena) {
      undo_lineas.Empila_Linea(c, c.lineas[i], false, false, false);
      undo_lineas.Empila_Linea(c, c.lineas[otra], true, false, true);
    }
    Cancela_Referencias_A(c.lineas[otra]);
    const int unida = c.Une_Lineas(i, vertice, false, false, -1);
    if (unida < 0) break;
    i = unida;
    // When the join is not at vertex 0, work continues from the new end: a joined line of 8 points
    // gives vertex 7.
    if (vertice != 0) vertice = c.lineas[i].Numero_Puntos() - 1;
    // Only the chain command goes round again, until no further line is found; the others stop
    // after one join.
    if (comanda != Command_EditPol_Unir_Aqui_Cadena) break;
  }
  c.DeseleccionaLinea(vista);
  if (c.lineas.Existe(i) && recuerdo.Rellenado()) {
    TDatosBuscarPunto b;
    b.flags = BUSCA_VERTICES | BUSCA_SEGMENTOS;
    b.dist_max = 0.5f;
    if (c.lineas[i].Localiza_Punto_Polilinea(recuerdo, b) && b.vertice >= 0) Edita_Polilinea(i, b.vertice);
  }
  Invalidate(&InvTodo);
  Modificado_Objetos(false, &c);
}

void TVisor_Varnoxis::Click_Command_EditPol_Eliminar_Isla(TElementoGPS* e) {
  // The multiple selection is recognised by its address: if that is the element given, the islands
  // of every selected polyline are removed. For anything else the current line is used and e is
  // ignored.
  if (datos && e == &datos->Multiple()) {
    VectorP<TElementoGPS>& sel = datos->Multiple().seleccionados;
    for (int k = 0; k < sel.Numero(); k++)
      if (sel.Existe(k) && sel[k].Tipo() == TPolilineaCoords::TIPO)
        static_cast<TPolilineaCoords&>(sel[k]).Elimina_Islas();
  } else if (polilineas_editando && polilineas_editando->Linea_Actual()) {
    TPolilineaCoords* l = polilineas_editando->Linea_Actual();
    undo_lineas.Empila_Linea(*polilineas_editando, *l, false, false, false);
    l->Elimina_Islas();
  }
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::Click_Command_EditPol_Enviar_Delante() {
  if (!polilineas_editando) return;
  polilineas_editando->Enviar_Select_Delante();
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::Click_Command_EditPol_Enviar_Atras() {
  if (!polilineas_editando) return;
  polilineas_editando->Enviar_Select_Atras();
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::Click_Command_EditPol_Invertir() {
  if (!polilineas_editando) return;
  if (estado == 15 && editor_track && editor_track->Track()) {
    TVolGPS* t = editor_track->Track();
    // The editor lets go of the track before its points are reversed and is then started on it
    // again. The set pointer and estado are assigned afterwards, because the restart gives no
    // guarantee here that the former values still hold.
    editor_track->Aborta();
    t->Invertir();
    editor_track->Inicia(t);
    polilineas_editando = &editor_track->Polilineas();
    estado = 15;
    polilineas_editando->Selecciona_Vertices(0, -1);
    polilineas_editando->linea_select = 0;
    Datos_Modificados(t);
  } else {
    polilineas_editando->Invertir_Select();
  }
  Invalidate(&InvTodo);
}
