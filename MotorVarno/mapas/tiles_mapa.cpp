#include "MotorVarno/mapas/tiles_mapa.h"

#include "MotorVarno/mapas/chart.h"

TManagerTileList::TManagerTileList(TMapa* m, double mpp) : TElementoGPS(TIPO_OBJ_TESELA, m), mapa(m), metrosPixel(mpp) {}
