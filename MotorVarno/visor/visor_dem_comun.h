#pragma once
// What the viewer's elevation-model units share: the title and the error box of their
// messages, the check of file names that scripts and pages pass, and the scripts' merge.
#include "ModulosComunes/texto/DGstring.h"

class TVisor_Varnoxis;

// Language text DirizAVE 1.
DString Titulo_Cajas_DEM();
// An error box (flags 16) with that title.
void Muestra_Error_DEM(const char* texto);
// A file name given in a parameter text must lie under the user's data folders, links
// resolved; false with the error otherwise.
bool Ruta_Permitida_DEM(const char* fichero, DString& error);
// The script function "UnifyDems": command 660 with the parameter text; false with the
// failure text in error.
bool UnifyDems(TVisor_Varnoxis& visor, const char* parametros, DString& error);
