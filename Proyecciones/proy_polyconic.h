#pragma once
// The American polyconic projection on the sphere of the datum's semi-major axis. Its
// latitude of origin is fixed so that every northing carries pi times the radius.
#include "MotorVarno/coordenadas/punto_grados.h"
#include "Proyecciones/proyeccion_virtual.h"

enum : int32_t { PROY_POLYCONIC = 18 };

class TProyeccionPolyconic : public TProyeccionVirtual {
 public:
  double lon0 = 0;
  double lon0_rad = 0;

  TProyeccionPolyconic() : TProyeccionVirtual(PROY_POLYCONIC) {}
  ~TProyeccionPolyconic() override = default;
  void Guarda_IMP(DString& texto) const override;
  bool Lee_IMP(Vector<DString>& palabras) override;
  bool Lee_OZI(Vector<DString>& palabras) override;
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  DString Nombre_ID() const override { return "Polyconic"; }
  DString Nombre_Trad() const override { return "Polyconic"; }
  void GetParams(TParamsProy& lista, bool para_editar) override;
  bool Calculos() override;
  bool Proyeccion_Publica(bool) const override { return true; }
  void Corta_Rect_Rejilla(TRectCoord& r) const override;
  TProyeccionVirtual* Crea_Copia() const override;
};
