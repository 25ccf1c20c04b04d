#include "forms/wx/Unit_Form_Opciones_New.h"

#include <wx/sizer.h>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/opciones/manager_config.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/comun/tcFrame_Arbol.h"
#include "forms/comun/tcFrame_Propiedades.h"
#include "forms/wx/Unit_Form_Lista_Datums.h"
#include "forms/wx/Unit_Form_Seleccion_Campos.h"
#include "forms/wx/Unit_Form_YoAbout.h"
#include "forms/wx/wx_Frame_Arbol_Datos.h"
#include "forms/wx/wx_Frame_Propiedades.h"
#include "forms/wx/Unit_Frame_Opciones_Teclas.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Opciones_New* Form_Opciones_New = nullptr;

namespace {
// A panel's window fills the layout panel that holds it.
void Llena(TFrameFlotante& panel, TPanel* contenedor) {
  if (!contenedor) return;
  panel.Create(contenedor);
  panel.Construct();
  if (wxPanel* w = panel.Ventana()) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(w, 1, wxEXPAND);
    contenedor->SetSizer(sizer);
    contenedor->Layout();
    panel.OnSize();
  }
}
}  // namespace

TForm_Opciones_New::TForm_Opciones_New(TVisor_Varnoxis* v)
    : TForm(nullptr), visor(v), arbol(new TCFrame_Arbol_Datos), propiedades(new TCFrame_Propiedades) {
  // The panels' toolkit forms, also when no main window bound them yet.
  Enlaza_Frame_Arbol_Datos();
  Enlaza_Frame_Propiedades();
  Create_wx();
}

TForm_Opciones_New::~TForm_Opciones_New() {
  if (Form_Opciones_New == this) Form_Opciones_New = nullptr;
  // The panels' windows go with them, before the dialog's children are destroyed.
  delete propiedades;
  delete arbol;
}

void TForm_Opciones_New::DeclareControls() {
  PanelArbol = Control<TPanel>("PanelArbol");
  PanelPropiedades = Control<TPanel>("PanelPropiedades");
  arbol->show_root = true;
  arbol->use_icons = false;
  arbol->callback_seleccion = Seleccion_Arbol;
  Llena(*arbol, PanelArbol);
  Llena(*propiedades, PanelPropiedades);
  // One page at a time, and nothing of the tree is edited or dragged.
  if (wxGenericTreeCtrl* a = arbol->Arbol()) {
    a->SetWindowStyle((a->GetWindowStyle() & ~(long)wxTR_MULTIPLE & ~(long)wxTR_EDIT_LABELS) | wxTR_SINGLE);
    a->Bind(wxEVT_TREE_BEGIN_DRAG, [](wxTreeEvent& e) { e.Veto(); });
    a->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [](wxTreeEvent& e) { e.Veto(); });
  }
}

void TForm_Opciones_New::Seleccion_Arbol(TElementoGPS* e) {
  TForm_Opciones_New* f = Form_Opciones_New;
  // The root of the tree is no page: the one shown stays.
  if (!f || !e || e == (f->visor ? Escritorio_Visor(f->visor)->GetConfigManagerMain(false) : nullptr)) return;
  f->pagina = e;
  f->propiedades->ReInit(e);
}

void TForm_Opciones_New::Coloca_Paneles() {
  if (!PanelArbol || !PanelPropiedades) return;
  PanelArbol->Show(con_arbol);
  if (!con_arbol) {
    // The page alone takes the tree's place too.
    const wxRect a = PanelArbol->GetRect(), p = PanelPropiedades->GetRect();
    PanelPropiedades->SetSize(a.x, p.y, p.GetRight() - a.x + 1, p.height);
  }
}

void TForm_Opciones_New::ReInit() {
  TConfigManagerMain* raiz = visor ? Escritorio_Visor(visor)->GetConfigManagerMain(true) : nullptr;
  TElementoGPS* nueva = raiz;
  con_arbol = true;
  if (raiz && id_pagina.strlen()) {
    if (TConfigManager* p = raiz->RetornaPaginaId(id_pagina)) {
      nueva = p;
      con_arbol = false;
    }
  }
  // The whole tree opens on its first page.
  if (con_arbol && raiz && raiz->paginas.Numero() > 0 && raiz->paginas.Existe(raiz->paginas.Origen()))
    nueva = &raiz->paginas[raiz->paginas.Origen()];
  pagina = nueva;
  // The tree answers no viewer: choosing a page leaves the document's selection alone.
  arbol->Init(nullptr, raiz);
  arbol->visor = nullptr;
  if (pagina && con_arbol) arbol->Selecciona_Elemento(pagina);
  propiedades->Init(pagina, visor, true);
  Coloca_Paneles();
  // The whole tree is the Options; one page alone is named after its page.
  DString titulo = Texto_Idioma("Opciones", 0, "&Options...");
  if (!con_arbol && pagina) pagina->Nom__Elemento(titulo);
  SetTitle(wxString::FromUTF8(titulo.Elimina_Umpersand().Elimina_Caracteres_Todos(".").c_str()));
}

void TForm_Opciones_New::Datos_Modificados(TElementoGPS* e) {
  arbol->Datos_Modificados(e);
  propiedades->Datos_Modificados(e);
}

void TForm_Opciones_New::ReTranslate() {
  TConfigManagerMain* raiz = visor ? Escritorio_Visor(visor)->GetConfigManagerMain(false) : nullptr;
  if (raiz) raiz->ReTranslate();
  arbol->Regenera_Todo();
  propiedades->Actu();
}

int TForm_Opciones_New::Ejecuta(TVisor_Varnoxis* visor, const char* pagina) {
  if (!visor || Form_Opciones_New) return 0;
  auto* f = new TForm_Opciones_New(visor);
  Form_Opciones_New = f;
  f->id_pagina = pagina ? pagina : "";
  f->ReInit();
  f->ModalResult = 0;
  const int r = f->ShowModal();
  delete f;
  return r;
}

void Enlaza_Dialogos_Opciones_Wx() {
  TEnlacesVisor::TDialogosOpciones d{};
  d.opciones = [](TVisor_Varnoxis& v, const char* pagina) { TForm_Opciones_New::Ejecuta(&v, pagina); };
  d.editor_comandas = [](TVisor_Varnoxis&, int tipo) { return Ejecuta_Editor_Comandas(tipo); };
  d.campos = [](TVisor_Varnoxis&, const char* clave) {
    Verif_Form_Seleccion_Campos();
    const DString k(clave ? clave : "");
    if (k == "BarraStatus") return Form_Seleccion_Campos->Ejecuta_Barra_Status1();
    if (k == "Campos_Hint_Track") return Form_Seleccion_Campos->Ejecuta_Hint_Vuelos();
    if (k == "Campos_Hint_Mapa_p") return Form_Seleccion_Campos->Ejecuta_Hint_Mapas();
    return false;
  };
  d.datums = [](TVisor_Varnoxis&) { Ejecuta_Lista_Datums(); };
  d.about = [](TVisor_Varnoxis&) { Ejecuta_YoAbout(); };
  TEnlacesVisor::Enlaza_Dialogos_Opciones(d);
}
