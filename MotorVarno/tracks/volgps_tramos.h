#pragma once
// The track's segment computation: the land stages it reuses, the maker of transitions it
// takes from the layers above (bound at start-up; unbound, the straight glides of a flight
// are not recorded) and two small least-squares helpers for point speeds.
#include "ModulosComunes/contenedores/vectores_dg.h"

class TMatrizNM;
class TTramoTrack;
class TTramoTrackLand;
class TVolGPS;

typedef TTramoTrack* (*TFuncCreaTransicion)(TVolGPS& vol, int ini, int fin);
void Enlaza_Crea_Transicion(TFuncCreaTransicion funcion);
TTramoTrack* Crea_Transicion(TVolGPS& vol, int ini, int fin);

// The last stage of reusar that starts at ini, refilled and taken out of reusar; a new stage
// when there is none.
TTramoTrackLand* BuscaCreaTramo(VectorP<TTramoTrack>& reusar, TVolGPS* vol, int ini, int fin,
                                int num);

// x = the least-squares solution of A x = b; false unless A has more rows than columns or
// when the normal equations cannot be solved.
bool Resuelve_Equacion_Sobredimensionada(const TMatrizNM& A, const double* b, double* x);
// The n point values x whose steps and pair means best match the given ones (n > 1).
bool Calculate_Real_Speed(int n, const double* medias, const double* pasos, double* x);
