#pragma once
// The light model of the 3D view: vertex colours are shaded on the CPU by the angle between
// the surface normal and one light direction, so solids need no OpenGL lighting.
#include "ModulosComunes/dibujo/IDC_OpenGL.h"

class TLuzNormals : public TModeloLuz {
 public:
  double ambiente = 0.2;
  double difusa = 1.2;
  vector3D direccion{0, -0.7071067811865476, 0.7071067811865475};

  TLuzNormals();
  // k = ambient + (normal . direction x diffuse) x (1 - ambient); two-sided surfaces take the
  // dot term's magnitude. Red, green and blue are multiplied by max(k, 0).
  TColorIG Modifica_Color_Luz(TColorIG c, const vector3D& normal, bool dosCaras) override;
  vector3D Direccion() const override { return direccion; }
  // Kept normalised.
  void SetDireccion(const vector3D& d) override;
};

// The fixed light of 3D objects: low from the east-north-east, soft, so that no face of an
// icon drops into darkness (faces towards it 0.91 of their colour, away 0.49 one-sided).
extern TLuzNormals luz2;

// Gives the OpenGL back end the viewer's light model (at start-up).
void Enlaza_Luz_Visor();
