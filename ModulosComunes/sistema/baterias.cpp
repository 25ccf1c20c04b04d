#include "ModulosComunes/sistema/baterias.h"

#include "ModulosComunes/sistema/Linux_Win.h"

bool TBaterias::GetStatus(bool& onMains, int& percent, int& status) {
  status = 5;
  int red = 0;
  int hay = GetBateryStatus(percent, red);
  onMains = red != 0;
  return hay != 0;
}
