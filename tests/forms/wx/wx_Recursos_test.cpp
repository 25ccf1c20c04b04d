// The shared image lists: the strips of the program's skins folder, a skins folder without
// the element strip (a warning and a log line), and icons added once by file, fitted to 20 x 20.
#include "forms/wx/wx_Recursos.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "Protocolos_GPS/registra_gps.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/EntornoWx.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

using varno_test::TempDir;

namespace {
std::vector<std::pair<int, std::string>> avisos;
void Recoge(void*, int codigo, const char* texto, int) { avisos.emplace_back(codigo, texto); }

// A 24-bit BMP of one colour, but for its bottom-right pixel: the key colour of icons.
void EscribeBMP(const std::string& ruta, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  const int fila = (w * 3 + 3) & ~3;
  std::string d(54 + (size_t)fila * h, '\0');
  auto pon32 = [&](size_t o, uint32_t v) {
    for (int i = 0; i < 4; i++) d[o + i] = (char)(v >> (8 * i));
  };
  d[0] = 'B';
  d[1] = 'M';
  pon32(2, (uint32_t)d.size());
  pon32(10, 54);
  pon32(14, 40);
  pon32(18, (uint32_t)w);
  pon32(22, (uint32_t)h);
  d[26] = 1;
  d[28] = 24;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const size_t o = 54 + (size_t)y * fila + x * 3;
      const bool clave = y == 0 && x == w - 1;
      d[o] = (char)(clave ? 255 : b);
      d[o + 1] = (char)(clave ? 0 : g);
      d[o + 2] = (char)(clave ? 255 : r);
    }
  varno_test::WriteFile(ruta, d);
}
}  // namespace

class Recursos : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    log = new TempDir;
    TStringNomFitx::Set_this_Path_de_AppData(log->path().c_str());
    ASSERT_NE(RegistraGPS, nullptr);
  }
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    avisos.clear();
    CallbackWarningsVarnoxis.Reinicia();
    CallbackWarningsVarnoxis.Instala(Recoge, nullptr);
  }
  void TearDown() override {
    CallbackWarningsVarnoxis.Instala(nullptr, nullptr);
    TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  // Wherever the main log went when it was first written in this run.
  static std::string Log() { return varno_test::ReadFile(RegistraGPS->Nombre().c_str()); }
  std::string exe_antes;
  static inline TempDir* log = nullptr;
};

TEST_F(Recursos, TheSkinStripsFillTheirLists) {
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  varno_test::Carga_PlugIns_Imagen();
  TRecursosVarnoxis r;
  EXPECT_TRUE(r.elementosCargados);
  EXPECT_TRUE(avisos.empty()) << avisos.front().second;
  EXPECT_EQ(r.ImagesElementos->GetImageCount(), 50);
  EXPECT_EQ(r.ImagesTreeChecks->GetImageCount(), 4);
  EXPECT_EQ(r.ImagesBotones->GetImageCount(), 293);
  EXPECT_EQ(r.ImagesTercera, nullptr);
  int w = 0, h = 0;
  r.ImagesBotones->GetSize(0, w, h);
  EXPECT_EQ(w, 24);
  EXPECT_EQ(h, 24);
}

TEST_F(Recursos, WithoutTheElementStripIconsStillComeOnceEach) {
  TempDir programa;
  TStringNomFitx::Set_this_Path_Exe(programa.file("varnoxis").c_str());
  const std::string icono32 = programa.file("grande.bmp"), icono20 = programa.file("justo.bmp");
  EscribeBMP(icono32, 32, 32, 200, 30, 30);
  EscribeBMP(icono20, 20, 20, 30, 30, 200);

  TRecursosVarnoxis r;
  EXPECT_FALSE(r.elementosCargados);
  ASSERT_EQ(avisos.size(), 3u) << "one per missing strip";
  for (const auto& a : avisos) EXPECT_EQ(a.first, 30001);
  EXPECT_NE(Log().find("Error Loading elements20.png"), std::string::npos) << Log();
  EXPECT_EQ(r.ImagesElementos->GetImageCount(), 0);

  // The first icon takes position 0; asking again loads nothing more.
  EXPECT_EQ(r.BuscaImagen16(TStringNomFitx(icono32.c_str())), 0);
  EXPECT_EQ(r.BuscaImagen16(TStringNomFitx(icono32.c_str())), 0);
  EXPECT_EQ(r.ImagesElementos->GetImageCount(), 1);
  EXPECT_EQ(r.BuscaImagen16(TStringNomFitx(icono20.c_str())), 1);
  EXPECT_EQ(r.ImagesElementos->GetImageCount(), 2);
  // Stored at the list's size, scaled when it was not: red and blue as drawn.
  for (int i = 0; i < 2; i++) {
    const wxBitmap b = r.ImagesElementos->GetBitmap(i);
    ASSERT_EQ(b.GetWidth(), 20);
    ASSERT_EQ(b.GetHeight(), 20);
    const wxImage im = b.ConvertToImage();
    EXPECT_EQ(im.GetRed(10, 10), i == 0 ? 200 : 30);
    EXPECT_EQ(im.GetBlue(2, 2), i == 0 ? 30 : 200);
  }
  // A missing icon answers -1 every time and is never remembered.
  const TStringNomFitx falta(programa.file("no_hay.bmp").c_str());
  EXPECT_EQ(r.BuscaImagen16(falta), -1);
  EXPECT_EQ(r.BuscaImagen16(falta), -1);
  EXPECT_EQ(r.ImagesElementos->GetImageCount(), 2);
  EXPECT_EQ(r.iconos.Numero(), 2);
}
