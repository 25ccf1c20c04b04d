// Modified elements of the document: collecting them, the save questions list by list, the
// automatic save, dropping elements whose files disappeared, the signature question and
// the opening of a GPX-style set of elements.
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/tracks/volgps.h"

namespace {
constexpr uint8_t kGuardarSinPregunta = 0x02;

template <class T>
void Anyade_Modificados(VectorP<T>& origen, VectorP<TElementoGPS>& lista) {
  for (int i = 0; i < origen.Numero(); i++)
    if (origen.Existe(i) && origen[i].Modificado()) lista.Anyade(origen[i]);
}

// Files that vanished from the disk; an element never saved has no file yet and stays.
bool Archivo_Desaparecido(const TElementoGPS& e) {
  return e.nombre.strlen() > 0 && !(e.flags & FLAG_ELEM_GUARDAR_COMO) &&
         !TFitxUtils::Verifica_Existencia_Archivo(e.nombre.c_str());
}
}  // namespace

// Wider than GetElemParaGuardar: it also takes reliefs, tracks being recorded live and whatever
// conjunto reports as modified.
void TDatos_Varnoxis::Obten_Modificados(VectorP<TElementoGPS>& lista) {
  Anyade_Modificados(balizas.ficheros, lista);
  Anyade_Modificados(vuelos.vuelos, lista);
  Anyade_Modificados(rutas.rutas, lista);
  Anyade_Modificados(charts.VecCharts, lista);
  for (int i = 0; i < relieves.Numero(); i++)
    if (relieves.Existe(i) && relieves[i].Modificado()) lista.Anyade(relieves[i]);
  conjunto.Obten_Modificados(lista);
  // Has to come last: a group can be in the list through conjunto and again through its tracks,
  // and this step folds these into one entry.
  Ficheros_de_Grupo(lista);
}

// Leaves out reliefs and tracks with track_vivo set. A group gets in through a modified track of
// its own, because conjunto is not asked here.
void TDatos_Varnoxis::GetElemParaGuardar(VectorP<TElementoGPS>& lista) {
  Anyade_Modificados(balizas.ficheros, lista);
  for (int i = 0; i < vuelos.vuelos.Numero(); i++)
    if (vuelos.vuelos.Existe(i) && vuelos.vuelos[i].Modificado() && !vuelos.vuelos[i].track_vivo)
      lista.Anyade(vuelos.vuelos[i]);
  Anyade_Modificados(rutas.rutas, lista);
  Anyade_Modificados(charts.VecCharts, lista);
  Ficheros_de_Grupo(lista);
}

// For a track that came from a file of several elements, gives the group that stands for that
// file. Other elements, and a track for which Fichero_De finds no group, are returned as
// themselves.
TElementoGPS* TDatos_Varnoxis::Elemento_a_Guardar(TElementoGPS& e) {
  TConjuntoElemsGPS* g = e.Tipo() == TIPO_OBJ_TRACK ? conjunto.Fichero_De(e) : nullptr;
  return g ? static_cast<TElementoGPS*>(g) : &e;
}

// Rewrites the list in place, keeping the order in which each file first appears. With tracks A
// and B of group G and a route R, the list A, R, B becomes G, R.
void TDatos_Varnoxis::Ficheros_de_Grupo(VectorP<TElementoGPS>& lista) {
  // A track of a file of several elements is saved as that file, once.
  VectorP<TElementoGPS> r{0, 10, false};
  for (int i = 0; i < lista.Numero(); i++) {
    if (!lista.Existe(i)) continue;
    TElementoGPS* e = Elemento_a_Guardar(lista[i]);
    bool esta = false;
    for (int k = 0; k < r.Numero() && !esta; k++) esta = r.Existe(k) && &r[k] == e;
    if (!esta) r.Anyade(*e);
  }
  // Emptied at this point and not earlier, because the loop above was still reading it; r holds
  // the result meanwhile.
  lista.Vacia(false);
  for (int i = 0; i < r.Numero(); i++)
    if (r.Existe(i)) lista.Anyade(r[i]);
}

// Waypoints, tracks, routes, maps and reliefs are gone through in that order. The first false ends
// the walk, so later lists are not asked about, and what was handled before is not rolled back.
bool TDatos_Varnoxis::Guardar_Todo(bool con_cancelar) {
  for (int i = 0; i < balizas.ficheros.Numero(); i++)
    if (balizas.ficheros.Existe(i) && !ElemsIO.Guarda_Elemento_Preguntando(balizas.ficheros[i], con_cancelar))
      return false;
  return Guarda_Vuelos_Preguntando(con_cancelar) && Guarda_Rutas_Preguntando(con_cancelar) &&
         Guarda_Mapas_Preguntando(con_cancelar) && Guardar_Relieves_Preguntando(con_cancelar);
}

bool TDatos_Varnoxis::Guarda_Vuelos_Preguntando(bool con_cancelar) {
  for (int i = 0; i < vuelos.vuelos.Numero(); i++)
    if (vuelos.vuelos.Existe(i) && !ElemsIO.Guarda_Elemento_Preguntando(vuelos.vuelos[i], con_cancelar)) return false;
  return true;
}

bool TDatos_Varnoxis::Guarda_Rutas_Preguntando(bool con_cancelar) {
  for (int i = 0; i < rutas.rutas.Numero(); i++)
    if (rutas.rutas.Existe(i) && !ElemsIO.Guarda_Elemento_Preguntando(rutas.rutas[i], con_cancelar)) return false;
  return true;
}

bool TDatos_Varnoxis::Guarda_Mapas_Preguntando(bool con_cancelar) {
  for (int i = 0; i < charts.VecCharts.Numero(); i++)
    if (charts.VecCharts.Existe(i) && !Guarda_Mapa_Preguntando(charts.VecCharts[i], con_cancelar)) return false;
  return true;
}

bool TDatos_Varnoxis::Guarda_Mapa_Preguntando(TMapa& mapa, bool con_cancelar) {
  return ElemsIO.Guarda_Elemento_Preguntando(mapa, con_cancelar);
}

bool TDatos_Varnoxis::Guardar_Relieves_Preguntando(bool con_cancelar) {
  for (int i = 0; i < relieves.Numero(); i++)
    if (relieves.Existe(i) && !ElemsIO.Guarda_Elemento_Preguntando(relieves[i], con_cancelar)) return false;
  return true;
}

bool TDatos_Varnoxis::Guarda_Elementos(VectorP<TElementoGPS>& lista, bool uno_a_uno) {
  return ElemsIO.Guarda_Elementos(lista, uno_a_uno, nullptr);
}

// Returns false when nothing qualifies as well as when the save itself returns false, so the
// result does not tell the two apart.
bool TDatos_Varnoxis::Guarda_Elementos_autoguardar() {
  VectorP<TElementoGPS> lista{10, 10, false};
  GetElemParaGuardar(lista);
  // Runs backwards so that taking an entry out does not shift the ones still to be tested. The bit
  // is read after grouping, thus on the group and not on its track.
  for (int i = lista.Numero() - 1; i >= 0; i--)
    if (!lista.Existe(i) || !(lista[i].flags & kGuardarSinPregunta)) lista.Eliminado_Objeto(i);
  if (lista.Numero() == 0) return false;
  return Guarda_Elementos(lista, false);
}

void TDatos_Varnoxis::Cierra_Elementos_Inexistentes() {
  // Clears the document's plain pointers to an element about to go. It has to run before each
  // removal below, or the selection, the editor or the replay would keep the address of a deleted
  // object.
  auto Olvida = [this](const TElementoGPS* e) {
    if (elem_select == e) elem_select = nullptr;
    if (elem_edit == e) elem_edit = nullptr;
    if (animador.animado == e) animador.animado = nullptr;
  };
  for (int i = balizas.ficheros.Numero() - 1; i >= 0; i--)
    if (balizas.ficheros.Existe(i) && Archivo_Desaparecido(balizas.ficheros[i])) {
      Olvida(&balizas.ficheros[i]);
      balizas.Elimina(i);
    }
  for (int i = vuelos.vuelos.Numero() - 1; i >= 0; i--) {
    if (!vuelos.vuelos.Existe(i)) continue;
    TVolGPS& v = vuelos.vuelos[i];
    // A track that live input writes into has its file made by the recording.
    if (!Archivo_Desaparecido(v) || v.track_vivo || Busca_MovingMap(&v)) continue;
    Olvida(&v);
    vuelos.vuelos.Elimina(i);
  }
  for (int i = rutas.rutas.Numero() - 1; i >= 0; i--)
    if (rutas.rutas.Existe(i) && Archivo_Desaparecido(rutas.rutas[i])) {
      Olvida(&rutas.rutas[i]);
      rutas.rutas.Elimina(i);
    }
  for (int i = charts.VecCharts.Numero() - 1; i >= 0; i--) {
    if (!charts.VecCharts.Existe(i)) continue;
    TMapa* m = &charts.VecCharts[i];
    if (!Archivo_Desaparecido(*m)) continue;
    Olvida(m);
    // The lock covers one removal and is released at the end of each turn. Saca_Hijo takes the map
    // out of charts without freeing it, so the delete follows, and is skipped when Saca_Hijo
    // returns false.
    TThreadBlockElem bloqueo(charts, true, "Cierra_Elementos_Inexistentes");
    if (charts.Saca_Hijo(*m)) delete m;
  }
}

void TDatos_Varnoxis::Reabriendo_Archivo(TElementoGPS* e) {
  TMapa* mapa = e && e->Tipo() == TIPO_OBJ_MAPA ? dynamic_cast<TMapa*>(e) : nullptr;
  if (!mapa || Config.mapa.PrimaryMapMode.Get() == 1) return;
  charts.Set_Primario(mapa);
}

// Tells whether e may be edited, cancelling its signature if need be. Signature 0 passes unasked,
// and so does 1 when flag is false. With 2 and flag false the user is asked; unless the answer is
// 7, Cancela_Firma(2) runs and the result is true.
bool TDatos_Varnoxis::Pregunta_Firma_Editable(TElementoGPS& e, bool flag) {
  if (e.EsSoloLectura()) return false;
  int firma = e.Tipo_Firma();
  if (firma == 0 || (firma == 1 && !flag)) return true;
  DString texto = e.nombre.nom_fitx_ext();
  texto << ": " << Texto_Idioma("Vuelos", 124).c_str();
  if (MessageBoxGPS(texto.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 4, 0, nullptr) == 7) return false;
  e.Cancela_Firma(flag ? 1 : 2);
  return true;
}

TElementoGPS* TDatos_Varnoxis::Abrir_Perfil_xml(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  VectorP<TElementoGPS> leidos{0, 10, true};
  TGestorGPXvarno gpx;
  if (!gpx.Lee(fichero, fichero, leidos, error, monitor)) return nullptr;
  if (leidos.Numero() == 1 && leidos.Existe(0)) {
    TElementoGPS* e = &leidos[0];
    // Taken out of the owning vector first, which would otherwise destroy the element on return.
    // From here until Anyade_Objeto accepts it, this method has to delete it.
    leidos.Eliminado_Objeto(0);
    e->nombre = fichero;
    e->flags &= (uint8_t)~FLAG_ELEM_MODIFICADO;
    if (!Anyade_Objeto(*e)) {
      delete e;
      return nullptr;
    }
    Modificado_Objetos(false, nullptr);
    return e;
  }
  // Reached with several elements, but also with none: a file that reads without error yet holds
  // nothing yields a group without members.
  TConjuntoElemsGPS* g = new TConjuntoElemsGPS(&conjunto);
  g->nombre = fichero;
  DString e_inserta;
  if (!conjunto.Inserta_Hijo(*g, TPosInsertaHijo(), e_inserta)) {
    delete g;
    return nullptr;
  }
  g->InsertaElems(leidos);
  Anyade_Track_Conjunto_de_Vuelos(*g);
  // The track list owns the tracks now; the group lets go of them but still writes them
  // back into its file.
  for (int i = 0; i < g->NumeroMiembros(); i++) {
    // Done in a pass of its own, before a track leaves: once Saca_Hijo has run, the track is no
    // longer among the members to be found here.
    TElementoGPS& m = g->Miembro(i);
    if (m.Tipo() == TIPO_OBJ_TRACK && vuelos.Busca_Elemento_GPS(m)) g->Recuerda_Track(m);
  }
  for (int i = g->NumeroMiembros() - 1; i >= 0; i--) {
    TElementoGPS& m = g->Miembro(i);
    if (m.Tipo() != TIPO_OBJ_TRACK || !vuelos.Busca_Elemento_GPS(m)) continue;
    g->Saca_Hijo(m);
    m.Set_Padre(&vuelos);
  }
  // Cleared after the moves, so that a change mark they leave does not make a freshly opened file
  // count as modified.
  g->flags &= (uint8_t)~FLAG_ELEM_MODIFICADO;
  Modificado_Objetos(false, nullptr);
  return g;
}
