#pragma once
// The logbook's commands in the viewer: opening and saving it as a GPX logbook, its
// properties and statistics, and what its entries can and cannot open.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TElementoGPS;
class TVisor_Varnoxis_Comun;

// Appends a GPX logbook's flights to the logbook; another kind of logbook file is refused
// with the reason. The caller shows the tree anew.
bool Abre_Libro_Vuelos(const TStringNomFitx& fichero, DString& error);
