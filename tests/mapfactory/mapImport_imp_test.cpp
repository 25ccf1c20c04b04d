// Calibration files of prepared sources: the fixed text with the layer styles after it, or the
// formats folder's template with its keys replaced in any case.
#include <gtest/gtest.h>

#include <string>

#include "mapfactory/mapImportRX.h"
#include "support/TestSupport.h"

TEST(MapImportImp, FixedTextOrTemplate) {
  varno_test::TempDir d;
  TMapImportRX m{TStringNomFitx("x.creator")};
  m.carpetaTemp = (d.path() + "/").c_str();
  m.carpetaFormats = (d.path() + "/").c_str();
  m.carpetaClay = (d.path() + "/").c_str();
  m.carpetaDetailedBorders = (d.path() + "/").c_str();
  varno_test::WriteFile(d.file("layers.clay"), "<layers/>\n");
  const std::string shp = d.file("roads.shp");

  m.Crea_Archivo_IMP(DString("roads"), true);
  EXPECT_EQ(varno_test::ReadFile(d.file("roads.imp")),
            "Varnoxis MAP File\r\n<Header>\r\nVersion=2\r\nVerVarnoxis=6.33.n\r\nProjection=1,Lat/Long,\r\n"
            "Coordinates=1\r\nDatum=WGS 84\r\n</Header>\r\n<Map>\r\nVectorMap=" +
                shp +
                "\r\nBitmapWidth=-1\r\nBitmapHeight=-1\r\n</Map>\r\n<Calibration>\r\n"
                "P0=-1.00000000,-1.00000000,A,0.00000000,0.00000000\r\n"
                "P1=-1.00000000,-1.00000000,A,0.00000000,0.00000000\r\n</Calibration>\r\n<layers/>\n");
  m.Crea_Archivo_IMP(DString(""), true);  // nothing to do

  struct Caso {
    const char* borde;  // content of the detailed-border file, null: none
    bool capas;
    std::string esperado;
  } casos[] = {
      {"b1 b2", true, "M=" + shp + " m=" + shp + "\nB=b1 b2\nC=<layers/>\n\n"},
      {nullptr, false, "M=" + shp + " m=" + shp + "\nB=\nC=%clay%\n"},
  };
  varno_test::WriteFile(d.file("default.imp"), "M=%Map% m=%MAP%\nB=%detailedBorders%\nC=%clay%\n");
  m.mapDetailedBorder = "es";
  for (const Caso& c : casos) {
    ::remove(d.file("es.border").c_str());
    if (c.borde) varno_test::WriteFile(d.file("es.border"), c.borde);
    m.Crea_Archivo_IMP(DString("roads"), c.capas);
    EXPECT_EQ(varno_test::ReadFile(d.file("roads.imp")), c.esperado);
  }

  // An unwritable calibration file is an error in words.
  try {
    m.Crea_Archivo_IMP(TStringNomFitx(d.file("none/x.imp").c_str()), TStringNomFitx(shp.c_str()), false);
    ADD_FAILURE() << "no error";
  } catch (DString& e) {
    EXPECT_NE(std::string(e.c_str()).find("none/x.imp"), std::string::npos) << e.c_str();
  }
}
