#pragma once
// The 3D-buildings map of TeleAtlas city data: the walls (facades, one line per wall, named
// after their texture) that lie on a building footprint's edge take the footprint's scale
// values, the footprints join the facade map, and the result is saved as an editable
// vector map (".mpv") beside the facade map.
#include "ModulosComunes/texto/DGstring.h"

class TCjtoPolilineasCoords;
class TMonitorProc;
class TPuntoCoord;
class TStringNomFitx;

// Runs the creator file's job (keys "src_dbf_1" the footprint map, "src_dfc_1" the facade
// map; names relative to the creator's folder). False with the error text when a file
// cannot be read or the result cannot be saved; true otherwise, also when no wall matched
// (then nothing is saved). coincidencias, when given, receives the number of walls matched.
bool Crea_Mapa_Edificios_TA(const TStringNomFitx& creador, TMonitorProc* monitor, DString& error,
                            int* coincidencias = nullptr);

// In a set sorted by the latitude of each entity's first point (Reordena_Poligonos(3)), the
// range [primero, ultimo] of entities whose first point has the point's latitude; false
// when there is none.
bool BuscaPolilineaPunto0interv(const TPuntoCoord& p, TCjtoPolilineasCoords& cjto, int& primero, int& ultimo);
