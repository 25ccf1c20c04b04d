#pragma once
// The device context of a map window. The viewer draws everything through it and changes the
// view only through its operations. It holds the camera: the point looked at (centroVista),
// the pixel where that point is drawn, the scale in pixels per metre, the heading, the 3D tilt
// and rotation, the eye distance, the zoom limits, the panning state and the pause of the
// moving map after the user moves the view. A 2D view is the 3D camera looking straight down,
// reduced to an affine transform: a point (dx, dy) metres from centroVista is drawn at
// pixelCentro + escala x (u, -v), (u, v) being (dx, dy) turned by -giroVista.
#include <cstdint>

#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vista/IDC_coord.h"

// Normalised device coordinates (-1 .. 1) to the pixels of r, y down with flipY; scaleZ
// scales z like x.
class TMatriz411toPant : public TMatriz4 {
 public:
  TMatriz411toPant(const TRectIG& r, bool escalaZ, bool volteaY);
};

class TMatriz311toPant : public TMatriz3 {
 public:
  TMatriz311toPant(const TRectIG& r, bool volteaY);
};

// A 2D transform acting on x, y and the homogeneous coordinate; z unchanged.
class TMatriz4Exp2D : public TMatriz4 {
 public:
  explicit TMatriz4Exp2D(const TMatriz3& T) { Lee_SubMatrix3(T, 0, 0); }
};

// A saved view: the whole camera with the zoom-and-scroll state.
class TVistaIDCgps : public TVistaIDC {
 public:
  TRectCoord rectExtension;
  double escala = 0, distanciaOjo = 0, rumbo = 0, giroVista = 0, anguloMapa = 0;
  int32_t modo3D = 0;
  float anguloX = 0;
  vector3D centroVista{-1, -1, -1};
  TProyeccion proyeccion;
  TRectIG extension;
  vector2D topleft{-1, -1};
  vector2D vectorVista{-1, -1};
  vector2D centro{-1, -1};
  TRectIG viewport;
  TRectIG rectSeleccion;
};

class IDC_Varnoxis : public IDCcoord, public TZoomScrolls {
 public:
  // Why the moving map must not recentre the view for now: 1 and 2 after a pan, 2 after a
  // pinch, 8 after a rotation. The viewer clears it when it recentres.
  int32_t motivosPausa = 0;
  TTempsUTC finPausa;  // until when the moving map leaves the view alone

  // Animated positioning.
  bool AnimPixel = false;
  int32_t tickInicioAnim = 0;
  int32_t tickUltimoAnim = 0;
  vector2D velocidadAnim{-1, -1};  // pixels per ms
  vector2D pixelAnim{-1, -1};
  vector2D pixelDestinoAnim{-1, -1};
  TPointIG destinoAnim;
  int32_t animEscala = 0;  // 1 growing, -1 shrinking
  float escalaDestino = 0;
  float escalaAnim = 0;
  int32_t tickEscalaAnim = 0;

  float escala = 1.0f;  // pixels per metre at centroVista
  float distanciaOjoMin = 10.0f;
  float rumbo = 0;      // view heading, radians
  float giroVista = 0;  // rumbo - anguloMapa, the rotation applied
  bool LimiteZoomOut = false;
  bool LimiteZoomIn = false;
  bool Panning = false;
  // The primary map's image against its projection.
  float anguloMapa = 0;
  float anguloX = 0;  // 3D tilt, 0 (straight down) to 1.39
  float anguloZ = 0;  // turn about the viewing axis, mode 2 only
  vector2D vectorVista{0, 0};
  // The view changed: the viewer's cached base image must be drawn again.
  bool RepintarBase = true;
  // Scale changes held between the configured limits (off for the overview miniature).
  bool LimitarZoom = true;
  TRectCoord rectExtension;  // the extent of the scrollable image
  bool RectFijo = false;
  TRectIG rectFijo;  // the client rectangle while RectFijo
  double escalaComunicada = 1.0;
  bool Matriz4x4Activa = false;
  double factorW = 1.0;
  int32_t filaHorizonteGL = 0;
  vector3D puntoHorizonte{-1, -1, -1};
  float desplProfundidad = 0;
  // What the last fit showed, and the camera it left, while it may be fitted again.
  struct TAjusteRect {
    bool vigente = false;
    TRectCoord rect;
    bool margen = false;
    float escala = 0, rumbo = 0;
    vector3D centro{0, 0, 0};
    vector2D topleft{0, 0};
  } ajusteRect;
  TMatriz3 matrizEspejo;
  TPointIG pixelCentro;
  // Where the centre sits against the middle of the client area, in pixels (the viewer's
  // margins set it).
  TPointIG desplazCentro{0, 0};
  // ---- calib (begin)
  // The view shows a picture being calibrated in its own pixels, without a projection yet.
  bool ImagenBitmap = false;
  // ---- (end)

  IDC_Varnoxis();
  ~IDC_Varnoxis() override = default;

  // ---- Reading the camera ----
  float Escala() override { return escala; }
  float Rumbo() override { return rumbo; }
  float AnguloX() override { return anguloX; }
  bool Is_Zoom_In_Enabled() const { return !LimiteZoomIn; }
  bool Is_Zoom_Out_Enabled() const { return !LimiteZoomOut; }
  bool IsPanning() override;
  virtual TRectIG GetClientRect();
  TRectIG GetClientRectV() override { return GetClientRect(); }
  bool Get_Centro_y_Escala(TPuntoCoord& c, float& s);
  virtual void CalculaWH_Window() {}
  virtual void ActuEscala(double e) { escalaComunicada = e; }

  // ---- Heading and tilt; the caller recomputes the matrices ----
  void SetRumboVista(float r) { rumbo = r; }
  void IncreAngloVista(float d) { rumbo += d; }
  void IncreAngloVista3Dx(float d);
  void IncreAngloVista3Dz(float d) { anguloZ += d; }
  void Revisa_Topes_angulo_X();
  void SetCenterPixel(const TPointIG& p) { pixelCentro = p; }

  // ---- Positioning ----
  void PosicionaP(const vector3D& v, const TPointIG* pixel, float s, TTipoInvalidate* inv) override;
  void Posiciona(const TPuntoCoord& c, const TPointIG& pixel, float s, TTipoInvalidate* inv);
  virtual void Posiciona_Centro_y_Escala(const TPuntoCoord& c, float s);
  void Posiciona_Coord_Visible(const TPuntoCoord& c);
  // Shows a geographic rectangle (0.9 of the fitting scale with a margin).
  void Set_Rect_Vista(const TRectCoord& r, bool margen);
  // A view still as the last Set_Rect_Vista left it (no pan, zoom or turn since) fits that
  // rectangle again to the window's present size: a file opened while the window was still
  // taking its final size is shown as it would have been in the final window. False when the
  // view was moved since (the record is dropped) or the window has no area yet (it is kept).
  bool Reajusta_Rect_Vista();
  void Modifica_Escala(float f, TTipoInvalidate* inv) override;
  void Calcula_Dist_Ojo();
  void Calcula_Escala_de_Dist_Ojo();

  // ---- Hooks of the zoom-and-scroll state ----
  void Obten_Tamanyo_Viewport() override;
  void Obten_Extension_Imagen() override;
  void Realizando_Panning3(const vector3D& d, bool aMano, TTipoInvalidate* inv) override;
  void Realizado_Panning(bool invalidar) override;
  void Realizando_GirosA(const vector2D& d, bool crudo) override;
  void Realizando_Multitouch(float f, const vector2D& traslacion, const vector2D& giro) override;
  bool zooms_cvar_inv(const TPointIG& p, vector2D& v) override { return cvar_inv_matrix(p, v); }
  bool zooms_cvar(const vector2D& v, TPointIG& p) override { return cvar_matrix(v, p); }
  bool zooms_cvar(const vector2D& v, vector2D& p) override { return cvar_matrix(v, p); }
  int Friccion_Panning() override;
  double Ahora_ms() override { return relojes.ticks(); }

  // ---- Moving-map pause and leaving 3D ----
  void DesactivaTemp_ModoDesplaza_MovingMap(int motivo);
  void Cancela_Vista_3D(bool a2D);

  // ---- Camera and matrices ----
  void Calcula_Ojo();
  // False for an empty client rectangle.
  bool Calcula_Matrices();
  bool Calcula_Matrices_new_3D();
  void Calcula_Params_EscalaVariable();
  void Set_Vista_3D(int modo, const TPuntoCoord& ojoC, const TPuntoCoord& centroC, float rumboV, float tilt);
  bool Activa_Matrix4x4_OpenGL(float desplaz) override;
  void Desactiva_Matrix4x4_OpenGL() override;
  void Set_Z_Level_OpenGL(int, int nivel) override { Activa_Matrix4x4_OpenGL(nivel * -0.03f); }
  void Empila_Transformacion(const TMatriz3& T, bool izquierda, bool compone, float factorZ) override;
  void Desempila_Transformacion() override;
  // The ground plate that fills the 3D view up to the horizon, in the map background colour.
  void Pinta_Horizonte_3Dm();

  // ---- Animated positioning and saved views ----
  // Bit 1 of flags glides the centre pixel (with "Smooth_Camera_Pannings"), bit 2 the scale.
  void Posiciona_Anim(const TPuntoCoord& c, const TPointIG& pixel, float s, TTipoInvalidate* inv, int flags);
  bool EvTimer_Posiciona_Anim();
  bool EvTimer_IsOn() const { return animEscala != 0 || AnimPixel; }
  void Guarda_Vista(TVistaIDC& v) override;
  void Restaura_Vista(TVistaIDC& v) override;

  // camera transitions: the tick count of the viewer's last follow step (the turn speed
  // counts from it).
  int32_t tickSeguimiento = 0;

  // view gadgets
  // The screen's pixels per logical pixel (1 on ordinary displays); the window sets it.
  float factorDensidad = 1.0f;

 private:
  int32_t Tick() { return (int32_t)(int64_t)relojes.ticks(); }
  // The last glide (of the pixel, of the scale) reached its target: the same request lands
  // there instead of starting anew from the value drawn before it.
  bool llegadaPendiente = false;
  bool llegadaEscala = false;
};
