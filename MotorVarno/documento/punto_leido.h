#pragma once
// Track points as the XML track readers (GPX, TCX) fill them.
#include <cmath>
#include <cstdint>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "MotorVarno/tracks/punt_vol.h"

// encontrado: bit 1 latitude read, bit 2 longitude read. A point without both, or off the
// globe, would land at an unset position: the reader drops it.
inline bool Punto_Leido_Situado(const TPuntVol& p, int encontrado) {
  return (encontrado & 3) == 3 && p.coord.Rellenado() && !(std::fabs(p.coord.Lat()) > 90);
}

// p starts a segment of its own colour, not joined to the point before.
inline void Empieza_Tramo_Leido(TPuntVol& p) {
  p.Tramo().color = TColoresIG::Siguiente_Color_Predeterminado_NoW();
  p.flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
}
