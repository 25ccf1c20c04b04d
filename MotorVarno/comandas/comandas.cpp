#include "MotorVarno/comandas/comandas.h"

void NomComanda(int comanda, DString& texto, const char* parametro) {
  texto.Dsprintf("Command %d", comanda);
}

TItemComanda::~TItemComanda() { delete submenu; }

void TVectorComandas::Anyade_Comanda(int comanda, const char* nombre, const char* parametro) {
  Anyade_Comanda(comanda, false, nombre, parametro, nullptr, -1, false);
}

void TVectorComandas::Anyade_Comanda(TComandasVarnoxis comanda, bool por_defecto, const char* nombre,
                                     const char* parametro, const char* icono, int pos, bool marcado) {
  TItemComanda* c = new TItemComanda;
  c->comanda = comanda;
  c->nombre = nombre ? nombre : "";
  c->parametro = parametro ? parametro : "";
  c->icono = icono ? icono : "";
  c->marcado = marcado;
  if (por_defecto) {
    for (int i = 0; i < Numero(); i++) (*this)[i].por_defecto = false;
    c->por_defecto = true;
  }
  Anyade(*c, pos >= 0 && pos < Numero() ? pos : -1);
}

void TVectorComandas::Anyade_Popup(const char* titulo, TVectorComandas& submenu, TComandasVarnoxis comanda) {
  TItemComanda* c = new TItemComanda;
  c->comanda = comanda;
  c->nombre = titulo ? titulo : "";
  c->submenu = new TVectorComandas;
  for (int i = 0; i < submenu.Numero(); i++) c->submenu->Anyade(submenu[i]);
  submenu.Vacia(false);
  Anyade(*c);
}

int TVectorComandas::Defecto() const {
  for (int i = Numero() - 1; i >= 0; i--)
    if ((*this)[i].por_defecto) return i;
  return -1;
}

int TVectorComandas::Busca(int comanda) const {
  for (int i = 0; i < Numero(); i++)
    if (!(*this)[i].submenu && (*this)[i].comanda == comanda) return i;
  return -1;
}

bool TVectorComandas::Contiene(int comanda) const {
  if (Busca(comanda) >= 0) return true;
  for (int i = 0; i < Numero(); i++)
    if ((*this)[i].submenu && (*this)[i].submenu->Contiene(comanda)) return true;
  return false;
}

TVectorComandas* TVectorComandas::Submenu(const char* titulo) const {
  for (int i = 0; i < Numero(); i++)
    if ((*this)[i].submenu && (*this)[i].nombre == titulo) return (*this)[i].submenu;
  return nullptr;
}

namespace {
TAnyadeSendTo anyade_send_to = nullptr;
}

void Enlaza_Popup_SendTo(TAnyadeSendTo f) { anyade_send_to = f; }

void Anyade_Popup_SendTo(TVectorComandas& menu, TElementoGPS* e, int tipo) {
  if (anyade_send_to) anyade_send_to(menu, e, tipo);
}
