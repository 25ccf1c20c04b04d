#pragma once
// Joining several tracks into the first. The tracks sit above the polylines in the include
// order, so what the join needs of a track comes through operations that the track unit
// binds at start-up (unbound, every join fails with an error text).
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

class TPuntoCoord;
class TVolGPS;

struct TOperacionesUneTracks {
  int (*numero_puntos)(const TVolGPS& v) = nullptr;
  bool (*sin_tiempos)(const TVolGPS& v) = nullptr;
  double (*salida)(const TVolGPS& v) = nullptr;   // UTC seconds of the first point
  double (*llegada)(const TVolGPS& v) = nullptr;  // of the last point
  bool (*extremo)(const TVolGPS& v, bool final, TPuntoCoord& p) = nullptr;
  int (*tipo_firma)(const TVolGPS& v) = nullptr;  // 1: this program's own signature
  DString (*nombre)(const TVolGPS& v) = nullptr;  // file name without folder
  // The points of origen joined onto destino, after or before it, reversed when asked.
  void (*importa)(TVolGPS& destino, const TVolGPS& origen, bool al_final, bool invertido) = nullptr;
  // The join done: the name marked as joined, to be saved under a new name, signed again
  // when asked.
  void (*termina)(TVolGPS& destino, bool firma) = nullptr;
};
void Enlaza_Une_Tracks(const TOperacionesUneTracks& ops);

// Offers a track that was joined into another for saving; the document binds it.
using TOfreceGuardarTrack = bool (*)(TVolGPS& v);
void Enlaza_Ofrece_Guardar_Track(TOfreceGuardarTrack f);

// Joins every track of the list into the first. por_tiempo (only when every track has
// times): the list is put in departure order and the others follow the first; overlapping
// times refuse the join. Otherwise the track whose end lies nearest to an end of the growing
// track goes before or after it, reversed when needed, until none is left. With
// ofrece_guardar every other track, last to second, is offered for saving. False with an
// error text for fewer than two tracks, a track without points or overlapping times.
bool Une_Tracks(VectorP<TVolGPS>& tracks, DString& error, bool ofrece_guardar, bool por_tiempo);
