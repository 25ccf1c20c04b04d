/*
 * Checks the one- and two-parallel forms of the Lambert conformal conic, and two French systems
 * with fixed parameters. Known points go to the plane and back through Ida_Vuelta, while other
 * tests look at poles, southern cones, a change of datum and the text formats. Tests that alter a
 * cone's parameters and then convert call Calculos in between; default objects convert without it.
 * Tests that need a datum the table lacks are skipped.
 */
#include "Proyecciones/proy_lambert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/coordenadas/datums.h"

namespace {

// Converts forward, compares with the expected plane point, and back to the start.
void Ida_Vuelta(TProyeccionVirtual& p, TPuntoGrados g, double x, double y, int datum, double tol) {
  vector3D v(0, 0, 0);
  ASSERT_TRUE(p.Grados_a_Proyeccion(g, v, datum));
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  TPuntoGrados h;
  // The inverse takes the computed v, not the expected x and y, so the rounding of published
  // figures doesn't limit the 1e-9 degree tolerance.
  ASSERT_TRUE(p.Proyeccion_a_Grados(v, h, datum));
  EXPECT_NEAR(h.x, g.x, 1e-9);
  EXPECT_NEAR(h.y, g.y, 1e-9);
}

}  // namespace

TEST(ProyLambert, WorkedExamplesOfBothForms) {
  Carga_Tabla_Datums();
  int clarke66 = Datum_Con_Semieje(6378206.4);
  if (clarke66 < 0) GTEST_SKIP() << "no Clarke 1866 datum";
  // One parallel: the defaults are the published example's parameters.
  TProyeccionLambert_1SP uno;
  uno.Calculos();
  Ida_Vuelta(uno, TPuntoGrados(-76.943683333333, 17.932166666667), 255966.58, 142493.51, clarke66, 0.02);
  // Two parallels: the published Texas South Central example in US survey feet (here metres).
  TProyeccionLambert_2SP dos;
  // Degrees and minutes as decimals: 28 deg 23 min is 28.38333. Dividing by 60.0 matters, since 23
  // / 60 in integers would be 0.
  dos.lat1 = 28 + 23 / 60.0;
  dos.lat2 = 30 + 17 / 60.0;
  dos.lat_origen = 27 + 50 / 60.0;
  dos.lon0 = -99;
  // 2,000,000 US survey feet at 0.3048006096 m each are 609601.22 m. The expected point below is
  // scaled by the same factor.
  dos.falso_este = 2000000 * 0.30480060960121924;
  dos.Calculos();
  Ida_Vuelta(dos, TPuntoGrados(-96, 28.5), 2963503.91 * 0.30480060960121924, 254759.80 * 0.30480060960121924,
             clarke66, 0.01);
  // Defaults on WGS 84: the false origin maps to the plane origin.
  TProyeccionLambert_2SP def;
  Ida_Vuelta(def, TPuntoGrados(0, 15), 0, 0, 0, 1e-6);
}

TEST(ProyLambert, PolesSouthernConesAndCopies) {
  Carga_Tabla_Datums();
  TProyeccionLambert_2SP dos;
  vector3D v(0, 0, 0);
  // The two forms differ at the pole: the two-parallel one refuses it, the one-parallel one maps
  // it to the apex of the cone.
  EXPECT_FALSE(dos.Grados_a_Proyeccion(TPuntoGrados(10, 90), v, 0));
  TProyeccionLambert_1SP uno;
  ASSERT_TRUE(uno.Grados_a_Proyeccion(TPuntoGrados(10, 90), v, 0));
  EXPECT_NEAR(v.x, 250000, 1e-6);
  // At the apex the radius is zero, so the point sits on the central meridian, r0 above the false
  // origin (250000, 150000).
  EXPECT_NEAR(v.y, 150000 + uno.r0, 1e-6);
  // A southern cone far from its meridian: the inverse keeps the right quadrant.
  TProyeccionLambert_2SP sur;
  sur.lat1 = -60;
  sur.lat2 = -50;
  sur.lat_origen = -55;
  sur.lon0 = 20;
  sur.Calculos();
  // Measured from the meridian at 20 E these are -170, -120, 0, 120 and 170 degrees. The cone
  // constant is near 0.82 in size, so 170 degrees becomes about 139 on the plane, past a quarter
  // turn.
  for (double lon : {-150.0, -100.0, 20.0, 140.0, 190.0}) {
    ASSERT_TRUE(sur.Grados_a_Proyeccion(TPuntoGrados(lon, -40), v, 0));
    TPuntoGrados g;
    ASSERT_TRUE(sur.Proyeccion_a_Grados(v, g, 0));
    EXPECT_NEAR(std::remainder(g.x - lon, 360.0), 0, 1e-9) << lon;
    EXPECT_NEAR(g.y, -40, 1e-9) << lon;
  }
  std::unique_ptr<TProyeccionVirtual> copia(sur.Crea_Copia());
  vector3D w(0, 0, 0);
  ASSERT_TRUE(copia->Grados_a_Proyeccion(TPuntoGrados(30, -45), w, 0));
  ASSERT_TRUE(sur.Grados_a_Proyeccion(TPuntoGrados(30, -45), v, 0));
  // Exact equality: the copy must carry the same constants, not merely close ones.
  EXPECT_EQ(v.x, w.x);
  EXPECT_EQ(v.y, w.y);
}

TEST(ProyLambert, OneParallelFollowsTheDatumItIsGiven) {
  Carga_Tabla_Datums();
  int clarke66 = Datum_Con_Semieje(6378206.4);
  if (clarke66 < 0) GTEST_SKIP();
  TProyeccionLambert_1SP p;
  vector3D a(0, 0, 0), b(0, 0, 0);
  // One object is used with two datums in turn and no Calculos between them, so the conversion
  // itself has to follow the datum argument.
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(-76, 19), a, 0));
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(-76, 19), b, clarke66));
  EXPECT_GT(std::hypot(a.x - b.x, a.y - b.y), 1);
  TPuntoGrados g;
  ASSERT_TRUE(p.Proyeccion_a_Grados(b, g, clarke66));
  EXPECT_NEAR(g.x, -76, 1e-9);
  EXPECT_NEAR(g.y, 19, 1e-9);
}

TEST(ProyLambert, CalibrationOziAndDefinitionTexts) {
  Carga_Tabla_Datums();
  TProyeccionLambert_2SP p;
  p.lat1 = 41.5;
  p.lat2 = 43.25;
  p.lat_origen = 42;
  p.lon0 = -3.5;
  p.falso_este = 500000;
  p.falso_norte = 100;
  DString texto = "Lambert 2SP,";
  p.Guarda_IMP(texto);
  Vector<DString> palabras;
  texto.Separa_En_Palabras(",", palabras);
  TProyeccionLambert_2SP q;
  ASSERT_TRUE(q.Lee_IMP(palabras));
  EXPECT_TRUE(p == q);
  Vector<DString> pocas;
  pocas.Anyade("x");
  // A line with nothing after the name is refused.
  EXPECT_FALSE(q.Lee_IMP(pocas));

  Vector<DString> ozi;
  for (const char* w : {"Lambert", "9", "-3.5", "1", "500000", "100", "41.5", "43.25"}) ozi.Anyade(w);
  TProyeccionLambert_2SP o;
  ASSERT_TRUE(o.Lee_OZI(ozi));
  // The origin latitude comes out as the mean of the parallels, 42.375, and not as the 9 given in
  // the second word.
  EXPECT_DOUBLE_EQ(o.lat_origen, (41.5 + 43.25) / 2);
  EXPECT_DOUBLE_EQ(o.lon0, -3.5);
  EXPECT_DOUBLE_EQ(o.falso_norte, 100);

  TProyeccionLambert_1SP u;
  DString t1 = "Lambert 1SP,";
  u.k0 = 0.9996;
  u.Guarda_IMP(t1);
  Vector<DString> w1;
  t1.Separa_En_Palabras(",", w1);
  TProyeccionLambert_1SP v;
  ASSERT_TRUE(v.Lee_IMP(w1));
  EXPECT_TRUE(u == v);

  TDatosProyeccion d;
  d.claves = 1023;
  d.nombre = "Mine";
  d.lat1 = 30;
  d.lat2 = 40;
  EXPECT_TRUE(q.LeeDatosStandard(d, 100));
  EXPECT_TRUE(q.estandar);
  // Clearing bit 512 leaves 511: lat2 still holds 40 in d, but the mask decides whether a key
  // counts as given.
  d.claves = 1023 & ~512;  // no second parallel
  EXPECT_FALSE(TProyeccionLambert_2SP().LeeDatosStandard(d, 100));
  d.claves = 1023;  // a one-parallel system carrying the parallels
  EXPECT_FALSE(TProyeccionLambert_1SP().LeeDatosStandard(d, 101));
}

TEST(ProyLambert, FrenchZonesPassTheirSelfTest) {
  Carga_Tabla_Datums();
  TProyeccionLambert_93 l93;
  DString texto;
  EXPECT_TRUE(l93.Verifica(texto)) << texto.c_str();
  EXPECT_EQ(DString("Lambert-93"), l93.Nombre_Trad());
  TProyeccionLambert_II_etendu l2e;
  if (l2e.datum_preferido < 0) GTEST_SKIP() << "no NTF datum";
  EXPECT_TRUE(l2e.Verifica(texto)) << texto.c_str();
  vector3D v(0, 0, 0);
  // This is 7 deg 44 min 14 s E, 48 deg 36 min N. The expected plane point is given in whole
  // metres, hence the half-metre tolerance.
  ASSERT_TRUE(l2e.Grados_a_Proyeccion(TPuntoGrados(7.737222222222222, 48.6), v, l2e.datum_preferido));
  EXPECT_NEAR(v.x, 998137, 0.5);
  EXPECT_NEAR(v.y, 2413822, 0.5);
  std::unique_ptr<TProyeccionVirtual> copia(l2e.Crea_Copia());
  EXPECT_TRUE(copia->Verifica(texto)) << texto.c_str();
  TParamsProy params;
  l2e.GetParams(params, false);
  // With false as its second argument GetParams lists nothing for this fixed system.
  EXPECT_EQ(params.Numero(), 0);
}
