/*
 * Grows rectangles from points in degrees, then measures, expands, splits and intersects them,
 * often over a small table of cases. The RectCoord tests first reset the settings and load the
 * datum table, which the process reads just once. Compact integer and float forms are filled from
 * a general rectangle or by hand, to show where they agree with it and where they differ.
 */
#include "MotorVarno/coordenadas/rect_coord.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "Proyecciones/proy_mercator.h"

namespace {

TPuntoCoord Pt(double lon, double lat, float alt = 0) {
  TPuntoCoord p;
  p.Set_xy(vector2D(lon, lat));
  p.altura = alt;
  return p;
}

TRectCoord Rect(double w, double s, double e, double n) {
  TRectCoord r;
  r.Incrementa(Pt(w, s), 0, true);
  r.Incrementa(Pt(e, n), 0, true);
  return r;
}

}  // namespace

TEST(RectCoord, UnsetAndFreshStart) {
  Carga_Tabla_Datums();
  TRectCoord r;
  TPuntoCoord c;
  EXPECT_EQ(r.Tamanyo(), 0);
  EXPECT_EQ(r.Alto(), 0);
  EXPECT_FALSE(r.PuntoCentral(c));
  double a = 1, b = 1, d = 1, f = 1;
  r.Exporta_LatLon84(a, b, d, f);
  EXPECT_EQ(a + b + d + f, 0);
  r = Rect(1, 1, 2, 2);
  // After Vacia the old corners must not count: if they did, the west edge below would be 1, not
  // 10.
  r.Vacia();
  r.Incrementa(Pt(10, 20, 5), 0, true);
  EXPECT_NEAR(r.extremo_sw.xy.x, 10, 1e-6);
  EXPECT_NEAR(r.extremo_ne.xy.y, 20, 1e-6);
  EXPECT_TRUE(r.Solo_1_Punto());
  r.Incrementa(Pt(10.001, 20.001, 105), 0, true);
  EXPECT_FLOAT_EQ(r.Tamanyo_Vertical(), 100);
  EXPECT_FALSE(Rect(0.5, -90, 1, 90).Llega_Polos());
}

TEST(RectCoord, MarginTurnsTheRectangleToUtm) {
  Carga_Tabla_Datums();
  TRectCoord r;
  r.Incrementa(Pt(2.175, 41.4), 0.05, true);
  EXPECT_EQ(r.extremo_sw.tipo, 1);
  TRectCoord m;
  // The margin is in metres. With 0.05 the corner above stays in degrees (type 1); with 0.1 the
  // corners become UTM (type 0), so each side below measures 0.1 + 0.1 = 0.2 m.
  m.Incrementa(Pt(2.175, 41.4), 0.1, true);
  EXPECT_EQ(m.extremo_sw.tipo, 0);
  EXPECT_EQ(m.extremo_ne.tipo, 0);
  EXPECT_NEAR(m.Ancho(), 0.2, 1e-6);
  EXPECT_NEAR(m.Alto(), 0.2, 1e-6);
  EXPECT_TRUE(m.Punto_Interior(Pt(2.175, 41.4)));
}

TEST(RectCoord, SizesExpansionAndContainment) {
  Carga_Tabla_Datums();
  const double a = Datums[-1].a;
  TRectCoord r = Rect(3, -10, 4, 10);
  EXPECT_NEAR(r.Ancho(), a * M_PI / 180, 0.02);  // crosses the equator: cos 0 (corners held in point units)
  TRectCoord g = Rect(3, 40, 4, 41);
  const double grado = 6300000 * M_PI / 180;
  // A rectangle in degrees converts metres on a radius of 6300000, so about 109956 m moves the
  // west side from 3 to 2 and the north side from 41 to 42.
  g.Expandete((float)grado);
  EXPECT_NEAR(g.extremo_sw.xy.x, 2, 1e-5);
  EXPECT_NEAR(g.extremo_ne.xy.y, 42, 1e-5);
  TRectCoord u;
  u.Incrementa(Pt(3.5, 40.5), 0.1, true);
  double x0 = u.extremo_sw.xy.x;
  u.Expandete((float)grado);
  // In UTM the metres are subtracted directly. Near 110000 a float has steps of 1/128 m, coarser
  // than the tolerance, so the expected value needs the same cast.
  EXPECT_NEAR(u.extremo_sw.xy.x, x0 - (float)grado, 1e-3);

  // The border belongs to the general rectangle, not to the integer one.
  TRectCoord b = Rect(1, 1, 2, 2);
  TPuntoCoord borde = Pt(1, 1.5);
  EXPECT_TRUE(b.Punto_Interior(borde));
  EXPECT_EQ(b.Distancia(borde), -1);
  EXPECT_GT(b.Distancia(Pt(3, 1.5)), 100000);
  TRectCoordi bi;
  bi.Importa_RectCoord(b);
  EXPECT_FALSE(bi.Punto_Interior(borde));
  EXPECT_TRUE(bi.Punto_Interior(Pt(1.5, 1.5)));

  // Against b, which spans 1 to 2 both ways: a shared edge at 2, a gap of 0.01, a rectangle inside
  // b, and a single shared corner at (1, 2).
  struct Caso {
    double w, s, e, n;
    bool contacto;
  } casos[] = {{2, 1, 3, 2, true}, {2.01, 1, 3, 2, false}, {1.2, 1.2, 1.8, 1.8, true}, {0, 2, 1, 3, true}};
  for (const Caso& c : casos) {
    TRectCoord o = Rect(c.w, c.s, c.e, c.n);
    EXPECT_EQ(b.Rect_Contacto(o), c.contacto) << c.w << " " << c.s;
    TRectCoordf f;
    f.Importa_RectCoord(o);
    TRectCoordf bf;
    bf.Importa_RectCoord(b);
    EXPECT_EQ(bf.Rect_Contacto(f), c.contacto) << c.w << " " << c.s;
  }
}

TEST(RectCoord, HalvesAndBoxesCoverTheRectangle) {
  Carga_Tabla_Datums();
  TRectCoord ancho = Rect(10, 40, 14, 41), otra;
  TRectCoord mitad(ancho);
  mitad.Divide_Mitad(otra);
  EXPECT_NEAR(mitad.extremo_ne.xy.x, 12, 1e-6);
  EXPECT_NEAR(otra.extremo_sw.xy.x, 12, 1e-6);

  struct Caso {
    double w, s, e, n;
    int cajas_pedidas;
  } casos[] = {{10, 40, 11, 41, 4}, {10, 40, 18, 41, 16}, {10, 40, 11, 48, 16}, {10, 40, 11, 41, 0},
               {-5, -3, 5, 3, 9}};
  for (const Caso& c : casos) {
    TRectCoord r = Rect(c.w, c.s, c.e, c.n);
    Vector<TRectCoord> cajas;
    r.Divide_en_Cajas(cajas, c.cajas_pedidas);
    ASSERT_GT(cajas.Numero(), 0);
    // Asking for 0 boxes must still give at least one, and the limit is then 5; asking for 4
    // allows up to 17.
    EXPECT_LE(cajas.Numero(), 4 * std::max(1, c.cajas_pedidas) + 1) << c.w << " " << c.n;
    // Boxes near square: the longer side of the rectangle gets more of them.
    double w_caja = cajas[0].Ancho(), h_caja = cajas[0].Alto();
    if (c.cajas_pedidas > 0) EXPECT_LT(std::max(w_caja, h_caja) / std::min(w_caja, h_caja), 4) << c.w << " " << c.n;
    // Every point of the rectangle lies in some box.
    for (int i = 0; i <= 10; i++)
      for (int j = 0; j <= 10; j++) {
        // Samples on the outer edge move 1e-6 inward, such as 10.000001 and 10.999999. Inner
        // samples stay put and may fall on an edge between boxes, where a gap would show.
        double lon = c.w + (c.e - c.w) * i / 10.0 + (i == 0 ? 1e-6 : -1e-6 * (i == 10));
        double lat = c.s + (c.n - c.s) * j / 10.0 + (j == 0 ? 1e-6 : -1e-6 * (j == 10));
        TPuntoCoord p = Pt(lon, lat);
        bool dentro = false;
        for (int k = 0; k < cajas.Numero() && !dentro; k++) dentro = cajas[k].Punto_Interior(p);
        EXPECT_TRUE(dentro) << lon << " " << lat;
      }
  }
}

TEST(RectCoord, CommonPartThroughAProjection) {
  Carga_Tabla_Datums();
  TProyeccionMercator m;
  TRectCoord x = Interseccion_Rect_Coord(Rect(0.5, 0.5, 2, 2), Rect(1, 1, 3, 3), m);
  ASSERT_TRUE(x.lleno);
  EXPECT_NEAR(x.extremo_sw.xy.x, 1, 1e-6);
  EXPECT_NEAR(x.extremo_ne.xy.y, 2, 1e-6);
  EXPECT_FALSE(Interseccion_Rect_Coord(Rect(0.5, 0.5, 1, 1), Rect(2, 2, 3, 3), m).lleno);
  TPuntoCoord cruce;
  // The segment starts inside and leaves through the east side at longitude 2; a parallel is
  // straight in Mercator, so the latitude stays 1.5.
  ASSERT_TRUE(Rect(1, 1, 2, 2).Interseccion(Pt(1.5, 1.5), Pt(3, 1.5), cruce, m));
  EXPECT_NEAR(cruce.Lon(), 2, 1e-6);
  EXPECT_NEAR(cruce.Lat(), 1.5, 1e-6);
}

TEST(RectCoordCompacto, UnsetFormsAndCentres) {
  TRectCoordi i;
  i.extremo_sw = {-3, -3};
  i.extremo_ne = {0, 0};
  TPuntoCoord c;
  // The sum -3 + 0 halves to -1.5 and is cut towards zero to -1; stepping from the corner, -3 + 3
  // / 2, would give -2.
  ASSERT_TRUE(i.PuntoCentral(c));
  EXPECT_EQ(c.lon, -1);
  EXPECT_EQ(c.lat, -1);
  TRectCoordi vacio;
  TRectCoordf f;
  f = vacio;
  EXPECT_FALSE(f.Lleno());
  EXPECT_FALSE(TRectCoordi(TRectCoordf()).Lleno());
  // Changing the south-west y alone turns the unset rectangle into a set one: 200 still counts as
  // set, 200.5 does not.
  f.extremo_sw.y = 200;
  EXPECT_TRUE(f.Lleno());
  f.extremo_sw.y = 200.5f;
  EXPECT_FALSE(f.Lleno());
  TRectCoordi extremos;
  extremos.extremo_sw = {2147483000, 1073741823};
  extremos.extremo_ne = {2147483600, 1073741823};
  ASSERT_TRUE(extremos.PuntoCentral(c));
  EXPECT_EQ(c.lon, 2147483300);  // no overflow in the sum
}
