#include "forms/wx/Unit_Frame_Opciones_Teclas.h"

#include <wx/treectrl.h>
#include <wx/generic/treectlg.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "MotorVarno/comandas/Lista_comandas.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/Unit_Form_Show_Frame.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_Recursos.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {

class TNodoComanda : public wxTreeItemData {
 public:
  explicit TNodoComanda(int c) : comanda(c) {}
  int comanda;
};

std::string Minusculas(const char* t) {
  std::string s(t ? t : "");
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::tolower(c); });
  return s;
}

// A toolkit control filling its layout panel (or the frame without one).
template <class W, class F>
W* Crea_En(TPanel* panel, wxWindow* frame, F crea) {
  wxWindow* padre = panel ? static_cast<wxWindow*>(panel) : frame;
  W* w = crea(padre);
  if (panel) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(w, 1, wxEXPAND);
    panel->SetSizer(sizer);
    panel->Layout();
  }
  return w;
}

int imagenes_en(wxImageList* l) { return l ? l->GetImageCount() : 0; }

// What a line of the vector shows: the separator as a rule, keys with their code.
DString Texto_Item(const TItemComanda& it, bool teclas) {
  if (it.comanda == TVectorComandas::SEPARADOR) return DString("----------");
  DString t = it.Nombre();
  if (it.parametro.strlen()) t << " (" << it.parametro.c_str() << ")";
  if (teclas && it.tecla) t << "  [" << it.tecla << "]";
  return t;
}

}  // namespace

TFrame_Opciones_Teclas::TFrame_Opciones_Teclas(wxWindow* padre, int t, bool& c, int)
    : TFrame(nullptr), tipo(t), cambiado(c) {
  scale = 0;
  Copia_Del_Vector();
  Create_WX(padre);
  Activate();
}

TFrame_Opciones_Teclas::~TFrame_Opciones_Teclas() = default;

void TFrame_Opciones_Teclas::DeclareControls() {
  EditFiltro = Control<TEdit>("EditFiltro");
  PanelDisponibles = Control<TPanel>("PanelDisponibles");
  PanelVector = Control<TPanel>("PanelVector");
  ButtonGuardarDefecto = Control<TButton>("ButtonGuardarDefecto");
  DECLARA_EVENTO_VCL(TFrame_Opciones_Teclas, EditFiltroChange);
  DECLARA_EVENTO_VCL(TFrame_Opciones_Teclas, ButtonAnyadirClick);
  DECLARA_EVENTO_VCL(TFrame_Opciones_Teclas, ButtonQuitarClick);
  DECLARA_EVENTO_VCL(TFrame_Opciones_Teclas, ButtonGuardarClick);
  DECLARA_EVENTO_VCL(TFrame_Opciones_Teclas, ButtonDefectoClick);
  DECLARA_EVENTO_VCL(TFrame_Opciones_Teclas, ButtonGuardarDefectoClick);
  disponibles = Crea_En<wxGenericTreeCtrl>(PanelDisponibles, this, [](wxWindow* p) {
    return new wxGenericTreeCtrl(p, wxID_ANY, wxDefaultPosition, p->GetClientSize(),
                                 wxTR_HAS_BUTTONS | wxTR_SINGLE, wxDefaultValidator, "treeComandas");
  });
  lista = Crea_En<wxListBox>(PanelVector, this, [](wxWindow* p) {
    return new wxListBox(p, wxID_ANY, wxDefaultPosition, p->GetClientSize(), 0, nullptr, wxLB_SINGLE);
  });
  disponibles->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) { Anyade_Seleccionado(); });
}

void TFrame_Opciones_Teclas::Copia_Del_Vector() {
  editado.Vacia();
  if (TVectorComandas* v = Vector()) editado.Anyade_Vector_Copia(*v);
}

void TFrame_Opciones_Teclas::Activate() {
  // Saving as the shipped default is the developers' business.
  if (ButtonGuardarDefecto) ButtonGuardarDefecto->Show(Modo_Desarrollador());
  Actu_Disponibles();
  Actu_Vector();
}

void TFrame_Opciones_Teclas::GetNom(DString& nombre) const {
  nombre = "";
  Nom_Tipo_Comanda(tipo, nombre);
  if (!nombre.strlen()) {
    DString n;
    n.Dsprintf("%d", tipo);
    NomComanda(Command_Options_Edit_Commands, nombre, n.c_str());
  }
}

void TFrame_Opciones_Teclas::Actu_Disponibles() {
  if (!disponibles) return;
  const std::string filtro = Minusculas(EditFiltro ? EditFiltro->GetValue().utf8_str().data() : "");
  disponibles->Freeze();
  disponibles->DeleteAllItems();
  // The commands' pictures of the skin's button strip, when the window resources are loaded.
  wxImageList* imagenes = Form_Recursos ? Form_Recursos->ImagesBotones : nullptr;
  if (imagenes && disponibles->GetImageList() != imagenes) disponibles->SetImageList(imagenes);
  const wxTreeItemId raiz = disponibles->AddRoot("All Commands", -1, -1, new TNodoComanda(-1));
  TListaTodasComandas todas;
  todas.Set_Comandas((ETipoComandasVarnoxis)tipo);
  for (int i = 0; i < todas.Numero(); i++) {
    if (!todas.Existe(i)) continue;
    const int c = todas[i];
    DString nombre;
    NomComanda(c, nombre, nullptr);
    if (!filtro.empty() && Minusculas(nombre.c_str()).find(filtro) == std::string::npos) continue;
    int imagen = imagenes ? IDiconComanda(c, true, false) : -1;
    if (imagen >= imagenes_en(imagenes)) imagen = -1;
    disponibles->AppendItem(raiz, wxString::FromUTF8(nombre.c_str()), imagen, imagen, new TNodoComanda(c));
  }
  disponibles->Expand(raiz);
  disponibles->Thaw();
}

void TFrame_Opciones_Teclas::Actu_Vector() {
  if (!lista) return;
  const int sel = lista->GetSelection();
  lista->Clear();
  const bool teclas = tipo == 1 || tipo == 12 || tipo == 20;
  for (int i = 0; i < editado.Numero(); i++)
    lista->Append(wxString::FromUTF8(editado.Existe(i) ? Texto_Item(editado[i], teclas).c_str() : ""));
  if (sel >= 0 && sel < (int)lista->GetCount()) lista->SetSelection(sel);
}

int TFrame_Opciones_Teclas::Comanda_Seleccionada() const {
  if (!disponibles) return -1;
  const wxTreeItemId n = disponibles->GetSelection();
  if (!n.IsOk()) return -1;
  auto* d = static_cast<TNodoComanda*>(disponibles->GetItemData(n));
  return d ? d->comanda : -1;
}

bool TFrame_Opciones_Teclas::Selecciona_Disponible(int comanda) {
  if (!disponibles) return false;
  const wxTreeItemId raiz = disponibles->GetRootItem();
  wxTreeItemIdValue cookie;
  for (wxTreeItemId n = disponibles->GetFirstChild(raiz, cookie); n.IsOk();
       n = disponibles->GetNextChild(raiz, cookie)) {
    auto* d = static_cast<TNodoComanda*>(disponibles->GetItemData(n));
    if (d && d->comanda == comanda) {
      disponibles->SelectItem(n);
      return true;
    }
  }
  return false;
}

bool TFrame_Opciones_Teclas::Anyade_Seleccionado() {
  const int c = Comanda_Seleccionada();
  if (c < 0) return false;
  const int sel = lista ? lista->GetSelection() : wxNOT_FOUND;
  const int pos = sel == wxNOT_FOUND ? -1 : sel + 1;
  const int i = editado.Anyade_Comanda(c, false, nullptr, nullptr, nullptr, pos < editado.Numero() ? pos : -1, false);
  cambiado = true;
  Actu_Vector();
  if (lista && i >= 0 && i < (int)lista->GetCount()) lista->SetSelection(i);
  return true;
}

bool TFrame_Opciones_Teclas::Quita_Seleccionado() {
  const int sel = lista ? lista->GetSelection() : wxNOT_FOUND;
  if (sel == wxNOT_FOUND || sel >= editado.Numero()) return false;
  editado.Elimina(sel);
  cambiado = true;
  Actu_Vector();
  if (lista && lista->GetCount() > 0) lista->SetSelection(std::min(sel, (int)lista->GetCount() - 1));
  return true;
}

void TFrame_Opciones_Teclas::Lee() {
  TVectorComandas* v = Vector();
  if (!v || !cambiado) return;
  v->Vacia();
  v->Anyade_Vector_Copia(editado);
  v->modificado = true;
}

bool TFrame_Opciones_Teclas::Guarda() {
  TVectorComandas* v = Vector();
  if (!v) return false;
  Lee();
  // A vector never read from its files has no folder yet.
  v->Situa_En_Carpeta();
  if (!v->Guarda()) return false;
  v->modificado = false;
  return true;
}

bool TFrame_Opciones_Teclas::Restaura_Defecto(DString& error) {
  TVectorComandas* v = Vector();
  if (!v || !v->LoadDefault(error)) return false;
  Copia_Del_Vector();
  cambiado = true;
  Actu_Vector();
  return true;
}

void TFrame_Opciones_Teclas::ButtonDefectoClick(TvclObject*) {
  DString error;
  if (!Restaura_Defecto(error) && error.strlen())
    Application_MessageBox(error.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 16);
}

bool TFrame_Opciones_Teclas::Guarda_Como_Defecto() {
  TVectorComandas* v = Vector();
  if (!v) return false;
  Lee();
  v->Situa_En_Carpeta();
  return v->SaveAsDefault();
}

bool Ejecuta_Editor_Comandas(int tipo) {
  if (!GetVectorComandas_porTipo(tipo)) return false;
  bool cambiado = false;
  auto* host = new TForm_Show_Frame;
  auto* frame = new TFrame_Opciones_Teclas(host, tipo, cambiado, 0);
  DString titulo;
  frame->GetNom(titulo);
  host->SetTitle(wxString::FromUTF8(titulo.c_str()));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(frame, 1, wxEXPAND);
  host->SetSizer(sizer);
  host->SetClientSize(560, 420);
  host->Layout();
  host->ShowModal();
  frame->Lee();
  // The frame is the window's child and goes with it.
  delete host;
  return cambiado;
}
