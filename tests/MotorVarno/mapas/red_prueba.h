#pragma once
// Road networks of a few nodes for the map set's routing tests, and routable maps that carry
// them. Distances are plain degrees; a search joins its two ends in one leg of 1 km and 100 s.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/balizas/thread_detallado.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/routing/red_mapa_rutas.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "charts_prueba.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace red_prueba {

inline TPuntoCoord P(double lon, double lat) { return coords_prueba::Lon_Lat(lon, lat); }

struct Llamada {
  int nivel;
  double tolerancia;
  bool corredor;
  int codigo_fin;
  bool cerrojo_tomado;  // another thread could not take the networks' lock meanwhile
};

struct RedPrueba : TRedMapa {
  std::vector<TPuntoCoord> nodos;
  std::vector<TPuntoCoord> destinos_fallidos;
  std::vector<Llamada> llamadas;
  bool usable = true;
  int32_t reintentos[2] = {0, 0};
  float segundos = 0;  // reported through the request's first time

  explicit RedPrueba(std::vector<TPuntoCoord> n, int id0 = 0, int id1 = 0) : nodos(std::move(n)) {
    id_internacional[0] = id0;
    id_internacional[1] = id1;
  }
  bool Localiza_Nodo_o_Carretera(const TPuntoCoord& p, float& radio, bool, int& nodo, TPosCarretera& pos) override {
    int mejor = -1;
    double d_mejor = radio;
    for (size_t i = 0; i < nodos.size(); i++) {
      const double d = std::hypot(nodos[i].Lon() - p.Lon(), nodos[i].Lat() - p.Lat());
      if (d <= d_mejor) {
        mejor = (int)i;
        d_mejor = d;
      }
    }
    if (mejor < 0) return false;
    nodo = mejor;
    radio = (float)d_mejor;
    return true;
  }
  TPuntoCoord GetNodoCoords(int n) override { return nodos[n]; }
  int NumNodos() const override { return (int)nodos.size(); }
  bool EsOk() const override { return usable; }
  bool Calcula_Camino(TDadesCamiCurt& d, double tolerancia, TRutaRouting* corredor, int, bool,
                      TRedMapaRedes& redes) override {
    bool libre = true;
    std::thread([&] {
      libre = redes.TryEntra();
      if (libre) redes.Sale();
    }).join();
    llamadas.push_back({redes.Nivel(), tolerancia, corredor != nullptr, d.codigo_fin, !libre});
    for (const TPuntoCoord& f : destinos_fallidos)
      if (f == d.fin) {
        d.error = "no road joins them";
        return false;
      }
    if (!d.ruta) d.ruta = new TRuta(nullptr);
    TRuta& r = *TRuta::De_Routing(d.ruta);
    r.Anyade_coord(d.inicio, "a");
    r.Anyade_coord(d.fin, "b");
    TRutaOnRoad* on = new TRutaOnRoad();
    on->Anyade_Paso(1000, 10, 100);
    r.Set_RutaOnRoad(on);
    d.tiempos.retrysT = reintentos[0];
    d.tiempos.retrysP = reintentos[1];
    return true;
  }
};

// Vector data holding a detailed network and, optionally, a fast one.
struct VectorRed : TMapaVectorialBase {
  TRedesMapa redes;
  VectorRed(RedPrueba* detallada, RedPrueba* rapida) : TMapaVectorialBase(nullptr), redes(detallada, rapida) {}
  bool HayInfoRed() const override { return true; }
  bool EsVacia() const override { return false; }
  TRedesMapa* GetRedesMapa() override { return &redes; }
};

// A routable map of the given detail whose useful area is the square of side lado degrees
// with its south-west corner at (lon, lat).
struct MapaRed : charts_prueba::MapaPrueba {
  RedPrueba* detallada;
  MapaRed(const char* nom, double pixM, RedPrueba* det, RedPrueba* rap = nullptr, double lon = 0, double lat = 40,
          double lado = 2)
      : MapaPrueba(nom, pixM, 0xFF, 0x005), detallada(det) {
    MapaVectorial = new VectorRed(det, rap);
    for (const TPuntoCoord& p : {P(lon, lat), P(lon + lado, lat), P(lon + lado, lat + lado), P(lon, lat + lado)})
      ZonaUtil.Anyade_Punto(p);
    ZonaUtil_Definida = 1;
  }
};

// Routes the search makes itself come from the route class bound here.
struct EnlacesRutas {
  EnlacesRutas() { Enlaza_Ruta_a_Routing(); }
};

}  // namespace red_prueba
