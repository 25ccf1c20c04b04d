#include "forms/wx/Unit_Frame_Opciones_Teclas.h"

#include <wx/treectrl.h>
#include <wx/generic/treectlg.h>
#include <wx/imaglist.h>
#include <wx/accel.h>
#include <wx/utils.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "MotorVarno/comandas/Lista_comandas.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/Unit_Form_Seleccionar_Tecla.h"
#include "forms/wx/Unit_Form_Show_Frame.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_Recursos.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {

class TNodoComanda : public wxTreeItemData {
 public:
  explicit TNodoComanda(int c) : comanda(c) {}
  int comanda;
};

class TNodoItem : public wxTreeItemData {
 public:
  explicit TNodoItem(TItemComanda* i) : item(i) {}
  TItemComanda* item;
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
DString Texto_Item(const TItemComanda& it) {
  if (it.comanda == TVectorComandas::SEPARADOR) return DString("----------");
  DString t = it.Nombre();
  if (it.parametro.strlen()) t << " (" << it.parametro.c_str() << ")";
  return t;
}

}  // namespace

DString ShortCutToText(int tecla) {
  int codigo = 0, flags = 0;
  if (!Tecla_A_wx(tecla, codigo, flags)) return DString("");
  return DString(wxAcceleratorEntry(flags, codigo).ToString().utf8_str().data());
}

DString Texto_Tecla(int tecla) {
  DString t;
  if (tecla >= 193 && tecla <= 198)
    t.Dsprintf("VK_APP%d", tecla - 192);
  else
    t = ShortCutToText(tecla);
  return t;
}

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
  botones = Crea_En<wxGenericTreeCtrl>(PanelVector, this, [](wxWindow* p) {
    return new wxGenericTreeCtrl(p, wxID_ANY, wxDefaultPosition, p->GetClientSize(),
                                 wxTR_HAS_BUTTONS | wxTR_SINGLE, wxDefaultValidator, "TreeViewBotones");
  });
  disponibles->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) {
    comanda_arrastrada = -1;
    Anyade_Seleccionado();
  });
  disponibles->Bind(wxEVT_TREE_BEGIN_DRAG, [this](wxTreeEvent& e) {
    auto* d = static_cast<TNodoComanda*>(disponibles->GetItemData(e.GetItem()));
    comanda_arrastrada = d ? d->comanda : -1;
    if (comanda_arrastrada > 0) e.Allow();
  });
  disponibles->Bind(wxEVT_TREE_END_DRAG, [this](wxTreeEvent& e) { Arrastre_Suelto(e, true); });
  botones->Bind(wxEVT_TREE_BEGIN_DRAG, [this](wxTreeEvent& e) {
    auto* d = static_cast<TNodoItem*>(botones->GetItemData(e.GetItem()));
    // The root moves nothing.
    arrastrado = d ? d->item : nullptr;
    if (arrastrado) e.Allow();
  });
  botones->Bind(wxEVT_TREE_END_DRAG, [this](wxTreeEvent& e) { Arrastre_Suelto(e, false); });
  botones->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) { Cambia_Tecla(); });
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

void TFrame_Opciones_Teclas::Anyade_Nodos(const wxTreeItemId& padre, TVectorComandas& v) {
  wxImageList* imagenes = botones->GetImageList();
  for (int i = 0; i < v.Numero(); i++) {
    if (!v.Existe(i)) continue;
    TItemComanda& it = v[i];
    DString t;
    if (Es_Mapa_Teclas()) t << Texto_Tecla(it.tecla).c_str() << "     ";
    t << Texto_Item(it);
    int imagen = imagenes && it.comanda > 0 ? IDiconComanda(it.comanda, true, false) : -1;
    if (imagen >= imagenes_en(imagenes)) imagen = -1;
    const wxTreeItemId n = botones->AppendItem(padre, wxString::FromUTF8(t.c_str()), imagen, imagen, new TNodoItem(&it));
    if (it.submenu) Anyade_Nodos(n, *it.submenu);
  }
}

void TFrame_Opciones_Teclas::Actu_Vector() {
  if (!botones) return;
  const TItemComanda* sel = GetSelectedItem();
  botones->Freeze();
  botones->DeleteAllItems();
  wxImageList* imagenes = Form_Recursos ? Form_Recursos->ImagesBotones : nullptr;
  if (imagenes && botones->GetImageList() != imagenes) botones->SetImageList(imagenes);
  DString nombre;
  GetNom(nombre);
  const wxTreeItemId raiz = botones->AddRoot(wxString::FromUTF8(nombre.c_str()), -1, -1, new TNodoItem(nullptr));
  Anyade_Nodos(raiz, editado);
  botones->ExpandAll();
  botones->Thaw();
  Selecciona(sel);
}

TItemComanda* TFrame_Opciones_Teclas::GetSelectedItem() const {
  if (!botones) return nullptr;
  const wxTreeItemId n = botones->GetSelection();
  if (!n.IsOk()) return nullptr;
  auto* d = static_cast<TNodoItem*>(botones->GetItemData(n));
  return d ? d->item : nullptr;
}

namespace {
wxTreeItemId Busca_Nodo(wxGenericTreeCtrl* t, const wxTreeItemId& padre, const TItemComanda* item) {
  wxTreeItemIdValue c;
  for (wxTreeItemId n = t->GetFirstChild(padre, c); n.IsOk(); n = t->GetNextChild(padre, c)) {
    auto* d = static_cast<TNodoItem*>(t->GetItemData(n));
    if (d && d->item == item) return n;
    const wxTreeItemId h = Busca_Nodo(t, n, item);
    if (h.IsOk()) return h;
  }
  return wxTreeItemId();
}
}  // namespace

wxTreeItemId TFrame_Opciones_Teclas::Nodo_De(const TItemComanda* item) const {
  if (!botones || !item || !botones->GetRootItem().IsOk()) return wxTreeItemId();
  return Busca_Nodo(botones, botones->GetRootItem(), item);
}

void TFrame_Opciones_Teclas::Selecciona(const TItemComanda* item) {
  if (!botones) return;
  // The tree keeps a current node even unselected: "none" is its root, where adding appends.
  const wxTreeItemId n = Nodo_De(item);
  if (n.IsOk())
    botones->SelectItem(n);
  else if (botones->GetRootItem().IsOk())
    botones->SelectItem(botones->GetRootItem());
}

void TFrame_Opciones_Teclas::Entradas(const TVectorComandas& v, std::vector<const TItemComanda*>& r) {
  for (int i = 0; i < v.Numero(); i++) {
    if (!v.Existe(i)) continue;
    r.push_back(&v[i]);
    if (v[i].submenu) Entradas(*v[i].submenu, r);
  }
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

TVectorComandas* TFrame_Opciones_Teclas::GetVecComandasPos(const wxTreeItemId& nodo, int& pos, bool dentro) {
  pos = -1;
  if (!botones || !nodo.IsOk() || nodo == botones->GetRootItem()) return nullptr;
  auto* d = static_cast<TNodoItem*>(botones->GetItemData(nodo));
  if (!d || !d->item) return nullptr;
  TVectorComandas* v = &editado;
  const wxTreeItemId padre = botones->GetItemParent(nodo);
  if (padre.IsOk() && padre != botones->GetRootItem()) {
    auto* dp = static_cast<TNodoItem*>(botones->GetItemData(padre));
    v = dp && dp->item ? dp->item->submenu : nullptr;
  }
  if (!v) return nullptr;
  for (int i = 0; i < v->Numero(); i++) {
    if (!v->Existe(i) || &(*v)[i] != d->item) continue;
    TItemComanda& it = (*v)[i];
    if (dentro && it.comanda == -1 && !it.submenu) it.submenu = new TVectorComandas;
    if (dentro && it.submenu) {
      pos = 0;
      return it.submenu;
    }
    pos = i;
    return v;
  }
  return nullptr;
}

void TFrame_Opciones_Teclas::SetModificado() {
  modificado = true;
  TVectorComandas* v = Vector();
  // Handheld and device vectors rebuild nothing on the desktop.
  if (v && v->objetivo == 0) cambiado = true;
}

bool TFrame_Opciones_Teclas::Selecciona_Item(int comanda, int pos, TVectorComandas* vector) {
  comanda_arrastrada = 0;
  if (comanda < 1 || !Vector()) return false;
  TVectorComandas* destino = vector ? vector : &editado;
  static const int repetibles[] = {TVectorComandas::SEPARADOR, 215, 554, 556, 566, 576};
  const bool repite = tipo == 20 || std::find(std::begin(repetibles), std::end(repetibles), comanda) != std::end(repetibles);
  if (!repite && destino->Busca(comanda) >= 0) {
    Application_MessageBox("This command was already selected.", Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 16);
    return false;
  }
  auto* item = new TItemComanda(comanda);
  if (Es_Mapa_Teclas()) {
    TForm_Seleccionar_Tecla& f = Form_Seleccionar_Tecla_Crea();
    f.usadas.clear();
    std::vector<const TItemComanda*> todas;
    Entradas(*destino, todas);
    for (const TItemComanda* e : todas)
      if (e->tecla) f.usadas.push_back(e->tecla);
    DString nombre;
    NomComanda(comanda, nombre, nullptr);
    if (!f.Ejecuta(nombre.c_str(), &item->tecla, Vector()->objetivo, tipo == 20)) {
      delete item;
      return false;
    }
  }
  if (comanda == Command_MovingMap_Crear_Marca_Seleccionable) {
    TStringNomFitx nombre;
    if (!Get_Nombre_Archivo((ETipoArchivo)3, nombre, GNA_ABRIR, nullptr) || !nombre.strlen()) {
      delete item;
      return false;
    }
    nombre.Elimina_Ultima_Extension();
    item->parametro = nombre.c_str();
  }
  destino->Anyade(*item, pos < 0 || pos >= destino->Numero() ? -1 : pos);
  SetModificado();
  Actu_Vector();
  Selecciona(item);
  return true;
}

bool TFrame_Opciones_Teclas::Anyade_Seleccionado() {
  const int c = comanda_arrastrada > 0 ? comanda_arrastrada : Comanda_Seleccionada();
  if (c < 1) return false;
  int pos = -1;
  TVectorComandas* v = botones ? GetVecComandasPos(botones->GetSelection(), pos, true) : nullptr;
  return Selecciona_Item(c, v ? pos : -1, v);
}

bool TFrame_Opciones_Teclas::Quita_Seleccionado() {
  int i = -1;
  TVectorComandas* v = botones ? GetVecComandasPos(botones->GetSelection(), i, false) : nullptr;
  if (!v || i < 0) return false;
  v->Elimina(i);
  SetModificado();
  const TItemComanda* sel = nullptr;
  if (v->Existe(i))
    sel = &(*v)[i];
  else if (i > 0 && v->Existe(i - 1))
    sel = &(*v)[i - 1];
  Actu_Vector();
  Selecciona(sel);
  return true;
}

bool TFrame_Opciones_Teclas::Mueve_Nodo(const wxTreeItemId& origen, const wxTreeItemId& destino) {
  if (!botones || !origen.IsOk()) return false;
  int desde = -1;
  TVectorComandas* de = GetVecComandasPos(origen, desde, false);
  if (!de) return false;
  // Into itself would make the entry its own child.
  for (wxTreeItemId n = destino; n.IsOk(); n = botones->GetItemParent(n))
    if (n == origen) return false;
  TItemComanda* item = &(*de)[desde];
  int pos = -1;
  TVectorComandas* a = GetVecComandasPos(destino, pos, true);
  if (!a) {
    a = &editado;
    pos = -1;
  }
  de->EliminaP_sinDelete(item);
  if (a == de && pos > desde) pos--;
  a->Anyade(*item, pos < 0 || pos >= a->Numero() ? -1 : pos);
  SetModificado();
  Actu_Vector();
  Selecciona(item);
  return true;
}

bool TFrame_Opciones_Teclas::Cambia_Tecla() {
  TItemComanda* item = GetSelectedItem();
  if (!Es_Mapa_Teclas() || !item || !Vector()) return false;
  TForm_Seleccionar_Tecla& f = Form_Seleccionar_Tecla_Crea();
  f.usadas.clear();
  std::vector<const TItemComanda*> todas;
  Entradas(editado, todas);
  // The entry's own key is no conflict.
  for (const TItemComanda* e : todas)
    if (e != item && e->tecla) f.usadas.push_back(e->tecla);
  int tecla = item->tecla;
  if (!f.Ejecuta(item->Nombre().c_str(), &tecla, Vector()->objetivo, tipo == 20)) return false;
  item->tecla = tecla;
  SetModificado();
  Actu_Vector();
  Selecciona(item);
  return true;
}

void TFrame_Opciones_Teclas::Arrastre_Suelto(wxTreeEvent& e, bool desde_oferta) {
  const wxPoint raton = wxGetMousePosition();
  auto dentro_de = [&](wxWindow* w) { return w && w->GetScreenRect().Contains(raton); };
  if (desde_oferta) {
    if (comanda_arrastrada <= 0 || !dentro_de(botones)) return;
    int flags = 0;
    const wxTreeItemId n = botones->HitTest(botones->ScreenToClient(raton), flags);
    int pos = -1;
    TVectorComandas* v = GetVecComandasPos(n, pos, true);
    Selecciona_Item(comanda_arrastrada, v ? pos : -1, v);
    return;
  }
  const wxTreeItemId origen = Nodo_De(arrastrado);
  arrastrado = nullptr;
  if (!origen.IsOk()) return;
  if (dentro_de(disponibles)) {
    botones->SelectItem(origen);
    Quita_Seleccionado();
  } else {
    Mueve_Nodo(origen, e.GetItem());
  }
}

void TFrame_Opciones_Teclas::Lee() {
  TVectorComandas* v = Vector();
  if (!v || !modificado) return;
  v->Vacia();
  v->Anyade_Vector_Copia(editado);
  v->modificado = true;
  // A vector never read from its files has no folder yet.
  v->Situa_En_Carpeta();
  if (v->Guarda()) v->modificado = false;
  modificado = false;
}

bool TFrame_Opciones_Teclas::Guarda() {
  TVectorComandas* v = Vector();
  if (!v) return false;
  modificado = true;
  Lee();
  return !v->modificado;
}

bool TFrame_Opciones_Teclas::Restaura_Defecto(DString& error) {
  TVectorComandas* v = Vector();
  if (!v || !v->LoadDefault(error)) return false;
  Copia_Del_Vector();
  modificado = false;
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
