#pragma once
// The road detail of a route calculated on the road network: one step per leg with its
// length, speed and time and the drawing of its manoeuvre. Owned by the route.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/elementos/campos.h"

class TPolilineaCoords;

// One step (leg) of a route on roads. A plain record: the manoeuvre polyline belongs to the
// record that holds the step (copies of a step share it).
struct TPuntRutaOnRoad {
  float longitud = 0;                    // metres
  float velocidad = 0;                   // metres per second
  float tiempo = 0;                      // seconds
  TPolilineaCoords* maniobra = nullptr;  // may be null
  bool rotonda = false;                  // the manoeuvre is a roundabout
};

// One item of the network path of a route: the node or road id, the road position's id, and
// three values of the item (0, 1.0 and 1.0 for the start item).
struct TItemRutaOnRoad {
  int32_t id = -1;
  int32_t id_posicion = -1;
  int32_t valor = 0;
  float factor1 = 1.0f;
  float factor2 = 1.0f;
};

// What the route search records about itself in the route it built.
struct TEstadisticasRutaOnRoad {
  float segundos_redes = 0;   // time spent in the networks
  float segundos_nivel1 = 0;  // of it, on the fast networks
  float segundos_total = 0;   // elapsed, from the request to the answer
  int32_t retrysT = 0;
  int32_t retrysP = 0;
  float tiempos[5] = {0, 0, 0, 0, 0};  // seconds
  int32_t cuentas[3] = {0, 0, 0};
};

class TRutaOnRoad {
 public:
  TRutaOnRoad() = default;
  ~TRutaOnRoad();
  TRutaOnRoad(const TRutaOnRoad&) = delete;
  TRutaOnRoad& operator=(const TRutaOnRoad&) = delete;

  int Numero() const { return pasos.Numero(); }
  bool Existe(int i) const { return pasos.Existe(i); }
  TPuntRutaOnRoad& operator[](int i) { return pasos[i]; }
  const TPuntRutaOnRoad& operator[](int i) const { return pasos[i]; }
  // Appends a step; the record takes the manoeuvre polyline over.
  TPuntRutaOnRoad& Anyade_Paso(float longitud, float velocidad, float tiempo,
                               TPolilineaCoords* maniobra = nullptr, bool rotonda = false);

  // Steps i and j (consecutive) become one at i: lengths and times add up, the speed follows
  // from them, the manoeuvre of i stays (j's is dropped); the next-leg index follows.
  void Fusiona(int i, int j);
  // Fields 108 and 1209 to 1221; false for the others.
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p);
  int MemoriaUsada() const;

  float Longitud_Total() const;
  float Tiempo_Total() const;
  // Metres and whole seconds of the route.
  double DistanciaTotal() const { return Longitud_Total(); }
  int DuracionTotal() const { return (int)Tiempo_Total(); }

  VectorQ<TItemRutaOnRoad> items;
  TEstadisticasRutaOnRoad estadisticas;

  VectorQ<TPuntRutaOnRoad> pasos;
  int32_t siguiente_tramo = 0;       // first leg still to be detailed
  int32_t ultimo_tramo_pintado = -1;  // written by the route's drawing
};
