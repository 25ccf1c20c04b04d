/*
 * Turns an element's field list into table rows and routes mouse, keyboard and viewer notices to
 * the table, the navigation strip and the in-place editor. Switching to another element ends any
 * edit, then Actu_Propiedades clears the table, refills it recursively through Anyade_Campos and
 * asks the frame to repaint. A row carries the element it belongs to, so clicks and edits act on
 * that one, which may be a sub-element of the one shown. The control frame can be absent, which
 * Frame() reports as null; Construct then catches up on what was asked before it existed.
 */
#include "forms/comun/tcFrame_Propiedades.h"

#include <algorithm>
#include <cstring>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "forms/comun/property_controls.h"
#include "forms/comun/property_nav.h"
#include "forms/comun/property_table.h"

TCamposExpandibles CamposExpandibles;

namespace {
// Null until a maker is bound; while it is null, Construct returns without a frame and can be
// called again later.
TFnCrea_Frame_Propiedades crea_frame_Propiedades = nullptr;

const TEnumCampo kCampoDesarrollo = 2706;

// Magnitudes that change how a row is built.
enum { kMagSiNo = 22, kMagComando = 26, kMagCarpeta = 28, kMagFichero = 29, kMagOculto = 100, kMagCaption = 103 };

// Paint callback of a row. datos is the pointer Anyade_Campos stored in the row, put there as a
// TElementoGPS*, so it must be cast back to exactly that type.
void Pinta_Campo(int campo, void* datos, IDC& dc, const TRectIG& r, TColorIG fondo, TColorIG texto) {
  if (datos) static_cast<TElementoGPS*>(datos)->PintaPropiedad(dc, r, fondo, texto, campo, nullptr, true);
}

}  // namespace

void Enlaza_Crea_Frame_Propiedades(TFnCrea_Frame_Propiedades f) { crea_frame_Propiedades = f; }

// ------------------------------------------------------------------------------ open groups

void TCamposExpandibles::Init() {
  // Without this flag a second call would reopen default groups that have been closed since.
  if (iniciado) return;
  iniciado = true;
  Expande(188);
  const TEnumCampo general = BuscaCampoRegistrado("WPT:general");
  // A negative result means that no field is registered under that name, and 732 is opened
  // instead.
  Expande(general >= 0 ? general : 732);
  Expande(2345);
  Expande(2346);
}

int TCamposExpandibles::Busca(TEnumCampo campo) const {
  for (int i = 0; i < campos.Numero(); i++)
    if (campos[i] == campo) return i;
  return -1;
}

// A field is never entered twice, so the single removal in Colapsa is enough to close its group.
void TCamposExpandibles::Expande(TEnumCampo campo) {
  if (Busca(campo) < 0) campos.Anyade(campo, -1);
}

void TCamposExpandibles::Colapsa(TEnumCampo campo) {
  const int i = Busca(campo);
  if (i >= 0) campos.Elimina(i);
}

// The flag is cleared along with the list; otherwise the next Init would return at once and the
// default groups would stay closed.
void TCamposExpandibles::Reset() {
  campos.Vacia(true);
  iniciado = false;
}

// ------------------------------------------------------------------------------ panel

TCFrame_Propiedades::TCFrame_Propiedades()
    : editor(new TPropertyEditorQRB), tabla(new TPropertyTableQRB), nav(new TPropertyNavQRB) {
  editor->owner = this;
  editor->callback_cambio = &TCFrame_Propiedades::sEvOnChangeProperty;
}

TCFrame_Propiedades::~TCFrame_Propiedades() {
  // Comes before the deletes, because the events the frame forwards use tabla, nav and editor.
  // When the window is already gone the frame went with it, so the pointer is not touched.
  if (frame && Ventana()) frame->Suelta_Panel();
  // The editor's controls live in the frame's window, which goes with the panel's.
  editor->Chapu_Todo_Null();
  delete editor;
  delete tabla;
  delete nav;
}

// Makes the frame once; later calls return at the first test. If Init ran before there was a
// frame, it only stored its arguments, and the combo and the rows are filled here.
void TCFrame_Propiedades::Construct() {
  if (frame || !Ventana() || !crea_frame_Propiedades) return;
  frame = crea_frame_Propiedades(reinterpret_cast<wxWindow*>(Ventana()), this);
  OnSize();
  if (iniciado) {
    frame->Muestra_Nav(!modal);
    Rellena_ComboMultiple();
    // Selects the field that Edita_Campo remembered while there was no frame, or none when it is
    // -1. It is then reset so that the request is served once.
    Actu_Propiedades(campo_abrir);
    campo_abrir = -1;
  }
}

void TCFrame_Propiedades::GetTitle(DString& titulo) {
  DString t = Texto_Idioma("Vuelos", 6, "Properties");
  titulo = "";
  // Drops the ampersands that mark keyboard shortcuts in menu texts, so "&Properties" becomes
  // "Properties". The text is held in t because c points into it during the loop.
  for (const char* c = t.c_str(); c && *c; c++)
    if (*c != '&') titulo << *c;
}

void TCFrame_Propiedades::Fin_Edicion() { editor->Oculta_Controles(); }

// The open edit is ended while the old element and viewer are still set. Without a frame only the
// state is stored, and iniciado tells Construct to do the filling.
void TCFrame_Propiedades::Init(TElementoGPS* e, TVisor_Varnoxis* v, bool m) {
  Fin_Edicion();
  elemento = e;
  modal = m;
  visor = v;
  editor->visor = v;
  // Kept apart from elemento because the member combo can later put a single member in elemento
  // while multiple still refers to the whole selection.
  multiple = e && e->Tipo() == TIPO_OBJ_MULTIPLE ? e : nullptr;
  if (Frame()) {
    Frame()->Muestra_Nav(!modal);
    Rellena_ComboMultiple();
    Actu_Propiedades(-1);
  }
  iniciado = true;
}

// Switches the element but keeps the viewer and the modal state given to Init, so it does nothing
// before Init. The element already shown is also skipped, which leaves its selected row and open
// editor alone.
void TCFrame_Propiedades::ReInit(TElementoGPS* e) {
  if (!iniciado || !e || e == elemento) return;
  // While the editor closes there is no current element, so a rebuild started from its change
  // callback would take the empty branch of Actu_Propiedades and not fill in the old element
  // again.
  elemento = nullptr;
  Fin_Edicion();
  elemento = e;
  multiple = e->Tipo() == TIPO_OBJ_MULTIPLE ? e : nullptr;
  Rellena_ComboMultiple();
  Actu_Propiedades(-1);
}

void TCFrame_Propiedades::Actu() {
  Fin_Edicion();
  Actu_Propiedades(-1);
}

// The selected field is read before the rebuild clears the table, so the same row is selected
// again afterwards.
void TCFrame_Propiedades::EvOnChangeProperty() { Actu_Propiedades(tabla->GetSelected()); }

// Static, so it can serve as a plain callback; the panel arrives as an untyped pointer. The cast
// is unchecked, so the pointer must be that of a TCFrame_Propiedades.
void TCFrame_Propiedades::sEvOnChangeProperty(void* panel) {
  if (panel) static_cast<TCFrame_Propiedades*>(panel)->EvOnChangeProperty();
}

TEnumCampo TCFrame_Propiedades::GetSelCampo() const { return tabla->GetSelected(); }

bool TCFrame_Propiedades::Retorna_Val_Campo_Global(TElementoGPS* e, TEnumCampo campo, TValCampo& v, bool crudo,
                                                   bool unidad) {
  return e && e->Retorna_Val_Campo_Global1(campo, v, crudo, unidad);
}

void TCFrame_Propiedades::Invalidate2() {
  if (Frame()) Frame()->Invalidate2();
}

// Detaches the panel from its frame without deleting it. Frame() returns null from here on, and
// Construct is able to make a new one.
void TCFrame_Propiedades::Fin_Modal() {
  editor->Chapu_Todo_Null();
  frame = nullptr;
}

// Rebuilds the rows, the title and the position strip from the current element. seleccionado is a
// field id, with -1 for no selection. It also works without a frame, in which case only the
// repaints are skipped.
void TCFrame_Propiedades::Actu_Propiedades(TEnumCampo seleccionado) {
  tabla->Clear();
  if (!elemento) {
    nav->Clear();
    if (Frame()) {
      Frame()->Invalidate2();
      Frame()->Invalida_Nav();
      Frame()->Invalida_Panel();
    }
    return;
  }
  TCampos campos;
  elemento->Obten_Campos_Props(campos);
  if (Modo_Desarrollador()) campos.Anyade(kCampoDesarrollo);
  bool agrupado = false;
  // One group among the top fields is enough to put all top rows at level 1; a list with no groups
  // starts at level 0. A group is a field with subfields or one whose value is another element.
  for (int i = 0; i < campos.Numero() && !agrupado; i++)
    if (campos.Existe(i))
      agrupado = campos[i].TieneSubcampos() || elemento->Retorna_Val_Campo_Elemento(campos[i].campo) != nullptr;
  Anyade_Campos(elemento, agrupado ? 1 : 0, campos);
  tabla->Done();

  DString titulo;
  elemento->Nom__Elemento(titulo);
  if (!titulo.strlen()) titulo = " ";
  nav->titulo = titulo;
  // Has to follow the refill, since the table was cleared at the start and the row did not exist
  // until now.
  if (seleccionado != -1) tabla->SetSelected(seleccionado);

  int posicion = 0, numero = 0;
  if (TElementoGPS* padre = elemento->Padre()) {
    posicion = padre->BuscaPosHijo(elemento);
    numero = padre->TieneHijos() ? std::max(0, padre->Numero()) : 0;
    // The parent could not give the position, so its children are listed and compared by address.
    // The upper limit keeps this search away from parents with 10000 children or more.
    if (posicion < 0 && numero >= 1 && numero <= 9999) {
      VectorP<TElementoGPS> hijos(numero, 100, false);
      padre->ObtenHijos_Adv(hijos, nullptr);
      numero = std::max(numero, hijos.Numero());
      if (hijos.Numero() > 1)
        for (int i = 0; i < hijos.Numero(); i++)
          if (hijos.Existe(i) && &hijos[i] == elemento) posicion = i;
    }
    // The strip counts from 1: the child at index 2 of 8 is passed as 3 and 8. A child that was
    // not found has posicion -1 and is passed as 0.
    nav->SetNav(posicion + 1, numero);
  } else {
    nav->SetNav(0, 0);
  }
  nav->estado = 0;
  if (Frame()) {
    Frame()->Invalidate2();
    Frame()->Invalida_Nav();
  }
}

// Adds one row per field of e, each followed by the rows of its group one level deeper. Rows are
// added for closed groups too; expandido only records whether the group is open.
void TCFrame_Propiedades::Anyade_Campos(TElementoGPS* e, int nivel, const VectorP<TDatosCampo>& campos) {
  for (int i = 0; i < campos.Numero(); i++) {
    if (!campos.Existe(i)) continue;
    const TDatosCampo& dc = campos[i];
    const TEnumCampo f = dc.campo;
    const int magnitud = (int)e->Magnitud_Campo(f);
    TElementoGPS* sub = e->Retorna_Val_Campo_Elemento(f);
    const bool grupo = sub || dc.TieneSubcampos();

    TPropertyItemQRB* it = tabla->AddItem(nivel);
    Nombre_Campo(f, it->nombre, 1);
    Hint_Campo(f, it->hint_nombre);
    TValCampo v;
    e->Retorna_Val_Campo_Global1(f, v, false, true);
    // A hidden value is kept only in the row that reveals it on a click; nothing else sees it.
    it->valor = v.texto;
    it->mostrar_valor = v.comun;
    AlturaProps_Campo(f, it->altura_nombre, it->altura_valor);
    it->editable = e->Campo_Global_Editable(f);
    it->id = f;
    // Only a group can be marked open, even if the id of a plain field is in the shared list.
    it->expandido = grupo && CamposExpandibles.Expandido(f);
    // Clicks, edits and custom painting use this pointer later, so the element must outlive the
    // row. Datos_Modificados rebuilds the table when elements may have gone.
    it->datos = e;
    it->cerrable = e->PropiedadDeleteable(f);
    // A row with custom painting keeps the normal drawing while its value is not to be shown.
    if (e->HayPintaPropiedad(f) && it->mostrar_valor) it->funcion_pinta = Pinta_Campo;
    switch (magnitud) {
      case kMagSiNo:
        // Both states are non-zero: a numero of 1 gives 1 and a numero of 0 gives 2.
        it->check = v.numero > 0.5 ? 1 : 2;
        break;
      case kMagFichero:
        // The cell shows a shortened name, so the full text goes to the hint; valor still holds it
        // as well.
        it->hint_valor = v.texto;
        it->valor_mostrado = TStringNomFitx(v.texto).nom_fitx_ext();
        break;
      case kMagCarpeta: {
        TStringNomFitx carpeta(v.texto);
        carpeta.ReducePathMyDocs();
        it->valor_mostrado = carpeta;
        break;
      }
      case kMagComando:
        it->boton = true;
        break;
      case kMagOculto:
        it->estado_valor = 1;
        break;
      case kMagCaption:
        it->caption = true;
        break;
      default:
        break;
    }
    // Subfields belong to the same element, so e is passed on. A field whose value is an element
    // lists that element's own fields, and their rows point to sub instead. If a field has both,
    // the subfields win.
    if (dc.TieneSubcampos()) {
      Anyade_Campos(e, nivel + 1, *dc.subcampos);
    } else if (sub) {
      TCampos subcampos;
      sub->Obten_Campos_Props(subcampos);
      Anyade_Campos(sub, nivel + 1, subcampos);
    }
  }
}

// Selects the row but does not open the editor. Before the frame exists the field is also
// remembered, because Construct rebuilds the table and would lose the selection.
void TCFrame_Propiedades::Edita_Campo(TEnumCampo campo, bool) {
  if (!Frame()) campo_abrir = campo;
  tabla->SetSelected(campo);
  Invalidate2();
}

// Finds the element again among its parent's children at each step, so changes to the list since
// the last step are taken into account. There is no wrap: from index 4 of 5, a step of 1 gives 5
// and is refused. An empty slot at the target also stops the step.
void TCFrame_Propiedades::Paso_Hermano(int paso) {
  if (!elemento || !elemento->Padre()) return;
  VectorP<TElementoGPS> hijos(100, 100, false);
  elemento->Padre()->ObtenHijos_Adv(hijos, nullptr);
  int indice = -1;
  for (int i = 0; i < hijos.Numero(); i++)
    if (hijos.Existe(i) && &hijos[i] == elemento) indice = i;
  if (indice < 0) return;
  const int destino = indice + paso;
  if (destino < 0 || destino >= hijos.Numero() || !hijos.Existe(destino)) return;
  Muestra_Hermano(&hijos[destino]);
}

void TCFrame_Propiedades::Muestra_Hermano(TElementoGPS* e) {
  if (!e) return;
  Fin_Edicion();
  elemento = e;
  // A sibling is shown as a single element, so the panel no longer counts as showing a multiple
  // selection.
  multiple = nullptr;
  if (visor) {
    if (Comun_Visor(visor)->datos) Comun_Visor(visor)->datos->SetElemSelect(elemento);
    Comun_Visor(visor)->Ejecuta_Comanda_Obj(Command_Vistas_Zoom_To_it, elemento, true, nullptr, -1);
  }
  Actu_Propiedades(-1);
}

void TCFrame_Propiedades::BotIzqClick() { Paso_Hermano(-1); }
void TCFrame_Propiedades::BotDerClick() { Paso_Hermano(1); }

void TCFrame_Propiedades::Rellena_ComboMultiple() {
  TFrame_Propiedades_Base* f = Frame();
  if (!f) return;
  if (!multiple) {
    f->Combo_Muestra(false);
    return;
  }
  f->Combo_Vacia();
  VectorP<TElementoGPS> hijos(10, 100, false);
  multiple->ObtenHijos_Adv(hijos, nullptr);
  int n = 0;
  for (int i = 0; i < hijos.Numero(); i++) {
    if (!hijos.Existe(i)) continue;
    DString nombre, texto;
    hijos[i].Nom__Elemento(nombre);
    // The number is the child's slot plus one, so an empty slot leaves a gap: with slot 1 empty
    // the entries read 1 and 3.
    texto << (i + 1) << ": " << nombre;
    f->Combo_Anyade(texto.c_str(), &hijos[i]);
    n++;
  }
  if (n) f->Combo_Selecciona(0);
  f->Combo_Muestra(true);
}

void TCFrame_Propiedades::ComboBoxMultipleChange(TElementoGPS* miembro) {
  // The member comes from a combo entry that may be older than the last change, so the viewer must
  // confirm that the object still exists before it is used.
  if (!miembro || !visor || !Comun_Visor(visor)->datos || !Comun_Visor(visor)->Verifica_Objeto(miembro)) return;
  TElementoGPSMultipleProps& m = Comun_Visor(visor)->datos->Multiple();
  bool es_miembro = false;
  for (int i = 0; i < m.seleccionados.Numero() && !es_miembro; i++)
    es_miembro = m.seleccionados.Existe(i) && &m.seleccionados[i] == miembro;
  if (!es_miembro) return;
  // multiple is left as it is, so the panel still knows the whole selection while one member is
  // shown.
  m.actual = miembro;
  Comun_Visor(visor)->Invalidate(&InvTodo);
  Fin_Edicion();
  elemento = miembro;
  Actu_Propiedades(-1);
}

// ------------------------------------------------------------------------------ notices

void TCFrame_Propiedades::Datos_Modificados(TElementoGPS*) {
  // The shown element may have been deleted, so the viewer is asked about the pointer before
  // anything reads it. If it is still valid, the rows are refreshed with the same field selected.
  if (elemento && visor && Comun_Visor(visor)->Verifica_Objeto(elemento)) {
    Fin_Edicion();
    Actu_Propiedades(tabla->GetSelected());
  } else {
    // Both pointers are cleared before the editor closes and the table is rebuilt, so neither step
    // can reach a deleted element.
    elemento = nullptr;
    multiple = nullptr;
    Fin_Edicion();
    Actu_Propiedades(-1);
    if (Frame()) Frame()->Combo_Muestra(false);
  }
}

// With two or more elements selected the document's multiple object is shown and e is ignored;
// otherwise e is shown. A null e leaves the panel unchanged, because ReInit returns.
void TCFrame_Propiedades::Set_Seleccionado(TElementoGPS* e, int64_t) {
  if (visor && Comun_Visor(visor)->datos && Comun_Visor(visor)->datos->Multiple().seleccionados.Numero() > 1)
    ReInit(&Comun_Visor(visor)->datos->Multiple());
  else
    ReInit(e);
}

// ------------------------------------------------------------------------------ input

bool TCFrame_Propiedades::OnMouseWheel(const TPointIG& p, int rotacion) {
  wxWindow* w = GetFrame();
  if (!w) return false;
  const TRectIG r = tabla->cliente;
  if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) return false;
  if (tabla->MouseWheel(-rotacion)) Invalidate2();
  return true;
}

void TCFrame_Propiedades::OnMouseDown(const TPointIG& p, int) {
  if (Frame()) Frame()->Foco_Props();
  Fin_Edicion();
  int campo = 0, accion = 0;
  if (tabla->MouseDown(p, campo, accion)) Invalidate2();
  if (campo && accion) {
    // The defaults must be loaded before the change is recorded: an Init that ran after closing a
    // default group would open it again.
    CamposExpandibles.Init();
    if (accion >= 1)
      CamposExpandibles.Expande(campo);
    else
      CamposExpandibles.Colapsa(campo);
  }
}

void TCFrame_Propiedades::OnMouseMove(const TPointIG& p, int botones) {
  bool resize = false;
  if (tabla->MouseMove(p, botones, resize)) Invalidate2();
  if (Frame()) Frame()->Cursor_Props(resize ? -4 : 0);
}

// The action was decided by the table: 1 toggles a check, 2 opens the editor and 3 deletes the
// property. Each is applied to the row's own element, and rows without one are ignored.
void TCFrame_Propiedades::OnMouseUp(const TPointIG& p, int) {
  int campo = 0, accion = 0;
  if (tabla->MouseUp(p, campo, accion)) Invalidate2();
  TPropertyItemQRB* it = tabla->Seleccionado();
  if (!accion || !it || !it->datos) return;
  TElementoGPS& e = *static_cast<TElementoGPS*>(it->datos);
  switch (accion) {
    case 1:
      editor->Conmuta_Check(e, it->id, visor);
      break;
    case 2:
      Start_Editor(0);
      break;
    case 3:
      editor->Borra_Propiedad(e, it->id, visor);
      break;
    default:
      break;
  }
}

void TCFrame_Propiedades::OnMouseDblClk(const TPointIG&, int) { Start_Editor(0); }

void TCFrame_Propiedades::OnMouseLeave() {
  if (tabla->MouseLeave()) Invalidate2();
}

void TCFrame_Propiedades::DoShowHint(DString& texto) { tabla->DoShowHint(texto); }

// Fails when there is no element, no frame or no editable selection. The editor is placed over the
// selected row, as a child of the paint box, and works on the row's element, or on the shown one
// if the row has none.
bool TCFrame_Propiedades::Start_Editor(char typed) {
  if (!elemento || !Frame() || !tabla->IsSelectEditable()) return false;
  int campo = 0;
  TRectIG r;
  void* datos = nullptr;
  if (!tabla->GetSelectedEx(campo, r, &datos)) return false;
  TElementoGPS* e = datos ? static_cast<TElementoGPS*>(datos) : elemento;
  return editor->Activate(r, *e, campo, Frame()->PaintBoxProps(), visor, typed);
}

bool TCFrame_Propiedades::ExecKeyDownUp(int tecla, bool abajo) {
  // The frame sets a consumed key to 0 in this copy; the caller learns of it only through the
  // returned value.
  int k = tecla;
  return Frame() && Frame()->ExecKeyDownUp(k, abajo);
}

// ------------------------------------------------------------------------------ painting

void TCFrame_Propiedades::OnPaintProps(IDC& dc) {
  tabla->Paint(dc);
  const int h = tabla->cliente.bottom - tabla->cliente.top;
  const int c = tabla->altura_total;
  // When the rows fit in the window again the bar is hidden, so an old offset could no longer be
  // scrolled back by it. With a height of 400 and rows of 300, scroll returns to 0.
  if (tabla->scroll > 0 && h >= c) tabla->scroll = 0;
  if (Frame()) Frame()->Ajusta_Scroll(h < c, h, c, tabla->scroll);
}

void TCFrame_Propiedades::OnPaintNav(IDC& dc) { nav->Paint(dc); }

void TCFrame_Propiedades::OnMouseDownNav(const TPointIG& p) {
  if (nav->MouseDown(p) && Frame()) Frame()->Invalida_Nav();
}

void TCFrame_Propiedades::OnMouseMoveNav(const TPointIG& p) {
  if (nav->MouseMove(p) && Frame()) Frame()->Invalida_Nav();
}

void TCFrame_Propiedades::OnMouseUpNav(const TPointIG& p) {
  int paso = 0;
  // The strip is repainted first; the sign of paso then moves to the previous or next sibling, and
  // 0 moves nowhere.
  if (nav->MouseUp(p, paso) && Frame()) Frame()->Invalida_Nav();
  if (paso < 0) BotIzqClick();
  if (paso > 0) BotDerClick();
}

void TCFrame_Propiedades::OnResize(const TRectIG& cliente) {
  tabla->Resize(cliente);
  // An open editor follows its row, to the paint box's right edge.
  int campo = 0;
  TRectIG r;
  void* datos = nullptr;
  if (!tabla->GetSelectedEx(campo, r, &datos)) return;
  r.right = cliente.right;
  editor->Resize(r);
}

void TCFrame_Propiedades::ScrollBarPropsChange(int posicion, int pagina) {
  // Limits the offset to the last full page: with rows of 900 and a page of 400, a position of 700
  // becomes 500. If the rows are shorter than the page the limit is negative, and the outer max
  // gives 0.
  tabla->scroll = std::max(0, std::min(posicion, tabla->altura_total - pagina));
  Invalidate2();
}

void TCFrame_Propiedades::SetFocus() {
  if (Frame()) Frame()->Foco_Panel();
}

// Returns false and leaves texto untouched when no row is selected. The text comes from the
// table's GetSelValue, not from the row's valor, which may hold a hidden value.
bool TCFrame_Propiedades::Texto_Copia(DString& texto) const {
  const TPropertyItemQRB* it = tabla->Seleccionado();
  if (!it) return false;
  texto = tabla->GetSelValue();
  return true;
}
