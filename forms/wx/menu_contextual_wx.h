#pragma once
// The map panel's context menu: the viewer builds the commands for the element under the
// pointer (or for the empty map), they are shown as a wxMenu with the commands' language
// texts, and the chosen one runs through the viewer's command dispatch with that element.
#include <cstdint>
#include <vector>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "MotorVarno/comandas/comandas.h"

class TElementoGPS;
class TVisor_Varnoxiswx;
class wxMenu;

class TMenuContextualWx {
 public:
  // Menu ids are this base plus the item's place in the flattened list.
  static const int kIdPrimero;

  // Sets the click and popup pixels to p, makes the element under p the selection and builds
  // its menu; false when the menu is empty.
  bool Prepara(TVisor_Varnoxiswx& visor, const TPointIG& p);
  // A new wxMenu of the built items (submenus, separators, check marks); the caller owns it.
  wxMenu* Crea_wxMenu();
  // Runs the item with this menu id; false for an id of no item, a submenu title, or an
  // element that left the document while the menu was open.
  bool Ejecuta(int id);
  // Runs the menu's default command, as a double click does; false without one.
  bool Ejecuta_Defecto();

  TVectorComandas menu;
  TElementoGPS* elemento = nullptr;  // the element under the pointer, not owned

 private:
  void Anyade(wxMenu& destino, const TVectorComandas& origen);
  bool Ejecuta_Item(const TItemComanda& item);

  TVisor_Varnoxiswx* visor = nullptr;
  std::vector<const TItemComanda*> items;
};
