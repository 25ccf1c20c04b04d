#pragma once
// Gives the maps what they reach of waypoints: marine-chart points read from plug-ins and the
// waypoint files of the routing tests (MotorVarno/mapas/charts_balizas.h).
void Enlaza_Balizas_a_Mapas();
