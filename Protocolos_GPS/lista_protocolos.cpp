// The list of device protocols.
#include "Protocolos_GPS/lista_protocolos.h"

#include <cstring>

#include "MotorVarno/mapas/mapas_dll.h"
#include "Protocolos_GPS/protocolo_externo.h"

TListaProtocolos LProtocolos;

void TListaProtocolos::Init() {
  if (iniciada) return;
  iniciada = true;
  Aynade_Protocolos_PlugIns();
}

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

void TListaProtocolos::Aynade_Protocolos_PlugIns() {
  Vector<DString> textos;
  ListaMapasPlugIn.GetListaProtocolos(textos);
  for (int i = 0; i < textos.Numero(); i++) {
    const char* t = textos[i].c_str();
    const char* barra = std::strchr(t, '|');
    if (!barra) continue;
    const DString descripcion = DString(t).SubString(0, (int)(barra - t));
    const char* nombre = barra + 1;
    if (!*nombre || Protocolo_Externo(nombre)) continue;
    externos.push_back(std::make_unique<TProtocolo_Externo>(descripcion.c_str(), nombre));
    if (BuscaNom(nombre) < 0) Anyade(nombre);
  }
}

TProtocolo_Externo* TListaProtocolos::Protocolo_Externo(const char* nombre) const {
  for (const auto& p : externos)
    if (nombre && std::strcmp(p->Nombre(), nombre) == 0) return p.get();
  return nullptr;
}

void Registra_Protocolos_Puertos() {
  Registra_Nombres_Protocolos(&LProtocolos);
  Enlaza_Inicio_Protocolos([] { LProtocolos.Init(); });
}
