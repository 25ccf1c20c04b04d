#pragma once
// The fix a live protocol hands the moving map: who sent it, when, where, and the texts that
// came with it. Here only what the packet decoders fill.
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/punto_coord.h"

class TDatosGPSActual {
 public:
  DString Nombre;         // the mobile's identifier (the sending station)
  TTempsUTC Temps;        // when the fix was taken or received
  TPuntoCoord Coord;      // internal datum
  bool Posicion_Valida = false;
  DString Texto_Estado;   // free text that came with the fix
  DString Sentencia;      // the line the fix was decoded from
};
