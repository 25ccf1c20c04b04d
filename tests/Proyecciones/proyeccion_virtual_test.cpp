/*
 * Checks what the projections share: comparing offsets, parameters and whole projections, the
 * self-test against stored points, and the reading and listing of definition files. Transverse
 * Mercator and UTM objects stand for the common base class. Equality builds up in layers, from
 * offsets and parameters to the projection that holds them. The listing test changes settings that
 * belong to the whole process and puts them back before it checks anything.
 */
#include "Proyecciones/proyeccion_virtual.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sys/stat.h>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "Proyecciones/proy_transversal_mercator.h"
#include "support/TestSupport.h"

// TieneOffsets looks at the values and not at the active flag: a unit other than metres is enough
// to make it true, even with all shifts at zero. Comparison does depend on the flag, and with both
// sides active a shift of 0.002 in x already makes them differ.
TEST(OffsetsProyeccion, ActiveSettingsAndComparison) {
  TOffsetsProyeccion a, b;
  EXPECT_FALSE(a.TieneOffsets());
  b.unidad_xy = UNI_PIE;
  EXPECT_TRUE(b.TieneOffsets());
  EXPECT_TRUE(a == b);  // neither active: equal whatever they hold
  a.activos = b.activos = true;
  EXPECT_FALSE(a == b);
  b.unidad_xy = UNI_M;
  b.offsets.z = 50;  // z is neither tested nor compared
  EXPECT_FALSE(b.TieneOffsets());
  EXPECT_TRUE(a == b);
  b.offsets.x = 0.002;
  EXPECT_FALSE(a == b);
}

// Pair by pair: 1 and 1.0000005 are equal within the tolerance; a latitude and a longitude differ
// although their values are just as close; 1 and 1.1 differ; 4 equals 4; true and false differ.
TEST(ParamProy, PairsCompareByKindAndValue) {
  double d1 = 1, d2 = 1 + 5e-7, d3 = 1.1;
  int i1 = 4, i2 = 4;
  bool n1 = true, n2 = false;
  TParamsProy a, b;
  a.Anyade_Coord(d1, "Lat", true);
  b.Anyade_Coord(d2, "Lat", true);
  a.Anyade_Coord(d1, "Lon", false);
  b.Anyade_Coord(d2, "Lat", true);
  a.Anyade_Double(d1, "k");
  b.Anyade_Double(d3, "k");
  a.Anyade_int(i1, "n", 1, 9);
  b.Anyade_int(i2, "n", 1, 9);
  a.Anyade_NS(n1, "N");
  b.Anyade_NS(n2, "N");
  const bool iguales[] = {true, false, false, true, false};
  ASSERT_EQ(a.Numero(), 5);
  for (int i = 0; i < 5; i++) EXPECT_EQ(a[i] == b[i], iguales[i]) << i;
  // A parameter given only a kind, with no variable behind it, must compare as different and not
  // fail.
  TParamProy vacio;
  vacio.tipo = 2;
  EXPECT_FALSE(vacio == a[2]);
}

TEST(ProyeccionVirtual, ComparisonUsesKindParametersAndOffsets) {
  TProyeccionTransversalMercator a, b;
  EXPECT_TRUE(a == b);
  // The name and the preferred datum play no part in the comparison.
  b.nombre = "Other name";
  b.datum_preferido = 3;
  EXPECT_TRUE(a == b);
  b.datos_tm.k0 = 0.9999;
  EXPECT_FALSE(a == b);
  // The scale is put back so that the offset is the only difference left for the next check.
  b.datos_tm.k0 = a.datos_tm.k0;
  b.offsets_proy.offsets.x = 10;
  // The flag does not follow the values by itself. Left inactive on both sides, the 10 in x would
  // be ignored and the projections would still be equal.
  b.offsets_proy.activos = b.offsets_proy.TieneOffsets();
  EXPECT_FALSE(a == b);
  std::unique_ptr<TProyeccionVirtual> c(b.CreaCopia());
  EXPECT_TRUE(*c == b);
  EXPECT_TRUE(c->offsets_proy.activos);
  TProyeccionUTM u(31, true);
  EXPECT_FALSE(u == a);
}

TEST(ProyeccionVirtual, SelfTestComparesBothDirectionsWithTheCheckPoints) {
  Carga_Tabla_Datums();
  TProyeccionTransversalMercator tm;
  tm.datos_tm.lon0 = 3;
  DString texto;
  EXPECT_FALSE(tm.Verifica(texto));
  EXPECT_STREQ(texto.c_str(), "Projection has no test points");
  tm.datum_preferido = 0;
  vector3D v(0, 0, 0);
  ASSERT_TRUE(tm.Grados_a_Proyeccion(TPuntoGrados(2.5, 41.25), v, 0));
  char buf[200];
  // A check point is latitude, longitude, x and y, closed by a semicolon, whereas TPuntoGrados
  // takes the longitude first. Four decimals round the plane values to 0.1 mm, which the self-test
  // has to accept.
  std::snprintf(buf, sizeof buf, "N41.25,E2.5,%.4f,%.4f;", v.x, v.y);
  tm.puntos_verif = buf;
  EXPECT_TRUE(tm.Verifica(texto)) << texto.c_str();
  EXPECT_STREQ(texto.c_str(), "_!!!!");
  // A stored point one metre off is a failure, not a pass.
  std::snprintf(buf, sizeof buf, "N41.25,E2.5,%.4f,%.4f;", v.x + 1, v.y);
  tm.puntos_verif = buf;
  EXPECT_FALSE(tm.Verifica(texto));
  EXPECT_NE(std::string(texto.c_str()), "_!!!!");
  // Three fields in place of four make no point, so the result is the same as with no points
  // stored.
  tm.puntos_verif = "N41.25,E2.5,100;";
  EXPECT_FALSE(tm.Verifica(texto));
  EXPECT_STREQ(texto.c_str(), "Projection has no test points");
}

// The mask is compared only when the reading succeeds. The twelve keys of the first file leave
// just the eight low bits set, so a key does not necessarily have a bit of its own; LAT1 and LAT2
// set the next two. The second file passes without a name and with blank lines at its end.
TEST(DatosProyeccion, DefinitionFileKeysMaskAndFailures) {
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  struct Caso {
    const char* texto;
    bool ok;
    int claves;
  } casos[] = {
      {"VERSION=1\nPROJECTION=Transversal Mercator\nNAME=Grid C\nLON_ORIGIN=3W\nLAT_ORIGIN=40,5\n"
       "SCALE_FACTOR=0,9996\nFN=0\nFE=500000\nunit=feet\nPREFERED_DATUM=No such datum\n"
       "VERIF_POINT=N40,W3,500000,0\nOTHER_NAMES=C1\n",
       true, 0xFF},
      {"LAT1=43\nLAT2=45N\n\n\n", true, 0x300},
      {"VERSION=2\n", false, 0},
      {"NAME=X\nFOO=1\n", false, 0},
      {"NAME\n", false, 0},
  };
  int n = 0;
  for (const Caso& c : casos) {
    std::string nombre = dir.file("VarnoProy_" + std::to_string(n++) + ".dat");
    varno_test::WriteFile(nombre, c.texto);
    TDatosProyeccion d;
    EXPECT_EQ(d.Lee(TStringNomFitx(nombre.c_str())), c.ok) << c.texto;
    if (c.ok) EXPECT_EQ(d.claves, c.claves) << c.texto;
  }
  TDatosProyeccion d;
  ASSERT_TRUE(d.Lee(TStringNomFitx(dir.file("VarnoProy_0.dat").c_str())));
  EXPECT_DOUBLE_EQ(d.lon_origen, -3);
  EXPECT_DOUBLE_EQ(d.lat_origen, 40.5);
  EXPECT_DOUBLE_EQ(d.escala, 0.9996);
  EXPECT_EQ(d.unidad, UNI_PIE);
  // A datum name missing from the table does not refuse the file; it leaves a negative index,
  // which users of the record must expect.
  EXPECT_LT(d.datum_preferido, 0);
  EXPECT_STREQ(d.puntos_verif.c_str(), "N40,W3,500000,0;");
  EXPECT_STREQ(d.nombre.c_str(), "Grid C");
  TDatosProyeccion nada;
  EXPECT_FALSE(nada.Lee(TStringNomFitx(dir.file("missing.dat").c_str())));
}

TEST(DatosProyeccion, ListingTakesBothFoldersEachSortedIgnoringCase) {
  varno_test::TempDir datos, usuario;
  mkdir((datos.path() + "/projections").c_str(), 0700);
  mkdir((usuario.path() + "/projections").c_str(), 0700);
  // One name differs in case from the pattern and must still be found; Other.dat must be left out.
  for (const char* n : {"VarnoProy_zeta.dat", "VarnoProy_Alpha.dat", "varnoproy_beta.DAT", "Other.dat"})
    varno_test::WriteFile(datos.path() + "/projections/" + n, "NAME=x\n");
  varno_test::WriteFile(usuario.path() + "/projections/VarnoProy_mine.dat", "NAME=y\n");
  const char* antes = std::getenv("VARNOXIS_DATA_DIR");
  // The value is copied because the pointer from getenv may no longer hold it once setenv has run.
  std::string guardado = antes ? antes : "";
  setenv("VARNOXIS_DATA_DIR", datos.path().c_str(), 1);
  DString app_antes = TStringNomFitx::Ret_Path_AppData();
  TStringNomFitx::Set_this_Path_de_AppData(usuario.path().c_str());
  Vector<TStringNomFitx> lista;
  Lista_Ficheros_Definicion("VarnoProy_*.dat", lista);
  // Both settings are restored before the first assertion. A failed ASSERT leaves the test at
  // once, and later tests would otherwise look in temporary folders already deleted.
  TStringNomFitx::Set_this_Path_de_AppData(app_antes);
  if (antes) setenv("VARNOXIS_DATA_DIR", guardado.c_str(), 1);
  else unsetenv("VARNOXIS_DATA_DIR");
  // The data folder's files come first, then the user's. Sorted as one list, mine would stand
  // before zeta.
  const char* esperados[] = {"VarnoProy_Alpha.dat", "varnoproy_beta.DAT", "VarnoProy_zeta.dat", "VarnoProy_mine.dat"};
  ASSERT_EQ(lista.Numero(), 4);
  for (int i = 0; i < 4; i++) EXPECT_STREQ(lista[i].nom_fitx_ext().c_str(), esperados[i]) << i;
}
