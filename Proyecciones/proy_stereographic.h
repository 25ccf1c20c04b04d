#pragma once
// Stereographic projections: the spherical form (sphere of the datum's semi-major axis, any
// aspect) and the ellipsoidal oblique form through the Gauss conformal sphere (double
// stereographic). Neither is offered in choosers: they serve calibration texts and
// definition files.
#include "MotorVarno/coordenadas/punto_grados.h"
#include "Proyecciones/proyeccion_virtual.h"

enum : int32_t { PROY_STEREOGRAPHIC = 28, PROY_OBLIQUE_STEREOGRAPHIC = 31 };

class TProyeccionStereographic : public TProyeccionVirtual {
 public:
  double lat0 = 0, lon0 = 0;
  double falso_este = 250000, falso_norte = 150000;
  int datum = -2;  // negative: the internal datum when the constants are computed
  double R = 0, sin_lat0 = 0, cos_lat0 = 1;
  DString nombre = "Stereographic";
  double lat0_rad = 0, lon0_rad = 0;

  TProyeccionStereographic();
  ~TProyeccionStereographic() override = default;
  void Guarda_IMP(DString& texto) const override;
  bool Lee_IMP(Vector<DString>& palabras) override;
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  DString Nombre_ID() const override { return nombre; }
  DString Nombre_Trad() const override { return nombre; }
  void GetParams(TParamsProy& lista, bool para_editar) override;
  bool Calculos() override;
  bool LeeDatosStandard(const TDatosProyeccion& d, EProyeccion kind) override;
  bool Proyeccion_Con_Sistema_Publico() const override { return estandar; }
  bool Proyeccion_Publica(bool) const override { return false; }
  bool Get_Puntos_Comprovacion(Vector<TPuntoGrados>& grados, Vector<vector3D>& planos,
                               int& datum) const override;
  TProyeccionVirtual* Crea_Copia() const override;

 private:
  bool Preparada();
};

class TProyeccionObliqueStereographic : public TProyeccionVirtual {
 public:
  double lat0 = 0, lon0 = 0;
  double falso_este = 250000, falso_norte = 150000;
  double k0 = 0.9995341;
  int datum = -2;  // the datum the constants belong to; follows the datum of each conversion
  double a = 0, sin_lat0 = 0, cos_lat0 = 1, n = 1, chi0 = 0, K = 1;
  DString nombre = "Oblique Stereographic";
  double lat0_rad = 0, lon0_rad = 0;

  TProyeccionObliqueStereographic();
  ~TProyeccionObliqueStereographic() override = default;
  void Guarda_IMP(DString& texto) const override;
  bool Lee_IMP(Vector<DString>& palabras) override;
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  DString Nombre_ID() const override { return nombre; }
  DString Nombre_Trad() const override { return nombre; }
  void GetParams(TParamsProy& lista, bool para_editar) override;
  bool Calculos() override;
  bool LeeDatosStandard(const TDatosProyeccion& d, EProyeccion kind) override;
  bool Proyeccion_Con_Sistema_Publico() const override { return estandar; }
  bool Proyeccion_Publica(bool) const override { return false; }
  bool Get_Puntos_Comprovacion(Vector<TPuntoGrados>& grados, Vector<vector3D>& planos,
                               int& datum) const override;
  TProyeccionVirtual* Crea_Copia() const override;

 private:
  bool Usa_Datum(int d);
  double Excentricidad() const;
  // Radius of the conformal sphere at the origin.
  double Radio() const;
};
