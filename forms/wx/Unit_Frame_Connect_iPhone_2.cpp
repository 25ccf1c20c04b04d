#include "forms/wx/Unit_Frame_Connect_iPhone_2.h"

#include <wx/textctrl.h>

#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {

bool Conecta_Handheld(void* datos, DString& error, TMonitorProc*) {
  return static_cast<TListStorageElementsBase*>(datos)->Conecta_Por_IP(error);
}

}  // namespace

TFrame_Connect_iPhone_2::TFrame_Connect_iPhone_2(TForm_PagesWizard* h, TListStorageElementsBase& l)
    : host(h), lista(l) {
  Create_WX(h->Area_Paginas());
  const int textos[] = {93, 94, 95};
  TLabeledEdit* edits[] = {LabeledEditUserName, LabeledEditIPAddress, LabeledEditPassword};
  for (int i = 0; i < 3; i++)
    if (edits[i] && edits[i]->EditLabel)
      edits[i]->EditLabel->SetLabel(wxString::FromUTF8(Texto_Idioma("Comunicaciones", textos[i]).c_str()));
  if (BotBack) BotBack->SetCaption(Texto_Idioma("Windows", 10, "&Atras").c_str());
  if (BotNext) BotNext->SetCaption(Texto_Idioma("Windows", 9, "&Siguiente").c_str());
  if (BotCancel) BotCancel->SetCaption(Texto_Idioma("Windows", 1, "&Cancelar").c_str());
}

void TFrame_Connect_iPhone_2::DeclareControls() {
  LabeledEditUserName = Control<TLabeledEdit>("LabeledEditUserName");
  LabeledEditIPAddress = Control<TLabeledEdit>("LabeledEditIPAddress");
  LabeledEditPassword = Control<TLabeledEdit>("LabeledEditPassword");
  BotCancel = Control<TButton>("BotCancel");
  BotNext = Control<TButton>("BotNext");
  BotBack = Control<TButton>("BotBack");
  LabelHelpPage2 = Control<TLabel>("LabelHelpPage2");
  DECLARA_EVENTO_VCL(TFrame_Connect_iPhone_2, BotBackClick);
  DECLARA_EVENTO_VCL(TFrame_Connect_iPhone_2, BotNextClick);
  // A toolkit text takes masking only when made, so a masked one stands in the layout's place.
  if (LabeledEditPassword) {
    password = new wxTextCtrl(LabeledEditPassword->GetParent(), wxID_ANY, "", LabeledEditPassword->GetPosition(),
                              LabeledEditPassword->GetSize(), wxTE_PASSWORD);
    LabeledEditPassword->Hide();
  }
}

void TFrame_Connect_iPhone_2::Activa() {
  const bool automatico = Config.com.Conn_iPhone_Bonjour.Get();
  if (LabelHelpPage2)
    LabelHelpPage2->SetLabel(wxString::FromUTF8(Texto_Idioma("Comunicaciones", automatico ? 97 : 96).c_str()));
  // A discovered address is shown as found: only a typed one may be changed.
  if (LabeledEditIPAddress) {
    LabeledEditIPAddress->ChangeValue(wxString::FromUTF8(Config.com.Conn_iPhone_IP.Get().c_str()));
    LabeledEditIPAddress->Enable(!automatico);
  }
  if (password) password->ChangeValue(wxString::FromUTF8(Config.com.Conn_iPhone_Password.Texto_Claro().c_str()));
}

void TFrame_Connect_iPhone_2::BotNextClick(TvclObject*) {
  // The password is kept only in its enciphered setting; the user name is not stored.
  if (password) Config.com.Conn_iPhone_Password = password->GetValue().utf8_str().data();
  if (!Config.com.Conn_iPhone_Bonjour.Get() && LabeledEditIPAddress)
    Config.com.Conn_iPhone_IP = LabeledEditIPAddress->GetValue().utf8_str().data();
  const DString caption = Texto_Idioma("DirizAVE", 1, "Varnoxis");
  DString error;
  if (Ejecuta_Proceso_Lento(Conecta_Handheld, &lista, error, Texto_Idioma("Comunicaciones", 98).c_str(),
                            caption.c_str(), true))
    return host->Next();
  Application_MessageBox(error.c_str(), caption.c_str(), 16);
}
