#pragma once
// TMessageElemGPS: an element that only carries a text for the user, shown as a node of the
// data tree where real children cannot be (too many of them, a device without folders).
#include "MotorVarno/elementos/elemento_gps.h"

class TMessageElemGPS : public TElementoGPS {
 public:
  static constexpr int TIPO = 255;

  explicit TMessageElemGPS(const char* texto, TElementoGPS* padre = nullptr)
      : TElementoGPS(TIPO, padre), mensaje(texto ? texto : "") {}

  void Nom__Elemento(DString& texto) override { texto = mensaje; }

  DString mensaje;
};
