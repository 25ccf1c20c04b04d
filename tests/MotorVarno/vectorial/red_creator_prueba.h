#pragma once
// Vector maps for the network compiler's tests: lines placed in metres around (2 E, 41 N) on
// routable layers, compiled into a network in memory.
#include <cmath>
#include <utility>
#include <vector>

#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/red_creator.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"

namespace red_creator_prueba {

inline TPuntoCoord Pm(double x, double y) {
  TPuntoCoord p;
  p = TPuntoGrados(2 + x / (111319.49 * std::cos(41 * M_PI / 180)), 41 + y / 111319.49);
  return p;
}

// A map whose layer 1 is a road layer of the given speed (m/s).
struct Mapa {
  TMapaVectorial m{nullptr};
  explicit Mapa(float velocidad = 13.9f) {
    TCapaPolilineas& c = m.cjto.capas.Anyade_Capa(1, "roads");
    c.apta_routing = true;
    c.tipo_routing = 1;
    c.velocidad_routing = velocidad;
  }
  TPolilineaCoords& Linea(const std::vector<std::pair<double, double>>& pts, int capa = 1) {
    TPolilineaCoords* l = new TPolilineaCoords(&m.cjto);
    l->tipo_linea = TIPO_LINEA_LINEA;
    l->capa_id = capa;
    for (auto& p : pts) l->Anyade_Punto(Pm(p.first, p.second));
    m.cjto.Anyade(l);
    return *l;
  }
};

}  // namespace red_creator_prueba
