#pragma once
// Route building over the road networks: a found path (one on-road point per network node)
// becomes a route with one waypoint per node and off-road legs at the ends; detailing then
// gives each leg its road geometry, names the waypoints after their roads, keeps the signpost
// of each exit and decides the manoeuvre at every node (turns, roundabouts with their exit
// and direction, multi-node junctions, motorway forks), removes waypoints without one and
// gives the rest their pictures, voice and distance alerts. Detailing runs over a window of
// legs so that long routes are usable at once. The same class builds a straight off-road
// route and the road ahead of a moving vehicle.
#include <cstdint>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/routing/red_mapa_redes.h"
#include "MotorVarno/routing/ruta_routing.h"

class TAlternativasRuta;
class TDadesCamiCurt;
class TMonitorProc;
class TPolilineaCoords;
class TRutaOnRoad;
struct TNodoMapa3;

// The pictures and voices of the navigation symbols (the viewer's turn-by-turn table binds
// them; unbound, symbols have neither).
struct TSimbolosNavRouting {
  bool (*simbolo)(int codigo, TStringNomFitx& fichero) = nullptr;
  bool (*voz)(int codigo, TStringNomFitx& fichero) = nullptr;
};
void Enlaza_Simbolos_Nav_Routing(const TSimbolosNavRouting& s);

struct Datos_Calculo;

class TRedMapaRutas {
 public:
  // Legs detailed by one call with hasta -1.
  static const int kTramosPorTanda = 10;

  explicit TRedMapaRutas(TRedMapaRedes& redes);

  // A found path (the request's route's on-road list) into waypoints; mode 2 only one waypoint
  // per point, otherwise named waypoints, off-road legs and the first window detailed.
  void Crea_Polilinea_Camino(TDadesCamiCurt& d, int modo);
  void Crea_Wpts_Ruta(TDadesCamiCurt& d);
  // A straight route of two waypoints.
  void CreaRutaOffRoad(const TPuntoCoord& inicio, const TPuntoCoord& fin, TRutaRouting& ruta);
  // Details the legs up to waypoint hasta (-1: the next ten), and always the last leg; the
  // window grows so that roundabouts and junctions are never cut. Nothing while a search of
  // another thread holds the networks. True when some leg was detailed.
  bool Detalla_Ruta(TRutaRouting& ruta, int& hasta, TMonitorProc* monitor);
  // The road ahead from the route's first waypoint, at least the setting's distance.
  bool Crea_Ruta_Virtual(TRutaRouting& ruta, int& n, float rumbo, TMonitorProc* monitor);
  int Decidir_Alternativa(TAlternativasRuta& alternativas, float rumbo, DString& nombre);
  void Actu_Nombres_Waypoints(TRutaRouting&, int, int) {}

  // ---- the manoeuvre at a node
  // vista, when given, gets the node's view when the one read last is still current (no other
  // cell was read after it), and is left with no node otherwise.
  int GetAccionEnNodo(int nodo, int previo, int siguiente, int tramo_previo, int tramo_siguiente, bool rot_previa,
                      bool rot_actual, bool pj_previa, bool pj_actual, TNodoMapa3* vista = nullptr);
  int comprobar_rotondas_PJs(TNodoMapa3& v, Datos_Calculo& d, bool rot_previa, bool rot_actual, bool pj_previa,
                             bool pj_actual, int siguiente);
  bool obtener_datos_senyalizacion(TNodoMapa3& v, Datos_Calculo& d, int previo, int siguiente, int tramo_previo,
                                   int tramo_siguiente);
  int calcular_angulos(TNodoMapa3& v, Datos_Calculo& d);
  int tratar_alternativas(TNodoMapa3& v, Datos_Calculo& d);
  static bool Calcul_angle_entre_vectors(const vector2D& a, const vector2D& b, float& grados);
  static int Calcula_Giro_Rotonda(float rumbo_entrada, float rumbo_salida, int simbolo);
  void Calcula_Rotondas(TRutaRouting& ruta, int desde, int hasta);
  void Calcula_PJs(TRutaRouting& ruta, int desde, int hasta);
  void Elimina_Balizas_Innecesarias(TRutaRouting& ruta, int desde, int& hasta);
  void Genera_Indicaciones(TRutaRouting& ruta, int desde, int& hasta);

 private:
  // Node positions read once within one build or detailing (each path node is read for its
  // waypoint, its legs and its neighbours' bearings). Nodes of the networks only: a pseudo
  // node's position changes with the junction or the ends it stands for.
  struct TCoordsNodo {
    int32_t id = -1;
    TPuntoCoord p;
  };
  static const int kCoordsNodo = 256;
  TCoordsNodo coords_nodo[kCoordsNodo];
  bool coords_activas = false;
  class TCoordsEnUso;
  TPuntoCoord Coords_Nodo(int id);
  bool Detalla_Ruta_Interna(TRutaRouting& ruta, int& hasta, TMonitorProc* monitor);

  TRedMapaRedes& redes;
  int flags_perfil;
};
