// The coordinate value frame in a real window: degree boxes by notation with their hemisphere,
// metric values rounded half away from zero with their trailing digits highlighted, errors in
// the system's words, copy and paste through the clipboard.
#include "forms/wx/Unit_Frame_Coordenada_Angular.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::string> g_cajas_angular;
int Guion_Angular(void*, const char* texto, const char*, int) {
  g_cajas_angular.push_back(texto);
  return 1;
}

class MarcoAngular : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!varno_test::EntornoWx::Listo()) return;
    exe_ = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    DString error;
    ASSERT_TRUE(Inicia_Idioma_Varnoxis(error)) << error.c_str();
    ventana = new wxFrame(nullptr, wxID_ANY, "host");
    marco = new TFrame_Coordenada_Angular;
    marco->Create_WX(ventana);
    g_cajas_angular.clear();
    Application_MessageBox_Guion(&Guion_Angular, nullptr);
  }
  void TearDown() override {
    Application_MessageBox_Guion(nullptr, nullptr);
    Ajuste_Set_Int("Coordenadas", "Precision_Display", 0);
    Ajuste_Set_Int("Coordenadas", "Modo_Grados_Min_Seg", 1);
    if (!ventana) return;
    ventana->Destroy();
    TStringNomFitx::Set_this_Path_Exe(exe_.c_str());
  }
  static std::string T(TEdit* e) { return DString(e->Text).c_str(); }
  std::string Texto() const { return T(marco->EditGr2); }
  void Notacion(int n) { Ajuste_Set_Int("Coordenadas", "Modo_Grados_Min_Seg", n); }
  int Hemisferio() const { return marco->ComboBoxSigno->Indice_Seleccionado(); }
  std::string exe_;
  wxFrame* ventana = nullptr;
  TFrame_Coordenada_Angular* marco = nullptr;
};

TEST_F(MarcoAngular, MetricValuesRoundHalfAwayFromZeroAndReadBack) {
  VARNO_REQUIRE_WX();
  ASSERT_NE(marco->EditGr2, nullptr);
  struct Caso {
    double valor;
    int precision;
    const char* texto;
  };
  const Caso casos[] = {{-10.7, 0, "-11"},      {10.5, 0, "11"},         {-10.5, 0, "-11"},
                        {10.4, 0, "10"},        {-0.3, 0, "0"},          {448251.5, 0, "448252"},
                        {-10.7, 2, "-10.70"},   {1234567.891, 2, "1234567.89"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    Ajuste_Set_Int("Coordenadas", "Precision_Display", c.precision);
    marco->Activa(false, c.valor, true, 0, nullptr);
    EXPECT_EQ(Texto(), c.texto);
    EXPECT_EQ(marco->St->GetLabel().ToStdString(), "x:");
    EXPECT_EQ(marco->LabelMetros->GetLabel().ToStdString(), "m ");
    EXPECT_FALSE(marco->ComboBoxSigno->IsShown());
    double v = 99;
    ASSERT_TRUE(marco->Lee(v, false));
    EXPECT_DOUBLE_EQ(v, std::atof(c.texto));
  }
  // Not shown: an empty box, which reads as nothing.
  marco->Activa(true, 5, false, 0, "North");
  EXPECT_EQ(Texto(), "");
  EXPECT_EQ(marco->St->GetLabel().ToStdString(), "North");
  double v = 7;
  for (const char* malo : {"", "12 m", "1e", "x"}) {
    marco->EditGr2->Text = malo;
    EXPECT_FALSE(marco->Lee(v, false)) << malo;
  }
  EXPECT_EQ(v, 7);
  marco->EditGr2->Text = "12,5";
  ASSERT_TRUE(marco->Lee(v, false));
  EXPECT_DOUBLE_EQ(v, 12.5);
  EXPECT_TRUE(g_cajas_angular.empty());
  marco->SetWidth(100);
  EXPECT_EQ(marco->GetSize().x, 230);
}

TEST_F(MarcoAngular, TrailingMetresTakeTheHighlight) {
  VARNO_REQUIRE_WX();
  struct Caso {
    const char* tecleado;
    int marcados;
  };
  const Caso casos[] = {{"1234567.89", 6}, {"1234567", 3}, {"4481,5", 5}, {"12", 2}};
  marco->Activa(false, 0, false, 0, nullptr);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecleado);
    marco->EditGr2->Text = c.tecleado;
    EXPECT_EQ(marco->Marcados(), c.marcados);
    const long n = (long)std::string(c.tecleado).size();
    wxTextAttr a;
    ASSERT_TRUE(marco->EditGr2->GetStyle(n - 1, a));
    EXPECT_EQ(a.GetTextColour(), *wxRED);
    if (n > c.marcados) {
      ASSERT_TRUE(marco->EditGr2->GetStyle(n - c.marcados - 1, a));
      EXPECT_EQ(a.GetTextColour(), *wxBLACK);
    }
  }
  // A line end never stays in the one-line box.
  marco->EditGr2->Text = "4481\n";
  EXPECT_EQ(Texto(), "4481");
}

TEST_F(MarcoAngular, TypedHemisphereLettersChooseTheHemisphere) {
  VARNO_REQUIRE_WX();
  struct Caso {
    int notacion;
    bool latitud;
    const char* tecleado;
    const char* queda;
    int hemisferio;  // -1: as Activa left it (north or east)
  };
  const Caso casos[] = {
      {0, true, "41N", "41", 0},   {0, true, "41s", "41", 1},  {0, false, "2w", "2", 1},
      {0, false, "2E", "2", 0},    {0, true, "41NS", "41", 1}, {0, true, "41E", "41E", -1},
      {1, true, "4123", "412", -1}, {2, false, "1234", "123", -1}, {0, true, "41.1234567891", "41.12345678", -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecleado);
    Notacion(c.notacion);
    marco->Activa(c.latitud, 1, true, 1, nullptr);
    EXPECT_EQ(marco->St->GetLabel().ToStdString(), c.latitud ? "LAT" : "LON");
    marco->EditGr2->Text = c.tecleado;
    EXPECT_EQ(Texto(), c.queda);
    EXPECT_EQ(Hemisferio(), c.hemisferio < 0 ? 0 : c.hemisferio);
    EXPECT_EQ(marco->Marcados(), 0);
  }
}

TEST_F(MarcoAngular, BoxesByNotationReadWithTheirHemisphere) {
  VARNO_REQUIRE_WX();
  struct Caso {
    int notacion;
    const char *g, *m, *s;
    int hemisferio;
    bool ok;
    double valor;
  };
  const Caso casos[] = {
      {0, "41.5", "", "", 1, true, -41.5},
      {1, "41", "30,5", "", 0, true, 41 + 30.5 / 60},
      {2, "41", "25", "30.25", 1, true, -(41 + 25 / 60.0 + 30.25 / 3600)},
      {3, "-50", "", "", -1, true, -45},  // grads, signed, no hemisphere
      {1, "41", "75", "", 0, false, 0},
      {1, "41", "4x", "", 0, false, 0},
      {1, "95", "0", "", 0, false, 0},
      {0, "41.5", "", "", -1, false, 0},  // no hemisphere chosen
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.g) + " " + c.m + " " + c.s);
    Notacion(c.notacion);
    marco->Activa(true, 0, false, 1, nullptr);
    EXPECT_EQ(marco->EditMin->IsShown(), c.notacion == 1 || c.notacion == 2);
    EXPECT_EQ(marco->EditSeg->IsShown(), c.notacion == 2);
    EXPECT_EQ(marco->ComboBoxSigno->IsShown(), c.notacion != 3);
    marco->EditGr2->Text = c.g;
    marco->EditMin->Text = c.m;
    marco->EditSeg->Text = c.s;
    marco->ComboBoxSigno->Selecciona(c.hemisferio);
    double v = 1234;
    EXPECT_EQ(marco->Lee(v, false), c.ok);
    EXPECT_NEAR(v, c.ok ? c.valor : 1234, 1e-9);
  }
  EXPECT_TRUE(g_cajas_angular.empty());
  // Reported: an empty latitude names Y, an empty longitude X, a missing hemisphere asks for it.
  Notacion(0);
  double v = 0;
  marco->Activa(true, 0, false, 1, nullptr);
  EXPECT_FALSE(marco->Lee(v, true));
  marco->Activa(false, 0, false, 1, nullptr);
  EXPECT_FALSE(marco->Lee(v, true));
  marco->EditGr2->Text = "3";
  marco->ComboBoxSigno->Selecciona(-1);
  EXPECT_FALSE(marco->Lee(v, true));
  DString y, x;
  y.Dsprintf(Texto_Idioma("DirizAVE", 24).c_str(), "Y");
  x.Dsprintf(Texto_Idioma("DirizAVE", 24).c_str(), "X");
  ASSERT_EQ(g_cajas_angular.size(), 3u);
  EXPECT_EQ(g_cajas_angular[0], y.c_str());
  EXPECT_EQ(g_cajas_angular[1], x.c_str());
  EXPECT_EQ(g_cajas_angular[2], Texto_Idioma("DirizAVE", 55).c_str());
  EXPECT_NE(g_cajas_angular[0].find(" Y "), std::string::npos);
}

TEST_F(MarcoAngular, ShownValuesReadBackInEveryNotation) {
  VARNO_REQUIRE_WX();
  // Tolerance: half the last shown place of each notation.
  const double tolerancia[] = {5e-7, 0.0005 / 60, 0.05 / 3600, 5e-8 * 0.9};
  for (int n = 0; n < 4; n++)
    for (double g : {-41.2512345, 41.2512345, -0.5, 179.99})
      for (bool lat : {true, false}) {
        if (lat && std::fabs(g) > 90) continue;
        SCOPED_TRACE(std::to_string(n) + " " + std::to_string(g));
        Notacion(n);
        marco->Activa(lat, g, true, 1, nullptr);
        double v = 0;
        ASSERT_TRUE(marco->Lee(v, false)) << Texto();
        EXPECT_NEAR(v, g, tolerancia[n] + 1e-12);
      }
}

TEST_F(MarcoAngular, DegreesMinutesSecondsReadAsGeoConvertDoes) {
  VARNO_REQUIRE_WX();
  VARNO_REQUIRE_TOOL("GeoConvert");
  struct Caso {
    const char *g, *m, *s;
    int hemisferio;
  };
  const Caso casos[] = {{"41", "25", "30.5", 0}, {"02", "10", "15.25", 1}, {"89", "59", "59.99", 1},
                        {"00", "00", "00.01", 0}};
  Notacion(2);
  varno_test::TempDir dir;
  std::string entrada;
  std::vector<double> nuestros;
  for (const Caso& c : casos) {
    marco->Activa(true, 0, false, 1, nullptr);
    marco->EditGr2->Text = c.g;
    marco->EditMin->Text = c.m;
    marco->EditSeg->Text = c.s;
    marco->ComboBoxSigno->Selecciona(c.hemisferio);
    double v = 0;
    ASSERT_TRUE(marco->Lee(v, false));
    nuestros.push_back(v);
    entrada += std::string(c.g) + "d" + c.m + "'" + c.s + "\"" + (c.hemisferio ? "S" : "N") + " 0E\n";
  }
  varno_test::WriteFile(dir.file("dms.txt"), entrada);
  const varno_test::RunResult r = varno_test::Run("GeoConvert -g -p 9 < " + dir.file("dms.txt"));
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream s(r.output);
  for (double v : nuestros) {
    double lat = 0, lon = 0;
    ASSERT_TRUE(s >> lat >> lon);
    EXPECT_NEAR(v, lat, 1e-7);
  }
}

TEST_F(MarcoAngular, CopyAndPasteGoThroughTheClipboard) {
  VARNO_REQUIRE_WX();
  Notacion(1);
  marco->Activa(true, 41.5, true, 1, nullptr);
  EXPECT_EQ(std::string(marco->MenuCopy->caption.c_str()), Texto_Idioma("Windows", 24).c_str());
  // The menu fires with its item as sender: the box whose popup it was is the one copied.
  TPointIG p(0, 0);
  bool handled = true;
  marco->EditGr2ContextPopup(marco->EditMin, p, handled);
  EXPECT_FALSE(handled);
  marco->MenuCopyClick(marco->MenuCopy);
  DString t;
  Clipboard_GetTextBuf(t);
  EXPECT_EQ(std::string(t.c_str()), T(marco->EditMin));
  // A plain number replaces the sender box; a whole position goes to the owner instead.
  Clipboard_SetTextBuf("12.250");
  marco->MenuPasteClick(marco->EditMin);
  EXPECT_EQ(T(marco->EditMin), "12.250");
  static int pegados = 0;
  marco->FuncPegar = [](TFrame_Coordenada_Angular*) { pegados++; };
  Clipboard_SetTextBuf("41.5N 2.25E");
  marco->MenuPasteClick(marco->EditGr2);
  EXPECT_EQ(pegados, 1);
  EXPECT_EQ(Texto(), "41");
  // Any other sender is left alone.
  marco->EditGr2ContextPopup(marco->St, p, handled);
  Clipboard_SetTextBuf("7");
  marco->MenuPasteClick(marco->MenuPaste);
  EXPECT_EQ(Texto(), "41");
}

}  // namespace
