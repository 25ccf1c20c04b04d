#pragma once
// TAlarmaCampo: an upper and a lower limit on one data field, each in force or not, kept as
// one settings line under its own section ("Alarms" for the field alarms; the viewer keeps
// the limits of its colouring by field under "Colorv").
#include <cstdint>

#include "ModulosComunes/texto/DGstring.h"

typedef int TEnumCampo;

class TAlarmaCampo {
 public:
  explicit TAlarmaCampo(const char* seccion) : Seccion(seccion) {}

  // Sets the field and reads its line: "1,hay_max,max,hay_min,min[,sound,file,...]"; a missing
  // or short line leaves the limits as they were.
  void Lee(TEnumCampo campo);
  // The limits of one settings line; false, nothing changed, below five words.
  bool Lee_Linea(const char* linea);
  // The settings line of the limits and the sound.
  DString Linea() const;
  // Writes the line under the field's number.
  void Guarda() const;
  // The value (metric) lies above the maximum or below the minimum in force.
  bool Verifica(double valor) const {
    return (Hay_Maximo && valor > Maximo) || (Hay_Minimo && valor < Minimo);
  }
  // Widens a range so that it holds every limit in force.
  void Corrige_Extremos(double& minimo, double& maximo) const;

  double Maximo = 0;  // metric units of the field's magnitude
  double Minimo = 0;
  bool Hay_Maximo = false;
  bool Hay_Minimo = false;
  bool Sonido = false;     // the alarm plays Fichero_Sonido while it lasts
  DString Fichero_Sonido;  // a file name: no comma in it survives the line
  int32_t Campo = -1;
  DString Seccion;
};
