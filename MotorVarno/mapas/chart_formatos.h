#pragma once
// What the calibration-file units of the map share: language texts with a wording of their
// own when the dictionary lacks them, numbers as the files write them, and the folder rules
// of the names a calibration file gives.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

namespace chart_formatos {

// Text n of the dictionary section; the fallback when it is empty.
DString Texto(const char* seccion, int n, const char* defecto);
// A language text used as a format with one file name ("%s").
DString Texto_Con_Nombre(const char* seccion, int n, const char* defecto, const char* nombre);
// "Unknown datum: " and the name.
DString Datum_Desconocido(const char* nombre);
// The "file cannot be opened / written" texts with the name.
DString No_Abierto(const char* nombre);
DString No_Escrito(const char* nombre);
// The "needs a newer program" text.
DString Version_Nueva();
// "%.<decimales>f".
DString Real(double v, int decimales);
// A decimal number where "," may stand for ".".
double Lee_Numero(const char* texto);
// A name beside the target that keeps its extension (writers choose the format by it), for
// files written whole before they take the target's place.
TStringNomFitx Nombre_Temporal(const TStringNomFitx& fichero);

}  // namespace chart_formatos
