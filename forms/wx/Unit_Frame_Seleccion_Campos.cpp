/*
 * Runs a two-list chooser in which the entries themselves are the working state: each one carries
 * its field number in its data pointer. Activa has to come first, as it stores the caller's lists
 * and fills both sides. The buttons then add, drop or swap entries on the chosen side, and Lee
 * turns that side's order into the edited list. Record i of an icon list and line i of its list
 * box must stay the same field, since selections are read by line and fields by record.
 */
#include "forms/wx/Unit_Frame_Seleccion_Campos.h"

#include <cstdint>
#include <set>
#include <vector>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
// The field number is the pointer value itself, so an entry owns no memory and the pointer must
// not be dereferenced. Campo_Dato is the inverse.
void* Dato_Campo(TEnumCampo c) { return reinterpret_cast<void*>(static_cast<intptr_t>(c)); }
TEnumCampo Campo_Dato(const TItemListBoxIconos& it) {
  return static_cast<TEnumCampo>(reinterpret_cast<intptr_t>(it.datos));
}

// One entry per field: a list naming a field twice would show two lines of the same values.
void Llena_Lista_Campos(TListBoxIconos& l, const TCampos& campos) {
  l.Vacia();
  std::set<int> puestos;
  for (int i = 0; i < campos.Numero(); i++) {
    if (!campos.Existe(i) || !puestos.insert(campos[i].campo).second) continue;
    DString nombre;
    Nombre_Campo_Ex(campos[i].campo, nombre);
    l.Anyade_Imagen(-1, nombre, IDicon_Campo(campos[i].campo), Dato_Campo(campos[i].campo));
  }
}

// The current entry of a list that takes several: the first one selected, -1 for none.
int Actual(wxListBox* l) {
  if (!l) return -1;
  wxArrayInt s;
  return l->GetSelections(s) > 0 ? s[0] : -1;
}

std::vector<int> Campos_De(const TListBoxIconos& l) {
  std::vector<int> v;
  for (int i = 0; i < l.items.Numero(); i++)
    if (l.items.Existe(i)) v.push_back(Campo_Dato(l.items[i]));
  return v;
}
}  // namespace

TFrame_Seleccion_Campos::TFrame_Seleccion_Campos(TControl* padre) : TFrame(padre) { scale = 0; }

void TFrame_Seleccion_Campos::DeclareControls() {
  ListBoxCamposDisp = Control<TListBox>("ListBoxCamposDisp");
  ListBoxCampos = Control<TListBox>("ListBoxCampos");
  BotSeleccionar = Control<TButton>("BotSeleccionar");
  BotonDeseleccionar = Control<TButton>("BotonDeseleccionar");
  BotArriba = Control<TButton>("BotArriba");
  BotAbajo2 = Control<TButton>("BotAbajo2");
  LabelDisponibles = Control<TLabel>("LabelDisponibles");
  LabelSeleccionados = Control<TLabel>("LabelSeleccionados");
  Panel1 = Control<TPanel>("Panel1");
  Panel2 = Control<TPanel>("Panel2");
  DECLARA_EVENTO_VCL(TFrame_Seleccion_Campos, BotonDeseleccionarClick);
  DECLARA_EVENTO_VCL(TFrame_Seleccion_Campos, BotSeleccionarClick);
  DECLARA_EVENTO_VCL(TFrame_Seleccion_Campos, BotArribaClick);
  DECLARA_EVENTO_VCL(TFrame_Seleccion_Campos, BotAbajo2Click);
  DECLARA_EVENTO_VCL(TFrame_Seleccion_Campos, ListBoxCamposClick);
  DECLARA_EVENTO_VCL(TFrame_Seleccion_Campos, FrameResize);
}

void TFrame_Seleccion_Campos::Activa(TCampos& e, const TCampos& d, bool comprobar, bool permitida) {
  // The field icons of the resources are empty here: the lists show texts only.
  iconos_disp.Init(ListBoxCamposDisp, nullptr);
  iconos_elegidos.Init(ListBoxCampos, nullptr);
  // The addresses are kept, not copies, so the edited list must still exist when Lee runs.
  editada = &e;
  disponibles = &d;
  comprobar_vacia = comprobar;
  vacia_permitida = permitida;
  Llena_Lista_Campos(iconos_disp, d);
  Llena_Lista_Campos(iconos_elegidos, e);
  if (LabelSeleccionados) LabelSeleccionados->Caption = Texto_Idioma("Vuelos", 44, "Chosen fields");
  if (LabelDisponibles) LabelDisponibles->Caption = Texto_Idioma("Vuelos", 7, "Available fields");
}

void TFrame_Seleccion_Campos::Selecciona_Items(int posicion) {
  if (!ListBoxCamposDisp) return;
  std::vector<int> ya = Campos_De(iconos_elegidos);
  // Taken once before the loop. That is enough, because the available list was filled without
  // repeats and so cannot offer the same field twice in one pass.
  const std::set<int> puestos(ya.begin(), ya.end());
  for (int i = 0; i < iconos_disp.items.Numero(); i++) {
    if (!iconos_disp.items.Existe(i) || !ListBoxCamposDisp->Selected[i]) continue;
    const TEnumCampo c = Campo_Dato(iconos_disp.items[i]);
    if (puestos.count(c)) continue;
    iconos_elegidos.Anyade_Imagen(posicion, iconos_disp.items[i].texto, IDicon_Campo(c), Dato_Campo(c));
    // Without this step several fields would go in reversed: inserting A and B at 2 must put A at
    // 2 and B at 3.
    if (posicion >= 0) posicion++;
  }
}

void TFrame_Seleccion_Campos::Invierte(int i, int j) {
  const int n = iconos_elegidos.items.Numero();
  // An index outside the list, or a swap of an entry with itself, does nothing.
  if (!ListBoxCampos || i < 0 || j < 0 || i >= n || j >= n || i == j) return;
  iconos_elegidos.Intercambia(i, j);
  // The records moved; the list's own lines follow them.
  ListBoxCampos->SetString((unsigned)i, wxString(iconos_elegidos.items[i].texto));
  ListBoxCampos->SetString((unsigned)j, wxString(iconos_elegidos.items[j].texto));
  // In a list of multiple selection, selecting a line leaves the others selected. Clearing first
  // makes j the one Actual finds, so pressing a move button again carries the same field on.
  ListBoxCampos->DeselectAll();
  ListBoxCampos->SetSelection(j);
  ListBoxCampos->Refresh();
}

void TFrame_Seleccion_Campos::BotonDeseleccionarClick(TvclObject*) {
  if (!ListBoxCampos) return;
  // Goes from the end because a removal shifts the entries after it: with 1 and 2 selected,
  // removing 1 first would turn 2 into 1 and skip it.
  for (int i = iconos_elegidos.items.Numero() - 1; i >= 0; i--)
    if (ListBoxCampos->Selected[i]) iconos_elegidos.Elimina(i);
}

void TFrame_Seleccion_Campos::BotArribaClick(TvclObject*) {
  const int c = Actual(ListBoxCampos);
  // Covers both the first line, 0, and no selection, -1.
  if (c > 0) Invierte(c, c - 1);
}

void TFrame_Seleccion_Campos::BotAbajo2Click(TvclObject*) {
  const int c = Actual(ListBoxCampos), n = iconos_elegidos.items.Numero();
  if (c >= 0 && c < n - 1) Invierte(c, c + 1);
}

void TFrame_Seleccion_Campos::FrameResize(TvclObject*) {
  if (Panel1) Panel1->SetSize(GetClientSize().x / 2, -1);
}

std::vector<int> TFrame_Seleccion_Campos::Campos_Disponibles() const { return Campos_De(iconos_disp); }
std::vector<int> TFrame_Seleccion_Campos::Campos_Elegidos() const { return Campos_De(iconos_elegidos); }

bool TFrame_Seleccion_Campos::Lee() {
  if (!editada) return false;
  const std::vector<int> elegidos = Campos_Elegidos();
  if (elegidos.empty()) {
    if (comprobar_vacia && !vacia_permitida) return false;
    editada->Vacia(true);
    return true;
  }
  // Entries of fields kept are moved, not copied, so they keep width, caption and the rest.
  std::vector<TDatosCampo*> orden;
  // With 5, 9, 12 edited and 9, 20, 5 chosen, orden becomes the record of 9, null, the record of
  // 5. Field 12 stays behind for Vacia, and 20 is created in the second loop.
  for (int c : elegidos) {
    if (c < 0) continue;
    const int k = editada->Busca(c);
    TDatosCampo* p = nullptr;
    if (k >= 0) {
      p = &(*editada)[k];
      editada->EliminaP_sinDelete(p);
    }
    orden.push_back(p);
  }
  // Must follow the loop above: the kept records are out of the list by now, and emptying it
  // earlier would take them too.
  editada->Vacia(true);  // what is no longer chosen
  size_t i = 0;
  for (int c : elegidos) {
    // The same skip as in the first loop, so that i stays on the slot of c.
    if (c < 0) continue;
    if (orden[i])
      editada->VectorP<TDatosCampo>::Anyade(*orden[i]);
    else
      editada->Anyade(c);
    i++;
  }
  return true;
}
