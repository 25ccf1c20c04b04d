#pragma once
// The exact contest-route search: branch and bound over the fixes of a flight. A box holds
// one range of fixes per turn point (a node of a binary tree over the fix order, each node
// with the 3D bounding box of its fixes on the unit sphere); the largest chord between two
// boxes bounds each leg from above, and the smallest chord between the fixes before the
// first turn point and those after the last bounds the closing gap from below. Boxes are
// taken best bound first, the best child dived into to find good routes early; a box
// whose bound cannot beat the best route by more than the tolerance is dropped, so the
// route found is within that fraction of the optimum (along long straight stretches, where
// countless routes tie, the tolerance doubles past each budget of work, up to 2%, so that the
// search ends within seconds). The start and finish of a free route
// are the fixes farthest from its first and last turn point; those of a closed route the
// pair that closes it best. Distances are great circles on the 6371 km sphere.
// Memory: some 40 doubles a fix (the tree of boxes, the prefix and suffix boxes), 2 MB of
// queue at most before the search turns depth first, and the memos of closings and farthest fixes.
#include <algorithm>
#include <vector>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/tracks/calculos_rutas_tracks.h"

class TMonitorProc;

// How a rule set judges and scores the gap between the start and finish of a closed route
// of length T: closed when the gap is at most relativo x T (relativo below 0: not used)
// or at most fijo metres (below 0: not used); the scored distance is T less the gap when
// resta_hueco, else T.
struct TReglasCierre {
  double relativo = 0.2;
  double fijo = -1;
  bool resta_hueco = true;
  bool Cerrado(double hueco, double T) const {
    return (relativo >= 0 && hueco <= relativo * T) || (fijo >= 0 && hueco <= fijo);
  }
  double Limite(double T) const { return std::max(relativo >= 0 ? relativo * T : -1.0, fijo); }
};

// The best route of the kind over n points: the free routes of 2 to 6 points (kinds 2 to
// 6), the out-and-return (7) and the flat and FAI triangles (0 and 1). indices gets the
// fix of each waypoint in track order (start, turn points, finish); the answer is the
// scored distance in metres on the sphere, below 0 when no route of the kind exists (a
// closed kind that no pair of fixes closes), the kind is not searched here or the monitor
// was stopped. tolerancia: the fraction of the optimum the search may leave.
double Optimiza_Ruta_OLC(const TPuntoCoord* puntos, int n, ETrackRutaOLC tipo, const TReglasCierre& reglas,
                         TMonitorProc& monitor, std::vector<int>& indices, double tolerancia = 2e-4);
