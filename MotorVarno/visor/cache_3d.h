#pragma once
// 3D icon objects of the "3D symbols" folder and their cache. Until the cache reads objects,
// it answers null for every file, so callers fall back to their 2D icons.
#include <mutex>

#include "MotorVarno/visor/objetos_3D.h"

class TCache3DI {
 public:
  // The object of a file, read on first use; null when it cannot be read.
  TObjeto3D* Carga_DIB(const char* fichero);

 private:
  std::mutex cerrojo;
};

extern TCache3DI Cache3DI;

// Field values that name a 3D object show its 2D icon through this cache (at start-up).
void Enlaza_Iconos_3D_Visor();
