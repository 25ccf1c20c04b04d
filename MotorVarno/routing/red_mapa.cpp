#include "MotorVarno/routing/red_mapa.h"

#include "MotorVarno/routing/red_mapa_rutas.h"

#include <cstdlib>

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/vista/IDC_coord.h"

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

int TAlternativasRuta::Busca(IDCcoord& vista, const TPointIG& p, int tolerancia) const {
  int mejor = -1, dmejor = tolerancia + 1;
  for (int i = 0; i < puntos.Numero(); i++) {
    TPointIG q;
    if (!puntos.Existe(i) || !vista.cvar(puntos[i], q)) continue;
    const int d = std::abs(q.x - p.x) + std::abs(q.y - p.y);
    if (d < dmejor) dmejor = d, mejor = i;
  }
  return mejor;
}

namespace {

void Pinta_Alternativa(IDCcoord& vista, const TAlternativasRuta& a, int i, bool resaltada) {
  const TColorIG color(resaltada ? 0x0000FFu : 0x00C000u);
  vista.SetPen(color, resaltada ? 5 : 3, 0);
  std::vector<TPointIG> pts;
  if (const TCaminoAlternativa* c = a.Camino(i))
    for (int k = 0; k < c->puntos.Numero(); k++) {
      TPointIG q;
      if (vista.cvar(c->puntos[k], q)) pts.push_back(q);
    }
  if (pts.size() >= 2) vista.Polyline(pts.data(), (int)pts.size(), nullptr, resaltada ? 5 : 3, false);
  TPointIG q;
  if (vista.cvar(a.puntos[i], q)) {
    vista.SetBrush(color);
    vista.CircleSolid(q, resaltada ? 8.0f : 6.0f);
    vista.RestoreBrush();
  }
  vista.RestorePen();
}

}  // namespace

void TAlternativasRuta::Pinta(IDCcoord& vista) const {
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i)) Pinta_Alternativa(vista, *this, i, false);
}

int TAlternativasRuta::Pinta_MouseOver(IDCcoord& vista, const TPointIG& p) const {
  const int i = Busca(vista, p, 20);
  if (i >= 0) Pinta_Alternativa(vista, *this, i, true);
  return i;
}

bool TAlternativasRuta::Incre_Extremos(TRectCoord& r) {
  bool alguno = false;
  if (origen.Rellenado()) r.Incrementa(origen, 0, false), alguno = true;
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i) && puntos[i].Rellenado()) r.Incrementa(puntos[i], 0, false), alguno = true;
  for (const TCaminoAlternativa& c : caminos)
    for (int k = 0; k < c.puntos.Numero(); k++) r.Incrementa(c.puntos[k], 0, false), alguno = true;
  return alguno;
}

bool TAlternativasRuta::GetCoordsView(int, TPuntoCoord& p, float& rumbo, bool& mantener, float& velocidad, int& tipo,
                                      int, float&) {
  if (!origen.Rellenado()) return false;
  p = origen;
  rumbo = -1;
  mantener = true;
  velocidad = -1;
  tipo = 2;
  return true;
}

TRedesMapa::~TRedesMapa() {
  delete redes[1];
  if (redes[1] != redes[0]) delete redes[0];
}

bool TRedMapaCalculos::Calcula_CaminoC(TDadesCamiCurt& d, double tolerancia, TRuta* corredor, int n, bool flag) {
  TRedMapa* red = redes.RedInicio();
  return red && red->Calcula_Camino(d, tolerancia, corredor, n, flag, redes);
}
