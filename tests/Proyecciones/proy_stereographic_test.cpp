/*
 * Checks the spherical and the ellipsoidal stereographic classes against worked examples, simple
 * geometry and their own inverses, and then how their definitions are stored, copied and verified.
 * A test loads the datum table, sets the public fields, calls Calculos to bring the derived values
 * up to date, and only then converts. The spherical class takes its radius from its own datum
 * field, while the ellipsoidal class uses the datum passed to each conversion. Tests that need a
 * particular ellipsoid look it up by semi-major axis and skip when the table lacks it.
 */
#include "Proyecciones/proy_stereographic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/coordenadas/datums.h"

namespace {

// Projects g, compares with x and y within tol metres, then inverts the computed point rather than
// the expected one, so rounding in the published figures does not reach the degrees. Longitudes
// are compared modulo 360. A failed ASSERT leaves only this helper, and the calling test goes on.
void Ida_Vuelta_Stereographic(TProyeccionVirtual& p, TPuntoGrados g, double x, double y, int datum, double tol) {
  vector3D v(0, 0, 0);
  ASSERT_TRUE(p.Grados_a_Proyeccion(g, v, datum));
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  TPuntoGrados h;
  ASSERT_TRUE(p.Proyeccion_a_Grados(v, h, datum));
  EXPECT_NEAR(std::remainder(h.x - g.x, 360.0), 0, 1e-8);
  EXPECT_NEAR(h.y, g.y, 1e-8);
}

// The origin is given in degrees, minutes and seconds: 52 9 22.178 becomes 52.1561606 and 5 23
// 15.5 becomes 5.3876389. Calculos comes last because it works from the fields set above it.
void Pon_Ejemplo_RD(TProyeccionObliqueStereographic& p) {
  p.lat0 = 52 + 9 / 60.0 + 22.178 / 3600;
  p.lon0 = 5 + 23 / 60.0 + 15.5 / 3600;
  p.k0 = 0.9999079;
  p.falso_este = 155000;
  p.falso_norte = 463000;
  p.Calculos();
}

Vector<DString> Palabras(const DString& texto) {
  Vector<DString> p;
  texto.Separa_En_Palabras(",", p);
  return p;
}

}  // namespace

TEST(ProyStereographic, PublishedExamplesOfTheEllipsoidalForm) {
  Carga_Tabla_Datums();
  int bessel = Datum_Con_Semieje(6377397.155);
  if (bessel < 0) GTEST_SKIP() << "no Bessel 1841 datum";
  // Oblique: the Dutch grid worked example of the method.
  TProyeccionObliqueStereographic rd;
  Pon_Ejemplo_RD(rd);
  Ida_Vuelta_Stereographic(rd, TPuntoGrados(6, 53), 196105.283, 557057.739, bessel, 0.001);
  DString texto;
  EXPECT_TRUE(rd.Verifica(texto)) << texto.c_str();
  EXPECT_EQ(DString("_!!!!"), texto);
  // Any other parameters: the published point is no test of them.
  TProyeccionObliqueStereographic otra;
  EXPECT_FALSE(otra.Verifica(texto));
  EXPECT_EQ(DString("Projection has no test points"), texto);

  // Polar origin: the polar stereographic worked example (north, WGS 84, k0 0.994), and its
  // mirror image about the equator for the south pole.
  struct Caso {
    // The southern northing is mirrored about the false northing: 632668.43 is 1367331.57 below
    // 2000000, so its image is 3367331.57. The last row is the pole itself, which lands on the
    // false origin; its longitude has no geometric meaning, yet the round trip still compares it.
    double lat0, lon, lat, x, y;
  } const casos[] = {{90, 44, 73, 3320416.75, 632668.43},
                     {-90, 44, -73, 3320416.75, 2 * 2000000 - 632668.43},
                     {90, 0, 90, 2000000, 2000000}};
  for (const Caso& c : casos) {
    TProyeccionObliqueStereographic polar;
    polar.lat0 = c.lat0;
    polar.k0 = 0.994;
    polar.falso_este = polar.falso_norte = 2000000;
    polar.Calculos();
    SCOPED_TRACE(c.lat0);
    Ida_Vuelta_Stereographic(polar, TPuntoGrados(c.lon, c.lat), c.x, c.y, 0, 0.01);
  }
}

TEST(ProyStereographic, SphereAspectsOriginAndAntipode) {
  Carga_Tabla_Datums();
  const double R = Datums[-1].a;
  for (double lat0 : {0.0, 45.0, -30.0, 90.0, -90.0}) {
    SCOPED_TRACE(lat0);
    TProyeccionStereographic p;
    p.lat0 = lat0;
    p.lon0 = 10;
    ASSERT_TRUE(p.Calculos());
    EXPECT_DOUBLE_EQ(p.R, R);
    // The origin must land on the false origin. 250000 and 150000 are the class's default offsets,
    // since nothing here sets them; the polar cases further down set them to 0 explicitly.
    Ida_Vuelta_Stereographic(p, TPuntoGrados(10, lat0), 250000, 150000, 0, 1e-6);
    vector3D v(0, 0, 0);
    // Longitude -170 is 10 + 180, so this is the point opposite the origin. The stereographic
    // sends it to infinity, and the conversion must report failure.
    EXPECT_FALSE(p.Grados_a_Proyeccion(TPuntoGrados(-170, -lat0), v, 0));
    TProyeccionObliqueStereographic o;
    o.lat0 = lat0;
    o.lon0 = 10;
    ASSERT_TRUE(o.Calculos());
    Ida_Vuelta_Stereographic(o, TPuntoGrados(std::fabs(lat0) == 90 ? o.lon0 : 10, lat0), 250000, 150000, 0, 1e-6);
    if (std::fabs(lat0) == 90) EXPECT_FALSE(o.Grados_a_Proyeccion(TPuntoGrados(-170, -lat0), v, 0));
  }
  // Polar aspect: a parallel is a circle of radius 2R tan(45 - lat/2) about the pole.
  TProyeccionStereographic n;
  n.lat0 = 90;
  n.lon0 = -45;
  n.falso_este = n.falso_norte = 0;
  n.Calculos();
  // The angle is 45 - 30 = 15 degrees, which makes r about 3418033 m.
  double r = 2 * R * std::tan(3.141592653589793 / 4 - 60 * 3.141592653589793 / 360);
  // With lon0 at -45, longitude 45 is 90 degrees east and falls on the +x axis. Longitude 135 is
  // opposite lon0, which is up in the north aspect and down in the south one.
  Ida_Vuelta_Stereographic(n, TPuntoGrados(45, 60), r, 0, 0, 1e-6);
  Ida_Vuelta_Stereographic(n, TPuntoGrados(135, 60), 0, r, 0, 1e-6);
  TProyeccionStereographic s;
  s.lat0 = -90;
  s.lon0 = -45;
  s.falso_este = s.falso_norte = 0;
  s.Calculos();
  Ida_Vuelta_Stereographic(s, TPuntoGrados(45, -60), r, 0, 0, 1e-6);
  Ida_Vuelta_Stereographic(s, TPuntoGrados(135, -60), 0, -r, 0, 1e-6);
  TPuntoGrados g;
  n.lon0 = 20;
  n.falso_este = 250000;
  n.falso_norte = 150000;
  n.Calculos();
  // A point 1000 m due east of the north pole lies 90 degrees east of lon0: 20 + 90 = 110.
  ASSERT_TRUE(n.Proyeccion_a_Grados(vector3D(251000, 150000, 0), g, 0));
  EXPECT_NEAR(g.x, 110, 1e-9);
}

TEST(ProyStereographic, DatumOfTheSphereAndOfEachConversion) {
  Carga_Tabla_Datums();
  int clarke66 = Datum_Con_Semieje(6378206.4);
  if (clarke66 < 0) GTEST_SKIP() << "no Clarke 1866 datum";
  TPuntoGrados punto(12, 50);
  // The sphere is the one of the class's own datum, whatever the conversion names.
  TProyeccionStereographic p;
  p.lat0 = 45;
  p.Calculos();
  vector3D a(0, 0, 0), b(0, 0, 0);
  ASSERT_TRUE(p.Grados_a_Proyeccion(punto, a, 0));
  ASSERT_TRUE(p.Grados_a_Proyeccion(punto, b, clarke66));
  EXPECT_EQ(a.x, b.x);
  p.datum = clarke66;
  // The sphere's radius is derived in Calculos, so a new datum needs this call before converting.
  p.Calculos();
  ASSERT_TRUE(p.Grados_a_Proyeccion(punto, b, 0));
  EXPECT_GT(std::fabs(a.x - b.x), 1);
  p.datum = 100000;
  EXPECT_FALSE(p.Calculos());
  // After a failed Calculos the object must refuse to convert, even though the datum passed here
  // is a valid one.
  EXPECT_FALSE(p.Grados_a_Proyeccion(punto, b, 0));
  // The ellipsoidal form computes on the datum of each conversion.
  TProyeccionObliqueStereographic o;
  o.lat0 = 45;
  o.Calculos();
  ASSERT_TRUE(o.Grados_a_Proyeccion(punto, a, 0));
  ASSERT_TRUE(o.Grados_a_Proyeccion(punto, b, clarke66));
  EXPECT_GT(std::hypot(a.x - b.x, a.y - b.y), 1);
  TPuntoGrados g;
  ASSERT_TRUE(o.Proyeccion_a_Grados(b, g, clarke66));
  EXPECT_NEAR(g.x, 12, 1e-9);
  EXPECT_NEAR(g.y, 50, 1e-9);
  EXPECT_FALSE(o.Grados_a_Proyeccion(punto, b, 100000));
}

TEST(ProyStereographic, AcrossTheAntimeridian) {
  Carga_Tabla_Datums();
  TProyeccionObliqueStereographic o;
  o.lat0 = 70;
  o.lon0 = 175;
  o.Calculos();
  vector3D a(0, 0, 0), b(0, 0, 0);
  // -175 and 185 are the same meridian, 10 degrees east of lon0. The raw difference -175 - 175 =
  // -350 has to wrap to 10.
  ASSERT_TRUE(o.Grados_a_Proyeccion(TPuntoGrados(-175, 65), a, 0));
  ASSERT_TRUE(o.Grados_a_Proyeccion(TPuntoGrados(185, 65), b, 0));
  EXPECT_NEAR(a.x, b.x, 1e-6);
  EXPECT_NEAR(a.y, b.y, 1e-6);
  TPuntoGrados g;
  ASSERT_TRUE(o.Proyeccion_a_Grados(a, g, 0));
  EXPECT_NEAR(std::remainder(g.x + 175, 360.0), 0, 1e-9);
}

TEST(ProyStereographic, CalibrationDefinitionAndCopies) {
  Carga_Tabla_Datums();
  TProyeccionStereographic p;
  p.lat0 = 64.5;
  p.lon0 = -18.25;
  p.falso_este = 500000;
  p.falso_norte = -12.5;
  DString texto = "Stereographic,";
  p.Guarda_IMP(texto);
  TProyeccionStereographic q;
  Vector<DString> w = Palabras(texto);
  ASSERT_TRUE(q.Lee_IMP(w));
  EXPECT_TRUE(p == q);
  // Five words are the name and four parameters; the ellipsoidal form below adds its scale factor
  // and has six. Dropping the last word must make either reader fail.
  EXPECT_EQ(w.Numero(), 5);
  w.Elimina(4);
  EXPECT_FALSE(TProyeccionStereographic().Lee_IMP(w));

  TProyeccionObliqueStereographic o;
  Pon_Ejemplo_RD(o);
  DString t2 = "Oblique Stereographic,";
  o.Guarda_IMP(t2);
  Vector<DString> w2 = Palabras(t2);
  ASSERT_EQ(w2.Numero(), 6);
  TProyeccionObliqueStereographic o2;
  ASSERT_TRUE(o2.Lee_IMP(w2));
  EXPECT_TRUE(o == o2);
  EXPECT_DOUBLE_EQ(o2.k0, 0.9999079);
  w2.Elimina(5);
  EXPECT_FALSE(TProyeccionObliqueStereographic().Lee_IMP(w2));
  EXPECT_FALSE(p.Proyeccion_Publica(true));
  EXPECT_FALSE(o.Proyeccion_Publica(false));

  // A definition file's system: its scale factor, datum and check points are used, by copies too.
  int bessel = Datum_Con_Semieje(6377397.155);
  if (bessel < 0) GTEST_SKIP() << "no Bessel 1841 datum";
  TDatosProyeccion d;
  d.claves = 255;
  d.nombre = "RD";
  d.lat_origen = o.lat0;
  d.lon_origen = o.lon0;
  d.escala = 0.9999079;
  d.falso_este = 155000;
  d.falso_norte = 463000;
  d.datum_preferido = bessel;
  TProyeccionObliqueStereographic f;
  ASSERT_TRUE(f.LeeDatosStandard(d, 104));
  EXPECT_TRUE(f.Proyeccion_Con_Sistema_Publico());
  // The public field stays at -1 although the definition named a datum, and the copy's check below
  // must still reproduce the Bessel coordinates.
  EXPECT_EQ(f.datum_preferido, -1);
  // A check point is latitude, longitude, easting, northing, so latitude comes first here, unlike
  // in TPuntoGrados. It is set before copying because the copy has to carry it.
  f.puntos_verif = "53N,6E,196105.283,557057.739;";
  std::unique_ptr<TProyeccionVirtual> copia(f.CreaCopia());
  EXPECT_EQ(copia->tipo, 104);
  EXPECT_EQ(DString("RD"), copia->Nombre_ID());
  EXPECT_TRUE(copia->Verifica(texto)) << texto.c_str();
  TParamsProy editar, comparar;
  copia->GetParams(editar, true);
  copia->GetParams(comparar, false);
  EXPECT_EQ(editar.Numero(), 0);
  ASSERT_EQ(comparar.Numero(), 5);
  EXPECT_EQ(DString("Scale Factor"), comparar[4].nombre);
  EXPECT_DOUBLE_EQ(*comparar[4].p_double, 0.9999079);
  copia->puntos_verif = "53N,6E,196105.283,557058.739;";  // a metre off
  EXPECT_FALSE(copia->Verifica(texto));
  // Only claves differs from the definition accepted above, and that alone must cause the refusal.
  d.claves = 1023;
  EXPECT_FALSE(TProyeccionObliqueStereographic().LeeDatosStandard(d, 104));

  // The sphere's file-defined polar system checks against its own point.
  d.claves = 255;
  d.lat_origen = 90;
  d.lon_origen = 0;
  d.falso_este = d.falso_norte = 0;
  d.datum_preferido = 0;
  TProyeccionStereographic s;
  ASSERT_TRUE(s.LeeDatosStandard(d, 105));
  // On the sphere the 60th parallel has radius 3418033.317 m about the pole, so at 30 degrees east
  // x = r sin 30 = 1709016.658 and y = -r cos 30 = -2960103.683.
  s.puntos_verif = "60N,30E,1709016.6584,-2960103.6833;";
  std::unique_ptr<TProyeccionVirtual> cs(s.CreaCopia());
  EXPECT_TRUE(cs->Verifica(texto)) << texto.c_str();
  EXPECT_FALSE(TProyeccionStereographic().Verifica(texto));
}

// Each kind number must give an object that reports the same number in tipo; the caller owns the
// returned pointer.
TEST(ProyStereographic, BuiltInKinds) {
  Carga_Tabla_Datums();
  for (int k : {(int)PROY_STEREOGRAPHIC, (int)PROY_OBLIQUE_STEREOGRAPHIC, 18}) {
    std::unique_ptr<TProyeccionVirtual> p(Crea_Proyeccion_Interna(k));
    ASSERT_TRUE(p) << k;
    EXPECT_EQ(p->tipo, k);
  }
}
