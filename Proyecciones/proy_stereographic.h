#pragma once
// Stereographic projections: the spherical form (sphere of the datum's semi-major axis, any
// aspect) and the ellipsoidal oblique form through the Gauss conformal sphere (double
// stereographic). Neither is offered in choosers: they serve calibration texts and
// definition files.
#include "MotorVarno/coordenadas/punto_grados.h"
#include "Proyecciones/proyeccion_virtual.h"

enum : int32_t { PROY_STEREOGRAPHIC = 28, PROY_OBLIQUE_STEREOGRAPHIC = 31 };

// What both forms share: origin, false offsets, datum, and how they are edited, saved, read
// from a definition file and copied. Only the oblique form carries a scale factor.
class TBaseStereographic : public TProyeccionVirtual {
 public:
  double lat0 = 0, lon0 = 0;
  double falso_este = 250000, falso_norte = 150000;
  double k0 = 1;  // used by the oblique form only
  int datum = -2;
  double sin_lat0 = 0, cos_lat0 = 1;
  DString nombre;
  double lat0_rad = 0, lon0_rad = 0;

  void Guarda_IMP(DString& texto) const override;
  bool Lee_IMP(Vector<DString>& palabras) override;
  DString Nombre_ID() const override { return nombre; }
  DString Nombre_Trad() const override { return nombre; }
  void GetParams(TParamsProy& lista, bool para_editar) override;
  bool LeeDatosStandard(const TDatosProyeccion& d, EProyeccion kind) override;
  bool Proyeccion_Con_Sistema_Publico() const override { return estandar; }
  bool Proyeccion_Publica(bool) const override { return false; }

 protected:
  TBaseStereographic(EProyeccion t, const char* n, bool escala)
      : TProyeccionVirtual(t), nombre(n), con_escala(escala) {}
  // Gives the copy this one's kind and fields, then computes its constants.
  TProyeccionVirtual* Completa_Copia(TBaseStereographic* c) const;

 private:
  bool con_escala;
};

class TProyeccionStereographic : public TBaseStereographic {
 public:
  // A negative datum means the internal datum at the time the constants are computed.
  double R = 0;

  TProyeccionStereographic();
  ~TProyeccionStereographic() override = default;
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  bool Calculos() override;
  bool Get_Puntos_Comprovacion(Vector<TPuntoGrados>& grados, Vector<vector3D>& planos,
                               int& datum) const override;
  TProyeccionVirtual* Crea_Copia() const override;

 private:
  bool Preparada();
};

class TProyeccionObliqueStereographic : public TBaseStereographic {
 public:
  // The datum is the one the constants belong to; it follows the datum of each conversion.
  double a = 0, n = 1, chi0 = 0, K = 1;

  TProyeccionObliqueStereographic();
  ~TProyeccionObliqueStereographic() override = default;
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  bool Calculos() override;
  bool Get_Puntos_Comprovacion(Vector<TPuntoGrados>& grados, Vector<vector3D>& planos,
                               int& datum) const override;
  TProyeccionVirtual* Crea_Copia() const override;

 private:
  bool Usa_Datum(int d);
  double Excentricidad() const;
  // Radius of the conformal sphere at the origin.
  double Radio() const;
};
