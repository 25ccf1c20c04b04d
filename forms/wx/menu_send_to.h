#pragma once
// The send-to entries of an element's context menu (devices, web services and other
// destinations are chosen in the window the command opens).
#include "MotorVarno/elementos/elemento_gps.h"

class TVectorComandas;
class wxMenu;

const int COMANDA_SEND_TO = 2610;

// Appends command 2610 whose parameter is the kind, ",", and the element's per-run id (never
// its address: the text outlives the element and may be edited in a command file).
void Anyade_Command_Popup_SendTo(TVectorComandas& menu, TElementoGPS* e, TTipoObjetoGPS tipo);
// The kind at the start of a send-to parameter, and the device (the nearest kind-43 ancestor)
// of the element its id names; null when the id names nothing the viewer still holds.
TElementoGPS* Dispositivo_SendTo(const char* parametro, int& tipo);
// The send-to commands for a kind, the device's entries among them.
void Crea_Menu_Send_To(TVectorComandas& menu, int tipo, TElementoGPS* dispositivo);
// Fills a menu with the send-to commands of a parameter (empty: nothing).
void Init_Menu_SendTo(wxMenu* menu, const char* parametro);
// Lets the engine's menus reach it.
void Enlaza_Menu_SendTo();
