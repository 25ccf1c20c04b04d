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

void TRutaOnRoad::Fusiona(int i, int j) {
  if (!pasos.Existe(i) || !pasos.Existe(j) || i == j) return;
  TPuntRutaOnRoad& a = pasos[i];
  const TPuntRutaOnRoad& b = pasos[j];
  a.longitud += b.longitud;
  a.tiempo += b.tiempo;
  a.velocidad = a.tiempo > 0 ? a.longitud / a.tiempo : b.velocidad;
  delete b.maniobra;
  pasos.EliminaEx(j, true, true);
  if (siguiente_tramo > j) siguiente_tramo--;
}

bool TRutaOnRoad::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo&) {
  // The least the route's panels read: total time (108), detailed legs and step count.
  switch (campo) {
    case 108: v.numero = Tiempo_Total(); break;
    case 1209: v.numero = Longitud_Total(); break;
    case 1210: v.numero = pasos.Numero(); break;
    case 1211: v.numero = siguiente_tramo; break;
    case 1212: v.numero = ultimo_tramo_pintado; break;
    case 1213: v.numero = MemoriaUsada(); break;
    default:
      if (campo < 1214 || campo > 1221) return false;
      v.numero = 0;
      break;
  }
  v.texto = "";
  v.texto.Dsprintf("%g", v.numero);
  return true;
}

int TRutaOnRoad::MemoriaUsada() const {
  int m = (int)sizeof(*this) + pasos.Numero() * (int)sizeof(TPuntRutaOnRoad);
  for (int i = 0; i < pasos.Numero(); i++)
    if (pasos.Existe(i) && pasos[i].maniobra) m += pasos[i].maniobra->MemoriaUsada();
  return m;
}

float TRutaOnRoad::Longitud_Total() const {
  float s = 0;
  for (int i = 0; i < pasos.Numero(); i++)
    if (pasos.Existe(i)) s += pasos[i].longitud;
  return s;
}

float TRutaOnRoad::Tiempo_Total() const {
  float s = 0;
  for (int i = 0; i < pasos.Numero(); i++)
    if (pasos.Existe(i)) s += pasos[i].tiempo;
  return s;
}
