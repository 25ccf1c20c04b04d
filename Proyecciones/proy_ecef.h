#pragma once
// Earth-centred, earth-fixed X, Y, Z in metres treated as a projection, so that receiver
// positions given that way become geographic points through the general conversions.
// Not a built-in of the registry: its users create it directly.
#include "Proyecciones/proyeccion_virtual.h"

enum : int32_t {
  PROY_ECEF = 23,         // on the ellipsoid of datum 0
  PROY_ECEF_ESFERA = 24   // on a sphere with datum 0's semi-major axis
};

class TProyeccionECEF : public TProyeccionVirtual {
 public:
  bool esfera;

  explicit TProyeccionECEF(EProyeccion kind);
  // Both always compute on datum 0, whatever datum they are given.
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  DString Nombre_ID() const override { return "ECEF"; }
  DString Nombre_Trad() const override { return "Earth Centered Proyection, XYZ"; }
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  TProyeccionVirtual* Crea_Copia() const override;

 private:
  // a and e² of datum 0 (e² = 0 on the sphere); false without a datum table.
  bool Elipsoide(double& a, double& e2) const;
};
