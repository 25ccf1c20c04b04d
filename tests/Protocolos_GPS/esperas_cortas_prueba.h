#pragma once
// Short read waits for tests whose receivers stay silent: every protocol that Auto-Detect
// tries gives up within a fraction of a second instead of seconds. The settings, and the
// remembered Auto-Detect candidate, are put back on destruction.
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"

class EsperasCortas {
 public:
  explicit EsperasCortas(int nmea_ms = 100)
      : nmea(Config.com.Comm_NNEA_Timeout.Get()),
        sirf(Config.com.Comm_Timeout_Sirf.Get()),
        magellan(Config.com.Comm_Timeout_Magellan.Get()),
        garmin(Config.com.Comm_Timeout_Garmin.Get()),
        ultimo(Config.com.Last_Autodetect_Protocol.Get()) {
    Config.com.Comm_NNEA_Timeout = nmea_ms;
    Config.com.Comm_Timeout_Sirf = 100;
    Config.com.Comm_Timeout_Magellan = 50;
    Config.com.Comm_Timeout_Garmin = 100;
  }
  ~EsperasCortas() {
    Config.com.Comm_NNEA_Timeout = nmea;
    Config.com.Comm_Timeout_Sirf = sirf;
    Config.com.Comm_Timeout_Magellan = magellan;
    Config.com.Comm_Timeout_Garmin = garmin;
    Config.com.Last_Autodetect_Protocol = ultimo;
  }
  EsperasCortas(const EsperasCortas&) = delete;
  EsperasCortas& operator=(const EsperasCortas&) = delete;

 private:
  const int nmea, sirf, magellan, garmin, ultimo;
};
