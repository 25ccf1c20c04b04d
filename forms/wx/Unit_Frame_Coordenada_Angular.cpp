#include "forms/wx/Unit_Frame_Coordenada_Angular.h"

#include <cmath>
#include <cstring>

#include "MotorVarno/coordenadas/punto_grados.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TFrame_Coordenada_Angular::TFrame_Coordenada_Angular(TControl* parent) : TFrame(parent) { scale = 0; }

void TFrame_Coordenada_Angular::DeclareControls() {
  EditAngulo = Control<TEdit>("EditAngulo");
  LabelTipo = Control<TLabel>("LabelTipo");
}

void TFrame_Coordenada_Angular::Activa(bool lat, double valor, bool, int proy, const char*) {
  latitud = lat;
  proyeccion = proy;
  DString t;
  const char letra = valor < 0 ? (lat ? 'S' : 'W') : (lat ? 'N' : 'E');
  TPuntoGrados::A_Str_Coord(lat, t, std::fabs(valor), letra);
  if (EditAngulo) EditAngulo->Text = t.c_str();
  if (LabelTipo) LabelTipo->Caption = lat ? "Lat" : "Lon";
}

bool TFrame_Coordenada_Angular::Lee(double& valor, bool) {
  if (!EditAngulo) return false;
  DString t = EditAngulo->Text;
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
