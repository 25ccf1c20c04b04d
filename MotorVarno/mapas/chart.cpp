#include "MotorVarno/mapas/chart.h"

// ---- map object: includes (begin)
// ---- (end)

TPuntosUnion::TPuntosUnion() : VectorP<TPuntoUnion>(2, 8, true) {
  Anyade(*new TPuntoUnion);
  Anyade(*new TPuntoUnion);
}

TChartBase::TChartBase(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_MAPA, padre), ZonaUtil(nullptr) {}

TChartBase::~TChartBase() {
  // ---- map object: ~TChartBase (begin)
  delete ProjectionToView;
  // ---- (end)
}

TMapa::TMapa(TElementoGPS* padre) : TChartBase(padre) {
  Datum = 0;
  // ---- map object: TMapa() (begin)
  // ---- (end)
}

TMapa::~TMapa() {
  // ---- map object: ~TMapa (begin)
  // ---- (end)
}
