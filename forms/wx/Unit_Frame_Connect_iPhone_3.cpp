#include "forms/wx/Unit_Frame_Connect_iPhone_3.h"

#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "forms/wx/Unit_Frame_Connect_iPhone_1.h"
#include "forms/wx/Unit_Frame_Connect_iPhone_2.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TFrame_Connect_iPhone_3::TFrame_Connect_iPhone_3(TForm_PagesWizard* h) : host(h) {
  Create_WX(h->Area_Paginas());
  if (LabelTextEnd) LabelTextEnd->SetLabel(wxString::FromUTF8(Texto_Idioma("Comunicaciones", 99).c_str()));
  if (CheckBoxReconectBonjour) {
    CheckBoxReconectBonjour->SetLabel(wxString::FromUTF8(Texto_Idioma("Comunicaciones", 100).c_str()));
    CheckBoxReconectBonjour->SetValue(Config.com.Conn_iPhone_Bonjour.Get());
  }
  if (BotBack) BotBack->SetCaption(Texto_Idioma("Windows", 10, "&Atras").c_str());
  if (BotNext) BotNext->SetCaption(Texto_Idioma("Windows", 9, "&Siguiente").c_str());
  if (BotCancel) BotCancel->SetCaption(Texto_Idioma("Windows", 4, "&Cerrar").c_str());
}

void TFrame_Connect_iPhone_3::DeclareControls() {
  BotCancel = Control<TButton>("BotCancel");
  BotNext = Control<TButton>("BotNext");
  BotBack = Control<TButton>("BotBack");
  CheckBoxReconectBonjour = Control<TCheckBox>("CheckBoxReconectBonjour");
  LabelTextEnd = Control<TLabel>("LabelTextEnd");
  DECLARA_EVENTO_VCL(TFrame_Connect_iPhone_3, CheckBoxReconectBonjourClick);
}

void TFrame_Connect_iPhone_3::CheckBoxReconectBonjourClick(TvclObject*) {
  if (CheckBoxReconectBonjour) Config.com.Conn_iPhone_Bonjour = CheckBoxReconectBonjour->GetValue();
}

bool Ejecuta_Wizard_Connect_iPhone(TListStorageElementsBase* lista) {
  if (!lista) return false;
  TForm_PagesWizard* wizard = new TForm_PagesWizard(nullptr);
  wizard->SetTitle(wxString::FromUTF8(Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str()));
  wizard->Anyade_Pagina(new TFrame_Connect_iPhone_1(wizard, *lista));
  wizard->Anyade_Pagina(new TFrame_Connect_iPhone_2(wizard, *lista));
  wizard->Anyade_Pagina(new TFrame_Connect_iPhone_3(wizard));
  const bool ok = wizard->Ejecuta();
  wizard->Destroy();
  return ok;
}
