/*
 * Checks the Lambert azimuthal equal-area projection against a published example, closed-form
 * values on a sphere and its own inverse. Conversions take a row index into the shared table
 * Datums, so each test loads the table before it picks a row. The parameters are plain fields, set
 * before converting with no recalculation call in between. The last test leaves the plane and
 * follows the parameters through calibration text, Ozi words, a standard definition, a copy and
 * the built-in factory.
 */
#include "Proyecciones/proy_lambert_azimutal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "Proyecciones/proy_albers.h"

namespace {

// A GRS 80 row when the table has one; WGS 84 differs by well under a millimetre here.
int Datum_GRS80() {
  // The axis alone can't tell GRS 80 from WGS 84, as both have 6378137. Their inverse flattenings,
  // 298.257222101 and 298.257223563, differ by about 1.5e-6, well over the 1e-8 allowed.
  for (int i = 0; i < Datums.Numero(); i++)
    if (std::fabs(Datums[i].a - 6378137) < 1e-3 && std::fabs(Datums[i].inv_f - 298.257222101) < 1e-8) return i;
  return 0;
}

// The worked example of the EPSG guidance for the method: origin 52 N 10 E on GRS 80.
void Ejemplo_EPSG(TProyeccionLambert_AzimuthalEqualArea& p) {
  p.lat_origen = 52;
  p.lon_origen = 10;
  p.falso_este = 4321000;
  p.falso_norte = 3210000;
}

}  // namespace

TEST(ProyLambertAzimutal, WorkedExampleOriginAndPoles) {
  Carga_Tabla_Datums();
  int grs80 = Datum_GRS80();
  TProyeccionLambert_AzimuthalEqualArea p;
  Ejemplo_EPSG(p);
  vector3D v(0, 0, 0);
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(5, 50), v, grs80));
  EXPECT_NEAR(v.x, 3962799.45, 0.01);
  EXPECT_NEAR(v.y, 2999718.85, 0.01);
  TPuntoGrados g;
  // The plane point here is rounded to a centimetre, and half of that is up to about 7e-8 degree
  // of longitude at 50 N, hence the 1e-7 tolerance. The next inverse takes the unrounded v and is
  // held to 1e-10.
  ASSERT_TRUE(p.Proyeccion_a_Grados(vector3D(3962799.45, 2999718.85, 0), g, grs80));
  EXPECT_NEAR(g.x, 5, 1e-7);
  EXPECT_NEAR(g.y, 50, 1e-7);
  ASSERT_TRUE(p.Proyeccion_a_Grados(v, g, grs80));
  EXPECT_NEAR(g.x, 5, 1e-10);
  EXPECT_NEAR(g.y, 50, 1e-10);

  // The origin maps to the false origin, whose own inverse is refused.
  ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(10, 52), v, grs80));
  EXPECT_NEAR(v.x, 4321000, 1e-6);
  EXPECT_NEAR(v.y, 3210000, 1e-6);
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(4321000, 3210000, 0), g, grs80));
  // Poles, the antipode, points beyond the rim and an origin at a pole are refused.
  EXPECT_FALSE(p.Grados_a_Proyeccion(TPuntoGrados(0, 90), v, grs80));
  EXPECT_FALSE(p.Grados_a_Proyeccion(TPuntoGrados(0, -90), v, grs80));
  // The antipode of 10 E 52 N: the longitude turned by 180 degrees and the latitude negated.
  EXPECT_FALSE(p.Grados_a_Proyeccion(TPuntoGrados(-170, -52), v, grs80));
  // The whole ellipsoid fits in a disc of radius about 2a, some 12,756 km, so 26,000 km east of
  // the false origin is no image of any point.
  EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(4321000 + 2.6e7, 3210000, 0), g, grs80));
  TProyeccionLambert_AzimuthalEqualArea polar;
  polar.lat_origen = 90;
  EXPECT_FALSE(polar.Grados_a_Proyeccion(TPuntoGrados(0, 60), v, 0));
  EXPECT_FALSE(polar.Proyeccion_a_Grados(vector3D(1000, 1000, 0), g, 0));
}

TEST(ProyLambertAzimutal, SphericalDatumGivesTheSphericalProjection) {
  Carga_Tabla_Datums();
  int esfera = Datums.Crea_Nuevo("Test sphere");
  Datums[esfera].a = 6371000;
  // An infinite inverse flattening means a flattening of zero. Calcula has to run after both
  // fields are set, as it derives e, which must be exactly 0 here.
  Datums[esfera].inv_f = INFINITY;
  ASSERT_TRUE(Datums[esfera].Calcula());
  ASSERT_EQ(Datums[esfera].e, 0);
  TProyeccionLambert_AzimuthalEqualArea p;
  struct Caso {
    double lon, lat, x, y;
  };
  // Equatorial aspect: 90 degrees east lies sqrt(2) R out, 60 north exactly R up.
  const Caso casos[] = {{90, 0, 6371000 * std::sqrt(2.0), 0}, {0, 60, 0, 6371000}, {0, -60, 0, -6371000}};
  for (const Caso& c : casos) {
    vector3D v(0, 0, 0);
    ASSERT_TRUE(p.Grados_a_Proyeccion(TPuntoGrados(c.lon, c.lat), v, esfera)) << c.lon << " " << c.lat;
    EXPECT_NEAR(v.x, c.x, 1e-6);
    EXPECT_NEAR(v.y, c.y, 1e-6);
    TPuntoGrados g;
    ASSERT_TRUE(p.Proyeccion_a_Grados(v, g, esfera));
    EXPECT_NEAR(g.x, c.lon, 1e-10);
    EXPECT_NEAR(g.y, c.lat, 1e-10);
  }
  // Takes the added row out of the shared table; the index esfera must not be used after this.
  Datums.Elimina(esfera);
}

TEST(ProyLambertAzimutal, FarSideOfTheOriginKeepsItsLongitude) {
  Carga_Tabla_Datums();
  struct Caso {
    double lat0, lon0;
  };
  const Caso casos[] = {{0, 20}, {-35, 150}, {70, -40}};
  for (const Caso& c : casos) {
    TProyeccionLambert_AzimuthalEqualArea p;
    p.lat_origen = c.lat0;
    p.lon_origen = c.lon0;
    // Offsets of 95 and 150 degrees lie beyond a quarter turn from the meridian, where an inverse
    // built on a plain arctangent would fold the longitude back to the near side.
    for (double d : {-150.0, -95.0, -30.0, 30.0, 95.0, 150.0})
      for (double lat : {-60.0, -10.0, 25.0, 75.0}) {
        vector3D v(0, 0, 0);
        // Refused points are passed over, so this test judges just the pairs that convert forward.
        if (!p.Grados_a_Proyeccion(TPuntoGrados(c.lon0 + d, lat), v, 0)) continue;
        TPuntoGrados g;
        ASSERT_TRUE(p.Proyeccion_a_Grados(v, g, 0)) << c.lat0 << " " << d << " " << lat;
        // The remainder drops whole turns: with lon0 150 and d 150 the input is 300, and an answer
        // of -60 is the same meridian.
        EXPECT_NEAR(std::remainder(g.x - (c.lon0 + d), 360.0), 0, 1e-9) << c.lat0 << " " << d << " " << lat;
        EXPECT_NEAR(g.y, lat, 1e-9) << c.lat0 << " " << d << " " << lat;
      }
  }
}

TEST(ProyLambertAzimutal, ConstantsAreThoseOfTheDatumOfEachConversion) {
  Carga_Tabla_Datums();
  int clarke66 = Datum_Con_Semieje(6378206.4);
  if (clarke66 < 0) GTEST_SKIP() << "no Clarke 1866 datum";
  TProyeccionLambert_AzimuthalEqualArea p;
  Ejemplo_EPSG(p);
  TPuntoGrados g(5, 50);
  vector3D clk(0, 0, 0), wgs(0, 0, 0), otra(0, 0, 0);
  ASSERT_TRUE(p.Grados_a_Proyeccion(g, clk, clarke66));
  ASSERT_TRUE(p.Grados_a_Proyeccion(g, wgs, 0));
  // Clarke 1866 is 69 m larger: the same point lies metres apart on the plane.
  EXPECT_GT(std::hypot(wgs.x - clk.x, wgs.y - clk.y), 10);
  // Goes back to the first datum after using another. Exact equality shows that nothing from the
  // WGS 84 conversion lingers in the object.
  ASSERT_TRUE(p.Grados_a_Proyeccion(g, otra, clarke66));
  EXPECT_EQ(otra.x, clk.x);
  EXPECT_EQ(otra.y, clk.y);
  TPuntoGrados h;
  ASSERT_TRUE(p.Proyeccion_a_Grados(clk, h, clarke66));
  EXPECT_NEAR(h.x, 5, 1e-10);
  EXPECT_NEAR(h.y, 50, 1e-10);
  // Reading a Clarke 1866 plane point as WGS 84 must miss the start by over 1e-5 degree, about a
  // metre of latitude, so the inverse depends on the datum too.
  ASSERT_TRUE(p.Proyeccion_a_Grados(clk, h, 0));
  EXPECT_GT(std::fabs(h.y - 50), 1e-5);
}

TEST(ProyLambertAzimutal, CalibrationOziDefinitionSelfTestAndRegistry) {
  Carga_Tabla_Datums();
  TProyeccionLambert_AzimuthalEqualArea p;
  Ejemplo_EPSG(p);
  DString texto = "Lambert AzimuthalEqualArea,";
  // Guarda_IMP appends to the text, so the name already there becomes word 0 when the line is
  // split, and the parameters follow it.
  p.Guarda_IMP(texto);
  EXPECT_STREQ(texto.c_str(), "Lambert AzimuthalEqualArea,52.00000000,10.00000000,4321000.00000000,3210000.00000000,");
  Vector<DString> palabras;
  texto.Separa_En_Palabras(",", palabras);
  TProyeccionLambert_AzimuthalEqualArea q;
  EXPECT_FALSE(q == p);
  ASSERT_TRUE(q.Lee_IMP(palabras));
  EXPECT_TRUE(q == p);
  Vector<DString> w;
  // Two words are too few for either reader; the longitude added below completes the Ozi form.
  for (const char* s : {"Lambert Azimuthal", "-33.5"}) w.Anyade(s);
  EXPECT_FALSE(q.Lee_IMP(w));
  EXPECT_FALSE(q.Lee_OZI(w));
  w.Anyade("147.25");
  ASSERT_TRUE(q.Lee_OZI(w));
  EXPECT_EQ(q.lat_origen, -33.5);
  EXPECT_EQ(q.lon_origen, 147.25);
  // q still held 4321000 and 3210000 from Lee_IMP, so zeros here mean that Lee_OZI resets the
  // false origin.
  EXPECT_EQ(q.falso_este, 0);
  EXPECT_EQ(q.falso_norte, 0);

  // A definition needs every key, the unused parallels too, and keeps the class's name.
  TDatosProyeccion d;
  d.nombre = "Europe equal area";
  d.lat_origen = 52;
  d.lon_origen = 10;
  d.falso_este = 4321000;
  d.falso_norte = 3210000;
  d.datum_preferido = Datum_GRS80();
  // 255 sets the low eight bits of the key mask and 1023 all ten; without the top two the
  // definition is refused.
  d.claves = 255;
  TProyeccionLambert_AzimuthalEqualArea def;
  EXPECT_FALSE(def.LeeDatosStandard(d, 104));
  d.claves = 1023;
  ASSERT_TRUE(def.LeeDatosStandard(d, 104));
  EXPECT_EQ(def.tipo, 104);
  EXPECT_STREQ(def.Nombre_ID().c_str(), "Lambert AzimuthalEqualArea");
  // The self-test point is written as latitude, longitude, easting and northing, using the worked
  // example's figures.
  def.puntos_verif = "N50,E5,3962799.45,2999718.85;";
  DString resultado;
  EXPECT_TRUE(def.Verifica(resultado)) << resultado.c_str();
  std::unique_ptr<TProyeccionVirtual> copia(def.CreaCopia());
  EXPECT_TRUE(copia->Verifica(resultado)) << resultado.c_str();
  TParamsProy lista;
  copia->GetParams(lista, true);
  ASSERT_EQ(lista.Numero(), 4);
  EXPECT_STREQ(lista[1].nombre.c_str(), "Longitud of Origin");

  // Both kinds are built in.
  struct Caso {
    int tipo;
    const char* nombre;
    const char* otro;
  };
  const Caso casos[] = {{25, "Albers", "Albers Conical Equal Area"},
                        {26, "Lambert AzimuthalEqualArea", "(A)Lambert Azimuthual Equal Area"}};
  for (const Caso& c : casos) {
    std::unique_ptr<TProyeccionVirtual> x(Crea_Proyeccion_Interna(c.tipo));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->tipo, c.tipo);
    EXPECT_STREQ(x->Nombre_ID().c_str(), c.nombre);
    EXPECT_STREQ(x->otros_nombres.c_str(), c.otro);
    EXPECT_TRUE(x->Proyeccion_Publica(false));
  }
}
