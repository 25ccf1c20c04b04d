#pragma once
// The route builder over the road networks of the loaded maps: it details the legs of a
// route calculated on roads (leg polyline and on-road step). Until the road networks are
// read, each leg is detailed as the straight line between its waypoints, travelled at
// kVelocidadTramoRecto; the interface stays as the road search will use it.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

class TAlternativasRuta;
class TElementoGPS;
class TMonitorProc;
class TPolilineaCoords;
class TPuntoCoord;
class TRedMapa;
class TRuta;
class TRutaOnRoad;

// The road networks of the map set, shared by its vector maps. Route searches hold its lock
// for their whole run (the thread holding it may enter again); detailing only tries it, so that a
// running search is never waited for. The networks themselves are read with the vector maps;
// until then the set holds none and keeps no cells.
class TElementoGPS;

class TRedMapaRedes {
 public:
  TRedMapaRedes() = default;
  // charts: the map set whose vector maps give the networks (not owned).
  explicit TRedMapaRedes(TElementoGPS* charts) : charts(charts) {}
  TRedMapaRedes(const TRedMapaRedes&) = delete;
  TRedMapaRedes& operator=(const TRedMapaRedes&) = delete;

  // Enters the lock when nobody holds it (not even this thread), without waiting; true when
  // entered, and then left with Sale.
  bool TryEntra() {
    if (!cerrojo.try_lock()) return false;
    dueno.store(std::this_thread::get_id());
    vueltas = 1;
    return true;
  }
  // Enters, waiting for other threads; the thread that holds it enters again at once.
  void Entra() {
    if (dueno.load() == std::this_thread::get_id()) {
      vueltas++;
      return;
    }
    cerrojo.lock();
    dueno.store(std::this_thread::get_id());
    vueltas = 1;
  }
  // Leaves one entry; the last one frees the lock.
  void Sale() {
    if (--vueltas > 0) return;
    dueno.store(std::thread::id());
    cerrojo.unlock();
  }

  // Bytes of the networks' cell cache.
  int64_t MemoriaUsada() const { return 0; }
  // Drops the cached cells of the networks prepared last.
  void DescargaCeldas();
  TElementoGPS* Charts() const { return charts; }

  // Prepares a search on one level (1 the fast networks, 0 the detailed ones) between the
  // networks of its two ends; the search runs on them until the next preparation.
  void InitPreCalc(int nivel, TRedMapa* inicio, TRedMapa* fin);
  // Prepares the networks for detailing a route (cells of a search are not reused).
  void InitPreDetallar() { nivel = -1; }
  TRedMapa* RedInicio() const { return red_inicio; }
  TRedMapa* RedFin() const { return red_fin; }
  int Nivel() const { return nivel; }
  // The outgoing links of a node of a network.
  void GetAlternativasNodo(TRedMapa* red, int nodo, TAlternativasRuta& alternativas, bool flag);

  // Time spent in the networks since the last reset; the networks add theirs as they work.
  void ResetTimerStats() { ms_redes.store(0); }
  void Suma_Tiempo(int ms) { ms_redes.fetch_add(ms); }
  // Milliseconds since the last reset, also written to the program's log.
  int LogTimerStats();

 private:
  std::mutex cerrojo;
  std::atomic<std::thread::id> dueno{};
  int vueltas = 0;  // entries of the holder
  TElementoGPS* charts = nullptr;
  // What the last preparation chose; read and written under the lock.
  TRedMapa* red_inicio = nullptr;
  TRedMapa* red_fin = nullptr;
  int nivel = -1;
  std::atomic<int> ms_redes{0};
};

// Holds the networks' lock for a scope.
class TBloqueoRedes {
 public:
  explicit TBloqueoRedes(TRedMapaRedes& redes) : redes(redes) { redes.Entra(); }
  ~TBloqueoRedes() { redes.Sale(); }
  TBloqueoRedes(const TBloqueoRedes&) = delete;
  TBloqueoRedes& operator=(const TBloqueoRedes&) = delete;

 private:
  TRedMapaRedes& redes;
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
  // What the map set's route search needs: a new route without parent, the route as an
  // element (to lock, convert and delete it), whether the moving map marked it as the road
  // ahead without a destination, and the start of such a route: emptied, given the record
  // (adopted) and a first waypoint at the start.
  TRuta* (*crea_ruta)() = nullptr;
  TElementoGPS* (*elemento)(TRuta& ruta) = nullptr;
  bool (*es_virtual)(const TRuta& ruta) = nullptr;
  void (*inicia_virtual)(TRuta& ruta, const TPuntoCoord& inicio, TRutaOnRoad* registro) = nullptr;
  void (*reset_wpt_over_route)(TRuta& ruta) = nullptr;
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
  // The road ahead from the route's first waypoint, on the start network the set prepared.
  bool Crea_Ruta_Virtual(TRuta& ruta, int& n, float limite, void* sinUso);

 private:
  TRedMapaRedes& redes;
};
