#include "MotorVarno/graficas/linea_medicion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

DString Texto_Distancia(double m) {
  DString t;
  if (m >= 2000)
    t.Dsprintf("%.3f km", m / 1000);
  else
    t.Dsprintf("%.1f m", m);
  return t;
}

}  // namespace

void TLineaMedicionDistancia::Init(IDCcoord&, const TPuntoCoord& p) {
  inicio = fin = p;
  estado = 1;
  grabador.Vacia();
  Calcula();
}

bool TLineaMedicionDistancia::MoviendoMouse(const TPuntoCoord& p) {
  if (estado != 1) return false;
  fin = p;
  Calcula();
  return true;
}

bool TLineaMedicionDistancia::Localiza(IDCcoord& vista, const TPointIG& pixel, int& indice) {
  indice = -1;
  TPointIG a;
  if (estado != 1 || !vista.cvar(inicio, a) || std::abs(a.x - pixel.x) + std::abs(a.y - pixel.y) >= 5) return false;
  indice = 0;
  return true;
}

void TLineaMedicionDistancia::PintaMouseMove(IDCcoord& vista, const TPointIG& pixel) {
  if (estado != 1) return;
  TPointIG a;
  if (!vista.cvar(inicio, a)) return;
  grabador.Restore(vista);
  TRectIG area;
  area.left = std::min(a.x, pixel.x) - 2;
  area.top = std::min(a.y, pixel.y) - 2;
  area.right = std::max(a.x, pixel.x) + 200;
  area.bottom = std::max(a.y, pixel.y) + 40;
  grabador.Graba(area, vista);
  vista.SetPen(TColorIG(0x0000FF), 2, 0);
  vista.Line(a, pixel, 0);
  vista.RestorePen();
  DString t;
  Obten_Str(t, 0);
  vista.SetBkMode(5);
  vista.SetBkColor(TColorIG(0xFFFFFF));
  vista.SetTextColor(TColorIG(0));
  vista.TextOut(pixel.x + 12, pixel.y + 12, t.c_str());
}

void TLineaMedicionDistancia::Fin(IDCcoord&, const TPuntoCoord& p, DString& texto) {
  fin = p;
  estado = 2;
  Calcula();
  Obten_Str(texto, 0);
}

void TLineaMedicionDistancia::Obten_Str(DString& texto, int modo) const {
  DString rumbo_t;
  rumbo_t.Dsprintf("%.1f\xb0", rumbo);
  texto = Texto_Distancia(distancia);
  texto << (modo == 1 ? "\r\n" : "  ") << rumbo_t;
}

void TLineaMedicionDistancia::Calcula() {
  // On the ellipsoid, so that long rulers stay true.
  distancia = Distancia(inicio, fin, DIST_ELIPSOIDE);
  double r = Demora_Coords(inicio, fin, false) * 180 / M_PI;
  r = std::fmod(r, 360.0);
  if (r < 0) r += 360;
  rumbo = r;
}
