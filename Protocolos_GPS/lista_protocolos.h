#pragma once
// The list of device protocols by name; each protocol registers its name at start-up.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

class TListaProtocolos {
 public:
  int Anyade(const char* nombre);
  int Numero() const { return nombres.Numero(); }
  // The name of protocol i; empty outside the list.
  const char* Nombre(int i) const;
  // The index of the protocol named so, ignoring case; -1 when none.
  int BuscaNom(const char* nombre) const;

 private:
  Vector<DString> nombres{10, 10};
};

extern TListaProtocolos LProtocolos;
