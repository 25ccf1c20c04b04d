#pragma once
// TMapaVectorialBase: the vector data a map carries (editable, fast or plug-in vector maps
// derive from it). So far the base answers as an empty, read-only set of vectors with no
// road network; the concrete vector maps override what they hold.
#include <cstdint>

#include "MotorVarno/elementos/elemento_gps.h"

class TCapasPolilineas;
class IDCcoord;

class TMapaVectorialBase : public TElementoGPS {
 public:
  explicit TMapaVectorialBase(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_MAPA_VECTORIAL, padre) {}
  ~TMapaVectorialBase() override = default;
  // The numeric product identifier the map data declares (the mixing rules of maps shown
  // together match it); 0 when it declares none.
  int32_t id_mapa = 0;

  virtual TCapasPolilineas* GetCapas() { return nullptr; }
  virtual int64_t Memoria_Estimada(bool estimar) { return 0; }
  virtual bool EsVacia() const { return true; }
  virtual bool VectorialEditable() const { return false; }
  virtual bool HayInfoRed() const { return false; }
  virtual bool EsFast() const { return false; }
  // Drawing and scale as a map's vector data: nothing drawn, no scale of its own (0).
  virtual bool Pinta(IDCcoord& dc, int modo) { return false; }
  virtual double Escala_Mpix() { return 0; }
  // Whether any layer is drawn with 32-bit transparency.
  virtual bool Transparencia32() { return false; }
};
