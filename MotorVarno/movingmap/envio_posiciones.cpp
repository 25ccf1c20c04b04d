#include "MotorVarno/movingmap/envio_posiciones.h"

TEnvioPosiciones* PtrEnvioPosiciones = nullptr;
