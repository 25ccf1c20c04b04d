// The list commands of the data object: column moves, roadbook entries and the button
// commands of each list type.
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/clipboard_varno.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/comun/tcFrame_Listas.h"

// hasta is an index into the list with the moved entry already taken out: with fields A B C D, a
// move from 0 to 2 gives B C A D, and hasta = n - 1 puts the entry last. An index out of range, or
// equal ends, changes nothing and stores nothing.
void TFrameListasDatos::ColumnMoved(int desde, int hasta) {
  const int n = campos.Numero();
  if (desde < 0 || desde >= n || hasta < 0 || hasta >= n || desde == hasta) return;
  // The widths shown go with their fields.
  for (int i = 0; i < n && i < (int)tabla.columnas.size(); i++) campos[i].ancho = tabla.columnas[i].ancho;
  // The entry itself moves (its width and caption with it); nothing is copied.
  TDatosCampo* d = &campos[desde];
  // The pointer d has to be taken before this: once the entry is out, campos[desde] is the next
  // field.
  campos.Eliminado_Objeto(desde);
  campos.VectorP<TDatosCampo>::Anyade(*d, hasta);
  Init_Header();
  GuardaCamposHeader();
}

// Copies only when exactly one row is selected; no viewer, document, clipboard or container on the
// element also answers false.
bool TFrameListasDatos::CopySelect_Roadbook() {
  VectorP<TElementoGPS> sel(0, 10, false);
  GetSelects(sel);
  TDatos_Varnoxis* documento = visor ? Escritorio_Visor(visor)->datos : nullptr;
  if (sel.Numero() != 1 || !documento || !documento->Clipboard()) return false;
  TContenedor* c = sel[0].GetContenedor(-1);
  return c && documento->Clipboard()->Copy(c, nullptr);
}

// Points without a container are passed over and not counted: three selected points of which one
// has none answer 2. The first row that is not a track point ends the loop.
int TFrameListasDatos::EliminaSelect_Roadbook() {
  VectorP<TElementoGPS> sel(0, 100, false);
  GetSelects(sel);
  int borrados = 0;
  for (int i = 0; i < sel.Numero(); i++) {
    TElementoGPS& e = sel[i];
    if (e.Tipo() != TPuntVol::TIPO) break;
    TPuntVol& p = static_cast<TPuntVol&>(e);
    if (!p.contenedor) continue;
    // The undo entry has to be stacked while the point still has its container, so before the
    // delete.
    if (visor && Escritorio_Visor(visor)->datos) Escritorio_Visor(visor)->datos->Undo().Empila(p, 2, false);
    delete p.contenedor;
    // The pointer must not outlive the container: the null is also what makes a later call skip
    // this point.
    p.contenedor = nullptr;
    borrados++;
  }
  // Whatever went before a row that is not a point is gone too: the track and the viewer
  // hear of it either way.
  if (borrados) {
    if (fuente) fuente->TeModifique();
    if (visor) Escritorio_Visor(visor)->Modificado_Objetos(false, nullptr);
  }
  return borrados;
}

std::vector<int> TFrameListasDatos::Comandas_Botones(int tipo) {
  std::vector<int> r;
  switch (tipo) {
    case TIPO_OBJ_TRACK: r = {505, 451, 452, 860, 866}; break;
    case TIPO_OBJ_RUTA: r = {804, 408, 451, 452, 860, 866, 505}; break;
    case TIPO_OBJ_BALIZAS: r = {408, 404, 406, 407, 410, 412, 416, 417, 505}; break;
    case kTipoRoadbook: r = {505, 123}; break;
    case TIPO_OBJ_LISTA_MAPAS: r = {301, 353, 354, 355}; break;
    case TIPO_OBJ_LISTA_TRACKS: r = {701, 751, 750, 755, 786, 123}; break;
    case TIPO_OBJ_LISTA_RUTAS: r = {809, 850, 801, 852, 1003}; break;
    case TIPO_OBJ_LISTA_RELIEVES: r = {601, 660}; break;
    // A type without a case adds nothing, so its list is just {1660}.
    default: break;
  }
  r.push_back(1660);
  return r;
}

// ---------------------------------------------------------------------------------------------
// The panel's command entry

bool TCFrame_Listas::Ejecuta_Comanda_Lista(int comanda, const char* texto, bool al_visor) {
  TVisor_Varnoxis* v = datos.visor;
  // In a roadbook list cut, copy and delete act on what is attached to the point, so they are
  // caught before the multiple selection below can take them for the points themselves. Other
  // commands fall through.
  if (datos.tipo == TFrameListasDatos::kTipoRoadbook) {
    switch (comanda) {
      case Command_Edit_Cut:
        datos.CopySelect_Roadbook();
        datos.EliminaSelect_Roadbook();
        return true;
      case Command_Edit_Copy:
        datos.CopySelect_Roadbook();
        return true;
      case Command_Popup_Vuelos_Subtrak_Borrar_Punto_Lista:
        datos.EliminaSelect_Roadbook();
        return true;
    }
  }
  // With a multiple selection in the document the viewer is asked first; the list's own handling
  // runs only for what it declines.
  if (v && Escritorio_Visor(v)->datos && Escritorio_Visor(v)->datos->Multiple().seleccionados.Numero() > 0 &&
      Escritorio_Visor(v)->Ejecuta_Comanda_MultpObj((TComandasVarnoxis)comanda, true, nullptr))
    return true;
  switch (comanda) {
    case Command_Vistas_Libro_Vuelos:
      // A list whose fields cannot be chosen still answers true, so the command goes no further.
      if (datos.PuedeSeleccionarCampos()) datos.Seleccionar_Campos();
      return true;
    case Command_Popup_Vistas_Ver_Propiedades:
      Propiedades_Seleccion();
      return true;
    case Command_Waypoints_Mostrar:
      Importa_Waypoints();
      return true;
    case Command_Waypoints_Ocultar:
      Exporta_Waypoints_Seleccion();
      return true;
    case Command_Archivo_Guardar_Tracks_Web:
      datos.ExportarWEB();
      return true;
    case Command_Vuelos_Unir: {
      // Joining needs two tracks. With fewer the command still counts as handled and does not
      // reach the viewer.
      if (!v || datos.tabla.Seleccion().size() < 2) return true;
      VectorP<TElementoGPS> sel(0, 10, false);
      datos.GetSelects(sel);
      VectorP<TVolGPS> tracks(0, 10, false);
      for (int i = 0; i < sel.Numero(); i++)
        if (sel[i].Tipo() == TIPO_OBJ_TRACK) tracks.Anyade(static_cast<TVolGPS&>(sel[i]));
      if (tracks.Numero() >= 2) {
        // The address is kept from before the join, which may remove elements. Verifica_Objeto
        // then decides whether it can still be selected; otherwise the list is refreshed with no
        // element.
        TElementoGPS* primero = &tracks[0];
        if (Escritorio_Visor(v)->Une__Tracks(tracks)) {
          // The rows refer to elements of the document, so they are collected again before
          // anything sorts or paints them.
          datos.Rellena_Lista(datos.filas);
          datos.Reordena_Items(nullptr);
          datos.Actu_Lista(Escritorio_Visor(v)->Verifica_Objeto(primero) ? primero : nullptr);
        }
      }
      return true;
    }
    case Command_Rutas_SaveFile:
    case Command_EditPol_Buscar_DBF:
      datos.Click_Command_EditPol_Buscar_DBF();
      return true;
    case Command_Popup_Rutas_Guardar_Como:
      // The list's source becomes the selected element first, so that the save is about the whole
      // route or file and not about a row in it.
      if (v && Escritorio_Visor(v)->datos) Escritorio_Visor(v)->datos->SetElemSelect(datos.fuente);
      if (v) Escritorio_Visor(v)->Ejecuta_Comanda_ObjD(Command_Popup_Rutas_Guardar_Como, texto, true);
      return true;
    case Command_Ayuda_Buscar_Actualizaciones:
      return true;
    default:
      // False tells the caller that the list did not know the command. Once it is passed on the
      // answer is true, whatever the viewer does with it.
      if (!al_visor || !v) return false;
      Escritorio_Visor(v)->Ejecuta_Comanda_ObjD((TComandasVarnoxis)comanda, texto, true);
      return true;
  }
}

void TCFrame_Listas::Edita_Celda_Foco() {
  // Focus column and row are checked against the current fields and rows, since either can be
  // missing (-1) or lie past the end after the list has changed.
  const int f = datos.GetSelItem(), c = datos.tabla.columna_foco;
  if (datos.solo_lectura || f < 0 || datos.tabla.fila_ancla < 0 || c < 0 || c >= datos.campos.Numero() ||
      !datos.filas.Existe(f) || !Form())
    return;
  Form()->Edita_Celda(datos.tabla.RectCelda(f, c), &datos.filas[f], datos.campos[c].campo);
}

namespace {
// Copies of the selected waypoints in a file of their own; answers how many.
int Copias_Seleccion(TFrameListasDatos& d, TBalizas& destino) {
  // Rows that are not waypoints are skipped, so the answer can be smaller than the selection. The
  // callers pass an empty destino and stop on 0.
  VectorP<TElementoGPS> sel(0, 100, false);
  d.GetSelects(sel);
  for (int i = 0; i < sel.Numero(); i++) {
    if (sel[i].Tipo() != TIPO_OBJ_BALIZA) continue;
    auto* w = new TBaliza(&destino);
    *w = static_cast<TBaliza&>(sel[i]);
    destino.Anyade(*w, -1, false);
  }
  return destino.Numero();
}
}  // namespace

void TCFrame_Listas::Propiedades_Seleccion() {
  TVisor_Varnoxis* v = datos.visor;
  if (!v) return;
  // A single row, another list type or a list without a source takes the viewer's ordinary
  // properties command; only several waypoints of a file go on.
  if (datos.GetSelItem() >= 0 || datos.tipo != TIPO_OBJ_BALIZAS || !datos.fuente) {
    Escritorio_Visor(v)->Ejecuta_Comanda_ObjD(Command_Popup_Vistas_Ver_Propiedades, nullptr, true);
    return;
  }
  // Several waypoints of a file: one proxy carries the first one's properties and every
  // name; on OK what it holds goes to the waypoints of the multiple selection.
  TBalizas copias(nullptr);
  if (!Copias_Seleccion(datos, copias)) return;
  TBaliza proxy(nullptr);
  copias.Crea_WPT_ParaEditProts(proxy);
  // Up to here only copies were touched, so cancelling leaves the file as it was.
  if (!Escritorio_Visor(v)->Muestra_Propiedades(&proxy, true, -1, true, nullptr)) return;
  TBalizas& fichero = static_cast<TBalizas&>(*datos.fuente);
  TDatos_Varnoxis* documento = Escritorio_Visor(v)->datos;
  const VectorP<TElementoGPS>* m = documento ? &documento->Multiple().seleccionados : nullptr;
  for (int i = 0; m && i < fichero.Numero(); i++) {
    TBaliza& w = fichero[i];
    bool elegido = false;
    // Compared by address, so only waypoints of this very file are written: of five with the
    // second and fourth selected, those two take the proxy's properties.
    for (int k = 0; k < m->Numero() && !elegido; k++) elegido = m->Existe(k) && &(*m)[k] == &w;
    if (elegido) w.Importa_Props(proxy);
  }
  fichero.TeModifique();
  // Refill, sort, then refresh: the frame's title and count come after, when the rows are final.
  datos.Rellena_Lista(datos.filas);
  datos.Reordena_Items(nullptr);
  datos.Actu_Lista(nullptr);
  if (Form()) Form()->Actu_Marco();
  Escritorio_Visor(v)->Modificado_Objetos(false, nullptr);
}

void TCFrame_Listas::Importa_Waypoints() {
  if (datos.tipo != TIPO_OBJ_BALIZAS || !datos.fuente) return;
  TBalizas leido(nullptr);
  const bool ok = ElemsIO.Abre_Elemento_Preguntando(leido, nullptr, nullptr);
  // A read that failed part way still brings in the waypoints it got; only a failure with none
  // stops here.
  if (!ok && leido.Numero() == 0) return;
  TBalizas& fichero = static_cast<TBalizas&>(*datos.fuente);
  for (int i = 0; i < leido.Numero(); i++) {
    // leido goes at the end of this method, so the file gets new waypoints of its own.
    auto* w = new TBaliza(&fichero);
    *w = leido[i];
    fichero.Anyade(*w);
  }
  if (datos.visor) Escritorio_Visor(datos.visor)->Modificado_Objetos(false, nullptr);
  datos.Rellena_Lista(datos.filas);
  datos.Reordena_Items(nullptr);
  datos.Actu_Lista(nullptr);
  if (Form()) Form()->Actu_Marco();
}

void TCFrame_Listas::Exporta_Waypoints_Seleccion() {
  TBalizas copias(nullptr);
  // Without a waypoint in the selection no file is asked for.
  if (!Copias_Seleccion(datos, copias)) return;
  ElemsIO.Guarda_Elemento_Como(copias, -1);
}

void TFrameListasDatos::ActuSels_PropertyTable_to_Ppal() {
  if (!visor) return;
  VectorP<TElementoGPS> sel(0, 100, false);
  GetSelects(sel);
  Escritorio_Visor(visor)->SetObjetosSeleccionados(sel);
}

bool TFrameListasDatos::Hint_Header(int columna, DString& texto) {
  // A column out of range leaves texto untouched; otherwise it is cleared before the hint is
  // written.
  if (columna < 0 || columna >= campos.Numero()) return false;
  const TEnumCampo campo = campos[columna].campo;
  texto = "";
  Hint_Campo(campo, texto);
  const DString unidad = Unidades.Nombre_Unidad_Mag(Magnitud_Campo(campo));
  if (unidades_header && unidad.strlen()) texto << " [" << unidad << "]";
  return true;
}
