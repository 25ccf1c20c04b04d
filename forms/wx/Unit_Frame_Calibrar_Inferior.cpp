#include "forms/wx/Unit_Frame_Calibrar_Inferior.h"

#include "forms/wx/Unit_Frame_Calibrar_Punto.h"
#include "forms/wx/Unit_Frame_Proyecciones.h"
#include "forms/wx/wx_vcl_PageControl.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TFrame_Calibrar_Inferior::TFrame_Calibrar_Inferior(wxWindow* padre, TCFrame_Calibrar_Inferior* p)
    : TFrame(nullptr), panel(p) {
  scale = 0;
  Create_WX(padre);
}

void TFrame_Calibrar_Inferior::DeclareControls() {
  PageControl_Calibrar = Control<TPageControl>("PageControl_Calibrar");
  TabSheet_Proyeccion = Control<TTabSheet>("TabSheet_Proyeccion");
  Panel_Inferior = Control<TPanel>("Panel_Inferior");
  BotSiguiente = Control<TButton>("BotSiguiente");
  BotOk = Control<TButton>("BotOk");
  BotAtras = Control<TButton>("BotAtras");
  BotCancelar = Control<TButton>("BotCancelar");
  TabSheet_Marcos = Control<TTabSheet>("TabSheet_Marcos");
  LabelDescripcionMarcos = Control<TLabel>("LabelDescripcionMarcos");
  BotonStartMarcos = Control<TButton>("BotonStartMarcos");
  DECLARA_EVENTO_VCL(TFrame_Calibrar_Inferior, BotSiguienteClick);
  DECLARA_EVENTO_VCL(TFrame_Calibrar_Inferior, BotAtrasClick);
  DECLARA_EVENTO_VCL(TFrame_Calibrar_Inferior, BotOkClick);
  DECLARA_EVENTO_VCL(TFrame_Calibrar_Inferior, BotCancelarClick);
  DECLARA_EVENTO_VCL(TFrame_Calibrar_Inferior, PageControl_CalibrarChanging);
  DECLARA_EVENTO_VCL(TFrame_Calibrar_Inferior, Frame_ProyeccionesComboBoxProyeccionesChange);
  DECLARA_EVENTO_VCL(TFrame_Calibrar_Inferior, Frame_ProyeccionesComboBoxDatumsChange);
  DECLARA_EVENTO_VCL(TFrame_Calibrar_Inferior, PageControl_CalibrarChange);
  DECLARA_EVENTO_VCL(TFrame_Calibrar_Inferior, FrameResize);
  DECLARA_EVENTO_VCL(TFrame_Calibrar_Inferior, BotonStartMarcosClick);
  TControl* padre = nullptr;
  int indice = -1;
  BuscaDatosFrame("Frame_Proyecciones", padre, indice);
  if (indice < 0) return;
  Frame_Proyecciones = new TFrame_Proyecciones(padre);
  Frame_Proyecciones->Create_wx(padre);
  Frame_Proyecciones->InitWithData(*this, indice);
}

TControl* TFrame_Calibrar_Inferior::Busca_VCL(const char* nombre) {
  for (int i = 0; i < controls.Numero(); i++)
    if (controls[i].Name == nombre) return controls[i].control;
  return nullptr;
}

int TFrame_Calibrar_Inferior::Num_Paginas() { return PageControl_Calibrar ? (int)PageControl_Calibrar->PageCount : 0; }

void TFrame_Calibrar_Inferior::Muestra_Pagina(int i) {
  if (!PageControl_Calibrar || i < 0 || i >= Num_Paginas()) return;
  // A page shown by the panel is not a change the user asked for.
  if (PageControl_Calibrar->GetSelection() != i) PageControl_Calibrar->ChangeSelection(i);
}

void TFrame_Calibrar_Inferior::Caption_Pagina(int i, const char* texto) {
  if (PageControl_Calibrar && i >= 0 && i < Num_Paginas()) PageControl_Calibrar->SetPageText(i, wxString::FromUTF8(texto));
}

TFrame_Calibrar_Punto_Base* TFrame_Calibrar_Inferior::Anyade_Pagina(const char* caption, const char* nombre) {
  if (!PageControl_Calibrar) return nullptr;
  auto* hoja = new TTabSheet();
  hoja->PageControl = PageControl_Calibrar;
  Caption_Pagina(Num_Paginas() - 1, caption);
  auto* f = new TFrame_Calibrar_Punto(hoja);
  f->dfm.Name = nombre;
  f->SetName(wxString::FromUTF8(nombre));
  f->dfm.Align = 5;
  hoja->RelayoutVCL();
  return f;
}

void TFrame_Calibrar_Inferior::Elimina_Pagina(int i) {
  if (!PageControl_Calibrar || i < 0 || i >= Num_Paginas()) return;
  TTabSheet* hoja = PageControl_Calibrar->Pages[i];
  if (!hoja) return;
  // The notebook selects another page as this one goes: the panel chooses the page itself.
  callado = true;
  PageControl_Calibrar->RemovePage(hoja);
  delete hoja;
  callado = false;
}

void TFrame_Calibrar_Inferior::Init_Proyeccion(TProyeccion& proyeccion, int datum) {
  if (Frame_Proyecciones) Frame_Proyecciones->Init(proyeccion, datum, false);
}

bool TFrame_Calibrar_Inferior::Lee_Proyeccion(int& datum) { return Frame_Proyecciones && Frame_Proyecciones->Lee(datum); }

void TFrame_Calibrar_Inferior::Set_Vertical_Proyeccion(bool v) {
  vertical = v;
  if (Frame_Proyecciones) Frame_Proyecciones->Set_Vertical(v);
}

void TFrame_Calibrar_Inferior::Caption_Control(const char* nombre, const char* texto) {
  if (TControl* c = Busca_VCL(nombre)) c->Caption = texto;
}

void TFrame_Calibrar_Inferior::Enable_Control(const char* nombre, bool si) {
  if (TControl* c = Busca_VCL(nombre))
    if (c->window) c->window->Enable(si);
}

void TFrame_Calibrar_Inferior::Coloca_Control(const char* nombre, int top, int left) {
  if (TControl* c = Busca_VCL(nombre)) {
    c->Top = top;
    c->Left = left;
  }
}

void TFrame_Calibrar_Inferior::Alto_Control(const char* nombre, int alto) {
  if (TControl* c = Busca_VCL(nombre)) {
    c->Height = alto;
    c->dfm.Height = alto;
    RelayoutVCL();
  }
}

void TFrame_Calibrar_Inferior::Tamanyo(int& ancho, int& alto) {
  const wxSize s = GetClientSize();
  ancho = s.x;
  alto = s.y;
}

void TFrame_Calibrar_Inferior::PageControl_CalibrarChanging(TvclObject*, bool& permitir) {
  permitir = true;
  if (!callado) panel->PageControl_CalibrarChanging();
}

void TFrame_Calibrar_Inferior::PageControl_CalibrarChange(TvclObject*) {
  if (PageControl_Calibrar && !callado) panel->PageControl_CalibrarChange(PageControl_Calibrar->GetSelection());
}

void TFrame_Calibrar_Inferior::Frame_ProyeccionesComboBoxProyeccionesChange(TvclObject* s) {
  if (Frame_Proyecciones) Frame_Proyecciones->ComboBoxProyeccionesChange(s);
  panel->Frame_ProyeccionesComboBoxProyeccionesChange();
}

void TFrame_Calibrar_Inferior::Frame_ProyeccionesComboBoxDatumsChange(TvclObject* s) {
  if (Frame_Proyecciones) Frame_Proyecciones->ComboBoxDatumsChange(s);
  panel->Frame_ProyeccionesComboBoxDatumsChange();
}

void Enlaza_Frame_Calibrar() {
  Enlaza_Crea_Frame_Calibrar([](wxWindow* padre, TCFrame_Calibrar_Inferior* p) -> TFrame_Calibrar_Inferior_Base* {
    return new TFrame_Calibrar_Inferior(padre, p);
  });
}
