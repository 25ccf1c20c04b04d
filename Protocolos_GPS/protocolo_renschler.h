#pragma once
// Renschler instruments download their track log with the MLR logger transfer; this class
// only narrows what is offered (track download and identification) and the speeds.
// The registry does not list it.
#include "Protocolos_GPS/protocolo_mlr.h"

class TProtocolo_Renschler : public TProtocoloMLR {
 public:
  TProtocolo_Renschler();
  ~TProtocolo_Renschler() override = default;

  // Throws "NOP", not recoverable.
  void Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) override;
  void Obten_Depende_Datums(bool& rx, bool& tx) override { rx = tx = false; }
  bool Admites_Enviar_Track() const override { return false; }
  bool Admites_Bajar_Balizas(TPuertoCom* = nullptr) const override { return false; }
  // Appends 19200 and 38400; default 38400.
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  // Track downloads append their prompt to the text given.
  bool Mensaje_Comanda(TPuertoCom* puerto, int orden, DString& texto) override;
  int Total_Paquetes(TPuertoCom*, int) override { return 50000; }
  // Only 19200 and 38400; anything else becomes 38400.
  void Verifica_Velocidad_Tracks(int& velocidad) override;
};
