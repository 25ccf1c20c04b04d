#pragma once
// A flat map view drawn in software into a white bitmap: UTM zone 31 metres to pixels at a
// fixed scale (pixels per metre) around a centre, with a font renderer of plain boxes (10 x 12
// pixels a character, one row a line: the background filled when opaque, a frame in the text
// colour). The picture compares with a committed PNG through ImageMagick's compare;
// VARNO_ACTUALIZA_REFERENCIAS=1 writes the reference anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/TestSupport.h"
#include "support/PlugInsImagen.h"

namespace vista_prueba {

struct LetrasCaja {
  static const int kAncho = 10, kAlto = 12;
  LetrasCaja() { IDC::SetFontFunctionCallbacks(Pinta, Mide, nullptr, nullptr); }
  ~LetrasCaja() { IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr); }

  static TSizeIG Mide(void*, const char* t, int n, int, int) {
    if (n < 0) n = (int)std::strlen(t);
    int ancho = 0, linea = 0, lineas = 1;
    for (int i = 0; i < n; i++) {
      if (t[i] == '\n') {
        lineas++;
        linea = 0;
      } else if (t[i] != '\r') {
        ancho = std::max(ancho, ++linea);
      }
    }
    return TSizeIG(ancho * kAncho, lineas * kAlto);
  }
  static bool Pinta(void*, IDC& dc, TColorIG color, TColorIG* fondo, DString&, TRectIG& r, int, int, int, int) {
    TRasterizerQRB16s* ras = dc.Rasterizer();
    if (!ras) return false;
    for (int y = r.top; y < r.bottom; y++)
      for (int x = r.left; x < r.right; x++) {
        const bool borde = y == r.top || y == r.bottom - 1 || x == r.left || x == r.right - 1;
        if (borde)
          ras->SetPixel(TPointIG(x, y), PixelDeColor(color));
        else if (fondo)
          ras->SetPixel(TPointIG(x, y), PixelDeColor(*fondo));
      }
    return true;
  }
};

struct LienzoMapa : IDCcoord {
  TDibIGrasterizable bmp;
  float escala;

  // (x0, y0) UTM 31 metres at the centre of a w x h view of k pixels per metre.
  LienzoMapa(int w, int h, double x0, double y0, float k) : escala(k) {
    clientWidth = (float)w;
    clientHeight = (float)h;
    Set_Proyeccion(Utm31());
    matriz = TMatriz3();
    matriz.m[0][0] = k;
    matriz.m[0][2] = w / 2.0 - k * x0;
    matriz.m[1][1] = -k;
    matriz.m[1][2] = h / 2.0 + k * y0;
    matriz.Inversa(matrizInv);
    CalculaMatrixInts(false);
    bmp.Crea(w, -h);
    bmp.SetAllPixels(TColorIG(0xFFFFFF));
    BeginPaint(bmp);
  }
  ~LienzoMapa() override { EndPaint(); }
  float Escala() override { return escala; }
  uint32_t operator()(int x, int y) const { return bmp.rasterizer->bits[(size_t)y * bmp.Width() + x] & 0xFFFFFF; }
  int Pintados() const {
    int n = 0;
    for (int y = 0; y < bmp.AbsHeight(); y++)
      for (int x = 0; x < bmp.Width(); x++) n += (*this)(x, y) != 0xFFFFFF;
    return n;
  }

  // compare's count of differing pixels against tests/fixtures/<referencia>.
  std::string Compara(const std::string& referencia) {
    varno_test::Carga_PlugIns_Imagen();
    TDibIGformat foto;
    if (!foto.Asigna(bmp, false)) return "cannot copy the picture";
    foto.ConvertDIB_32_24(nullptr);
    varno_test::TempDir dir;
    DString error;
    const std::string salida = dir.file("escena.png");
    if (!foto.Guarda(salida.c_str(), error, nullptr)) return error.c_str();
    const std::string ref = varno_test::FixturesDir() + "/" + referencia;
    if (std::getenv("VARNO_ACTUALIZA_REFERENCIAS") && !foto.Guarda(ref.c_str(), error, nullptr)) return error.c_str();
    auto r = varno_test::Run("compare -metric AE '" + ref + "' '" + salida + "' null: 2>&1");
    // The count of pixels that differ (newer versions add the normalised figure after it).
    return r.output.substr(0, r.output.find_first_of(" \n"));
  }
};

}  // namespace vista_prueba
