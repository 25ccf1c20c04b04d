// The program's own start-up binding leaves no hook of any owner unbound.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModulosComunes/sistema/enlaces_arranque.h"
#include "Varnoxis/arranque.h"

namespace {

std::string Lista(const std::vector<std::string>& v) {
  std::string t;
  for (const std::string& s : v) t += s + " ";
  return t;
}

}  // namespace

TEST(EnlacesArranque, TheStartUpBindsEveryHookOfEveryOwner) {
  // Nothing is bound yet: every owner's check must see its own hooks unbound, or it checks
  // nothing.
  const std::vector<std::string> antes = Enlaces_Sin_Enlazar();
  Enlaza_Capas();
  // Only the hooks the main window binds as it is made wait for it (the program's walk checks
  // them with the window up).
  for (const std::string& h : Enlaces_Sin_Enlazar()) EXPECT_EQ(h.rfind("ventana_principal.", 0), 0u) << h;

  const std::vector<std::string> propietarios = Propietarios_Enlaces();
  for (const std::string p : {"codecs", "opengl", "mapas", "routing", "tracks", "documento", "preguntas", "comandas",
                              "propiedades", "garmin", "visor", "formatos", "flota", "vectorial_fast",
                              "aprs", "imagen", "ventana_principal"}) {
    EXPECT_NE(std::find(propietarios.begin(), propietarios.end(), p), propietarios.end())
        << p << " is not among " << Lista(propietarios);
    EXPECT_TRUE(std::any_of(antes.begin(), antes.end(), [&](const std::string& h) { return h.rfind(p + ".", 0) == 0; }))
        << p << " reported no hook unbound before the start-up: " << Lista(antes);
  }
  // Each owner registers once.
  std::vector<std::string> unicos = propietarios;
  std::sort(unicos.begin(), unicos.end());
  EXPECT_EQ(std::unique(unicos.begin(), unicos.end()), unicos.end()) << Lista(propietarios);
}
