#pragma once
// A node of a size-statistics tree of a file being written: named children, and the bytes
// written between Start and Stop added to the node. The map factory's statistics tree is one;
// the series coder reports its series into a node.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/codecs/packet_bits.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"

class TNodoStatsMPVF : public TSumideroTamanosSerie {
 public:
  // The child of that name, made when missing (a node that counts its children counts the call).
  virtual TNodoStatsMPVF& Get(const char* nombre, bool sumariza, int niveles) = 0;
  virtual void Add(int64_t bytes) = 0;
  virtual void SumarizeIt(bool sumariza) = 0;
  void Start(TFicheroQRB& f) { inicio = f.PosActual64(); }
  void Stop(TFicheroQRB& f) {
    if (inicio >= 0) Add(f.PosActual64() - inicio);
    inicio = -1;
  }

 private:
  int64_t inicio = -1;
};

// A plain tree of such figures, kept where no statistics tree of the map factory is at hand;
// Copia hands what it gathered to another tree.
class TNodoStatsSimple : public TNodoStatsMPVF {
 public:
  TNodoStatsSimple& Get(const char* nombre, bool sumariza, int niveles) override {
    for (auto& h : hijos)
      if (h->nombre == nombre) return *h;
    hijos.emplace_back(new TNodoStatsSimple());
    hijos.back()->nombre = nombre ? nombre : "";
    hijos.back()->sumariza = sumariza;
    hijos.back()->niveles = niveles;
    return *hijos.back();
  }
  void Add(int64_t b) override { bytes += b; }
  void SumarizeIt(bool s) override { sumariza = s; }
  void Anota_Serie(const char* n, int algoritmo, int codificados, int originales, int bits,
                   int elementos) override {
    series.push_back({n ? n : "", algoritmo, codificados, originales, bits, elementos});
  }
  void Copia(TNodoStatsMPVF& destino) const {
    if (bytes) destino.Add(bytes);
    for (const TSerieAnotada& s : series)
      destino.Anota_Serie(s.nombre.c_str(), s.algoritmo, s.codificados, s.originales, s.bits, s.elementos);
    for (const auto& h : hijos) h->Copia(destino.Get(h->nombre.c_str(), h->sumariza, h->niveles));
  }
  void Vacia() {
    hijos.clear();
    series.clear();
    bytes = 0;
  }

  struct TSerieAnotada {
    std::string nombre;
    int algoritmo, codificados, originales, bits, elementos;
  };
  std::string nombre;
  bool sumariza = false;
  int niveles = 5;
  int64_t bytes = 0;
  std::vector<TSerieAnotada> series;
  std::vector<std::unique_ptr<TNodoStatsSimple>> hijos;
};
