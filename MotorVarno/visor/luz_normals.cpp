/*
 * Shades colours against one stored light direction, builds the fixed light luz2 and registers a
 * factory that makes a new light on each call.
 */
#include "MotorVarno/visor/luz_normals.h"

#include <algorithm>
#include <cmath>

TLuzNormals::TLuzNormals() { SetDireccion(direccion); }

void TLuzNormals::SetDireccion(const vector3D& d) {
  const double l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // A zero vector is stored as it is; the dot term is then 0 and only ambiente remains.
  direccion = l > 0 ? d / l : d;
}

TColorIG TLuzNormals::Modifica_Color_Luz(TColorIG c, const vector3D& n, bool dosCaras) {
  double p = (n.x * direccion.x + n.y * direccion.y + n.z * direccion.z) * difusa;
  if (dosCaras && p < 0) p = -p;
  const double k = ambiente + p * (1 - ambiente);
  // With the default values, k runs from 1.16 facing the light to -0.76 facing away, hence the
  // floor.
  c.MultiplicaPor((float)std::max(k, 0.0));
  return c;
}

static TLuzNormals Crea_Luz2() {
  TLuzNormals l;
  l.SetDireccion(vector3D(std::cos(0.2) * std::cos(0.3), std::cos(0.2) * std::sin(0.3), std::sin(0.2)));
  l.ambiente = 0.7;
  l.difusa = 0.7;
  return l;
}

TLuzNormals luz2 = Crea_Luz2();

void Enlaza_Luz_Visor() {
  Enlaza_Modelo_Luz([]() -> TModeloLuz* { return new TLuzNormals; });
}
