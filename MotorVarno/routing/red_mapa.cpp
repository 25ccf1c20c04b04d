#include "MotorVarno/routing/red_mapa.h"

#include "MotorVarno/routing/red_mapa_rutas.h"

void TAlternativasRuta::Convierte_Datum(int desde, int hasta) {
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i)) puntos[i].Convierte_Datum(desde, hasta);
  for (TCaminoAlternativa& c : caminos)
    for (int i = 0; i < c.puntos.Numero(); i++) c.puntos[i].Convierte_Datum(desde, hasta);
  if (origen.Rellenado()) origen.Convierte_Datum(desde, hasta);
}

int TAlternativasRuta::Anyade(const TCaminoAlternativa& c) {
  caminos.resize(puntos.Numero());
  caminos.push_back(c);
  puntos.Anyade() = c.puntos.Numero() > 0 ? c.puntos[c.puntos.Numero() - 1] : origen;
  return puntos.Numero() - 1;
}

int TAlternativasRuta::Busca(IDCcoord&, const TPointIG&, int) const { return -1; }
void TAlternativasRuta::Pinta(IDCcoord&) const {}
int TAlternativasRuta::Pinta_MouseOver(IDCcoord&, const TPointIG&) const { return -1; }
bool TAlternativasRuta::Incre_Extremos(TRectCoord&) { return false; }

TRedesMapa::~TRedesMapa() {
  delete redes[1];
  if (redes[1] != redes[0]) delete redes[0];
}

bool TRedMapaCalculos::Calcula_CaminoC(TDadesCamiCurt& d, double tolerancia, TRuta* corredor, int n, bool flag) {
  TRedMapa* red = redes.RedInicio();
  return red && red->Calcula_Camino(d, tolerancia, corredor, n, flag, redes);
}
