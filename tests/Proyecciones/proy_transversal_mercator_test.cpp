/*
 * Checks the UTM and general transverse Mercator projections on their conversions and on the texts
 * they are read from and written to. The conversion tests load the datum table first, then compare
 * a projected point with Grados_a_UTM, with a second spelling of the same longitude, or with its
 * own way back. The reading tests feed zone names, calibration words, a definition record,
 * definition files and WKT into fresh objects, then look at the public fields or at the refusal.
 * Copies are taken through CreaCopia and held in a unique_ptr, since the caller owns them.
 */
#include "Proyecciones/proy_transversal_mercator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/proyecciones/gestor_wkt.h"
#include "support/TestSupport.h"

namespace {

// Builds the word list that Lee_IMP takes. Word 0 is the projection's name, so the parameters
// start at index 1.
Vector<DString> Palabras_Mercator(std::initializer_list<const char*> l) {
  Vector<DString> v;
  for (const char* p : l) v.Anyade(DString(p));
  return v;
}

// The PROJCS item of a WKT text, read through a real file.
bool LeeWKT(const std::string& texto, TItemXML& raiz) {
  // The folder has to outlive the reading, so it is declared before the file object and destroyed
  // after it.
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("a.prj"), texto);
  TFicheroQRB f;
  // A file that does not open and a text that does not parse both come back as false; the error
  // text is dropped here.
  if (!f.Abre(TStringNomFitx(dir.file("a.prj").c_str()), mfLectura | mfTexto)) return false;
  DString error;
  TGestorWKT wkt;
  return wkt.Lee(f, raiz, error);
}

}  // namespace

// A refused text is checked for its result alone, so the zone and hemisphere beside a false in the
// table are only fillers. Zones 0 and 99 are refused, as is a name without a number, while a
// missing hemisphere mark reads as north.
TEST(ProyeccionUTM, ZoneNameReadsTheHemisphereOnlyFromAnExplicitSouthMark) {
  struct Caso {
    const char* texto;
    bool ok;
    int zona;
    bool norte;
  } casos[] = {
      {"UTM 31 N", true, 31, true},       {"UTM 31N", true, 31, true},
      {"UTM 31 NORTH", true, 31, true},   {"UTM 31", true, 31, true},
      {"utm zone 31 north", true, 31, true}, {"UTM_31S", true, 31, false},
      {"UTM Zone 18 South", true, 18, false}, {"UTM 0 N", false, 0, true},
      {"UTM", false, 0, true},            {"UTM 99 S", false, 0, true},
  };
  for (const Caso& c : casos) {
    // Each text starts from a new zone 5 north. No case expects zone 5, so a text that was
    // accepted but not stored would show up.
    TProyeccionUTM u(5, true);
    EXPECT_EQ(u.Lee_TXT(c.texto), c.ok) << c.texto;
    if (!c.ok) continue;
    EXPECT_EQ(u.zona.numero, c.zona) << c.texto;
    EXPECT_EQ(u.norte, c.norte) << c.texto;
    // The hemisphere can be asked in two places, the projection's flag and its zone, and the two
    // must agree after reading.
    EXPECT_EQ(u.zona.Es_Sur(), !c.norte) << c.texto;
  }
}

// The point at 2.175 E belongs to zone 31, whose central meridian is 3 E. In zone 30, centred on 3
// W, it lies 5.175 degrees off the meridian, well past the usual 3 degrees, and must still convert
// there instead of switching zone.
TEST(ProyeccionUTM, ConvertsInItsOwnZoneWhateverTheLongitude) {
  Carga_Tabla_Datums();
  TPuntoGrados g(2.175, 41.4);
  for (int zona : {31, 30}) {
    TProyeccionUTM u(zona, true);
    vector3D v(0, 0, 0);
    ASSERT_TRUE(u.Grados_a_Proyeccion(g, v, 0));
    TPuntoUTM esperado;
    // Passing a zone to Grados_a_UTM makes it convert in that zone and not in the point's own. The
    // letter T is the latitude band from 40 to 48 N, which holds 41.4.
    TZona z;
    z.numero = zona;
    z.letra = 'T';
    DString e;
    ASSERT_TRUE(Grados_a_UTM(g, esperado, 0, 0, e, &z));
    EXPECT_DOUBLE_EQ(v.x, esperado.x);
    EXPECT_DOUBLE_EQ(v.y, esperado.y);
    TPuntoGrados vuelta;
    ASSERT_TRUE(u.Proyeccion_a_Grados(v, vuelta, 0));
    // Outside its own zone the series is held to centimetres, not to its in-zone 1e-8 deg.
    double tol = zona == 31 ? 1e-8 : 1e-6;
    EXPECT_NEAR(vuelta.x, g.x, tol);
    EXPECT_NEAR(vuelta.y, g.y, tol);
  }
  // A UTM point of another zone is moved into the projection's zone.
  TProyeccionUTM u30(30, true);
  // The point starts in degrees and is turned into UTM coordinates, landing in its natural zone
  // 31. Coords_a_Proyeccion then has to change zone, and its result is compared with converting
  // the degrees directly in zone 30.
  TPuntoCoordE p;
  p = g;
  p.Set_Tipo_Coords(0, true, -1);
  ASSERT_EQ(p.zona.numero, 31);
  vector3D v(0, 0, 0), directo(0, 0, 0);
  ASSERT_TRUE(u30.Coords_a_Proyeccion(p, v, -1));
  u30.Grados_a_Proyeccion(g, directo, -1);
  EXPECT_NEAR(v.x, directo.x, 1e-3);
  EXPECT_NEAR(v.y, directo.y, 1e-3);
}

TEST(ProyeccionTransversalMercator, LongitudesTakenTheShortWayAndRefusedBeyondAQuarterTurn) {
  Carga_Tabla_Datums();
  TProyeccionUTM uno(1, true);
  TProyeccionTransversalMercator tm;  // central meridian 3 E
  struct Caso {
    TProyeccionVirtual* p;
    double lon, lat;
    bool ok;
  } casos[] = {
      // Just across the antimeridian from zone 1: 3.25 degrees west of its meridian.
      {&uno, 179.75, 10, true}, {&uno, -180.25, 10, true}, {&uno, 539.75, 10, true}, {&tm, 92.9, 40, true},
      {&tm, -86.9, 40, true},   {&tm, 93.1, 40, false},    {&tm, -87.1, 40, false},  {&tm, 183, 0, false},
      {&tm, 3, 95, false},      {&tm, NAN, 40, false},
  };
  for (const Caso& c : casos) {
    vector3D v(0, 0, 0);
    EXPECT_EQ(c.p->Grados_a_Proyeccion(TPuntoGrados(c.lon, c.lat), v, 0), c.ok) << c.lon << " " << c.lat;
    if (c.ok) {
      // The wide limits catch a longitude difference that was not reduced: 179.75 minus -177 is
      // 356.75 degrees, where the short way is -3.25.
      EXPECT_GT(v.x, -2e7) << c.lon;
      EXPECT_LT(v.x, 2e7) << c.lon;
    }
  }
  // All three spellings of the same place give the same easting, that of 3.25 degrees west.
  vector3D a(0, 0, 0), b(0, 0, 0);
  ASSERT_TRUE(uno.Grados_a_Proyeccion(TPuntoGrados(179.75, 10), a, 0));
  ASSERT_TRUE(uno.Grados_a_Proyeccion(TPuntoGrados(-180.25, 10), b, 0));
  EXPECT_DOUBLE_EQ(a.x, b.x);
  // At 10 N, 3.25 degrees of longitude are about 356 km, so the easting falls near 144 km, below
  // the 200 km limit.
  EXPECT_LT(a.x, 500000 - 300000);
  // A UTM point of zone 1 there converts with the zone of the longitude, which is 1 too.
  TPuntoUTM u;
  DString e;
  // No zone is passed here, so it comes from the longitude: 180 is the same meridian as -180,
  // where zone 1 begins.
  ASSERT_TRUE(Grados_a_UTM(TPuntoGrados(180, 10), u, 0, 0, e));
  EXPECT_EQ(u.zona.numero, 1);
}

// The words of a calibration text give way to a zone already set. The object built with zone 31
// accepts "0" and "S" but keeps 31 north, while the one built with zone 0 takes the southern
// hemisphere from them. A list holding only the name is refused.
TEST(ProyeccionUTM, ImpTextFalseOriginAndCopies) {
  TProyeccionUTM u31(31, true);
  Vector<DString> w = Palabras_Mercator({"UTM", "0", "S"});
  EXPECT_TRUE(u31.Lee_IMP(w));
  EXPECT_EQ(u31.zona.numero, 31);
  EXPECT_TRUE(u31.norte);
  TProyeccionUTM u0(0, true);
  EXPECT_TRUE(u0.Lee_IMP(w));
  EXPECT_EQ(u0.zona.numero, 0);
  EXPECT_FALSE(u0.norte);
  Vector<DString> corto = Palabras_Mercator({"UTM"});
  EXPECT_FALSE(u0.Lee_IMP(corto));

  DString imp;
  TProyeccionUTM(31, false).Guarda_IMP(imp);
  EXPECT_STREQ(imp.c_str(), "31,S,");
  vector2D ne;
  TProyeccionUTM(31, false).GetFalseNE(ne);
  EXPECT_EQ(ne.x, 500000);
  EXPECT_EQ(ne.y, 5000000);

  TProyeccionUTM sur(31, false);
  std::unique_ptr<TProyeccionVirtual> c(sur.CreaCopia());
  EXPECT_TRUE(*c == sur);
  // The two differ in hemisphere alone, which is enough to make them unequal.
  EXPECT_FALSE(*c == u31);
}

TEST(ProyeccionTransversalMercator, ImpTextAndDefinitionRecordAndCopy) {
  TProyeccionTransversalMercator tm;
  DString imp;
  tm.Guarda_IMP(imp);
  EXPECT_STREQ(imp.c_str(), "3.00000000,0.00000000,0.00000000,500000.00000000,0.99960000,");
  // The parameters go in the order longitude, latitude, false northing, false easting, scale.
  // Northing comes before easting, the reverse of the usual x, y order. Guarda_IMP writes the same
  // order but without the name in front.
  Vector<DString> w = Palabras_Mercator({"Transversal Mercator", "-2", "49", "-100000", "400000", "0.9996012717"});
  ASSERT_TRUE(tm.Lee_IMP(w));
  EXPECT_DOUBLE_EQ(tm.datos_tm.lon0, -2);
  EXPECT_DOUBLE_EQ(tm.datos_tm.k0, 0.9996012717);

  TDatosProyeccion d;
  d.nombre = "Grid A";
  d.lon_origen = 9;
  d.escala = 0.9996;
  d.falso_este = 500000;
  d.claves = 0xFF | 0x100;  // a LAT1 line is refused
  TProyeccionTransversalMercator f;
  EXPECT_FALSE(f.LeeDatosStandard(d, 100));
  d.claves = 0xFF;
  ASSERT_TRUE(f.LeeDatosStandard(d, 100));
  // The number passed to LeeDatosStandard becomes the projection's kind, and the record's name
  // becomes its identifier. Such a projection offers no parameters for editing.
  EXPECT_EQ(f.tipo, 100);
  EXPECT_STREQ(f.Nombre_ID().c_str(), "Grid A");
  TParamsProy editar;
  f.GetParams(editar, true);
  EXPECT_EQ(editar.Numero(), 0);
  // A copy of a projection filled from a record goes back to the general kind 3 and its general
  // name; only the numbers in datos_tm come along. Code that needs the record's kind or name
  // cannot get it from the copy.
  std::unique_ptr<TProyeccionVirtual> c(f.CreaCopia());
  EXPECT_EQ(c->tipo, 3);
  EXPECT_STREQ(c->Nombre_ID().c_str(), "Transversal Mercator");
  auto* ct = static_cast<TProyeccionTransversalMercator*>(c.get());
  EXPECT_DOUBLE_EQ(ct->datos_tm.lon0, 9);
  EXPECT_DOUBLE_EQ(ct->datos_tm.falso_este, 500000);
}

// The accepted files show what the reader tolerates: a name alone, CRLF line ends, keys in lower
// case, a decimal comma and the misspelt projection name. An unknown key, another projection,
// version 2 or a line without an equals sign refuses the whole file.
TEST(ProyeccionTMFile, ReadsItsFileAndRefusesForeignKeys) {
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  struct Caso {
    const char* texto;
    bool ok;
  } casos[] = {
      {"NAME=Only a name\n", true},
      {"VERSION=1\r\nPROJECTION=Transveral Mercator\r\nname=Grid B\r\nLON_ORIGIN=12,5\r\nLAT_ORIGIN=0\r\n"
       "SCALE_FACTOR=1\r\nFN=0\r\nFE=1500000\r\nOTHER_NAMES=B1\r\nOTHER_NAMES=B2\r\n",
       true},
      {"NAME=X\nUNIT=FEET\n", false},
      {"NAME=X\nPROJECTION=Lambert\n", false},
      {"NAME=X\nVERSION=2\n", false},
      {"NAME=X\nno assignment\n", false},
      {"PREFERED_DATUM=WGS 84\n", false},
  };
  int n = 0;
  for (const Caso& c : casos) {
    // The case's position becomes part of the file name, and files 0 and 1 are read again further
    // down. Reordering the table would change what those later checks see.
    std::string nombre = dir.file("VarnoTMProy_" + std::to_string(n++) + ".dat");
    varno_test::WriteFile(nombre, c.texto);
    TProyeccion_TM_File f(100);
    EXPECT_EQ(f.Lee(TStringNomFitx(nombre.c_str())), c.ok) << c.texto;
  }
  TProyeccion_TM_File b(101);
  ASSERT_TRUE(b.Lee(TStringNomFitx(dir.file("VarnoTMProy_1.dat").c_str())));
  EXPECT_STREQ(b.Nombre_ID().c_str(), "Grid B");
  EXPECT_DOUBLE_EQ(b.datos_tm.lon0, 12.5);
  EXPECT_DOUBLE_EQ(b.datos_tm.falso_este, 1500000);
  // Repeated OTHER_NAMES lines add up, each name closed by a semicolon.
  EXPECT_STREQ(b.otros_nombres.c_str(), "B1;B2;");
  EXPECT_STREQ(b.archivo.c_str(), "VarnoTMProy_1.dat");
  TProyeccion_TM_File a(100);
  ASSERT_TRUE(a.Lee(TStringNomFitx(dir.file("VarnoTMProy_0.dat").c_str())));
  EXPECT_DOUBLE_EQ(a.datos_tm.k0, 0.9999079);  // the class defaults stay
  // Unlike a projection filled by LeeDatosStandard, this class keeps its kind and file name when
  // copied.
  std::unique_ptr<TProyeccionVirtual> c(b.CreaCopia());
  EXPECT_EQ(c->tipo, 101);
  EXPECT_STREQ(c->archivo.c_str(), "VarnoTMProy_1.dat");
}

TEST(ProyeccionTransversalMercator, WktParametersByNameInAnyCase) {
  const std::string cabeza = "PROJCS[\"x\",GEOGCS[\"g\",DATUM[\"d\",SPHEROID[\"s\",6378388,297]]],"
                             "PROJECTION[\"Transverse_Mercator\"],";
  const std::string cinco =
      "PARAMETER[\"False_Easting\",400000.0],PARAMETER[\"False_Northing\",-100000],"
      "PARAMETER[\"Central_Meridian\",-2.0],PARAMETER[\"scale_factor\",9.996012717e-1],"
      "PARAMETER[\"Latitude_Of_Origin\",49.0],PARAMETER[\"central_meridian\",-1.5]";
  TItemXML raiz;
  ASSERT_TRUE(LeeWKT(cabeza + cinco + ",UNIT[\"Meter\",1.0]]", raiz));
  TProyeccionTransversalMercator tm;
  DString error;
  ASSERT_TRUE(tm.Lee_Params_WKT(raiz, error)) << error.c_str();
  EXPECT_DOUBLE_EQ(tm.datos_tm.falso_este, 400000);
  EXPECT_DOUBLE_EQ(tm.datos_tm.falso_norte, -100000);
  EXPECT_DOUBLE_EQ(tm.datos_tm.lon0, -1.5);  // a later occurrence wins
  EXPECT_DOUBLE_EQ(tm.datos_tm.k0, 0.9996012717);
  EXPECT_DOUBLE_EQ(tm.datos_tm.lat0, 49);

  // Four of the five, a parameter with two values, or a PROJCS without children: refused.
  const std::string faltan[] = {
      cabeza + "PARAMETER[\"false_easting\",1],PARAMETER[\"false_northing\",2],"
               "PARAMETER[\"central_meridian\",3],PARAMETER[\"scale_factor\",1]]",
      cabeza + "PARAMETER[\"false_easting\",1],PARAMETER[\"false_northing\",2],"
               "PARAMETER[\"central_meridian\",3],PARAMETER[\"scale_factor\",1],"
               "PARAMETER[\"latitude_of_origin\",1,2]]",
      "PROJCS[\"x\"]"};
  // Each text must first parse as WKT, so that the refusal is known to come from Lee_Params_WKT.
  // The three faults share one error message.
  for (const std::string& t : faltan) {
    TItemXML r;
    ASSERT_TRUE(LeeWKT(t, r)) << t;
    TProyeccionTransversalMercator p;
    DString e;
    EXPECT_FALSE(p.Lee_Params_WKT(r, e)) << t;
    EXPECT_STREQ(e.c_str(), "WKT parameters needed for projection TM");
  }
}
