#pragma once
// The state of a path (track or route) at an instant, as Datos_Por_Tiempo answers it.
#include <cstdint>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/campos.h"

class TContenedor;

// The wanted bits say which members are computed.
class TDatosPuntoTrack {
 public:
  enum : uint32_t {
    POSICION = 0x01,
    RUMBO_SUAVE = 0x02,
    VEL_AIRE = 0x04,
    ALTURA_TERRENO = 0x08,
    ALTURA_GPS = 0x10,
    ALTURA_BARO = 0x20,
    ALABEO = 0x40,
    VARIO = 0x100,
    VELOCIDAD = 0x200,
    PULSO = 0x400,
    ADJUNTOS = 0x800,
    CAMPO = 0x1000,
    RUMBO = 0x2000,
    RUMBO_BRUJULA = 0x4000,
  };

  uint32_t quiere = 0;
  TEnumCampo campo = -1;
  bool tras_final = false;
  bool interpolado = false;
  TPuntoCoord posicion;
  float rumbo = 0;
  float velocidad_aire = 0;
  float altura_terreno = 0;
  float altura_gps = 0;
  float altura_baro = 0;
  float alabeo = 0;
  float vario = 0;
  float velocidad = 0;
  float pulso = 0;
  double valor_campo = 0;
  uint8_t satelites = 0;
  float distancia = 0;
  TContenedor* adjuntos = nullptr;  // not owned
  double tiempo_en_tramo = 0;
};
