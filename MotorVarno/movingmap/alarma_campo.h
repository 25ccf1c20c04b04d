#pragma once
// TAlarmaCampo: an upper and a lower limit on one data field, each in force or not, with the
// sound it plays, kept as one settings line under its own section ("Alarms" for the field
// alarms; the viewer keeps the limits of its colouring by field under "Colorv").
// TAlarmsManager shows one alarm as an element with editable properties.
#include <cstdint>

#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TAlarmaCampo {
 public:
  explicit TAlarmaCampo(const char* seccion) : Seccion(seccion) {}

  // Sets the field and reads its line: "1,hay_max,max,hay_min,min[,sound,file[,interval]]"; a
  // missing or short line leaves the limits as they were.
  void Lee(TEnumCampo campo);
  // The limits of one settings line; false, nothing changed, below five words. Below seven
  // words the sound is off; with seven the interval is 5 s.
  bool Lee_Linea(const char* linea);
  // The settings line of the limits and the sound.
  DString Linea() const;
  // Writes the line under the field's number.
  void Guarda() const;
  // The value (metric) lies above the maximum or below the minimum in force. Back in range, a
  // one-shot alarm that has played is armed again.
  bool Verifica(double valor) {
    if ((Hay_Maximo && valor > Maximo) || (Hay_Minimo && valor < Minimo)) return true;
    if (Intervalo == -1) Intervalo = 0;
    return false;
  }
  // Both limits off.
  void Reset() { Hay_Maximo = Hay_Minimo = false; }
  // Widens a range so that it holds every limit in force (the colour range by field reads it
  // so).
  void Corrige_Extremos(double& minimo, double& maximo) const;

  double Maximo = 0;  // metric units of the field's magnitude
  double Minimo = 0;
  bool Hay_Maximo = false;
  bool Hay_Minimo = false;
  int32_t Campo = -1;
  bool Con_Sonido = false;  // the alarm plays Fichero_Sonido
  DString Fichero_Sonido;   // a file name: no comma in it survives the line
  // Seconds between repeated sounds; 0 plays once, -1 once played.
  int32_t Intervalo = 0;
  DString Seccion;
};

// One alarm as an element of the property sheet (fields 3101 to 3109).
class TAlarmsManager : public TElementoGPS {
 public:
  TAlarmsManager();
  void Init(TAlarmaCampo* a) { alarma = a; }

  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool Campo_Global_Editable(TEnumCampo campo) const override;
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo campo) override;

  TAlarmaCampo* alarma = nullptr;  // not owned
};
