// A remote mobile's texts from a tracking server: a little-endian length, an attribute text
// ("A<id>*X<field>=<value>*...") read into a mobile with a recording track, then the sensor
// inputs ("name=value;...") that come with its fixes, under calibrations ("CampoN=title:
// offset:factor|...") taken from the first line of the rest. Attributes read write back as a
// text that reads again to the same text; one mobile never holds more inputs than its bound.
// Never a crash or a huge allocation.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/datos_extra_campos.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> p;  // attributes, calibrations and inputs
  if (!varno_fuzz::Partes(data, size, 1, p)) return 0;
  DString texto[2];
  for (int k = 0; k < 2; k++) {
    auto track_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& track = *track_propio;
    TDatosMovilMovingMap m(nullptr, nullptr);
    m.track = &track;
    m.Identificador = "K12";
    const bool leido = m.Lee_Atributos(k ? texto[0].c_str() : p[0].c_str());
    if (k) FUZZ_CHECK(leido);
    m.Guarda_Atributos(texto[k]);
    m.track = nullptr;
    if (!leido) return 0;
  }
  FUZZ_CHECK(texto[0] == texto[1]);

  // One mobile for the whole run, as a server's source sends to it fix after fix: the
  // fields it registers stay registered.
  static TDatosMovilMovingMap* movil = new TDatosMovilMovingMap(nullptr, nullptr);
  const size_t salto = p[1].find('\n');
  Config.tiempo_real.ParamsPelsin = p[1].substr(0, salto).c_str();
  movil->Lee_Entradas(DString(salto == std::string::npos ? "" : p[1].substr(salto + 1).c_str()));
  Config.tiempo_real.ParamsPelsin.ResetValor();
  if (movil->Extra) {
    FUZZ_CHECK(movil->Extra->Numero() <= TDatosMovilMovingMap::MAX_ENTRADAS_MOVIL);
  }
  return 0;
}
