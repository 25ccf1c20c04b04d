#pragma once
// What the perspective views paint where there is no terrain: the sky band above the horizon
// (a plain colour, a vertical gradient or a picture that turns with the view), the
// stratosphere gradient and the black upper atmosphere above it, and the haze just below the
// horizon of the software perspective.
#include "ModulosComunes/dibujo/objetos_idc.h"

class IDCcoord;
class IDC_Varnoxis;
class TDibIG;

class THorizonSkyStars3D {
 public:
  // Background kinds: a plain colour, a vertical gradient, the sky picture, night vision.
  enum { FONDO_COLOR = 0, FONDO_DEGRADADO = 1, FONDO_DIBUJO = 2, FONDO_NOCHE = 3 };

  THorizonSkyStars3D() = default;
  ~THorizonSkyStars3D();
  THorizonSkyStars3D(const THorizonSkyStars3D&) = delete;
  THorizonSkyStars3D& operator=(const THorizonSkyStars3D&) = delete;

  // The whole sky above the view's horizon row; the view's horizon colour (fog, ground plate)
  // follows the background kind.
  void Pinta(IDC_Varnoxis& vista);
  // The band r (its bottom at the horizon), with its top at row arriba for the gradient and
  // the picture.
  void Pinta_Cielo_Rect(IDC_Varnoxis& vista, const TRectIG& r, int arriba);
  // The picture, repeated four times around the horizon, shifted with the view's heading.
  void Pinta_Cielo_BMP(IDC_Varnoxis& vista, const TRectIG& r);
  // Black from the top of r down to row abajo.
  void Pinta_Ionosfera_Negra(IDC_Varnoxis& vista, const TRectIG& r, int abajo);
  // Rows arriba to abajo of r, from black to ColorHorizSuperior.
  void Pinta_Estratosfera(IDC_Varnoxis& vista, const TRectIG& r, int abajo, int arriba);
  // No stars are drawn.
  void Pinta_Estrellas_Esfera(IDCcoord&) {}

  // Reads the picture named by "3D"/"Dibujo_Fondo_3D" (relative names in "symbols/sky" of the
  // program folder) on first use only: a failed read is not tried again until Recarga_Dib.
  bool Carga_DibCielo();
  void Recarga_Dib();

  // 3 while night vision is on, else "3D"/"Tipo_Fondo_3D".
  static int GetTipoFondo3D();
  // Just above the horizon band (the top of the stratosphere gradient) and at the horizon.
  TColorIG ColorHorizSuperior();
  TColorIG ColorHorizInferior();
  // How far the picture moves right in a band ancho pixels wide for a view heading (radians).
  static int Desplazamiento_Cielo(int ancho, float rumbo);

  TDibIG* dib_cielo = nullptr;  // owned; null until first used and after Recarga_Dib
  bool cielo_leido = false;
  TColorIG color_fila_inferior{0u};
  TColorIG color_fila_superior{0u};

 private:
  // The colour at the horizon, or magenta where the view draws in software.
  TColorIG Color_Relleno(IDC_Varnoxis& vista);
};
