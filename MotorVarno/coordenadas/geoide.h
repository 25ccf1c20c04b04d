#pragma once
// Height of the geoid above the ellipsoid from a coarse built-in 10-degree grid.
#include "MotorVarno/coordenadas/punto_coord.h"

// Rows: latitude 80 down to -80 every 10 degrees; columns: longitude 0 to 180 every 10 degrees.
extern const int32_t tabla_geoid_E[17][19];
extern const int32_t tabla_geoid_W[17][19];

// Metres; positions outside the table are clamped to its edges.
double Calcula_Altura_Geoide(const TPuntoCoord& p);
