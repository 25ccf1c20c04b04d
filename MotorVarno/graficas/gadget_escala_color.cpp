#include "MotorVarno/graficas/gadget_escala_color.h"

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/graficas/color_variable.h"

namespace {
const int kAncho = 110, kAlto = 260, kMargen = 10, kAltoValor = 22;
}

TRectIG TGadgetEscalaColorVariable::Rect_En(int ancho, int alto) {
  int h = alto - 2 * kMargen < kAlto ? alto - 2 * kMargen : kAlto;
  if (h < 60) h = 60;
  return TRectIG(ancho - kMargen - kAncho, kMargen, ancho - kMargen, kMargen + h);
}

void TGadgetEscalaColorVariable::Pinta(IDC& dc, TColorVariableParams& tabla, TEnumCampo campo, bool hay_valor,
                                       const char* valor) {
  const int ancho = dc.clientWidth > 0 ? (int)dc.clientWidth : 0;
  const int alto = dc.clientHeight > 0 ? (int)dc.clientHeight : 0;
  if (ancho < kAncho + 2 * kMargen || alto < 60 + 2 * kMargen) return;
  const TRectIG r = Rect_En(ancho, alto);
  dc.SetPen(TColorIG(0x808080), 1, 0);
  dc.SetBrush(TColorIG(0xFFFFFF));
  dc.Rectangle(r);
  TRectIG barra = r;
  if (hay_valor) barra.top += kAltoValor;
  tabla.Pinta_Escala_Colores(dc, barra, campo, 1, nullptr);
  if (hay_valor && valor && *valor) {
    dc.SetFont("Arial", 13, 0, 0, 0, 0, false, false, 0);
    dc.SetBkMode(1);
    dc.SetTextColor(TColorIG(0));
    dc.TextOut(r.left + 6, r.top + 4, valor);
  }
  dc.RestorePen();
}
