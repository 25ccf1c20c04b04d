#pragma once
// The start-up read of the map catalogue: what its job loads aside in the task thread (the
// plug-ins of the second step and the protocols they declare) until the main thread installs
// it, and the hook through which the protocol layer makes and installs its share.
#include <atomic>
#include <memory>

#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/mapas/mapas_dll.h"

// The plug-in protocols made aside; Instala joins them to the program's protocol list.
class TProtocolosPlugInsAparte {
 public:
  virtual ~TProtocolosPlugInsAparte() = default;
  virtual void Instala() = 0;
  // How many protocols were made.
  virtual int Numero() const = 0;
};

// Maker of the plug-in protocols of a list loaded aside (the protocol layer binds it at
// start-up); unbound, no protocol is made.
typedef TProtocolosPlugInsAparte* (*TCreaProtocolosPlugIns)(const TListaMapasPlugIn& plugins);
void Enlaza_Protocolos_PlugIns(TCreaProtocolosPlugIns crea);
TProtocolosPlugInsAparte* Crea_Protocolos_PlugIns(const TListaMapasPlugIn& plugins);

class TIndiceMapas;
class TVisor_Varnoxis;

struct TLecturaMapasInicio {
  TLecturaMapasInicio(TVisor_Varnoxis* v, TIndiceMapas* i) : visor(v), indice(i) {}
  TVisor_Varnoxis* visor;
  TIndiceMapas* indice;  // the catalogue to read (null: none); taken before the job starts
  TListaMapasPlugIn plugins;                          // the second step's plug-ins
  std::unique_ptr<TProtocolosPlugInsAparte> protocolos;  // the protocols they declare
  DString error_plugins;
  // Set by the job as its last step: only then may the main thread take what it made.
  std::atomic<bool> acabada{false};
};
