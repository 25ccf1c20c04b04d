#pragma once
// A road network held in memory: nodes, the edges between them (each a line of the vector map
// or a piece of one) and the cells that group the nodes. The network compiler fills it.
#include <cstdint>
#include <vector>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/routing/red_mapa.h"

struct TAristaRed {
  int32_t nodo_a = -1, nodo_b = -1;
  int32_t entidad = -1;   // index of the line in the map's polyline set
  int32_t desde = 0, hasta = 0;  // the vertices of the line the edge runs between
  double longitud = 0;    // metres
  int32_t tmc = -1;       // TMC code, -1 none
  int32_t velocidad = 10;  // speed class, 5 km/h units
  int32_t categoria = 0;   // road category 0..7
  int32_t sentido = 0;     // 0 both ways, 1 only from a to b, 2 only from b to a
};

class TRedMapaMemoria : public TRedMapa {
 public:
  TRedMapaMemoria() = default;
  TRedMapaMemoria& operator=(const TRedMapaMemoria& o) {
    TRedMapa::operator=(o);
    nodos = o.nodos;
    aristas = o.aristas;
    celda_nodo = o.celda_nodo;
    num_celdas = o.num_celdas;
    max_nodos_celda = o.max_nodos_celda;
    nivel = o.nivel;
    datum = o.datum;
    tolerancia = o.tolerancia;
    return *this;
  }
  bool Localiza_Nodo_o_Carretera(const TPuntoCoord& p, float& radio, bool flag, int& nodo,
                                 TPosCarretera& pos) override;
  TPuntoCoord GetNodoCoords(int nodo) override;
  void GetAlternativasNodo(int nodo, TAlternativasRuta& alternativas) override;
  int NumNodos() const override { return (int)nodos.size(); }
  // Usable as soon as it is built: it is searched in memory.
  bool EsOk() const override { return true; }
  int Datum() const override { return datum; }
  // The edges that meet at the node.
  std::vector<int> Aristas_Nodo(int nodo) const;

  std::vector<TPuntoCoord> nodos;
  std::vector<TAristaRed> aristas;
  std::vector<int32_t> celda_nodo;  // the cell of each node
  int32_t num_celdas = 0;
  int32_t max_nodos_celda = 0;
  int32_t nivel = -1;
  int32_t datum = 0;
  double tolerancia = 0;
};
