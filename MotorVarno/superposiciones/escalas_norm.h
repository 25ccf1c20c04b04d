#pragma once
// The scale choices offered wherever a map scale is picked (zoom fields, the scale combo box):
// "none", the value already set, the current view's scale and twelve standard scales, each in
// metres per pixel with its nominal scale at 0.1 mm per pixel.
#include "ModulosComunes/contenedores/vectores_dg.h"

class IDCcoord;
class TValCampo;

// Empties lista and fills it; sel gets the entry to select: 1 when valor was added, else 0.
// dc may be null (no current view). inverso turns the comparison with the view round.
void Crea_Lista_Escalas_Norm(IDCcoord* dc, VectorP<TValCampo>& lista, int& sel, double valor, bool inverso);

// Gives the field choice lists of map scales these choices (at start-up).
void Enlaza_Escalas_Norm_Campos();
