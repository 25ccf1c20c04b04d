#include "MotorVarno/visor/Transicionador.h"

#include "MotorVarno/vista/IDC_coord.h"

TTransicionador3D::TTransicionador3D() : TElementoGPS(255, nullptr) {}

bool TTransicionador3D::Init(IDCcoord& vista, TElementoGPS* elemento, int duracion_ms) { return false; }

bool TTransicionador3D::Init2(IDCcoord& vista, TElementoGPS* elemento, TPuntoCoord& destino, int duracion_ms,
                              float zoom, float rumbo) {
  return false;
}

int TTransicionador3D::EvTimer(IDCcoord& vista) { return 0; }

bool TTransicionador3D::GetCoordsView(int, TPuntoCoord& p, float& rumbo, bool& mantener_rumbo, float& velocidad,
                                      int& tipo, int, float& zoom) {
  p = posicion_actual;
  rumbo = rumbo_destino;
  mantener_rumbo = false;
  tipo = tipo_vista;
  velocidad = -1;
  if (modo_zoom != 0) zoom = pixels_metro;
  return en_curso;
}
