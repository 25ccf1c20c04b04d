#pragma once
// The projection and datum chosen for exports of positions (vector drawings, field tables).
// Until a choice is made the export is geographic on WGS 84 (datum 0).
#include "MotorVarno/proyecciones/proyeccion.h"

extern TProyeccion ProyeccionExport;
extern int DatumExport;

// Makes the export projection geographic when none is chosen yet.
void Verifica_ProyeccionExport();
