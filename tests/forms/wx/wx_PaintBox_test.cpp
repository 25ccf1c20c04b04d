#include "forms/wx/wx_PaintBox.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "EntornoWx.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"

#include <wx/frame.h>

#include <string>
#include <vector>

// One paint: the context draws into a bitmap as wide as the window rounded up to 4 pixels,
// and the picture lands on the window in its own colours.
TEST(PaintWX, APaintDrawsIntoABitmapThatLandsOnTheWindow) {
  VARNO_REQUIRE_WX();
  wxBitmap ventana(50, 30);
  wxImage resultado;
  IDC dc;
  TDibIGrasterizable bmp;
  uint8_t* pixeles = nullptr;
  for (int vuelta = 0; vuelta < 2; vuelta++) {
    wxMemoryDC tdc(ventana);
    ASSERT_TRUE(StartPaintWX(dc, false, false, tdc, &bmp, nullptr));
    EXPECT_EQ(dc.clientWidth, 50);
    EXPECT_EQ(dc.clientHeight, 30);
    EXPECT_EQ(bmp.Width(), 52);
    EXPECT_EQ(bmp.Height(), -30);
    if (vuelta == 0) pixeles = bmp.GetBits();
    EXPECT_EQ(bmp.GetBits(), pixeles) << "the next paint keeps its bitmap";
    EXPECT_EQ(dc.Rasterizer(), bmp.rasterizer);
    dc.Clear(TColoresIG::White);
    dc.SetBrush(vuelta ? TColoresIG::LtBlue : TColoresIG::LtRed);
    dc.Rectangle(TRectIG(10, 5, 20, 15));
    EndPaintWX(dc, false, false, tdc, &bmp, nullptr, false);
    EXPECT_EQ(dc.Rasterizer(), nullptr);
    tdc.SelectObject(wxNullBitmap);
    resultado = ventana.ConvertToImage();
    EXPECT_EQ(resultado.GetRed(15, 10), vuelta ? 0 : 255);
    EXPECT_EQ(resultado.GetBlue(15, 10), vuelta ? 255 : 0);
    EXPECT_EQ(resultado.GetGreen(15, 10), 0);
    EXPECT_EQ(resultado.GetGreen(30, 20), 255);
  }

  // A rectangle gives the size from its far corner; a negative one binds nothing.
  wxBitmap otra(8, 8);
  wxMemoryDC tdc(otra);
  const wxRect area(10, 10, 100, 50), mala(0, 0, -1, 21);
  ASSERT_TRUE(StartPaintWX(dc, false, false, tdc, &bmp, &area));
  EXPECT_EQ(dc.clientWidth, 110);
  EXPECT_EQ(dc.clientHeight, 60);
  EXPECT_EQ(bmp.Width(), 112);
  EXPECT_EQ(bmp.AbsHeight(), 60);
  dc.EndPaint();
  EXPECT_FALSE(StartPaintWX(dc, false, false, tdc, &bmp, &mala));
  EXPECT_EQ(dc.Rasterizer(), nullptr);
}

namespace {
// Records what the window reports.
struct Caja_PaintBox : TwxPaintBoxC {
  explicit Caja_PaintBox(wxWindow* p) : TwxPaintBoxC(p) {}
  void OnMouseDown(const TPointIG& p, int s) override { log.push_back("down " + std::to_string(s)); }
  void OnMouseUp(const TPointIG& p, int b) override { log.push_back("up " + std::to_string(b)); }
  void OnContextMenu(const TPointIG& p) override {
    log.push_back("menu " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
  std::vector<std::string> log;
};

void Raton_PaintBox(wxWindow& w, wxEventType t, int x, int y) {
  wxMouseEvent e(t);
  e.SetEventObject(&w);
  e.m_x = x;
  e.m_y = y;
  if (t == wxEVT_RIGHT_DOWN) e.m_rightDown = true;
  w.GetEventHandler()->ProcessEvent(e);
}
}  // namespace

// A right release where the press was, or one pixel straight off, is a context menu; one
// pixel diagonally off (squared distance 2) is not.
TEST(TwxPaintBoxC, RightClicksWithinOnePixelOpenTheContextMenu) {
  VARNO_REQUIRE_WX();
  auto* marco = new wxFrame(nullptr, wxID_ANY, "caja");
  auto* c = new Caja_PaintBox(marco);
  struct Caso {
    int dx, dy;
    bool menu;
  };
  for (const Caso& k : {Caso{0, 0, true}, Caso{1, 0, true}, Caso{0, -1, true}, Caso{1, 1, false}, Caso{3, 0, false}}) {
    c->log.clear();
    Raton_PaintBox(*c, wxEVT_RIGHT_DOWN, 10, 10);
    Raton_PaintBox(*c, wxEVT_RIGHT_UP, 10 + k.dx, 10 + k.dy);
    std::vector<std::string> esperado = {"down 2", "up 2"};
    if (k.menu) esperado.push_back("menu " + std::to_string(10 + k.dx) + "," + std::to_string(10 + k.dy));
    EXPECT_EQ(c->log, esperado) << k.dx << "," << k.dy;
  }
  const TRectIG r = c->GetClientRectIG();
  const wxSize t = c->GetClientSize();
  EXPECT_EQ(r.right, t.x - 1);
  EXPECT_EQ(r.bottom, t.y - 1);
  marco->Destroy();
}

// A paint handler's context: bound to the toolkit context while it lives, copied out when it goes.
TEST(PaintWX, APaintContextCopiesItsPictureWhenItGoes) {
  VARNO_REQUIRE_WX();
  wxBitmap ventana(30, 20);
  {
    wxMemoryDC tdc(ventana);
    IDCPaint_wx dc(tdc, true);
    ASSERT_NE(dc.Rasterizer(), nullptr);
    EXPECT_EQ(dc.Bitmap().Width(), 32);
    dc.Clear(TColoresIG::LtBlue);
  }
  const wxImage im = ventana.ConvertToImage();
  EXPECT_EQ(im.GetBlue(29, 19), 255);
  EXPECT_EQ(im.GetRed(29, 19), 0);
}
