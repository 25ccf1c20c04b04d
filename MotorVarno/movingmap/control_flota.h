#pragma once
// TControlFlota: the fleet of mobiles of the moving map (kind 30), held by the document. For
// now it holds no mobile and never becomes active; live positions, navigation and the
// simulator's mobiles grow here.
#include "MotorVarno/elementos/elemento_gps.h"

class TDatos_Varnoxis;

class TControlFlota : public TElementoGPS {
 public:
  TControlFlota(TElementoGPS* padre, TDatos_Varnoxis* documento);
  ~TControlFlota() override;
  TControlFlota(const TControlFlota&) = delete;
  TControlFlota& operator=(const TControlFlota&) = delete;

  // The fleet itself, or one of its mobiles or their home waypoints.
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override { return &e == this; }
  // No mobile, so no field of its own and no extent.
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override {
    return false;
  }
  bool Incre_Extremos(TRectCoord& r) override { return false; }
  bool TieneHijos() const override { return false; }

  // Some mobile receives live positions.
  bool EsActivo() const { return false; }

  TDatos_Varnoxis* documento = nullptr;  // not owned
};
