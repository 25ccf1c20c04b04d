#include "MotorVarno/graficas/despegues.h"

#include <strings.h>

#include <cstdio>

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

void TBasedatosDespegues::Obten_Todos(Vector<DString>& nombres, Vector<DString>* otros, const TPuntoCoord& p,
                                      bool todos) {
  std::lock_guard<std::mutex> cerrojo(mutex);
  Init();
  if (Despegues->Numero() == 0) return;
  Despegues->Ordena_Proximidad(p);
  for (int i = 0; i < Despegues->balizas.Numero(); i++) {
    if (!Despegues->balizas.Existe(i)) continue;
    const TBaliza& b = Despegues->balizas[i];
    const bool cerca = Distancia(p, b.posicion, DIST_CIRCULO_MAXIMO) < 1000;
    if (cerca) nombres.Anyade(DString(b.GetSubString(0)));
    else if (todos && otros) otros->Anyade(DString(b.GetSubString(0)));
  }
}

bool TBasedatosDespegues::Busca_Despegue(const TPuntoCoord& p, const char* nombre) {
  std::lock_guard<std::mutex> cerrojo(mutex);
  Init();
  for (int i = 0; i < Despegues->balizas.Numero(); i++) {
    if (!Despegues->balizas.Existe(i)) continue;
    const TBaliza& b = Despegues->balizas[i];
    if (strcasecmp(b.GetSubString(0), nombre) == 0 && Distancia(p, b.posicion, DIST_CIRCULO_MAXIMO) < 1000)
      return true;
  }
  return false;
}

bool TBasedatosDespegues::Anyade_Despegue(const TPuntoCoord& p, const char* nombre) {
  std::lock_guard<std::mutex> cerrojo(mutex);
  Init();
  if (SoloLectura || !nombre || !*nombre) return false;
  TBaliza* w = new TBaliza(Despegues);
  w->posicion = p;
  w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
  const int pos = Despegues->Anyade(*w, -1, false);
  const TStringNomFitx fichero = Despegues->nombre;
  // The writer picks the format by extension: the temporary name keeps ".wpt".
  TStringNomFitx temporal(fichero);
  temporal.Cambia_Ext("tmp.wpt");
  DString error;
  bool ok = Despegues->GravateComo(temporal, error, nullptr, "WPT") &&
            std::rename(temporal.c_str(), fichero.c_str()) == 0;
  if (!ok) {
    std::remove(temporal.c_str());
    Despegues->Elimina_SubObjeto(pos);
  }
  Despegues->nombre = fichero;
  return ok;
}

bool Obten_Despegue_Global(const TPuntoCoord& p, DString& nombre) {
  return BasedatosDespegues.Obten_Despegue(p, nombre);
}
