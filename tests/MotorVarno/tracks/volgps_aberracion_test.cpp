#include <gtest/gtest.h>

#include <vector>

#include "MotorVarno/tracks/volgps.h"
#include "tracks_prueba.h"

using namespace tracks_prueba;

TEST(TVolGPSAberracion, TestBetweenTwoPoints) {
  struct Caso {
    double metros, segundos;
    TTipoMovingMap movil;
    bool aberrante;
    TTipoAberracion tipo;
  } casos[] = {
      {100001, 1000, MOVINGMAP_REPLAY_TRACK, true, ABERRACION_SALTO},
      {99000, 1000, MOVINGMAP_NINGUNO, false, ABERRACION_NINGUNA},
      {600, 1, MOVINGMAP_NINGUNO, true, ABERRACION_VELOCIDAD},
      {600, 1, MOVINGMAP_REPLAY_TRACK, false, ABERRACION_NINGUNA},
      {600, 0, MOVINGMAP_NINGUNO, false, ABERRACION_NINGUNA},
  };
  for (const Caso& c : casos) {
    TVolGPS v(nullptr);
    Llena(v, Camino(k2020, {{1, c.metros, c.segundos}}), false);
    TTipoAberracion tipo = ABERRACION_ACELERACION;
    EXPECT_EQ(v.Aberracion_2_Puntos(v[0], v[1], tipo, c.movil), c.aberrante) << c.metros;
    EXPECT_EQ(tipo, c.tipo) << c.metros;
  }
}

// A live track: the first nine points get speed 0, the tenth its own; a first sample whose
// acceleration is implausible is dropped when the ring fills, which then fills one point later.
TEST(TVolGPSAberracion, LiveSpeedsWaitForTenSamples) {
  struct Caso {
    double primer_salto;  // metres of the first step
    int primero_con_velocidad;
  } casos[] = {{10, 10}, {400, 11}};
  for (const Caso& c : casos) {
    TVolGPS v(nullptr);
    std::vector<Punto> p = Camino(k2020, {{1, c.primer_salto, 1}, {14, 10, 1}});
    v.Anyade_Punt(*Nuevo_Punto(p[0]));
    for (size_t i = 1; i < p.size(); i++) {
      v.Anyade_Punt(*Nuevo_Punto(p[i]));
      float vel = 10;
      TTipoAberracion tipo = ABERRACION_NINGUNA;
      v.Cache_Aberracion_Calcula_Velocidad(vel, (int)i, tipo, MOVINGMAP_NINGUNO);
      EXPECT_EQ(vel, (int)i < c.primero_con_velocidad ? 0 : 10) << i;
    }
    EXPECT_EQ(v.Cache_Aberracion_Velocidad_Maxima(), 10);
    v.Init_Cache_Aberracion();
    EXPECT_FALSE(v.aberracion.lista);
    EXPECT_EQ(v.aberracion.indice_nuevo, -1);
  }
}
