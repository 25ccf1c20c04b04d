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

class TAlternativasRuta;
class TDadesCamiCurt;
class TElementoGPS;
class TMonitorProc;
class TPolilineaCoords;
class TRuta;
class TRutaOnRoad;
struct TNodoMapa3;

// What route building reads and writes of one waypoint.
struct TDatosWptRouting {
  enum : unsigned {
    POSICION = 1,
    NOMBRE = 2,
    DESCRIPCION = 4,
    IMAGENES = 8,  // the symbol picture texts 2 and 3
    SIMBOLO = 16,
    SIMBOLO2 = 32,
    RADIO = 64,
    PRESENTACION = 128,
    RESET_ICONO = 256,  // drops the cached symbol image
    CARGA_DIB = 512     // loads the symbol image
  };
  TPuntoCoord posicion;
  DString nombre, descripcion, imagen, imagen2;
  int simbolo = 0, simbolo2 = 0;
  float radio = 0;
  uint32_t presentacion = 0;
  bool adjuntos = false;  // read only: the waypoint has attachments
};

// What the builder reads and changes of a route. Routes live in the waypoint layer above
// this one, which binds these at start-up (Enlaza_Ruta_a_Routing); unbound, nothing is built.
struct TAccesoRutaRouting {
  int (*num_wpts)(const TRuta& ruta) = nullptr;
  bool (*posicion_wpt)(const TRuta& ruta, int i, TPuntoCoord& p) = nullptr;
  TRutaOnRoad* (*on_road)(TRuta& ruta) = nullptr;
  // Gives leg i (waypoint i to i+1) its polyline; the route adopts it.
  void (*pon_polilinea)(TRuta& ruta, int i, TPolilineaCoords* linea) = nullptr;
  // Asks for the route to be draped on the terrain at the next chance.
  void (*apoyo_pendiente)(TRuta& ruta) = nullptr;
  // What the map set's route search needs: a new route without parent, the route as an
  // element (to lock, convert and delete it), whether the moving map marked it as the road
  // ahead without a destination, and the start of such a route: emptied, given the record
  // (adopted) and a first waypoint at the start.
  TRuta* (*crea_ruta)() = nullptr;
  TElementoGPS* (*elemento)(TRuta& ruta) = nullptr;
  bool (*es_virtual)(const TRuta& ruta) = nullptr;
  void (*inicia_virtual)(TRuta& ruta, const TPuntoCoord& inicio, TRutaOnRoad* registro) = nullptr;
  void (*reset_wpt_over_route)(TRuta& ruta) = nullptr;

  // ---- route building
  // Waypoints and legs go; the on-road record stays.
  void (*vacia)(TRuta& ruta) = nullptr;
  // Takes the record over (null drops the present one).
  void (*pon_on_road)(TRuta& ruta, TRutaOnRoad* registro) = nullptr;
  // Appends a waypoint; its index.
  int (*anyade_wpt)(TRuta& ruta, const TDatosWptRouting& w, unsigned que) = nullptr;
  bool (*lee_wpt)(const TRuta& ruta, int i, TDatosWptRouting& w) = nullptr;
  void (*escribe_wpt)(TRuta& ruta, int i, const TDatosWptRouting& w, unsigned que) = nullptr;
  // The geometry of the leg after waypoint i (null when none).
  TPolilineaCoords* (*polilinea)(TRuta& ruta, int i) = nullptr;
  // The route's own insertion of a leg (ends moved onto the polyline).
  void (*inserta_polilinea)(TRuta& ruta, TPolilineaCoords* linea, int i) = nullptr;
  bool (*elimina_fusionando)(TRuta& ruta, int i) = nullptr;
  double (*distancia_entre)(const TRuta& ruta, int a, int b) = nullptr;
  void (*distancia_total)(TRuta& ruta) = nullptr;
  void (*compacta)(TRuta& ruta) = nullptr;
  void (*marca_detallada)(TRuta& ruta) = nullptr;
  // The voice file and the alerts (distance, flag; a negative distance none) of waypoint i.
  void (*anyade_voz)(TRuta& ruta, int i, const TStringNomFitx& voz, const float distancias[3],
                     const bool flags[3]) = nullptr;
  // Every waypoint's position followed by its leg's points.
  void (*a_polilinea)(TRuta& ruta, TPolilineaCoords& linea) = nullptr;
  // "Start" and "End" at the line's ends, the whole line as the leg between them.
  void (*de_polilinea)(const TPolilineaCoords& linea, TRuta& ruta) = nullptr;
};
void Enlaza_Acceso_Ruta_Routing(const TAccesoRutaRouting& acceso);
const TAccesoRutaRouting& Acceso_Ruta_Routing();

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
  void CreaRutaOffRoad(const TPuntoCoord& inicio, const TPuntoCoord& fin, TRuta& ruta);
  // Details the legs up to waypoint hasta (-1: the next ten), and always the last leg; the
  // window grows so that roundabouts and junctions are never cut. Nothing while a search of
  // another thread holds the networks. True when some leg was detailed.
  bool Detalla_Ruta(TRuta& ruta, int& hasta, TMonitorProc* monitor);
  // The road ahead from the route's first waypoint, at least the setting's distance.
  bool Crea_Ruta_Virtual(TRuta& ruta, int& n, float rumbo, TMonitorProc* monitor);
  int Decidir_Alternativa(TAlternativasRuta& alternativas, float rumbo, DString& nombre);
  void Actu_Nombres_Waypoints(TRuta&, int, int) {}

  // ---- the manoeuvre at a node
  int GetAccionEnNodo(int nodo, int previo, int siguiente, int tramo_previo, int tramo_siguiente, bool rot_previa,
                      bool rot_actual, bool pj_previa, bool pj_actual);
  int comprobar_rotondas_PJs(TNodoMapa3& v, Datos_Calculo& d, bool rot_previa, bool rot_actual, bool pj_previa,
                             bool pj_actual, int siguiente);
  bool obtener_datos_senyalizacion(TNodoMapa3& v, Datos_Calculo& d, int previo, int siguiente, int tramo_previo,
                                   int tramo_siguiente);
  int calcular_angulos(TNodoMapa3& v, Datos_Calculo& d);
  int tratar_alternativas(TNodoMapa3& v, Datos_Calculo& d);
  static bool Calcul_angle_entre_vectors(const vector2D& a, const vector2D& b, float& grados);
  static int Calcula_Giro_Rotonda(float rumbo_entrada, float rumbo_salida, int simbolo);
  void Calcula_Rotondas(TRuta& ruta, int desde, int hasta);
  void Calcula_PJs(TRuta& ruta, int desde, int hasta);
  void Elimina_Balizas_Innecesarias(TRuta& ruta, int desde, int& hasta);
  void Genera_Indicaciones(TRuta& ruta, int desde, int& hasta);

 private:
  TRedMapaRedes& redes;
  int flags_perfil;
};
