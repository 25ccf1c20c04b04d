#include "ModulosComunes/sistema/Linux_Win.h"

int MessageBoxA(void*, const char*, const char*, unsigned int) { return 0; }

void DebugBreak() {}

int GetBateryStatus(int&, int& onMains) {
  onMains = 1;
  return 0;
}
