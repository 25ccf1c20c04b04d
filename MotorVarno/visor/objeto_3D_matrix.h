#pragma once
// The icon matrix: a text file beside an object file ("plane.3di.matrix") that adjusts the
// object's placement by a chain of translations, scalings and turns.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/geometria/matrices.h"

class TTransformacionMat3D {
 public:
  int tipo = 0;  // 0 none, 1 translation, 2 scale, 3 turn
  vector3D vector{0, 0, 0};
  double valor = 0;
};

class TObjeto3Dmatrix {
 public:
  TStringNomFitx nom_matrix;
  VectorP<TTransformacionMat3D> transformaciones{10, 10};
  TMatriz4 matriz_total;
  double matriz_gl16[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  // The matrix file of the object file named; false when it cannot be opened.
  bool Lee(const TStringNomFitx& nom_objeto);
};
