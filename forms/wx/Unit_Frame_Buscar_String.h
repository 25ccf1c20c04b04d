#pragma once
// The search bar of a list: a text, a filter switch and the steps to the previous and next
// match. It searches nothing itself: its owner's callbacks do, and answer how many rows match.
#include <vector>

#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TCheckListBox;
class TCheckBox;
class TEdit;
class TLabel;

class TFrame_Buscar_String : public TFrame {
 public:
  typedef void (*TFnTexto)(void* datos, const DString& texto, int& numero, int& encontrado, bool filtrar,
                           long long columnas);
  typedef void (*TFnSiguiente)(void* datos, int paso, int& n);
  typedef void (*TFnCerrar)(void* datos);

  explicit TFrame_Buscar_String(wxWindow* padre);
  void DeclareControls() override;

  void Init(const DString& titulo, const std::vector<DString>& columnas);
  // Runs the search again with the bar's text and switches.
  void Busca();
  void Siguiente(int paso);
  // Bit i for each ticked column i (i mod 64: only the first 64 are told apart).
  long long LeeMaskCampos() const;
  // Next while a later match exists, Previous while an earlier one does.
  void EnableButtons();

  void EditTextoChange(TvclObject*) { Busca(); }
  void CheckBoxFiltrarClick(TvclObject*) { Busca(); }
  void ButtonAnteriorClick(TvclObject*) { Siguiente(-1); }
  void ButtonSiguienteClick(TvclObject*) { Siguiente(1); }
  void ButtonCerrarClick(TvclObject*);

  void* datos = nullptr;
  TFnTexto fn_texto = nullptr;
  TFnSiguiente fn_siguiente = nullptr;
  TFnCerrar fn_cerrar = nullptr;
  int alineacion = 5;       // client
  long long columnas = 0;   // without a column list: 0, every column
  int numero = 0;           // matching rows
  int actual = 0;           // the match shown, from 1

  TLabel* LabelTitulo = nullptr;
  TEdit* EditTexto = nullptr;
  TCheckBox* CheckBoxFiltrar = nullptr;
  TButton* ButtonAnterior = nullptr;
  TButton* ButtonSiguiente = nullptr;
  TLabel* LabelEncontrados = nullptr;
  TButton* ButtonCerrar = nullptr;
  TCheckListBox* CheckListBoxCampos = nullptr;

 private:
  void Actu_Contador();
  // What the host's search gets: 0 (every column) when every column is ticked.
  long long Mascara_Busqueda() const;
};
