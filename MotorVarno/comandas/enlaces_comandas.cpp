/*
 * Hands each start-up hook to the module that calls it and keeps a copy of the whole set, so that
 * the start-up check can name the hooks still null.
 */
#include "MotorVarno/comandas/enlaces_comandas.h"

#include "ModulosComunes/sistema/enlaces_arranque.h"
#include "MotorVarno/comandas/vector_comandas.h"

namespace {
// What the start-up bound, for the check of hooks left unbound.
TEnlacesComandas& Enlazados_Comandas() {
  // A function-local static is built on first use, whatever the order in which files initialise.
  static TEnlacesComandas e;
  return e;
}
}  // namespace

void Enlaza_Comandas(const TEnlacesComandas& e) {
  Enlaza_Modo_Desarrollador_Comandas(e.modo_desarrollador);
  Enlaza_Campos_Colorear(e.campos_colorear);
  Enlazados_Comandas() = e;
}

namespace {
void Sin_Enlazar_Comandas(std::vector<std::string>& sin) {
  const TEnlacesComandas& e = Enlazados_Comandas();
  if (!e.modo_desarrollador) sin.push_back("modo_desarrollador");
  if (!e.campos_colorear) sin.push_back("campos_colorear");
}
[[maybe_unused]] const bool kRegistradoComandas = Registra_Enlaces_Arranque("comandas", Sin_Enlazar_Comandas);
}  // namespace
