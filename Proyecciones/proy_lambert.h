#pragma once
// Lambert conformal conic with one or two standard parallels, and the fixed zones of the
// French grids built on the two-parallel form.
#include "MotorVarno/coordenadas/punto_grados.h"
#include "Proyecciones/proyeccion_virtual.h"

enum : int32_t {
  PROY_LAMBERT_2SP = 4,
  PROY_LAMBERT_1SP = 5,
  PROY_LAMBERT_I = 8,
  PROY_LAMBERT_II = 9,
  PROY_LAMBERT_III = 10,
  PROY_LAMBERT_IV = 11,
  PROY_LAMBERT_II_ETENDU = 12,
  PROY_LAMBERT_93 = 27
};

// The parts shared by the conic and azimuthal equal-area classes: origin, false origin and
// the constants of the cone for the datum they were last computed for.
class TBaseLambert {
 public:
  double lon0 = 0, falso_este = 0, falso_norte = 0;
  int datum_calculado = -1;
  double lon0_rad = 0, F = 0, n = 0;

  virtual ~TBaseLambert() = default;
  double Calcula_m(double phi) const;
  bool Calcula_t(double phi, double& t) const;
  virtual double Calcula_r(double t) const;

 protected:
  // a and e of the datum the constants belong to.
  double Semieje() const;
  double Excentricidad() const;
  // Latitude whose t is the one given; false when there is none.
  bool Latitud_De_t(double t, double& phi) const;
  // The cone's radius a F t^n at latitude phi, through the logarithm of t (one logarithm and
  // one exponential, not two powers and a tangent); false where t is out of reach (as
  // Calcula_t, or t below 1e-8).
  bool Radio_De_Latitud(double phi, double& r) const;
  // The coefficients that take the conformal latitude to the geodetic one without
  // iterating, for the eccentricity of the current datum; the constants' computation calls it.
  void Prepara_Latitud();

 private:
  double e_latitud = -1;  // the eccentricity the coefficients belong to
  double coef_latitud[7] = {};
};

class TProyeccionLambert_2SP : public TProyeccionVirtual, public TBaseLambert {
 public:
  DString nombre = "Lambert 2SP";
  double lat_origen = 15, lat1 = 10, lat2 = 20;
  double lat1_rad = 0, lat2_rad = 0, lat_origen_rad = 0;
  double m1 = 0, m2 = 0, t1 = 0, t2 = 0, tF = 0, rF = 0;

  TProyeccionLambert_2SP() : TProyeccionVirtual(PROY_LAMBERT_2SP) {}
  void Guarda_IMP(DString& texto) const override;
  bool Lee_IMP(Vector<DString>& palabras) override;
  bool Lee_OZI(Vector<DString>& palabras) override;
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  DString Nombre_ID() const override { return nombre; }
  DString Nombre_Trad() const override;
  void GetParams(TParamsProy& lista, bool para_editar) override;
  bool Calculos() override;
  bool LeeDatosStandard(const TDatosProyeccion& d, EProyeccion kind) override;
  bool Proyeccion_Con_Sistema_Publico() const override { return estandar; }
  bool Proyeccion_Publica(bool) const override { return true; }
  void Corta_Rect_Rejilla(TRectCoord& r) const override;
  TProyeccionVirtual* Crea_Copia() const override;
  virtual void Verifica_N_Zona(double& norte) const {}

  bool LeeParametros_E00(const char* texto, DString& error);
  bool Lee_ECW() { return false; }
  void Exporta_Datos_Lambert(TProyeccionLambert_2SP& destino) const;

 protected:
  TProyeccionLambert_2SP(EProyeccion t) : TProyeccionVirtual(t) {}
  bool Usa_Datum(int datum);
};

class TProyeccionLambert_1SP : public TProyeccionVirtual, public TBaseLambert {
 public:
  DString nombre = "Lambert 1SP";
  double lat_origen = 18, k0 = 1;
  double m0 = 0, t0 = 0, r0 = 0, lat_origen_rad = 0;

  TProyeccionLambert_1SP();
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
  bool Proyeccion_Publica(bool) const override { return true; }
  void GetFalseNE(vector2D& v) override {
    v.x = falso_este;
    v.y = falso_norte;
  }
  TProyeccionVirtual* Crea_Copia() const override;
  double Calcula_r(double t) const override;

 private:
  bool Usa_Datum(int datum);
};

// A fixed French zone: parameters set by the constructor, nothing to edit or save.
class TProyeccionLambertFija : public TProyeccionLambert_2SP {
 public:
  void Guarda_IMP(DString&) const override {}
  bool Lee_IMP(Vector<DString>&) override { return true; }
  bool Lee_OZI(Vector<DString>&) override { return true; }
  DString Nombre_ID() const override { return nombre; }
  DString Nombre_Trad() const override { return tipo == PROY_LAMBERT_93 ? DString("Lambert-93") : nombre; }
  void GetParams(TParamsProy&, bool) override {}
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Get_Puntos_Comprovacion(Vector<TPuntoGrados>& grados, Vector<vector3D>& planos,
                               int& datum) const override;
  TProyeccionVirtual* Crea_Copia() const override;

 protected:
  TProyeccionLambertFija(EProyeccion t, const char* nombre_zona, const char* datum, double l1, double l2,
                         double lf, double lon, double fe, double fn);
  // One check point on the zone's own datum; none when both are zero.
  const char* nombre_datum;
  TPuntoGrados punto_grados{0, 0};
  vector3D punto_plano{0, 0, 0};
};

class TProyeccionLambert_I : public TProyeccionLambertFija {
 public:
  TProyeccionLambert_I();
};
class TProyeccionLambert_II : public TProyeccionLambertFija {
 public:
  TProyeccionLambert_II();
};
class TProyeccionLambert_III : public TProyeccionLambertFija {
 public:
  TProyeccionLambert_III();
};
class TProyeccionLambert_IV : public TProyeccionLambertFija {
 public:
  TProyeccionLambert_IV();
};
class TProyeccionLambert_II_etendu : public TProyeccionLambertFija {
 public:
  TProyeccionLambert_II_etendu();
};
class TProyeccionLambert_93 : public TProyeccionLambertFija {
 public:
  TProyeccionLambert_93();
};
