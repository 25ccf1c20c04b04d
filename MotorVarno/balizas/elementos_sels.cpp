/*
 * Answers an element's highlight bits by comparing addresses, so an equal copy of a selected
 * element gets none.
 */
#include "MotorVarno/balizas/elementos_sels.h"

int TTElementoGPS_Sels::GetSelMask(const TElementoGPS* e) const {
  int m = 0;
  if (e == seleccionado) m |= 1;
  if (e == senyalado) m |= 2;
  // A list of one adds nothing to bit 0.
  if (seleccion_multiple && e != seleccionado && seleccion_multiple->Numero() > 1) {
    const VectorP<TElementoGPS>& v = *seleccion_multiple;
    for (int i = 0; i < v.Numero(); i++)
      if (v.Existe(i + v.Origen()) && &v[i + v.Origen()] == e) {
        m |= 1;
        break;
      }
  }
  return m;
}
