#pragma once
// What the track's segment computation takes from the layers above, bound at start-up:
// the maker of the transition segments that record a flight's straight glides. Unbound,
// the glides are not recorded.
class TTramoTrack;
class TVolGPS;

typedef TTramoTrack* (*TFuncCreaTransicion)(TVolGPS& vol, int ini, int fin);
void Enlaza_Crea_Transicion(TFuncCreaTransicion funcion);
TTramoTrack* Crea_Transicion(TVolGPS& vol, int ini, int fin);
