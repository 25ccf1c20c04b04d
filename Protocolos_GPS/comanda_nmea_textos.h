#pragma once
// Texts as fields of the vendor sentences.
#include "ModulosComunes/texto/DGstring.h"

class TBaliza;

// A text as one field: without the characters that would split or end the sentence (made
// blanks), without bytes above 127, trimmed.
DString Campo_Texto_NMEA(const char* t);
// The name a waypoint has in every Magellan sentence, so that route sentences find it again.
DString Nombre_Baliza_Mag(const TBaliza& w);
