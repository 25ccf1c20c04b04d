#pragma once
// The map factory's size-statistics tree handed to the fast vector map writer: each node of
// the writer's view stands for one node of the tree.
#include <map>
#include <memory>

#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"
#include "mapfactory/mapStats.h"

class TNodoStatsMapa : public TNodoStatsMPVF {
 public:
  explicit TNodoStatsMapa(TMapStats& nodo) : nodo(nodo) {}
  TNodoStatsMPVF& Get(const char* nombre, bool sumariza, int niveles) override;
  void Add(int64_t bytes) override { nodo.Add((int)bytes); }
  void SumarizeIt(bool sumariza) override { nodo.SumarizeIt(sumariza); }
  void Anota_Serie(const char* nombre, int algoritmo, int codificados, int originales, int bits,
                   int elementos) override {
    nodo.Anota_Serie(nombre, algoritmo, codificados, originales, bits, elementos);
  }
  TMapStats& nodo;

 private:
  std::map<TMapStats*, std::unique_ptr<TNodoStatsMapa>> hijos;
};
