#pragma once
// The projection dialog: the projection kind of the program's list and, when asked for, the
// datum of the datum table.
#include <wx/dialog.h>

class TProyeccion;
class wxChoice;

class TForm_Proyeccion : public wxDialog {
 public:
  explicit TForm_Proyeccion(wxWindow* padre = nullptr);

  // Edits proyeccion in place (and *datum, an index of the datum table, when not null).
  // True when accepted; on cancel nothing changes.
  bool Ejecuta(TProyeccion& proyeccion, int* datum);

  wxChoice* ChoiceProyeccion() const { return choice_proyeccion; }
  wxChoice* ChoiceDatum() const { return choice_datum; }

 private:
  wxChoice* choice_proyeccion;
  wxChoice* choice_datum;
};

// The save-as projection question of the open and save service, over a dialog of its own.
bool Pregunta_Proyeccion_Form(TProyeccion& proyeccion, int& datum);
