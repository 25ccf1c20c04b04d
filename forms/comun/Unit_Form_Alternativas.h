#pragma once
// The road-alternatives window: the roads that leave the end of a drawn track, by name and
// length. Choosing one hands it to the viewer, which grows the track along it.
#include <wx/dialog.h>

#include "ModulosComunes/texto/DGstring.h"

class TAlternativasRuta;
class TVisor_Varnoxis;
class wxCommandEvent;
class wxListBox;

// The list line of alternative i: its road's name (or "Road" and its number) and length.
DString Texto_Alternativa(TAlternativasRuta& a, int i);

class TForm_Alternativas : public wxDialog {
 public:
  explicit TForm_Alternativas(wxWindow* padre);
  // Its parent may take it along: the run's window is then made again on next use.
  ~TForm_Alternativas() override;

  // The list follows the alternatives (todo: rebuilt); shown while there are any.
  void Actualiza(TVisor_Varnoxis& visor, TAlternativasRuta* alternativas, bool todo);
  // What a choice in the list does.
  void Elige(int n);
  wxListBox* Lista() const { return lista; }

 private:
  void OnLista(wxCommandEvent& e);
  wxListBox* lista;
  TVisor_Varnoxis* visor = nullptr;  // not owned
};

// The viewer's hook: one window for the run, made on first use.
void Actu_Form_Alternativas(TVisor_Varnoxis& visor, TAlternativasRuta* alternativas, bool todo);
// The window of the run, null before the first use.
TForm_Alternativas* Form_Alternativas();
// Destroys the run's window, when there is one (the next use makes a new one).
void Cierra_Form_Alternativas();
