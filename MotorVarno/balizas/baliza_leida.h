#pragma once
// A waypoint a file reader has filled is kept only when the file gave its position.
#include "MotorVarno/balizas/balizas_base.h"

// situada: the file gave both coordinates; then w's position goes from the table's first
// datum, the file's, to the internal one and w to the end of lista, which owns it. Otherwise
// w is deleted.
inline void Anyade_Baliza_Leida(TBalizasBase& lista, TBaliza* w, bool situada) {
  if (!situada) {
    delete w;
    return;
  }
  w->posicion.Convierte_Datum(0, -1);
  lista.Anyade(*w, -1, false);
}
