#pragma once
// What the cells of a compiled map hold, summed per level, and the text report of it.
#include <cstdint>

#include "ModulosComunes/texto/DGstring.h"

class TDibVect;

// The figures of one cell.
struct TStatsCeldasMPVF {
  // 3 x points + name characters + 8 x polylines + label characters + 16 x labels
  int32_t tamany_ram = 0;
  int32_t vectors = 0;
  int32_t punts = 0;
  int32_t caracs = 0;
  int32_t labels = 0;
  int32_t caracs_labels = 0;  // per label its text length + 1
  // The figures of a decoded cell.
  void De_Celda(const TDibVect& dib);
};

// The figures of one level: maxima and totals over its cells and the non-empty cells.
struct TStatsCapaMPVF {
  TStatsCeldasMPVF maximos, totales;
  int32_t celdas_llenas = 0;
  void Incre(const TStatsCeldasMPVF& celda);
  // Appends the level's block for `celdas` cells: empty cells, totals, maxima, averages over
  // the non-empty cells. The figures stay as they are.
  void Stats_to_String(int celdas, DString& texto) const;
};
