#pragma once
// Menus and tool-bar buttons built from command vectors, and their state refreshes. An item
// whose command carries a parameter gets a run-time id (from 4000) that maps back to the
// command and its parameter when it is chosen.
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <wx/weakref.h>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/comandas/vector_comandas.h"

class TConfigRecent;
class wxBitmap;
class wxString;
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
  // A menu of the bar made empty, its items to come through Completa_Menu_Barra.
  struct TMenuPendiente {
    wxMenu* menu = nullptr;
    const TVectorComandas* lista = nullptr;
  };
  // The bar's titles only, each menu empty and listed in pendientes; the items' states are
  // taken now, so that the menus filled later hold what they would have held made here.
  void CreaMainMenu_WX(wxMenuBar* barra, const TVectorComandas& lista, std::vector<TMenuPendiente>& pendientes);
  // Fills a menu left empty above, as CreaMainMenu_WX fills it, by the states taken then.
  void Completa_Menu_Barra(const TMenuPendiente& p);
  // Lets go of the states taken for the menus left empty.
  void Olvida_Estados() { estados_fijados.clear(); }
  // The items of a list into a menu (submenus, separators).
  void Anyade_Items(wxMenu* menu, const TVectorComandas& lista);
  void CreaContextMenu_WX(wxMenu* menu, const TVectorComandas& lista) { Anyade_Items(menu, lista); }
  // Fills a bar (top-level menus) or a menu. Without force, items the viewer answers hidden
  // are left out; the recent-file commands bind their list to the menu, 711 and 2610 open
  // their colour and send-to submenus.
  void Configura_Submenu4(wxMenuBar* barra, wxMenu* menu, const TVectorComandas& lista, bool force);
  // Rewrites the recent-file items of the menu the list is bound to. The block has its own
  // count of items, so a growing list inserts rather than taking over an item after it.
  void OnMenuRecentChanged(wxMenu* menu, TConfigRecent* lista);
  // The variable-colour commands, into a menu or appended to a vector.
  void Init_Menu_VColor(wxMenu* menu);
  void Init_Menu_VColor(TVectorComandas& lista);
  // Binds a recent-file list to write its block at the menu's current end.
  void Enlaza_Recent(wxMenu* menu, TConfigRecent* lista);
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
  // Where each recent-file list writes its block; a menu deleted since leaves a null ref.
  struct TBloqueRecent {
    wxWeakRef<wxMenu> menu;
    int inicio = 0;
    int items = 0;
    int orden = 0;  // binding order: of two blocks bound at one place, the later comes after
  };
  int ultimo_orden = 0;
  // A list may show in several menus (the file menu's and the tracks menu's recent tracks).
  std::multimap<TConfigRecent*, TBloqueRecent> recientes;
  void Actualiza_Bloque_Recent(TBloqueRecent& b, TConfigRecent* lista);
  // The states of the items of menus left empty, as the bar was made; read while they fill.
  struct TEstadoFijado {
    bool visible = true, enabled = true;
    int tipo = 0, valor = 0;
  };
  std::map<const TItemComanda*, TEstadoFijado> estados_fijados;
  bool con_estados_fijados = false;
  std::vector<TMenuPendiente>* pendientes_barra = nullptr;  // while the bar's titles are made
  void Fija_Estados(const TVectorComandas& lista);
  bool Estado_Item(const TItemComanda& item, int& tipo, int& valor, bool& enabled) const;
};

extern TMenuVarnoxisCreator MenuVarnoM;

// A popup of a command list at a point of the window ((-1, -1): the mouse position); the
// chosen command reaches the window as a menu event.
void ExecContextMenu(wxWindow* ventana, const TVectorComandas& lista, const TPointIG& punto, TVisor_Varnoxis* v);
// A popup menu's items show their help in the main window's status bar while the pointer is
// over them (Anyade_Items does it for the menus it fills).
void Ayuda_En_Barra_Estado(wxMenu& menu);

// A command's picture for bars and lists: the desktop theme's icon for the standard actions
// (open, save, undo, zoom, play...), the skin's command strip for the rest; a null bitmap when
// the command has none. Form_Recursos must be there for the strip.
wxBitmap Imagen_Comanda(int comanda, bool marcado);
// The theme's icon name of a standard action, nullptr for a command of the program's own.
const char* Nombre_Icono_Tema(int comanda);
// Two pictures of the same size with the same colours and alpha, pixel by pixel.
bool Mismos_Pixeles(const wxBitmap& a, const wxBitmap& b);
// A desktop theme icon by name at a square size, the art provider's picture for that client
// (wxART_TOOLBAR, wxART_BUTTON...); later runs read it from the settings folder while the
// theme's file is unchanged, without the toolkit's theme look-up.
wxBitmap Icono_Tema_Cacheado(const char* nombre, int tam, const wxString& cliente);
// The label of a command item in the toolkit's form: its own name or the command's text, with
// mnemonic marks dropped and real ampersands kept.
wxString Etiqueta_Menu(const TItemComanda& item);
