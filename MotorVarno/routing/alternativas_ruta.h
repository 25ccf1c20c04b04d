#pragma once
// The ways that leave one point of the road network: the exits of a junction node, or the two
// directions along a road from a point on it. Each way has its geometry up to the next node, a
// label, the node it leads to and two turn flags. The set draws itself as arrows over the map
// with the way under the pointer highlighted, and answers which arrow a click hits.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/polilineas/polilineas_coords.h"

class IDCcoord;
class TAltServer;
class TRectCoord;
struct TPointIG;

class TAlternativaRuta {
 public:
  DString etiqueta;  // number, length in km, name and speed, as the filler composes it
  // From the junction to the next node; its name is the road's.
  TPolilineaCoords geometria{nullptr};
  TPuntoCoord punto_fin;
  DString nombre = "_!!!";
  int32_t nodo_fin = -1;
  int32_t tramo = -1;  // the road segment of the way, -1 unknown
  bool giro_a = false;  // the turn from the entry link is of kind 2 in the junction's mask
  bool giro_b = false;  // of kind 1
  int32_t velocidad = 0;
  DString signpost;  // drawn in developer mode for the highlighted way
  int32_t capa = -1;  // the road's layer when the map tells it, -1 unknown
  int32_t categoria = -1;  // the road category of its link, -1 unknown

  // The arrow: from the junction on the screen, 40 pixels towards the first point at least
  // 100 pixels and 100 metres along the way (or its last point). Nothing under two points.
  void Calcula_PuntFin(IDCcoord& dc, TPointIG& inicio, TPointIG& fin);
  void Pinta(IDCcoord& dc, bool resaltada);
};

class TAlternativasRuta : public TElementoGPS {
 public:
  TAlternativasRuta() : TElementoGPS(255, nullptr) {}
  ~TAlternativasRuta() override = default;

  // Deletes the ways; the position stays.
  void Vacia() override;
  // The view centres on the junction while there is a way to show.
  bool GetCoordsView(int n, TPuntoCoord& p, float& rumbo, bool& parado, float& velocidad, int& modo, int anticipo,
                     float& zoom) override;
  void ApoyaSuelo(TAltServer& alturas, int* n) override;
  // The extent of the junction and every way, for a camera that frames them.
  bool Incre_Extremos(TRectCoord& r) override;
  void Convierte_Datum(int desde, int hasta);
  // The way to offer first: the first (or the second when the first goes back), then the
  // last one with turn flag A that does not go back.
  void SetSenyaladoPrioritario();
  void Pinta(IDCcoord& dc);
  // Highlights the way under the pointer and draws the set again when that changed.
  void Pinta_MouseOver(IDCcoord& dc, const TPointIG& p);
  // The first way whose arrow ends less than tolerancia pixels (|dx| + |dy|) from p; -1 none.
  int Busca(IDCcoord& dc, const TPointIG& p, int tolerancia = 20);

  int Numero() const { return alternativas.Numero(); }
  TAlternativaRuta& Alternativa(int i) { return alternativas[i]; }
  // Adopts a way; answers its index.
  int Anyade(TAlternativaRuta* a) { return alternativas.Anyade(*a); }

  VectorP<TAlternativaRuta> alternativas{10, 10, true};
  TPuntoCoord posicion;
  int32_t senyalado = -1;
  int32_t num_salidas = 0;
  int32_t nodo = -1;          // the junction's node, -1 for a road point
  int32_t nodo_entrada = -1;  // the node a route arrives from
};
