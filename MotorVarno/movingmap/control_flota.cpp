#include "MotorVarno/movingmap/control_flota.h"

TControlFlota::TControlFlota(TElementoGPS* padre, TDatos_Varnoxis* documento)
    : TElementoGPS(TIPO_OBJ_CONTROL_FLOTA, padre), documento(documento) {
  nombre = "Moving map";
}

TControlFlota::~TControlFlota() = default;
