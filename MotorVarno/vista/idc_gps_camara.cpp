// The camera of the map view: the eye from centre, heading, tilt and distance, and every
// matrix of the transform built from them. Eye space follows OpenGL: the camera looks along
// minus z, x to the right, y up.
#include <algorithm>
#include <cmath>

#include "MotorVarno/config/ajustes_colores.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/vista/alt_server.h"
#include "MotorVarno/vista/idc_gps.h"

#include "ModulosComunes/dibujo/IDC_OpenGL.h"

namespace {

// Casting NaN or a value outside the range to an integer is undefined, and the row divisions below
// can produce both when W is near zero. NaN gives 0 and the rest stops at the nearest limit.
int32_t Trunc_Camara(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return (int32_t)v;
}

}  // namespace

// For a rectangle starting at 0 and 800 wide, cx is 400, so -1 maps to 0 and 1 to 800. With
// volteaY, y = 1 falls on row 0, the top.
TMatriz411toPant::TMatriz411toPant(const TRectIG& r, bool escalaZ, bool volteaY) {
  float cx = (r.left + r.right) * 0.5f, cy = (r.top + r.bottom) * 0.5f;
  m[0][0] = cx;
  m[0][3] = cx;
  m[1][1] = volteaY ? -cy : cy;
  m[1][3] = cy;
  if (escalaZ) m[2][2] = cx;
}

TMatriz311toPant::TMatriz311toPant(const TRectIG& r, bool volteaY) {
  float cx = (r.left + r.right) * 0.5f, cy = (r.top + r.bottom) * 0.5f;
  m[0][0] = cx;
  m[0][2] = cx;
  m[1][1] = volteaY ? -cy : cy;
  m[1][2] = cy;
}

void IDC_Varnoxis::Calcula_Ojo() {
  giroVista = rumbo - anguloMapa;
  // With no rotation, a tilt of 30 degrees, a distance of 1000 and k = 1, the eye stands 500 south
  // of the centre and 866 above it. k undoes the vertical stretch that the model matrix applies
  // later.
  float g = giroVista, t = anguloX, d = distanciaOjo, k = Config.vista3d.Z_Proportion.Inverse();
  // The eye stands back from the centre, against the viewing direction, and above it.
  float dx = std::sin(g) * d * std::sin(t), dy = -std::cos(g) * d * std::sin(t), dz = d * std::cos(t) * k;
  ojo = centroVista + vector3D(dx, dy, dz);
  if (modo3D != 2) {
    alturaSueloOjo = 0;
    return;
  }
  // Lowest height for the eye in mode 2: 5 without elevation data, otherwise 5 above the ground
  // below it, so terrain at 1200 gives 1205.
  double minimo = 5;
  alturaSueloOjo = 0;
  if (altServer && altServer->FillAltsHayDems()) {
    vector3D suelo(ojo.x, ojo.y, 0);
    int n = 0;
    if (altServer->FillAltsProys(&suelo, 1, n)) {
      alturaSueloOjo = (float)suelo.z;
      minimo = suelo.z + 5;
    }
  }
  if (ojo.z < minimo) ojo.z = minimo;
}

bool IDC_Varnoxis::Calcula_Matrices() {
  CalculaWH_Window();
  return Calcula_Matrices_new_3D();
}

bool IDC_Varnoxis::Calcula_Matrices_new_3D() {
  matrizIntValida = 0;
  TRectIG c = IDC::GetClientRect();
  if (c.right - c.left <= 0 || c.bottom - c.top <= 0) return false;
  // Outside mode 2 the centre lies on the plane z = 0, and a 2D view has no tilt either. Resetting
  // them here clears what an earlier 3D mode left.
  if (modo3D != 2) {
    anguloZ = 0;
    centroVista.z = 0;
    alturaSueloOjo = 0;
    if (modo3D == 0) anguloX = 0;
  }
  giroVista = rumbo - anguloMapa;

  TMatriz4 S;
  S.m[2][2] = Config.vista3d.Z_Proportion.Get();
  // Read from right to left: move the eye to the origin, stretch heights, undo the view rotation,
  // tilt. The stretch comes after the move, so it acts on heights relative to the eye.
  TMatriz4 M = TMatriz4Giro(0, -anguloX) * TMatriz4Exp2D(TMatriz3Giro(-giroVista)) * S * TMatriz4Desp(-ojo);
  if (std::fabs(anguloZ) > 0.01f) M = TMatriz4Giro(2, anguloZ) * M;
  matriz4Modelo = M;
  matriz4Profundidad = M;

  double n = planoCercano;
  if (modo3D != 2) n = planoCercano = 1;
  double f = planoLejano;
  double aspecto = c.bottom < 2 ? 1.0 : (double)c.right / c.bottom;
  double fov = Config.vista3d.Fov_Perspective_Angle.GetValor();
  // Half the height of the near plane. The angle is the full one in degrees, hence 360: 60 degrees
  // with n = 1 give tan 30, 0.577.
  double ht = n * std::tan(fov * M_PI / 360), wt = aspecto * ht;
  TMatriz4 P;
  P.m[0][0] = n / wt;
  P.m[1][1] = n / ht;
  P.m[2][2] = -(f + n) / (f - n);
  P.m[2][3] = -2 * f * n / (f - n);
  P.m[3][2] = -1;
  P.m[3][3] = 0;
  // The vanishing point falls on pixelCentro.
  double ancho = std::max(c.right - c.left, 1), alto = std::max(c.bottom - c.top, 1);
  TMatriz4 T;
  // This term is multiplied by W and so survives the perspective division as a constant shift. In
  // a window 800 wide from 0, pixelCentro.x = 600 gives 0.5, a quarter of the width to the right.
  T.m[0][3] = (pixelCentro.x - (c.left + c.right) * 0.5) * 2 / ancho;
  T.m[1][3] = -(pixelCentro.y - (c.top + c.bottom) * 0.5) * 2 / alto;
  P = T * P;
  matriz4Perspectiva = P;
  matriz4ProyModelo = P * M;
  matriz4 = TMatriz411toPant(c, true, true) * matriz4ProyModelo;

  // The centre gets W = 1.
  double W = (matriz4 * vector4D{centroVista.x, centroVista.y, centroVista.z, 1}).w;
  // Scaling the whole matrix leaves the projected pixels unchanged, while W elsewhere becomes
  // depth relative to the centre. A centre at or behind the eye is not scaled.
  if (W > 1e-8) {
    factorW = 1 / W;
    matriz4 = matriz4 * factorW;
  }
  matriz4.Inversa(matriz4Inv);
  matriz4.SubMatrix3x3_xyt(matriz);
  // Looking straight down, W is the same over the whole ground, so this division leaves a plain
  // affine transform.
  if (modo3D == 0 && matriz.m[2][2] > 1e-8) matriz = matriz * (1 / matriz.m[2][2]);
  matriz.Inversa(matrizInv);

  filaHorizonte = 0;
  if (modo3D != 0) {
    filaLejana = 0;
    // Near the vertical the horizon is taken as out of view. The -100 also switches off the fog in
    // Activa_Matrix4x4_OpenGL, which asks for at least -9.
    if (anguloX <= 0.1f) {
      filaHorizonteGL = -100;
    } else {
      TMatriz3Giro R(giroVista);
      // Far enough to stand for infinity: 1000 eye distances, and at least 10000, ahead of the
      // centre.
      double L = std::max(1000.0 * distanciaOjo, 10000.0);
      auto delante = [&](double distancia) {
        vector2D p = vector2D(centroVista.x, centroVista.y) + R * vector2D(0, distancia);
        return matriz * vector3D(p.x, p.y, 1);
      };
      vector3D h = delante(L);
      filaHorizonte = filaHorizonteGL = Trunc_Camara(h.y / h.z) + 10;
      puntoHorizonte = h;
      vector3D lejos = delante(modo3D == 1 ? L : (double)Trunc_Camara(planoLejano));
      filaLejana = Trunc_Camara(lejos.y / lejos.z);
      int alto = GetClientRect().Height();
      // Taken before the horizon row is held at 0, so the sky rows may be negative: horizon 200
      // and height 600 give 50 and -250.
      filaCielo1 = Trunc_Camara(filaHorizonte - 0.25 * alto);
      filaCielo2 = Trunc_Camara(filaHorizonte - 0.75 * alto);
      if (filaHorizonte < 0) filaHorizonte = 0;
    }
  }
  // Last, because it unprojects pixels with the finished matrices and reads filaHorizonte.
  Calcula_Params_EscalaVariable();
  return true;
}

// Fits the scale as a straight line over the screen rows, escalaA + escalaB x row, from
// measurements at the horizon and at the bottom.
void IDC_Varnoxis::Calcula_Params_EscalaVariable() {
  TRectIG r = GetClientRect();
  int cx = (r.left + r.right) / 2;
  if (modo3D != 0) {
    double fov = Config.vista3d.Fov_Perspective_Angle.GetValor();
    focal = (float)(-(r.bottom - r.top) / (2 * std::tan(fov * M_PI / 360)));
    focalInv = 1 / focal;
    focalInvInt = Trunc_Camara(focalInv * 65536.0);
  }
  int hr = modo3D != 0 ? filaHorizonte : 0;
  int yb = ((r.top + r.bottom) / 2) * 2;
  TPuntoCoord a, b, c, d;
  // If a pixel cannot be unprojected or a distance is nearly zero, both ends keep the view's scale
  // and the slope is 0.
  double sb = escala, sh = escala;
  if (cvar_inv(TPointIG(cx, yb), a) && cvar_inv(TPointIG(cx + 100, yb), b) && cvar_inv(TPointIG(cx, hr), c) &&
      cvar_inv(TPointIG(cx + 100, hr), d)) {
    // Ground metres, so the projection's own scale distortion is part of the scale.
    double db = Distancia(a, b, DIST_CIRCULO_MAXIMO), dh = Distancia(c, d, DIST_CIRCULO_MAXIMO);
    if (db > 1e-6 && dh > 1e-6) {
      sb = 100 / db;
      sh = 100 / dh;
    }
  }
  // With 0.1 at row 100 and 1.1 at row 600, the slope is 0.002 and escalaA is -0.1; row 600 then
  // gives -0.1 + 1.2 = 1.1.
  escalaB = r.bottom - hr >= 1 ? (float)((sb - sh) / (r.bottom - hr)) : 0;
  escalaA = (float)(sh - hr * escalaB);
  // Number of fraction bits in the integer copies. A gentle slope gets 24 to keep its precision;
  // 0.002 with 20 is stored as 2097.
  coefEscala = escalaB < 0.001f ? 24 : 20;
  escalaBInt = Trunc_Camara(std::ldexp((double)escalaB, coefEscala));
  escalaAInt = Trunc_Camara(std::ldexp((double)escalaA, coefEscala));
}

void IDC_Varnoxis::Set_Vista_3D(int modo, const TPuntoCoord& ojoC, const TPuntoCoord& centroC, float rumboV,
                                float tilt) {
  vector3D o, c;
  // Both points are projected before anything is changed, so a failure leaves the camera whole.
  if (!Proyeccion() || !Coord_a_Proy(ojoC, o) || !Coord_a_Proy(centroC, c)) return;
  modo3D = modo;
  anguloX = tilt;
  rumbo = rumboV;
  ojo = o;
  centroVista = c;
  distanciaOjo = (float)distancia(o, c);
  if (distanciaOjo > 0.1f) escala = DistOjo_to_Pixelsmetro(distanciaOjo);
  // Replaces the eye set above: ojoC only counts through its distance to the centre, while the
  // direction comes from rumboV and tilt.
  Calcula_Ojo();
  CalculaWH_Window();
  Calcula_Matrices_new_3D();
  Obten_Extension_Imagen();
  Actualiza_Scrolls();
  Invalidate(nullptr);
}

bool IDC_Varnoxis::Activa_Matrix4x4_OpenGL(float z) {
  IDCOpenGL* gl = OpenGL();
  if (!gl) return false;
  if (Matriz4x4Activa) {
    // The same depth offset needs nothing. A different one pops the old matrices first, so that
    // pushes and pops stay paired.
    if (z == desplProfundidad) return true;
    gl->Pop2Matrix();
    Matriz4x4Activa = false;
  }
  desplProfundidad = z;
  Matriz4x4Activa = true;
  TMatriz4 P = matriz4Perspectiva;
  // W is minus the eye-space z, so this shifts the depth after division by z at every distance.
  // Level 1 passes -0.03, which draws slightly nearer.
  P.m[2][2] -= z;
  if (OpenGLMirror()) {
    TMatriz4 espejo;
    espejo.m[1][1] = -1;
    P = espejo * P;
  }
  gl->Push2Matrix();
  gl->perspectiva = true;
  gl->fov = Config.vista3d.Fov_Perspective_Angle.GetValor();
  gl->planoCercano = planoCercano;
  gl->planoLejano = planoLejano;
  gl->SetMatrizOpenGL(matriz4Modelo, P, false, false);
  Usar4x4 = true;
  TFogOpenGL niebla;
  niebla.color = colorNiebla;
  niebla.inicio = planoLejano * 0.5;
  niebla.fin = planoLejano;
  gl->SetFog(Config.vista3d.Use_3D_Fog.GetValor() != 0 && filaHorizonteGL >= -9, niebla);
  const TRectIG c = IDC::GetClientRect();
  // Points projected by the program must match those OpenGL draws, so the depth offset is
  // included. With a mirrored target P already flips y, and the pixel matrix must not flip it
  // again.
  matriz4 = TMatriz411toPant(c, true, !OpenGLMirror()) * P * matriz4Modelo;
  matriz4.Inversa(matriz4Inv);
  SetOpenGLActivo(true);
  return true;
}

void IDC_Varnoxis::Desactiva_Matrix4x4_OpenGL() {
  IDCOpenGL* gl = OpenGL();
  if (!gl || !Matriz4x4Activa) return;
  gl->CancelClipRectXY();
  gl->Pop2Matrix();
  gl->Flush();
  Usar4x4 = false;
  if (modo_idc_opengl != 1) SetOpenGLActivo(false);
  if (modo_idc_opengl == 3) SwapOpenGL_To_Rasterizer();
  if (modo_idc_opengl == 1) {
    gl->SetMatrix_IdentityPant(false);
    gl->SetDepthTest(false);
  }
  Matriz4x4Activa = false;
}

void IDC_Varnoxis::Pinta_Horizonte_3Dm() {
  IDCOpenGL* gl = OpenGL();
  SetBrush(Config.colores.Color_Fondo_Mapa.GetColor());
  if (gl) gl->Pinta_Placa_Base_Fog(ojo, planoLejano, planoLejano * 0.5f, giroVista);
}

void IDC_Varnoxis::Empila_Transformacion(const TMatriz3& T, bool izquierda, bool compone, float factorZ) {
  IDCOpenGL* gl = OpenGL();
  if (!gl || !Usar4x4) {
    TInterfaceGraficoCVAR::Empila_Transformacion(T, izquierda, compone, factorZ);
    // Mode 2 also keeps a 4x4 stack, and Desempila_Transformacion undoes both under the same test.
    if (modo3D == 2) Empila_Transformacion4(T, izquierda, compone);
    return;
  }
  TMatriz4Exp2D T4(T);
  T4.m[2][2] = factorZ;
  gl->Push2MatrixMult(T4);
  pilaMatriz4.Empila(matriz4);
  // Multiplied on the right, T acts on the points before the view transform does.
  matriz4 = matriz4 * T4;
  matriz4.Inversa(matriz4Inv);
  pilaProfundidad.Empila(matriz4Profundidad);
  if (!compone)
    matriz4Profundidad = T4;
  else if (izquierda)
    matriz4Profundidad = T4 * matriz4Profundidad;
  else
    matriz4Profundidad = matriz4Profundidad * T4;
}

// Must take the same branch as the push it undoes, so neither Usar4x4 nor modo3D may change
// between the two.
void IDC_Varnoxis::Desempila_Transformacion() {
  IDCOpenGL* gl = OpenGL();
  if (!gl || !Usar4x4) {
    TInterfaceGraficoCVAR::Desempila_Transformacion();
    if (modo3D == 2) Desempila_Transformacion4();
    return;
  }
  if (pilaMatriz4.Numero() > 0) pilaMatriz4.Desempila(matriz4);
  matriz4.Inversa(matriz4Inv);
  gl->Pop2Matrix();
  if (pilaProfundidad.Numero() > 0) pilaProfundidad.Desempila(matriz4Profundidad);
}
