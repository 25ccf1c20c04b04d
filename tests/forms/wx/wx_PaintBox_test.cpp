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

namespace {
wxBitmap Ventana_Verde(int w, int h) {
  wxBitmap b(w, h);
  wxMemoryDC m(b);
  m.SetBackground(*wxGREEN_BRUSH);
  m.Clear();
  return b;
}

// The window's colour at (x, y) as 0x00BBGGRR, the pictures' order.
uint32_t Color_En(const wxImage& im, int x, int y) {
  return (uint32_t)im.GetRed(x, y) | (uint32_t)im.GetGreen(x, y) << 8 | (uint32_t)im.GetBlue(x, y) << 16;
}
}  // namespace

// A picture all of one colour is filled on the window as a rectangle of that colour: the same
// bytes its pixels would give, at the edges too; one pixel of another colour, even the last,
// still lands; parts copied out and moved land at their places.
TEST(PaintWX, APictureOfOneColourLandsAsItsPixelsWould) {
  VARNO_REQUIRE_WX();
  struct Caso {
    uint32_t color;
    bool punto;  // the last pixel white
  };
  for (const Caso& k : {Caso{0x00FEFF01u, false}, Caso{0x00000000u, false}, Caso{0x00807F80u, false},
                        Caso{0x00123456u, true}}) {
    wxBitmap ventana = Ventana_Verde(40, 24);
    {
      wxMemoryDC tdc(ventana);
      ASSERT_NE(tdc.GetGraphicsContext(), nullptr) << "the context draws through cairo";
      IDCPaint_wx dc(tdc, true);
      dc.Clear(TColorIG{k.color});
      if (k.punto) dc.SetPixel(39, 23, TColoresIG::White);
    }
    const wxImage im = ventana.ConvertToImage();
    for (const wxPoint p : {wxPoint(0, 0), wxPoint(39, 0), wxPoint(0, 23), wxPoint(38, 23), wxPoint(20, 12)})
      EXPECT_EQ(Color_En(im, p.x, p.y), k.color) << std::hex << k.color << " at " << p.x << "," << p.y;
    EXPECT_EQ(Color_En(im, 39, 23), k.punto ? 0x00FFFFFFu : k.color) << std::hex << k.color;
  }

  wxBitmap ventana = Ventana_Verde(40, 24);
  {
    wxMemoryDC tdc(ventana);
    IDC_wx dc;
    ASSERT_TRUE(dc.Start(tdc, true, nullptr));
    dc.Clear(TColorIG{0x00336699u});
    const wxRect partes[] = {wxRect(0, 0, 10, 5), wxRect(20, 10, 5, 5)};
    dc.End(partes, 2, wxPoint(3, 2));
  }
  const wxImage im = ventana.ConvertToImage();
  const uint32_t verde = Color_En(im, 0, 0);
  EXPECT_NE(verde, 0x00336699u);
  for (const wxPoint p : {wxPoint(3, 2), wxPoint(12, 6), wxPoint(23, 12), wxPoint(27, 16)})
    EXPECT_EQ(Color_En(im, p.x, p.y), 0x00336699u) << p.x << "," << p.y;
  for (const wxPoint p : {wxPoint(13, 2), wxPoint(3, 7), wxPoint(22, 12), wxPoint(28, 16), wxPoint(20, 10)})
    EXPECT_EQ(Color_En(im, p.x, p.y), verde) << p.x << "," << p.y;
}
