#pragma once
// Small road networks for the route search and route building tests: nodes placed in metres
// around (2 E, 41 N), links with their attributes, compiled into cells held in memory; the
// segments run straight between their nodes and carry a name and a road type. A request runs
// as the map set runs it: holding the view's lock, ends snapped on the network.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/balizas/thread_detallado.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/routing/red_mapa_calculos.h"
#include "MotorVarno/routing/red_mapa_redes.h"
#include "MotorVarno/routing/red_mapa_rutas.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "mapfactory/red_creator.h"

namespace red_rutas {

// x metres east and y metres north of (2 E, 41 N).
inline TPuntoCoord M(double x, double y) {
  TPuntoCoord p;
  p.lon = TPuntoCoord::Codifica(2 + x / (111194.93 * std::cos(41 * M_PI / 180)));
  p.lat = TPuntoCoord::Codifica(41 + y / 111194.93);
  return p;
}

// Segments straight between their nodes, with the name and type of their road.
struct RedLineas : TRedMapa {
  std::map<int, std::pair<std::string, int>> vias;
  bool GetPolilineaMapa(int& tramo, float, const TPuntoCoord& a, const TPuntoCoord& b, TPolilineaCoords& l,
                        int) override {
    l.Vacia_Vertices();
    l.Anyade_Punto(a);
    l.Anyade_Punto(b);
    auto v = vias.find(tramo);
    l.nombre = v != vias.end() ? v->second.first.c_str() : "";
    l.capa_id = v != vias.end() ? v->second.second : 3;
    l.Crea_Rects();
    l.Calcula_Longitud();
    return true;
  }
  bool LocalizaPuntoPolilinea(int&, const TPuntoCoord& a, const TPuntoCoord& b, const TPuntoCoord& p, double& mejor,
                              float& posicion, TPuntoCoord& cercano) override {
    TPolilineaCoords l(nullptr);
    l.Anyade_Punto(a);
    l.Anyade_Punto(b);
    return DistanciaPolyGr(l, 0, 1, p, mejor, cercano, posicion);
  }
};

// The routing profile of a test, put back afterwards.
struct Perfil {
  int params, algoritmo, vehiculo;
  bool flechas;
  explicit Perfil(int p = 31, int alg = 0, int veh = 2)
      : params(Config.rutas.Params_Shortest_Route.GetValor()),
        algoritmo(Config.rutas.Algorithm_Shortest_Route.GetValor()),
        vehiculo(Config.tiempo_real.Vehicle_Type.GetValor()),
        flechas(Config.tiempo_real.DrawOnRoadRouteArrows.Get()) {
    Config.rutas.Params_Shortest_Route = p;
    Config.rutas.Algorithm_Shortest_Route = alg;
    Config.tiempo_real.Vehicle_Type = veh;
  }
  ~Perfil() {
    Config.rutas.Params_Shortest_Route = params;
    Config.rutas.Algorithm_Shortest_Route = algoritmo;
    Config.tiempo_real.Vehicle_Type = vehiculo;
    Config.tiempo_real.DrawOnRoadRouteArrows = flechas;
  }
};

// The view's maps: networks the caller keeps.
struct Mapas : TMapasRedes {
  std::vector<TRedesMapa*> lista;
  int NumMapas() override { return (int)lista.size(); }
  TRedesMapa* RedesMapa(int i) override { return lista[(size_t)i]; }
  TRedesMapa* CargaMapa_idInternacional(int, int) override { return nullptr; }
  TRedMapa* GetRedIdInternacional(int, int) override { return nullptr; }
};

struct Via {
  std::string nombre;
  int tipo = 3;       // the road's type (0 motorway)
  int categoria = 1;  // road category of the links (3 roundabout)
  int velocidad = 10;
  bool ida = true, vuelta = true;
  int pj = 0;
};

// A network in the making: nodes, then links; Compila builds it and the view over it.
struct Red {
  TRedCompilar fuente;
  std::vector<Via> vias;
  TRedesMapa redes;
  RedLineas* red = nullptr;
  std::vector<int32_t> id;
  Mapas* mapas = new Mapas();
  TRedMapaRedes vista{mapas};

  Red() { fuente.max_nodos_celda = 200; }
  int Nodo(double x, double y) {
    const TPuntoCoord p = M(x, y);
    fuente.nodos.push_back({p.Lon(), p.Lat()});
    return (int)fuente.nodos.size() - 1;
  }
  TPuntoCoord Punto(int n) const {
    TPuntoCoord p;
    p.lon = TPuntoCoord::Codifica(fuente.nodos[(size_t)n].lon);
    p.lat = TPuntoCoord::Codifica(fuente.nodos[(size_t)n].lat);
    return p;
  }
  // A link (its length the distance, or metros); its segment id.
  int Enlace(int a, int b, const Via& v = Via(), double metros = -1) {
    TEnlaceCompilar e;
    e.a = a, e.b = b;
    e.tramo = (int)fuente.enlaces.size() + 1;
    e.metros = metros >= 0 ? metros : Distancia(Punto(a), Punto(b), DIST_CIRCULO_MAXIMO);
    e.velocidad = v.velocidad;
    e.categoria = v.categoria;
    e.pj = v.pj;
    e.ab = v.ida;
    e.ba = v.vuelta;
    fuente.enlaces.push_back(e);
    vias.push_back(v);
    return e.tramo;
  }
  void Compila() {
    red = new RedLineas();
    redes.redes[0] = red;
    red->tmc = &redes.tmc;
    for (size_t i = 0; i < vias.size(); i++) red->vias[(int)i + 1] = {vias[i].nombre, vias[i].tipo};
    DString error;
    ASSERT_TRUE(Compila_Red_Celdas(fuente, *red, &redes.tmc, id, error)) << error.c_str();
    mapas->lista.push_back(&redes);
  }
  int N(int i) const { return id[(size_t)i]; }
};

// A request between two points on the network, as the map set runs it. The snapping limit
// (squared degrees) is small: snapping looks only at cells under the corners of its square.
inline bool Busca(Red& r, const TPuntoCoord& a, const TPuntoCoord& b, TDadesCamiCurt& d, TRuta& ruta,
                  double limite = 2e-7) {
  Enlaza_Ruta_a_Routing();
  TBloqueoRedes bloqueo(r.vista);
  r.vista.InitPreCalc(0, r.red, r.red);
  d.inicio = d.copia_inicio = a;
  d.fin = d.copia_fin = b;
  d.ruta = &ruta;
  return TRedMapaCalculos(r.vista).Calcula_CaminoC(d, limite, nullptr, 0, false);
}

// A staircase of n legs of 200 m, east and north in turn, with a 100 m spur straight on at
// every inner step: each inner node is a turn at a T, right and left in turn. The legs listed
// in rotonda are one-way roundabout links.
struct Escalera : Red {
  std::vector<int> pasos;
  std::vector<int> tramos;  // segment of leg i
  explicit Escalera(int n, const std::set<int>& rotonda = {}) {
    double x = 0, y = 0;
    pasos.push_back(Nodo(x, y));
    for (int i = 0; i < n; i++) {
      const bool este = i % 2 == 0;
      x += este ? 200 : 0;
      y += este ? 0 : 200;
      pasos.push_back(Nodo(x, y));
      Via v;
      if (rotonda.count(i)) {
        v.categoria = 3;
        v.vuelta = false;
      }
      tramos.push_back(Enlace(pasos[(size_t)i], pasos[(size_t)i + 1], v));
      if (i + 1 < n) Enlace(pasos[(size_t)i + 1], Nodo(x + (este ? 100 : 0), y + (este ? 0 : 100)));
    }
    Compila();
  }
};

// The route over steps desde..hasta as the search leaves it for detailing: a waypoint at each
// node, the on-road points, nothing detailed yet.
inline TRuta* Ruta_Escalera(Escalera& e, int desde, int hasta) {
  Enlaza_Ruta_a_Routing();
  TRuta* r = new TRuta(nullptr);
  TRutaOnRoad* camino = new TRutaOnRoad();
  for (int i = desde; i <= hasta; i++) {
    const bool ultimo = i == hasta;
    camino->Anyade(e.N(e.pasos[(size_t)i]), ultimo ? -1 : e.tramos[(size_t)i], ultimo ? 0 : 200, 13.9f, 0, -1);
  }
  r->Set_RutaOnRoad(camino);
  TDadesCamiCurt d;
  d.ruta = r;
  d.copia_inicio = d.snap_inicio = e.Punto(e.pasos[(size_t)desde]);
  d.copia_fin = d.snap_fin = e.Punto(e.pasos[(size_t)hasta]);
  TBloqueoRedes b(e.vista);
  e.vista.InitPreCalc(0, e.red, e.red);
  TRedMapaRutas(e.vista).Crea_Wpts_Ruta(d);
  r->momento_apoyo = 0;
  return r;
}

// The waypoints' symbols of a route.
inline std::vector<int> Simbolos(const TRuta& r) {
  std::vector<int> s;
  for (int i = 0; i < r.Numero(); i++) s.push_back(r[i].simbolo);
  return s;
}

}  // namespace red_rutas
