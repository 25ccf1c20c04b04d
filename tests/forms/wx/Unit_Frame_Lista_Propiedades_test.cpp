// The property list frame on the sub-track window's layout: the grid's layout for none, one and
// several tracks, the names and values in their cells, the single column stretched to the width,
// and a page that cannot be written.
#include "forms/wx/Unit_Frame_Lista_Propiedades.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/Unit_Form_Propiedades_Subtrack.h"
#include "forms/wx/wx_vcl_StringGrid.h"
#include "support/TestSupport.h"
#include "MotorVarno/elementos/campos_vuelo.h"

namespace {

// n points 100 m apart going north, one a minute.
TVolGPS* Recta_Lista_Propiedades(const char* nombre, int n) {
  TVolGPS* t = new TVolGPS(nullptr);
  t->nombre = TStringNomFitx(nombre);
  for (int i = 0; i < n; i++) {
    TPuntVol q;
    q.coord = vista_prueba::Utm(430000, 4580000 + 100 * i);
    q.tiempo.segs = 1.7e9 + 60 * i;
    t->Anyade_Punto_cp(q);
  }
  // The points are added one by one, so the track is recalculated once at the end, before the list
  // shows it.
  t->Recalculate(true, false);
  return t;
}

// The label the program gives a field, copied into a std::string because the DString ends with the
// call.
std::string Nombre(TEnumCampo c) {
  DString t;
  Nombre_Campo(c, t, 0);
  return t.c_str();
}

struct ListaPropiedades : ::testing::Test {
  std::string exe;
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    // The frame belongs to the form and is shared by the tests, so each one has to leave it
    // without tracks.
    lista = Form_Propiedades_Subtrack().Lista();
    ASSERT_NE(lista, nullptr);
    ASSERT_NE(lista->StringGridProps, nullptr);
    campos.Anyade(CAMPOVOL_nombre_fichero);
    campos.Anyade(CAMPOVOL_numero_puntos);
  }
  void TearDown() override {
    // The tracks die with the fixture while the frame lives on, so it is given an empty list and
    // refreshed. lista is null when SetUp stopped early.
    if (lista) {
      VectorP<TVolGPS> nada(0, 1, false);
      lista->Set_Datos(nada, campos, 0);
      lista->Activa();
    }
    TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
  }
  TFrame_Lista_Propiedades* lista = nullptr;
  VectorP<TVolGPS> tracks{0, 4, true};
  TCampos campos;
};

TEST_F(ListaPropiedades, TheGridHasARowPerFieldAColumnPerTrackAndNumbersSeveralTracks) {
  struct Caso {
    int n;
    int fijas_col, fijas_fila;
    std::vector<std::string> cabecera;
  };
  // With no track nothing is fixed; one track fixes the column of names; several also fix a top
  // row with their numbers.
  const Caso casos[] = {{0, 0, 0, {}}, {1, 1, 0, {}}, {3, 1, 1, {"1", "2", "3"}}};
  const char* nombres[] = {"/tmp/a.TRK", "/tmp/b.TRK", "/tmp/c.TRK"};
  const int puntos[] = {3, 5, 2};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.n);
    // The same list serves every case, so the tracks of the case before go first.
    tracks.Vacia();
    for (int i = 0; i < c.n; i++) tracks.Anyade(*Recta_Lista_Propiedades(nombres[i], puntos[i]));
    lista->Set_Datos(tracks, campos, 0);
    lista->Activa();
    TStringGrid* g = lista->StringGridProps;
    // n + 1 columns and a row per field (plus the numbers) in all, the fixed ones as labels.
    EXPECT_EQ(g->FixedCols(), c.fijas_col);
    EXPECT_EQ(g->FixedRows(), c.fijas_fila);
    // The wx count leaves out the label column: three tracks give 3 + 1 = 4, none gives 1 + 0 = 1.
    EXPECT_EQ(g->GetNumberCols() + c.fijas_col, c.n + 1);
    // One row for each of the two fields; the row of track numbers is a label and does not count.
    EXPECT_EQ(g->GetNumberRows(), 2);
    EXPECT_EQ((int)g->ColWidths[0], 200);
    EXPECT_EQ(g->GetDefaultRowSize(), 18);
    for (size_t t = 0; t < c.cabecera.size(); t++) EXPECT_EQ(g->GetColLabelValue((int)t).utf8_string(), c.cabecera[t]);
    if (c.n == 0) {
      // No track: one plain column whose rows stay empty.
      EXPECT_EQ(g->GetRowLabelSize(), 0);
      EXPECT_EQ(g->GetCellValue(0, 0), "");
      EXPECT_EQ(g->GetCellValue(1, 0), "");
      continue;
    }
    EXPECT_EQ(g->GetRowLabelValue(0).utf8_string(), Nombre(133));
    EXPECT_EQ(g->GetRowLabelValue(1).utf8_string(), Nombre(116));
    for (int t = 0; t < c.n; t++) {
      // Adding 5 skips "/tmp/", since the cell shows the file name without its folder.
      EXPECT_EQ(g->GetCellValue(0, t).utf8_string(), std::string(nombres[t] + 5));
      EXPECT_EQ(g->GetCellValue(1, t).utf8_string().rfind(std::to_string(puntos[t]), 0), 0u)
          << g->GetCellValue(1, t).utf8_string();
    }
  }
}

TEST_F(ListaPropiedades, OneTrackTakesTheWidthTheNamesLeave) {
  tracks.Anyade(*Recta_Lista_Propiedades("/tmp/a.TRK", 3));
  lista->Set_Datos(tracks, campos, 0);
  lista->Activa();
  TStringGrid* g = lista->StringGridProps;
  // The names keep 200, so widths of 500 and 330 leave 300 and 130 for the track. Going down as
  // well as up shows that the column also shrinks.
  for (int ancho : {500, 330}) {
    g->SetClientSize(ancho, 200);
    lista->FrameResize(nullptr);
    EXPECT_EQ(g->GetColSize(0), ancho - 200);
  }
  // Resizing the frame stretches the column by itself.
  lista->SetSize(620, 240);
  wxSizeEvent e(lista->GetSize(), lista->GetId());
  e.SetEventObject(lista);
  // This time FrameResize is not called by hand; the size event has to reach it.
  lista->GetEventHandler()->ProcessEvent(e);
  // The grid was last set to 330, so a width above 500 proves that it grew with the frame.
  EXPECT_GT(g->GetClientSize().x, 500);
  EXPECT_EQ(g->GetColSize(0), g->GetClientSize().x - 200);
}

// Where Aviso writes; null turns the recording off.
std::vector<std::string>* avisos = nullptr;
// Joins text and flags with a bar, so one string holds both.
int Aviso(void*, const char* texto, const char*, int flags) {
  if (avisos) avisos->push_back(std::string(texto ? texto : "") + "|" + std::to_string(flags));
  return 1;
}

TEST_F(ListaPropiedades, APageThatCannotBeWrittenSaysSoAndAnswersFalse) {
  tracks.Anyade(*Recta_Lista_Propiedades("/tmp/a.TRK", 3));
  lista->Set_Datos(tracks, campos, 0);
  varno_test::TempDir dir;
  std::vector<std::string> vistos;
  // Points at a local vector, so it must go back to null before the test returns. The checks up to
  // there are EXPECTs, which do not leave the function early.
  avisos = &vistos;
  Application_MessageBox_Guion(&Aviso, nullptr);
  TStringNomFitx mal(dir.file("no/such/p.html").c_str()), bien(dir.file("p.html").c_str());
  EXPECT_FALSE(lista->Guarda_WEB(mal, false));
  EXPECT_TRUE(lista->Guarda_WEB(bien, false));
  Application_MessageBox_Guion(nullptr, nullptr);
  avisos = nullptr;
  // One message for two saves: the page that was written said nothing.
  ASSERT_EQ(vistos.size(), 1u);
  EXPECT_NE(vistos[0].find("no/such/p.html"), std::string::npos) << vistos[0];
  // The last three characters are the bar and the flags, 16.
  EXPECT_EQ(vistos[0].substr(vistos[0].size() - 3), "|16");
  EXPECT_NE(varno_test::ReadFile(dir.file("p.html")).find("a.TRK"), std::string::npos);
}

}  // namespace
