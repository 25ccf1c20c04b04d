#pragma once
// Commands of the program as menus and option rows name them.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

typedef int TComandasVarnoxis;
class TElementoGPS;
class TVectorComandas;

// Display text of a command.
void NomComanda(int comanda, DString& texto, const char* parametro);

// An item whose submenu is set opens that submenu (titled by its name); its command is 0.
struct TItemComanda {
  int comanda = 0;
  DString nombre;
  DString parametro;
  TVectorComandas* submenu = nullptr;  // owned
  TItemComanda() = default;
  TItemComanda(const TItemComanda&) = delete;
  TItemComanda& operator=(const TItemComanda&) = delete;
  ~TItemComanda();
};

class TVectorComandas : public VectorP<TItemComanda> {
 public:
  TVectorComandas() : VectorP<TItemComanda>(10, 10, true) {}
  void Anyade_Comanda(int comanda, const char* nombre = nullptr, const char* parametro = nullptr);
  // Adopts sub.
  void Anyade_Submenu(const char* titulo, TVectorComandas* sub);
};

// The send-to submenu of an element (other destinations: devices, web services...). The main
// window binds what fills it; unbound, nothing is added.
typedef void (*TAnyadeSendTo)(TVectorComandas& menu, TElementoGPS* e, int tipo);
void Enlaza_Popup_SendTo(TAnyadeSendTo f);
void Anyade_Popup_SendTo(TVectorComandas& menu, TElementoGPS* e, int tipo);
