#pragma once
// The OpenGL back end of the device context. It keeps no drawing list: every operation issues
// OpenGL 1.x immediate-mode or client-array calls at once, on the painting thread, in the
// context the toolkit canvas made current. The map view and the 3D drawing code also call it
// straight for matrices, depth, fog, lights, textures and solid shapes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/dibujo/vector3Dex.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/texto/DGstring.h"

class TDibIG;
class GLFont8;
struct TAdvStetchDIBitsData;

struct vector3Df {
  float x = 0, y = 0, z = 0;
  vector3Df() = default;
  vector3Df(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

// ---- Hooks the upper layers fill at start-up ----

// The light model that shades vertex colours on the CPU; the viewer supplies it.
class TModeloLuz {
 public:
  virtual ~TModeloLuz() = default;
  virtual TColorIG Modifica_Color_Luz(TColorIG c, const vector3D& normal, bool dosCaras) = 0;
  virtual vector3D Direccion() const = 0;
  virtual void SetDireccion(const vector3D& d) = 0;
};
// Until a maker is bound the back end shades nothing (colours stay as given).
void Enlaza_Modelo_Luz(TModeloLuz* (*fabrica)());
// The numbered warnings of the program (code, text, level).
void Enlaza_Aviso_OpenGL(void (*aviso)(int codigo, const char* texto, int nivel));
// The "3D"/"Usar_Texturas_24" setting; on while unbound.
void Enlaza_Usar_Texturas_24(bool (*leer)());

// ---- Textures ----

struct TEstadoTexturas {
  int count = 0;
  int resident = 0;
  double bytes = 0;
};

struct TColorF {
  float r = 0, g = 0, b = 0;
  TColorF() = default;
  TColorF(TColorIG c) { *this = c; }
  TColorF& operator=(TColorIG c) {
    r = c.Rojo() / 255.0f;
    g = c.Verde() / 255.0f;
    b = c.Azul() / 255.0f;
    return *this;
  }
};

// A texture with its placement over an image or map plane.
class TTexturaIG {
 public:
  int dimensiones = 0;  // 2 a 2D texture, else 1D
  int width = 0, height = 0;
  int clave = 0;  // > 0 while it holds an image; -1 after emptying
  int origenX = 0, origenY = 0;
  double scale = 1.0;
  bool clamp = true;
  bool blended = false;
  int bits = 0;
  bool mipmapped = false;
  bool flipV = true;
  bool flipBitmap = true;
  unsigned nombre = 0;
  int claveSubida = -1;

  TTexturaIG() = default;
  ~TTexturaIG() { Vacia(); }
  TTexturaIG(const TTexturaIG&) = delete;
  TTexturaIG& operator=(const TTexturaIG&) = delete;

  void CreaID2();
  void Vacia();
  bool cvar(const vector2D& p, double& s, double& t) const;
  bool cvar(const vector2D& p, vector2D& out) const;
  bool EsResidente() const;
  void Obten_Rect_Extremos(vector2D esquinas[4]) const;
  void IncreInfoEstado(TEstadoTexturas& e) const;
  int64_t Memoria_Usada() const;
  // The OpenGL error after the upload (0 success), 1234 when an exception escaped.
  int CreateOpenGL(TDibIG& bmp, int bits, int mipmaps);
};

// Texture names waiting for deletion on the painting thread.
class TTexturasCondenadas {
 public:
  ~TTexturasCondenadas();
  void CondenaTextura(unsigned nombre);
  void Borra_Texturas_Condenadas();
  // Forgets the queued names without deleting them.
  void Vacia();
  int Numero();

 private:
  struct Impl;
  Impl* impl();
  Impl* p = nullptr;
};
extern TTexturasCondenadas* TexturasCondenadas;
void QrbOpenGL_DeleteTexture_Condena(uint32_t nombre);

bool Es2n2n(const TRectIG& r, int n);
bool Es2n2m(const TRectIG& r, int n);

// ---- Lights, fog and display lists ----

class TLuzOpenGL {
 public:
  int parametro = 0;
  int objetivo = 0;
  float valores[4] = {0, 0, 0, 0};
  TLuzOpenGL() = default;
  TLuzOpenGL(int p, int o, const float v[4]);
};

class TLucesOpenGL : public Vector<TLuzOpenGL> {
 public:
  TLucesOpenGL();
  void Anyade(int parametro, int objetivo, double a, double b, double c, double d);
};

class TFogOpenGL {
 public:
  int modo = 2;  // 0 GL_EXP, 1 GL_EXP2, 2 GL_LINEAR
  TColorIG color = TColoresIG::Gray;
  double densidad = 0.35;
  double inicio = 1.0;
  double fin = 5.0;
};

class TListaIG {
 public:
  unsigned nombre = (unsigned)-1;
  TListaIG() = default;
  ~TListaIG();
  TListaIG(const TListaIG&) = delete;
  TListaIG& operator=(const TListaIG&) = delete;
  void CreaID2();
};

// A vertex buffer of the context it was made in; one of another context (or none) is made
// again on upload. Dropped names are freed at the next paint of their context.
class TBufferGL {
 public:
  unsigned nombre = 0;
  unsigned contexto = 0;
  TBufferGL() = default;
  ~TBufferGL();
  TBufferGL(const TBufferGL&) = delete;
  TBufferGL& operator=(const TBufferGL&) = delete;
  void Libera();
};

// ---- 3D primitives ----

class TPolilinea3DEx : public Vector<vector3Dex> {
 public:
  TPolilinea3DEx() : Vector<vector3Dex>(10, 10) {}
  bool Interpola(int i, double m, vector3Dex& out) const;
};

struct TCalidadQuadText {
  double area = 1.0;
  double otro = 1.0;
};

// Splits a flat polygon of n (x, y) pairs into triangles of vertex indices. Outlines of
// either orientation are accepted; what ear clipping cannot finish (self-crossing outlines)
// goes to the GLU tessellator. True when the polygon needed more than one fan.
// Vertex i is (xyz[i * paso], xyz[i * paso + 1]). Points made where an outline crosses itself
// get the indices n, n + 1, ... and their x, y go to extra.
bool Triangula_Concavo(const int16_t* xyz, int n, int paso, std::vector<int>& triangulos);
bool Triangula_Concavo(const int16_t* xyz, int n, int paso, std::vector<int>& triangulos, std::vector<double>* extra);
// The GLU tessellator alone (odd winding), with the same indices.
void Triangula_GLU(const int16_t* xyz, int n, int paso, std::vector<int>& triangulos, std::vector<double>* extra);

class IDCOpenGL {
 public:
  TRectIG rect;
  TModeloLuz* luz = nullptr;  // owned; null until a light model is bound
  bool perspectiva = false;
  int bitsColor = 0;
  double fov = 60.0;
  double planoCercano = 0.01;
  double planoLejano = 1000.0;
  double factorTamanyo = 100.0;
  int hdc = 0;
  void* ventana = nullptr;
  void* ventana2 = nullptr;
  unsigned idgl = 0;
  TMatriz4 matrizModelo;
  int baseListasTexto = -1;
  int texturaActiva = -1;
  GLFont8* fuente = nullptr;
  TColorIG colorTexto{0};
  bool pintarTextos = true;  // false: Pinta_Texto_3D draws nothing (picking and hidden passes)
  TTexturaIG fondo;

  static unsigned auto_idgl;
  static int maxima_textura_ok;
  static void Incrementa_idgl() { auto_idgl++; }
  static void DeleteGlobals();

  IDCOpenGL();
  virtual ~IDCOpenGL();
  IDCOpenGL(const IDCOpenGL&) = delete;
  IDCOpenGL& operator=(const IDCOpenGL&) = delete;

  // ---- Attachment ----
  bool SetWindow(void* ventana, int, TColorIG, const TRectIG& r, int, DString& error, const char* opciones);
  // Off-screen surfaces are not supported.
  bool SetDC(int, int, TColorIG, const TRectIG&, int, DString& error, int, int, const char*) { return false; }
  bool Iniciado() const { return ventana != nullptr; }
  void Cambia_Tamanyo(int w, int h);
  void SetViewport(const TRectIG& r);
  void IniPaint();
  void FinPaint() { texturaActiva = -1; }
  void Flush();
  void Cerrar();
  void Cierra_OpenGL();
  void MakeCurrent() {}
  void Detach() {}
  void WinResize() {}
  void Cierra_Fuente() {}
  // The picture cannot be read back into a bitmap.
  bool Exporta_Dib(TDibIG&) { return false; }
  void Exporta_hBitmap(void*) {}
  void Exporta_hBitmap(void*, const TRectIG&) {}

  // ---- State switches ----
  void SetDepthTest(bool on);
  void SetDepthFuncEqual(bool on);
  void ResetZBuffer();
  void SetBlend(bool on);
  void SetAntiAlias(bool on);
  void CullFace(int modo);
  void glShadeModel_Smooth(bool on);
  void ColorMask(bool r, bool g, bool b, bool a);
  void LineWidth(float w);
  void SetColor(TColorIG c);
  void SetColor3(float r, float g, float b);
  void SetClearColor(TColorIG c);
  void SetNormal(const vector3D& n);
  void Init_Colors();

  // ---- Clipping ----
  void SetClipRectXY(const TRectIGd& r);
  void CancelClipRectXY();
  void SetClipDoble(int);

  // ---- Matrices ----
  void Push2Matrix();
  void Pop2Matrix();
  void Push2Matrix_Identity1();
  void Push2MatrixMult(const TMatriz4& m);
  // The model-view alone, for transforms nested deep (the projection stack may hold only 2).
  void PushMatrixModeloMult(const TMatriz4& m);
  void PopMatrixModelo();
  void SetMatrix_IdentityPant(bool glu);
  void Push2Matrix_IdentityPant(bool glu);
  void SetMatrizOpenGL(const TMatriz4& modelo, const TMatriz4& proyeccion, bool multiplica, bool persp);
  void GetMatrizOpenGL(TMatriz4& modelo, TMatriz4& proyeccion);

  // ---- Projection of points ----
  void cvar_a2D(const vector3D& p, vector3D& out, bool& visible, bool viewport);
  void cvar_a2D(const vector3D& p, vector2D& out, bool& visible, bool viewport);
  bool cvar_inv(const vector3D& w, vector3D& out, bool viewport);

  // ---- Plain drawing ----
  void SetPixel(int x, int y, TColorIG c);
  void SetPixelA(int x, int y, TColorIG c, int alpha);
  void DrawElementsDir(int n, int modo);
  void DrawElements_sh(const int16_t* v, int n, int modo);
  void DrawElements_f(const float* v, int n, int modo);
  void DrawElementsV_c(const void* v, int tipoV, const uint8_t* colores, int n, int modo);
  void DrawElementsV_t(const void* v, int tipoV, const void* tex, int tipoT, int n, int modo);
  void DrawElementsV_t_c(const void* v, int tipoV, const void* tex, int tipoT, const uint8_t* colores, int n,
                         int modo);
  void InitDrawElementsV_ptr(const void* v, int tipoV, const void* tex, int tipoT, const uint8_t* colores);
  // Vertex buffers: uploaded once per change, drawn by index runs (client-side indices).
  bool Buffer_Valido(const TBufferGL& b) const { return b.nombre != 0 && b.contexto == idgl; }
  bool Sube_Buffer(TBufferGL& b, const void* datos, size_t bytes);
  // Float x, y, z vertices from the buffer vb (else from v), RGBA bytes from cb (else from c,
  // none when both are null); run k draws the cuentas[k] indices from indices + inicios[k].
  void DrawBuffer_Indices(const TBufferGL& vb, const float* v, const TBufferGL* cb, const uint8_t* c,
                          const uint32_t* indices, const int* inicios, const int* cuentas, int runs, int modo);
  // The model-view-projection product (column-major, as OpenGL holds it) and the viewport.
  void Matriz_Pantalla(double mvp[16], int viewport[4]);
  void Quad_sh(const int16_t* v);
  void Quadf(const float* v);
  void Line(const vector3D& a, const vector3D& b);
  void Polyline(const vector3D* p, int n);
  void Polygon(const vector3D* p, int n, const TColorIG* colores, int modo);
  void Rectangle(const vector3D& a, const vector3D& b, const vector3D& c, const vector3D& d);
  void PolylineStart();
  void PolylineEnd();
  void glVertex3f(const vector3Df& v);
  void glVertex3d(const vector3D& v);
  void AddVertex(const vector3D& v);
  // Several outlines filled together; holes by the odd winding rule (GLU tessellator).
  void PolyPolygon(const TPointIG* pts, const int* cuentas, int k);

  // ---- Text ----
  void Create_glFont();
  void SetTextAlign(int flags);
  TSizeIG GetTextExtent(const char* texto, int longitud);
  void Pinta_Texto_3D(const vector3D& p, const char* texto, bool raster);

  // ---- Textures ----
  bool BindTexture(TDibIG& bmp, bool liberaPixels, bool usaAlpha);
  bool Convert_Texture_GL(TDibIG& bmp, bool liberaPixels, bool usaAlpha);
  static bool Convert_Texture_GL_S(TDibIG& bmp, bool liberaPixels, bool usaAlpha);
  void UnBindTexture();
  void Enable_Textura(TTexturaIG& t);
  void Disable_Textura(TTexturaIG& t);
  bool CreaTextura(TDibIG& bmp, const TRectIG& r, TTexturaIG& t, int bits, DString& error, int);
  int Maximo_Tamanyo_Textura();
  void SetMatrixTextureInts(int w, int h);
  bool SetMatrixTextureCyCx(int niveles, int divisor, int cy, int cx);
  void PushMatrixTexture();
  void PopMatrixTexture();
  bool StretchDIBits(const TRectIG& dst, const TRectIG& src, TDibIG& bmp, const TColorIG* color);
  bool StretchDIBits_Adv(const TRectIG& dst, const TRectIG& src, TDibIG& bmp, TAdvStetchDIBitsData* o);
  void SetBitmapFondo(TTexturaIG& t);
  void Quad_Textura(int n, const vector3D* v, const vector3D*, const vector2D* pts, TTexturaIG& t, int modo,
                    const TColorIG* colores, bool porVertice, TCalidadQuadText* calidad);
  void Quad_Textura_Fst(const vector3D* v, const vector2D* pts, TTexturaIG& t, int modo, const TColorF* colores);
  void Quad_Strip_Textura_Fst(int n, const vector3D* v, const vector2D* pts, TTexturaIG* t, int modo,
                              const TColorF* colores);
  void Triangulo_Textura(const vector3D* v, const vector2D* pts, TTexturaIG& t, TColorIG color, double);
  int Rectangle_Textura(const vector3D& a, const vector3D& b, const vector3D& c, const vector3D& d, TTexturaIG& t);
  void Polygon_Textura(const vector3D* v, const vector2D* pts, int n, TTexturaIG& t, bool mapea);

  // ---- Lights, fog, display lists ----
  void Situa_Luz(const TLucesOpenGL& luces);
  void Situa_Luz_En(const vector3D& p);
  void Cancela_Luces();
  TColorIG Modifica_Color_Luz(TColorIG c, const vector3D& normal, bool dosCaras);
  void SetFog(bool on, const TFogOpenGL& f);
  void Pinta_Placa_Base_Fog(const vector3D& centro, float a, float b, float angulo);
  void StartRecLista(TListaIG& l, bool ejecuta);
  void EndRecLista(TListaIG& l);
  void PlayLista(TListaIG& l);

  // ---- 3D primitives ----
  void Circle(const vector3D& c, const vector3D&, double r, int n);
  void SemiDisco(const vector3D& c, const vector3D&, double r1, double r2, TColorIG c1, TColorIG c2, int n);
  void Esfera(const vector3D& c, double r, TColorIG color, int modo, int n);
  void Esfera3(const vector3D& c, const vector3D&, double rx, const vector3D&, double ry, double rz, TColorIG color,
               int modo, TTexturaIG* t, bool iluminada, int n, const TRectIGd* rango);
  void Cilindro(const vector3D& base, const vector3D& tope, double r0, double r1, TColorIG color, int modo,
                TTexturaIG* t);
  void PintaEjes(const vector3D& o, double x);
  void PintaSenyal3D(const vector3D& p, double escala, double rumbo, double inclinacion, double factorZ, TDibIG& bmp,
                     int flags);
  void PolylineEx(const TPolilinea3DEx& linea, double desde, double hasta);
  bool DrawElements_sh_concavos(const int16_t* v, int n, const void* tex, int tipoT);
  // Triangles of 16-bit vertices by 16-bit indices (three per triangle), textured when tex.
  void DrawElements_sh_indices(const int16_t* v, const void* tex, int tipoT, const uint16_t* indices, int num);

  // Counts of what the last operations did, read by the tests and the statistics.
  static int excepcionesTexto;
  static int excepcionesVertices;
};
