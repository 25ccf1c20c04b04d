// Tracks drawn through the software back end equal the approved picture
// (tests/fixtures/dibujo/tracks.png) by ImageMagick's compare: a plain track, the same
// track selected (9 pixels wider, with a 1-pixel lighter line along its middle) and a
// half-transparent track (Alfa 128) over a dark band.
#include <gtest/gtest.h>

#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/tracks/volgps_pintar.h"
#include "MotorVarno/vista/lienzo_mapa_prueba.h"
#include "support/TestSupport.h"

using vista_prueba::LienzoMapa;
using vista_prueba::Utm;

namespace {

void Linea_Pintar(TVolGPS& t, double x0, double y0, double y, TColorIG color) {
  t.flags |= FLAG_ELEM_VISIBLE;
  t.color_vol = color;
  t.ancho_linea = 2;
  const double xs[] = {-100, -40, 20, 100};
  for (int i = 0; i < 4; i++) {
    TPuntVol* p = new TPuntVol(&t);
    p->coord = Utm(x0 + xs[i], y0 + y + (i == 2 ? 8 : 0));
    p->tiempo.segs = 1.7e9 + 10 * i;
    t.Anyade_Punto(*p);
  }
}

}  // namespace

TEST(TVolGPSPintarOracle, SceneEqualsTheApprovedPicture) {
  VARNO_REQUIRE_TOOL("compare");
  const double x0 = 430000, y0 = 4580000;
  LienzoMapa l(240, 140, x0, y0, 1);
  TVolGPS plano(nullptr), seleccionado(nullptr), medio(nullptr);
  Linea_Pintar(plano, x0, y0, 45, TColorIG(0x0000C0));
  Linea_Pintar(seleccionado, x0, y0, 5, TColorIG(0x008000));
  Linea_Pintar(medio, x0, y0, -45, TColorIG(0xC00000));
  l.SetPen(TColoresIG::Black, 1, 0);
  l.SetBrush(TColoresIG::Black);
  l.Rectangle(TRectIG(110, 105, 130, 125));

  TDatosPintarTrack d1, d2, d3;
  plano.Pinta(l, d1);
  d2.Flags = 1;
  seleccionado.Pinta(l, d2);
  d3.Grosor = 6;
  d3.Alfa = 128;
  medio.Pinta(l, d3);

  // The selected band: 2 + 1 + 8 pixels across, its middle row lighter than its edges.
  int filas = 0;
  for (int y = 0; y < 140; y++) filas += l(20, y) != 0xFFFFFF;
  EXPECT_EQ(filas, 11);
  EXPECT_EQ(l.Compara("dibujo/tracks.png"), "0");
}
