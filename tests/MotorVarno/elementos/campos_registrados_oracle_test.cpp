// A flight file that carries the record of a run-time field still reads in gpsbabel, and the
// record defines the same field again in a fresh registry.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/elementos/campos.h"
#include "support/TestSupport.h"

TEST(IGC_Oracle, FieldRecordKeepsTheFileReadable) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  TCamposRegistrados* anterior = CamposR;
  CamposR = new TCamposRegistrados();
  TEnumCampo c = RegistraCampo("TrkPnt:HR", "Heart rate", (TEnumTipoMagnitudes)43, 33);
  DString rec;
  Guarda_LZQJ_FIELD_Campo(c, rec);
  std::string igc =
      "AXXX001 test\r\n"
      "HFDTE170626\r\n"
      "HFPLTPILOTINCHARGE:Test\r\n" +
      std::string(rec.c_str()) +
      "\r\n"
      "B1200004130000N00210000EA0100001000\r\n"
      "B1200104130100N00210100EA0101001010\r\n"
      "B1200204130200N00210200EA0102001020\r\n";
  varno_test::TempDir tmp;
  std::string f = tmp.file("t.igc");
  varno_test::WriteFile(f, igc);
  varno_test::RunResult res = varno_test::Run("gpsbabel -i igc -f '" + f + "' -o gpx -F - 2>&1");
  EXPECT_EQ(res.status, 0) << res.output;
  EXPECT_NE(res.output.find("<trkpt"), std::string::npos) << res.output;
  EXPECT_NE(res.output.find("lat=\"41.500000"), std::string::npos) << res.output;

  Campos_DeleteGlobals();
  CamposR = new TCamposRegistrados();
  TEnumCampo otra = Lee_LZQJ_FIELD_Campo(rec.c_str());
  ASSERT_EQ(otra, 10000);
  EXPECT_STREQ(CamposR->Busca(otra)->nombre.c_str(), "TrkPnt:HR");
  EXPECT_STREQ(CamposR->Busca(otra)->titulo.c_str(), "Heart rate");
  EXPECT_EQ((int)CamposR->Busca(otra)->magnitud, 43);
  EXPECT_EQ(CamposR->Busca(otra)->tipo, 33);  // from the name's prefix
  Campos_DeleteGlobals();
  CamposR = anterior;
}
