#pragma once
// The route builder over the road networks of the loaded maps: it details the legs of a
// route calculated on roads (leg polyline and on-road step). Until the road networks are
// read, each leg is detailed as the straight line between its waypoints, travelled at
// kVelocidadTramoRecto; the interface stays as the road search will use it.
#include <mutex>

class TMonitorProc;
class TPolilineaCoords;
class TPuntoCoord;
class TRuta;
class TRutaOnRoad;

// The road networks of the map set. Route searches take its lock; detailing only tries it,
// so that a running search is never waited for.
class TRedMapaRedes {
 public:
  // Enters the lock when it is free, without waiting; true when entered.
  bool TryEntra() { return cerrojo.try_lock(); }
  void Entra() { cerrojo.lock(); }
  void Sale() { cerrojo.unlock(); }

 private:
  std::mutex cerrojo;
};

// What the builder reads and changes of a route. Routes live in the waypoint layer above
// this one, which binds these at start-up (Enlaza_Ruta_a_Routing); unbound, nothing is
// detailed.
struct TAccesoRutaRouting {
  int (*num_wpts)(const TRuta& ruta) = nullptr;
  bool (*posicion_wpt)(const TRuta& ruta, int i, TPuntoCoord& p) = nullptr;
  TRutaOnRoad* (*on_road)(TRuta& ruta) = nullptr;
  // Gives leg i (waypoint i to i+1) its polyline; the route adopts it.
  void (*pon_polilinea)(TRuta& ruta, int i, TPolilineaCoords* linea) = nullptr;
  // Asks for the route to be draped on the terrain at the next chance.
  void (*apoyo_pendiente)(TRuta& ruta) = nullptr;
};
void Enlaza_Acceso_Ruta_Routing(const TAccesoRutaRouting& acceso);
const TAccesoRutaRouting& Acceso_Ruta_Routing();

class TRedMapaRutas {
 public:
  // Legs detailed by one call with hasta -1.
  static const int kTramosPorTanda = 10;
  // Metres per second of a straight leg (50 km/h).
  static constexpr float kVelocidadTramoRecto = 50.0f / 3.6f;

  explicit TRedMapaRutas(TRedMapaRedes& redes) : redes(redes) {}

  // Details the route's legs from its record's next index: up to kTramosPorTanda of them with
  // hasta -1, else up to leg hasta; never past the last leg. The next index moves past the
  // legs done and the route is marked for draping. Does nothing when the networks' lock is
  // taken; stops early when the monitor is cancelled. hasta gets the next index; true when
  // some leg was detailed.
  bool Detalla_Ruta(TRuta& ruta, int& hasta, TMonitorProc* monitor);

 private:
  TRedMapaRedes& redes;
};
