#pragma once
// First page of the connection of a handheld by address: discovery on the network (through
// the discovery plug-in, waited for as a slow process) or an address typed on the next page.
#include "forms/wx/Unit_Form_PagesWizard.h"

class TButton;
class TLabel;
class TListStorageElementsBase;
class TRadioButton;

class TFrame_Connect_iPhone_1 : public TFrame_PaginaWizard {
 public:
  TFrame_Connect_iPhone_1(TForm_PagesWizard* host, TListStorageElementsBase& lista);
  void DeclareControls() override;
  void Activa() override;
  void BotNextClick(TvclObject*);

  // The discovery plug-in: its library in the plug-in folder and its start entry.
  static constexpr const char* kPlugIn = "VarnoPlugIn_Bonjour.so";
  static constexpr const char* kEntrada = "VarnoPlugIn_BonjourStart";

  TButton* BotNext = nullptr;
  TButton* BotCancel = nullptr;
  TButton* BotBack = nullptr;
  TRadioButton* RadioButtonManual = nullptr;
  TRadioButton* RadioButtonAutomatic = nullptr;
  TLabel* LabelHelp = nullptr;

 private:
  TForm_PagesWizard* host;
  TListStorageElementsBase& lista;
};
