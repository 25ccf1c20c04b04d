/*
 * Loads the compass model on first need and draws it over the 3D view, turned by the view's
 * heading and tilt. Pinta settles whether the compass is wanted before it calls Init, so the model
 * file is not touched until then.
 */
#include "MotorVarno/visor/Brujula_3D.h"

#include <GL/gl.h>

#include <cmath>

#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/vista/idc_gps.h"

void TBrujula3D::Init() {
  if (iniciada) return;
  // Set before reading, so a missing or broken model is not looked for again at every painting.
  iniciada = true;
  DString carpeta;
  const DString programa = TStringNomFitx::Ret_Path_Exe();
  if (programa.strlen() == 0 || !Busca_Carpeta_SinCaso(programa.c_str(), "symbols/3d", carpeta)) return;
  TStringNomFitx f;
  f.Set_Path_y_Fitx(carpeta.c_str(), "brujula.3di");
  DString error;
  if (!Lee(f, error, nullptr)) Vacia_Para_Leer();
}

void TBrujula3D::Pinta(IDC_Varnoxis& vista) {
  const int modo = Config.mapa.PintarBrujula.Get();
  if (modo == 0) return;
  const double pi = 3.14159265358979323846;
  double giro = std::fmod(std::fabs((double)vista.rumbo), 2 * pi);
  // Folds the angle to the shorter way round: a heading of 6.25 becomes about 0.03, which counts
  // as north.
  if (giro > pi) giro = 2 * pi - giro;
  if (modo == 1 && giro < 0.1) return;
  Init();
  IDCOpenGL* gl = vista.OpenGL();
  if (Numero() == 0 || !gl || !vista.OpenGLActivado()) return;
  const TRectIG r = vista.GetClientRect();
  const double ancho = r.Width() > 0 ? r.Width() : 1, alto = r.Height() > 0 ? r.Height() : 1;
  gl->Push2Matrix_Identity1();
  gl->ResetZBuffer();
  glTranslatef(-0.8f, -0.8f, 0.0f);
  // Square on a window of any shape.
  const double aspecto[16] = {alto / ancho, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glMultMatrixd(aspecto);
  glRotatef((float)(vista.anguloX * 180 / pi), 1, 0, 0);
  glRotatef((float)((pi - vista.rumbo) * 180 / pi + 180), 0, 0, 1);
  const double espejo[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
  glMultMatrixd(espejo);
  // Above 500 pixels the scale shrinks as the height grows: 1000 pixels give 0.01.
  const float escala = alto > 500 ? (float)(0.02 * 500 / alto) : 0.02f;
  TObjeto3D::Pinta(vector3D(0, 0, 0), *gl, 0, escala, 0, 1, 0);
  gl->Pop2Matrix();
}
