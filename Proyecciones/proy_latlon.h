#pragma once
// Latitude/longitude as a plane (degrees, or the same angles in metres on the equator) and
// the automatic projection: a UTM whose zone follows the position.
#include "Proyecciones/proy_transversal_mercator.h"
#include "Proyecciones/proyeccion_virtual.h"

class TProyeccionLatLon : public TProyeccionVirtual {
 public:
  TProyeccionLatLon() : TProyeccionVirtual(PROY_LATLON) { usa_metros = false; }

  DString Nombre_ID() const override { return "Lat/Long"; }
  DString Nombre_Trad() const override;
  void SetUnidadMetros(bool b) override { usa_metros = b; }
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  void GetParams(TParamsProy& lista, bool para_editar) override;
  void Calcula_K(const TPuntoCoord& p, double& kx, double& ky) override;
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  TProyeccionVirtual* Crea_Copia() const override;

  static constexpr double metros_por_grado = 111323.87156969607;
};

// Asked for as kind 17; the same projection, whose kind reads 1.
class TProyeccionLatLonGrados : public TProyeccionLatLon {};

class TProyeccionDefault : public TProyeccionUTM {
 public:
  TProyeccionDefault() : TProyeccionUTM(0, true) { tipo = PROY_DEFAULT; }

  DString Nombre_ID() const override { return "Automatic"; }
  DString Nombre_Trad() const override;
  bool Lee_IMP(Vector<DString>&) override { return true; }
  void GetParams(TParamsProy& lista, bool para_editar) override {
    if (!para_editar) TProyeccionUTM::GetParams(lista, false);
  }
  bool Proyeccion_Con_Sistema_Publico() const override { return false; }
  bool Proyeccion_Publica(bool dialogo) const override { return !dialogo; }
  TProyeccionVirtual* Crea_Copia() const override {
    auto* c = new TProyeccionDefault();
    c->zona.numero = zona.numero;
    return c;
  }
};
