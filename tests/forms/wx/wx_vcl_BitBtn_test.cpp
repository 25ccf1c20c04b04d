// Bit buttons of a layout and made in code: the modal result each kind gives, and the glyphs
// cut from a stock bitmap of an archive the test writes, or decoded from Glyph.Data.
#include "forms/wx/wx_vcl_BitBtn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/wx/EntornoWx.h"
#include "forms/wx/wx_vcl_Form.h"
#include "support/TestSupport.h"

namespace {

// A 24-bit BMP, rows bottom-up; colour(x, y) with y from the top gives 0x00RRGGBB.
std::string Bmp24(int w, int h, uint32_t (*color)(int, int, int)) {
  const int fila = (w * 3 + 3) / 4 * 4;
  std::string datos;
  for (int y = h - 1; y >= 0; y--) {
    for (int x = 0; x < w; x++) {
      const uint32_t c = color(x, y, w);
      datos += (char)(c & 0xFF);
      datos += (char)((c >> 8) & 0xFF);
      datos += (char)((c >> 16) & 0xFF);
    }
    datos.append(fila - w * 3, '\0');
  }
  auto le = [](std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; i++) s += (char)((v >> (8 * i)) & 0xFF);
  };
  std::string b = "BM";
  le(b, 54 + datos.size(), 4);
  le(b, 0, 4);
  le(b, 54, 4);
  le(b, 40, 4);
  le(b, w, 4);
  le(b, h, 4);
  le(b, 1, 2);
  le(b, 24, 2);
  le(b, 0, 4);
  le(b, datos.size(), 4);
  for (int i = 0; i < 4; i++) le(b, i < 2 ? 2835 : 0, 4);
  return b + datos;
}

// Red on the left half, green on the right, the bottom-right pixel magenta.
uint32_t Mitades(int x, int y, int w) {
  if (x == w - 1 && y == 17) return 0xFF00FF;
  return x < w / 2 ? 0xFF0000 : 0x00FF00;
}

std::string Hex(const std::string& bytes) {
  std::string t;
  char b[3];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%02X", c);
    t += b;
  }
  return t;
}

}  // namespace

// The list controls' test layout holds the bit buttons too.
class TForm_PruebaBotones : public TForm {
 public:
  TForm_PruebaBotones() {
    scale = 0;
    TwxVCLform::Create_wx(nullptr, true, "Unit_Form_PruebaListas");
  }
  void DeclareControls() override {}
};

class BitBtn : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    Pon_Programa(varno_test::DataDir());
  }
  void TearDown() override {
    if (!exe_antes.empty()) TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  static void Pon_Programa(const std::string& carpeta) {
    TStringNomFitx::Set_this_Path_Exe((carpeta + "/varnoxis").c_str());
  }
  std::string exe_antes;
};

TEST_F(BitBtn, KindsCloseTheirDialogWithTheirModalResult) {
  TForm_PruebaBotones f;
  struct Caso {
    const char* nombre;
    int resultado;
  } casos[] = {{"Aceptar", 1}, {"Cancelar", 2}, {"Cerrar", 11}, {"Siete", 7}};
  for (const Caso& c : casos) {
    auto* b = f.Control<TBitBtn>(c.nombre);
    ASSERT_NE(b, nullptr) << c.nombre;
    EXPECT_EQ((int)b->ModalResult, c.resultado) << c.nombre;
    f.ModalResult = 0;
    wxCommandEvent e(wxEVT_BUTTON, b->GetId());
    b->OnClickW(e);
    EXPECT_EQ(f.ModalResult, c.resultado) << c.nombre;
    // The shipped stock bitmaps hold two square glyphs.
    ASSERT_NE(b->glifo, nullptr) << c.nombre;
    ASSERT_NE(b->glifoDeshabilitado, nullptr) << c.nombre;
    EXPECT_EQ(b->glifo->Width(), b->glifo->AbsHeight());
    EXPECT_TRUE(b->GetBitmapLabel().IsOk());
  }
  // Kind 5 shows the cancel glyph and closes nothing.
  TBitBtn b5;
  b5.Kind = 5;
  EXPECT_NE(b5.glifo, nullptr);
  EXPECT_EQ((int)b5.ModalResult, 333);
}

TEST_F(BitBtn, AStockBitmapGivesTwoSquareGlyphs) {
  varno_test::TempDir d;
  varno_test::WriteFile(d.file("bot_ok_vcl.bmp"), Bmp24(36, 18, Mitades));
  VARNO_REQUIRE_TOOL("zip");
  ASSERT_EQ(varno_test::Run("cd '" + d.path() + "' && zip -q dfm.zip bot_ok_vcl.bmp").status, 0);
  Pon_Programa(d.path());
  TBitBtn b;
  b.Kind = 1;
  ASSERT_NE(b.glifo, nullptr);
  ASSERT_NE(b.glifoDeshabilitado, nullptr);
  EXPECT_EQ(b.glifo->Width(), 18);
  EXPECT_EQ(b.glifo->AbsHeight(), 18);
  EXPECT_EQ(b.glifoDeshabilitado->Width(), 18);
  EXPECT_EQ(b.glifoDeshabilitado->AbsHeight(), 18);
  EXPECT_EQ(b.glifo->Bits_Per_Pixel(), b.glifoDeshabilitado->Bits_Per_Pixel());
  // Enabled from the left, disabled from the right.
  EXPECT_EQ(b.glifo->GetPixel(3, 3).color & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(b.glifoDeshabilitado->GetPixel(3, 3).color & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ((int)b.ModalResult, 1);
  // No stock file there: no picture.
  TBitBtn cerrar;
  cerrar.Kind = 6;
  EXPECT_EQ(cerrar.glifo, nullptr);
}

TEST_F(BitBtn, GlyphDataIsTheWholePictureUnlessItCannotBeRead) {
  const std::string bmp = Bmp24(20, 18, Mitades);
  TBitBtn b;
  char cuenta[9];
  std::snprintf(cuenta, sizeof cuenta, "%08X", (unsigned)bmp.size());
  b.dfm.GlyphData = (std::string(cuenta) + Hex(bmp)).c_str();
  b.Carga_Dibs_Data();
  ASSERT_NE(b.glifo, nullptr);
  EXPECT_EQ(b.glifo->Width(), 20);
  EXPECT_EQ(b.glifoDeshabilitado, nullptr);
  // Hexadecimal that does not decode counts as absent: the kind's stock glyph.
  TBitBtn c;
  c.dfm.GlyphData = "00000010ZZ";
  c.Kind = 2;
  ASSERT_NE(c.glifo, nullptr);
  EXPECT_NE(c.glifoDeshabilitado, nullptr);
  EXPECT_EQ((int)c.ModalResult, 2);
}
