/*
 * Wraps a statistics node on its first Get() and returns that same wrapper afterwards.
 */
#include "mapfactory/mapStats_mpvf.h"

TNodoStatsMPVF& TNodoStatsMapa::Get(const char* nombre, bool sumariza, int niveles) {
  TMapStats& h = nodo.Get(nombre, sumariza, niveles);
  std::unique_ptr<TNodoStatsMapa>& p = hijos[&h];
  if (!p) p.reset(new TNodoStatsMapa(h));
  return *p;
}
