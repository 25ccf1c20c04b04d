#pragma once
// The routing folder's hooks into the program, bound together at start-up.
#include "MotorVarno/routing/red_creator.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/routing/signpost_paint.h"

struct TEnlacesRouting {
  // The loader of icons of a pack of the symbols folder (addresses' icons).
  TDibIGyMask* (*iconos_geocode)(const char* pack, const char* nombre) = nullptr;
  // The maker of the program's network compiler.
  TFabricaRedCreator fabrica_red = nullptr;
  // The program's temporary files, where builders' networks wait.
  TTemporalesRed temporales;
  // Where signpost panels find their pictures.
  TIconosSignpost iconos_signpost;
};
void Enlaza_Routing(const TEnlacesRouting& e);
