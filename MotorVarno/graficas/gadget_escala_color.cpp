#include "MotorVarno/graficas/gadget_escala_color.h"

#include <cstring>

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include "MotorVarno/graficas/color_variable.h"

namespace {
bool Dentro_Gadget(const TRectIG& r, const TPointIG& p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
}  // namespace

TGadgetEscalaColorVariable::TGadgetEscalaColorVariable() {
  font_valores.Create("Tahoma", 14, 1, false, 1, false);
  font_titulo.Create("Tahoma", 14, 1, true, 1, false);
  SkinVarnoxis.InitVColor();
}

bool TGadgetEscalaColorVariable::Punt_Interior(const TPointIG& p) const {
  return visible && (Dentro_Gadget(rect_leyenda, p) || Dentro_Gadget(rect_titulo, p));
}

void TGadgetEscalaColorVariable::Pinta(IDC& dc, TColorVariableParams& tabla, bool con_valor, TValCampo& valor) {
  const TEnumCampo campo = Config.campos.Campos_Colorear.Get();
  const TRectIG cliente = dc.GetClientRect();
  dc.SetBkMode(4);
  dc.ClearLabels();
  // Without the skin's pictures the legend is still readable on plain boxes.
  const bool pieles = SkinVarnoxis.EstadoVColor == 1;

  DString titulo;
  Nombre_Campo(campo, titulo);
  titulo.A_Mayusculas();
  dc.SetFont(font_titulo);
  const int d = dc.GetTextExtent(titulo.c_str(), (int)titulo.strlen()).cx;
  dc.SetFont(font_valores);
  const int e = tabla.GetWidthEscala(dc, campo);
  const int w = d + 16 > e + 6 ? d + 16 : e + 6;
  const TRectIG caja(cliente.right - 20 - w + 10, cliente.top + 10, cliente.right - 10, cliente.bottom - 10);

  TRectIG caja_titulo(caja.left, caja.top, caja.right, caja.top + 25);
  const int c = (caja.left + caja.right) / 2;
  const TRectIG leyenda(c - e / 2, caja.top + 25, c + e / 2, caja.bottom);
  rect_leyenda = leyenda;
  rect_leyenda.top -= 10;
  if (pieles) {
    SkinVarnoxis.vcolor_background.Pinta(dc, rect_leyenda, false);
  } else {
    dc.SetPen(TColorIG(0x8C8C8C), 1, 0);
    dc.SetBrush(TColorIG(0xFFFFFF));
    dc.Rectangle(rect_leyenda);
    dc.RestorePen();
  }

  TRectIG escala = leyenda;
  escala.top += 20;
  dc.SetTextColor(TColoresIG::Black);
  tabla.Pinta_Escala_Colores(dc, escala, campo, 2, pieles ? &SkinVarnoxis.vcolor_shadow_bar : nullptr);

  DString unidad("[");
  unidad << Str_Unidad_Campo(campo) << "]";
  dc.SetFont(font_valores);
  dc.ClearLabels();
  const TSizeIG su = dc.GetTextExtent(unidad.c_str(), (int)unidad.strlen());
  dc.TextOut((escala.left + escala.right - su.cx) / 2, escala.top - 7 - su.cy, unidad.c_str());

  rect_titulo = caja_titulo;
  if (pieles) {
    SkinVarnoxis.vcolor_title_background.Pinta(dc, rect_titulo, false);
  } else {
    dc.SetPen(TColorIG(0x785A46), 1, 0);
    dc.SetBrush(TColorIG(0x785A46));
    dc.Rectangle(rect_titulo);
    dc.RestorePen();
  }
  caja_titulo.top += 6;
  caja_titulo.bottom -= 6;
  caja_titulo.left += 8;
  dc.SetFont(font_titulo);
  dc.SetTextColor(TColorIG(0xECECEC));
  dc.DrawTextA(titulo.c_str(), (int)titulo.strlen(), caja_titulo, 8);

  if (!con_valor) return;
  dc.SetTextColor(TColoresIG::Black);
  const TSizeIG sv = dc.GetTextExtent(valor.texto.c_str(), (int)valor.texto.strlen());
  const int x = (caja_titulo.left + caja_titulo.right) / 2 - sv.cx / 2;
  TRectIG rv(x, caja_titulo.bottom + 5, x + sv.cx, caja_titulo.bottom + 5 + sv.cy);
  dc.DrawTextA(valor.texto.c_str(), (int)valor.texto.strlen(), rv, 8);
  const int fila = tabla.ParamAPixY(escala, valor.numero, 2);
  TDibIG& ind = SkinVarnoxis.vcolor_indicador;
  if (pieles && ind.Es_Ok(15)) {
    const int wi = ind.Width(), hi = ind.AbsHeight();
    const TRectIG destino(rect_leyenda.right - 7 - wi, fila - hi / 2, rect_leyenda.right - 7, fila + hi / 2);
    dc.StretchDIBits_Transparent(destino, TRectIG(0, 0, wi, hi), ind, nullptr);
  } else {
    // A plain arrow pointing at the bar.
    dc.SetPen(TColoresIG::Black, 1, 0);
    dc.SetBrush(TColoresIG::Black);
    dc.Rectangle(rect_leyenda.right - 17, fila - 3, rect_leyenda.right - 7, fila + 3);
    dc.RestorePen();
  }
}
