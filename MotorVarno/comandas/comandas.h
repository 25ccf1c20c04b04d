#pragma once
// Commands of the program as menus and option rows name them; the command vectors themselves
// are in vector_comandas.h.
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/comandas/vector_comandas.h"

class TElementoGPS;

// Display text of a command: its dictionary text, else its fixed text, else "_!!!!".
// Mnemonic marks are dropped unless the text holds "&&". parametro is read by 3020 only
// (the number of a vector kind).
void NomComanda(int comanda, DString& texto, const char* parametro);
// Display name of a vector kind; kinds without a name leave texto as it is.
void Nom_Tipo_Comanda(int tipo, DString& texto);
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
