// Editing vector maps from the viewer: entering and leaving the editing state, new vector
// maps, the layer commands and the road network of the edited map.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/routing/red_creator.h"
#include "MotorVarno/routing/red_mapa_memoria.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/visor/visor_resto.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {


// Takes the viewer into and out of editing a vector map, changes that map's layers, builds its
// road network and ties command ids to the methods that serve them. Modo_Edicion_MapaVectorial is
// the centre: it sets estado to 17 and points polilineas_editando at the set of the chosen map,
// and it clears both on leaving. Most layer handlers turn the given element into a layer with
// Capa_De and quietly stop if it is not one. Long searches and the network run through
// Ejecuta_Proceso_Lento with a struct passed as void*. The table at the end also routes commands
// to the entity methods kept outside this file.
DString Titulo_Vectorial() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

// The vector map whose polyline set holds the layer element, or null.
TMapaVectorial* Mapa_De_Vectorial(TCjtoPolilineasCoords* cjto) {
  TElementoGPS* p = cjto ? cjto->Padre() : nullptr;
  return p ? dynamic_cast<TMapaVectorial*>(p) : nullptr;
}

// Gives null both for a null element and for one of another type, so the layer handlers can use
// the result as their only type check.
TElementoCapaPolilineas* Capa_De(TElementoGPS* e) {
  return e && e->Tipo() == TElementoCapaPolilineas::TIPO ? dynamic_cast<TElementoCapaPolilineas*>(e) : nullptr;
}

// The value of "/clave=" up to the next blank; false when the key is missing.
bool Valor_Clave(const char* param, const char* clave, DString& valor) {
  // With param "/tolerance=5 /maxNodes=200" and clave "/tolerance=", p moves to the 5 and fin
  // stops at the blank, so valor becomes "5". The first match wins, a value cannot contain blanks,
  // and a key followed directly by a blank returns true with an empty value.
  const char* p = param ? std::strstr(param, clave) : nullptr;
  if (!p) return false;
  p += std::strlen(clave);
  const char* fin = p;
  while (*fin && *fin != ' ' && *fin != '\t') fin++;
  valor.strncpy(p, (int)(fin - p));
  return true;
}

// Carries the search for one entity of a layer through the void* of the slow process: mapa and
// capa go in, rect and encontrado come out.
struct TDatosBuscaCapa {
  TMapaVectorial* mapa;
  int capa;
  TRectCoord rect;
  bool encontrado = false;
};

// The arguments of one network build, passed as void* to func_crea_Info_Red. It owns none of what
// its pointers refer to. When two networks are built the same object serves both runs, with red,
// nivel and tolerancia changed in between.
struct TDatosRed {
  TRedCreatorBase* creador;
  TMapaVectorial* mapa;
  TRedMapaMemoria* red;
  int nivel;
  double tolerancia;
  DString avisos;
  bool intersecciones;
  int max_nodos;
  bool tmc;
};

}  // namespace

int TVisor_Varnoxis::Pregunta_Radios(const char* titulo, const char* pregunta, const std::vector<DString>& opciones,
                                     int pre) {
  // Without a dialog function the answer is -1, which callers treat the same as a cancelled
  // question.
  return pregunta_radios ? pregunta_radios(ctx_GUI, titulo, pregunta, opciones, pre) : -1;
}

bool TVisor_Varnoxis::Pide_Texto(const char* prompt, const char* titulo, DString& texto) {
  // Returns false both when no dialog function is set and when the dialog itself reports false, so
  // callers need a single test and leave without changes.
  return fn_Execute_Dialog_Input && fn_Execute_Dialog_Input(ctx_Execute_Dialog_Input, prompt, titulo, texto);
}

// ---------------------------------------------------------------- the editing state

void TVisor_Varnoxis::Modo_Edicion_MapaVectorial(bool on, TMapa* mapa) {
  // A null map is the way to leave editing when there is no map to name; on has no effect in that
  // case.
  if (!mapa) {
    estado = 0;
    polilineas_editando = nullptr;
    return;
  }
  TMapaVectorial* v = mapa->GetMapaVectorialEd();
  if (!v) return;
  // The selection is dropped in the set edited until now, before the pointer moves to another one
  // and that set is out of reach.
  if (polilineas_editando) polilineas_editando->DeseleccionaLinea(vista);
  if (on) {
    // Asked before estado or the edited set is touched, so any answer other than 6 leaves the
    // editing state as it was.
    if (v->HayInfoRed() && datos &&
        datos->MessageBoxGPS(
            Texto_Idioma("Mapas", 205, "This vector map holds a routing network. Edit it anyway?").c_str(),
            Titulo_Vectorial().c_str(), 4, 0, nullptr) != 6)
      return;
    // A track edit in progress is finished first, since estado and polilineas_editando are shared
    // with it and are overwritten next.
    Finaliza_Edit_Track();
    estado = 17;
    polilineas_editando = &v->cjto;
    polilineas_editando->DeseleccionaLinea(vista);
  } else {
    estado = 0;
    polilineas_editando = nullptr;
  }
  // Done on entering as well as on leaving, but not when the map is null or the question about the
  // network was declined.
  v->Vacia_RedM();
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::Click_Command_Mapas_Editar_Vectorial() {
  Anula_ZoomPan();
  if (estado == 17 && polilineas_editando) {
    // This is only the starting choice; the loop replaces it with the map that owns the edited
    // set, which matters when several editable maps are open. With no map at all, editing ends
    // through the null call.
    TMapa* m = datos ? datos->charts.GetVectorialEditable() : nullptr;
    // The edited set's own map leaves editing, whichever of the editable maps it is.
    if (datos)
      for (int i = 0; i < datos->charts.VecCharts.Numero(); i++)
        if (datos->charts.VecCharts.Existe(i)) {
          TMapa& c = datos->charts.VecCharts[i];
          TMapaVectorial* v = c.VectorialEditable() ? c.GetMapaVectorialEd() : nullptr;
          if (v && &v->cjto == polilineas_editando) m = &c;
        }
    if (m)
      Modo_Edicion_MapaVectorial(false, m);
    else
      Modo_Edicion_MapaVectorial(false, nullptr);
    Actu_Cursor_Arrow();
    Actu_Checks_Global();
    return;
  }
  // None shows a message, one is taken without asking, and two or more lead to a question. Without
  // a document the count is 0, so datos is known to be set in the code after this block.
  const int n = datos ? datos->charts.NumeroVectorialesEditables() : 0;
  if (n == 0) {
    Modo_Edicion_MapaVectorial(false, nullptr);
    if (datos)
      datos->MessageBoxGPS(Texto_Idioma("DirizAVE", 66, "Open a map first.").c_str(), Titulo_Vectorial().c_str(), 0, 0, nullptr);
    Actu_Checks_Global();
    return;
  }
  TMapa* elegido = nullptr;
  if (n == 1) {
    elegido = datos->charts.GetVectorialEditable();
  } else {
    std::vector<TMapa*> mapas;
    std::vector<DString> nombres;
    for (int i = 0; i < datos->charts.VecCharts.Numero(); i++) {
      // Maps that cannot be edited are left out of both lists together, so the answer r is an
      // index into mapas and not into VecCharts: with maps A, B and C and only A and C editable,
      // answer 1 means C.
      if (!datos->charts.VecCharts.Existe(i) || !datos->charts.VecCharts[i].VectorialEditable()) continue;
      mapas.push_back(&datos->charts.VecCharts[i]);
      nombres.push_back(datos->charts.VecCharts[i].nombre.nom_fitx_ext());
    }
    const int r = Pregunta_Radios(
        Titulo_Vectorial().c_str(), Texto_Idioma("Mapas", 197, "Which vector map do you want to edit?").c_str(), nombres, 0);
    // Covers the cancelled question, which gives -1, and leaves the editing state untouched.
    if (r < 0 || r >= (int)mapas.size()) return;
    elegido = mapas[r];
  }
  if (elegido && elegido->VectorialEditable()) {
    Modo_Edicion_MapaVectorial(true, elegido);
    Actu_Cursor_Arrow();
    Actu_Checks_Global();
    return;
  }
  datos->MessageBoxGPS(Texto_Idioma("Relieves", 38, "This map cannot be edited.").c_str(), Titulo_Vectorial().c_str(), 0, 0,
                       nullptr);
  Modo_Edicion_MapaVectorial(false, nullptr);
  Actu_Checks_Global();
  Actu_Cursor_Arrow();
}

void TVisor_Varnoxis::Click_Command_Popup_Mapas_Editar(TElementoGPS* e) {
  Anula_ZoomPan();
  TMapa* m = e && e->Tipo() == TIPO_OBJ_MAPA ? static_cast<TMapa*>(e) : nullptr;
  // Works as a switch on the viewer's state, not on the map: in estado 17 it leaves editing even
  // if the popup belongs to a map other than the edited one.
  if (m && m->Es_Vectorial() && m->GetMapaVectorialEd()) Modo_Edicion_MapaVectorial(estado != 17, m);
  Actu_Cursor_Arrow();
  Actu_Checks_Global();
}

void TVisor_Varnoxis::Click_Command_Mapas_Crear_Vectorial_Nuevo(const char* param) {
  Anula_ZoomPan();
  TStringNomFitx fichero;
  // Tells whether the name comes from the file dialog or from param. It decides two things: a name
  // in param has to pass the folder check, and only a name chosen in the dialog can lead straight
  // into editing.
  const bool preguntado = !param || !*param;
  if (!preguntado) {
    // A name from a script or a page must stay in the user's folders.
    DString error;
    if (!Ruta_Bajo_Carpetas_Usuario(param, error)) {
      if (datos) datos->MessageBoxGPS(error.c_str(), Titulo_Vectorial().c_str(), 16, 0, nullptr);
      return;
    }
    fichero = param;
  } else if (!Get_Nombre_Archivo((ETipoArchivo)24, fichero, GNA_GUARDAR,
                                 Texto_Idioma("Mapas", 78, "Save the vector map as").c_str()) ||
             fichero.strlen() == 0) {
    return;
  }
  // Read before the new map exists, because afterwards the viewer might no longer count as empty.
  const bool con_vista = vista && !Visor2DVacio();
  TPuntoCoord centro;
  float escala = 0;
  // A view without a projection has no centre to give back.
  const bool recordada = con_vista && vista->Get_Centro_y_Escala(centro, escala) && centro.Rellenado() && escala > 0;
  TMapa* m = Crea_Mapa_Vectorial(fichero);
  if (!m) return;
  // Comes before the view is put back, so that a change of view while editing starts is undone
  // too.
  if (preguntado && con_vista) Modo_Edicion_MapaVectorial(true, m);
  // Creating the map may move the view, so the centre and scale noted before are set again, and
  // the matrices are worked out afterwards from those values.
  if (recordada) {
    vista->Posiciona_Centro_y_Escala(centro, escala);
    vista->Calcula_Matrices();
  }
  Actu_Cursor_Arrow();
  Actu_Checks_Global();
}

// ---------------------------------------------------------------- layers

void TVisor_Varnoxis::Click_Command_Popup_Mapas_Crear_Capa() {
  // The new layer goes where the selected element says: the element for all layers receives it at
  // the top level, and a single layer receives it among its sub-layers, which Crea_SubCapas
  // provides.
  TElementoGPS* e = datos ? datos->GetElemSelect() : nullptr;
  if (!e) return;
  TCjtoPolilineasCoords* cjto = nullptr;
  TCapasPolilineas* destino = nullptr;
  if (e->Tipo() == TElementoCapasPolilineas::TIPO) {
    TElementoCapasPolilineas* c = static_cast<TElementoCapasPolilineas*>(e);
    cjto = c->cjto;
    destino = c->capas;
  } else if (TElementoCapaPolilineas* c = Capa_De(e)) {
    cjto = c->cjto;
    destino = c->capa ? &c->capa->Crea_SubCapas() : nullptr;
  }
  if (!cjto || !destino) return;
  // The layer is added before its properties are shown because the dialog needs a real element to
  // edit. Cancelling has to take it out again, which the last two lines do.
  TCapaPolilineas& capa = destino->Anyade_Capa(cjto->capas.CreaTipoUser(), "New Layer");
  TElementoCapaPolilineas& elem = cjto->Elemento_Capa(capa);
  if (Muestra_Propiedades(&elem, true, 1102, true, Texto_Idioma("Mapas", 173, "Create Layer").c_str())) {
    Datos_Modificados(cjto);
    return;
  }
  // The element made for the layer goes first, as it refers to the layer that Elimina then
  // removes.
  cjto->Olvida_Elementos_Capa(capa);
  destino->Elimina(&capa);
}

void TVisor_Varnoxis::Click_Command_Popup_Mapas_Eliminar_Capa(TElementoGPS* e) {
  TElementoCapaPolilineas* c = Capa_De(e);
  TMapaVectorial* mapa = c ? Mapa_De_Vectorial(c->cjto) : nullptr;
  if (!c || !c->capa || !mapa || !mapa->Puede_Multi_Capas() || !c->capa->conjunto) return;
  TCapaPolilineas* capa = c->capa;
  // A layer counts as in use if it has any sub-layer, even an empty one, or if a line carries its
  // id. The loop stops at the first such line, and an unused layer is deleted without a question.
  bool en_uso = capa->subcapas && capa->subcapas->Numero() > 0;
  for (int i = 0; i < mapa->cjto.lineas.Numero() && !en_uso; i++)
    en_uso = mapa->cjto.lineas.Existe(i) && mapa->cjto.lineas[i].capa_id == capa->id;
  if (en_uso && datos &&
      datos->MessageBoxGPS(Texto_Idioma("Mapas", 176, "The layer holds entities. Delete it?").c_str(), Titulo_Vectorial().c_str(),
                           36, 0, nullptr) != 6)
    return;
  // The deletion below also destroys e, so the selection and other references to it are cleared
  // while it is still valid, and e must not be touched after Elimina_Capa.
  if (datos && datos->GetElemSelect() == e) datos->SetElemSelect(nullptr);
  Cancela_Referencias_A(*e);
  mapa->Elimina_Capa(capa, en_uso);  // deletes the element too
  // mapa stays valid here because it was obtained from the element before that element was
  // destroyed.
  mapa->TeModifique();
  Modificado_Objetos(false, mapa);
}

void TVisor_Varnoxis::Click_Command_Popup_Mapas_Establecer_Capa_Activa(TElementoGPS* e) {
  TElementoCapaPolilineas* c = Capa_De(e);
  if (!c || !c->capa || !c->cjto) return;
  c->cjto->capas.SetCapaActiva(c->capa);
  Datos_Modificados(c->cjto);
}

void TVisor_Varnoxis::Click_Command_Popup_Mapas_Capas_Convertir_Poligono(TElementoGPS* e) {
  TElementoCapaPolilineas* c = Capa_De(e);
  if (!c || !c->capa || !c->cjto) return;
  // Only lines that carry this layer's own id are changed; those in its sub-layers keep their
  // type. The previous type is not looked at, so point entities in the layer become polygons as
  // well.
  for (int i = 0; i < c->cjto->lineas.Numero(); i++)
    if (c->cjto->lineas.Existe(i) && c->cjto->lineas[i].capa_id == c->capa->id)
      c->cjto->lineas[i].tipo_linea = TIPO_LINEA_POLIGONO;
  c->cjto->TeModifique();
}

void TVisor_Varnoxis::Click_Command_Popup_Mapas_Capas_Importar(TElementoGPS* e) {
  // Importing applies to the layers as a whole, so only the element for all layers is accepted and
  // a single layer is turned down.
  if (!e || e->Tipo() != TElementoCapasPolilineas::TIPO) return;
  TMapaVectorial* mapa = Mapa_De_Vectorial(static_cast<TElementoCapasPolilineas*>(e)->cjto);
  if (!mapa) return;
  TStringNomFitx fichero;
  if (!Get_Nombre_Archivo((ETipoArchivo)55, fichero, GNA_ABRIR, "Select layer file") || fichero.strlen() == 0) return;
  DString error;
  if (!mapa->Lee_CLAY(fichero, error) && datos) {
    datos->MessageBoxGPS(error.c_str(), Titulo_Vectorial().c_str(), 16, 0, nullptr);
    return;
  }
  // Reading the file can change the layers of the map, so the layer pointers are reset before the
  // map is announced as modified.
  mapa->ResetPtrCapas();
  Datos_Modificados(mapa);
}

void TVisor_Varnoxis::Click_Command_Popup_Mapas_Capas_Etiquetar_por_CapaActiva(TElementoGPS* e) {
  TElementoCapaPolilineas* c = Capa_De(e);
  if (!c || !c->capa || !c->cjto) return;
  const int activa = c->cjto->capas.GetNumCapaActiva(false, true);
  // The labels would be linked between a layer and itself, so nothing is asked or done when the
  // chosen layer is the active one.
  if (activa == c->capa->id) return;
  DString tol("0");
  if (!Pide_Texto("Enter Tolerance: ", Titulo_Vectorial().c_str(), tol)) return;
  // The tolerance starts as "0" in the dialog, and atof also gives 0 for text that is not a
  // number.
  c->cjto->Vincular_Etiqutas_Entidades(c->capa->id, activa, false, std::atof(tol.c_str()));
  c->cjto->TeModifique();
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::Click_Command_EditPol_Edit_Vincular_Etiqutas_Entidades() {
  if (!polilineas_editando) return;
  DString tol("0");
  if (!Pide_Texto("Enter Tolerance: ", Titulo_Vectorial().c_str(), tol)) return;
  // Same operation as the layer command above, but with -1 in place of both layer ids, as no layer
  // is chosen here.
  polilineas_editando->Vincular_Etiqutas_Entidades(-1, -1, false, std::atof(tol.c_str()));
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::Click_Command_EditPol_CNIG_Unir_Rios() {
  // The join is supplied from elsewhere as a function, and the command does nothing while none is
  // set.
  TFuncUnirRios unir = GetFuncUnirRios();
  if (!polilineas_editando || !unir) return;
  unir(*polilineas_editando, nullptr);
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::Click_Command_Popup_Mapas_Capas_Fusionar_Subcapas(TElementoGPS* e) {
  TElementoCapaPolilineas* c = Capa_De(e);
  if (!c || !c->capa || !c->cjto) return;
  // The elements of the sub-layers are forgotten while the sub-layers can still be walked; after
  // the merge they would refer to layers that may be gone.
  if (c->capa->subcapas)
    for (int i = 0; i < c->capa->subcapas->Numero(); i++)
      if (c->capa->subcapas->Existe(i)) c->cjto->Olvida_Elementos_Capa((*c->capa->subcapas)[i]);
  c->cjto->Fusiona_Subcapas(*c->capa);
  Datos_Modificados(c->cjto);
}

void TVisor_Varnoxis::Click_Command_Popup_Mapas_Capas_Imponer_Props_a_Hijos(TElementoGPS* e) {
  TElementoCapaPolilineas* c = Capa_De(e);
  if (!c || !c->capa || !c->capa->subcapas) return;
  // The sub-layers draw as their layer does.
  TCapasPolilineas& s = *c->capa->subcapas;
  // Reaches the direct sub-layers only, so any layers below those keep their own look. The values
  // are copied once, and a later change to the parent needs the command again.
  for (int i = 0; i < s.Numero(); i++) {
    if (!s.Existe(i)) continue;
    s[i].color1 = c->capa->color1;
    s[i].color2 = c->capa->color2;
    s[i].ancho = c->capa->ancho;
    s[i].transparencia = c->capa->transparencia;
    s[i].estilo16 = c->capa->estilo16;
    s[i].estilo8 = c->capa->estilo8;
    s[i].ancho_metros = c->capa->ancho_metros;
  }
  if (c->cjto) c->cjto->TeModifique();
}

bool TVisor_Varnoxis::func_busca_elemento_capas(void* d, DString& error, TMonitorProc* monitor) {
  TDatosBuscaCapa& b = *static_cast<TDatosBuscaCapa*>(d);
  // Finding nothing is reported as a failure with an empty error text, which separates it from a
  // failure that has something to tell. The caller then simply leaves the view where it is.
  if (!b.mapa->Busca_Elemento_Capa(b.capa, b.rect, b.encontrado, monitor) || !b.encontrado) {
    error = "";
    return false;
  }
  return true;
}

void TVisor_Varnoxis::Click_Command_Popup_Mapas_Mostrar_Elemento_de_Capa(TElementoGPS* e) {
  TElementoCapaPolilineas* c = Capa_De(e);
  TMapaVectorial* mapa = c ? Mapa_De_Vectorial(c->cjto) : nullptr;
  if (!mapa || !c->capa) return;
  // The remaining members take their defaults, so encontrado starts as false. The object lives on
  // this stack frame and its results are read straight after the process returns.
  TDatosBuscaCapa b{mapa, c->capa->id};
  DString error;
  if (Ejecuta_Proceso_Lento(func_busca_elemento_capas, &b, error, "Command_Popup_Mapas_Mostrar_Elemento_de_Capa",
                            nullptr, false) &&
      b.encontrado)
    ZoomRect(b.rect, 100, true);
}

void TVisor_Varnoxis::Click_Command_Popup_Mapas_Lista_Entidades(TElementoGPS* e) {
  TMapaVectorial* mapa = nullptr;
  if (e && e->Tipo() == TIPO_OBJ_MAPA) {
    mapa = static_cast<TMapa*>(e)->GetMapaVectorialEd();
  } else {
    // Any element below a vector map will do, such as a layer or an entity: the parents are
    // climbed until one is the map, and running out of parents ends the command.
    for (TElementoGPS* p = e; p && !mapa; p = p->Padre())
      if (p->Tipo() == TIPO_OBJ_MAPA_VECTORIAL) mapa = dynamic_cast<TMapaVectorial*>(p);
  }
  if (!mapa) return;
  DString titulo;
  NomComanda(Command_Popup_Mapas_Lista_Entidades, titulo, nullptr);
  Muestra_Lista(&mapa->cjto, nullptr, titulo.c_str(), 0, -1);
}

void TVisor_Varnoxis::Click_Command_EditPol_Popup_Editar_Capa(TElementoGPS* e) {
  if (!polilineas_editando || !e || e->Tipo() != TPolilineaCoords::TIPO) return;
  TPolilineaCoords* l = static_cast<TPolilineaCoords*>(e);
  // Top-level layers are searched first and sub-layers second, so an entity in a sub-layer also
  // finds its layer. If the id is in neither, nothing is shown.
  TCapaPolilineas* capa = polilineas_editando->capas.Busca(l->capa_id);
  if (!capa) capa = polilineas_editando->subcapas.Busca(l->capa_id);
  if (!capa || !datos) return;
  TElementoCapaPolilineas& elem = polilineas_editando->Elemento_Capa(*capa);
  datos->SetElemSelect(&elem);
  Click_Command_Popup_Vistas_Ver_Propiedades(&elem);
}

void TVisor_Varnoxis::Click_Command_EditPol_Popup_Cambia_a_CapaActiva() {
  if (!polilineas_editando || !datos) return;
  TCjtoPolilineasCoords& c = *polilineas_editando;
  const int id = c.capas.GetNumCapaActiva(false, true);
  // A negative id means there is no active layer, and the command then changes no entity.
  TCapaPolilineas* capa = id >= 0 ? c.capas.Busca(id) : nullptr;
  if (!capa) return;
  VectorP<TElementoGPS>& sel = datos->Multiple().seleccionados;
  if (sel.Numero() < 2) {
    if (TPolilineaCoords* l = c.Linea_Actual()) {
      // An entity holds its layer twice, as id and as pointer, and both must be written together
      // or they would name different layers.
      l->capa_id = id;
      l->capa = capa;
    }
  } else {
    for (int i = 0; i < sel.Numero(); i++) {
      // The test also guards the static_cast that follows: only an element found in the edited set
      // as a polyline gets that far.
      if (!sel.Existe(i) || c.Busca_Linea(dynamic_cast<TPolilineaCoords*>(&sel[i])) < 0) continue;
      TPolilineaCoords& l = static_cast<TPolilineaCoords&>(sel[i]);
      l.capa_id = id;
      l.capa = capa;
    }
  }
  Modificado_Objetos(false, &c);
  c.TeModifique();
  Invalidate(&InvTodo);
}

// ---------------------------------------------------------------- road network

bool TVisor_Varnoxis::func_crea_Info_Red(void* d, DString& error, TMonitorProc* monitor) {
  // Unpacks the struct for the network creator. The same function serves both levels, since
  // everything that differs between them is in the struct.
  TDatosRed& r = *static_cast<TDatosRed*>(d);
  return r.creador->Crea_InformacionRed(*r.mapa, *r.red, monitor, nullptr, error, r.nivel, r.tolerancia, r.avisos,
                                        r.intersecciones, true, r.max_nodos, r.tmc);
}

void TVisor_Varnoxis::Click_Command_EditPol_CrearInformacionRed(const char* param) {
  TMapa* m = datos ? datos->charts.GetVectorialEditable() : nullptr;
  TMapaVectorial* mapa = m ? m->GetMapaVectorialEd() : nullptr;
  if (!mapa) return;
  // The network is built only if the map and the program use the same datum; otherwise the command
  // stops with a message before asking for anything.
  if (mapa->datum != Config.coordenadas.Datum.Get()) {
    datos->MessageBoxGPS(
        "Varnoxis should be configured in the same map datum as the vector map to realize this operation",
        Titulo_Vectorial().c_str(), 16, 0, nullptr);
    return;
  }
  double tolerancia = Config.mapa.Intersection_Tolerance_Dist.Get();
  bool tmc = true, intersecciones = false;
  int max_nodos = 1000;
  // Without param the user is asked, and the defaults above stay for TMC and the node limit. With
  // param nothing is asked, and a missing /useIntersections or /createTMC counts as false:
  // "/tolerance=5 /maxNodes=0" gives tolerance 5, no intersections, no TMC and the default of 1000
  // nodes.
  if (param && *param) {
    DString v;
    if (Valor_Clave(param, "/tolerance=", v) && v.strlen() > 0) tolerancia = std::atof(v.c_str());
    intersecciones = Valor_Clave(param, "/useIntersections=", v) && std::atoi(v.c_str()) != 0;
    tmc = Valor_Clave(param, "/createTMC=", v) && std::atoi(v.c_str()) != 0;
    if (Valor_Clave(param, "/maxNodes=", v) && std::atoi(v.c_str()) > 0) max_nodos = std::atoi(v.c_str());
    // The tolerance is written back to the settings, so it becomes the default the next time. The
    // other values are not kept.
    Config.mapa.Intersection_Tolerance_Dist = (float)tolerancia;
  } else {
    DString t;
    t << tolerancia;
    if (!Pide_Texto("Introduce Tolerance [m]", Titulo_Vectorial().c_str(), t)) return;
    tolerancia = std::atof(t.c_str());
    Config.mapa.Intersection_Tolerance_Dist = (float)tolerancia;
    const int r = datos->MessageBoxGPS("Search Intersections between polylines?", Titulo_Vectorial().c_str(), 3, 0, nullptr);
    // Here 6 means yes and 7 means no; any other answer abandons the command. The new tolerance
    // has been stored by then.
    if (r != 6 && r != 7) return;
    intersecciones = r == 6;
  }
  // A map with a single level is built with -1. One with more levels builds level 0, and only in
  // developer mode is there the choice to build level 1 as well.
  int nivel = -1;
  bool dos_redes = false;
  if (mapa->GetNiveles() > 1) {
    nivel = 0;
    if (Modo_Desarrollador()) {
      const int r = datos->MessageBoxGPS("Hacer niveles 0 y 1?", Titulo_Vectorial().c_str(), 3, 0, nullptr);
      if (r != 6 && r != 7) return;
      dos_redes = r == 6;
    }
  }
  // Held as a plain pointer, so each way out from here on has to delete it, as the failure
  // branches and the end of the function do.
  TRedCreatorBase* creador = Nuevo_RedCreator();
  if (!creador) return;
  if (!mapa->nombre.Path_Absoluto()) creador->carpeta = m->nombre.npath();
  // The networks belong to these pointers while they are being built, so a failed build frees
  // them; release hands them to the map once they are ready.
  std::unique_ptr<TRedMapaMemoria> primera(new TRedMapaMemoria()), segunda;
  TDatosRed d{creador, mapa, primera.get(), nivel, tolerancia, DString(), intersecciones, max_nodos, tmc};
  DString error;
  // With two networks, level 1 is built first, into segunda and with its own fixed tolerance of
  // 40. The struct is then set back to primera, level 0 and the chosen tolerance for the second
  // run.
  if (dos_redes) {
    segunda.reset(new TRedMapaMemoria());
    d.red = segunda.get();
    d.nivel = 1;
    d.tolerancia = 40;
  }
  // A failure here leaves the map unmarked and its networks unchanged, because the flags and the
  // slots are only written after this test.
  if (!Ejecuta_Proceso_Lento(func_crea_Info_Red, &d, error, "Creating Map Net Info...", nullptr, true)) {
    delete creador;
    datos->MessageBoxGPS(error.c_str(), Titulo_Vectorial().c_str(), 16, 0, nullptr);
    return;
  }
  mapa->tipo |= TMapaVectorial::kFlagsRed;
  TRedesMapa& redes = mapa->Act_RedesMapa();
  if (dos_redes) {
    delete redes.redes[1];
    redes.redes[1] = segunda.release();
    d.red = primera.get();
    d.nivel = 0;
    d.tolerancia = tolerancia;
    if (!Ejecuta_Proceso_Lento(func_crea_Info_Red, &d, error, "Creating Map Net Info...", nullptr, true)) {
      delete creador;
      datos->MessageBoxGPS(error.c_str(), Titulo_Vectorial().c_str(), 16, 0, nullptr);
      return;
    }
  }
  if (redes.redes[0] != redes.redes[1]) delete redes.redes[0];
  redes.redes[0] = primera.release();
  // The notes gathered by the creator are shown only after the network is in place; they are
  // information and do not undo the result.
  if (d.avisos.strlen() > 0) datos->MessageBoxGPS(d.avisos.c_str(), Titulo_Vectorial().c_str(), 0, 0, nullptr);
  delete creador;
  mapa->TeModifique();
  Modificado_Objetos(false, m);
  Aborta();
}

// ---------------------------------------------------------------- dispatch

namespace {

// The functions from here on share the signature that the command table needs. The returned value
// tells the dispatcher that the command was taken, not that it changed anything: it is true even
// when the viewer method stops at its first check.
bool Cmd_Mapas_Editar_Vectorial(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Mapas_Editar_Vectorial();
  return true;
}

// The popup commands pass on the element from the context, which may be null or of another type;
// the viewer methods check that themselves.
bool Cmd_Popup_Mapas_Editar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_Mapas_Editar(e);
  return true;
}

// An absent or empty x.param makes the viewer method ask for the file name.
bool Cmd_Mapas_Crear_Vectorial_Nuevo(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Mapas_Crear_Vectorial_Nuevo(x.param);
  return true;
}

bool Cmd_Popup_Mapas_Crear_Capa(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Popup_Mapas_Crear_Capa();
  return true;
}

bool Cmd_Popup_Mapas_Eliminar_Capa(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_Mapas_Eliminar_Capa(e);
  return true;
}

bool Cmd_Popup_Mapas_Establecer_Capa_Activa(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_Mapas_Establecer_Capa_Activa(e);
  return true;
}

bool Cmd_Popup_Mapas_Capas_Convertir_Poligono(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_Mapas_Capas_Convertir_Poligono(e);
  return true;
}

bool Cmd_Popup_Mapas_Capas_Importar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_Mapas_Capas_Importar(e);
  return true;
}

bool Cmd_Popup_Mapas_Capas_Etiquetar_por_CapaActiva(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_Mapas_Capas_Etiquetar_por_CapaActiva(e);
  return true;
}

bool Cmd_Popup_Mapas_Capas_Fusionar_Subcapas(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_Mapas_Capas_Fusionar_Subcapas(e);
  return true;
}

bool Cmd_Popup_Mapas_Capas_Imponer_Props_a_Hijos(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_Mapas_Capas_Imponer_Props_a_Hijos(e);
  return true;
}

bool Cmd_Popup_Mapas_Mostrar_Elemento_de_Capa(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_Mapas_Mostrar_Elemento_de_Capa(e);
  return true;
}

bool Cmd_Popup_Mapas_Mostrar_Elemento_de_Capa_Siguiente(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  return true;
}

bool Cmd_Popup_Mapas_Lista_Entidades(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_Mapas_Lista_Entidades(e);
  return true;
}

bool Cmd_EditPol_Popup_Editar_Capa(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_EditPol_Popup_Editar_Capa(e);
  return true;
}

bool Cmd_EditPol_Popup_Cambia_a_CapaActiva(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Popup_Cambia_a_CapaActiva();
  return true;
}

bool Cmd_EditPol_Edit_Vincular_Etiqutas_Entidades(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Edit_Vincular_Etiqutas_Entidades();
  return true;
}

bool Cmd_EditPol_CNIG_Unir_Rios(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_CNIG_Unir_Rios();
  return true;
}

bool Cmd_EditPol_CrearInformacionRed(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_CrearInformacionRed(x.param);
  return true;
}

// The forzar flag of the context arrives as en_click, so when it is set the new entity tries to
// start at the popup or click position. The other commands that create entities do the same.
bool Cmd_EditPol_Nueva_Linea(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // Entities and their structure (visor_edicion_polilineas.cpp).
  v.Click_Command_EditPol_Nueva_Linea(x.forzar);
  return true;
}

bool Cmd_EditPol_Nuevo_Poligono(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Nuevo_Poligono(x.forzar);
  return true;
}

bool Cmd_EditPol_Crear_Nuevos_Puntos(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Crear_Nuevos_Puntos(x.forzar);
  return true;
}

bool Cmd_EditPol_Nuevo_Rio(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Nuevo_Rio(x.forzar);
  return true;
}

bool Cmd_EditPol_Nueva_Arista(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Nueva_Arista(x.forzar);
  return true;
}

bool Cmd_EditPol_Nueva_LineaRelieve(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Nueva_LineaRelieve(x.forzar);
  return true;
}

bool Cmd_EditPol_Edit_Linea(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Edit_Linea();
  return true;
}

bool Cmd_EditPol_Edit_Punto(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // A drawn track's point belongs to the track drawing commands.
  if (v.estado == 15) {
    // False leaves the command unhandled here when it came from an element. Otherwise it goes to
    // Comanda_Sin_Accion and counts as taken, so in estado 15 no vertex is edited from this
    // function.
    if (x.de_elemento) return false;
    v.Comanda_Sin_Accion(c, nullptr);
    return true;
  }
  v.Click_Command_EditPol_Edit_Punto();
  return true;
}

// Despite the singular in the command's name, two or more selected entities are all deleted, as
// the viewer method works from the multiple selection.
bool Cmd_EditPol_Elimina_Linea_Editando(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Elimina_Entidades();
  return true;
}

bool Cmd_EditPol_Cortar_Aqui(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Cortar_Aqui();
  return true;
}

// Several command ids in the table lead here. The id is passed on because Unir_Aqui uses it to
// tell a single join from a chain, and union, difference and intersection from one another.
bool Cmd_EditPol_Unir_Aqui_1613(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Unir_Aqui(c);
  return true;
}

bool Cmd_EditPol_Eliminar_Isla(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_EditPol_Eliminar_Isla(e);
  return true;
}

bool Cmd_EditPol_Enviar_Delante(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Enviar_Delante();
  return true;
}

bool Cmd_EditPol_Enviar_Atras(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Enviar_Atras();
  return true;
}

bool Cmd_EditPol_Invertir(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Invertir();
  return true;
}

bool Cmd_EditPol_Insertar_Nodos_Intersec(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  return true;
}

}  // namespace

// Links each command id to its function; a new command needs both a function above and a row here.
// The rows are static, so they are set up once and stay valid after the table has been returned.
TTablaComandas Comandas_Vectorial() {
  static const TRegistroComanda filas[] = {
      {Command_Mapas_Crear_Vectorial_Nuevo, Cmd_Mapas_Crear_Vectorial_Nuevo},
      {Command_Mapas_Editar_Vectorial, Cmd_Mapas_Editar_Vectorial},
      {Command_Popup_Mapas_Lista_Entidades, Cmd_Popup_Mapas_Lista_Entidades},
      {Command_Popup_Mapas_Editar, Cmd_Popup_Mapas_Editar},
      {Command_Popup_Mapas_Crear_Capa, Cmd_Popup_Mapas_Crear_Capa},
      {Command_Popup_Mapas_Eliminar_Capa, Cmd_Popup_Mapas_Eliminar_Capa},
      {Command_Popup_Mapas_Establecer_Capa_Activa, Cmd_Popup_Mapas_Establecer_Capa_Activa},
      {Command_Popup_Mapas_Mostrar_Elemento_de_Capa, Cmd_Popup_Mapas_Mostrar_Elemento_de_Capa},
      {Command_Popup_Mapas_Capas_Imponer_Props_a_Hijos, Cmd_Popup_Mapas_Capas_Imponer_Props_a_Hijos},
      {Command_Popup_Mapas_Capas_Etiquetar_por_CapaActiva, Cmd_Popup_Mapas_Capas_Etiquetar_por_CapaActiva},
      {Command_Popup_Mapas_Capas_Fusionar_Subcapas, Cmd_Popup_Mapas_Capas_Fusionar_Subcapas},
      {Command_Popup_Mapas_Mostrar_Elemento_de_Capa_Siguiente, Cmd_Popup_Mapas_Mostrar_Elemento_de_Capa_Siguiente},
      {Command_Popup_Mapas_Capas_Importar, Cmd_Popup_Mapas_Capas_Importar},
      {Command_Popup_Mapas_Capas_Convertir_Poligono, Cmd_Popup_Mapas_Capas_Convertir_Poligono},
      {Command_EditPol_Nueva_LineaRelieve, Cmd_EditPol_Nueva_LineaRelieve},
      {Command_EditPol_Nueva_Arista, Cmd_EditPol_Nueva_Arista},
      {Command_EditPol_Nuevo_Rio, Cmd_EditPol_Nuevo_Rio},
      {Command_EditPol_Nuevo_Poligono, Cmd_EditPol_Nuevo_Poligono},
      {Command_EditPol_Nueva_Linea, Cmd_EditPol_Nueva_Linea},
      {Command_EditPol_Elimina_Linea_Editando, Cmd_EditPol_Elimina_Linea_Editando},
      {Command_EditPol_Edit_Linea, Cmd_EditPol_Edit_Linea},
      {Command_EditPol_Edit_Punto, Cmd_EditPol_Edit_Punto},
      {Command_EditPol_Cortar_Aqui, Cmd_EditPol_Cortar_Aqui},
      {Command_EditPol_Unir_Aqui_1613, Cmd_EditPol_Unir_Aqui_1613},
      {Command_EditPol_Invertir, Cmd_EditPol_Invertir},
      {Command_EditPol_Eliminar_Isla, Cmd_EditPol_Eliminar_Isla},
      {Command_EditPol_Enviar_Atras, Cmd_EditPol_Enviar_Atras},
      {Command_EditPol_Enviar_Delante, Cmd_EditPol_Enviar_Delante},
      {Command_EditPol_CrearInformacionRed, Cmd_EditPol_CrearInformacionRed},
      {Command_EditPol_Crear_Nuevos_Puntos, Cmd_EditPol_Crear_Nuevos_Puntos},
      {Command_EditPol_Popup_Editar_Capa, Cmd_EditPol_Popup_Editar_Capa},
      {Command_EditPol_Popup_Cambia_a_CapaActiva, Cmd_EditPol_Popup_Cambia_a_CapaActiva},
      {Command_EditPol_Unir_Aqui_1650, Cmd_EditPol_Unir_Aqui_1613},
      {Command_EditPol_Edit_Vincular_Etiqutas_Entidades, Cmd_EditPol_Edit_Vincular_Etiqutas_Entidades},
      {Command_EditPol_CNIG_Unir_Rios, Cmd_EditPol_CNIG_Unir_Rios},
      {Command_EditPol_Unir_Aqui_1654, Cmd_EditPol_Unir_Aqui_1613},
      {Command_EditPol_Unir_Aqui_1655, Cmd_EditPol_Unir_Aqui_1613},
      {Command_EditPol_Unir_Aqui_1656, Cmd_EditPol_Unir_Aqui_1613},
      {Command_EditPol_Insertar_Nodos_Intersec, Cmd_EditPol_Insertar_Nodos_Intersec},
  };
  return Tabla_Comandas(filas, "Vectorial");
}
