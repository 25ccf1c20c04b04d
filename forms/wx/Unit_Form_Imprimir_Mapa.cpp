#include "forms/wx/Unit_Form_Imprimir_Mapa.h"

#include <cmath>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Imprimir_Mapa* Form_Print = nullptr;

TForm_Imprimir_Mapa& Verif_Form_Print() {
  if (!Form_Print) Form_Print = new TForm_Imprimir_Mapa();
  return *Form_Print;
}

TForm_Imprimir_Mapa::TForm_Imprimir_Mapa() : TForm(nullptr) { Create_wx(); }

void TForm_Imprimir_Mapa::DeclareControls() {
  EditEscala = Control<TEdit>("EditEscala");
  RadioGroupOrientacion = Control<TRadioGroup>("RadioGroupOrientacion");
  CheckBoxPaginas = Control<TCheckBox>("CheckBoxPaginas");
  ButtonCerrar = Control<TButton>("ButtonCerrar");
  DECLARA_EVENTO_VCL(TForm_Imprimir_Mapa, ButtonCerrarClick);
}

std::string TForm_Imprimir_Mapa::Texto_Escala(double escala) {
  long long n = 1000000;
  const double v = escala * 1.005;
  if (escala > 0 && std::isfinite(v) && v < 1e15) {
    const double paso = std::pow(10.0, std::floor(std::log10(v)) - 2);
    n = std::llround(std::round(v / paso) * paso);
    if (n < 1) n = 1;
  }
  std::string cifras = std::to_string(n), texto;
  for (size_t i = 0; i < cifras.size(); i++) {
    if (i > 0 && (cifras.size() - i) % 3 == 0) texto += '.';
    texto += cifras[i];
  }
  return texto;
}

void TForm_Imprimir_Mapa::Init() {
  SetTitle(wxString::FromUTF8(Texto_Idioma("Printer", 6, "Print").c_str()));
  if (EditEscala) EditEscala->SetValue(wxString::FromUTF8(Texto_Escala(escala).c_str()));
  if (RadioGroupOrientacion) {
    RadioGroupOrientacion->SetString(0, wxString::FromUTF8(Texto_Idioma("DirizAVE", 371, "Portrait").c_str()));
    RadioGroupOrientacion->SetString(1, wxString::FromUTF8(Texto_Idioma("DirizAVE", 372, "Landscape").c_str()));
    RadioGroupOrientacion->SetSelection(orientacion ? 1 : 0);
  }
  if (CheckBoxPaginas) CheckBoxPaginas->SetValue(paginas_multiples);
  Show();
}

void TForm_Imprimir_Mapa::ButtonCerrarClick(TvclObject*) {
  Hide();
  if (fn_Cerrada) fn_Cerrada(ctx_Cerrada);
}
