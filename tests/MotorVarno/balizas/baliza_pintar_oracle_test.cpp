// Waypoints drawn through the software back end equal the approved picture
// (tests/fixtures/dibujo/balizas.png) by ImageMagick's compare: a missing symbol's cross with
// its label on the left, an 8-segment proximity circle, a centred label and the selection
// rings with a label below on an opaque background.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/vista/lienzo_mapa_prueba.h"
#include "support/TestSupport.h"

using vista_prueba::LetrasCaja;
using vista_prueba::LienzoMapa;
using vista_prueba::Utm;

TEST(TBalizaPintarOracle, SceneEqualsTheApprovedPicture) {
  VARNO_REQUIRE_TOOL("compare");
  // A program folder without symbols: no mark images, so the drawn fallbacks show.
  varno_test::TempDir prog;
  const std::string antes = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((prog.path() + "/varnoxis").c_str());
  LetrasCaja letras;
  const double x0 = 430000, y0 = 4580000;
  LienzoMapa l(240, 120, x0, y0, 3);

  TBaliza cruz, circulo, centrada, seleccionada;
  for (TBaliza* b : {&cruz, &circulo, &centrada, &seleccionada}) {
    b->flags |= FLAG_ELEM_VISIBLE;
    b->color_texto = Color_a_RGB555(0x0000C0);
    b->color_fondo = Color_a_RGB555(0x80FFFF);
    b->presentacion.w = TModoPresentacion::NOMBRE;
  }
  cruz.posicion = Utm(x0 - 10, y0 + 10);  // about pixel (90, 30)
  cruz.SetSubString(TBaliza::TXT_NOMBRE, "ABCD");
  cruz.SetSubString(TBaliza::TXT_SIMBOLO, "no such symbol");
  cruz.presentacion.Set_Bit(TModoPresentacion::SIMBOLO, true);
  cruz.presentacion.Set_Bit(TModoPresentacion::FONDO_TRANSPARENTE, true);
  cruz.presentacion.Set_Posicion_Texto(3);

  circulo.posicion = Utm(x0 + 20, y0 + 10);  // pixel (180, 30)
  circulo.presentacion.w = TModoPresentacion::CIRCULO;
  circulo.radio = 2.0f;  // 6 pixels: 8 segments

  centrada.posicion = Utm(x0 - 25, y0 - 10);  // pixel (45, 90)
  centrada.SetSubString(TBaliza::TXT_NOMBRE, "MID");
  centrada.presentacion.Set_Posicion_Texto(1);  // ignored without a symbol

  seleccionada.posicion = Utm(x0 + 15, y0 - 8);  // pixel (165, 84)
  seleccionada.SetSubString(TBaliza::TXT_NOMBRE, "XY");
  seleccionada.presentacion.Set_Bit(TModoPresentacion::SIMBOLO, true);
  seleccionada.presentacion.Set_Posicion_Texto(2);

  cruz.Pinta(l, true, true, 0, true);
  circulo.Pinta(l, true, true, 0, true);
  centrada.Pinta(l, true, true, 0, true);
  seleccionada.Pinta(l, true, true, 1, true);
  TStringNomFitx::Set_this_Path_Exe(antes.empty() ? "" : (antes + "/x").c_str());

  TPointIG p, q;
  ASSERT_TRUE(l.cvar(cruz.posicion, p));
  ASSERT_TRUE(l.cvar(centrada.posicion, q));
  EXPECT_EQ(cruz.rect_etiqueta, TRectIG(p.x - 49, p.y - 6, p.x - 9, p.y + 6));  // 40 x 12, distance 9
  EXPECT_EQ(centrada.rect_etiqueta, TRectIG(q.x - 15, q.y - 6, q.x + 15, q.y + 6));
  EXPECT_EQ(l.Compara("dibujo/balizas.png"), "0");
}
