#include "MotorVarno/graficas/linea_medicion.h"

void TLineaMedicionDistancia::Init(IDCcoord&, const TPuntoCoord& p) {
  inicio = fin = p;
  estado = 1;
  Calcula();
}
bool TLineaMedicionDistancia::MoviendoMouse(const TPuntoCoord& p) {
  if (estado != 1) return false;
  fin = p;
  return true;
}
void TLineaMedicionDistancia::PintaMouseMove(IDCcoord&, const TPointIG&) {}
void TLineaMedicionDistancia::Fin(IDCcoord&, const TPuntoCoord& p, DString& texto) {
  fin = p;
  estado = 2;
  Calcula();
  Obten_Str(texto, 0);
}
void TLineaMedicionDistancia::Obten_Str(DString& texto, int) const { texto = ""; }
void TLineaMedicionDistancia::Calcula() {}
