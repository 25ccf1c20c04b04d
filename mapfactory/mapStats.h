#pragma once
// Statistics of one map-factory run: a tree of named nodes, each with the bytes a part of the
// map takes coded and uncoded, the time a stage took, and the bit width and element count of
// a coded series. Rendered as indented text and as XML when the run ends.
#include <cstdint>

#include "ModulosComunes/codecs/packet_bits.h"
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"

class TFicheroQRB;

// The series coder reports into it: a child per series name, under it one per coding
// ("Algorithm<n>").
class TMapStats : public TSumideroTamanosSerie {
 public:
  // startClock: the node starts timing now; growth: capacity and step of the child list.
  explicit TMapStats(const char* name, bool startClock = false, int growth = 5);
  TMapStats(const TMapStats&) = delete;
  TMapStats& operator=(const TMapStats&) = delete;

  // Time between Start and Stop adds to the node; a node may be stopped more than once.
  void Start();
  void Stop();
  // Bytes written to the file between the two calls add to the node.
  void Start(TFicheroQRB& f);
  void Stop(TFicheroQRB& f);
  void Add(int bytes) { size += bytes; }
  void AddOriginalSize(int bytes) { originalSize += bytes; }
  // false: the output adds a summary of the children; true: children fetched through Get
  // count their occurrences (and children made so inherit the flag).
  void SumarizeIt(bool b) {
    if (b) countChildren = true;
    else summarize = true;
  }
  TMapStats* HideIt() {
    hidden = true;
    return this;
  }
  void SetBits(short b) { bits = b; }
  void SetElements(int n) { elements = n; }

  // Adopts child (made with new) as the last child.
  void Add(TMapStats& child);
  TMapStats& Add(const char* name, bool noClock, int growth = 5);
  // The first child of exactly that name, made when missing; a counting node counts the call.
  TMapStats& Get(const char* name, bool noClock = true, int growth = 5);

  TMapStats& operator+=(const TMapStats& o);
  void Copy(const TMapStats& o);

  // Text and XML forms of the subtree; the root is rendered with indent 0 and no parent or
  // total. The XML of the root starts with its declaration.
  void ToString(DString& text, bool full, int indent = 0, TMapStats* parent = nullptr,
                TMapStats* total = nullptr);
  bool ToXML(TFicheroQRB& file, bool full, int indent = 0, TMapStats* parent = nullptr,
             TMapStats* total = nullptr);

  void Anota_Serie(const char* name, int algorithm, int coded, int original, int bits, int count) override;

  const DString& Nombre() const { return name; }
  int64_t Codificados() const { return size; }
  int64_t Originales() const { return originalSize; }
  double Duracion() const { return duration.segs; }
  void Anyade_Duracion(double s) { duration += TDifTemps(s); }
  short Bits() const { return (short)bits; }
  int Elementos() const { return elements; }
  int Usos() const { return count; }
  bool CuentaHijos() const { return countChildren; }
  bool Resume() const { return summarize; }
  bool Oculto() const { return hidden; }
  int BitsMin() const { return bitsMin; }
  int BitsMax() const { return bitsMax; }
  int ElementosMin() const { return elementsMin; }
  int ElementosMax() const { return elementsMax; }
  int NumHijos() const { return children.Numero(); }
  TMapStats& Hijo(int i) { return children[i]; }
  const TMapStats& Hijo(int i) const { return children[i]; }

 private:
  DString name;
  TDifTemps duration;
  TTempsLocal startTime;
  VectorP<TMapStats> children;
  bool summarize = false;
  bool countChildren = false;
  bool hidden = false;
  int64_t sectionStart = 0;
  int64_t size = 0;
  int64_t originalSize = 0;
  int count = 0;
  int bits = 0;
  int elements = 0;
  short bitsMax = -1, bitsMin = -1;
  int elementsMax = -1, elementsMin = -1;
};
