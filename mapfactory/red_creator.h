#pragma once
// The compiled form a fast vector map stores, built from a list of nodes and links: cells of
// contiguous node ids, each with its node records, link table, extra low bytes, TMC ids and
// signposts. The network compiler of vector maps itself is TRedCreator.
#include <cstdint>
#include <vector>

#include "MotorVarno/routing/red_creator_base.h"
#include "MotorVarno/vectorial/red_creator.h"
#include "MotorVarno/routing/red_mapa.h"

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
