#pragma once
// The road networks a vector map carries, seen through the operations the map set's route
// search needs: snapping a point to a node or a road, the positions and links of nodes, and
// the search itself. The compiled networks derive from TRedMapa; until they are read, the
// set searches whatever networks the maps give it (tests give it networks of their own).
#include <cstdint>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"

class IDCcoord;
class TMonitorProc;
class TRectCoord;
struct TPointIG;
class TPolilineaCoords;
class TRedMapa;
class TRedMapaRedes;
class TRuta;
class TDadesCamiCurt;

// A position on a road found by a snap: the road, the position's own id, the point and its
// distance from the point asked (-1 while unset).
struct TPosCarretera {
  int32_t id_carretera = -1;
  int32_t id_posicion = -1;
  TPuntoCoord punto;
  double distancia = -1;
  bool Rellenada() const { return id_carretera >= 0; }
};

// The road an alternative runs along, from the origin to its end.
struct TCaminoAlternativa {
  Vector<TPuntoCoord> puntos{0, 16};
  DString nombre;
  int32_t capa = -1;  // road layer id, -1 unknown
};

// Where a route may go from a node or a road position: the ends of its links. An element, so
// that the camera can glide to the alternatives and frame them.
class TAlternativasRuta : public TElementoGPS {
 public:
  static const int TIPO = 62;
  TAlternativasRuta() : TElementoGPS(TIPO, nullptr) {}
  void Vacia() {
    puntos.Vacia();
    caminos.clear();
    nodo = -1;
    ramas = 0;
  }
  void Convierte_Datum(int desde, int hasta);

  VectorQ<TPuntoCoord> puntos;
  int32_t nodo = -1;  // -1: a road position

  // ---- road alternatives (begin)
  int Numero() const { return puntos.Numero(); }
  // Adds an alternative ending at the last point of its road; answers its index.
  int Anyade(const TCaminoAlternativa& c);
  // The road of alternative i, null when the network gave only its end.
  const TCaminoAlternativa* Camino(int i) const {
    return i >= 0 && i < (int)caminos.size() ? &caminos[i] : nullptr;
  }
  // The alternative whose end marker lies within tolerancia pixels (Manhattan) of p, -1 none.
  int Busca(IDCcoord& vista, const TPointIG& p, int tolerancia = 20) const;
  // The roads and their end markers.
  void Pinta(IDCcoord& vista) const;
  // The alternative under the pointer, highlighted; answers its index or -1.
  int Pinta_MouseOver(IDCcoord& vista, const TPointIG& p) const;
  // The extent of the origin and every road, for a camera that frames them.
  bool Incre_Extremos(TRectCoord& r) override;
  // The camera looks at the origin.
  bool GetCoordsView(int n, TPuntoCoord& p, float& rumbo, bool& mantener, float& velocidad, int& tipo, int anticipo,
                     float& zoom) override;

  TPuntoCoord origen;
  std::vector<TCaminoAlternativa> caminos;  // beside puntos, when the roads are known
  // Roads through the origin counted as branches: 2 along one road, more at a junction.
  int32_t ramas = 0;
  // ---- (end)
};

// A map's pair of networks: the detailed network in the first slot, the fast network of main
// roads in the second (null when the map has none). The networks are owned by the pair.
class TRedesMapa {
 public:
  static constexpr double kToleranciaNodos = 0.0000045;

  TRedesMapa() = default;
  TRedesMapa(TRedMapa* detallada, TRedMapa* rapida) : redes{detallada, rapida} {}
  ~TRedesMapa();
  TRedesMapa(const TRedesMapa&) = delete;
  TRedesMapa& operator=(const TRedesMapa&) = delete;

  TRedMapa* GetRedFastTrack() const { return redes[0]; }
  TRedMapa* GetRedRapida() const { return redes[1]; }

  TRedMapa* redes[2] = {nullptr, nullptr};
  // Node-matching tolerance of the detailed network, kept in the network file with its square.
  double tolerancia_nodos = kToleranciaNodos;
  double tolerancia_nodos2 = kToleranciaNodos * kToleranciaNodos;
};

// One road network.
class TRedMapa {
 public:
  virtual ~TRedMapa() = default;

  // Snaps p to the nearest node (nodo >= 0) or road position within radio (in the network's
  // units; radio comes back as the distance found). False when nothing is in reach.
  virtual bool Localiza_Nodo_o_Carretera(const TPuntoCoord& p, float& radio, bool flag, int& nodo,
                                         TPosCarretera& pos) = 0;
  virtual TPuntoCoord GetNodoCoords(int nodo) = 0;
  virtual void GetAlternativasUnion(const TPosCarretera& pos, TAlternativasRuta& alternativas) {}
  virtual void GetAlternativasNodo(int nodo, TAlternativasRuta& alternativas) {}
  // Usable: its file was read whole.
  virtual bool EsOk() const { return true; }
  virtual int Datum() const { return 0; }
  virtual int NumNodos() const { return 0; }
  virtual void DescargaCeldas() {}

  // The search between the request's ends on this network (the start network of the
  // search); corredor, when given, is the route of the level above to keep close to.
  virtual bool Calcula_Camino(TDadesCamiCurt& d, double tolerancia, TRuta* corredor, int n, bool flag,
                              TRedMapaRedes& redes) {
    return false;
  }
  // The road ahead from the route's first waypoint, without a destination.
  virtual bool Crea_Ruta_Virtual(TRuta& ruta, int& n, float limite, TRedMapaRedes& redes) { return false; }

  // International identifier pair: networks of one region join those of another when both
  // first numbers are at least 2 and the second numbers agree.
  int32_t id_internacional[2] = {0, 0};

  // ---- road pieces (begin)
  // The geometry of road carretera (0xFFFFFF: the road at a, written back) from a to b.
  virtual bool GetPolilineaMapa(int& carretera, float, const TPuntoCoord& a, const TPuntoCoord& b,
                                TPolilineaCoords& salida, int modo) {
    return false;
  }
  // The distance (metres) from p to the piece of road carretera between a and b, the nearest
  // point on it and the position there (segment index plus the fraction along it).
  virtual bool LocalizaPuntoPolilinea(int& carretera, const TPuntoCoord& a, const TPuntoCoord& b,
                                      const TPuntoCoord& p, double& distancia, float& posicion,
                                      TPuntoCoord& cercano) {
    return false;
  }
  // The network category of road carretera near p; false when the network cannot tell.
  virtual bool GetNetCategory(int carretera, const TPuntoCoord& p, int& categoria) { return false; }
  // The vertices primero..ultimo of the line between the places nearest a and b (an empty
  // range when both fall in one segment); invertida when b comes first along the line.
  bool GetExtremosCarretera(const TPolilineaCoords& linea, const TPuntoCoord& a, const TPuntoCoord& b,
                            int& primero, int& ultimo, bool& invertida);
  // The segments of vertices primero..ultimo (clamped) nearest p: distance in metres, the
  // nearest point and its position (segment index plus fraction).
  bool DistanciaPolyGr(const TPolilineaCoords& linea, int primero, int ultimo, const TPuntoCoord& p,
                       double& distancia, TPuntoCoord& cercano, float& posicion);
  // ---- (end)
};

// Where a snap landed: the map's networks, the node (or -1), the road position, and whether the
// point was already in the network's datum.
struct TLocalizedRedNodoCarret {
  TRedesMapa* redes = nullptr;  // not owned
  int32_t nodo = -1;
  TPosCarretera pos;
  bool mismo_datum = true;

  TRedMapa* Red() const { return redes ? redes->GetRedFastTrack() : nullptr; }
  bool Rellenado() const { return redes && (nodo >= 0 || pos.Rellenada()); }
  void Reset() { *this = TLocalizedRedNodoCarret(); }
};

// Counters the networks fill during a search: retries and times in milliseconds.
struct TDadesTempsCamiCurt {
  int32_t retrysT = 0;
  int32_t retrysP = 0;
  int32_t ms[5] = {0, 0, 0, 0, 0};
  int32_t cuentas[3] = {0, 0, 0};
};

// One route request between two points.
class TDadesCamiCurt {
 public:
  TPuntoCoord inicio, fin;
  float limite = 0;  // read by the search; -1 lifts it
  float limite_inicio = 0, limite_fin = 0;
  TLocalizedRedNodoCarret loc_inicio, loc_fin;
  TPuntoCoord copia_inicio, copia_fin;
  TMonitorProc* monitor = nullptr;
  VectorP<TPolilineaCoords>* polilineas = nullptr;  // not owned
  TRuta* ruta = nullptr;                             // the route to fill, not owned
  int32_t codigo_fin = 0;                            // end-marker code of the leg
  TAlternativasRuta* alternativas = nullptr;         // not owned
  DString error;
  TDadesTempsCamiCurt tiempos;
  // A failed first search on the fast networks is tried again with a wider tolerance.
  bool reintentos = true;
};

// The search over the networks the set prepared (TRedMapaRedes::InitPreCalc).
class TRedMapaCalculos {
 public:
  explicit TRedMapaCalculos(TRedMapaRedes& redes) : redes(redes) {}
  bool Calcula_CaminoC(TDadesCamiCurt& d, double tolerancia, TRuta* corredor, int n, bool flag);

 private:
  TRedMapaRedes& redes;
};
