#include "MotorVarno/routing/red_mapa.h"

#include "MotorVarno/routing/red_mapa_rutas.h"

void TAlternativasRuta::Convierte_Datum(int desde, int hasta) {
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i)) puntos[i].Convierte_Datum(desde, hasta);
}

TRedesMapa::~TRedesMapa() {
  delete redes[1];
  if (redes[1] != redes[0]) delete redes[0];
}

bool TRedMapaCalculos::Calcula_CaminoC(TDadesCamiCurt& d, double tolerancia, TRuta* corredor, int n, bool flag) {
  TRedMapa* red = redes.RedInicio();
  return red && red->Calcula_Camino(d, tolerancia, corredor, n, flag, redes);
}
