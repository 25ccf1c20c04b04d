#pragma once
// TDatosGPSActual: one GPS fix as the real-time readers collect it. Every sentence reader
// writes only the values its sentence carries, so one record gathers a whole fix over several
// sentences (the satellite count of a GGA is still there when the next RMC is judged).
//
// The older members keep the names the protocols use; what they stand for: posicion the
// position (Coord), tiempo (Temps), tiempo_valido (Hora_Valida), tiene_posicion
// (Posicion_Valida), satelites, velocidad, rumbo, rumbo_variacion (Rumbo_Magnetico),
// identidad (Nombre), texto_sentencia (Sentencia), texto_evento (Texto_Estado),
// texto_auxiliar (Texto_Extra), vista_satelites (Satelites_GSV), texto_dop (Sentencia_GSA),
// codigo_protocolo (Nombre_Fuente), texto_sensores (Campos_Extra), estado, the instrument
// values sensor_a, sensor_b, sensor_c, sensor_e, sensor_f (Valor_Instrumento1 to 5),
// sensor_d and sensor_g the two airspeeds, temperatura_aire (Temperatura).
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/punto_coord.h"

class TPuntVol;

class TDatosGPSActual {
 public:
  TPuntoCoord posicion;       // internal datum; altura in metres, -9999 not available
  TTempsUTC tiempo;           // null until a sentence gives a time
  bool tiempo_valido = true;
  bool Reproducido = false;   // made by replaying a recorded track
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
  int estado = 2;             // 2 connecting, 1 data received, 0 no answer or error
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
  // ---- fix record (begin)
  DString Texto_Comanda;      // command text of a tracking server's event record ("PRMLP:...")
  int Tick_Recepcion = 0;     // millisecond tick at which the sentence arrived
  bool Hay_Velocidad_Aire = false;  // sensor_d is set
  bool Hay_Instrumento5 = false;    // sensor_f is set
  float Alabeo = 0;           // bank angle, from the track player
  float Altura_Aux = 0;       // second altitude, restored with altura_baro when a fix lacks one
  bool Es_Posicion = true;    // false for event-only records of the tracking server
  float Calidad_Senyal = -1;  // signal quality in percent, -1 not given
  // ---- (end)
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
  // The satellite view as the sentence "$QRBSIRFGSV,0,12," that AnyadeSat extends (one
  // "prn,elevation,azimuth,signal,used," group a satellite); the GSA sentence is emptied.
  void ResetSats();
  void AnyadeSat(int numero, float elevacion, float azimut, float senyal, bool usado);
  // Fills a track point: position and altitude, time, satellites in the flag word's high
  // byte, speed, the GPS and barometric altitudes (-1000 without one), vertical speed,
  // instrument value 2 and temperature when given, the heading byte when there is a course.
  void Exporta_a_PuntVol(TPuntVol& punto) const;
};

// A new empty fix; the caller owns it.
TDatosGPSActual* GetDatosGPSActual();

// The fixes of one real-time poll. Never empty: it is made holding one empty fix, and its last
// fix is the source's current state; a protocol's poll fills the last one.
class TVecDatosGPSActual : public VectorP<TDatosGPSActual> {
 public:
  TVecDatosGPSActual() : VectorP<TDatosGPSActual>(20, 1000, true) { VectorP<TDatosGPSActual>::Anyade(*new TDatosGPSActual); }
  TDatosGPSActual& Ultimo() { return (*this)[Numero() - 1]; }
  // Anyade() appends a new empty fix and answers it.
  using VectorP<TDatosGPSActual>::Anyade;
  // Every fix but the first goes: the first, with what it holds, takes the next poll.
  void Vacia() {
    while (Numero() > 1) Elimina(Numero() - 1);
  }
};
