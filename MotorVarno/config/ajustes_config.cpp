// The coordinate code's settings read and written through the program's settings object.
#include "MotorVarno/config/ajustes_config.h"

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {

bool Lee_Config(const char* seccion, const char* clave, DString& valor) {
  // A declared setting always answers (its default at least); any other key only when the
  // settings file holds a value for it.
  if (Config.GetValorStr(seccion, clave, valor)) return true;
  return valor.strlen() > 0;
}

void Escribe_Config(const char* seccion, const char* clave, const char* valor) {
  Config.SetValorStr(seccion, clave, valor);
}

const TAlmacenAjustes almacen_config = {Lee_Config, Escribe_Config};

}  // namespace

void Enlaza_Ajustes_Config() { Enlaza_Almacen_Ajustes(&almacen_config); }
