#pragma once
// Mouse events handed to a window as the toolkit would deliver them, without moving the real
// pointer; and where the cells of an element table lie in its paint box.
#include <wx/event.h>
#include <wx/window.h>

#include "forms/comun/property_table_2d.h"

namespace raton_prueba {

enum { kIzquierdo = 1, kCtrl = 2, kShift = 4 };

inline void Evento(wxWindow* w, wxEventType tipo, const TPointIG& p, int botones = 0, int rueda = 0) {
  wxMouseEvent e(tipo);
  e.m_x = p.x;
  e.m_y = p.y;
  e.m_leftDown = (botones & kIzquierdo) != 0;
  e.m_controlDown = (botones & kCtrl) != 0;
  e.m_shiftDown = (botones & kShift) != 0;
  e.m_wheelRotation = rueda;
  e.m_wheelDelta = 120;
  e.SetEventObject(w);
  w->GetEventHandler()->ProcessEvent(e);
}

// Press, moves with the button held through each point, release at the last.
inline void Arrastra(wxWindow* w, const TPointIG& desde, const TPointIG& hasta, int mods = 0) {
  Evento(w, wxEVT_LEFT_DOWN, desde, kIzquierdo | mods);
  const TPointIG medio((desde.x + hasta.x) / 2, (desde.y + hasta.y) / 2);
  Evento(w, wxEVT_MOTION, medio, kIzquierdo | mods);
  Evento(w, wxEVT_MOTION, hasta, kIzquierdo | mods);
  Evento(w, wxEVT_LEFT_UP, hasta, mods);
}

inline void Clic(wxWindow* w, const TPointIG& p, int mods = 0) {
  Evento(w, wxEVT_LEFT_DOWN, p, kIzquierdo | mods);
  Evento(w, wxEVT_LEFT_UP, p, mods);
}

// The middle of a column's caption, in the paint box.
inline TPointIG Cabecera(const TPropertyTable2D_QRB& t, int columna) {
  return TPointIG(t.PosStartCol(columna) + t.margen_columna + t.columnas[columna].ancho / 2, t.origen.y + 3);
}

// Just right of a column's right border, in the header.
inline TPointIG Borde(const TPropertyTable2D_QRB& t, int columna) {
  return TPointIG(t.origen.x + t.Derecha(columna) + 2, t.origen.y + 3);
}

// The middle of a data cell, the list scrolled to its top.
inline TPointIG Celda(const TPropertyTable2D_QRB& t, int fila, int columna) {
  return TPointIG(t.PosStartCol(columna) + t.margen_columna + t.columnas[columna].ancho / 2,
                  t.origen.y + t.altura_header + fila * t.altura_fila + t.altura_fila / 2);
}

}  // namespace raton_prueba
