#include "MotorVarno/routing/ruta_onroad.h"

#include "MotorVarno/polilineas/polilineas_coords.h"

TRutaOnRoad::~TRutaOnRoad() {
  for (int i = 0; i < pasos.Numero(); i++)
    if (pasos.Existe(i)) delete pasos[i].maniobra;
}

TPuntRutaOnRoad& TRutaOnRoad::Anyade_Paso(float longitud, float velocidad, float tiempo,
                                          TPolilineaCoords* maniobra, bool rotonda) {
  TPuntRutaOnRoad& p = pasos.Anyade();
  p.longitud = longitud;
  p.velocidad = velocidad;
  p.tiempo = tiempo;
  p.maniobra = maniobra;
  p.rotonda = rotonda;
  return p;
}

void TRutaOnRoad::Fusiona(int, int) {}
bool TRutaOnRoad::Retorna_Val_Campo_Global2(TEnumCampo, TValCampo&, TParamsRetValCampo&) {
  return false;
}
int TRutaOnRoad::MemoriaUsada() const { return 0; }
float TRutaOnRoad::Longitud_Total() const { return 0; }
float TRutaOnRoad::Tiempo_Total() const { return 0; }
