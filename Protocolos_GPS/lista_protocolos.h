#pragma once
// The list of device protocols by name; each protocol registers its name at start-up.
#include <memory>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/config/nombres_protocolos.h"

class TListaMapasPlugIn;
class TProtocolo;
class TProtocolo_Externo;

class TListaProtocolos : public TNombresProtocolos {
 public:
  // Fills the list once: the protocols of the loaded plug-ins join it.
  void Init();
  int Anyade(const char* nombre);
  int Numero() const { return nombres.Numero(); }
  // The name of protocol i; empty outside the list.
  const char* Nombre(int i) const override;
  // The index of the protocol named so, ignoring case; -1 when none.
  int BuscaNom(const char* nombre) const override;

  // One protocol object per protocol the loaded plug-ins declare ("description|name"), its
  // name joining the list; a name already there is not added twice.
  void Aynade_Protocolos_PlugIns();
  // The same from the plug-ins of a given list (one loaded aside).
  void Aynade_Protocolos_PlugIns(const TListaMapasPlugIn& plugins);
  // Takes over the protocols of otra whose names this list lacks, in otra's order; otra is
  // left empty. The main thread installs so what a worker made aside.
  void Adopta(TListaProtocolos& otra);

  // The protocol of the current port (the first port record), or null; no protocol object
  // drives a port on this platform, so the answer is null.
  TProtocolo* Actual() const { return Actual_Num_Puerto(0); }
  TProtocolo* Actual_Num_Puerto(int n) const override;
  // The plug-in protocol of that name (case counts, as the plug-ins declare it); null if none.
  TProtocolo_Externo* Protocolo_Externo(const char* nombre) const;

 private:
  Vector<DString> nombres{10, 10};
  bool iniciada = false;
  std::vector<std::unique_ptr<TProtocolo_Externo>> externos;
};

extern TListaProtocolos LProtocolos;

// Registers LProtocolos as the port settings' list of protocol names and binds its start to
// the engine's (at start-up).
void Registra_Protocolos_Puertos();
