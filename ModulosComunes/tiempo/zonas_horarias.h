#pragma once
// The list of time zones offered to the user.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

class TTimeZonesQRB {
 public:
  DString nombre;      // code page 1252
  double dif_utc = 0;  // offset from UTC in seconds, east positive
  bool marca = false;  // unused: false in every entry
};

// Empties the list and fills it with the fixed table of zones, west to east.
void Enum_TimeZone_Names(Vector<TTimeZonesQRB>& lista);
