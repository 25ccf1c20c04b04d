#pragma once
// The flight analysis and the logbook's listing as the program's windows show them: a title
// and rows of cells, the first row a heading when `cabecera` is set. Names are the fields'
// own, values as the data fields give them, in the user's units.
#include <vector>

#include "ModulosComunes/texto/DGstring.h"

class TVolGPS;
class TLibro_de_Vuelos;
class TDibIGrasterizable;

struct TInformeVuelo {
  DString titulo;
  bool cabecera = false;
  std::vector<std::vector<DString>> filas;
};

// Thermals, climb, glides and wind of a flight, one row per figure (name, value). A flight
// without segments has them computed first.
void Informe_Analisis_Vuelo(TVolGPS& vol, TInformeVuelo& informe);
// The logbook's flights in the order entered: date, take-off, time, duration, distance and
// contest points, under a heading row.
void Informe_Libro_Vuelos(TLibro_de_Vuelos& libro, TInformeVuelo& informe);
// The logbook's statistics bar chart, one bar per month of the number of flights, drawn on
// white into a picture of the given size; its title names the chart and the statistic.
// False when the logbook has nothing to chart.
bool Pinta_Estadisticas_Libro(TLibro_de_Vuelos& libro, int ancho, int alto, TDibIGrasterizable& imagen,
                              DString& titulo, DString& estadistica);
