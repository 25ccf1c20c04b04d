#pragma once
// The network compiler, seen from the engine: its interface, and the maker that start-up
// binds (the viewer and the fast map writer ask it for a compiler).
#include "MotorVarno/routing/red_creator_base.h"

// The maker of the program's network compiler; null while none is bound.
typedef TRedCreatorBase* (*TFabricaRedCreator)();
void Enlaza_Fabrica_RedCreator(TFabricaRedCreator f);
TRedCreatorBase* Nuevo_RedCreator();
