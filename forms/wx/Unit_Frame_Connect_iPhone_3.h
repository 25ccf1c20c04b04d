#pragma once
// Last page: the handheld is connected; whether to reconnect by itself when it is found again.
#include "forms/wx/Unit_Form_PagesWizard.h"

class TButton;
class TCheckBox;
class TLabel;
class TListStorageElementsBase;

class TFrame_Connect_iPhone_3 : public TFrame_PaginaWizard {
 public:
  explicit TFrame_Connect_iPhone_3(TForm_PagesWizard* host);
  void DeclareControls() override;
  void CheckBoxReconectBonjourClick(TvclObject*);

  TButton* BotCancel = nullptr;
  TButton* BotNext = nullptr;
  TButton* BotBack = nullptr;
  TCheckBox* CheckBoxReconectBonjour = nullptr;
  TLabel* LabelTextEnd = nullptr;

 private:
  TForm_PagesWizard* host;
};

// The wizard over the devices tree, as the command that connects a handheld by address runs
// it; true when it was finished.
bool Ejecuta_Wizard_Connect_iPhone(TListStorageElementsBase* lista);
