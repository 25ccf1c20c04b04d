#pragma once
// The logbook's commands in the viewer: opening and saving it as a GPX logbook, its
// properties and statistics, and what its entries can and cannot open.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TElementoGPS;
class TVisor_Varnoxis_Comun;

// True when the command is the logbook's and was handled. Opening and saving take the file
// from param when one is given, else from the file dialog.
bool Ejecuta_Comanda_Libro_Vuelos(TVisor_Varnoxis_Comun& visor, int comanda, TElementoGPS* e, const char* param);
// Appends a GPX logbook's flights to the logbook; another kind of logbook file is refused
// with the reason. The caller shows the tree anew.
bool Abre_Libro_Vuelos(const TStringNomFitx& fichero, DString& error);
