#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"

TCeldaVectorialFast* TLevelVectorialFast::Celda(int, int) { return nullptr; }
TCeldaVectorialFast* TLevelVectorialFast::Lee_Celda(int, int) { return nullptr; }
int64_t TLevelVectorialFast::Memoria_Usada() const { return 0; }

TMapaVectorialFast::TMapaVectorialFast(TElementoGPS* padre) : TZonaMapa(padre) {}
TMapaVectorialFast::~TMapaVectorialFast() = default;
TLevelVectorialFast& TMapaVectorialFast::Anyade_Nivel() {
  niveles.emplace_back(new TLevelVectorialFast(this, (int)niveles.size()));
  return *niveles.back();
}
int64_t TMapaVectorialFast::Memoria_Usada_Cache() const { return 0; }
bool TMapaVectorialFast::Lee_Vectores(const TStringNomFitx&, const TProyeccion&, int, DString&, TMonitorProc*,
                                      const char*) {
  leido = true;
  return true;
}

bool TMapaVectorialFastCreator::Crea(const TStringNomFitx&, const TRectCoord&, const TProyeccion&, DString& error,
                                     const TParamsCreateVect&, TMonitorProc*) {
  error = "Fast vector maps cannot be written";
  return false;
}
bool TMapaVectorialFastCreator::Anyade_Poly_a_MPVF(TCjtoPolilineasCoords&, TPolilineaCoords&, int, int, int, int, int,
                                                   TExtRoutingInfo*) {
  return false;
}
bool TMapaVectorialFastCreator::Reordena_Por_Capa(int, TMonitorProc*, int, int, const std::vector<int32_t>&) {
  return false;
}
bool TMapaVectorialFastCreator::Cierra(TMonitorProc*, DString& error) {
  error = "Fast vector maps cannot be written";
  return false;
}
