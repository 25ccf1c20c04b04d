#pragma once
// The hooks that lower layers own and the program binds at start-up. Each owner registers,
// under its name, a function that lists those of its hooks still unbound, so that one check
// after start-up finds any hook the start-up forgot.
#include <string>
#include <vector>

typedef void (*TListaSinEnlazar)(std::vector<std::string>& sin_enlazar);

// Called once per owner, from a static initialiser of the owner's unit; returns true.
bool Registra_Enlaces_Arranque(const char* propietario, TListaSinEnlazar lista);

// "owner.hook" for every hook left unbound, in the order of the owners' registration.
std::vector<std::string> Enlaces_Sin_Enlazar();
// The names of the registered owners.
std::vector<std::string> Propietarios_Enlaces();
