#include "forms/wx/menu_send_to.h"

#include <cstdint>

#include "MotorVarno/comandas/comandas.h"

void Anyade_Command_Popup_SendTo(TVectorComandas& menu, TElementoGPS* e, TTipoObjetoGPS tipo) {
  DString parametro;
  parametro << (int)tipo << "," << (long long)(uintptr_t)e;
  menu.Anyade_Comanda(COMANDA_SEND_TO, nullptr, parametro.c_str());
}

void Enlaza_Menu_SendTo() {
  Enlaza_Popup_SendTo([](TVectorComandas& menu, TElementoGPS* e, int tipo) {
    Anyade_Command_Popup_SendTo(menu, e, (TTipoObjetoGPS)tipo);
  });
}
