#pragma once
// The slow-process worker of the tile-cache command.
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/programa/thread_procesos_lentos.h"

class TElementoGPS;
class TMonitorProc;
class TVisor_Varnoxis_Comun;

// The request of the cache command, owned by its task.
struct TPeticionCacheMaps : public TObjetoProcesoLento {
  TVisor_Varnoxis_Comun* visor = nullptr;
  TElementoGPS* elemento = nullptr;
};

// Context: the command's request (viewer and element). The only remote map reads its colour
// at every point of the track or route at raster levels 0 to 3, which fills its tile cache.
bool func_Command_Popup_Vistas_CacheMaps(void* contexto, DString& error, TMonitorProc* monitor);
