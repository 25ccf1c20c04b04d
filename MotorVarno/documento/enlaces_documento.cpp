/*
 * Passes three hooks on to their own binding functions and keeps a copy, from which a registered
 * check names the null ones.
 */
#include "MotorVarno/documento/enlaces_documento.h"

#include "ModulosComunes/sistema/enlaces_arranque.h"

namespace {
// What the start-up bound, for the check of hooks left unbound.
TEnlacesDocumento& Enlazados_Documento() {
  static TEnlacesDocumento e;
  return e;
}
}  // namespace

void Enlaza_Documento(const TEnlacesDocumento& e) {
  ElemsIO_Enlaza_Pregunta_Proyeccion(e.pregunta_proyeccion);
  Enlaza_Dialogo_Importar_TXT(e.dialogo_importar_txt);
  Enlaza_Pregunta_Proyeccion_Import(e.pregunta_proyeccion_import);
  // Replaces the whole set, so a field left null in a later call is reported as unbound again.
  Enlazados_Documento() = e;
}

namespace {
void Sin_Enlazar_Documento(std::vector<std::string>& sin) {
  const TEnlacesDocumento& e = Enlazados_Documento();
  if (!e.pregunta_proyeccion) sin.push_back("pregunta_proyeccion");
  if (!e.dialogo_importar_txt) sin.push_back("dialogo_importar_txt");
  if (!e.pregunta_proyeccion_import) sin.push_back("pregunta_proyeccion_import");
}
// Defined for its initialiser's side effect, the registration; nothing here reads the value.
[[maybe_unused]] const bool kRegistradoDocumento = Registra_Enlaces_Arranque("documento", Sin_Enlazar_Documento);
}  // namespace
