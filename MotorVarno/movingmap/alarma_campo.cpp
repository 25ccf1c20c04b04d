#include "MotorVarno/movingmap/alarma_campo.h"

#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {

// The line is written with a point whatever the user's locale.
double Numero(const std::string& s) {
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  double x = 0;
  in >> x;
  return x;
}

}  // namespace

void TAlarmaCampo::Lee(TEnumCampo campo) {
  Campo = campo;
  const std::string clave = std::to_string(campo);
  const DString linea = Ajuste_Str(Seccion.c_str(), clave.c_str(), "");
  if (linea.c_str()) Lee_Linea(linea.c_str());
}

bool TAlarmaCampo::Lee_Linea(const char* linea) {
  std::vector<std::string> palabras;
  std::string actual;
  for (const char* c = linea; *c; c++) {
    if (*c == ',') {
      palabras.push_back(actual);
      actual.clear();
    } else {
      actual += *c;
    }
  }
  palabras.push_back(actual);
  if (palabras.size() < 5) return false;
  Hay_Maximo = Numero(palabras[1]) != 0;
  Maximo = Numero(palabras[2]);
  Hay_Minimo = Numero(palabras[3]) != 0;
  Minimo = Numero(palabras[4]);
  if (palabras.size() >= 7) {
    Sonido = Numero(palabras[5]) != 0;
    Fichero_Sonido = palabras[6].c_str();
  }
  return true;
}

namespace {
std::string Texto(double x) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(10);
  out << x;
  return out.str();
}
}  // namespace

DString TAlarmaCampo::Linea() const {
  std::string fichero = Fichero_Sonido.c_str() ? Fichero_Sonido.c_str() : "";
  for (char& c : fichero)
    if (c == ',') c = '_';
  const std::string l = "1," + std::string(Hay_Maximo ? "1" : "0") + "," + Texto(Maximo) + "," +
                        (Hay_Minimo ? "1" : "0") + "," + Texto(Minimo) + "," + (Sonido ? "1" : "0") + "," +
                        fichero + ",0";
  return DString(l.c_str());
}

void TAlarmaCampo::Guarda() const {
  const std::string clave = std::to_string(Campo);
  Ajuste_Set_Str(Seccion.c_str(), clave.c_str(), Linea().c_str());
}

void TAlarmaCampo::Corrige_Extremos(double& minimo, double& maximo) const {
  if (Hay_Maximo && maximo < Maximo) maximo = Maximo;
  if (Hay_Minimo && minimo > Minimo) minimo = Minimo;
}
