#pragma once
// The send-to entries of an element's context menu (devices, web services and other
// destinations are chosen in the window the command opens).
#include "MotorVarno/elementos/elemento_gps.h"

class TVectorComandas;

const int COMANDA_SEND_TO = 2610;

// Appends command 2610 whose parameter is the kind and the element, joined by ",".
void Anyade_Command_Popup_SendTo(TVectorComandas& menu, TElementoGPS* e, TTipoObjetoGPS tipo);
// Lets the engine's menus reach it.
void Enlaza_Menu_SendTo();
