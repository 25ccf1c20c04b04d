#pragma once
// Commands of the program as menus and option rows name them.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

typedef int TComandasVarnoxis;
class TElementoGPS;
class TVectorComandas;

// Display text of a command.
void NomComanda(int comanda, DString& texto, const char* parametro);

class TVectorComandas;

struct TItemComanda {
  TItemComanda() = default;
  ~TItemComanda();
  TItemComanda(const TItemComanda&) = delete;
  TItemComanda& operator=(const TItemComanda&) = delete;

  int comanda = 0;
  DString nombre;
  DString parametro;
  DString icono;
  bool por_defecto = false;
  bool marcado = false;
  TVectorComandas* submenu = nullptr;  // owned; the item is a submenu title when set
};

// A menu: commands by number (10 is the separator), submenus adopted whole. The last item
// added as default is the menu's default action.
class TVectorComandas : public VectorP<TItemComanda> {
 public:
  static const int SEPARADOR = 10;

  TVectorComandas() : VectorP<TItemComanda>(10, 10, true) {}
  void Anyade_Comanda(int comanda, const char* nombre = nullptr, const char* parametro = nullptr);
  // pos -1 appends; otherwise the item goes in front of item pos.
  void Anyade_Comanda(TComandasVarnoxis comanda, bool por_defecto, const char* nombre, const char* parametro,
                      const char* icono, int pos, bool marcado);
  // Takes the items of submenu (left empty) under a title.
  void Anyade_Popup(const char* titulo, TVectorComandas& submenu, TComandasVarnoxis comanda = -1);
  // Index of the default action, -1 none.
  int Defecto() const;
  // Index of the first item with the command, -1 none; Contiene also looks into submenus.
  int Busca(int comanda) const;
  bool Contiene(int comanda) const;
  // The submenu under a title, null when none.
  TVectorComandas* Submenu(const char* titulo) const;
};

// The send-to submenu of an element (other destinations: devices, web services...). The main
// window binds what fills it; unbound, nothing is added.
typedef void (*TAnyadeSendTo)(TVectorComandas& menu, TElementoGPS* e, int tipo);
void Enlaza_Popup_SendTo(TAnyadeSendTo f);
void Anyade_Popup_SendTo(TVectorComandas& menu, TElementoGPS* e, int tipo);
