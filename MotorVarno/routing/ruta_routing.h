#pragma once
// TRutaRouting: what route building reads and changes of a route. Routes live in the waypoint
// folder, which includes this one; the route class implements this interface, so the router
// works on routes without knowing their class.
#include <cstdint>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"

class TElementoGPS;
class TPolilineaCoords;
class TRutaOnRoad;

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

class TRutaRouting {
 public:
  // Deleting through the interface deletes the whole route.
  virtual ~TRutaRouting() = default;

  // A new route without parent, of the class that bound itself (null when none did: then
  // a request without a route of its own builds nothing).
  static TRutaRouting* Nueva();
  static void Enlaza_Fabrica(TRutaRouting* (*fabrica)());

  // The route as an element: to lock it, convert its datum.
  virtual TElementoGPS& Elemento_Routing() = 0;
  virtual int Num_Wpts_Routing() const = 0;
  virtual TRutaOnRoad* On_Road_Routing() = 0;
  // Asks for the route to be draped on the terrain at the next chance.
  virtual void Apoyo_Pendiente_Routing() = 0;
  // Whether the moving map marked it as the road ahead without a destination, and the start
  // of such a route: emptied, given the record (adopted) and a first waypoint at the start.
  virtual bool Es_Virtual_Routing() const = 0;
  virtual void Inicia_Virtual_Routing(const TPuntoCoord& inicio, TRutaOnRoad* registro) = 0;
  virtual void Reset_Wpt_Over_Route_Routing() = 0;

  // ---- route building
  // Waypoints and legs go; the on-road record stays.
  virtual void Vacia_Routing() = 0;
  // Takes the record over (null drops the present one).
  virtual void Pon_On_Road_Routing(TRutaOnRoad* registro) = 0;
  // Appends a waypoint; its index.
  virtual int Anyade_Wpt_Routing(const TDatosWptRouting& w, unsigned que) = 0;
  virtual bool Lee_Wpt_Routing(int i, TDatosWptRouting& w) const = 0;
  // Waypoint i's symbol alone (0 when there is none), without reading its texts.
  virtual int Simbolo_Wpt_Routing(int i) const = 0;
  // Waypoint i's position alone into p (untouched, and false, when there is none).
  virtual bool Posicion_Wpt_Routing(int i, TPuntoCoord& p) const = 0;
  // Appends n waypoints, each as Anyade_Wpt_Routing(w[k], que) does; the first one's index
  // (-1 for none).
  virtual int Anyade_Wpts_Routing(const TDatosWptRouting* w, int n, unsigned que) = 0;
  virtual void Escribe_Wpt_Routing(int i, const TDatosWptRouting& w, unsigned que) = 0;
  // The geometry of the leg after waypoint i (null when none).
  virtual TPolilineaCoords* Polilinea_Routing(int i) = 0;
  // The route's own insertion of a leg (ends moved onto the polyline).
  virtual void Inserta_Polilinea_Routing(TPolilineaCoords* linea, int i) = 0;
  virtual bool Elimina_Fusionando_Routing(int i) = 0;
  virtual double Distancia_Entre_Routing(int a, int b) const = 0;
  virtual void Distancia_Total_Routing() = 0;
  virtual void Compacta_Routing() = 0;
  // The voice file and the alerts (distance, flag; a negative distance none) of waypoint i.
  virtual void Anyade_Voz_Routing(int i, const TStringNomFitx& voz, const float distancias[3],
                                  const bool flags[3]) = 0;
  // Every waypoint's position followed by its leg's points.
  virtual void A_Polilinea_Routing(TPolilineaCoords& linea) = 0;
  // "Start" and "End" at the line's ends, the whole line as the leg between them.
  virtual void De_Polilinea_Routing(const TPolilineaCoords& linea) = 0;
};
