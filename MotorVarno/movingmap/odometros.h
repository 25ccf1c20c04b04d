#pragma once
// The seven odometers of a mobile: trip, two totals, ascent, descent, the current run and the
// average speed. The fix intake advances them; their values survive restarts through the
// settings, written back when they have moved far enough, on a reset and when the mobile goes.
#include <cstdint>

#include "ModulosComunes/tiempo/tiempo.h"

enum ETiposOdometro : int32_t {
  ODOMETRO_PARCIAL = 0,
  ODOMETRO_TOTAL = 1,
  ODOMETRO_TOTAL_B = 2,
  ODOMETRO_ASCENSO = 3,
  ODOMETRO_DESCENSO = 4,
  ODOMETRO_SESION = 5,          // this program run; not stored
  ODOMETRO_VELOCIDAD_MEDIA = 6  // distance and elapsed time
};

class TOdometro {
 public:
  // Zeroes the counts; with restore the kinds 0, 3, 4 and 6 take their stored values (6 only
  // with a stored duration), the totals always do; without it the stored values of 0, 3, 4
  // and 6 are set to 0.
  void Init(ETiposOdometro tipo, bool restaurar);
  // A counted step: distance for the distance kinds (nothing below "MinSpeed_Moving"), the
  // altitude step for ascent and descent, which count only once the change in a row passes
  // "Minumum_Altitude_Acumulation". Saved when 5001 units or more from the stored value.
  void Incre(float distancia, float paso_altura, float velocidad);
  void Guarda(bool reset);
  // The run odometer resets once a run only.
  void Reset();
  // Average over the counted distance since the start; 0 below 10 m or 1 s.
  float Speed() const;
  float GetValue() const;

  ETiposOdometro Tipo = ODOMETRO_PARCIAL;
  float Valor = 0;
  float Valor_Guardado = 0;
  float Distancia_Acumulada = 0;
  bool Descontando = false;
  TTempsUTC Inicio;  // null before the first increment
  float Pendiente_Altura = 0;
  float Bajada_Seguida = 0;
};

class TOdometros {
 public:
  static const int NUM = 7;
  TOdometro o[NUM];

  void Incre(float distancia, float paso_altura, float velocidad) {
    for (TOdometro& x : o) x.Incre(distancia, paso_altura, velocidad);
  }
  void Guarda() {
    for (TOdometro& x : o) x.Guarda(false);
  }
  void Init(bool restaurar) {
    for (int i = 0; i < NUM; i++) o[i].Init((ETiposOdometro)i, restaurar);
  }
  TOdometro& operator[](int i) { return o[i]; }
  const TOdometro& operator[](int i) const { return o[i]; }
};

// Whether the run odometer was reset once in this run (for tests).
bool Odometro_Sesion_Reiniciado();
void Olvida_Reinicio_Odometro_Sesion();
