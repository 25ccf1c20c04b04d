#pragma once
// A 32-bit pixel buffer with a rasterizer bound to it, and sources over plain pixel arrays,
// for the rasterizer's tests.
#include <cstdint>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/rasterizer16_vector.h"

namespace varno_test {

struct LienzoRaster {
  int w, h;
  std::vector<uint32_t> px;
  TRasterizerQRB16s r;

  LienzoRaster(int ancho, int alto, uint32_t fondo = 0xFFFFFF) : w(ancho), h(alto), px((size_t)ancho * alto, fondo) {
    r.Init16(w, h, 565, px.data());
  }
  uint32_t& operator()(int x, int y) { return px[(size_t)y * w + x]; }
  uint32_t operator()(int x, int y) const { return px[(size_t)y * w + x]; }
  // One character per pixel: '#' where the pixel differs from the background.
  std::string Fila(int y, uint32_t fondo = 0xFFFFFF) const {
    std::string s;
    for (int x = 0; x < w; x++) s += (*this)(x, y) == fondo ? '.' : '#';
    return s;
  }
  int Pintados(uint32_t fondo = 0xFFFFFF) const {
    int n = 0;
    for (uint32_t p : px) n += p != fondo;
    return n;
  }
};

// Pixel rows padded to 32 bits, as bitmaps hold them.
struct FuenteRaster {
  int w, h, bits;
  std::vector<uint8_t> datos;
  std::vector<uint32_t> paleta;
  TRasterizerQRB q;

  FuenteRaster(int ancho, int alto, int bpp) : w(ancho), h(alto), bits(bpp), datos((size_t)Stride() * alto) {}
  int Stride() const { return (int)(((int64_t)w * bits + 31) / 32 * 4); }
  uint8_t* Fila(int y) { return datos.data() + (size_t)y * Stride(); }
  TRasterizerQRB& Init(int formato = 565) {
    q.InitEx(w, h, formato, datos.data(), bits, paleta.empty() ? nullptr : paleta.data(), (int)paleta.size());
    return q;
  }
};

}  // namespace varno_test
