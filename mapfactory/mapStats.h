#pragma once
// Size statistics of the map factory: a tree of named nodes, each with the bytes a part of
// a map takes coded and uncoded, its bit width and its element count.
#include <cstdint>

#include "ModulosComunes/codecs/packet_bits.h"
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

// The series coder reports into it: a child per series name, under it one per coding
// ("Algorithm<n>").
class TMapStats : public TSumideroTamanosSerie {
 public:
  // summarise: the node sums its children; levels: kind of the node (depth of its report).
  TMapStats(const char* name, bool summarise, int levels);
  TMapStats(const TMapStats&) = delete;
  TMapStats& operator=(const TMapStats&) = delete;

  // The child with exactly that name, added with the flag and kind given when missing.
  // In a node that sums its children the child's use count grows on every call.
  TMapStats& Get(const char* name, bool summarise, int levels);
  void Add(int bytes) { codificados += bytes; }
  void AddOriginalSize(int bytes) { originales += bytes; }
  void SetBits(short bits) { this->bits = bits; }
  void SetElements(int count) { elementos = count; }
  void SumarizeIt(bool summarise) { sumariza = summarise; }
  void Anota_Serie(const char* name, int algorithm, int coded, int original, int bits, int count) override;

  const DString& Nombre() const { return nombre; }
  int64_t Codificados() const { return codificados; }
  int64_t Originales() const { return originales; }
  short Bits() const { return bits; }
  int Elementos() const { return elementos; }
  int Usos() const { return usos; }
  int Niveles() const { return niveles; }
  bool Sumariza() const { return sumariza; }
  int NumHijos() const { return hijos.Numero(); }
  TMapStats& Hijo(int i) { return hijos[i]; }

 private:
  DString nombre;
  bool sumariza;
  int niveles;
  int64_t codificados = 0;
  int64_t originales = 0;
  short bits = 0;
  int elementos = 0;
  int usos = 0;
  VectorP<TMapStats> hijos;
};
