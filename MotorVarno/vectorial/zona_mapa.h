#pragma once
// TZonaMapa: the vector data of a map with a projection and a scale of its own: the
// editable and the fast vector maps derive from it.
#include <memory>

#include "MotorVarno/vectorial/mapa_vectorial_base.h"

class TFicheroThreaded;
class TIndiceGeoCodesMPVF;

class TZonaMapa : public TMapaVectorialBase {
 public:
  explicit TZonaMapa(TElementoGPS* padre);
  ~TZonaMapa() override;

  // The address index block at the file's position, read whole (no file is kept): it then
  // answers this map's address searches. False with "Error reading Geocode Index " and the
  // reason.
  bool Lee_Indice_Geocodes(TFicheroThreaded& f, DString& error);
  TIndiceGeoCodesMPVF* Indice_Zona() const { return indice_zona.get(); }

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

 private:
  std::unique_ptr<TIndiceGeoCodesMPVF> indice_zona;
};
