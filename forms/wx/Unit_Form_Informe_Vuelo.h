#pragma once
// The window of a flight's analysis or of the logbook's flights: the report's rows as a grid
// of texts under the report's title, closed by its button or Escape.
struct TInformeVuelo;
class TDibIGrasterizable;
class wxWindow;

void Muestra_Informe_Vuelo(wxWindow* padre, const TInformeVuelo& informe);
// A chart drawn by the engine, under its title and above the text that names what it counts.
void Muestra_Imagen_Vuelo(wxWindow* padre, const char* titulo, const char* pie, const TDibIGrasterizable& imagen);
