#pragma once
// Sources named by a web address: what the file road may do with them and where their local
// copy goes. A remote source is data, never a program: the local name is a plain file name
// (no folder, no "..", no odd characters) kept inside its folder, and addresses go to the log
// without their user, password or query.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

// "http://" or "https://", in any case.
bool Es_Direccion_Remota(const char* nombre);
// The address with its user, password, query and fragment left out; any other name as it is.
DString Direccion_Sin_Credenciales(const char* nombre);
// The last component of a name, with characters other than letters, digits, ".", "-" and "_"
// made "_"; names of dots only, or empty, become "download".
DString Nombre_Descarga_Seguro(const char* nombre);
// The file name of an address: its path's last component (query and fragment left out),
// made safe; "download" when the path has none.
DString Nombre_Descarga_Direccion(const char* direccion);
// A free name for nombre in carpeta: nombre itself when no file has it, else "name(n).ext"
// with the first free n. Empty when the folder does not resolve or the result would leave it.
TStringNomFitx Nombre_Libre_En(const char* carpeta, const char* nombre);
