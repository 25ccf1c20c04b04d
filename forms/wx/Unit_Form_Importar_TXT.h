#pragma once
// The text-import dialog: the separators and the data field of every column, shown over the
// first line of the file. The caller imports; the dialog only fills the schema.
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/elementos/campos.h"
#include "forms/wx/wx_vcl_Form.h"

class TComboBox;
class TEdit;
class TLabel;
class TListBox;
class TSchemaImportDataGPS;

class TForm_Importar_TXT : public TForm {
 public:
  TForm_Importar_TXT();
  void DeclareControls() override;

  // campos: the fields a column may take, in the list's order. The schema's separators and
  // columns are the proposal; true on OK with them filled in.
  bool Ejecuta(const char* titulo, const TStringNomFitx& fichero, const TCampos& campos,
               TSchemaImportDataGPS& schema);

  // The columns of the first line under the separators in the edits, with their fields.
  void Actualiza_Columnas();
  // Column i takes the offered field of index k (-1 of the list: skipped).
  void Asigna_Campo(int columna, int k);

  TEdit* EditSeparador1 = nullptr;
  TEdit* EditSeparador2 = nullptr;
  TListBox* ListColumnas = nullptr;
  TComboBox* ComboCampo = nullptr;
  TLabel* LabelLinea = nullptr;

  DString primera_linea;
  TCampos ofrecidos;
  std::vector<TEnumCampo> asignados;  // one a column of the first line
};

// The one instance of the run, made on first use (main thread).
TForm_Importar_TXT& Form_Importar_TXT();
// The engine's import question over the dialog.
bool Dialogo_Importar_TXT_Form(const char* titulo, const TStringNomFitx& fichero, const TCampos& campos,
                               TSchemaImportDataGPS& schema);
