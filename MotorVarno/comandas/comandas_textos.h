#pragma once
// The fixed tables behind the display text of a command (NomComanda): dictionary texts by
// section and the literal texts of commands that have no dictionary text.

struct TTextoComanda {
  int seccion;  // index in SeccionesTextosComandas
  int comanda;
  int texto;
};

struct TLiteralComanda {
  int comanda;
  const char* texto;
};

extern const char* const SeccionesTextosComandas[];
extern const int NumSeccionesTextosComandas;
extern const TTextoComanda TextosComandas[];
extern const int NumTextosComandas;
extern const TLiteralComanda LiteralesComandas[];
extern const int NumLiteralesComandas;
