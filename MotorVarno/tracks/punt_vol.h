#pragma once
// Tracks: one point of a track (element kind 33), knowing its track as parent.
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TPuntVol : public TElementoGPS {
 public:
  static const int TIPO = 33;

  explicit TPuntVol(TElementoGPS* padre = nullptr) : TElementoGPS(TIPO, padre) {
    posicion.altura = -1;
  }
  // Tracks copy their points (inline storage): the copy keeps the parent.
  TPuntVol(const TPuntVol& o) : TElementoGPS(TIPO, o.Padre()) { Copia(o); }
  TPuntVol& operator=(const TPuntVol& o) {
    if (this != &o) Copia(o);
    return *this;
  }

  // What the point answered before the element base had its own defaults.
  void Nom__Elemento(DString& texto) override { texto = nombre; }
  bool Campo_Global_Editable(TEnumCampo) const override { return true; }
  bool PropsGotoParentOk() override { return Padre() != nullptr; }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override { return &e == this; }

  // The point has a time when it lies above 1 second after 1970.
  bool Tiene_Tiempo() const { return tiempo.segs > 1; }

  TPuntoCoord posicion;  // with its altitude in metres
  TTemps64_UTC tiempo;   // UTC instant; 0 = no time

 private:
  void Copia(const TPuntVol& o) {
    posicion = o.posicion;
    tiempo = o.tiempo;
  }
};
