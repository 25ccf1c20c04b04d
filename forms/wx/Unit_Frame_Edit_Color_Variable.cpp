#include "forms/wx/Unit_Frame_Edit_Color_Variable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "MotorVarno/graficas/color_variable.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TFrame_Edit_Color_Variable::TFrame_Edit_Color_Variable(TControl* parent) : TFrame(parent) { scale = 0; }

void TFrame_Edit_Color_Variable::DeclareControls() { MemoColores = Control<TMemo>("MemoColores"); }

void TFrame_Edit_Color_Variable::Init(TColorVariableParams& t) {
  tabla = &t;
  std::string texto;
  for (int i = 0; i < t.Numero(); i++) {
    const TColorDeg& d = t[i];
    char linea[80];
    // RRGGBB as people write colours; the table keeps 0x00BBGGRR.
    std::snprintf(linea, sizeof linea, "%g%s %02X%02X%02X\n", d.fijo ? d.valor_fijo : d.Valor(), d.fijo ? "" : "*",
                  d.color.Rojo(), d.color.Verde(), d.color.Azul());
    texto += linea;
  }
  if (MemoColores) MemoColores->ChangeValue(wxString::FromUTF8(texto.c_str()));
}

bool TFrame_Edit_Color_Variable::Aplica() {
  if (!tabla || !MemoColores) return false;
  std::istringstream entrada(std::string(MemoColores->GetValue().utf8_str().data()));
  std::string linea;
  Vector<TColorDeg> stops(10, 10);
  while (std::getline(entrada, linea)) {
    if (linea.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream l(linea);
    std::string valor, color, resto;
    if (!(l >> valor >> color) || (l >> resto)) return false;
    const bool relativa = !valor.empty() && valor.back() == '*';
    if (relativa) valor.pop_back();
    char* fin = nullptr;
    const double v = std::strtod(valor.c_str(), &fin);
    if (valor.empty() || *fin) return false;
    if (color.size() != 6 || color.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    const unsigned long rgb = std::strtoul(color.c_str(), nullptr, 16);
    const TColorIG c((uint32_t)(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16)));
    stops.Anyade(TColorDeg(c, !relativa, v));
  }
  if (stops.Numero() == 0) return false;
  tabla->SetDegradado(stops);
  return true;
}
