#pragma once
// 3D objects: small models of coloured, optionally textured primitives with matrix push and
// pop steps between them, read from ".3di" text files (and VRML), drawn through the OpenGL
// device context. The object is itself the ordered, owning list of its elements.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/texto/DGstring.h"

class TDibIG;
class TDibIGyMask;
class TFicheroQRB;
class TMonitorProc;
class TObjeto3D;
class TObjeto3Dmatrix;

// Thrown by the element readers; the readers of whole files catch it.
class TXErrorObjeto3D {
 public:
  const char* msg;
  explicit TXErrorObjeto3D(const char* m) : msg(m) {}
};

class TTextura3Di {
 public:
  TStringNomFitx nom_fitx;
  TDibIG* imagen = nullptr;  // owned until the texture is handed to OpenGL
  int parametro = -1;
  bool invertir_v = true;
  TTexturaIG textura_gl;

  TTextura3Di() = default;
  ~TTextura3Di();
  TTextura3Di(const TTextura3Di&) = delete;
  TTextura3Di& operator=(const TTextura3Di&) = delete;

  // Reads the image; its sides must be powers of two from 32 to 1024.
  bool Lee(const TStringNomFitx& nombre, DString& error);
  // Uploads the held image (once) and releases it.
  void CargaTextura(IDCOpenGL& dc);
  void CambiaBMP32alpha();
  int Size() const;
};

class TTexturas3Di {
 public:
  VectorP<TTextura3Di> lista{10, 10};
  int activa = -1;

  bool ActivaTexturaBMP(const char* nombre, const TStringNomFitx& nom_objeto, bool blended,
                        int parametro, bool invertir, DString& error);
  TTextura3Di* TextActivada();
  void Vacia() {
    lista.Vacia();
    activa = -1;
  }
};

class TDefine3Di {
 public:
  DString nombre, valor;
};

class TDefines3Di : public VectorP<TDefine3Di> {
 public:
  TDefines3Di() : VectorP<TDefine3Di>(10, 10) {}
  // True when the line was a "#define " and is used up; otherwise the substitutions are
  // applied to the line in place.
  bool TrataLinea(DString& linea);
  void Anyade(const char* nombre, const char* valor);
};

// ---- Elements ----

class TElementoObj3D {
 public:
  TObjeto3D* objeto;
  vector3D* puntos = nullptr;  // owned, new[]
  int num_puntos_alloc = 0;    // entries of puntos
  TColorIG color{0};
  int ancho_linea = 1;
  int linea = -1;
  TTextura3Di* textura = nullptr;  // shared with the object's list

  TElementoObj3D(TObjeto3D* o, int n);
  virtual ~TElementoObj3D();
  TElementoObj3D(const TElementoObj3D&) = delete;
  TElementoObj3D& operator=(const TElementoObj3D&) = delete;

  virtual void Pinta(IDCOpenGL& dc, bool seleccionado, int punto) = 0;
  virtual void Lee(DString& texto, DString& error) = 0;
  virtual bool Busca(IDCOpenGL& dc, const vector2D& p, int& punto);

  bool Busca_punts(IDCOpenGL& dc, const vector2D& p, int& punto, int n);
  void Pinta_Punt_Select(IDCOpenGL& dc, const vector3D& p);
  static void Lee_Punto(vector3D& p, const DString& texto);

 protected:
  // Replaces the point array by n points at (0, 0, 0).
  void Reserva_Puntos(int n);
};

class TElementoPolygon3D : public TElementoObj3D {
 public:
  int num_puntos;
  vector3D normal{0, 0, 1};
  vector2D* coords_textura = nullptr;  // owned, n entries, or null

  TElementoPolygon3D(TObjeto3D* o, int n);
  ~TElementoPolygon3D() override;
  void Pinta(IDCOpenGL& dc, bool seleccionado, int punto) override;
  void Lee(DString&, DString&) override {}
};

class TElementoPush : public TElementoObj3D {
 public:
  float matriz_gl[16];

  explicit TElementoPush(TObjeto3D* o);
  void Pinta(IDCOpenGL& dc, bool seleccionado, int punto) override;
  void SetPushMatrix(const TMatriz4& m);
};

class TElementoPushTurn : public TElementoPush {
 public:
  using TElementoPush::TElementoPush;
  void Lee(DString& texto, DString& error) override;
};

class TElementoPushScale : public TElementoPush {
 public:
  using TElementoPush::TElementoPush;
  void Lee(DString& texto, DString& error) override;
};

class TElementoPushTrans : public TElementoPush {
 public:
  using TElementoPush::TElementoPush;
  void Lee(DString& texto, DString& error) override;
};

class TElementoPop : public TElementoObj3D {
 public:
  explicit TElementoPop(TObjeto3D* o) : TElementoObj3D(o, 0) {}
  void Pinta(IDCOpenGL& dc, bool seleccionado, int punto) override;
  void Lee(DString& texto, DString& error) override;
};

class TElementoPolilinea : public TElementoObj3D {
 public:
  int num_puntos = 0;
  double longitud_total = 0;
  double* distancias = nullptr;  // owned, num_puntos entries, or null

  explicit TElementoPolilinea(TObjeto3D* o, int n = 0);
  ~TElementoPolilinea() override;
  TElementoPolilinea& operator=(const TElementoPolilinea& o);  // copies the points

  void Pinta(IDCOpenGL& dc, bool seleccionado, int punto) override;
  void Lee(DString& texto, DString& error) override;
  bool Busca(IDCOpenGL& dc, const vector2D& p, int& punto) override;

  bool LeeEscalar(const DString& texto, Vector<double>& valores, DString& error);
  void Calcula_Distancias();
  void Calcula_Normal(vector3D& normal) const;
  void Deforma(const vector3D& origen, const vector3D& desp, double factor);
  void Inserta_Interpolando(int primero, int k, Vector<double>& valores);
  void Set_Puntos(const vector3D* p, int n);
};

class TElementoTriang3D : public TElementoObj3D {
 public:
  vector3D normal{0, 0, 1};

  explicit TElementoTriang3D(TObjeto3D* o) : TElementoObj3D(o, 4) {}
  void Pinta(IDCOpenGL& dc, bool seleccionado, int punto) override;
  void Lee(DString& texto, DString& error) override;
  bool Busca(IDCOpenGL& dc, const vector2D& p, int& punto) override;
};

class TElementoCono3D : public TElementoObj3D {
 public:
  double radio0 = 0;
  double radio1 = 0;

  explicit TElementoCono3D(TObjeto3D* o) : TElementoObj3D(o, 2) {}
  void Pinta(IDCOpenGL& dc, bool seleccionado, int punto) override;
  void Lee(DString& texto, DString& error) override;
  bool Busca(IDCOpenGL& dc, const vector2D& p, int& punto) override;
};

class TElementoCylinder3D : public TElementoCono3D {
 public:
  using TElementoCono3D::TElementoCono3D;
  void Lee(DString& texto, DString& error) override;
};

class TElementoQuad3D : public TElementoObj3D {
 public:
  vector3D normal{0, 0, 1};

  explicit TElementoQuad3D(TObjeto3D* o) : TElementoObj3D(o, 5) {}
  void Pinta(IDCOpenGL& dc, bool seleccionado, int punto) override;
  void Lee(DString& texto, DString& error) override;
  bool Busca(IDCOpenGL& dc, const vector2D& p, int& punto) override;
};

class TElementoElipsoide3D : public TElementoObj3D {
 public:
  double radio_a = 0, radio_b = 0, radio_c = 0;
  vector3D eje_1{1, 0, 0};
  vector3D eje_2{0, 1, 0};

  explicit TElementoElipsoide3D(TObjeto3D* o) : TElementoObj3D(o, 1) {}
  void Pinta(IDCOpenGL& dc, bool seleccionado, int punto) override;
  void Lee(DString& texto, DString& error) override;
  bool Busca(IDCOpenGL& dc, const vector2D& p, int& punto) override;
};

class TElementoEsfera3D : public TElementoElipsoide3D {
 public:
  using TElementoElipsoide3D::TElementoElipsoide3D;
  void Lee(DString& texto, DString& error) override;
};

class TElementoPrisma3D : public TElementoObj3D {
 public:
  vector3D normales_caras[6];

  explicit TElementoPrisma3D(TObjeto3D* o);
  void Pinta(IDCOpenGL& dc, bool seleccionado, int punto) override;
  void Lee(DString& texto, DString& error) override;
  // Corners and face normals of the box of centre c and full sizes t.
  void Calcula_Caras(const vector3D& c, const vector3D& t);
};

class TElementoCubo3D : public TElementoPrisma3D {
 public:
  using TElementoPrisma3D::TElementoPrisma3D;
  void Lee(DString& texto, DString& error) override;
};

class TElementoLinea : public TElementoObj3D {
 public:
  explicit TElementoLinea(TObjeto3D* o) : TElementoObj3D(o, 2) {}
  void Pinta(IDCOpenGL& dc, bool seleccionado, int punto) override;
  void Lee(DString& texto, DString& error) override;
  bool Busca(IDCOpenGL& dc, const vector2D& p, int& punto) override;
};

class TElementoCircle : public TElementoObj3D {
 public:
  int segmentos = 16;
  vector3D centro{0, 0, 0};
  vector3D normal{0, 0, 1};
  double radio = 0;
  bool relleno = false;
  vector2D coords_textura[17];

  explicit TElementoCircle(TObjeto3D* o) : TElementoObj3D(o, 17) {}
  void Pinta(IDCOpenGL& dc, bool seleccionado, int punto) override;
  void Lee(DString& texto, DString& error) override;
};

class TElementoDisco : public TElementoCircle {
 public:
  explicit TElementoDisco(TObjeto3D* o) : TElementoCircle(o) { relleno = true; }
};

// One quadrilateral of a swept surface: four indices into the grid, in drawing order.
class TQuadExtr {
 public:
  int i[4] = {0, 0, 0, 0};
};

class TElementoQuads : public TElementoObj3D {
 public:
  VectorP<TQuadExtr> quads{50, 50};
  vector3D* normales = nullptr;        // owned, one per grid point
  vector2D* coords_textura = nullptr;  // owned, one per grid point, only when textured
  bool invertir_normales = false;
  int num_grid = 0;  // grid points (entries of puntos, normales and coords_textura)

  explicit TElementoQuads(TObjeto3D* o) : TElementoObj3D(o, 0) {}
  ~TElementoQuads() override;
  void Pinta(IDCOpenGL& dc, bool seleccionado, int punto) override;

  void Anyade_Puntos_AntiTrapecios(TElementoPolilinea& pol, Vector<double>& valores);
  void Crea_Quads(VectorP<TElementoPolilinea>& secciones, TElementoPolilinea& forma,
                  TElementoPolilinea& camino);
};

class TElementoXtrusion : public TElementoQuads {
 public:
  Vector<double> escalas{0, 20};
  TElementoPolilinea perfil;
  TElementoPolilinea camino;
  vector3D origen{0, 0, 0};

  explicit TElementoXtrusion(TObjeto3D* o);
  void Pinta(IDCOpenGL& dc, bool seleccionado, int punto) override;
  void Lee(DString& texto, DString& error) override;
};

class TElementoRevolution : public TElementoQuads {
 public:
  TElementoPolilinea perfil;
  vector3D eje_a{0, 0, 0};
  vector3D eje_b{0, 0, 0};

  explicit TElementoRevolution(TObjeto3D* o);
  void Pinta(IDCOpenGL& dc, bool seleccionado, int punto) override;
  void Lee(DString& texto, DString& error) override;
};

// ---- The object ----

class TObjeto3D : public VectorP<TElementoObj3D> {
 public:
  vector3D centro{0, 0, 0};
  double escala = 1.0;
  bool orientacion_x = false;
  bool orientacion_z = false;
  bool render = true;
  vector2D entrada_wgs84{0, 0};
  vector3D traslacion_wrl{0, 0, 0};
  TObjeto3Dmatrix* matriz = nullptr;  // owned
  TStringNomFitx nom_fitx;
  int linea_sel = -1;
  int punto_sel = -1;
  int pushes = 0;
  TListaIG* lista_gl = nullptr;  // owned
  TDefines3Di* defines;          // owned
  TTexturas3Di* texturas;        // owned
  TDibIGyMask* icono2d = nullptr;  // owned
  bool con_transparencia = false;
  // Grid points of the swept surfaces read so far: files are outside input, and a few
  // lines of text must not make a surface of millions of points.
  int puntos_barridos = 0;
  static const int MaxPuntosBarridos = 1000000;

  TObjeto3D();
  ~TObjeto3D() override;
  TObjeto3D(const TObjeto3D&) = delete;
  TObjeto3D& operator=(const TObjeto3D&) = delete;

  // By extension: "3di", "wrl", "kml"; then the companion icon matrix when there is one.
  bool Lee(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
  bool Lee_3DI(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
  bool Lee_3DI(TFicheroQRB& f, TFicheroQRB* eco, DString& error, TMonitorProc* monitor);
  bool Lee_WRL(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
  bool Lee_KML(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);

  void Lee_Color(TColorIG& c, const DString& texto);
  bool Activa_Textura(const DString& valor, DString& error);

  // The flat picture (the file name with ".bmp" appended); null when it cannot be read.
  virtual TDibIGyMask* GetIcon2D();
  void IncreInfoEstado(TEstadoTexturas& e) const;
  bool TieneTransparencias() const { return con_transparencia; }

  // Drawing at a place of the 3D view: heading, scale factor, pitch, vertical factor, roll.
  void Pinta(const vector3D& pos, IDCOpenGL& dc, float rumbo, float escala_f, float pitch,
             float vertical, float roll);
  void Pinta_Elementos(IDCOpenGL& dc);
  void Busca(IDCOpenGL& dc, const vector2D& p, int& linea, int& punto);

  // Empties elements, textures, defines and the display list before a new reading.
  void Vacia_Para_Leer();
  void Libera_Lista_GL();
};

// Gives the moving map's mobiles their 3D models through its hook.
void Enlaza_Modelo_Movil();
