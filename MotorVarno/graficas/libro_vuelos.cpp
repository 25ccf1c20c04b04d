#include "MotorVarno/graficas/libro_vuelos.h"

TLibro_de_Vuelos Libro_de_Vuelos;
