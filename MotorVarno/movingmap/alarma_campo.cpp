#include "MotorVarno/movingmap/alarma_campo.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "MotorVarno/config/config_gps.h"

void TAlarmaCampo::Lee(TEnumCampo campo) {
  Campo = campo;
  DString linea;
  const std::string clave = std::to_string(campo);
  if (!Config.GetPrivateProfileString2(linea, Seccion.c_str(), clave.c_str()) || !linea.c_str()) return;
  std::vector<std::string> palabras;
  std::string actual;
  for (const char* c = linea.c_str(); *c; c++) {
    if (*c == ',') {
      palabras.push_back(actual);
      actual.clear();
    } else {
      actual += *c;
    }
  }
  palabras.push_back(actual);
  if (palabras.size() < 5) return;
  Hay_Maximo = std::atoi(palabras[1].c_str()) != 0;
  Maximo = std::strtod(palabras[2].c_str(), nullptr);
  Hay_Minimo = std::atoi(palabras[3].c_str()) != 0;
  Minimo = std::strtod(palabras[4].c_str(), nullptr);
}

void TAlarmaCampo::Corrige_Extremos(double& minimo, double& maximo) const {
  if (Hay_Maximo && maximo < Maximo) maximo = Maximo;
  if (Hay_Minimo && minimo > Minimo) minimo = Minimo;
}
