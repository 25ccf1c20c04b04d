// "geocache_visits.txt" in the waypoints folder, whatever it holds (UTF-16 with or without its
// mark, 8-bit text, broken lines): the record of every name the file holds reads without a
// fault, and notes written for a name (with the characters the file codes) read back the same.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "MotorVarno/balizas/geocache_visits.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"

namespace {

// The first field of each line, 8-bit or UTF-16, as the printable ASCII it holds (the names
// of geocache waypoints), without blanks at its ends; at most a few.
std::vector<std::string> Nombres(const uint8_t* data, size_t size) {
  std::vector<std::string> n;
  std::string actual;
  auto fin = [&] {
    while (!actual.empty() && actual.back() == ' ') actual.pop_back();
    const size_t i = actual.find_first_not_of(' ');
    if (i != std::string::npos) n.push_back(actual.substr(i));
    actual.clear();
  };
  for (size_t i = 0; i < size && n.size() < 4; i++) {
    const unsigned char c = data[i];
    if (c == ',' || c == '\r' || c == '\n') {
      fin();
      while (i < size && data[i] != '\n') i++;
    } else if (c >= 0x20 && c < 0x7F) {
      actual += (char)c;
    }
  }
  n.push_back("GC12345");
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 100000) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  static const bool listo = [] {
    Config.directorios.Balizas.texto = varno_fuzz::Carpeta::Una().path().c_str();
    Config.directorios.Balizas.Init(true);
    return true;
  }();
  (void)listo;
  c.Escribe("geocache_visits.txt", data, size);
  geocache_visits.DeleteGlobals();
  for (const std::string& n : Nombres(data, size)) {
    for (TEnumCampo campo : {CAMPO_GEOCACHE_ESTADO, CAMPO_GEOCACHE_FECHA, CAMPO_GEOCACHE_NOTAS}) {
      TValCampo v;
      geocache_visits.Retorna_Val_Campo(n.c_str(), campo, v);
    }
  }
  const std::string nombre = Nombres(data, size)[0];
  if (nombre.empty()) return 0;
  TValCampo notas;
  notas.texto = "line 1\r\nline 2, 100% \"done\"";
  geocache_visits.Modifica_Campo(nombre.c_str(), CAMPO_GEOCACHE_NOTAS, notas);
  geocache_visits.DeleteGlobals();
  TValCampo leido;
  geocache_visits.Retorna_Val_Campo(nombre.c_str(), CAMPO_GEOCACHE_NOTAS, leido);
  if (leido.texto != notas.texto)
    varno_fuzz::Falla("notes of %s read back as %s", nombre.c_str(), leido.texto.c_str());
  geocache_visits.DeleteGlobals();
  return 0;
}
