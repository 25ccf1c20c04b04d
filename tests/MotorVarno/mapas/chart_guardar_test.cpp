// Saving maps by the target's extension: the writer each extension picks for a raster map,
// the texts of targets that cannot be written, and the previous file kept when a save fails.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/mapas/numeros_gdal.h"

namespace {

class ChartGuardar : public ::testing::Test {
 protected:
  void SetUp() override {
    Registro_Iniciado();
    ASSERT_EQ(mapa_prueba::Escribe_IMP(dir.file("a.imp"), "a.png", 2.0, 41.0), "");
    DString e;
    ASSERT_TRUE(mapa.LeeEx(Nombre("a.imp"), e, nullptr, false, nullptr)) << e.c_str();
    ASSERT_NE(mapa.Dib, nullptr);
  }
  TStringNomFitx Nombre(const std::string& f) const { return TStringNomFitx(dir.file(f).c_str()); }
  std::string Inicio(const std::string& f, size_t n) const { return varno_test::ReadFile(dir.file(f)).substr(0, n); }
  varno_test::TempDir dir;
  TMapa mapa{nullptr};
};

TEST_F(ChartGuardar, RasterTargetsByExtension) {
  DString e;
  // Calibration files, whatever the letter case of the extension.
  ASSERT_TRUE(mapa.GravateComo(Nombre("b.MAP"), e, nullptr, nullptr)) << e.c_str();
  EXPECT_EQ(Inicio("b.MAP", 21), "OziExplorer Map Data ");
  ASSERT_TRUE(mapa.GravateComo(Nombre("c.imp"), e, nullptr, nullptr)) << e.c_str();
  EXPECT_NE(varno_test::ReadFile(dir.file("c.imp")).find("Varnoxis MAP File"), std::string::npos);
  for (const char* w : {"d.tfw", "d.JGW", "d.pgw", "d.sdw"}) {
    ASSERT_TRUE(mapa.GravateComo(Nombre(w), e, nullptr, nullptr)) << w << e.c_str();
    EXPECT_EQ(mapa_prueba::Numeros(varno_test::ReadFile(dir.file(w))).size(), 6u) << w;
  }
  // A plain picture: the whole image at its own size.
  ASSERT_TRUE(mapa.GravateComo(Nombre("e.bmp"), e, nullptr, nullptr)) << e.c_str();
  int w = 0, h = 0, bits = 0;
  ASSERT_TRUE(TDibIGformat::Lee_Cabecera_File(dir.file("e.bmp").c_str(), w, h, bits));
  EXPECT_EQ(w, mapa.Dib->Width());
  EXPECT_EQ(std::abs(h), mapa.Dib->AbsHeight());

  // Formats nobody writes for a raster map.
  const std::string k50 = "The calibration file must have the extension IMP";
  for (const char* f : {"f.ecw", "f.mpv", "f.xyz"}) {
    e = "";
    EXPECT_FALSE(mapa.GravateComo(Nombre(f), e, nullptr, nullptr)) << f;
    EXPECT_EQ(std::string(e.c_str()), k50) << f;
    EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(dir.file(f).c_str())) << f;
  }
  EXPECT_FALSE(mapa.GuardaAux());
}

TEST_F(ChartGuardar, AFailedPictureSaveKeepsThePreviousFile) {
  varno_test::WriteFile(dir.file("g.png"), "previous");
  // A picture that cannot be written (it holds no pixels).
  mapa.Delete_Dib();
  mapa.Dib = mapa.Dib2 = new TDibIGformat;
  DString e;
  EXPECT_FALSE(mapa.GravateComo(Nombre("g.png"), e, nullptr, nullptr));
  EXPECT_GT(e.strlen(), 0);
  EXPECT_EQ(varno_test::ReadFile(dir.file("g.png")), "previous");
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(dir.file("g.$$$.png").c_str())) << "no temporary left";

  // Without any picture: a clear error, nothing written.
  mapa.Delete_Dib();
  e = "";
  EXPECT_FALSE(mapa.GravateComo(Nombre("h.png"), e, nullptr, nullptr));
  EXPECT_GT(e.strlen(), 0);
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(dir.file("h.png").c_str()));
  EXPECT_FALSE(mapa.GravateComo(Nombre("h.RMAP"), e, nullptr, nullptr));
  EXPECT_STREQ(e.c_str(), "Error, no dib for MMAP");
}

TEST_F(ChartGuardar, APictureReadInZonesIsSavedWhole) {
  // 300 x 200 pixels read through 256 x 256 cells: the saved file holds every cell.
  mapa.Delete_Dib();
  TDibIGformat* d = new TDibIGformat;
  ASSERT_TRUE(d->Crea(300, -200, 24, 0, nullptr, false));
  for (int64_t i = 0; i < d->BitsSize(); i++) d->GetBits()[i] = (uint8_t)(i * 13 + 5);
  const TColorIG a = d->GetPixel(3, 4), b = d->GetPixel(299, 199), c = d->GetPixel(260, 10);
  ASSERT_TRUE(d->FragmentaEnCeldas());
  mapa.Dib = d;
  DString e;
  ASSERT_TRUE(mapa.GravateComo(Nombre("z.bmp"), e, nullptr, nullptr)) << e.c_str();
  TDibIGformat leida;
  ASSERT_TRUE(leida.Lee(dir.file("z.bmp").c_str(), e, nullptr, nullptr)) << e.c_str();
  ASSERT_EQ(leida.Width(), 300);
  ASSERT_EQ(leida.AbsHeight(), 200);
  EXPECT_EQ(leida.GetPixel(3, 4), a);
  EXPECT_EQ(leida.GetPixel(299, 199), b);
  EXPECT_EQ(leida.GetPixel(260, 10), c);
}

}  // namespace
