#pragma once
// TZonaMapa: the vector data of a map with a projection and a scale of its own: the
// editable and the fast vector maps derive from it.
#include "MotorVarno/vectorial/mapa_vectorial_base.h"

class TZonaMapa : public TMapaVectorialBase {
 public:
  explicit TZonaMapa(TElementoGPS* padre) : TMapaVectorialBase(padre) {}
  ~TZonaMapa() override = default;

  // Metres per pixel at which the data is meant to be seen; 0 none.
  double Escala_Mpix() override { return escala_mpix; }
  // A scale set here holds over the data's own.
  void Set_Escala_Mpix(double e) override {
    escala_mpix = e;
    escala_impuesta = e > 0;
  }
  bool TieneEscalaImpuesta() const override { return escala_impuesta; }
  const TProyeccion& Proyeccion_Base() override { return proyeccion; }
  const TProyeccion& Proyeccion_Display() override { return proyeccion; }
  // The projection the data is shown (and cut) in.
  void Reproyecta(const TProyeccion& p) override { proyeccion = p; }

  TProyeccion proyeccion;
  double escala_mpix = 0;
  bool escala_impuesta = false;
  DString carpeta_iconos;  // icons of the layers are looked up in it
};
