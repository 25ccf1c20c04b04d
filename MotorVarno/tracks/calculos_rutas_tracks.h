#pragma once
// A recorded track turned into a route: one that follows it, or the route that scores best
// under one of the contest kinds (free distance, triangles, out-and-return, quadrilateral).
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_grados.h"

class TMonitorProc;
class TRuta;
class TVolGPS;
struct TReglasCierre;

// 5: straight legs; anything else keeps the track's points as each leg's geometry.
enum EAlgoritmoTrackRuta : int { TRACK_RUTA_CON_TRAMOS = 0, TRACK_RUTA_RECTA = 5 };

enum ETrackRutaOLC : int {
  OLC_TRIANGULO = 0,
  OLC_TRIANGULO_FAI = 1,
  OLC_LIBRE_5 = 2,
  OLC_LIBRE_6 = 3,
  OLC_LIBRE_2 = 4,
  OLC_LIBRE_3 = 5,
  OLC_LIBRE_4 = 6,
  OLC_IDA_VUELTA = 7,
  OLC_CUADRILATERO = 8
};

// A track point ready for fast spherical distances.
struct TCoordSinCos {
  TPuntoGrados grados;
  double lon = 0, lat = 0;  // radians
  double cos_lat = 1, sin_lat = 0;
  TCoordSinCos& operator=(const TPuntoCoord& p);
  // Central angle to another point (radians on the unit sphere).
  double Angulo(const TCoordSinCos& o) const;
};

// One entry per existing point of the track, in order.
class TVolCoordsSinCos : public Vector<TCoordSinCos> {
 public:
  explicit TVolCoordsSinCos(const TVolGPS& vol);
  const TVolGPS& vol;
};

// The route follows the track: "Start", the points with attachments, about `puntos`
// significant points (from the ordered reduction; 0 or less: none) and "End". The monitor
// is not used.
void Convierte_Track_a_Ruta(const TVolGPS& vol, TRuta& ruta, EAlgoritmoTrackRuta estilo,
                            double puntos, TMonitorProc& monitor);
// A track dropped on the route list becomes a new route through Convierte_Track_a_Ruta
// (segments, no extra points); bound at start-up.
void Enlaza_Track_a_Ruta();
// The best route of the kind under the closing rules (null: the gap limit of the setting
// "Guilty_Triangle_Percent", the gap subtracted), with the flight index of each of its
// waypoints in indices (at most six). Every kind but the quadrilateral comes from the exact
// search (optimiza_ruta_olc.h), the quadrilateral from the grid search below. Fewer than 10
// points, nothing found (a closed kind that nothing closes) or a cancel: route and indices
// unchanged.
void Calcula_Ruta_Track(const TVolGPS& vol, TRuta& ruta, ETrackRutaOLC tipo, TMonitorProc& monitor,
                        int* indices, const TReglasCierre* reglas = nullptr);
DString Nombre_Ruta_Optimizada(ETrackRutaOLC tipo);

// The turnpoint search on its own, for m = 2, 3 or 4 points (fai: every triangle side at
// least 28% of the perimeter): a grid of about 100 positions (50 for four), then each point
// within a window of at most 50 (20) indices. False when nothing was found or cancelled.
bool Optimiza_Triangulo(const TPuntoCoord* puntos, int n, int m, bool fai, int* p,
                        TMonitorProc& monitor);

// One attempt of the triangle family (kinds 0, 1, 7, 8) on n points: the route Start, the
// turnpoints and Finish, the track index of each waypoint, the best closing distance M
// (below 0: no route was made) and the cut of the track to try again on (-1: none).
struct TIntentoTriangulo {
  double M = -1;
  int corte[2] = {-1, -1};
  int indices[6] = {0, 0, 0, 0, 0, 0};
  int numero = 0;
};
TIntentoTriangulo Calcula_Ruta_Triangulo(const TPuntoCoord* puntos, int n, ETrackRutaOLC tipo,
                                         TRuta& ruta, TMonitorProc& monitor);
