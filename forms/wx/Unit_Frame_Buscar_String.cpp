#include "forms/wx/Unit_Frame_Buscar_String.h"

#include <cstdio>

#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TFrame_Buscar_String::TFrame_Buscar_String(wxWindow* padre) : TFrame(nullptr) {
  scale = 0;
  Create_WX(padre);
}

void TFrame_Buscar_String::DeclareControls() {
  LabelTitulo = Control<TLabel>("LabelTitulo");
  EditTexto = Control<TEdit>("EditTexto");
  CheckBoxFiltrar = Control<TCheckBox>("CheckBoxFiltrar");
  ButtonAnterior = Control<TButton>("ButtonAnterior");
  ButtonSiguiente = Control<TButton>("ButtonSiguiente");
  LabelEncontrados = Control<TLabel>("LabelEncontrados");
  ButtonCerrar = Control<TButton>("ButtonCerrar");
  CheckListBoxCampos = Control<TCheckListBox>("CheckListBoxCampos");
  DECLARA_EVENTO_VCL(TFrame_Buscar_String, EditTextoChange);
  DECLARA_EVENTO_VCL(TFrame_Buscar_String, CheckBoxFiltrarClick);
  DECLARA_EVENTO_VCL(TFrame_Buscar_String, ButtonAnteriorClick);
  DECLARA_EVENTO_VCL(TFrame_Buscar_String, ButtonSiguienteClick);
  DECLARA_EVENTO_VCL(TFrame_Buscar_String, ButtonCerrarClick);
}

void TFrame_Buscar_String::Init(const DString& titulo, const std::vector<DString>& nombres) {
  if (LabelTitulo) LabelTitulo->SetLabel(wxString::FromUTF8(titulo.c_str()));
  // The column names become the tooltip: the search looks in every column.
  wxString ayuda;
  for (const DString& n : nombres) {
    if (!ayuda.empty()) ayuda += ", ";
    ayuda += wxString::FromUTF8(n.c_str());
  }
  if (EditTexto) {
    EditTexto->SetToolTip(ayuda);
    EditTexto->ChangeValue(wxString());
  }
  // The columns searched, every one ticked; a change takes effect with the next search.
  if (CheckListBoxCampos) {
    CheckListBoxCampos->Clear();
    for (const DString& n : nombres)
      if (n.strlen()) CheckListBoxCampos->Check(CheckListBoxCampos->Append(wxString::FromUTF8(n.c_str())), true);
  }
  numero = actual = 0;
  Actu_Contador();
  EnableButtons();
}

void TFrame_Buscar_String::EnableButtons() {
  if (ButtonSiguiente) ButtonSiguiente->Enable(numero >= 2 && actual < numero);
  if (ButtonAnterior) ButtonAnterior->Enable(numero >= 1 && actual >= 2);
}

void TFrame_Buscar_String::Busca() {
  if (!fn_texto) return;
  const DString texto(EditTexto ? EditTexto->GetValue().utf8_str().data() : "");
  int encontrado = 0;
  fn_texto(datos, texto, numero, encontrado, CheckBoxFiltrar && CheckBoxFiltrar->GetValue(),
           Mascara_Busqueda());
  actual = encontrado ? 1 : 0;
  Actu_Contador();
  EnableButtons();
}

long long TFrame_Buscar_String::Mascara_Busqueda() const {
  if (!CheckListBoxCampos || !CheckListBoxCampos->GetCount()) return columnas;
  // Every column ticked is every column, past the 64 the mask tells apart too.
  for (unsigned i = 0; i < CheckListBoxCampos->GetCount(); i++)
    if (!CheckListBoxCampos->IsChecked(i)) return LeeMaskCampos();
  return 0;
}

long long TFrame_Buscar_String::LeeMaskCampos() const {
  unsigned long long m = 0;
  if (CheckListBoxCampos)
    for (unsigned i = 0; i < CheckListBoxCampos->GetCount(); i++)
      if (CheckListBoxCampos->IsChecked(i)) m |= 1ull << (i % 64);
  return (long long)m;
}

void TFrame_Buscar_String::Siguiente(int paso) {
  if (!fn_siguiente || numero <= 0) return;
  fn_siguiente(datos, paso, actual);
  Actu_Contador();
  EnableButtons();
}

void TFrame_Buscar_String::ButtonCerrarClick(TvclObject*) {
  if (fn_cerrar) fn_cerrar(datos);
}

void TFrame_Buscar_String::Actu_Contador() {
  if (!LabelEncontrados) return;
  char t[32] = "";
  if (numero > 0) std::snprintf(t, sizeof t, "%d/%d", actual, numero);
  LabelEncontrados->SetLabel(t);
}
