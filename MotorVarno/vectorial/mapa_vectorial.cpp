#include "MotorVarno/vectorial/mapa_vectorial.h"

TMapaVectorial::TMapaVectorial(TElementoGPS* padre) : TZonaMapa(padre) {}
TMapaVectorial::~TMapaVectorial() = default;
void TMapaVectorial::Nuevo() {}
int64_t TMapaVectorial::Memoria_Estimada(bool) { return 0; }
void TMapaVectorial::Crea_Rects(TMonitorProc*) {}
bool TMapaVectorial::Lee_Cabecera(const TStringNomFitx&, DString&, TMonitorProc*, TPolilineaCoords*, bool) {
  return false;
}
bool TMapaVectorial::Lee_Vectores(const TStringNomFitx&, const TProyeccion&, int, DString&, TMonitorProc*,
                                  const char*) {
  return false;
}
bool TMapaVectorial::CreaTrozo(TMapaVectorialBase&, const TRectCoord&, bool, DString&, TMonitorProc*) {
  return false;
}
void TMapaVectorial::TeModifique() { modificado = true; }
bool TMapaVectorial::Lee_Loader(std::unique_ptr<TVectorMapLoader>, const TStringNomFitx&, const TProyeccion&, int,
                                DString&, TMonitorProc*, const char*) {
  return false;
}
bool TMapaVectorial::Lee_MPV(const TStringNomFitx&, DString&, TMonitorProc*) { return false; }
bool TMapaVectorial::Guarda_MPV(const TStringNomFitx&, DString&, TMonitorProc*) { return false; }
bool TMapaVectorial::GuardaTodo(const TStringNomFitx&, DString&, TMonitorProc*) { return false; }
bool TMapaVectorial::Guarda_Entidad(TPolilineaCoords&, DString&) { return false; }
bool TMapaVectorial::Elimina_Entidad(int, DString&) { return false; }
bool TMapaVectorial::Cierra_Loader(DString&) { return true; }
