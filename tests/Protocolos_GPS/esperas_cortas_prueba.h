#pragma once
// Short read waits for tests whose receivers stay silent: every protocol that Auto-Detect
// tries gives up within a fraction of a second instead of seconds. The settings, and the
// remembered Auto-Detect candidate, are put back on destruction.
#include "MotorVarno/config/config_gps.h"

class EsperasCortas {
 public:
  explicit EsperasCortas(int nmea_ms = 100)
      : nmea(Config.Comm_NNEA_Timeout.Get()),
        sirf(Config.Comm_Timeout_Sirf.Get()),
        magellan(Config.Comm_Timeout_Magellan.Get()),
        garmin(Config.Comm_Timeout_Garmin.Get()),
        ultimo(Config.Last_Autodetect_Protocol.Get()) {
    Config.Comm_NNEA_Timeout = nmea_ms;
    Config.Comm_Timeout_Sirf = 100;
    Config.Comm_Timeout_Magellan = 50;
    Config.Comm_Timeout_Garmin = 100;
  }
  ~EsperasCortas() {
    Config.Comm_NNEA_Timeout = nmea;
    Config.Comm_Timeout_Sirf = sirf;
    Config.Comm_Timeout_Magellan = magellan;
    Config.Comm_Timeout_Garmin = garmin;
    Config.Last_Autodetect_Protocol = ultimo;
  }
  EsperasCortas(const EsperasCortas&) = delete;
  EsperasCortas& operator=(const EsperasCortas&) = delete;

 private:
  const int nmea, sirf, magellan, garmin, ultimo;
};
