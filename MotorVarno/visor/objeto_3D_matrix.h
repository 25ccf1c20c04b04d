#pragma once
// The icon matrix of a 3D object: a small text file beside the object ("plane.3di.matrix")
// that moves, scales and turns the object at drawing without editing the object itself.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/geometria/vectores.h"

class TTransformacionMat3D {
 public:
  int tipo = 0;  // 0 none, 1 "trans", 2 "scale", 3 "turn"
  vector3D vector{0, 0, 0};
  double valor = 0;

  // "kind,x,y,z,value"; fewer than five values leave the transformation as it is.
  void Lee(const DString& linea);
  TMatriz4 GetMatrix() const;
  const char* nom() const;
};

class TObjeto3Dmatrix {
 public:
  TStringNomFitx nom_matrix;
  VectorP<TTransformacionMat3D> transformaciones{10, 10};
  TMatriz4 matriz_total;
  double matriz_gl16[16];

  TObjeto3Dmatrix() { Calcula(); }
  // Reads "<object file>.matrix"; false (nothing changed but the name) when it cannot be opened.
  bool Lee(const TStringNomFitx& fichero_objeto);
  // Product of the transformations in file order: the last one is applied first to a point.
  void Calcula();
  void Vacia();
};
