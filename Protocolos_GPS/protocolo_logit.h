#pragma once
// Small track loggers that understand the MLR command set and its binary track transfer:
// they download tracks, take an owner name and erase their log; the MuzzyLogger also lists
// the tracks it holds. The registry does not list them.
#include "Protocolos_GPS/protocolo_mlr.h"

class TTemps;

class TProtocolo_Log_It : public TProtocoloMLR {
 public:
  TProtocolo_Log_It(const char* nombre = "Log-it", const char* codigo = "LGI");
  ~TProtocolo_Log_It() override = default;

  // Throws "NOP", not recoverable.
  void Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) override;
  void Set_Nombre_Usuario(const char* nombre, TPuertoCom& puerto) override;
  void Borra_Track(TPuertoCom& puerto) override;
  void Obten_Depende_Datums(bool& rx, bool& tx) override { rx = tx = false; }
  bool Admites_Enviar_Track() const override { return false; }
  bool Admites_Bajar_Balizas(TPuertoCom* = nullptr) const override { return false; }
  // 4800, 19200, 38400 and 57600; default 57600.
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  // The logger's count when asked for one, else 32000.
  int Total_Paquetes(TPuertoCom* puerto, int track) override;
  void Verifica_Velocidad_Tracks(int& velocidad) override;

  // The name field of the owner command: exactly 9 characters.
  static DString Campo_Nombre(const char* nombre);
  // How long the logger needs after each command, ms.
  int pausa_comanda_ms = 50;
  int pausa_borrado_ms = 200;
};

class TProtocolo_Tracklogger : public TProtocolo_Log_It {
 public:
  TProtocolo_Tracklogger(const char* nombre = "Tracklogger", const char* codigo = "TKL");
  // 115200 as well.
  void Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString& nota) override;
  void Verifica_Velocidad_Tracks(int& velocidad) override;
};

class TProtocolo_MuzzyLogger : public TProtocolo_Log_It {
 public:
  TProtocolo_MuzzyLogger(const char* nombre = "MuzzyLogger", const char* codigo = "MZL");
  // Appends one entry per track when the logger holds two or more; the list is not emptied.
  void Obten_Lista_Tracks_Disponibles(TPuertoCom& puerto, TVectorTracksDisp& lista) override;
  // The start of a track from the twelve digits yymmddhhmmss; false when they are not.
  static bool Lee_Inicio_Track(const char* digitos, TTemps& inicio);
};
