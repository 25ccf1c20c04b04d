#include "ModulosComunes/sistema/enlaces_arranque.h"

#include <mutex>

#include "ModulosComunes/codecs/packet_bits.h"

namespace {

struct TPropietarioEnlaces {
  std::string nombre;
  TListaSinEnlazar lista;
};

void Sin_Enlazar_Codecs(std::vector<std::string>& sin) {
  if (!Codecs_Enlazados()) sin.push_back("registro_packet_bits");
}

// Built on first use: the owners register from static initialisers of other units. The
// owners below this folder cannot include it and are listed here.
std::vector<TPropietarioEnlaces>& Propietarios() {
  static std::vector<TPropietarioEnlaces> p{{"codecs", Sin_Enlazar_Codecs}};
  return p;
}

std::mutex& Cerrojo_Enlaces() {
  static std::mutex m;
  return m;
}

}  // namespace

bool Registra_Enlaces_Arranque(const char* propietario, TListaSinEnlazar lista) {
  std::lock_guard<std::mutex> l(Cerrojo_Enlaces());
  Propietarios().push_back({propietario ? propietario : "", lista});
  return true;
}

std::vector<std::string> Enlaces_Sin_Enlazar() {
  std::vector<TPropietarioEnlaces> copia;
  {
    std::lock_guard<std::mutex> l(Cerrojo_Enlaces());
    copia = Propietarios();
  }
  std::vector<std::string> todos;
  for (const TPropietarioEnlaces& p : copia) {
    std::vector<std::string> sin;
    if (p.lista) p.lista(sin);
    for (const std::string& h : sin) todos.push_back(p.nombre + "." + h);
  }
  return todos;
}

std::vector<std::string> Propietarios_Enlaces() {
  std::lock_guard<std::mutex> l(Cerrojo_Enlaces());
  std::vector<std::string> n;
  for (const TPropietarioEnlaces& p : Propietarios()) n.push_back(p.nombre);
  return n;
}
