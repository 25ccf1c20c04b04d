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
