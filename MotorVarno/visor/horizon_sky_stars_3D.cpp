#include "MotorVarno/visor/horizon_sky_stars_3D.h"

#include <algorithm>
#include <cmath>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

const TColorIG kColorNoche{0x00320000u};

// Rows counted from the top of the picture as it is seen, whatever order its memory keeps.
TColorIG Pixel_Visto(const TDibIG& d, int x, int fila) {
  int h = d.Height();
  return d.GetPixel(x, h > 0 ? h - 1 - fila : fila);
}

// Relative names of the sky picture are looked for in "symbols/sky" of the program folder.
TStringNomFitx Fichero_Cielo() {
  TStringNomFitx f(Config.vista3d.Dibujo_Fondo_3D.Get().c_str());
  if (f.strlen() == 0 || f.Path_Absoluto()) return f;
  const DString programa = TStringNomFitx::Ret_Path_Exe();
  DString carpeta;
  if (!Busca_Carpeta_SinCaso(programa.c_str(), "symbols/sky", carpeta)) {
    carpeta = programa;
    carpeta << "/symbols/sky";
  }
  TStringNomFitx r;
  r.Set_Path_y_Fitx(carpeta.c_str(), f.c_str());
  return r;
}

}  // namespace

THorizonSkyStars3D::~THorizonSkyStars3D() { delete dib_cielo; }

int THorizonSkyStars3D::GetTipoFondo3D() {
  if (Config.windows.Vision_Nocturna.Get() != 0) return FONDO_NOCHE;
  return Config.vista3d.Tipo_Fondo_3D.Get();
}

TColorIG THorizonSkyStars3D::ColorHorizSuperior() {
  switch (GetTipoFondo3D()) {
    case FONDO_DEGRADADO: return Config.vista3d.Color_Degradado_Arriba4.GetColor();
    case FONDO_DIBUJO: return Carga_DibCielo() ? color_fila_superior : Config.vista3d.Color_Degradado_Abajo4.GetColor();
    case FONDO_NOCHE: return kColorNoche;
    default: return Config.vista3d.Color_Degradado_Abajo4.GetColor();
  }
}

TColorIG THorizonSkyStars3D::ColorHorizInferior() {
  switch (GetTipoFondo3D()) {
    case FONDO_DEGRADADO: return Config.vista3d.Color_Degradado_Abajo4.GetColor();
    case FONDO_DIBUJO: return Carga_DibCielo() ? color_fila_inferior : Config.vista3d.Color_Degradado_Abajo4.GetColor();
    case FONDO_NOCHE: return kColorNoche;
    default: return Config.vista3d.Color_Degradado_Abajo4.GetColor();
  }
}

bool THorizonSkyStars3D::Carga_DibCielo() {
  if (dib_cielo) return cielo_leido;
  TDibIGformat* d = new TDibIGformat;
  dib_cielo = d;
  cielo_leido = false;
  TStringNomFitx f = Fichero_Cielo();
  DString error;
  if (f.strlen() == 0 || !d->Lee(f.c_str(), error, nullptr, nullptr) || !d->Es_Ok(15) || d->Width() <= 0 ||
      d->Height() == 0) {
    // An empty picture stands for the failure, so that the file is not looked for every frame.
    d->Deletea();
    return false;
  }
  cielo_leido = true;
  color_fila_superior = TColorIG(Pixel_Visto(*d, 0, 0).color & 0xFFFFFF);
  color_fila_inferior = TColorIG(Pixel_Visto(*d, 0, std::abs(d->Height()) - 1).color & 0xFFFFFF);
  return true;
}

void THorizonSkyStars3D::Recarga_Dib() {
  delete dib_cielo;
  dib_cielo = nullptr;
  cielo_leido = false;
}

TColorIG THorizonSkyStars3D::Color_Relleno(IDC_Varnoxis&) {
  // The sky's own colour by the horizon, with or without OpenGL: nothing keys it out later.
  return ColorHorizInferior();
}

int THorizonSkyStars3D::Desplazamiento_Cielo(int ancho, float rumbo) {
  // Four copies around the horizon: the picture comes back every quarter turn.
  double a = std::remainder(4.0 * rumbo, 2 * M_PI);
  double f = a / (2 * M_PI);
  if (f < 0) f += 1;
  // A hair over the truncation: a heading given in single precision lands a rounding error
  // short of the whole pixel it names.
  int d = (int)std::floor(ancho * f + 1e-3);
  return d >= ancho ? 0 : d;
}

void THorizonSkyStars3D::Pinta(IDC_Varnoxis& vista) {
  TColorIG c = ColorHorizInferior();
  vista.colorNiebla = c;
  int y = 0;
  if (vista.modo3D == 2)
    y = vista.filaHorizonteGL + 5;
  else if (vista.modo3D != 0)
    y = vista.filaHorizonte;
  if (y <= 0) return;
  TColorIG relleno = Color_Relleno(vista);
  vista.SetBrush(relleno);
  vista.SetPen(relleno, 1, 0);
  TRectIG cliente = vista.GetClientRect();
  TRectIG banda = cliente;
  banda.bottom = std::min(y, cliente.bottom);
  const int s = vista.filaCielo1, k = vista.filaCielo2;
  Pinta_Cielo_Rect(vista, banda, s > 0 ? s : cliente.top);
  if (s > 0) {
    Pinta_Estratosfera(vista, cliente, s, k > 0 ? k : cliente.top);
    if (k > 0) Pinta_Ionosfera_Negra(vista, cliente, k);
  }
  if (vista.modo3D == 2) return;
  // Haze over the ground just below the horizon. Displays of this platform have a density
  // factor of 1: 15 lines in steps of 16.
  const int densidad = 1;
  const int lineas = densidad > 1 ? 31 : 15, paso = densidad > 1 ? 8 : 16;
  vista.SetPen(relleno, 1, 0);
  int alfa = 255 - paso;
  for (int i = 0; i < lineas; i++, alfa -= paso) {
    int fila = y + i;
    if (fila < cliente.top || fila >= cliente.bottom) continue;
    vista.LineAlpha(cliente.left, fila, cliente.right, fila, alfa);
  }
}

void THorizonSkyStars3D::Pinta_Cielo_Rect(IDC_Varnoxis& vista, const TRectIG& r, int arriba) {
  TRectIG b = r;
  b.top = arriba;
  if (b.bottom <= b.top) b.top = r.top;
  int tipo = GetTipoFondo3D();
  // The software perspective draws the plain sky as the gradient of the sky colours too.
  if (tipo == FONDO_COLOR && !vista.OpenGLActivado()) tipo = FONDO_DEGRADADO;
  switch (tipo) {
    case FONDO_DEGRADADO:
      vista.RectangleGradient(b, true, Config.vista3d.Color_Degradado_Arriba4.GetColor(),
                              Config.vista3d.Color_Degradado_Abajo4.GetColor());
      return;
    case FONDO_DIBUJO:
      if (Carga_DibCielo()) {
        Pinta_Cielo_BMP(vista, b);
        return;
      }
      break;
    default: break;
  }
  vista.Rectangle(r);
}

void THorizonSkyStars3D::Pinta_Cielo_BMP(IDC_Varnoxis& vista, const TRectIG& r) {
  if (!dib_cielo || !cielo_leido) return;
  const int w = r.right - r.left;
  if (w <= 0 || r.bottom <= r.top) return;
  const TRectIG fuente(0, 0, dib_cielo->Width(), std::abs(dib_cielo->Height()));
  const int d = Desplazamiento_Cielo(w, vista.Rumbo());
  TRectIG a = r;
  a.left += d, a.right += d;
  vista.StretchDIBits(a, fuente, *dib_cielo, 33);
  if (d != 0) {
    TRectIG b = r;
    b.left += d - w, b.right += d - w;
    vista.StretchDIBits(b, fuente, *dib_cielo, 33);
  }
}

void THorizonSkyStars3D::Pinta_Ionosfera_Negra(IDC_Varnoxis& vista, const TRectIG& r, int abajo) {
  TRectIG n = r;
  n.bottom = std::min(abajo, r.bottom);
  if (n.bottom <= n.top) return;
  vista.SetBrush(TColoresIG::Black);
  vista.SetPen(TColoresIG::Black, 1, 0);
  vista.Rectangle(n);
}

void THorizonSkyStars3D::Pinta_Estratosfera(IDC_Varnoxis& vista, const TRectIG& r, int abajo, int arriba) {
  TRectIG g = r;
  g.top = std::max(arriba, r.top);
  g.bottom = std::min(abajo, r.bottom);
  if (g.bottom <= g.top) return;
  vista.RectangleGradient(g, true, TColoresIG::Black, ColorHorizSuperior());
}
