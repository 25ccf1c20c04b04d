/*
 * Keeps the one set of format hooks and registers a check that lists by name those still null.
 */
#include "MotorVarno/balizas/enlaces_formatos.h"

#include "ModulosComunes/sistema/enlaces_arranque.h"

TEnlacesFormatos& Enlaces_Formatos() {
  // Built on the first call, so start-up code can bind whatever the order of static
  // initialisation.
  static TEnlacesFormatos enlaces;
  return enlaces;
}

namespace {
void Sin_Enlazar_Formatos(std::vector<std::string>& sin) {
  const TEnlacesFormatos& e = Enlaces_Formatos();
  if (!e.lee_gpx) sin.push_back("lee_gpx");
  if (!e.lee_txt_mapsource) sin.push_back("lee_txt_mapsource");
  if (!e.lee_olc) sin.push_back("lee_olc");
  if (!e.guarda_gpx) sin.push_back("guarda_gpx");
  if (!e.guarda_tcx) sin.push_back("guarda_tcx");
}
[[maybe_unused]] const bool kRegistradoFormatos = Registra_Enlaces_Arranque("formatos", Sin_Enlazar_Formatos);
}  // namespace
