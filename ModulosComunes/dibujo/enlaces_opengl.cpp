/*
 * Hands each OpenGL hook to the function that installs it and keeps a copy of the set, from which
 * a check registered under "opengl" lists by name the hooks that are null.
 */
#include "ModulosComunes/dibujo/enlaces_opengl.h"

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/sistema/enlaces_arranque.h"

namespace {
// What the start-up bound, for the check of hooks left unbound.
TEnlacesOpenGL& Enlazados_OpenGL() {
  // Local to the function, so it is built on first use, whatever the order of static
  // initialisation.
  static TEnlacesOpenGL e;
  return e;
}
}  // namespace

void Enlaza_OpenGL(const TEnlacesOpenGL& e) {
  Enlaza_Aviso_OpenGL(e.aviso);
  Enlaza_Usar_Texturas_24(e.usar_texturas_24);
  Enlazados_OpenGL() = e;
}

namespace {
void Sin_Enlazar_OpenGL(std::vector<std::string>& sin) {
  const TEnlacesOpenGL& e = Enlazados_OpenGL();
  if (!e.aviso) sin.push_back("aviso");
  if (!e.usar_texturas_24) sin.push_back("usar_texturas_24");
}
[[maybe_unused]] const bool kRegistradoOpenGL = Registra_Enlaces_Arranque("opengl", Sin_Enlazar_OpenGL);
}  // namespace
