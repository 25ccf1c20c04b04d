/*
 * Checks TMapa's calibration: control points pair a picture position with a place, their places
 * are projected, and a matrix is fitted between projection and picture. The helpers below fill the
 * points and run those two steps in that order, since the fit works from the projected positions.
 * The tests then convert positions both ways and look at the fit mode, the residual and the
 * calibration flags. Later tests build maps without a picture from a rectangle or point pairs, and
 * calibrate a BMP written to a temporary folder from its centre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/mapas/chart.h"
#include "Proyecciones/proyeccion_virtual.h"
#include "support/TestSupport.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

TPuntoCoord Punto(double lon, double lat) { return coords_prueba::Lon_Lat(lon, lat); }

// Adds slots until index i exists, so points can be set in any order and a slot the map already
// has is reused. Longitude comes before latitude, as in Punto. The projected position is not
// touched here; Calibra or the test fills it.
void Pon(TMapa& m, int i, float x, float y, double lon, double lat) {
  while (m.Puntos.Numero() <= i) m.Puntos.Anyade(*new TPuntoUnion);
  TPuntoUnion& p = m.Puntos[i];
  p.x = x;
  p.y = y;
  p.coordenadas = TPuntoGrados(lon, lat);
  p.activo = 1;
}

// A map calibrated by the given points in a projection kind, projections and fit done.
struct MapaPrueba_Calibracion : TMapa {
  MapaPrueba_Calibracion(EProyeccion k) : TMapa(nullptr) {
    Carga_Tabla_Datums();
    Proyeccion.Set_Proyeccion(k);
    // Zone number 0 leaves the zone open: points around 2 to 3 degrees east then give zone 31. A
    // test that needs a fixed zone sets it after construction.
    if (k == PROY_UTM) Proyeccion.Set_Zona_UTM(TZona{0, 'T'});  // chosen from the points
  }
  // The projections must come first, because Crea_Matriz fits the projected positions stored in
  // the points. A failing ASSERT leaves just this method, so the calling test goes on with its
  // remaining checks after the failure is recorded.
  void Calibra() {
    DString err;
    ASSERT_TRUE(Calcula_Proyecciones_Calibracion(err)) << err.c_str();
    ASSERT_TRUE(Crea_Matriz());
  }
};

// A rotation with one scale has equal diagonal terms and opposite off-diagonal terms. The
// tolerance is relative to m[0][0], so that term must not be zero: for a quarter turn the strict
// comparison would be false.
bool Similaridad(const TMatriz3& m) {
  return std::fabs(m.m[0][0] - m.m[1][1]) < 1e-12 * std::fabs(m.m[0][0]) &&
         std::fabs(m.m[0][1] + m.m[1][0]) < 1e-12 * std::fabs(m.m[0][0]);
}

}  // namespace

TEST(ChartCalibracion, TwoPointsKeepAxesOnLatLonAndGiveSimilarityOnUtm) {
  // Longitude and latitude degrees differ in length: 1000 px per degree across, 1600 down.
  MapaPrueba_Calibracion ll(PROY_LATLON);
  Pon(ll, 0, 0, 0, 2.0, 42.0);
  Pon(ll, 1, 1000, 800, 3.0, 41.5);
  ll.Calibra();
  EXPECT_EQ(ll.Modo_Transf, 1);
  // Compared exactly: in this mode each axis has its own scale and no share of the other, so these
  // terms are true zeros and not rounded ones.
  EXPECT_EQ(ll.Matriz_Proy_BMP.m[0][1], 0);
  EXPECT_EQ(ll.Matriz_Proy_BMP.m[1][0], 0);
  EXPECT_NEAR(ll.Matriz_Proy_BMP.m[0][0], 1000, 1e-9);
  EXPECT_NEAR(ll.Matriz_Proy_BMP.m[1][1], 1600, 1e-9);
  for (int i = 0; i < 2; i++) {
    vector2D b;
    ASSERT_TRUE(ll.Coord_a_bitmap(ll.Puntos[i].coordenadas.coord(0), b));
    // within the resolution of a stored position (about 1.7e-7 degrees)
    EXPECT_NEAR(b.x, ll.Puntos[i].x, 5e-4);
    // 1.7e-7 degrees at 1600 px per degree is about 2.7e-4 px, so the limit is roughly twice the
    // storage error.
    EXPECT_NEAR(b.y, ll.Puntos[i].y, 5e-4);
  }

  MapaPrueba_Calibracion utm(PROY_UTM);
  Pon(utm, 0, 0, 0, 2.0, 42.0);
  Pon(utm, 1, 1000, 800, 3.0, 41.5);
  utm.Calibra();
  EXPECT_EQ(utm.Proyeccion.Get_Zona_UTM().numero, 31);  // chosen from the mean point
  EXPECT_EQ(utm.Modo_Transf, 0);
  EXPECT_TRUE(Similaridad(utm.Matriz_Proy_BMP));
  EXPECT_NE(utm.Matriz_Proy_BMP.m[0][1], 0);
}

// With both points on row 100 and latitude 42 there is no vertical extent to take a second scale
// from. The horizontal scale then serves both axes, although Modo_Transf stays 1.
TEST(ChartCalibracion, TwoPointsOnOneRowGiveSimilarityInAnyMode) {
  MapaPrueba_Calibracion m(PROY_LATLON);
  Pon(m, 0, 0, 100, 2.0, 42.0);
  Pon(m, 1, 1000, 100, 3.0, 42.0);
  m.Calibra();
  EXPECT_EQ(m.Modo_Transf, 1);
  EXPECT_TRUE(Similaridad(m.Matriz_Proy_BMP));
}

// From the first point the others lie at (890, 680) and (1780, 1360), exactly double, so the three
// cannot fix an affine transform. Both maps fall in zone 31, which makes their matrices
// comparable.
TEST(ChartCalibracion, CollinearTripleFallsBackToFirstTwoPairs) {
  MapaPrueba_Calibracion tres(PROY_UTM), dos(PROY_UTM);
  Pon(tres, 0, 10, 20, 2.0, 42.0);
  Pon(tres, 1, 900, 700, 2.5, 41.7);
  Pon(tres, 2, 1790, 1380, 3.0, 41.4);  // on the line of the first two in the picture
  Pon(dos, 0, 10, 20, 2.0, 42.0);
  Pon(dos, 1, 900, 700, 2.5, 41.7);
  tres.Calibra();
  dos.Calibra();
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 3; j++) EXPECT_DOUBLE_EQ(tres.Matriz_Proy_BMP.m[i][j], dos.Matriz_Proy_BMP.m[i][j]);
}

TEST(ChartCalibracion, ConversionsRoundTripWithOffsetAndDatums) {
  MapaPrueba_Calibracion m(PROY_UTM);
  Pon(m, 0, 0, 0, 2.0, 42.0);
  Pon(m, 1, 2000, 0, 3.0, 42.05);
  Pon(m, 2, 0, 1500, 2.05, 41.3);
  m.Calibra();
  vector2D centro(1000, 750);
  TPuntoCoord c;
  ASSERT_TRUE(m.bitmap_a_Coord(centro, c, 0));
  vector2D b;
  ASSERT_TRUE(m.Coord_a_bitmap(c, b));
  // This trip also goes through the projection and a stored position, hence 1e-3. The one through
  // bitmap_a_Proy and Proy_a_bitmap uses just the matrix and its inverse, and is held to 1e-9.
  EXPECT_NEAR(b.x, 1000, 1e-3);
  EXPECT_NEAR(b.y, 750, 1e-3);
  vector3D pr;
  m.bitmap_a_Proy(centro, pr);
  vector2D atras;
  m.Proy_a_bitmap(vector2D(pr.x, pr.y), atras);
  EXPECT_NEAR(atras.x, 1000, 1e-9);
  EXPECT_NEAR(atras.y, 750, 1e-9);

  // An offset shifts the fit: the picture point now shows a place 100 m west, 50 m north.
  m.Offset = vector2D(-100, 50);
  // The matrix is fitted again after Offset changes, and the same picture point is converted
  // before and after.
  ASSERT_TRUE(m.Crea_Matriz());
  vector3D pr2;
  m.bitmap_a_Proy(centro, pr2);
  EXPECT_NEAR(pr2.x - pr.x, -100, 1e-6);
  EXPECT_NEAR(pr2.y - pr.y, 50, 1e-6);
  TPuntoCoord movido;
  ASSERT_TRUE(m.bitmap_a_Coord(centro, movido, 0));
  // Grid north is within about half a degree of true north here, so a shift west and north on the
  // grid also lowers the longitude and raises the latitude.
  EXPECT_LT(movido.Lon(), c.Lon());
  EXPECT_GT(movido.Lat(), c.Lat());

  // Rectangle form: the picture's corners bound the coordinate rectangle.
  TRectCoord r;
  ASSERT_TRUE(m.bitmap_a_Coord(TRectIGd(0, 2000, 0, 1500), r, 0));
  TPuntoCoord esquina;
  ASSERT_TRUE(m.bitmap_a_Coord(vector2D(2000, 1500), esquina, 0));
  // c was taken before the offset, but 100 m is little against a sheet some 80 km wide, so the
  // centre is still well inside.
  EXPECT_TRUE(r.Punto_Interior(c));
}

TEST(ChartCalibracion, WhileCalibratingCoordinatesStayInTheMapDatum) {
  MapaPrueba_Calibracion m(PROY_UTM);
  int ed50 = Datum_Con_Semieje(6378388.0);
  ASSERT_GE(ed50, 0);
  m.Datum = ed50;
  Pon(m, 0, 0, 0, 2.0, 42.0);
  Pon(m, 1, 2000, 1500, 3.0, 41.3);
  m.Calibra();
  TPuntoCoordE normal, calibrando;
  ASSERT_TRUE(m.bitmap_a_Coord(vector2D(500, 500), normal, 0));
  m.Calibrando = 1;
  ASSERT_TRUE(m.bitmap_a_Coord(vector2D(500, 500), calibrando, 0));
  TPuntoCoordE propio;
  // Calibrando is cleared again so that the datum argument counts. Asking for ed50 must now give
  // what asking for datum 0 gave while the flag was set.
  m.Calibrando = 0;
  ASSERT_TRUE(m.bitmap_a_Coord(vector2D(500, 500), propio, ed50));
  EXPECT_NEAR(calibrando.xy.x, propio.xy.x, 1e-6);
  EXPECT_NEAR(calibrando.xy.y, propio.xy.y, 1e-6);
  // ED50 to WGS 84 moves a point in Catalonia by some 100 m.
  EXPECT_GT(std::hypot(normal.xy.x - propio.xy.x, normal.xy.y - propio.xy.y), 50);
}

TEST(ChartCalibracion, FailingProjectionNamesThePointAndKeepsItsResult) {
  MapaPrueba_Calibracion m(PROY_MERCATOR);
  Pon(m, 0, 0, 0, 2.0, 42.0);
  // Mercator has no finite position for the pole, so this point makes the projection fail. The
  // message counts points from 0.
  Pon(m, 1, 100, 100, 3.0, -90.0);
  m.Puntos[1].proyectado = vector2D(7, 7);
  DString err;
  EXPECT_FALSE(m.Calcula_Proyecciones_Calibracion(err));
  // rfind with start position 0 can match just at the beginning, so this is a prefix test.
  EXPECT_EQ(std::string(err.c_str()).rfind("Error calculating projection point: 1  Projection: ", 0), 0u)
      << err.c_str();
  EXPECT_NE(std::string(err.c_str()).find("  Point: "), std::string::npos);

  // Fewer than two usable points; fewer than two slots fails without a text.
  MapaPrueba_Calibracion uno(PROY_LATLON);
  Pon(uno, 0, 0, 0, 2.0, 42.0);
  // The map has a second slot from its construction, as Pon filled slot 0 alone. Switching it off
  // leaves one usable point in two slots, which is the case that gives a text.
  uno.Puntos[1].activo = 0;
  err = "";
  EXPECT_FALSE(uno.Calcula_Proyecciones_Calibracion(err));
  EXPECT_STREQ(err.c_str(), "Map with wrong calibration points");
  uno.Puntos.Elimina(1);
  // A marker text: finding it unchanged shows that the call failed without writing to err.
  err = "x";
  EXPECT_FALSE(uno.Calcula_Proyecciones_Calibracion(err));
  EXPECT_STREQ(err.c_str(), "x");
  TMatriz3 antes = uno.Matriz_Proy_BMP;
  EXPECT_FALSE(uno.Crea_Matriz());
  EXPECT_EQ(uno.Matriz_Proy_BMP.m[0][2], antes.m[0][2]);
}

TEST(ChartCalibracion, WorldFileMatrixTiesCAndFToThePixelCentre) {
  TMapa m(nullptr);
  Carga_Tabla_Datums();
  m.Proyeccion.Set_Proyeccion(PROY_UTM);
  m.Proyeccion.Set_Zona_UTM(TZona{31, 'T'});
  // 2.5 m pixels with a slight rotation.
  const double A = 2.5, B = 0.1, D = 0.12, E = -2.5, C = 431000.25, F = 4582000.75;
  // The arguments go A, B, D, E, C, F, whereas a world file lists A, D, B, E, C, F.
  m.Crea_Puntos_De_Matrix(A, B, D, E, C, F, 4000, 3000);
  EXPECT_EQ(m.Puntos_En_Proyeccion, 1);
  EXPECT_EQ(m.BitmapWidth, 4000);
  DString err;
  // The points hold projected positions here, so the geographic ones are worked out from them, the
  // reverse of Calibra. The zone must be set before this.
  ASSERT_TRUE(m.Calcula_Coordenadas_Calibracion(err)) << err.c_str();
  ASSERT_TRUE(m.Crea_Matriz());
  struct Caso {
    double col, fila;
  } casos[] = {{0.5, 0.5}, {0, 0}, {4000, 3000}, {123.25, 2999.5}};
  for (const Caso& c : casos) {
    vector3D p;
    m.bitmap_a_Proy(vector2D(c.col, c.fila), p);
    EXPECT_NEAR(p.x, A * (c.col - 0.5) + B * (c.fila - 0.5) + C, 1e-6);
    EXPECT_NEAR(p.y, D * (c.col - 0.5) + E * (c.fila - 0.5) + F, 1e-6);
  }
  // Unknown size: a 100 x 100 picture, still the same mapping.
  m.Crea_Puntos_De_Matrix(A, B, D, E, C, F, -1, -1);
  EXPECT_EQ(m.BitmapHeight, 100);
  // The projected positions are enough for the fit, so the geographic ones need not be calculated
  // again.
  ASSERT_TRUE(m.Crea_Matriz());
  vector3D p;
  m.bitmap_a_Proy(vector2D(0.5, 0.5), p);
  EXPECT_NEAR(p.x, C, 1e-6);
  EXPECT_NEAR(p.y, F, 1e-6);
}

TEST(ChartCalibracion, ResidualOnlyFromTheThirdPoint) {
  MapaPrueba_Calibracion m(PROY_UTM);
  m.BitmapWidth = 2000;
  m.BitmapHeight = 2000;
  Pon(m, 0, 0, 0, 2.0, 42.0);
  Pon(m, 1, 2000, 2000, 2.2, 41.8);
  m.Calibra();
  // A marker value that no check would produce for an exact two-point fit.
  m.Error_Calibracion = 0.5;
  DString err;
  EXPECT_TRUE(m.Verifica_Proyeccion_Multipunto(err));
  EXPECT_EQ(m.Error_Calibracion, 0.5);  // two points: left as it was
  // Four points, one of them 1 km off: least squares spreads the error, none maps exactly.
  Pon(m, 2, 2000, 0, 2.2, 42.0);
  // 0.009 degrees of latitude is about 1 km. An affine fit to four corners has one point to spare
  // and leaves about a quarter of the error at each, some 250 m.
  Pon(m, 3, 0, 2000, 2.0, 41.8 + 0.009);
  m.Calibra();
  EXPECT_TRUE(m.Verifica_Proyeccion_Multipunto(err));
  EXPECT_GT(m.Error_Calibracion, 1e-4);
  EXPECT_LT(m.Error_Calibracion, 0.05);
}

TEST(ChartCalibracion, WholeWorldOnlyInLatLonOrMercator) {
  struct Caso {
    EProyeccion k;
    double lat;
    bool mundial;
  } casos[] = {{PROY_LATLON, 80, true}, {PROY_LATLON, 60, false}, {PROY_MERCATOR, 80, true}, {PROY_UTM, 80, false}};
  for (const Caso& c : casos) {
    MapaPrueba_Calibracion m(c.k);
    if (c.k == PROY_UTM) m.Proyeccion.Set_Zona_UTM(TZona{31, 'T'});
    m.BitmapWidth = 3600;
    m.BitmapHeight = 1800;
    Pon(m, 0, 0, 0, -179.5, c.lat);
    Pon(m, 1, 3600, 1800, 179.5, -c.lat);
    DString err;
    // The results of these two calls are not checked: the UTM row has points far outside zone 31,
    // and what counts is the flag set by Calculos_Mundiales.
    m.Calcula_Proyecciones_Calibracion(err);
    m.Crea_Matriz();
    m.Calculos_Mundiales();
    EXPECT_EQ(m.Mapa_Mundial, c.mundial ? 1 : 0) << c.k << " " << c.lat;
  }
}

TEST(ChartCalibracion, AnglesOfARotatedPicture) {
  MapaPrueba_Calibracion m(PROY_UTM);
  m.Proyeccion.Set_Zona_UTM(TZona{31, 'T'});
  // The projected positions are given directly below, so the zero coordinates passed to Pon play
  // no part and Calibra is not called.
  m.Puntos_En_Proyeccion = 1;
  m.BitmapWidth = 1000;
  m.BitmapHeight = 1000;
  // The picture's x axis runs 30 degrees north of east.
  double a = M_PI / 6;
  Pon(m, 0, 0, 0, 0, 0);
  Pon(m, 1, 1000, 0, 0, 0);
  m.Puntos[0].proyectado = vector2D(400000, 4600000);
  m.Puntos[1].proyectado = vector2D(400000 + 1000 * std::cos(a), 4600000 + 1000 * std::sin(a));
  ASSERT_TRUE(m.Crea_Matriz());
  EXPECT_NEAR(m.Calc_Angulo_Proyeccion(), a, 1e-9);
  EXPECT_NEAR(m.Get_Angulo_Proy_BMP(), -a, 1e-6);

  m.Calibrando = 1;
  // Replaces the fitted matrix by a plain one for use while calibrating: 500000, the UTM false
  // easting, is taken from x, and y changes sign because rows grow downwards. So (500100, 200)
  // becomes (100, -200).
  m.Actu_Proyeccion_Calibrando();
  vector2D b;
  m.Proy_a_bitmap(vector2D(500100, 200), b);
  EXPECT_NEAR(b.x, 100, 1e-9);
  EXPECT_NEAR(b.y, -200, 1e-9);
}

TEST(ChartCalibracion, UsefulAreaFollowsThePicture) {
  MapaPrueba_Calibracion m(PROY_LATLON);
  m.BitmapWidth = 1000;
  m.BitmapHeight = 500;
  Pon(m, 0, 0, 0, 2.0, 42.0);
  Pon(m, 1, 1000, 500, 3.0, 41.5);
  m.Calibra();
  m.CreaPoligonoZonaUtil();
  EXPECT_EQ(m.ZonaUtil_Definida, 0);
  ASSERT_EQ(m.ZonaUtil.Numero_Vertices(), 4);
  EXPECT_EQ(m.ZonaUtil.tipo_linea, TIPO_LINEA_ZONA_UTIL);
  // Vertex 2 is the corner opposite the origin, picture position (1000, 500), where the second
  // calibration point lies.
  EXPECT_NEAR(m.ZonaUtil.Punto(2).Lon(), 3.0, 1e-6);
  EXPECT_NEAR(m.ZonaUtil.Punto(2).Lat(), 41.5, 1e-6);
  EXPECT_TRUE(m.ZonaUtil.Punto_Interior(Punto(2.5, 41.7)));
  EXPECT_FALSE(m.ZonaUtil.Punto_Interior(Punto(3.5, 41.7)));
  // Back to the picture.
  m.ZonaUtil_a_BMP();
  ASSERT_EQ(m.ZonaUtil_BMP.Numero(), 4);
  EXPECT_NEAR(m.ZonaUtil_BMP[2].x, 1000, 1e-3);
  EXPECT_NEAR(m.ZonaUtil_BMP[2].y, 500, 1e-3);
  // A polygon of its own.
  m.CreaPoligonoZonaUtil();
  // The same call gave 0 above; now ZonaUtil_BMP holds four points, and the area counts as
  // defined.
  EXPECT_EQ(m.ZonaUtil_Definida, 1);
}

// ---- empty maps and centre calibration

TEST(ChartCalibrar, EmptyMapKeepsTheRectangleProportions) {
  struct Caso {
    double w, s, e, n;
    bool ancho_lleno;
  } casos[] = {{0, 40, 10, 42, true}, {0, 30, 2, 50, false}};
  for (const Caso& c : casos) {
    TMapa m(nullptr);
    Carga_Tabla_Datums();
    TRectCoord r(Punto(c.w, c.s), Punto(c.e, c.n));
    // Without a projection the map becomes Mercator. The first rectangle is 10 degrees wide and,
    // stretched at latitude 41, about 2.65 high, so 800 px wide gives some 212 high. The second is
    // about 26.4 high for 2 wide, so 600 px high gives some 45 wide.
    ASSERT_TRUE(m.Set_Vacia(r, 800, 600, nullptr));
    EXPECT_EQ(m.Proyeccion.Get_Proyeccion(), PROY_MERCATOR);
    EXPECT_EQ(m.MapaVacio, 1);
    EXPECT_EQ(m.Modo_Transf, 1);
    if (c.ancho_lleno) {
      EXPECT_EQ(m.BitmapWidth, 800);
      EXPECT_LT(m.BitmapHeight, 600);
    } else {
      EXPECT_EQ(m.BitmapHeight, 600);
      EXPECT_LT(m.BitmapWidth, 800);
    }
    vector2D b;
    ASSERT_TRUE(m.Coord_a_bitmap(Punto(c.w, c.s), b));
    EXPECT_NEAR(b.x, 0, 1e-6);
    EXPECT_NEAR(b.y, m.BitmapHeight, 1e-6);
    ASSERT_TRUE(m.Coord_a_bitmap(Punto(c.e, c.n), b));
    EXPECT_NEAR(b.x, m.BitmapWidth, 1e-6);
    EXPECT_NEAR(b.y, 0, 1e-6);
  }
}

TEST(ChartCalibrar, PolarEmptyMapIsLatLonEvenWhenMercatorIsAsked) {
  TMapa m(nullptr);
  Carga_Tabla_Datums();
  TProyeccion merc;
  merc.Set_Proyeccion(PROY_MERCATOR);
  TRectCoord polar(Punto(-20, 60), Punto(20, 75));
  ASSERT_TRUE(m.Set_Vacia(polar, 500, 500, &merc));
  EXPECT_EQ(m.Proyeccion.Get_Proyeccion(), PROY_LATLON);
  // The south: 75 degrees south is polar too, 30 degrees south is not.
  TRectCoord sur(Punto(-20, -75), Punto(20, -60));
  ASSERT_TRUE(m.Set_Vacia(sur, 500, 500, &merc));
  EXPECT_EQ(m.Proyeccion.Get_Proyeccion(), PROY_LATLON);
  TRectCoord templado(Punto(-20, -30), Punto(20, -10));
  // The map is reused, so each call has to replace the projection left by the one before; here it
  // goes back from LatLon to Mercator.
  ASSERT_TRUE(m.Set_Vacia(templado, 500, 500, &merc));
  EXPECT_EQ(m.Proyeccion.Get_Proyeccion(), PROY_MERCATOR);
  // No extent north to south: taken as 0.0001 units high, the width fills.
  TRectCoord linea(Punto(0, 10), Punto(10, 10));
  ASSERT_TRUE(m.Set_Vacia(linea, 500, 500, &merc));
  EXPECT_EQ(m.BitmapWidth, 500);
  // So small a height against ten degrees over 500 px is far below one pixel, and the whole number
  // of rows is 0.
  EXPECT_EQ(m.BitmapHeight, 0);
}

TEST(ChartCalibrar, EmptyMapsOfGivenSizeAndThreePoints) {
  TMapa m(nullptr);
  Carga_Tabla_Datums();
  TProyeccion utm;
  utm.Set_Proyeccion(PROY_UTM);
  utm.Set_Zona_UTM(TZona{31, 'T'});
  ASSERT_TRUE(m.Set_Vacia2(TRectCoord(Punto(2, 41), Punto(3, 42)), 640, 480, utm));
  EXPECT_EQ(m.BitmapWidth, 640);
  EXPECT_EQ(m.BitmapHeight, 480);
  EXPECT_TRUE(m.Bitmap.strlen() == 0);
  vector2D b;
  ASSERT_TRUE(m.Coord_a_bitmap(Punto(3, 42), b));
  EXPECT_NEAR(b.x, 640, 1e-3);
  EXPECT_NEAR(b.y, 0, 1e-3);

  TMapa t(nullptr);
  ASSERT_TRUE(t.Set_Vacia3(Punto(2, 42), TPointIG(0, 0), Punto(3, 42), TPointIG(299, 0), Punto(2, 41),
                           TPointIG(0, 299), utm));
  EXPECT_EQ(t.Puntos.Numero(), 3);
  // The width is the largest picture x given, 299, without adding one for the pixel itself.
  EXPECT_EQ(t.BitmapWidth, 299);
  ASSERT_TRUE(t.Coord_a_bitmap(Punto(2, 41), b));
  EXPECT_NEAR(b.x, 0, 1e-6);
  EXPECT_NEAR(b.y, 299, 1e-6);
}

// A 24-bit BMP of w x h black pixels.
static void Escribe_BMP(const std::string& f, int w, int h) {
  // BMP rows are padded to a multiple of four bytes: 201 pixels take 603 bytes and are stored in
  // 604.
  int fila = (w * 3 + 3) & ~3;
  int datos = fila * h;
  std::string b = "BM";
  auto i32 = [&](uint32_t v) {
    for (int i = 0; i < 4; i++) b += (char)(v >> (8 * i));
  };
  auto i16 = [&](uint16_t v) {
    b += (char)v;
    b += (char)(v >> 8);
  };
  // The pixels start at byte 54, after a 14-byte file header and a 40-byte information header. The
  // comma operator runs the calls from left to right, so the fields land in file order.
  i32(54 + datos), i32(0), i32(54), i32(40), i32(w), i32(h), i16(1), i16(24), i32(0), i32(datos), i32(2835),
      i32(2835), i32(0), i32(0);
  b.append(datos, '\0');
  varno_test::WriteFile(f, b);
}

TEST(ChartCalibrar, CentreCalibrationUsesIntegerHalvesAndTheScale) {
  varno_test::TempDir dir;
  std::string f = dir.file("centro.bmp");
  Escribe_BMP(f, 201, 101);
  TMapa m(nullptr);
  Carga_Tabla_Datums();
  // The picture must be named before calibrating, since the size is read from its file.
  m.Bitmap = f.c_str();
  TProyeccion utm;
  utm.Set_Proyeccion(PROY_UTM);
  utm.Set_Zona_UTM(TZona{31, 'T'});
  TPuntoCoord centro = Punto(2.5, 42.0);
  DString err;
  ASSERT_TRUE(m.Crea_Calibracion_Centro(centro, utm, 10.0, 0, err)) << err.c_str();
  EXPECT_EQ(m.BitmapWidth, 201);
  EXPECT_EQ(m.BitmapHeight, 101);
  ASSERT_EQ(m.Puntos.Numero(), 2);
  // 201 / 2 and 101 / 2 are cut to 100 and 50, not 100.5 and 50.5. The first point is the centre
  // itself.
  EXPECT_EQ(m.Puntos[0].x, 100);
  EXPECT_EQ(m.Puntos[0].y, 50);
  EXPECT_EQ(m.Modo_Transf, 1);
  // Crea_Calibracion_Centro sets up the points; projecting them and fitting the matrix are still
  // left to the caller.
  ASSERT_TRUE(m.Calcula_Proyecciones_Calibracion(err)) << err.c_str();
  ASSERT_TRUE(m.Crea_Matriz());
  // 1 km west of the centre is 100 pixels left (UTM scale near the central meridian of the
  // centre's own transverse Mercator, and of zone 31 here: within 0.1 %).
  vector2D b;
  TPuntoUTM u;
  centro.A_UTM(u, 0);
  EXPECT_EQ(std::string(u.zona.Str().c_str()).substr(0, 2), "31");
  ASSERT_TRUE(m.Coord_a_bitmap(centro, b));
  EXPECT_NEAR(b.x, 100, 1e-3);
  EXPECT_NEAR(b.y, 50, 1e-3);

  TMapa sin(nullptr);
  sin.Bitmap = dir.file("no-such.bmp").c_str();
  // Emptied first, so that a text found afterwards must come from this failing call.
  err = "";
  EXPECT_FALSE(sin.Crea_Calibracion_Centro(centro, utm, 10.0, 0, err));
  EXPECT_GT(err.strlen(), 0);
}
