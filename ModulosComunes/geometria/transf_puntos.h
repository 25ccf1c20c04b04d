#pragma once
// Plane transforms fitted to point pairs: source point i maps onto target point i.
#include "ModulosComunes/geometria/matrices.h"

class TMatrizNM;

// Mode of the two-pair fit.
enum TModiTransf {
  MODI_TRANSF_GIRANDO = 0,  // similarity: rotation, uniform scale and shift
  MODI_TRANSF_EJES = 1      // each axis scaled and shifted on its own, no rotation
};

// Two pairs: similarity or separate axes (the similarity when either pair lies near an
// axis direction); three: the exact affine transform (falling back to the first two pairs
// when a triple is nearly collinear); any other count: the least-squares affine transform.
// M maps (x, y) to (m00 x + m01 y + m02, m10 x + m11 y + m12), row 2 = (0, 0, 1).
// False, M unchanged, when no transform could be built.
bool Crea_Matriz_Transf(int n, const vector2D* origen, const vector2D* destino, TModiTransf modo,
                        TMatriz3& M);

// The 3 x 4 matrix that maps (x, y, z, 1) of the plane through three 3D points onto the
// three 2D points as (X, Y, 1).
bool Crea_Matriz_Transf3_3D_2D(const vector3D* P, const vector2D* Q, TMatrizNM& M);
