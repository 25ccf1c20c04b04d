#include "MotorVarno/visor/objeto_3D_matrix.h"

bool TObjeto3Dmatrix::Lee(const TStringNomFitx& nom_objeto) {
  (void)nom_objeto;
  return false;  // matrix files are not read yet: objects keep their own placement
}
