#include "MotorVarno/routing/geocode.h"

void TGeoCode::A_StrCurt(DString& texto) const {
  texto = nombre.c_str();
  int coma = texto.strchr(',');
  if (coma >= 0) texto = texto.Mid(0, coma);
  texto.Saca_Espacios_AntesDespues();
}

void TGeoCode::A_StrTot(DString& texto, bool) const {
  texto = nombre.c_str();
  if (pais.strlen() > 0) {
    if (texto.strlen() > 0) texto << ", ";
    texto << pais.c_str();
  }
}

void TGeoCode::Vacia() {
  nombre = "";
  pais = "";
  mapa = "";
  distancia = -1;
  for (DString* t : {&ciudad, &calle, &calle_corta, &telefono, &nombre_capa}) *t = "";
  for (DString& t : textos) t = "";
  id_carretera = id_capa = -1;
  velocidad_max = -1;
  rumbo = 0;
  rumbo_conocido = false;
  tunel = sentido = 0;
}

namespace {

int Compara_Dist(TGeoCode& a, TGeoCode& b, void*) {
  double da = a.distancia < 0 ? 1e300 : a.distancia;
  double db = b.distancia < 0 ? 1e300 : b.distancia;
  return da < db ? -1 : da > db ? 1 : 0;
}

}  // namespace

void ReordenaPoisDist(VectorP<TGeoCode>& resultados) { resultados.QuickSortF(0, resultados.Numero() - 1, Compara_Dist, nullptr); }
