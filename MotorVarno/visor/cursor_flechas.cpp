#include "MotorVarno/visor/cursor_flechas.h"

#include "MotorVarno/vista/idc_gps.h"

bool TCursorFlechas::Start(IDCcoord& dc) {
  const TRectIG r = dc.GetClientRectV();
  pixel_cursor = TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  cursor_activo = dc.cvar_inv(pixel_cursor, posicion_cursor);
  return cursor_activo;
}

bool TCursorFlechas::KeyUp(IDCcoord& dc, int tecla) {
  switch (tecla) {
    case 37: pixel_cursor.x -= 5; break;
    case 38: pixel_cursor.y -= 5; break;
    case 39: pixel_cursor.x += 5; break;
    case 40: pixel_cursor.y += 5; break;
    default: return false;
  }
  dc.cvar_inv(pixel_cursor, posicion_cursor);
  return true;
}

void TCursorFlechas::Pinta(IDCcoord& dc) {
  if (!cursor_activo) return;
  const TRectIG r = dc.GetClientRectV();
  const int x = pixel_cursor.x, y = pixel_cursor.y;
  dc.SetPen(TColorIG(0x808080u), 1, 0);
  dc.Line(r.left, y, r.right, y);
  dc.Line(x, r.top, x, r.bottom);
  dc.SetPen(TColorIG(0u), 1, 0);
  dc.SetBrush(TColorIG(0u));
  dc.Rectangle(x - 1, y - 1, x + 2, y + 2);
}
