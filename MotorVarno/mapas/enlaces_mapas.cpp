/*
 * Hands the two map hooks to their own binders and keeps a copy of the table, from which the
 * registered check names those still null.
 */
#include "MotorVarno/mapas/enlaces_mapas.h"

#include "ModulosComunes/sistema/enlaces_arranque.h"
#include "MotorVarno/mapas/PlugInVectors.h"
#include "MotorVarno/mapas/chart.h"

namespace {
// What the start-up bound, for the check of hooks left unbound.
TEnlacesMapas& Enlazados_Mapas() {
  // Built on first use with null hooks, so a check made before Enlaza_Mapas reports both names.
  static TEnlacesMapas e;
  return e;
}
}  // namespace

void Enlaza_Mapas(const TEnlacesMapas& e) {
  Enlaza_Carga_Pack_Simbolos(e.carga_pack_simbolos);
  Enlaza_Mascara_Seleccion_Mapas(e.mascara_seleccion);
  Enlazados_Mapas() = e;
}

namespace {
void Sin_Enlazar_Mapas(std::vector<std::string>& sin) {
  const TEnlacesMapas& e = Enlazados_Mapas();
  if (!e.carga_pack_simbolos) sin.push_back("carga_pack_simbolos");
  if (!e.mascara_seleccion) sin.push_back("mascara_seleccion");
}
// The constant exists for its initializer, which registers the check during static initialization.
[[maybe_unused]] const bool kRegistradoMapas = Registra_Enlaces_Arranque("mapas", Sin_Enlazar_Mapas);
}  // namespace
