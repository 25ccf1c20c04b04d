/*
 * Turns a GPS fix, or the state of position sending, into a filled box with a short label. The
 * paint functions choose text and colour, take one third of the caller's rectangle and pass them
 * to one shared box painter. Nothing is kept between calls.
 */
#include "MotorVarno/visor/icono_estado_moving_map.h"

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"

namespace {

// Multiplying before dividing leaves no gap between rows: a height of 50 gives 0-16, 16-33 and
// 33-50.
TRectIG Fila(const TRectIG& r, int fila) {
  const int h = r.Height();
  return TRectIG(r.left, r.top + fila * h / 3, r.right, r.top + (fila + 1) * h / 3);
}

void Pinta_Caja(IDC& dc, const TRectIG& caja, TColorIG color, const DString& texto) {
  dc.SetPen(color, 1, 0);
  dc.SetBrush(color);
  dc.Rectangle(caja);
  dc.SetFont("Arial", 11, 0, 0, 0, 0, false, false, 0);
  dc.SetTextColor(TColorIG(0u));
  dc.SetBkColor(color);
  dc.SetBkMode(4);
  TRectIG r(caja.left + 1, caja.top, caja.right, caja.bottom - 1);
  dc.DrawTextA(texto.c_str(), (int)texto.strlen(), r, 8);
}

}  // namespace

void Texto_Icono_Estado_MovingMap(const TDatosGPSActual& fix, DString& texto, TColorIG& color) {
  texto = "";
  if (fix.hay_vario) texto << "V";
  if (fix.diferencial) {
    DString t = fix.tipo_fix;
    t.A_Minusculas();
    texto << "D" << t;
  } else {
    texto << fix.tipo_fix;
  }
  // The cut comes before the satellite count is added, so a long fix type cannot push the count
  // out: V, D and "3d" with 9 satellites give "VD3d9".
  if (texto.strlen() > 4) texto = texto.SubString(0, 4);
  switch (fix.estado) {
    case 0: color = TColoresIG::LtRed; break;
    case 2: color = TColorIG(0xFFFFFFu); break;
    default:
      color = fix.tiene_posicion ? TColoresIG::LtGreen : TColoresIG::Yellow;
      if (fix.satelites >= 0) texto << fix.satelites;
      break;
  }
}

void Pinta_Icono_Estado_MovingMap(IDC& dc, const TRectIG& rect, const TDatosGPSActual& fix, int fila) {
  DString texto;
  TColorIG color;
  Texto_Icono_Estado_MovingMap(fix, texto, color);
  Pinta_Caja(dc, Fila(rect, fila), color, texto);
}

void Pinta_Icono_Estado_EnviosMovingMap(IDC& dc, const TRectIG& rect, const char* texto, DString& error) {
  Pinta_Caja(dc, Fila(rect, 2), error.strlen() ? TColoresIG::LtRed : TColoresIG::LtCyan, DString(texto ? texto : ""));
}
