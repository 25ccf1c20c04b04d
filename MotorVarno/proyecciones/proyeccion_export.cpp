/*
 * Holds the export projection and datum, with geographic as the fallback.
 */
#include "MotorVarno/proyecciones/proyeccion_export.h"

TProyeccion ProyeccionExport;
int DatumExport = 0;

void Verifica_ProyeccionExport() {
  if (ProyeccionExport.Es_NULL()) ProyeccionExport.Set_Proyeccion(PROY_LATLON);
}
