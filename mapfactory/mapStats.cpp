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

void TMapStats::Anota_Serie(const char* name, int algorithm, int coded, int original, int bits, int count) {
  TMapStats& nodo = Get(name, false, 5);
  DString nombre_hijo("Algorithm");
  nombre_hijo << algorithm;
  TMapStats& hijo = nodo.Get(nombre_hijo.c_str(), false, 5);
  nodo.Add(coded);
  nodo.AddOriginalSize(original);
  hijo.Add(coded);
  hijo.AddOriginalSize(original);
  hijo.SetBits((short)bits);
  hijo.SetElements(count);
}
