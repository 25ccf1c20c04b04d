#pragma once
// TDatosGPSActual: one GPS fix as the real-time readers collect it. Every sentence reader
// writes only the values its sentence carries, so one record gathers a whole fix over several
// sentences (the satellite count of a GGA is still there when the next RMC is judged).
#include <deque>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/punto_coord.h"

class TDatosGPSActual {
 public:
  TPuntoCoord posicion;       // internal datum; altura in metres, -9999 not available
  TTempsUTC tiempo;           // null until a sentence gives a time
  bool tiempo_valido = true;
  bool tiene_posicion = false;
  int satelites = -1;         // -1 not available
  bool diferencial = false;
  float velocidad = -1;       // m/s, -1 not available
  float rumbo = -1;           // radians from north, -1 not available
  float rumbo_variacion = -1; // course plus magnetic variation, radians, -1 not available
  DString identidad;          // the mobile's name
  float hdop = 0;
  float vdop = 0;
  DString texto_sentencia;    // raw text of the last position sentence
  DString vista_satelites;    // GSV sentences, each after a "$"
  DString texto_dop;          // the last GSA sentence after a "$"
  int estado = 2;             // 1 data received
  float rumbo_verdadero = -1; // radians
  bool hay_rumbo_verdadero = false;
  float profundidad = 0;      // metres
  bool hay_profundidad = false;
  // Further values the device protocols write.
  DString texto_evento, texto_auxiliar;  // of the extended GGA
  DString texto_sensores;     // "Campo0=..;Campo1=..;" of an instrument's field list
  DString codigo_protocolo;   // code of the protocol that filled the fix ("NMEA")
  int espera_ms = 0;          // time the poll waited for its line
  // Instrument values, each with its presence flag where the sentence may lack it.
  float velocidad_vertical = 0;  // m/s
  bool hay_velocidad_vertical = false;
  float altura_baro = 0;      // metres
  bool hay_altura_baro = false;
  float sensor_a = 0;
  float sensor_b = 0;
  bool hay_sensor_b = false;
  float temperatura_aire = 0; // kelvin
  bool hay_temperatura_aire = false;
  float sensor_c = 0, sensor_d = 0, sensor_e = 0;
  float viento_velocidad = 0;   // m/s
  float viento_direccion = 0;   // as the sentence gives it
  bool hay_viento = false;
  float sensor_f = 0;
  float sensor_g = 0;           // m/s
  bool hay_sensor_g = false;
  float velocidad_agua = 0;     // m/s
  bool hay_velocidad_agua = false;
  float temperatura_agua = 0;   // kelvin
  bool hay_temperatura_agua = false;
  float viento_aparente_velocidad = 0;  // m/s
  float viento_aparente_angulo = 0;     // radians
  bool hay_viento_aparente = false;
  // the moving map's status box
  bool hay_vario = false;     // the source carries instrument (vario) data
  DString tipo_fix;           // the kind of fix as the source names it ("3D", "GPS", ...)
  // Garmin receiver records: position error, altitude mark and the satellites one by one
  struct TSatelite {
    int numero;
    float elevacion, azimut;  // degrees
    float senyal;             // 0 .. 1000
    bool usado;               // in the solution
  };
  float error_posicion = -1;  // estimated position error, metres; -1 not available
  bool altura_conocida = false;
  std::vector<TSatelite> lista_satelites;
  void ResetSats() { lista_satelites.clear(); }
  void AnyadeSat(int numero, float elevacion, float azimut, float senyal, bool usado) {
    lista_satelites.push_back({numero, elevacion, azimut, senyal, usado});
  }
};

// The fixes of one real-time poll; a protocol's poll fills the last one.
class TVecDatosGPSActual {
 public:
  // The fix being filled (one is made when there is none).
  TDatosGPSActual& Ultimo() {
    if (fixes.empty()) fixes.emplace_back();
    return fixes.back();
  }
  TDatosGPSActual& Anyade() {
    fixes.emplace_back();
    return fixes.back();
  }
  int Numero() const { return (int)fixes.size(); }
  TDatosGPSActual& operator[](int i) { return fixes[(size_t)i]; }

 private:
  std::deque<TDatosGPSActual> fixes;  // references stay valid as fixes are added
};
