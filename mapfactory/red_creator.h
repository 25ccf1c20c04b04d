#pragma once
// The network compilers: the editable map's network in memory (every line of the map an edge
// between the nodes at its ends, ends closer than the tolerance sharing a node, and with
// intersections the lines cut where they cross or touch), and the compiled form a fast vector
// map stores, built from a list of nodes and links: cells of contiguous node ids, each with
// its node records, link table, extra low bytes, TMC ids and signposts.
#include <cstdint>
#include <vector>

#include "MotorVarno/routing/red_creator.h"
#include "MotorVarno/routing/red_mapa.h"

class TRedCreator : public TRedCreatorBase {
 public:
  bool Crea_InformacionRed(TMapaVectorial& mapa, TRedMapaMemoria& red, TMonitorProc* monitor,
                           const TPuntoCoord* punto, DString& error, int nivel, double tolerancia, DString& avisos,
                           bool intersecciones, bool flag, int max_nodos, bool crear_tmc) override;
  bool Compila_Red(const TRedMapaMemoria& red, TRedMapa& salida, int version, DString& error) override;
  // The maker bound at start-up (Enlaza_Fabrica_RedCreator).
  static TRedCreatorBase* Nuevo() { return new TRedCreator(); }
};

// A builder's cell: the writer leaves its figures in it.
class TCeldaNodosCreator : public TCeldaNodos {
 public:
  TCeldaNodosFixtData* DatosCreator() override { return &datos; }
  int32_t primero = 0;  // first node id
  TCeldaNodosFixtData datos;
};

// What a network is compiled from.
struct TNodoCompilar {
  double lon = 0, lat = 0;  // degrees
};
struct TEnlaceCompilar {
  int32_t a = -1, b = -1;  // nodes of the list
  int32_t tramo = 0;       // segment id: the map's road entity the link follows
  double metros = 0;
  int32_t velocidad = 10;  // speed class, 5 km/h units
  int32_t categoria = 0, cat_red = 0, pj = 0;
  bool peaje = false, levelup = false;
  bool ab = true, ba = true;  // drivable from a to b, from b to a
  int32_t tmc = -1;           // index into the list's TMC codes, -1 none
};
// At nodo, the turn from the link that comes from desde onto the link to hacia is forbidden.
struct TGiroProhibido {
  int32_t nodo = -1, desde = -1, hacia = -1;
};
// The sign of the way from nodo to vecino.
struct TSignpostCompilar {
  int32_t nodo = -1, vecino = -1;
  DString texto;
};
struct TRedCompilar {
  std::vector<TNodoCompilar> nodos;
  std::vector<TEnlaceCompilar> enlaces;
  std::vector<TGiroProhibido> giros;
  std::vector<TSignpostCompilar> signposts;
  std::vector<DString> codigos_tmc;
  int32_t max_nodos_celda = 1000;
  int32_t version = 59;
  int32_t bits = -1;  // cell quantiser: -1 by cell size, 0 14 bits, 1 22 bits
};

// Fills red (emptied first) with the cells of the list and, when tabla is given, compiles the
// TMC codes into it. Node n of the list becomes network node id_de[n]. False with a text in
// error when the list cannot be compiled (a node with more than 7 ways, a link to a node that
// does not exist, a cell whose links would not fit).
bool Compila_Red_Celdas(const TRedCompilar& fuente, TRedMapa& red, TTablaTMCGlobal* tabla, std::vector<int32_t>& id_de,
                        DString& error);
