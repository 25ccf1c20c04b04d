#pragma once
// The road-alternatives window: the roads that leave the junction at the end of a drawn track,
// by name and length, beside the map. A click highlights one on the map, a double click hands
// it to the viewer, which grows the track along it.
#include "ModulosComunes/texto/DGstring.h"
#include "forms/wx/wx_vcl_Form.h"

class TAlternativasRuta;
class TListBox;
class TVisor_Varnoxis;

// The list line of alternative i: its road's name (or "Road" and its number) and length.
DString Texto_Alternativa(TAlternativasRuta& a, int i);

class TForm_Alternativas_Ruta : public TForm {
 public:
  explicit TForm_Alternativas_Ruta(TControl* padre = nullptr);
  ~TForm_Alternativas_Ruta() override;
  void DeclareControls() override;

  // Keeps both; llenar: the list is made again from the alternatives and the window shown.
  // The list's current entry follows the alternatives' current choice when it has one.
  void Activa(TAlternativasRuta& alternativas, bool llenar, TVisor_Varnoxis* visor);
  void ListBoxAlternativasClick(TvclObject*);
  void ListBoxAlternativasDblClick(TvclObject*);
  // What a double click on entry n does.
  void Elige(int n);
  TListBox* Lista() const { return ListBoxAlternativas; }

 private:
  TListBox* ListBoxAlternativas = nullptr;
  TAlternativasRuta* alternativas = nullptr;  // the viewer's
  TVisor_Varnoxis* visor = nullptr;           // not owned
};

// The viewer's hook: one window for the run, made on first need; with no alternatives left
// it hides (it may be the window whose double click got here).
void Actu_Form_Alternativas_Ruta(TVisor_Varnoxis& visor, TAlternativasRuta* alternativas, bool todo);
// The window of the run, null before the first use.
TForm_Alternativas_Ruta* Form_Alternativas_Ruta();
// Destroys the run's window, when there is one (the next use makes a new one).
void Cierra_Form_Alternativas_Ruta();
