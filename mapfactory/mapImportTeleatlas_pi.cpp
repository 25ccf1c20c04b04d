// The TeleAtlas POI map and settlement classes; not carried yet.
#include "mapfactory/mapImportTeleatlas.h"

bool TMapImportTeleatlas::Crea_Mapa_PI(TMapa&, TListaCapas&, DString&, TMonitorProc&, DString&) { Paso_No_Disponible("POI map"); }
bool TMapImportTeleatlas::Crea_Mapa_PI_NEW(TMapa&, TListaCapas&, TMonitorProc&, DString&) { Paso_No_Disponible("POI map"); }
bool TMapImportTeleatlas::Crea_Mapa_PI_OLD(TMapa&, TListaCapas&, TMonitorProc&, DString&) { Paso_No_Disponible("POI map"); }
int TMapImportTeleatlas::FuncProcesarPOI_NEW(void*, TCjtoPolilineasCoords&, TPolilineaCoords&) { return 1; }
int TMapImportTeleatlas::FuncProcesarPOI_OLD(void*, TCjtoPolilineasCoords&, TPolilineaCoords&) { return 1; }
bool TMapImportTeleatlas::Cambia_Capa_SM(TPolilineaCoords&) { Paso_No_Disponible("settlement map"); }
