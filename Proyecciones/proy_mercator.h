/*
 * Declares three projections that share the virtual conversion interface and add no fields of
 * their own. Crea_Copia returns a newly allocated, default-constructed object in each.
 */
#pragma once
// World and web maps: Mercator on the datum's sphere, Mercator on the ellipsoid, and the
// plate carree.
#include "Proyecciones/proyeccion_virtual.h"

// Treats latitude as if on a sphere with the datum's semi-major axis. The forward conversion
// returns false at the south pole, so callers must check the result before using v.
class TProyeccionMercator : public TProyeccionVirtual {
 public:
  TProyeccionMercator() : TProyeccionVirtual(PROY_MERCATOR) {}
  DString Nombre_ID() const override { return "Mercator"; }
  DString Nombre_Trad() const override;
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  void Calcula_K(const TPuntoCoord& p, double& kx, double& ky) override;
  bool Proyeccion_Publica(bool) const override { return true; }
  TProyeccionVirtual* Crea_Copia() const override { return new TProyeccionMercator(); }
};

// Has the same x as TProyeccionMercator but a smaller y away from the equator: at latitude 45,
// with an axis of 6378137, the point lies about 30 km closer to it.
class TProyeccionMercatorElliptical : public TProyeccionVirtual {
 public:
  TProyeccionMercatorElliptical() : TProyeccionVirtual(PROY_MERCATOR_ELIPTICA) {}
  DString Nombre_ID() const override { return "Elliptical Mercator"; }
  DString Nombre_Trad() const override { return "Elliptical Mercator"; }
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  void Calcula_K(const TPuntoCoord& p, double& kx, double& ky) override;
  bool Proyeccion_Publica(bool) const override { return true; }
  TProyeccionVirtual* Crea_Copia() const override { return new TProyeccionMercatorElliptical(); }
};

// Both conversions are plain scalings that return true for any input. Calcula_K is not overridden,
// so the scale factors come from the base class.
class TProyeccionEquirectangular : public TProyeccionVirtual {
 public:
  TProyeccionEquirectangular() : TProyeccionVirtual(PROY_EQUIRECTANGULAR) {}
  DString Nombre_ID() const override { return "Equirectangular"; }
  DString Nombre_Trad() const override { return "Equirectangular"; }
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  TProyeccionVirtual* Crea_Copia() const override { return new TProyeccionEquirectangular(); }
};
