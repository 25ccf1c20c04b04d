#pragma once
// The MLR loggers: NMEA 0183 in normal operation plus proprietary "$PMLR" commands.
// TProtocolo_MLR_Nmea talks in text sentences; TProtocoloMLR adds the transfers at a raised
// link speed. The registry does not list them. What is here is what the loggers built on
// them (Log-it family, Renschler) need; the transfers grow here.
#include "Protocolos_GPS/protocolo_nmea.h"

class TComandaNMEA;

class TProtocolo_MLR_Nmea : public TProtocoloNMEA {
 public:
  TProtocolo_MLR_Nmea();

  void Obten_Depende_Datums(bool& rx, bool& tx) override { rx = true, tx = false; }
  int Baudios(TPuertoCom*, int) override { return 4800; }
  bool Admites_Bajar_Track() const override { return true; }
  bool Admites_Enviar_Track() const override { return true; }
  bool Admites_Enviar_Balizas() const override { return true; }
  bool Admites_Bajar_Balizas(TPuertoCom* = nullptr) const override { return true; }
  bool Admites_Enviar_Rutas() const override { return true; }
  // Appends 4800; clears the count-query flag.
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;

  // Points the logger holds (track <= 0: all), asked only with pide_total set; 8000
  // otherwise, 32000 without a port.
  virtual int Total_Paquetes(TPuertoCom* puerto, int track);

  // Appends "%04X" of the sum of the command's bytes (each a signed 8-bit value), CR LF.
  static void Anyade_CS_mlr4(DString& comanda);
  // The logger back to NMEA output, the link back to 4800 bit/s.
  void Restaura_NMEA(TPuertoCom& puerto);

  bool pide_total = false;  // Total_Paquetes asks the logger

 protected:
  // Sends the command (its CR LF included); a failing link throws a final protocol error.
  void Envia_Texto(TPuertoCom& puerto, const DString& texto);
  // One received line parsed into c; a failed read or parse throws.
  void Lee_Linea(TPuertoCom& puerto, TComandaNMEA& c, DString& linea, bool reintenta, bool error_silencio,
                 int intentos);
};

class TProtocoloMLR : public TProtocolo_MLR_Nmea {
 public:
  TProtocoloMLR();

  // Throws "NOP".
  void Apaga_GPS(TPuertoCom& puerto) override;

  bool Admites_Preguntar_Version() const override { return true; }
  bool Admites_MovingMap() const override { return true; }
  bool Admites_Bajar_Rutas() const override { return true; }
  bool Admites_Diagnostico() const override { return false; }
  // 19200 and 38400; default 38400.
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  bool Es_Protocolo_Servidor() override { return true; }

  // A transfer speed other than 19200 and 38400 becomes 38400.
  virtual void Verifica_Velocidad_Tracks(int& velocidad);
  // Whether a binary track download goes on after a packet error, given the points so far.
  virtual bool Reintenta_Download_Track(int puntos) { return false; }
};
