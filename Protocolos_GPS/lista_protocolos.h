#pragma once
// The list of device protocols by name; each protocol registers its name at start-up.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/config/nombres_protocolos.h"

class TListaProtocolos : public TNombresProtocolos {
 public:
  int Anyade(const char* nombre);
  int Numero() const { return nombres.Numero(); }
  // The name of protocol i; empty outside the list.
  const char* Nombre(int i) const override;
  // The index of the protocol named so, ignoring case; -1 when none.
  int BuscaNom(const char* nombre) const override;

 private:
  Vector<DString> nombres{10, 10};
};

extern TListaProtocolos LProtocolos;

// Registers LProtocolos as the port settings' list of protocol names (at start-up).
void Registra_Protocolos_Puertos();
