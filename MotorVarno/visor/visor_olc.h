#pragma once
// The Online Contest command in the viewer: the claim of the selected flight, its route added
// to the route list (so the map shows it), the claim file written and the claim shown.

class TElementoGPS;
class TVisor_Varnoxis_Comun;

// True when the command is the contest claim's and was handled. The claim file is param when
// one is given, else the file dialog's answer (the flight's name with the extension OLC first).
bool Ejecuta_Comanda_OLC(TVisor_Varnoxis_Comun& visor, int comanda, TElementoGPS* e, const char* param);
