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

TItemComanda::~TItemComanda() { delete submenu; }

void TVectorComandas::Anyade_Submenu(const char* titulo, TVectorComandas* sub) {
  TItemComanda& c = Anyade();
  c.nombre = titulo ? titulo : "";
  c.submenu = sub;
}

namespace {
TAnyadeSendTo anyade_send_to = nullptr;
}

void Enlaza_Popup_SendTo(TAnyadeSendTo f) { anyade_send_to = f; }

void Anyade_Popup_SendTo(TVectorComandas& menu, TElementoGPS* e, int tipo) {
  if (anyade_send_to) anyade_send_to(menu, e, tipo);
}
