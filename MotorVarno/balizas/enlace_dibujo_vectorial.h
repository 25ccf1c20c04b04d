#pragma once
// The drawing export lies with the viewer, above the waypoints; it binds this hook at start-up.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TDibujoVectorial;
class TMonitorProc;
class TProyeccion;

typedef bool (*TFuncGuardaDibujoVectorial)(const TStringNomFitx& fichero, const TDibujoVectorial& dibujo,
                                           TProyeccion& proyeccion, DString& error, int datum,
                                           TMonitorProc* monitor);

void Enlaza_Guarda_Dibujo_Vectorial(TFuncGuardaDibujoVectorial funcion);
// Writes the drawing through the bound export; unbound: false with an error text.
bool Guarda_Dibujo_Vectorial_Enlace(const TStringNomFitx& fichero, const TDibujoVectorial& dibujo,
                                    TProyeccion& proyeccion, DString& error, int datum, TMonitorProc* monitor);
