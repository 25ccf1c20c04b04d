#pragma once
// The APRS packet decoder belongs to the moving map, above the tracks; it binds its reader here
// at start-up. Unbound, an APRS log cannot be read.
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"

// What one packet line gives a track.
struct TFixAPRS {
  TPuntoCoord coord;   // in the internal datum
  double tiempo = 0;   // UTC seconds since 1970
  bool valida = false;  // the fix carries a position
};

// Decodes one packet line. False with an empty error: the line gives no fix (skipped); false
// with an error text: the log cannot be read past it.
using TLectorAPRS = bool (*)(DString& linea, TFixAPRS& fix, DString& error);
void Enlaza_Lector_APRS(TLectorAPRS f);
// The bound reader, or null.
TLectorAPRS Lector_APRS_Enlazado();
