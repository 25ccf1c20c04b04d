#pragma once
// Second page: the handheld's address (typed, or the one discovery reported, shown and not
// editable) and its password; Next connects as a slow process.
#include "forms/wx/Unit_Form_PagesWizard.h"

class TButton;
class TLabel;
class TLabeledEdit;
class TListStorageElementsBase;
class wxTextCtrl;

class TFrame_Connect_iPhone_2 : public TFrame_PaginaWizard {
 public:
  TFrame_Connect_iPhone_2(TForm_PagesWizard* host, TListStorageElementsBase& lista);
  void DeclareControls() override;
  void Activa() override;
  void BotBackClick(TvclObject*) { host->Back(); }
  void BotNextClick(TvclObject*);

  TLabeledEdit* LabeledEditUserName = nullptr;
  TLabeledEdit* LabeledEditIPAddress = nullptr;
  TLabeledEdit* LabeledEditPassword = nullptr;
  wxTextCtrl* password = nullptr;  // masked, in LabeledEditPassword's place
  TButton* BotCancel = nullptr;
  TButton* BotNext = nullptr;
  TButton* BotBack = nullptr;
  TLabel* LabelHelpPage2 = nullptr;

 private:
  TForm_PagesWizard* host;
  TListStorageElementsBase& lista;
};
