#pragma once
// TMapaVectorialBase: the vector data a map carries (editable, fast or plug-in vector maps
// derive from it). So far the base answers as an empty, read-only set of vectors with no
// road network; the concrete vector maps override what they hold.
#include <cstdint>

#include "MotorVarno/elementos/elemento_gps.h"

class TCapasPolilineas;

class TMapaVectorialBase : public TElementoGPS {
 public:
  explicit TMapaVectorialBase(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_MAPA_VECTORIAL, padre) {}
  ~TMapaVectorialBase() override = default;

  virtual TCapasPolilineas* GetCapas() { return nullptr; }
  virtual int64_t Memoria_Estimada(bool estimar) { return 0; }
  virtual bool EsVacia() const { return true; }
  virtual bool VectorialEditable() const { return false; }
  virtual bool HayInfoRed() const { return false; }
  virtual bool EsFast() const { return false; }

  // The numeric product identifier the map data declares (the mixing rules of maps shown
  // together match it); 0 when it declares none.
  int32_t id_mapa = 0;
};
