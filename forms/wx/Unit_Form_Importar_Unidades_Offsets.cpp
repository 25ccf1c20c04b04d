#include "forms/wx/Unit_Form_Importar_Unidades_Offsets.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/unidades/unidades.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Importar_Unidades_Offsets::TForm_Importar_Unidades_Offsets(TControl* padre) : TForm(padre) {
  scale = 0;
  Create_wx();
}

void TForm_Importar_Unidades_Offsets::DeclareControls() {
  Panel1 = Control<TPanel>("Panel1");
  Panel2 = Control<TPanel>("Panel2");
  Panel3 = Control<TPanel>("Panel3");
  LabelUnidadesXY = Control<TLabel>("LabelUnidadesXY");
  ComboBoxUnidadesXY = Control<TComboBox>("ComboBoxUnidadesXY");
  LabelUnidadesZ = Control<TLabel>("LabelUnidadesZ");
  ComboBoxUnidadesZ = Control<TComboBox>("ComboBoxUnidadesZ");
  LabelOffsetX = Control<TLabel>("LabelOffsetX");
  EditOffsetX = Control<TEdit>("EditOffsetX");
  LabelOffsetY = Control<TLabel>("LabelOffsetY");
  EditOffsetY = Control<TEdit>("EditOffsetY");
  LabelOffsetZ = Control<TLabel>("LabelOffsetZ");
  EditOffsetZ = Control<TEdit>("EditOffsetZ");
  BotOk = Control<TButton>("BotOk");
  BotCancel = Control<TButton>("BotCancel");
  DECLARA_EVENTO_VCL(TForm_Importar_Unidades_Offsets, FormActivate);
  DECLARA_EVENTO_VCL(TForm_Importar_Unidades_Offsets, BotOkClick);
  DECLARA_EVENTO_VCL(TForm_Importar_Unidades_Offsets, FormCreate);
}

int TForm_Importar_Unidades_Offsets::Ejecuta(TProyeccion& p) {
  proyeccion = &p;
  ModalResult = 0;
  return ShowModal();
}

void TForm_Importar_Unidades_Offsets::FormActivate(TvclObject*) {
  if (LabelUnidadesXY) LabelUnidadesXY->Caption = Texto_Idioma("Mapas", 134, "X/Y units");
  if (LabelOffsetX) LabelOffsetX->Caption = "X offset";
  if (LabelOffsetY) LabelOffsetY->Caption = "Y offset";
  if (LabelUnidadesZ) LabelUnidadesZ->Caption = Texto_Idioma("Opciones", 45, "Z units");
  if (LabelOffsetZ) LabelOffsetZ->Caption = "Z offset";
  if (BotOk) BotOk->Caption = Texto_Idioma("Windows", 0, "&OK");
  if (BotCancel) BotCancel->Caption = Texto_Idioma("Windows", 1, "&Cancel");
  SetTitle(wxString::FromUTF8(Texto_Idioma("Mapas", 90, "Units and offsets").c_str()));
  if (!proyeccion || !proyeccion->proy) return;
  const TOffsetsProyeccion& o = proyeccion->proy->offsets_proy;
  const int xy = (o.unidad_xy < 0 || o.unidad_z < 0) ? (int)UNI_M : (int)o.unidad_xy;
  if (ComboBoxUnidadesXY) Unidades.Rellena_Combo(ComboBoxUnidadesXY, MAG_DISTANCIA, xy);
  if (ComboBoxUnidadesZ) Unidades.Rellena_Combo(ComboBoxUnidadesZ, MAG_ALTURA, (int)o.unidad_z);
  TEdit* cajas[3] = {EditOffsetX, EditOffsetY, EditOffsetZ};
  const double v[3] = {o.offsets.x, o.offsets.y, o.offsets.z};
  for (int i = 0; i < 3; i++) {
    if (!cajas[i]) continue;
    char t[64];
    std::snprintf(t, sizeof t, "%.10g", v[i]);
    cajas[i]->Text = t;
  }
}

bool TForm_Importar_Unidades_Offsets::Lee_Offset(const char* texto, double& v) {
  std::string s = texto ? texto : "";
  const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  if (a == std::string::npos) {
    v = 0;
    return true;
  }
  s = s.substr(a, b - a + 1);
  // Typed in the user's way: a comma is a decimal separator too (never a thousands mark).
  for (char& c : s)
    if (c == ',') c = '.';
  char* fin = nullptr;
  const double x = std::strtod(s.c_str(), &fin);
  if (fin == s.c_str() || *fin || x != x) return false;
  v = x;
  return true;
}

void TForm_Importar_Unidades_Offsets::BotOkClick(TvclObject*) {
  if (!proyeccion) return;
  TEdit* cajas[3] = {EditOffsetX, EditOffsetY, EditOffsetZ};
  double v[3] = {0, 0, 0};
  for (int i = 0; i < 3; i++) {
    const DString t = cajas[i] ? DString(cajas[i]->Text) : DString("");
    if (!Lee_Offset(t.c_str(), v[i])) {
      DString m = Texto_Idioma("Mapas", 236, "The offset is not a number:");
      m << " " << t;
      Application_MessageBox(m.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 16);
      if (cajas[i]) cajas[i]->SetFocus();
      return;
    }
  }
  if (ComboBoxUnidadesXY) proyeccion->Set_unidad_xy(Unidades.Lee_Combo(ComboBoxUnidadesXY, MAG_DISTANCIA, false));
  if (ComboBoxUnidadesZ) proyeccion->Set_unidad_z(Unidades.Lee_Combo(ComboBoxUnidadesZ, MAG_ALTURA, false));
  proyeccion->Set_offsets(vector3D(v[0], v[1], v[2]));
  Termina_Form_Con(this, 1);
}
