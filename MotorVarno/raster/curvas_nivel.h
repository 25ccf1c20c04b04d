#pragma once
// Contour lines of an elevation grid drawn into an editable vector map.
#include "ModulosComunes/texto/DGstring.h"

class Tdem;
class TMapaVectorial;
class TMonitorProc;

// One line entity per contour (named by its height) every intervalo metres, traced between
// cell centres by marching squares and chained end to end; cells touching a hole give
// none. False (with the error) without heights, with an interval of 0 or less, or on cancel.
bool Crea_Curvas_Nivel_Vectorial(const Tdem& dem, TMapaVectorial& mapa, double intervalo, DString& error,
                                 TMonitorProc* monitor);
