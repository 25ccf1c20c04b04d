// Bitmap resampling, rotation, pieces, filters and colour statistics. Everything samples
// by nearest pixel; only the halving averages 2 x 2 blocks.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/rasterizer16.h"
#include "ModulosComunes/dibujo/visor_grandes_bitmaps.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/threads/monitor_procesos.h"

namespace {

// Sides computed from turned corners lose their exact values to rounding (a quarter turn
// gives 3.0000000000000004): below this they are whole.
constexpr double kEpsilon = 1e-9;

// The colour of a pixel, palette entries included (GetPixel reads indexes as black).
TColorIG ColorDe(const TDibIG& d, int x, int y) {
  int b = d.Bits_Per_Pixel();
  if (b > 8) return d.GetPixel(x, y);
  const uint32_t* t = d.GetPallete();
  int i = d.GetPixelIndex(x, y);
  if (!t || i >= d.GetNumColorsPallete()) return TColoresIG::Black;
  uint32_t e = t[i];
  return TColorIG((e >> 16 & 0xFF) | (e & 0xFF00) | (e & 0xFF) << 16);
}

// Writes a colour into any depth: palette pixels take the nearest entry.
void PonColor(TDibIG& d, int x, int y, TColorIG c) {
  if (d.Bits_Per_Pixel() > 8)
    d.SetPixel(x, y, c, -1);
  else
    d.SetPixel(x, y, d.IndexColorPal(c, true));
}

// Copies pixel (sx, sy) of s into (x, y) of d, of the same depth, plane byte included.
void CopiaPixel(const TDibIG& s, int sx, int sy, TDibIG& d, int x, int y) {
  int b = d.Bits_Per_Pixel();
  if (b < 8) {
    d.SetPixel(x, y, s.GetPixelIndex(sx, sy));
    return;
  }
  int n = b / 8;
  std::memcpy(d.GetBits() + (int64_t)y * d.LineSizeBytes() + (int64_t)x * n,
              s.GetBits() + (int64_t)sy * s.LineSizeBytes() + (int64_t)sx * n, n);
  if (s.alphas && d.alphas)
    d.alphas[(int64_t)y * (d.LineSizeBytes() / 2) + x] = s.alphas[(int64_t)sy * (s.LineSizeBytes() / 2) + sx];
}

}  // namespace

bool TDibIG::StretchDIBits(const TRectIG& D, const TRectIG& S, const TDibIG& fuente) {
  if (!Es_Ok(15) || !fuente.Es_Ok(15) || !mem || !fuente.mem) return false;
  int sw = S.right - S.left, sh = S.bottom - S.top;
  if (sw <= 0 || sh == 0 || S.left < 0 || S.top < 0 || S.bottom < 0 || S.right > fuente.Width() ||
      S.top > fuente.AbsHeight() || S.bottom > fuente.AbsHeight())
    return false;
  int dw = D.right - D.left, h = std::abs(D.bottom - D.top);
  if (dw <= 0 || h <= 0) return false;
  int bd = Bits_Per_Pixel(), bs = fuente.Bits_Per_Pixel();
  if (bd == 16 && bs == 16 && fuente.alphas && !alphas) CreaAlphaBuffer();
  double A = std::abs(sh) / (double)h, F = sw / (double)dw;
  int W = Width(), H = AbsHeight();
  int top = std::min(D.top, D.bottom);
  for (int i = 0; i < h; i++) {
    int y = top + i;
    if (y >= H) break;
    if (y < 0) continue;
    int sy = (int)(i * A + std::min(S.top, S.bottom));
    if (sy >= fuente.AbsHeight()) sy = fuente.AbsHeight() - 1;
    double u = S.left;
    for (int x = D.left; x < D.right; x++, u += F) {
      if (x < 0) continue;
      if (x >= W) break;
      int sx = std::min((int)u, fuente.Width() - 1);
      if (bd == bs && bd >= 8 && (bd != 16 || fuente.GetPixelFormat() == GetPixelFormat()))
        CopiaPixel(fuente, sx, sy, *this, x, y);
      else if (bd == bs && bd < 8)
        SetPixel(x, y, fuente.GetPixelIndex(sx, sy));
      else
        PonColor(*this, x, y, ColorDe(fuente, sx, sy));
    }
  }
  return true;
}

bool TDibIG::StretchDIBitsMatrix16(const TRectIG& D, const TRectIG& S, const TDibIG& fuente, const TMatriz3& m) {
  if (!Es_Ok(15) || !fuente.mem) return false;
  // The rasterizer writes 32-bit words: a target of another depth is drawn at 32 bits and
  // brought back to its own depth.
  int b = Bits_Per_Pixel(), f16 = GetPixelFormat();
  if (b != 32) ConvertDIB_Bits(32, f16);
  if (Bits_Per_Pixel() != 32) return false;
  TRasterizerQRB16 r;
  r.Init16(Width(), AbsHeight(), 565, GetBits());
  TRasterizerQRB q;
  std::unique_ptr<uint32_t[]> pal;
  int n = fuente.GetNumColorsPallete();
  if (n > 0) {
    pal.reset(new uint32_t[n]);
    for (int i = 0; i < n; i++) pal[i] = fuente.GetPallete()[i] & 0xFFFFFF;
  }
  bool ok = q.InitEx(fuente.Width(), fuente.AbsHeight(), fuente.GetPixelFormat(), fuente.GetBits(),
                     fuente.Bits_Per_Pixel(), pal.get(), n) &&
            r.BltMatrix(D, S, q, m, fuente.alphas, 255);
  if (b != 32) ConvertDIB_Bits(b, f16);
  return ok;
}

void TDibIG::ReduceHalfSize(TMatrizDibPaleta* cache) {
  if (!mem) return;
  int d = mem->bits, f16 = mem->formato16;
  bool plano = alphas != nullptr, pre = premultiplicado;
  int ncol = mem->ncolores;
  std::unique_ptr<uint32_t[]> tabla;
  if (mem->colores && ncol > 0) {
    tabla.reset(new uint32_t[ncol]);
    std::memcpy(tabla.get(), mem->colores, sizeof(uint32_t) * ncol);
  }
  TDibIG fuente;
  Swap(fuente);
  std::swap(bytes_fila, fuente.bytes_fila);
  if (d != 24 && d != 32) fuente.ConvertDIB_Bits(32, f16);
  int bs = fuente.Bits_Per_Pixel();
  if (bs != 24 && bs != 32) return;
  int w = fuente.Width() / 2, h = fuente.Height() / 2;
  if (w <= 0 || h == 0 || !Crea(w, h, 32, 0, nullptr, false)) return;
  int paso = bs / 8, ah = AbsHeight();
  for (int y = 0; y < ah; y++) {
    const uint8_t* a = fuente.GetBits() + (int64_t)(2 * y) * fuente.LineSizeBytes();
    const uint8_t* b = a + fuente.LineSizeBytes();
    uint8_t* t = Fila(y);
    for (int x = 0; x < w; x++, t += 4, a += 2 * paso, b += 2 * paso) {
      for (int k = 0; k < 3; k++) t[k] = (uint8_t)((a[k] + a[k + paso] + b[k] + b[k + paso]) >> 2);
      // The alpha is averaged too: a halved level of a translucent image stays visible.
      t[3] = paso == 4 ? (uint8_t)((a[3] + a[3 + paso] + b[3] + b[3 + paso]) >> 2) : 255;
    }
  }
  if (d < 16) {
    ConvertDIB_a_Paleta(d, ncol, tabla.get(), cache);
  } else if (d == 16 && plano) {
    // Back to 16 bits with the averaged transparency as its plane.
    ConvertDIB_16xAlpha(pre);
  } else {
    ConvertDIB_Bits(d, f16);
  }
}

bool TDibIG::ConvertToPower2() {
  if (Bits_Per_Pixel() <= 15) return false;
  auto lado = [](int n) {
    if (n >= 2 && (n & (n - 1)) == 0) return n;
    int k = 1;
    while (k <= n) k <<= 1;
    return k;
  };
  int w = Width(), h = AbsHeight(), nw = lado(w), nh = lado(h);
  if (nw == w && nh == h) return true;
  TDibIG nuevo;
  if (!nuevo.Crea(nw, nh, mem->bits, mem->bits == 16 ? mem->formato16 : 0, nullptr, false)) return false;
  nuevo.SetAllBytes8(0x40);
  // The pixels only: the old padding would show as pixels of the wider rows.
  int copia = (int)std::min<int64_t>((int64_t)w * mem->bits / 8, LineSizeBytes());
  for (int y = 0; y < h; y++) std::memcpy(nuevo.Fila(y), Fila(y), copia);
  if (alphas) {
    // The added area is transparent.
    nuevo.CreaAlphaBuffer();
    if (nuevo.alphas) {
      std::memset(nuevo.alphas, 255, (size_t)(nuevo.BitsSize() / 2));
      for (int y = 0; y < h; y++)
        std::memcpy(nuevo.alphas + (int64_t)y * (nuevo.LineSizeBytes() / 2), alphas + (int64_t)y * (LineSizeBytes() / 2),
                    w);
    }
  }
  nuevo.premultiplicado = premultiplicado;
  std::swap(mem, nuevo.mem);
  std::swap(alphas, nuevo.alphas);
  bytes_fila = -1;
  return true;
}

namespace {
struct Giro {
  double c, s, xmin, ymin;
  int w, h;
};

Giro CalculaGiro(const TDibIG& f, double angulo) {
  if (f.Height() < 0) angulo = -angulo;
  Giro g;
  g.c = std::cos(angulo);
  g.s = std::sin(angulo);
  double W = f.Width(), H = f.AbsHeight();
  const double esq[4][2] = {{0, 0}, {W, 0}, {0, H}, {W, H}};
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (const auto& e : esq) {
    double x = e[0] * g.c - e[1] * g.s, y = e[0] * g.s + e[1] * g.c;
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
  g.xmin = xmin;
  g.ymin = ymin;
  g.w = (int)std::ceil(xmax - xmin - kEpsilon);
  g.h = (int)std::ceil(ymax - ymin - kEpsilon);
  return g;
}
}  // namespace

bool TDibIG::Copia_Girando(const TDibIG& fuente, double angulo, TColorIG relleno, bool rellenar, TColorIG,
                           TMonitorProc* monitor) {
  Deletea();
  if (!fuente.Es_Ok(15) || !fuente.mem) return false;
  Giro g = CalculaGiro(fuente, angulo);
  int bits = fuente.Bits_Per_Pixel();
  if (g.w <= 0 || g.h <= 0) return false;
  if (monitor) monitor->Start(g.h);
  int n = fuente.GetNumColorsPallete();
  if (!Crea(g.w, fuente.Height() < 0 ? -g.h : g.h, bits, n ? n : (bits == 16 ? fuente.GetPixelFormat() : 0),
            fuente.GetPallete(), false))
    return false;
  if (fuente.alphas && bits >= 16 && bits <= 23) CreaAlphaBuffer();
  int w = fuente.Width(), h = fuente.AbsHeight();
  for (int i = 0; i < g.h; i++) {
    if (monitor) {
      monitor->SetNpasos(i);
      if (monitor->HayStop()) return false;
    }
    for (int j = 0; j < g.w; j++) {
      // Pixel centres, so that quarter turns map whole pixels onto whole pixels.
      double px = j + 0.5 + g.xmin, py = i + 0.5 + g.ymin;
      int X = (int)std::floor(px * g.c + py * g.s + kEpsilon);
      int Y = (int)std::floor(py * g.c - px * g.s + kEpsilon);
      if (X < 0 || Y < 0 || X >= w || Y >= h) {
        if (!rellenar) continue;
        if (bits < 16)
          SetPixel(j, i, 0);
        else
          SetPixel(j, i, relleno, 255);
        continue;
      }
      CopiaPixel(fuente, X, Y, *this, j, i);
    }
  }
  return true;
}

int64_t TDibIG::Tamanyo_Girado(double angulo) const {
  if (!Es_Ok(15)) return -1;
  Giro g = CalculaGiro(*this, angulo);
  return (int64_t)(Bits_Per_Pixel() / 8) * g.w * g.h;
}

bool TDibIG::Copia_Girando_NSEW(const TDibIG& fuente, char letra, TColorIG, bool, TColorIG, TMonitorProc* monitor) {
  Deletea();
  if (!fuente.Es_Ok(15) || !fuente.mem || fuente.Width() != fuente.AbsHeight()) return false;
  int n = fuente.Width(), bits = fuente.Bits_Per_Pixel(), nc = fuente.GetNumColorsPallete();
  if (!Crea(n, fuente.Height(), bits, nc ? nc : (bits == 16 ? fuente.GetPixelFormat() : 0), fuente.GetPallete(), false))
    return false;
  if (fuente.alphas && bits >= 16 && bits <= 23) CreaAlphaBuffer();
  if (monitor) monitor->Start(n);
  for (int i = 0; i < n; i++) {
    if (monitor) {
      monitor->SetNpasos(i);
      if (monitor->HayStop()) return false;
    }
    for (int j = 0; j < n; j++) {
      int sx = j, sy = i;
      switch (letra) {
        case 'E': sx = i, sy = n - 1 - j; break;
        case 'S': sx = n - 1 - j, sy = n - 1 - i; break;
        case 'W': sx = n - 1 - i, sy = j; break;
        default: break;
      }
      CopiaPixel(fuente, sx, sy, *this, j, i);
    }
  }
  return true;
}

bool TDibIG::Copia_Trozo(TDibIG& destino, const TRectIG& R) const {
  if (!Es_Ok(15) || !mem) return false;
  int w = R.right - R.left, h = std::abs(R.bottom - R.top);
  int bits = mem->bits == 16 ? 24 : mem->bits;
  if (w <= 0 || h <= 0) return false;
  // The piece keeps the colour table (its size at least the piece-colours field).
  int nc = std::max(colores_trozos, bits <= 8 ? mem->ncolores : 0);
  if (!destino.Crea(w, Height() < 0 ? -h : h, bits, nc, nullptr, false)) return false;
  if (bits <= 8 && mem->colores && destino.mem->colores)
    std::memcpy(destino.mem->colores, mem->colores, sizeof(uint32_t) * std::min(nc, mem->ncolores));
  int top = std::min(R.top, R.bottom);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      if (mem->bits > 8)
        destino.SetPixel(x, y, GetPixel(R.left + x, top + y), -1);
      else
        destino.SetPixel(x, y, GetPixelIndex(R.left + x, top + y));
    }
  return true;
}

bool TDibIG::Genera_SubTdib_dir(const TRectIG& zona, const TRectIG& destino, TDibIG& out, bool,
                                TMonitorProc*) const {
  int dw = destino.right - destino.left, dh = std::abs(destino.bottom - destino.top);
  if (!mem || dw <= 0 || dh <= 0) return false;
  TRectIG z = zona;
  z.Normalize();
  int zw = z.right - z.left, zh = z.bottom - z.top;
  if (zw <= 0 || zh <= 0) return false;
  // The part of the zone inside the image, and where it lands in the destination.
  TRectIG dentro;
  if (!Interseccion_Rect(z, Rect(), dentro) || dentro.Width() <= 0 || dentro.Height() <= 0) return false;
  double fx = dw / (double)zw, fy = dh / (double)zh;
  TRectIG D((int)std::floor((dentro.left - z.left) * fx), (int)std::floor((dentro.top - z.top) * fy),
            (int)std::ceil((dentro.right - z.left) * fx), (int)std::ceil((dentro.bottom - z.top) * fy));
  int n = mem->colores ? mem->ncolores : (mem->bits == 16 ? mem->formato16 : 0);
  if (!out.Crea(dw, -dh, mem->bits, n, mem->colores, false)) return false;
  out.SetAllBytes8(0);
  if (alphas) {
    out.CreaAlphaBuffer();
    if (out.alphas) std::memset(out.alphas, 255, (size_t)(out.BitsSize() / 2));
  }
  out.premultiplicado = premultiplicado;
  return out.StretchDIBits(D, dentro, *this);
}

void TDibIG::Aplica_Filtro(TFiltroDib* filtro) {
  if (!filtro || !Es_Ok(15) || filtro->Bits_Per_Pixel_Salida(*this) == 0) return;
  TDibIG destino;
  if (!filtro->Aplica_Filtro(*this, destino, nullptr, 1.0, nullptr, 1)) return;
  std::swap(mem, destino.mem);
  std::swap(alphas, destino.alphas);
  std::swap(textura, destino.textura);
  std::swap(textura_bytes, destino.textura_bytes);
  std::swap(textura_ancho, destino.textura_ancho);
  std::swap(textura_alto, destino.textura_alto);
  trozos.Swap(destino.trozos);
  bytes_fila = -1;
}

void TDibIG::Calcula_Color_Medio_Rect(const TRectIG& R, TColorIG& media, int& dispersion) const {
  int64_t n = 0, s[3] = {0, 0, 0};
  for (int y = R.top; y < R.bottom; y++)
    for (int x = R.left; x < R.right; x++) {
      TColorIG c = GetPixel(x, y);
      s[0] += c.Rojo();
      s[1] += c.Verde();
      s[2] += c.Azul();
      n++;
    }
  if (n == 0) {
    media = TColorIG(0);
    dispersion = 0;
    return;
  }
  int m[3] = {(int)(s[0] / n), (int)(s[1] / n), (int)(s[2] / n)};
  media = TColorIG((uint32_t)m[0] | (uint32_t)m[1] << 8 | (uint32_t)m[2] << 16);
  int64_t v[3] = {0, 0, 0};
  for (int y = R.top; y < R.bottom; y++)
    for (int x = R.left; x < R.right; x++) {
      TColorIG c = GetPixel(x, y);
      const int k[3] = {c.Rojo(), c.Verde(), c.Azul()};
      for (int i = 0; i < 3; i++) v[i] += (int64_t)(k[i] - m[i]) * (k[i] - m[i]);
    }
  dispersion = (int)((v[0] / n + v[1] / n + v[2] / n) / 3);
}

TColorIG TDibIG::Calcula_Color_Triangulo(vector2D* p) const {
  int menor = 0;
  for (int i = 1; i < 3; i++)
    if (p[i].y < p[menor].y) menor = i;
  std::swap(p[0], p[menor]);
  if (p[1].y > p[2].y) std::swap(p[1], p[2]);
  // Where an edge crosses row y, truncated; -1 for a horizontal edge.
  auto corte = [](const vector2D& a, const vector2D& b, double y) {
    if (a.y == b.y) return -1;
    return (int)(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
  };
  int64_t s[3] = {0, 0, 0}, n = 0;
  auto suma = [&](const vector2D& a1, const vector2D& b1, const vector2D& a2, const vector2D& b2, double y0,
                  double y1) {
    for (int y = (int)y0; y < y1; y++) {
      int a = corte(a1, b1, y), b = corte(a2, b2, y);
      for (int x = std::min(a, b); x < std::max(a, b); x++) {
        TColorIG c = GetPixel(x, y);
        s[0] += c.Rojo();
        s[1] += c.Verde();
        s[2] += c.Azul();
        n++;
      }
    }
  };
  suma(p[0], p[1], p[0], p[2], p[0].y, p[1].y);
  suma(p[1], p[2], p[0], p[2], p[1].y, p[2].y);
  if (n == 0) return TColorIG(0);
  return TColorIG((uint32_t)(s[0] / n) | (uint32_t)(s[1] / n) << 8 | (uint32_t)(s[2] / n) << 16);
}
