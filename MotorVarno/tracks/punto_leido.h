#pragma once
// Track points as the XML track readers (GPX streamed and as a tree, TCX, the logbook) fill them.
#include <cmath>
#include <cstdint>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "MotorVarno/coordenadas/datums.h"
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

// The internal datum, looked up once per read: the lookup goes through the settings.
inline int Datum_Interno_Leido() { return Datums.Numero() ? Datums.Indice_Interno() : 0; }

// A point read in WGS 84 (datum 0) brought to the internal datum interno.
inline void Datum_Punto_Leido(TPuntVol& p, int interno) {
  if (interno != 0) p.coord.Convierte_Datum(0, interno);
}
