#include "MotorVarno/visor/cache_3d.h"

#include "MotorVarno/elementos/elemento_gps.h"

TCache3DI Cache3DI;

TObjeto3D* TCache3DI::Carga_DIB(const char* fichero) {
  std::lock_guard<std::mutex> l(cerrojo);
  (void)fichero;
  return nullptr;  // no 3D object format is read yet
}

void Enlaza_Iconos_3D_Visor() {
  Enlaza_Icono_3D_Campo([](const char* fichero) -> TDibIGyMask* {
    TObjeto3D* o = Cache3DI.Carga_DIB(fichero);
    return o ? o->GetIcon2D() : nullptr;
  });
}
