#pragma once
// Menus and tool-bar buttons built from command vectors, and their state refreshes. An item
// whose command carries a parameter gets a run-time id (from 4000) that maps back to the
// command and its parameter when it is chosen.
#include <set>
#include <utility>
#include <vector>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/comandas/vector_comandas.h"

class TVisor_Varnoxis;
class wxMenu;
class wxMenuBar;
class wxToolBar;
class wxWindow;

class TMenuVarnoxisCreator {
 public:
  static constexpr int kPrimerIdParametro = 4000;

  // One menu per titled item of the list, in order; a plain item at the top level has no menu
  // bar place and is left out.
  void CreaMainMenu_WX(wxMenuBar* barra, const TVectorComandas& lista);
  // The items of a list into a menu (submenus, separators).
  void Anyade_Items(wxMenu* menu, const TVectorComandas& lista);
  // Enabled and checked marks from the viewer's command state, in every menu of the bar;
  // answers the items answered visible.
  int Actu_Menu_Config(wxMenuBar* barra);
  int Actu_Menu_Config(wxMenu* menu);
  // Buttons from a vector: 10 a separator, 111 the scale box, any other a button.
  void Crea_Botones(wxToolBar* barra, const TVectorComandas& lista, TVisor_Varnoxis* v);
  void Actu_Botones_Config(wxToolBar* barra, TVisor_Varnoxis* v);

  // The menu id of a command with a parameter (the same pair keeps its id); the command
  // itself when the parameter is empty.
  int SaveCommandString(int comanda, const char* parametro);
  // A run-time id back to its command and parameter; other ids are left as they are.
  void GetCommandString(int& comanda, DString& parametro) const;

  // The state the viewer answers for a command (preset 0, 0, visible, enabled); false when
  // the viewer hides it.
  bool Estado(int comanda, const char* parametro, int& tipo, int& valor, bool& enabled) const;

  TVisor_Varnoxis* visor = nullptr;

 private:
  std::vector<std::pair<int, DString>> pares;  // index + 4000 is the id
  std::set<int> marcados;                      // ids of items checked by their vector
};

extern TMenuVarnoxisCreator MenuVarnoM;

// A popup of a command list at a point of the window ((-1, -1): the mouse position); the
// chosen command reaches the window as a menu event.
void ExecContextMenu(wxWindow* ventana, const TVectorComandas& lista, const TPointIG& punto, TVisor_Varnoxis* v);
