#pragma once
// Modes of the run (air use, developer mode) for one test, restored afterwards.
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/visor/modo_desarrollador.h"

namespace modos_prueba {
inline bool aire = false;
inline bool Aire() { return aire; }
}  // namespace modos_prueba

struct Modos {
  Modos(bool air, bool proto) {
    modos_prueba::aire = air;
    Enlaza_Modo_Uso_Aire(modos_prueba::Aire);
    Set_Modo_Desarrollador(proto);
  }
  ~Modos() {
    modos_prueba::aire = false;
    Set_Modo_Desarrollador(false);
  }
};
