#pragma once
// A viewer with its document and a UTM view, as the main window pairs them.
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/vista_prueba.h"

namespace visor_prueba {

struct Visor {
  TVisor_Varnoxis visor;
  TDatos_Varnoxis datos{&visor};
  vista_prueba::Vista vista;
  Visor() {
    visor.SetDatos(&datos);
    vista.Set_Proyeccion(vista_prueba::Utm31());
  }
  ~Visor() { visor.SetDatos(nullptr); }
};

}  // namespace visor_prueba
