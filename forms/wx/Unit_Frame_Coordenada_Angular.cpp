#include "forms/wx/Unit_Frame_Coordenada_Angular.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TFrame_Coordenada_Angular::TFrame_Coordenada_Angular(TControl* parent) : TFrame(parent) { scale = 0; }

void TFrame_Coordenada_Angular::DeclareControls() {
  EditAngulo = Control<TEdit>("EditAngulo");
  LabelTipo = Control<TLabel>("LabelTipo");
}

DString TFrame_Coordenada_Angular::Texto_Metrico(double valor) {
  char t[64];
  if (Ajuste_Int("Coordenadas", "Precision_Display", 0) == 2)
    std::snprintf(t, sizeof t, "%.2f", valor);
  else
    // Half away from zero: a negative value must not drift by one metre towards the east or
    // north each time it is shown and read back.
    std::snprintf(t, sizeof t, "%.0f", std::round(valor) + 0.0);  // never "-0"
  return DString(t);
}

void TFrame_Coordenada_Angular::Activa(bool lat, double valor, bool mostrar, int proy, const char* caption) {
  latitud = lat;
  proyeccion = proy < 0 ? Ajuste_Int("Coordenadas", "Sistema", 1) : proy;
  DString t;
  if (mostrar) {
    if (Es_Metrico()) {
      t = Texto_Metrico(valor);
    } else {
      const char letra = valor < 0 ? (lat ? 'S' : 'W') : (lat ? 'N' : 'E');
      TPuntoGrados::A_Str_Coord(lat, t, std::fabs(valor), letra);
    }
  }
  if (EditAngulo) EditAngulo->Text = t.c_str();
  if (LabelTipo)
    LabelTipo->Caption = caption ? caption : Es_Metrico() ? (lat ? "y:" : "x:") : (lat ? "Lat" : "Lon");
}

bool TFrame_Coordenada_Angular::Lee(double& valor, bool) {
  if (!EditAngulo) return false;
  DString t = EditAngulo->Text;
  if (Es_Metrico()) {
    std::string m = t.c_str();
    for (char& c : m)
      if (c == ',') c = '.';
    const char* ini = m.c_str();
    while (*ini == ' ') ini++;
    char* fin = nullptr;
    const double v = std::strtod(ini, &fin);
    while (fin && *fin == ' ') fin++;
    if (fin == ini || !fin || *fin || !std::isfinite(v)) return false;
    valor = v;
    return true;
  }
  // The reader takes any text with a hemisphere letter: only digits, separators, degree,
  // minute and second marks and one such letter make an angle here.
  int letras = 0, cifras = 0;
  for (const char* c = t.c_str(); *c; c++) {
    const unsigned char u = (unsigned char)*c;
    if (std::strchr("NSEWnsew", u)) letras++;
    else if (u >= '0' && u <= '9') cifras++;
    else if (!std::strchr(" .,'\"-+", u) && u < 0x80 && u != 0) return false;
  }
  if (letras != 1 || cifras == 0) return false;
  bool esLat = latitud;
  double v = 0;
  DString error;
  if (!TPuntoGrados::Lee_Coord(t.c_str(), esLat, v, error) || esLat != latitud) return false;
  if (std::fabs(v) > (latitud ? 90 : 180)) return false;
  valor = v;
  return true;
}
