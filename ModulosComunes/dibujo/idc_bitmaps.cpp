// Bitmaps drawn through the device context: the software path wraps the bitmap's own pixels
// as a blit source, without copying them.
#include <algorithm>
#include <memory>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/geometria/vectores.h"

namespace {

// A blit source over the bitmap's pixels; palette depths take the table (entries 0x00RRGGBB,
// as the rasterizer reads them) when one is given.
bool Enlaza(TRasterizerQRB& q, TDibIG& bmp, bool con_tabla, std::unique_ptr<uint32_t[]>& tabla) {
  int n = con_tabla ? bmp.GetNumColorsPallete() : 0;
  if (n > 0 && bmp.GetPallete()) {
    tabla.reset(new uint32_t[n]);
    for (int i = 0; i < n; i++) tabla[i] = bmp.GetPallete()[i] & 0xFFFFFF;
  }
  return q.InitEx(bmp.Width(), bmp.AbsHeight(), bmp.GetPixelFormat(), bmp.GetBits(), bmp.Bits_Per_Pixel(),
                  tabla.get(), n);
}

// The formats the rasterizer cannot read become 16-bit 5-6-5 with a premultiplied plane,
// once and for good.
bool Convierte16(TRasterizerQRB& q, TDibIG& bmp) {
  if (bmp.Bits_Per_Pixel() == 16 || bmp.mantener_bits) return false;
  bmp.SetYDirection(false, 0);
  bmp.ConvertDIB_16xAlpha(true);
  if (bmp.Bits_Per_Pixel() != 16) return false;
  return q.InitEx(bmp.Width(), bmp.AbsHeight(), 565, bmp.GetBits(), 16, nullptr, 0);
}

}  // namespace

bool IDC::StretchDIBits(const TRectIG& dst, const TRectIG& src, TDibIG& bmp, int) {
  if (OpenGLActivo() && !bmp.EsDinamico()) return openGL->StretchDIBits(dst, src, bmp, nullptr);
  if (!rasterizer || !bmp.GetBits()) return false;
  // The rasterizer blends premultiplied colours.
  if (bmp.Tiene_Alphas()) bmp.Set_PreMultiplied(false);
  TRasterizerQRB q;
  std::unique_ptr<uint32_t[]> t;
  if (!Enlaza(q, bmp, false, t)) return false;
  return rasterizer->Blt(dst, src, q, bmp.alphas);
}

bool IDC::StretchDIBits_Transparent(const TRectIG& dst, const TRectIG& src, TDibIG& bmp, const TColorIG*) {
  bmp.PrepareToPaint(dst.right - dst.left, dst.bottom - dst.top);
  if (OpenGLActivo() && !bmp.EsDinamico()) return openGL->StretchDIBits(dst, src, bmp, nullptr);
  if (!rasterizer) return StretchDIBits(dst, src, bmp, 0);
  if (!bmp.GetBits()) return false;
  bmp.Set_PreMultiplied(false);
  TRasterizerQRB q;
  std::unique_ptr<uint32_t[]> t;
  if (!Enlaza(q, bmp, true, t) && !Convierte16(q, bmp)) return false;
  return rasterizer->Blt(dst, src, q, bmp.alphas);
}

bool IDC::StretchDIBits_Mask(const TRectIG& dst, const TRectIG& src, TDibIGyMask& icono) {
  return StretchDIBits_Transparent(dst, src, icono.Dib_Original(), nullptr);
}

bool IDC::StretchDIBits_Adv(const TRectIG& dst, const TRectIG& src, TDibIG& bmp, TAdvStetchDIBitsData* o) {
  if (OpenGLActivo()) {
    if (o && o->matrix) return openGL->StretchDIBits_Adv(dst, src, bmp, o);
    return openGL->StretchDIBits(dst, src, bmp, o && (o->flags & 64) ? &o->tint : nullptr);
  }
  if (!o || o->flags == 0) return StretchDIBits(dst, src, bmp, 0);
  if (o->flags == 1 && !bmp.Tiene_Alphas()) return StretchDIBits_Transparent(dst, src, bmp, &o->transparentColor);
  bool mascara = (o->flags & 64) != 0;
  int opacidad = (o->flags & 2) ? std::max(0, std::min(255, (int)o->alpha)) : 255;
  if (!rasterizer) return StretchDIBits(dst, src, bmp, 0);
  // A plain stretch unless a matrix, the mask mode or an opacity asks for more.
  if (!o->matrix && !o->matrixInt && !mascara && opacidad == 255) return StretchDIBits(dst, src, bmp, 0);
  if (o->matrix && !bmp.GetBits() && bmp.trozos.Numero() > 0) {
    TMatriz3* original = o->matrix;
    TRectIG s = src;
    int y0 = 0;
    for (int i = 0; i < bmp.trozos.Numero(); i++) {
      TDibIG& t = bmp.trozos[i];
      if (!t.Es_Ok(15)) break;
      TMatriz3 m = *original * TMatriz3Desp(vector2D(0, y0));
      o->matrix = &m;
      TRectIG st(s.left, s.top - y0, s.right, s.bottom - y0);
      StretchDIBits_Adv(dst, st, t, o);
      y0 += t.AbsHeight();
    }
    o->matrix = original;
    return true;
  }
  if (!bmp.GetBits()) return false;
  if (bmp.Bits_Per_Pixel() == 32) bmp.Set_PreMultiplied(false);
  TRasterizerQRB q;
  std::unique_ptr<uint32_t[]> t;
  if (!Enlaza(q, bmp, true, t) && !Convierte16(q, bmp)) return false;
  const uint8_t* mask = bmp.alphas;
  if (mascara) {
    q.SetTextColor(o->tint, true);
    mask = bmp.GetBits();
    q.stride = bmp.LineSizeBytes();
  }
  if (o->matrixInt) {
    TRectIG d = dst, s = src;
    return rasterizer->BltMatrix2(d, s, q, *o->matrixInt, mask, opacidad);
  }
  if (o->matrix) return rasterizer->BltMatrix(dst, src, q, *o->matrix, mask, opacidad);
  if (opacidad != 255) {
    // A constant opacity without a matrix: the plain scaling as a matrix, so that the
    // opacity reaches the copy.
    int sw = src.right - src.left, sh = src.bottom - src.top;
    if (sw == 0 || sh == 0) return false;
    TMatriz3 m;
    m.m[0][0] = (double)(dst.right - dst.left) / sw;
    m.m[1][1] = (double)(dst.bottom - dst.top) / sh;
    m.m[0][2] = dst.left - src.left * m.m[0][0];
    m.m[1][2] = dst.top - src.top * m.m[1][1];
    return rasterizer->BltMatrix(dst, src, q, m, mask, opacidad);
  }
  return rasterizer->Blt(dst, src, q, mask);
}
