#pragma once
// The world-to-screen transform of a drawing context and the contexts that draw in world units.
// World points are the view projection's metres (or a graph's own units); pixels grow down.
// Three modes: 0 a flat affine view, 1 a perspective of the ground plane drawn in software,
// 2 the OpenGL 3D view (its 4x4 matrices carry points with height). Conversions that meet a
// point behind the eye answer false and still write a result, which callers drop.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/geometria/vectores.h"

// The clocks a view reads: the tick count in milliseconds and UTC in seconds since 1970.
// Tests put in clocks of their own.
struct TRelojesVista {
  double (*ticks)();
  double (*utc)();

  TRelojesVista();
};

// Saved transforms; popping an empty stack throws TXErrorVectoresDG code 7.
class TPilaMatrices : public Vector<TMatriz3> {
 public:
  TPilaMatrices() : Vector<TMatriz3>(5, 5) {}
  void Empila(const TMatriz3& m) { Anyade(m); }
  void Desempila(TMatriz3& m);
};

class TPilaMatrices4 : public Vector<TMatriz4> {
 public:
  TPilaMatrices4() : Vector<TMatriz4>(5, 5) {}
  void Empila(const TMatriz4& m) { Anyade(m); }
  void Desempila(TMatriz4& m);
};

// A saved view: the two 3x3 matrices. Polymorphic so that the map view recognises its own
// richer record.
class TVistaIDC {
 public:
  TMatriz3 matriz;
  TMatriz3 matrizInv;

  virtual ~TVistaIDC() = default;
  virtual void para_ser_polimorfica() {}
};

class TInterfaceGraficoCVAR {
 public:
  int32_t modo3D = 0;
  // World (x, y, z, 1) to screen (X, Y, Z, W) in mode 2; the pixel is (X / W, Y / W).
  TMatriz4 matriz4;
  TMatriz4 matriz4Inv;
  TMatriz4 matriz4ProyModelo;  // perspective x model-view, before the viewport
  TMatriz4 matriz4Modelo;      // world to eye space
  // The model-view kept apart so that pushed transformations reach it too; its third row is
  // a point's eye-space depth.
  TMatriz4 matriz4Profundidad;
  TMatriz4 matriz4Perspectiva;
  // The map view's OpenGL matrices are in force: inverses go through matriz4Inv and the ground.
  bool Usar4x4 = false;
  TPilaMatrices4 pilaMatriz4, pilaProfundidad;
  // Advanced by 3D painting while it draws a frame, and the tick the frame started.
  int32_t contadorPintado = 0;
  int32_t tickInicioPintado = 0;
  TMatriz3 matrizLibre;
  TMatriz3 matriz;     // world (x, y) to screen
  TMatriz3 matrizInv;  // screen to world
  float matrizF[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // Fixed-point copies for bulk conversion of integer points (CalculaMatrixInts).
  int32_t matrizInt[9] = {0};
  int32_t matriz4Int[16] = {0};
  int32_t desplInt = 0;
  int32_t despl4Int = 0;
  bool Matriz4IntValida = false;
  int32_t matrizIntValida = 0;
  // Raster maps in 3D convert their points through matriz4 while the OpenGL matrices are on.
  bool Raster3D = false;
  // 256 x the depth row of matriz4Profundidad.
  int32_t profundidadInt[4] = {0};
  bool IntsCalculados = false;
  // Set by map-set painting, read by fast vector maps.
  int32_t etapaPintado = 0;
  int32_t flagsPintado = 1;
  // Rows a quarter and three quarters of the view's height above the horizon.
  int32_t filaCielo1 = -1, filaCielo2 = -1;
  TPilaMatrices pilaMatriz, pilaMatrizInv;
  // The first row below the horizon of a perspective view; 0 in 2D.
  int32_t filaHorizonte = 0;
  TRelojesVista relojes;

  TInterfaceGraficoCVAR() = default;
  virtual ~TInterfaceGraficoCVAR() = default;
  TInterfaceGraficoCVAR(const TInterfaceGraficoCVAR&) = delete;
  TInterfaceGraficoCVAR& operator=(const TInterfaceGraficoCVAR&) = delete;

  // ---- Forward: world to screen ----
  virtual bool cvar_matrix(const vector2Df& v, TPointIG& p);
  // Always true.
  virtual bool cvar_matrix(const vector2Df& v, vector2D& p);
  virtual bool cvar_matrix(const vector2D& v, TPointIG& p);
  virtual bool cvar_matrix(const vector2D& v, vector2D& p);
  virtual bool cvar_matrix(const vector3D& v, TPointIG& p);
  virtual bool cvar_matrix(const vector3D& v, vector2D& p);
  // Integer points of magnitude up to 4080 through the fixed-point copy; in perspective only
  // points from 4 up to bound take it, the others the floating path.
  virtual bool cvar_matrixInt(const TPointIG& p, TPointIG& q, int cota);
  // With a height, through the 4x4 copy in mode 2.
  bool cvar_matrixInt4(const TPointIG& p, int z, TPointIG& q, int cota);
  // The homogeneous screen point (X, Y, W) without division.
  bool cvarw_matrix(const vector3D& v, vector3D& w);

  // ---- Inverse: screen to world ----
  virtual bool cvar_inv_matrix(const TPointIG& p, vector2D& v);
  virtual bool cvar_inv_matrix(const TPointIG& p, vector3D& v);
  virtual bool cvar_inv_matrix(const vector2D& p, vector2D& v);
  virtual bool cvar_inv_matrix(const vector3D& p, vector3D& v);
  virtual void cvar2_inv(const TPointIG&, vector2D&) {}

  // ---- Scale: pixels per world unit ----
  virtual float Escala() = 0;
  virtual float EscalaPuntY(int fila) { return Escala(); }
  virtual int EscalaPuntY16(int fila);
  virtual int64_t EscalaPuntY16_64(int fila);
  // Fraction bits of EscalaPuntY16.
  virtual int GetCoefPuntY16() { return 16; }
  virtual float EscalaPunt3Di(int x, int y, int z, int fila) { return Escala(); }
  // Metres per pixel at a 3D point in fixed point; the shift answers its fraction bits.
  virtual int EscalaPunt3Dii_mpix(int x, int y, int z, int fila, int& shift);

  // ---- Temporary transformations: push one, draw, pop it ----
  virtual void Empila_Transformacion_Ref_angulo(const vector2D& origen, double angulo) {}
  // matriz becomes T x matriz (compone and izquierda), matriz x T (compone) or T. The
  // integer copies are not recomputed.
  virtual void Empila_Transformacion(const TMatriz3& T, bool izquierda, bool compone, float factor);
  virtual void Desempila_Transformacion();
  virtual void Restaura_Vista(TVistaIDC& v);
  virtual void Guarda_Vista(TVistaIDC& v);
  // The view heading in radians.
  virtual float Rumbo() { return 0; }
  virtual bool IsPanning() { return false; }
  // The same on matriz4 and the depth matrix, with T acting on x, y and the translation.
  virtual void Empila_Transformacion4(const TMatriz3& T, bool izquierda, bool compone);
  // Nothing on an empty stack.
  virtual void Desempila_Transformacion4();

  // The fixed-point copies of the matrices; manyPoints accepts one bit less of precision.
  void CalculaMatrixInts(bool muchosPuntos);
  void ResetCountsTimers();

 protected:
  bool Proyectivo() const { return modo3D != 0; }
};

class IDCvar : public IDC, public TInterfaceGraficoCVAR {
 public:
  IDCvar() = default;
  ~IDCvar() override { Cerrar(); }

  virtual bool Activa_Matrix4x4_OpenGL(float desplProfundidad) { return false; }
  virtual void Desactiva_Matrix4x4_OpenGL() {}
  virtual void Set_Z_Level_OpenGL(int, int nivel) {}

  // a and b are homogeneous screen points as cvarw_matrix gives them. An end behind the eye
  // is moved onto the bottom row along the line from the visible end; false when neither
  // end is in front.
  bool ClipLineW(const vector3D& a, const vector3D& b, TPointIG& pa, TPointIG& pb);
  // Replaces every hidden point (visibles[i] 0) so that the outline ends on row yLimite; a
  // polygon may grow by one point when puedeInsertar (room for it is the caller's).
  void ClipPerspectiveYDownW(int& n, int yLimite, bool cerrado, TPointIG* puntos, char* visibles,
                             bool puedeInsertar);
  // The same on the scratch buffers of the context.
  void BuffersClipPerspectiveYDownW(int& n, int yLimite, bool cerrado);
  // Widths in world units following the perspective scale, at least anchoMin pixels.
  void PolylineGvar(const TPointIG* puntos, int n, float ancho, int anchoMin);
};

// Drawing in world units: each point goes through cvar, which a subclass supplies.
class IDCvector2D : public IDCvar {
 public:
  virtual bool cvar(const vector2D& v, TPointIG& p) = 0;
  virtual bool cvar(const vector2D& v, vector2D& p) = 0;
  virtual bool cvar_inv(const TPointIG& p, vector2D& v) = 0;

  void LineD(const vector2D& a, const vector2D& b);
  void LineD(double x1, double y1, double x2, double y2) { LineD(vector2D(x1, y1), vector2D(x2, y2)); }
  void MoveToD(double x, double y);
  void LineToD(double x, double y);
  void SetPixelD(double x, double y, TColorIG color);
  void RectangleD(const TRectIGd& r);
  void CircleD(const vector2D& c, double radio);
  void CircleSolidD(const vector2D& c, double radio);
  void PolylineD(const vector2D* puntos, int n, const TColorIG* colores, int ancho);
  void PolygonD(const vector2D* puntos, int n);

 private:
  TPointIG* Convierte(const vector2D* puntos, int n);
};

// World units through the transform's 3x3 matrix.
class IDCmatrix : public IDCvector2D {
 public:
  bool cvar(const vector2D& v, TPointIG& p) override { return cvar_matrix(v, p); }
  bool cvar(const vector2D& v, vector2D& p) override { return cvar_matrix(v, p); }
  bool cvar_inv(const TPointIG& p, vector2D& v) override { return cvar_inv_matrix(p, v); }
  virtual bool cvar_inv(const vector2D& p, vector2D& v) { return cvar_inv_matrix(p, v); }
  // The pixel distance of the world points (0, 0) and (0, 10000), over 10000.
  float Escala() override;
  // What follows is drawn in a frame moved to origen and turned by angulo.
  void Empila_Transformacion_Ref_angulo(const vector2D& origen, double angulo) override;

  // matrizInv is left as it was.
  void SetMatrizTransf3(const TMatriz3& m) { matriz = m; }
  // Fits a world rectangle (y up) into the context, (left, top) on pixel (0, 0).
  void SetWindow(const TRectIGd& r);
};
