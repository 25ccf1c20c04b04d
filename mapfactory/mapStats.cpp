#include "mapfactory/mapStats.h"

TMapStats::TMapStats(const char* name, bool summarise, int levels)
    : nombre(name ? name : ""), sumariza(summarise), niveles(levels), hijos(0, 10, true) {}

TMapStats& TMapStats::Get(const char* name, bool summarise, int levels) {
  const char* n = name ? name : "";
  TMapStats* hijo = nullptr;
  for (int i = 0; i < hijos.Numero() && !hijo; i++)
    if (hijos[i].nombre == n) hijo = &hijos[i];
  if (!hijo) {
    hijo = new TMapStats(n, summarise, levels);
    hijos.Anyade(*hijo);
  }
  if (sumariza) hijo->usos++;
  return *hijo;
}
