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

  VectorQ<TPuntRutaOnRoad> pasos;
  int32_t siguiente_tramo = 0;       // first leg still to be detailed
  int32_t ultimo_tramo_pintado = -1;  // written by the route's drawing
};
