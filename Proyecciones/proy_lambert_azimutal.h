#pragma once
// Lambert azimuthal equal-area projection on the ellipsoid, oblique and equatorial aspects.
#include "Proyecciones/proy_lambert.h"

enum : int32_t { PROY_LAMBERT_AZIMUTAL = 26 };

// Of the Lambert base only the datum index of the last computation is used.
class TProyeccionLambert_AzimuthalEqualArea : public TProyeccionVirtual, public TBaseLambert {
 public:
  double lat_origen = 0, lon_origen = 0;
  // The class's own false origin; it hides the unused one of the Lambert base.
  double falso_este = 0, falso_norte = 0;
  double lat_origen_rad = 0, lon_origen_rad = 0;
  double Rq = 0, q = 0, qO = 0, qP = 0, a = 0, e = 0, e2 = 0, e4 = 0, e6 = 0;
  bool calculado = false;

  TProyeccionLambert_AzimuthalEqualArea();
  void Guarda_IMP(DString& texto) const override;
  bool Lee_IMP(Vector<DString>& palabras) override;
  bool Lee_OZI(Vector<DString>& palabras) override;
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  DString Nombre_ID() const override { return "Lambert AzimuthalEqualArea"; }
  DString Nombre_Trad() const override { return "Lambert AzimuthalEqualArea"; }
  void GetParams(TParamsProy& lista, bool para_editar) override;
  bool Calculos() override;
  bool LeeDatosStandard(const TDatosProyeccion& d, EProyeccion kind) override;
  bool Proyeccion_Publica(bool) const override { return true; }
  TProyeccionVirtual* Crea_Copia() const override;

  double Calcula_q(double phi) const;

 private:
  bool Usa_Datum(int datum);
  // D of the method: the ratio of the ellipse's scales at the origin.
  double Calcula_D(double beta0) const;
};
