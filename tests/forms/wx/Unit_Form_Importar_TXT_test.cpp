// The text-import dialog from its layout: the columns of the file's first line follow the
// separators typed, each column takes the field chosen for it, and cancel changes nothing.
#include "forms/wx/Unit_Form_Importar_TXT.h"

#include <gtest/gtest.h>

#include <string>

#include "EntornoWx.h"
#include "MotorVarno/documento/importador_datos.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

std::string Campos(const TSchemaImportDataGPS& s) {
  std::string r;
  for (int i = 0; i < s.campos.Numero(); i++) r += std::to_string(s.campos[s.campos.Origen() + i].campo) + " ";
  return r;
}

TEST(FormImportarTXT, ColumnsFollowTheSeparatorsAndTakeTheirFields) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("t.csv"), "\r\nSummit;41.5;2.25\nHut;1;2\n");
  TCampos ofrecidos;
  for (TEnumCampo c : {-1, 701, 2502, 2503}) ofrecidos.Anyade(c);
  TForm_Importar_TXT& f = Form_Importar_TXT();
  ASSERT_NE(f.ListColumnas, nullptr);
  ASSERT_NE(f.EditSeparador1, nullptr);

  TSchemaImportDataGPS s(nullptr);
  int columnas = -1;
  TForm::Encola_Resultado_Modal(1, [&](TForm&) {
    f.EditSeparador1->SetValue(";");  // the list is split again as the user types
    columnas = (int)f.ListColumnas->GetCount();
    f.Asigna_Campo(0, 1);
    f.Asigna_Campo(1, 3);
    f.Asigna_Campo(2, 2);
  });
  ASSERT_TRUE(f.Ejecuta("Import", TStringNomFitx(dir.file("t.csv").c_str()), ofrecidos, s));
  EXPECT_EQ(columnas, 3);
  EXPECT_STREQ(s.separador1.c_str(), ";");
  EXPECT_EQ(Campos(s), "701 2503 2502 ");

  TSchemaImportDataGPS antes(nullptr);
  antes.separador1 = "|";
  TForm::Encola_Resultado_Modal(2, [&](TForm&) { f.Asigna_Campo(0, 1); });
  EXPECT_FALSE(f.Ejecuta("Import", TStringNomFitx(dir.file("t.csv").c_str()), ofrecidos, antes));
  EXPECT_STREQ(antes.separador1.c_str(), "|");
  EXPECT_EQ(Campos(antes), "");
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

}  // namespace
