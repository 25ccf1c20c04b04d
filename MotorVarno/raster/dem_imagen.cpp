// The relief's picture: heights as a hypsometric tint with hill shading, one pixel a cell,
// which the relief draws as a map in 2D and drapes over its surface in 3D.
#include <algorithm>
#include <cmath>
#include <memory>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/raster/dem.h"
#include "MotorVarno/raster/relieves.h"

namespace {

struct TParadaTinte {
  float t;
  uint8_t r, g, b;
};

// From the lowest height of the grid (0) to the highest (1).
const TParadaTinte kTintes[] = {
    {0.00f, 70, 140, 80},  {0.25f, 140, 190, 100}, {0.50f, 225, 215, 130},
    {0.75f, 175, 125, 80}, {0.92f, 150, 135, 125}, {1.00f, 245, 245, 240},
};

void Tinte(float t, float& r, float& g, float& b) {
  t = std::min(1.0f, std::max(0.0f, t));
  const int n = (int)(sizeof kTintes / sizeof kTintes[0]);
  int i = 0;
  while (i < n - 2 && t > kTintes[i + 1].t) i++;
  const TParadaTinte &a = kTintes[i], &z = kTintes[i + 1];
  const float u = (t - a.t) / (z.t - a.t);
  r = a.r + (z.r - a.r) * u, g = a.g + (z.g - a.g) * u, b = a.b + (z.b - a.b) * u;
}

}  // namespace

int Tdem::Celdas_Pixel(int lado_maximo) const {
  const int lado = std::max(columnas, filas);
  lado_maximo = std::max(1, lado_maximo);
  return std::max(1, (lado + lado_maximo - 1) / lado_maximo);
}

TDibIGformat* Tdem::Crea_Imagen_Relieve(TMonitorProc* monitor, int lado_maximo) const {
  if (columnas <= 0 || filas <= 0 || alturas.size() != (size_t)columnas * (size_t)filas) return nullptr;
  auto hueco = [&](int16_t v) { return v == sin_dato || v <= SinAltura; };
  int minimo = 32767, maximo = -32768;
  for (int16_t v : alturas)
    if (!hueco(v)) minimo = std::min<int>(minimo, v), maximo = std::max<int>(maximo, v);
  const float rango = maximo > minimo ? (float)(maximo - minimo) : 1.0f;
  const int k = Celdas_Pixel(lado_maximo);
  const int ancho = (columnas + k - 1) / k, alto = (filas + k - 1) / k;
  // Pixel sides in metres for the slope; a grid in degrees has its mean cell size in metres.
  const double lado = tamanyo_celda_medio > 0 ? tamanyo_celda_medio : 1.0;
  const bool grados = proyeccion.Get_Proyeccion() == PROY_LATLON;
  const double dx = k * (grados || celda_x <= 0 ? lado : celda_x);
  const double dy = k * (grados || celda_y <= 0 ? lado : celda_y);
  // Light from the north-west, 45 degrees above the horizon; flat ground gets factor 1.
  const double luz_x = -0.5, luz_y = 0.5, luz_z = std::sqrt(0.5);
  std::unique_ptr<TDibIGformat> d(new TDibIGformat());
  if (!d->Crea(ancho, -alto, 24, 0, nullptr, false) || !d->GetBits()) return nullptr;
  uint8_t* bits = d->GetBits();
  const int stride = d->LineSizeBytes();
  const TColorIG h(ColorHueco);
  // The cell at the middle of pixel i's block, and its neighbours a block away, on the grid.
  auto celda_c = [&](int i) { return std::min(std::max(i * k + k / 2, 0), columnas - 1); };
  auto celda_f = [&](int j) { return std::min(std::max(j * k + k / 2, 0), filas - 1); };
  auto valor = [&](int c, int f) { return alturas[(size_t)f * (size_t)columnas + (size_t)c]; };
  if (monitor) monitor->Start(alto);
  for (int y = 0; y < alto; y++) {
    const int f = celda_f(y);
    const int f_n = y > 0 ? celda_f(y - 1) : f, f_s = y + 1 < alto ? celda_f(y + 1) : f;
    uint8_t* px = bits + (size_t)y * (size_t)stride;
    for (int x = 0; x < ancho; x++, px += 3) {
      const int c = celda_c(x);
      const int16_t v = valor(c, f);
      if (hueco(v)) {
        px[0] = (uint8_t)h.Azul(), px[1] = (uint8_t)h.Verde(), px[2] = (uint8_t)h.Rojo();
        continue;
      }
      // Neighbours off the grid or on a hole count as the cell itself.
      auto vecino = [&](int cc, int ff) {
        const int16_t w = valor(cc, ff);
        return hueco(w) ? v : w;
      };
      const int c_o = x > 0 ? celda_c(x - 1) : c, c_e = x + 1 < ancho ? celda_c(x + 1) : c;
      const double gx = (vecino(c_e, f) - vecino(c_o, f)) / (2 * dx);
      const double gy = (vecino(c, f_n) - vecino(c, f_s)) / (2 * dy);  // north minus south
      // The normal (-gx, -gy, 1), normalised, against the light.
      const double luz = (-gx * luz_x - gy * luz_y + luz_z) / std::sqrt(gx * gx + gy * gy + 1);
      const float factor = (float)std::min(1.3, std::max(0.25, 0.25 + 0.75 * luz / luz_z));
      float r, g, b;
      Tinte((v - minimo) / rango, r, g, b);
      uint8_t R = (uint8_t)std::min(255.0f, r * factor), G = (uint8_t)std::min(255.0f, g * factor),
              B = (uint8_t)std::min(255.0f, b * factor);
      if (R == h.Rojo() && G == h.Verde() && B == h.Azul()) R ^= 1;  // holes alone take that colour
      px[0] = B, px[1] = G, px[2] = R;
    }
    if (monitor && !monitor->Incre()) return nullptr;
  }
  return d.release();
}

bool Tdem::CreaChartDem(bool, TMonitorProc* monitor) {
  version_alturas++;
  TRelieve* relieve = dynamic_cast<TRelieve*>(Padre());
  if (!relieve || relieve->Dem() != this) return true;
  TDibIGformat* imagen = Crea_Imagen_Relieve(monitor);
  if (!imagen) return false;
  relieve->Pon_Imagen(imagen, Celdas_Pixel());
  return true;
}
