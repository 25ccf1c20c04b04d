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

  // Sets the field and reads its line: "1,hay_max,max,hay_min,min[,...]"; a missing or short
  // line leaves the limits as they were.
  void Lee(TEnumCampo campo);
  // The limits of one settings line; false, nothing changed, below five words.
  bool Lee_Linea(const char* linea);
  // Widens a range so that it holds every limit in force.
  void Corrige_Extremos(double& minimo, double& maximo) const;

  double Maximo = 0;  // metric units of the field's magnitude
  double Minimo = 0;
  bool Hay_Maximo = false;
  bool Hay_Minimo = false;
  int32_t Campo = -1;
  DString Seccion;
};
