/*
 * Keeps a list panel's rows in step with one source element: a track, route, waypoint set or a
 * list of loaded files. Activa fixes the list type first, since columns, row height, title, menu
 * and stored setting all depend on it; then it builds columns, rows, order and selection. The
 * table holds row numbers while filas holds the elements, so a change of rows must be followed by
 * a new row count and selection. Cell text for display and for searching comes from
 * Retorna_Val_Campo_XY. Datos_Modificados refills the rows, or empties them and closes the panel
 * when the source is gone.
 */
#include "forms/comun/tcFrame_Listas.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/graficas/tramo_track.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {
TFnCrea_Frame_Listas crea_frame_Listas = nullptr;

// What a hidden-value cell shows: never the value itself.
const char* const kMascaraOculto = "*****";

// Drops each ampersand, a doubled one included: "&Tracks" becomes "Tracks". A null text gives an
// empty string.
DString Sin_Ampersand_Listas(const DString& t) {
  DString r;
  for (const char* p = t.c_str(); p && *p; p++)
    if (*p != '&') r += *p;
  return r;
}

// Only texto is converted to upper case, so buscado must arrive in upper case, as BuscarTexto
// prepares it. Searching "Ruta 12" for "TA 1" matches from the third character. An empty buscado
// matches any text.
bool Contiene_Sin_Caso(const char* texto, const char* buscado) {
  if (!*buscado) return true;
  const size_t n = std::strlen(buscado);
  for (const char* p = texto; *p; p++) {
    size_t k = 0;
    while (k < n && p[k] && std::toupper((unsigned char)p[k]) == (unsigned char)buscado[k]) k++;
    if (k == n) return true;
  }
  return false;
}

// The fields whose cells show the element's picture.
bool Es_Campo_Icono(TEnumCampo c) { return c == 149 || c == 211 || c == 331 || c == 332 || c == 703 || c == 903; }

bool Texto_Celda(void* ctx, int fila, int columna, DString& texto) {
  auto* d = static_cast<TFrameListasDatos*>(ctx);
  // Starting at -2 makes a road book cell show its row number: the counter rises to -1, is still
  // negative, and row 4 is shown as 5.
  int contador = -2;
  TValCampo v;
  d->Retorna_Val_Campo_XY(fila, columna, contador, v);
  texto = v.texto;
  return true;
}

bool Pinta_Celda_Tabla(void* ctx, IDC& dc, const TRectIG& r, int fila, int columna) {
  auto* d = static_cast<TFrameListasDatos*>(ctx);
  if (!d->filas.Existe(fila) || columna < 0 || columna >= d->campos.Numero()) return false;
  return d->Pinta_Celda(dc, r, &d->filas[fila], d->campos[columna].campo);
}
}  // namespace

void Enlaza_Crea_Frame_Listas(TFnCrea_Frame_Listas f) { crea_frame_Listas = f; }

// ---------------------------------------------------------------------------------------------
// The data object

TFrameListasDatos::TFrameListasDatos() {
  tabla.fn_texto = Texto_Celda;
  tabla.fn_pinta = Pinta_Celda_Tabla;
  // The table calls back with this address, so the object must stay where it is for as long as the
  // table is in use.
  tabla.ctx = this;
}

// Sets only the source, viewer and type. Columns and rows still belong to the earlier source until
// CalculaCampos, Init_Header and Rellena_Lista have run.
void TFrameListasDatos::Init(TElementoGPS* f, int modo, TVisor_Varnoxis* v) {
  fuente = f;
  visor = v;
  tipo = Tipo_Lista(f, modo);
}

// One track can feed three lists: its points, its road book with modo 1 and its segments with modo
// 2. The mode has no effect on other sources, and a null source gives -1, which takes the default
// branches elsewhere.
int TFrameListasDatos::Tipo_Lista(const TElementoGPS* f, int modo) {
  int t = f ? f->Tipo() : -1;
  if (t == TIPO_OBJ_TRACK && modo == 1) t = kTipoRoadbook;
  if (t == TIPO_OBJ_TRACK && modo == 2) t = kTipoTramos;
  return t;
}

// Uses the type that Init has set, so it must run after it. Road book rows get 54, three times the
// height of a point row.
int TFrameListasDatos::Calc_hItems() const {
  switch (tipo) {
    case TIPO_OBJ_TRACK:
    case TIPO_OBJ_RUTA:
    case TIPO_OBJ_BALIZAS:
    case TIPO_OBJ_CJTO_POLILINEAS:
    case 55:
      return 18;
    case kTipoRoadbook:
      return 54;
    default:
      return 32;
  }
}

bool TFrameListasDatos::PuedeSeleccionarCampos() const {
  return tipo == TIPO_OBJ_TRACK || tipo == TIPO_OBJ_RUTA || tipo == TIPO_OBJ_BALIZAS || tipo == kTipoRoadbook ||
         tipo == kTipoTramos || tipo == TIPO_OBJ_LISTA_TRACKS;
}

// Fixed list types take their title from the language table and stay untitled while none is
// loaded. Other types show the source's own name, whose ampersands are kept because they are part
// of the name.
void TFrameListasDatos::GetTitle(DString& t) {
  DString texto;
  bool idioma = PtrIdiomaDef != nullptr;
  switch (tipo) {
    case TIPO_OBJ_TRACK: if (idioma) texto = PtrIdiomaDef->Vuelos[4]; break;
    case TIPO_OBJ_RUTA: if (idioma) texto = PtrIdiomaDef->Rutas[35]; break;
    case TIPO_OBJ_BALIZAS: if (idioma) texto = PtrIdiomaDef->Menu[14]; break;
    case kTipoTramos: if (idioma) texto = PtrIdiomaDef->Vuelos[186]; break;
    case TIPO_OBJ_LISTA_MAPAS: if (idioma) texto = PtrIdiomaDef->Menu[97]; break;
    case TIPO_OBJ_LISTA_TRACKS: if (idioma) texto = PtrIdiomaDef->Menu[7]; break;
    case TIPO_OBJ_LISTA_RUTAS: if (idioma) texto = PtrIdiomaDef->Menu[19]; break;
    case TIPO_OBJ_LISTA_RELIEVES: if (idioma) texto = PtrIdiomaDef->Menu[63]; break;
    case TIPO_OBJ_CONTROL_FLOTA: if (idioma) texto = PtrIdiomaDef->Menu[212]; break;
    default:
      if (fuente) fuente->Nom__Elemento(texto);
      t = texto;
      return;
  }
  t = Sin_Ampersand_Listas(texto);
}

// Returns the setting that stores this type's columns, or null when the type has none; callers
// must check for that. The track list has two settings, so the air and land modes each keep their
// own columns.
TstringConfig* TFrameListasDatos::GetStringConfigCampos() {
  switch (tipo) {
    case TIPO_OBJ_TRACK: return &Config.campos.Lista_Puntos;
    case TIPO_OBJ_RUTA: return &Config.campos.Fields_Wpts_Rute;
    case TIPO_OBJ_BALIZAS: return &Config.campos.Campos_Lista_Waypoints;
    case kTipoRoadbook: return &Config.campos.Roadbook;
    case kTipoTramos: return &Config.campos.Campos_Lista_Tramos;
    case TIPO_OBJ_LISTA_TRACKS: return Modo_Uso_Aire() ? &Config.campos.TrackList_Land_Aire : &Config.campos.TrackList_Land;
    default: return nullptr;
  }
}

// Takes the columns from the stored setting and falls back to defaults for several types when it
// gives none. It also decides whether the header may sort and whether the order buttons show, so
// Activa has to call it before acting on either.
void TFrameListasDatos::CalculaCampos() {
  campos.Vacia();
  quiere_orden_header = true;
  quiere_botones = false;
  TstringConfig* ajuste = GetStringConfigCampos();
  if (ajuste) campos << ajuste->c_str();
  switch (tipo) {
    case TIPO_OBJ_RUTA:
      quiere_botones = true;
      if (!campos.Numero()) campos.Set_Campos_ListaWP_Ruta(true, true);
      break;
    case TIPO_OBJ_BALIZAS:
      if (!campos.Numero()) campos.Set_Campos_ListaWP(true, true);
      break;
    case kTipoRoadbook:
      quiere_orden_header = false;
      break;
    case kTipoTramos:
      quiere_orden_header = false;
      if (!campos.Numero()) {
        // The defaults are written back to the setting at once, so Seleccionar_Campos, which reads
        // the setting, starts from the same columns the list shows. The setting cannot be null for
        // this type.
        campos.Set_Campos_Default_Lista_Tramos_Air();
        DString t;
        campos >> t;
        *ajuste = t;
      }
      break;
    case TIPO_OBJ_CJTO_POLILINEAS:
      // The width of 150 is above zero, so Init_Header keeps it instead of asking for the field's
      // default width.
      if (campos_dados)
        for (int i = 0; i < campos_dados->Numero(); i++) campos.Anyade((*campos_dados)[i].campo).ancho = 150;
      break;
    case TIPO_OBJ_LISTA_MAPAS:
      quiere_botones = true;
      campos.Set_Campos_ListaMapas();
      break;
    case TIPO_OBJ_LISTA_RUTAS: {
      const int c[] = {1222, 1202, 119, 124};
      campos.Rellenate(c, 4);
      break;
    }
    case TIPO_OBJ_LISTA_RELIEVES: {
      quiere_botones = true;
      const int c[] = {1601, 1602};
      campos.Rellenate(c, 2);
      break;
    }
    case TIPO_OBJ_TRACK:
    case TIPO_OBJ_LISTA_TRACKS:
      break;
    default:
      if (campos_dados) {
        campos = *campos_dados;
      } else if (fuente) {
        // The first child stands for them all: its property fields become the columns. A source
        // without children leaves the list without columns.
        VectorP<TElementoGPS> hijos(0, 100, false);
        fuente->ObtenHijos_Adv(hijos, nullptr);
        if (hijos.Numero() && hijos.Existe(0)) hijos[0].Obten_Campos_Props(campos);
      }
  }
}

// Rebuilds the table's columns from campos, so it must follow any change to them.
void TFrameListasDatos::Init_Header() {
  tabla.columnas.clear();
  for (int i = 0; i < campos.Numero(); i++) {
    if (!campos.Existe(i)) continue;
    TDatosCampo& dc = campos[i];
    TPropertyTable2D_QRB::TColumna col;
    Abreviacion_Campo(dc.campo, col.titulo);
    // The unit joins the title in brackets, as in "Speed [km/h]". A field whose magnitude has no
    // unit name keeps the bare title.
    if (unidades_header) {
      const DString u = Unidades.Nombre_Unidad_Mag(Magnitud_Campo(dc.campo));
      if (u.strlen()) {
        col.titulo += " [";
        col.titulo += u.c_str();
        col.titulo += "]";
      }
    }
    // The default width is stored in campos as well, so a column without a width gets one that
    // GuardaCamposHeader can save.
    if (dc.ancho <= 0) dc.ancho = Espesor_Campo(dc.campo);
    col.ancho = dc.ancho;
    col.por_celdas = !Es_Campo_Icono(dc.campo);
    tabla.columnas.push_back(col);
  }
  tabla.ajusta_anchos = true;
  // The sort field is looked up again because its column may have moved or gone since the last
  // header.
  tabla.columna_orden = campos.Busca(campo_orden);
  tabla.direccion_orden = direccion_orden;
}

// Lets the user edit a copy of the stored columns, so cancelling leaves both the setting and the
// list untouched. Returns true only when a new choice has been applied.
bool TFrameListasDatos::Seleccionar_Campos() {
  TstringConfig* ajuste = GetStringConfigCampos();
  if (!ajuste || !frame) return false;
  TCampos actual, disponibles;
  actual << ajuste->c_str();
  // An empty setting means that the list is showing its defaults; the dialog starts from those
  // same columns.
  if (!actual.Numero() && tipo == TIPO_OBJ_RUTA) actual.Set_Campos_ListaWP_Ruta(true, true);
  if (!actual.Numero() && tipo == TIPO_OBJ_BALIZAS) actual.Set_Campos_ListaWP(true, true);
  bool es_trk = false;
  if (fuente) {
    es_trk = fuente->nombre.es_extension("TRK");
  }
  switch (tipo) {
    case TIPO_OBJ_LISTA_TRACKS: disponibles.Set_Campos_ListaTracks(); break;
    case TIPO_OBJ_TRACK: disponibles.Set_Campos_Disponibles_ListaPuntosTrack(false, es_trk); break;
    case kTipoRoadbook: disponibles.Set_Campos_Disponibles_ListaPuntosTrack(true, es_trk); break;
    case kTipoTramos: disponibles.Set_Campos_Disponibles_Lista_Tramos_Air(); break;
    case TIPO_OBJ_RUTA: disponibles.Set_Campos_ListaWP_Ruta(false, true); break;
    case TIPO_OBJ_BALIZAS: disponibles.Set_Campos_ListaWP(false, true); break;
  }
  if (!frame->Selecciona_Campos(actual, disponibles)) return false;
  DString t;
  actual >> t;
  *ajuste = t;
  // CalculaCampos reads the setting again, so the new choice has to be stored before this call,
  // and Init_Header needs the campos it leaves.
  CalculaCampos();
  Init_Header();
  Invalidate2();
  return true;
}

// Copies the table's present widths into campos and saves them with the column choice. List types
// without a setting have nowhere to keep them and return at once.
void TFrameListasDatos::GuardaCamposHeader() {
  TstringConfig* ajuste = GetStringConfigCampos();
  if (!ajuste) return;
  for (int i = 0; i < campos.Numero() && i < (int)tabla.columnas.size(); i++) campos[i].ancho = tabla.columnas[i].ancho;
  DString t;
  campos >> t;
  *ajuste = t;
}

void TFrameListasDatos::Rellena_Lista(VectorP<TElementoGPS>& lista) {
  // The list is emptied before the source is checked, so a null source gives an empty list and not
  // the old rows.
  lista.Vacia(false);
  if (!fuente) return;
  switch (tipo) {
    case TIPO_OBJ_TRACK: {
      TObtenHijosParams p;
      p.opcion[1] = true;  // the points themselves, not the segments
      fuente->ObtenHijos_Adv(lista, &p);
      break;
    }
    case kTipoRoadbook: {
      // A track counts its points apart from its children.
      const int n = fuente->Tipo() == TIPO_OBJ_TRACK ? static_cast<TVolGPS*>(fuente)->NumeroPuntos() : fuente->Numero();
      for (int i = 0; i < n; i++) {
        TElementoGPS* e = fuente->GetSubObjeto(i);
        // Only points with a container at index 0 become road book rows, so a row number may
        // differ from the point's index in the track.
        if (e && e->GetContenedor(0)) lista.Anyade(*e);
      }
      break;
    }
    case kTipoTramos:
      static_cast<TVolGPS*>(fuente)->Anyade_Tramos_Hijos(lista);
      break;
    case TIPO_OBJ_LISTA_MAPAS:
      // Runs before the charts are collected, so that the rows are read from the state it leaves.
      if (visor && Escritorio_Visor(visor)->datos) Escritorio_Visor(visor)->datos->charts.Actu_Primario();
      fuente->ObtenHijos_Adv(lista, nullptr);
      break;
    default:
      fuente->ObtenHijos_Adv(lista, nullptr);
  }
}

// Sorts the rows and keeps the same elements selected. The table remembers row numbers, which mean
// other elements after a sort, so the elements are collected first and looked up afterwards. If C
// is selected in row 2 and moves to row 0, row 0 ends up selected. Without a sort field, order and
// selection stay as they are.
void TFrameListasDatos::Reordena_Items(TElementoGPS*) {
  if (campo_orden < 0) return;
  VectorP<TElementoGPS> sel(0, 10, false);
  GetSelects(sel);
  Sort_VectorP_ElementosGPS(filas, campo_orden, direccion_orden, nullptr);
  tabla.Clear_Seleccion();
  // One pass over the rows finds every selected element again, in the order they were
  // selected; a search per element would cost rows x selected.
  std::unordered_map<const TElementoGPS*, int> nuevas;
  nuevas.reserve((size_t)sel.Numero());
  for (int i = 0; i < sel.Numero(); i++) nuevas.emplace(&sel[i], -1);
  for (int f = 0; f < filas.Numero(); f++) {
    auto it = filas.Existe(f) ? nuevas.find(&filas[f]) : nuevas.end();
    // The test for a negative value keeps the first row found when one element stands in several
    // rows.
    if (it != nuevas.end() && it->second < 0) it->second = f;
  }
  for (int i = 0; i < sel.Numero(); i++) tabla.Selecciona(nuevas[&sel[i]]);
  tabla.columna_orden = campos.Busca(campo_orden);
  tabla.direccion_orden = direccion_orden;
  int n = 0, f = 0;
  // The search results are stored by row and no longer fit after a sort, so an empty search
  // discards them.
  BuscarTexto(DString(""), n, f, false, 0);
}

// Changes only the sort field and direction; the rows move when Reordena_Items runs, and true
// tells the caller there is something to reorder. A first click on a column gives direction 1, a
// second click gives -1.
bool TFrameListasDatos::Click_Reordena_Items(int columna) {
  if (!ordenable_header || columna < 0 || columna >= campos.Numero()) return false;
  const TEnumCampo c = campos[columna].campo;
  if (c == campo_orden)
    direccion_orden = -direccion_orden;
  else {
    campo_orden = c;
    direccion_orden = 1;
  }
  return true;
}

// Swaps two rows by taking both out and putting them back. The higher one leaves first so the
// lower index stays valid, and the lower place is filled first so the higher index is right again.
// With rows A B C D, i = 1 and j = 3: A C remains, then A D C, then A D C B.
void TFrameListasDatos::Invierte(int i, int j) {
  if (!filas.Existe(i) || !filas.Existe(j) || i == j) return;
  if (i > j) std::swap(i, j);
  TElementoGPS* a = &filas[i];
  TElementoGPS* b = &filas[j];
  filas.Eliminado_Objeto(j);
  filas.Eliminado_Objeto(i);
  filas.Anyade(*b, i);
  filas.Anyade(*a, j);
}

// Carries a swap of rows over to the document, for reliefs and routes only. Other types change
// nothing here.
void TFrameListasDatos::OnModificadoOrden(int i, int j) {
  if (!fuente) return;
  if (tipo == TIPO_OBJ_LISTA_RELIEVES && i != j && visor && Escritorio_Visor(visor)->datos) {
    Escritorio_Visor(visor)->datos->relieves.Intercambia(i, j);
    Escritorio_Visor(visor)->Invalidate();
  } else if (tipo == TIPO_OBJ_RUTA) {
    TRuta* ruta = static_cast<TRuta*>(fuente);
    // The route goes onto the undo stack before the swap, so that the stored state still has the
    // old order.
    if (visor && Escritorio_Visor(visor)->datos) Escritorio_Visor(visor)->datos->Undo().Empila(*ruta, 2, false);
    ruta->Invierte_Balizas(i, j);
    ruta->flags |= FLAG_ELEM_MODIFICADO;
    if (visor) {
      Escritorio_Visor(visor)->Datos_Modificados(ruta);
      Escritorio_Visor(visor)->Invalidate();
    }
  }
}

void TFrameListasDatos::BotSubirClick() {
  const int r = GetSelItem();
  // Covers both the top row, which cannot go higher, and -1, returned when there is not exactly
  // one selected row.
  if (r < 1) return;
  Invierte(r, r - 1);
  Actu_ListaN(-1);
  OnModificadoOrden(r, r - 1);
  // Selection comes last because Actu_ListaN(-1) has cleared it, and the notice sent for a route
  // may reach this list too.
  SetSelIndex(r - 1);
}

void TFrameListasDatos::BotBajarClick() {
  const int r = GetSelItem();
  // The last row cannot go lower: with 5 rows, row 4 stops here.
  if (r < 0 || r >= filas.Numero() - 1) return;
  Invierte(r, r + 1);
  Actu_ListaN(-1);
  OnModificadoOrden(r, r + 1);
  SetSelIndex(r + 1);
}

// Compares addresses, not contents, and gives the first matching row, or -1 for null or an element
// outside the list. It walks the rows, so its cost grows with the list.
int TFrameListasDatos::Fila(const TElementoGPS* e) const {
  if (!e) return -1;
  for (int i = 0; i < filas.Numero(); i++)
    if (filas.Existe(i) && &filas[i] == e) return i;
  return -1;
}

void TFrameListasDatos::Set_Seleccionado(TElementoGPS* e) {
  tabla.Clear_Seleccion();
  // For a multiple selection, each member found in the list is marked, without scrolling. A single
  // element is also brought into view.
  if (e && e->Tipo() == TIPO_OBJ_MULTIPLE && visor && Escritorio_Visor(visor)->datos) {
    VectorP<TElementoGPS>& m = Escritorio_Visor(visor)->datos->Multiple().seleccionados;
    for (int i = 0; i < m.Numero(); i++)
      if (m.Existe(i)) tabla.Selecciona(Fila(&m[i]));
  } else {
    const int f = Fila(e);
    tabla.Selecciona(f);
    tabla.AseguraItemVisible(f);
  }
  Invalidate2();
}

// A row outside the list leaves nothing selected.
void TFrameListasDatos::SetSelIndex(int fila) {
  tabla.Clear_Seleccion();
  if (filas.Existe(fila)) {
    tabla.Selecciona(fila);
    tabla.AseguraItemVisible(fila);
  }
  Invalidate2();
}

void TFrameListasDatos::Actu_Lista(TElementoGPS* e) {
  // The row count is set before the selection, because the rows to select are those of the new
  // filas.
  tabla.SetNumFilas(filas.Numero());
  tabla.Clear_Seleccion();
  if (e) {
    const int f = Fila(e);
    tabla.Selecciona(f);
    tabla.AseguraItemVisible(f);
  }
  Invalidate2();
}

void TFrameListasDatos::Actu_ListaN(int fila) {
  tabla.SetNumFilas(filas.Numero());
  tabla.Clear_Seleccion();
  tabla.Selecciona(fila);
  Invalidate2();
}

// Adds to lista without emptying it, and skips selected numbers that no longer have a row.
void TFrameListasDatos::GetSelects(VectorP<TElementoGPS>& lista) {
  for (int f : tabla.Seleccion())
    if (filas.Existe(f)) lista.Anyade(filas[f]);
}

// Gives a row only when exactly one is selected; several count the same as none.
int TFrameListasDatos::GetSelItem() const {
  return tabla.Seleccion().size() == 1 ? tabla.Seleccion()[0] : -1;
}

// Gives the text of one cell, both for the table and for searching, so a search finds what the
// cell says. A row or column out of range gives an empty value.
void TFrameListasDatos::Retorna_Val_Campo_XY(int fila, int columna, int& contador, TValCampo& v) {
  v = TValCampo();
  if (!filas.Existe(fila) || columna < 0 || columna >= campos.Numero()) return;
  const TEnumCampo campo = campos[columna].campo;
  // A hidden value stays hidden in the list and in what the search reads.
  if ((int)Magnitud_Campo(campo) == 100) {
    v.texto = kMascaraOculto;
    return;
  }
  filas[fila].Retorna_Val_Campo_Global1(campo, v, false, false);
  if (campo == CAMPOGPS_road_book) {
    contador++;
    char t[16];
    // A counter that is still negative gives the row number from 1. A caller that starts at 0 and
    // passes the same variable on gets a running number instead: 1, then 2.
    std::snprintf(t, sizeof t, "%d", contador < 0 ? fila + 1 : contador);
    v.texto = t;
  }
  for (char* p = (char*)v.texto.c_str(); p && *p; p++)
    if (*p == '\t') *p = ' ';
  const TEnumUnidades u = Unidad_Campo(campo);
  // The header can name only the field's usual unit, so a value in another unit carries its own
  // after the number. A unit of 0 adds nothing.
  if (v.unidad && v.unidad != (int32_t)u) {
    const DString nombre = Unidades.Nombre_Unidad((TEnumUnidades)v.unidad);
    if (nombre.strlen()) {
      v.texto += " ";
      v.texto += nombre.c_str();
    }
  }
}

// Draws the picture of an icon field and returns true; false means that nothing was drawn, as for
// other fields or an element without a picture.
bool TFrameListasDatos::Pinta_Celda(IDC& dc, const TRectIG& r, TElementoGPS* e, TEnumCampo campo) {
  if (!e || !Es_Campo_Icono(campo)) return false;
  TValCampo v;
  e->Retorna_Val_Campo_Global1(campo, v, false, false);
  if (!v.icono) return false;
  // Pictures read top-down have a negative height.
  const int w = v.icono->Width(), h = v.icono->AHeight();
  if (w <= 0 || h <= 0) return false;
  // One unit is left free above and below. Taller pictures shrink to fit with their proportions
  // kept: with hc = 16, a 64 x 32 picture becomes 32 x 16. Smaller ones are drawn at their own
  // size.
  const int hc = r.bottom - r.top - 2;
  TRectIG d;
  if (hc < h)
    d = TRectIG(r.left + 1, r.top + 1, r.left + 1 + w * hc / h, r.top + 1 + hc);
  else
    d = TRectIG(r.left + 1, r.top + 1, r.left + 1 + w, r.top + 1 + h);
  dc.StretchDIBits_Transparent(d, TRectIG(0, 0, w, h), v.icono->dib, nullptr);
  return true;
}

void TFrameListasDatos::Click_Command_EditPol_Buscar_DBF() {
  if (!frame) return;
  DString titulo;
  NomComanda(Command_EditPol_Buscar_DBF, titulo, nullptr);
  std::vector<DString> nombres;
  // The names go in the order of campos, the order in which BuscarTexto counts its column bits.
  for (int i = 0; i < campos.Numero(); i++) {
    DString n;
    Nombre_Campo(campos[i].campo, n, 0);
    nombres.push_back(n);
  }
  buscar_abierto = true;
  frame->Muestra_Buscar(true, Sin_Ampersand_Listas(titulo), nombres);
}

// Marks the matching rows in coincide, counts them in numero and selects the first. encontrado is
// the position among the matches, so it becomes 1 when there is one and 0 otherwise. With filtrar,
// elements that do not match also lose their visible flag, which is why the viewer is redrawn.
void TFrameListasDatos::BuscarTexto(const DString& texto, int& numero, int& encontrado, bool filtrar,
                                    long long columnas) {
  texto_buscar = texto;
  for (char* p = (char*)texto_buscar.c_str(); p && *p; p++) *p = (char)std::toupper((unsigned char)*p);
  // Each bit chooses a column, and 0 means all of them: a value of 5 searches columns 0 and 2.
  // Column 33 is bit 1 of the second word. Columns from 64 on have no bit and are searched only
  // when the mask is 0.
  mascara_columnas[0] = (uint32_t)(columnas & 0xFFFFFFFFu);
  mascara_columnas[1] = (uint32_t)((unsigned long long)columnas >> 32);
  numero = 0;
  encontrado = 0;
  coincide.Vacia();
  // An empty text ends here with no matches, leaving the table's selection alone.
  if (!texto_buscar.strlen()) {
    Invalidate2();
    return;
  }
  const bool todas = mascara_columnas[0] == 0 && mascara_columnas[1] == 0;
  for (int f = 0; f < filas.Numero(); f++) {
    bool si = false;
    for (int c = 0; c < campos.Numero() && !si; c++) {
      if (!todas && (c >= 64 || !(mascara_columnas[c / 32] & (1u << (c % 32))))) continue;
      int contador = -2;
      TValCampo v;
      Retorna_Val_Campo_XY(f, c, contador, v);
      si = Contiene_Sin_Caso(v.texto.c_str(), texto_buscar.c_str());
    }
    // One entry is added for each row, matching or not, so that an index in coincide is also a row
    // number.
    coincide.Anyade(si);
    if (si) {
      numero++;
      if (!encontrado) {
        encontrado = 1;
        SetSelIndex(f);
      }
    }
  }
  if (!encontrado) tabla.Clear_Seleccion();
  for (int f = 0; f < filas.Numero() && f < coincide.Numero(); f++) {
    TElementoGPS& e = filas[f];
    if (coincide[f] || !filtrar)
      e.flags |= FLAG_ELEM_VISIBLE;
    else
      e.flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
  }
  Invalidate2();
  if (visor) Escritorio_Visor(visor)->Invalidate();
}

// Moves n, counted from 1, among the matches and selects that row. It stops at the ends instead of
// going round: with 3 matches, n = 3 and paso = 1, n stays 3. Without matches, n is left as it
// was.
void TFrameListasDatos::BuscarSiguiente(int paso, int& n) {
  int total = 0;
  for (int f = 0; f < coincide.Numero(); f++)
    if (coincide[f]) total++;
  if (!total) return;
  n += paso;
  n = std::max(1, std::min(n, total));
  int k = 0;
  for (int f = 0; f < coincide.Numero(); f++)
    if (coincide[f] && ++k == n) {
      SetSelIndex(f);
      return;
    }
}

// The empty search clears the matches, so BuscarSiguiente finds nothing to step through once the
// search bar is closed.
void TFrameListasDatos::BuscarCerrar() {
  buscar_abierto = false;
  if (frame) frame->Muestra_Buscar(false, DString(""), {});
  int n = 0, f = 0;
  BuscarTexto(DString(""), n, f, false, 0);
}

// A plain function for the search bar to call; d must be the TFrameListasDatos that is being
// searched.
void TFrameListasDatos::onTextoModif(void* d, const DString& texto, int& numero, int& encontrado, bool filtrar,
                                     long long columnas) {
  static_cast<TFrameListasDatos*>(d)->BuscarTexto(texto, numero, encontrado, filtrar, columnas);
}

void TFrameListasDatos::onBuscarSiguiente(void* d, int paso, int& n) {
  static_cast<TFrameListasDatos*>(d)->BuscarSiguiente(paso, n);
}

void TFrameListasDatos::onBuscarCerrar(void* d) { static_cast<TFrameListasDatos*>(d)->BuscarCerrar(); }

// Fills the context menu from the list type and the element selected in the document, not from the
// table's selection. The element's own commands come first, then those of the list. Returns
// whether anything was added.
bool TFrameListasDatos::Carga_Menu_Popup(TVectorComandas& menu, bool fuera_filas, int seleccionados) {
  const int antes = menu.Numero();
  TDatos_Varnoxis* documento = visor ? Escritorio_Visor(visor)->datos : nullptr;
  TElementoGPS* sel = documento ? documento->GetElemSelect() : nullptr;
  // Having nothing selected counts as read-only, so the editing commands that test solo are left
  // out in both cases.
  const bool solo = !sel || (sel->flags & FLAG_ELEM_SOLO_LECTURA);
  bool de_elemento = false;
  if (!fuera_filas && sel && documento->Multiple().seleccionados.Numero() > 0) {
    de_elemento = true;
    if (tipo == TIPO_OBJ_RUTA || tipo == TIPO_OBJ_BALIZAS) {
      menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
      if (!(sel->flags & FLAG_ELEM_SOLO_LECTURA)) menu.Anyade_Comanda(Command_Popup_Waypoints_Eliminar);
      if (!(sel->flags & 0x80)) menu.Anyade_Comanda(Command_Popup_Waypoints_SendGPS);
    } else if (tipo == TIPO_OBJ_LISTA_MAPAS) {
      menu.Anyade_Comanda(Command_Popup_Mapas_Cerrar);
    } else if (tipo == TIPO_OBJ_LISTA_TRACKS) {
      menu.Anyade_Comanda(Command_Popup_Vuelos_Cerrar);
      menu.Anyade_Comanda(Command_Popup_Vuelos_Cerrar_Todos_Excepto_Este);
    } else if (tipo == TIPO_OBJ_LISTA_RUTAS) {
      menu.Anyade_Comanda(Command_Rutas_CloseFile);
    } else if (tipo == TIPO_OBJ_LISTA_RELIEVES) {
      menu.Anyade_Comanda(Command_Mapa3D_Cerrar_Relieves);
      menu.Anyade_Comanda(Command_Popup_Mapa3D_Arreglar_Agujeros);
      menu.Anyade_Comanda(Command_Popup_Mapa3D_Crear_Curvas_Nivel);
    }
    menu.Anyade_Comanda(Command_Vistas_Zoom_To_it);
  } else if (!fuera_filas && sel && visor) {
    const int n0 = menu.Numero();
    Escritorio_Visor(visor)->SetMenuPopup1(menu, (EFlagsContextMenuElemGPS)2, sel);
    // The viewer may have nothing to offer for this element. Only when the menu has grown are the
    // list's own edit commands held back below.
    de_elemento = menu.Numero() > n0;
  }
  if (tipo == TIPO_OBJ_LISTA_TRACKS && seleccionados > 1) menu.Anyade_Comanda(Command_Vuelos_Unir);
  if (tipo == TIPO_OBJ_TRACK && !solo && !de_elemento) menu.Anyade_Comanda(Command_Popup_Vuelos_EditPunto);
  if (tipo == TIPO_OBJ_TRACK || tipo == kTipoRoadbook) {
    if (!solo) menu.Anyade_Comanda(Command_Popup_Vuelos_Subtrak_Borrar_Punto_Lista);
    menu.Anyade_Comanda(Command_Pupup_Vistas_OrientarAqui);
    menu.Anyade_Comanda(Command_Archivo_Guardar_Tracks_Web);
  }
  if (tipo == TIPO_OBJ_RUTA) menu.Anyade_Comanda(Command_Archivo_Guardar_Tracks_Web);
  if (tipo == kTipoRoadbook && !solo && !de_elemento) {
    menu.Anyade_Comanda(Command_Edit_Copy);
    menu.Anyade_Comanda(Command_Edit_Cut);
    menu.Anyade_Comanda(Command_Edit_Paste);
  }
  if (tipo == kTipoTramos) {
    if (Modo_Uso_Aire() || Modo_Desarrollador()) menu.Anyade_Comanda(Command_Popup_Vuelos_CrearWPTTermicas);
    menu.Anyade_Comanda(Command_Archivo_Guardar_Tracks_Web);
  }
  if (tipo == TIPO_OBJ_BALIZAS) {
    menu.Anyade_Comanda(Command_Waypoints_Mostrar);
    menu.Anyade_Comanda(Command_Waypoints_Ocultar);
    menu.Anyade_Comanda(Command_Archivo_Guardar_Tracks_Web);
  }
  if (PuedeSeleccionarCampos()) {
    menu.Anyade_Comanda(TVectorComandas::SEPARADOR);
    menu.Anyade_Comanda(Command_Vistas_Libro_Vuelos);
  }
  menu.Anyade_Comanda(Command_EditPol_Buscar_DBF);
  return menu.Numero() > antes;
}

void TFrameListasDatos::Invalidate2() {
  if (frame) frame->Invalidate2();
}

// ---------------------------------------------------------------------------------------------
// The panel

TCFrame_Listas::~TCFrame_Listas() {
  // A route's list may be the one driving the viewer's route editing.
  if (datos.tipo == TIPO_OBJ_RUTA && datos.visor) Escritorio_Visor(datos.visor)->Aborta();
  // The form may outlast this object, so it is told to let go of the panel. Clearing datos.frame
  // then keeps Invalidate2 from reaching the form.
  if (Form()) Form()->Suelta_Panel();
  datos.frame = nullptr;
}

void TCFrame_Listas::Construct() {
  // Makes the form once, and only when there is a window and a bound maker. Until then Form() has
  // to be tested, as Activa does.
  if (frame || !Ventana() || !crea_frame_Listas) return;
  frame = crea_frame_Listas(reinterpret_cast<wxWindow*>(Ventana()), this);
  datos.frame = frame;
}

// Loads a source into the panel, and can be called again with another one. The order matters: Init
// sets the type, CalculaCampos the columns, Init_Header the table's header, and only then come
// rows, sorting and selection. The pointer campos is kept, not the fields, so they must last as
// long as the list may read them.
void TCFrame_Listas::Activa(TElementoGPS* fuente, int modo, TVisor_Varnoxis* visor, TCampos* campos) {
  datos.campos_dados = campos;
  datos.unidades_header = true;
  datos.Init(fuente, modo, visor);
  datos.tabla.altura_fila = datos.Calc_hItems();
  datos.tabla.altura_header = 18;
  datos.solo_lectura = fuente && (fuente->flags & FLAG_ELEM_SOLO_LECTURA);
  datos.CalculaCampos();
  // Sorting is switched off first so that a list which allowed it leaves nothing behind for one
  // that does not, such as a road book.
  datos.ordenable_header = false;
  datos.tabla.header_ordenable = false;
  datos.tabla.selector_campos = datos.PuedeSeleccionarCampos();
  if (datos.quiere_orden_header) datos.Activa_Reordenar_Header();
  if (Form()) Form()->Muestra_Botones_Orden(datos.quiere_botones);
  datos.Init_Header();
  datos.Rellena_Lista(datos.filas);
  datos.tabla.SetNumFilas(datos.filas.Numero());
  datos.Reordena_Items(nullptr);
  datos.Actu_Lista(visor && Escritorio_Visor(visor)->datos ? Escritorio_Visor(visor)->datos->GetElemSelect() : nullptr);
  if (Form()) Form()->Actu_Marco();
}

// Tells whether command c stands for the list shown here. Each pair is a command and its list
// type: command 303 gives true only while the type is 25. Commands not in the table give false.
bool TCFrame_Listas::EsListadoCommand(int c) const {
  static const int pares[][2] = {{247, 30}, {303, 25}, {405, 3}, {602, 29}, {702, 26}, {787, 5}, {802, 28}, {2217, 4}};
  for (const auto& p : pares)
    if (p[0] == c) return datos.tipo == p[1];
  return false;
}

void TCFrame_Listas::GetTitle(DString& t) {
  // A title given to the panel takes precedence over the one worked out from the list type.
  if (titulo.strlen())
    t = titulo;
  else
    datos.GetTitle(t);
}

bool TCFrame_Listas::Ejecuta_Comanda(int comanda, const char* parametro) {
  return Ejecuta_Comanda_Lista(comanda, parametro, false);
}

void TCFrame_Listas::Datos_Modificados(TElementoGPS*) {
  TVisor_Varnoxis* v = datos.visor;
  // The viewer is asked whether the source still exists before anything is read through the
  // pointer.
  if (!v || !datos.fuente || !Escritorio_Visor(v)->Verifica_Objeto(datos.fuente)) {
    // The rows may point into what was deleted: none is read again.
    datos.fuente = nullptr;
    datos.filas.Vacia(false);
    datos.coincide.Vacia();
    datos.tabla.SetNumFilas(0);
    datos.tabla.Clear_Seleccion();
    // The notice comes from the manager's walk over its panels: the panel goes afterwards.
    if (fn_Close)
      Close(true);
    else
      CloseFrame8_delay();
    return;
  }
  datos.Rellena_Lista(datos.filas);
  datos.tabla.SetNumFilas(datos.filas.Numero());
  TElementoGPS* e = Escritorio_Visor(v)->datos ? Escritorio_Visor(v)->datos->GetElemSelect() : nullptr;
  // When the source itself is selected along with one of its parts, the row to mark is that part,
  // such as a single point of a track.
  if (e == datos.fuente && Escritorio_Visor(v)->Get_SubObjeto_Select() >= 0)
    e = datos.fuente->GetSubObjeto((int)Escritorio_Visor(v)->Get_SubObjeto_Select());
  // The selection still holds row numbers of the old rows. Cleared here, it cannot be carried over
  // by Reordena_Items to elements that merely took those places.
  datos.tabla.Clear_Seleccion();
  datos.Reordena_Items(nullptr);
  datos.Actu_Lista(e);
  if (Form()) Form()->Actu_Marco();
}

void TCFrame_Listas::Set_Seleccionado(TElementoGPS* e, int64_t indice) {
  // The source is not a row of its own list, so a selection inside it is turned into the part at
  // indice. A negative indice leaves e as it is.
  if (e && e == datos.fuente && indice >= 0) e = datos.fuente->GetSubObjeto((int)indice);
  datos.Set_Seleccionado2(e);
}

// Draws the segments selected in the list onto the viewer's view; other list types draw nothing.
// The type of each row is tested before the cast, which relies on it.
void TCFrame_Listas::Pinta_2D(IDC&) {
  if (datos.tipo != TFrameListasDatos::kTipoTramos || !datos.visor || !Escritorio_Visor(datos.visor)->vista) return;
  for (int f : datos.tabla.Seleccion())
    if (datos.filas.Existe(f) && datos.filas[f].Tipo() == TTramoTrack::TIPO)
      static_cast<TTramoTrack&>(datos.filas[f]).Pinta(*Escritorio_Visor(datos.visor)->vista);
}

void TCFrame_Listas::DoShowHint(DString& texto, const TPointIG& p) {
  // Only the header explains itself; a row's cells show their own text.
  texto = "";
  // The column comes from the horizontal position; outside the header the hint stays empty.
  if (datos.tabla.EnHeader(p.y)) datos.Hint_Header(datos.tabla.ColumnaEn(p.x), texto);
}
