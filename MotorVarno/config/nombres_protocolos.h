#pragma once
// The device protocols by name, as the port settings see them. The protocol layer registers
// its list at start-up; until then no protocol is known (no names, no index found).
class TProtocolo;

class TNombresProtocolos {
 public:
  virtual ~TNombresProtocolos() = default;
  // The name of protocol i; empty outside the list.
  virtual const char* Nombre(int i) const = 0;
  // The index of the protocol named so, ignoring case; -1 when none.
  virtual int BuscaNom(const char* nombre) const = 0;
  // The protocol that drives port n, or null.
  virtual TProtocolo* Actual_Num_Puerto(int n) const { return nullptr; }
};

// Registers the list (null: none again).
void Registra_Nombres_Protocolos(const TNombresProtocolos* lista);
// The list registered now, or null.
const TNombresProtocolos* Nombres_Protocolos_Registrados();
// The protocol layer's own start (filling its list once), bound by that layer; nothing
// until then.
void Enlaza_Inicio_Protocolos(void (*inicio)());
void Inicia_Protocolos();
// The registered list's answers.
const char* Nombre_Protocolo(int i);
int Busca_Protocolo(const char* nombre);
// The protocol of port n as the registered list answers; null without a list or a protocol.
TProtocolo* Protocolo_Puerto(int n);
