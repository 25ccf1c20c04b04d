#include "MotorVarno/comandas/comandas.h"

void NomComanda(int comanda, DString& texto, const char* parametro) {
  texto.Dsprintf("Command %d", comanda);
}

void TVectorComandas::Anyade_Comanda(int comanda, const char* nombre, const char* parametro) {
  TItemComanda& c = Anyade();
  c.comanda = comanda;
  c.nombre = nombre ? nombre : "";
  c.parametro = parametro ? parametro : "";
}
