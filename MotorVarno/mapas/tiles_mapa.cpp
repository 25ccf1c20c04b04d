#include "MotorVarno/mapas/tiles_mapa.h"

#include "MotorVarno/mapas/chart.h"

TManagerTileList::TManagerTileList(TMapa* m) : TElementoGPS(TIPO_OBJ_TESELA, m), mapa(m) {}
