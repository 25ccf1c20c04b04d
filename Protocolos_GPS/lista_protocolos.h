#pragma once
// The registry of device protocols: the built-in ones at fixed places (a stored protocol
// index stays valid), then one per plug-in protocol. It also connects a configured port:
// speed, opening, the automatic port scan and the identification of the device.
#include <memory>
#include <mutex>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/config/nombres_protocolos.h"

class TConfigPuerto;
class TDatosVersionGPS;
class TErrorPr;
class TEventoGPSMonitor;
class TListaMapasPlugIn;
class TProtocolo;
class TProtocolo_Externo;
class TPuertoCom;
class TStringNomFitx;

// The fixed places of the built-in protocols.
enum ERanuraProtocolo : int {
  RANURA_AUTODETECT = 0,
  RANURA_GARMIN = 1,
  RANURA_MAGELLAN = 2,
  RANURA_NMEA = 3,
  RANURA_SIRF = 4,
  RANURA_SERVIDOR = 5,
  RANURA_SERVIDOR_BROADCAST = 6,
  NUM_RANURAS = 7,
};

// A new object of the built-in protocol at that place; null outside them. The Auto-Detect
// protocol builds its candidates here too, so both always agree.
TProtocolo* Crea_Protocolo_Ranura(int ranura);

// One row per protocol class: a new object of it, its place (-1: not offered in the port
// settings) and, when not offered, why.
struct TFilaProtocolo {
  const char* clase;
  TProtocolo* (*crea)();
  int ranura;
  const char* motivo;
};
const TFilaProtocolo* Filas_Protocolos(int& numero);

class TListaProtocolos : public TNombresProtocolos {
 public:
  TListaProtocolos();
  ~TListaProtocolos() override;

  // Creates the built-in protocols once, in their places; the plug-in protocols follow.
  void Init();
  // A protocol known by its name only (port settings name it); its position.
  int Anyade(const char* nombre);
  // Takes over p; its position.
  int Anyade(TProtocolo* p);
  // Takes p out of the list and hands it back; null when p is not there or is a built-in one
  // (their places never change). The protocols after it move up one place.
  std::unique_ptr<TProtocolo> Retira(TProtocolo* p);
  int Numero() const;
  // Protocol i, or null outside the list.
  TProtocolo* Protocolo(int i) const;
  // The name of protocol i; empty outside the list.
  const char* Nombre(int i) const override;
  // The index of the protocol named so, ignoring case; -1 when none.
  int BuscaNom(const char* nombre) const override;
  bool Existe(const char* nombre) const { return BuscaNom(nombre) >= 0; }

  // One protocol object per protocol the loaded plug-ins declare ("description|name"); a
  // name already there is not added twice.
  void Aynade_Protocolos_PlugIns();
  // The same from the plug-ins of a given list (one loaded aside).
  void Aynade_Protocolos_PlugIns(const TListaMapasPlugIn& plugins);
  // Takes over the plug-in protocols of otra whose names this list lacks, in otra's order;
  // otra is left empty. The main thread installs so what a worker made aside.
  void Adopta(TListaProtocolos& otra);

  // The protocol of port settings n: the one its settings name, else its protocol index;
  // the Auto-Detect protocol (index 0) for anything not found; null only when empty.
  TProtocolo* Actual_Num_Puerto(int n) const override;
  TProtocolo* Actual() const { return Actual_Num_Puerto(0); }
  // The plug-in protocol of that name (case counts, as the plug-ins declare it); null if none.
  TProtocolo_Externo* Protocolo_Externo(const char* nombre) const;
  // The first non-zero answer of the protocols, in order; 0 when none knows the drive.
  int SmellDriveGPS(const char* unidad, TStringNomFitx& fichero) const;
  // The port's description, and its speed when its protocol offers a choice of speeds.
  void GetInfoStrDlg(int n, int orden, DString& texto) const;

  // Opens the port; false with a recoverable error naming the port when it does not open.
  bool Conecta_S(int velocidad, int num_puerto, TPuertoCom& com, int velocidad_config,
                 TErrorPr& error, TConfigPuerto& ajustes);
  // Connects port settings n (ajustes null: Config's) for the order, with the protocol those
  // settings name; a scan remembers in them the port that answered. A scan (port -101)
  // tries each listed serial port once; when none answers, text 63 (recoverable: callers
  // may scan again later). With identifica false the port is only opened.
  bool ConectaL(TEventoGPSMonitor& monitor, TDatosVersionGPS& version, int orden, int n,
                TPuertoCom& com, bool identifica, TErrorPr& error, TConfigPuerto* ajustes);

  // The tracking-server protocol the fleet reads, and its broadcast variant; null before Init.
  TProtocolo* protocolo_servidor = nullptr;
  TProtocolo* protocolo_broadcast = nullptr;

 private:
  // The protocol those settings name (by name, else by index); index 0 when not found.
  TProtocolo* Protocolo_De(const TConfigPuerto& ajustes) const;
  int Busca_Sin_Cerrojo(const char* nombre) const;

  // Real-time threads look up while plug-ins join. Taken after a deferred plug-in load's lock,
  // never before it: nothing under this one asks the plug-in list to load (mapas_dll.h).
  mutable std::recursive_mutex cerrojo;
  std::vector<std::unique_ptr<TProtocolo>> protocolos;
  bool iniciada = false;
};

extern TListaProtocolos LProtocolos;

// Registers LProtocolos as the port settings' list of protocol names and binds its start to
// the engine's (at start-up).
void Registra_Protocolos_Puertos();
