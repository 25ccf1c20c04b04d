#pragma once
// The user manual and the one-line help of each command, in the language of the program.
// Both lie in the data folder beside the executable: the manual's pages in "manual/en" and
// "manual/es" (language 0 English, 1 Spanish, as "idioma.def" lists them; any other takes
// English), and "manual/menu_help.txt" with one row per command,
// "number | English text | Spanish text" (a missing Spanish text takes the English one).
#include "ModulosComunes/texto/DGstring.h"

// The whole path of a page of the manual in the current language; a page that language lacks
// is taken from the English manual.
DString Pagina_Manual(const char* pagina);

// The one-line description of a command in the current language; false (and empty) when the
// help file gives none.
bool Ayuda_Comanda(int comanda, DString& texto);

// Forgets the help texts read, so that the next question reads the file again (the file's
// place or the language changed).
void Olvida_Ayuda_Comandas();
