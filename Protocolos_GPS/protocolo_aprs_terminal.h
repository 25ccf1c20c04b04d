#pragma once
// APRS from a terminal node controller on a serial port: one packet a line, each decoded into
// the poll's fix, the sending station becoming the mobile. Raw NMEA payloads ("$GPRMC") go
// through the NMEA sentence reader, bound to the decoder by Enlaza_NMEA_APRS.
#include "MotorVarno/movingmap/protocolo_aprs.h"
#include "Protocolos_GPS/protocolo_terminal.h"

class TProtocolo_APRS_Terminal : public TProtocolo_Terminal {
 public:
  TProtocolo_APRS_Terminal();
  bool ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version,
                int orden, bool persiste, TErrorPr& error) override;
  // The transfers keep the base's "NOP".
  bool Pregunta_Version(TEventoGPSMonitor&, TDatosVersionGPS&, TPuertoCom&, bool, int,
                        TErrorPr&) override {
    return true;
  }
  // Reads lines until one decodes into the list's last fix, or a stop is asked.
  bool Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto, bool flag,
                             TErrorPr& error, TEventoGPSMonitor& monitor) override;
  void Obten_Depende_Datums(bool& a, bool& b) override {
    a = true;
    b = false;
  }
  int Baudios(TPuertoCom*, int) override { return -1; }
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  bool Es_Protocolo_Servidor() override { return true; }
  bool Admites_PonerEnHora() const override { return false; }
  int Total_Paquetes() const { return 32000; }

  TProtocolo_APRS decodificador;
};

// Binds the APRS decoder's "$" payloads to the NMEA sentence reader.
void Enlaza_NMEA_APRS();
