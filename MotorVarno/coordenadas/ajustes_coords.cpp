/*
 * Serves settings and language texts to the geometry code through replaceable function pointers.
 * Typed reads and writes all pass as text through almacen, which starts at the in-memory map and
 * never becomes null. The caller's default applies when the key is missing, not when its text is
 * malformed. The mutex covers the map and not the pointers, so binding belongs at start-up, before
 * other threads read.
 */
#include "MotorVarno/coordenadas/ajustes_coords.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/texto/DGstring.h"

namespace {

// Worker threads read settings while the main thread may write one (the datum repair of a
// conversion), so the in-memory store is guarded.
std::mutex& cerrojo() {
  // A function-local static is built on first use, so global objects of other source files can
  // read settings while they are being constructed.
  static std::mutex m;
  return m;
}

std::map<std::string, std::string>& memoria() {
  static std::map<std::string, std::string> m;
  return m;
}

std::string clave_memoria(const char* seccion, const char* clave) {
  // The line break keeps the pairs "ab" + "c" and "a" + "bc" from sharing one key.
  return std::string(seccion) + '\n' + clave;
}

bool lee_memoria(const char* seccion, const char* clave, DString& valor) {
  std::lock_guard<std::mutex> g(cerrojo());
  auto it = memoria().find(clave_memoria(seccion, clave));
  if (it == memoria().end()) return false;
  valor = it->second.c_str();
  return true;
}

void escribe_memoria(const char* seccion, const char* clave, const char* valor) {
  std::lock_guard<std::mutex> g(cerrojo());
  memoria()[clave_memoria(seccion, clave)] = valor ? valor : "";
}

const TAlmacenAjustes almacen_memoria = {lee_memoria, escribe_memoria};
const TAlmacenAjustes* almacen = &almacen_memoria;

bool (*modo_aire)() = nullptr;
bool (*textos_idioma)(const char*, int, DString&) = nullptr;

}  // namespace

void Enlaza_Almacen_Ajustes(const TAlmacenAjustes* a) { almacen = a ? a : &almacen_memoria; }

// Base 0 accepts prefixes: "0x10" reads as 16 and "010" as 8. A stored text that is no number
// gives 0, not defecto.
int Ajuste_Int(const char* seccion, const char* clave, int defecto) {
  DString v;
  if (!almacen->lee(seccion, clave, v)) return defecto;
  return (int)std::strtol(v.c_str(), nullptr, 0);
}

double Ajuste_Float(const char* seccion, const char* clave, double defecto) {
  DString v;
  if (!almacen->lee(seccion, clave, v)) return defecto;
  return Datof(v.c_str(), false);
}

DString Ajuste_Str(const char* seccion, const char* clave, const char* defecto) {
  DString v;
  if (!almacen->lee(seccion, clave, v)) return DString(defecto);
  return v;
}

bool Ajuste_Bool(const char* seccion, const char* clave, bool defecto) {
  return Ajuste_Int(seccion, clave, defecto ? 1 : 0) != 0;
}

void Ajuste_Set_Int(const char* seccion, const char* clave, int valor) {
  char t[16];
  std::snprintf(t, sizeof t, "%d", valor);
  almacen->escribe(seccion, clave, t);
}

void Ajuste_Set_Str(const char* seccion, const char* clave, const char* valor) {
  almacen->escribe(seccion, clave, valor);
}

void Ajustes_Vacia_Memoria() {
  std::lock_guard<std::mutex> g(cerrojo());
  memoria().clear();
}

// With "3,5" and slot 4 the walk reaches "5", finds no further comma and returns the first value,
// 3. A trailing comma with nothing after it counts as a missing slot too.
int Ajuste_Tipo_Vehiculo() {
  int slot = 6;
  if (Ajuste_Int("General", "UseProfiles", 1) != 0)
    slot = Ajuste_Int("TiempoReal", "XX_OffRoadOnRoadMode", 0) != 0 ? 4 : 0;
  DString texto;
  if (!almacen->lee("TiempoReal", "Vehicle_Type", texto)) texto = "2,2,2,2,2,2,2,2";
  // Missing slots take the first value.
  const char* p = texto.c_str();
  int primero = (int)std::strtol(p, nullptr, 10);
  for (int i = 0; i < slot; i++) {
    const char* coma = std::strchr(p, ',');
    if (!coma || !coma[1]) return primero;
    p = coma + 1;
  }
  return (int)std::strtol(p, nullptr, 10);
}

bool Modo_Uso_Aire() { return modo_aire ? modo_aire() : false; }
void Enlaza_Modo_Uso_Aire(bool (*funcion)()) { modo_aire = funcion; }

DString Texto_Idioma(const char* seccion, int n) {
  DString t;
  if (!textos_idioma || !textos_idioma(seccion, n, t)) t = "";
  return t;
}
DString Texto_Idioma(const char* seccion, int n, const char* defecto) {
  DString t = Texto_Idioma(seccion, n);
  // Covers both an empty answer from the overload above and a text the dictionary marks as
  // missing.
  if (Es_Texto_Lengua_Ausente(t.c_str())) t = defecto;
  return t;
}
void Enlaza_Textos_Idioma(bool (*funcion)(const char*, int, DString&)) { textos_idioma = funcion; }
