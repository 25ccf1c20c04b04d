#pragma once
// The node-level result of a road route search: the network nodes the path passes, each with
// the link that leaves it towards the next node and that link's length, speed, time and road
// class, plus the figures of the computation. A route calculated on roads owns one; its point
// i stands for the route's waypoint i, so that point i carries leg i.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/elementos/campos.h"

class TPolilineaCoords;

// One point of the path. Copying hands the attached object over: the source lets go of it.
struct TPuntRutaOnRoad {
  int32_t node = -1;       // network node; -1 an off-road point
  int32_t aux_id = -1;     // free for the route builder (the previous point's node)
  int32_t link = -1;       // segment of the link to the next point; -1 on the last point
  float length = 0;        // metres of that link
  float speed = 1;         // metres per second, never below 1
  float time = 0;          // seconds: length / speed
  int8_t road_class = 0;   // the network category of the link
  int32_t extra = -1;
  uint8_t fast = 0;        // speed above 20 m/s
  // The manoeuvre arrow drawn over this point's waypoint; owned.
  mutable TPolilineaCoords* attached = nullptr;
  uint8_t valid = 1;       // 1 when the arrow was made, 99 when it went into the previous one

  TPuntRutaOnRoad() = default;
  TPuntRutaOnRoad(const TPuntRutaOnRoad& o) { Copia(o); }
  TPuntRutaOnRoad& operator=(const TPuntRutaOnRoad& o);
  ~TPuntRutaOnRoad();
  void SetAttached(TPolilineaCoords* p);

 private:
  void Copia(const TPuntRutaOnRoad& o);
};

class TRutaOnRoad : public VectorQ<TPuntRutaOnRoad> {
 public:
  TRutaOnRoad() = default;
  TRutaOnRoad(const TRutaOnRoad&) = delete;
  TRutaOnRoad& operator=(const TRutaOnRoad&) = delete;

  // Appends a point: aux_id -1, the speed raised to 1, time = length / speed, fast above 20.
  TPuntRutaOnRoad& Anyade(int node, int link, float length, float speed, int8_t road_class, int extra);
  using VectorQ<TPuntRutaOnRoad>::Anyade;
  // An off-road point or a plain step of a route: the length, speed and time given.
  TPuntRutaOnRoad& Anyade_Paso(float length, float speed, float time, TPolilineaCoords* arrow = nullptr);
  // Reverses the path; each point then carries the link that leaves it, the last none.
  void Invierte();
  // Point d (only when d = c + 1) goes into point c: lengths and times add up.
  void Fusiona(int c, int d);
  // Appends copies of every point of another path, taking its attached objects over.
  void Devora(TRutaOnRoad& o);
  void CompactaQ() { Compacta(true); }
  void Vacia() { VectorQ<TPuntRutaOnRoad>::Vacia(); total_length = -1; }
  double DuracionTotal() const;
  // Cached after the first call.
  double DistanciaTotal();
  int MemoriaUsada() const;
  // Fields 108 and 1209 to 1221; false for every other.
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p);

  int32_t detailed_wpts = 0;  // waypoints of the route already detailed
  int32_t detail_mark = -1;
  double total_length = -1;
  float timecalc_red0 = 0;
  float timecalc_red1 = 0;
  float timecalc_total = 0;
  int32_t calc_retrys_tot = 0;
  int32_t calc_retrys_parc = 0;
  float timecalc_red0_search = 0;
  float timecalc_red0_ints = 0;
  float timecalc_red0_back = 0;
  float timecalc_red0_wpts = 0;
  float timecalc_red0_polys = 0;
  float reloads = 0;
  int32_t max_branch = 0;
  int32_t visited_nodes = 0;

  int32_t ultimo_tramo_pintado = -1;  // written by the route's drawing
};
