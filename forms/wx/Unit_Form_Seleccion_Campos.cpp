#include "forms/wx/Unit_Form_Seleccion_Campos.h"

#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "forms/wx/Unit_Frame_Seleccion_Campos.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Seleccion_Campos* Form_Seleccion_Campos = nullptr;

void Verif_Form_Seleccion_Campos() {
  if (!Form_Seleccion_Campos) Form_Seleccion_Campos = new TForm_Seleccion_Campos(nullptr);
}

namespace {
// A setting holding a field list in its text form. A bar must show something: an empty stored
// list opens as field 3 there.
bool Edita_Ajuste(TForm_Seleccion_Campos& f, TstringConfig& ajuste, const TCampos& disponibles, bool vacia,
                  bool tres_si_vacia) {
  TCampos actual;
  actual << ajuste.c_str();
  if (tres_si_vacia && actual.Numero() == 0) actual.Anyade(3);
  if (!f.Ejecuta(actual, disponibles, true, vacia)) return false;
  DString texto;
  actual >> texto;
  ajuste = texto;
  return true;
}
}  // namespace

TForm_Seleccion_Campos::TForm_Seleccion_Campos(TControl* padre) : TForm(padre) { Create_wx(); }

void TForm_Seleccion_Campos::DeclareControls() {
  Panel1 = Control<TPanel>("Panel1");
  BotOk = Control<TButton>("BotOk");
  BotCancel = Control<TButton>("BotCancel");
  DECLARA_EVENTO_VCL(TForm_Seleccion_Campos, FormActivate);
  DECLARA_EVENTO_VCL(TForm_Seleccion_Campos, BotOkClick);
  DECLARA_EVENTO_VCL(TForm_Seleccion_Campos, FormCreate);
  TControl* padre = nullptr;
  int indice = -1;
  BuscaDatosFrame("Frame_Seleccion_Campos1", padre, indice);
  if (indice < 0) return;
  Frame_Seleccion_Campos1 = new TFrame_Seleccion_Campos(padre);
  Frame_Seleccion_Campos1->Create_wx(padre);
  Frame_Seleccion_Campos1->InitWithData(*this, indice);
}

void TForm_Seleccion_Campos::FormActivate(TvclObject*) {
  if (Frame_Seleccion_Campos1 && actual && disponibles)
    Frame_Seleccion_Campos1->Activa(*actual, *disponibles, comprobar_vacia, vacia_permitida);
  DString titulo = Texto_Idioma("Vuelos", 3, "Data fields");
  SetTitle(wxString::FromUTF8(titulo.Elimina_Umpersand().c_str()));
  if (BotOk) BotOk->Caption = Texto_Idioma("Windows", 0, "&OK");
  if (BotCancel) BotCancel->Caption = Texto_Idioma("Windows", 1, "&Cancel");
}

void TForm_Seleccion_Campos::BotOkClick(TvclObject*) {
  if (!Frame_Seleccion_Campos1 || !Frame_Seleccion_Campos1->Lee()) return;  // the dialog stays
  leido = true;
  ModalResult = kAceptar;
  if (IsModal()) EndModal(kAceptar);
}

bool TForm_Seleccion_Campos::Ejecuta(TCampos& a, const TCampos& d, bool comprobar, bool permitida) {
  actual = &a;
  disponibles = &d;
  comprobar_vacia = comprobar;
  vacia_permitida = permitida;
  leido = false;
  ModalResult = 0;
  bool ok = ShowModal() == kAceptar;
  // An answer given without the OK button (a queued test answer) still reads the panel.
  if (ok && !leido) ok = Frame_Seleccion_Campos1 && Frame_Seleccion_Campos1->Lee();
  actual = nullptr;
  disponibles = nullptr;
  return ok;
}

bool TForm_Seleccion_Campos::Ejecuta_Barra_Status1() {
  TCampos d;
  d.Set_Campos_Disponibles_Barra();
  return Edita_Ajuste(*this, Config.campos.BarraStatus, d, false, true);
}

bool TForm_Seleccion_Campos::Ejecuta_Barra_MovingMap() {
  TCampos d;
  d.Set_Campos_Disponibles_MovingMap(3);
  return Edita_Ajuste(*this, Config.tiempo_real.Campos_Status_MovingMap2, d, false, true);
}

bool TForm_Seleccion_Campos::Ejecuta_Lista_MovingMap(bool historico) {
  TCampos d;
  d.Set_Campos_Disponibles_Lista_MovingMap();
  return Edita_Ajuste(*this, historico ? Config.tiempo_real.Campos_Lista_MultiMovingMapHist__ : Config.tiempo_real.Campos_Lista_MultiMovingMap,
                      d, false, false);
}

bool TForm_Seleccion_Campos::Ejecuta_Hint_Mapas() {
  TCampos d;
  d.Set_Campos_Disponibles_Hint_Mapas();
  return Edita_Ajuste(*this, Config.campos.Campos_Hint_Mapa_p, d, true, false);
}

bool TForm_Seleccion_Campos::Ejecuta_Hint_Vuelos() {
  TCampos d;
  d.Set_Campos_Disponibles_HintPuntTracks();
  return Edita_Ajuste(*this, Config.campos.Campos_Hint_Track, d, true, false);
}

bool TForm_Seleccion_Campos::Ejecuta_Campos_Punt_Track(TCampos& campos) {
  static const int fijos[] = {10, 4, 16, 3, 13, 9, 8, 11, 56, 94, 14};
  TCampos d;
  for (int c : fijos) d.Anyade(c);
  return Ejecuta(campos, d, true, true);
}
