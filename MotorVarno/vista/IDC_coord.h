#pragma once
// The device context through which every map element is drawn: the world-to-screen transform
// with the view's map projection in front of it. Geographic points and rectangles go to pixels
// and back; it knows which ground area the view shows (the zone, limited in depth), the scale
// at any screen row or 3D point, and the automatic zoom of the moving map. World coordinates
// are the projection's metres: x east, y north, z height. Conversions that fail answer false
// and write the marker -10000 (or an unset coordinate).
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/idc_var.h"
#include "ModulosComunes/dibujo/zoom_scrolls.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/coordenadas/rect_coord_compacto.h"

class TAltServer;
class TDibIGyMask;
class TProyeccion;

// A full redraw.
extern TTipoInvalidate InvTodo;

class IDCcoord : public IDCvar {
 public:
  // The row of the point straight ahead at the far clipping distance (the sky reads it).
  int32_t filaLejana = 0;
  int32_t contadoresVector[4] = {0, 0, 0, 0};
  // A fixed latitude/longitude projection in metres replaces the view's own while set.
  bool ProyeccionFija = false;
  TAltServer* altServer = nullptr;  // not owned
  DString textoError;               // drawing code appends its errors
  int32_t zMin = 0, zMax = 0;
  vector3D ojo{-1, -1, -1};
  vector3D centroVista{0, 0, 0};
  float alturaSueloOjo = 0;  // terrain under the eye
  float distanciaOjo = 0;    // eye to centroVista, metres
  float planoLejano = 1000;
  float planoCercano = 1;
  TColorIG colorNiebla{0};
  // The ground quadrilateral the view shows, in projection metres: top-left, top-right,
  // bottom-right, bottom-left of the screen; the A forms limited in depth and widened to the
  // terrain's altitude range.
  vector2D zona[4];
  vector2D zonaA[4];
  TRectIGd rectZona, rectZonaA;
  TRectCoordf rectCoordZona, rectCoordZonaA;
  vector2D puntoInferior{-1, -1};  // ground under the middle of the bottom row
  vector3D puntoInferiorA{-1, -1, -1};
  bool flagPintado1 = false, flagPintado2 = false;
  int32_t valorTransicion = 0;
  // Pixels per metre at screen row y: escalaA + escalaB x y; fixed point with coefEscala bits.
  float escalaA = 0, escalaB = 0;
  int32_t escalaAInt = 0, escalaBInt = 0;
  int32_t coefEscala = 0;
  // Signed focal length of the 3D view in pixels (negative).
  float focal = 0;
  float focalInv = 0;
  int32_t focalInvInt = 0;

  IDCcoord();
  ~IDCcoord() override;

  bool IsOpenGLRequired() override { return modo3D == 2; }
  virtual float AnguloX() { return 0; }
  virtual void Invalidate(TTipoInvalidate* inv) {}
  virtual void InvalidateAll(TTipoInvalidate* inv) {}

  // ---- Projection ----
  // A metre copy of p becomes current unless the current one equals p; the replaced one is
  // kept (drawing in progress may hold it), ten at most.
  void Set_Proyeccion(const TProyeccion& p);
  void CondenaProeccion(TProyeccion* p);
  // Null without a projection.
  TProyeccion* Proyeccion();
  int hProyeccion();
  void Proyeccion_NULL();
  int NumProyeccionesRetiradas() const { return proyeccionesRetiradas.Numero(); }

  // ---- Geographic conversions ----
  bool Coord_a_Proy(const TPuntoCoord& c, vector3D& v);
  bool cvar(const TPuntoCoord& c, vector2D& p);
  bool cvar(const TPuntoCoordE& c, vector2D& p);
  bool cvar(const TPuntoCoord& c, TPointIG& p);
  bool cvar(const TPuntoGrados& g, TPointIG& p);
  bool cvar(const TRectCoord& r, TRectIGd& out);
  // False for an unset rectangle or a corner that does not convert.
  bool cvar(const TRectCoord& r, TRectIG& out);
  bool cvarw(const TPuntoCoord& c, vector3D& w);
  // A projected point to its pixel.
  bool cvar2(const vector2D& v, TPointIG& p);
  bool cvar_inv(const vector2D& p, TPuntoCoord& c);
  bool cvar_inv(const vector2D& p, TPuntoCoordE& c);
  bool cvar_inv(const TPointIG& p, TPuntoCoord& c) { return cvar_inv(p.vec2D(), c); }
  // The terrain point under the pixel in the 3D view.
  bool cvar_inv_superf(const TPointIG& p, TPuntoCoord& c);
  bool cvar_inv(const TRectIG& r, TRectCoord& out);
  TPuntoCoord GetCoordCenter();
  TPuntoCoord GetCoordEye();

  // ---- Scale ----
  float EscalaPuntY(int fila) override;
  int EscalaPuntY16(int fila) override;
  int64_t EscalaPuntY16_64(int fila) override;
  int GetCoefPuntY16() override { return coefEscala; }
  float EscalaPunt3Di(int x, int y, int z, int fila) override;
  int EscalaPunt3Dii_mpix(int x, int y, int z, int fila, int& shift) override;
  // Pixels per metre at c; -1 when c does not convert.
  float EscalaPunt(const TPuntoCoord& c);
  // Metres per pixel; 0 when the scale is below 1e-5.
  float EscalaMpix();
  // Metres per pixel at a row in 24.8 fixed point.
  int EscalaPuntYi8(int fila);

  // ---- Visibility and zone ----
  bool Rect_Visible(const TRectCoord& r);
  bool CalculaZonaRect0();
  bool CalculaZonaRectA(int zMin, int zMax);
  void CalculaZonaRectProfundidades(float zRef);

  // ---- Eye distance and scale: the vertical field of view of the settings ----
  float Pixelsmetro_to_DistOjo(float s);
  float DistOjo_to_Pixelsmetro(float d);
  // Pixels per metre of the moving map's automatic zoom at a speed (m/s), or -1 for none;
  // beyond the flight-mode distance the zoom follows the distance instead.
  float GetPixelsMetro_AutoZoom(float velocidad, bool& modoVuelo, float distancia);

  // ---- Drawing ----
  // An icon centred on p, at its own size (32 x 32 at most with limita32, minSize x minSize
  // when narrower than minSize) times the font scale and the waypoint icon scale setting.
  void Pinta_Icono_2D(const TPointIG& p, TDibIGyMask& icono, bool limita32, int minSize);
  // The size Pinta_Icono_2D draws the icon at.
  TSizeIG Tamanyo_Icono_2D(const TDibIGyMask& icono, bool limita32, int minSize) const;
  // A sign carrying the bitmap at p (projection metres, height), only with an OpenGL driver.
  void PintaSenyal3D(const vector3D& p, TDibIG& bmp, int flags);

 protected:
  TProyeccion* proyeccion = nullptr;  // owned, metre units
  VectorP<TProyeccion> proyeccionesRetiradas;  // sized in the constructor, where the type is complete

 private:
  int AltoCliente();
  void Convierte_Rect(const TRectIGd& r, TRectCoordf& out);
};
