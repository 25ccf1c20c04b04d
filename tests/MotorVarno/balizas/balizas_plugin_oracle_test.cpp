// The DBF table of a shape export, read back by GDAL's ogrinfo.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/proyecciones/proyeccion_export.h"
#include "MotorVarno/visor/dibujos_vectoriales.h"
#include "../mapas/plugins_prueba.h"
#include "balizas_prueba.h"

namespace {

// Adds nothing to the plug-in fixture; it only gives this test a suite name of its own.
class BalizasPlugInOraculo : public PlugInsPrueba {};

}  // namespace

TEST_F(BalizasPlugInOraculo, ShapeTableListedByOgrinfo) {
  VARNO_REQUIRE_TOOL("ogrinfo");
  Carga_Tabla_Datums();
  Enlaza_Dibujo_Vectorial_Visor();
  // A geographic export keeps the drawing in degrees, with no map projection applied to the
  // waypoints.
  ProyeccionExport.Set_Proyeccion(PROY_LATLON);
  DatumExport = 0;
  // Carga returns an error text, so an empty one means the plug-in was loaded.
  ASSERT_EQ(Carga({"Test"}), "");
  TBalizas f(nullptr);
  // The accented letter is two bytes in UTF-8, so the name comes back intact only if the table and
  // its declared encoding agree.
  TBaliza& a = Pon(f, 41.5, 2.25, 812.5f, "Coll d\xc3\xa9 Pal");
  a.SetSubString(TBaliza::TXT_DESCRIPCION, "Pass, north side");
  a.SetSubString(TBaliza::TXT_SIMBOLO, "Summit");
  // The unknown altitude must become a blank cell, which ogrinfo lists as null; the negative
  // altitude of the next waypoint must stay a plain number.
  Pon(f, 42.0, 1.75, -9999, "Font");
  Pon(f, 42.5, 1.5, -12.25f, "Cave");
  DString error;
  const std::string shp = dir_.file("wpts.shp");
  ASSERT_TRUE(f.GravateComo(TStringNomFitx(shp.c_str()), error, nullptr, nullptr)) << error.c_str();
  // The test plug-in's shape file is only its record of calls: the table is read on its own.
  const std::string solo = dir_.file("tabla");
  // The .cpg file travels with the table because it tells GDAL the encoding of the texts.
  varno_test::RunResult r = varno_test::Run("mkdir -p '" + solo + "' && cp '" + dir_.file("wpts.dbf") + "' '" +
                                            dir_.file("wpts.cpg") + "' '" + solo + "' && ogrinfo -ro -al '" + solo +
                                            "/wpts.dbf' 2>&1");
  // The searches run on the full listing, so a failure can print everything ogrinfo said,
  // including its errors.
  const std::string& o = r.output;
  EXPECT_NE(o.find("Feature Count: 3"), std::string::npos) << o;
  // The four fields by number: three texts and a real.
  for (const char* c : {"F701: String (", "F702: String (", "F704: String (", "F707: Real ("})
    EXPECT_NE(o.find(c), std::string::npos) << c << "\n" << o;
  EXPECT_NE(o.find("F701 (String) = Coll d\xc3\xa9 Pal"), std::string::npos) << o;
  EXPECT_NE(o.find("F702 (String) = Pass, north side"), std::string::npos) << o;
  EXPECT_NE(o.find("F704 (String) = Summit"), std::string::npos) << o;
  EXPECT_NE(o.find("F707 (Real) = 812.5"), std::string::npos) << o;
  EXPECT_NE(o.find("F707 (Real) = -12.25"), std::string::npos) << o;
  // Neither -9999 nor 0 may stand in for the missing altitude.
  EXPECT_NE(o.find("F707 (Real) = (null)"), std::string::npos) << o;
}
