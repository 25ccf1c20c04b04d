#pragma once
// The command editor of one kind of command vector (menu, tool bar, key map, pop-up): the
// commands its kind offers under "All Commands" (narrowed by the filter text) beside the
// vector's items. The user adds, removes, saves, restores the default or saves it as the
// default; the program's vector takes the edited items when the editor is read (Lee).
#include "MotorVarno/comandas/vector_comandas.h"
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TEdit;
class TPanel;
class wxGenericTreeCtrl;
class wxListBox;

class TFrame_Opciones_Teclas : public TFrame {
 public:
  // cambiado is set when the vector was edited; it must outlive the frame.
  TFrame_Opciones_Teclas(wxWindow* padre, int tipo, bool& cambiado, int);
  ~TFrame_Opciones_Teclas() override;
  void DeclareControls() override;

  void Activate();
  // The caption: the name of the vector's kind.
  void GetNom(DString& nombre) const;
  // The program's vector takes the edited items (when something was edited).
  void Lee();

  // The offer of the kind under "All Commands", only names holding the filter text when it
  // is not empty.
  void Actu_Disponibles();
  void Actu_Vector();
  // The command chosen in the offer goes in after the chosen item (at the end without one).
  bool Anyade_Seleccionado();
  bool Quita_Seleccionado();
  // The edited items to the vector and the vector to its command file.
  bool Guarda();
  // The vector from its default file (the user's file set aside).
  bool Restaura_Defecto(DString& error);
  bool Guarda_Como_Defecto();

  void EditFiltroChange(TvclObject*) { Actu_Disponibles(); }
  void ButtonAnyadirClick(TvclObject*) { Anyade_Seleccionado(); }
  void ButtonQuitarClick(TvclObject*) { Quita_Seleccionado(); }
  void ButtonGuardarClick(TvclObject*) { Guarda(); }
  void ButtonDefectoClick(TvclObject*);
  void ButtonGuardarDefectoClick(TvclObject*) { Guarda_Como_Defecto(); }

  wxGenericTreeCtrl* Disponibles() const { return disponibles; }
  wxListBox* Lista() const { return lista; }
  TEdit* Filtro() const { return EditFiltro; }
  const TVectorComandas& Editado() const { return editado; }
  // The command chosen in the offer, -1 for the "All Commands" node or none.
  int Comanda_Seleccionada() const;
  // Chooses the offer node of a command; false when it is not listed.
  bool Selecciona_Disponible(int comanda);

 private:
  TVectorComandas* Vector() const { return GetVectorComandas_porTipo(tipo); }
  void Copia_Del_Vector();

  int tipo;
  bool& cambiado;
  TVectorComandas editado;
  TEdit* EditFiltro = nullptr;
  TPanel* PanelDisponibles = nullptr;
  TPanel* PanelVector = nullptr;
  TButton* ButtonGuardarDefecto = nullptr;
  wxGenericTreeCtrl* disponibles = nullptr;
  wxListBox* lista = nullptr;
};

// The editor of a vector kind in a modal window titled with its name; true when the vector
// changed.
bool Ejecuta_Editor_Comandas(int tipo);
