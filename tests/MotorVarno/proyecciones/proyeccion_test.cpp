/*
 * Checks the projection value type: the object it owns, the handles it shares and the conversions
 * it makes. A value is created by kind or by name and may be given units, offsets and a height
 * factor; points, rectangles and transformation matrices then go through it, and the results are
 * compared with known numbers or with a second path. Tests of creation by kind and by name fill
 * the registry through a helper first, while others load the datum table alone. Registry, datum
 * table and settings belong to the whole process, so a test that changes a setting has to clear it
 * again.
 */
#include "MotorVarno/proyecciones/proyeccion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/geometria/matrices.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "Proyecciones/proy_transversal_mercator.h"
#include "support/TestSupport.h"

namespace {

// The program's registry, filled once per test process with the built-in projections only.
void Registro_Iniciado_Proyeccion() {
  // The datums are loaded on each call, before the early return, so a test may count on them
  // whoever filled the registry.
  Carga_Tabla_Datums();
  static bool hecho = false;
  if (hecho || ListaProyecciones->Numero() > 0) return;
  // Set before Init, so a failed start is not tried again by later tests. The ASSERT_TRUE below
  // leaves just this function; the calling test goes on.
  hecho = true;
  DString error;
  ASSERT_TRUE(ListaProyecciones->Init(error)) << error.c_str();
}

TPuntoCoord Punto(double lon, double lat, float alt = 0) {
  TPuntoCoord p;
  p = TPuntoGrados(lon, lat, alt);
  return p;
}

// One compact unit is about 1.7e-7 degree.
constexpr double kTolGrados = 1e-6;

}  // namespace

TEST(Proyeccion, EmptyValueAnswersNeutrally) {
  TProyeccion p;
  EXPECT_TRUE(p.Es_NULL());
  EXPECT_EQ(p.Get_Proyeccion(), -1);
  // Start at 0 so that the 1 shows that Calcula_K wrote them, just as fne starts at 5 further
  // down.
  double kx = 0, ky = 0;
  p.Calcula_K(Punto(1, 1), kx, ky);
  EXPECT_EQ(kx, 1);
  EXPECT_EQ(ky, 1);
  EXPECT_TRUE(p.GetUsaMetros());
  EXPECT_EQ(p.Datum_Preferido(), -1);
  EXPECT_STREQ(p.Nombre_ID().c_str(), "");
  EXPECT_STREQ(p.Descripcion().c_str(), "");
  EXPECT_EQ(p.Get_Zona_UTM().numero, 0);
  EXPECT_FALSE(p.Calculos());
  EXPECT_FALSE(p.TieneOffsets());
  EXPECT_EQ(p.GetHandle(), 0);
  DString t;
  EXPECT_FALSE(p.Verifica(t));
  vector2D fne(5, 5);
  p.GetFalseNE(fne);
  EXPECT_EQ(fne.x, 0);
  EXPECT_EQ(fne.y, 0);
  TPuntoProyZona pz;
  EXPECT_FALSE(p.Proy_a_Str(pz, t));
  EXPECT_FALSE(p.Str_a_Proy(t, pz));
  vector3D v(0, 0, 0);
  TPuntoCoord c;
  EXPECT_FALSE(p.Coords_a_Proyeccion(Punto(1, 1), v, -1));
  EXPECT_FALSE(p.Proyeccion_a_Coords(v, c, -1));
  TProyeccion q;
  EXPECT_TRUE(p == q);
  q.Set_Proyeccion(2);
  // An empty value and a full one differ from either side, so the comparison has to allow for a
  // missing object in both operands.
  EXPECT_FALSE(p == q);
  EXPECT_FALSE(q == p);
}

TEST(Proyeccion, CopiesOwnTheirObjectAndCompareByParameters) {
  Carga_Tabla_Datums();
  TProyeccion a;
  a.Set_Proyeccion_TM_en(9);
  // Gives a a handle, so that the 0 in b shows that a copy does not inherit it and has to ask for
  // its own.
  a.GetHandle();
  TProyeccion b(a);
  EXPECT_NE(a.proy, b.proy);
  EXPECT_EQ(b.handle, 0);
  EXPECT_TRUE(a == b);
  auto* tm = static_cast<TProyeccionTransversalMercator*>(b.proy);
  EXPECT_DOUBLE_EQ(tm->datos_tm.lon0, 9);
  // Equality allows a small difference: 1e-7 degree still compares equal and 1e-5 does not.
  tm->datos_tm.lon0 = 9 + 1e-7;
  EXPECT_TRUE(a == b);
  tm->datos_tm.lon0 = 9 + 1e-5;
  EXPECT_FALSE(a == b);
  a = b;
  EXPECT_TRUE(a == b);
  a = a;  // self-assignment keeps the object
  ASSERT_FALSE(a.Es_NULL());
  TProyeccion vacia;
  a = vacia;
  EXPECT_TRUE(a.Es_NULL());
  TProyeccion m;
  m.Set_Proyeccion(2);
  EXPECT_FALSE(m == b);  // different kinds
}

// GetHandle returns a kept number, while GetHandle2 looks at the parameters again and refreshes
// it. Handles 1 and 2 belong to plain lat/long and Mercator, so the transverse Mercators here
// start at 3 or above.
TEST(Proyeccion, EqualValuesShareOneHandle) {
  Carga_Tabla_Datums();
  TProyeccion a, b, c;
  a.Set_Proyeccion_TM_en(-71.25);
  b.Set_Proyeccion_TM_en(-71.25);
  c.Set_Proyeccion_TM_en(-71.25);
  uint16_t h = a.GetHandle();
  EXPECT_GE(h, 3);
  EXPECT_EQ(b.GetHandle(), h);
  auto* tb = static_cast<TProyeccionTransversalMercator*>(b.proy);
  tb->datos_tm.lon0 += 1e-7;
  EXPECT_EQ(b.GetHandle2(), h);
  tb->datos_tm.lon0 += 1e-5;
  EXPECT_EQ(b.GetHandle(), h);  // not refreshed until asked
  uint16_t h2 = b.GetHandle2();
  EXPECT_NE(h2, h);
  EXPECT_EQ(b.GetHandle(), h2);
  // Offsets make a different projection.
  c.Set_unidad_xy(UNI_PIE);
  // c had the parameters of a but had not asked for a handle yet, so this first call already
  // counts the feet.
  EXPECT_NE(c.GetHandle(), h);

  TProyeccion grados, merc;
  grados.Set_Proyeccion("geographic");
  merc.Set_Proyeccion(2);
  EXPECT_EQ(grados.GetHandle(), 1);
  EXPECT_EQ(merc.GetHandle(), 2);

  // A stock value converts through the shared object and never deletes it.
  vector3D va(0, 0, 0), vs(0, 0, 0);
  ASSERT_TRUE(a.Coords_a_Proyeccion(Punto(-70, -33), va, -1));
  {
    TProyeccionStock s(h);
    EXPECT_FALSE(s.propia);
    EXPECT_EQ(s.GetHandle(), h);
    // No copy is made: proy points at the manager's own object for h. Copying the stock value,
    // below, makes a separate object that the copy owns.
    EXPECT_EQ(s.proy, &GestorProyecciones->Objeto(h));
    ASSERT_TRUE(s.Coords_a_Proyeccion(Punto(-70, -33), vs, -1));
    EXPECT_EQ(va.x, vs.x);
    EXPECT_EQ(va.y, vs.y);
    TProyeccion copia(s);
    EXPECT_TRUE(copia.propia);
    EXPECT_NE(copia.proy, s.proy);
  }
  EXPECT_EQ(GestorProyecciones->Objeto(h).tipo, 3);
  // A handle that was not handed out throws instead of giving an empty value.
  EXPECT_ANY_THROW(TProyeccionStock(65535));
}

TEST(Proyeccion, PointsRoundTripWithFeetOffsetsAndHeightFactor) {
  Carga_Tabla_Datums();
  TProyeccion metros, pies;
  ASSERT_TRUE(metros.Set_Proyeccion("NUTM31"));
  ASSERT_TRUE(pies.Set_Proyeccion("NUTM31"));
  // 3 is the central meridian of zone 31, so x is the false easting of 500000.
  const TPuntoCoord p = Punto(3, 45, 120);
  vector3D m(0, 0, 0);
  ASSERT_TRUE(metros.Coords_a_Proyeccion(p, m, -1));
  EXPECT_NEAR(m.x, 500000, 0.02);  // the compact point holds about 1.5 cm here
  EXPECT_NEAR(m.y, 4982950.40, 0.02);

  pies.Set_unidad_xy(UNI_PIE);
  pies.Set_offsets(vector3D(1000, -2000, 77));
  pies.Set_propz(2);
  EXPECT_TRUE(pies.TieneOffsets());
  vector3D f(0, 0, 0);
  ASSERT_TRUE(pies.Coords_a_Proyeccion(p, f, -1));
  // The unit comes first and the offset after it: 500000 m is 1640419.95 ft, and less 1000 that is
  // 1639419.95. z is 120 times the factor 2; neither the feet nor the 77 of the offset touches it.
  EXPECT_NEAR(f.x, m.x / 0.3048 - 1000, 1e-6);
  EXPECT_NEAR(f.y, m.y / 0.3048 + 2000, 1e-6);
  EXPECT_NEAR(f.z, 240, 1e-4);
  TPuntoCoord q;
  ASSERT_TRUE(pies.Proyeccion_a_Coords(f, q, -1));
  EXPECT_NEAR(q.Lon(), 3, kTolGrados);
  EXPECT_NEAR(q.Lat(), 45, kTolGrados);
  EXPECT_NEAR(q.altura, 120, 1e-3);

  // 3048 m is exactly 10000 ft: with 1000 ft of offset a Mercator x of 3048 m reads 9000.
  TProyeccion mm, mp;
  mm.Set_Proyeccion(2);
  mp.Set_Proyeccion(2);
  mp.Set_unidad_xy(UNI_PIE);
  mp.Set_offsets(vector3D(1000, 0, 0));
  TPuntoCoord b;
  ASSERT_TRUE(mm.Proyeccion_a_Coords(vector2D(3048, 0), b, -1));
  vector2D f2(0, 0);
  ASSERT_TRUE(mp.Coords_a_Proyeccion(b, f2, -1));
  EXPECT_NEAR(f2.x, 9000, 0.1);  // the compact point holds about 2 cm
  EXPECT_NEAR(f2.y, 0, 0.1);
  TPuntoCoord b2;
  ASSERT_TRUE(mp.Proyeccion_a_Coords(vector2D(9000, 0), b2, -1));
  // Compared in compact units: the trip through feet may move the point by one step at most.
  EXPECT_LE(std::abs(b2.lon - b.lon), 1);
  EXPECT_LE(std::abs(b2.lat - b.lat), 1);

  // The point-with-type forms apply the same settings around the object's own conversion.
  TPuntoCoordE e(p);
  vector3D fe(0, 0, 0);
  ASSERT_TRUE(pies.Coords_a_Proyeccion(e, fe, -1));
  vector3D fc(0, 0, 0);
  ASSERT_TRUE(pies.Coords_a_Proyeccion(p, fc, -1));
  EXPECT_NEAR(fe.x, fc.x, 1e-6);
  EXPECT_NEAR(fe.y, fc.y, 1e-6);
  EXPECT_NEAR(fe.z, 240, 1e-4);
  TPuntoCoordE de;
  ASSERT_TRUE(pies.Proyeccion_a_Coords(fe, de, -1));
  TPuntoCoord dc = de.coord(-1);
  EXPECT_NEAR(dc.Lon(), 3, kTolGrados);
  EXPECT_NEAR(dc.Lat(), 45, kTolGrados);
  EXPECT_NEAR(de.altura, 120, 1e-3);

  // The zone forms leave units and offsets out.
  TPuntoProyZona pz;
  ASSERT_TRUE(pies.Coords_a_ProyZona(p, pz, -1));
  // The zone form gives the metres of the plain UTM, although pies is set to feet with offsets.
  EXPECT_NEAR(pz.x, m.x, 1e-6);
  EXPECT_NEAR(pz.y, m.y, 1e-6);
  TPuntoCoord dz;
  ASSERT_TRUE(pies.ProyZona_a_Coords(pz, dz, -1));
  EXPECT_NEAR(dz.Lon(), 3, kTolGrados);
  EXPECT_NEAR(dz.Lat(), 45, kTolGrados);
}

TEST(Proyeccion, RefusesUnusablePoints) {
  Carga_Tabla_Datums();
  TProyeccion m;
  m.Set_Proyeccion(2);
  TPuntoCoord p;
  vector3D v(0, 0, 0);
  EXPECT_FALSE(m.Coords_a_Proyeccion(p, v, -1));  // unset point
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Covers both signs, and NaN in x and in y apart. NaN is neither greater nor less than any
  // limit, so a check for values that are too large or too small would let it pass.
  for (vector3D plano : {vector3D(2e15, 0, 0), vector3D(-2e15, 0, 0), vector3D(nan, 0, 0), vector3D(0, nan, 0)}) {
    EXPECT_FALSE(m.Proyeccion_a_Coords(plano, p, -1)) << plano.x << " " << plano.y;
    TPuntoCoordE e;
    EXPECT_FALSE(m.Proyeccion_a_Coords(plano, e, -1)) << plano.x << " " << plano.y;
  }
}

TEST(Proyeccion, RectanglesBothWays) {
  Carga_Tabla_Datums();
  TProyeccion m;
  m.Set_Proyeccion(2);
  TRectCoord c(Punto(-4, 40), Punto(-2, 42));
  TRectIGd r;
  ASSERT_TRUE(m.Coords_a_Proyeccion(c, r, 0));
  vector2D sw(0, 0), ne(0, 0);
  ASSERT_TRUE(m.Coords_a_Proyeccion(Punto(-4, 40), sw, -1));
  ASSERT_TRUE(m.Coords_a_Proyeccion(Punto(-2, 42), ne, -1));
  // The rectangle keeps its corners to the compact unit: a few centimetres.
  EXPECT_NEAR(r.left, sw.x, 0.05);
  EXPECT_NEAR(r.bottom, sw.y, 0.05);
  EXPECT_NEAR(r.right, ne.x, 0.05);
  EXPECT_NEAR(r.top, ne.y, 0.05);

  TRectCoord vuelta;
  ASSERT_TRUE(m.Proyeccion_a_Coords(r, vuelta, 0));
  TPuntoCoord s = vuelta.ExtremoSW(), n = vuelta.ExtremoNE();
  EXPECT_NEAR(s.Lon(), -4, kTolGrados);
  EXPECT_NEAR(s.Lat(), 40, kTolGrados);
  EXPECT_NEAR(n.Lon(), -2, kTolGrados);
  EXPECT_NEAR(n.Lat(), 42, kTolGrados);

  // A UTM square is wider in longitude at its north edge: the middles of the sides count.
  TProyeccion u;
  u.Set_Proyeccion("NUTM30");
  TRectCoord g;
  // The rectangle is given as left, right, top, bottom. Its corners alone would give too low a
  // north limit, since the top edge crosses the central meridian at x 500000.
  ASSERT_TRUE(u.Proyeccion_a_Coords(TRectIGd(400000, 600000, 6600000, 6400000), g, 0));
  TPuntoCoord gs = g.ExtremoSW(), gn = g.ExtremoNE();
  TPuntoCoord esq;
  // Meridians lie closer together further north, so of the two left corners the top one reaches
  // furthest west.
  ASSERT_TRUE(u.Proyeccion_a_Coords(vector2D(400000, 6600000), esq, -1));
  EXPECT_NEAR(gs.Lon(), esq.Lon(), kTolGrados);
  ASSERT_TRUE(u.Proyeccion_a_Coords(vector2D(500000, 6600000), esq, -1));
  EXPECT_NEAR(gn.Lat(), esq.Lat(), kTolGrados);  // the middle of the top edge lies furthest north

  TRectCoord fuera;
  // The right side lies far beyond the accepted range, and that is enough to refuse the whole
  // rectangle.
  EXPECT_FALSE(m.Proyeccion_a_Coords(TRectIGd(0, 3e15, 10, 0), fuera, 0));
  TProyeccion vacia;
  EXPECT_FALSE(vacia.Coords_a_Proyeccion(c, r, 0));
}

TEST(Proyeccion, TransformBetweenProjectionsMatchesDirectConversion) {
  Carga_Tabla_Datums();
  TProyeccion utm, merc, pies;
  utm.Set_Proyeccion("NUTM31");
  merc.Set_Proyeccion(2);
  pies.Set_Proyeccion("NUTM31");
  pies.Set_unidad_xy(UNI_PIE);
  pies.Set_offsets(vector3D(-500, 250, 0));

  TMatriz3 m;
  const TRectIGd r(430000, 432000, 4583000, 4581000);  // 2 km square near Barcelona
  // The same projection and datum on both sides must give the identity exactly, hence the
  // comparison of the nine entries without a tolerance.
  ASSERT_TRUE(Crea_Matriz_Transf_Proys(r, utm, -1, utm, -1, m));
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) EXPECT_EQ(m.m[i][j], i == j ? 1 : 0);

  // Takes the second row of the datum table when there is one; with a shorter table the last case
  // falls back to -1 on both sides.
  int otro = Datums.Numero() > 1 ? 1 : -1;
  struct Caso {
    TProyeccion* b;
    int datum_b;
    double tol;  // of the points the fit did not use: the true map is not affine
  } casos[] = {{&merc, -1, 1.0}, {&pies, -1, 0.1}, {&utm, otro, 0.1}};
  for (const Caso& c : casos) {
    ASSERT_TRUE(Crea_Matriz_Transf_Proys(r, utm, -1, *c.b, c.datum_b, m));
    // The order matters: the first three are the corners the matrix is fitted to and get the
    // strict tolerance through i < 3. The fourth corner and the two inner points measure how far
    // the affine map strays.
    const vector2D puntos[] = {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom},
                               {r.right, r.bottom}, {431000, 4582000}, {431700, 4581300}};
    for (int i = 0; i < 6; i++) {
      const vector2D& q = puntos[i];
      TPuntoCoord g;
      ASSERT_TRUE(utm.Proyeccion_a_Coords(q, g, -1));
      // The direct path moves the point to the target datum before projecting it; the matrix has
      // to hold both steps in one.
      g.Convierte_Datum(-1, c.datum_b);
      vector2D directo(0, 0);
      ASSERT_TRUE(c.b->Coords_a_Proyeccion(g, directo, c.datum_b));
      vector2D t = m * q;
      double tol = i < 3 ? 1e-6 : c.tol;  // the three fitted corners land exactly
      EXPECT_NEAR(t.x, directo.x, tol) << i << " datum " << c.datum_b;
      EXPECT_NEAR(t.y, directo.y, tol) << i << " datum " << c.datum_b;
    }
  }
  TProyeccion vacia;
  EXPECT_FALSE(Crea_Matriz_Transf_Proys(r, utm, -1, vacia, -1, m));
}

TEST(Proyeccion, CreationByKind) {
  Registro_Iniciado_Proyeccion();
  // Asking for kind 17 gives lat/long, kind 1. A refused number returns false, and Get_Proyeccion
  // then answers -1.
  struct Caso {
    EProyeccion pedido;
    EProyeccion tipo;  // -1: refused
  } casos[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {17, 1}, {19, 19}, {30, 30}, {29, 29}, {4, 4}, {100, -1}, {-1, -1}, {999, -1}};
  for (const Caso& c : casos) {
    TProyeccion p;
    EXPECT_EQ(p.Set_Proyeccion(c.pedido), c.tipo >= 0) << c.pedido;
    EXPECT_EQ(p.Get_Proyeccion(), c.tipo) << c.pedido;
  }
  // UTM takes the default zone of the settings; asking again for the same kind keeps it.
  Ajuste_Set_Int("Coordenadas", "Default_UTM_Zone", 33);
  TProyeccion u;
  ASSERT_TRUE(u.Set_Proyeccion(0));
  EXPECT_EQ(u.Get_Zona_UTM().numero, 33);
  // The same pointer afterwards shows that asking again for the kind already held does not rebuild
  // the object, which could reset its zone.
  TProyeccionVirtual* antes = u.proy;
  EXPECT_TRUE(u.Set_Proyeccion(0));
  EXPECT_EQ(u.proy, antes);
  // Drops the setting of 33, so the next value gets zone 30. Without this the 33 would also reach
  // later tests.
  Ajustes_Vacia_Memoria();
  TProyeccion d;
  d.Set_Proyeccion(0);
  EXPECT_EQ(d.Get_Zona_UTM().numero, 30);
  // A refused kind leaves the value empty.
  EXPECT_FALSE(d.Set_Proyeccion(999));
  EXPECT_TRUE(d.Es_NULL());
}

TEST(Proyeccion, CreationByName) {
  Registro_Iniciado_Proyeccion();
  // The hemisphere may come from a leading N or S, from MGA, which is south, or from a last word
  // S. Case is not simply ignored: TRANSVERSE MERCATOR is accepted and transverse mercator is not.
  // UTM without a zone gives zone 0, not the default zone that creation by kind uses.
  struct Caso {
    const char* nombre;
    EProyeccion tipo;  // -1: refused
    int zona;
    bool norte;
  } casos[] = {
      {"NUTM31", 0, 31, true},
      {"SUTM19", 0, 19, false},
      {"MGA55", 0, 55, false},
      {"UTM 31 S", 0, 31, false},
      {"UTM", 0, 0, true},
      {"Universal Transverse Mercator", 0, 0, true},
      {"(UTM) Universal Transverse Mercator", 0, 0, true},
      {"(UTM) zone unknown", 0, 0, true},
      {"mercator", 2, 0, true},
      {"MERCATOR", 2, 0, true},
      {"lat/long", 1, 0, true},
      {"TRANSVERSE MERCATOR", 3, 0, true},
      {"Transverse Mercator", 3, 0, true},
      {"transverse mercator", -1, 0, true},
      {"Automatic", 19, 0, true},
      {"UTM zone", -1, 0, true},
      {"NUTM", -1, 0, true},
      {"NUTM61", -1, 0, true},
      {"SUTM3x", -1, 0, true},
      {"()UTM", -1, 0, true},
      {"Nowhere", -1, 0, true},
      {"", -1, 0, true},
  };
  for (const Caso& c : casos) {
    TProyeccion p;
    // Starts filled, so a refused name must also clear what was there.
    p.Set_Proyeccion(2);
    EXPECT_EQ(p.Set_Proyeccion(c.nombre), c.tipo >= 0) << c.nombre;
    EXPECT_EQ(p.Get_Proyeccion(), c.tipo) << c.nombre;
    // zona and norte are fillers in the other rows, and the cast below holds for UTM alone.
    if (c.tipo != 0) continue;
    auto* u = static_cast<TProyeccionUTM*>(p.proy);
    EXPECT_EQ(u->zona.numero, c.zona) << c.nombre;
    EXPECT_EQ(u->norte, c.norte) << c.nombre;
  }
  for (const char* n : {"Latitude/Longitude", "geographic", "GEOGRAPHIC", "GEODETIC"}) {
    TProyeccion p;
    ASSERT_TRUE(p.Set_Proyeccion(n)) << n;
    EXPECT_EQ(p.Get_Proyeccion(), 1) << n;
    EXPECT_FALSE(p.GetUsaMetros()) << n;
  }
  // The metres switch belongs to lat/long only.
  TProyeccion ll, m;
  ll.Set_Proyeccion(1);
  ll.SetUnidadMetros(true);
  EXPECT_TRUE(ll.GetUsaMetros());
  m.Set_Proyeccion(2);
  m.SetUnidadMetros(false);
  EXPECT_TRUE(m.GetUsaMetros());
}

// The five parameters must fit together. Zone z has its meridian at 6z - 183, so 3 is zone 31 and
// -177 is zone 1; the false northing, 0 or 10000000, gives the hemisphere. The later rows change
// one parameter at a time, and one miss is enough to keep the transverse Mercator.
TEST(Proyeccion, TransverseMercatorOfAUtmZoneBecomesThatZone) {
  Carga_Tabla_Datums();
  struct Caso {
    double lon0, lat0, fe, fn, k0;
    int zona;  // 0: stays a transverse Mercator
    bool norte;
  } casos[] = {
      {3, 0, 500000, 0, 0.9996, 31, true},
      {-177, 0, 500000, 10000000, 0.9996, 1, false},
      {4, 0, 500000, 0, 0.9996, 0, true},
      {3, 1, 500000, 0, 0.9996, 0, true},
      {3, 0, 400000, 0, 0.9996, 0, true},
      {3, 0, 500000, 5000000, 0.9996, 0, true},
      {3, 0, 500000, 0, 0.9999, 0, true},
  };
  for (const Caso& c : casos) {
    TProyeccion p;
    p.Set_Proyeccion_TM_en(c.lon0);
    auto* tm = static_cast<TProyeccionTransversalMercator*>(p.proy);
    tm->datos_tm.lat0 = c.lat0;
    tm->datos_tm.falso_este = c.fe;
    tm->datos_tm.falso_norte = c.fn;
    tm->datos_tm.k0 = c.k0;
    // May replace the object inside p, so tm must not be used from here on; the UTM is fetched
    // again from p.proy.
    p.Verifica_TM_a_UTM();
    if (c.zona == 0) {
      EXPECT_EQ(p.Get_Proyeccion(), 3) << c.lon0;
      continue;
    }
    ASSERT_EQ(p.Get_Proyeccion(), 0) << c.lon0;
    auto* u = static_cast<TProyeccionUTM*>(p.proy);
    EXPECT_EQ(u->zona.numero, c.zona);
    EXPECT_EQ(u->norte, c.norte);
  }
  TProyeccion m;
  m.Set_Proyeccion(2);
  m.Verifica_TM_a_UTM();
  EXPECT_EQ(m.Get_Proyeccion(), 2);
}
