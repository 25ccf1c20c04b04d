#pragma once
// The take-off site database belongs to flight analysis, above the tracks; it binds its lookup
// here at start-up. Unbound, no site is found.
#include "ModulosComunes/texto/DGstring.h"

class TPuntoCoord;

// The name of the nearest take-off site within 1000 m of p; false (name untouched) otherwise.
using TObtenDespegue = bool (*)(const TPuntoCoord& p, DString& nombre);
void Enlaza_Obten_Despegue(TObtenDespegue f);
bool Obten_Despegue_Enlazado(const TPuntoCoord& p, DString& nombre);
