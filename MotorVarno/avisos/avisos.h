#pragma once
// Numbered warnings of the program. Level 1 warnings go to the main log in every mode; the
// warnings panel of developer mode lists them too.
#include "ModulosComunes/texto/DGstring.h"

void Warning_Varnoxis(int codigo, const char* texto, int nivel);

// The last warning and the count so far (the warnings panel reads them).
int Numero_Avisos_Varnoxis();
int Ultimo_Aviso_Codigo();
DString Ultimo_Aviso_Texto();
