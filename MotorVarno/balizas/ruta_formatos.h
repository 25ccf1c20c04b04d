#pragma once
// What the route's file readers share beyond the route's own members.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

class TRuta;

// The text with which a route read from an OziExplorer file refuses to be saved as RTE.
extern const char* const kErrorGuardarRutaOzi;

// The end of a reader of files that hold several routes: routes without waypoints are
// dropped; the first becomes ruta (which keeps its file name), the others move to its further
// routes. False with "There are no routes in this file" when none is left.
bool Reparte_Rutas_Leidas(TRuta& ruta, VectorP<TRuta>& leidas, DString& error);
