/*
 * Hands the hooks bound at start-up to the code that uses them, and keeps a copy so that a
 * registered check can name those left null. The copy serves only that check: changing it alone
 * rebinds nothing.
 */
#include "MotorVarno/routing/enlaces_routing.h"

#include "ModulosComunes/sistema/enlaces_arranque.h"
#include "MotorVarno/routing/geocode.h"

namespace {
// What the start-up bound, for the check of hooks left unbound.
TEnlacesRouting& Enlazados_Routing() {
  // A local static is built on first use, whatever the order in which the program's globals are
  // initialised.
  static TEnlacesRouting e;
  return e;
}
}  // namespace

void Enlaza_Routing(const TEnlacesRouting& e) {
  TGeoCode::Enlaza_Iconos(e.iconos_geocode);
  Enlaza_Fabrica_RedCreator(e.fabrica_red);
  Enlaza_Temporales_Red(e.temporales);
  Enlaza_Iconos_Signpost(e.iconos_signpost);
  Enlazados_Routing() = e;
}

namespace {
void Sin_Enlazar_Routing(std::vector<std::string>& sin) {
  const TEnlacesRouting& e = Enlazados_Routing();
  if (!e.iconos_geocode) sin.push_back("iconos_geocode");
  if (!e.fabrica_red) sin.push_back("fabrica_red");
  if (!e.temporales.nuevo) sin.push_back("temporales.nuevo");
  if (!e.temporales.fin) sin.push_back("temporales.fin");
  if (!e.iconos_signpost.busca) sin.push_back("iconos_signpost.busca");
  if (!e.iconos_signpost.busca_en) sin.push_back("iconos_signpost.busca_en");
}
[[maybe_unused]] const bool kRegistradoRouting = Registra_Enlaces_Arranque("routing", Sin_Enlazar_Routing);
}  // namespace
