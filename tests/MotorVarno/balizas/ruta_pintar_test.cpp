#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "MotorVarno/vista/lienzo_mapa_prueba.h"

using vista_prueba::LienzoMapa;
using vista_prueba::Utm;

namespace {

const double X0_Pintar = 430000, Y0_Pintar = 4580000;

// Coloured pixels in the box around pixel (x, y).
int Pintados_En(const LienzoMapa& l, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) n += l(x, y) != 0xFFFFFF;
  return n;
}

// Two unnamed waypoints 1200 m apart west to east through the centre (pixels 40 and 160 on
// a 200 x 200 view at 0.1 pixels a metre).
void Dos_Wpts(TRuta& r) {
  r.flags |= FLAG_ELEM_VISIBLE;
  r.Anyade_coord(Utm(X0_Pintar - 600, Y0_Pintar), "");
  r.Anyade_coord(Utm(X0_Pintar + 600, Y0_Pintar), "");
}

}  // namespace

TEST(RutaPintar, StraightLegsAreArrowsAndOnRoadLegsPlainLines) {
  for (bool en_carretera : {false, true}) {
    LienzoMapa l(200, 200, X0_Pintar, Y0_Pintar, 0.1f);
    TRuta r(nullptr);
    Dos_Wpts(r);
    if (en_carretera) {
      auto* o = new TRutaOnRoad;
      o->Anyade_Paso(1200, 10, 120);
      r.Set_RutaOnRoad(o);
    }
    r.Pinta(l, 0, -1, 0, -1, true);
    // The leg itself, halfway.
    EXPECT_GT(Pintados_En(l, 98, 98, 102, 102), 0) << en_carretera;
    // The head of the arrow spreads beside the line just before the end.
    EXPECT_EQ(Pintados_En(l, 140, 90, 158, 96) > 0, !en_carretera) << en_carretera;
    if (en_carretera) EXPECT_EQ(r.GetRutaOnRoad()->ultimo_tramo_pintado, 1);
  }
}

TEST(RutaPintar, LegPolylineIsDrawnInsteadOfTheStraightLeg) {
  LienzoMapa l(200, 200, X0_Pintar, Y0_Pintar, 0.1f);
  TRuta r(nullptr);
  Dos_Wpts(r);
  TPolilineaCoords* p = new TPolilineaCoords(nullptr);
  p->Anyade_Punto(Utm(X0_Pintar - 600, Y0_Pintar));
  p->Anyade_Punto(Utm(X0_Pintar, Y0_Pintar + 500));  // 50 pixels up
  p->Anyade_Punto(Utm(X0_Pintar + 600, Y0_Pintar));
  r.Inserta_Polilinea(p, 0, false);
  r.Pinta(l, 0, -1, 0, -1, true);
  EXPECT_GT(Pintados_En(l, 98, 48, 102, 52), 0);
  EXPECT_EQ(Pintados_En(l, 95, 95, 105, 105), 0);
  // A hidden route draws nothing.
  LienzoMapa vacio(200, 200, X0_Pintar, Y0_Pintar, 0.1f);
  r.flags &= ~FLAG_ELEM_VISIBLE;
  r.Pinta(vacio, 0, -1, 0, -1, true);
  EXPECT_EQ(vacio.Pintados(), 0);
}

TEST(RutaPintar, HintAndMenu) {
  TRuta r(nullptr);
  r.nombre = "/tmp/rutas/vuelta.rte";
  Dos_Wpts(r);
  DString t;
  r.Hint_Elemento(t, 0, nullptr, 0);
  EXPECT_EQ(std::string(t.c_str()).rfind("vuelta.rte  ", 0), 0u) << t.c_str();
  r.Hint_Elemento(t, -1, nullptr, 0);  // leg 0: distance and bearing on a second line
  EXPECT_NE(std::string(t.c_str()).find("\r\n"), std::string::npos);
  r.Hint_Elemento(t, -5, nullptr, 0);  // no leg 4
  EXPECT_STREQ(t.c_str(), "vuelta.rte");

  struct Case {
    int flags;
    std::vector<int> comandas;
  } const cases[] = {
      {0x80, {853, 157}},
      {0x08 | 0x02, {851, 853}},
      {0x40, {803, 408, 157}},
  };
  for (const Case& c : cases) {
    TVectorComandas m;
    EXPECT_TRUE(r.SetMenuPopup(m, (EFlagsContextMenuElemGPS)c.flags, 0));
    std::vector<int> v;
    for (int i = 0; i < m.Numero(); i++) v.push_back(m[i].comanda);
    EXPECT_EQ(v, c.comandas) << c.flags;
  }
  TVectorComandas m;
  r.SetMenuPopup(m, (EFlagsContextMenuElemGPS)0, 0);
  ASSERT_GT(m.Numero(), 5);
  EXPECT_EQ(m[0].comanda, 851);
  EXPECT_FALSE(m[0].marcado);
  EXPECT_EQ(m[m.Numero() - 1].comanda, 853);
}
