// The list of device protocols.
#include "Protocolos_GPS/lista_protocolos.h"

TListaProtocolos LProtocolos;

int TListaProtocolos::Anyade(const char* nombre) { return nombres.Anyade(DString(nombre ? nombre : "")); }

const char* TListaProtocolos::Nombre(int i) const {
  if (i < 0 || i >= nombres.Numero()) return "";
  return const_cast<Vector<DString>&>(nombres)[i].c_str();
}

int TListaProtocolos::BuscaNom(const char* nombre) const {
  for (int i = 0; i < nombres.Numero(); i++)
    if (const_cast<Vector<DString>&>(nombres)[i].Strcmpi(nombre ? nombre : "") == 0 &&
        (nombre && *nombre))
      return i;
  return -1;
}

void Registra_Protocolos_Puertos() { Registra_Nombres_Protocolos(&LProtocolos); }
