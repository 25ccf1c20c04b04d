#include "MotorVarno/graficas/despegues.h"

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/coordenadas/distancias.h"

TBasedatosDespegues BasedatosDespegues;

TBasedatosDespegues::~TBasedatosDespegues() { delete Despegues; }

void TBasedatosDespegues::Init() {
  if (Despegues) return;
  Despegues = new TBalizas(nullptr, 0);
  TStringNomFitx fichero("takeoffs.wpt");
  fichero.Set_Path_Exe();
  if (TFitxUtils::Verifica_Existencia_Archivo(fichero.c_str())) {
    DString error;
    if (!Despegues->Lee(fichero, error, nullptr)) SoloLectura = true;
  }
  Despegues->nombre = fichero;
}

bool TBasedatosDespegues::Obten_Despegue(const TPuntoCoord& p, DString& nombre) {
  std::lock_guard<std::mutex> cerrojo(mutex);
  Init();
  if (Despegues->Numero() == 0) return false;
  Despegues->Ordena_Proximidad(p);
  const TBaliza* primero = nullptr;
  for (int i = 0; i < Despegues->balizas.Numero() && !primero; i++)
    if (Despegues->balizas.Existe(i)) primero = &Despegues->balizas[i];
  if (!primero) return false;
  if (Distancia(p, primero->posicion, DIST_CIRCULO_MAXIMO) >= 1000) return false;
  nombre = primero->GetSubString(0);
  return true;
}

bool Obten_Despegue_Global(const TPuntoCoord& p, DString& nombre) {
  return BasedatosDespegues.Obten_Despegue(p, nombre);
}
