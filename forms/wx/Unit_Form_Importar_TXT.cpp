#include "forms/wx/Unit_Form_Importar_TXT.h"

#include <cstdio>
#include <string>

#include "MotorVarno/documento/importador_datos.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {

wxString Wx(const char* s) { return wxString::FromUTF8(s ? s : ""); }

DString Nombre(TEnumCampo c) {
  if (c == TSchemaImportDataGPS::CAMPO_SALTAR) return DString("-");
  DString t;
  Nombre_Campo(c, t);
  if (!t.strlen()) t << c;
  return t;
}

// The first line that is not empty; enough for the preview, so only the head is read.
DString Primera_Linea(const TStringNomFitx& fichero) {
  DString linea;
  std::FILE* f = std::fopen(fichero.c_str(), "rb");
  if (!f) return linea;
  char buf[4096];
  const size_t n = std::fread(buf, 1, sizeof(buf), f);
  std::fclose(f);
  std::string s(buf, n);
  size_t i = s.find_first_not_of("\r\n");
  if (i == std::string::npos) return linea;
  size_t j = s.find_first_of("\r\n", i);
  linea = s.substr(i, j == std::string::npos ? std::string::npos : j - i).c_str();
  return linea;
}

}  // namespace

TForm_Importar_TXT::TForm_Importar_TXT() : TForm(nullptr) { Create_wx(); }

void TForm_Importar_TXT::DeclareControls() {
  EditSeparador1 = Control<TEdit>("EditSeparador1");
  EditSeparador2 = Control<TEdit>("EditSeparador2");
  ListColumnas = Control<TListBox>("ListColumnas");
  ComboCampo = Control<TComboBox>("ComboCampo");
  LabelLinea = Control<TLabel>("LabelLinea");
  if (EditSeparador1) EditSeparador1->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Actualiza_Columnas(); });
  if (EditSeparador2) EditSeparador2->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Actualiza_Columnas(); });
  if (ListColumnas)
    ListColumnas->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
      const int i = ListColumnas->GetSelection();
      if (!ComboCampo || i < 0 || i >= (int)asignados.size()) return;
      for (int k = 0; k < ofrecidos.Numero(); k++)
        if (ofrecidos[ofrecidos.Origen() + k].campo == asignados[i]) ComboCampo->SetSelection(k);
    });
  if (ComboCampo)
    ComboCampo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
      if (ListColumnas) Asigna_Campo(ListColumnas->GetSelection(), ComboCampo->GetSelection());
    });
}

void TForm_Importar_TXT::Actualiza_Columnas() {
  Vector<DString> palabras;
  const DString s1 = EditSeparador1 ? DString(EditSeparador1->GetValue().utf8_str().data()) : DString(",");
  const DString s2 = EditSeparador2 ? DString(EditSeparador2->GetValue().utf8_str().data()) : DString();
  ImportTxtWpt::Separa_en_Palabras_Import(primera_linea, palabras, s1.c_str(), s2.c_str());
  while ((int)asignados.size() < palabras.Numero()) asignados.push_back(TSchemaImportDataGPS::CAMPO_SALTAR);
  if (!ListColumnas) return;
  const int sel = ListColumnas->GetSelection();
  ListColumnas->Clear();
  for (int i = 0; i < palabras.Numero(); i++) {
    DString t;
    t << (i + 1) << ": " << palabras[palabras.Origen() + i] << "  ->  " << Nombre(asignados[i]);
    ListColumnas->Append(Wx(t.c_str()));
  }
  if (sel >= 0 && sel < (int)ListColumnas->GetCount()) ListColumnas->SetSelection(sel);
}

void TForm_Importar_TXT::Asigna_Campo(int columna, int k) {
  if (columna < 0 || k < 0 || k >= ofrecidos.Numero()) return;
  while ((int)asignados.size() <= columna) asignados.push_back(TSchemaImportDataGPS::CAMPO_SALTAR);
  asignados[columna] = ofrecidos[ofrecidos.Origen() + k].campo;
  Actualiza_Columnas();
}

bool TForm_Importar_TXT::Ejecuta(const char* titulo, const TStringNomFitx& fichero, const TCampos& campos,
                                 TSchemaImportDataGPS& schema) {
  SetTitle(Wx(titulo));
  ofrecidos = campos;
  primera_linea = Primera_Linea(fichero);
  if (LabelLinea) LabelLinea->SetLabel(Wx(primera_linea.c_str()));
  asignados.clear();
  for (int i = 0; i < schema.campos.Numero(); i++)
    asignados.push_back(schema.campos.Existe(schema.campos.Origen() + i) ? schema.campos[schema.campos.Origen() + i].campo
                                                                      : TSchemaImportDataGPS::CAMPO_SALTAR);
  if (ComboCampo) {
    ComboCampo->Clear();
    for (int k = 0; k < campos.Numero(); k++) ComboCampo->Append(Wx(Nombre(campos[campos.Origen() + k].campo).c_str()));
  }
  if (EditSeparador1) EditSeparador1->ChangeValue(Wx(schema.separador1.strlen() ? schema.separador1.c_str() : ","));
  if (EditSeparador2) EditSeparador2->ChangeValue(Wx(schema.separador2.c_str()));
  Actualiza_Columnas();
  ModalResult = 0;
  if (ShowModal() != 1) return false;
  schema.separador1 = EditSeparador1 ? EditSeparador1->GetValue().utf8_str().data() : ",";
  schema.separador2 = EditSeparador2 ? EditSeparador2->GetValue().utf8_str().data() : "";
  schema.campos.Vacia();
  for (int i = 0; i < (int)asignados.size(); i++) schema.campos.Anyade(asignados[i]);
  return true;
}

TForm_Importar_TXT& Form_Importar_TXT() {
  static TForm_Importar_TXT* f = new TForm_Importar_TXT;
  return *f;
}

bool Dialogo_Importar_TXT_Form(const char* titulo, const TStringNomFitx& fichero, const TCampos& campos,
                               TSchemaImportDataGPS& schema) {
  return Form_Importar_TXT().Ejecuta(titulo, fichero, campos, schema);
}
