// The TeleAtlas address index; not carried yet.
#include "mapfactory/mapImportTeleatlas.h"
#include "mapfactory/red_creator_teleatlas.h"

// This one hands over to Paso_No_Disponible and the one below throws a DString whatever its
// arguments, so neither step yields an address index.
TIndiceGeoCodesMPVFCreator* TMapImportTeleatlas::SetCreatorIndex(TRedCreatorBase&, unsigned int, TRedMapa&) { Paso_No_Disponible("address index"); }
int TRedCreator_Teleatlas::Anyade_Geocodes(TIndiceGeoCodesMPVFCreator&, bool, TTablaTeleAtlasVarno&, TListaCarreteras&, TListaExtremos&, TMonitorProc*, DString&) { throw DString("This program cannot import TeleAtlas data yet (address index)"); }
