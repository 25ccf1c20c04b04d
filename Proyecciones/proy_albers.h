/*
 * Declares a conic equal-area projection that keeps its constants for one datum at a time. A
 * conversion goes through Usa_Datum, which runs Calculos when the datum differs from the last one,
 * and then reads the stored constants. Conversions can therefore write to the object, so threads
 * must not share one.
 */
#pragma once
// Albers conical equal-area projection on the ellipsoid.
#include "Proyecciones/proyeccion_virtual.h"

enum : int32_t { PROY_ALBERS = 25 };

class TProyeccionAlbers : public TProyeccionVirtual {
 public:
  double lon0 = 0, lat0 = 30;
  double falso_este = 0, falso_norte = 0;
  double lat1 = 30, lat2 = 45;
  double lat1_rad = 0, lat2_rad = 0, lat0_rad = 0, lon0_rad = 0;
  // Index in Datums the constants belong to; -2 matches no table index, so the next conversion
  // recomputes them.
  int datum_calculado = -2;
  double a = 0, b = 0, C = 0, e2 = 0, e = 0, rho0 = 0, n = 0;

  TProyeccionAlbers();
  void Guarda_IMP(DString& texto) const override;
  bool Lee_IMP(Vector<DString>& palabras) override;
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  DString Nombre_ID() const override { return "Albers"; }
  DString Nombre_Trad() const override { return "Albers"; }
  void GetParams(TParamsProy& lista, bool para_editar) override;
  bool Calculos() override;
  bool Proyeccion_Publica(bool) const override { return true; }
  void Corta_Rect_Rejilla(TRectCoord& r) const override;
  TProyeccionVirtual* Crea_Copia() const override;
  virtual void Verifica_N_Zona(double&) const {}

 private:
  // Whether the constants of the datum they were computed for are usable.
  bool constantes_validas = false;
  bool Usa_Datum(int datum);
};
