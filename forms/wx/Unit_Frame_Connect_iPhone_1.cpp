#include "forms/wx/Unit_Frame_Connect_iPhone_1.h"

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TFrame_Connect_iPhone_1::TFrame_Connect_iPhone_1(wxWindow* padre, TListStorageElementsBase* l) : lista(l) {
  Create_WX(padre);
}

void TFrame_Connect_iPhone_1::DeclareControls() { CheckBoxAutomatico = Control<TCheckBox>("CheckBoxAutomatico"); }

void TFrame_Connect_iPhone_1::Activa() {
  if (CheckBoxAutomatico) CheckBoxAutomatico->SetValue(Config.Conn_iPhone_Bonjour.Get());
}

void TFrame_Connect_iPhone_1::Lee() {
  if (!CheckBoxAutomatico) return;
  Config.Conn_iPhone_Bonjour = CheckBoxAutomatico->GetValue();
  if (lista) lista->Set_Modo_Descubrimiento(Config.Conn_iPhone_Bonjour.Get() ? 3 : 0);
}
