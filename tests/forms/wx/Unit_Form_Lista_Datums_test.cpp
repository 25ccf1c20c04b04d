// The datum grid in a real window: what a typed cell stores, which rows may change, and the
// save question at closing.
#include "forms/wx/Unit_Form_Lista_Datums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_vcl_StringGrid.h"
#include "support/TestSupport.h"

namespace {

std::vector<int> g_flags_datums;
int g_respuesta_datums = 2;
int Guion_Lista_Datums(void*, const char*, const char*, int flags) {
  g_flags_datums.push_back(flags);
  return g_respuesta_datums;
}

class RejillaDatums : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!varno_test::EntornoWx::Listo()) return;
    Carga_Tabla_Datums();
    g_flags_datums.clear();
    Application_MessageBox_Guion(&Guion_Lista_Datums, nullptr);
    form = new TForm_Lista_Datums;
    form->FormActivate(nullptr);
  }
  void TearDown() override {
    Application_MessageBox_Guion(nullptr, nullptr);
    if (!form) return;
    delete form;
    // The table as shipped for the other tests.
    Datums.Vacia();
    Carga_Tabla_Datums();
  }
  std::string Celda(int c, int r) { return form->StringGridDatums->Cells[c][r].c_str(); }
  bool Cierra() {
    bool puede = false;
    form->FormCloseQuery(nullptr, puede);
    return puede;
  }
  TForm_Lista_Datums* form = nullptr;
};

TEST_F(RejillaDatums, UserDatumsTakeAcceptedValuesAndShippedOnesStay) {
  VARNO_REQUIRE_WX();
  const int n = Datums.Numero();
  ASSERT_GT(n, 1);
  EXPECT_EQ((int)form->StringGridDatums->RowCount, n + 1);
  EXPECT_EQ(form->StringGridDatums->GetColLabelValue(1).ToStdString(), "Radius(a)");
  EXPECT_EQ(Celda(0, 1), Datums[0].nombre.c_str());
  // Adding alone changes nothing worth a question.
  form->BotAnyadirClick(nullptr);
  ASSERT_EQ(Datums.Numero(), n + 1);
  EXPECT_EQ(Celda(0, n + 1), "New Datum");
  EXPECT_TRUE(Cierra());
  EXPECT_TRUE(g_flags_datums.empty());

  struct Caso {
    int columna;
    const char* texto;
    double a, inv_f, dx;
  };
  const double f0 = Datums[n].inv_f;
  const Caso casos[] = {{1, "6378137", 6378137, f0, Datums[n].dx},
                        {1, "5000000", 6378137, f0, Datums[n].dx},
                        {2, "298.257223563", 6378137, 298.257223563, Datums[n].dx},
                        {2, "50", 6378137, 298.257223563, Datums[n].dx},
                        {3, "-87.5", 6378137, 298.257223563, -87.5},
                        {3, "", 6378137, 298.257223563, -87.5}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    form->StringGridDatumsSetEditText(nullptr, c.columna, n + 1, c.texto);
    EXPECT_DOUBLE_EQ(Datums[n].a, c.a);
    EXPECT_DOUBLE_EQ(Datums[n].inv_f, c.inv_f);
    EXPECT_DOUBLE_EQ(Datums[n].dx, c.dx);
  }
  form->StringGridDatumsSetEditText(nullptr, 6, n + 1, "12.7");
  EXPECT_EQ(Datums[n].num_top, 12);

  // Row 1 (a shipped datum) outside developer mode: the cell gets its value back.
  const std::string nombre0 = Datums[0].nombre.c_str();
  form->StringGridDatums->Cells[0][1] = "Renamed";
  form->StringGridDatumsSetEditText(nullptr, 0, 1, "Renamed");
  EXPECT_EQ(std::string(Datums[0].nombre.c_str()), nombre0);
  EXPECT_EQ(Celda(0, 1), nombre0);
  // Nor is it deleted.
  form->StringGridDatums->SetGridCursor(0, 0);
  form->BotEliminarClick(nullptr);
  EXPECT_EQ(Datums.Numero(), n + 1);

  // Changed: closing asks Yes/No/Cancel; Cancel keeps the window, No closes without saving.
  g_respuesta_datums = 2;
  EXPECT_FALSE(Cierra());
  g_respuesta_datums = 7;
  EXPECT_TRUE(Cierra());
  EXPECT_EQ(g_flags_datums, (std::vector<int>{35, 35}));
}

TEST_F(RejillaDatums, DeletingAUserDatumAsksAtClosing) {
  VARNO_REQUIRE_WX();
  const int n = Datums.Numero();
  form->BotAnyadirClick(nullptr);
  // Adding puts the cursor on the new row.
  EXPECT_EQ((int)form->StringGridDatums->Row, n + 1);
  form->BotEliminarClick(nullptr);
  EXPECT_EQ(Datums.Numero(), n);
  EXPECT_EQ((int)form->StringGridDatums->RowCount, n + 1);
  g_respuesta_datums = 7;
  EXPECT_TRUE(Cierra());
  EXPECT_EQ(g_flags_datums.size(), 1u);
}

}  // namespace
