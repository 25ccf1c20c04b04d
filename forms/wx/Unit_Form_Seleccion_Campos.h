#pragma once
// The field selection dialog: the available fields beside the chosen ones, whose order is the
// view's. Shared by the status bar, the data bar, the hints and the list columns, made once.
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TCampos;
class TFrame_Seleccion_Campos;
class TPanel;

class TForm_Seleccion_Campos : public TForm {
 public:
  explicit TForm_Seleccion_Campos(TControl* padre = nullptr);
  void DeclareControls() override;
  int ShowModal() override { return TForm::ShowModal(); }

  // Edits actual in place from the fields of disponibles, only through OK. comprobar_vacia
  // with vacia_permitida off: OK with nothing chosen keeps the dialog open. True on OK.
  bool Ejecuta(TCampos& actual, const TCampos& disponibles, bool comprobar_vacia, bool vacia_permitida);

  // The lists stored in the settings; true when the user accepted. The bars refuse an empty
  // choice and open an empty stored list as field 3; the hints and the lists may be empty.
  bool Ejecuta_Barra_Status1();
  bool Ejecuta_Hint_Vuelos();
  bool Ejecuta_Hint_Mapas();
  bool Ejecuta_Barra_MovingMap();
  // The moving map's fleet list (historic: the list of past positions).
  bool Ejecuta_Lista_MovingMap(bool historico);
  // The caller's track-point list, from a fixed set of fields; nothing is stored.
  bool Ejecuta_Campos_Punt_Track(TCampos& campos);

  void FormActivate(TvclObject*);
  void FormCreate(TvclObject*) {}
  // The panel's choice into the edited list; an empty choice that is not allowed keeps the
  // dialog open.
  void BotOkClick(TvclObject*);

  static const int kAceptar = 1;
  TButton* BotOk = nullptr;
  TButton* BotCancel = nullptr;
  TFrame_Seleccion_Campos* Frame_Seleccion_Campos1 = nullptr;

 private:
  TPanel* Panel1 = nullptr;
  TCampos* actual = nullptr;
  const TCampos* disponibles = nullptr;
  bool comprobar_vacia = true, vacia_permitida = false;
  bool leido = false;  // the panel's choice went into the edited list
};

// The shared dialog, null until Verif_Form_Seleccion_Campos made it.
extern TForm_Seleccion_Campos* Form_Seleccion_Campos;
void Verif_Form_Seleccion_Campos();
