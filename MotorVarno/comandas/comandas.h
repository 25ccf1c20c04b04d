#pragma once
// Commands of the program as menus and option rows name them.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

typedef int TComandasVarnoxis;

// Display text of a command.
void NomComanda(int comanda, DString& texto, const char* parametro);

struct TItemComanda {
  int comanda;
  DString nombre;
  DString parametro;
};

class TVectorComandas : public VectorP<TItemComanda> {
 public:
  TVectorComandas() : VectorP<TItemComanda>(10, 10, true) {}
  void Anyade_Comanda(int comanda, const char* nombre = nullptr, const char* parametro = nullptr);
};
