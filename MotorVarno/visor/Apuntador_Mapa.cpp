/*
 * Keeps a ground position and draws it as a cross, converting it to pixels at each painting so
 * that it follows the view.
 */
#include "MotorVarno/visor/Apuntador_Mapa.h"

#include "MotorVarno/vista/idc_gps.h"

void TApuntadorMapa::Posicionate(const TPuntoCoord& c) {
  posicion_apuntador = c;
  visible = true;
}

void TApuntadorMapa::Posicionate(const TPuntoCoord& c, IDCcoord& dc) {
  Posicionate(c);
  Pinta(dc);
}

void TApuntadorMapa::Posicionate(const TPointIG& p, IDCcoord& dc) {
  TPuntoCoord c;
  if (!dc.cvar_inv(p, c)) {
    Escondete();
    return;
  }
  Posicionate(c, dc);
}

void TApuntadorMapa::Pinta(IDCcoord& dc) {
  if (!visible) return;
  TPointIG p;
  // visible stays set here, so a later view can show the cross.
  if (!dc.cvar(posicion_apuntador, p)) return;
  dc.SetPen(TColorIG(0u), 1, 0);
  dc.Line(p.x - 10, p.y, p.x + 10, p.y);
  dc.Line(p.x, p.y - 10, p.x, p.y + 10);
}
