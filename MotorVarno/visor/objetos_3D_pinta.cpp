// Drawing and picking of 3D objects.
#include "MotorVarno/visor/objetos_3D.h"

void TObjeto3D::Pinta(const vector3D& pos, IDCOpenGL& dc, float rumbo, float escala_f, float pitch,
                      float vertical, float roll) {
  (void)pos, (void)dc, (void)rumbo, (void)escala_f, (void)pitch, (void)vertical, (void)roll;
}

void TObjeto3D::Pinta_Elementos(IDCOpenGL& dc) {
  pushes = 0;
  for (int i = 0; i < Numero(); i++)
    if (Existe(i)) {
      TElementoObj3D& e = (*this)[i];
      bool sel = linea_sel >= 0 && linea_sel == e.linea;
      e.Pinta(dc, sel, sel ? punto_sel : -1);
    }
  pushes = 0;
}

void TObjeto3D::Busca(IDCOpenGL& dc, const vector2D& p, int& l, int& punto) {
  l = -1;
  punto = -1;
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && (*this)[i].Busca(dc, p, punto)) {
      l = (*this)[i].linea;
      return;
    }
  punto = -1;
}

bool TElementoObj3D::Busca(IDCOpenGL&, const vector2D&, int&) { return false; }
bool TElementoObj3D::Busca_punts(IDCOpenGL&, const vector2D&, int&, int) { return false; }
void TElementoObj3D::Pinta_Punt_Select(IDCOpenGL&, const vector3D&) {}

void TElementoPolygon3D::Pinta(IDCOpenGL&, bool, int) {}
void TElementoPush::Pinta(IDCOpenGL&, bool, int) {}
void TElementoPop::Pinta(IDCOpenGL&, bool, int) {}
void TElementoPolilinea::Pinta(IDCOpenGL&, bool, int) {}
bool TElementoPolilinea::Busca(IDCOpenGL&, const vector2D&, int&) { return false; }
void TElementoTriang3D::Pinta(IDCOpenGL&, bool, int) {}
bool TElementoTriang3D::Busca(IDCOpenGL&, const vector2D&, int&) { return false; }
void TElementoCono3D::Pinta(IDCOpenGL&, bool, int) {}
bool TElementoCono3D::Busca(IDCOpenGL&, const vector2D&, int&) { return false; }
void TElementoQuad3D::Pinta(IDCOpenGL&, bool, int) {}
bool TElementoQuad3D::Busca(IDCOpenGL&, const vector2D&, int&) { return false; }
void TElementoElipsoide3D::Pinta(IDCOpenGL&, bool, int) {}
bool TElementoElipsoide3D::Busca(IDCOpenGL&, const vector2D&, int&) { return false; }
void TElementoPrisma3D::Pinta(IDCOpenGL&, bool, int) {}
void TElementoLinea::Pinta(IDCOpenGL&, bool, int) {}
bool TElementoLinea::Busca(IDCOpenGL&, const vector2D&, int&) { return false; }
void TElementoCircle::Pinta(IDCOpenGL&, bool, int) {}
void TElementoQuads::Pinta(IDCOpenGL&, bool, int) {}
void TElementoXtrusion::Pinta(IDCOpenGL&, bool, int) {}
void TElementoRevolution::Pinta(IDCOpenGL&, bool, int) {}
