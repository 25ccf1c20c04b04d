#pragma once
// Vector drawings saved by the file's extension. The program writes no drawing format itself:
// the drawing goes to the vector-map plug-in that takes the extension.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TDibujoVectorial;
class TMonitorProc;
class TProyeccion;

// The projection and the datum are not used: the drawing is already in its coordinates.
bool Guarda_Dibujo_Vectorial(const TStringNomFitx& fichero, const TDibujoVectorial& dibujo, TProyeccion& proyeccion,
                             DString& error, int datum, TMonitorProc* monitor);
// The text that says the CAD plug-in is missing.
DString GetErrorAcad();
// Binds the waypoints' export hook to Guarda_Dibujo_Vectorial.
void Enlaza_Dibujo_Vectorial_Visor();
