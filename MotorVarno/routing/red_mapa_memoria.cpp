/*
 * Answers queries on a road network by scanning plain vectors, first the nodes for the one nearest
 * a point, then the edges for the ways out of a node. Positions in the vectors serve as ids, so
 * reordering the nodes breaks the edges' ends. Nuevo_RedCreator stands apart from this: it gives
 * null until Enlaza_Fabrica_RedCreator has stored a factory.
 */
#include "MotorVarno/routing/red_mapa_memoria.h"

#include <atomic>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_creator.h"

namespace {
std::atomic<TFabricaRedCreator> fabrica_red{nullptr};
}

void Enlaza_Fabrica_RedCreator(TFabricaRedCreator f) { fabrica_red.store(f); }

TRedCreatorBase* Nuevo_RedCreator() {
  // Loaded once, so that the pointer tested is also the one called.
  TFabricaRedCreator f = fabrica_red.load();
  return f ? f() : nullptr;
}

bool TRedMapaMemoria::Localiza_Nodo_o_Carretera(const TPuntoCoord& p, float& radio, bool, int& nodo,
                                                TPosCarretera& pos) {
  nodo = -1;
  double mejor = radio;
  for (size_t i = 0; i < nodos.size(); i++) {
    const double d = Distancia(p, nodos[i], DIST_CIRCULO_MAXIMO);
    // A node exactly at the radius counts, and of two equally near nodes the later wins.
    if (d <= mejor) {
      mejor = d;
      nodo = (int)i;
    }
  }
  if (nodo < 0) return false;
  radio = (float)mejor;
  pos = TPosCarretera();
  return true;
}

TPuntoCoord TRedMapaMemoria::GetNodoCoords(int nodo) {
  return nodo >= 0 && nodo < (int)nodos.size() ? nodos[nodo] : TPuntoCoord();
}

std::vector<int> TRedMapaMemoria::Aristas_Nodo(int nodo) const {
  std::vector<int> r;
  for (size_t i = 0; i < aristas.size(); i++)
    if (aristas[i].nodo_a == nodo || aristas[i].nodo_b == nodo) r.push_back((int)i);
  return r;
}

void TRedMapaMemoria::GetAlternativasNodo(int nodo, TAlternativasRuta& alternativas) {
  alternativas.Vacia();
  if (nodo < 0 || nodo >= (int)nodos.size()) return;
  alternativas.nodo = nodo;
  alternativas.posicion = nodos[nodo];
  for (int a : Aristas_Nodo(nodo)) {
    const TAristaRed& e = aristas[a];
    TAlternativaRuta* x = new TAlternativaRuta();
    // The edge may be stored either way round: for edge 3-7 seen from node 7, otro is 3.
    const int otro = e.nodo_a == nodo ? e.nodo_b : e.nodo_a;
    x->geometria.Anyade_Punto(nodos[nodo]);
    x->geometria.Anyade_Punto(nodos[otro]);
    x->geometria.Crea_Rects();
    x->geometria.Calcula_Longitud();
    x->punto_fin = nodos[otro];
    x->nodo_fin = otro;
    x->velocidad = e.velocidad;
    alternativas.Anyade(x);
    alternativas.num_salidas++;
  }
}
