#pragma once
// Commands of the program as menus and option rows name them, and the command vectors
// (menus, tool bars, pop-ups) with their XML form.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

typedef int TComandasVarnoxis;
class TElementoGPS;
class TVectorComandas;
class TFicheroQRB;
class TItemXML;

// Display text of a command: its dictionary text, else its fixed text, else "_!!!!".
// Mnemonic marks are dropped unless the text holds "&&". parametro is read by 3020 only
// (the number of a vector kind).
void NomComanda(int comanda, DString& texto, const char* parametro);
// Display name of a vector kind; kinds without a name leave texto as it is.
void Nom_Tipo_Comanda(int tipo, DString& texto);
// Developer mode for the items a command file marks as such (bound at start-up; unbound,
// those items are left out).
void Enlaza_Modo_Desarrollador_Comandas(bool (*f)());

struct TItemComanda {
  TItemComanda() = default;
  explicit TItemComanda(TComandasVarnoxis c) : comanda(c) {}
  virtual ~TItemComanda();
  TItemComanda(const TItemComanda&) = delete;
  // Copies everything a file keeps, submenus as copies of their own; inverso and marcado
  // stay as they were.
  TItemComanda& operator=(const TItemComanda& o);
  // Same command and same parameter.
  bool operator==(const TItemComanda& o) const;

  // The item's own name, or the command's display text.
  DString Nombre() const;

  // One "Item" element; proto and adv give its developer and advanced-level marks.
  bool Lee_XML(TItemXML& nodo, DString& error, bool& proto, int& adv);
  void Guarda_XML(TItemXML& nodo) const;

  int comanda = -1;
  int tecla = 0;  // shortcut key code, 0 none
  DString nombre;
  DString parametro;
  bool por_defecto = false;
  int version = 0;
  TVectorComandas* submenu = nullptr;  // owned; the item is a submenu title when set
  DString icono;
  DString vista;  // kept as read and written back
  bool inverso = false;
  bool marcado = false;
};

// A menu: commands by number (10 is the separator), submenus adopted whole. The last item
// added as default is the menu's default action.
class TVectorComandas : public VectorP<TItemComanda> {
 public:
  static const int SEPARADOR = 10;

  TVectorComandas() : VectorP<TItemComanda>(10, 10, true) {}
  TVectorComandas(const TVectorComandas&) = delete;
  // Copies the vector's own fields and appends copies of the other's items.
  TVectorComandas& operator=(const TVectorComandas& o);

  void Anyade_Comanda(int comanda, const char* nombre = nullptr, const char* parametro = nullptr);
  // pos -1 appends; otherwise the item goes in front of item pos. Answers its index.
  int Anyade_Comanda(TComandasVarnoxis comanda, bool por_defecto, const char* nombre, const char* parametro,
                     const char* icono, int pos, bool marcado);
  // Takes the items of submenu (left empty) under a title.
  void Anyade_Popup(const char* titulo, TVectorComandas& submenu, TComandasVarnoxis comanda = -1);
  // Appends a copy of every item of the other vector.
  void Anyade_Vector_Copia(const TVectorComandas& otro);
  // Index of the default action, -1 none.
  int Defecto() const;
  int GetComandaDefault() const;
  // Index of the first item with the command, -1 none; Contiene also looks into submenus.
  int Busca(int comanda) const;
  int Busca(const TItemComanda& item) const;
  bool Contiene(int comanda) const;
  bool TieneSubItems() const;
  // The submenu under a title, null when none.
  TVectorComandas* Submenu(const char* titulo) const;

  // XML form: root "Menu", one "Item" per entry, a submenu as a "Submenu" child of its item.
  // tipo 0 writes a document of its own (declaration and version); any other writes the bare
  // "Menu" element, for a menu kept inside another file.
  bool Lee_Vector_XML(TFicheroQRB& f, DString& error);
  bool Lee_Vector_XML(TItemXML& nodo, DString& error);
  bool Guarda_Vector_XML(TFicheroQRB& f, int tipo);
  void Guarda_Vector_XML(TItemXML& nodo) const;

  int objetivo = 0;  // 0 desktop, 1 handheld, 2 devices
  bool modificado = false;
  int version = 0;  // program version times 100 of the file it came from
};

// The send-to submenu of an element (other destinations: devices, web services...). The main
// window binds what fills it; unbound, nothing is added.
typedef void (*TAnyadeSendTo)(TVectorComandas& menu, TElementoGPS* e, int tipo);
void Enlaza_Popup_SendTo(TAnyadeSendTo f);
void Anyade_Popup_SendTo(TVectorComandas& menu, TElementoGPS* e, int tipo);

// Command kinds, icons and predicates
// The kinds of command vector.
enum ETipoComandasVarnoxis {
  TipoComandas_ToolBar = 0,
  TipoComandas_Teclas = 1,
  TipoComandas_ToolBar_MovingMap = 2,
  TipoComandas_ToolBar_3D = 3,
  TipoComandas_Ninguno = 4,
  TipoComandas_Menu = 5,
  TipoComandas_Panel_Izquierdo = 6,
  TipoComandas_PDA_Menu = 7,
  TipoComandas_PDA_Botones1 = 8,
  TipoComandas_PDA_Botones2 = 9,
  TipoComandas_PDA_Botones3 = 10,
  TipoComandas_PDA_Menu_Iconos = 11,
  TipoComandas_PDA_Teclas = 12,
  TipoComandas_Popup_Mapas = 13,
  TipoComandas_Popup_Vuelos = 14,
  TipoComandas_Popup_Waypoints = 15,
  TipoComandas_ToolBar_2D = 16,
  TipoComandas_EditLineas = 17,
  TipoComandas_Quelby_Menu = 18,
  TipoComandas_Quelby_Botones = 19,
  TipoComandas_Quelby_Teclas = 20,
  TipoComandas_Menu_Boton = 21,
};
// Picture of a command in the skin's command strip, -1 none. checked picks the "on" picture
// of two-state commands; an unknown id gets the generic picture in tool bars, none in menus.
int IDiconComanda(TComandasVarnoxis comanda, bool checked, bool menu);
// Repeats while its tool-bar button is held down.
bool ComandaRepetitiva(TComandasVarnoxis comanda);
// Choosing it closes the menu it was chosen from.
bool ComandaCierraMenu(TComandasVarnoxis comanda);
// Its menu entry is a recent-files list.
bool isCommandRecentFiles(TComandasVarnoxis comanda);
// Developer mode as bound by Enlaza_Modo_Desarrollador_Comandas (false unbound).
bool Modo_Desarrollador_Comandas();
