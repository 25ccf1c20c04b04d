#pragma once
// Developer mode ("proto"; off by default), apart from the viewer's header so that the units
// that only switch it do not rebuild with every change to the viewer.

// Switches developer mode. The viewer keeps the mode and answers Modo_Desarrollador() of the
// element model; setting it binds that answer.
void Set_Modo_Desarrollador(bool on);
// Binds the viewer's answer to the element model's question (at start-up).
void Enlaza_Modo_Desarrollador_Visor();
