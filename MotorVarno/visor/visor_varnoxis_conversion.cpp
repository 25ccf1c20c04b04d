// The desktop viewer's clipboard commands, the conversion of an element into the kind a
// target takes as a child (pastes and drops in the data tree both end here), the context
// menu's clipboard entries and the commands on a multiple selection.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas_base.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/clipboard_varno.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/graficas/tramo_track.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/calculos_rutas_tracks.h"
#include "MotorVarno/tracks/editor_tracks.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vista/idc_gps.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

// The editable vector map of a map, null when it has none.
TMapaVectorial* Vectorial_Editable(TElementoGPS* e) {
  // The kind is tested before the cast and a null element gives null, so Convierte_Objeto can pass
  // whatever target it was handed.
  return e && e->Tipo() == TIPO_OBJ_MAPA ? static_cast<TMapa*>(e)->GetMapaVectorialEd() : nullptr;
}

// A converted element takes the source's name under the new kind.
void Nombra_Como(TElementoGPS& nuevo, const TElementoGPS& origen) {
  // The name goes through nom_fitx_sinext first, so that the extension of the source's file does
  // not follow into an element of another kind.
  nuevo.nombre = TStringNomFitx(origen.nombre.nom_fitx_sinext().c_str());
  nuevo.TeModifique();
}

// A one-vertex entity at the waypoint, named after it, in the given layer.
TPolilineaCoords* Polilinea_de_Baliza(TBaliza& w, TElementoGPS* padre, int capa) {
  TPuntoCoord* c = w.CoordPtr(0);
  // Tested before anything is allocated: a waypoint that yields no coordinate gives null with
  // nothing to free, and the callers check for it.
  if (!c) return nullptr;
  TPolilineaCoords* l = new TPolilineaCoords(padre);
  l->Anyade_Punto(*c);
  l->nombre = TStringNomFitx(w.Nombre());
  // A negative layer means layer 0. The waypoint list passes -1 and the single waypoint passes 0,
  // so both end in the same layer of the map's vector data.
  l->capa_id = capa < 0 ? 0 : capa;
  l->Crea_Rects();
  return l;
}

// The layer element a target is, null for any other kind.
TElementoCapaPolilineas* Capa_Elemento(TElementoGPS* e) {
  // The kind number is compared first and the cast is checked as well, so an element with the
  // right number but another class still gives null.
  return e && e->Tipo() == TElementoCapaPolilineas::TIPO ? dynamic_cast<TElementoCapaPolilineas*>(e) : nullptr;
}

// The map holding a polyline set, null when it belongs to none.
TMapa* Mapa_Del_Cjto(TElementoGPS* e) {
  while (e && e->Tipo() != TIPO_OBJ_MAPA) e = e->Padre();
  // The loop stops either at a map or past the topmost parent, so the cast sees a map or null and
  // nothing else.
  return static_cast<TMapa*>(e);
}

// The polylines of the source layer copied into the target set under the target layer's id.
// Without a target layer the source layer itself (its style and sub-layers) is added to the
// target set first. False when nothing could be copied.
bool Copia_Polilineas_Por_Capa(TCjtoPolilineasCoords& origen, TCapaPolilineas& capa, TCjtoPolilineasCoords& destino,
                               TCapasPolilineas* capas_destino, TCapaPolilineas* capa_destino) {
  // A layer dropped on a layer comes with capa_destino set and skips this block. A layer dropped
  // on a layer set comes without it and needs capas_destino.
  if (!capa_destino) {
    if (!capas_destino) return false;
    Copia_Capa_En(capa, *capas_destino);
    // The layer just added is looked up by the source's id, because the lines below must point at
    // the target set's own layer and not at the source's.
    capa_destino = capas_destino->Busca(capa.id);
    if (!capa_destino) return false;
  }
  for (int i = 0; i < origen.lineas.Numero(); i++) {
    // Gaps in the list are skipped, and so are the lines of other layers, since one set holds the
    // lines of all its layers together.
    if (!origen.lineas.Existe(i) || origen.lineas[i].capa_id != capa.id) continue;
    TPolilineaCoords* l = new TPolilineaCoords(&destino);
    *l = origen.lineas[i];
    // Id and pointer are set after the assignment, which copies from a line of the source layer,
    // and they must name the same layer. When layer 3 is dropped on layer 7, the copies end with
    // capa_id 7 and a pointer to layer 7.
    l->capa_id = capa_destino->id;
    l->capa = capa_destino;
    destino.Anyade_Linea(*l);
  }
  destino.Crea_Rects(nullptr);
  // Also reached when no line matched: true says that a target layer was there, not that a line
  // was added.
  return true;
}

// The first text number of the answer; anything else counts as nothing typed.
double Numero_Puntos_Ruta(const DString& texto) {
  const char* s = texto.c_str();
  char* fin = nullptr;
  const double n = s ? std::strtod(s, &fin) : 0;
  // When strtod reads nothing it leaves fin at the start of the text, which gives 3, as do
  // infinities and NaN. "12 points" gives 12 because reading stops at the blank; "2" is raised to
  // 3 by the next line.
  if (!s || fin == s || !std::isfinite(n)) return 3.0;
  return n >= 3 ? n : 3.0;
}

}  // namespace

// ------------------------------------------------------------------------------ clipboard

void TVisor_Varnoxis::Click_Command_Edit_Copy(TElementoGPS* e) {
  if (!datos || !datos->Clipboard()) return;
  TElementoGPS* multiple = &datos->Multiple();
  // No element, or the multiple selection itself, means the whole selection. An empty selection
  // returns without touching the clipboard.
  if (!e || e == multiple) {
    if (datos->Multiple().seleccionados.Numero() > 0) datos->Clipboard()->Copy(multiple, "");
    return;
  }
  TElementoGPS* temporal = nullptr;
  // The marked track interval and the marked vertices belong to what is being edited, so they
  // count only when the element asked for is the selected one. Any other element is copied whole.
  if (e == GetObjetoSeleccionado()) {
    if (e->Tipo() == TIPO_OBJ_TRACK) {
      TIntervalSubtrack intervalo = intervalo_subtrack;
      if (!intervalo.Es_NULL()) {
        TVolGPS* sub = new TVolGPS(nullptr);
        // A marked interval of one point stands for nothing: the whole track is copied.
        if (static_cast<TVolGPS*>(e)->Crea_Subvuelo(*sub, intervalo) && sub->NumeroPuntos() > 1)
          temporal = sub;
        else
          delete sub;
      }
    } else if (e->Tipo() == TIPO_OBJ_LIBRO_VUELO) {
      // A logbook entry stands for its flight: the track is copied when Busca_Vuelo finds it,
      // otherwise the entry itself.
      if (TVolGPS* t = datos->Busca_Vuelo(e)) e = t;
    }
    TCjtoPolilineasCoords* cjto = polilineas_editando;
    // A vertex range marked in the set under edit takes the place of the selected element, unless
    // a track interval has already done so.
    if (!temporal && cjto && cjto->Linea_Actual()) {
      const int desde = cjto->Primer_Vertice_Select(), hasta = cjto->vertice_select_fin;
      // An end of -1 means no range, and equal ends mark a single vertex; in both cases the
      // element itself is copied. Marks 2 and 5 give a polyline of four vertices, as both ends are
      // included.
      if (hasta != -1 && desde != hasta && desde >= 0) {
        TPolilineaCoords* l = new TPolilineaCoords(nullptr);
        const TPolilineaCoords& origen = *cjto->Linea_Actual();
        l->nombre = origen.nombre;
        for (int i = desde; i <= hasta && i < origen.Numero_Puntos(); i++) l->Anyade_Punto(origen.Punto(i));
        temporal = l;
      }
    }
  }
  // The piece built above is handed over only for the length of the call and is deleted right
  // after it. When none was built, temporal is null and the delete does nothing.
  datos->Clipboard()->Copy(temporal ? temporal : e, "");
  delete temporal;
}

void TVisor_Varnoxis::Click_Command_Edit_Cut(TElementoGPS* e) {
  if (!datos || !datos->Clipboard() || !e) return;
  const int r = datos->Clipboard()->Cut(e);
  // The element leaves the document only if the clipboard's answer carries bit 0x01 or bit 0x10.
  // With any other answer it stays where it was.
  if ((r & 0x01) || (r & 0x10)) Elimina_Objeto(*e, false);
}

void TVisor_Varnoxis::Click_Command_Edit_Paste(TElementoGPS* destino) {
  if (!datos || !datos->Clipboard()) return;
  // The target falls back first to the selected element and then to the viewer itself.
  if (!destino) destino = GetObjetoSeleccionado();
  if (!destino) destino = this;
  // The selected index is a place inside the selected element, so it is used only when that
  // element is the target. Any other target gets -1.
  const int posicion = destino == GetObjetoSeleccionado() ? (int)indice_seleccionado : -1;
  TElementoGPS* e = nullptr;
  Vector<TStringNomFitx> ficheros;
  datos->Clipboard()->Paste(&e, ficheros);
  // With no element on the clipboard there may still be files, and these are opened as documents
  // instead of being inserted in the target.
  if (!e) {
    if (ficheros.Numero() > 0) Abre_Archivos(ficheros, nullptr, false, -1, nullptr);
    return;
  }
  if (e->Tipo() == TIPO_OBJ_MULTIPLE) {
    TElementoGPSMultipleProps* m = static_cast<TElementoGPSMultipleProps*>(e);
    for (int i = 0; i < m->seleccionados.Numero(); i++)
      if (m->seleccionados.Existe(i)) Click_Command_Edit_Paste_2(destino, -1, &m->seleccionados[i]);
    // By now each member has been inserted or deleted by Click_Command_Edit_Paste_2, so the list
    // is emptied before its holder is deleted.
    m->seleccionados.Vacia(false);
    delete m;
    return;
  }
  Click_Command_Edit_Paste_2(destino, posicion, e);
}

// Takes over e: on each path it is inserted somewhere or deleted, so the caller must not use it
// afterwards. The target is tried as it stands, then with e converted to the kind of child it
// takes, and last the viewer takes the element at top level.
void TVisor_Varnoxis::Click_Command_Edit_Paste_2(TElementoGPS* destino, int posicion, TElementoGPS* e) {
  if (!e) return;
  if (!destino) destino = this;
  DString error;
  TPosInsertaHijo pos;
  pos.pos = posicion;
  if (destino->Inserta_Hijo(*e, pos, error)) {
    Modificado_Objetos(false, destino);
    return;
  }
  TElementoGPS* resultado = nullptr;
  if (Convierte_Objeto(e, destino, (TTipoObjetoGPS)destino->Tipo_Obj_Hijo(), &resultado)) {
    // A conversion that succeeds without a result has already written into the target, so only the
    // change has to be announced. With a result, the new element still has to be inserted and is
    // deleted if the target refuses it.
    if (resultado) {
      TPosInsertaHijo al_final;
      if (destino->Inserta_Hijo(*resultado, al_final, error))
        Modificado_Objetos(false, destino);
      else
        delete resultado;
    } else {
      Modificado_Objetos(false, destino);
    }
    // The conversion copies from the source and does not keep it, so the original is freed here.
    delete e;
    return;
  }
  TPosInsertaHijo al_final;
  if (Inserta_Hijo(*e, al_final, error))
    Modificado_Objetos(false, nullptr);
  else
    delete e;
}

// ------------------------------------------------------------------------------ conversion

bool TVisor_Varnoxis::Convierte_Objeto(TElementoGPS* origen, TElementoGPS* destino, TTipoObjetoGPS tipo,
                                       TElementoGPS** resultado) {
  // What the caller may rely on: false leaves the result null; true with a result hands over a new
  // element that the caller owns; true with a null result means the entities were added straight
  // to the target. The source is not freed here. Asking for the kind it already has is refused.
  if (resultado) *resultado = nullptr;
  if (!origen || (int)tipo == origen->Tipo()) return false;
  TElementoGPS* nuevo = nullptr;
  switch (origen->Tipo()) {
    case TIPO_OBJ_TRACK: {
      // A track converts to a route and to nothing else. The dialog comes before the allocation,
      // so a cancelled question, or no dialog bound, returns false with nothing to free.
      if (tipo != TIPO_OBJ_RUTA) return false;
      DString texto("10");
      if (!fn_Execute_Dialog_Input ||
          !fn_Execute_Dialog_Input(ctx_Execute_Dialog_Input, Texto_Idioma("Rutas", 36, "Number of route points").c_str(),
                                   Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), texto))
        return false;
      TRuta* r = new TRuta(nullptr);
      TMonitorProc monitor;
      ::Convierte_Track_a_Ruta(*static_cast<TVolGPS*>(origen), *r, TRACK_RUTA_RECTA, Numero_Puntos_Ruta(texto),
                               monitor);
      Nombra_Como(*r, *origen);
      nuevo = r;
      break;
    }
    case TIPO_OBJ_RUTA: {
      // Both route conversions are done by the document, so without one they are refused.
      if (!datos) return false;
      TRuta& ruta = *static_cast<TRuta*>(origen);
      if (tipo == TIPO_OBJ_BALIZAS) {
        TBalizas* b = new TBalizas(nullptr, 0);
        datos->Convierte_Ruta_a_Waypoints(ruta, *b);
        Nombra_Como(*b, *origen);
        nuevo = b;
      } else if (tipo == TIPO_OBJ_TRACK) {
        TVolGPS* t = new TVolGPS(nullptr);
        datos->Convierte_Ruta_a_Track(ruta, *t);
        Nombra_Como(*t, *origen);
        nuevo = t;
      } else {
        return false;
      }
      break;
    }
    case TIPO_OBJ_BALIZA: {
      // For a waypoint the target decides, not the requested kind: a layer first, then a map whose
      // vector data is being edited. In both cases the entity is added directly and the result
      // stays null.
      if (TElementoCapaPolilineas* capa = Capa_Elemento(destino)) {
        // Into a layer: a point entity of that layer.
        if (!capa->cjto || !capa->capa) return false;
        TPolilineaCoords* l = Polilinea_de_Baliza(*static_cast<TBaliza*>(origen), capa->cjto, capa->capa->id);
        if (!l) return false;
        // The line must be in the set before Crea_Rects runs, so that the rectangles are made with
        // it included.
        capa->cjto->Anyade_Linea(*l);
        capa->cjto->Crea_Rects(nullptr);
        capa->cjto->TeModifique();
        return true;
      }
      // Into the map's vector data while it is edited: the waypoint becomes a point entity.
      TMapaVectorial* mv = Vectorial_Editable(destino);
      if (!mv) return false;
      TPolilineaCoords* l = Polilinea_de_Baliza(*static_cast<TBaliza*>(origen), &mv->cjto, 0);
      if (!l) return false;
      mv->cjto.Anyade_Linea(*l);
      mv->cjto.Crea_Rects(nullptr);
      mv->TeModifique();
      return true;
    }
    case TIPO_OBJ_BALIZAS: {
      if (TElementoCapaPolilineas* capa = Capa_Elemento(destino)) {
        if (!capa->cjto || !capa->capa) return false;
        TBalizas& b = *static_cast<TBalizas*>(origen);
        // A waypoint without a coordinate is passed over and the others still go in. The
        // rectangles are made once after the loop, not once per waypoint.
        for (int i = 0; i < b.balizas.Numero(); i++) {
          if (!b.balizas.Existe(i)) continue;
          if (TPolilineaCoords* l = Polilinea_de_Baliza(b.balizas[i], capa->cjto, capa->capa->id))
            capa->cjto->Anyade_Linea(*l);
        }
        capa->cjto->Crea_Rects(nullptr);
        capa->cjto->TeModifique();
        return true;
      }
      TMapaVectorial* mv = Vectorial_Editable(destino);
      if (!mv) return false;
      TBalizas& b = *static_cast<TBalizas*>(origen);
      for (int i = 0; i < b.balizas.Numero(); i++) {
        if (!b.balizas.Existe(i)) continue;
        // The -1 becomes layer 0 in Polilinea_de_Baliza.
        if (TPolilineaCoords* l = Polilinea_de_Baliza(b.balizas[i], &mv->cjto, -1)) mv->cjto.Anyade_Linea(*l);
      }
      mv->Crea_Rects(nullptr);
      mv->TeModifique();
      return true;
    }
    case TIPO_OBJ_TRAMO_TRACK: {
      TTramoTrack& tramo = *static_cast<TTramoTrack*>(origen);
      TVolGPS* vol = tramo.Vol;
      const int destino_tipo = destino ? destino->Tipo() : -1;
      // Tested before the track and its point range, because a thermal needs only its start
      // position to become a waypoint. An explicit request for a polyline skips this case and
      // copies the points.
      if (tipo != TIPO_OBJ_POLILINEA && tramo.TipoTramo == TRAMO_TERMICA &&
          (destino_tipo == TIPO_OBJ_BALIZAS || destino_tipo == TIPO_OBJ_LISTA_BALIZAS)) {
        // A thermal dropped on waypoints becomes a waypoint where it started.
        TBaliza* w = new TBaliza(destino);
        w->posicion = tramo.PosIni;
        w->SetSubString(TBaliza::TXT_NOMBRE, Texto_Idioma("Vuelos", 185, "Thermal").c_str());
        nuevo = w;
        break;
      }
      // From here on the stretch is read from its track, so it needs one and a range in order.
      // Points 10 to 14 give up to five vertices: both ends count, missing points are skipped and
      // the loop stops at the end of the track.
      if (!vol || tramo.PuntoIni < 0 || tramo.PuntoFin < tramo.PuntoIni) return false;
      if (tipo != TIPO_OBJ_POLILINEA) return false;
      TPolilineaCoords* l = new TPolilineaCoords(nullptr);
      for (int i = tramo.PuntoIni; i <= tramo.PuntoFin && i < vol->NumeroPuntos(); i++)
        if (vol->PuntoExiste(i)) l->Anyade_Punto((*vol)[i].coord);
      l->nombre = vol->nombre;
      l->Crea_Rects();
      nuevo = l;
      break;
    }
    case TElementoCapaPolilineas::TIPO: {
      TElementoCapaPolilineas* c = Capa_Elemento(origen);
      if (!c || !c->cjto || !c->capa || !Mapa_Del_Cjto(c->cjto)) return false;  // a layer of no map
      if (TElementoCapaPolilineas* d = Capa_Elemento(destino)) {
        // Layer onto a layer of another set: its entities join that layer.
        if (d->cjto && d->capa && d->cjto != c->cjto &&
            Copia_Polilineas_Por_Capa(*c->cjto, *c->capa, *d->cjto, nullptr, d->capa)) {
          d->cjto->TeModifique();
          Datos_Modificados(d->cjto);
        }
        return false;
      }
      if (destino && destino->Tipo() == TElementoCapasPolilineas::TIPO) {
        // Layer onto a layer set without a layer of its number: the layer is copied in.
        TElementoCapasPolilineas* d = static_cast<TElementoCapasPolilineas*>(destino);
        // The target must be another layer set with no layer of the source's id. If the source is
        // layer 3 and the target already has a layer 3, nothing is copied.
        if (d->cjto && d->capas && d->capas != c->capa->conjunto && !d->capas->Busca(c->capa->id) &&
            Copia_Polilineas_Por_Capa(*c->cjto, *c->capa, *d->cjto, d->capas, nullptr)) {
          d->cjto->TeModifique();
          Datos_Modificados(d->cjto);
        }
        return false;
      }
      // Each polyline of this layer gives one waypoint. A layer without lines would give an empty
      // file, so the new one is deleted and the conversion refused.
      if (tipo == TIPO_OBJ_BALIZAS) {
        TBalizas* b = new TBalizas(nullptr, 0);
        for (int i = 0; i < c->cjto->lineas.Numero(); i++) {
          if (!c->cjto->lineas.Existe(i) || c->cjto->lineas[i].capa_id != c->capa->id) continue;
          TBaliza* w = new TBaliza(b);
          Exportar_Polilinea_a_WPT(c->cjto->lineas[i], c->capa, *w);
          b->balizas.Anyade(*w);
        }
        if (b->balizas.Numero() == 0) {
          delete b;
          return false;
        }
        Nombra_Como(*b, *origen);
        nuevo = b;
        break;
      }
      // The vertices of all the layer's lines are strung into a single track, line after line in
      // list order, with no break between them.
      if (tipo == TIPO_OBJ_TRACK) {
        TVolGPS* t = new TVolGPS(nullptr);
        for (int i = 0; i < c->cjto->lineas.Numero(); i++) {
          if (!c->cjto->lineas.Existe(i) || c->cjto->lineas[i].capa_id != c->capa->id) continue;
          const TPolilineaCoords& l = c->cjto->lineas[i];
          for (int k = 0; k < l.Numero_Puntos(); k++) {
            TPuntVol* p = new TPuntVol(t);
            p->coord = l.Punto(k);
            // The height is taken from the coordinate assigned just above, so the two lines must
            // keep this order.
            p->SetAltura(p->coord.altura);
            t->Anyade_Punto(*p, -1, false);
          }
        }
        if (t->NumeroPuntos() == 0) {
          delete t;
          return false;
        }
        // The track is recalculated once, when all its points are in.
        t->Recalculate(true, false);
        Nombra_Como(*t, *origen);
        nuevo = t;
        break;
      }
      return false;
    }
    default:
      // Polylines, layer sets and every other kind are not converted.
      return false;
  }
  // A caller that passes no place for the result learns only whether the conversion works, and the
  // element made on the way is deleted.
  if (resultado)
    *resultado = nuevo;
  else
    delete nuevo;
  return true;
}

// ------------------------------------------------------------------------------ context menu

void TVisor_Varnoxis::SetMenuPopup1(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, TElementoGPS* e) {
  // With context menus switched off the menu is left exactly as it came.
  if (!Config.general.Use_Context_Menus.Get()) return;
  if (!e) e = GetObjetoSeleccionado();
  // In this 3D mode bit 0x04 is forced on, which sends the request to the common menu below even
  // while polylines are being edited.
  if (vista && vista->modo3D == 2) flags = (EFlagsContextMenuElemGPS)(flags | 0x04);
  TCjtoPolilineasCoords* cjto = polilineas_editando;
  if (!cjto || (flags & 0x02) || (flags & 0x04)) {
    TVisor_Varnoxis_Comun::SetMenuPopup1(menu, flags, e);
  } else {
    // Any index from 0 up counts as a selection, be it a line, a vertex or the end of a vertex
    // range.
    const bool seleccion = cjto->linea_select >= 0 || cjto->vertice_select >= 0 || cjto->vertice_select_fin >= 0;
    menu.Vacia(true);
    switch (estado) {
      case 14: case 17:
        // Two or more selected elements get the menu for several; one or none gets the plain
        // editing menu.
        if (datos && datos->Multiple().seleccionados.Numero() >= 2)
          datos->SetMenuPopupEditMapaVectorial_Multiple(menu, cjto, datos->Multiple());
        else if (datos)
          datos->SetMenuPopupEditMapaVectorial(menu, seleccion, cjto);
        break;
      case 15:
        if (datos) datos->SetMenuPopupEditTrack(menu, seleccion);
        // The track and relive menus return here, without the clipboard entries that the other
        // states go on to receive.
        return;
      case 12:
        if (datos) datos->SetMenuPopupEditRelive(menu, seleccion);
        return;
      default:
        TVisor_Varnoxis_Comun::SetMenuPopup1(menu, flags, e);
        break;
    }
  }
  // An empty menu stays empty: clipboard entries are added only below other commands.
  if (menu.Numero() == 0) return;
  TElementoGPS* quien = e ? e : this;
  if (quien->flags & 0x80) return;
  int bits = quien->PuedeCopiarCortarPegarBorrar();
  // Bit 1 is copy, 2 is cut and 4 is paste. A read-only element keeps copy alone: 7 becomes 1.
  if (quien->flags & FLAG_ELEM_SOLO_LECTURA) bits &= 0x01;
  menu.Anyade_Comanda(TVectorComandas::SEPARADOR);
  if (bits & 0x01) menu.Anyade_Comanda(Command_Edit_Copy);
  if (bits & 0x02) menu.Anyade_Comanda(Command_Edit_Cut);
  if (bits & 0x04) menu.Anyade_Comanda(Command_Edit_Paste);
}

// ------------------------------------------------------------------------------ multiple selection

bool TVisor_Varnoxis::Ejecuta_Comanda_MultpObj(TComandasVarnoxis c, bool, const char*) {
  if (!datos) return false;
  TElementoGPSMultipleProps& multiple = datos->Multiple();
  // Taken first: the commands change the selection as they go.
  std::vector<TElementoGPS*> miembros;
  for (int i = 0; i < multiple.seleccionados.Numero(); i++)
    if (multiple.seleccionados.Existe(i)) miembros.push_back(&multiple.seleccionados[i]);
  if (miembros.empty()) return false;
  switch (c) {
    case Command_Vistas_Zoom_To_it_123: {
      TRectCoord r;
      bool alguno = false;
      for (TElementoGPS* m : miembros)
        if (Verifica_Objeto(m) && m->Incre_Extremos(r)) alguno = true;
      if (alguno && r.lleno) ZoomRect(r, 100, true);
      return true;
    }
    case Command_Popup_Mapas_Cerrar:
    case Command_Popup_Waypoints_Eliminar:
    case Command_Mapa3D_Cerrar_Relieves:
    case Command_Popup_Vuelos_Cerrar:
    case Command_Rutas_CloseFile: {
      // The selection is emptied first so that it does not keep pointers to elements about to be
      // removed; the work goes on from the copy in miembros.
      multiple.seleccionados.Vacia(false);
      bool agrupado = false;
      for (size_t i = miembros.size(); i-- > 0;) {
        // Checked again for each member, because an earlier removal may already have taken this
        // one away. The flag is false for the first removal and true for the following ones.
        if (!Verifica_Objeto(miembros[i])) continue;
        Elimina_Objeto(*miembros[i], agrupado);
        agrupado = true;
      }
      Modificado_Objetos(false, nullptr);
      return true;
    }
    case Command_Popup_Waypoints_SendGPS: {
      // The waypoints are copied into a temporary list, so what is sent does not depend on where
      // each one lives. Members of other kinds are left out, and if the protocol layer has bound
      // no sender the command ends quietly.
      TBalizas temporal(nullptr, 0);
      for (TElementoGPS* m : miembros) {
        if (!Verifica_Objeto(m) || m->Tipo() != TIPO_OBJ_BALIZA) continue;
        TBaliza* w = new TBaliza(&temporal);
        temporal.Anyade(*w);
        *w = *static_cast<TBaliza*>(m);
      }
      auto enviar = Enlaces_Documento_Protocolos().enviar_balizas;
      if (temporal.Numero() > 0 && enviar) enviar(temporal, 0);
      return true;
    }
    case Command_Popup_Vuelos_Subtrak_Borrar_Punto_773: case Command_Popup_Vuelos_Subtrak_Borrar_Punto_798: {
      TElementoGPS* primero = miembros[0];
      // The first member decides which track is edited; members that are not points of that track
      // match nothing in the search below.
      TElementoGPS* padre = primero->Padre();
      if (primero->Tipo() != TIPO_OBJ_PUNTO_TRACK || !padre || padre->Tipo() != TIPO_OBJ_TRACK) return false;
      TVolGPS& track = *static_cast<TVolGPS*>(padre);
      // A refusal returns true: the command was dealt with, and the points stay.
      if (!datos->Pregunta_Firma_Editable(track, false)) return true;
      bool alguno = false;
      // The members are found first: the first removal may move the points the others name.
      std::vector<int> borrados;
      // Searching from the end gives the indices in falling order, so each removal leaves the
      // remaining ones valid. With 9, 5 and 2, removing 9 does not move 5 or 2.
      for (int i = track.NumeroPuntos() - 1; i >= 0; i--) {
        if (!track.PuntoExiste(i)) continue;
        const TPuntVol* p = &track[i];
        bool es_miembro = false;
        for (TElementoGPS* m : miembros) es_miembro = es_miembro || m == p;
        if (es_miembro) borrados.push_back(i);
      }
      for (int i : borrados) {
        TPuntVol* p = &track[i];
        p->Set_Padre(&track);
        // The point goes to the undo list before it is removed, while it can still be read. alguno
        // is false for the first point and true for the rest.
        datos->Undo().Empila(*p, UNDO_ELEM_BORRADO, alguno);
        track.Elimina_Punto(i, false);
        alguno = true;
      }
      // Only when a point really went is the selection emptied, the track recalculated once, its
      // IGC signature cancelled and the editor told.
      if (alguno) {
        multiple.seleccionados.Vacia(false);
        track.Recalculate(true, false);
        track.CancelaFirmaIGC_Borrando();
        if (editor_track) editor_track->TrackModified(&track);
        Modificado_Objetos(false, &track);
      }
      return true;
    }
    case Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este: {
      // Counted downwards because closing a track shortens the list being walked.
      for (int i = datos->vuelos.vuelos.Numero() - 1; i >= 0; i--) {
        if (!datos->vuelos.vuelos.Existe(i)) continue;
        TVolGPS* t = &datos->vuelos.vuelos[i];
        bool es_miembro = false;
        for (TElementoGPS* m : miembros) es_miembro = es_miembro || m == t;
        // A track outside the selection closes only if the save question lets it; otherwise it
        // stays open and the loop goes on.
        if (!es_miembro && ElemsIO.Guarda_Elemento_Preguntando(*t, true)) Elimina_Objeto(*t, false);
      }
      Modificado_Objetos(false, nullptr);
      return true;
    }
    default:
      return false;
  }
}
