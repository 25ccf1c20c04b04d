#pragma once
// The Swiss national grid on CH-1903, by the published polynomial series of the oblique
// conformal cylindrical projection (not the rigorous projection).
#include "Proyecciones/proyeccion_virtual.h"

enum : int32_t { PROY_SUIZA = 14 };

class TProyeccionSuiza : public TProyeccionVirtual {
 public:
  TProyeccionSuiza();
  // The datum argument is not used: points are taken to be on CH-1903 already.
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  DString Nombre_ID() const override { return "Swiss Grid"; }
  DString Nombre_Trad() const override { return "Swiss Grid"; }
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  bool Usa_Str_Zonas() const override { return false; }
  void Corta_Rect_Rejilla(TRectCoord& r) const override;
  bool Get_Puntos_Comprovacion(Vector<TPuntoGrados>&, Vector<vector3D>&, int&) const override { return false; }
  TProyeccionVirtual* Crea_Copia() const override { return new TProyeccionSuiza(); }
};
