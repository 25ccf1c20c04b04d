// The magnifier's picture against ImageMagick: at factor 2 with the pixels flag on it is the
// map box's own pixels around the point, cropped and enlarged with convert -sample.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <string>

#include "EntornoWx.h"
#include "mapa_panel_prueba.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/wx/form_lupa.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

void EscribePPM(const std::string& camino, const TDibIG& d, int w, int h) {
  std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const uint32_t c = (uint32_t)d.GetPixel(x, y);  // 0x00BBGGRR
      s += (char)(c & 255);
      s += (char)((c >> 8) & 255);
      s += (char)((c >> 16) & 255);
    }
  WriteFile(camino, s);
}

// A picture of the view (painted by the map box); only a pattern where every column and every
// third row differ makes an enlargement that is one pixel off show.
struct Mapa : MapaPanel {
  Mapa() {
    const wxSize s = panel->Caja()->GetClientSize();
    panel->OnDespuesPintar = [this, s] {
      IDC& dc = vista_win;
      auto caja = [&](TRectIG r, uint32_t c) {
        dc.SetPen(TColorIG(c), 1, 0);
        dc.SetBrush(TColorIG(c));
        dc.Rectangle(r);
      };
      for (int x = 0; x < s.x; x++)
        caja(TRectIG(x, 0, x + 1, s.y), ((x * 37) & 255) | (((x * 91 + 50) & 255) << 8) | (((x * 13 + 100) & 255) << 16));
      for (int y = 0; y < s.y; y += 3)
        caja(TRectIG(0, y, s.x, y + 1), ((y * 53 + 7) & 255) | (((y * 29) & 255) << 8) | (((y * 71 + 30) & 255) << 16));
    };
  }
};

}  // namespace

class LupaOracle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static TempDir carpeta;
    TStringNomFitx::Set_this_Path_de_AppData(carpeta.path().c_str());
  }
};

TEST_F(LupaOracle, FactorTwoWithPixelsIsTheMapBoxEnlargedByConvertSample) {
  VARNO_REQUIRE_WX();
  VARNO_REQUIRE_TOOL("convert");
  VARNO_REQUIRE_TOOL("compare");
  Mapa m;
  const bool ver = Config.vistas.Ver_Vista_Lupa;
  if (!m.panel->isFormLupaOn()) m.panel->Click_Command_Vistas_Ver_Lupa("1");
  ASSERT_TRUE(m.panel->isFormLupaOn());
  Form_Lupa->retenida = false;
  Form_Lupa->SetClientSize(200, 200);
  Espera();
  TFrame_Lupa& fr = *Form_Lupa->frame;
  fr.factor = 2;
  fr.pixels = true;

  TPaintBox& caja_mapa = *m.panel->Caja();
  {
    wxBitmap bmp(caja_mapa.Width(), caja_mapa.Height(), 24);
    wxMemoryDC mdc(bmp);
    caja_mapa.PintaEn(mdc);
  }
  const TPointIG centro(100, 80);
  m.panel->Actu_Form_Lupa2(centro);
  TPaintBox& caja_lupa = *fr.PaintBoxLupa;
  const int w = caja_lupa.Width(), h = caja_lupa.Height();
  ASSERT_TRUE(w % 4 == 0 && h % 4 == 0 && w >= 40 && h >= 40) << w << " x " << h;
  {
    wxBitmap bmp(w, h, 24);
    wxMemoryDC mdc(bmp);
    caja_lupa.PintaEn(mdc);
  }

  TempDir t;
  const std::string mapa = t.file("mapa.ppm"), nuestro = t.file("lupa.ppm"), suyo = t.file("sample.ppm");
  EscribePPM(mapa, *caja_mapa.Canvas.Bitmap(), caja_mapa.Width(), caja_mapa.Height());
  EscribePPM(nuestro, *caja_lupa.Canvas.Bitmap(), w, h);
  // The window's centre shows the point: a quarter of the window each side of it, doubled.
  const std::string recorte = std::to_string(w / 2) + "x" + std::to_string(h / 2) + "+" +
                              std::to_string(centro.x - w / 4) + "+" + std::to_string(centro.y - h / 4);
  ASSERT_EQ(varno_test::Run("convert " + mapa + " -crop " + recorte + " +repage -sample 200% " + suyo).status, 0);
  EXPECT_EQ(varno_test::Run("compare -metric AE " + nuestro + " " + suyo + " null: 2>&1").output, "0");

  m.panel->Click_Command_Vistas_Ver_Lupa("1");
  Config.vistas.Ver_Vista_Lupa = ver;
}
